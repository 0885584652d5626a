// SIGTERM, SIGHUP and SIGINT (a shutdown, a logout, a closed terminal)
// close the main window as Alt+F4 does: the program itself, started on a
// score, ends with exit 0 and its settings written; a modified score asks the
// close question first.
#include "program_module_fixture.h"

#include <QAction>
#include <QDialog>

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/close_on_signals.h"
#include "document/date_time_format.h"
#include "document/recent_files.h"
#include "modal_answer.h"
#include "platform/close_signals.h"
#include "widgets/command_actions.h"

extern char** environ;

namespace {

// The program under test starts with the sanitizers on a loaded machine;
// these limits allow for that and cost nothing when it is quick.
constexpr auto kStartLimit = std::chrono::seconds(180);
constexpr auto kExitLimit = std::chrono::seconds(60);

// The program itself in a folder of its own, where it keeps its settings and
// libraries (beside the program, as a portable installation does).
class ProgramProcess {
 public:
  explicit ProgramProcess(const fs::path& folder) : folder_(folder) {
    std::error_code error;
    fs::create_hard_link(NOTAVISTRA_PROGRAM, Program(), error);
    if (error) fs::copy_file(NOTAVISTRA_PROGRAM, Program());
  }
  ~ProgramProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  fs::path Program() const { return folder_ / "notavistra"; }

  void Start(const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {Program().string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ASSERT_EQ(::posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  }
  // Until the program has seeded its libraries, which it does while it makes
  // its window, long after it watches for the signals.
  bool WaitUntilStarted() {
    return Await(kStartLimit, [&] { return fs::exists(folder_ / "Templates") || Ended(); }) && !Ended();
  }
  // The exit status once the program has ended; -1 when it did not end in
  // time or ended by a signal.
  int WaitForExit() {
    Await(kExitLimit, [&] { return Ended(); });
    return Ended() && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }
  void Send(int number) const { ::kill(pid_, number); }

 private:
  bool Ended() {
    if (pid_ > 0 && ::waitpid(pid_, &status_, WNOHANG) == pid_) pid_ = 0;
    return pid_ == 0;
  }
  template <typename Done>
  static bool Await(std::chrono::seconds limit, Done done) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  fs::path folder_;
  pid_t pid_ = 0;
  int status_ = 0;
};

TEST_F(ProgramModuleTest, TheProgramOnAScoreEndsOnSigtermAndSighupWithItsSettingsWritten) {
  const fs::path score = root_ / "score.sfd";
  const fs::path lineBreak = root_ / "line1\nline2.sfd";
  WriteScore(score);
  WriteScore(lineBreak);
  for (const int number : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(::strsignal(number));
    const fs::path folder = root_ / std::to_string(number);
    fs::create_directories(folder);
    const fs::path settings = folder / nv::document::kSettingsFileName;
    // A user who has met the first-start dialog, in Russian.
    WriteText(settings, "[Tools]\nStartModule=0\nLanguage=RUS\n");
    ProgramProcess program(folder);
    program.Start({lineBreak.string(), score.string()});
    ASSERT_TRUE(program.WaitUntilStarted());
    program.Send(number);
    EXPECT_EQ(program.WaitForExit(), 0);
    const np::IniFile stored(settings.string());
    EXPECT_EQ(stored.ReadString("MainForm", "WindowState", ""), "wsNormal");
    EXPECT_EQ(stored.ReadString("Tools", "Language", ""), "RUS");
    EXPECT_EQ(stored.ReadString("Reopen", "Reopen0", ""),
              nv::document::ProgramDateTimeFormat().FormatDate(nv::document::Today()) + "," + score.string());
    EXPECT_EQ(stored.ReadString("Reopen", "ReopenCount", ""), "1");
  }
}

// The window over the signals as the program wires it, in this process.
class CloseBySignalTest : public ProgramModuleTest {
 protected:
  // Raises `number` and lets the window's event loop take it, until `done`.
  static bool RaiseUntil(int number, const std::function<bool()>& done) {
    ::raise(number);
    return WaitForWindowSystem(done);
  }
  nv::platform::CloseSignals signals_;
};

TEST_F(CloseBySignalTest, AModifiedScoreAsksTheCloseQuestionFirst) {
  const fs::path file = root_ / "edited.sfd";
  nv::app::TFProgramModule window(Services());
  new nv::app::CloseOnSignals(window, signals_);
  OpenWritten(window, "edited.sfd");
  const std::string saved = ReadText(file);
  window.Actions().Action("bar.add").trigger();
  ASSERT_TRUE(window.ActiveEditor()->Document().Modified());

  // Cancel keeps the window and the edit, whichever signal asked.
  prompt_.answers = {nr::kCancel, nr::kCancel, nr::kNo};
  const std::string question = "Close all: Some compositions have been changed. Save the changes?";
  for (const int number : {SIGTERM, SIGHUP}) {
    const std::size_t asked = prompt_.shown.size();
    ASSERT_TRUE(RaiseUntil(number, [&] { return prompt_.shown.size() > asked; })) << ::strsignal(number);
    EXPECT_EQ(prompt_.shown.back(), question);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.ActiveEditor()->Document().Modified());
  }
  // No closes the window and leaves the file as it was.
  ASSERT_TRUE(RaiseUntil(SIGINT, [&] { return !window.isVisible(); }));
  EXPECT_EQ(prompt_.shown, std::vector<std::string>(3, question));
  EXPECT_EQ(ReadText(file), saved);
}

// As the window manager's close does, a signal that comes while a modal
// dialog stands over the window is dropped.
TEST_F(CloseBySignalTest, ASignalWhileAModalDialogIsOpenIsDropped) {
  nv::app::TFProgramModule window(Services());
  new nv::app::CloseOnSignals(window, signals_);
  window.show();
  ASSERT_TRUE(WaitForWindowExposed(&window));
  QDialog dialog(&window);
  bool stillOpen = false;
  ModalAnswer answer([&](QDialog& shown) {
    ::raise(SIGTERM);
    // Until the window's loop has taken the signal off the pipe.
    stillOpen = WaitForWindowSystem([&] {
      pollfd pipe{signals_.Descriptor(), POLLIN, 0};
      return ::poll(&pipe, 1, 0) == 0;
    }) && window.isVisible();
    shown.accept();
  });
  dialog.exec();
  ASSERT_TRUE(answer.Answered());
  EXPECT_TRUE(stillOpen);
  QApplication::processEvents();
  EXPECT_TRUE(window.isVisible());
}

}  // namespace
