#pragma once

// Saves killed while they run: a child process saves again and again, and
// is killed with SIGKILL as soon as a name that was not there before shows
// in the folder (a save's temporary file), or after a short while when none
// shows.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace killed_saves {

inline std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Kills `times` children, each running `save` in a loop. `save` runs in the
// child only and must not return control to the test framework.
inline void KillWhileSaving(const std::filesystem::path& folder, const std::function<void()>& save, int times) {
  for (int kill = 0; kill < times; ++kill) {
    const std::set<std::string> before = Names(folder);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) save();
    }
    // Later kills wait longer, so that some land in a write and some
    // between saves.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300 + 200 * kill);
    bool seen = false;
    while (!seen && std::chrono::steady_clock::now() < until) {
      const std::set<std::string> now = Names(folder);
      seen = std::any_of(now.begin(), now.end(), [&](const std::string& name) { return !before.contains(name); });
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the saving child ended on its own";
  }
}

}  // namespace killed_saves
