// The document window as a user meets it: what it opens, what Save puts on
// disk, when it may close, what an export writes, how playback looks and
// ends, which staff and row actions it offers, and its panels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <fstream>

#include "dialogs/file_option_dialogs.h"
#include "editor/export_setting_opener.h"
#include "editor/stand_in_forms.h"
#include "formats/gif_image.h"
#include "formats/midi_export.h"
#include "formats/run_command.h"
#include "model/page_objects.h"
#include "model/paper_sizes.h"
#include "model/row.h"
#include "model/score_page.h"
#include "music_editor_fixture.h"
#include "support/saved_score.h"
#include "support/window_waits.h"
#include "widgets/score_control.h"

namespace {

using music_editor_fixture::EditorHost;
using music_editor_fixture::ScoreFile;
using nv::document::SaveChoice;
namespace fs = std::filesystem;
namespace result = nv::platform::message_result;

// Reads the whole file as raw bytes. A path that cannot be opened yields an empty string, so a
// missing file compares unequal to any real content rather than throwing.
std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Serializes the in-memory score through SavedScore, giving the byte image that Save is expected
// to put on disk.
std::string ScoreBytes(const TECMusicScore& score) {
  const SavedScore saved(score);
  return {saved.bytes.begin(), saved.bytes.end()};
}

using MusicEditor = EditorHost;

TEST_F(MusicEditor, ANewDocumentIsAnUntitledModifiedA4ScoreWithOneStaffAndOneRow) {
  // The fixture's language texts read "text" followed by a number, so captions and messages are
  // compared by that number.
  EXPECT_EQ(Editor().Caption(), QString("text 46"));
  EXPECT_TRUE(Editor().Modified());
  EXPECT_FALSE(Editor().HasFile());
  TECMusicScore& score = Editor().Document().Score();
  EXPECT_EQ(score.Page().PaperSize(), TECPaperSize::A4);
  EXPECT_EQ(score.Page().Orientation(), TPrinterOrientation::poPortrait);
  // The meter of new compositions (4/4 unless set), with nothing to undo.
  EXPECT_EQ(score.GetNumerator(), 4);
  EXPECT_EQ(score.GetDenominator(), 4);
  EXPECT_EQ(score.UndoCount(), 0);
  // This is an ASSERT because CurrentInstrument() is dereferenced below; with no staff, the test
  // would crash instead of failing.
  ASSERT_EQ(score.InstrumentCount(), 1);
  EXPECT_EQ(score.CurrentInstrument()->GetRowCount(), 1);
  // A new score starts with the editing cursor colour and a row cursor; playback switches both,
  // and the playback tests check that they come back.
  EXPECT_EQ(score.GetCursorColor(), nv::editor::TFMusicEditor::kEditingColor);
  EXPECT_EQ(score.GetCursorType(), TECCursorType::ctRow);
  // Each named child must exist, since later tests click or measure these widgets by name. The
  // streamed name reports which one is missing.
  for (const char* name : {"PVTracks", "SLeft", "SCenter", "PClient", "PLeftHide", "PBottomHide", "SBHideInstruments",
                           "SBShowInstruments", "SBHideTools", "SBShowTools", "MSScore"})
    EXPECT_NE(Editor().findChild<QWidget*>(name), nullptr) << name;
  // With no score file loaded, the score timer ticks every 100 ms and the record timer every 64
  // ms.
  EXPECT_EQ(Editor().ScoreTimer().interval(), 100);
  EXPECT_EQ(Editor().RecordTimer().interval(), 64);
  // 205 is the tracks panel width that the hide/show test and the saved LeftWidth setting also
  // expect.
  EXPECT_EQ(Editor().TracksWidth(), 205);
}

TEST_F(MusicEditor, OpensAScoreFileAndSaveWritesTheEditedScore) {
  const fs::path path = root_ / "song.sfd";
  // ScoreFile's second argument is the row's measure count (the case test reads it back as
  // MeasureCount). The third is the tempo, which becomes the score timer interval below.
  fs::copy_file(ScoreFile("open-edit.sfd", 4, 90), path);
  // The spy is attached before opening, so the StateChanged emitted by OpenDocument is counted.
  QSignalSpy state(&Editor(), &nv::editor::TFMusicEditor::StateChanged);
  // An empty QString means success; a failure comes back as the text to show, as in the load-error
  // test.
  ASSERT_EQ(Editor().OpenDocument(path.string()), QString());
  EXPECT_EQ(Editor().Caption(), QString("song"));
  EXPECT_FALSE(Editor().Modified());
  EXPECT_TRUE(Editor().HasFile());
  EXPECT_GE(state.count(), 1);
  // The play cursor follows at the score's tempo, in milliseconds.
  EXPECT_EQ(Editor().ScoreTimer().interval(), 90);

  // Opening it again changes nothing: the edit below stays.
  Editor().AddRow();
  EXPECT_TRUE(Editor().Modified());
  // Opening the path that is already open does not reload it: the row added above survives, so the
  // count stays at 2.
  ASSERT_EQ(Editor().OpenDocument(path.string()), QString());
  TECMusicScore& score = Editor().Document().Score();
  EXPECT_EQ(score.CurrentInstrument()->GetRowCount(), 2);

  ASSERT_TRUE(Editor().Save());
  EXPECT_FALSE(Editor().Modified());
  // Only the size is compared here; the content is checked by loading the saved file into a fresh
  // score.
  EXPECT_EQ(Bytes(path).size(), ScoreBytes(score).size());
  TECMusicScore back;
  back.LoadFromFile(path.string());
  EXPECT_EQ(back.CurrentInstrument()->GetRowCount(), 2);
  // The default backup rules kept the previous version beside it.
  EXPECT_TRUE(fs::exists(root_ / "song.v1.sfd"));
}

// Two files whose names differ only in case are both created, so this case-sensitive path check
// needs a filesystem that keeps them apart.
TEST_F(MusicEditor, SameNameInAnotherCaseIsAnotherFile) {
  const fs::path upper = root_ / "Song.sfd";
  const fs::path lower = root_ / "song.sfd";
  fs::copy_file(ScoreFile("case-a.sfd", 2), upper);
  fs::copy_file(ScoreFile("case-b.sfd", 5), lower);
  ASSERT_EQ(Editor().OpenDocument(upper.string()), QString());
  // Opening the second file replaces the first instead of being treated as already open. The
  // 5-measure row proves the lower-case file was read, not the 2-measure one.
  ASSERT_EQ(Editor().OpenDocument(lower.string()), QString());
  EXPECT_EQ(Editor().Document().Score().CurrentInstrument()->GetRow(0)->MeasureCount(), 5);
}

TEST_F(MusicEditor, ALoadErrorSaysWhyAndLosesNothing) {
  const fs::path damaged = root_ / "damaged.sfd";
  startup_fixture::WriteText(damaged, "not a score");
  // The row is added before the failed open, so a lost edit would show up as a row count back at
  // 1.
  Editor().AddRow();
  const QString error = Editor().OpenDocument(damaged.string());
  // The main window's text of a damaged file.
  EXPECT_EQ(error, QString("text 43"));
  EXPECT_EQ(Editor().Caption(), QString("text 46"));
  EXPECT_EQ(Editor().Document().Score().CurrentInstrument()->GetRowCount(), 2);
  // The actions were worked out again.
  EXPECT_TRUE(registry_.IsEnabled("row.delete"));
}

// In the Save As dialog, filter 2 writes a .mid export and filter 1 writes the score file. Only
// the score file renames the document and clears Modified.
TEST_F(MusicEditor, SaveAsWritesExportsWithoutRenamingAndAScoreFileNamesTheDocument) {
  const std::string tune = (root_ / "tune").string();
  dialog_.Choice = SaveChoice{tune, 2};
  // An export returns false: the document is still untitled and unsaved even though tune.mid was
  // written.
  EXPECT_FALSE(Editor().SaveAs());
  EXPECT_TRUE(fs::exists(tune + ".mid"));
  EXPECT_EQ(Editor().Caption(), QString("text 46"));
  EXPECT_TRUE(Editor().Modified());
  // The dialog got the save filter and the name without its extension.
  ASSERT_EQ(dialog_.Asked.size(), 1u);
  EXPECT_EQ(dialog_.Asked[0], "text 28 Untitled");

  QSignalSpy state(&Editor(), &nv::editor::TFMusicEditor::StateChanged);
  dialog_.Choice = SaveChoice{tune, 1};
  EXPECT_TRUE(Editor().SaveAs());
  EXPECT_EQ(Editor().Caption(), QString("tune"));
  EXPECT_FALSE(Editor().Modified());
  EXPECT_TRUE(Editor().HasFile());
  // Exactly one StateChanged follows a Save As that names the document.
  EXPECT_EQ(state.count(), 1);
  // The written .sfd must match the serialized score byte for byte.
  EXPECT_EQ(Bytes(tune + ".sfd"), ScoreBytes(Editor().Document().Score()));
}

TEST_F(MusicEditor, CloseQuestionKeepsTheWindowOpenUnlessTheWorkIsSafe) {
  // Cancel, and Yes with the save dialog cancelled: the window stays.
  prompt_.Answers = {result::kCancel, result::kYes};
  EXPECT_FALSE(Editor().QuerySave());
  EXPECT_FALSE(Editor().QuerySave());
  EXPECT_TRUE(Editor().Modified());
  // Yes with a write that fails: one error and the window stays.
  const fs::path locked = root_ / "locked";
  fs::create_directories(locked);
  // With read and execute but no write permission, creating work.sfd inside the folder fails.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  dialog_.Choice = SaveChoice{(locked / "work").string(), 1};
  prompt_.Answers = {result::kYes};
  prompt_.Shown.clear();
  EXPECT_FALSE(Editor().QuerySave());
  EXPECT_TRUE(Editor().Modified());
  EXPECT_EQ(Editor().Caption(), QString("text 46"));
  // Two messages are shown: the close question and the single write error.
  ASSERT_EQ(prompt_.Shown.size(), 2u);
  EXPECT_FALSE(fs::exists(locked / "work.sfd"));
  // Yes with a save that works closes, and so does No.
  dialog_.Choice = SaveChoice{(root_ / "work").string(), 1};
  prompt_.Answers = {result::kYes};
  // Now the save dialog points at a writable folder, so Yes saves and the window may close. That
  // also gives the document a file for the checks below.
  EXPECT_TRUE(Editor().QuerySave());
  EXPECT_TRUE(fs::exists(root_ / "work.sfd"));
  // Unmodified: no question.
  prompt_.Shown.clear();
  // After the successful save the document is unmodified, so QuerySave agrees at once and shows
  // nothing.
  EXPECT_TRUE(Editor().QuerySave());
  EXPECT_TRUE(prompt_.Shown.empty());
  Editor().AddRow();
  const std::string before = Bytes(root_ / "work.sfd");
  // After a new edit, No closes without saving: the file on disk keeps the bytes of the earlier
  // save.
  prompt_.Answers = {result::kNo};
  EXPECT_TRUE(Editor().QuerySave());
  EXPECT_EQ(Bytes(root_ / "work.sfd"), before);
}

// A score of three pages or more.
std::string ThreePageFile(const fs::path& folder) {
  const fs::path path = folder / "long.sfd";
  // The 40-measure score spans at least three pages on the default page; the PDF test asserts this
  // before relying on it.
  fs::copy_file(ScoreFile("three-pages.sfd", 40), path);
  return path.string();
}

TEST_F(MusicEditor, ExportsAPdfOfThePageRangeAndLeavesTheViewAsItWas) {
  ASSERT_EQ(Editor().OpenDocument(ThreePageFile(root_)), QString());
  TECMusicScore& score = Editor().Document().Score();
  ASSERT_GE(score.PageCount(), 3);
  // The zoom is changed before exporting so the check below proves the export restores the view's
  // own zoom rather than a default.
  score.SetZoom(80);
  const int zoom = score.GetZoom();
  // In the picture-export dialog, filter 5 is PDF, 2 is GIF and 1 is BMP. These indices differ
  // from the Save As filters.
  dialog_.Choice = SaveChoice{(root_ / "p").string(), 5};
  nv::editor::ExportOptions options;
  options.AllPages = false;
  options.FromPage = 2;
  options.ToPage = 3;
  options.Scale = 150;
  // export_ stands in for the export-settings dialog. Options is what it returns, and Requests
  // records what the editor asked it for.
  export_.Options = options;
  ASSERT_TRUE(Editor().ExportPicture());
  ASSERT_EQ(export_.Requests.size(), 1u);
  EXPECT_EQ(export_.Requests[0].PageCount, score.PageCount());
  // The request for PDF hides the per-page checkboxes; the ExportSettingOpener test checks the
  // same rule on the real dialog.
  EXPECT_FALSE(export_.Requests[0].ShowPageChecks);
  EXPECT_EQ(score.GetZoom(), zoom);
  const CommandResult info = RunCommand("pdfinfo " + ShellQuoted((root_ / "p.pdf").string()));
  ASSERT_EQ(info.Status, 0) << info.Output;
  // Pages 2 through 3 give a two-page PDF. The match includes pdfinfo's padding spaces and the
  // newline, so "Pages: 20" cannot match by accident.
  EXPECT_NE(info.Output.find("Pages:           2\n"), std::string::npos) << info.Output;
}

TEST_F(MusicEditor, ExportsEveryPageInAFileOfItsOwn) {
  ASSERT_EQ(Editor().OpenDocument(ThreePageFile(root_)), QString());
  const int pages = Editor().Document().Score().PageCount();
  dialog_.Choice = SaveChoice{(root_ / "p").string(), 2};
  nv::editor::ExportOptions options;
  options.EveryPageInFile = true;
  export_.Options = options;
  ASSERT_TRUE(Editor().ExportPicture());
  int width = 0;
  for (int page = 1; page <= pages; ++page) {
    // Each page goes to the base name plus its 1-based page number plus the extension, e.g.
    // p1.gif, p2.gif, p3.gif.
    const std::string bytes = Bytes(root_ / ("p" + std::to_string(page) + ".gif"));
    MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    TGIFsImage gif;
    gif.LoadFromStream(stream);
    // One page each, all as wide as the first.
    EXPECT_GT(gif.GetWidth(), 0) << page;
    // Width less than twice the height rules out two pages placed side by side in one image.
    EXPECT_LT(gif.GetWidth(), gif.GetHeight() * 2) << page;
    if (page == 1) width = gif.GetWidth();
    EXPECT_EQ(gif.GetWidth(), width) << page;
  }
  // When every page gets its own file, no unnumbered p.gif is written.
  EXPECT_FALSE(fs::exists(root_ / "p.gif"));
  // Pages 2 and 3 side by side make one bitmap.
  dialog_.Choice = SaveChoice{(root_ / "two").string(), 1};
  nv::editor::ExportOptions pair;
  pair.AllPages = false;
  pair.FromPage = 2;
  pair.ToPage = 3;
  pair.DoublePage = true;
  export_.Options = pair;
  ASSERT_TRUE(Editor().ExportPicture());
  // "BM" is the signature at the start of a BMP file. The pair of pages 2 and 3 becomes a single
  // two.bmp with no numbered sibling.
  EXPECT_EQ(Bytes(root_ / "two.bmp").substr(0, 2), "BM");
  EXPECT_FALSE(fs::exists(root_ / "two2.bmp"));
  // An existing file is replaced only on Yes.
  const std::string before = Bytes(root_ / "p1.gif");
  // The chosen name is an existing export. options still holds only the defaults besides
  // EveryPageInFile, which is turned off, so a single file would be written.
  dialog_.Choice = SaveChoice{(root_ / "p1.gif").string(), 2};
  options.EveryPageInFile = false;
  export_.Options = options;
  prompt_.Answers = {result::kNo};
  // Answering No to the replace question aborts the export, so ExportPicture returns false and the
  // old bytes stay.
  EXPECT_FALSE(Editor().ExportPicture());
  EXPECT_EQ(Bytes(root_ / "p1.gif"), before);
}

TEST_F(MusicEditor, ATypedNameOfNoPictureKindGetsTheFiltersExtension) {
  ASSERT_EQ(Editor().OpenDocument(ThreePageFile(root_)), QString());
  // The typed name ends in .mid, which is not a picture kind, so filter 1's .bmp is appended
  // instead of replacing it: x.mid becomes x.mid.bmp.
  dialog_.Choice = SaveChoice{(root_ / "x.mid").string(), 1};
  export_.Options = nv::editor::ExportOptions{};
  ASSERT_TRUE(Editor().ExportPicture());
  EXPECT_EQ(Bytes(root_ / "x.mid.bmp").substr(0, 2), "BM");
  EXPECT_FALSE(fs::exists(root_ / "x.mid"));
}

TEST_F(MusicEditor, AFailingExportShowsOneErrorAndWritesNothing) {
  const fs::path locked = root_ / "locked";
  fs::create_directories(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  // Both a bitmap (1) and a PDF (5) export are tried. Each must show exactly one error and leave
  // no partial file in the read-only folder.
  for (const int filter : {1, 5}) {
    prompt_.Shown.clear();
    dialog_.Choice = SaveChoice{(locked / "p").string(), filter};
    EXPECT_FALSE(Editor().ExportPicture()) << filter;
    EXPECT_EQ(prompt_.Shown.size(), 1u) << filter;
    EXPECT_TRUE(fs::is_empty(locked)) << filter;
  }
}

TEST_F(MusicEditor, PlaysInPinkAndTheEndBringsBackTheYellowRowCursor) {
  ASSERT_EQ(Editor().OpenDocument(ScoreFile("play.sfd", 2, 120)), QString());
  TECMusicScore& score = Editor().Document().Score();
  // The fake clock plays it through at once; its end waits for the GUI thread.
  ASSERT_TRUE(Editor().StartPlayback());
  // Starting playback opens the MIDI output, turns the cursor to the playing colour and switches
  // it to a whole-instrument cursor.
  EXPECT_TRUE(output_.IsOpen());
  EXPECT_EQ(score.GetCursorColor(), 0xFF71FF);
  EXPECT_EQ(score.GetCursorType(), TECCursorType::ctInstrument);
  EXPECT_TRUE(Editor().ScoreTimer().isActive());
  // The play cursor timer runs at the file's tempo of 120, i.e. every 120 ms.
  EXPECT_EQ(Editor().ScoreTimer().interval(), 120);
  // Waits at most 400 × 5 ms = 2 s for both the player and the cursor timer to stop. processEvents
  // then delivers the queued end on the GUI thread.
  for (int i = 0; i < 400 && (Editor().Playing() || Editor().ScoreTimer().isActive()); ++i) QTest::qWait(5);
  QApplication::processEvents();
  EXPECT_FALSE(Editor().Playing());
  EXPECT_FALSE(Editor().ScoreTimer().isActive());
  EXPECT_EQ(score.GetCursorColor(), 0x00FFFF);
  EXPECT_EQ(score.GetCursorType(), TECCursorType::ctRow);
  // Nothing sent to the ports starts with 0xFF, which in a MIDI file marks a meta event such as
  // end of track rather than a message to play.
  for (const auto& call : ports_.Calls()) {
    ASSERT_FALSE(call.Bytes.empty());
    EXPECT_NE(call.Bytes[0], 0xFF);
  }
}

TEST_F(MusicEditor, TheEndOfTrackRunsTheStopCommandOnce) {
  ASSERT_EQ(Editor().OpenDocument(ScoreFile("end.sfd", 1, 120)), QString());
  ASSERT_TRUE(Editor().StartPlayback());
  // stops_ counts runs of the stop command. Processing events after the first run gives a second
  // run a chance to show, so the count must still be exactly 1.
  for (int i = 0; i < 400 && stops_ == 0; ++i) QTest::qWait(5);
  QApplication::processEvents();
  EXPECT_EQ(stops_, 1);
  EXPECT_FALSE(Editor().ScoreTimer().isActive());
  EXPECT_EQ(Editor().Document().Score().GetCursorColor(), 0x00FFFF);
}

TEST_F(MusicEditor, PlayAndStopOftenAndCloseWhilePlaying) {
  ASSERT_EQ(Editor().OpenDocument(ScoreFile("often.sfd", 2, 120)), QString());
  // The clock is in nanoseconds: 500'000'000 holds it at 0.5 s, inside the first bar, so playback
  // never reaches the end by itself during the loop.
  clock_->HoldFrom(500'000'000);
  for (int i = 0; i < 100; ++i) {
    // Each start must succeed right after a stop; a player left half-stopped would make a later
    // StartPlayback fail.
    ASSERT_TRUE(Editor().StartPlayback());
    Editor().StopPlayback();
  }
  EXPECT_FALSE(Editor().ScoreTimer().isActive());
  ASSERT_TRUE(Editor().StartPlayback());
  // The window is destroyed while playing. Events are processed afterwards so any callback queued
  // by the player runs after destruction.
  editor_.reset();
  QApplication::processEvents();
}

TEST_F(MusicEditor, StaffActionsFollowTheStaffCountAndDeleteAsksFirst) {
  // With one staff and one row, neither delete action is enabled.
  EXPECT_FALSE(registry_.IsEnabled("staff.delete"));
  EXPECT_FALSE(registry_.IsEnabled("row.delete"));
  nv::document::NewStaffSetup flute;
  flute.Timbre = 73;
  flute.Name = "Flute";
  // The third value of each row entry becomes that row's first key signature: row 1 reads back 42.
  flute.Rows = {{0, 1, 0}, {1, 2, 42}};
  flute.Title = {"Trio"};
  flute.Author = {"Anon"};
  newStaff_.Choice = flute;
  ASSERT_TRUE(registry_.Run("staff.add"));
  TECMusicScore& score = Editor().Document().Score();
  ASSERT_EQ(score.InstrumentCount(), 2);
  // The new staff is appended at index 1 and becomes the active one.
  EXPECT_EQ(score.GetActiveInstrument(), 1);
  EXPECT_EQ(score.CurrentInstrument()->Name(), "Flute");
  // The staff as the dialog built it, with its rows.
  ASSERT_EQ(score.CurrentInstrument()->GetRowCount(), 2);
  EXPECT_EQ(score.CurrentInstrument()->GetRow(1)->GetKeySignature(0), 42);
  EXPECT_TRUE(registry_.IsEnabled("staff.delete"));
  // Cancel keeps the staff, Ok deletes the active one.
  prompt_.Answers = {result::kCancel, result::kOk};
  ASSERT_TRUE(registry_.Run("staff.delete"));
  EXPECT_EQ(score.InstrumentCount(), 2);
  ASSERT_TRUE(registry_.Run("staff.delete"));
  EXPECT_EQ(score.InstrumentCount(), 1);
  EXPECT_EQ(prompt_.Shown[0], "text 35: text 19");
  while (score.InstrumentCount() < 20) score.AppendInstrument()->AppendRow();
  Editor().UpdateTracks();
  EXPECT_FALSE(registry_.IsEnabled("staff.add"));
}

TEST_F(MusicEditor, StaffAndRowPropertiesWriteTheScoreOnOkOnly) {
  TECMusicScore& score = Editor().Document().Score();
  // The properties dialog is modal and blocks inside Run, so the answer is queued on a zero-delay
  // timer that fires once the dialog's event loop is running. It fills EName and UDChannel, then
  // accepts or rejects.
  const auto answer = [](bool ok) {
    QTimer::singleShot(0, [ok] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("EName"));
      name->setText(QStringLiteral("Lead"));
      dialog->findChild<QSpinBox*>(QStringLiteral("UDChannel"))->setValue(16);
      ok ? dialog->accept() : dialog->reject();
    });
  };
  answer(false);
  ASSERT_TRUE(registry_.Run("staff.properties"));
  // A rejected dialog leaves the unnamed staff as it was and records no undo step.
  EXPECT_EQ(score.CurrentInstrument()->Name(), "");
  EXPECT_EQ(score.UndoCount(), 0);
  answer(true);
  ASSERT_TRUE(registry_.Run("staff.properties"));
  EXPECT_EQ(score.CurrentInstrument()->Name(), "Lead");
  EXPECT_EQ(score.CurrentInstrument()->Channel(), 16);
  answer(true);
  // The row dialog uses the same field names, and its values go to the active row instead of the
  // staff.
  ASSERT_TRUE(registry_.Run("row.properties"));
  EXPECT_EQ(score.CurrentInstrument()->GetActiveRow()->Name(), "Lead");
  EXPECT_EQ(score.CurrentInstrument()->GetActiveRow()->Channel(), 16);
}

TEST_F(MusicEditor, ANewStaffPutsItsTitleAuthorAndNameOnThePage) {
  TECMusicScore& score = Editor().Document().Score();
  TECScorePage& page = score.Page();
  // Width and margins are read in pixels under a temporary override. The override is cleared
  // before AddInstrument so the staff is built in the page's own units.
  page.SetUnitOverride(TECMetrix::rmPixels);
  const int width = static_cast<int>(page.Width());
  const int left = static_cast<int>(page.LeftMargin());
  const int right = static_cast<int>(page.RightMargin());
  page.ClearUnitOverride();
  // The fixture measures a line as its length times its size.
  nv::document::NewStaffSetup oboe;
  oboe.Timbre = 68;
  oboe.Name = "Oboe";
  oboe.Title = {"Trio"};
  oboe.Author = {"J. Doe"};
  newStaff_.Choice = oboe;
  Editor().AddInstrument();
  const auto& texts = score.CurrentInstrument()->TextsRow();
  std::vector<std::pair<int, int>> places;
  for (const auto& object : texts.Objects)
    if (const auto* text = dynamic_cast<const TECPageText*>(object.get())) places.emplace_back(text->X, text->Y);
  // Sorting by X, then Y, orders the texts as name (left), title (centre), author (right).
  std::sort(places.begin(), places.end());
  // The default page's first staff lies 26 mm (98 pixels) down and its
  // marks begin four spaces of 6 above it, at 74: the name's and author's
  // lines of 14 pixels (10 points) end 2 pixels above, at 58, not at 80.
  EXPECT_EQ(places, (std::vector<std::pair<int, int>>{
                        {left + 24, 58}, {(width - 4 * 20) / 2, 40}, {width - 6 * 10 - right + 24, 58}}));
}

TEST_F(MusicEditor, RowActionsAddCopyAndMoveRows) {
  ASSERT_TRUE(registry_.Run("row.add"));
  TECInstrument& staff = *Editor().Document().Score().CurrentInstrument();
  EXPECT_EQ(staff.GetRowCount(), 2);
  // The added row becomes the active one, at index 1.
  EXPECT_EQ(staff.GetActiveRowIndex(), 1);
  EXPECT_TRUE(registry_.IsEnabled("row.duplicate"));
  EXPECT_FALSE(registry_.IsEnabled("tracks.move_up"));
  // Move-up stays disabled until the tracks grid selects row 1 and UpdateTracks recomputes the
  // actions. As the last of two rows it can move up but not down.
  tracks_.Selected = {nv::editor::TrackGridRow::kRow, 1};
  Editor().UpdateTracks();
  EXPECT_TRUE(registry_.IsEnabled("tracks.move_up"));
  EXPECT_FALSE(registry_.IsEnabled("tracks.move_down"));
  ASSERT_TRUE(registry_.Run("row.duplicate"));
  EXPECT_EQ(staff.GetRowCount(), 3);
  // staff.mute_all and staff.play_all toggle the staff's own Mute flag.
  ASSERT_TRUE(registry_.Run("staff.mute_all"));
  EXPECT_TRUE(staff.Mute());
  ASSERT_TRUE(registry_.Run("staff.play_all"));
  EXPECT_FALSE(staff.Mute());
}

TEST_F(MusicEditor, RowsPastThePageAreToldOnceAndAgainOnlyAfterTheyFitted) {
  // An A4 page holds about a dozen rows in a system: four fit, thirty do
  // not, and every row added past the first that overflows says nothing new.
  auto run = [this](const char* command, int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(registry_.Run(command));
    QCoreApplication::processEvents();
  };
  // Only the overflow notices are counted, because the deletions below add their own questions to
  // Shown.
  auto told = [this] {
    return std::count_if(prompt_.Shown.begin(), prompt_.Shown.end(),
                         [](const std::string& shown) { return shown.starts_with("text 47: "); });
  };
  // Three additions give four rows, which fit on the page, so nothing is shown.
  run("row.add", 3);
  EXPECT_TRUE(prompt_.Shown.empty());
  // 26 more rows make 30. The first overflowing row gives the single notice and every later one
  // stays silent.
  run("row.add", 26);
  ASSERT_EQ(Editor().Document().Score().CurrentInstrument()->GetRowCount(), 30);
  // The test texts have no place for the page: it follows the text.
  EXPECT_EQ(prompt_.Shown, std::vector<std::string>{"text 47: text 48 1"});
  // Back to four rows the pages fit (each deletion asks first); a new
  // overflow is told again.
  run("row.delete", 26);
  ASSERT_EQ(Editor().Document().Score().CurrentInstrument()->GetRowCount(), 4);
  EXPECT_EQ(told(), 1);
  run("row.add", 26);
  // Once the rows fit again, the next overflow is reported afresh, bringing the count to 2.
  EXPECT_EQ(told(), 2);
}

TEST_F(MusicEditor, UndoCaptionsNewestFirst) {
  Editor().AddRow();
  const auto undo = Editor().GetUndoList();
  ASSERT_FALSE(undo.empty());
  // The newest step comes first: the caption of the row just added. Nothing has been undone, so
  // the redo list is empty.
  EXPECT_EQ(undo.front(), "text 20");
  EXPECT_TRUE(Editor().GetRedoList().empty());
}

TEST_F(MusicEditor, TheTracksPanelHidesAndComesBackAtItsWidthAndTheSizesAreKept) {
  // The window is shown at a fixed size so the panel widths measured below are real layout widths.
  Editor().resize(826, 404);
  Editor().show();
  ASSERT_TRUE(WaitForWindowExposed(&Editor()));
  auto* tracks = Editor().findChild<QWidget*>("PVTracks");
  auto* hide = Editor().findChild<QToolButton*>("SBHideInstruments");
  auto* show = Editor().findChild<QToolButton*>("SBShowInstruments");
  EXPECT_EQ(tracks->width(), 205);
  hide->click();
  EXPECT_FALSE(tracks->isVisible());
  EXPECT_TRUE(show->isVisible());
  EXPECT_FALSE(hide->isVisible());
  // TracksWidth reports 0 while the panel is hidden, not its remembered width.
  EXPECT_EQ(Editor().TracksWidth(), 0);
  show->click();
  // The layout settles only after events run, so the restored width is checked afterwards.
  QApplication::processEvents();
  EXPECT_TRUE(tracks->isVisible());
  EXPECT_EQ(tracks->width(), 205);
  hide->click();
  // The panel is hidden before the window is destroyed. Destruction writes the form's sizes:
  // LeftPanel 0 for hidden, while LeftWidth keeps 205.
  editor_.reset();
  EXPECT_EQ(ini_.ReadInteger("EditorForm", "LeftPanel", -1), 0);
  EXPECT_EQ(ini_.ReadInteger("EditorForm", "LeftWidth", -1), 205);
  EXPECT_EQ(ini_.ReadInteger("EditorForm", "SequenceHeight", -1), 200);
  EXPECT_EQ(ini_.ReadInteger("EditorForm", "VelocityHeight", -1), 164);
  // The next window starts with the panel hidden, and shows it at the kept width.
  editor_ = std::make_unique<nv::editor::TFMusicEditor>(Services());
  EXPECT_EQ(Editor().TracksWidth(), 0);
  Editor().ShowTracks();
  EXPECT_EQ(Editor().TracksWidth(), 205);
}

TEST_F(MusicEditor, TheToolsButtonsAskTheHostAndSwap) {
  // ToolsRequested carries the wanted visibility: false from the hide button, true from the show
  // button. The two buttons swap visibility each time.
  QSignalSpy asked(&Editor(), &nv::editor::TFMusicEditor::ToolsRequested);
  Editor().show();
  auto* hide = Editor().findChild<QToolButton*>("SBHideTools");
  auto* show = Editor().findChild<QToolButton*>("SBShowTools");
  hide->click();
  EXPECT_FALSE(hide->isVisible());
  EXPECT_TRUE(show->isVisible());
  show->click();
  ASSERT_EQ(asked.count(), 2);
  EXPECT_FALSE(asked[0][0].toBool());
  EXPECT_TRUE(asked[1][0].toBool());
}

TEST_F(MusicEditor, ShownWithAScore) {
  // NOTAVISTRA_SHOTS names a folder for the pictures to look at.
  const char* out = std::getenv("NOTAVISTRA_SHOTS");
  const auto shoot = [&](const char* name) {
    QApplication::processEvents();
    const QImage shot = Editor().grab().toImage();
    if (out != nullptr) shot.save(QString(out) + "/" + name);
    return shot;
  };
  Editor().resize(900, 600);
  Editor().show();
  ASSERT_TRUE(WaitForWindowExposed(&Editor()));
  // The grabbed image has the window's size, 900 × 600.
  EXPECT_EQ(shoot("music_editor_new.png").size(), QSize(900, 600));
  ASSERT_EQ(Editor().OpenDocument(ScoreFile("shown.sfd", 8)), QString());
  shoot("music_editor_open.png");
  Editor().Document().Score().SetZoom(200);
  Editor().HideTracks();
  const QImage zoomed = shoot("music_editor_zoom200.png");
  // The tracks panel gave its room to the score.
  EXPECT_EQ(Editor().ScoreView().width(), zoomed.width());
}

}  // namespace

namespace {

// A timer the test fires by hand.
class HandTimer : public nv::document::OneShotTimer {
 public:
  // The delay is ignored and the callback is only stored; the test runs it by calling Fire. Stop
  // clears it, so an empty Fire means the timer was stopped.
  void Start(int, std::function<void()> fire) override { Fire = std::move(fire); }
  void Stop() override { Fire = nullptr; }
  std::function<void()> Fire;
};

// This fixture builds a second editor whose services include a note preview driven by the hand
// timer. It replaces the editor made by the base SetUp.
class MusicEditorPreview : public EditorHost {
 protected:
  void SetUp() override {
    EditorHost::SetUp();
    auto services = Services();
    services.Preview = &preview_;
    editor_ = std::make_unique<nv::editor::TFMusicEditor>(services);
  }
  // timer_ is declared before preview_, so it is constructed first and preview_ can hold a
  // reference to it.
  HandTimer timer_;
  nv::document::NotePreview preview_{output_, timer_, [] { return false; }};
};

TEST_F(MusicEditorPreview, ANoteOnAPercussionRowSoundsOnChannelTenAndEndsWhenTheTimerFires) {
  ASSERT_EQ(Editor().OpenDocument(ScoreFile("drums.sfd", 2)), QString());
  TECMusicScore& score = Editor().Document().Score();
  score.SetClefAtCursor(14);
  // Earlier port traffic from opening the file is dropped, so the calls below are only the
  // preview's.
  ports_.ClearCalls();
  ASSERT_TRUE(Editor().PreviewNote(60, 16, 1));
  const auto calls = ports_.Calls();
  ASSERT_FALSE(calls.empty());
  const std::vector<std::uint8_t> on = calls.back().Bytes;
  ASSERT_EQ(on.size(), 3u);
  // 0x99 is a note-on with the channel nibble 9, i.e. MIDI channel 10.
  EXPECT_EQ(on[0], 0x99);
  // A further note of a chord sets no program.
  for (const auto& call : calls) EXPECT_NE(call.Bytes[0] & 0xF0, 0xC0);
  ASSERT_TRUE(timer_.Fire);
  // The callback is copied before it runs, because firing may call Stop, which destroys the stored
  // std::function while it would still be executing.
  const auto fire = timer_.Fire;
  fire();
  const auto after = ports_.Calls();
  ASSERT_GT(after.size(), calls.size());
  // The first message after the note-on batch is 0x89, a note-off on channel 10, for the same key
  // as the note-on.
  const std::vector<std::uint8_t> off = after[calls.size()].Bytes;
  ASSERT_GE(off.size(), 2u);
  EXPECT_EQ(off[0], 0x89);
  EXPECT_EQ(off[1], on[1]);
}

TEST_F(MusicEditorPreview, ASingleNoteOnAPitchedRowSetsTheStaffsProgramFirst) {
  TECMusicScore& score = Editor().Document().Score();
  score.CurrentInstrument()->SetMidiInstrument(40);
  ports_.ClearCalls();
  ASSERT_TRUE(Editor().PreviewNote(60, 16, 3));
  std::vector<std::vector<std::uint8_t>> sent;
  for (const auto& call : ports_.Calls()) sent.push_back(call.Bytes);
  ASSERT_GE(sent.size(), 2u);
  ASSERT_GE(sent.front().size(), 2u);
  // The first message is a program change on channel 1 (0xC0) selecting the staff's program 40.
  // The last message is a note-on on channel 1 for key 60.
  EXPECT_EQ(sent.front()[0], 0xC0);
  EXPECT_EQ(sent.front()[1], 40);
  EXPECT_EQ(sent.back()[0], 0x90);
  EXPECT_EQ(sent.back()[1], 60);
}

}  // namespace

namespace {

using music_editor_fixture::EditorHost;
using music_editor_fixture::ScoreFile;
using nv::document::SaveChoice;
namespace fs = std::filesystem;
namespace result = nv::platform::message_result;

using MusicEditorImport = EditorHost;

// A MIDI file of four staves of four measures.
fs::path FourTrackMidi(const fs::path& folder) {
  // The score has four staves of four measures. Each staff gets its own channel, 1 to 4, and one
  // note in every measure before export.
  auto score = score_builder::MakeScore(4, 4);
  for (int staff = 0; staff < 4; ++staff) {
    score->GetInstrumentAt(staff)->SetChannel(staff + 1);
    for (int m = 0; m < 4; ++m)
      score_builder::AddNote(*score->GetInstrumentAt(staff)->GetRow(0)->GetMeasure(m), 1 + staff, 5, 128, 0);
  }
  const fs::path path = folder / "four.mid";
  ExportMidiFile(*score, path.string(), false);
  return path;
}

TEST_F(MusicEditorImport, AnImportedMidiFileIsAnA4ScoreNamedAsAScoreFile) {
  const fs::path midi = FourTrackMidi(root_);
  ASSERT_EQ(Editor().OpenDocument(midi.string()), QString());
  TECMusicScore& score = Editor().Document().Score();
  int staves = 0;
  // Rows are summed over all staves, so the count of four does not depend on how the import groups
  // tracks into staves.
  for (int i = 0; i < score.InstrumentCount(); ++i) staves += score.GetInstrumentAt(i)->GetRowCount();
  EXPECT_EQ(staves, 4);
  EXPECT_EQ(score.Page().PaperSize(), TECPaperSize::A4);
  EXPECT_EQ(score.Page().Orientation(), TPrinterOrientation::poPortrait);
  // The imported document takes the .sfd name beside the MIDI file. It counts as unmodified and
  // shows no message.
  EXPECT_EQ(Editor().FileName(), (root_ / "four.sfd").string());
  EXPECT_EQ(Editor().Caption(), QString("four"));
  EXPECT_FALSE(Editor().Modified());
  EXPECT_TRUE(prompt_.Shown.empty());
}

TEST_F(MusicEditorImport, SaveAsksBeforeReplacingAnUnrelatedScoreFileBesideTheImport) {
  const fs::path midi = FourTrackMidi(root_);
  const fs::path other = root_ / "four.sfd";
  // An unrelated score already sits at the name the import will save to.
  fs::copy_file(ScoreFile("unrelated.sfd", 2), other);
  const std::string before = Bytes(other);
  ASSERT_EQ(Editor().OpenDocument(midi.string()), QString());
  // Save asks before replacing that file; answering No makes Save fail and leaves the file's bytes
  // untouched.
  prompt_.Answers = {result::kNo};
  EXPECT_FALSE(Editor().Save());
  ASSERT_EQ(prompt_.Shown.size(), 1u);
  EXPECT_EQ(prompt_.Shown[0], "text 27: text 33 " + other.string());
  EXPECT_EQ(Bytes(other), before);
}

TEST_F(MusicEditorImport, ADamagedMidiFileOpensWithOneWarningNamingIt) {
  const fs::path midi = FourTrackMidi(root_);
  std::string bytes = Bytes(midi);
  const fs::path cut = root_ / "cut.mid";
  // Keeping three quarters of the bytes cuts off the file's last chunk.
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() * 3 / 4);
  // The cut MIDI file still opens (empty error). The damage is recorded on the score and reported
  // in a single warning.
  ASSERT_EQ(Editor().OpenDocument(cut.string()), QString());
  ASSERT_EQ(Editor().Document().Score().MidiImportDamage, MidiDamage::kChunkPastEnd);
  ASSERT_EQ(prompt_.Shown.size(), 1u);
  // The language file's texts: the file's path, then what is wrong with it.
  EXPECT_NE(prompt_.Shown[0].find("text 49 " + cut.string() + "\ntext 52"), std::string::npos) << prompt_.Shown[0];
}

TEST_F(MusicEditorImport, ATruncatedScoreFileIsRefusedAsCut) {
  const std::string whole = Bytes(ScoreFile("whole.sfd", 4));
  const fs::path cut = root_ / "cut.sfd";
  // Cut inside its header.
  std::ofstream(cut, std::ios::binary) << whole.substr(0, 100);
  const QString error = Editor().OpenDocument(cut.string());
  // The main window's text of a file cut short.
  EXPECT_EQ(error, QString("text 42"));
  EXPECT_EQ(Editor().Caption(), QString("text 46"));
}

TEST_F(MusicEditorImport, AnEmptyBarQuestionAnsweredOkGoesOn) {
  TECMusicScore& score = Editor().Document().Score();
  // The editor installs the empty-measure handler on every new score.
  ASSERT_TRUE(score.OnTestEmptyMeasure);
  for (const int answer : {result::kOk, result::kCancel}) {
    prompt_.Answers = {answer};
    // goOn starts as the opposite of the expected result, so the check shows the handler actually
    // wrote it. Ok lets the caller go on; Cancel stops it.
    bool goOn = answer != result::kOk;
    score.OnTestEmptyMeasure(&score, goOn);
    EXPECT_EQ(goOn, answer == result::kOk);
  }
  EXPECT_EQ(prompt_.Shown[0], "text 15: text 31");
}

TEST_F(MusicEditorImport, BarsThatCannotPlayAreListedByStaff) {
  auto score = score_builder::MakeScore(2, 5);
  score->GetInstrumentAt(0)->SetName("Flute");
  score->GetInstrumentAt(1)->SetName("Piano");
  const TECRow& flute = *score->GetInstrumentAt(0)->GetRow(0);
  const TECRow& piano = *score->GetInstrumentAt(1)->GetRow(0);
  score->LayoutScore(0, false);
  // Measures 2 and 4 of Flute and 1 of Piano are given by index. The message lists them by staff
  // with 1-based numbers: Flute(3,5) Piano(2).
  Editor().Document().Notices().PlayError({flute.GetMeasure(2), flute.GetMeasure(4), piano.GetMeasure(1)});
  ASSERT_EQ(prompt_.Shown.size(), 1u);
  EXPECT_EQ(prompt_.Shown[0], "text 30: Flute(3,5) Piano(2) text 41");
}

}  // namespace

namespace {

TEST(ExportSettingOpener, HidesWhatAFilterDoesNotUseAndGivesItsFields) {
  // The request is for a PDF export of a 4-page score.
  const nv::editor::ExportOptionsRequest request = nv::editor::ExportRequestFor(nv::editor::export_filter::kPdf, 4);
  nv::dialogs::TFExportSetting pdf(nullptr);
  nv::editor::PrepareExportSetting(pdf, request);
  auto* every = pdf.findChild<QCheckBox*>("CBByPages");
  ASSERT_NE(every, nullptr);
  every->setChecked(true);
  // RGPageRange 1 selects a page range instead of all pages; the range is 2 to 4 at scale 150.
  pdf.SetValues({{"RGPageRange", 1}, {"UDToPage", 4}, {"UDFromPage", 2}, {"TBScale", 150}});
  const nv::editor::ExportOptions options = nv::editor::ExportOptionsOf(pdf, request);
  EXPECT_FALSE(options.AllPages);
  EXPECT_EQ(options.FromPage, 2);
  EXPECT_EQ(options.ToPage, 4);
  EXPECT_EQ(options.Scale, 150);
  // PDF has no page checks: a ticked hidden box does not count.
  EXPECT_FALSE(options.EveryPageInFile);
  // Visibility is only meaningful once the dialog is shown, since Qt reports every child of an
  // unshown window as not visible.
  pdf.show();
  EXPECT_FALSE(every->isVisible());
  EXPECT_TRUE(pdf.Fields().Control("TBQuality")->isVisible());
}


}  // namespace

namespace {

using music_editor_fixture::EditorHost;
using music_editor_fixture::ScoreFile;
namespace fs = std::filesystem;

using MusicEditorBackups = EditorHost;

std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  // Names are sorted so the comparison does not depend on directory iteration order.
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(MusicEditorBackups, ThreeSavesKeepTheCountOfPreviousVersions) {
  // Two previous versions are kept.
  settings_.CountBackUp = 2;
  const fs::path folder = root_ / "work";
  fs::create_directories(folder);
  const fs::path song = folder / "song.sfd";
  fs::copy_file(ScoreFile("backed-up.sfd", 2), song);
  ASSERT_EQ(Editor().OpenDocument(song.string()), QString());
  std::string second;
  for (int save = 0; save < 3; ++save) {
    Editor().AddRow();
    // The bytes are taken just before the third save, so they are the version that save replaces.
    if (save == 2) second = Bytes(song);
    ASSERT_TRUE(Editor().Save()) << save;
  }
  // Saves number their copies v1, v2, v3. With a count of 2, the oldest, v1, is removed after the
  // third save.
  EXPECT_EQ(FileNames(folder), (std::vector<std::string>{"song.sfd", "song.v2.sfd", "song.v3.sfd"}));
  // The newest copy holds the version the last save replaced.
  EXPECT_EQ(Bytes(folder / "song.v3.sfd"), second);
}

TEST_F(MusicEditorBackups, AFailedSaveKeepsTheFileAndTheWindowsState) {
  const fs::path folder = root_ / "work";
  fs::create_directories(folder);
  const fs::path song = folder / "song.sfd";
  fs::copy_file(ScoreFile("kept.sfd", 2), song);
  ASSERT_EQ(Editor().OpenDocument(song.string()), QString());
  Editor().AddRow();
  ASSERT_TRUE(Editor().Save());
  const std::string before = Bytes(song);
  Editor().AddRow();
  // The folder turns read-only after a good save, so the next save fails. The previous save's
  // bytes must survive.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  prompt_.Shown.clear();
  EXPECT_FALSE(Editor().Save());
  // Write access comes back straight after the save, before any check that could end the test
  // early.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(prompt_.Shown.size(), 1u);
  EXPECT_TRUE(Editor().Modified());
  EXPECT_EQ(Editor().Caption(), QString("song"));
  EXPECT_EQ(Bytes(song), before);
}

}  // namespace

namespace {

using music_editor_fixture::EditorHost;
using music_editor_fixture::ScoreFile;

using MusicEditorPlayCursor = EditorHost;

TEST_F(MusicEditorPlayCursor, ThePinkCursorFollowsIntoTheSecondBarAndStopBringsBackTheYellowOne) {
  ASSERT_EQ(Editor().OpenDocument(ScoreFile("follow.sfd", 3, 120)), QString());
  Editor().show();
  TECMusicScore& score = Editor().Document().Score();
  // Held in the second measure (a 4/4 bar at tempo 120 lasts 2 s).
  clock_->HoldFrom(2'100'000'000);
  ASSERT_TRUE(Editor().StartPlayback());
  // The clock is known to have reached the hold before waiting up to 2 s for the cursor timer to
  // move the cursor there.
  clock_->WaitUntilHeld();
  for (int i = 0; i < 400 && score.CursorMeasure() != 1; ++i) QTest::qWait(5);
  EXPECT_EQ(score.CursorMeasure(), 1);
  EXPECT_EQ(score.GetCursorColor(), 0xFF71FF);
  Editor().StopPlayback();
  // Events are processed so the stop reaches the cursor timer before the colour and cursor type
  // are checked.
  QApplication::processEvents();
  EXPECT_FALSE(Editor().Playing());
  EXPECT_FALSE(Editor().ScoreTimer().isActive());
  EXPECT_EQ(score.GetCursorColor(), 0x00FFFF);
  EXPECT_EQ(score.GetCursorType(), TECCursorType::ctRow);
}

}  // namespace
