/*
 * Writes the view in a loop, resuming after a partial write and retrying only when a signal
 * interrupted the call.
 */
#include "platform/sys/WriteWhole.h"

#include <cerrno>
#include <cstddef>
#include <unistd.h>

namespace sys {

bool WriteWhole(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure, so a descriptor that takes nothing cannot keep the
    // loop spinning forever.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace sys
