#pragma once

#include <string>

namespace nv::platform {

// The reason given for a path that names a FIFO, socket or device.
inline constexpr char kNotRegularFileReason[] = "not a regular file";

// Opens `path` with the open(2) `flags` (O_CLOEXEC added) without ever
// waiting: a FIFO, socket or device, links followed, is refused before
// anything is read, where a plain open would wait for a writer or read
// without end. The descriptor, in blocking mode; or -1 with `reason` set.
int OpenRegularFile(const std::string& path, int flags, std::string& reason);

// True when `path` names something that is neither a regular file nor a
// folder, links followed: what no reader of a chosen file should open.
bool IsSpecialFile(const std::string& path);

}  // namespace nv::platform
