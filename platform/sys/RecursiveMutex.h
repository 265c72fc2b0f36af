// A standard recursive mutex that the thread-safety check knows as a lock,
// with a guard that holds it for a scope (the standard library's carry no
// annotations). Re-entered by the thread that holds it, as when a sensor's
// reading asks another sensor, or itself, for a value under the same kind
// of lock.
#pragma once

#include <mutex>

#include "platform/sys/ThreadSafety.h"

namespace sys {

class BRIVEN_CAPABILITY("recursive mutex") CRecursiveMutex {
 public:
  CRecursiveMutex() = default;
  CRecursiveMutex(const CRecursiveMutex&) = delete;
  CRecursiveMutex& operator=(const CRecursiveMutex&) = delete;

  void lock() BRIVEN_ACQUIRE() { mutex_.lock(); }
  void unlock() BRIVEN_RELEASE() { mutex_.unlock(); }

  // Holds the mutex for a scope.
  class BRIVEN_SCOPED_CAPABILITY Guard {
   public:
    explicit Guard(CRecursiveMutex& mutex) BRIVEN_ACQUIRE(mutex) : mutex_(mutex) { mutex_.lock(); }
    ~Guard() BRIVEN_RELEASE() { mutex_.unlock(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    CRecursiveMutex& mutex_;
  };

 private:
  std::recursive_mutex mutex_;
};

}  // namespace sys
