/*
 * Implements each thread's message queue and a process-wide registry that maps thread ids to
 * queues. A thread's first call to CurrentQueuePtr creates its queue, registers a weak reference,
 * and hands ownership to a thread_local holder; the holder's destructor tears the queue down when
 * the thread ends. Other threads call Post, PushSent and PostQuit, which change the queue under
 * its mutex and set the signal. The owning thread takes sent messages, raw input, posted messages,
 * quit requests and due timers, and sleeps in WaitForSignal between scans. Reply completes a sent
 * message under the sender's mutex.
 */
#include "platform/ui/internal/ThreadQueue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>

#include "platform/ui/Messages.h"
#include "platform/ui/internal/WindowTable.h"

namespace ui::internal {

namespace {

std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<DWORD, std::weak_ptr<ThreadQueue>>& Registry() {
  static std::map<DWORD, std::weak_ptr<ThreadQueue>> registry;
  return registry;
}

// Queue ids are handed out in order from 1 and are not operating-system thread ids. The atomic
// keeps them unique when several threads create their queues at once.
std::atomic<DWORD> next_thread_id{1};

// Owns the calling thread's queue and shuts it down when the thread ends,
// so that senders waiting on it are answered instead of hanging.
struct QueueHolder {
  std::shared_ptr<ThreadQueue> queue;
  ~QueueHolder() {
    if (!queue) return;
    // The order matters: waiting senders are answered first, then the thread's windows are
    // removed, and only then does FindQueue stop finding the queue.
    queue->Shutdown();
    WindowTable::Get().RemoveThreadWindows(queue->thread_id());
    std::lock_guard lock(RegistryMutex());
    Registry().erase(queue->thread_id());
  }
};

// Destroyed when the owning thread exits, which runs the teardown above.
thread_local QueueHolder holder;

constexpr UINT kMinimumElapse = 10;  // a 0 ms timer would starve the loop

}  // namespace

ThreadQueue::~ThreadQueue() { Shutdown(); }

bool ThreadQueue::alive() const {
  std::lock_guard lock(mutex_);
  return alive_;
}

void ThreadQueue::Shutdown() {
  std::deque<std::shared_ptr<SentMessage>> pending;
  {
    std::lock_guard lock(mutex_);
    alive_ = false;
    // Pending sends are moved out under the lock and answered with 0 after it is released. Reply
    // locks each sender's queue mutex, so answering here would hold two queue mutexes at once.
    pending.swap(sent_);
    posted_.clear();
    // Reset together with the clear so the count keeps matching posted_.
    raw_inputs_ = 0;
    timers_.clear();
  }
  for (const auto& sent : pending) Reply(sent, 0);
}

void ThreadQueue::Signal() {
  // signalled_ stays set until BeginScan clears it, so a post that arrives between a scan and the
  // wait is not lost.
  signalled_ = true;
  cv_.notify_all();
}

bool ThreadQueue::Post(const MSG& msg) {
  {
    std::lock_guard lock(mutex_);
    if (!alive_) return false;
    posted_.push_back(msg);
    if (msg.message == kRawInputMessage) ++raw_inputs_;
    Signal();
  }
  // The host is woken after the lock is released.
  GetHost().Wake(*this);
  return true;
}

bool ThreadQueue::PushSent(const std::shared_ptr<SentMessage>& sent) {
  {
    std::lock_guard lock(mutex_);
    if (!alive_) return false;
    sent_.push_back(sent);
    Signal();
  }
  GetHost().Wake(*this);
  return true;
}

void ThreadQueue::PostQuit(int exit_code) {
  std::lock_guard lock(mutex_);
  // Only a flag is kept, so a second call before the quit is taken replaces the exit code.
  quit_pending_ = true;
  quit_code_ = exit_code;
  Signal();
}

std::shared_ptr<SentMessage> ThreadQueue::TakeSent() {
  std::lock_guard lock(mutex_);
  if (sent_.empty()) return nullptr;
  auto sent = sent_.front();
  sent_.pop_front();
  return sent;
}

bool IsInputMessage(UINT message) {
  // Raw input (kRawInputMessage) is not in these ranges; only messages already made from input
  // are.
  return (message >= 0x00A0 && message <= 0x00AD) ||  // non-client mouse
         (message >= 0x0100 && message <= 0x0109) ||  // keys
         (message >= 0x0200 && message <= 0x020E) ||  // client mouse
         message == kKeyStateMessage;
}

bool ThreadQueue::TakeRawInput(MSG& out, std::size_t& position, const MessageFilter& filter) {
  std::lock_guard lock(mutex_);
  // The count lets the common case return without scanning posted_.
  if (raw_inputs_ == 0) return false;  // the common case: no scan at all
  for (std::size_t i = 0; i < posted_.size(); ++i) {
    const UINT message = posted_[i].message;
    if (message == kRawInputMessage) {
      out = posted_[i];
      posted_.erase(posted_.begin() + static_cast<std::ptrdiff_t>(i));
      --raw_inputs_;
      // The index the raw input had, so InsertAt can put the messages routed from it exactly in
      // its place.
      position = i;
      return true;
    }
    // Raw input waits behind any earlier input message or any message the filter takes. For
    // example, [WM_KEYDOWN, raw] yields false, while [a message the filter refuses, raw] yields
    // the raw input at position 1.
    if (IsInputMessage(message) || filter(posted_[i].hwnd, message)) return false;
  }
  return false;
}

void ThreadQueue::InsertAt(std::size_t position, const std::vector<MSG>& messages) {
  if (messages.empty()) return;
  std::lock_guard lock(mutex_);
  if (!alive_) return;
  // A position past the end appends.
  position = std::min(position, posted_.size());
  posted_.insert(posted_.begin() + static_cast<std::ptrdiff_t>(position), messages.begin(), messages.end());
  Signal();
}

bool ThreadQueue::TakePosted(MSG& out, const MessageFilter& filter, bool remove) {
  std::lock_guard lock(mutex_);
  for (auto it = posted_.begin(); it != posted_.end(); ++it) {
    // Raw input is never handed out here; the first message the filter accepts is. With remove
    // false it stays queued, which acts as a peek.
    if (it->message == kRawInputMessage || !filter(it->hwnd, it->message)) continue;
    out = *it;
    if (remove) posted_.erase(it);
    return true;
  }
  return false;
}

bool ThreadQueue::TakeQuit(MSG& out, bool remove) {
  std::lock_guard lock(mutex_);
  if (!quit_pending_) return false;
  out = MSG{};
  out.message = WM_QUIT;
  // The exit code is sign-extended before widening, so -1 becomes all ones in wParam.
  out.wParam = static_cast<WPARAM>(static_cast<std::int64_t>(quit_code_));
  if (remove) quit_pending_ = false;
  return true;
}

UINT_PTR ThreadQueue::SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc, std::int64_t now) {
  std::lock_guard lock(mutex_);
  // Zero and other short periods become 10 ms; the upper bound is 0x7FFFFFFF.
  elapse = std::clamp<UINT>(elapse, kMinimumElapse, 0x7FFFFFFF);
  if (!hwnd) {
    // Thread timers get an id of their own unless an existing one is reset.
    const bool exists = std::any_of(timers_.begin(), timers_.end(),
                                    [&](const TimerEntry& t) { return !t.hwnd && t.id == id && id; });
    // A caller's id for a thread timer is kept only when it names an existing nonzero thread
    // timer; otherwise the counter supplies a fresh id.
    if (!exists) id = next_thread_timer_id_++;
  }
  for (TimerEntry& timer : timers_) {
    if (timer.hwnd == hwnd && timer.id == id) {
      // Resetting keeps the timer's creation order, so its place among equal due times stays the
      // same, and restarts its period from now.
      timer.elapse = elapse;
      timer.proc = proc;
      timer.due = now + elapse;
      return hwnd ? id : timer.id;
    }
  }
  timers_.push_back(TimerEntry{hwnd, id, elapse, proc, now + elapse, timer_order_++});
  Signal();
  // A new window timer returns its id, or 1 when that id is 0, so the result is nonzero.
  return hwnd ? (id ? id : 1) : id;
}

bool ThreadQueue::KillTimer(HWND hwnd, UINT_PTR id) {
  std::lock_guard lock(mutex_);
  const auto it = std::find_if(timers_.begin(), timers_.end(),
                               [&](const TimerEntry& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  return true;
}

void ThreadQueue::KillTimersOf(HWND hwnd) {
  std::lock_guard lock(mutex_);
  std::erase_if(timers_, [&](const TimerEntry& t) { return t.hwnd == hwnd; });
  // WM_TIMER messages for the window that are already in the posted queue are dropped as well.
  std::erase_if(posted_, [&](const MSG& m) { return m.hwnd == hwnd && m.message == WM_TIMER; });
}

bool ThreadQueue::TakeDueTimer(MSG& out, const MessageFilter& filter, std::int64_t now, bool remove) {
  std::lock_guard lock(mutex_);
  TimerEntry* best = nullptr;
  for (TimerEntry& timer : timers_) {
    if (timer.due > now || !filter(timer.hwnd, WM_TIMER)) continue;
    // The earliest due timer the filter accepts is chosen; equal due times go to the timer created
    // first.
    if (!best || timer.due < best->due || (timer.due == best->due && timer.order < best->order)) best = &timer;
  }
  if (!best) return false;
  out = MSG{};
  out.hwnd = best->hwnd;
  out.message = WM_TIMER;
  out.wParam = best->id;
  // The timer's callback travels in lParam.
  out.lParam = reinterpret_cast<LPARAM>(best->proc);
  out.time = static_cast<DWORD>(now);
  if (remove) {
    // A late loop gets one WM_TIMER, not a burst; on time, the period holds.
    best->due = best->due + best->elapse > now ? best->due + best->elapse : now + best->elapse;
  }
  return true;
}

std::int64_t ThreadQueue::NextTimerDue(const MessageFilter& filter) const {
  std::lock_guard lock(mutex_);
  std::int64_t next = -1;
  for (const TimerEntry& timer : timers_) {
    if (!filter(timer.hwnd, WM_TIMER)) continue;
    if (next < 0 || timer.due < next) next = timer.due;
  }
  return next;
}

void ThreadQueue::BeginScan() {
  std::lock_guard lock(mutex_);
  // Any Signal after this point makes the next WaitForSignal return immediately.
  signalled_ = false;
}

bool ThreadQueue::WaitForSignal(std::int64_t real_timeout_ms) {
  std::unique_lock lock(mutex_);
  // A negative timeout waits without limit. Otherwise the wait returns false if the timeout passes
  // with no signal. The wait never clears signalled_; only BeginScan does.
  if (real_timeout_ms < 0) {
    cv_.wait(lock, [&] { return signalled_; });
    return true;
  }
  return cv_.wait_for(lock, std::chrono::milliseconds(real_timeout_ms), [&] { return signalled_; });
}

void ThreadQueue::Reply(const std::shared_ptr<SentMessage>& sent, LRESULT result) {
  ThreadQueue& sender = *sent->sender;
  // done is guarded by the sender's mutex, so it is that queue's lock that is taken and its
  // condition that is notified. The done check turns a second reply, such as one from Shutdown
  // after the handler already answered, into a no-op.
  std::lock_guard lock(sender.mutex_);
  if (sent->done) return;
  sent->result = result;
  sent->done = true;
  sender.cv_.notify_all();
}

bool ThreadQueue::WaitForReplyOrMail(const std::shared_ptr<SentMessage>& sent) {
  std::unique_lock lock(mutex_);
  // Also wakes when a message is sent to this thread, so the waiting sender can handle it before
  // its own reply arrives.
  cv_.wait(lock, [&] { return sent->done || !sent_.empty(); });
  return sent->done;
}

ThreadQueue& CurrentQueue() { return *CurrentQueuePtr(); }

std::shared_ptr<ThreadQueue> CurrentQueuePtr() {
  if (!holder.queue) {
    holder.queue = std::make_shared<ThreadQueue>(next_thread_id++);
    std::lock_guard lock(RegistryMutex());
    Registry()[holder.queue->thread_id()] = holder.queue;
  }
  return holder.queue;
}

std::shared_ptr<ThreadQueue> FindQueue(DWORD thread_id) {
  std::lock_guard lock(RegistryMutex());
  const auto it = Registry().find(thread_id);
  // lock() gives null once the queue has been destroyed.
  return it == Registry().end() ? nullptr : it->second.lock();
}

}  // namespace ui::internal
