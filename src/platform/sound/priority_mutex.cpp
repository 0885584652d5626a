/*
 * Wraps a pthread mutex created with priority inheritance, and throws std::system_error when
 * creating or locking it fails.
 */
#include "platform/sound/priority_mutex.h"

#include <system_error>

namespace nv::platform {

PriorityMutex::PriorityMutex() {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
  const int error = pthread_mutex_init(&mutex_, &attributes);
  // The attributes are destroyed before the error check, so they are freed on failure too.
  pthread_mutexattr_destroy(&attributes);
  if (error != 0) throw std::system_error(error, std::generic_category(), "pthread_mutex_init");
}

PriorityMutex::~PriorityMutex() { pthread_mutex_destroy(&mutex_); }

void PriorityMutex::lock() {
  if (const int error = pthread_mutex_lock(&mutex_); error != 0)
    throw std::system_error(error, std::generic_category(), "pthread_mutex_lock");
}

// The unlock result is not checked.
void PriorityMutex::unlock() { pthread_mutex_unlock(&mutex_); }

}  // namespace nv::platform
