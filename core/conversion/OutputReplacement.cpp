#include "core/conversion/OutputReplacement.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/conversion/OutputPlace.h"
#include "core/conversion/OutputTemporaries.h"
#include "core/conversion/SameFile.h"
#include "platform/sys/FileException.h"
#include "platform/sys/Format.h"
#include "platform/sys/PathParts.h"

namespace {

constexpr int kNewFile = -1;  // no previous file: a new file's permissions
constexpr int kKeptNameAttempts = 10;
constexpr std::size_t kCopyChunk = 1 << 20;

int CauseOfErrno(int os_error, const std::string& path) {
  const int cause = sys::CFileException::FromErrno(os_error, path).m_cause;
  return cause == 0 ? sys::CFileException::genericException : cause;
}

// The system's text, in the C locale like every other text of the log.
std::string SystemText(int os_error) {
  static const locale_t c_locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c_locale ? ::strerror_l(os_error, c_locale) : std::strerror(os_error);
}

// The system's reason, where the cause's own text hides it: a read-only
// file system is no "could not be accessed", and a name held by a mount no
// "unspecified error". Empty where the cause says it.
std::string HiddenReason(int os_error, const std::string& path, const char* what) {
  const int cause = CauseOfErrno(os_error, path);
  const bool hidden = cause == sys::CFileException::genericException ||
                      (cause == sys::CFileException::accessDenied && os_error != EACCES);
  return hidden ? sys::Format("%s (%s).", what, SystemText(os_error).c_str()) : std::string();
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

// Copies every extended attribute of `from` to `to` (access lists live in
// them); false when one cannot be listed, read or set.
bool CopyAttributes(int from, int to) {
  const ssize_t listed = ::flistxattr(from, nullptr, 0);
  if (listed < 0) return errno == ENOTSUP;
  if (listed == 0) return true;
  std::vector<char> names(static_cast<std::size_t>(listed));
  const ssize_t got = ::flistxattr(from, names.data(), names.size());
  if (got < 0) return false;
  std::vector<char> value;
  for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
    const char* name = names.data() + at;
    at += std::strlen(name) + 1;
    const ssize_t size = ::fgetxattr(from, name, nullptr, 0);
    if (size < 0) return false;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t read = ::fgetxattr(from, name, value.data(), value.size());
    if (read < 0 || ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(read), 0) != 0) return false;
  }
  return true;
}

// Writes all of `in`, from its start, over `out` and cuts `out` to that
// length: 0 or the errno.
int CopyOver(int in, int out) {
  std::vector<char> chunk(kCopyChunk);
  off_t total = 0;
  for (;;) {
    const ssize_t n = ::pread(in, chunk.data(), chunk.size(), total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::pwrite(out, chunk.data() + done, static_cast<std::size_t>(n - done), total + done);
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return errno;
      if (w == 0) return ENOSPC;
      done += w;
    }
    total += n;
  }
  if (::ftruncate(out, total) != 0 || ::fsync(out) != 0) return errno;
  return 0;
}

}  // namespace

COutputReplacement::~COutputReplacement() { Abandon(); }

bool COutputReplacement::UsesTemporary(const std::string& path) { return !conversion::IsWrittenWhereItStands(path); }

int COutputReplacement::Begin(const std::string& path, int& cause) {
  Abandon();
  detail_.clear();
  kept_rows_path_.clear();
  name_taken_ = false;
  copies_into_previous_ = false;
  previous_written_ = false;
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
    // A name too long is told with its length, below.
    if (errno != ENOENT && errno != ENAMETOOLONG) {
      cause = CauseOfErrno(errno, path);
      return -1;
    }
    // A link to a file not there yet is followed too: the new file is made
    // at the link's target, through a temporary beside it.
    target = conversion::WriteLocation(path);
    if (target.empty()) {
      cause = CauseOfErrno(errno, path);
      return -1;
    }
    if (!NameFits(target, cause)) return -1;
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

bool COutputReplacement::NameFits(const std::string& target, int& cause) {
  // The rename at the end is the first step that would meet a name the
  // file system cannot take; it is told now, before the conversion.
  const std::string name = sys::NameOfPath(target);
  const long longest = ::pathconf(sys::FolderOfPath(target).c_str(), _PC_NAME_MAX);
  if (target.size() < PATH_MAX && (longest <= 0 || name.size() <= static_cast<std::size_t>(longest))) return true;
  cause = CauseOfErrno(ENAMETOOLONG, target);
  detail_ = sys::Format("The name is longer than the file system takes (%zu bytes where %ld are allowed).",
                        target.size() < PATH_MAX ? name.size() : target.size(),
                        target.size() < PATH_MAX ? longest : static_cast<long>(PATH_MAX - 1));
  return false;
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
  if (::fstat(lock_fd, &previous) != 0 || ::access(target.c_str(), W_OK) != 0) {
    const int os_error = errno;
    cause = CauseOfErrno(os_error, target);
    detail_ = HiddenReason(os_error, target, "The file cannot be written");
    ::close(lock_fd);
    return -1;
  }
  if (::flock(lock_fd, LOCK_EX | LOCK_NB) != 0) {
    cause = CauseOfErrno(errno, target);
    if (errno == EWOULDBLOCK) detail_ = "Another run is writing this output file now.";
    ::close(lock_fd);
    return -1;
  }
  previous_lock_fd_ = lock_fd;
  mode = static_cast<int>(previous.st_mode & 0777);
  // A new inode would leave the file's other names with the old rows.
  copies_into_previous_ = previous.st_nlink > 1;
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
  if (replacing && !copies_into_previous_ && !TakeOverPrevious(made.fd, mode)) {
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

bool COutputReplacement::TakeOverPrevious(int fd, int mode) {
  // The owner first: a change of owner clears the set-id bits, which are
  // not carried over anyway, and the attributes last, as an access list
  // sets the group bits of the mode it belongs to.
  if (previous_uid_ != ::geteuid() || previous_gid_ != ::getegid()) {
    if (::fchown(fd, previous_uid_, previous_gid_) != 0) {
      if (errno != EPERM) return false;
      // Only the owner's own runs (or root's) may give a new file his name:
      // a run of another user who may write the file writes into it.
      copies_into_previous_ = true;
      return true;
    }
  }
  if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) return false;
  if (!CopyAttributes(previous_lock_fd_, fd)) copies_into_previous_ = true;
  return true;
}

int COutputReplacement::Commit() {
  if (!IsActive()) return 0;
  int os_error = 0;
  if (copies_into_previous_) {
    os_error = CopyIntoPrevious();
  } else if (ReplacesPrevious()) {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) os_error = errno;
  } else {
    // A file that took the output's name while the run lasted is the
    // user's, not this run's to replace.
    os_error = conversion::RenameOutputNoReplace(temporary_, target_);
    name_taken_ = os_error == EEXIST;
  }
  if (os_error != 0) {
    detail_ = HiddenReason(os_error, target_,
                           copies_into_previous_ ? "The rows could not be copied into the previous file"
                                                 : "The rows could not take the output file's name");
    KeepRows();
  } else if (copies_into_previous_) {
    ::unlink(temporary_.c_str());
  } else if (ReplacesPrevious()) {
    // A new file has no earlier one to lose in a crash, and a flush of its
    // folder would wait for all of its rows to reach the disk.
    sys::SyncFolder(sys::FolderOfPath(target_));
  }
  temporary_.clear();
  Unlock();
  return os_error == 0 ? 0 : CauseOfErrno(os_error, target_);
}

int COutputReplacement::CopyIntoPrevious() {
  // Where a new inode cannot be what the previous file was (it has other
  // links, or an owner or attributes this run cannot give a new file), the
  // finished rows are copied over the previous file itself, once the run
  // is complete. This gives up the rename's all-or-nothing: a run killed
  // during the copy leaves a mixed file; the rows are whole in the
  // temporary until the copy has reached the disk.
  const int in = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (in < 0) return errno;
  const int out = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  previous_written_ = out >= 0;
  int os_error = out < 0 ? errno : CopyOver(in, out);
  if (out >= 0 && ::close(out) != 0 && os_error == 0) os_error = errno;
  ::close(in);
  return os_error;
}

void COutputReplacement::KeepRows() {
  const std::string folder = sys::FolderOfPath(target_);
  const std::string name = sys::NameOfPath(target_);
  for (int attempt = 0; attempt < kKeptNameAttempts; ++attempt) {
    const std::string kept = folder + "/" + conversion::KeptRowsName(name);
    const int os_error = conversion::RenameOutputNoReplace(temporary_, kept);
    if (os_error == 0) {
      kept_rows_path_ = kept;
      return;
    }
    if (os_error != EEXIST) break;
  }
  // No visible name can be made: the rows stay in the temporary.
  kept_rows_path_ = temporary_;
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
