// Holds a critical section for a scope, as std::lock_guard does, and tells
// the thread-safety check so: the standard library's guard carries no
// annotations, so fields guarded by the section would look unguarded
// behind it. Inline, and no larger than std::lock_guard.
#pragma once

#include "platform/sys/CriticalSection.h"
#include "platform/sys/ThreadSafety.h"

namespace sys {

class BRIVEN_SCOPED_CAPABILITY CScopedLock {
 public:
  explicit CScopedLock(CCriticalSection& lock) BRIVEN_ACQUIRE(lock) : lock_(lock) { lock_.lock(); }
  ~CScopedLock() BRIVEN_RELEASE() { lock_.unlock(); }
  CScopedLock(const CScopedLock&) = delete;
  CScopedLock& operator=(const CScopedLock&) = delete;

 private:
  CCriticalSection& lock_;
};

}  // namespace sys
