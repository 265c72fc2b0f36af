#include "platform/sys/StoppableWrite.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>

namespace sys {
namespace {

using Clock = std::chrono::steady_clock;

// A poll time-out that ends no earlier than the time left: poll counts
// whole milliseconds, and one rounded down would wake before the deadline.
int PollMsUpTo(Clock::duration left) {
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}  // namespace

const int CStoppableWrite::kGivenUp = ECANCELED;

bool CStoppableWrite::Prepare(CFile& file) {
  struct stat st {};
  if (!file.IsOpen() || ::fstat(file.GetHandle(), &st) != 0 || S_ISREG(st.st_mode)) return false;
  const int status = ::fcntl(file.GetHandle(), F_GETFL);
  return status >= 0 && ::fcntl(file.GetHandle(), F_SETFL, status | O_NONBLOCK) == 0;
}

void CStoppableWrite::Write(CFile& file, const void* data, std::size_t count) {
  const auto* in = static_cast<const char*>(data);
  std::size_t done = 0;
  last_written_.store(0);
  while (done < count) {
    const ssize_t n = ::write(file.GetHandle(), in + done, count - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      last_written_.store(done);
      continue;
    }
    if (n == 0) CFileException::ThrowOsError(ENOSPC, file.GetFilePath());
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) CFileException::ThrowOsError(errno, file.GetFilePath());
    if (!WaitForRoom(file.GetHandle()))
      throw CFileException(CFileException::genericException, kGivenUp, file.GetFilePath());
  }
}

bool CStoppableWrite::WaitForRoom(int fd) {
  for (;;) {
    Clock::rep seen = stop_seen_.load();
    if (seen == 0 && StopRequested()) {
      seen = Clock::now().time_since_epoch().count();
      stop_seen_.store(seen);
    }
    int slice = kSliceMs;
    if (seen != 0) {
      // The deadline is kept in the clock's own ticks, so the grace is never
      // cut short by a rounding.
      const Clock::time_point deadline = Clock::time_point(Clock::duration(seen)) + std::chrono::milliseconds(kGraceMs);
      const Clock::duration left = deadline - Clock::now();
      if (left <= Clock::duration::zero()) return false;
      slice = std::min(slice, PollMsUpTo(left));
    }
    pollfd room{fd, POLLOUT, 0};
    const int ready = ::poll(&room, 1, slice);
    // A reader that went away is the next write's error to tell.
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return true;
  }
}

}  // namespace sys
