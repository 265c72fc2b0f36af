#include "core/conversion/OutputPlace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace conversion {
namespace {

// The number after prefix, when all that follows it is one.
int NumberAfter(std::string_view path, std::string_view prefix) {
  if (!path.starts_with(prefix)) return -1;
  const std::string_view digits = path.substr(prefix.size());
  if (digits.empty() || digits.size() > 9) return -1;
  int number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

int NamedDescriptor(const std::string& path) {
  if (path == "/dev/stdin") return STDIN_FILENO;
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/";
  for (const std::string_view prefix : {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
                                        std::string_view("/proc/thread-self/fd/"), std::string_view(own)})
    if (const int fd = NumberAfter(path, prefix); fd >= 0) return fd;
  return -1;
}

bool IsWrittenWhereItStands(const std::string& path) {
  if (NamedDescriptor(path) >= 0 || path.starts_with("/proc/")) return true;
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool OpenWhereItStands(sys::CFile& file, const std::string& path, unsigned share, sys::CFileException* error) {
  const int named = NamedDescriptor(path);
  struct stat st {};
  if (named >= 0 && ::fstat(named, &st) == 0 && S_ISREG(st.st_mode)) {
    const int fd = ::fcntl(named, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
      if (error) *error = sys::CFileException::FromErrno(errno, path);
      return false;
    }
    file.Attach(fd, path);
    return true;
  }
  return file.Open(path, sys::CFile::modeWrite | share, error);
}

}  // namespace conversion
