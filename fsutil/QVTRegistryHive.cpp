// Keys saved to and loaded from files of the settings store's own format
// (SettingsStoreText.h), as the registry saves keys to hive files. A file
// read is checked whole before anything changes: a damaged or over-size
// file changes no key. A file written is new: an existing one is never
// replaced, save by UnLoadKey, which writes a loaded key back to the file
// it came from.
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <unistd.h>

#include "fsutil/QVTRegistry.h"
#include "platform/sys/SettingsStore.h"
#include "platform/sys/SettingsStoreApi.h"
#include "platform/sys/SettingsStoreFile.h"
#include "platform/sys/SettingsStoreText.h"
#include "platform/sys/WriteWhole.h"

using namespace sys;

namespace {

LONG ReadKeyFile(const char* file, SettingsKey& tree) {
  std::string text;
  FileIdentity identity;
  if (const FileProblem problem = SettingsStoreFile(file).Read(text, identity)) return problem.error;
  if (!identity.exists) return ERROR_FILE_NOT_FOUND;
  std::string why;
  return ParseSettings(text, tree, why) ? ERROR_SUCCESS : ERROR_REGISTRY_CORRUPT;
}

// Writes the text whole to a temporary beside the file, then puts it in
// place: with replace by rename, else by link, which never takes the name
// of an existing file. Either way the name only ever holds a whole file.
LONG WriteKeyFile(const std::string& file, const std::string& text, bool replace) {
  std::string temporary = file + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Win32ErrorFromErrno(errno, ERROR_WRITE_FAULT);
  const bool written = WriteWhole(fd, text) && ::fsync(fd) == 0;
  const int write_error = errno;
  ::close(fd);
  LONG result = ERROR_SUCCESS;
  if (!written) result = Win32ErrorFromErrno(write_error, ERROR_WRITE_FAULT);
  else if (replace ? ::rename(temporary.c_str(), file.c_str()) != 0 : ::link(temporary.c_str(), file.c_str()) != 0)
    result = errno == EEXIST ? ERROR_ALREADY_EXISTS : Win32ErrorFromErrno(errno, ERROR_WRITE_FAULT);
  if (!replace || result != ERROR_SUCCESS) ::unlink(temporary.c_str());
  return result;
}

LONG SaveSubtree(HKEY key, const std::string& file, bool replace) {
  std::unique_ptr<SettingsKey> copy;
  const LONG result = SettingsStore::Default().CopySubtree(key, copy);
  return result != ERROR_SUCCESS ? result : WriteKeyFile(file, SerializeSettings(*copy), replace);
}

// The keys LoadKey made, by root name and path (in lower case, as names
// compare), with the file each came from.
struct LoadedKeys {
  std::mutex mutex;
  std::map<std::string, std::string> files;
};

LoadedKeys& Loaded() {
  static LoadedKeys* const loaded = new LoadedKeys;  // outlives every registry object
  return *loaded;
}

std::string LoadedKeyId(const std::string& root_name, const std::string& path) {
  std::string id = root_name + "\\" + path;
  for (char& c : id)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return id;
}

std::string AbsolutePath(const char* file) {
  char* resolved = ::realpath(file, nullptr);
  if (!resolved) return file;
  std::string path = resolved;
  std::free(resolved);
  return path;
}

}  // namespace

bool QVTRegistry::SaveKey(const char* file, const void*) {
  if (!file || !*file) return Store(ERROR_INVALID_PARAMETER);
  if (!current_key_) return Store(ERROR_INVALID_HANDLE);
  return Store(SaveSubtree(current_key_, file, false));
}

bool QVTRegistry::RestoreKey(const char* file, DWORD flags) {
  if (!file || !*file) return Store(ERROR_INVALID_PARAMETER);
  if (!current_key_) return Store(ERROR_INVALID_HANDLE);
  // Settings always last: a key meant to vanish at the next start has no
  // counterpart.
  constexpr DWORD kWholeHiveVolatile = 0x1;
  if (flags & kWholeHiveVolatile) return Store(ERROR_NOT_SUPPORTED);
  SettingsKey tree;
  const LONG result = ReadKeyFile(file, tree);
  if (result != ERROR_SUCCESS) return Store(result);
  return Store(SettingsStore::Default().ReplaceSubtree(current_key_, tree));
}

bool QVTRegistry::LoadKey(const char* subKey, const char* file) {
  if (!subKey || !file || !*file) return Store(ERROR_INVALID_PARAMETER);
  if (!root_key_) return Store(ERROR_INVALID_HANDLE);
  std::string path = subKey;
  NormalizeRegistryPath(path, true);
  NormalizeRegistryPath(path, false);
  if (path.empty()) return Store(ERROR_INVALID_PARAMETER);
  SettingsKey tree;
  LONG result = ReadKeyFile(file, tree);
  if (result != ERROR_SUCCESS) return Store(result);
  HKEY key = nullptr;
  if (RegOpenKeyExA(root_key_, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
    RegCloseKey(key);
    return Store(ERROR_ALREADY_EXISTS);  // a loaded key never covers one that is there
  }
  result = RegCreateKeyExA(root_key_, path.c_str(), 0, "", 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) return Store(result);
  result = SettingsStore::Default().ReplaceSubtree(key, tree);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) {
    RegDeleteKeyA(root_key_, path.c_str());
    return Store(result);
  }
  LoadedKeys& loaded = Loaded();
  std::lock_guard lock(loaded.mutex);
  loaded.files[LoadedKeyId(root_name_, path)] = AbsolutePath(file);
  return Store(ERROR_SUCCESS);
}

bool QVTRegistry::UnLoadKey(const char* subKey) {
  if (!subKey) return Store(ERROR_INVALID_PARAMETER);
  if (!current_key_) return Store(ERROR_INVALID_HANDLE);
  std::string path = subKey;
  NormalizeRegistryPath(path, true);
  NormalizeRegistryPath(path, false);
  if (current_key_ != root_key_) path = JoinRegistryPath(current_key_path_, path);
  NormalizeRegistryPath(path, true);
  LoadedKeys& loaded = Loaded();
  std::lock_guard lock(loaded.mutex);
  const auto found = loaded.files.find(LoadedKeyId(root_name_, path));
  // Only a key LoadKey made goes: any other is the user's own.
  if (found == loaded.files.end()) return Store(ERROR_INVALID_PARAMETER);
  HKEY key = nullptr;
  LONG result = RegOpenKeyExA(root_key_, path.c_str(), 0, KEY_READ, &key);
  if (result == ERROR_SUCCESS) {
    // What was changed under the loaded key goes back to its file first.
    result = SaveSubtree(key, found->second, true);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return Store(result);
    QVTRegistry helper;
    if (!helper.Connect(RegistryRootFromName(root_name_)) || !helper.DeleteKey(path.c_str(), true))
      return Store(helper.GetLastResult());
  }
  loaded.files.erase(found);
  return Store(result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result);
}

bool QVTRegistry::ReplaceKey(const char* subKey, const char* newFile, const char* oldFile) {
  if (!subKey || !newFile || !*newFile || !oldFile || !*oldFile) return Store(ERROR_INVALID_PARAMETER);
  if (!current_key_) return Store(ERROR_INVALID_HANDLE);
  SettingsKey tree;
  LONG result = ReadKeyFile(newFile, tree);
  if (result != ERROR_SUCCESS) return Store(result);
  HKEY key = nullptr;
  result = RegOpenKeyExA(current_key_, subKey, 0, KEY_ALL_ACCESS, &key);
  if (result != ERROR_SUCCESS) return Store(result);
  // The key as it was is kept in oldFile before anything changes; the
  // replacement takes effect at once, there being no restart to wait for.
  result = SaveSubtree(key, oldFile, false);
  if (result == ERROR_SUCCESS) result = SettingsStore::Default().ReplaceSubtree(key, tree);
  RegCloseKey(key);
  return Store(result);
}
