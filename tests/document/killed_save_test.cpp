// Saves killed while they write: the score through its document and the
// settings file. Each leaves at most a file that the next save into the
// folder takes away, and the user's own files stay.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "document/score_document.h"
#include "document/settings_file.h"
#include "model/instrument.h"
#include "model/row.h"
#include "model/score_builder.h"
#include "startup_fixture.h"
#include "support/killed_saves.h"

namespace {

namespace fs = std::filesystem;
using killed_saves::KillWhileSaving;
using killed_saves::Names;

class KilledSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("killed-save-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Names a user may give files of their own; none is the program's.
    for (const char* name : {"mdABCDEF.tmp", "notes.tmp"}) std::ofstream(folder_ / name) << "the user's";
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_F(KilledSaveTest, AScoreSavedAgainAfterFourKillsLeavesOnlyItselfBeside) {
  nv::document::ScoreDocument document;
  // Some megabytes, so that a kill lands in the write.
  auto built = score_builder::MakeScore(4, 400);
  for (int i = 0; i < built->InstrumentCount(); ++i)
    for (int m = 0; m < 400; ++m)
      for (int n = 0; n < 8; ++n)
        score_builder::AddNote(*built->GetInstrumentAt(i)->GetRow(0)->GetMeasure(m), 1 + n % 7, 5, 16, 16 * n);
  const fs::path path = folder_ / "song.sfd";
  built->SaveToFile(path.string());
  document.Load(path.string());
  KillWhileSaving(folder_, [&] { document.SaveAs(path.string()); }, 4);
  document.SaveAs(path.string());
  EXPECT_EQ(Names(folder_), (std::set<std::string>{"mdABCDEF.tmp", "notes.tmp", "song.sfd"}));
}

TEST_F(KilledSaveTest, TheSettingsFileSavedAgainAfterFourKillsLeavesOnlyItselfBeside) {
  startup_fixture::RecordingPrompt prompt;
  startup_fixture::NumberedTexts texts;
  const fs::path path = folder_ / "ProgramSetting.ini";
  nv::document::SettingsFile settings(path.string());
  nv::document::ProgramSettings values;
  settings.WriteMainSettings(values);
  KillWhileSaving(folder_, [&] { settings.Save(prompt, texts); }, 4);
  ASSERT_TRUE(settings.Save(prompt, texts));
  EXPECT_EQ(Names(folder_), (std::set<std::string>{"ProgramSetting.ini", "mdABCDEF.tmp", "notes.tmp"}));
}

}  // namespace
