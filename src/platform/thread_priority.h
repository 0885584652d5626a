#pragma once

#include <pthread.h>

namespace nv::platform {

// Asks for a real-time slot for `thread`, `aboveLowest` steps above the
// lowest, where the system grants one; where it refuses, the thread keeps
// its ordinary slot, so callers must get by without it.
void AskRealTimePriority(pthread_t thread, int aboveLowest);

}  // namespace nv::platform
