/*
 * Tests that EditScoreSettings records every change made in its callback as one undo step of kind
 * ScoreSettings, and none when nothing changes. ScoreSettingsOf snapshots are compared before and
 * after, and then after undo and redo.
 */
#include "model/score_settings.h"

#include <gtest/gtest.h>

#include "model/drum_map.h"
#include "model/instrument.h"
#include "model/music_score.h"
#include "model/score_page.h"

namespace {

// A score of one staff recording undo steps.
struct Score {
  Score() {
    score.AppendInstrument()->AppendRow();
    // Undo recording is turned on only after the instrument and row exist, so building the score
    // leaves no step.
    score.SetLockUndo(false);
  }
  TECMusicScore score;
};

TEST(ScoreSettings, AnEditIsOneStepThatUndoAndRedoTakeBackAndForth) {
  Score s;
  const ScoreSettings before = ScoreSettingsOf(s.score);
  // Tempo, paper size, composer and a drum map entry all change in one call and still make exactly
  // one step.
  EditScoreSettings(s.score, [&] {
    s.score.SetTempo(132);
    s.score.Page().SetPaperSize(TECPaperSize::A5);
    s.score.Composer = "Anon";
    SetDrumMapEntry(s.score, 38, "Snare", true, 66, 3);
  });
  const ScoreSettings after = ScoreSettingsOf(s.score);
  ASSERT_EQ(s.score.UndoCount(), 1);
  EXPECT_EQ(s.score.GetUndoStep(0)->Kind, undo_kind::ScoreSettings);

  s.score.Undo(1);
  EXPECT_EQ(ScoreSettingsOf(s.score), before);
  EXPECT_NE(s.score.Page().PaperSize(), TECPaperSize::A5);
  EXPECT_TRUE(s.score.DrumMap().empty());
  s.score.Redo(1);
  EXPECT_EQ(ScoreSettingsOf(s.score), after);
  EXPECT_EQ(s.score.GetTempo(), 132);
  EXPECT_EQ(s.score.Composer, "Anon");
}

TEST(ScoreSettings, AnEditThatChangesNothingLeavesNoStep) {
  Score s;
  // Setting the tempo to its current value changes nothing, so no step is recorded.
  EditScoreSettings(s.score, [&] { s.score.SetTempo(s.score.GetTempo()); });
  EXPECT_FALSE(s.score.CanUndo());
}

}  // namespace
