// What a connected serial resource holds besides its bytes: the port and
// its reader thread with the events that hand over its start and end.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "core/telemetry/SerialDevice.h"
#include "platform/sys/Event.h"

namespace telemetry {

class SerialLink {
 public:
  std::unique_ptr<SerialDevice> device;
  std::thread reader;
  // The running reader's id, stored by the reader itself: it may end the
  // connection before the thread that started it has finished storing
  // `reader`, so it must not read that object to know itself.
  std::atomic<std::thread::id> reader_id{};
  sys::CEvent reader_started;  // auto-reset, each signalled once per reader
  sys::CEvent reader_ended;
  sys::CEvent stop_reader;
};

}  // namespace telemetry
