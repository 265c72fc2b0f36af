#include "platform/sys/SettingsStoreFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sys/Format.h"
#include "platform/sys/PathParts.h"
#include "platform/sys/SettingsStoreLimits.h"
#include "platform/sys/SettingsStoreTypes.h"
#include "platform/sys/Time.h"
#include "platform/sys/WriteWhole.h"

namespace sys {

namespace {

namespace fs = std::filesystem;

FileProblem Problem(int os_error, LONG otherwise, const char* step) {
  return FileProblem{Win32ErrorFromErrno(os_error, otherwise), Format("%s: %s", step, std::strerror(os_error))};
}

std::string FolderOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

FileProblem TooLarge() {
  FileProblem problem{ERROR_REGISTRY_CORRUPT,
                      Format("larger than %zu MiB, more than a settings file holds", kMaxSettingsFileSize >> 20)};
  problem.too_large = true;
  return problem;
}

// The reader refuses a file beyond the limit and sets it aside, so that
// written, it would cost every setting at the next start.
FileProblem TooLargeToWrite(std::size_t size) {
  return FileProblem{ERROR_NOT_ENOUGH_QUOTA,
                     Format("not written: the change would make the file %zu bytes long, more than the %zu MiB a "
                            "settings file holds; the file is kept as it was",
                            size, kMaxSettingsFileSize >> 20)};
}

}  // namespace

LONG Win32ErrorFromErrno(int os_error, LONG otherwise) {
  switch (os_error) {
    case ENOENT:
    case ENOTDIR: return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return otherwise;
  }
}

SettingsStoreFile::~SettingsStoreFile() { Unlock(); }

FileIdentity SettingsStoreFile::Identify() const {
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) return {};
  return FileIdentity{true, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                      static_cast<std::int64_t>(st.st_size),
                      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

FileProblem SettingsStoreFile::Read(std::string& text, FileIdentity& identity) const {
  text.clear();
  identity = {};
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};  // no file yet: nothing set
    return Problem(errno, ERROR_READ_FAULT, "cannot open");
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int os_error = errno;
    ::close(fd);
    return Problem(os_error, ERROR_READ_FAULT, "cannot examine");
  }
  if (!S_ISREG(st.st_mode)) {
    // The reason is the kind of thing there: errno tells nothing after a
    // successful fstat.
    ::close(fd);
    if (S_ISDIR(st.st_mode)) return Problem(EISDIR, ERROR_READ_FAULT, "not a readable file");
    return FileProblem{ERROR_READ_FAULT, "not a readable file: not a regular file"};
  }
  identity = FileIdentity{true, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                          static_cast<std::int64_t>(st.st_size),
                          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
  if (static_cast<std::uint64_t>(st.st_size) > kMaxSettingsFileSize) {
    ::close(fd);
    return TooLarge();
  }
  text.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (true) {
    if (done == text.size()) {
      // The file grew since fstat: read on, but never beyond the limit. A
      // file of the limit's size exactly is whole: only a byte past it is
      // too much.
      if (done >= kMaxSettingsFileSize) {
        char past = 0;
        ssize_t n = 0;
        do n = ::read(fd, &past, 1);
        while (n < 0 && errno == EINTR);
        if (n == 0) break;
        ::close(fd);
        text.clear();
        return TooLarge();
      }
      text.resize(done + 4096);
    }
    const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int os_error = errno;
      ::close(fd);
      return Problem(os_error, ERROR_READ_FAULT, "cannot read");
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  text.resize(done);
  ::close(fd);
  return {};
}

FileProblem SettingsStoreFile::Lock(bool create_folder) {
  if (lock_fd_ >= 0) return {};
  std::error_code ec;
  if (create_folder) fs::create_directories(FolderOf(path_), ec);
  if (ec) return Problem(ec.value(), ERROR_WRITE_FAULT, "cannot create the folder");
  const std::string lock_path = path_ + ".lock";
  const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return Problem(errno, ERROR_WRITE_FAULT, "cannot open the lock file");
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const int os_error = errno;
    ::close(fd);
    return Problem(os_error, ERROR_WRITE_FAULT, "cannot take the lock file");
  }
  lock_fd_ = fd;
  return {};
}

void SettingsStoreFile::Unlock() {
  if (lock_fd_ < 0) return;
  ::flock(lock_fd_, LOCK_UN);
  ::close(lock_fd_);
  lock_fd_ = -1;
}

std::string SettingsStoreFile::TemporaryPrefix() const { return fs::path(path_).filename().string() + ".tmp-"; }

FileProblem SettingsStoreFile::Replace(const std::string& text) {
  if (text.size() > kMaxSettingsFileSize) return TooLargeToWrite(text.size());
  static std::atomic<unsigned> counter{0};
  const std::string temporary = Format("%s.tmp-%ld-%u", path_.c_str(), static_cast<long>(::getpid()), ++counter);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return Problem(errno, ERROR_WRITE_FAULT, "cannot create a temporary file");
  FileProblem problem = FillTemporary(fd, text);
  if (::close(fd) != 0 && !problem) problem = Problem(errno, ERROR_WRITE_FAULT, "cannot close");
  if (!problem && ::rename(temporary.c_str(), path_.c_str()) != 0)
    problem = Problem(errno, ERROR_WRITE_FAULT, "cannot rename the new file into place");
  if (problem) {
    ::unlink(temporary.c_str());
    return problem;
  }
  SyncFolder(FolderOf(path_));
  return {};
}

FileProblem SettingsStoreFile::FillTemporary(int fd, const std::string& text) const {
  // The new file keeps the old one's permissions; a first file stays private to the user.
  struct stat old {};
  if (::stat(path_.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0)
    return Problem(errno, ERROR_WRITE_FAULT, "cannot keep the file's permissions");
  // And its group, where the user may give it (a group the file was given
  // to share it); the owner only root could keep, and root's writes are
  // the user's own file anyway.
  if (old.st_nlink != 0 && old.st_gid != ::getegid()) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  if (!WriteWhole(fd, text)) return Problem(errno ? errno : EIO, ERROR_WRITE_FAULT, "cannot write");
  if (::fsync(fd) != 0) return Problem(errno, ERROR_WRITE_FAULT, "cannot flush to disk");
  return {};
}

void SettingsStoreFile::RemoveStrayTemporaries() const {
  const std::string prefix = TemporaryPrefix();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(FolderOf(path_), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0) fs::remove(entry.path(), ec);
  }
}

std::string SettingsStoreFile::DamagedName(int attempt) const {
  const std::string base = path_ + ".damaged-" + CTime::GetCurrentTime().Format("%Y%m%d-%H%M%S");
  return attempt == 1 ? base : Format("%s-%d", base.c_str(), attempt);
}

std::string SettingsStoreFile::SetAside() const {
  for (int attempt = 1; attempt < 100; ++attempt) {
    const std::string name = DamagedName(attempt);
    // link + unlink rather than rename, so an earlier damaged copy is never replaced.
    if (::link(path_.c_str(), name.c_str()) == 0) {
      ::unlink(path_.c_str());
      return name;
    }
    if (errno == EEXIST) continue;
    // Folders that keep no hard links: a plain rename, once the name is known free.
    std::error_code ec;
    if (fs::exists(name, ec) || ec) continue;
    return ::rename(path_.c_str(), name.c_str()) == 0 ? name : std::string();
  }
  return {};
}

std::string SettingsStoreFile::KeepDamagedCopy(const std::string& text) const {
  for (int attempt = 1; attempt < 100; ++attempt) {
    const std::string name = DamagedName(attempt);
    if (::link(path_.c_str(), name.c_str()) == 0) return name;
    if (errno == EEXIST) continue;
    // Folders that keep no hard links: the text as read, into a name of its own.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return {};
    const bool written = WriteWhole(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (written) return name;
    ::unlink(name.c_str());
    return {};
  }
  return {};
}

}  // namespace sys
