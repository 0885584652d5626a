/*
 * The constructor makes a non-blocking pipe, publishes its write end for the handler and installs
 * WriteSignal for each of kSignals, keeping the previous actions. The destructor puts those back
 * before it clears writeEnd and closes the ends, so the handler is gone before its pipe closes.
 */
#include "platform/close_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace nv::platform {

namespace {

// The pipe's write end while a CloseSignals lives, else -1.
volatile sig_atomic_t writeEnd = -1;

void WriteSignal(int number) {
  // Saved and restored so that the interrupted code sees errno as it left it.
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(number);
  // A full pipe drops the byte: the signals waiting already close the program.
  [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
  errno = saved;
}

}  // namespace

CloseSignals::CloseSignals() {
  if (writeEnd != -1) throw std::logic_error("The close signals are watched already");
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) throw std::system_error(errno, std::system_category(), "pipe2");
  read_ = ends[0];
  write_ = ends[1];
  writeEnd = write_;
  struct sigaction action {};
  action.sa_handler = WriteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &action, &previous_[i]);
}

CloseSignals::~CloseSignals() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
  writeEnd = -1;
  ::close(read_);
  ::close(write_);
}

int CloseSignals::Take() {
  unsigned char byte = 0;
  ssize_t n = 0;
  do n = ::read(read_, &byte, 1);
  while (n < 0 && errno == EINTR);
  // The read end is non-blocking, so an empty pipe makes read fail with EAGAIN and this returns 0.
  return n == 1 ? byte : 0;
}

}  // namespace nv::platform
