// With automatic velocities on, every edit that can change what a note's
// velocity looks up leaves every note of the instrument, after the edit, its
// undo and its redo, as the whole-instrument computation leaves it: the
// profiles built afresh and each note's velocity looked up by walking back
// through them. The velocities are derived from the marks: an edit that
// adds, moves or removes one changes the later notes' velocities, and its
// undo and redo change them back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "platform/clipboard.h"
#include "playback/play_fixtures.h"
#include "playback/velocities.h"
#include "support/edit_harness.h"

namespace {

using edit_harness::EditFixture;

constexpr int kPiano = 161;
constexpr int kForte = 165;
constexpr int kCrescendo = 221;
constexpr int kAccent = 198;
constexpr int kQuarter = 32;

// Expects every note of the score to hold what the whole-instrument
// computation gives it: the profiles built afresh, each note's velocity
// looked up by walking back through them. Then sets them so, and expects
// the saved bytes unchanged.
void ExpectFullyComputed(TECMusicScore& score, const std::string& when) {
  const SavedScore saved(score);
  TECInstrument& instrument = *score.GetInstrumentAt(0);
  BuildDynamicsProfiles(score, instrument);
  for (int r = 0; r < instrument.GetRowCount(); ++r)
    for (int m = 0; m < instrument.GetRow(r)->MeasureCount(); ++m)
      for (const auto& note : instrument.GetRow(r)->GetMeasure(m)->Notes)
        if (ek::IsNoteStep(note->Kind)) {
          EXPECT_EQ(note->Velocity, std::min(LookupVelocity(instrument, *note), 127))
              << when << ": row " << r << " measure " << m << " tick " << note->Start;
        }
  for (int r = 0; r < instrument.GetRowCount(); ++r)
    for (int m = 0; m < instrument.GetRow(r)->MeasureCount(); ++m)
      for (const auto& note : instrument.GetRow(r)->GetMeasure(m)->Notes)
        if (ek::IsNoteStep(note->Kind)) SetNoteVelocity(score, *note);
  EXPECT_EQ(SavedScore(score), saved) << when;
}

// Two rows of ten 4/4 measures of quarter notes; a "p" in measure 3, a
// crescendo over measures 5 and 6 on the lower row, an accent in measure 7
// and the dynamic term "poco cresc." in measure 9, velocities computed,
// laid out and drawn.
class VelocityEdits : public EditFixture {
 public:
  VelocityEdits() : EditFixture(2, 10) {
    play_fixtures::AnswerSettings(score());
    score().AutoVelocity = true;
    for (int r = 0; r < 2; ++r)
      for (int m = 0; m < 10; ++m)
        for (int tick = 0; tick < 128; tick += kQuarter) Note(r, m, 1 + (m + tick / kQuarter) % 7, 5, kQuarter, tick);
    play_fixtures::AddItem(measure(2), kPiano, 32);
    play_fixtures::AddItem(measure(4, 1), kCrescendo, 0, 256);
    play_fixtures::AddItem(measure(6), kAccent, 64);
    play_fixtures::AddText(measure(8), 0, "poco cresc.");
    RecalcVelocityFrom(score(), 0, 0);
    Paint();
  }

  void Cursor(int r, int m, int tick) {
    instrument().SetActiveRow(r);
    score().GoToMeasure(m);
    score().SetCursorPosition(tick);
  }
  void Enter(int r, int m, int tick) {
    Cursor(r, m, tick);
    score().InsertNote(5, 5, false, 0, 0, 0, {}, kQuarter);
  }
  // Selects the item of `kind` in measure m of row r.
  void SelectItem(int r, int m, int kind) {
    for (const auto& item : measure(m, r).Items)
      if (item->Kind == kind) {
        ASSERT_TRUE(score().SelectElement(item.get(), 0));
        return;
      }
    FAIL() << "no item of kind " << kind << " in row " << r << " measure " << m;
  }
};

struct VelocityEdit {
  std::string Name;
  std::function<void(VelocityEdits&)> Run;
};

void PrintTo(const VelocityEdit& edit, std::ostream* os) { *os << edit.Name; }

class VelocityEditTable : public testing::TestWithParam<VelocityEdit> {};

TEST_P(VelocityEditTable, EveryNoteEndsAsTheFullComputationLeavesIt) {
  nv::platform::MemoryClipboard clipboard;
  nv::platform::installClipboard(&clipboard);
  const std::unique_ptr<nv::platform::MemoryClipboard, void (*)(nv::platform::MemoryClipboard*)> uninstall(
      &clipboard, [](nv::platform::MemoryClipboard*) { nv::platform::installClipboard(nullptr); });
  VelocityEdits f;
  const SavedScore before(f.score());
  ExpectFullyComputed(f.score(), "the fixture");
  const int steps = f.score().UndoCount();

  GetParam().Run(f);
  ASSERT_EQ(f.score().UndoCount(), steps + 1) << "the edit is one step";
  const SavedScore after(f.score());
  ASSERT_NE(after, before) << "the edit changed nothing";
  ExpectFullyComputed(f.score(), "after the edit");

  f.score().Undo(1);
  EXPECT_EQ(SavedScore(f.score()), before) << "after its undo";
  ExpectFullyComputed(f.score(), "after its undo");

  f.score().Redo(1);
  EXPECT_EQ(SavedScore(f.score()), after) << "after its redo";
  ExpectFullyComputed(f.score(), "after its redo");
}

INSTANTIATE_TEST_SUITE_P(
    Edits, VelocityEditTable,
    testing::Values(
        VelocityEdit{"NoteBeforeTheCrescendo", [](VelocityEdits& f) { f.Enter(0, 3, 32); }},
        VelocityEdit{"NoteInsideTheCrescendo", [](VelocityEdits& f) { f.Enter(1, 5, 64); }},
        VelocityEdit{"NoteAfterTheCrescendo", [](VelocityEdits& f) { f.Enter(0, 7, 96); }},
        VelocityEdit{"NotesPasted",
                     [](VelocityEdits& f) {
                       f.score().SelectElement(f.measure(0).Notes[1].get(), 0);
                       ASSERT_TRUE(f.score().CopyToClipboard());
                       f.Cursor(0, 4, 32);
                       ASSERT_TRUE(f.score().PasteFromClipboard());
                     }},
        VelocityEdit{"MeasureDeleted",
                     [](VelocityEdits& f) {
                       f.Cursor(0, 1, 0);
                       f.score().DeleteMeasures(1);
                     }},
        VelocityEdit{"MeasureWithTheDynamicDeleted",
                     [](VelocityEdits& f) {
                       f.Cursor(0, 2, 0);
                       f.score().DeleteMeasures(1);
                     }},
        // An "f" before the "p", between the "p" and the crescendo, and
        // inside the crescendo on the other row.
        VelocityEdit{"MarkAddedBeforeTheDynamic",
                     [](VelocityEdits& f) {
                       f.Cursor(0, 1, 64);
                       f.score().AddMeasureSymbol(kForte, 0, 0, 0, 0);
                     }},
        VelocityEdit{"MarkAddedBeforeTheCrescendo",
                     [](VelocityEdits& f) {
                       f.Cursor(1, 3, 0);
                       f.score().AddMeasureSymbol(kForte, 0, 0, 0, 0);
                     }},
        VelocityEdit{"MarkAddedInsideTheCrescendo",
                     [](VelocityEdits& f) {
                       f.Cursor(0, 5, 32);
                       f.score().AddMeasureSymbol(kForte, 0, 0, 0, 0);
                     }},
        VelocityEdit{"DynamicMovedLater",
                     [](VelocityEdits& f) {
                       f.SelectItem(0, 2, kPiano);
                       f.score().MoveSelectionHorz(1);
                     }},
        VelocityEdit{"DynamicMovedEarlier",
                     [](VelocityEdits& f) {
                       f.SelectItem(0, 2, kPiano);
                       f.score().MoveSelectionHorz(-1);
                     }},
        VelocityEdit{"CrescendoShortened",
                     [](VelocityEdits& f) {
                       f.SelectItem(1, 4, kCrescendo);
                       f.score().ResizeSelection(-1);
                     }},
        VelocityEdit{"DynamicDeleted",
                     [](VelocityEdits& f) {
                       f.SelectItem(0, 2, kPiano);
                       ASSERT_TRUE(f.score().DeleteSelection());
                     }},
        VelocityEdit{"CrescendoDeleted",
                     [](VelocityEdits& f) {
                       f.SelectItem(1, 4, kCrescendo);
                       ASSERT_TRUE(f.score().DeleteSelection());
                     }},
        VelocityEdit{"AccentDeleted",
                     [](VelocityEdits& f) {
                       f.SelectItem(0, 6, kAccent);
                       ASSERT_TRUE(f.score().DeleteSelection());
                     }},
        VelocityEdit{"TermDeleted",
                     [](VelocityEdits& f) {
                       f.SelectItem(0, 8, ek::TextBox);
                       ASSERT_TRUE(f.score().DeleteSelection());
                     }},
        // The crescendo's row goes, or comes twice: the upper row's notes
        // hear it no more, or hear both.
        VelocityEdit{"RowWithTheCrescendoDeleted", [](VelocityEdits& f) { f.instrument().DeleteRow(1); }},
        VelocityEdit{"RowWithTheCrescendoDuplicated", [](VelocityEdits& f) { f.instrument().DuplicateRow(1); }},
        // Re-barred in 3/4: the marks and notes move into other measures.
        VelocityEdit{"TimeSignatureFromTheFourthMeasure",
                     [](VelocityEdits& f) {
                       f.Cursor(0, 3, 0);
                       f.score().SetTimeSignature(3, 4, 0, false);
                     }},
        VelocityEdit{"TimeSignatureOfTheWholeScore",
                     [](VelocityEdits& f) { f.score().SetTimeSignature(3, 4, 0, true); }}),
    [](const testing::TestParamInfo<VelocityEdit>& info) { return info.param.Name; });

// Deleting a time signature re-bars the instrument's music, marks and all:
// the notes then hear the marks where they now stand.
TEST(VelocityTimeSignatureDeleted, EveryNoteEndsAsTheFullComputationLeavesIt) {
  VelocityEdits f;
  {
    const ScopedUndoLock unrecorded(f.score());
    f.Cursor(0, 3, 0);
    f.score().SetTimeSignature(3, 4, 0, false);
  }
  ExpectFullyComputed(f.score(), "in 3/4 from the fourth measure");
  const SavedScore before(f.score());
  ASSERT_NE(f.measure(3).TimeSignature, nullptr);
  ASSERT_TRUE(f.score().SelectElement(f.measure(3).TimeSignature.get(), 0));
  ASSERT_TRUE(f.score().DeleteSelection());
  const SavedScore after(f.score());
  ASSERT_NE(after, before);
  ExpectFullyComputed(f.score(), "after the deletion");
  f.score().Undo(1);
  EXPECT_EQ(SavedScore(f.score()), before);
  ExpectFullyComputed(f.score(), "after its undo");
  f.score().Redo(1);
  EXPECT_EQ(SavedScore(f.score()), after);
  ExpectFullyComputed(f.score(), "after its redo");
}

// A mark in every one of 1,000 measures, in turn "p", "f", a crescendo
// over the measure and an accent: a note entered early, in the middle and
// at the end still leaves every note as the full computation does, and so
// does its undo.
TEST(VelocityMarksInEveryMeasure, ANoteEntryLeavesEveryNoteAsTheFullComputation) {
  EditFixture f(1, 1000);
  play_fixtures::AnswerSettings(f.score());
  f.score().AutoVelocity = true;
  constexpr int kHalf = 64;
  for (int m = 0; m < 1000; ++m) {
    for (int tick = 0; tick < 128; tick += kHalf) f.Note(0, m, 1 + (m + tick / kHalf) % 7, 5, kHalf, tick);
    switch (m % 4) {
      case 0: play_fixtures::AddItem(f.measure(m), kPiano, 0); break;
      case 1: play_fixtures::AddItem(f.measure(m), kForte, 32); break;
      case 2: play_fixtures::AddItem(f.measure(m), kCrescendo, 0, 128); break;
      default: play_fixtures::AddItem(f.measure(m), kAccent, kHalf); break;
    }
  }
  RecalcVelocityFrom(f.score(), 0, 0);
  f.Paint();
  for (const int m : {2, 500, 999}) {
    const SavedScore before(f.score());
    f.score().GoToMeasure(m);
    f.score().SetCursorPosition(32);
    f.score().InsertNote(5, 5, false, 0, 0, 0, {}, kQuarter);
    ASSERT_NE(SavedScore(f.score()), before) << "measure " << m;
    ExpectFullyComputed(f.score(), "a note entered in measure " + std::to_string(m + 1));
    f.score().Undo(1);
    EXPECT_EQ(SavedScore(f.score()), before) << "measure " << m;
    ExpectFullyComputed(f.score(), "its undo in measure " + std::to_string(m + 1));
  }
}

}  // namespace
