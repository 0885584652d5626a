/*
 * Tests the popup list used for undo and redo history. The fixture shows an owner window and a
 * three-item list, sends mouse events straight to the list, and reads its colours from grabbed
 * images at the middle of each line. A QPointer tracks the list, which closes and then frees
 * itself on a release or an outside press. The tests therefore run the deferred deletions before
 * they check that the pointer is null. The last case builds a list from the score's redo captions
 * and checks that choosing a line redoes that many steps.
 */
#include "widgets/popup_menu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <optional>

#include "control_fixture.h"
#include "document/undo_captions.h"
#include "model/memory_stream.h"
#include "widgets/logic/popup_menu_model.h"

namespace {

using nv::widgets::TECPopupMenu;

const QRgb kNavy = qRgb(0, 0, 128);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// A font whose line is `h` pixels high, if the machine has one.
std::optional<QFont> FontOfHeight(int h) {
  QFont font = QApplication::font();
  // Tries pixel sizes from 4 up to just under three times the wanted height and returns the first
  // whose line height matches exactly.
  for (int pixels = 4; pixels < 3 * h; ++pixels) {
    font.setPixelSize(pixels);
    if (QFontMetrics(font).height() == h) return font;
  }
  return std::nullopt;
}

// Mouse events sent straight to a widget: they leave no button held in the
// test library's state for the tests that come after.
void Send(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  // Only a press reports its button as held; moves and releases report no buttons.
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}
void MoveTo(QWidget* widget, QPoint at) { Send(widget, QEvent::MouseMove, Qt::NoButton, at); }
void Press(QWidget* widget, Qt::MouseButton button, QPoint at) { Send(widget, QEvent::MouseButtonPress, button, at); }
void Release(QWidget* widget, Qt::MouseButton button, QPoint at) {
  Send(widget, QEvent::MouseButtonRelease, button, at);
}

// Runs the deferred deletions a closing list posted.
void ProcessDeletes() {
  // Sending the DeferredDelete events runs the pending deleteLater calls, and processEvents then
  // handles whatever those deletions posted.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

class PopupMenuTest : public ::testing::Test {
 protected:
  PopupMenuTest() {
    owner.resize(300, 200);
    owner.show();
    // The QPointer turns null once the list deletes itself.
    list = new TECPopupMenu(&owner);
    list->SetItems({"Insert note", "Tie notes", "Add text"});
  }
  // Deleting a null pointer does nothing, so this also holds after the list has freed itself.
  ~PopupMenuTest() override { delete list.data(); }
  void Show(bool footer) {
    if (footer)
      list->onGetMessage = [this](int count) {
        counts.push_back(count);
        return QString::fromStdString(nv::widgets::HistoryFooterText("Undo", count, "step|steps", "ENU"));
      };
    list->Popup(owner.mapToGlobal(QPoint(10, 30)));
    ASSERT_TRUE(list->isVisible());
  }
  int LineY(int line) const { return line * list->Model().LineHeight() + list->Model().LineHeight() / 2; }
  // The colour at the left margin of a line, where no text stands.
  QRgb LineColour(const QImage& image, int line) const { return image.pixel(1, LineY(line)); }
  // Whether the text of a line has pixels of `colour`.
  bool TextIn(const QImage& image, int line, QRgb colour) const {
    for (int x = 2; x < image.width(); ++x)
      if (image.pixel(x, LineY(line)) == colour) return true;
    return false;
  }

  QWidget owner;
  QPointer<TECPopupMenu> list;
  std::vector<int> counts;
};

TEST_F(PopupMenuTest, ThreeLinesOf13PixelsGiveAWindow43HighAnd65WithAFooter) {
  const std::optional<QFont> font = FontOfHeight(13);
  if (!font) GTEST_SKIP() << "no font with 13-pixel lines";
  list->setFont(*font);
  list->Popup(QPoint(0, 0));
  // Three 13-pixel lines make 39, and the window is 43 high; the footer adds 22 more, giving 65.
  EXPECT_EQ(list->height(), 43);
  EXPECT_EQ(list->width(), 200);
  list->hide();
  Show(true);
  EXPECT_EQ(list->height(), 65);
}

TEST_F(PopupMenuTest, IsAFramelessToolWindowThatTakesNoFocusAndShowsUnderItsButton) {
  QPushButton undo("Undo", &owner);
  undo.setGeometry(40, 10, 60, 24);
  undo.show();
  list->PopupUnder(undo);
  const Qt::WindowFlags flags = list->windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(list->testAttribute(Qt::WA_ShowWithoutActivating));
  // The list opens at the button's bottom-left corner, 24 being the button's height.
  EXPECT_EQ(list->pos(), undo.mapToGlobal(QPoint(0, 24)));
}

TEST_F(PopupMenuTest, AnEmptyListWithoutAFooterDoesNotAppear) {
  list->SetItems({});
  list->Popup(QPoint(0, 0));
  // With no items and no footer handler, Popup leaves the list hidden.
  EXPECT_FALSE(list->isVisible());
}

TEST_F(PopupMenuTest, HoveringPaintsTheLinesDownToThePointerNavyWithWhiteText) {
  Show(false);
  MoveTo(list, QPoint(50, LineY(2)));
  QImage image = list->grab().toImage();
  for (int line = 0; line < 3; ++line) {
    EXPECT_EQ(LineColour(image, line), kNavy) << line;
    EXPECT_TRUE(TextIn(image, line, kWhite)) << line;
  }
  MoveTo(list, QPoint(50, LineY(0)));
  image = list->grab().toImage();
  EXPECT_EQ(LineColour(image, 0), kNavy);
  EXPECT_TRUE(TextIn(image, 0, kWhite));
  for (int line = 1; line < 3; ++line) {
    EXPECT_EQ(LineColour(image, line), kWhite) << line;
    EXPECT_TRUE(TextIn(image, line, kBlack)) << line;
    EXPECT_FALSE(TextIn(image, line, kNavy)) << line;
  }
}

TEST_F(PopupMenuTest, TheFooterIsAskedForTheSelectedCount) {
  Show(true);
  MoveTo(list, QPoint(50, LineY(1)));
  counts.clear();
  list->grab();
  EXPECT_EQ(counts, std::vector<int>{2});
}

TEST_F(PopupMenuTest, ReleasingOnALineClicksItAndTheListFreesItself) {
  std::vector<int> clicked;
  list->onClick = [&](int index) { clicked.push_back(index); };
  Show(true);
  MoveTo(list, QPoint(50, LineY(1)));
  Release(list, Qt::LeftButton, QPoint(50, LineY(1)));
  EXPECT_EQ(clicked, std::vector<int>{1});
  EXPECT_FALSE(list->isVisible());
  ProcessDeletes();
  EXPECT_TRUE(list.isNull());
}

TEST_F(PopupMenuTest, ReleasingOnTheFooterClosesWithoutAClick) {
  bool clicked = false;
  list->onClick = [&](int) { clicked = true; };
  Show(true);
  // A point 5 pixels above the bottom lies in the footer, below the three lines.
  Release(list, Qt::LeftButton, QPoint(50, list->height() - 5));
  EXPECT_FALSE(clicked);
  ProcessDeletes();
  EXPECT_TRUE(list.isNull());
}

TEST_F(PopupMenuTest, APressOutsideTheLinesOrOnAnotherWidgetCloses) {
  Show(true);
  Press(list, Qt::LeftButton, QPoint(50, LineY(1)));
  EXPECT_TRUE(list->isVisible()) << "a press on a line keeps the list";
  // A right press on the footer closes the list.
  Press(list, Qt::RightButton, QPoint(50, list->height() - 5));
  ProcessDeletes();
  EXPECT_TRUE(list.isNull());

  // A fresh list checks that a press on the owner, outside the list, also closes it.
  list = new TECPopupMenu(&owner);
  list->SetItems({"Insert note"});
  list->Popup(QPoint(0, 0));
  Press(&owner, Qt::LeftButton, QPoint(5, 5));
  ProcessDeletes();
  EXPECT_TRUE(list.isNull());
}

// Choosing a line of the redo list redoes that many steps.
using RedoList = control_fixture::ShownControl;

TEST_F(RedoList, ChoosingTheThirdLineIsThreeSingleRedos) {
  TECNote* note = Note(0, 1, 5, 32, 0);
  score().SelectElement(note, 0);
  // Four vertical moves of the selected note make four undoable steps.
  for (int step = 0; step < 4; ++step) score().MoveSelectionVert(1);
  auto bytes = [this] {
    MemoryStream stream;
    score().SaveToStream(stream);
    return stream.Data();
  };
  // Undoes all four steps and records the score, redoes three singly to record the target state,
  // then undoes those three so the list starts from the undone state.
  score().Undo(4);
  const auto undone = bytes();
  for (int step = 0; step < 3; ++step) score().Redo(1);
  const auto threeRedos = bytes();
  ASSERT_NE(threeRedos, undone);
  score().Undo(3);
  ASSERT_EQ(bytes(), undone);

  struct Texts : nv::platform::FormTexts {
    // Ignores the key and just numbers each caption, which is enough for RedoCaptions to give one
    // line per step.
    std::string GetString(std::string_view, int n) const override { return "step " + std::to_string(n); }
  } texts;
  QPointer<TECPopupMenu> redo = new TECPopupMenu(&control);
  QStringList lines;
  for (const std::string& caption : nv::document::RedoCaptions(score(), texts))
    lines << QString::fromStdString(caption);
  ASSERT_EQ(lines.size(), 4);
  redo->SetItems(lines);
  // The line index counts from zero, so line i redoes i + 1 steps.
  redo->onClick = [this](int index) { score().Redo(index + 1); };
  redo->Popup(control.mapToGlobal(QPoint(0, 0)));
  // One pixel below the top of the third line (index 2), so this choice redoes three steps.
  const int y = 2 * redo->Model().LineHeight() + 1;
  MoveTo(redo, QPoint(20, y));
  Release(redo, Qt::LeftButton, QPoint(20, y));
  EXPECT_EQ(bytes(), threeRedos);
  ProcessDeletes();
  EXPECT_TRUE(redo.isNull());
}

}  // namespace
