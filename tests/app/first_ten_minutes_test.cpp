// A newcomer's first ten minutes with the real main window, one journey a
// test: a new score, notes by mouse and by keys, undo and redo, save and
// reopen, the exports, and closing with changes.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/music_editor_page.h"
#include "document/document_file.h"
#include "document/document_tool_input.h"
#include "document/score_document.h"
#include "document/tool_state.h"
#include "formats/musicxml_schema.h"
#include "model/element_kinds.h"
#include "model/instrument.h"
#include "model/measure.h"
#include "model/row.h"
#include "model/units.h"
#include "platform/sound/test_midi_ports.h"
#include "modal_answer.h"
#include "program_module_fixture.h"
#include "support/saved_score.h"
#include "support/window_waits.h"
#include "widgets/char_button.h"
#include "widgets/page_control.h"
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

// The note of bar m at `start` on staff step `step` (1 C .. 7 B) of `octave`, or null.
TECNote* NoteAt(const TECRow& row, int m, int start, int step, int octave) {
  for (const auto& note : row.GetMeasure(m)->Notes)
    if (note->Start == start && note->Diatonic() == 7 * octave + step) return note.get();
  return nullptr;
}

// The third field of each midicsv row of `kind` in the MIDI file at `path`,
// counted from the event kind: 0 the channel (or tempo), 2 a note's velocity.
std::vector<int> MidiFields(const fs::path& path, const std::string& kind, int field) {
  const external_tools::Result csv = external_tools::Run("midicsv '" + path.string() + "'");
  std::vector<int> values;
  const std::regex row("^[0-9]+, *[0-9]+, *" + kind + "((, *[0-9]+)+)\\s*$");
  std::istringstream in(csv.output);
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    if (!std::regex_match(line, match, row)) continue;
    std::vector<int> fields;
    std::istringstream rest(match[1].str());
    for (std::string value; std::getline(rest, value, ',');)
      if (!value.empty()) fields.push_back(std::stoi(value));
    if (field < static_cast<int>(fields.size())) values.push_back(fields[static_cast<std::size_t>(field)]);
  }
  return values;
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
    EXPECT_TRUE(WaitForWindowActive(window.get()));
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
  // A mouse press on a tool's button, its page opened by its tab first;
  // a button already down stays down.
  static void PressTool(nv::app::TFProgramModule& window, const char* name) {
    auto* button = window.Tools().findChild<nv::widgets::TECCharButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    nv::widgets::TECPageControl& pages = window.Tools();
    for (QWidget* w = button; w != nullptr; w = w->parentWidget())
      if (auto* sheet = dynamic_cast<nv::widgets::TECTabSheet*>(w); sheet != nullptr && pages.IndexOf(sheet) >= 0) {
        if (pages.ActivePage() != sheet) QTest::mouseClick(&pages, Qt::LeftButton, {}, pages.TabRect(sheet).center());
        ASSERT_EQ(pages.ActivePage(), sheet) << name;
        break;
      }
    if (!button->Down()) QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(button->Down()) << name;
    View(window).setFocus();
    QApplication::processEvents();
  }
  // A mouse click on the score, on the head of `note` as last painted, or
  // `steps` staff steps above it.
  static void ClickHead(nv::app::TFProgramModule& window, const TECNote& note, int steps = 0) {
    QApplication::processEvents();
    const TECMusicScore& score = Score(window);
    const int d = StaffSpace(score.GetResolution(), score.ZoomFactor());
    const int r = score.RulerSize();
    const int x = (note.HeadBox().Left + note.HeadBox().Right) / 2;
    const int y = (note.HeadBox().Top + note.HeadBox().Bottom) / 2 - steps * d / 2;
    QTest::mouseClick(&View(window), Qt::LeftButton, {},
                      QPoint(x + r - score.HorzScrollBar.Position, y + r - score.VertScrollBar.Position));
    QApplication::processEvents();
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
  // Shift+Left from the cursor after the quarter selects it, and Ctrl+Up
  // steps it up.
  Type({{Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Up, Qt::ControlModifier}});
  EXPECT_EQ(NotesOf(Row(*window))[0]->Diatonic(), before + 1);
  // Right puts the cursor after the quarter again, where the rest goes.
  Type({{Qt::Key_Right, Qt::NoModifier}, {Qt::Key_Space, Qt::NoModifier}, {Qt::Key_4, Qt::NoModifier}});
  const std::vector<const TECNote*> notes = NotesOf(Row(*window));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0]->Length, 32);
  const auto& rests = Row(*window).GetMeasure(0)->Rests;
  EXPECT_EQ(std::ranges::count_if(rests, [](const auto& rest) { return rest->Length == 16 && rest->Start == 32; }), 1);
}

// The chord, the tie and the slur are made with the mouse as a user makes
// them; the tie and the slur are links held by their later note, in the
// score and in the file read back.
TEST_F(FirstTenMinutes, AChordATieAndASlurByMouseAreLinksInTheScoreAndTheFile) {
  auto window = Start();
  PressTool(*window, "CBNote4");
  ClickPitch(*window, 5, 4);  // G4
  ClickPitch(*window, 5, 4);  // G4
  ClickPitch(*window, 7, 4);  // B4
  ASSERT_EQ(NotesOf(Row(*window)).size(), 3u);
  // With the quarter still down, a click two steps above the first G adds B4 to it.
  ClickHead(*window, *NoteAt(Row(*window), 0, 0, 5, 4), 2);
  ASSERT_EQ(NotesOf(Row(*window)).size(), 4u);
  // A tie from the first G to the second, and a slur from the second G to the B.
  PressTool(*window, "CBLigaUp");
  ClickHead(*window, *NoteAt(Row(*window), 0, 0, 5, 4));
  ClickHead(*window, *NoteAt(Row(*window), 0, 32, 5, 4));
  PressTool(*window, "CBLigaDown");
  ClickHead(*window, *NoteAt(Row(*window), 0, 32, 5, 4));
  ClickHead(*window, *NoteAt(Row(*window), 0, 64, 7, 4));
  ASSERT_EQ(NotesOf(Row(*window)).size(), 4u);

  const std::string path = (root_ / "links.sfd").string();
  SavedAs(*window, "links.sfd");
  TECMusicScore file;
  file.LoadFromFile(path);
  for (const TECMusicScore* score : std::initializer_list<const TECMusicScore*>{&Score(*window), &file}) {
    SCOPED_TRACE(score == &file ? "file" : "score");
    const TECRow& row = *score->GetInstrumentAt(0)->GetRow(0);
    ASSERT_EQ(NotesOf(row).size(), 4u);
    const TECNote* g1 = NoteAt(row, 0, 0, 5, 4);
    const TECNote* chord = NoteAt(row, 0, 0, 7, 4);
    const TECNote* g2 = NoteAt(row, 0, 32, 5, 4);
    const TECNote* b = NoteAt(row, 0, 64, 7, 4);
    ASSERT_TRUE(g1 && chord && g2 && b);
    EXPECT_NE(g1->ChordMark, 0);
    EXPECT_EQ(chord->ChordMark, g1->ChordMark);
    EXPECT_EQ(chord->Length, 32);
    const TECLinkAttribute* tie = g2->LinkFrom(g1);
    ASSERT_NE(tie, nullptr);
    EXPECT_EQ(tie->Kind, ek::LinkAbove);
    const TECLinkAttribute* slur = b->LinkFrom(g2);
    ASSERT_NE(slur, nullptr);
    EXPECT_EQ(slur->Kind, ek::LinkBelow);
    EXPECT_EQ(g2->LinkFrom(chord), nullptr);
  }
}

// p on the first bar and f on the second, with the New dialog's tempo of 96:
// the exported MIDI file plays the notes at the program's p and f
// velocities, 44 and 84, at 625000 microseconds a quarter.
TEST_F(FirstTenMinutes, PianoForteAndTempoReachTheMidiFile) {
  auto window = Start();
  PressTool(*window, "CBNote4");
  for (int i = 0; i < 6; ++i) ClickPitch(*window, 5, 4);
  ASSERT_EQ(Row(*window).MeasureCount(), 2);
  PressTool(*window, "CBPiano");
  ClickHead(*window, *NoteAt(Row(*window), 0, 0, 5, 4));
  PressTool(*window, "CBForte");
  ClickHead(*window, *NoteAt(Row(*window), 1, 0, 5, 4));
  SavedAs(*window, "dynamics.mid", nv::document::save_kind::kMidi);
  const fs::path midi = root_ / "dynamics.mid";
  std::vector<int> velocities;
  for (int velocity : MidiFields(midi, "Note_on_c", 2))
    if (velocity > 0) velocities.push_back(velocity);
  EXPECT_EQ(velocities, (std::vector<int>{44, 44, 44, 84, 84, 84}));
  EXPECT_EQ(MidiFields(midi, "Tempo", 0), std::vector<int>{60'000'000 / 96});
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

// The document window groups a new score's beams by the time signature's
// denominator; saved and read back, the eighths keep their groups and every
// other value of the file.
TEST_F(FirstTenMinutes, ANewScoreOfEighthsReadsBackAsItWasSaved) {
  auto window = Start();
  for (int i = 0; i < 7; ++i) Type({{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_4, Qt::NoModifier}});
  ASSERT_EQ(NotesOf(Row(*window)).size(), 7u);
  EXPECT_EQ(Score(*window).GetUnionStyle(), TECUnionStyle::usDenominator);
  SavedAs(*window, "eighths.sfd");
  TECMusicScore file;
  file.LoadFromFile((root_ / "eighths.sfd").string());
  EXPECT_EQ(SavedScore(file), SavedScore(Score(*window)));
  EXPECT_EQ(file.GetUnionStyle(), TECUnionStyle::usDenominator);
}

// The document window's score keeps twenty steps: of twenty-five notes
// entered into a new score, twenty can be taken back, and the rulers show.
TEST_F(FirstTenMinutes, ANewScoreKeepsTwentyUndoStepsAndShowsTheRulers) {
  auto window = Start();
  EXPECT_TRUE(Score(*window).GetRules());
  for (int i = 0; i < 25; ++i) Type({{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_4, Qt::NoModifier}});
  ASSERT_EQ(NotesOf(Row(*window)).size(), 25u);
  ASSERT_EQ(Score(*window).UndoCount(), 20);
  for (int i = 0; i < 20; ++i) Type({{Qt::Key_Z, Qt::ControlModifier}});
  EXPECT_EQ(NotesOf(Row(*window)).size(), 5u);
  EXPECT_EQ(Score(*window).UndoCount(), 0);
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
  // Saved again as it was opened, it gives the same bytes.
  EXPECT_EQ(SavedAs(*window, "again.sfd"), saved);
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

// A dialog's OK after `fill` wrote its fields, as a user types them.
ModalAnswer FillAndOk(std::function<void(QDialog&)> fill) {
  return ModalAnswer([fill = std::move(fill)](QDialog& dialog) {
    fill(dialog);
    dialog.findChild<QPushButton*>(QStringLiteral("BOk"))->click();
  });
}

void TypeInto(QDialog& dialog, const char* field, const QString& text) {
  auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(field));
  ASSERT_NE(edit, nullptr) << field;
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// Two violins on the rows of one staff, named in the row dialog and joined
// by the staff dialog's straight bracket, a fermata from the symbols page
// on the first note and "dolce" from the Design page's T tool: saved as
// MusicXML, valid by the DTD and the schema, MuseScore 3 and musicxml2ly
// read the names, the bracket, the fermata and the text.
TEST_F(FirstTenMinutes, NamesBracketFermataAndTextReachMusicXmlReaders) {
  auto window = Start();
  PressTool(*window, "CBNote2");
  ClickPitch(*window, 1, 5);  // C5
  ASSERT_TRUE(window->Commands().Run("row.add"));
  {
    ModalAnswer ok = FillAndOk([](QDialog& dialog) { TypeInto(dialog, "EName", "Violin II"); });
    ASSERT_TRUE(window->Commands().Run("row.properties"));
    ASSERT_TRUE(ok.Answered());
  }
  // The fermata's click on the first row's note makes that row the active one.
  PressTool(*window, "CBFermataUp");
  ClickHead(*window, *NoteAt(Row(*window), 0, 0, 1, 5));
  {
    ModalAnswer ok = FillAndOk([](QDialog& dialog) { TypeInto(dialog, "EName", "Violin I"); });
    ASSERT_TRUE(window->Commands().Run("row.properties"));
    ASSERT_TRUE(ok.Answered());
  }
  {
    ModalAnswer ok = FillAndOk([](QDialog& dialog) {
      auto* straight = dialog.findChild<QWidget*>(QStringLiteral("SBAccolade1"));
      ASSERT_NE(straight, nullptr);
      QTest::mouseClick(straight, Qt::LeftButton);
    });
    ASSERT_TRUE(window->Commands().Run("staff.properties"));
    ASSERT_TRUE(ok.Answered());
  }
  PressTool(*window, "CBText");
  {
    ModalAnswer ok = FillAndOk([](QDialog& dialog) {
      auto* memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("MText"));
      ASSERT_NE(memo, nullptr);
      QTest::keyClicks(memo, "dolce");
    });
    const TECMusicScore& score = Score(*window);
    const int r = score.RulerSize();
    QTest::mouseClick(&View(*window), Qt::LeftButton, {},
                      QPoint(r + 150 - score.HorzScrollBar.Position, r + 150 - score.VertScrollBar.Position));
    QApplication::processEvents();
    ASSERT_TRUE(ok.Answered());
  }
  const TECInstrument& violins = *Score(*window).GetInstrumentAt(0);
  ASSERT_EQ(violins.GetRowCount(), 2);
  EXPECT_EQ(violins.GetRow(0)->Name(), "Violin I");
  EXPECT_EQ(violins.GetRow(1)->Name(), "Violin II");
  EXPECT_EQ(violins.Accolade(), 1);

  const std::string xml = SavedAs(*window, "duo.xml", nv::document::save_kind::kMusicXml);
  EXPECT_NE(xml.find("<fermata type=\"upright\"/>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<group-symbol>bracket</group-symbol>"), std::string::npos) << xml;
  EXPECT_NE(xml.find(">dolce</credit-words>"), std::string::npos) << xml;
  if (musicxml_schema::Present()) {
    EXPECT_EQ(musicxml_schema::Complaints(root_ / "duo.xml"), "");
  }

  // MuseScore's own file: the names, a straight bracket (type 0, a brace is
  // 1) over both staves, the fermata and the text in the frame above.
  const std::string duo = ShellQuoted((root_ / "duo.xml").string());
  if (external_tools::Run("command -v mscore3").status == 0) {
    const external_tools::Result read =
        external_tools::Run("QT_QPA_PLATFORM=offscreen mscore3 -o " + ShellQuoted((root_ / "duo.mscx").string()) +
                            " " + duo + " 2>&1");
    ASSERT_EQ(read.status, 0) << read.output;
    const std::string mscx = ReadText(root_ / "duo.mscx");
    for (const char* shown : {"<longName>Violin I</longName>", "<longName>Violin II</longName>",
                              "<bracket type=\"0\" span=\"2\"", "<subtype>fermataAbove</subtype>", ">dolce</text>"})
      EXPECT_NE(mscx.find(shown), std::string::npos) << shown << "\n" << mscx;
  }
  // LilyPond's: a staff group (the bracket; a brace is a piano staff), the
  // names, the fermata and the text as a heading line.
  if (external_tools::Run("command -v musicxml2ly").status == 0) {
    const external_tools::Result read =
        external_tools::Run("musicxml2ly -o " + ShellQuoted((root_ / "duo.ly").string()) + " " + duo + " 2>&1");
    ASSERT_EQ(read.status, 0) << read.output;
    const std::string ly = ReadText(root_ / "duo.ly");
    for (const char* shown : {"\\new StaffGroup", "instrumentName = \"Violin I\"", "instrumentName = \"Violin II\"",
                              "\\fermata", "dolce"})
      EXPECT_NE(ly.find(shown), std::string::npos) << shown << "\n" << ly;
  }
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
