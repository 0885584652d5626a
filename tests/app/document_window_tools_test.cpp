/*
 * Drives the real document window through Qt test input (clicks, keys, wheel and context-menu
 * events) together with the tool state, the notation palette pages and fake dialogs, timer and
 * palette opener, then checks the score model, the undo count and what the panes draw.
 * DocumentWindowTools builds the editor only after it has pointed the services at its own
 * ToolState, SteppedTimer and ScriptedDialogs, and it gives the tool state a sink that resolves to
 * the editor's score view. PressedIsInserted adds the symbols page and helpers that press palette
 * buttons and click a note's head. Free helpers walk a row's measures to collect notes or items of
 * one kind. Many tests find the staff by clicking down the view until the document's ScoreClick
 * notice fires, and use UndoCount and Undo to prove how many steps a gesture made.
 */
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QFrame>
#include <QKeyEvent>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "document/tool_state.h"
#include "editor/score_popup_menu.h"
#include "editor/score_tool_sink.h"
#include "app/notation_palette_page.h"
#include "fake_palette_opener.h"
#include "widgets/char_button.h"
#include "editor/tracks_grid.h"
#include "document/tool_fakes.h"
#include "model/element_kinds.h"
#include "model/measure_items.h"
#include "model/symbols_row.h"
#include "editor/music_editor_fixture.h"
#include "editor/music_sequence.h"
#include "editor/music_velocity.h"
#include "editor/screenshot.h"
#include "support/saved_score.h"
#include "support/stepped_timer.h"
#include "widgets/score_control.h"
#include "widgets/typed_editor.h"

namespace {

using music_editor_fixture::EditorHost;
using music_editor_fixture::ScoreFile;

// A document window with the main window's tool state and notes page, its
// tracks grid answering which row is selected.
class DocumentWindowTools : public EditorHost {
 protected:
  void SetUp() override {
    // The host's setup runs first, because Services() and settings_ come from it.
    EditorHost::SetUp();
    nv::editor::MusicEditorServices services = Services();
    services.Tracks = nullptr;
    services.Tools = &tools_;
    services.ClickTimer = &clickTimer_;
    services.Dialogs = &dialogs_;
    // The editor takes the services when it is built, so every override above has to be in place
    // before this line.
    editor_ = std::make_unique<nv::editor::TFMusicEditor>(services);
    // The sink is attached only once editor_ exists, although its lambda also copes with an empty
    // editor_ by returning null.
    tools_.SetSink(&sink_);
    tools_.SetDocumentActive(true);
    // A fixed size of 900 by 500 leaves room for the scans that click at x 300 from y 20 down
    // towards y 400.
    Editor().resize(900, 500);
    Editor().show();
    page_.show();
  }
  void TearDown() override {
    // The sink is detached before the host tears down, so the tool state is not left pointing at
    // sink_ while the rest is destroyed.
    tools_.SetSink(nullptr);
    EditorHost::TearDown();
  }

  TECMusicScore& Score() { return Editor().Document().Score(); }
  nv::editor::TECTracksGrid& Grid() { return Editor().TracksGrid(); }
  // NodeOf's result is dereferenced without a check, so the stave or row passed in must already be
  // in the grid's model.
  int GridRowOf(const TECModelObject* stave) { return Grid().Model().NodeOf(stave)->Row(); }
  void TypeIntoGrid(int column, int row, const char* text) {
    // The click selects the cell and opens its editor; Ctrl+A and Delete clear the old text, so
    // the typed text replaces it and Return commits it. For example, TypeIntoGrid(4, row, "80")
    // sets the volume column to 80.
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().CellRect(column, row).center());
    QTest::keyClick(&Grid().Editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&Grid().Editor(), Qt::Key_Delete);
    QTest::keyClicks(&Grid().Editor(), text);
    QTest::keyClick(&Grid().Editor(), Qt::Key_Return);
  }
  int NoteCount() {
    // Only the current instrument's active row is counted, summed over all its measures; other
    // rows and staves are ignored.
    int count = 0;
    const TECRow& row = *Score().CurrentInstrument()->GetActiveRow();
    for (int m = 0; m < row.MeasureCount(); ++m) count += static_cast<int>(row.GetMeasure(m)->Notes.size());
    return count;
  }

  nv::test::SteppedTimer clickTimer_;
  tool_fakes::ScriptedDialogs dialogs_;
  nv::document::ToolState tools_{settings_};
  // The lambda checks editor_ because the sink is constructed with the fixture, before SetUp has
  // built the editor.
  nv::editor::ScoreToolSink sink_{{[this] { return editor_ ? &Editor().ScoreView() : nullptr; }, {}, {}}};
  nv::app::FakePaletteOpener opener_;
  // page_ is declared after tools_ and opener_, which it receives by reference, so both are
  // constructed before it.
  nv::app::NotationPalettePage page_{tools_, nv::document::ToolPage::Notes, opener_};
};

// Clicks down the first system until a click lands on its staff; the point.
std::optional<QPoint> ClickOnStaff(nv::editor::TFMusicEditor& editor) {
  nv::widgets::ScoreControl& control = editor.ScoreView();
  std::optional<int> clickedLine;
  // Whatever line the document reports on a click is stored; only whether a report came matters
  // here.
  auto listen = editor.Document().Notices().ScoreClick.Subscribe([&](int line) { clickedLine = line; });
  // The scan steps 4 px at a time. If the staff begins at y 150, clicks at 20, 24, …, 148 miss and
  // (300, 152) is returned; if no click reaches a staff, the result is empty.
  for (int y = 20; y < 400; y += 4) {
    // The move comes before each click, so the view sees the pointer at that spot before the
    // press.
    QTest::mouseMove(&control, QPoint(300, y));
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(300, y));
    if (clickedLine) return QPoint(300, y);
  }
  return std::nullopt;
}

std::vector<const TECNote*> NotesOf(const TECRow& row) {
  // The pointers come from note.get(), point into the row's own measures and are listed in measure
  // order.
  std::vector<const TECNote*> notes;
  for (int m = 0; m < row.MeasureCount(); ++m)
    for (const auto& note : row.GetMeasure(m)->Notes) notes.push_back(note.get());
  return notes;
}

std::vector<const TECMeasureItem*> ItemsOf(const TECRow& row, int kind) {
  // Only items whose Kind equals kind are kept, in measure order, so callers can demand exactly
  // one.
  std::vector<const TECMeasureItem*> items;
  for (int m = 0; m < row.MeasureCount(); ++m)
    for (const auto& item : row.GetMeasure(m)->Items)
      if (item->Kind == kind) items.push_back(item.get());
  return items;
}

bool HasAttribute(const TECNote& note, int code) {
  // This is a linear search over the note's attributes for one whose Kind equals the code.
  for (const auto& attribute : note.Attributes)
    if (attribute->Kind == code) return true;
  return false;
}

// Symbols kept on the staff's SymbolsRow rather than in a row's measures are searched here.
bool HasInstrumentSymbol(const TECInstrument& staff, int kind) {
  for (const auto& entry : staff.SymbolsRow().Entries)
    for (const auto& item : entry->Items)
      if (item->Kind == kind) return true;
  return false;
}

// What the buttons pressed on the real pages insert with a click into the
// real document window, checked in the model.
class PressedIsInserted : public DocumentWindowTools {
 protected:
  void SetUp() override {
    DocumentWindowTools::SetUp();
    // The symbols page is shown as well, so that Press can click its buttons like those of the
    // notes page.
    symbols_.show();
  }
  TECRow& Row() { return *Score().CurrentInstrument()->GetActiveRow(); }
  void Press(const std::string& name) {
    // A name found on the symbols page is taken from there, and its page is made active before the
    // click; any other name is looked up on the notes page.
    const bool symbol = symbols_.Button(name) != nullptr;
    tools_.SetActivePage(symbol ? nv::document::ToolPage::Symbols : nv::document::ToolPage::Notes);
    nv::widgets::TECCharButton* button = symbol ? symbols_.Button(name) : page_.Button(name);
    // A failed ASSERT here returns only from Press, so the calling test carries on and fails later
    // on its own checks.
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
  }
  // A quarter where the staff is clicked; the pointer again after it.
  const TECNote* PutNote() {
    Press("CBNote4");
    // The probe clicks with the quarter tool down, so the click that hits the staff is the one
    // that inserts the note.
    if (!ClickOnStaff(Editor())) return nullptr;
    const auto notes = NotesOf(Row());
    // The notes are read before the pointer tool is pressed again. A null result means that either
    // no click reached the staff or the row did not end with exactly one note.
    Press("CBPointNotes");
    return notes.size() == 1 ? notes.front() : nullptr;
  }
  void ClickNote(const TECNote& note) {
    // The head's box is where the last paint drew it, in the page's pixels
    // below and right of the rulers.
    Editor().ScoreView().repaint();
    const TECElementBox& head = note.HeadBox();
    const int r = Score().RulerSize();
    // Ruler size is added and the scroll positions subtracted to turn page pixels into view
    // pixels. For example, a head from Left 40 to Right 50 with rulers of 20 and no scroll gives x
    // = 45 + 20 = 65.
    const QPoint centre((head.Left + head.Right) / 2 + r - Score().HorzScrollBar.Position,
                        (head.Top + head.Bottom) / 2 + r - Score().VertScrollBar.Position);
    QTest::mouseMove(&Editor().ScoreView(), centre);
    QTest::mouseClick(&Editor().ScoreView(), Qt::LeftButton, {}, centre);
  }

  nv::app::NotationPalettePage symbols_{tools_, nv::document::ToolPage::Symbols, opener_};
};

// buttons are pressed in order; onNote puts a quarter down first and then clicks its head instead
// of the staff; expected labels a failure; check reads the staff and row afterwards.
struct PressRow {
  std::vector<std::string> buttons;
  bool onNote;
  std::string expected;
  std::function<bool(TECInstrument&, TECRow&)> check;
};

TEST_F(PressedIsInserted, EachRowOfButtonsInsertsItsElement) {
  // Builds a check that passes only when the row holds exactly one item of kind and that item
  // satisfies what.
  const auto item = [](int kind, std::function<bool(const TECMeasureItem&)> what) {
    return [kind, what](TECInstrument&, TECRow& row) {
      const auto items = ItemsOf(row, kind);
      return items.size() == 1 && what(*items.front());
    };
  };
  const auto any = [](const TECMeasureItem&) { return true; };
  // A quarter note has value 32 and an eighth rest has length 16. The codes below are those each
  // button is expected to write into the model.
  const std::vector<PressRow> rows = {
      {{"CBNote4"}, false, "a note of duration 32",
       [](TECInstrument&, TECRow& row) { return NotesOf(row).size() == 1 && NotesOf(row)[0]->Value == 32; }},
      {{"CBNote4", "CBDiesis"}, false, "a quarter with accidental 105",
       [](TECInstrument&, TECRow& row) {
         return NotesOf(row).size() == 1 && NotesOf(row)[0]->Value == 32 && HasAttribute(*NotesOf(row)[0], 105);
       }},
      {{"CBPause8"}, false, "a rest of duration 16",
       [](TECInstrument&, TECRow& row) {
         for (int m = 0; m < row.MeasureCount(); ++m)
           for (const auto& rest : row.GetMeasure(m)->Rests)
             if (rest->Length == 16) return NotesOf(row).empty();
         return false;
       }},
      {{"CBLong"}, true, "attribute 101 on the note",
       [](TECInstrument&, TECRow& row) { return HasAttribute(*NotesOf(row)[0], 101); }},
      {{"CBForte"}, true, "measure symbol 166", item(166, any)},
      {{"CBLongFermata2"}, true, "symbol 196, sub-code 26",
       item(196, [](const TECMeasureItem& i) { return i.Params[1] == 26; })},
      {{"CBTenutoWedge1"}, true, "symbol 199, sub-code 34",
       item(199, [](const TECMeasureItem& i) { return i.Params[1] == 34; })},
      {{"CB3String"}, true, "symbol 175, value 3", item(175, [](const TECMeasureItem& i) { return i.Second == 3; })},
      {{"CBBendUpRelease"}, true, "bend 230 of type 4",
       item(ek::Bend, [](const TECMeasureItem& i) { return static_cast<const TECBend&>(i).BendType == 4; })},
      {{"CBSegno"}, true, "instrument symbol 71",
       [](TECInstrument& staff, TECRow&) { return HasInstrumentSymbol(staff, 71); }},
      {{"CBEndRepeat"}, true, "instrument symbol 86",
       [](TECInstrument& staff, TECRow&) { return HasInstrumentSymbol(staff, 86); }},
  };
  for (const PressRow& row : rows) {
    // The undo depth of 1000 walks the score back to empty between rows; the next line proves it
    // did.
    Score().Undo(1000);
    ASSERT_TRUE(NotesOf(Row()).empty());
    // The pointer tool is chosen again, so a tool left down by the previous row cannot act on the
    // next one.
    tools_.FallBackToPointer();
    const TECNote* note = nullptr;
    if (row.onNote) {
      note = PutNote();
      ASSERT_NE(note, nullptr) << row.expected;
    }
    for (const std::string& name : row.buttons) Press(name);
    // Rows for note symbols click the note placed first; all other rows click the staff itself.
    if (note != nullptr)
      ClickNote(*note);
    else
      ASSERT_TRUE(ClickOnStaff(Editor())) << row.expected;
    // The button names are printed along with the label, so a failure names the row that failed.
    EXPECT_TRUE(row.check(*Score().CurrentInstrument(), Row())) << ::testing::PrintToString(row.buttons) << ": "
                                                                << row.expected;
  }
}

TEST_F(PressedIsInserted, TheBassClefChosenOnTheClefButtonChangesTheClefAtTheCursor) {
  // A measure to change the clef in: an empty staff has none.
  ASSERT_NE(PutNote(), nullptr);
  // The clef must not already be the bass clef, or the check at the end would pass without any
  // change.
  ASSERT_NE(Row().GetClef(0), 2);
  // The click lands 4 px inside CBKey's right edge. After it, the test expects the tooltip to read
  // "Bass", the choice the opener returns as value 1.
  opener_.Next = nv::app::ChooserValue{1};
  nv::widgets::TECCharButton& key = *page_.Button("CBKey");
  QTest::mouseClick(&key, Qt::LeftButton, {}, QPoint(key.width() - 4, 10));
  EXPECT_EQ(key.toolTip(), "Bass");
  ASSERT_TRUE(ClickOnStaff(Editor()));
  // SetClefAtCursor(2): the staff's clef at tick 0, else a clef change there.
  const auto changes = ItemsOf(Row(), ek::ClefChange);
  // Either form passes: the row's clef at tick 0, or exactly one clef-change item whose Second is
  // 2.
  EXPECT_TRUE(Row().GetClef(0) == 2 || (changes.size() == 1 && changes.front()->Second == 2));
}

TEST_F(DocumentWindowTools, TheQuarterNoteToolInsertsWhereTheStaffIsClickedAndUndoTakesItBack) {
  // Pressing the quarter tool before the scan means the click that reaches the staff inserts the
  // note.
  QTest::mouseClick(page_.Button("CBNote4"), Qt::LeftButton);
  nv::widgets::ScoreControl& control = Editor().ScoreView();
  ASSERT_EQ(NoteCount(), 0);
  // Down the first system until a click lands on its staff.
  std::optional<int> clickedLine;
  auto listen = Editor().Document().Notices().ScoreClick.Subscribe([&](int line) { clickedLine = line; });
  // The loop condition stops at the first reported click, so only that click can have inserted a
  // note.
  for (int y = 20; y < 400 && !clickedLine; y += 4) {
    QTest::mouseMove(&control, QPoint(300, y));
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(300, y));
  }
  ASSERT_TRUE(clickedLine) << "no click reached a staff";
  ASSERT_EQ(NoteCount(), 1);
  const TECRow& row = *Score().CurrentInstrument()->GetActiveRow();
  // The note must lie in the measure at the cursor, which the inserting click moved there.
  const TECMeasure& measure = *row.GetMeasure(Score().CursorMeasure());
  ASSERT_EQ(measure.Notes.size(), 1u);
  EXPECT_EQ(measure.Notes.front()->Value, 32) << "a quarter";
  EXPECT_TRUE(Editor().Modified());
  // The screenshots only record the window and the page; they check nothing.
  nv::editor::SaveShot(Editor().grab().toImage(), "document_window_tools");
  nv::editor::SaveShot(page_.grab().toImage(), "document_window_notes_page");

  // One undo step removes the inserted note, so the insertion counted as a single step.
  Score().Undo(1);
  EXPECT_EQ(NoteCount(), 0);
}

TEST_F(DocumentWindowTools, TheGridShowsTheLoadedStavesAndAVolumeTypedThereIsUndoable) {
  // OpenDocument returns an empty string when it succeeds, and that is what the assert expects.
  ASSERT_EQ(Editor().OpenDocument(ScoreFile("grid.sfd", 2)), "");
  TECInstrument& staff = *Score().GetInstrumentAt(0);
  // One staff with its one row; the names are read-only.
  ASSERT_EQ(Grid().RowCount(), 1 + 2);
  TECRow& row = *staff.GetRow(0);
  const int before = row.Volume();
  // The stored volume must differ from 80, so the typed value is visible as a change.
  ASSERT_NE(before, 80);
  // Column 4 is the one the test types the volume into and reads it back from.
  TypeIntoGrid(4, GridRowOf(&row), "80");
  EXPECT_EQ(row.Volume(), 80);
  EXPECT_TRUE(Editor().Modified());
  Score().Undo(1);
  EXPECT_EQ(row.Volume(), before);
  // After the undo, the cell shows the old value again, with a negative volume shown as "--".
  EXPECT_EQ(Grid().CellText(4, GridRowOf(&row)).toStdString(), before < 0 ? "--" : std::to_string(before));
}

TEST_F(DocumentWindowTools, TheStaffChosenInTheGridIsTheOneTheMoveCommandsRead) {
  TECInstrument& second = *Score().AddInstrument();
  // A click in column 0 of the new staff's row selects it, and the move commands then read that
  // selection.
  QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().CellRect(0, GridRowOf(&second)).center());
  EXPECT_TRUE(registry_.IsEnabled("tracks.move_up"));
  // The staff just added is last, so it cannot move down.
  EXPECT_FALSE(registry_.IsEnabled("tracks.move_down")) << "the last staff";
  ASSERT_TRUE(registry_.Run("tracks.move_up"));
  // After moving up, it sits at index 0.
  EXPECT_EQ(Score().GetInstrumentAt(0), &second);
}

TEST_F(DocumentWindowTools, TheGridMenuRunsTheDocumentWindowsCommands) {
  Grid().OpenMenu({10, 10});
  ASSERT_NE(Grid().Menu(), nullptr);
  QStringList texts;
  // Separators are skipped because only the captions of the actions are compared.
  for (const QAction* action : Grid().Menu()->actions())
    if (!action->isSeparator()) texts << action->text();
  // Every command of the window's own is found under the grid's spelling.
  for (const char* caption : {"Move up", "Move down", "Add music staff", "Delete music staff", "Add row",
                              "Duplicate row", "Delete row", "Mute all", "Play all"})
    EXPECT_TRUE(texts.contains(caption)) << caption;
  // The menu is closed so that it does not stay open into the tests that follow.
  Grid().Menu()->close();
}

TEST_F(DocumentWindowTools, ARightClickOpensTheScoreMenuWithTheRegisteredItems) {
  int pasted = 0;
  // Only paste is registered; its handler counts how often it runs.
  registry_.Add({"edit.paste", "Paste", 0, {}, [&](const auto&) { ++pasted; }, {}, {}});
  nv::widgets::ScoreControl& control = Editor().ScoreView();
  const QPoint point(300, 100);
  // The mouse click alone is not checked for opening the menu; the explicit request below is what
  // the menu opens on.
  QTest::mouseClick(&control, Qt::RightButton, {}, point);
  // The window system's menu request that follows a right click.
  QContextMenuEvent request(QContextMenuEvent::Mouse, point, control.mapToGlobal(point));
  QApplication::sendEvent(&control, &request);
  nv::editor::TECScoreMenu& menu = Editor().ScoreMenu();
  ASSERT_TRUE(menu.isVisible());
  QAction* paste = menu.ActionOf("edit.paste");
  ASSERT_NE(paste, nullptr);
  // The menu holds only registered commands, so asking for cut returns null.
  EXPECT_EQ(menu.ActionOf("edit.cut"), nullptr) << "not registered, left out";
  // Triggering the action runs the registered handler once.
  paste->trigger();
  EXPECT_EQ(pasted, 1);
  menu.close();
}

// --- the panes below the score -----------------------------------------------------------

TEST_F(DocumentWindowTools, TheVelocityPaneReplacesThePianoRollBelowTheSplitterAndClosesAgain) {
  ASSERT_EQ(Editor().OpenDocument(ScoreFile("panes.sfd", 2)), "");
  // The sequence pane is shown first, so the velocity pane is seen replacing it.
  Editor().ShowSequenceMap();
  ASSERT_NE(Editor().SequencePane(), nullptr);
  EXPECT_EQ(Editor().SequencePane()->Items().Items().size(), 8u);
  EXPECT_EQ(Score().VelocityMode(), 0);

  Editor().ShowVelocityMap();
  // Showing the velocity map removes the sequence pane, and the score's velocity mode goes from 0
  // to 1.
  EXPECT_EQ(Editor().SequencePane(), nullptr);
  nv::editor::TECMusicVelocity* velocity = Editor().VelocityPane();
  ASSERT_NE(velocity, nullptr);
  EXPECT_EQ(velocity->Items().Items().size(), 8u);
  EXPECT_EQ(Score().VelocityMode(), 1);
  EXPECT_TRUE(velocity->isVisible());
  EXPECT_TRUE(Editor().findChild<QFrame*>("PVelocity")->isVisible());
  EXPECT_FALSE(Editor().findChild<QFrame*>("PSequence")->isVisible());
  // The pane lies below the score, the splitter's handle between them.
  QApplication::processEvents();
  const QPoint paneTop = velocity->mapTo(&Editor(), QPoint(0, 0));
  const QPoint scoreBottom = Editor().ScoreView().mapTo(&Editor(), QPoint(0, Editor().ScoreView().height()));
  EXPECT_GT(paneTop.y(), scoreBottom.y());
  EXPECT_GE(velocity->height(), 100);

  // The close button removes the pane, puts the mode back to 0 and hides the pane's frame.
  QTest::mouseClick(Editor().findChild<QToolButton*>("SBCloseVelocity"), Qt::LeftButton);
  EXPECT_EQ(Editor().VelocityPane(), nullptr);
  EXPECT_EQ(Score().VelocityMode(), 0);
  EXPECT_FALSE(Editor().findChild<QFrame*>("PVelocity")->isVisible());
}

TEST_F(DocumentWindowTools, AVelocityButtonClickedStepsOnceAndHeldRepeatsOnTheTimer) {
  ASSERT_EQ(Editor().OpenDocument(ScoreFile("velocity.sfd", 1)), "");
  Editor().ShowVelocityMap();
  nv::editor::TECMusicVelocity& pane = *Editor().VelocityPane();
  const nv::editor::RowItem& first = pane.Items().Items()[0];
  // The click lands inside the first bar, 2 px above its bottom, and chooses that bar's note for
  // the buttons.
  QTest::mouseClick(&pane, Qt::LeftButton, {}, QPoint(first.Whole.Left + 1, first.Whole.Bottom - 2));
  // Each edit records the measure anew: the note is read from the score each time.
  const auto velocity = [this] { return Score().CurrentInstrument()->GetActiveRow()->GetMeasure(0)->Notes[0]->Velocity; };
  const int start = velocity();
  QToolButton* plus = Editor().findChild<QToolButton*>("SBIncVelocity");

  // A plain click steps once and leaves no timer running.
  QTest::mouseClick(plus, Qt::LeftButton);
  EXPECT_EQ(velocity(), start + 1);
  EXPECT_FALSE(clickTimer_.Running());

  QTest::mousePress(plus, Qt::LeftButton);
  // The stepped timer is advanced by 350 ms while the button is held. Together with the press,
  // that makes 3 more steps, from start + 1 to start + 4.
  clickTimer_.Advance(350);
  QTest::mouseRelease(plus, Qt::LeftButton);
  EXPECT_EQ(velocity(), start + 4);
  // Releasing stops the repeat, so the timer is not left running.
  EXPECT_FALSE(clickTimer_.Running());
  // The click is one undo step and the hold another, however many steps it made.
  Score().Undo(1);
  EXPECT_EQ(velocity(), start + 1);
  Score().Undo(1);
  EXPECT_EQ(velocity(), start);
}

// One press-and-hold of a pane's step, by its button or its key, is one undo
// step; the click before it stays a step of its own, and a hold that changes
// nothing makes none.
TEST_F(DocumentWindowTools, OnePressAndHoldOfAPaneStepIsOneUndoStep) {
  ASSERT_EQ(Editor().OpenDocument(ScoreFile("hold.sfd", 1)), "");
  const auto note = [this]() -> TECNote& { return *Score().CurrentInstrument()->GetActiveRow()->GetMeasure(0)->Notes[0]; };
  const auto button = [this](const char* name) { return Editor().findChild<QToolButton*>(name); };
  // Held for 2 s on the pane timer.
  const auto holdButton = [&](const char* name) {
    QTest::mousePress(button(name), Qt::LeftButton);
    clickTimer_.Advance(2000);
    QTest::mouseRelease(button(name), Qt::LeftButton);
  };
  // Held until the keyboard has repeated it 19 times.
  const auto holdKey = [](QWidget& pane, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The first press is marked as not repeated and the remaining 19 as auto-repeat; the single
    // release afterwards ends the hold.
    for (int i = 0; i < 20; ++i) {
      QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), i > 0);
      QApplication::sendEvent(&pane, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&pane, &release);
  };
  // Both values are read through note() on every call, so they always reflect the current score.
  const auto velocity = [&] { return static_cast<int>(note().Velocity); };
  const auto length = [&] { return static_cast<int>(note().SoundingLength); };
  // Each row pairs a gesture with the pane it needs (roll chooses the piano roll), the button
  // clicked first, the value it changes and the least rise the hold must make.
  struct Hold {
    const char* what;
    bool roll;
    const char* plus;
    std::function<void(QWidget& pane)> hold;
    std::function<int()> value;
    int atLeast;
  };
  // The velocity rows must rise by at least 10 and the length rows by at least 2, by either the
  // button or Alt with an arrow key.
  const Hold holds[] = {
      {"velocity +", false, "SBIncVelocity", [&](QWidget&) { holdButton("SBIncVelocity"); }, velocity, 10},
      {"Alt+Up", false, "SBIncVelocity", [&](QWidget& pane) { holdKey(pane, Qt::Key_Up, Qt::AltModifier); }, velocity,
       10},
      {"roll +", true, "SBIncSize", [&](QWidget&) { holdButton("SBIncSize"); }, length, 2},
      {"Alt+Right", true, "SBIncSize", [&](QWidget& pane) { holdKey(pane, Qt::Key_Right, Qt::AltModifier); }, length,
       2},
  };
  for (const Hold& row : holds) {
    // Every row starts from velocity 60 and sounding length 0, and DoChanged tells the score about
    // this direct change.
    note().Velocity = 60;
    note().SoundingLength = 0;
    Score().DoChanged();
    // Each menu entry shows its pane, or hides it when it is shown.
    if (row.roll && Editor().SequencePane() == nullptr) Editor().ShowSequenceMap();
    if (!row.roll && Editor().VelocityPane() == nullptr) Editor().ShowVelocityMap();
    QWidget& pane = row.roll ? static_cast<QWidget&>(*Editor().SequencePane()) : *Editor().VelocityPane();
    // The same Home key press goes to the pane before each row is measured.
    QTest::keyClick(&pane, Qt::Key_Home);
    const int start = row.value();
    const int steps = Score().UndoCount();
    QTest::mouseClick(button(row.plus), Qt::LeftButton);
    const int clicked = row.value();
    // The click must change the value on its own, so that it can be told apart from the hold when
    // undoing.
    ASSERT_NE(clicked, start) << row.what;
    row.hold(pane);
    EXPECT_GE(row.value() - clicked, row.atLeast) << row.what;
    // Exactly two undo steps result, one for the click and one for the whole hold, however many
    // repeats the hold made.
    EXPECT_EQ(Score().UndoCount(), steps + 2) << row.what;
    Score().Undo(1);
    EXPECT_EQ(row.value(), clicked) << row.what;
    Score().Undo(1);
    EXPECT_EQ(row.value(), start) << row.what;
  }

  // The velocity starts at 127 here, and the test expects the held plus button to leave it there.
  note().Velocity = 127;
  Score().DoChanged();
  if (Editor().VelocityPane() == nullptr) Editor().ShowVelocityMap();
  QTest::keyClick(Editor().VelocityPane(), Qt::Key_Home);
  const int steps = Score().UndoCount();
  holdButton("SBIncVelocity");
  EXPECT_EQ(velocity(), 127);
  // A hold that changes nothing adds no undo step.
  EXPECT_EQ(Score().UndoCount(), steps);
}

// The design page's text and picture tools place one object on a click into
// the staff, whether the reset button is up or down (down: the pointer is
// chosen again afterwards).
TEST_F(DocumentWindowTools, TheTextAndPictureToolsPlaceOneObjectWithTheResetButtonUpOrDown) {
  ASSERT_EQ(Editor().OpenDocument(ScoreFile("design.sfd", 2)), "");
  tools_.SetActivePage(nv::document::ToolPage::Design);
  // The design pointer is pressed before the scan, so the probing clicks place no object while
  // they look for the staff.
  tools_.Press("CBPointDesign");
  const std::optional<QPoint> staff = ClickOnStaff(Editor());
  ASSERT_TRUE(staff);
  // The image dialog is given a picture to return, so the image tool has something to place.
  dialogs_.Image.Picture = {1, 2, 3};
  struct Place {
    const char* tool;
    bool reset;
  };
  // Each tool is run with the reset button both up and down.
  for (const Place& row : {Place{"CBText", false}, Place{"CBText", true}, Place{"CBImage", false}, Place{"CBImage", true}}) {
    const std::string what = std::string(row.tool) + (row.reset ? " with reset" : "");
    tools_.SetDown("CBResetDesign", row.reset);
    tools_.Press(row.tool);
    const int opened = dialogs_.Opened;
    const int steps = Score().UndoCount();
    const int objects = Score().CurrentInstrument()->TextsRow().Count();
    // Every case clicks the same staff point found above.
    QTest::mouseClick(&Editor().ScoreView(), Qt::LeftButton, {}, *staff);
    EXPECT_EQ(dialogs_.Opened, opened + 1) << what;
    EXPECT_EQ(Score().CurrentInstrument()->TextsRow().Count(), objects + 1) << what;
    EXPECT_EQ(Score().UndoCount(), steps + 1) << what;
    // With reset down, the pointer is chosen again after the placement; with it up, the tool stays
    // pressed.
    EXPECT_EQ(tools_.IsDown("CBPointDesign"), row.reset) << what;
    EXPECT_EQ(tools_.IsDown(row.tool), !row.reset) << what;
  }
}

// A comment aligned to notes with no note after the cursor says why nothing
// was added, and makes no undo step.
TEST_F(DocumentWindowTools, ACommentAlignedToNotesWithNoNoteAfterTheCursorSaysSo) {
  ASSERT_EQ(Editor().OpenDocument(ScoreFile("comment.sfd", 1)), "");
  // The notes of measure 0 are removed directly, and DoChanged reports the change, so no note
  // follows the cursor.
  Score().CurrentInstrument()->GetActiveRow()->GetMeasure(0)->Notes.clear();
  Score().DoChanged();
  tools_.SetActivePage(nv::document::ToolPage::Design);
  tools_.Press("CBComment");
  dialogs_.TextAlignToNotes = true;
  const int steps = Score().UndoCount();
  // The prompt's record is emptied, so only the message from this click is compared.
  prompt_.Shown.clear();
  ASSERT_TRUE(ClickOnStaff(Editor()));
  EXPECT_EQ(dialogs_.Opened, 1);
  EXPECT_EQ(prompt_.Shown, std::vector<std::string>{"text 5: text 44"});
  // Nothing was added, so the undo count stays the same and measure 0 holds no items.
  EXPECT_EQ(Score().UndoCount(), steps);
  EXPECT_TRUE(Score().CurrentInstrument()->GetActiveRow()->GetMeasure(0)->Items.empty());
}

TEST_F(DocumentWindowTools, TheWheelStepsThePressedNoteValueAndWithoutOneScrollsTheScore) {
  const auto wheel = [this](int delta) {
    // Each call sends one wheel event at view point (100, 100) with angle delta (0, delta); 120 is
    // one notch of a standard wheel.
    QWheelEvent event(QPointF(100, 100), Editor().ScoreView().mapToGlobal(QPointF(100, 100)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Editor().ScoreView(), &event);
  };
  tools_.Press("CBNote64");
  // As checked here, a notch of -120 from CBNote64 leads to CBNote, a notch of +120 returns to
  // CBNote64, and another notch of +120 gives CBNote32.
  wheel(-120);
  EXPECT_TRUE(tools_.IsDown("CBNote"));
  wheel(120);
  EXPECT_TRUE(tools_.IsDown("CBNote64"));
  wheel(120);
  EXPECT_TRUE(tools_.IsDown("CBNote32"));
  tools_.Release("CBNote32");
  tools_.Press("CBPause4");
  wheel(-120);
  // For rests, a notch of -120 from CBPause4 gives CBPause8.
  EXPECT_TRUE(tools_.IsDown("CBPause8"));
  tools_.Release("CBPause8");
  // With no value button down, a notch must leave the pressed buttons unchanged.
  const std::vector<std::string_view> before = tools_.DownButtons();
  wheel(-120);
  EXPECT_EQ(tools_.DownButtons(), before);
}

TEST_F(DocumentWindowTools, AClickIntoThePianoRollPlacesTheNoteOfThePressedValueThere) {
  ASSERT_EQ(Editor().OpenDocument(ScoreFile("roll.sfd", 2)), "");
  tools_.Press("CBNote8");
  // The sequence note length of 16 is set after the eighth is pressed, and the test then expects a
  // note of length 16.
  Editor().SetSequenceNoteLength(16);
  Editor().ShowSequenceMap();
  nv::editor::TECMusicSequence& roll = *Editor().SequencePane();
  roll.resize(600, 300);
  const int before = NoteCount();
  // The top row is key 108 (C9): at the pane's top left of measure 1.
  roll.VerticalBar().setValue(0);
  roll.HorizontalBar().setValue(0);
  // Tick 32 of measure 1 is drawn from 2 x 32 + 1 right of its left edge; the click reads 4 px left of the mouse.
  const int x = roll.Items().Measures()[1].Left + 2 * 32 + 1 + 4;
  QTest::mouseClick(&roll, Qt::LeftButton, {}, QPoint(x, 5));
  ASSERT_EQ(NoteCount(), before + 1);
  EXPECT_EQ(Score().CursorMeasure(), 1);
  const TECMeasure& measure = *Score().CurrentInstrument()->GetActiveRow()->GetMeasure(1);
  // The new note is found by its octave of 9, because the file's notes lie lower.
  const auto added = std::ranges::find_if(measure.Notes, [](const auto& n) { return n->Octave == 9; });
  ASSERT_NE(added, measure.Notes.end());
  EXPECT_EQ((*added)->Length, 16);
  EXPECT_EQ((*added)->Start, 32);
  ASSERT_EQ(Score().Selection.size(), 1u);
  // The selection holds only the added note.
  EXPECT_EQ(Score().Selection[0].Elements, std::vector<TECElement*>{added->get()});
}

TEST_F(DocumentWindowTools, TheScoreAsksTheSettingsForDynamics) {
  settings_.Staccato = 1;
  // For code 109, the result follows settings_.Staccato: 1 gives 1, and 4 gives 8.
  EXPECT_EQ(Score().OnGetDinamics(nullptr, 109), 1);
  settings_.Staccato = 4;
  EXPECT_EQ(Score().OnGetDinamics(nullptr, 109), 8);
  EXPECT_EQ(Score().OnGetDinamics(nullptr, 166), 84);
  EXPECT_EQ(Score().OnGetDinamics(nullptr, 200), 64);
}

TEST_F(DocumentWindowTools, TheTracksButtonsFollowTheGridsRoom) {
  QToolButton* hide = Editor().findChild<QToolButton*>("SBHideInstruments");
  QToolButton* show = Editor().findChild<QToolButton*>("SBShowInstruments");
  // At the start, only the hide button is visible. Each click swaps the two buttons over.
  EXPECT_TRUE(hide->isVisible());
  EXPECT_FALSE(show->isVisible());
  QTest::mouseClick(hide, Qt::LeftButton);
  EXPECT_FALSE(hide->isVisible());
  EXPECT_TRUE(show->isVisible());
  QTest::mouseClick(show, Qt::LeftButton);
  EXPECT_TRUE(hide->isVisible());
}

// --- element editors ---------------------------------------------------------------------

struct CountingReporter : nv::document::ErrorReporter {
  void Report(const std::string& id, const std::exception& error) override {
    Reports.push_back(id + ": " + error.what());
  }
  std::vector<std::string> Reports;
};

TEST_F(DocumentWindowTools, ADoubleClickOnATextOpensItsEditorAndWhatTheDialogRaisesIsShownOnce) {
  CountingReporter reporter;
  // The reporter is registered for this test only and removed again at the end.
  registry_.SetReporter(&reporter);
  Score().AddPageText(100, 80, 0, 0, 20, "Arial", {"Trio"});
  Score().SelectAllTexts();
  const auto doubleClick = [this] {
    // The double click is sent as a document notice at page point (110, 90), inside the text
    // placed at (100, 80).
    Editor().Document().Notices().MouseDown(TECMouseButton::mbLeft, ssLeft | ssDouble, 110, 90);
  };
  doubleClick();
  EXPECT_EQ(dialogs_.Opened, 1);
  TECMusicScore::TextProperties text;
  ASSERT_TRUE(Score().GetSelectedText(61, text));
  // The fake dialog returns "dolce", and the selected text now holds it.
  EXPECT_EQ(text.Lines, std::vector<std::string>{"dolce"});

  // A snapshot of the whole score taken here shows that the failed edit changed nothing.
  const SavedScore before(Score());
  // With Raise set, the fake dialog throws, and the error must reach the reporter exactly once.
  dialogs_.Raise = true;
  doubleClick();
  ASSERT_EQ(reporter.Reports.size(), 1u);
  EXPECT_EQ(reporter.Reports[0], "element.edit_text: the dialog failed");
  EXPECT_EQ(SavedScore(Score()), before);

  // The right button opens nothing.
  Editor().Document().Notices().MouseDown(TECMouseButton::mbRight, ssRight | ssDouble, 110, 90);
  // The count stays at 2, made by the two left double clicks only.
  EXPECT_EQ(dialogs_.Opened, 2);
  registry_.SetReporter(nullptr);
}

TEST_F(DocumentWindowTools, OneClickOnThePageWithTheTextToolPlacesOneText) {
  tools_.SetActivePage(nv::document::ToolPage::Design);
  tools_.Press("CBText");
  nv::widgets::ScoreControl& view = Editor().ScoreView();
  // The click lands in the middle of the view, one third of the way down its height.
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(view.width() / 2, view.height() / 3));
  EXPECT_EQ(dialogs_.Opened, 1);
  Score().SelectAllTexts();
  ASSERT_EQ(Score().Selection.size(), 1u);
  // Exactly one text is in the score afterwards, so a single click did not place two.
  EXPECT_EQ(Score().Selection[0].Elements.size(), 1u);
  TECMusicScore::TextProperties text;
  ASSERT_TRUE(Score().GetSelectedText(61, text));
  EXPECT_EQ(text.Lines, std::vector<std::string>{"dolce"});
}

TEST_F(DocumentWindowTools, TheScoreMenusSixtyFourthPressesTheRestValueWhenNoNoteValueIsDown) {
  tools_.SetActivePage(nv::document::ToolPage::Notes);
  // With no note value down, the command presses the 64th rest and shows itself checked.
  ASSERT_TRUE(registry_.Run("duration.64th"));
  EXPECT_TRUE(tools_.IsDown("CBPause64"));
  EXPECT_EQ(registry_.IsChecked("duration.64th"), true);
  // Once a note value is down, the same command presses the 64th note instead.
  tools_.Press("CBNote4");
  ASSERT_TRUE(registry_.Run("duration.64th"));
  EXPECT_TRUE(tools_.IsDown("CBNote64"));
}

// --- what the panes show ------------------------------------------------------------------

// Two staves, the second with two rows of which one is muted; the first
// row of four measures with performed lengths and offsets and a velocity
// ramp. Shots of the window, the piano roll and the velocity view, each
// focused and not, go where NOTAVISTRA_SCREENSHOTS points.
TEST_F(DocumentWindowTools, ThePanesShowTheActiveRowsNotesAndTheSelectionInTheFocusColour) {
  ASSERT_EQ(Editor().OpenDocument(ScoreFile("shots.sfd", 4)), "");
  TECMusicScore& score = Score();
  TECInstrument& strings = *score.AddInstrument();
  strings.SetName("Strings");
  while (strings.GetRowCount() < 2) strings.AddRow(true);
  strings.GetRow(1)->SetMute(true);
  // The first staff is made active, so that row below is the shots file's row.
  score.SetActiveInstrument(0);
  TECRow& row = *score.CurrentInstrument()->GetActiveRow();
  int n = 0;
  for (int m = 0; m < row.MeasureCount(); ++m)
    for (const auto& note : row.GetMeasure(m)->Notes) {
      // Velocities climb by 7 from 10. For note n = 18, both offset rules below match, and the
      // later one leaves StartOffset at 0x80 | 8.
      note->Velocity = static_cast<std::uint8_t>(10 + 7 * n);
      if (n % 3 == 1) note->SoundingLength = 20;
      if (n % 4 == 2) note->StartOffset = 6;
      if (n % 5 == 3) note->StartOffset = 0x80 | 8;
      ++n;
    }
  // DoChanged reports the direct edits above to the score before the panes draw them.
  score.DoChanged();
  Editor().resize(1000, 640);
  // The window is made active, so focus given to a pane shows in the shots.
  QApplication::setActiveWindow(&Editor());

  Editor().ShowSequenceMap();
  nv::editor::TECMusicSequence& roll = *Editor().SequencePane();
  // The first measures and C5 in view: the fixture's notes rise from it.
  roll.VerticalBar().setValue(roll.Layout().BandBottom(60) - roll.Viewport().height() + 40);
  roll.HorizontalBar().setValue(0);
  roll.setFocus();
  QApplication::processEvents();
  nv::editor::Shot(Editor(), "window_piano_roll");
  nv::editor::Shot(roll, "piano_roll_focused");
  // Moving focus to the score view gives the unfocused look of the roll.
  Editor().ScoreView().setFocus();
  QApplication::processEvents();
  nv::editor::Shot(roll, "piano_roll_unfocused");
  const QImage roll2 = roll.grab().toImage();
  nv::editor::SaveShot(roll2.scaled(roll2.size() * 2), "piano_roll_unfocused_x2");

  Editor().ShowVelocityMap();
  nv::editor::TECMusicVelocity& view = *Editor().VelocityPane();
  const nv::editor::RowItem& third = view.Items().Items()[2];
  // A click on the third bar and a shift-click on the tenth select items 2 to 9.
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(third.Whole.Left + 1, third.Whole.Bottom - 3));
  QTest::mouseClick(&view, Qt::LeftButton, Qt::ShiftModifier,
                    QPoint(view.Items().Items()[9].Whole.Left + 1, view.Items().Items()[9].Whole.Bottom - 3));
  // Activation is set again before focusing, and the assert below confirms the focus took.
  QApplication::setActiveWindow(&Editor());
  view.setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(view.hasFocus());
  nv::editor::Shot(Editor(), "window_velocity");
  const QImage focused = nv::editor::Shot(view, "velocity_focused");
  const QPoint inBar(view.Items().Items()[5].Whole.Left + 2, view.Items().Items()[5].Whole.Bottom - 3);
  // Bar 5 lies inside the selection and is drawn red while the pane has focus, then grey without
  // it.
  EXPECT_EQ(focused.pixelColor(inBar), QColor(Qt::red));
  Editor().ScoreView().setFocus();
  QApplication::processEvents();
  const QImage unfocused = nv::editor::Shot(view, "velocity_unfocused");
  EXPECT_EQ(unfocused.pixelColor(inBar), QColor(0x80, 0x80, 0x80));
  nv::editor::SaveShot(unfocused.scaled(unfocused.size() * 2), "velocity_unfocused_x2");
  // A bar not selected stays blue.
  const QPoint plain(view.Items().Items()[12].Whole.Left + 2, view.Items().Items()[12].Whole.Bottom - 3);
  // Item 12 lies outside the selection.
  EXPECT_EQ(unfocused.pixelColor(plain), QColor(Qt::blue));
}

}  // namespace
