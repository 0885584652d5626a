/*
 * Tests TECFormDesigner, the skinned frame put on a form: who may own one, the frame margins and
 * frameless flag, the window mask for round corners, and the caption buttons and caption text. It
 * also covers the frame turning off when the form is docked, and the frame each design kind gives
 * through ApplyFormDesign. The SkinnedForm fixture builds a dialog-skinned window, fetches its
 * designer with Of, shows it and waits for exposure. The tests then drive it with QTest mouse
 * events. Geometry changes pass through the window manager, so they are polled with
 * WaitForWindowSystem before being checked.
 */
#include "widgets/form_designer.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "gallery/gallery.h"
#include "support/window_waits.h"
#include "widgets/form_design.h"
#include "widgets/page_control.h"

namespace nv::widgets {
namespace {

// The form already gets a designer at construction, so the last case is a second designer on the
// same form. Each owner must be refused with exactly the listed exception text; a constructor that
// returns is a failure.
TEST(TECFormDesigner, OnlyAFormWithoutADesignerTakesOne) {
  QWidget form;
  QWidget child(&form);
  QObject plain;
  struct Case { QObject* owner; const char* message; };
  new TECFormDesigner(&form);
  const Case cases[] = {
      {nullptr, "Component must be have class"},
      {&plain, "Owner must be a TForm class"},
      {&child, "Owner must be a TForm class"},
      {&form, "May be only one TECFormDisigner component on the Form"},
  };
  for (const Case& c : cases) {
    try {
      new TECFormDesigner(c.owner);
      ADD_FAILURE() << "made a designer for " << c.message;
    } catch (const DException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// A form wearing the dialog skin, shown where a window manager placed it.
struct SkinnedForm : ::testing::Test {
  // The designer is looked up after SkinnedWindow has built the form. The form is shown before any
  // test runs, because grabbing and geometry checks need an exposed window.
  SkinnedForm() : form(gallery::SkinnedWindow(kDialogDesign, QStringLiteral("Settings"))) {
    designer = TECFormDesigner::Of(form);
    form->show();
    EXPECT_TRUE(WaitForWindowExposed(form));
  }
  // The fixture owns the form through this raw pointer and deletes it here, after each test.
  ~SkinnedForm() override { delete form; }
  // The centre of the first visible button of a style.
  QPoint ButtonOf(SkinButtonStyle style) const {
    const SkinLayout& layout = designer->Layout();
    for (int i = 0; i < static_cast<int>(layout.buttons.size()); ++i) {
      if (layout.buttons[static_cast<std::size_t>(i)].style == style && layout.ButtonVisible(i)) {
        const Rect r = layout.ButtonRect(i);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      }
    }
    // (-1, -1) means no visible button of that style; the tests use it as "not shown".
    return {-1, -1};
  }
  QWidget* form;
  TECFormDesigner* designer;
};

TEST_F(SkinnedForm, TheFrameIsTheFormsContentsMargins) {
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
  // Left, top, right and bottom frame widths for kDialogDesign; the caption band is the 20-pixel
  // top margin.
  EXPECT_EQ(form->contentsMargins(), QMargins(3, 20, 3, 3));
  const QImage image = form->grab().toImage();
  // x = 1 lies inside the 3-pixel left frame and x = 100 inside the contents, so differing colours
  // show the border is painted.
  EXPECT_NE(image.pixelColor(1, 100), image.pixelColor(100, 100)) << "a border is drawn";
  // Deactivating removes the margins and gives the window back its native frame.
  designer->SetActive(false);
  EXPECT_EQ(form->contentsMargins(), QMargins(0, 0, 0, 0));
  EXPECT_FALSE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(SkinnedForm, RoundCornersNeedBothEllipseSizes) {
  // A zero in either ellipse size leaves the mask empty, so the window is not shaped.
  designer->SetEllipse(5, 0);
  EXPECT_TRUE(form->mask().isEmpty());
  designer->SetEllipse(5, 5);
  EXPECT_FALSE(form->mask().isEmpty());
  // The corner pixel is cut away while the middle of the top edge stays in.
  EXPECT_FALSE(form->mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(form->mask().contains(QPoint(form->width() / 2, 0)));
  form->resize(500, 300);
  // After resizing to 500 wide, x = 490 is still inside, so the mask was rebuilt for the new size.
  EXPECT_TRUE(form->mask().contains(QPoint(490, 150))) << "the outline follows the size";
  // A custom region callback replaces the ellipse outline and takes effect at the next SetEllipse.
  designer->OnCreateRgn = [](const QSize&) { return QRegion(0, 0, 10, 10); };
  designer->SetEllipse(6, 6);
  EXPECT_EQ(form->mask(), QRegion(0, 0, 10, 10));
}

TEST_F(SkinnedForm, MaximiseAndRestoreSwapTheirButtons) {
  const QRect normal = form->geometry();
  QTest::mouseClick(form, Qt::LeftButton, {}, ButtonOf(SkinButtonStyle::Maximized));
  // A window manager delivers the new geometry some time after the click.
  WaitForWindowSystem([&] { return form->geometry() == form->screen()->availableGeometry(); });
  EXPECT_EQ(form->geometry(), form->screen()->availableGeometry());
  // Once maximised, the Maximized button is hidden and the Normal button appears in its place.
  EXPECT_EQ(ButtonOf(SkinButtonStyle::Maximized), QPoint(-1, -1));
  ASSERT_NE(ButtonOf(SkinButtonStyle::Normal), QPoint(-1, -1));
  // While the restore runs, the buttons already show for a normal window.
  struct Probe : QObject {
    std::function<void()> onResize;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Resize) onResize();
      return false;
    }
  } probe;
  bool maximizeShownDuringRestore = false;
  probe.onResize = [&] { maximizeShownDuringRestore = ButtonOf(SkinButtonStyle::Maximized) != QPoint(-1, -1); };
  form->installEventFilter(&probe);
  QTest::mouseClick(form, Qt::LeftButton, {}, ButtonOf(SkinButtonStyle::Normal));
  WaitForWindowSystem([&] { return form->geometry() == normal; });
  // The filter is removed before the checks so later resizes cannot overwrite the recorded flag.
  form->removeEventFilter(&probe);
  EXPECT_TRUE(maximizeShownDuringRestore);
  EXPECT_EQ(form->geometry(), normal);
  EXPECT_NE(ButtonOf(SkinButtonStyle::Maximized), QPoint(-1, -1));
  EXPECT_EQ(ButtonOf(SkinButtonStyle::Normal), QPoint(-1, -1));
}

TEST_F(SkinnedForm, AButtonPressedLeftAndReleasedElsewhereDoesNothing) {
  QSignalSpy destroyed(form, &QObject::destroyed);
  const QPoint close = ButtonOf(SkinButtonStyle::Close);
  // Press on Close, drag to (100, 100) and release there: the form stays visible. A full click on
  // Close then hides it.
  QTest::mousePress(form, Qt::LeftButton, {}, close);
  QTest::mouseMove(form, QPoint(100, 100));
  QTest::mouseRelease(form, Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_TRUE(form->isVisible());
  QTest::mouseClick(form, Qt::LeftButton, {}, close);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(SkinnedForm, ADoubleClickOnTheCaptionTogglesOnlyWithBothIcons) {
  const QRect normal = form->geometry();
  // (60, 10) lies in the 20-pixel caption band. The first double-click maximises and the second
  // restores the normal geometry.
  QTest::mouseDClick(form, Qt::LeftButton, {}, QPoint(60, 10));
  WaitForWindowSystem([&] { return form->geometry() == form->screen()->availableGeometry(); });
  EXPECT_EQ(form->geometry(), form->screen()->availableGeometry());
  QTest::mouseDClick(form, Qt::LeftButton, {}, QPoint(60, 10));
  WaitForWindowSystem([&] { return form->geometry() == normal; });
  EXPECT_EQ(form->geometry(), normal);

  QDialog dialog;  // a dialog has no minimise or maximise icon
  dialog.resize(200, 150);
  ApplyFormDesign(&dialog, kDialogDesign);
  dialog.show();
  ASSERT_TRUE(WaitForWindowExposed(&dialog));
  const QRect before = dialog.geometry();
  // The dialog's geometry is compared right after the double-click, without a polled wait.
  QTest::mouseDClick(&dialog, Qt::LeftButton, {}, QPoint(60, 10));
  EXPECT_EQ(dialog.geometry(), before);
}

TEST_F(SkinnedForm, ALongCaptionEndsInTwoDots) {
  EXPECT_EQ(designer->ShownCaption(), QStringLiteral("Settings"));
  // A 300-character title must be cut to end in "..", and its width in the caption font must fit
  // the caption text rectangle.
  form->setWindowTitle(QString(300, QLatin1Char('n')));
  const QString shown = designer->ShownCaption();
  EXPECT_TRUE(shown.endsWith(QStringLiteral(".."))) << shown.toStdString();
  EXPECT_LE(QFontMetrics(designer->CaptionSetting().font).horizontalAdvance(shown), designer->CaptionTextRect().width());
}

TEST_F(SkinnedForm, ADockedFormKeepsNoFrame) {
  // Docking into a page control turns the designer off: no margins and no mask. Undocking brings
  // the dialog frame back.
  TECPageControl notebook;
  notebook.show();
  notebook.DockForm(form);
  EXPECT_FALSE(designer->InForce());
  EXPECT_EQ(form->contentsMargins(), QMargins(0, 0, 0, 0));
  EXPECT_TRUE(form->mask().isEmpty());
  notebook.UndockForm(form);
  EXPECT_TRUE(designer->InForce());
  EXPECT_EQ(form->contentsMargins(), QMargins(3, 20, 3, 3));
}

// A tool window (a palette) cannot be minimised or maximised: it shows its
// close button alone and no icon, and its title has the caption up to the
// close button.
TEST(ApplyFormDesign, EachKindHasItsFrame) {
  // Each case gives a design kind with its expected margins, its number of caption buttons and
  // whether the caption icon shows.
  struct Case {
    int kind;
    QMargins margins;
    std::size_t buttons;
    bool icon;
  };
  const Case cases[] = {{kDialogDesign, {3, 20, 3, 3}, 4, true},
                        {kMainWindowDesign, {4, 24, 4, 4}, 4, true},
                        {kToolDesign, {2, 16, 2, 2}, 1, false}};
  for (const Case& c : cases) {
    QWidget form;
    form.resize(120, 80);
    TECFormDesigner* designer = ApplyFormDesign(&form, c.kind);
    // Applying the same design twice returns the same designer rather than adding a second one.
    EXPECT_EQ(ApplyFormDesign(&form, c.kind), designer) << "one designer per form";
    EXPECT_EQ(form.contentsMargins(), c.margins) << c.kind;
    EXPECT_EQ(designer->Buttons().size(), c.buttons) << c.kind;
    EXPECT_EQ(designer->CaptionSetting().iconVisible, c.icon) << c.kind;
    // The title ends before the leftmost caption button.
    const SkinLayout& layout = designer->Layout();
    // Starting from the form width (120) means that, with no visible button, the caption must end
    // by x = 119.
    int buttonsLeft = form.width();
    for (int i = 0; i < static_cast<int>(layout.buttons.size()); ++i)
      if (layout.ButtonVisible(i)) buttonsLeft = std::min(buttonsLeft, layout.ButtonRect(i).left);
    EXPECT_LE(designer->CaptionTextRect().right(), buttonsLeft - 1) << c.kind;
    if (c.kind == kToolDesign) {
      // For the tool kind on a 120-wide form, the caption must be at least 90 pixels wide.
      EXPECT_GE(designer->CaptionTextRect().width(), form.width() - 30);
    }
  }
}

}  // namespace
}  // namespace nv::widgets
