#include "render/chord_column.h"

#include <algorithm>
#include <cstdlib>

#include "model/element_kinds.h"
#include "model/note_records.h"

namespace nv::render {

namespace {

// Octave bytes 0..255 of seven steps, and three steps either side for the
// accidental spans.
constexpr int kMargin = 4;
constexpr int kSlots = 256 * 7 + 2 * kMargin;

// Width of an accidental glyph by kind and variant (the microtone byte),
// wider when the note's bracket kind is set.
int AccidentalWidth(std::uint8_t kind, std::uint8_t style, bool bracketed) {
  auto pick = [bracketed](int plain, int wide) { return bracketed ? wide : plain; };
  switch (kind) {
    case ek::Flat:
      if (style <= 1) return pick(6, 14);
      if (style == 3) return pick(10, 18);
      if (style == 33 || style == 35 || style == 37) return pick(8, 16);
      return 6;
    case ek::DoubleFlat:
    case ek::NaturalFlat:
    case ek::NaturalSharp:
      return pick(10, 17);
    case ek::DoubleSharp:
      return pick(8, 14);
    default:  // sharp, natural
      if (style == 0) return pick(6, 13);
      if (style == 2) return pick(5, 12);
      if (style == 4) return pick(8, 16);
      if (style == 34 || style == 36 || style == 48) return pick(7, 14);
      return 6;
  }
}

// Width of the box the painter draws for an accidental, base pixels: a
// flat's reaches one and a half spaces and a pen unit, a bracket adds a
// space. The stacking of a column keeps these boxes apart.
int DrawnAccidentalWidth(std::uint8_t kind, bool bracketed) {
  int width = 7;  // sharp, natural: a space and a pen unit
  switch (kind) {
    case ek::Flat: width = 10; break;
    case ek::DoubleSharp: width = 8; break;
    case ek::DoubleFlat:
    case ek::NaturalFlat:
    case ek::NaturalSharp: width = 12; break;
    default: break;
  }
  return bracketed ? width + 6 : width;
}

// The drawn box's reach above and below its note's middle, sixths of a
// space: most glyphs stand two spaces above and a space and some pen units
// below, the double sharp about its note.
struct Reach {
  int Above, Below;
};
Reach AccidentalReach(std::uint8_t kind, bool bracketed) {
  switch (kind) {
    case ek::Flat:
    case ek::DoubleFlat: return {12, 7};
    case ek::Sharp: return {12, 10};
    case ek::DoubleSharp: return {3, bracketed ? 9 : 5};
    default: return {12, 8};  // natural, natural-flat, natural-sharp
  }
}

// Room between an accidental moved aside and the box it clears, base pixels.
constexpr int kAccidentalGap = 1;
// Left edge of a head in the column before its tick, base pixels, and the
// widths of its black or half and its whole head.
constexpr int kHeadLeft = 4;
constexpr int kHeadWidth = 8;
constexpr int kWholeHeadWidth = 10;

int SignedByte(std::uint8_t b) { return b >= 128 ? b - 255 : b; }

// Steps an accidental looks at, in order, and the steps it then fills,
// relative to its note.
struct AccidentalSpan {
  int scanFrom, scanTo, writeFrom, writeTo;
};

AccidentalSpan SpanOf(std::uint8_t kind) {
  switch (kind) {
    case ek::Sharp:
    case ek::Natural:
      return {-3, 3, -2, 2};
    case ek::DoubleSharp:
      return {1, 0, 0, 1};
    default:  // flats and the natural-flat and natural-sharp
      return {3, 0, 0, 3};
  }
}

}  // namespace

int GraceWidth(const TECGraceGroup& group) {
  const int count = static_cast<int>(group.Notes.size());
  // A single note's glyph with its flag (and slash) takes the three spaces
  // its box covers; an accidental its glyph and the gap before it.
  int width = count == 1 && group.GraceValue() < 32 ? 18 : count * 8 + 2;
  for (const auto& note : group.Notes)
    if (!note->Attributes.empty()) width += 7;
  return width;
}

bool ChordHeadDisplaced(const std::vector<TECNote*>& chord, std::size_t index) {
  const bool stemDown = (chord.back()->Flags & TECNote::StemDown) != 0;
  auto close = [&](std::size_t a, std::size_t b) { return std::abs(chord[a]->Diatonic() - chord[b]->Diatonic()) < 2; };
  bool displaced = false;
  if (stemDown) {
    for (std::size_t k = chord.size() - 1; k > index; --k) displaced = close(k - 1, k) && !displaced;
  } else {
    for (std::size_t k = 1; k <= index; ++k) displaced = close(k - 1, k) && !displaced;
  }
  return displaced;
}

ChordColumn::ChordColumn() : occupied_(kSlots, 0), heads_(kSlots, 0) {}

int ChordColumn::Slot(const TECNote& note) { return note.Octave * 7 + (note.Kind - ek::NoteC) + kMargin; }

void ChordColumn::HeadsLeftOfColumn() {
  clear_.clear();
  // Only a chord whose stem points down sets a head left of it.
  const bool stemDown = std::any_of(notes_.begin(), notes_.end(), [](const TECNote* note) {
    return note->ChordMark != 0 && (note->Flags & TECNote::StemDown) != 0;
  });
  if (!stemDown) return;
  std::vector<TECNote*>& chord = chord_;
  for (TECNote* note : notes_) {
    if (note->ChordMark == 0) continue;
    chord.clear();
    // In list order, then by step, each inserted after those of its step:
    // chords are small, and the table is kept from column to column.
    for (TECNote* other : notes_) {
      if (other->ChordMark != note->ChordMark || other->Voice != note->Voice) continue;
      auto at = chord.end();
      while (at != chord.begin() && other->Diatonic() < (*(at - 1))->Diatonic()) --at;
      chord.insert(at, other);
    }
    if (!(chord.back()->Flags & TECNote::StemDown)) continue;
    const auto index = static_cast<std::size_t>(std::find(chord.begin(), chord.end(), note) - chord.begin());
    if (!ChordHeadDisplaced(chord, index)) continue;
    const int width = note->Value == 128 ? kWholeHeadWidth : kHeadWidth;
    const int left = kHeadLeft + width - SignedByte(note->Extra[0]);
    const int middle = 3 * Slot(*note);
    clear_.push_back({left, left - width, middle + 3, middle - 3});
  }
}

int ChordColumn::ClearOffset(int offset, int width, int top, int bottom) const {
  // Pushed left past one box, an accidental may meet one it passed before.
  for (bool moved = true; moved;) {
    moved = false;
    for (const Box& box : clear_) {
      const int left = offset + 1;
      const int right = left - width;
      // Side by side they may share a pixel, which the glyphs' bearings
      // keep apart; one over the other they may only touch.
      const bool across = std::min(left, box.Left) - std::max(right, box.Right) > 1;
      const bool along = std::min(top, box.Top) - std::max(bottom, box.Bottom) > 0;
      if (across && along) {
        offset = box.Left + kAccidentalGap + width - 1;
        moved = true;
      }
    }
  }
  return offset;
}

int ChordColumn::StackEntries(const LayoutContext& context) {
  int room = 0;
  for (int slot : touched_) heads_[slot] = occupied_[slot];
  HeadsLeftOfColumn();
  int widest = 0;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    TECNoteAttribute& attribute = *it->Attribute;
    if (attribute.Kind == ek::GraceNotes) continue;
    const int w = AccidentalWidth(attribute.Kind, attribute.Data[2], it->Bracketed);
    const int o = it->NoteOffset;
    const int x0 = attribute.SpacingOffset;
    // Every step that qualifies replaces the candidate: the last one in scan
    // order decides.
    int candidate = x0;
    const AccidentalSpan span = SpanOf(attribute.Kind);
    const int step = span.scanTo >= span.scanFrom ? 1 : -1;
    for (int d = span.scanFrom;; d += step) {
      const int v = occupied_[it->Slot + d];
      const int u = heads_[it->Slot + d];
      if (x0 <= v - w && u + w + o >= x0)
        candidate = u + w + o;
      else if (v + w + o > x0)
        candidate = v + w + o;
      if (d == span.scanTo) break;
    }
    // Where that place still meets an accidental placed before or a head
    // set left of the column, the accidental moves on left of it, and the
    // column's room reaches its left edge as a lone accidental's does.
    const int width = DrawnAccidentalWidth(attribute.Kind, it->Bracketed);
    const Reach reach = AccidentalReach(attribute.Kind, it->Bracketed);
    const int middle = 3 * it->Slot;
    const int cleared = ClearOffset(candidate, width, middle + reach.Above, middle - reach.Below);
    if (cleared != candidate) room = std::max(room, cleared + 2);
    candidate = cleared;
    clear_.push_back({candidate + 1, candidate + 1 - width, middle + reach.Above, middle - reach.Below});
    for (int d = span.writeFrom; d <= span.writeTo; ++d) Write(it->Slot + d, candidate);
    room = std::max(room, occupied_[it->Slot]);
    widest = std::max(widest, candidate);
    attribute.SpacingOffset = context.ToDevice(candidate);
  }
  // Grace groups stand left of every accidental of the column, the whole
  // group clear of them (its offset is its left edge).
  for (const Entry& entry : entries_) {
    // The kind first: most entries are accidentals, and a cast costs more.
    if (entry.Attribute->Kind != ek::GraceNotes) continue;
    auto* group = dynamic_cast<TECGraceGroup*>(entry.Attribute);
    if (!group) continue;
    const int clear = widest > 0 ? widest + GraceWidth(*group) + kGraceClearance : 0;
    if (group->XOffset < clear) {
      group->XOffset = clear;
      room = std::max(room, clear + 2);
    }
    group->XOffset = context.ToDevice(group->XOffset);
  }
  return room;
}

}  // namespace nv::render
