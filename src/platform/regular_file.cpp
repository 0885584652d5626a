/*
 * Opens only regular files, refusing special files after a non-blocking open and before any read.
 * It also tests whether a path names a special file.
 */
#include "platform/regular_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nv::platform {

int OpenRegularFile(const std::string& path, int flags, std::string& reason) {
  // O_NONBLOCK keeps the open of a FIFO without a writer from waiting.
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    reason = std::strerror(errno);
    return -1;
  }
  // fstat checks the descriptor that actually opened, not a path that could change between a check
  // and the open.
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    reason = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    reason = std::strerror(EISDIR);
  } else if (!S_ISREG(info.st_mode)) {
    reason = kNotRegularFileReason;
  } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    reason = std::strerror(errno);
  } else {
    return fd;
  }
  ::close(fd);
  return -1;
}

bool IsSpecialFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

}  // namespace nv::platform
