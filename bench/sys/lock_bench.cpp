// The project's re-entrant lock (sys::CCriticalSection) against the standard
// library's std::recursive_mutex, on the three paths the conversion takes:
// a first entry of a free lock, a re-entry of a lock this thread already
// holds (callbacks into the same object), and a lock two threads take in
// turn. Each case runs both locks through the same template, so the
// difference is the lock's alone.
#include <benchmark/benchmark.h>

#include <mutex>

#include "platform/sys/CriticalSection.h"

namespace {

// One shared lock and the count it guards for each contended case.
template <class Lock>
struct Shared {
  static Lock lock;
  static long count;
};
template <class Lock>
Lock Shared<Lock>::lock;
template <class Lock>
long Shared<Lock>::count = 0;

template <class Lock>
void Uncontended(benchmark::State& state) {
  Lock lock;
  long count = 0;
  for (auto _ : state) {
    lock.lock();
    benchmark::DoNotOptimize(++count);
    lock.unlock();
  }
}

// The outer entry is taken once; the loop measures only the entries made
// while it is held.
template <class Lock>
void Reentry(benchmark::State& state) {
  Lock lock;
  long count = 0;
  lock.lock();
  for (auto _ : state) {
    lock.lock();
    benchmark::DoNotOptimize(++count);
    lock.unlock();
  }
  lock.unlock();
}

// Each thread takes the shared lock in turn; the time is per entry.
template <class Lock>
void Contended(benchmark::State& state) {
  for (auto _ : state) {
    Shared<Lock>::lock.lock();
    benchmark::DoNotOptimize(++Shared<Lock>::count);
    Shared<Lock>::lock.unlock();
  }
}

// Through the virtual Lock()/Unlock() that CSingleLock calls.
void UncontendedThroughSyncObject(benchmark::State& state) {
  sys::CCriticalSection lock;
  sys::CSyncObject& object = lock;
  long count = 0;
  for (auto _ : state) {
    object.Lock();
    benchmark::DoNotOptimize(++count);
    object.Unlock();
  }
}

}  // namespace

BENCHMARK_TEMPLATE(Uncontended, sys::CCriticalSection);
BENCHMARK_TEMPLATE(Uncontended, std::recursive_mutex);
BENCHMARK(UncontendedThroughSyncObject);
BENCHMARK_TEMPLATE(Reentry, sys::CCriticalSection);
BENCHMARK_TEMPLATE(Reentry, std::recursive_mutex);
BENCHMARK_TEMPLATE(Contended, sys::CCriticalSection)->Threads(2)->UseRealTime();
BENCHMARK_TEMPLATE(Contended, std::recursive_mutex)->Threads(2)->UseRealTime();

BENCHMARK_MAIN();
