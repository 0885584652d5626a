#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The files of a fuzzing corpus, for the tests that put each through what
// its fuzz target does.
namespace corpus_files {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file names of `folder` in name order, the same on every machine.
inline std::vector<std::filesystem::path> SortedFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path());
  std::sort(names.begin(), names.end());
  return names;
}

// Every file of `folder` as its name and bytes, in name order.
inline std::vector<std::pair<std::string, Bytes>> ReadFolder(const std::filesystem::path& folder) {
  std::vector<std::pair<std::string, Bytes>> files;
  for (const auto& path : SortedFiles(folder)) files.emplace_back(path.filename().string(), ReadFile(path));
  return files;
}

// A large corpus replayed in one test outlasts CTest's limit on a loaded
// machine, so each test takes a shard: the files at positions [first, last)
// of the folder in name order.
struct Shard {
  std::filesystem::path folder;
  std::size_t first = 0;
  std::size_t last = 0;
};

// The shards of `size` files that cover `folder`. None for an empty folder,
// which GoogleTest then reports as a suite with no test.
inline std::vector<Shard> Shards(const std::filesystem::path& folder, std::size_t size) {
  const std::size_t count = SortedFiles(folder).size();
  std::vector<Shard> shards;
  for (std::size_t first = 0; first < count; first += size) shards.push_back({folder, first, std::min(count, first + size)});
  return shards;
}

// How GoogleTest shows a shard in its messages.
inline void PrintTo(const Shard& shard, std::ostream* out) {
  *out << shard.folder.filename().string() << " files " << shard.first + 1 << " to " << shard.last;
}

inline std::vector<std::pair<std::string, Bytes>> ReadShard(const Shard& shard) {
  const auto names = SortedFiles(shard.folder);
  std::vector<std::pair<std::string, Bytes>> files;
  for (std::size_t i = shard.first; i < shard.last && i < names.size(); ++i)
    files.emplace_back(names[i].filename().string(), ReadFile(names[i]));
  return files;
}

// "Files1To50": the shard's positions counted from 1.
inline std::string ShardName(const testing::TestParamInfo<Shard>& info) {
  return "Files" + std::to_string(info.param.first + 1) + "To" + std::to_string(info.param.last);
}

}  // namespace corpus_files
