/*
 * Tests for ToolKeys, which turns key presses into tool changes on ToolState and into one-off
 * insertions through ClickInserter. The fixture wires a real ToolState and ClickInserter to the
 * recording fakes. Each test types keys, then checks which buttons are down, what tool the sink
 * was told and which edit calls were logged. KeyHost stands in for the window: it supplies the
 * inserter (null when there is no document) and the piano state, and it records help topics and
 * keys passed on to the score.
 */
#include "document/tool_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/click_insert.h"
#include "document/program_settings.h"
#include "document/tool_buttons.h"
#include "document/tool_state.h"
#include "tool_fakes.h"

namespace nv::document {
namespace {

using Calls = std::vector<std::string>;

// Answers ToolKeys' questions from fields a test sets, and records what ToolKeys hands back to the
// window.
struct KeyHost : ToolKeyHost {
  ClickInserter* Inserter = nullptr;
  bool PianoFocus = false;
  int DurationPosition = 2;
  std::vector<std::string> Help;
  std::vector<std::uint16_t> ScoreKeys;

  void ShowHelpTopic(const std::string& topic) override { Help.push_back(topic); }
  ClickInserter* ActiveInserter() override { return Inserter; }
  bool PianoKeyboardHasFocus() const override { return PianoFocus; }
  int PianoDurationPosition() const override { return DurationPosition; }
  // Only the key is kept; the shift state is dropped.
  void CallKeyDown(std::uint16_t key, TECShiftState) override { ScoreKeys.push_back(key); }
};

class ToolKeysTest : public ::testing::Test {
 protected:
  // The sink and the active document are set before any typing, so tool changes reach the sink.
  // The inserter is handed to the host so that InsertOnce has a target.
  ToolKeysTest() {
    tools.SetSink(&sink);
    tools.SetDocumentActive(true);
    host.Inserter = &inserter;
  }

  // Presses and releases each key in turn with the same shift state. The third KeyDown argument is
  // false here, whereas the design test passes true while a text is being edited.
  void Type(std::initializer_list<std::uint16_t> keys, TECShiftState shift = 0) {
    for (std::uint16_t key : keys) {
      keys_.KeyDown(key, shift, false);
      keys_.KeyUp(key, shift);
    }
  }
  // The buttons down on the active page besides its pointer and reset buttons.
  std::string Down() const {
    // Names are joined with spaces in DownButtons order, so "" means nothing but the pointer is
    // down on the active page.
    std::string text;
    for (std::string_view name : tools.DownButtons()) {
      const ToolButton& button = *FindToolButton(name);
      // Filtering by page keeps buttons held on other pages out of the answer.
      if (button.Page == tools.ActivePage() && button.Family != ClickFamily::Pointer)
        text += (text.empty() ? "" : " ") + std::string(name);
    }
    return text;
  }

  // Members are built in declaration order, and each refers only to members declared above it:
  // ToolState takes settings, the inserter takes tools and the three fakes, and keys_ takes tools
  // and host.
  ProgramSettings settings;
  ToolState tools{settings};
  tool_fakes::RecordingSink sink;
  tool_fakes::RecordingEdits edits;
  tool_fakes::ScriptedDialogs dialogs;
  tool_fakes::RecordingHost clickHost;
  ClickInserter inserter{tools, edits, dialogs, clickHost};
  KeyHost host;
  ToolKeys keys_{tools, host};
};

// Enter alone logs nothing. The digit's key-down only chooses NOTE4; the release inserts the note,
// brings the pointer back and turns the ghost off. A second release finds nothing pending, so
// Calls keeps one entry.
TEST_F(ToolKeysTest, EnterAndADigitInsertOneNoteAtTheCursor) {
  keys_.KeyDown(vk::Return, 0, false);
  keys_.KeyUp(vk::Return, 0);
  EXPECT_TRUE(edits.Calls.empty());
  keys_.KeyDown('3', 0, false);
  EXPECT_EQ(sink.Tool, "NOTE4");
  EXPECT_TRUE(edits.Calls.empty()) << "the note goes in when the key is released";
  keys_.KeyUp('3', 0);
  EXPECT_EQ(edits.Calls, Calls{"InsertNote(1, 5, 32, [0,0,0,0,0,0,0,0,0], 0, 0, 0, 0)"});
  EXPECT_TRUE(tools.IsDown("CBPointNotes"));
  EXPECT_EQ(sink.Tool, "");
  EXPECT_FALSE(sink.Ghost);
  keys_.KeyUp('3', 0);
  EXPECT_EQ(edits.Calls.size(), 1u) << "once";
}

// The pages redraw their buttons from the notice: after the key-up they show
// the pointer, not the value that inserted the note.
TEST_F(ToolKeysTest, TheKeyUpThatInsertsTellsThePagesThePointerIsBack) {
  Type({vk::Return});
  keys_.KeyDown('5', 0, false);
  int notices = 0;
  bool pointerShown = false;
  // Subscribed after the key-down, so only notices raised by the release are counted; pointerShown
  // keeps the state seen at the last notice.
  const Subscription heard = tools.Changed.Subscribe([&] {
    ++notices;
    pointerShown = tools.IsDown("CBPointNotes") && !tools.IsDown("CBNote16");
  });
  keys_.KeyUp('5', 0);
  EXPECT_GE(notices, 1);
  EXPECT_TRUE(pointerShown);
}

// Ctrl with a letter is a command's key or nothing: no page letter chooses a tool.
TEST_F(ToolKeysTest, CtrlWithALetterChoosesNoTool) {
  // On each of the three pages, all 26 Ctrl+letter presses must leave the down buttons exactly as
  // before.
  for (const ToolPage page : {ToolPage::Notes, ToolPage::Symbols, ToolPage::Design}) {
    tools.SetActivePage(page);
    const std::vector<std::string_view> before = tools.DownButtons();
    for (char letter = 'A'; letter <= 'Z'; ++letter) Type({static_cast<std::uint16_t>(letter)}, ssCtrl);
    EXPECT_EQ(tools.DownButtons(), before) << static_cast<int>(page);
  }
  EXPECT_TRUE(edits.Calls.empty());
}

TEST_F(ToolKeysTest, SpaceAndADigitInsertARest) {
  Type({vk::Space, '4'});
  EXPECT_EQ(edits.Calls, Calls{"InsertRest(16, [0,0,0,0,0,0,0,0,0])"});
}

// With nothing down, a digit selects nothing. With a note or rest value down, the digit swaps in a
// value of the same family: '3' gives CBNote4 and '5' gives CBPause16.
TEST_F(ToolKeysTest, ADigitAloneSwitchesTheValueThatIsDown) {
  Type({'3'});
  EXPECT_EQ(Down(), "");
  tools.Click("CBNote2");
  Type({'3'});
  EXPECT_EQ(Down(), "CBNote4");
  EXPECT_EQ(sink.Tool, "NOTE4");
  tools.Click("CBPause2");
  Type({'5'});
  EXPECT_EQ(Down(), "CBPause16");
  EXPECT_TRUE(edits.Calls.empty());
}

// The letter to press and the Down() text expected after each successive press.
struct Cycle {
  char Key;
  std::vector<std::string> Steps;
};

class NotesCycles : public ToolKeysTest, public ::testing::WithParamInterface<Cycle> {};

// The empty last step must leave the pointer down, not merely every other button up.
TEST_P(NotesCycles, RunThroughTheirButtonsBackToNone) {
  for (const std::string& expected : GetParam().Steps) {
    Type({static_cast<std::uint16_t>(GetParam().Key)});
    EXPECT_EQ(Down(), expected);
  }
  EXPECT_TRUE(tools.IsDown("CBPointNotes")) << "the last step returns to the pointer";
}

// The name generator uses the letter, so instances read as
// Keys/NotesCycles.RunThroughTheirButtonsBackToNone/B and so on.
INSTANTIATE_TEST_SUITE_P(Keys, NotesCycles,
                         ::testing::Values(Cycle{'B', {"CBBemol", "CBDBemol", ""}},
                                           Cycle{'D', {"CBDiesis", "CBDDiesis", ""}},
                                           Cycle{'R', {"CBBecarre", "CBBecarreBemol", "CBBecarreDiesis", ""}},
                                           Cycle{'U', {"CBLong", "CBDLong", ""}},
                                           Cycle{'L', {"CBLigaUp", "CBLigaDown", ""}}),
                         [](const auto& info) { return std::string(1, info.param.Key); });

// From nothing, N gives CBNote8. P and N then keep the value 16 while swapping family. From
// CBTone, P falls back to CBPause8.
TEST_F(ToolKeysTest, NAndPTurnRestsAndNotesIntoEachOther) {
  Type({'N'});
  EXPECT_EQ(Down(), "CBNote8");
  tools.Click("CBNote16");
  Type({'P'});
  EXPECT_EQ(Down(), "CBPause16");
  EXPECT_EQ(sink.Tool, "PAUSE16");
  Type({'N'});
  EXPECT_EQ(Down(), "CBNote16");
  tools.Click("CBTone");
  Type({'P'});
  EXPECT_EQ(Down(), "CBPause8");
}

// Shifted letters insert at once rather than choosing a button, and the page stays on its pointer.
TEST_F(ToolKeysTest, ShiftedLettersInsertOnce) {
  Type({'N'}, ssShift);
  EXPECT_EQ(edits.Calls, Calls{"SetKeySignatureAtCursor(0)"});
  Type({'C'}, ssShift);
  EXPECT_EQ(edits.Calls.back(), "SetClefAtCursor(1)");
  EXPECT_TRUE(tools.IsDown("CBPointNotes"));
}

// J first presses CBTreole; with the counter at 10, the next J wraps it to 2. Tremolo set to 4
// wraps to 1 on T, then steps to 2.
TEST_F(ToolKeysTest, TupletAndTremoloCountsStepAndWrap) {
  Type({'J'});
  EXPECT_TRUE(tools.IsDown("CBTreole"));
  tools.UpDown(UpDownId::Treole).Set(10);
  Type({'J'});
  EXPECT_EQ(tools.UpDown(UpDownId::Treole).Position, 2);
  Type({'T'});
  tools.UpDown(UpDownId::Tremolo).Set(4);
  Type({'T'});
  EXPECT_EQ(tools.UpDown(UpDownId::Tremolo).Position, 1);
  Type({'T'});
  EXPECT_EQ(tools.UpDown(UpDownId::Tremolo).Position, 2);
}

// S toggles staccato on and off. Q brings the pointer back from the eraser, and W presses the
// reset button.
TEST_F(ToolKeysTest, TogglesAndPointer) {
  Type({'S'});
  EXPECT_EQ(Down(), "CBStaccato");
  Type({'S'});
  EXPECT_EQ(Down(), "");
  Type({'E'});
  EXPECT_EQ(Down(), "CBEraseNotes");
  Type({'Q'});
  EXPECT_EQ(Down(), "");
  Type({'W'});
  EXPECT_TRUE(tools.IsDown("CBResetNotes"));
}

// Four F presses walk the three forte buttons and back to the pointer. Digits choose nothing on
// this page. Shift+Z inserts one symbol and leaves no button down.
TEST_F(ToolKeysTest, SymbolLettersWalkTheirGroupThenThePointer) {
  tools.SetActivePage(ToolPage::Symbols);
  std::vector<std::string> steps;
  for (int i = 0; i < 4; ++i) {
    Type({'F'});
    steps.push_back(Down());
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"CBForte", "CBFortissimo", "CBFortississimo", ""}));
  EXPECT_TRUE(tools.IsDown("CBPointSymbols"));
  Type({'3', '3'});
  EXPECT_EQ(Down(), "");
  Type({'H'});
  EXPECT_EQ(sink.Tool, "TOPHANG");
  Type({'Z'}, ssShift);
  EXPECT_EQ(edits.Calls, Calls{"AddMeasureSymbol(164, 0, 1, 5, 0)"});
  EXPECT_EQ(Down(), "") << "a symbol inserted once goes up";
  EXPECT_TRUE(edits.Calls.size() == 1);
}

// KeyDown returning false means the key was not taken. Even after Enter, an Alt digit's key-up
// inserts nothing.
TEST_F(ToolKeysTest, AltDigitsAreLeftToTheCommands) {
  tools.Click("CBNote2");
  EXPECT_FALSE(keys_.KeyDown('3', ssAlt, false));
  EXPECT_EQ(Down(), "CBNote2");
  keys_.KeyDown(vk::Return, 0, false);
  keys_.KeyDown('3', ssAlt, false);
  keys_.KeyUp('3', ssAlt);
  EXPECT_TRUE(edits.Calls.empty());
}

// On the piano page, Space inserts a 32 rest with no digit, and Enter presses CBKNote. A plain
// arrow reaches the score only while the piano keyboard has focus; Ctrl+arrow and letters are not
// taken.
TEST_F(ToolKeysTest, PianoPage) {
  tools.SetActivePage(ToolPage::Piano);
  Type({vk::Space});
  EXPECT_EQ(edits.Calls, Calls{"InsertRest(32, [0,0,0,0,0,0,0,0,0])"});
  Type({vk::Return});
  EXPECT_TRUE(tools.IsDown("CBKNote"));
  EXPECT_FALSE(keys_.KeyDown(vk::Left, 0, false));
  EXPECT_TRUE(host.ScoreKeys.empty());
  host.PianoFocus = true;
  EXPECT_TRUE(keys_.KeyDown(vk::Left, 0, false));
  EXPECT_FALSE(keys_.KeyDown(vk::Right, ssCtrl, false));
  EXPECT_FALSE(keys_.KeyDown('A', 0, false));
  EXPECT_EQ(host.ScoreKeys, std::vector<std::uint16_t>{vk::Left});
}

TEST_F(ToolKeysTest, OtherPagesInsertAtTheCursorPitch) {
  tools.SetActivePage(ToolPage::Chords);
  edits.PitchLine = 37;  // E of octave 5
  Type({'2'});
  EXPECT_TRUE(edits.Calls.empty()) << "no prefix";
  Type({vk::Return, '2'});
  Type({vk::Space, '0'});
  EXPECT_EQ(edits.Calls, (Calls{"InsertNoteAtCursorPitch(32)", "InsertRest(128, [0,0,0,0,0,0,0,0,0])"}));
  ASSERT_EQ(clickHost.Previews.size(), 1u);
  EXPECT_EQ(clickHost.Previews[0], (std::array<int, 3>{64, 16, 1}));
}

// A Design letter toggles its button. Key-downs sent with the third argument true, while a text is
// edited, leave the buttons alone.
TEST_F(ToolKeysTest, DesignLettersToggleUnlessATextIsEdited) {
  tools.SetActivePage(ToolPage::Design);
  Type({'L'});
  EXPECT_EQ(Down(), "CBLine");
  Type({'L'});
  EXPECT_EQ(Down(), "");
  keys_.KeyDown(vk::Return, 0, true);
  keys_.KeyDown('T', 0, true);
  EXPECT_EQ(Down(), "");
  Type({'T'});
  EXPECT_EQ(Down(), "CBText");
}

TEST_F(ToolKeysTest, F1OpensTheHelp) {
  keys_.KeyDown(vk::F1, 0, false);
  EXPECT_EQ(host.Help, std::vector<std::string>{"Entrance"});
}

// A null inserter stands for no open document: typed inserts log nothing, and InsertOnce reports
// false.
TEST_F(ToolKeysTest, NoInsertWithoutADocument) {
  host.Inserter = nullptr;
  Type({vk::Return, '3'});
  EXPECT_TRUE(edits.Calls.empty());
  EXPECT_FALSE(keys_.InsertOnce());
}

}  // namespace
}  // namespace nv::document
