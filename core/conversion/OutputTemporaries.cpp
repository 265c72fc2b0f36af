#include "core/conversion/OutputTemporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <thread>
#include <vector>

namespace conversion {
namespace {

constexpr char kMark[] = ".briven-";
constexpr std::size_t kMarkLength = sizeof kMark - 1;
constexpr std::size_t kSuffixLength = 6;
// A temporary's name must fit where the output's did: a long output name
// is shortened in it.
constexpr std::size_t kLongestStem = NAME_MAX - 1 - kMarkLength - kSuffixLength;
constexpr int kNameAttempts = 100;
// The folder's lock is held only while a run looks and makes; one held far
// longer belongs to something else, and the run goes on without it.
constexpr int kFolderLockAttempts = 200;
constexpr auto kFolderLockPause = std::chrono::milliseconds(10);

std::string Stem(const std::string& name) { return "." + name.substr(0, kLongestStem) + kMark; }

bool IsSuffixCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string RandomSuffix() {
  static constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[kSuffixLength] = {};
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    const auto seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                      (static_cast<std::uint64_t>(::getpid()) << 32);
    for (std::size_t i = 0; i < kSuffixLength; ++i) bytes[i] = static_cast<unsigned char>(seed >> (i * 8));
  }
  std::string suffix(kSuffixLength, 'x');
  for (std::size_t i = 0; i < kSuffixLength; ++i) suffix[i] = kCharacters[bytes[i] % (sizeof kCharacters - 1)];
  return suffix;
}

// The folder's lock, or -1 when it cannot be had (a folder that cannot be
// read, a file system without locks): the run then goes on without it.
int LockFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  for (int attempt = 0; attempt < kFolderLockAttempts; ++attempt) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    std::this_thread::sleep_for(kFolderLockPause);
  }
  ::close(fd);
  return -1;
}

// Removes the temporary at path unless a run holds it; false when one does.
// Only the file that was looked at goes, never one that took its name since.
bool RemoveIfAbandoned(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return true;  // gone meanwhile, or not ours to look into
  bool held = false;
  struct stat opened {};
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      held = errno == EWOULDBLOCK;
    } else {
      struct stat named {};
      if (::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        ::unlink(path.c_str());
    }
  }
  ::close(fd);
  return !held;
}

// Clears what runs that are gone left; false when a live run holds one.
bool ClearAbandoned(const std::string& folder, const std::string& name) {
  std::vector<std::string> found;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir))
      if (IsOutputTemporaryName(entry->d_name, name)) found.push_back(entry->d_name);
    ::closedir(dir);
  }
  bool free = true;
  for (const std::string& entry : found) free = RemoveIfAbandoned(folder + "/" + entry) && free;
  return free;
}

OutputTemporary Create(const std::string& folder, const std::string& name, mode_t mode) {
  OutputTemporary made;
  const std::string stem = folder + "/" + Stem(name);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string path = stem + RandomSuffix();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0) {
      made.os_error = errno;
      if (errno == EEXIST) continue;
      return made;
    }
    // Made under the folder's lock: nobody can have looked at it yet.
    ::flock(fd, LOCK_EX | LOCK_NB);
    made.fd = fd;
    made.path = path;
    made.os_error = 0;
    return made;
  }
  return made;
}

}  // namespace

bool IsOutputTemporaryName(const std::string& entry, const std::string& name) {
  const std::string stem = Stem(name);
  if (entry.size() != stem.size() + kSuffixLength || entry.compare(0, stem.size(), stem) != 0) return false;
  for (std::size_t i = stem.size(); i < entry.size(); ++i)
    if (!IsSuffixCharacter(entry[i])) return false;
  return true;
}

OutputTemporary MakeOutputTemporary(const std::string& folder, const std::string& name, mode_t mode) {
  const int lock = LockFolder(folder);
  OutputTemporary made;
  if (ClearAbandoned(folder, name)) {
    made = Create(folder, name, mode);
  } else {
    made.in_use = true;
    made.os_error = EWOULDBLOCK;
  }
  if (lock >= 0) ::close(lock);
  return made;
}

}  // namespace conversion
