// A standard mutex that the thread-safety check knows as a lock: fields it
// guards are declared so (BRIVEN_GUARDED_BY), and an access without it fails
// the check. The standard library's mutex carries no annotations. For a
// short section on plain data that no callback re-enters; the re-entrant
// lock of the threaded core is sys::CCriticalSection.
#pragma once

#include <mutex>

#include "platform/sys/ThreadSafety.h"

namespace sys {

class BRIVEN_CAPABILITY("mutex") CMutex {
 public:
  CMutex() = default;
  CMutex(const CMutex&) = delete;
  CMutex& operator=(const CMutex&) = delete;

  void lock() BRIVEN_ACQUIRE() { mutex_.lock(); }
  void unlock() BRIVEN_RELEASE() { mutex_.unlock(); }
  bool try_lock() BRIVEN_TRY_ACQUIRE(true) { return mutex_.try_lock(); }

 private:
  // The guard that waits on a condition variable needs the mutex itself.
  friend class CMutexLock;
  std::mutex mutex_;
};

}  // namespace sys
