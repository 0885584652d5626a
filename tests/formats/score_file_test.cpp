#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "formats/score_file.h"
#include "model/atomic_file_writer.h"
#include "model/file_stream.h"
#include "model/instrument.h"
#include "model/score_builder.h"
#include "score_fixtures.h"

namespace {

using namespace score_fixtures;
namespace fs = std::filesystem;

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScoreFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("score-file-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

TEST_F(ScoreFile, SavesOverTheOldFileAndLoadsItBack) {
  const std::string path = (folder_ / "song.sfd").string();
  std::ofstream(path) << "old contents";
  auto score = MakeFullScore();
  score->SaveToFile(path);
  EXPECT_EQ(Names(), std::vector<std::string>{"song.sfd"});
  TECMusicScore loaded;
  loaded.LoadFromFile(path);
  // Loading lays the score out; so is the original, for the values in force.
  score->LayoutScore(0, false);
  EXPECT_EQ(FullDump(loaded), FullDump(*score));
}

// The page block's unit byte is whatever unit was last read through an
// override: a score opened and saved again writes the same bytes.
TEST_F(ScoreFile, SavedAgainAfterLoadingGivesTheSameBytesWhateverThePageUnit) {
  for (const TECMetrix unit : {TECMetrix::rmMM, TECMetrix::rmInches, TECMetrix::rmPixels}) {
    const std::string first = (folder_ / "first.sfd").string();
    const std::string second = (folder_ / "second.sfd").string();
    auto score = MakeFullScore();
    score->Page().SetUnitOverride(unit);
    score->Page().ClearUnitOverride();
    score->SaveToFile(first);
    TECMusicScore loaded;
    loaded.LoadFromFile(first);
    loaded.SaveToFile(second);
    EXPECT_EQ(FileBytes(second), FileBytes(first)) << static_cast<int>(unit);
  }
}

// The active page is stored and read back: with the cursor on the third
// page a score opened and saved again gives the same bytes.
TEST_F(ScoreFile, SavedAgainWithTheCursorOnPageThreeGivesTheSameBytes) {
  auto score = score_builder::MakeScore(1, 160);
  TECRow& row = *score->CurrentInstrument()->GetRow(0);
  for (int m = 0; m < row.MeasureCount(); ++m)
    for (int start = 0; start < 128; start += 16) score_builder::AddNote(*row.GetMeasure(m), 1 + m % 7, 5, 16, start);
  score->LayoutScore(0, false);
  ASSERT_GE(score->CurrentInstrument()->PageCount(), 3);
  score->SetActivePage(2);
  ASSERT_EQ(score->GetActivePage(), 2);
  const std::string first = (folder_ / "first.sfd").string();
  const std::string second = (folder_ / "second.sfd").string();
  score->SaveToFile(first);
  TECMusicScore loaded;
  loaded.LoadFromFile(first);
  EXPECT_EQ(loaded.GetActivePage(), 2);
  loaded.SaveToFile(second);
  EXPECT_EQ(FileBytes(second), FileBytes(first));
}

// The file holds, beside the music and its settings, what the layout pass
// derives from them: each staff's page count, the page of each system. A
// staff changed since its last pass holds them stale (here: rows added
// without a pass). They read back as stored; a load then lays the staff
// out, which renews them as a pass over the open score does, and the
// settings stay.
TEST_F(ScoreFile, StaleLayoutRecordsReadBackAsStoredAndALoadRenewsThem) {
  auto score = score_builder::MakeScore(1, 12);
  score->SetTimeSignature(4, 4, 0, true);
  score->LayoutScore(0, false);
  score->GoToMeasure(2);
  score->SetPageBreak(true);
  score->GoToMeasure(4);
  score->ChangeSpaceAfterBar(30);
  TECInstrument& staff = *score->CurrentInstrument();
  const int stalePages = staff.PageCount();
  for (int r = 0; r < 8; ++r) staff.AppendRow();
  const std::string path = (folder_ / "stale.sfd").string();
  score->SaveToFile(path);

  TECMusicScore stored;
  {
    FileStream file(path, FileMode::fmOpenRead);
    LoadScoreFromStream(stored, file);
  }
  EXPECT_EQ(Save(stored), Save(*score));

  TECMusicScore loaded;
  loaded.LoadFromFile(path);
  score->LayoutScore(0, false);
  const TECInstrument& renewed = *loaded.GetInstrumentAt(0);
  EXPECT_NE(staff.PageCount(), stalePages);
  EXPECT_EQ(renewed.PageCount(), staff.PageCount());
  ASSERT_GT(renewed.Layouts().size(), 4u);
  EXPECT_EQ(renewed.Layouts()[2]->PageBreak, 1);
  EXPECT_EQ(renewed.Layouts()[4]->SpaceAfterBar, 30);
  EXPECT_EQ(Save(loaded), Save(*score));
}

TEST_F(ScoreFile, MissingFileOrFolderRaisesNamingPathAndReason) {
  fs::create_directories(folder_ / "folder.sfd");
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"absent.sfd", "No such file or directory"}, {"folder.sfd", "Is a directory"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto score = MakeFullScore();
    const std::string before = FullDump(*score);
    const std::string path = (folder_ / c.name).string();
    try {
      score->LoadFromFile(path);
      ADD_FAILURE() << "no error";
    } catch (const EFileOpenError& error) {
      EXPECT_NE(std::string(error.what()).find("\"" + path + "\""), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
    EXPECT_EQ(FullDump(*score), before);
  }
}

TEST_F(ScoreFile, FailedRenameKeepsTheOldTargetAndSaysWhy) {
  // The target is a folder that holds a file: no rename can replace it,
  // whatever the rights of the user who runs the tests.
  const fs::path target = folder_ / "song.sfd";
  fs::create_directories(target);
  std::ofstream(target / "keep.txt") << "kept";
  try {
    SaveScoreToFile(*MakeFullScore(), target.string());
    ADD_FAILURE() << "no error";
  } catch (const EWriteError& error) {
    EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("directory"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(fs::is_regular_file(target / "keep.txt"));
  // No temporary file is left behind.
  EXPECT_EQ(Names(), std::vector<std::string>{"song.sfd"});
}

TEST_F(ScoreFile, FailedWriteKeepsTheOldTarget) {
  const std::string path = (folder_ / "song.sfd").string();
  std::ofstream(path) << "old contents";
  auto score = MakeFullScore();
  score->Composer = std::string(70000, 'c');
  try {
    SaveScoreToFile(*score, path);
    ADD_FAILURE() << "no error";
  } catch (const EFileSaveError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot save \"" + path + "\": String of 70000 bytes is too long to store");
  }
  std::ifstream in(path);
  std::string contents;
  std::getline(in, contents);
  EXPECT_EQ(contents, "old contents");
  EXPECT_EQ(Names(), std::vector<std::string>{"song.sfd"});
}

// A file is read from memory; the stream is left just past the score.
TEST_F(ScoreFile, ScoreStreamOfAFileIsReadUpToItsEnd) {
  const Bytes saved = Save(*MakeFullScore());
  const std::string path = (folder_ / "song.sfd").string();
  {
    FileStream out(path, FileMode::fmCreate);
    out.WriteBuffer(saved.data(), saved.size());
    out.WriteU8(7);
  }
  FileStream in(path, FileMode::fmOpenRead);
  TECMusicScore score;
  LoadScoreFromStream(score, in);
  EXPECT_EQ(Save(score), saved);
  EXPECT_EQ(in.Position(), static_cast<std::int64_t>(saved.size()));
  EXPECT_EQ(in.ReadU8(), 7);
}

TEST_F(ScoreFile, DamagedFileLeavesTheOpenScore) {
  const std::string path = (folder_ / "bad.sfd").string();
  std::ofstream(path) << "not a score";
  auto score = MakeFullScore();
  const std::string before = FullDump(*score);
  EXPECT_THROW(LoadScoreFromFile(*score, path), EFileDamage);
  EXPECT_EQ(FullDump(*score), before);
}

}  // namespace
