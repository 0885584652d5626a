/*
 * Reads a file's size and last write time through std::filesystem's non-throwing overloads, giving
 * nothing when the path is not a regular file or either read fails.
 */
#include "document/file_stamp.h"

#include <system_error>

namespace nv::document {

namespace fs = std::filesystem;

std::optional<FileStamp> StampOf(const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  FileStamp stamp;
  stamp.Size = fs::file_size(path, error);
  if (error) return std::nullopt;
  stamp.Modified = fs::last_write_time(path, error);
  if (error) return std::nullopt;
  return stamp;
}

}  // namespace nv::document
