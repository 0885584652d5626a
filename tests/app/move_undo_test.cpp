// Moves of rows, staves and page objects through the main window are steps
// of their own: the edits made before a move still undo and redo, each to
// the bytes its position had.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "app/music_editor_page.h"
#include "editor/tracks_grid.h"
#include "editor/tracks_model.h"
#include "model/instrument.h"
#include "model/row.h"
#include "program_module_fixture.h"
#include "support/saved_score.h"
#include "widgets/logic/property_tree.h"

namespace {

using MoveUndo = ProgramModuleTest;

// Two staves, the first of two rows; every row holds a note of its own.
void WriteStaves(const fs::path& path) {
  auto score = score_builder::MakeScore(2, 2);
  TECRow* lower = score->GetInstrumentAt(0)->AppendRow();
  lower->AddMeasure();
  lower->AddMeasure();
  score_builder::AddNote(*score->GetInstrumentAt(0)->GetRow(0)->GetMeasure(0), 1, 5, 32, 96);
  score_builder::AddNote(*lower->GetMeasure(0), 3, 4, 64, 0);
  score_builder::AddNote(*score->GetInstrumentAt(1)->GetRow(0)->GetMeasure(1), 5, 4, 32, 0);
  score->SaveToFile(path.string());
}

// One row of the table: what the user does before the move (an edit, which
// records a step, after anything that records none, such as a choice in
// the grid), and the move itself.
struct MoveCase {
  const char* what;
  std::function<void()> edit;
  std::function<void()> move;
};

TEST_F(MoveUndo, EachMoveIsOneStepAndTheEditBeforeItStillUndoesAndRedoes) {
  const fs::path file = root_ / "moves.sfd";
  WriteStaves(file);
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = OpenShown(window, file);
  ASSERT_TRUE(Activated(window));
  nv::widgets::ScoreControl& view = Editor(window).ScoreView();
  nv::editor::TECTracksGrid& grid = Editor(window).TracksGrid();

  const auto keys = [&](std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> chords) {
    view.setFocus();
    for (const auto& [key, modifiers] : chords) QTest::keyClick(&view, key, modifiers);
    Settle();
  };
  // Enter and 3 on the notes page: a quarter note at the cursor of the
  // active row.
  const auto enterNote = [&] {
    ASSERT_TRUE(window.Commands().Run("tools.notes"));
    keys({{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_3, Qt::NoModifier}});
  };
  // A click on the grid's line of a staff or row, which makes it the
  // active one.
  const auto choose = [&](const TECModelObject* stave) {
    const nv::widgets::TECPropertyNode* node = grid.Model().NodeOf(stave);
    ASSERT_NE(node, nullptr);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(0, node->Row()).center());
    Settle();
  };
  const auto gridMenu = [&](const char* id) {
    grid.OpenMenu(grid.mapToGlobal(QPoint(10, 10)));
    ASSERT_NE(grid.Menu(), nullptr);
    QAction* entry = nullptr;
    for (QAction* action : grid.Menu()->actions())
      if (action->objectName() == id) entry = action;
    ASSERT_NE(entry, nullptr) << id;
    ASSERT_TRUE(entry->isEnabled()) << id;
    entry->trigger();
    grid.Menu()->close();
    Settle();
  };
  const auto drag = [&](QPoint from, QPoint to) {
    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    QTest::mouseMove(&view, (from + to) / 2);
    QTest::mouseMove(&view, to);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    Settle();
  };
  // A filled rectangle drawn on the design page; the pointer tool's click
  // chooses the first one drawn, at its corner none of the others covers.
  const auto drawRectangle = [&](QPoint from) {
    // A second press would put the tool down again.
    if (!window.findChild<nv::widgets::TECCharButton*>("CBFillRectangle")->Down()) PressButton(window, "CBFillRectangle");
    drag(from, from + QPoint(60, 50));
  };
  const auto arrangeFirst = [&](const char* button) {
    PressButton(window, "CBPointDesign");
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(205, 205));
    Settle();
    PressButton(window, button);
    Settle();
  };
  const auto upperStaff = [&] { return score.GetInstrumentAt(0); };

  const MoveCase cases[] = {
      {"Send to back orders the page objects", [&] { drawRectangle({230, 230}); },
       [&] { arrangeFirst("CBSnToBack"); }},
      {"Bring to front orders them again", [&] { drawRectangle({260, 260}); }, [&] { arrangeFirst("CBBrToFront"); }},
      // The score opens on its last row.
      {"Ctrl+Shift+Up moves the row up", enterNote, [&] { keys({{Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier}}); }},
      {"Ctrl+Shift+Down moves it down", enterNote, [&] { keys({{Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier}}); }},
      {"the grid's Move down moves a row",
       [&] {
         choose(upperStaff()->GetRow(0));
         enterNote();
       },
       [&] { gridMenu("tracks.move_down"); }},
      {"the grid's Move up moves a staff",
       [&] {
         choose(score.GetInstrumentAt(1));
         enterNote();
       },
       [&] { gridMenu("tracks.move_up"); }},
  };
  // The page object the first two rows arrange is there before them.
  ASSERT_TRUE(window.Commands().Run("tools.design"));
  drawRectangle({200, 200});
  const auto undo = [&] { keys({{Qt::Key_Z, Qt::ControlModifier}}); };
  const auto redo = [&] { keys({{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}}); };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    const SavedScore before(score);
    const int steps = score.UndoCount();
    c.edit();
    const SavedScore edited(score);
    ASSERT_EQ(score.UndoCount(), steps + 1);
    c.move();
    const SavedScore moved(score);
    ASSERT_EQ(score.UndoCount(), steps + 2) << "the move is one step";
    ASSERT_FALSE(moved == edited) << "the move changed the order";
    undo();
    EXPECT_EQ(SavedScore(score), edited) << "Ctrl+Z takes the move back";
    undo();
    EXPECT_EQ(SavedScore(score), before) << "a second Ctrl+Z takes the edit back";
    redo();
    EXPECT_EQ(SavedScore(score), edited) << "redo does the edit again";
    redo();
    EXPECT_EQ(SavedScore(score), moved) << "and the move";
    ASSERT_EQ(score.RedoCount(), 0);
  }
}

}  // namespace
