#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace nv::document {

// What tells one version of a file from another written later: its size and
// its modification time.
struct FileStamp {
  std::uintmax_t Size = 0;
  std::filesystem::file_time_type Modified;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file at `path`; nothing when there is no regular file.
std::optional<FileStamp> StampOf(const std::string& path);

}  // namespace nv::document
