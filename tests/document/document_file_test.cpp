/*
 * Tests how DocumentFile saves, exports, opens and closes a score document, driving it through a
 * scripted save dialog and a recording prompt instead of real windows. Each test arranges files in
 * the fixture's temporary folder and calls Save, SaveAs, Open or QuerySave. It then checks the
 * prompt texts shown, the bytes on disk, and the file's FileName, Caption, Modified and HasFile.
 * The numbered texts turn each message into "text N", so expected messages are spelled that way.
 * Several tests take write permission away from the folder to make writes fail.
 */
#include "document/document_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "document_fixture.h"
#include "formats/midi_export.h"
#include "formats/musicxml_export.h"
#include "model/measure_items.h"
#include "platform/message_prompt.h"
#include "startup_fixture.h"

namespace {

using nv::document::DocumentFile;
using nv::document::SaveChoice;
using nv::document::ScoreDocument;
using startup_fixture::ReadText;
using startup_fixture::WriteText;
namespace fs = std::filesystem;
namespace result = nv::platform::message_result;

class ScriptedDialog : public nv::document::SaveDialog {
 public:
  std::optional<SaveChoice> Ask(std::string_view filter, std::string_view fileName) override {
    Asked.push_back(std::string(filter) + " " + std::string(fileName));
    return Choice;
  }
  std::optional<SaveChoice> Choice;
  std::vector<std::string> Asked;
};

// The bytes of a stream written by `write`.
template <typename Write>
std::string Written(Write write) {
  MemoryStream stream;
  write(stream);
  // The stream's bytes are copied into a string, so they compare directly with a file read through
  // ReadText.
  return {stream.Data().begin(), stream.Data().end()};
}

class DocumentFileTest : public startup_fixture::TempFolder {
 protected:
  // An untitled document with music: the fixture's score, read into a
  // document the window did not open.
  DocumentFile& Untitled() {
    // The score goes to the document by Load, not through file_.Open, so the file keeps its
    // untitled name while the document holds the three-note score.
    document_.Load(document_fixture::ThreeNoteFile().string());
    return file_;
  }

  // A file of `name` in the test's folder holding the fixture's score.
  fs::path Copy(const std::string& name) {
    const fs::path path = root_ / name;
    // copy_file fails when the target exists, so each name can be copied only once per test
    // folder.
    fs::copy_file(document_fixture::ThreeNoteFile(), path);
    return path;
  }

  // The message the error box shows for `reason`.
  std::string Error(const std::string& reason) const {
    // Tests pass an empty reason and only compare this as a prefix, since the full message also
    // carries the reason's own text.
    return texts_.GetString(nv::platform::form_key::kMainWindow, 21) + ": " +
           nv::platform::ErrorMessageText(texts_, reason);
  }

  ScoreDocument document_;
  ScriptedDialog dialog_;
  // file_ is declared after the document and dialog it is built from, so those are constructed
  // first.
  DocumentFile file_{document_, prompt_, texts_, dialog_};
};

TEST_F(DocumentFileTest, ANewDocumentIsUntitledModifiedAndHasNoFile) {
  // A fresh file counts as modified, which is why closing an untitled document asks first even
  // without edits.
  EXPECT_EQ(file_.FileName(), "Untitled.sfd");
  // The document window's word for a document never saved.
  EXPECT_EQ(file_.Caption(), "text 46");
  EXPECT_TRUE(file_.Modified());
  EXPECT_FALSE(file_.HasFile());
}

TEST_F(DocumentFileTest, EachFilterWritesItsKindAndOnlyAScoreFileNamesTheDocument) {
  struct Case {
    int filter;
    std::string written;
    bool names;
  };
  // Filters 2, 3, 4 and 1 give .mid, .kar, .xml and .sfd: the dialog's path has no extension, so
  // the extension comes from the filter. Only the score file makes SaveAs return true.
  const Case cases[] = {
      {2, "tune.mid", false},
      {3, "tune.kar", false},
      {4, "tune.xml", false},
      {1, "tune.sfd", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    // A fresh document, prompt and dialog per case keep one case's name and answers out of the
    // next.
    ScoreDocument document;
    startup_fixture::RecordingPrompt prompt;
    ScriptedDialog dialog;
    DocumentFile file(document, prompt, texts_, dialog);
    document.Load(document_fixture::ThreeNoteFile().string());
    // A text item, which only the karaoke file carries.
    auto box = std::make_unique<TECTextBox>();
    box->Lines = {"la"};
    document.Score().CurrentInstrument()->GetRow(0)->GetMeasure(0)->Items.push_back(std::move(box));
    dialog.Choice = SaveChoice{(root_ / "tune").string(), c.filter};

    EXPECT_EQ(file.SaveAs(), c.names);
    // The dialog is asked exactly once, with the filter text and the untitled name without its
    // extension.
    EXPECT_EQ(dialog.Asked, std::vector<std::string>{"text 28 Untitled"});
    EXPECT_TRUE(prompt.Shown.empty());
    const fs::path path = root_ / c.written;
    ASSERT_TRUE(fs::exists(path));
    const std::string bytes = ReadText(path);
    switch (c.filter) {
      case 2:
      case 3:
        // Both MIDI kinds are compared with ExportMidi, the karaoke flag set only for filter 3.
        EXPECT_EQ(bytes, Written([&](ByteStream& s) { ExportMidi(document.Score(), s, c.filter == 3); }));
        break;
      case 4:
        EXPECT_EQ(bytes, Written([&](ByteStream& s) { ExportMusicXml(document.Score(), s); }));
        break;
      default: {
        ScoreDocument reread;
        // A score file must load back and still hold the fixture's three notes.
        EXPECT_NO_THROW(reread.Load(path.string()));
        EXPECT_EQ(reread.Score().CurrentInstrument()->GetRow(0)->GetMeasure(0)->Notes.size(), 3u);
      }
    }
    EXPECT_EQ(file.Caption(), c.names ? "tune" : "text 46");
    // An export leaves the document modified and without a file, so the score itself still counts
    // as unsaved.
    EXPECT_EQ(file.Modified(), !c.names);
    EXPECT_EQ(file.HasFile(), c.names);
  }
  // The karaoke flag is what tells the two MIDI files apart.
  EXPECT_NE(ReadText(root_ / "tune.mid"), ReadText(root_ / "tune.kar"));
}

TEST_F(DocumentFileTest, AnExistingNameIsReplacedOnlyOnYes) {
  WriteText(root_ / "tune.mid", "keep me");
  Untitled();
  dialog_.Choice = SaveChoice{(root_ / "tune").string(), 2};
  // A No to the replace question makes SaveAs return false and leaves the old file's bytes as they
  // were.
  prompt_.Answers = {result::kNo};
  EXPECT_FALSE(file_.SaveAs());
  EXPECT_EQ(prompt_.Shown, std::vector<std::string>{"text 27: text 33 " + (root_ / "tune.mid").string()});
  EXPECT_EQ(ReadText(root_ / "tune.mid"), "keep me");

  prompt_.Answers = {result::kYes};
  file_.SaveAs();
  // Every standard MIDI file begins with MThd, so this shows the export replaced the text.
  EXPECT_EQ(ReadText(root_ / "tune.mid").substr(0, 4), "MThd");
}

TEST_F(DocumentFileTest, AFailedWriteShowsOneErrorAndChangesNothing) {
  const fs::path song = Copy("song.sfd");
  // A backup-like file beside the score, checked at the end to be untouched by the failed saves.
  WriteText(root_ / "song.v1.sfd", "backup");
  file_.Open(song.string());
  document_fixture::RaiseE(document_.Score());
  const std::string before = ReadText(song);
  // Read and execute without write: files can still be read, but none can be created in the
  // folder, so the save fails with EACCES.
  fs::permissions(root_, fs::perms::owner_read | fs::perms::owner_exec);

  EXPECT_FALSE(file_.Save());
  ASSERT_EQ(prompt_.Shown.size(), 1u);
  EXPECT_TRUE(prompt_.Shown[0].starts_with(Error("")));
  // The reason's text (the file in its "%s"), then the system's words.
  EXPECT_NE(prompt_.Shown[0].find("text 52 " + std::system_category().message(EACCES)), std::string::npos)
      << prompt_.Shown[0];
  // After the failure the document stays modified and keeps its name and caption.
  EXPECT_TRUE(file_.Modified());
  EXPECT_EQ(file_.FileName(), song.string());
  EXPECT_EQ(file_.Caption(), "song");

  // An export into the same folder fails the same way and writes nothing.
  dialog_.Choice = SaveChoice{(root_ / "song").string(), 4};
  // The export hits the same folder, so it shows a second error and creates no .xml.
  EXPECT_FALSE(file_.SaveAs());
  EXPECT_EQ(prompt_.Shown.size(), 2u);
  EXPECT_FALSE(fs::exists(root_ / "song.xml"));
  EXPECT_EQ(ReadText(song), before);
  EXPECT_EQ(ReadText(root_ / "song.v1.sfd"), "backup");
  EXPECT_EQ(file_.FileName(), song.string());
}

TEST_F(DocumentFileTest, SavingAnImportAsksBeforeReplacingAnUnrelatedScoreFile) {
  const fs::path midi = root_ / "x.mid";
  // A MIDI file written from the loaded fixture, so that Open imports it rather than loading a
  // score file.
  ExportMidiFile(document_fixture::LoadedDocument()->Score(), midi.string(), false);
  WriteText(root_ / "x.sfd", "unrelated");
  file_.Open(midi.string());
  // An import takes the score-file name beside it and counts as having a file.
  EXPECT_EQ(file_.FileName(), (root_ / "x.sfd").string());
  EXPECT_TRUE(file_.HasFile());
  document_fixture::RaiseE(document_.Score());

  prompt_.Answers = {result::kNo};
  EXPECT_FALSE(file_.Save());
  // x.sfd exists but is not the document's own file yet, so the save asks before replacing it.
  EXPECT_EQ(prompt_.Shown, std::vector<std::string>{"text 27: text 33 " + (root_ / "x.sfd").string()});
  EXPECT_EQ(ReadText(root_ / "x.sfd"), "unrelated");
  EXPECT_TRUE(file_.Modified());

  prompt_.Answers = {result::kYes};
  EXPECT_TRUE(file_.Save());
  EXPECT_FALSE(file_.Modified());
  // Now the document's own file: saved again without a question.
  prompt_.Shown.clear();
  document_fixture::RaiseE(document_.Score());
  EXPECT_TRUE(file_.Save());
  EXPECT_TRUE(prompt_.Shown.empty());
}

TEST_F(DocumentFileTest, OpeningTheDocumentsOwnFileAgainDoesNothingAndCaseMakesAnotherFile) {
  const fs::path upper = Copy("Song.sfd");
  const fs::path lower = Copy("song.sfd");
  file_.Open(upper.string());
  document_fixture::RaiseE(document_.Score());
  // The same file reached through "." is recognised as the open one, so nothing is reloaded and
  // the edit stays.
  file_.Open((root_ / "." / "Song.sfd").string());
  EXPECT_TRUE(file_.Modified()) << "loaded again";
  // The test counts on Song.sfd and song.sfd being two files, so opening the lower-case one loads
  // it and clears Modified.
  file_.Open(lower.string());
  EXPECT_FALSE(file_.Modified());
  EXPECT_EQ(file_.FileName(), lower.string());
}

TEST_F(DocumentFileTest, TheCloseQuestionClosesOnlyWhenNothingIsLeftUnsaved) {
  struct Case {
    const char* name;
    bool untitled;
    bool edit;
    int answer;
    std::optional<SaveChoice> dialog;
    bool readOnly;
    bool closes;
    bool written;
  };
  // Only the filter index is used; the path is replaced by one in root_ when the case runs.
  const SaveChoice asMidi{"", 2};
  // untitled loads the score without opening it, so the file has no name of its own; closes is
  // QuerySave's expected result, and written tells whether song.sfd's bytes changed.
  const Case cases[] = {
      {"unmodified", false, false, result::kOk, std::nullopt, false, true, false},
      {"no", false, true, result::kNo, std::nullopt, false, true, false},
      {"cancel", false, true, result::kCancel, std::nullopt, false, false, false},
      {"yes", false, true, result::kYes, std::nullopt, false, true, true},
      {"yes, dialog cancelled", true, false, result::kYes, std::nullopt, false, false, false},
      {"yes, saved as MIDI", true, false, result::kYes, asMidi, false, false, false},
      {"yes, write fails", false, true, result::kYes, std::nullopt, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Write permission comes back first, since the previous case may have left the folder
    // read-only and remove_all could not empty it.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
    fs::create_directories(root_);
    const fs::path song = Copy("song.sfd");
    const std::string before = ReadText(song);
    ScoreDocument document;
    startup_fixture::RecordingPrompt prompt;
    ScriptedDialog dialog;
    DocumentFile file(document, prompt, texts_, dialog);
    if (c.untitled)
      document.Load(song.string());
    else
      file.Open(song.string());
    if (c.edit) document_fixture::RaiseE(document.Score());
    // A dialog answer in root_/tune keeps song.sfd untouched even when the MIDI export succeeds.
    if (c.dialog) dialog.Choice = SaveChoice{(root_ / "tune").string(), c.dialog->filterIndex};
    if (c.readOnly) fs::permissions(root_, fs::perms::owner_read | fs::perms::owner_exec);
    prompt.Answers = {c.answer};

    EXPECT_EQ(file.QuerySave(), c.closes);
    // The close question names the file, so it is built from FileName after the case is set up.
    const std::string question = "text 26: text 25 " + file.FileName();
    if (c.untitled || c.edit)
      EXPECT_EQ(prompt.Shown.front(), question);
    else
      EXPECT_TRUE(prompt.Shown.empty());
    // Modified is false only after a close that saved or had nothing to save: after No the
    // document closes still counting as modified.
    EXPECT_EQ(file.Modified(), !c.closes || (c.edit && c.answer == result::kNo));
    EXPECT_EQ(ReadText(song) != before, c.written);
  }
  // Restored so the folder can be removed after the test.
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
}

}  // namespace
