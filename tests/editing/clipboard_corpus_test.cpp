// Every payload of the clipboard fuzzing corpus pastes into the fuzz
// target's score whole or not at all, and what it pasted undo takes back.
#include <gtest/gtest.h>

#include <filesystem>

#include "editing/paste_target.h"
#include "support/corpus_files.h"

namespace {

std::filesystem::path CorpusFolder() { return std::filesystem::path(NOTAVISTRA_TESTS_DIR) / "editing" / "clipboard_corpus"; }

class ClipboardCorpus : public testing::TestWithParam<corpus_files::Shard> {};

TEST_P(ClipboardCorpus, EveryPayloadPastesWholeOrNotAtAll) {
  for (const auto& [name, bytes] : corpus_files::ReadShard(GetParam())) {
    SCOPED_TRACE(name);
    auto score = paste_target::MakeScore();
    EXPECT_EQ(paste_target::PasteAndUndo(*score, bytes), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Payloads, ClipboardCorpus, testing::ValuesIn(corpus_files::Shards(CorpusFolder(), 25)),
                         corpus_files::ShardName);

}  // namespace
