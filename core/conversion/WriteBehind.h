// Writes a file's buffers on a thread of its own, one at a time, so that the
// next buffer is filled while the system copies the last one: on a long
// conversion that copy takes about a tenth of the run, and the thread that
// fills the buffers would otherwise wait for it.
//
// At most one write is in flight. Its bytes and the file are the writer's
// from Start until Wait returns; Wait tells how the write ended, throwing
// what it threw. The thread starts with the first write handed to it and
// ends with Stop or the writer, so a file that never fills a buffer costs
// no thread at all.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <thread>

#include "platform/sys/File.h"
#include "platform/sys/Mutex.h"
#include "platform/sys/StoppableWrite.h"

class CWriteBehind {
 public:
  CWriteBehind() = default;
  CWriteBehind(const CWriteBehind&) = delete;
  CWriteBehind& operator=(const CWriteBehind&) = delete;
  // Waits for a write in flight (its outcome unasked) and ends the thread.
  ~CWriteBehind();

  // Starts writing `length` bytes at `data` to `file`: on the writer's
  // thread, or at once on this one when `here` is set (a last write that
  // is waited for anyway). Only when no write is in flight. A file whose
  // reader may stall is written through `stoppable`, when given.
  void Start(sys::CFile& file, const char* data, std::size_t length, bool here = false,
             sys::CStoppableWrite* stoppable = nullptr);
  // A write started and not yet waited for.
  bool InFlight() const { return in_flight_; }
  // Waits for the write in flight, if any; rethrows what it threw.
  void Wait();
  // Waits for a write in flight (its outcome unasked) and ends the thread.
  void Stop();

 private:
  struct Job {
    sys::CFile* file = nullptr;
    sys::CStoppableWrite* stoppable = nullptr;
    const char* data = nullptr;
    std::size_t length = 0;
  };
  // Gives the job to the thread, started if need be; false when no thread
  // can be started.
  bool HandOut(const Job& job);
  static std::exception_ptr Write(const Job& job);
  void Run();

  // Only the thread that hands out the writes reads and changes these.
  std::thread thread_;
  bool in_flight_ = false;
  bool behind_ = false;              // the write in flight is the thread's
  std::exception_ptr here_outcome_;  // of a write made on this thread

  // Guarded by mutex_; changed_ tells the other thread of every change.
  sys::CMutex mutex_;
  std::condition_variable changed_;
  Job job_ BRIVEN_GUARDED_BY(mutex_);
  bool job_waiting_ BRIVEN_GUARDED_BY(mutex_) = false;  // handed out, not yet taken up
  bool job_done_ BRIVEN_GUARDED_BY(mutex_) = false;     // written, outcome not yet asked for
  std::exception_ptr outcome_ BRIVEN_GUARDED_BY(mutex_);
  bool quit_ BRIVEN_GUARDED_BY(mutex_) = false;
};
