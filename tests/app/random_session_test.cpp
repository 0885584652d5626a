// Short seeded random sessions through the real main window (see
// session/random_session.h; the random_session program runs long ones and
// replays a seed up to a step). Each must end clean: no sanitizer report,
// every score loading back to the bytes it saved, no window left over.
#include <gtest/gtest.h>

#include <iostream>

#include "session/random_session.h"

namespace {

class RandomSession : public testing::TestWithParam<unsigned> {};

TEST_P(RandomSession, ThreeHundredActionsEndCleanWithEveryScoreLoadingBack) {
  RandomSessionOptions options;
  options.seed = GetParam();
  options.actions = 300;
  EXPECT_EQ(RunRandomSession(options, std::cout), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSession, testing::Values(1u, 2u, 3u));

}  // namespace
