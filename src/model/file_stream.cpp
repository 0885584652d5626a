/*
 * Backs the ByteStream interface with a POSIX file descriptor. The constructor turns the FileMode
 * into open flags and opens the path through the platform helper. The Do* overrides then pass
 * reads, writes, seeks and size queries to that descriptor, and the destructor closes it. Flush
 * forces the written data to disk with fsync.
 */
#include "model/file_stream.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/regular_file.h"

namespace {

int OpenFlags(FileMode mode) {
  switch (mode) {
    case FileMode::fmCreate: return O_RDWR | O_CREAT | O_TRUNC;
    case FileMode::fmOpenRead: return O_RDONLY;
    case FileMode::fmOpenReadWrite: return O_RDWR;
  }
  // Reached only for a value outside the three enumerators; such a mode opens the file read-only.
  return O_RDONLY;
}

}  // namespace

FileStream::FileStream(const std::string& path, FileMode mode) : path_(path) {
  std::string reason;
  fd_ = nv::platform::OpenRegularFile(path, OpenFlags(mode), reason);
  if (fd_ < 0) throw EFileOpenError(path, reason);
}

FileStream::~FileStream() { ::close(fd_); }

void FileStream::Flush() {
  if (::fsync(fd_) != 0) {
    const std::string reason = std::strerror(errno);
    throw EWriteError(nv::platform::Failure{nv::platform::FailureReason::kFileNotSaved,
                                            "Cannot write file \"" + path_ + "\": " + reason, path_, reason, {}});
  }
}

std::size_t FileStream::DoRead(void* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    // A call may move fewer bytes than asked, so the loop resumes after them and retries calls cut
    // by a signal. It stops at end of file or on any other error, so a short total is how the
    // caller learns of either.
    const ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::size_t FileStream::DoWrite(const void* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::int64_t FileStream::DoSeek(std::int64_t offset, SeekOrigin origin) {
  int whence = SEEK_SET;
  if (origin == SeekOrigin::soCurrent) whence = SEEK_CUR;
  if (origin == SeekOrigin::soEnd) whence = SEEK_END;
  return ::lseek(fd_, offset, whence);
}

std::int64_t FileStream::DoTell() const { return ::lseek(fd_, 0, SEEK_CUR); }

std::int64_t FileStream::DoSize() const {
  struct stat info {};
  // A failed fstat reports size 0 rather than an error.
  return ::fstat(fd_, &info) == 0 ? info.st_size : 0;
}
