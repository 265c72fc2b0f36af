// An event a thread can wait for, with the two behaviours threads hand work
// over with: auto-reset (one waiter takes each signal, the event clears
// itself) and manual-reset (signalled until reset, every waiter goes on).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "platform/sys/SyncObject.h"

namespace sys {

// Names one event for as long as it lives, as a handle does: a signal sent
// through the id of an event already destroyed finds nothing and is dropped.
// Ids are never reused.
using EventId = std::uint64_t;

class CEvent : public CSyncObject {
 public:
  explicit CEvent(bool initially_signalled = false, bool manual_reset = false);
  ~CEvent() override;

  // For a thread that may outlive the event's owner (a watch the owner may
  // abandon): it signals through SetEventById and never holds the pointer.
  EventId Id() const { return id_; }

  bool SetEvent();
  bool ResetEvent();
  // Releases the threads waiting now (manual-reset: all of them; auto-reset:
  // one, when any waits) and leaves the event clear; nobody waiting, nothing
  // happens.
  bool PulseEvent();

  // Waits up to timeout_ms (kInfinite: no limit; 0: only looks). An
  // auto-reset event is cleared by the wait that sees it.
  bool Lock(DWORD timeout_ms = kInfinite) override;
  bool Unlock() override { return true; }

  bool IsManualReset() const { return manual_reset_; }
  // How many threads wait on the event now, for tests and diagnostics that
  // must know a waiter has really begun to wait.
  int WaitingThreads() const;

 private:
  friend int WaitForAnyEvent(std::span<CEvent* const> events, DWORD timeout_ms);
  friend bool SetEventById(EventId id);

  // Both under the shared wait lock (Event.cpp).
  bool TakeSignal(std::uint64_t pulse_seen);

  const EventId id_;
  const bool manual_reset_;
  bool signalled_;
  int waiters_ = 0;
  std::uint64_t pulses_ = 0;  // manual-reset pulses so far
};

// Signals the event the id names; false, touching nothing, when it is gone.
bool SetEventById(EventId id);

constexpr int kWaitTimeout = -1;

// Waits until one of the events is signalled and returns its index (the
// lowest one when several are), or kWaitTimeout. Only the event returned is
// taken; the others keep their state.
int WaitForAnyEvent(std::span<CEvent* const> events, DWORD timeout_ms);
int WaitForAnyEvent(std::initializer_list<CEvent*> events, DWORD timeout_ms);

}  // namespace sys
