// Escape pressed where the caret stands in the dialogs the main window and
// its document window open: it closes the dialog as Cancel does, unless a
// field's drop-down is open, which it closes alone.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <string>

#include "app/music_editor_page.h"
#include "editor/music_editor.h"
#include "modal_answer.h"
#include "program_module_fixture.h"
#include "support/saved_score.h"
#include "support/window_waits.h"
#include "widgets/char_button.h"
#include "widgets/command_actions.h"
#include "widgets/field_grid.h"
#include "widgets/page_control.h"
#include "widgets/score_control.h"
#include "widgets/typed_editor.h"

namespace {

// Adds a service set that uses the program's own dialogs, for the drum map tests.
class DialogEscapeTest : public ProgramModuleTest {
 protected:
  // The program's own dialogs and its library folder (the drum map's file).
  nv::app::ProgramServices OwnDialogs() {
    nv::app::ProgramServices services = Services();
    services.dialogs = nullptr;
    // The library folder lies under the test root, where the drum map's file must already exist.
    services.libraryFolder = (root_ / "library").string();
    return services;
  }
};

// Escape on the widget that has the focus; whether the dialog closed.
bool EscapeCloses(QDialog& dialog) {
  QWidget* focus = QApplication::focusWidget();
  EXPECT_NE(focus, nullptr);
  // When nothing has the focus, the failure is recorded and the key goes to the dialog itself; the
  // result is whether the dialog hid.
  if (focus == nullptr) focus = &dialog;
  QTest::keyClick(focus, Qt::Key_Escape);
  return !dialog.isVisible();
}

// A click on a cell of a grid: its in-place editor takes the caret.
nv::widgets::TECEditor* ClickCell(QDialog& dialog, int column, int row) {
  // Returns null when the dialog has no SGDrumMap grid, so the caller's ASSERT stops there.
  auto* grid = dialog.findChild<nv::widgets::FieldGrid*>(QStringLiteral("SGDrumMap"));
  EXPECT_NE(grid, nullptr);
  if (grid == nullptr) return nullptr;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(column, row).center());
  EXPECT_EQ(QApplication::focusWidget(), &grid->Editor());
  return &grid->Editor();
}

TEST_F(DialogEscapeTest, EscapeInTheTempoFieldClosesTheDialogAndAnOpenCalculatorFirst) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = OpenWritten(window, "tempo.sfd");
  PressButton(window, "CBTempo");
  const SavedScore before(score);
  const int steps = score.UndoCount();

  bool closed = false;
  bool enterKeptItOpen = false;
  {
    ModalAnswer answer([&](QDialog& dialog) {
      auto* tempo = dialog.findChild<nv::widgets::TECEditor*>(QStringLiteral("ETempo"));
      ASSERT_NE(tempo, nullptr);
      // Clicking near the left edge, at mid height, puts the caret into the tempo field.
      QTest::mouseClick(tempo, Qt::LeftButton, {}, QPoint(4, tempo->height() / 2));
      ASSERT_TRUE(tempo->hasFocus());
      // Enter selects the whole number and deselects it, and presses no button.
      const bool selected = tempo->hasSelectedText();
      QTest::keyClick(tempo, Qt::Key_Return);
      // True only if the dialog is still open and Enter flipped the field's selection.
      enterKeptItOpen = dialog.isVisible() && tempo->hasSelectedText() != selected;
      closed = EscapeCloses(dialog);
    });
    ClickFirstStaff(window, score);
    ASSERT_TRUE(answer.Answered()) << "the click opened no dialog";
  }
  EXPECT_TRUE(enterKeptItOpen);
  EXPECT_TRUE(closed) << "Escape in the tempo field";

  bool calculatorClosedAlone = false;
  closed = false;
  {
    ModalAnswer answer([&](QDialog& dialog) {
      auto* tempo = dialog.findChild<nv::widgets::TECEditor*>(QStringLiteral("ETempo"));
      ASSERT_NE(tempo, nullptr);
      QTest::mouseClick(tempo, Qt::LeftButton, {}, QPoint(4, tempo->height() / 2));
      QTest::keyClick(tempo, Qt::Key_Down, Qt::AltModifier);
      ASSERT_TRUE(tempo->ListVisible()) << "Alt+Down opens the calculator";
      // The first Escape goes to whatever took the focus with the calculator open, and must close
      // only the calculator.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      calculatorClosedAlone = !tempo->ListVisible() && dialog.isVisible();
      closed = EscapeCloses(dialog);
    });
    ClickFirstStaff(window, score);
    ASSERT_TRUE(answer.Answered()) << "the second click opened no dialog";
  }
  EXPECT_TRUE(calculatorClosedAlone);
  EXPECT_TRUE(closed) << "the second Escape";
  // Neither dialog left a tempo mark or an undo step.
  EXPECT_EQ(SavedScore(score), before) << "no tempo mark";
  EXPECT_EQ(score.UndoCount(), steps);
}

TEST_F(DialogEscapeTest, EscapeClosesThePictureAndBarRestDialogsAsTheyOpen) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = OpenWritten(window, "picture.sfd");
  const SavedScore before(score);
  const int steps = score.UndoCount();
  struct Case {
    Qt::Key page;
    const char* tool;
    const char* focus;  // the field that has the caret as the dialog opens
  };
  // The picture tool is on the Design page and opens with the caret in EWidth; the bar rest tool
  // is on the Note page and opens with it on BOk.
  for (const Case& c : {Case{Qt::Key_D, "CBImage", "EWidth"}, Case{Qt::Key_N, "CBMeasurePause", "BOk"}}) {
    ASSERT_TRUE(Activated(window));
    QTest::keyClick(&window, c.page, Qt::AltModifier);
    PressButton(window, c.tool);
    std::string focused;
    bool closed = false;
    ModalAnswer answer([&](QDialog& dialog) {
      // The focused widget's object name is noted as the dialog opens, before Escape is sent.
      if (QWidget* focus = QApplication::focusWidget()) focused = focus->objectName().toStdString();
      closed = EscapeCloses(dialog);
    });
    ClickFirstStaff(window, score);
    ASSERT_TRUE(answer.Answered()) << c.tool << ": the click opened no dialog";
    EXPECT_EQ(focused, c.focus) << c.tool;
    EXPECT_TRUE(closed) << c.tool;
  }
  EXPECT_EQ(SavedScore(score), before);
  EXPECT_EQ(score.UndoCount(), steps);
}

TEST_F(DialogEscapeTest, EscapeInADrumMapCellClosesTheDialogAndKeepsTheMap) {
  nv::app::TFProgramModule window(OwnDialogs());
  window.show();
  ASSERT_TRUE(Activated(window));
  const fs::path map = root_ / "library" / "DrumMap.ini";
  ASSERT_TRUE(fs::exists(map));
  const std::string stored = ReadText(map);
  bool closed = false;
  ModalAnswer answer([&](QDialog& dialog) {
    nv::widgets::TECEditor* cell = ClickCell(dialog, 1, 1);
    ASSERT_NE(cell, nullptr);
    // Typed text is left in the cell; Escape must close the dialog without writing the map.
    QTest::keyClicks(cell, "Gong");
    closed = EscapeCloses(dialog);
  });
  window.Actions().Action("drums.map").trigger();
  ASSERT_TRUE(answer.Answered());
  EXPECT_TRUE(closed);
  // The map file is byte for byte what it was before the dialog opened.
  EXPECT_EQ(ReadText(map), stored);
}

TEST_F(DialogEscapeTest, EscapeInACellOfTheCompositionsDrumMapClosesItAndKeepsTheScore) {
  nv::app::TFProgramModule window(OwnDialogs());
  TECMusicScore& score = OpenWritten(window, "drums.sfd");
  const SavedScore before(score);
  const int steps = score.UndoCount();
  bool closed = false;
  ModalAnswer answer([&](QDialog& dialog) {
    auto* pages = dialog.findChild<nv::widgets::TECPageControl*>(QStringLiteral("PCProperties"));
    auto* sheet = dialog.findChild<nv::widgets::TECTabSheet*>(QStringLiteral("TSDrumMap"));
    ASSERT_TRUE(pages != nullptr && sheet != nullptr);
    // The drum map tab is chosen by clicking its tab rectangle, as a user would.
    QTest::mouseClick(pages, Qt::LeftButton, {}, pages->TabRect(sheet).center());
    ASSERT_EQ(pages->ActivePage(), sheet);
    nv::widgets::TECEditor* cell = ClickCell(dialog, 1, 1);
    ASSERT_NE(cell, nullptr);
    QTest::keyClicks(cell, "Gong");
    closed = EscapeCloses(dialog);
  });
  window.Actions().Action("score.properties").trigger();
  ASSERT_TRUE(answer.Answered());
  EXPECT_TRUE(closed);
  // The score and its undo count are both unchanged after the typed cell was discarded.
  EXPECT_EQ(SavedScore(score), before);
  EXPECT_EQ(score.UndoCount(), steps);
}

}  // namespace
