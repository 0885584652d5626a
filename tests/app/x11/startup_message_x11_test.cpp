// A damaged score named on the command line while the splash shows, on a
// real display under a window manager: its message is the top-most window,
// and the program goes on without the score.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/program_module.h"
#include "dialogs/about_windows.h"
#include "document/information_pages.h"
#include "platform/asset_paths.h"
#include "program_module_fixture.h"
#include "support/window_stacking.h"
#include "support/window_waits.h"

namespace {

// Where a window stands in the stack, -1 when it is not there.
int StackPlace(const std::vector<WId>& stack, WId id) {
  const auto at = std::ranges::find(stack, id);
  return at == stack.end() ? -1 : static_cast<int>(at - stack.begin());
}

using StartupMessage = ProgramModuleTest;

TEST_F(StartupMessage, ADamagedScoreOnTheCommandLineShowsItsErrorAboveTheSplash) {
  // A score cut off in the middle.
  WriteScore(root_ / "whole.sfd");
  const std::string bytes = ReadText(root_ / "whole.sfd");
  const fs::path damaged = root_ / "damaged.sfd";
  WriteText(damaged, bytes.substr(0, bytes.size() / 2));
  // The program's own message box, not the scripted one.
  nv::widgets::InstallMessagePrompt(nullptr);

  QPointer<nv::dialogs::TFLogoModule> splash =
      nv::dialogs::ShowSplash(nv::document::aboutPicturePath(np::assetsDir()));
  ASSERT_FALSE(splash.isNull()) << "the program's picture did not load";
  ASSERT_TRUE(WaitForWindowExposed(splash));
  const WId splashId = splash->winId();

  // The message as the window manager stacks it, some ticks after it lists
  // the message (on a loaded machine that may take seconds); then it is
  // answered.
  struct {
    int ticks = 0;
    bool answered = false;
    QString text;
    int boxPlace = -1;
    int splashPlace = -1;
    int top = -1;
    bool splashVisible = false;
  } seen;
  QTimer poll;
  poll.setInterval(50);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr || seen.answered) return;
    const std::vector<WId> stack = WindowStacking();
    if (StackPlace(stack, box->winId()) < 0 || ++seen.ticks < 8) return;
    seen.boxPlace = StackPlace(stack, box->winId());
    seen.splashPlace = StackPlace(stack, splashId);
    seen.top = static_cast<int>(stack.size()) - 1;
    seen.splashVisible = !splash.isNull() && splash->isVisible();
    for (const QLabel* label : box->findChildren<QLabel*>()) seen.text += label->text();
    seen.answered = true;
    box->close();
  });
  poll.start();

  nv::app::TFProgramModule window(Services({damaged.string()}));
  window.show();
  nv::dialogs::CloseSplash();
  WaitForWindowSystem([&] { return seen.answered; });
  poll.stop();

  ASSERT_TRUE(seen.answered) << "no message was shown under the window manager";
  EXPECT_TRUE(seen.text.contains("damaged.sfd")) << seen.text.toStdString();
  EXPECT_GE(seen.boxPlace, 0);
  EXPECT_EQ(seen.boxPlace, seen.top);
  EXPECT_TRUE(!seen.splashVisible || seen.splashPlace < seen.boxPlace);
  // The program goes on, without the score.
  EXPECT_TRUE(window.Documents().empty());
  EXPECT_TRUE(window.isVisible());
  delete splash;
}

}  // namespace
