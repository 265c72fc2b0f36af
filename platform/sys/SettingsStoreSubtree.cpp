// Whole subtrees of a key: copied out, and put in place of the key's own,
// for the registry wrapper's saving and restoring of keys.
#include <algorithm>

#include "platform/sys/SettingsStore.h"
#include "platform/sys/SettingsStoreLimits.h"

namespace sys {

namespace {

constexpr REGSAM kReadRights = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS;
constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

// Levels below the key (0 for a key without subkeys). The depth of a tree
// read from a file is bounded by kMaxSettingsKeyDepth, so the recursion is.
std::size_t DepthBelow(const SettingsKey& key) {
  std::size_t deepest = 0;
  for (const auto& subkey : key.Subkeys()) deepest = std::max(deepest, 1 + DepthBelow(*subkey));
  return deepest;
}

void CopyInto(const SettingsKey& from, SettingsKey& to) {
  for (const SettingsValue& value : from.Values()) to.SetValue(value.name, value.type, value.data);
  for (const auto& subkey : from.Subkeys()) CopyInto(*subkey, to.AddSubkey(subkey->Name()));
}

void Empty(SettingsKey& key) {
  while (!key.Values().empty()) key.RemoveValue(key.Values().back().name);
  while (!key.Subkeys().empty()) key.RemoveSubkey(key.Subkeys().back()->Name());
}

}  // namespace

LONG SettingsStore::CopySubtree(HKEY key, std::unique_ptr<SettingsKey>& copy) {
  std::lock_guard lock(mutex_);
  OpenedKey opened;
  std::shared_ptr<const SettingsKey> tree;
  const SettingsKey* found = nullptr;
  const LONG status = FindForRead(key, kReadRights, opened, tree, found);
  if (status != ERROR_SUCCESS) return status;
  copy = std::make_unique<SettingsKey>();
  CopyInto(*found, *copy);
  return ERROR_SUCCESS;
}

LONG SettingsStore::ReplaceSubtree(HKEY key, const SettingsKey& content) {
  std::lock_guard lock(mutex_);
  OpenedKey opened;
  const LONG status = Resolve(key, opened);
  if (status != ERROR_SUCCESS) return status;
  if ((opened.access & kWriteRights) != kWriteRights) return ERROR_ACCESS_DENIED;
  if (opened.path.size() + DepthBelow(content) > kMaxSettingsKeyDepth) return ERROR_INVALID_PARAMETER;
  return Modify(opened.root, [&](SettingsKey& root_key, bool& changed) {
    SettingsKey* target = &root_key;
    for (const std::string& name : opened.path) {
      target = target->FindSubkey(name);
      if (!target) return static_cast<LONG>(ERROR_KEY_DELETED);
    }
    Empty(*target);
    CopyInto(content, *target);
    changed = true;
    return static_cast<LONG>(ERROR_SUCCESS);
  });
}

LONG SettingsStore::KeyFile(HKEY key, std::string& file) {
  std::lock_guard lock(mutex_);
  OpenedKey opened;
  const LONG status = Resolve(key, opened);
  if (status == ERROR_SUCCESS) file = RootFile(opened.root);
  return status;
}

}  // namespace sys
