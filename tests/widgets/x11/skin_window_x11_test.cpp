// The skinned windows on a real X display, driven by the real pointer
// (xdotool): with a window manager the frame hands moves and resizes to it,
// without one it follows the pointer itself. run_x11_tests.sh starts the
// display and, when asked, the window manager.

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

#include "gallery/gallery.h"
#include "support/window_waits.h"
#include "widgets/form_design.h"
#include "widgets/form_designer.h"
#include "widgets/window_manager.h"

namespace nv::widgets {
namespace {

// Runs xdotool with the arguments while the application keeps handling events.
void Pointer(const QStringList& args) {
  // Because this helper returns void, an ASSERT failure here ends only the helper and not the
  // calling test.
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), args);
  ASSERT_TRUE(xdotool.waitForStarted()) << "xdotool is missing";
  ASSERT_TRUE(WaitForWindowSystem([&] { return xdotool.state() == QProcess::NotRunning; }));
  ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
  // Gives the application time to receive the pointer's last events before the caller checks the
  // window.
  QTest::qWait(100);
}

// Presses at `from` (global), moves by (dx, dy) in steps, and releases.
void Drag(QPoint from, int dx, int dy) {
  // Everything goes to one xdotool run, so press, moves and release happen in order with the given
  // pauses between them.
  QStringList args{QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                   QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousedown"), QStringLiteral("1"),
                   QStringLiteral("sleep"), QStringLiteral("0.2")};
  constexpr int steps = 10;
  for (int i = 0; i < steps; ++i) {
    // Integer division splits the distance: dx = 100 gives ten steps of 10, while dx = 55 would
    // move only 50. The "--" stops a negative step from being read as an option.
    args << QStringLiteral("mousemove_relative") << QStringLiteral("--") << QString::number(dx / steps)
         << QString::number(dy / steps) << QStringLiteral("sleep") << QStringLiteral("0.03");
  }
  args << QStringLiteral("sleep") << QStringLiteral("0.2") << QStringLiteral("mouseup") << QStringLiteral("1");
  Pointer(args);
}

void Click(QPoint at, int repeat = 1) {
  // With repeat = 2 and an 80 ms delay, the two clicks arrive as a double click on the caption.
  Pointer({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("sleep"),
           QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat),
           QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
}

class SkinnedX11Window : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // Whether NOTAVISTRA_WINDOW_MANAGER is set decides whether a window manager must be running,
    // and SetUp waits until that matches.
    const bool wanted = std::getenv("NOTAVISTRA_WINDOW_MANAGER") != nullptr;
    ASSERT_TRUE(WaitForWindowSystem([&] { return WindowManagerRunning() == wanted; }))
        << (wanted ? "no window manager came up" : "a window manager runs");
    form = gallery::SkinnedWindow(GetParam(), QStringLiteral("Skinned window"));
    form->move(200, 150);
    form->show();
    ASSERT_TRUE(WaitForWindowExposed(form));
    form->activateWindow();
    // The result of this wait is not asserted. Each test reads its starting geometry afterwards,
    // whatever the placement turned out to be.
    WaitForWindowSystem([&] { return form->geometry().topLeft() == QPoint(200, 150); });
    designer = TECFormDesigner::Of(form);
  }
  void TearDown() override { delete form; }

  QPoint Global(QPoint p) const { return form->mapToGlobal(p); }
  // Returns the global centre of the first visible button with the given style. If there is none,
  // it records a non-fatal failure and returns (0, 0).
  QPoint ButtonOf(SkinButtonStyle style) const {
    const SkinLayout& layout = designer->Layout();
    for (int i = 0; i < static_cast<int>(layout.buttons.size()); ++i) {
      if (layout.buttons[static_cast<std::size_t>(i)].style == style && layout.ButtonVisible(i)) {
        const Rect r = layout.ButtonRect(i);
        // Averages the edges: left 10 and right 30 give x = 20.
        return Global({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
      }
    }
    ADD_FAILURE() << "no visible button of that style";
    return {};
  }
  // x = 60 on the vertical middle of the caption band, in form coordinates.
  QPoint Caption() const { return Global({60, designer->CaptionSetting().height / 2}); }

  QWidget* form = nullptr;
  TECFormDesigner* designer = nullptr;
};

TEST_P(SkinnedX11Window, TheCaptionMovesAndTheBorderResizes) {
  const QRect start = form->geometry();
  Drag(Caption(), 100, 0);
  EXPECT_TRUE(WaitForWindowSystem([&] { return form->geometry().topLeft() == start.topLeft() + QPoint(100, 0); }))
      << form->geometry().x() << "," << form->geometry().y();
  EXPECT_EQ(form->size(), start.size());
  const QRect moved = form->geometry();
  // Presses on the last pixel column at mid-height, which is the right border. Dragging 50 to the
  // right should widen the form by 50 and leave its top-left in place.
  Drag(Global({form->width() - 1, form->height() / 2}), 50, 0);
  EXPECT_TRUE(WaitForWindowSystem([&] { return form->width() == moved.width() + 50; })) << form->width();
  EXPECT_EQ(form->geometry().topLeft(), moved.topLeft());
}

// The skins with minimise and maximise buttons; a tool window has only its
// close button.
class SizeButtonsX11Window : public SkinnedX11Window {};

TEST_P(SizeButtonsX11Window, MinimiseMaximiseAndRestore) {
  const QRect normal = form->geometry();
  // Maximising should fill the screen's available geometry; the Normal button must then bring back
  // the exact earlier geometry.
  Click(ButtonOf(SkinButtonStyle::Maximized));
  const QRect available = form->screen()->availableGeometry();
  EXPECT_TRUE(WaitForWindowSystem([&] { return form->geometry() == available; }))
      << form->geometry().width() << "x" << form->geometry().height();
  Click(ButtonOf(SkinButtonStyle::Normal));
  EXPECT_TRUE(WaitForWindowSystem([&] { return form->geometry() == normal; }));

  Click(ButtonOf(SkinButtonStyle::Minimized));
  EXPECT_TRUE(WaitForWindowSystem([&] { return form->isMinimized(); }));
  // Restores the window directly, since a minimised window has no skin buttons to click.
  form->showNormal();
  EXPECT_TRUE(WaitForWindowSystem([&] { return !form->isMinimized() && form->isVisible(); }));
}

TEST_P(SkinnedX11Window, ADoubleClickOnTheCaptionTogglesMaximised) {
  const QRect normal = form->geometry();
  Click(Caption(), 2);
  EXPECT_TRUE(WaitForWindowSystem([&] { return form->geometry() == form->screen()->availableGeometry(); }));
  Click(Caption(), 2);
  EXPECT_TRUE(WaitForWindowSystem([&] { return form->geometry() == normal; }));
}

// Moving and resizing are checked on every skin, the tool window included.
INSTANTIATE_TEST_SUITE_P(EverySkin, SkinnedX11Window,
                         ::testing::Values(kDialogDesign, kMainWindowDesign, kToolDesign));
// Only the dialog and the main window are used here, because the tool window has only a close
// button.
INSTANTIATE_TEST_SUITE_P(SkinsThatResize, SizeButtonsX11Window, ::testing::Values(kDialogDesign, kMainWindowDesign));

}  // namespace
}  // namespace nv::widgets
