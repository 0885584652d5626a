/*
 * Sets `thread` to SCHED_FIFO at the lowest FIFO priority plus `aboveLowest`, ignoring
 * pthread_setschedparam's result.
 */
#include "platform/thread_priority.h"

#include <sched.h>

namespace nv::platform {

void AskRealTimePriority(pthread_t thread, int aboveLowest) {
  sched_param param{};
  param.sched_priority = sched_get_priority_min(SCHED_FIFO) + aboveLowest;
  pthread_setschedparam(thread, SCHED_FIFO, &param);
}

}  // namespace nv::platform
