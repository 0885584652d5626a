#pragma once

#include <memory>

#include "layout_test_support.h"
#include "model/element_kinds.h"
#include "model/measure.h"
#include "model/note_records.h"

namespace slurred_score {

constexpr int kMeasures = 40;

// One row of quarters over several pages, a slur from the last note of
// every measure to the first of the next, so that slurs cross systems and
// pages.
inline std::unique_ptr<TECMusicScore> MakeSlurredScore() {
  auto score = layout_test::MakeScore(1, kMeasures);
  TECRow& row = *score->CurrentInstrument()->GetRow(0);
  TECNote* last = nullptr;
  for (int m = 0; m < kMeasures; ++m) {
    TECMeasure& measure = *row.GetMeasure(m);
    for (int beat = 0; beat < 4; ++beat) {
      TECNote* note = score_builder::AddNote(measure, 1 + (m + beat) % 7, 5, 32, beat * 32);
      if (beat == 0 && last) LinkNotes(last, note, ek::LinkAbove);
      last = note;
    }
  }
  score->SetMeasureCount(2);
  score->LayoutScore(0, false);
  return score;
}

}  // namespace slurred_score
