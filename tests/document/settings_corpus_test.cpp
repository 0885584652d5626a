// Every input of the settings-file fuzz corpus goes through what its target
// checks: saved over itself and read again, it gives the same values, the
// same Reopen list and the same window bounds.
#include <gtest/gtest.h>

#include "../../tools/fuzz/settings_exercise.h"
#include "support/corpus_files.h"

namespace {

TEST(SettingsCorpus, EverySettingsFileReadsBackWhatItSaved) {
  const auto files = corpus_files::ReadFolder(std::filesystem::path(NOTAVISTRA_TESTS_DIR) / "document" / "settings_corpus");
  for (const auto& [name, bytes] : files) EXPECT_EQ(settings_exercise::ExerciseSettingsFile(bytes), "") << name;
  EXPECT_GT(files.size(), 0u);
}

}  // namespace
