#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/layout_context.h"

class TECGraceGroup;
class TECNote;
class TECNoteAttribute;

namespace nv::render {

// Room of a grace-note group beside its note, base pixels: its small notes
// and their accidentals.
int GraceWidth(const TECGraceGroup& group);
// What a grace group keeps clear of its main note and that note's
// accidentals, base pixels: a quarter of a staff space, rounded up.
constexpr int kGraceClearance = 2;

// True when the chord member at `index` of `chord` (one voice's notes at one
// tick, ordered by step) stands on the far side of the stem. The chord is
// set from the head at the stem's end (the lowest for a stem up, the highest
// for a stem down): a member a second or unison from its neighbour toward
// that head turns to the other side unless the neighbour did, so the lower
// note of a second stands left, and a cluster alternates between two
// columns.
bool ChordHeadDisplaced(const std::vector<TECNote*>& chord, std::size_t index);

// The notes of one row that stand at one tick: the steps their heads
// occupy, and the accidentals and grace-note groups before them, stacked to
// the left without collisions: an accidental whose drawn box would meet one
// placed before it, or a head set left of the stem, moves on left by its own
// width and a small gap, into a further column. Its tables cover every step a note record
// can name, so no octave from a file indexes outside them, and hold whole
// ints, so no stack of accidentals wraps.
class ChordColumn {
 public:
  ChordColumn();

  // The table slot of a note's diatonic step (octave x 7 + step).
  static int Slot(const TECNote& note);

  // Inline, as are Stack's test for an empty column and the calls below:
  // the layout pass makes them for every column, head and accidental.
  void Clear() {
    for (int slot : touched_) occupied_[slot] = heads_[slot] = 0;
    touched_.clear();
    entries_.clear();
    notes_.clear();
  }
  // The head of `note` at `slot`, which needs `left` base pixels before its
  // tick; the step above is taken as well.
  void AddHead(TECNote& note, int slot, int left) {
    for (int s : {slot, slot + 1}) Write(s, std::max(occupied_[s], left));
    notes_.push_back(&note);
  }
  // An accidental whose SpacingOffset holds its unstacked offset (base
  // pixels), or a grace group before its note whose XOffset does.
  // `noteOffset` is the note's own signed x offset; `bracketed` widens it.
  void Collect(TECNoteAttribute& attribute, int slot, int noteOffset, bool bracketed) {
    entries_.push_back({&attribute, slot, noteOffset, bracketed});
  }
  // Stacks what was collected, last first: every offset becomes final and
  // device pixels. Returns the room the column needs before its tick.
  int Stack(const LayoutContext& context) { return entries_.empty() ? 0 : StackEntries(context); }

 private:
  int StackEntries(const LayoutContext& context);
  // A drawn box beside the column: base pixels before the tick (its left
  // edge the larger) and sixths of a space above the bottom step.
  struct Box {
    int Left, Right, Top, Bottom;
  };
  // The heads set left of the column's stem side: the lower notes of
  // stem-down seconds.
  void HeadsLeftOfColumn();
  // The offset, from `offset` on, at which an accidental of `width` base
  // pixels spanning `top` and `bottom` keeps clear of the accidentals placed
  // before it and of the heads left of the column.
  int ClearOffset(int offset, int width, int top, int bottom) const;
  struct Entry {
    TECNoteAttribute* Attribute;
    int Slot;
    int NoteOffset;
    bool Bracketed;
  };
  void Write(int slot, int value) {
    if (occupied_[slot] == 0 && heads_[slot] == 0) touched_.push_back(slot);
    occupied_[slot] = value;
  }

  std::vector<int> occupied_;
  // Occupancy by the heads alone, taken when stacking begins.
  std::vector<int> heads_;
  std::vector<int> touched_;
  std::vector<Entry> entries_;
  std::vector<TECNote*> notes_;  // the heads, in list order
  std::vector<Box> clear_;       // what the next accidental keeps clear of
  std::vector<TECNote*> chord_;  // one chord of the column, ordered by step
};

}  // namespace nv::render
