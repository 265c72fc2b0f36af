#include "core/conversion/OutputReplacement.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/conversion/OutputTemporaries.h"
#include "platform/sys/FileException.h"
#include "platform/sys/Format.h"
#include "platform/sys/PathParts.h"

namespace {

constexpr int kNewFile = -1;  // no previous file: a new file's permissions

int CauseOfErrno(int os_error, const std::string& path) {
  const int cause = sys::CFileException::FromErrno(os_error, path).m_cause;
  return cause == 0 ? sys::CFileException::genericException : cause;
}

// The system's text, in the C locale like every other text of the log.
std::string SystemText(int os_error) {
  static const locale_t c_locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c_locale ? ::strerror_l(os_error, c_locale) : std::strerror(os_error);
}

// "The file could not be accessed." points at the file, while it is the
// folder that refuses: said where a temporary cannot be made.
std::string FolderRefusalDetail(int os_error, const std::string& folder, bool replacing) {
  if (CauseOfErrno(os_error, folder) != sys::CFileException::accessDenied) return {};
  if (!replacing) return sys::Format("No file can be made in the folder \"%s\" (%s).", folder.c_str(),
                                     SystemText(os_error).c_str());
  return sys::Format(
      "No temporary file can be made in the folder \"%s\" (%s); the output is replaced through one made beside it, "
      "so that the previous file stays whole until the conversion ends. To replace it, make the folder writable, or "
      "write the output to a folder you may write to.",
      folder.c_str(), SystemText(os_error).c_str());
}

}  // namespace

COutputReplacement::~COutputReplacement() { Abandon(); }

bool COutputReplacement::UsesTemporary(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode);
  // A name whose folder cannot be used: making the temporary tells why.
  if (errno != ENOENT) return true;
  return ::lstat(path.c_str(), &st) != 0;
}

int COutputReplacement::Begin(const std::string& path, int& cause) {
  Abandon();
  detail_.clear();
  char resolved[PATH_MAX];
  std::string target;
  int mode = kNewFile;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    // A symbolic link stays a link: its target is what the run replaces.
    if (::realpath(path.c_str(), resolved) == nullptr) {
      cause = CauseOfErrno(errno, path);
      return -1;
    }
    target = resolved;
    if (LockPrevious(target, mode, cause) < 0) return -1;
  } else {
    if (::realpath(sys::FolderOfPath(path).c_str(), resolved) == nullptr) {
      cause = CauseOfErrno(errno, path);
      return -1;
    }
    const std::string folder = resolved;
    target = (folder == "/" ? folder : folder + "/") + sys::NameOfPath(path);
  }
  const int fd = MakeTemporary(target, mode, cause);
  if (fd < 0) {
    Unlock();
    return -1;
  }
  target_ = target;
  cause = 0;
  return fd;
}

int COutputReplacement::LockPrevious(const std::string& target, int& mode, int& cause) {
  const int lock_fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (lock_fd < 0) {
    cause = CauseOfErrno(errno, target);
    return -1;
  }
  struct stat previous {};
  // A file the user may not write is not replaced behind its back, even
  // where the folder would allow the rename.
  if (::fstat(lock_fd, &previous) != 0 || ::access(target.c_str(), W_OK) != 0 ||
      ::flock(lock_fd, LOCK_EX | LOCK_NB) != 0) {
    cause = CauseOfErrno(errno, target);
    ::close(lock_fd);
    return -1;
  }
  previous_lock_fd_ = lock_fd;
  mode = static_cast<int>(previous.st_mode & 0777);
  // The owner is carried over below, where it may be given.
  previous_uid_ = previous.st_uid;
  previous_gid_ = previous.st_gid;
  return lock_fd;
}

int COutputReplacement::MakeTemporary(const std::string& target, int mode, int& cause) {
  const bool replacing = mode != kNewFile;
  const std::string folder = sys::FolderOfPath(target);
  // A replacement starts private and gets the previous file's permissions;
  // a new file gets what the umask gives any new file.
  const conversion::OutputTemporary made =
      conversion::MakeOutputTemporary(folder, sys::NameOfPath(target), replacing ? 0600 : 0666);
  if (made.fd < 0) {
    if (made.in_use) {
      cause = sys::CFileException::sharingViolation;
      detail_ = "Another run is writing this output file now.";
    } else {
      cause = CauseOfErrno(made.os_error, target);
      detail_ = FolderRefusalDetail(made.os_error, folder, replacing);
    }
    return -1;
  }
  // The set-id bits are not carried over.
  if (replacing && (::fchmod(made.fd, static_cast<mode_t>(mode)) != 0 ||
                    ((previous_uid_ != ::geteuid() || previous_gid_ != ::getegid()) &&
                     ::fchown(made.fd, previous_uid_, previous_gid_) != 0 && errno != EPERM))) {
    cause = CauseOfErrno(errno, target);
    ::close(made.fd);
    ::unlink(made.path.c_str());
    return -1;
  }
  // The lock must outlast the descriptor the rows are written through,
  // which is closed before the rename: a run looking for abandoned
  // temporaries in between would take this one for one.
  temporary_lock_fd_ = ::fcntl(made.fd, F_DUPFD_CLOEXEC, 0);
  temporary_ = made.path;
  return made.fd;
}

int COutputReplacement::Commit() {
  if (!IsActive()) return 0;
  int cause = 0;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    cause = CauseOfErrno(errno, target_);
    ::unlink(temporary_.c_str());
  } else if (ReplacesPrevious()) {
    // A new file has no earlier one to lose in a crash, and a flush of its
    // folder would wait for all of its rows to reach the disk.
    sys::SyncFolder(sys::FolderOfPath(target_));
  }
  temporary_.clear();
  Unlock();
  return cause;
}

void COutputReplacement::Abandon() {
  if (IsActive()) ::unlink(temporary_.c_str());
  temporary_.clear();
  Unlock();
}

void COutputReplacement::Unlock() {
  if (temporary_lock_fd_ >= 0) ::close(temporary_lock_fd_);
  temporary_lock_fd_ = -1;
  if (previous_lock_fd_ >= 0) ::close(previous_lock_fd_);
  previous_lock_fd_ = -1;
}
