#include "core/conversion/OutputReplacement.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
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

constexpr int kKeptNameAttempts = 10;
constexpr std::size_t kCopyChunk = 1 << 20;

// What a file system that cannot set room aside answers.
bool CannotReserve(int os_error) { return os_error == EOPNOTSUPP || os_error == ENOSYS || os_error == EINVAL; }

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

}  // namespace

COutputReplacement::~COutputReplacement() { Abandon(); }

bool COutputReplacement::UsesTemporary(const std::string& path) { return !conversion::IsWrittenWhereItStands(path); }

int COutputReplacement::Begin(const std::string& path, bool may_replace, int& cause) {
  Abandon();
  detail_.clear();
  kept_rows_path_.clear();
  previous_copy_path_.clear();
  name_taken_ = false;
  previous_written_ = false;
  rows_copied_ = 0;
  way_ = Way::kNewName;
  char resolved[PATH_MAX];
  std::string target;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    // A symbolic link stays a link: its target is what the run replaces.
    if (::realpath(path.c_str(), resolved) == nullptr) {
      cause = CauseOfErrno(errno, path);
      way_ = Way::kNone;
      return -1;
    }
    target = resolved;
    // A file that came after the run found the name free is not the run's
    // to replace: its rows take the name only if it is free again.
    if (may_replace && !LockPrevious(target, cause)) {
      way_ = Way::kNone;
      return -1;
    }
  } else {
    // A name too long is told with its length, below.
    if (errno != ENOENT && errno != ENAMETOOLONG) {
      cause = CauseOfErrno(errno, path);
      way_ = Way::kNone;
      return -1;
    }
    // A link to a file not there yet is followed too: the new file is made
    // at the link's target, through a temporary beside it.
    target = conversion::WriteLocation(path);
    if (target.empty()) {
      cause = CauseOfErrno(errno, path);
      way_ = Way::kNone;
      return -1;
    }
    if (!NameFits(target, cause)) {
      way_ = Way::kNone;
      return -1;
    }
  }
  const int fd = MakeTemporary(target, way_ != Way::kNewName, cause);
  if (fd < 0) {
    Unlock();
    way_ = Way::kNone;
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

bool COutputReplacement::LockPrevious(const std::string& target, int& cause) {
  const int lock_fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (lock_fd < 0) {
    cause = CauseOfErrno(errno, target);
    return false;
  }
  struct stat previous {};
  // A file the user may not write is not replaced behind its back, even
  // where the folder would allow the rename.
  if (::fstat(lock_fd, &previous) != 0 || ::access(target.c_str(), W_OK) != 0) {
    const int os_error = errno;
    cause = CauseOfErrno(os_error, target);
    detail_ = HiddenReason(os_error, target, "The file cannot be written");
    ::close(lock_fd);
    return false;
  }
  if (::flock(lock_fd, LOCK_EX | LOCK_NB) != 0) {
    cause = CauseOfErrno(errno, target);
    if (errno == EWOULDBLOCK) detail_ = "Another run is writing this output file now.";
    ::close(lock_fd);
    return false;
  }
  previous_lock_fd_ = lock_fd;
  previous_mode_ = previous.st_mode & 0777;
  // A new inode would leave the file's other names with the old rows.
  way_ = previous.st_nlink > 1 ? Way::kCopyIntoPrevious : Way::kRenameOver;
  // The owner is carried over below, where it may be given.
  previous_uid_ = previous.st_uid;
  previous_gid_ = previous.st_gid;
  return true;
}

int COutputReplacement::MakeTemporary(const std::string& target, bool replacing, int& cause) {
  const std::string folder = sys::FolderOfPath(target);
  // A replacement starts private and gets the previous file's permissions;
  // a new file gets what the umask gives any new file.
  const conversion::OutputTemporary made =
      conversion::MakeOutputTemporary(folder, sys::NameOfPath(target), replacing ? 0600 : 0666);
  if (made.fd < 0) {
    if (made.in_use) {
      cause = sys::CFileException::sharingViolation;
      detail_ = made.detail;
    } else {
      cause = CauseOfErrno(made.os_error, target);
      detail_ = made.detail.empty() ? FolderRefusalDetail(made.os_error, folder, replacing) : made.detail;
    }
    return -1;
  }
  if (way_ == Way::kRenameOver && !TakeOverPrevious(made.fd)) {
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

bool COutputReplacement::TakeOverPrevious(int fd) {
  // The owner first: a change of owner clears the set-id bits, which are
  // not carried over anyway, and the attributes last, as an access list
  // sets the group bits of the mode it belongs to.
  if (previous_uid_ != ::geteuid() || previous_gid_ != ::getegid()) {
    if (::fchown(fd, previous_uid_, previous_gid_) != 0) {
      if (errno != EPERM) return false;
      // Only the owner's own runs (or root's) may give a new file his name:
      // a run of another user who may write the file writes into it.
      way_ = Way::kCopyIntoPrevious;
      return true;
    }
  }
  if (::fchmod(fd, previous_mode_) != 0) return false;
  if (!CopyAttributes(previous_lock_fd_, fd)) way_ = Way::kCopyIntoPrevious;
  return true;
}

int COutputReplacement::Commit(std::int64_t rows_length) {
  if (!IsActive()) return 0;
  int cause = 0;
  switch (way_) {
    case Way::kNewName:
      cause = CommitNewName();
      break;
    case Way::kRenameOver:
      cause = CommitRenameOver();
      break;
    case Way::kCopyIntoPrevious:
      cause = CommitCopyIntoPrevious(rows_length);
      break;
    case Way::kNone:
    case Way::kKeptBeside:
      break;
  }
  if (cause != 0 && way_ != Way::kKeptBeside) KeepRowsBeside();
  temporary_.clear();
  Unlock();
  return cause;
}

int COutputReplacement::CommitNewName() {
  // A file that took the output's name while the run lasted is the user's,
  // not this run's to replace.
  const int os_error = conversion::RenameOutputNoReplace(temporary_, target_);
  name_taken_ = os_error == EEXIST;
  if (os_error == 0) return 0;
  if (!name_taken_) detail_ = HiddenReason(os_error, target_, "The rows could not take the output file's name");
  return CauseOfErrno(os_error, target_);
}

std::optional<int> COutputReplacement::CommitIfNameChanged() {
  int os_error = 0;
  switch (LookAtName(os_error)) {
    case NameHolds::kLockedFile:
      return std::nullopt;
    case NameHolds::kNothing:
      // Gone meanwhile: the rows are a new file, which the name may not
      // have again by now either.
      return CommitNewName();
    case NameHolds::kAnotherFile:
      // Moved there while the run lasted: the user's, as for a new output.
      name_taken_ = os_error == 0;
      return os_error == 0 ? sys::CFileException::genericException : CauseOfErrno(os_error, target_);
  }
  return std::nullopt;
}

int COutputReplacement::CommitRenameOver() {
  if (const std::optional<int> cause = CommitIfNameChanged()) return *cause;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int os_error = errno;
    detail_ = HiddenReason(os_error, target_, "The rows could not take the output file's name");
    return CauseOfErrno(os_error, target_);
  }
  // The rows are on the disk already; so is their name now. A new file is
  // not made to wait so: it has no earlier one to lose in a crash, and a
  // flush of its folder would wait for all of its rows to reach the disk.
  sys::SyncFolder(sys::FolderOfPath(target_));
  return 0;
}

COutputReplacement::NameHolds COutputReplacement::LookAtName(int& os_error) const {
  os_error = 0;
  struct stat locked {};
  struct stat named {};
  if (::fstat(previous_lock_fd_, &locked) != 0) {
    os_error = errno;
    return NameHolds::kAnotherFile;
  }
  if (::lstat(target_.c_str(), &named) != 0) {
    if (errno == ENOENT) return NameHolds::kNothing;
    os_error = errno;
    return NameHolds::kAnotherFile;
  }
  return named.st_dev == locked.st_dev && named.st_ino == locked.st_ino ? NameHolds::kLockedFile
                                                                        : NameHolds::kAnotherFile;
}

int COutputReplacement::CommitCopyIntoPrevious(std::int64_t rows_length) {
  // Where a new inode cannot be what the previous file is, the finished
  // rows are copied over the previous file itself. That gives up the
  // rename's all-or-nothing, so nothing of the previous file is touched
  // before the copy is sure to finish: the rows are whole, on the disk and
  // under a visible name that no later run removes, and the room for them
  // is set aside, or, where the file system cannot, the previous file's
  // lines are copied beside it until the copy is on the disk. A kill in
  // the middle then leaves every row, and every earlier line, where the
  // user sees them.
  GiveOutputMode(temporary_lock_fd_);
  if (const std::optional<int> cause = CommitIfNameChanged()) return *cause;
  if (const int cause = CheckRows(rows_length); cause != 0) return cause;
  int out = -1;
  if (const int cause = OpenPrevious(out); cause != 0) return cause;
  int cause = 0;
  int aside = -1;
  std::int64_t previous_length = 0;
  if (!KeepRowsBeside()) {
    // Rows that only a hidden name holds would be swept away after a kill.
    cause = CauseOfErrno(EEXIST, target_);
  } else if (const int reserved = rows_length > 0 ? calls_->Reserve(out, rows_length) : 0; CannotReserve(reserved)) {
    cause = SetPreviousAside(aside, previous_length);
  } else if (reserved != 0) {
    cause = CauseOfErrno(reserved, target_);
  }
  if (cause == 0) {
    // The names of the rows and of the earlier lines reach the disk before
    // the previous file is touched.
    sys::SyncFolder(sys::FolderOfPath(target_));
    cause = CopyBytes(temporary_lock_fd_, out, rows_length, rows_copied_, previous_written_);
    std::int64_t restored = 0;
    bool touched = false;
    if (cause != 0 && previous_written_ && aside >= 0 &&
        CopyBytes(aside, out, previous_length, restored, touched) == 0)
      previous_written_ = false;
  }
  if (::close(out) != 0 && cause == 0) cause = CauseOfErrno(errno, target_);
  if (aside >= 0) {
    ::close(aside);
    // Kept only while it is the one whole copy of the earlier lines.
    if (!previous_written_ || cause == 0) {
      ::unlink(previous_copy_path_.c_str());
      previous_copy_path_.clear();
    }
  }
  if (cause != 0) return cause;
  ::unlink(kept_rows_path_.c_str());
  kept_rows_path_.clear();
  way_ = Way::kCopyIntoPrevious;
  previous_written_ = false;
  return 0;
}

int COutputReplacement::CheckRows(std::int64_t rows_length) {
  // What the temporary shows must be what was written: a file system that
  // still holds an older size for it would have the copy end early and
  // the previous file cut to that.
  struct stat rows {};
  if (::fstat(temporary_lock_fd_, &rows) != 0) return CauseOfErrno(errno, target_);
  if (rows.st_size != rows_length) return sys::CFileException::endOfFile;
  if (rows_length == 0) return 0;
  char last = 0;
  for (;;) {
    const ssize_t n = calls_->ReadAt(temporary_lock_fd_, &last, 1, static_cast<off_t>(rows_length - 1));
    if (n == 1) return 0;
    if (n < 0 && errno == EINTR) continue;
    return n < 0 ? CauseOfErrno(errno, target_) : sys::CFileException::endOfFile;
  }
}

int COutputReplacement::OpenPrevious(int& out) {
  out = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (out < 0) return CauseOfErrno(errno, target_);
  struct stat opened {};
  struct stat locked {};
  if (::fstat(out, &opened) == 0 && ::fstat(previous_lock_fd_, &locked) == 0 && opened.st_dev == locked.st_dev &&
      opened.st_ino == locked.st_ino)
    return 0;
  // Another file took the name between the look and the open.
  ::close(out);
  out = -1;
  name_taken_ = true;
  return sys::CFileException::genericException;
}

int COutputReplacement::SetPreviousAside(int& aside, std::int64_t& length) {
  struct stat previous {};
  if (::fstat(previous_lock_fd_, &previous) != 0) return CauseOfErrno(errno, target_);
  length = previous.st_size;
  aside = MakeBeside(previous_copy_path_);
  if (aside < 0) return CauseOfErrno(errno, target_);
  GiveOutputMode(aside);
  bool touched = false;
  std::int64_t copied = 0;
  const int cause = CopyBytes(previous_lock_fd_, aside, length, copied, touched);
  if (cause == 0) return 0;
  ::close(aside);
  aside = -1;
  ::unlink(previous_copy_path_.c_str());
  previous_copy_path_.clear();
  return cause;
}

int COutputReplacement::CopyBytes(int in, int out, std::int64_t length, std::int64_t& written, bool& touched) {
  std::vector<char> chunk(kCopyChunk);
  written = 0;
  while (written < length) {
    const auto want = static_cast<std::size_t>(std::min<std::int64_t>(length - written, kCopyChunk));
    const ssize_t n = calls_->ReadAt(in, chunk.data(), want, static_cast<off_t>(written));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return CauseOfErrno(errno, target_);
    // Shorter than what was written: never taken for the whole.
    if (n == 0) return sys::CFileException::endOfFile;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = calls_->WriteAt(out, chunk.data() + done, static_cast<std::size_t>(n - done),
                                        static_cast<off_t>(written));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return CauseOfErrno(errno, target_);
      if (w == 0) return sys::CFileException::diskFull;
      touched = true;
      done += w;
      written += w;
    }
  }
  if (const int os_error = calls_->Truncate(out, static_cast<off_t>(length)); os_error != 0)
    return CauseOfErrno(os_error, target_);
  touched = true;
  if (const int os_error = calls_->Sync(out); os_error != 0) return CauseOfErrno(os_error, target_);
  return 0;
}

void COutputReplacement::GiveOutputMode(int fd) const {
  // The output's permissions, and its group where this run may give it;
  // where not, the group gets none, so that nobody reads the rows, or the
  // earlier lines, beside the output who could not read them in it.
  mode_t mode = previous_mode_;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_gid != previous_gid_ &&
      ::fchown(fd, static_cast<uid_t>(-1), previous_gid_) != 0)
    mode &= ~static_cast<mode_t>(070);
  (void)::fchmod(fd, mode);
}

bool COutputReplacement::KeepRowsBeside() {
  const std::string folder = sys::FolderOfPath(target_);
  const std::string name = sys::NameOfPath(target_);
  for (int attempt = 0; attempt < kKeptNameAttempts; ++attempt) {
    const std::string kept = folder + "/" + conversion::KeptRowsName(name);
    const int os_error = conversion::RenameOutputNoReplace(temporary_, kept);
    if (os_error == 0) {
      kept_rows_path_ = kept;
      way_ = Way::kKeptBeside;
      return true;
    }
    if (os_error != EEXIST) break;
  }
  // No visible name can be made: the rows stay in the temporary.
  kept_rows_path_ = temporary_;
  return false;
}

int COutputReplacement::MakeBeside(std::string& path) {
  const std::string folder = sys::FolderOfPath(target_);
  const std::string name = sys::NameOfPath(target_);
  for (int attempt = 0; attempt < kKeptNameAttempts; ++attempt) {
    path = folder + "/" + conversion::KeptRowsName(name);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  path.clear();
  return -1;
}

void COutputReplacement::Abandon() {
  if (IsActive()) {
    ::unlink(temporary_.c_str());
    way_ = Way::kNone;
  }
  temporary_.clear();
  Unlock();
}

void COutputReplacement::Unlock() {
  if (temporary_lock_fd_ >= 0) ::close(temporary_lock_fd_);
  temporary_lock_fd_ = -1;
  if (previous_lock_fd_ >= 0) ::close(previous_lock_fd_);
  previous_lock_fd_ = -1;
}
