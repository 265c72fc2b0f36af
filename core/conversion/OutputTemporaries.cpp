#include "core/conversion/OutputTemporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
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

constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::uint64_t kAlphabetSize = sizeof kCharacters - 1;

std::string Stem(const std::string& name) { return "." + name.substr(0, kLongestStem) + kMark; }

bool IsSuffixCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The suffix a temporary carries is worked out from its own inode number,
// so that a user's file that only has the shape of a temporary (say
// ".notes.txt.briven-MyFile") is told apart from one this program made: the
// sweep removes a name only when the file under it has the inode the name
// was made for. A copy or a restore gets another inode and is left alone.
std::string SuffixOfInode(ino_t inode) {
  // A 64-bit mix (splitmix64's finaliser), so that neighbouring inodes give
  // unrelated suffixes.
  std::uint64_t x = static_cast<std::uint64_t>(inode) + 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  x ^= x >> 31;
  std::string suffix(kSuffixLength, 'x');
  for (std::size_t i = 0; i < kSuffixLength; ++i) {
    suffix[i] = kCharacters[x % kAlphabetSize];
    x /= kAlphabetSize;
  }
  return suffix;
}

std::string RandomSuffix() {
  unsigned char bytes[kSuffixLength] = {};
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    const auto seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                      (static_cast<std::uint64_t>(::getpid()) << 32);
    for (std::size_t i = 0; i < kSuffixLength; ++i) bytes[i] = static_cast<unsigned char>(seed >> (i * 8));
  }
  std::string suffix(kSuffixLength, 'x');
  for (std::size_t i = 0; i < kSuffixLength; ++i) suffix[i] = kCharacters[bytes[i] % kAlphabetSize];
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
// Only the file that was looked at goes, never one that took its name since,
// and only one whose name was made for it: a held file of the same shape
// still refuses the output (a run of an earlier version may be writing it),
// but one nobody holds is removed only when it is this program's own.
bool RemoveIfAbandoned(const std::string& path, const std::string& entry) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return true;  // gone meanwhile, or not ours to look into
  bool held = false;
  struct stat opened {};
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      held = errno == EWOULDBLOCK;
    } else if (entry.compare(entry.size() - kSuffixLength, kSuffixLength, SuffixOfInode(opened.st_ino)) == 0) {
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
  for (const std::string& entry : found) free = RemoveIfAbandoned(folder + "/" + entry, entry) && free;
  return free;
}

OutputTemporary Create(const std::string& folder, const std::string& name, mode_t mode) {
  OutputTemporary made;
  const std::string stem = folder + "/" + Stem(name);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string drawn = stem + RandomSuffix();
    // Readable as well: rows copied into a previous file are read back
    // through the descriptor that wrote them, never through a name.
    const int fd = ::open(drawn.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0) {
      made.os_error = errno;
      if (errno == EEXIST) continue;
      return made;
    }
    // Made under the folder's lock: nobody can have looked at it yet.
    ::flock(fd, LOCK_EX | LOCK_NB);
    // It takes the name made for its inode, which the sweep recognises.
    struct stat st {};
    const std::string path = ::fstat(fd, &st) == 0 ? folder + "/" + OutputTemporaryName(name, st.st_ino) : drawn;
    if (path != drawn && RenameOutputNoReplace(drawn, path) != 0) {
      made.os_error = EEXIST;
      ::close(fd);
      ::unlink(drawn.c_str());
      continue;
    }
    made.fd = fd;
    made.path = path;
    made.os_error = 0;
    return made;
  }
  return made;
}

}  // namespace

std::string OutputTemporaryName(const std::string& name, ino_t inode) { return Stem(name) + SuffixOfInode(inode); }

std::string KeptRowsName(const std::string& name) {
  return name.substr(0, NAME_MAX - kMarkLength - kSuffixLength) + kMark + RandomSuffix();
}

int RenameOutputNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  // A file system that cannot rename so: a second link refuses a taken
  // name as well, and the first then goes.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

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
