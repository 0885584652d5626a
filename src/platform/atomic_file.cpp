#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nv::platform {
namespace {

namespace fs = std::filesystem;

// The kernel's own limit on links followed in one path.
constexpr int kMaxLinkHops = 40;
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

std::string Reason(int error) { return std::system_category().message(error); }

[[noreturn]] void Fail(const std::string& path, int error) { throw FileReplaceError(path, Reason(error)); }

// The file the user's path finally names, and its state when it exists.
struct Target {
  fs::path path;
  bool exists = false;
  struct stat info {};
};

// Whether the kernel's guard of shared folders lets the process follow
// this link: in a folder that is sticky and writable by all, only a link of
// the process's own user or of the folder's owner is followed, so that
// another user's link cannot turn a save onto one of the user's files.
bool MayFollow(const std::string& chosen, const fs::path& link, const struct stat& linkInfo) {
  const fs::path folder = link.has_parent_path() ? link.parent_path() : fs::path(".");
  struct stat folderInfo {};
  if (::stat(folder.c_str(), &folderInfo) != 0) Fail(chosen, errno);
  const bool shared = (folderInfo.st_mode & S_ISVTX) != 0 && (folderInfo.st_mode & S_IWOTH) != 0;
  return !shared || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folderInfo.st_uid;
}

Target FollowLinks(const std::string& chosen) {
  Target target{chosen};
  for (int hops = 0;; ++hops) {
    if (::lstat(target.path.c_str(), &target.info) != 0) {
      if (errno != ENOENT) Fail(chosen, errno);
      return target;
    }
    if (!S_ISLNK(target.info.st_mode)) {
      target.exists = true;
      return target;
    }
    if (hops == kMaxLinkHops) Fail(chosen, ELOOP);
    if (!MayFollow(chosen, target.path, target.info)) Fail(chosen, EACCES);
    std::error_code error;
    const fs::path next = fs::read_symlink(target.path, error);
    if (error) Fail(chosen, error.value());
    target.path = next.is_absolute() ? next : target.path.parent_path() / next;
  }
}

// What the system allows the effective user, and then the mode bits on their
// own: a privileged process may write where no write bit is set, but a file
// or folder marked read-only is the owner's word and is kept. 0 or the errno.
int WriteRefusal(const fs::path& path, mode_t mode) {
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  return (mode & kWriteBits) == 0 ? EACCES : 0;
}

void CheckWritable(const std::string& chosen, const fs::path& path, mode_t mode) {
  if (const int error = WriteRefusal(path, mode)) Fail(chosen, error);
}

// 0666 less the umask, the mode a plain create gives. The umask is read from
// /proc because setting it to learn it would race other threads' creates.
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Umask:", 0) == 0) return 0666 & ~static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  return 0644;
}

// A replaced file keeps its owner and group where the process may set them,
// then its permission bits (a change of owner clears some of them); a new
// file gets what a plain create would give. A file system that cannot store
// modes leaves the temporary file's 0600, which shows the data to fewer
// users, never to more.
void SetOwnerAndMode(int fd, const Target& target) {
  if (!target.exists) {
    (void)!::fchmod(fd, NewFileMode());
    return;
  }
  if (::fchown(fd, target.info.st_uid, target.info.st_gid) != 0) {
    (void)!::fchown(fd, static_cast<uid_t>(-1), target.info.st_gid);
  }
  (void)!::fchmod(fd, target.info.st_mode & 0777);
}

// Returns 0 or the errno of the failed write.
int WriteAll(int fd, std::span<const std::uint8_t> bytes, const FileWriteCall& write) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Makes the rename itself durable; a folder that cannot be synced (some file
// systems refuse) has the file all the same, so that is no error.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The temporary files of this program: ".<target's name>.nvsave-" and six
// characters, in the target's folder. A save holds a lock on its own while
// it writes, so one that is not locked was left by a save that was killed.
constexpr char kTemporaryMark[] = ".nvsave-";
constexpr std::size_t kUniqueChars = 6;
// The target's name is cut where the whole would pass the longest name.
std::string TemporaryPrefix(const fs::path& target) {
  return "." + target.filename().string().substr(0, 200) + kTemporaryMark;
}

bool IsTemporaryName(const std::string& name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  return name.size() > 1 && name.front() == '.' && mark != std::string::npos && mark > 1 &&
         name.size() == mark + std::strlen(kTemporaryMark) + kUniqueChars;
}

// Removes the temporary files that killed saves left in the folder: only
// names of our pattern, only regular files of this user, and only those no
// living save holds; anything else in the folder stays.
void RemoveLeftovers(const fs::path& folder) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!IsTemporaryName(it->path().filename().string())) continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(it->path().c_str());
    ::close(fd);
  }
}

// The temporary file: closed, and removed unless it was renamed into place.
// Where the file system allows it, the file has no name while it is written,
// so a kill then leaves nothing; it is named (locked) only right before the
// rename.
class TemporaryFile {
 public:
  TemporaryFile(const std::string& chosen, const fs::path& folder, const fs::path& target)
      : chosen_(chosen), folder_(folder), target_(target) {
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      ::flock(fd_, LOCK_EX);
      return;
    }
    // File systems without unnamed files: a named one, locked at once and
    // checked to be still ours, as a clean-up may have taken it before.
    for (;;) {
      std::string name = (folder / (TemporaryPrefix(target) + "XXXXXX")).string();
      fd_ = ::mkostemp(name.data(), O_CLOEXEC);
      if (fd_ < 0) Fail(chosen, errno);
      path_ = std::move(name);
      ::flock(fd_, LOCK_EX);
      if (StillNamed()) return;
      ::close(fd_);
    }
  }
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_ && !path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int Descriptor() const { return fd_; }
  // Gives the unnamed file a name of the pattern, still locked.
  void Name() {
    if (!path_.empty()) return;
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (;;) {
      std::string name = (folder_ / (TemporaryPrefix(target_) + "XXXXXX")).string();
      FillUnique(name);
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        path_ = std::move(name);
        return;
      }
      if (errno != EEXIST) Fail(chosen_, errno);
    }
  }
  const std::string& Path() const { return path_; }
  // Returns 0 or the errno of close, which may report a late write error.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }
  void Keep() { kept_ = true; }

 private:
  bool StillNamed() const {
    struct stat named {}, opened {};
    return ::stat(path_.c_str(), &named) == 0 && ::fstat(fd_, &opened) == 0 && named.st_ino == opened.st_ino &&
           named.st_dev == opened.st_dev;
  }
  // Replaces the trailing "XXXXXX" with letters and digits.
  static void FillUnique(std::string& name) {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    for (std::size_t i = name.size() - kUniqueChars; i < name.size(); ++i) name[i] = kChars[random() % 62];
  }

  std::string chosen_;
  fs::path folder_;
  fs::path target_;
  int fd_ = -1;
  std::string path_;
  bool kept_ = false;
};

}  // namespace

FileReplaceError::FileReplaceError(const std::string& path, const std::string& reason)
    : EFailure(Failure{FailureReason::kFileNotSaved, "Cannot save \"" + path + "\": " + reason, path, reason, {}}),
      path_(path),
      reason_(reason) {}

FileCalls SystemFileCalls() { return {::write, ::rename}; }

void ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, const FileCalls& calls) {
  const Target target = FollowLinks(path);
  const fs::path folder = target.path.has_parent_path() ? target.path.parent_path() : fs::path(".");
  if (target.exists) {
    if (S_ISDIR(target.info.st_mode)) Fail(path, EISDIR);
    if (!S_ISREG(target.info.st_mode)) throw FileReplaceError(path, "Not a regular file");
    CheckWritable(path, target.path, target.info.st_mode);
  }
  struct stat folderInfo {};
  if (::stat(folder.c_str(), &folderInfo) != 0) Fail(path, errno);
  CheckWritable(path, folder, folderInfo.st_mode);

  RemoveLeftovers(folder);
  // The file is this save's alone: unnamed or created exclusively, so no
  // other writer can take or truncate it.
  TemporaryFile temporary(path, folder, target.path);
  const int fd = temporary.Descriptor();
  SetOwnerAndMode(fd, target);
  if (const int error = WriteAll(fd, bytes, calls.write)) Fail(path, error);
  if (::fsync(fd) != 0) Fail(path, errno);
  temporary.Name();
  // Renamed while open and locked, so that no clean-up takes it meanwhile;
  // the fsync above has reported any write error.
  if (calls.rename(temporary.Path().c_str(), target.path.c_str()) != 0) Fail(path, errno);
  temporary.Keep();
  if (const int error = temporary.Close()) Fail(path, error);
  SyncFolder(folder);
}

bool MayReplaceIn(const std::string& folder) {
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && WriteRefusal(folder, info.st_mode) == 0;
}

}  // namespace nv::platform
