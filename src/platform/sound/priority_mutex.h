#pragma once

#include <pthread.h>

namespace nv::platform {

// A mutex that lends its holder the priority of a thread waiting for it, so
// that the sound thread, which runs in a real-time slot where granted, never
// waits behind a sender that the scheduler has put aside under load.
// Lockable as std::mutex is; wait on it with std::condition_variable_any.
class PriorityMutex {
 public:
  PriorityMutex();
  ~PriorityMutex();
  PriorityMutex(const PriorityMutex&) = delete;
  PriorityMutex& operator=(const PriorityMutex&) = delete;

  void lock();
  void unlock();

 private:
  pthread_mutex_t mutex_;
};

}  // namespace nv::platform
