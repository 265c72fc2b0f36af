/*
 * Start marks a write in flight and either hands it to a worker thread or writes it at once,
 * keeping any exception, and Wait collects that outcome and rethrows it. The worker and the caller
 * pass one job through job_waiting_ and job_done_ under mutex_, each change signalled on changed_.
 * Stop ends the thread, and a later Start starts a new one.
 */
#include "core/conversion/WriteBehind.h"

#include <system_error>
#include <utility>

#include "platform/sys/MutexLock.h"

CWriteBehind::~CWriteBehind() { Stop(); }

void CWriteBehind::Start(sys::CFile& file, const char* data, std::size_t length, bool here,
                         sys::CStoppableWrite* stoppable) {
  const Job job{&file, stoppable, data, length};
  in_flight_ = true;
  // When HandOut fails, the write falls back to this thread, so behind_ stays false and Wait reads
  // here_outcome_.
  behind_ = !here && HandOut(job);
  if (!behind_) here_outcome_ = Write(job);
}

bool CWriteBehind::HandOut(const Job& job) {
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      return false;  // no thread to be had: the caller writes it itself
    }
  }
  {
    sys::CMutexLock lock(mutex_);
    job_ = job;
    job_waiting_ = true;
  }
  changed_.notify_all();
  return true;
}

void CWriteBehind::Wait() {
  if (!in_flight_) return;
  // Cleared before any rethrow, so a failed write still leaves the writer ready for the next
  // Start.
  in_flight_ = false;
  std::exception_ptr outcome;
  if (behind_) {
    sys::CMutexLock lock(mutex_);
    while (!job_done_) lock.Wait(changed_);
    job_done_ = false;
    outcome = std::exchange(outcome_, nullptr);
  } else {
    outcome = std::exchange(here_outcome_, nullptr);
  }
  if (outcome) std::rethrow_exception(outcome);
}

void CWriteBehind::Stop() {
  try {
    Wait();
  } catch (...) {
    // Asked for by nobody: whoever stops the writer has given up the file.
  }
  if (!thread_.joinable()) return;
  {
    sys::CMutexLock lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  thread_.join();
  // Alone again: a later write starts a new thread.
  sys::CMutexLock lock(mutex_);
  quit_ = false;
}

std::exception_ptr CWriteBehind::Write(const Job& job) {
  try {
    if (job.stoppable != nullptr)
      job.stoppable->Write(*job.file, job.data, job.length);
    else
      job.file->Write(job.data, job.length);
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

void CWriteBehind::Run() {
  sys::CMutexLock lock(mutex_);
  for (;;) {
    while (!job_waiting_ && !quit_) lock.Wait(changed_);
    // A waiting job is written even after quit_ is set; the loop ends only when none is waiting.
    if (!job_waiting_) return;
    const Job job = job_;
    lock.Unlock();
    std::exception_ptr outcome = Write(job);
    lock.Lock();
    outcome_ = std::move(outcome);
    job_waiting_ = false;
    job_done_ = true;
    changed_.notify_all();
  }
}
