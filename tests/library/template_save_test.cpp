/*
 * Tests how chord and symbol templates are saved. SaveChordTemplate and SaveSymbolTemplate take an
 * edited description, the editor's values, an editor mode, the library store and a UI, and return
 * StayOpen, SavedTemplate or SavedToFile. ScriptedSaveUi records every report and answers
 * overwrite questions from a flag, so each test can check both the files in the Templates folder
 * and what the user would have been told. The fixture builds a LibraryStore over the prepared
 * library folder before each test. AddChord puts a chord on disk and in the palette so that name
 * clashes and in-place edits can be tried. The file also covers SafeTemplateName, LibraryGroups
 * and RowAfterRefill.
 */
#include "library/template_save.h"

#include <gtest/gtest.h>

#include "library/accord_description.h"
#include "library/chord_code.h"
#include "library/library_store.h"
#include "library/symbol_description.h"
#include "library_fixture.h"
#include "model/memory_stream.h"

namespace nv::library {
namespace {

namespace fs = std::filesystem;

// Keeps every call in the order it came, so tests can compare exactly what was reported;
// AskOverwrite answers with AnswerYes, which starts false, so an existing name is kept unless a
// test sets it.
struct ScriptedSaveUi : TemplateSaveUi {
  void ReportMissingFields(const std::vector<TemplateField>& fields) override { Missing.push_back(fields); }
  void ReportUnusableName(const std::string& typed) override { Unusable.push_back(typed); }
  bool AskOverwrite(const std::string& path) override {
    Asked.push_back(path);
    return AnswerYes;
  }
  void ReportError(const nv::platform::Failure& failure) override { Errors.push_back(failure.words); }
  std::vector<std::vector<TemplateField>> Missing;
  std::vector<std::string> Unusable;
  std::vector<std::string> Asked;
  std::vector<std::string> Errors;
  bool AnswerYes = false;
};

class TemplateSaveTest : public library_fixture::LibraryFolder {
 protected:
  // Builds the editor values for a minor seventh with pieces "m" and "7", a description and group
  // "Minor"; tests change only the typed file name, which may carry spaces or path parts.
  ChordEditorValues Values(const std::string& fileName) {
    ChordEditorValues values;
    values.Pieces = {MakeChordPiece("m", 0, 1), MakeChordPiece("7", 1, 1)};
    values.Description = "minor seventh";
    values.Group = "Minor";
    values.FileName = fileName;
    values.FixedOctave = false;
    return values;
  }
  // Writes the template file before handing ownership to the palette, so the name exists both on
  // disk and in the store and a later save under it meets the overwrite question.
  void AddChord(const std::string& name) {
    auto chord = std::make_unique<TECAccordDescription>();
    chord->Name = name;
    chord->SaveTemplate(Folder());
    store->AddChordToPalette(std::move(chord));
  }
  void SetUp() override {
    LibraryFolder::SetUp();
    // The store is built only after the base fixture has prepared the folder, so each test starts
    // from that folder's contents.
    store = std::make_unique<LibraryStore>(Folder(), ui_);
  }
  std::unique_ptr<LibraryStore> store;
  ScriptedSaveUi ui;
};

// Surrounding spaces are trimmed and inner characters such as parentheses and '#' are kept;
// separators of either kind, "..", tabs, newlines and blank input all give the empty string.
TEST(SafeTemplateName, RefusesNamesThatLeaveTheTemplatesFolder) {
  EXPECT_EQ(SafeTemplateName("  m7  "), "m7");
  EXPECT_EQ(SafeTemplateName("maj7(#11)"), "maj7(#11)");
  for (const char* bad : {"../x", "a/b", "a\\b", "..", "   ", "", "a\tb", "x\ny"}) EXPECT_EQ(SafeTemplateName(bad), "") << bad;
}

// The typed " m7 " is trimmed to m7, which becomes both the file name m7.acc and the chord's Name;
// GetName on the reloaded copy gives Xm7.
TEST_F(TemplateSaveTest, ASavedChordHoldsThePiecesAfterTheRootOnly) {
  TECAccordDescription chord;
  ASSERT_EQ(SaveChordTemplate(chord, Values(" m7 "), {}, *store, ui), TemplateSaveResult::SavedTemplate);
  TECAccordDescription back;
  back.LoadFromFile((Templates() / "m7.acc").string());
  ASSERT_EQ(back.Pieces.size(), 2u);
  EXPECT_EQ(back.Pieces[0].Text, "m");
  EXPECT_EQ(back.Pieces[1].Text, "7");
  EXPECT_EQ(back.GetName(), "Xm7");
  EXPECT_EQ(back.Description, "minor seventh");
  EXPECT_EQ(back.Group, "Minor");
  EXPECT_EQ(back.FixedOctave, 0);
  EXPECT_EQ(chord.Name, "m7");
}

// With AnswerYes false the save asks once, giving the full template path, returns StayOpen and
// leaves the file, the chord and the store unchanged.
TEST_F(TemplateSaveTest, AnExistingNameAnsweredNoKeepsTheEditorAndTheTemplate) {
  AddChord("m7");
  const auto before = library_fixture::ReadBytes(Templates() / "m7.acc");
  TECAccordDescription chord;
  EXPECT_EQ(SaveChordTemplate(chord, Values("m7"), {}, *store, ui), TemplateSaveResult::StayOpen);
  ASSERT_EQ(ui.Asked.size(), 1u);
  EXPECT_EQ(fs::path(ui.Asked[0]), Templates() / "m7.acc");
  EXPECT_EQ(library_fixture::ReadBytes(Templates() / "m7.acc"), before);
  EXPECT_TRUE(chord.Pieces.empty());  // the template took nothing
  EXPECT_EQ(store->Chords().size(), 1u);

  // Answering yes overwrites the file and drops the old entry from the store; adding the new chord
  // is left to the caller.
  ui.AnswerYes = true;
  EXPECT_EQ(SaveChordTemplate(chord, Values("m7"), {}, *store, ui), TemplateSaveResult::SavedTemplate);
  EXPECT_TRUE(store->Chords().empty());  // the caller adds the new one
  EXPECT_NE(library_fixture::ReadBytes(Templates() / "m7.acc"), before);
}

// A name that would leave "Templates" is refused as a name that cannot be
// used; only an empty one is a field left unfilled.
TEST_F(TemplateSaveTest, RefusedFileNamesWriteNothing) {
  for (const char* bad : {" ../../evil ", "a/b", "  "}) {
    TECAccordDescription chord;
    EXPECT_EQ(SaveChordTemplate(chord, Values(bad), {}, *store, ui), TemplateSaveResult::StayOpen) << bad;
  }
  // Reported names are the trimmed forms of what was typed.
  EXPECT_EQ(ui.Unusable, (std::vector<std::string>{"../../evil", "a/b"}));
  EXPECT_EQ(ui.Missing, (std::vector<std::vector<TemplateField>>(1, {TemplateField::FileName})));
  // Checks two levels above the library folder, where "../../evil" would have pointed.
  EXPECT_FALSE(fs::exists(fs::path(Folder()).parent_path().parent_path() / "evil.acc"));
  EXPECT_FALSE(fs::exists(Folder() + "/x.acc"));
  EXPECT_TRUE(fs::is_empty(Templates()));
}

// With Browse set the typed file name is not needed: the values are written to BrowsePath with
// ".acc", while the store's chord, its template and Chords.ini keep their bytes.
TEST_F(TemplateSaveTest, SaveAsWritesTheChosenFileOnlyWithTheEditedPieces) {
  AddChord("m");
  const auto list = library_fixture::ReadBytes(fs::path(Folder()) / "Chords.ini");
  TECAccordDescription& chord = *store->Chords()[0];
  TemplateEditorMode mode;
  mode.Browse = true;
  mode.BrowsePath = (fs::path(Folder()).parent_path() / "elsewhere").string();
  EXPECT_EQ(SaveChordTemplate(chord, Values(""), mode, *store, ui), TemplateSaveResult::SavedToFile);
  TECAccordDescription copy;
  copy.LoadFromFile(mode.BrowsePath + ".acc");
  EXPECT_EQ(copy.GetName(), "Xm7");
  // The library's template, its file and the list stay as they were.
  EXPECT_TRUE(chord.Pieces.empty());
  EXPECT_EQ(library_fixture::ReadBytes(fs::path(Folder()) / "Chords.ini"), list);
  EXPECT_EQ(store->Chords().size(), 1u);
}

// Group and file name are both reported as missing in one call, group first; the first value alone
// does not allow a save.
TEST_F(TemplateSaveTest, ASymbolNeedsAGroupAndAFileName) {
  TECSymbolDescription symbol;
  EXPECT_EQ(SaveSymbolTemplate(symbol, {"box", "", ""}, {}, *store, ui), TemplateSaveResult::StayOpen);
  EXPECT_EQ(ui.Missing.back(), (std::vector<TemplateField>{TemplateField::Group, TemplateField::FileName}));
  EXPECT_EQ(SaveSymbolTemplate(symbol, {"box", "Shapes", "box"}, {}, *store, ui), TemplateSaveResult::SavedTemplate);
  EXPECT_TRUE(fs::exists(Templates() / "box.smb"));
}

// With FileNameVisible false the typed name is not used: the entry keeps its name, no overwrite
// question is asked and no file of the typed name appears.
TEST_F(TemplateSaveTest, AnEditedEntryKeepsItsName) {
  AddChord("dim");
  TemplateEditorMode mode;
  mode.FileNameVisible = false;
  TECAccordDescription& chord = *store->Chords()[0];
  EXPECT_EQ(SaveChordTemplate(chord, Values("ignored"), mode, *store, ui), TemplateSaveResult::SavedTemplate);
  EXPECT_EQ(chord.Name, "dim");
  EXPECT_TRUE(ui.Asked.empty());
  EXPECT_FALSE(fs::exists(Templates() / "ignored.acc"));
}

// Groups are deduplicated regardless of case, keeping the first spelling and order, and empty
// names are dropped. RowAfterRefill keeps a row that still exists, moves a row past the end to the
// last one (4 with 3 rows gives 2), turns -1 into 0 when rows exist, and gives -1 for an empty
// list.
TEST(TemplateLists, GroupsAndTheRowAfterARefill) {
  EXPECT_EQ(LibraryGroups({"Major", "minor", "MAJOR", "", "Minor", "Sus"}),
            (std::vector<std::string>{"Major", "minor", "Sus"}));
  EXPECT_EQ(RowAfterRefill(2, 5), 2);
  EXPECT_EQ(RowAfterRefill(4, 3), 2);
  EXPECT_EQ(RowAfterRefill(-1, 3), 0);
  EXPECT_EQ(RowAfterRefill(0, 0), -1);
}

}  // namespace
}  // namespace nv::library
