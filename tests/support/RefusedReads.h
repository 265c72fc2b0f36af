// Reads at a position (pread) of one file refused, as a failing disk would
// refuse them, while a test asks for it. This header defines the test
// binary's own pread, which stands in front of the C library's for the
// whole process and passes every other read on: include it in exactly one
// source file of a test binary.
#pragma once

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace testsupport {

// The full path whose positioned reads fail, or none. Set and cleared by
// the test's thread while nothing reads; read on any thread.
inline std::atomic<const char*> g_refused_read_path{nullptr};

inline bool IsReadRefused(int fd) {
  const char* refused = g_refused_read_path.load();
  if (refused == nullptr) return false;
  char link[64];
  char target[PATH_MAX];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  if (n <= 0) return false;
  target[n] = '\0';
  return std::strcmp(target, refused) == 0;
}

// While it lives, every positioned read of the file at `path` (a full
// path, as the file system names it) fails with EIO.
class RefusedReads {
 public:
  explicit RefusedReads(std::string path) : path_(std::move(path)) { g_refused_read_path.store(path_.c_str()); }
  ~RefusedReads() { g_refused_read_path.store(nullptr); }
  RefusedReads(const RefusedReads&) = delete;
  RefusedReads& operator=(const RefusedReads&) = delete;

 private:
  std::string path_;
};

}  // namespace testsupport

extern "C" ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
  if (testsupport::IsReadRefused(fd)) {
    errno = EIO;
    return -1;
  }
  return ::syscall(SYS_pread64, fd, buffer, count, offset);
}
