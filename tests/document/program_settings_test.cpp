/*
 * Tests the program settings file through SettingsFile and IniFile: out-of-range values read back
 * as fixed replacements, keys the program does not know are kept, a file that cannot be used gives
 * defaults and one message and stays untouched, a failed write leaves the old file, and the file's
 * place depends on whether the program's folder may be written. StartAndQuit runs one start and
 * exit: read, choose the language, load and save the empty recent list, write, save. FixedLayouts
 * gives a fixed keyboard layout list and the "C" locale, so the language rule does not depend on
 * the machine.
 */
#include "document/program_settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>

#include "document/date_time_format.h"
#include "document/interface_language.h"
#include "document/recent_files.h"
#include "document/settings_file.h"
#include "platform/ini_file.h"
#include "startup_fixture.h"

namespace {

using nv::document::ProgramSettings;
using nv::document::SettingsFile;
using nv::platform::IniFile;
using startup_fixture::ReadText;
using startup_fixture::WriteText;

class FixedLayouts : public nv::document::KeyboardLayoutSource {
 public:
  explicit FixedLayouts(std::string names) : names_(std::move(names)) {}
  std::string LayoutNames() const override { return names_; }
  std::string Locale() const override { return "C"; }

 private:
  std::string names_;
};

class SettingsTest : public startup_fixture::TempFolder {
 protected:
  std::string SettingsPath() const { return (root_ / nv::document::kSettingsFileName).string(); }

  // A start and an exit: the file read, the language chosen by the rule,
  // the settings and the (empty) recent list written back.
  ProgramSettings StartAndQuit(const std::string& layouts = "us") {
    SettingsFile file(SettingsPath());
    ProgramSettings settings = file.ReadMainSettings();
    settings.Language =
        nv::document::ChooseInterfaceLanguage(settings.Language, HasRussianKeyboardLayout(FixedLayouts(layouts)));
    // Any message about a file that could not be used goes to prompt_, which the tests count.
    file.SayWhyUnusable(prompt_, texts_);
    nv::document::RecentFiles recent;
    recent.Load(file.Ini(), nv::document::Today());
    file.WriteMainSettings(settings);
    recent.Save(file.Ini(), {}, nv::document::Today());
    file.Save(prompt_, texts_);
    return settings;
  }
};

TEST_F(SettingsTest, OneRunWithoutAFileWritesTheDefaultFile) {
  StartAndQuit();
  // The written file must match the stored default file byte for byte.
  const auto expected = std::filesystem::path(NOTAVISTRA_TESTS_DIR) / "document" / "data" / "default_settings.ini";
  EXPECT_EQ(ReadText(SettingsPath()), ReadText(expected));
  EXPECT_TRUE(prompt_.Shown.empty());
}

TEST_F(SettingsTest, OutOfRangeValuesReadAsTheRulesSayAndOtherKeysStay) {
  // Traces: Key 99 and Tone 200 become 0, MicroTone 7 becomes 1, TextSize 0 becomes 1, Treole 11
  // becomes 10, Quantize 0 becomes 16, FirstVelocity 300 becomes 127, Duration -4 becomes 1,
  // RehearsalMarkBorderWidth 9 becomes 3, and ToolsDefHeight 0 becomes 96.
  WriteText(SettingsPath(),
            "[Tools]\nKey=99\nTone=200\nGuitarKind=5\nMicroTone=7\nScoreSize=1030\nTextSize=0\nTreole=11\n"
            "Language=DEU\nMine=kept\n[Record parameters]\nQuantize=0\nFirstVelocity=300\nDuration=-4\n"
            "[Properties]\nRehearsalMarkBorderWidth=9\nRehearsalMarkKind=2\n[Dinamics]\nForte=-1\n"
            "[Effects]\nStaccato=0\nArpeggio=99\n[Accords]\nAccordMax=5\n[MainForm]\nToolsDefHeight=0\n"
            "[Other window]\nBounds=1,2,3,4\n");
  const ProgramSettings s = StartAndQuit();
  EXPECT_EQ(s.Key, 0);
  EXPECT_EQ(s.Tone, 0);
  EXPECT_EQ(s.GuitarKind, 0);
  EXPECT_EQ(s.MicroTone, 1);
  EXPECT_EQ(s.ScoreSize, 1028);  // 4/6 is no time signature
  EXPECT_EQ(s.TextSize, 1);
  EXPECT_EQ(s.Treole, 10);
  EXPECT_EQ(s.Quantize, 16);
  EXPECT_EQ(s.FirstVelocity, 127);
  EXPECT_EQ(s.Duration, 1);
  EXPECT_EQ(s.RehearsalMarkBorderWidth, 3);
  EXPECT_EQ(s.RehearsalMarkKind, 0);
  EXPECT_EQ(s.Forte, 0);
  EXPECT_EQ(s.Staccato, 1);
  EXPECT_EQ(s.Arpeggio, 8);
  EXPECT_EQ(s.AccordMax, 5);
  EXPECT_EQ(s.ToolsDefHeight, 96);
  EXPECT_EQ(s.Language, "ENU");
  EXPECT_EQ(s.RehearsalMarkStyle(), 0x47);

  const IniFile after(SettingsPath());
  EXPECT_EQ(after.ReadString("Tools", "Mine", ""), "kept");
  EXPECT_EQ(after.ReadString("Other window", "Bounds", ""), "1,2,3,4");
  // AccordMax is read as 5 yet is not written back, so the key is gone after the exit.
  EXPECT_FALSE(after.ValueExists("Accords", "AccordMax"));
  // The corrected Key, not the 99 read, is what the exit writes.
  EXPECT_EQ(after.ReadInteger("Tools", "Key", -1), 0);
}

TEST_F(SettingsTest, ChoicesInsideTheirSetsAreKept) {
  WriteText(SettingsPath(), "[Tools]\nTone=9\nMicroTone=48\nScoreSize=257\nScoreSizeStyle=0\nKey=14\n");
  const ProgramSettings s = SettingsFile(SettingsPath()).ReadMainSettings();
  EXPECT_EQ(s.Tone, 9);
  EXPECT_EQ(s.MicroTone, 48);
  EXPECT_EQ(s.ScoreSize, 257);
  EXPECT_EQ(s.ScoreSizeStyle, 1);  // 1/1 shows in its own style
  EXPECT_EQ(s.Key, 14);
}

TEST(WriteProgramSettings, AFontNameWithALineBreakKeepsTheFilesValueAndTheRestIsWritten) {
  IniFile file = IniFile::FromText("x.ini", "[Tools]\nTextName=Serif\n");
  ProgramSettings settings;
  // A line break in a font name would break the ini line, so such a value is not written. The
  // existing TextName stays Serif, and FontTermName, absent before, stays absent.
  settings.TextName = "Odd\nFace";
  settings.FontTermName = "Odd\rTerm";
  settings.Language = "RUS";
  WriteProgramSettings(settings, file);
  EXPECT_EQ(file.ReadString("Tools", "TextName", ""), "Serif");
  EXPECT_FALSE(file.ValueExists("Tools", "FontTermName"));
  EXPECT_EQ(file.ReadString("Tools", "Language", ""), "RUS");
  // The other keys are still written, window state included.
  EXPECT_EQ(file.ReadString("MainForm", "WindowState", ""), "wsNormal");
}

TEST(AutosaveInterval, ChoicesGiveMinutesAndAnythingElseTheLongInterval) {
  // Choice 0 is 5 minutes and 3 is 30 minutes; 7 and -1 are outside the choices and get 3,200,000
  // ms.
  EXPECT_EQ(nv::document::AutosaveIntervalMs(0), 300'000);
  EXPECT_EQ(nv::document::AutosaveIntervalMs(3), 1'800'000);
  EXPECT_EQ(nv::document::AutosaveIntervalMs(7), 3'200'000);
  EXPECT_EQ(nv::document::AutosaveIntervalMs(-1), 3'200'000);
}

// Each bad file starts with the defaults, says so once, and is kept byte
// for byte through the exit.
TEST_F(SettingsTest, AFileThatCannotBeUsedGivesDefaultsOneMessageAndStays) {
  // Fixed seed, so the 5 MiB of noise is the same on every run.
  std::mt19937 random(41);
  std::string noise(5 << 20, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  const std::string text = "[Tools]\nKey=3\n";
  for (const std::string bad : {"folder", "mode 000", "noise"}) {
    SCOPED_TRACE(bad);
    std::filesystem::remove_all(SettingsPath());
    prompt_.Shown.clear();
    if (bad == "folder") std::filesystem::create_directory(SettingsPath());
    if (bad == "mode 000") {
      WriteText(SettingsPath(), text);
      ::chmod(SettingsPath().c_str(), 0);
      // chmod 0 does not stop a privileged user from reading the file, so that case is skipped.
      if (::access(SettingsPath().c_str(), R_OK) == 0) continue;  // a privileged user reads it anyway
    }
    if (bad == "noise") WriteText(SettingsPath(), noise);
    const std::string before = bad == "folder" ? "" : (bad == "noise" ? noise : text);

    const ProgramSettings s = StartAndQuit();
    EXPECT_EQ(s.Key, 0);
    EXPECT_EQ(prompt_.Shown.size(), 1u);
    if (bad == "folder") {
      EXPECT_TRUE(std::filesystem::is_directory(SettingsPath()));
    } else {
      ::chmod(SettingsPath().c_str(), 0600);
      EXPECT_EQ(ReadText(SettingsPath()), before);
    }
  }
}

TEST_F(SettingsTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
  WriteText(SettingsPath(), "[Tools]\nKey=3\n");
  SettingsFile file(SettingsPath());
  file.WriteMainSettings(file.ReadMainSettings());
  nv::platform::FileCalls full = nv::platform::SystemFileCalls();
  // Every write fails with ENOSPC, so the save cannot complete.
  full.write = [](int, const void*, std::size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  EXPECT_FALSE(file.Save(prompt_, texts_, full));
  ASSERT_EQ(prompt_.Shown.size(), 1u);
  // The reason's text (the file in its "%s"), the system's words, and that
  // the session's settings are lost.
  EXPECT_NE(prompt_.Shown[0].find("text 52 No space left on device\ntext 69"), std::string::npos) << prompt_.Shown[0];
  // The file on disk still holds its text from before the failed save.
  EXPECT_EQ(ReadText(SettingsPath()), "[Tools]\nKey=3\n");
}

TEST_F(SettingsTest, TheFileLiesBesideTheProgramOnlyWhenItsFolderMayBeWritten) {
  const auto program = root_ / "bin";
  const auto config = root_ / "config";
  std::filesystem::create_directories(program);
  // The program's folder may be written, so the file goes beside the program.
  EXPECT_EQ(nv::document::ChooseSettingsPath(program.string(), config.c_str(), "/nowhere"),
            (program / "ProgramSetting.ini").string());
  // Owner read and execute only: the program's folder may no longer be written.
  std::filesystem::permissions(program, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // The file moves to the config folder given, under Notavistra, and that folder is created.
  EXPECT_EQ(nv::document::ChooseSettingsPath(program.string(), config.c_str(), "/nowhere"),
            (config / "Notavistra" / "ProgramSetting.ini").string());
  EXPECT_TRUE(std::filesystem::is_directory(config / "Notavistra"));
  // With an empty config folder, the file goes under .config/Notavistra in the folder passed
  // third.
  EXPECT_EQ(nv::document::ChooseSettingsPath(program.string(), "", root_.c_str()),
            (root_ / ".config" / "Notavistra" / "ProgramSetting.ini").string());
}

}  // namespace
