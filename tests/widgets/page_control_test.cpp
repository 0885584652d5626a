/*
 * Tests the notebook page control on a shown window built by the gallery helper. The ShownNotebook
 * fixture creates a notebook with a left binding and five pages by default, shows it and waits for
 * it to be exposed. OverlongRow reuses the fixture with ten pages along the top, where the forward
 * scroll arrow is expected to show. The cases drive the notebook through clicks, focus, page-index
 * changes, docked forms and hidden sheets. They compare grabbed images to check the hot tab, the
 * shaped open tab, shortened captions and the spiral binding.
 */
#include "widgets/page_control.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "gallery/gallery.h"
#include "support/window_waits.h"
#include "widgets/scroll_arrow_button.h"
#include "widgets/widget_paint.h"

namespace nv::widgets {
namespace {

struct ShownNotebook : ::testing::Test {
  // Default arguments let TEST_F build the fixture with no arguments, while derived fixtures
  // choose the orientation, sheet mode and page count.
  explicit ShownNotebook(PageOrientation o = PageOrientation::Left, bool doubleSheet = false, int pages = 5)
      : notebook(gallery::Notebook(nullptr, o, doubleSheet, pages)) {
    notebook->show();
    EXPECT_TRUE(WaitForWindowExposed(notebook));
  }
  // The fixture owns the notebook and deletes it after each test.
  ~ShownNotebook() override { delete notebook; }
  TECPageControl* notebook;
};

TEST_F(ShownNotebook, ARefusedChangeKeepsThePageAndTheTabs) {
  QSignalSpy changes(notebook, &TECPageControl::PageChanged);
  TECTabSheet* asked = nullptr;
  // The handler receives the page that was asked for, and returning false refuses the change.
  notebook->SetOnPageChanging([&](TECTabSheet* page) {
    asked = page;
    return false;
  });
  // The image is grabbed before the click, so the test can show that a refusal leaves every pixel,
  // tabs included, unchanged.
  const QImage before = notebook->grab().toImage();
  QTest::mouseClick(notebook, Qt::LeftButton, {}, notebook->TabRect(notebook->Pages(2)).center());
  EXPECT_EQ(asked, notebook->Pages(2));
  EXPECT_EQ(notebook->ActivePage(), notebook->Pages(0));
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(notebook->grab().toImage(), before);
  // An empty handler removes the veto, and the same click then switches pages.
  notebook->SetOnPageChanging({});
  QTest::mouseClick(notebook, Qt::LeftButton, {}, notebook->TabRect(notebook->Pages(2)).center());
  EXPECT_EQ(notebook->ActivePage(), notebook->Pages(2));
  EXPECT_TRUE(notebook->Pages(2)->isVisible());
  EXPECT_FALSE(notebook->Pages(0)->isVisible());
  EXPECT_GE(changes.count(), 1);
}

// A field that keeps the focus while it holds no text.
class KeepingEdit : public QLineEdit, public FocusKeeper {
 public:
  using QLineEdit::QLineEdit;
  // Refuses to give up the focus while the field is empty.
  bool mayLeaveFocus() override { return !text().isEmpty(); }
};

TEST_F(ShownNotebook, AFocusedControlThatRefusesToLeaveKeepsThePage) {
  // The window must be active for setFocus to give the edit the focus.
  QApplication::setActiveWindow(notebook);
  auto* edit = new KeepingEdit(notebook->Pages(0));
  notebook->Pages(0)->layout()->addWidget(edit);
  edit->show();
  ASSERT_TRUE(WaitForWindowActive(notebook));
  edit->setFocus();
  ASSERT_TRUE(edit->hasFocus());
  // SetActivePage reports the refusal by returning false and leaves page 0 open.
  EXPECT_FALSE(notebook->SetActivePage(notebook->Pages(1)));
  EXPECT_EQ(notebook->ActivePage(), notebook->Pages(0));
  edit->setText(QStringLiteral("x"));
  // Once the field holds text, the change goes through and the focus leaves the edit.
  EXPECT_TRUE(notebook->SetActivePage(notebook->Pages(1)));
  EXPECT_FALSE(edit->hasFocus());
}

TEST_F(ShownNotebook, PageIndexOutsideTheListLeavesTheOrder) {
  TECTabSheet* first = notebook->Pages(0);
  // Both PageCount() and -1 lie outside 0 to PageCount()-1 and are ignored, so the sheet stays at
  // index 0; setting 3 then moves it to Pages(3).
  first->SetPageIndex(notebook->PageCount());
  first->SetPageIndex(-1);
  EXPECT_EQ(first->PageIndex(), 0);
  first->SetPageIndex(3);
  EXPECT_EQ(first->PageIndex(), 3);
  EXPECT_EQ(notebook->Pages(3), first);
  EXPECT_EQ(notebook->ActivePage(), first) << "the open page moves with its sheet";
}

TEST_F(ShownNotebook, ADockedFormIsAPageThatFollowsItsCaptionAndVisibility) {
  auto* form = new QWidget;
  form->setWindowTitle(QStringLiteral("Score one\nsecond line"));
  form->show();
  // Docking adds a sixth page, opens it and makes the form a child widget. The caption is the
  // title up to its first line break and follows later title changes, where \r also counts as a
  // break.
  TECTabSheet* sheet = notebook->DockForm(form);
  EXPECT_EQ(sheet->Caption(), QStringLiteral("Score one"));
  EXPECT_EQ(notebook->ActivePage(), sheet);
  EXPECT_FALSE(form->isWindow());
  form->setWindowTitle(QStringLiteral("Renamed\rrest"));
  EXPECT_EQ(sheet->Caption(), QStringLiteral("Renamed"));

  // Hiding the form hides its tab and leaves an empty tab rectangle. The docked sheet is the last
  // page, so the next shown page wraps round to the first.
  form->hide();
  EXPECT_FALSE(sheet->TabVisible());
  EXPECT_TRUE(notebook->TabRect(sheet).isEmpty());
  EXPECT_EQ(notebook->ActivePage(), notebook->Pages(0)) << "the next shown page, wrapping round";
  form->show();
  EXPECT_TRUE(sheet->TabVisible());
  EXPECT_FALSE(notebook->TabRect(sheet).isEmpty());

  // Undocking makes the form a window again, drops its sheet and brings the count back to five;
  // the test then frees the form itself.
  notebook->UndockForm(form);
  EXPECT_TRUE(form->isWindow());
  EXPECT_EQ(notebook->SheetOf(form), nullptr);
  EXPECT_EQ(notebook->PageCount(), 5);
  delete form;
}

TEST_F(ShownNotebook, FreeingADockedFormFreesItsPage) {
  auto* form = new QWidget;
  form->show();
  notebook->DockForm(form);
  ASSERT_EQ(notebook->PageCount(), 6);
  // Deleting the form removes its page at once and still leaves a page open.
  delete form;
  EXPECT_EQ(notebook->PageCount(), 5);
  EXPECT_NE(notebook->ActivePage(), nullptr);
  // Runs any deferred deletions still queued before the fixture deletes the notebook.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ShownNotebook, HidingTheOpenSheetNeverOpensAHiddenOne) {
  notebook->SetActivePage(notebook->Pages(1));
  // With page 1 open, sheet 2 is hidden and then page 1's tab. The open page moves on past the
  // hidden sheet 2 to page 3.
  notebook->Pages(2)->SetSheetVisible(false);
  notebook->Pages(1)->SetTabVisible(false);
  EXPECT_EQ(notebook->ActivePage(), notebook->Pages(3));
}

TEST_F(ShownNotebook, TheTabUnderTheMouseIsHotAndChangesOnlyItself) {
  const QImage before = notebook->grab().toImage();
  const QRect tab = notebook->TabRect(notebook->Pages(2));
  QTest::mouseMove(notebook, tab.center());
  // On a real display the move warps the pointer, whose motion comes later.
  WaitForWindowSystem([&] { return notebook->HotTab() == 2; });
  ASSERT_EQ(notebook->HotTab(), 2);
  const QImage hot = notebook->grab().toImage();
  bool changed = false;
  for (int y = 0; y < hot.height(); ++y) {
    for (int x = 0; x < hot.width(); ++x) {
      // Every pixel that differs from the image without hover must lie inside the hot tab's
      // rectangle grown by 3 pixels on each side.
      if (hot.pixel(x, y) == before.pixel(x, y)) continue;
      changed = true;
      EXPECT_TRUE(tab.adjusted(-3, -3, 3, 3).contains(x, y)) << x << "," << y;
    }
  }
  EXPECT_TRUE(changed) << "the hot caption is bold and underlined";
  // A Leave event clears the hot tab to -1 and restores the image exactly.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(notebook, &leave);
  EXPECT_EQ(notebook->HotTab(), -1);
  EXPECT_EQ(notebook->grab().toImage(), before);
}

struct OverlongRow : ShownNotebook {
  OverlongRow() : ShownNotebook(PageOrientation::Top, false, 10) {}
};

TEST_F(OverlongRow, AHeldArrowScrollsTenPixelsATickAndAClickOnce) {
  // A 20 ms repeat interval, which the arrow takes over, keeps the held press short.
  notebook->SetScrollInterval(20);
  TECButtonScroll* forward = notebook->ForwardArrow(0);
  ASSERT_NE(forward, nullptr);
  ASSERT_TRUE(forward->isVisible());
  EXPECT_EQ(forward->Interval(), 20);
  QSignalSpy steps(forward, &TECButtonScroll::Clicked);
  // A single click steps once: it scrolls the first row's offset by 10 pixels and shows the back
  // arrow.
  QTest::mouseClick(forward, Qt::LeftButton, {}, QPoint(7, 7));
  EXPECT_EQ(steps.count(), 1);
  EXPECT_EQ(notebook->Model().Offset(0), 10);
  ASSERT_NE(notebook->BackArrow(0), nullptr);
  EXPECT_TRUE(notebook->BackArrow(0)->isVisible());

  // Held until the repeat has stepped twice, however slowly the machine runs.
  QTest::mousePress(forward, Qt::LeftButton, {}, QPoint(7, 7));
  EXPECT_TRUE(QTest::qWaitFor([&] { return steps.count() >= 3; }, 10000));
  QTest::mouseRelease(forward, Qt::LeftButton, {}, QPoint(7, 7));
  // Ticks counts only the repeats of the held press and leaves out the earlier click. Each repeat
  // scrolls 10 more pixels, so 3 ticks would put the offset at 40.
  const int ticks = steps.count() - 1;
  EXPECT_GE(ticks, 2);
  EXPECT_EQ(notebook->Model().Offset(0), 10 + 10 * ticks) << "no extra step on the release";
}

TEST(PageControlPainting, ALongCaptionIsCutWithTwoDots) {
  const QFont font = FontFromDescription(QStringLiteral("Arial"), 8, 96);
  const QFontMetrics metrics(font);
  // The room is 60 - 12 = 48 pixels, and 200 W characters cannot fit. The caption is cut to its
  // longest beginning that fits with ".." added, not with the single ellipsis character U+2026.
  const QString shortened = ShortenCaption(QString(200, QLatin1Char('W')), 60 - 12, metrics);
  EXPECT_TRUE(shortened.endsWith(QStringLiteral(".."))) << shortened.toStdString();
  EXPECT_FALSE(shortened.contains(QChar(0x2026)));
  EXPECT_LE(metrics.horizontalAdvance(shortened), 48);
  EXPECT_GT(metrics.horizontalAdvance(shortened + QLatin1Char('W')), 48) << "the longest beginning that fits";
  // A caption that fits comes back unchanged.
  EXPECT_EQ(ShortenCaption(QStringLiteral("Notes"), 48, metrics), QStringLiteral("Notes"));
}

// Pixels of one colour inside a rectangle.
int CountColour(const QImage& image, const QRect& area, const QColor& colour) {
  // The loops run up to and including right() and bottom(), since in QRect those are the last
  // pixels inside.
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += image.pixelColor(x, y) == colour ? 1 : 0;
  return n;
}

TEST_F(ShownNotebook, OnlyTheOpenTabIsAShapeAndItsCaptionIsMaroon) {
  const QColor tabColour(200, 40, 40);
  for (int i = 0; i < notebook->PageCount(); ++i) {
    // Every tab gets the same brush and a width of 40, so only the way a tab is drawn can tell the
    // open one from the closed ones.
    notebook->Pages(i)->SetTabBrush(tabColour);
    notebook->Pages(i)->SetTabWidth(40);
  }
  notebook->Pages(1)->SetCaption(QString(200, QLatin1Char('x')));
  notebook->SetActivePage(notebook->Pages(1));
  const QImage image = notebook->grab().toImage();
  const QRect open = notebook->TabRect(notebook->Pages(1));
  const QRect closed = notebook->TabRect(notebook->Pages(3));
  EXPECT_GT(CountColour(image, open, tabColour), 200);
  EXPECT_EQ(CountColour(image, closed, tabColour), 0);
  // Maroon caption pixels appear only in the open tab.
  EXPECT_GT(CountColour(image, open, QColor(0x80, 0, 0)), 0);
  EXPECT_EQ(CountColour(image, closed, QColor(0x80, 0, 0)), 0);
  // Beveling makes the closed tabs shapes as well, filled with the tab brush.
  notebook->SetBeveled(true);
  const QImage beveled = notebook->grab().toImage();
  EXPECT_GT(CountColour(beveled, closed, tabColour), 200) << "beveled tabs without a picture are shapes too";
}

TEST_F(ShownNotebook, TheSpiralRepeatsEveryThirteenPixelsCentred) {
  const QImage image = notebook->grab().toImage();
  const int length = notebook->height();  // 200: 15 whole pitches, 5 px over
  // With a height of 200, 200 % 13 leaves 5 spare pixels, so the run of 15 loops starts at 5 / 2 =
  // 2.
  const int start = (length % 13) / 2;
  // The loop pieces lie left of the binding line (x = 20) and repeat along it.
  bool inked = false;
  for (int x = 3; x < 20; ++x) {
    // Compares each row with the row 13 below it across the run; the run ends at 2 + 195 = 197, so
    // y goes up to 183.
    for (int y = start; y + 13 < start + (length / 13) * 13; ++y) {
      EXPECT_EQ(image.pixelColor(x, y), image.pixelColor(x, y + 13)) << x << "," << y;
      inked = inked || image.pixelColor(x, y) != notebook->Brush().color();
    }
    // The rows above the run show only the notebook's brush.
    for (int y = 0; y < start; ++y) EXPECT_EQ(image.pixelColor(x, y), notebook->Brush().color()) << "before the run";
  }
  EXPECT_TRUE(inked);
}

}  // namespace
}  // namespace nv::widgets
