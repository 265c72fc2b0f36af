/*
 * Records each callback with the thread it arrived on, under one mutex, and wakes every waiter
 * after each record or test hook. Frame callbacks run the test's hook, then either hand the frame
 * back to the control or, when lending, record each frame the control cuts into the same record
 * before asking for the next. WaitFor sleeps on the condition variable until the caller's
 * predicate holds over the record or the timeout passes; WaitForText builds on it and then empties
 * the record.
 */
#include "tests/core/telemetry/ControlTestSupport.h"

#include <chrono>

namespace telemetry_test {

void RecordingDocument::Record(Callback c) {
  c.thread = std::this_thread::get_id();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(std::move(c));
  }
  // The lock is released before notifying, so a woken waiter can take it at once.
  changed_.notify_all();
}

// A hook may change what a waiter's condition reads (outside the record):
// the waiter is woken once more, after passing through the lock so that it
// cannot be between its look and its sleep.
void RecordingDocument::HookRan() {
  { std::lock_guard<std::mutex> lock(mutex_); }
  changed_.notify_all();
}

void RecordingDocument::OnTelemetryMessage(std::string& text) {
  Record({"message", "", text, 0, {}});
  if (on_message) {
    on_message(text);
    HookRan();
  }
}

void RecordingDocument::OnTelemetryFailure(const std::string& text) { Record({"failure", "", text, 0, {}}); }

void RecordingDocument::RecordFrame(const std::string& resource, const CFrameData* frame) {
  // A null frame is recorded with empty text and number 0, which the tests wait for as the end of
  // delivery.
  Record({"frame", resource, frame ? std::string(frame->GetText()) : std::string(), frame ? frame->GetFrameNumber() : 0, {}});
  if (on_frame) {
    on_frame(resource, frame);
    HookRan();
  }
}

void RecordingDocument::OnFrameReceived(const std::string& resource, std::unique_ptr<CFrameData> frame) {
  RecordFrame(resource, frame.get());
  // A frame is handed back only after on_frame has seen it; a null frame is never handed back.
  if (recycle_to != nullptr && frame) recycle_to->RecycleFrame(std::move(frame));
}

void RecordingDocument::OnFrameLent(const std::string& resource, CFrameData& frame) {
  // The lent record is recorded first; each true CutNextLentFrame refills it with the following
  // frame, and RetrieveFrame then asks for the one after.
  do {
    RecordFrame(resource, &frame);
  } while (lend_from->CutNextLentFrame(0, frame));
  lend_from->RetrieveFrame(0);
}

void RecordingDocument::OnCommEvent(const std::string& resource, int event_code, int end_flag, int open) {
  // end_flag 1 and open 0 give the text "10".
  Record({"event", resource, std::to_string(end_flag) + std::to_string(open), event_code, {}});
}

void RecordingDocument::OnResourceState(const std::string& resource, int state) {
  Record({"state", resource, "", state, {}});
}

void RecordingDocument::OnResourceInfo(const std::string& line, int value) { Record({"info", "", line, value, {}}); }

bool RecordingDocument::WaitFor(const std::function<bool(const std::vector<Callback>&)>& done, int timeout_ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return done(calls_); });
}

std::vector<Callback> RecordingDocument::Snapshot() {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

std::string RecordingDocument::WaitForText(telemetry::CTelemControl& control, const std::string& marker) {
  control.ReportMessage(marker, 0);
  std::string text;
  WaitFor([&](const std::vector<Callback>& calls) {
    // Rebuilt on each wake-up from all resource-less messages.
    text.clear();
    for (const Callback& c : calls)
      if (c.kind == "message" && c.resource.empty()) text += c.text;
    return text.find(marker) != std::string::npos;
  });
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Clears every kind of record, not only messages.
    calls_.clear();
  }
  // The marker is cut off; after a timeout find gives npos and the whole text is returned.
  return text.substr(0, text.find(marker));
}

}  // namespace telemetry_test
