// The program's message box on a real display under a window manager: it
// wears the program's small skin, so the window manager draws no frame and
// no minimise or maximise button of its own; it keeps its icon, its button
// and Escape.
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/screenshot.h"
#include "program_module_fixture.h"
#include "support/window_waits.h"
#include "support/x_input.h"
#include "widgets/form_designer.h"
#include "widgets/message_block.h"
#include "widgets/message_icon.h"

namespace {

// The frame the window manager put round a window: left, right, top, bottom.
std::string FrameExtents(WId window) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_FRAME_EXTENTS")});
  xprop.waitForFinished();
  // "_NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0"
  return QString::fromLatin1(xprop.readAllStandardOutput()).section('=', 1).trimmed().toStdString();
}

using MessageBoxX11 = ProgramModuleTest;

TEST_F(MessageBoxX11, TheBoxWearsTheSmallSkinAndKeepsItsIconButtonAndEscape) {
  nv::widgets::InstallMessagePrompt(nullptr);
  nv::app::TFProgramModule window(Services());
  window.show();
  ASSERT_TRUE(WaitForWindowActive(&window));
  opener_.opens = false;

  struct {
    bool seen = false;
    std::string extents;
    std::vector<nv::widgets::SkinButtonStyle> captionButtons;
    bool icon = false;
    bool okShown = false;
    bool closedByEscape = false;
  } box;
  QTimer poll;
  poll.setInterval(50);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* shown = qobject_cast<nv::widgets::TFMessageBlock*>(QApplication::activeModalWidget());
    if (shown == nullptr || box.seen || !shown->isActiveWindow()) return;
    box.seen = true;
    // The window manager sets the extents once it manages the window.
    WaitForWindowSystem([&] { return !FrameExtents(shown->winId()).empty(); });
    box.extents = FrameExtents(shown->winId());
    const nv::widgets::TECFormDesigner* designer = nv::widgets::TECFormDesigner::Of(shown);
    if (designer != nullptr) {
      const nv::widgets::SkinLayout& layout = designer->Layout();
      for (int i = 0; i < static_cast<int>(layout.buttons.size()); ++i)
        if (layout.ButtonVisible(i)) box.captionButtons.push_back(layout.buttons[static_cast<std::size_t>(i)].style);
    }
    box.icon = shown->findChild<nv::widgets::MessageIcon*>(QStringLiteral("IWarning"))->isVisible();
    auto* ok = shown->findChild<QPushButton*>(QStringLiteral("BBOk"));
    box.okShown = ok != nullptr && ok->isVisible();
    nv::editor::SaveShot(shown->screen()->grabWindow(0).toImage(), "message_box_x11");
    Xdotool({"key", "Escape"});
    box.closedByEscape = WaitForWindowSystem([&] { return !shown->isVisible(); });
    if (!box.closedByEscape) shown->reject();
  });
  poll.start();
  // Help that no browser opens says so in a message.
  ASSERT_TRUE(window.Commands().Run("help.contents"));
  poll.stop();

  ASSERT_TRUE(box.seen) << "no message box showed";
  EXPECT_EQ(box.extents, "0, 0, 0, 0") << "the window manager framed the box";
  EXPECT_EQ(box.captionButtons, std::vector<nv::widgets::SkinButtonStyle>{nv::widgets::SkinButtonStyle::Close});
  EXPECT_TRUE(box.icon);
  EXPECT_TRUE(box.okShown);
  EXPECT_TRUE(box.closedByEscape);
}

}  // namespace
