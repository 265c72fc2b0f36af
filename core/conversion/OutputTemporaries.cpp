#include "core/conversion/OutputTemporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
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

#include "platform/sys/Format.h"

namespace conversion {
namespace {

constexpr char kMark[] = ".briven-";
constexpr std::size_t kMarkLength = sizeof kMark - 1;
constexpr std::size_t kSuffixLength = 6;
// A temporary's name must fit where the output's did, and stand for the
// whole output name: two outputs whose names begin alike must neither
// refuse each other nor sweep each other's temporaries. A name too long to
// be carried whole is shortened, the hash of the whole name is added, and
// a mark of its own ends it, so that no name carried whole can be taken
// for a shortened one.
constexpr std::size_t kLongestStem = NAME_MAX - 1 - kMarkLength - kSuffixLength;
constexpr char kShortenedMark[] = ".briven~";
static_assert(sizeof kShortenedMark == sizeof kMark);
constexpr std::size_t kHashLength = 11;  // 62^11 > 2^64
constexpr std::size_t kShortenedPrefix = kLongestStem - 1 - kHashLength;
constexpr int kNameAttempts = 100;
// The folder's lock is held only while a run looks and makes; one held far
// longer belongs to something else, and the run goes on without it.
constexpr int kFolderLockAttempts = 200;
constexpr auto kFolderLockPause = std::chrono::milliseconds(10);

constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::uint64_t kAlphabetSize = sizeof kCharacters - 1;

// A 64-bit mix (splitmix64's finaliser), so that neighbouring values give
// unrelated results.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

std::string InAlphabet(std::uint64_t x, std::size_t length) {
  std::string text(length, 'x');
  for (std::size_t i = 0; i < length; ++i) {
    text[i] = kCharacters[x % kAlphabetSize];
    x /= kAlphabetSize;
  }
  return text;
}

// FNV-1a over the whole name, mixed.
std::string HashOfName(const std::string& name) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  return InAlphabet(Mix(h), kHashLength);
}

std::string Stem(const std::string& name) {
  if (name.size() <= kLongestStem) return "." + name + kMark;
  return "." + name.substr(0, kShortenedPrefix) + "~" + HashOfName(name) + kShortenedMark;
}

bool IsSuffixCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The suffix a temporary carries is worked out from its own inode number,
// so that a user's file that only has the shape of a temporary (say
// ".notes.txt.briven-MyFile") is told apart from one this program made: the
// sweep removes a name only when the file under it has the inode the name
// was made for. A copy or a restore gets another inode and is left alone.
std::string SuffixOfInode(ino_t inode) { return InAlphabet(Mix(static_cast<std::uint64_t>(inode)), kSuffixLength); }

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

// A temporary that a live run holds, as the refusal names it.
struct HeldTemporary {
  std::string path;
  uid_t owner = 0;
};

// Removes the temporary at path unless a run holds it; true, with its
// owner, when one does. Only the file that was looked at goes, never one
// that took its name since, and only one whose name was made for it: a
// held file of the same shape still refuses the output (a run of an
// earlier version may be writing it), but one nobody holds is removed only
// when it is this program's own.
bool HeldElseRemoved(const std::string& path, const std::string& entry, uid_t& owner) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;  // gone meanwhile, or not ours to look into
  bool held = false;
  struct stat opened {};
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      held = errno == EWOULDBLOCK;
      owner = opened.st_uid;
    } else if (entry.compare(entry.size() - kSuffixLength, kSuffixLength, SuffixOfInode(opened.st_ino)) == 0) {
      struct stat named {};
      if (::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        ::unlink(path.c_str());
    }
  }
  ::close(fd);
  return held;
}

// Clears what runs that are gone left; the first temporary a live run
// holds, or an empty path when there is none.
HeldTemporary ClearAbandoned(const std::string& folder, const std::string& name) {
  std::vector<std::string> found;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir))
      if (IsOutputTemporaryName(entry->d_name, name)) found.push_back(entry->d_name);
    ::closedir(dir);
  }
  HeldTemporary held;
  for (const std::string& entry : found) {
    const std::string path = folder + "/" + entry;
    uid_t owner = 0;
    if (HeldElseRemoved(path, entry, owner) && held.path.empty()) held = {path, owner};
  }
  return held;
}

std::string UserName(uid_t uid) {
  char buffer[1024];
  passwd entry {};
  passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr) return found->pw_name;
  return std::to_string(uid);
}

// Names the file that refuses the output: in a folder others may write to,
// the lock may be anyone's, and only its name tells whom to ask.
std::string InUseDetail(const HeldTemporary& held) {
  return sys::Format("Another run is writing this output file now: it holds the file \"%s\" (owner %s).",
                     held.path.c_str(), UserName(held.owner).c_str());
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
    if (path != drawn) {
      const int os_error = RenameOutputNoReplace(drawn, path, &made.detail);
      if (os_error != 0) {
        ::close(fd);
        ::unlink(drawn.c_str());
        made.os_error = os_error;
        // A file of another inode under that name: another is drawn.
        if (os_error == EEXIST) continue;
        return made;
      }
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
  const HeldTemporary held = ClearAbandoned(folder, name);
  if (held.path.empty()) {
    made = Create(folder, name, mode);
  } else {
    made.in_use = true;
    made.os_error = EWOULDBLOCK;
    made.detail = InUseDetail(held);
  }
  if (lock >= 0) ::close(lock);
  return made;
}

}  // namespace conversion
