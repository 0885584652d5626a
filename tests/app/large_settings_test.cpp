// A settings file grown large by damage: the main window starts over it,
// writes its settings at close and keeps every line it does not own.
#include "program_module_fixture.h"

#include <QAction>

#include <gtest/gtest.h>

#include <string>

#include "widgets/command_actions.h"

namespace {

constexpr int kForeignKeys = 200000;

TEST_F(ProgramModuleTest, ASettingsSectionOfTwoHundredThousandKeysIsKeptAndTheSessionWrittenBesideIt) {
  // The keys stand in [Tools], where the window adds most of its own, each
  // after the section's last entry.
  std::string settings = "[Tools]\n";
  for (int k = 0; k < kForeignKeys; ++k) settings += "Foreign" + std::to_string(k) + "=" + std::to_string(k) + "\n";
  WriteText(SettingsPath(), settings);
  const fs::path score = root_ / "score.sfd";
  WriteScore(score);
  {
    nv::app::TFProgramModule window(Services());
    openDialog_.paths = {score.string()};
    window.Actions().Action("file.open").trigger();
    ASSERT_EQ(window.Documents().size(), 1u);
    window.close();
  }
  EXPECT_TRUE(prompt_.shown.empty());
  const np::IniFile stored(SettingsPath().string());
  EXPECT_EQ(stored.ReadString("MainForm", "WindowState", "<missing>"), "wsNormal");
  EXPECT_EQ(stored.ReadString("Tools", "Language", "<missing>"), "ENU");
  EXPECT_TRUE(stored.ReadString("Reopen", "Reopen0", "").ends_with("," + score.string()));
  // Every foreign key is there with its value, in its order, before the
  // window's own.
  const std::vector<std::string> keys = stored.ReadSection("Tools");
  ASSERT_GT(keys.size(), static_cast<std::size_t>(kForeignKeys));
  for (int k = 0; k < kForeignKeys; ++k) {
    const std::string key = "Foreign" + std::to_string(k);
    ASSERT_EQ(keys[static_cast<std::size_t>(k)], key);
    ASSERT_EQ(stored.ReadString("Tools", key, ""), std::to_string(k));
  }
  EXPECT_TRUE(ReadText(SettingsPath()).starts_with(settings));
}

}  // namespace
