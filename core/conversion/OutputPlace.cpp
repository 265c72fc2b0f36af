#include "core/conversion/OutputPlace.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/sys/PathParts.h"

namespace conversion {
namespace {

// Links followed in search of a descriptor's name, as many as the system
// follows itself.
constexpr int kMaxLinks = 40;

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

// File systems whose files are the kernel's settings and state, not
// anybody's rows: nothing there is made, renamed or emptied.
bool IsKernelFileSystem(unsigned long type) {
  switch (type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case EFIVARFS_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
      return true;
    default:
      return false;
  }
}

// The descriptor a chain of symbolic links ends at, followed one link at a
// time so that the kernel's own links behind /proc/self/fd are not: their
// targets are the files the descriptors hold, not the descriptors.
int DescriptorByLinks(std::string path) {
  for (int link = 0; link < kMaxLinks; ++link) {
    if (const int fd = NamedDescriptor(path); fd >= 0) return fd;
    char folder[PATH_MAX];
    if (::realpath(sys::FolderOfPath(path).c_str(), folder) == nullptr) return -1;
    const std::string folder_path = folder;
    const std::string located = (folder_path == "/" ? "" : folder_path) + "/" + sys::NameOfPath(path);
    if (const int fd = NamedDescriptor(located); fd >= 0) return fd;
    char target[PATH_MAX];
    const ssize_t n = ::readlink(located.c_str(), target, sizeof target - 1);
    if (n <= 0) return -1;
    target[n] = '\0';
    path = target[0] == '/' ? std::string(target) : folder_path + "/" + target;
  }
  return -1;
}

// The standard stream, open for writing, that is the file st describes
// (a shell's "> file" or "2>> file" reached by any name), or -1.
int StreamOfFile(const struct stat& st) {
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO, STDIN_FILENO}) {
    struct stat stream {};
    if (::fstat(fd, &stream) != 0 || stream.st_dev != st.st_dev || stream.st_ino != st.st_ino) continue;
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0 && (status & O_ACCMODE) != O_RDONLY) return fd;
  }
  return -1;
}

}  // namespace

int NamedDescriptor(const std::string& path) {
  if (path == "/dev/stdin") return STDIN_FILENO;
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/";
  const std::string own_thread =
      "/proc/" + std::to_string(::getpid()) + "/task/" + std::to_string(::gettid()) + "/fd/";
  for (const std::string_view prefix : {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
                                        std::string_view("/proc/thread-self/fd/"), std::string_view(own),
                                        std::string_view(own_thread)})
    if (const int fd = NumberAfter(path, prefix); fd >= 0) return fd;
  return -1;
}

WriteWay WayForFile(mode_t mode, unsigned long file_system) {
  if (S_ISBLK(mode)) return WriteWay::kInPlaceAsked;
  if (S_ISREG(mode)) return IsKernelFileSystem(file_system) ? WriteWay::kInPlaceAsked : WriteWay::kThroughTemporary;
  // A pipe, a socket, a terminal or another character device; a folder
  // fails where it is opened, with the reason.
  return WriteWay::kInPlace;
}

WritePlace PlaceOf(const std::string& path) {
  if (const int fd = DescriptorByLinks(path); fd >= 0) return {WriteWay::kInPlace, fd};
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  if (const int fd = StreamOfFile(st); fd >= 0) return {WriteWay::kInPlace, fd};
  struct statfs fs {};
  const unsigned long file_system = ::statfs(path.c_str(), &fs) == 0 ? static_cast<unsigned long>(fs.f_type) : 0;
  return {WayForFile(st.st_mode, file_system), -1};
}

bool IsWrittenWhereItStands(const std::string& path) { return PlaceOf(path).way != WriteWay::kThroughTemporary; }

bool IsWrittenUnasked(const std::string& path) { return PlaceOf(path).way == WriteWay::kInPlace; }

bool OpenWhereItStands(sys::CFile& file, const std::string& path, unsigned share, sys::CFileException* error) {
  const int handed = PlaceOf(path).descriptor;
  struct stat st {};
  if (handed >= 0 && ::fstat(handed, &st) == 0 && S_ISREG(st.st_mode)) {
    const int fd = ::fcntl(handed, F_DUPFD_CLOEXEC, 0);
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
