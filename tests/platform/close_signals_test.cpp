#include "platform/close_signals.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>


namespace {

using nv::platform::CloseSignals;

bool Readable(int descriptor) {
  pollfd watched{descriptor, POLLIN, 0};
  return ::poll(&watched, 1, 0) == 1 && (watched.revents & POLLIN) != 0;
}

TEST(CloseSignals, EachSignalWaitsOnThePipeInTheOrderItCameAndTheHandlersBeforeComeBack) {
  // What the process had before: SIGHUP ignored, the others as they are.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction before {};
  ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
  {
    CloseSignals signals;
    EXPECT_FALSE(Readable(signals.Descriptor()));
    EXPECT_EQ(signals.Take(), 0);
    for (const int number : {SIGTERM, SIGINT, SIGHUP, SIGTERM}) ASSERT_EQ(::raise(number), 0);
    EXPECT_TRUE(Readable(signals.Descriptor()));
    EXPECT_EQ(signals.Take(), SIGTERM);
    EXPECT_EQ(signals.Take(), SIGINT);
    EXPECT_EQ(signals.Take(), SIGHUP);
    EXPECT_EQ(signals.Take(), SIGTERM);
    EXPECT_EQ(signals.Take(), 0);
    EXPECT_FALSE(Readable(signals.Descriptor()));
    // One watcher at a time: a second would take the first one's signals.
    EXPECT_THROW(CloseSignals(), std::logic_error);
  }
  struct sigaction after {};
  ASSERT_EQ(::sigaction(SIGHUP, &before, &after), 0);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  // A new watcher after the first one went works as the first did.
  CloseSignals again;
  ASSERT_EQ(::raise(SIGINT), 0);
  EXPECT_EQ(again.Take(), SIGINT);
}

}  // namespace
