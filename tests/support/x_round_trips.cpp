/*
 * Counts blocking waits on Qt's X connection by defining libxcb's three wait functions in the
 * program, noting each call and handing it on to libxcb's own definition, which is found with
 * RTLD_NEXT. One process-wide State, guarded by a mutex, holds the watched connection, the count
 * and one caller chain per wait. A Counter points State at Qt's connection and clears the count
 * when it is made, and stops the watching when it is destroyed, so waits outside a Counter's life
 * leave the count alone.
 */
#include "support/x_round_trips.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// The intercepting functions run on whichever thread calls libxcb, so every read and write of
// these fields takes the lock.
struct State {
  std::mutex lock;
  // Null while no Counter lives, and then Note counts nothing.
  xcb_connection_t* watched = nullptr;
  int count = 0;
  std::vector<std::string> callers;
};

// A function-local static is made on first use, so an intercepted wait that comes before any
// Counter still finds a ready State.
State& Shared() {
  static State state;
  return state;
}

// Whether a code address lies in this file's object, libxcb or Xlib: the
// callers a wait passes through on its way from the one that asked.
bool Passed(const Dl_info& info) {
  static Dl_info own{};
  // Looks this object up once; if dladdr fails, `known` is false and only the library-name test
  // below applies.
  static const bool known = dladdr(reinterpret_cast<void*>(&Passed), &own) != 0;
  // Frames of this object whose symbol contains "xcb_" are the intercepting functions themselves.
  if (known && info.dli_fbase == own.dli_fbase && info.dli_sname != nullptr &&
      std::strstr(info.dli_sname, "xcb_") != nullptr)
    return true;
  // Compares the base name's first 10 characters: "/usr/lib/libxcb.so.1" gives "/libxcb.so.1",
  // which matches "/libxcb.so".
  const char* file = info.dli_fname != nullptr ? std::strrchr(info.dli_fname, '/') : nullptr;
  return file != nullptr && (std::strncmp(file, "/libxcb.so", 10) == 0 || std::strncmp(file, "/libX11.so", 10) == 0);
}

// The first few named callers outside libxcb and Xlib, innermost first.
std::string AskedBy() {
  void* frames[32];
  const int depth = backtrace(frames, 32);
  std::string chain;
  int named = 0;
  // Frame 0 is AskedBy itself. The loop stops after 4 named callers, and frames without a symbol
  // name are skipped.
  for (int i = 1; i < depth && named < 4; ++i) {
    Dl_info info{};
    if (dladdr(frames[i], &info) == 0 || Passed(info) || info.dli_sname == nullptr) continue;
    int status = 0;
    // If demangling fails, status is nonzero and the raw symbol name is used.
    char* plain = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    chain += (named++ == 0 ? "" : " < ") + std::string(status == 0 && plain != nullptr ? plain : info.dli_sname);
    std::free(plain);
  }
  return named == 0 ? "(unknown)" : chain;
}

void Note(xcb_connection_t* connection) {
  State& state = Shared();
  std::lock_guard guard(state.lock);
  if (state.watched == nullptr || connection != state.watched) return;
  ++state.count;
  state.callers.push_back(AskedBy());
}

// Returns the next definition of `name` after this program's in load order, which for these names
// is libxcb's own.
template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void* xcb_wait_for_reply(xcb_connection_t* c, unsigned int request, xcb_generic_error_t** e) {
  // Resolved once, on the first call, and reused after that.
  static const auto next = Next<void* (*)(xcb_connection_t*, unsigned int, xcb_generic_error_t**)>("xcb_wait_for_reply");
  Note(c);
  return next(c, request, e);
}

void* xcb_wait_for_reply64(xcb_connection_t* c, uint64_t request, xcb_generic_error_t** e) {
  static const auto next = Next<void* (*)(xcb_connection_t*, uint64_t, xcb_generic_error_t**)>("xcb_wait_for_reply64");
  Note(c);
  return next(c, request, e);
}

xcb_generic_error_t* xcb_request_check(xcb_connection_t* c, xcb_void_cookie_t cookie) {
  static const auto next = Next<xcb_generic_error_t* (*)(xcb_connection_t*, xcb_void_cookie_t)>("xcb_request_check");
  Note(c);
  return next(c, cookie);
}

}  // extern "C"

namespace x_round_trips {

namespace {
// Null when there is no QGuiApplication or the platform is not X11, for example offscreen.
xcb_connection_t* QtConnection() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}
}  // namespace

bool Installed() {
  // The lookup finds these definitions only when the program exports its symbols; otherwise it
  // finds libxcb's, and nothing is counted.
  return QtConnection() != nullptr &&
         dlsym(RTLD_DEFAULT, "xcb_wait_for_reply") == reinterpret_cast<void*>(&::xcb_wait_for_reply) &&
         dlsym(RTLD_DEFAULT, "xcb_request_check") == reinterpret_cast<void*>(&::xcb_request_check);
}

// A Counter made while there is no X connection watches null and so counts nothing.
Counter::Counter() {
  State& state = Shared();
  std::lock_guard guard(state.lock);
  state.watched = QtConnection();
  state.count = 0;
  state.callers.clear();
}

Counter::~Counter() {
  State& state = Shared();
  std::lock_guard guard(state.lock);
  state.watched = nullptr;
}

int Counter::Count() const {
  State& state = Shared();
  std::lock_guard guard(state.lock);
  return state.count;
}

// Returns a copy taken under the lock.
std::vector<std::string> Counter::Callers() const {
  State& state = Shared();
  std::lock_guard guard(state.lock);
  return state.callers;
}

}  // namespace x_round_trips
