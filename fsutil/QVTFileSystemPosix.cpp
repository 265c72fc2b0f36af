/*
 * Thin wrappers over POSIX calls for the file utility. CreateUniqueFile builds candidate names
 * from RandomSuffix and lets exclusive creation decide which name wins. The existence checks
 * return false for an empty path without calling the system.
 */
#include "fsutil/QVTFileSystemPosix.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sys/Format.h"

namespace fsposix {
namespace {

// Names need only be unlikely to collide: O_EXCL settles the rest.
std::string RandomSuffix() {
  // Separates calls made in the same nanosecond by the same process; it is atomic, so concurrent
  // threads each get a different value.
  static std::atomic<unsigned> counter{0};
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // Nanoseconds go in the high bits, the process id in the middle and the counter in the low bits,
  // printed in hex.
  const unsigned long long mix = (static_cast<unsigned long long>(now.tv_nsec) << 20) ^
                                 (static_cast<unsigned long long>(::getpid()) << 8) ^ counter.fetch_add(1);
  return sys::Format("%llx", mix);
}

}  // namespace

std::string CurrentDirectory() {
  // getcwd sizes its own buffer, so no depth of folder is too long.
  std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
  return cwd ? std::string(cwd.get()) : std::string();
}

int CreateUniqueFile(const std::string& folder, const std::string& prefix, std::string& path) {
  // An empty folder leaves the name relative to the current directory; a slash is added only when
  // missing, so "tmp" and "tmp/" both give "tmp/".
  const std::string base = folder.empty() ? std::string() : (folder.back() == '/' ? folder : folder + "/");
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = base + prefix + RandomSuffix();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return 0;
    }
    // Only a name collision is retried; any other failure, such as a missing folder, returns its
    // errno at once. After 100 collisions the result is EEXIST, and path holds the last name
    // tried.
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

bool EntryExists(const std::string& path) {
  struct stat st;
  return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace fsposix
