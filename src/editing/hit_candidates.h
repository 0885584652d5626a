#pragma once

#include <functional>
#include <vector>

#include "model/music_score.h"

class TECMeasure;
class TECSymbolEntry;

namespace nv::editing {

// One element that hit testing tries, with the box it is tried by.
struct HitCandidate {
  TECElement* Selected = nullptr;  // what a hit selects
  TECElement* Clicked = nullptr;   // what a hit records as ClickedElement
  int Part = 0;                    // the part of a tie or slur, 1 or 2
  TECRect Box;
  int System = 0;                  // a spanner's part: systems after its measure's
};

// Both lists below are appended to `out`, so that a search over many
// measures reuses one buffer.

// The elements of a staff-row measure in hit-test order: clef, key and time
// records; each note with its grace notes, ties and slurs and marks; each
// rest with its dots; the measure items from the last to the first, a
// spanner once per system it was drawn in.
void MeasureCandidates(const TECMusicScore& score, TECMeasure& measure, std::vector<HitCandidate>& out);

// The items of a symbols-row entry from the last to the first; a
// multi-measure rest once per row, one staff height higher each time.
void SymbolCandidates(const TECMusicScore& score, TECSymbolEntry& entry, std::vector<HitCandidate>& out);

// True when the page object shows on the active page.
bool OnActivePage(const TECMusicScore& score, const TECPageObject& object);

// A record never drawn keeps an empty box, which nothing hits. (Inline: hit
// tests ask this of every candidate on the page.)
inline bool Drawn(const TECRect& box) { return box.Right > box.Left && box.Bottom > box.Top; }

inline bool Contains(const TECRect& box, TECPoint p) {
  return Drawn(box) && p.X >= box.Left && p.X <= box.Right && p.Y >= box.Top && p.Y <= box.Bottom;
}

inline bool Intersects(const TECRect& a, const TECRect& b) {
  return Drawn(a) && Drawn(b) && a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

}  // namespace nv::editing
