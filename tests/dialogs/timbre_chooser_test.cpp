/*
 * Tests the timbre chooser, built from a program and a staff flag, a test-sound callback and a
 * parent: the captions of its buttons, how a click or OK gives the choice, which key the test
 * button sounds on, and that a staff hides the none choice. Program -1 is the "No assign" choice.
 */
#include "dialogs/timbre_chooser.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/window_waits.h"

namespace nv::dialogs {
namespace {

// Presses OK on the modal dialog once it shows.
void PressOkSoon() {
  // Fires inside Choose's modal loop; the check lets it do nothing when no modal dialog is active.
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
  });
}

TEST(TimbreChooser, OkGivesBackTheProgramItWasGiven) {
  // OK without a click gives back whatever came in, -1 included.
  for (const int program : {-1, 0, 72}) {
    PressOkSoon();
    EXPECT_EQ(TFDCChooseTimbre::Choose({program, false}, {}, nullptr), program);
  }
}

TEST(TimbreChooser, ButtonsCarryTheProgramNumberAndName) {
  TFDCChooseTimbre dialog({0, false}, {}, nullptr);
  EXPECT_EQ(dialog.ProgramButton(0)->text(), "0. Acoustic Grand Piano");
  EXPECT_EQ(dialog.ProgramButton(127)->text(), "127. Gunshot");
  EXPECT_TRUE(dialog.ProgramButton(0)->isChecked());
  EXPECT_EQ(dialog.NoAssignButton()->text(), "No assign");
}

TEST(TimbreChooser, AClickedButtonIsTheChoice) {
  TFDCChooseTimbre dialog({5, false}, {}, nullptr);
  dialog.show();
  ASSERT_TRUE(WaitForWindowExposed(&dialog));
  // On the round button: a short caption ends before the middle.
  QTest::mouseClick(dialog.ProgramButton(40), Qt::LeftButton, {}, {6, dialog.ProgramButton(40)->height() / 2});
  EXPECT_EQ(dialog.GetTimbre(), 40);
  QTest::mouseClick(dialog.NoAssignButton(), Qt::LeftButton, {}, {6, dialog.NoAssignButton()->height() / 2});
  EXPECT_EQ(dialog.GetTimbre(), -1);
}

// The test button sounds the current program on its own key: 33 on key 40, then 32 on key 64. With
// -1 the button is disabled, so the third click sounds nothing.
TEST(TimbreChooser, TestSoundsTheProgramOnItsKeyAndNeverWithoutOne) {
  std::vector<std::pair<int, int>> sounded;
  TFDCChooseTimbre dialog(
      {33, false}, [&](int program, int key) { sounded.emplace_back(program, key); }, nullptr);
  dialog.show();
  QTest::mouseClick(dialog.TestButton(), Qt::LeftButton);
  dialog.SetTimbre(32);
  QTest::mouseClick(dialog.TestButton(), Qt::LeftButton);
  dialog.SetTimbre(-1);
  EXPECT_FALSE(dialog.TestButton()->isEnabled());
  QTest::mouseClick(dialog.TestButton(), Qt::LeftButton);
  EXPECT_EQ(sounded, (std::vector<std::pair<int, int>>{{33, 40}, {32, 64}}));
}

TEST(TimbreChooser, AStaffIsOfferedNoChoiceOfNone) {
  // The true flag is the staff case: No assign is hidden and program 3 stays checked.
  TFDCChooseTimbre dialog({3, true}, {}, nullptr);
  dialog.show();
  EXPECT_FALSE(dialog.NoAssignButton()->isVisible());
  EXPECT_TRUE(dialog.ProgramButton(3)->isChecked());
}

}  // namespace
}  // namespace nv::dialogs
