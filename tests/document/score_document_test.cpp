/*
 * Checks ScoreDocument in two roles: as a hub of notice channels that pass score events to
 * subscribers, and as the owner of the score's file, path, modified flag and save point. Subscribe
 * returns a token, and resetting the token removes the listener, even inside its own callback or
 * after the document is gone. The file tests load the three-note fixture and edit it. They then
 * follow Modified through Undo, Redo, Save and SaveAs, counting the flips that ModifiedChanged
 * reports. The last test maps file names to FileKind by extension.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "document/file_kind.h"
#include "document_fixture.h"
#include "formats/external_tools.h"
#include "model/instrument.h"
#include "model/row.h"
#include "support/saved_score.h"

namespace {

using document_fixture::LoadedDocument;
using document_fixture::RaiseE;
using nv::document::FileKind;
using nv::document::ScoreDocument;
using nv::document::Subscription;

TEST(ScoreDocumentNotices, TwoListenersHearEachEventInTheOrderTheySubscribed) {
  auto document = LoadedDocument();
  TECMusicScore& score = document->Score();
  std::vector<std::string> heard;
  std::vector<Subscription> tokens;
  // Each listener subscribes to all three channels before the second one does, so ordering by
  // channel instead of by subscription would show in heard.
  for (const std::string who : {"first", "second"}) {
    // who is captured by value, so each lambda keeps its own name after the loop.
    tokens.push_back(document->Notices().Changed.Subscribe([&heard, who] { heard.push_back(who + " changed"); }));
    tokens.push_back(
        document->Notices().SelectedChanged.Subscribe([&heard, who] { heard.push_back(who + " selected"); }));
    tokens.push_back(document->Notices().StaveChanged.Subscribe(
        [&heard, who](TECStaveOperation op, TECModelObject*) {
          heard.push_back(who + " stave " + std::to_string(static_cast<int>(op)));
        }));
  }
  score.FireChanged(&score);
  score.NotifySelectedChanged();
  score.AddInstrument();
  const std::vector<std::string> expected = {"first changed", "second changed", "first selected", "second selected"};
  // AddInstrument may raise notices besides the stave one, hence at least two entries past the
  // first four and a search instead of fixed indexes.
  ASSERT_GE(heard.size(), expected.size() + 2);
  EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 4), expected);
  // Adding an instrument tells both, first the first.
  const auto stave = std::find(heard.begin() + 4, heard.end(), "first stave 0");
  ASSERT_NE(stave, heard.end());
  ASSERT_NE(stave + 1, heard.end());
  EXPECT_EQ(*(stave + 1), "second stave 0");
}

TEST(ScoreDocumentNotices, AListenerThatUnsubscribesInItsOwnCallbackHearsNothingMore) {
  ScoreDocument document;
  TECMusicScore& score = document.Score();
  int first = 0;
  int second = 0;
  // Declared before early's callback, which captures it by reference and resets it during the
  // first delivery.
  Subscription late;
  Subscription early = document.Notices().Changed.Subscribe([&] {
    ++first;
    early.Reset();
    // The listener after it, removed during this delivery, is not called.
    late.Reset();
  });
  late = document.Notices().Changed.Subscribe([&] { ++second; });
  Subscription third;
  int thirds = 0;
  third = document.Notices().Changed.Subscribe([&] { ++thirds; });
  score.FireChanged(&score);
  score.FireChanged(&score);
  // early ran once and reset itself; late was reset before its turn and never ran; third,
  // subscribed after late, heard both fires.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(thirds, 2);
  // Only third is still subscribed.
  EXPECT_EQ(document.Notices().Changed.ListenerCount(), 1u);
}

TEST(ScoreDocumentNotices, ATokenMayOutliveItsDocument) {
  Subscription token;
  {
    ScoreDocument document;
    token = document.Notices().Changed.Subscribe([] {});
  }
  // Resetting a token whose document has been destroyed must return normally.
  token.Reset();
}

TEST(ScoreDocumentNotices, LoadingGivesEachListenerOneChangedAfterTheLoadAndNoneDuringIt) {
  ScoreDocument document;
  std::vector<int> instrumentsSeen[2];
  int others = 0;
  std::vector<Subscription> tokens;
  for (auto& seen : instrumentsSeen)
    tokens.push_back(document.Notices().Changed.Subscribe(
        [&document, &seen] { seen.push_back(document.Score().InstrumentCount()); }));
  // The other six channels must stay silent during the whole load.
  for (auto* notice : {&document.Notices().SelectedChanged, &document.Notices().PositionChanged,
                       &document.Notices().UndoChanged, &document.Notices().RedoChanged,
                       &document.Notices().ActivePageChanged, &document.Notices().PageCountChanged})
    tokens.push_back(notice->Subscribe([&] { ++others; }));
  document.Load(document_fixture::ThreeNoteFile().string());
  for (const auto& seen : instrumentsSeen) EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_EQ(others, 0);
}

TEST(ScoreDocumentNotices, PagesThatCutStavesAreHeardAfterEachLayout) {
  // Four staves need 104 mm of the new score's 60 mm usable height.
  ScoreDocument document;
  TECMusicScore& score = document.Score();
  // Layout is suspended while the instrument and its four rows are built, so the layout heard is
  // the explicit LayoutScore call below.
  score.LayoutSuspended = true;
  TECInstrument* instrument = score.AppendInstrument();
  for (int r = 0; r < 4; ++r) instrument->AppendRow()->AddMeasure();
  score.LayoutSuspended = false;
  std::vector<std::vector<std::int32_t>> heard;
  const Subscription token =
      document.Notices().OverfullPages.Subscribe([&heard](const std::vector<std::int32_t>& pages) {
        heard.push_back(pages);
      });
  score.LayoutScore(0, false);
  // Page 0, the only page, is reported as cutting staves.
  EXPECT_EQ(heard, (std::vector<std::vector<std::int32_t>>{{0}}));
}

// Loading an unreadable file must throw once and leave the edited score, its path, its modified
// flag and its undo history as they were, with no Changed notice.
TEST(ScoreDocumentFile, ADamagedFileLeavesScorePathAndFlagAsTheyWereAndRaisesOnce) {
  auto document = LoadedDocument();
  RaiseE(document->Score());
  ASSERT_TRUE(document->Modified());
  const SavedScore before(document->Score());
  const std::string path = document->Path();
  // Plain text saved under the .sfd extension, so it is read as a score file.
  const auto damaged = external_tools::WriteTemporary("damaged.sfd", {'n', 'o', 't', ' ', 's', 'c', 'o', 'r', 'e'});
  int changed = 0;
  const Subscription token = document->Notices().Changed.Subscribe([&] { ++changed; });
  int raised = 0;
  try {
    document->Load(damaged.string());
  } catch (const std::exception&) {
    ++raised;
  }
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(SavedScore(document->Score()), before);
  EXPECT_EQ(document->Path(), path);
  EXPECT_TRUE(document->Modified());
  // Undo still reaches the state loaded.
  document->Score().Undo(1);
  // The loaded state is again the save point, so the flag clears.
  EXPECT_FALSE(document->Modified());
}

// Modified tracks whether the current undo position is the save point: edit, undo and redo cross
// it three times, and ModifiedChanged fires once per crossing.
TEST(ScoreDocumentFile, TheModifiedFlagFollowsTheSavePoint) {
  auto document = LoadedDocument();
  TECMusicScore& score = document->Score();
  int flips = 0;
  const Subscription token = document->Notices().ModifiedChanged.Subscribe([&] { ++flips; });
  EXPECT_FALSE(document->Modified());
  RaiseE(score);
  EXPECT_TRUE(document->Modified());
  score.Undo(1);
  EXPECT_FALSE(document->Modified());
  score.Redo(1);
  EXPECT_TRUE(document->Modified());
  EXPECT_EQ(flips, 3);

  // A save moves the save point: undoing past it sets the flag, redoing
  // back clears it.
  const auto copy = external_tools::WriteTemporary("modified-flag.sfd", {});
  // The save point moves to the state after RaiseE, and the document adopts the new path.
  document->SaveAs(copy.string());
  EXPECT_FALSE(document->Modified());
  EXPECT_EQ(document->Path(), copy.string());
  score.Undo(1);
  EXPECT_TRUE(document->Modified());
  score.Redo(1);
  EXPECT_FALSE(document->Modified());
  // An edit after an undo past the save point leaves no way back to it.
  score.Undo(1);
  RaiseE(score);
  EXPECT_TRUE(document->Modified());
  score.Undo(1);
  // Undo now reaches the loaded state, which is not the saved one, and the redo step that led to
  // the save was discarded by the edit.
  EXPECT_TRUE(document->Modified());
}

// A note's velocity changed on the numeric pad records no undo step, yet
// the file no longer holds the score: it stays modified through undo until
// saved. A change notice with no edit behind it (a relayout) modifies
// nothing.
TEST(ScoreDocumentFile, AnEditWithNoUndoStepModifiesTheScoreUntilSaved) {
  auto document = LoadedDocument();
  TECMusicScore& score = document->Score();
  int flips = 0;
  const Subscription token = document->Notices().ModifiedChanged.Subscribe([&] { ++flips; });
  // A change notice with no edit must neither set the flag nor count a flip.
  score.DoChanged();
  EXPECT_FALSE(document->Modified());
  TECNote* note = document_fixture::NoteAt(score, 32);
  ASSERT_NE(note, nullptr);
  const int velocity = note->Velocity;
  score.ClearSelection();
  score.SelectElement(note, 0);
  // Lowers the selected note's velocity by 10 without adding an undo step, as the assertions after
  // it require.
  score.ChangeSelectionVelocity(-10);
  ASSERT_EQ(note->Velocity, velocity - 10);
  EXPECT_EQ(score.UndoCount(), 0);
  EXPECT_TRUE(document->Modified());
  EXPECT_EQ(flips, 1);
  // With no step to undo, the file's state cannot be reached again, so the flag stays set.
  score.Undo(1);
  EXPECT_TRUE(document->Modified());
  const auto copy = external_tools::WriteTemporary("no-step.sfd", {});
  document->SaveAs(copy.string());
  EXPECT_FALSE(document->Modified());
  // The second flip is the save clearing the flag.
  EXPECT_EQ(flips, 2);
}

TEST(ScoreDocumentFile, AStepDroppedFromAFullListIsNotTheStateSaved) {
  auto document = LoadedDocument();
  TECMusicScore& score = document->Score();
  // With at most two steps kept, the first of three edits drops out; undoing the remaining two
  // reaches the state after that first edit, not the loaded one, so the flag stays set.
  score.SetMaxUndo(2);
  for (int i = 0; i < 3; ++i) RaiseE(score);
  ASSERT_EQ(score.UndoCount(), 2);
  score.Undo(2);
  EXPECT_EQ(score.UndoCount(), 0);
  EXPECT_TRUE(document->Modified());
}

TEST(ScoreDocumentFile, SaveWritesTheFileItCameFromAndSaveAsTakesTheNewName) {
  auto document = LoadedDocument();
  const auto copy = external_tools::WriteTemporary("save-target.sfd", {});
  // SaveAs adopts the copy's path, so the later Save writes there, and rereading the file gives
  // the same score and the Score kind.
  document->SaveAs(copy.string());
  RaiseE(document->Score());
  document->Save();
  EXPECT_FALSE(document->Modified());
  ScoreDocument reread;
  reread.Load(copy.string());
  EXPECT_EQ(SavedScore(reread.Score()), SavedScore(document->Score()));
  EXPECT_EQ(reread.Kind(), FileKind::Score);
}

TEST(ScoreDocumentFile, SaveRefusesWithoutAFileReadOnlyOrNotAScoreFile) {
  ScoreDocument unnamed;
  // No path to save to: Save throws std::runtime_error.
  EXPECT_THROW(unnamed.Save(), std::runtime_error);
  // A name whose extension is not the score's is refused by SaveAs too.
  EXPECT_THROW(unnamed.SaveAs("/tmp/notavistra-not-a-score.mid"), std::runtime_error);
  auto document = LoadedDocument();
  document->SetReadOnly(true);
  RaiseE(document->Score());
  // A read-only document refuses Save, and the refused save leaves the flag set.
  EXPECT_THROW(document->Save(), std::runtime_error);
  EXPECT_TRUE(document->Modified());
}

TEST(ScoreDocumentFile, TheBackupKeeperIsToldBeforeAFileIsReplaced) {
  struct Keeper : nv::document::BackupKeeper {
    // Records each call as its path, with written or failed appended for AfterReplace.
    std::vector<std::string> told;
    void BeforeReplace(const std::string& path) override { told.push_back(path); }
    void AfterReplace(const std::string& path, bool written) override {
      told.push_back(path + (written ? " written" : " failed"));
    }
  } keeper;
  auto document = LoadedDocument();
  document->SetBackupKeeper(&keeper);
  // A per-process name in the temp directory, removed first so that SaveAs creates the file
  // instead of replacing one.
  const auto fresh = std::filesystem::temp_directory_path() / ("notavistra-" + std::to_string(getpid()) + "-new.sfd");
  std::filesystem::remove(fresh);
  document->SaveAs(fresh.string());
  // Creating a new file does not involve the keeper.
  EXPECT_TRUE(keeper.told.empty());
  document->Save();
  // Save over the file that now exists tells the keeper before and after, with the write reported
  // as done.
  EXPECT_EQ(keeper.told, (std::vector<std::string>{fresh.string(), fresh.string() + " written"}));
}

TEST(ScoreDocumentFile, AnEditInANewDocumentRecordsAStep) {
  // The document's score records undo steps from the start.
  ScoreDocument document;
  document.Score().AddInstrument();
  // One edit gives exactly one step, so the new document's history starts empty and records from
  // the first edit on.
  EXPECT_EQ(document.Score().UndoCount(), 1);
  EXPECT_TRUE(document.Modified());
}

TEST(FileKind, IsToldByTheExtensionInAnyCase) {
  // An empty name is None. Extensions match in any case, both .mid and .midi map to Midi, and
  // unknown extensions give Other.
  EXPECT_EQ(nv::document::KindOfFileName(""), FileKind::None);
  EXPECT_EQ(nv::document::KindOfFileName("/a/b.SFD"), FileKind::Score);
  EXPECT_EQ(nv::document::KindOfFileName("song.Mid"), FileKind::Midi);
  EXPECT_EQ(nv::document::KindOfFileName("song.midi"), FileKind::Midi);
  EXPECT_EQ(nv::document::KindOfFileName("part.xml"), FileKind::MusicXml);
  EXPECT_EQ(nv::document::KindOfFileName("notes.txt"), FileKind::Other);
}

}  // namespace
