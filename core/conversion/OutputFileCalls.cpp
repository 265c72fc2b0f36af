#include "core/conversion/OutputFileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

ssize_t COutputFileCalls::ReadAt(int fd, char* into, std::size_t size, off_t at) {
  return ::pread(fd, into, size, at);
}

ssize_t COutputFileCalls::WriteAt(int fd, const char* from, std::size_t size, off_t at) {
  return ::pwrite(fd, from, size, at);
}

int COutputFileCalls::Reserve(int fd, off_t length) {
  // Not posix_fallocate: where the file system cannot reserve, the C
  // library would write zeros into the file instead, which is the very
  // change to the previous file that must wait.
  for (;;) {
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

int COutputFileCalls::Truncate(int fd, off_t length) { return ::ftruncate(fd, length) == 0 ? 0 : errno; }

int COutputFileCalls::Sync(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

COutputFileCalls& COutputFileCalls::System() {
  static COutputFileCalls calls;
  return calls;
}
