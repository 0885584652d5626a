// The drop-downs never take the focus: on a real display under a window
// manager, opening, clicking into and typing at a pop-up leaves the keyboard
// focus on its field and the dialog active. Clicks and keys are real X
// events (xdotool), so the window manager sees them as a user's.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "support/window_waits.h"
#include "support/x_input.h"
#include "widgets/beeper.h"
#include "widgets/popup_calculator.h"
#include "widgets/popup_calendar.h"
#include "widgets/popup_list_box.h"
#include "widgets/popup_time.h"
#include "widgets/typed_editor.h"

namespace {

using namespace nv::widgets;

// Makes no sound, so keys the field rejects stay silent during the test.
struct SilentBeeper : Beeper {
  void Beep() override {}
};

enum class Kind { List, Calculator, Calendar, Time };
enum class Opening { AltDown, Button };

// One run's parameters are the popup kind and the way it is opened; eight pairs are instantiated
// below.
struct Case {
  Kind kind;
  Opening opening;
};

std::string Name(const ::testing::TestParamInfo<Case>& info) {
  // Indexed by Kind's order, so this list must follow the enum. For example, {Calendar, Button} is
  // named "CalendarByButton".
  static const char* kinds[] = {"List", "Calculator", "Calendar", "Time"};
  return std::string(kinds[static_cast<int>(info.param.kind)]) +
         (info.param.opening == Opening::AltDown ? "ByAltDown" : "ByButton");
}

class NoFocusTheft : public ::testing::TestWithParam<Case> {
 protected:
  // `blank` gives the test a click target inside the dialog, away from the field.
  NoFocusTheft() : field(&dialog, settings, &beeper) {
    dialog.setWindowTitle("Fields");
    dialog.resize(360, 240);
    field.setGeometry(20, 20, 140, 22);
    blank.setParent(&dialog);
    blank.setGeometry(200, 150, 120, 60);
    // Counts reported changes, so the final check can show that closing the popup without
    // accepting reports none.
    field.onChangeData = [this] { ++changes; };
    switch (GetParam().kind) {
      case Kind::List:
        field.SetEditType(etString);
        field.SetEditStyle(esDropDown);
        field.SetDropDownList({"Inscription", "Dinamic", "Tempo"});
        field.SetValue(std::string("Inscription"));
        break;
      case Kind::Calculator: field.SetValue(0); break;
      case Kind::Calendar:
        field.SetEditType(etDate);
        field.SetValue(Date{2024, 3, 15});
        break;
      case Kind::Time:
        field.SetEditType(etTime);
        field.SetValue(TimeOfDay{10, 20, 30});
        break;
    }
  }

  void ExpectFocusKept(const char* after) {
    // The pause lets late focus and activation events arrive before the focus is checked.
    QTest::qWait(200);
    EXPECT_EQ(QApplication::focusWidget(), &field) << after;
    EXPECT_EQ(QApplication::activeWindow(), &dialog) << after;
    EXPECT_TRUE(field.hasFocus()) << after;
  }

  void Open() {
    // Sends a real Alt+Down key, or clicks the centre of the field's button in global coordinates.
    if (GetParam().opening == Opening::AltDown) Xdotool({"key", "alt+Down"});
    else ClickAt(field.mapToGlobal(field.ButtonRect().center()));
    // Waits for the list flag and then for the popup to be exposed, so the focus is checked only
    // once the popup really shows.
    ASSERT_TRUE(WaitForWindowSystem([&] { return field.ListVisible(); }));
    ASSERT_TRUE(WaitForWindowExposed(field.ActiveDropDown()));
    ExpectFocusKept("opening");
  }

  FormatSettings settings;
  SilentBeeper beeper;
  QDialog dialog;
  TECEditor field;
  QLabel blank;
  int changes = 0;
};

TEST_P(NoFocusTheft, ClicksAndKeysLeaveTheFocusOnTheField) {
  dialog.show();
  ASSERT_TRUE(WaitForWindowActive(&dialog));
  field.setFocus();
  // On a real display the focus can arrive some time after setFocus.
  ASSERT_TRUE(WaitForWindowSystem([&] { return field.hasFocus(); }));
  Open();
  TEcPopupWindow* popup = field.ActiveDropDown();

  switch (GetParam().kind) {
    case Kind::List: {
      // The incremental search on "te" lands on "Tempo", which is index 2.
      Xdotool({"type", "te"});
      WaitForWindowSystem([&] { return static_cast<PopupListBox*>(popup)->ItemIndex() == 2; });
      EXPECT_EQ(static_cast<PopupListBox*>(popup)->ItemIndex(), 2) << "the search reached the list";
      ExpectFocusKept("typing");
      // A click on an item chooses it and closes the list.
      ClickAt(popup->mapToGlobal(QPoint(20, 2 + PopupListBox::kItemHeight + 5)));
      WaitForWindowSystem([&] { return !field.ListVisible(); });
      EXPECT_FALSE(field.ListVisible());
      EXPECT_EQ(field.text(), "Dinamic");
      ExpectFocusKept("clicking the list");
      // Choosing an item counted as a change; the count is reset and the list reopened, so the
      // closing click below acts on an open popup.
      changes = 0;
      Open();
      break;
    }
    case Kind::Calculator: {
      auto* calculator = static_cast<TECPopupCalculator*>(popup);
      // Pressing key 7 on a zero value should show "7"; typing "25" afterwards should extend it to
      // "725".
      ClickAt(calculator->mapToGlobal(calculator->Panel().KeyButton(7)->geometry().center()));
      WaitForWindowSystem([&] { return calculator->GetValueText() == "7"; });
      EXPECT_EQ(calculator->GetValueText(), "7") << "the click pressed the key";
      ExpectFocusKept("clicking a key");
      Xdotool({"type", "25"});
      WaitForWindowSystem([&] { return calculator->GetValueText() == "725"; });
      EXPECT_EQ(calculator->GetValueText(), "725") << "the typed digits reached the calculator";
      ExpectFocusKept("typing");
      break;
    }
    case Kind::Calendar: {
      auto* calendar = static_cast<TECPopupCalendar*>(popup);
      // Step button 2 moves March 2024 to April; the two Page Up keys below then go back two
      // months, to February.
      ClickAt(calendar->mapToGlobal(calendar->StepButton(2)->geometry().center() + QPoint(1, 1)));
      WaitForWindowSystem([&] { return calendar->Title() == "April, 2024"; });
      EXPECT_EQ(calendar->Title(), "April, 2024") << "the click stepped a month";
      ExpectFocusKept("clicking the month step");
      Xdotool({"key", "Prior", "Prior"});
      WaitForWindowSystem([&] { return calendar->Title() == "February, 2024"; });
      EXPECT_EQ(calendar->Title(), "February, 2024") << "Page Up reached the calendar";
      ExpectFocusKept("typing");
      break;
    }
    case Kind::Time: {
      auto* time = static_cast<TECPopupTime*>(popup);
      // Clicking near the top-left of the hour spinner raises 10 to 11, and Up then raises it to
      // 12.
      ClickAt(time->mapToGlobal(time->SpinnerRect(TimePanelModel::kHour).topLeft() + QPoint(3, 3)));
      WaitForWindowSystem([&] { return time->GetValueText() == "11:20:30"; });
      EXPECT_EQ(time->GetValueText(), "11:20:30") << "the click moved the hour";
      ExpectFocusKept("clicking a spinner");
      Xdotool({"key", "Up"});
      WaitForWindowSystem([&] { return time->GetValueText() == "12:20:30"; });
      EXPECT_EQ(time->GetValueText(), "12:20:30") << "Up reached the spinners";
      ExpectFocusKept("typing");
      break;
    }
  }

  // A click elsewhere in the dialog closes without accepting.
  const QString shown = field.text();
  // The click lands in the dialog but outside the popup.
  ClickAt(blank.mapToGlobal(blank.rect().center()));
  WaitForWindowSystem([&] { return !field.ListVisible(); });
  EXPECT_FALSE(field.ListVisible());
  // Checks that the popup widget itself is hidden, not only the field's list flag.
  EXPECT_FALSE(field.ActiveDropDown()->isVisible());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(field.text(), shown);
}

INSTANTIATE_TEST_SUITE_P(
    DropDowns, NoFocusTheft,
    ::testing::Values(Case{Kind::List, Opening::AltDown}, Case{Kind::List, Opening::Button},
                      Case{Kind::Calculator, Opening::AltDown},
                      Case{Kind::Calculator, Opening::Button},
                      Case{Kind::Calendar, Opening::AltDown}, Case{Kind::Calendar, Opening::Button},
                      Case{Kind::Time, Opening::AltDown}, Case{Kind::Time, Opening::Button}),
    Name);

}  // namespace
