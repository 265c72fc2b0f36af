#include "platform/sys/NoReplaceRename.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/sys/Format.h"
#include "platform/sys/PathParts.h"

namespace sys {
namespace {

int SystemRenameNoReplace(const char* from, const char* to) {
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

// Constant-initialised: in use before any other static is made.
NamingCalls current_calls = {SystemRenameNoReplace, ::link, ::rename};

// What a file system without the call (or a kernel, or a sandbox that
// filters it) answers, as against a refusal of this very rename.
bool FileSystemLacks(int os_error) {
  return os_error == EINVAL || os_error == ENOSYS || os_error == EOPNOTSUPP || os_error == EPERM;
}

// Whether `path` is still the empty entry made as the claim `claimed`. A
// folder's emptiness is left to the rename, which never replaces a folder
// that holds anything.
bool StillClaimed(const char* path, const struct stat& claimed) {
  struct stat now {};
  if (::lstat(path, &now) != 0 || now.st_dev != claimed.st_dev || now.st_ino != claimed.st_ino) return false;
  return S_ISDIR(claimed.st_mode) ? S_ISDIR(now.st_mode) : S_ISREG(now.st_mode) && now.st_size == 0;
}

void RemoveClaim(const char* path, const struct stat& claimed) {
  if (S_ISDIR(claimed.st_mode)) ::rmdir(path);
  else ::unlink(path);
}

// Claims `to` with an empty entry of the kind `from` is: a file is renamed
// over an empty file, a folder over an empty folder. 0 and the claim's
// identity, or the errno.
int MakeClaim(const char* from, const char* to, struct stat& claimed) {
  struct stat source {};
  if (::lstat(from, &source) != 0) return errno;
  if (S_ISDIR(source.st_mode)) {
    if (::mkdir(to, 0700) != 0) return errno;
    if (::lstat(to, &claimed) == 0) return 0;
    const int stat_error = errno;
    ::rmdir(to);
    return stat_error;
  }
  const int fd = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) return errno;
  const bool known = ::fstat(fd, &claimed) == 0;
  const int stat_error = errno;
  ::close(fd);
  if (known) return 0;
  ::unlink(to);
  return stat_error;
}

// For a file system that can neither rename without replacing nor link
// (and for every folder, which has no second link): the name is claimed by
// an exclusive create, which fails on a taken name as the rename would, and
// the entry is then renamed over the claim. What this cannot close is the
// moment between the last look at the claim and the rename: a program that
// in that moment writes into the empty file found under the name, or
// renames another file onto it, without asking
// whether the name was free, loses what it put there. Every program that
// creates exclusively is refused by the claim, as is every run of this
// one. The claim's empty entry is all that shows under the name meanwhile,
// and all that stays there should the run be killed in that moment.
int RenameOverClaim(const NamingCalls& calls, const char* from, const char* to) {
  struct stat claimed {};
  if (const int os_error = MakeClaim(from, to, claimed); os_error != 0) return os_error;
  // Written into or replaced since: the entry under the name is another's.
  if (!StillClaimed(to, claimed)) return EEXIST;
  if (calls.rename(from, to) == 0) return 0;
  const int os_error = errno;
  if (StillClaimed(to, claimed)) RemoveClaim(to, claimed);
  // A folder that someone filled meanwhile is not replaced: the name is taken.
  return os_error == ENOTEMPTY ? EEXIST : os_error;
}

}  // namespace

NamingCalls NamingCalls::System() { return {SystemRenameNoReplace, ::link, ::rename}; }

const NamingCalls& NamingCalls::Current() { return current_calls; }

NamingCalls NamingCalls::Install(const NamingCalls& calls) {
  const NamingCalls previous = current_calls;
  current_calls = calls;
  return previous;
}

int RenameOutputNoReplace(const std::string& from, const std::string& to, std::string* refusal) {
  const NamingCalls& calls = NamingCalls::Current();
  if (calls.rename_no_replace(from.c_str(), to.c_str()) == 0) return 0;
  const int no_replace_error = errno;
  if (!FileSystemLacks(no_replace_error)) return no_replace_error;
  // A second link refuses a taken name as well, and the first then goes.
  if (calls.link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  const int link_error = errno;
  if (!FileSystemLacks(link_error)) return link_error;
  const int os_error = RenameOverClaim(calls, from.c_str(), to.c_str());
  if (os_error == 0 || os_error == EEXIST) return os_error;
  if (refusal != nullptr) {
    *refusal = Format(
        "The file system of the folder \"%s\" refused every way of giving a file a name without replacing another: "
        "a rename that does not replace (%s), a second link (%s), and a rename over a name first made empty (%s).",
        FolderOfPath(to).c_str(), SystemErrorText(no_replace_error).c_str(), SystemErrorText(link_error).c_str(),
        SystemErrorText(os_error).c_str());
  }
  return os_error;
}

std::string SystemErrorText(int os_error) {
  static const locale_t c_locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c_locale ? ::strerror_l(os_error, c_locale) : std::strerror(os_error);
}

}  // namespace sys
