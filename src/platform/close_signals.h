#pragma once

#include <signal.h>

#include <array>

namespace nv::platform {

// SIGTERM, SIGHUP and SIGINT (what a shutdown, a logout, a closed terminal
// and Ctrl+C send) turned into bytes on a pipe that the program's event loop
// watches, so that the program closes as its window's close does instead of
// ending at once. The handler only writes the signal's number to the pipe,
// the one thing a handler can do safely at any moment.
//
// One at a time in a process: it installs its handlers when made and puts
// the ones before back when it goes.
class CloseSignals {
 public:
  static constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

  // Raises std::system_error when the pipe cannot be made.
  CloseSignals();
  ~CloseSignals();
  CloseSignals(const CloseSignals&) = delete;
  CloseSignals& operator=(const CloseSignals&) = delete;

  // The pipe's read end, readable while a signal waits to be taken.
  int Descriptor() const { return read_; }
  // The signal received first of those not yet taken; 0 when none waits.
  int Take();

 private:
  int read_ = -1;
  int write_ = -1;
  std::array<struct sigaction, kSignals.size()> previous_{};
};

}  // namespace nv::platform
