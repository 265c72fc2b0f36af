// The package folder's staging folders (`package.new-XXXXXX`) are made
// beside it, filled and swapped in; a program killed meanwhile leaves its
// staging folder behind. Every unpacking run holds a shared lock on the
// lock file beside the folder (`package.lock`) from before its staging
// folder is made until it is swapped in or removed, so a run that gets the
// lock alone knows that no staging folder there has a living owner: it
// removes those left behind, then shares the lock like the others.
#pragma once

#include <string>

namespace app {

class PackageStagingLock {
 public:
  // `folder`: the package folder, without a trailing separator; its parent
  // exists. Without a lock file (a folder that refuses it) nothing is
  // swept and unpacking goes on.
  explicit PackageStagingLock(const std::string& folder);
  ~PackageStagingLock();
  PackageStagingLock(const PackageStagingLock&) = delete;
  PackageStagingLock& operator=(const PackageStagingLock&) = delete;

  // `name` is one that mkdtemp makes for `folder_name`'s staging.
  static bool IsStagingName(const std::string& name, const std::string& folder_name);

 private:
  static void RemoveLeftStagingFolders(const std::string& folder);

  int fd_ = -1;
};

}  // namespace app
