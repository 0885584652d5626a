#pragma once

// Counts the synchronous round trips this process makes to the X server on
// Qt's connection: each time it stops to wait for the server's answer to a
// request (a reply, or the check of a request that may fail).
//
// Every such wait goes through one of three functions of libxcb, whatever
// asks: Qt's platform plugin, Xlib (whose requests travel over the same
// connection) and libxcb's own typed reply functions (xcb_get_..._reply)
// all call xcb_wait_for_reply, xcb_wait_for_reply64 or xcb_request_check
// through the dynamic linker. The test program defines those three and
// exports them, so the dynamic linker binds every caller to these, which
// count and hand on to libxcb's own (the next definition in load order). A
// request whose answer the program never waits for costs no round trip and
// is not counted; a wait for an answer that had already arrived is counted
// too, so the count is an upper bound, and Qt waits at once after asking.
//
// Only a program linked with x_round_trips.cpp and built with exported
// symbols (CMake's ENABLE_EXPORTS) counts; Installed() says whether the
// counting functions are the ones the dynamic linker chose.

#include <string>
#include <vector>

namespace x_round_trips {

// Whether the waits of Qt's X connection reach the counter.
bool Installed();

// Counts while it lives: the waits on Qt's X connection and, for a failure
// message, the function of the program that asked for each.
class Counter {
 public:
  Counter();
  ~Counter();
  Counter(const Counter&) = delete;
  Counter& operator=(const Counter&) = delete;

  int Count() const;
  // One line a wait: its first few named callers outside libxcb and Xlib,
  // innermost first.
  std::vector<std::string> Callers() const;
};

}  // namespace x_round_trips
