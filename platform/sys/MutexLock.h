// Holds a sys::CMutex for a scope, and tells the thread-safety check so.
// It may be given up and taken again within the scope, and waits on a
// condition variable with the mutex given up meanwhile, as std::unique_lock
// does; the condition waited for is tested by the caller, in its own code,
// where the check sees the lock held.
#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/sys/Mutex.h"
#include "platform/sys/ThreadSafety.h"

namespace sys {

class BRIVEN_SCOPED_CAPABILITY CMutexLock {
 public:
  explicit CMutexLock(CMutex& mutex) BRIVEN_ACQUIRE(mutex) : lock_(mutex.mutex_) {}
  ~CMutexLock() BRIVEN_RELEASE() {}
  CMutexLock(const CMutexLock&) = delete;
  CMutexLock& operator=(const CMutexLock&) = delete;

  void Unlock() BRIVEN_RELEASE() { lock_.unlock(); }
  void Lock() BRIVEN_ACQUIRE() { lock_.lock(); }
  // Sleeps until `changed` is notified (or wakes without cause), the mutex
  // given up meanwhile and held again on return: the caller tests its
  // condition again, in a loop.
  void Wait(std::condition_variable& changed) { changed.wait(lock_); }

 private:
  std::unique_lock<std::mutex> lock_;
};

}  // namespace sys
