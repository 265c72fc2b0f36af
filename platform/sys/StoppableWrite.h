// Writing to a pipe, a terminal or a device, whose reader may stall for as
// long as it likes. A blocking write there would outlast any stop the user
// asks for (a signal's handler is restarted around it), so the descriptor
// is made non-blocking and each write waits for room in short slices,
// asking between them whether a stop was requested. Once one was, a reader
// still gets a moment to take the last rows; one that takes nothing in
// that time is given up on. A regular file never waits for a reader and is
// written as ever, without this.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/sys/File.h"
#include "platform/sys/FileException.h"

namespace sys {

class CStoppableWrite {
 public:
  using StopRequest = std::function<bool()>;
  // How often a waiting write asks for a stop, and how long a reader is
  // waited for once one was asked for.
  static constexpr int kSliceMs = 100;
  static constexpr int kGraceMs = 2000;

  // Whether the open file is one whose writes can wait on a reader (not a
  // regular file); such a file's descriptor is made non-blocking here.
  static bool Prepare(CFile& file);
  // A write given up after a stop throws this error (its cause is the
  // generic one).
  static bool IsGivenUp(const CFileException& e) { return e.m_lOsError == kGivenUp; }

  // Asked from whichever thread writes; it must be safe to call there.
  void SetStopRequest(StopRequest request) { request_ = std::move(request); }
  // For a new file: no stop seen yet.
  void Reset() { stop_seen_.store(0); }
  // Writes all of count bytes or throws CFileException.
  void Write(CFile& file, const void* data, std::size_t count);
  // How many bytes of the last Write reached the file, also when it threw:
  // a pipe has no position to ask.
  std::size_t LastWritten() const { return last_written_.load(); }

 private:
  static const int kGivenUp;
  // Waits for room; false once the grace after a stop has run out.
  bool WaitForRoom(int fd);
  bool StopRequested() const { return request_ && request_(); }

  StopRequest request_;
  // When a stop was first seen, in the steady clock's ticks since its
  // epoch; 0 before.
  std::atomic<std::chrono::steady_clock::rep> stop_seen_{0};
  std::atomic<std::size_t> last_written_{0};
};

}  // namespace sys
