// The history drop-down on a real display under a window manager: showing
// it and clicking its lines leave the main window active with its focus,
// and a click into another window closes it. Clicks are real X events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include "support/window_waits.h"
#include "support/x_input.h"
#include "widgets/logic/popup_menu_model.h"
#include "widgets/popup_menu.h"

namespace {

using nv::widgets::TECPopupMenu;

// The constructor only places the widgets; nothing is shown until ShowMain. "Other" is its own
// top-level window and sits to the right of "Main": Main spans x 100 to 500 and Other spans x 600
// to 800, so they do not overlap.
class HistoryDropDown : public ::testing::Test {
 protected:
  HistoryDropDown() {
    main.setWindowTitle("Main");
    main.setGeometry(100, 100, 400, 300);
    undo.setParent(&main);
    undo.setText("Undo");
    undo.setGeometry(10, 10, 60, 24);
    editor.setParent(&main);
    editor.setGeometry(10, 200, 200, 24);
    other.setWindowTitle("Other");
    other.setGeometry(600, 100, 200, 150);
  }

  // The editor gets focus only after Main is reported active. Each wait polls until its condition
  // holds. An ASSERT failing here returns from this helper only, so the calling test carries on.
  void ShowMain() {
    main.show();
    ASSERT_TRUE(WaitForWindowActive(&main));
    editor.setFocus();
    ASSERT_TRUE(WaitForWindowSystem([&] { return editor.hasFocus(); }));
  }

  // Opening builds a fresh list owned by Main. The footer text comes from HistoryFooterText for
  // the given count. Each click on a line appends that line's index to clicked, so a test can
  // check which line was chosen and how many times.
  void Open() {
    list = new TECPopupMenu(&main);
    list->SetItems({"Insert note", "Tie notes", "Add text"});
    list->onGetMessage = [](int count) {
      return QString::fromStdString(nv::widgets::HistoryFooterText("Undo", count, "step|steps", "ENU"));
    };
    list->onClick = [this](int index) { clicked.push_back(index); };
    // The first test checks that the list's top-left corner equals the undo button's bottom-left
    // corner in screen coordinates.
    list->PopupUnder(undo);
    ASSERT_TRUE(WaitForWindowExposed(list));
  }

  // This is a fixed 200 ms wait rather than a polled condition, because the check is that nothing
  // changes. The text passed in names the step that failed.
  void ExpectMainKept(const char* after) {
    QTest::qWait(200);
    EXPECT_EQ(QApplication::activeWindow(), &main) << after;
    EXPECT_TRUE(editor.hasFocus()) << after;
  }

  // Posted deferred deletions are delivered on every poll, so a list scheduled for deletion is
  // destroyed and the QPointer turns null. The result is false if the wait gives up first.
  bool Closed() {
    return WaitForWindowSystem([&] {
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return list.isNull();
    });
  }

  QWidget main;
  QToolButton undo;
  QLineEdit editor;
  QWidget other;
  // This QPointer becomes null when the list is destroyed, which is how Closed detects closing
  // without holding a dangling pointer.
  QPointer<TECPopupMenu> list;
  std::vector<int> clicked;
};

TEST_F(HistoryDropDown, ShowingAndChoosingLeaveTheMainWindowActive) {
  ShowMain();
  Open();
  EXPECT_EQ(list->geometry().topLeft(), undo.mapToGlobal(QPoint(0, undo.height())));
  ExpectMainKept("showing the list");
  // The pointer goes to the middle of the third line (index 2): with h = 18, y = 2 * 18 + 9 = 45
  // in list coordinates, mapped to the screen for xdotool.
  const int h = list->Model().LineHeight();
  Xdotool({"mousemove", "--sync", QString::number(list->mapToGlobal(QPoint(30, 2 * h + h / 2)).x()),
           QString::number(list->mapToGlobal(QPoint(30, 2 * h + h / 2)).y())});
  // The wait's result is ignored here; the EXPECT after it reports a hover that never arrived.
  WaitForWindowSystem([&] { return list->Model().HotIndex() == 2; });
  EXPECT_EQ(list->Model().HotIndex(), 2);
  ExpectMainKept("hovering");
  Xdotool({"click", "1"});
  WaitForWindowSystem([&] { return !clicked.empty(); });
  EXPECT_EQ(clicked, std::vector<int>{2});
  EXPECT_TRUE(Closed());
  ExpectMainKept("choosing");
}

TEST_F(HistoryDropDown, AClickIntoAnotherWindowClosesTheList) {
  other.show();
  ASSERT_TRUE(WaitForWindowExposed(&other));
  ShowMain();
  Open();
  // This is a real click in the middle of Other. Other was shown before Main, so Main is active
  // when the list opens.
  ClickAt(other.mapToGlobal(other.rect().center()));
  EXPECT_TRUE(Closed());
  EXPECT_TRUE(clicked.empty());
}

TEST_F(HistoryDropDown, AClickElsewhereInTheMainWindowClosesTheList) {
  ShowMain();
  Open();
  // (300, 150) lies inside Main but away from the undo button, which spans x 10 to 70 and y 10 to
  // 34.
  ClickAt(main.mapToGlobal(QPoint(300, 150)));
  EXPECT_TRUE(Closed());
  EXPECT_TRUE(clicked.empty());
}

}  // namespace
