// A chord entered in a one-voice row takes one stem direction; the stem
// command turns the whole chord as one undo step.
#include <gtest/gtest.h>

#include <vector>

#include "model/row.h"
#include "support/edit_harness.h"

using edit_harness::EditFixture;

namespace {

constexpr int kBassClef = 2;

std::vector<bool> StemsDown(const TECMeasure& measure) {
  std::vector<bool> down;
  for (const auto& note : measure.Notes) down.push_back((note->Flags & TECNote::StemDown) != 0);
  return down;
}

// Bass F2 and F3, a dotted half: F2 lies farther below the middle line than
// F3 above it, so the chord stems up; "Stem down" at the cursor turns both
// notes, and Undo turns both back.
TEST(ChordStem, TheStemCommandTurnsTheWholeChordAndUndoTurnsItBack) {
  EditFixture f(1, 2);
  f.row().SetClef(0, kBassClef);
  f.score().ClearUndoLists();
  ASSERT_NE(f.Enter(0, 0, 0, 4, 3, 96), nullptr);
  ASSERT_NE(f.Enter(0, 0, 0, 4, 4, 96), nullptr);
  const TECMeasure& measure = f.measure(0);
  ASSERT_EQ(measure.Notes.size(), 2u);
  ASSERT_NE(measure.Notes[0]->ChordMark, 0);
  EXPECT_EQ(StemsDown(measure), (std::vector<bool>{false, false}));

  f.score().GoToMeasureExtending(0);
  f.score().SetCursorPosition(0);
  f.score().SetStemDirection(1);
  EXPECT_EQ(StemsDown(measure), (std::vector<bool>{true, true}));
  ASSERT_TRUE(f.score().CanUndo());
  f.score().Undo(1);
  EXPECT_EQ(StemsDown(f.measure(0)), (std::vector<bool>{false, false}));
}

}  // namespace
