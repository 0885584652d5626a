// The settings written at exit whatever the scores of the session are
// named: a name the settings file cannot hold stays out of the Reopen list,
// and everything else of the session is written.
#include "program_module_fixture.h"

#include <QAction>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/date_time_format.h"
#include "document/recent_files.h"
#include "widgets/command_actions.h"

namespace {

TEST_F(ProgramModuleTest, ScoresNamedWithALineBreakOrTheLongestNameLeaveTheSettingsWritten) {
  const fs::path lineBreak = root_ / "line1\nline2.sfd";
  const fs::path carriageReturn = root_ / "one\rtwo.sfd";
  // 255 bytes, the longest name a folder entry takes.
  const fs::path longest = root_ / (std::string(251, 'x') + ".sfd");
  const fs::path first = root_ / "first.sfd";
  const fs::path second = root_ / "second.sfd";
  for (const fs::path& file : {lineBreak, carriageReturn, longest, first, second}) WriteScore(file);
  const std::string listed = "[Reopen]\nReopen0=01/02/2024," + first.string() + "\nReopen1=02/02/2024," +
                             second.string() + "\n";
  const std::string today = nv::document::ProgramDateTimeFormat().FormatDate(nv::document::Today());

  // The scores open at exit, and closed before it (into the Reopen list).
  for (const bool closedBefore : {false, true}) {
    SCOPED_TRACE(closedBefore ? "closed before exit" : "open at exit");
    WriteText(SettingsPath(), listed);
    {
      nv::app::TFProgramModule window(Services({lineBreak.string(), carriageReturn.string(), longest.string()}));
      ASSERT_EQ(window.Documents().size(), 3u);
      window.Actions().Action("language.russian").trigger();
      window.showMaximized();
      ASSERT_TRUE(WaitForWindowExposed(&window));
      if (closedBefore) {
        while (!window.Documents().empty()) window.Actions().Action("file.close").trigger();
      }
      window.close();
    }
    EXPECT_TRUE(prompt_.shown.empty()) << prompt_.shown.front();
    prompt_.shown.clear();
    EXPECT_EQ(Stored("MainForm", "WindowState"), "wsMaximized");
    EXPECT_EQ(Stored("Tools", "Language"), "RUS");
    EXPECT_EQ(Stored("Reopen", "ReopenCount"), "3");
    EXPECT_EQ(Stored("Reopen", "Reopen0"), today + "," + longest.string());
    EXPECT_EQ(Stored("Reopen", "Reopen1"), "01/02/2024," + first.string());
    EXPECT_EQ(Stored("Reopen", "Reopen2"), "02/02/2024," + second.string());
    EXPECT_EQ(Stored("Reopen", "Reopen3"), "<missing>");
  }
}

}  // namespace
