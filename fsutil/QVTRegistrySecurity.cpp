// A key's security is its root file's owner, group and permission bits.
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "fsutil/QVTRegistry.h"
#include "platform/sys/SettingsStore.h"
#include "platform/sys/SettingsStoreFile.h"

using namespace sys;

namespace {

// These are the only parts SetSecurity can change; any other flag is refused with
// ERROR_NOT_SUPPORTED.
constexpr DWORD kKnownInformation =
    OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
// The program must go on reading and writing its own settings.
constexpr std::uint32_t kOwnerReadWrite = S_IRUSR | S_IWUSR;

}  // namespace

bool QVTRegistry::GetSecurity(DWORD information, void* descriptor, DWORD* size) {
  if (!descriptor || !size) return Store(ERROR_INVALID_PARAMETER);
  if (!current_key_) return Store(ERROR_INVALID_HANDLE);
  // The size is checked before the key's file is looked up, so a call with *size 0 reports the
  // size needed without touching the store.
  if (*size < sizeof(QVTKeySecurity)) {
    *size = sizeof(QVTKeySecurity);
    return Store(ERROR_INSUFFICIENT_BUFFER);
  }
  std::string file;
  const LONG result = SettingsStore::Default().KeyFile(current_key_, file);
  if (result != ERROR_SUCCESS) return Store(result);
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return Store(Win32ErrorFromErrno(errno, ERROR_READ_FAULT));
  QVTKeySecurity security;
  if (information & OWNER_SECURITY_INFORMATION) security.owner = st.st_uid;
  if (information & GROUP_SECURITY_INFORMATION) security.group = st.st_gid;
  // The mask 07777 keeps the permission bits and the setuid, setgid and sticky bits, and drops the
  // file-type bits. Parts not asked for stay 0.
  if (information & DACL_SECURITY_INFORMATION) security.mode = st.st_mode & 07777;
  *static_cast<QVTKeySecurity*>(descriptor) = security;
  *size = sizeof(QVTKeySecurity);
  return Store(ERROR_SUCCESS);
}

bool QVTRegistry::SetSecurity(DWORD information, const void* descriptor) {
  if (!descriptor) return Store(ERROR_INVALID_PARAMETER);
  if (!current_key_) return Store(ERROR_INVALID_HANDLE);
  const QVTKeySecurity& security = *static_cast<const QVTKeySecurity*>(descriptor);
  if ((information & ~kKnownInformation) != 0) return Store(ERROR_NOT_SUPPORTED);
  // The mode must fit in 07777 and keep owner read and write: 0644 passes, 0444 fails for lack of
  // S_IWUSR, and 010644 fails for bits above 07777.
  if ((information & DACL_SECURITY_INFORMATION) &&
      ((security.mode & ~07777u) != 0 || (security.mode & kOwnerReadWrite) != kOwnerReadWrite))
    return Store(ERROR_INVALID_PARAMETER);
  std::string file;
  LONG result = SettingsStore::Default().KeyFile(current_key_, file);
  if (result != ERROR_SUCCESS) return Store(result);
  // Under the store's lock, so that no write in progress puts the old
  // owner and mode back with its new file.
  SettingsStoreFile store_file(file);
  if (const FileProblem problem = store_file.Lock(false)) return Store(problem.error);
  // A value of -1 tells chown to leave that id as it is, and chown is skipped entirely when
  // neither id is asked for.
  const uid_t owner = (information & OWNER_SECURITY_INFORMATION) ? security.owner : static_cast<uid_t>(-1);
  const gid_t group = (information & GROUP_SECURITY_INFORMATION) ? security.group : static_cast<gid_t>(-1);
  if ((owner != static_cast<uid_t>(-1) || group != static_cast<gid_t>(-1)) && ::chown(file.c_str(), owner, group) != 0)
    result = Win32ErrorFromErrno(errno, ERROR_WRITE_FAULT);
  // chmod runs only if chown succeeded or was skipped, so a failed chown leaves the mode
  // unchanged.
  if (result == ERROR_SUCCESS && (information & DACL_SECURITY_INFORMATION) && ::chmod(file.c_str(), security.mode) != 0)
    result = Win32ErrorFromErrno(errno, ERROR_WRITE_FAULT);
  return Store(result);
}
