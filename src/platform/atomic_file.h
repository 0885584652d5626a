#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/failure.h"

namespace nv::platform {

// A file was not replaced. The text names the file the caller chose and the
// reason, e.g. Cannot save "/home/a/song.sfd": No space left on device; the
// reason is the system's words (kFileNotSaved).
class FileReplaceError : public EFailure {
 public:
  FileReplaceError(const std::string& path, const std::string& reason);
  const std::string& Path() const { return path_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

// The system calls a replacement makes that may fail on a healthy system;
// tests pass ones that fail as a full disk or a lost rename does.
using FileWriteCall = std::function<ssize_t(int fd, const void* buffer, std::size_t count)>;
using FileRenameCall = std::function<int(const char* from, const char* to)>;
struct FileCalls {
  FileWriteCall write;
  FileRenameCall rename;
};
// ::write and ::rename.
FileCalls SystemFileCalls();

// Makes `bytes` the contents of the file at `path` so that the file holds
// either its old contents or exactly these bytes, never a mix and never what
// another writer saved at the same moment. Every writer of a user's file goes
// through here.
//
// - The bytes go into a file of the folder of the file finally written,
//   unnamed while it is written where the file system allows it, else
//   created exclusively under a fresh name; they are pushed to the disk,
//   and the file is named ".<target's name>.nvsave-" and six characters
//   and renamed over the target; the folder is synced after.
// - A killed save may leave such a file; the next save into the folder
//   removes those no living save holds locked, and nothing else.
// - A symbolic link is followed: the file it ends at is replaced, the link
//   stays. As the kernel's guard of shared folders does, a link in a folder
//   that is sticky and writable by all is followed only when it belongs to
//   the process's user or to the folder's owner; any other is refused
//   (EACCES) before anything is written.
// - The new file keeps the old file's permission bits, and its owner and
//   group where the process may set them; a new file gets 0666 less the
//   umask.
// - A target or folder that the system or the mode bits say may not be
//   written is refused before anything is written; the mode bits are checked
//   explicitly because a privileged process is not stopped by them.
// - On failure nothing is left behind, the old file is intact and
//   FileReplaceError names `path` and the system's reason.
void ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                           const FileCalls& calls = SystemFileCalls());

// Whether ReplaceFileAtomically may write files into `folder`: the same
// rule of the system and the mode bits, so that a place chosen for the
// program's files is one whose saves are not refused.
bool MayReplaceIn(const std::string& folder);

}  // namespace nv::platform
