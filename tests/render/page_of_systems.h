#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "draw_test_support.h"
#include "layout_test_support.h"
#include "model/element_kinds.h"
#include "model/measure.h"
#include "model/note_records.h"
#include "render/page_layout.h"

namespace page_of_systems {

constexpr int kMeasures = 24;
constexpr int kMeasureTicks = 128;

inline TECRow& Row(TECMusicScore& score) { return *score.CurrentInstrument()->GetRow(0); }
inline TECNote& NoteAt(TECMusicScore& score, int m) { return *Row(score).GetMeasure(m)->Notes[0]; }

// Systems of two measures, closer than the page's interval so that six
// share a page (measures 0 to 11 the first, 12 to 23 the second), with a
// quarter at the start of every measure.
inline std::unique_ptr<TECMusicScore> Systems() {
  auto score = layout_test::MakeScore(1, kMeasures);
  score->SetNoteInterval(2);
  score->SetMeasureCount(2);
  score->Page().SetInterval(score->Page().Interval() / 5);
  for (int m = 0; m < kMeasures; ++m) score_builder::AddNote(*Row(*score).GetMeasure(m), 5, 5, 32, 0);
  nv::render::LayoutScore(*score, 0, false);
  return score;
}

// Lays out and shows page `page` of the score.
inline void ShowPage(TECMusicScore& score, int page) {
  score.SetActivePage(page);
  nv::render::LayoutScore(score, page, false);
}

// What a case of a table adds to the score before it is laid out.
using Addition = std::function<void(TECMusicScore&)>;

inline Addition Nothing() {
  return [](TECMusicScore&) {};
}

// A tie (or slur) from the note of measure `from` to that of `to`.
inline Addition Tie(int from, int to, std::uint8_t kind = ek::LinkAbove) {
  return [=](TECMusicScore& score) { LinkNotes(&NoteAt(score, from), &NoteAt(score, to), kind); };
}

// A tie whose earlier note is gone from its record.
inline Addition TieWithoutPartner(int from, int to) {
  return [=](TECMusicScore& score) { LinkNotes(&NoteAt(score, from), &NoteAt(score, to), ek::LinkAbove)->Partner = nullptr; };
}

// A hairpin from the start of measure m over `ticks`.
inline Addition Hairpin(int m, int ticks = 96) {
  return [=](TECMusicScore& score) { draw_test::AddItem(*Row(score).GetMeasure(m), ek::Crescendo, 0, ticks, 2, 4); };
}

}  // namespace page_of_systems
