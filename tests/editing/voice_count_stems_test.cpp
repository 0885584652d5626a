// Raising a row's voice count turns apart the voices that a file stored
// with stems by pitch. That is part of the row dialog's one undo step, so
// Undo gives the stems back with the count; the stem command still turns
// one note afterwards.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/score_properties.h"
#include "model/element_kinds.h"
#include "model/undo_step.h"
#include "support/edit_harness.h"

using edit_harness::EditFixture;
using edit_harness::RunStep;
using edit_harness::StepCase;
using edit_harness::StepExpect;

namespace {

// The piano bar: F G A B eighths, C dotted quarter, B eighth over a C half
// and a D half of the second voice (middle C is C5 in the model). All sit
// on or above the middle line, so the pitch rule stems every one down: the
// D hangs on the upper C's stem.
class VoiceCountStems : public ::testing::Test {
 protected:
  void SetUp() override {
    const int upper[][4] = {{4, 6, 16, 0}, {5, 6, 16, 16}, {6, 6, 16, 32}, {7, 6, 16, 48}, {1, 7, 48, 64}, {7, 6, 16, 112}};
    for (const auto& n : upper) f.Note(0, 0, n[0], n[1], n[2], n[3], 0);
    f.Note(0, 0, 2, 6, 64, 64, 1);
    f.Note(0, 0, 1, 6, 64, 0, 1);
    for (const auto& note : f.measure(0).Notes) note->Flags |= TECNote::StemDown;
    f.score().ClearUndoLists();
  }

  // Per note in the measure's order: its voice and whether its stem goes down.
  std::vector<std::pair<int, bool>> Stems() {
    std::vector<std::pair<int, bool>> stems;
    for (const auto& note : f.measure(0).Notes) stems.emplace_back(note->Voice, (note->Flags & TECNote::StemDown) != 0);
    return stems;
  }
  // The same with the first voice up and the second down.
  std::vector<std::pair<int, bool>> ByVoice() {
    std::vector<std::pair<int, bool>> stems;
    for (const auto& note : f.measure(0).Notes) stems.emplace_back(note->Voice, note->Voice != 0);
    return stems;
  }
  bool IsLowerD(const TECNote& note) const { return note.Voice == 1 && note.Kind == ek::NoteC + 1; }

  static void SetVoiceCount(TECMusicScore& score, int count) {
    nv::document::RowProps props = *nv::document::ReadActiveRow(score);
    props.VoiceCount = count;
    nv::document::ApplyActiveRow(score, props);
  }

  EditFixture f{1, 2};
};

TEST_F(VoiceCountStems, RaisingTheCountIsOneStepAndUndoGivesTheStoredStemsBack) {
  ASSERT_EQ(Stems().size(), 8u);
  // Undo, redo and undo again give the saved bytes of before and after.
  RunStep(f, {"two voices", {}, [](TECMusicScore& s) { SetVoiceCount(s, 2); },
              StepExpect::Recorded(undo_kind::StaveSettings)});
  EXPECT_EQ(f.row().VoiceMode(), 0);
  for (const auto& [voice, down] : Stems()) EXPECT_TRUE(down) << "voice " << voice;
  f.score().Redo(1);
  EXPECT_EQ(f.row().VoiceMode(), 1);
  EXPECT_EQ(Stems(), ByVoice());
}

TEST_F(VoiceCountStems, ACountThatStaysRecordsNoStepAndOneThatFallsKeepsTheStems) {
  // The measures a raised count would turn are kept for no other change.
  SetVoiceCount(f.score(), 1);
  EXPECT_FALSE(f.score().CanUndo());
  SetVoiceCount(f.score(), 2);
  f.score().ClearUndoLists();
  RunStep(f, {"one voice again", {}, [](TECMusicScore& s) { SetVoiceCount(s, 1); },
              StepExpect::Recorded(undo_kind::StaveSettings)});
  f.score().Redo(1);
  EXPECT_EQ(f.row().VoiceMode(), 0);
  EXPECT_EQ(Stems(), ByVoice());
}

TEST_F(VoiceCountStems, TheStemCommandStillTurnsOneNoteAndUndoTurnsItBack) {
  SetVoiceCount(f.score(), 2);
  ASSERT_EQ(Stems(), ByVoice());
  // The second voice's D, up against its voice's rule.
  RunStep(f, {"D stem up",
              [this](TECMusicScore& s) {
                for (const auto& note : f.measure(0).Notes)
                  if (IsLowerD(*note)) s.SelectElement(note.get(), 0);
              },
              [](TECMusicScore& s) { s.SetStemDirection(0); }, StepExpect::Recorded(undo_kind::Stem)});
  EXPECT_EQ(Stems(), ByVoice()) << "undone";
  f.score().Redo(1);
  std::vector<std::pair<int, bool>> turned = ByVoice();
  for (std::size_t k = 0; k < turned.size(); ++k)
    if (IsLowerD(*f.measure(0).Notes[k])) turned[k].second = false;
  EXPECT_EQ(Stems(), turned);
  // A new layout and drawing keep the turned stem.
  f.Paint();
  EXPECT_EQ(Stems(), turned);
}

}  // namespace
