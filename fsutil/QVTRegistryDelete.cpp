#include "fsutil/QVTRegistry.h"

#include "platform/sys/SettingsStoreApi.h"

using namespace sys;

// subKey names a key below the open key when there is one of that name
// there; otherwise, or when it starts with "\\", it names a key from the root.
bool QVTRegistry::DeleteKey(const char* subKey, bool recursive) {
  if (!subKey) return Store(ERROR_INVALID_PARAMETER);
  const bool from_root = subKey[0] == '\\';
  std::string path = subKey;
  NormalizeRegistryPath(path, true);
  NormalizeRegistryPath(path, false);
  if (recursive && path.empty() && RegistryRootFromName(root_name_))
    return Store(ERROR_INVALID_PARAMETER);  // a root is never emptied

  // A second object on the same root does the walking, so this one keeps
  // its own open key (unless that key is among the deleted).
  QVTRegistry helper;
  if (!helper.Connect(RegistryRootFromName(root_name_), remote_ ? computer_name_.c_str() : nullptr, true))
    return Store(helper.GetLastResult());
  // From here on path names the key from the root.
  std::string below_open = JoinRegistryPath(current_key_path_, path);
  NormalizeRegistryPath(below_open, true);
  if (!from_root && !current_key_path_.empty() && helper.Open(below_open.c_str(), KEY_ALL_ACCESS))
    path = below_open;
  else if (!helper.Open(path.c_str(), KEY_ALL_ACCESS))
    return Store(helper.GetLastResult());

  if (recursive) {
    // Each child by its full path from the root, so that no key the helper
    // has open can change which one is meant.
    std::string child;
    while (helper.EnumKey(0, child)) {
      if (!helper.DeleteKey(("\\" + JoinRegistryPath(path, child)).c_str(), true))
        return Store(helper.GetLastResult());
    }
  }

  const std::size_t split = path.rfind('\\');
  const std::string parent = split == std::string::npos ? std::string() : path.substr(0, split);
  const std::string leaf = split == std::string::npos ? path : path.substr(split + 1);
  if (!helper.Open(parent.c_str(), KEY_ALL_ACCESS)) return Store(helper.GetLastResult());
  const LONG result = RegDeleteKeyA(helper.GetCurrentKey(), leaf.c_str());
  if (result == ERROR_SUCCESS && !current_key_path_.empty() && !helper.Open(current_key_path_.c_str(), KEY_READ)) {
    // Our own key went with the deleted tree: stand on its parent instead.
    Open(parent.c_str(), KEY_ALL_ACCESS);
  }
  return Store(result);
}
