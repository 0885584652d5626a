// Every stream of the fuzzing corpus, every input that once crashed or hung
// the reader, layout or drawing, and the hostile files found by fuzzing the
// loaded score go through what the fuzz target checks: each loads or is
// refused with a stream error, and what loads saves, loads again and saves
// to the same bytes, lays out every instrument and draws its first page.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../tools/fuzz/score_exercise.h"
#include "support/corpus_files.h"

namespace {

std::filesystem::path CorpusFolder() { return std::filesystem::path(NOTAVISTRA_TESTS_DIR) / "formats" / "corpus"; }

class ScoreCorpus : public testing::TestWithParam<corpus_files::Shard> {};

TEST_P(ScoreCorpus, EveryStreamLoadsOrIsRefusedAndWhatLoadsRoundTripsLaysOutAndDraws) {
  for (const auto& [name, bytes] : corpus_files::ReadShard(GetParam())) {
    SCOPED_TRACE(name);
    EXPECT_EQ(score_exercise::Exercise(bytes), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Streams, ScoreCorpus, testing::ValuesIn(corpus_files::Shards(CorpusFolder(), 20)),
                         corpus_files::ShardName);

}  // namespace
