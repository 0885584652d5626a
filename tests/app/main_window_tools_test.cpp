// The main window's tools reach the document windows: the note value the
// piano roll places, and the drum style a drum note is written with and
// sounds with, with the drum library and without one.
#include <QApplication>
#include <QTest>

#include <algorithm>

#include "app/music_editor_page.h"
#include "document/document_tool_input.h"
#include "document/tool_state.h"
#include "editor/music_sequence.h"
#include "library/library_store.h"
#include "model/drum_map.h"
#include "model/instrument.h"
#include "model/measure.h"
#include "model/row.h"
#include "platform/sound/test_midi_ports.h"
#include "program_module_fixture.h"
#include "widgets/char_button.h"
#include "widgets/page_control.h"

namespace {

using MainWindowTools = ProgramModuleTest;

std::vector<const TECNote*> NotesOf(const TECRow& row) {
  std::vector<const TECNote*> notes;
  for (int m = 0; m < row.MeasureCount(); ++m)
    for (const auto& note : row.GetMeasure(m)->Notes) notes.push_back(note.get());
  return notes;
}

int NoteCount(const TECRow& row) { return static_cast<int>(NotesOf(row).size()); }

// The last note-on the program sent, empty when it sent none.
std::vector<std::uint8_t> LastNoteOn(const np::TestMidiPorts& ports) {
  std::vector<std::uint8_t> on;
  for (const auto& call : ports.Calls())
    if (call.Bytes.size() == 3 && (call.Bytes[0] & 0xF0) == 0x90) on = call.Bytes;
  return on;
}

// A click on the 1/8 button and one into the roll's top row (key 108) at
// tick 32 of bar 2 place one selected eighth there, whichever of the roll
// and the value came first.
TEST_F(MainWindowTools, AClickIntoThePianoRollPlacesThePressedValue) {
  const fs::path file = root_ / "roll.sfd";
  WriteScore(file);
  for (const bool rollFirst : {true, false}) {
    nv::app::TFProgramModule window(Services());
    window.resize(1200, 900);
    window.show();
    ASSERT_NE(window.OpenDocument(file.string(), false), nullptr);
    auto* eighth = window.Tools().findChild<nv::widgets::TECCharButton*>("CBNote8");
    ASSERT_NE(eighth, nullptr);
    if (!rollFirst) QTest::mouseClick(eighth, Qt::LeftButton);
    ASSERT_TRUE(window.Commands().Run("view.piano_roll"));
    if (rollFirst) QTest::mouseClick(eighth, Qt::LeftButton);
    nv::editor::TECMusicSequence& roll = *Editor(window).SequencePane();
    roll.VerticalBar().setValue(0);
    roll.HorizontalBar().setValue(0);
    QApplication::processEvents();
    TECMusicScore& score = window.ActiveEditor()->Document().Score();
    const TECRow& row = *score.CurrentInstrument()->GetActiveRow();
    const int before = NoteCount(row);
    // Tick 32 of bar 2 is drawn 2 x 32 + 1 right of the bar's left edge; the click reads 4 px left of the mouse.
    const int x = roll.Items().Measures()[1].Left + 2 * 32 + 1 + 4;
    QTest::mouseClick(&roll, Qt::LeftButton, {}, QPoint(x, 5));
    ASSERT_EQ(NoteCount(row), before + 1) << (rollFirst ? "roll first" : "value first");
    const TECMeasure& measure = *row.GetMeasure(1);
    const auto added = std::ranges::find_if(measure.Notes, [](const auto& n) { return n->Octave == 9; });
    ASSERT_NE(added, measure.Notes.end());
    EXPECT_EQ((*added)->Length, 16);
    EXPECT_EQ((*added)->Start, 32);
    ASSERT_EQ(score.Selection.size(), 1u);
    EXPECT_EQ(score.Selection[0].Elements, std::vector<TECElement*>{added->get()});

    // Under the pointer a click adds nothing.
    QTest::mouseClick(window.Tools().findChild<nv::widgets::TECCharButton*>("CBPointNotes"), Qt::LeftButton);
    QTest::mouseClick(&roll, Qt::LeftButton, {}, QPoint(x + 20, 5));
    EXPECT_EQ(NoteCount(row), before + 1);
    // Right of the last bar: at most one step.
    QTest::mouseClick(eighth, Qt::LeftButton);
    const int steps = score.UndoCount();
    QTest::mouseClick(&roll, Qt::LeftButton, {}, QPoint(roll.Items().Measures().back().Right + 40, 5));
    EXPECT_LE(score.UndoCount(), steps + 1);
  }
}

// A drum note is written with the chosen style's head, as the score's
// drum-head table names it.
TEST_F(MainWindowTools, DrumNotesCarryTheChosenDrumStyle) {
  nv::app::ProgramServices services = Services();
  services.libraryFolder = (root_ / "library").string();
  nv::app::TFProgramModule window(std::move(services));
  window.NewDocument();
  nv::library::LibraryStore* library = window.Library();
  ASSERT_NE(library, nullptr);
  ASSERT_GT(library->Drums().size(), 3u);
  nv::document::ToolState& tools = window.InsertionTools();
  tools.Press("CBNote4");
  tools.Press("CBDrumNote");
  TECMusicScore& score = window.ActiveEditor()->Document().Score();
  std::vector<int> heads;
  const TECRow& row = *score.CurrentInstrument()->GetActiveRow();
  for (const int style : {0, 3}) {
    tools.Settings().DrumStyle = style;
    const std::vector<const TECNote*> before = NotesOf(row);
    Editor(window).ToolInput()->Inserter().InsertAtCursor();
    const std::vector<const TECNote*> after = NotesOf(row);
    ASSERT_EQ(after.size(), before.size() + 1) << style;
    const TECNote* note = *std::ranges::find_if(after, [&](const TECNote* n) { return std::ranges::count(before, n) == 0; });
    const int head = FindDrumHead(score, library->Drums()[static_cast<std::size_t>(style)]->DisplayName);
    ASSERT_GE(head, 0) << style;
    EXPECT_EQ(note->Extra[2], head + 1) << style;
    heads.push_back(note->Extra[2]);
  }
  EXPECT_NE(heads[0], heads[1]);
}

// A drum note entered on a percussion row sounds on channel 10 with the key
// the score's drum map gives its written place and the chosen style's head;
// on a pitched row it sounds as written on the row's channel.
TEST_F(MainWindowTools, ADrumNoteOnAPercussionRowPreviewsTheDrumMapsKeyOnChannelTen) {
  nv::app::ProgramServices services = Services();
  services.libraryFolder = (root_ / "library").string();
  auto* ports = dynamic_cast<np::TestMidiPorts*>(services.ports.get());
  ASSERT_NE(ports, nullptr);
  nv::app::TFProgramModule window(std::move(services));
  window.NewDocument();
  nv::library::LibraryStore* library = window.Library();
  ASSERT_NE(library, nullptr);
  ASSERT_GT(library->Drums().size(), 3u) << "the shipped drum styles";
  nv::document::ToolState& tools = window.InsertionTools();
  tools.Settings().PlayMouse = true;
  tools.Settings().DrumStyle = 3;
  tools.Press("CBNote4");
  tools.Press("CBDrumNote");
  TECMusicScore& score = window.ActiveEditor()->Document().Score();
  const TECRow& row = *score.CurrentInstrument()->GetActiveRow();
  nv::document::ClickInserter& inserter = Editor(window).ToolInput()->Inserter();
  // The last note-on sent, and the note it previewed.
  auto insert = [&] {
    ports->ClearCalls();
    inserter.InsertAtCursor();
    return std::pair(LastNoteOn(*ports), NotesOf(row).back());
  };
  const auto [pitched, plain] = insert();
  ASSERT_EQ(pitched.size(), 3u);
  EXPECT_EQ(pitched[0], 0x90);

  score.SetClefAtCursor(15);
  const auto [unmapped, written] = insert();
  ASSERT_EQ(unmapped.size(), 3u);
  EXPECT_EQ(unmapped[0], 0x99);
  // The map gives the written place with the style's head a key of its own.
  const int head = FindDrumHead(score, library->Drums()[3]->DisplayName);
  ASSERT_GE(head, 0);
  constexpr int kMapped = 81;  // open triangle
  ASSERT_NE(unmapped[1], kMapped);
  SetDrumMapEntry(score, kMapped, "Triangle", true, 22 + written->Diatonic(), head);
  const auto [drum, note] = insert();
  ASSERT_EQ(drum.size(), 3u);
  EXPECT_EQ(drum[0], 0x99);
  EXPECT_EQ(drum[1], kMapped);
  EXPECT_EQ(note->Diatonic(), written->Diatonic());
}

// Without a drum library (no library folder, or one whose shipped styles are
// missing) a drum note clicked onto a percussion row is still written and
// sounds on channel 10, whatever drum style the settings remember.
TEST_F(MainWindowTools, ADrumNoteSoundsOnChannelTenWithoutADrumLibrary) {
  const fs::path file = root_ / "drums.sfd";
  {
    auto score = score_builder::MakeScore(1, 2);
    score->GetInstrumentAt(0)->GetRow(0)->SetClef(0, 15);
    score->SaveToFile(file.string());
  }
  fs::create_directories(root_ / "no-defaults");
  for (const bool withFolder : {false, true}) {
    SCOPED_TRACE(withFolder ? "a library folder without drum styles" : "no library folder");
    WriteText(SettingsPath(), "[Effects]\nPlayMouse=1\n[Tools]\nDrumStyle=3\n");
    nv::app::ProgramServices services = Services();
    if (withFolder) {
      services.libraryFolder = (root_ / "library").string();
      services.libraryDefaults = (root_ / "no-defaults").string();
    }
    auto* ports = dynamic_cast<np::TestMidiPorts*>(services.ports.get());
    ASSERT_NE(ports, nullptr);
    nv::app::TFProgramModule window(std::move(services));
    ASSERT_EQ(window.Library() != nullptr, withFolder);
    if (withFolder) {
      ASSERT_TRUE(window.Library()->Drums().empty());
    }
    TECMusicScore& score = OpenShown(window, file);
    PressButton(window, "CBNote4");
    PressButton(window, "CBDrumNote");
    const TECRow& row = *score.CurrentInstrument()->GetActiveRow();
    const int before = NoteCount(row);
    ports->ClearCalls();
    ClickFirstStaff(window, score);
    EXPECT_EQ(NoteCount(row), before + 1);
    const std::vector<std::uint8_t> on = LastNoteOn(*ports);
    ASSERT_EQ(on.size(), 3u);
    EXPECT_EQ(on[0], 0x99);
  }
}

}  // namespace
