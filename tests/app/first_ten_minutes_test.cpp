// A newcomer's first ten minutes with the real main window, one journey a
// test: a new score, notes by mouse and by keys, undo and redo, save and
// reopen, the exports, and closing with changes.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

#include "app/music_editor_page.h"
#include "document/document_file.h"
#include "document/document_tool_input.h"
#include "document/score_document.h"
#include "document/tool_state.h"
#include "model/element_kinds.h"
#include "model/instrument.h"
#include "model/measure.h"
#include "model/row.h"
#include "platform/sound/test_midi_ports.h"
#include "program_module_fixture.h"
#include "support/saved_score.h"
#include "widgets/score_control.h"

namespace {

// The save dialog answering with a path and the filter of its kind.
class KindSaveDialog : public nv::document::SaveDialog {
 public:
  std::optional<nv::document::SaveChoice> Ask(std::string_view, std::string_view) override {
    if (path.empty()) return std::nullopt;
    return nv::document::SaveChoice{path, kind};
  }
  std::string path;
  int kind = nv::document::save_kind::kScore;
};

std::vector<const TECNote*> NotesOf(const TECRow& row) {
  std::vector<const TECNote*> notes;
  for (int m = 0; m < row.MeasureCount(); ++m)
    for (const auto& note : row.GetMeasure(m)->Notes) notes.push_back(note.get());
  return notes;
}

class FirstTenMinutes : public ProgramModuleTest {
 protected:
  // A shown main window over this folder, with a new "Minuet" in 3/4 at 96.
  std::unique_ptr<nv::app::TFProgramModule> Start() {
    nv::app::ProgramServices services = Services();
    services.saveDialog = &kindSave_;
    auto window = std::make_unique<nv::app::TFProgramModule>(std::move(services));
    window->resize(1200, 900);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    nv::document::NewStaffSetup minuet;
    minuet.Numerator = 3;
    minuet.Denominator = 4;
    minuet.Tempo = 96;
    minuet.Title = {"Minuet"};
    dialogs_.newComposition = minuet;
    EXPECT_TRUE(window->Commands().Run("file.new"));
    View(*window).setFocus();
    QApplication::processEvents();
    return window;
  }
  static nv::editor::TFMusicEditor& Editor(nv::app::TFProgramModule& window) {
    return dynamic_cast<nv::app::MusicEditorPage&>(*window.ActiveEditor()).Editor();
  }
  static nv::widgets::ScoreControl& View(nv::app::TFProgramModule& window) { return Editor(window).ScoreView(); }
  static TECMusicScore& Score(nv::app::TFProgramModule& window) { return window.ActiveEditor()->Document().Score(); }
  static const TECRow& Row(nv::app::TFProgramModule& window) { return *Score(window).CurrentInstrument()->GetRow(0); }
  // Keys typed as the user types them, to the focused control.
  static void Type(std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys) {
    for (const auto& [key, modifiers] : keys) QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
    QApplication::processEvents();
  }
  // The score click the mouse gives on staff position `step` (1 C .. 7 B) of
  // `octave` with the pressed tool: the click's line counts from the
  // staff's reference, the clef's offset taken off.
  static void ClickPitch(nv::app::TFProgramModule& window, int step, int octave) {
    nv::document::ClickInserter& inserter = Editor(window).ToolInput()->Inserter();
    const int clef = Editor(window).ToolInput()->Edits().ClefOffsetAtCursor();
    inserter.ScoreClick(7 * octave + step - 1 - 35 - clef);
  }
  // The file's bytes as written under `name`.
  std::string SavedAs(nv::app::TFProgramModule& window, const std::string& name,
                      int kind = nv::document::save_kind::kScore) {
    kindSave_.path = (root_ / name).string();
    kindSave_.kind = kind;
    EXPECT_TRUE(window.Commands().Run("file.save_as"));
    return ReadText(root_ / name);
  }

  KindSaveDialog kindSave_;
};

TEST_F(FirstTenMinutes, ANewMinuetHasItsTitleTimeTempoAndKey) {
  auto window = Start();
  TECMusicScore& score = Score(*window);
  EXPECT_EQ(score.GetNumerator(), 3);
  EXPECT_EQ(score.GetDenominator(), 4);
  EXPECT_EQ(score.GetTempo(), 96);
  const TECPageText* title = nullptr;
  for (const auto& object : score.CurrentInstrument()->TextsRow().Objects)
    if (const auto* text = dynamic_cast<const TECPageText*>(object.get()); text && text->Lines == std::vector<std::string>{"Minuet"})
      title = text;
  ASSERT_NE(title, nullptr);
  // A new score has no bar yet: the first note makes one. G major from the
  // notes page's key tool at its start: one sharp.
  Type({{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_3, Qt::NoModifier}, {Qt::Key_Home, Qt::ControlModifier}});
  nv::document::ToolState& tools = window->InsertionTools();
  tools.Settings().Tone = 1;
  tools.Press("CBTone");
  Editor(*window).ToolInput()->Inserter().InsertAtCursor();
  EXPECT_EQ(Row(*window).GetKeySignature(0), 31);
}

TEST_F(FirstTenMinutes, NotesByMouseWithAFlat) {
  auto window = Start();
  nv::document::ToolState& tools = window->InsertionTools();
  tools.Press("CBNote4");
  ClickPitch(*window, 5, 4);  // G4
  ClickPitch(*window, 6, 4);  // A4
  ClickPitch(*window, 7, 4);  // B4
  tools.Press("CBBemol");
  ClickPitch(*window, 7, 4);  // B flat 4
  const std::vector<const TECNote*> notes = NotesOf(Row(*window));
  ASSERT_EQ(notes.size(), 4u);
  const int steps[] = {5, 6, 7, 7};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i]->Diatonic(), 4 * 7 + steps[i]) << i;
    EXPECT_EQ(notes[i]->Length, 32) << i;
  }
  EXPECT_TRUE(notes[0]->Attributes.empty());
  ASSERT_FALSE(notes[3]->Attributes.empty());
  EXPECT_EQ(notes[3]->Attributes.front()->Kind, ek::Flat);
  // The flat went up with the note it made.
  EXPECT_FALSE(tools.IsDown("CBBemol"));
}

TEST_F(FirstTenMinutes, NotesByKeysAStepUpAndARest) {
  auto window = Start();
  Type({{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_3, Qt::NoModifier}});
  ASSERT_EQ(NotesOf(Row(*window)).size(), 1u);
  const int before = NotesOf(Row(*window))[0]->Diatonic();
  // The quarter is selected after its entry: Ctrl+Up steps it up.
  Score(*window).SelectElement(const_cast<TECNote*>(NotesOf(Row(*window))[0]), 0);
  Type({{Qt::Key_Up, Qt::ControlModifier}});
  EXPECT_EQ(NotesOf(Row(*window))[0]->Diatonic(), before + 1);
  Type({{Qt::Key_Space, Qt::NoModifier}, {Qt::Key_4, Qt::NoModifier}});
  const std::vector<const TECNote*> notes = NotesOf(Row(*window));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0]->Length, 32);
  const auto& rests = Row(*window).GetMeasure(0)->Rests;
  EXPECT_EQ(std::ranges::count_if(rests, [](const auto& rest) { return rest->Length == 16 && rest->Start == 32; }), 1);
}

// Checked against the bytes the score file stores (the cursor aside).
TEST_F(FirstTenMinutes, FourUndosAndFourRedosGiveTheSavedBytesBack) {
  auto window = Start();
  const SavedScore empty(Score(*window));
  for (int i = 0; i < 4; ++i) Type({{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_4, Qt::NoModifier}});
  ASSERT_EQ(NotesOf(Row(*window)).size(), 4u);
  const SavedScore four(Score(*window));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(window->Commands().Run("edit.undo"));
  EXPECT_EQ(SavedScore(Score(*window)), empty);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(window->Commands().Run("edit.redo"));
  EXPECT_EQ(SavedScore(Score(*window)), four);
}

TEST_F(FirstTenMinutes, SaveCloseAndReopenFromTheReopenListGiveTheSameBytes) {
  auto window = Start();
  Type({{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_3, Qt::NoModifier}});
  const std::string saved = SavedAs(*window, "minuet.sfd");
  ASSERT_TRUE(window->CloseDocument(*window->ActiveEditor()));
  ASSERT_TRUE(window->Documents().empty());
  QMenu& reopen = window->ReopenMenu();
  ASSERT_FALSE(reopen.actions().isEmpty());
  reopen.actions().front()->trigger();
  ASSERT_EQ(window->Documents().size(), 1u);
  EXPECT_TRUE(fs::equivalent(window->ActiveEditor()->Document().Path(), root_ / "minuet.sfd"));
  EXPECT_EQ(NotesOf(Row(*window)).size(), 1u);
  EXPECT_FALSE(window->ActiveEditor()->Document().Modified());
  EXPECT_EQ(ReadText(root_ / "minuet.sfd"), saved);
}

TEST_F(FirstTenMinutes, TheExportsAreAMidiFileValidMusicXmlAndAOnePageA4Pdf) {
  auto window = Start();
  Type({{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_3, Qt::NoModifier}});
  const std::string midi = SavedAs(*window, "minuet.mid", nv::document::save_kind::kMidi);
  EXPECT_EQ(midi.substr(0, 4), "MThd");
  SavedAs(*window, "minuet.xml", nv::document::save_kind::kMusicXml);
  const external_tools::Result lint = external_tools::Run("xmllint --noout '" + (root_ / "minuet.xml").string() + "'");
  EXPECT_EQ(lint.status, 0) << lint.output;
  pdfPath_ = root_ / "minuet.pdf";
  ASSERT_TRUE(window->Commands().Run("file.print"));
  for (int i = 0; i < 500 && !fs::exists(pdfPath_); ++i) QTest::qWait(10);
  QTest::qWait(50);
  EXPECT_EQ(PdfPages(pdfPath_), 1);
  const external_tools::Result info = external_tools::Run("pdfinfo '" + pdfPath_.string() + "'");
  EXPECT_NE(info.output.find("(A4)"), std::string::npos) << info.output;
}

TEST_F(FirstTenMinutes, ClosingWithChangesCancelKeepsTheEditAndNoLeavesTheFile) {
  auto window = Start();
  SavedAs(*window, "kept.sfd");
  const std::string md5 = external_tools::Run("md5sum '" + (root_ / "kept.sfd").string() + "'").output;
  Type({{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_3, Qt::NoModifier}});
  ASSERT_TRUE(window->ActiveEditor()->Document().Modified());
  prompt_.answers = {nr::kCancel};
  EXPECT_FALSE(window->CloseDocument(*window->ActiveEditor()));
  ASSERT_EQ(window->Documents().size(), 1u);
  EXPECT_EQ(NotesOf(Row(*window)).size(), 1u);
  prompt_.answers = {nr::kNo};
  EXPECT_TRUE(window->CloseDocument(*window->ActiveEditor()));
  EXPECT_TRUE(window->Documents().empty());
  EXPECT_EQ(external_tools::Run("md5sum '" + (root_ / "kept.sfd").string() + "'").output, md5);
}

}  // namespace
