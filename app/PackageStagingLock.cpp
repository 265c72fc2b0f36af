#include "app/PackageStagingLock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace app {
namespace {

constexpr const char kStagingInfix[] = ".new-";
constexpr std::size_t kStagingSuffixLength = 6;  // mkdtemp's XXXXXX

}  // namespace

PackageStagingLock::PackageStagingLock(const std::string& folder) {
  fd_ = ::open((folder + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) return;
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) RemoveLeftStagingFolders(folder);
  // Shared from here on (waiting only for a sweep in progress), so that
  // other programs' unpacking goes on beside this one.
  while (::flock(fd_, LOCK_SH) != 0 && errno == EINTR) {
  }
}

PackageStagingLock::~PackageStagingLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool PackageStagingLock::IsStagingName(const std::string& name, const std::string& folder_name) {
  const std::string prefix = folder_name + kStagingInfix;
  if (name.size() != prefix.size() + kStagingSuffixLength || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (std::size_t i = prefix.size(); i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

void PackageStagingLock::RemoveLeftStagingFolders(const std::string& folder) {
  const std::filesystem::path path(folder);
  const std::string parent = path.parent_path().string();
  const std::string folder_name = path.filename().string();
  std::vector<std::string> left;
  if (DIR* dir = ::opendir(parent.c_str())) {
    while (const dirent* entry = ::readdir(dir))
      if (IsStagingName(entry->d_name, folder_name)) left.push_back(parent + "/" + entry->d_name);
    ::closedir(dir);
  }
  for (const std::string& staging : left) {
    // Only a real folder: a link of that name is not followed into.
    struct stat st {};
    if (::lstat(staging.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    std::error_code error;
    std::filesystem::remove_all(staging, error);
  }
}

}  // namespace app
