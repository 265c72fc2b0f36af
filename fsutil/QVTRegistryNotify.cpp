// Change notification on a key: the store's file is watched with inotify
// (every write replaces it by rename; an editor may write it in place),
// and after each change of the file the key is compared with what it was
// when the watch began, as far as the filter asks. The waiter is woken
// when that differs, or when the key is closed or deleted, as the registry
// wakes it then too.
#include <cerrno>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "fsutil/QVTRegistry.h"
#include "platform/sys/Event.h"
#include "platform/sys/Format.h"
#include "platform/sys/SettingsStore.h"
#include "platform/sys/SettingsStoreFile.h"
#include "platform/sys/SettingsStoreText.h"

using namespace sys;

namespace {

constexpr DWORD kKnownFilter =
    REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_ATTRIBUTES | REG_NOTIFY_CHANGE_LAST_SET | REG_NOTIFY_CHANGE_SECURITY;
// How often a quiet watch looks whether its key is still open.
constexpr int kHandleCheckMs = 250;

// What the filter watches of the key (and below it, with subtree), as text
// to compare; "gone" once the key cannot be read.
class KeyFingerprint {
 public:
  KeyFingerprint(HKEY key, std::string file, DWORD filter, bool subtree)
      : key_(key), file_(std::move(file)), filter_(filter), subtree_(subtree) {}

  std::string Take() const {
    std::unique_ptr<SettingsKey> copy;
    if (SettingsStore::Default().CopySubtree(key_, copy) != ERROR_SUCCESS) return "gone";
    std::string text;
    Append(text, *copy, "");
    if (filter_ & (REG_NOTIFY_CHANGE_ATTRIBUTES | REG_NOTIFY_CHANGE_SECURITY)) {
      struct stat st {};
      if (::stat(file_.c_str(), &st) == 0)
        AppendFormat(text, "S%u:%u:%o\n", unsigned(st.st_uid), unsigned(st.st_gid), unsigned(st.st_mode & 07777));
    }
    return text;
  }
  bool KeyOpen() const {
    std::string file;
    return SettingsStore::Default().KeyFile(key_, file) == ERROR_SUCCESS;
  }
  const std::string& File() const { return file_; }

 private:
  void Append(std::string& text, const SettingsKey& key, const std::string& path) const {
    if (filter_ & REG_NOTIFY_CHANGE_LAST_SET)
      for (const SettingsValue& value : key.Values())
        text += "V" + path + QuoteSettingsText(value.name) + Format("%x", value.type) + QuoteSettingsText(value.data) + "\n";
    for (const auto& subkey : key.Subkeys()) {
      const std::string below = path + "\\" + QuoteSettingsText(subkey->Name());
      if (filter_ & REG_NOTIFY_CHANGE_NAME) text += "K" + below + "\n";
      if (subtree_) Append(text, *subkey, below);
    }
  }

  HKEY key_;
  std::string file_;
  DWORD filter_;
  bool subtree_;
};

// An inotify watch on the folder of the store's file.
class FolderWatch {
 public:
  explicit FolderWatch(const std::string& file) {
    const std::filesystem::path path(file);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    name_ = path.filename().string();
    fd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (fd_ >= 0 && ::inotify_add_watch(fd_, path.parent_path().c_str(),
                                        IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                            IN_ATTRIB) < 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~FolderWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  bool Ready() const { return fd_ >= 0; }
  // Waits up to timeout_ms; true when the file was touched meanwhile.
  bool WaitForTouch(int timeout_ms) const {
    pollfd poll_fd{fd_, POLLIN, 0};
    if (::poll(&poll_fd, 1, timeout_ms) <= 0) return false;
    alignas(inotify_event) char buffer[4096];
    bool touched = false;
    ssize_t n;
    while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) {
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && name_ == event->name) touched = true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return touched;
  }

 private:
  int fd_ = -1;
  std::string name_;
};

// Returns once the key differs from `before`, or is closed or gone.
void WaitForChange(const KeyFingerprint& fingerprint, const FolderWatch& watch, const std::string& before) {
  for (;;) {
    if (watch.WaitForTouch(kHandleCheckMs)) {
      if (fingerprint.Take() != before) return;
    } else if (!fingerprint.KeyOpen()) {
      return;
    }
  }
}

}  // namespace

bool QVTRegistry::NotifyChange(void* event, DWORD filter, bool subtree, bool async) {
  if (filter == 0 || (filter & ~kKnownFilter) != 0 || (async && !event)) return Store(ERROR_INVALID_PARAMETER);
  if (!current_key_) return Store(ERROR_INVALID_HANDLE);
  std::string file;
  LONG result = SettingsStore::Default().KeyFile(current_key_, file);
  if (result != ERROR_SUCCESS) return Store(result);
  auto fingerprint = std::make_shared<KeyFingerprint>(current_key_, file, filter, subtree);
  // The watch begins before the key is looked at, so no change between the
  // two goes unseen.
  auto watch = std::make_shared<FolderWatch>(file);
  if (!watch->Ready()) return Store(Win32ErrorFromErrno(errno, ERROR_NOT_ENOUGH_MEMORY));
  const std::string before = fingerprint->Take();
  if (!async) {
    WaitForChange(*fingerprint, *watch, before);
    return Store(ERROR_SUCCESS);
  }
  // The caller may destroy its event before the key closes (and it may
  // abandon the wait that way), so the watcher holds the event's id, not
  // the event: a signal to an event already gone touches nothing.
  const EventId waiter = static_cast<CEvent*>(event)->Id();
  std::thread([fingerprint, watch, before, waiter] {
    WaitForChange(*fingerprint, *watch, before);
    SetEventById(waiter);
  }).detach();
  return Store(ERROR_SUCCESS);
}
