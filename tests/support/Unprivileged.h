// Refused-access paths, tested also where the tests run as root (as CI
// does): permissions mean nothing to root, so there the body runs in a
// child that has become "nobody", after the folder it works in (and all in
// it) was handed to that user. Elsewhere the body runs here, as the user.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

// The body's result (0 to 255), or -1 when the child could not be made
// or become "nobody". A body run in the child reports through its result
// alone: a failed expectation there does not reach the test.
inline int RunUnprivileged(const std::string& folder, const std::function<int()>& body) {
  if (::geteuid() != 0) return body();
  constexpr uid_t kNobody = 65534;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
    if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0) return -1;
  if (ec || ::chown(folder.c_str(), kNobody, kNobody) != 0) return -1;
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(255);
    ::_exit(body() & 0xff);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
  return WEXITSTATUS(status);
}

// Whether the body held, run as above.
inline bool AsUnprivileged(const std::string& folder, const std::function<bool()>& body) {
  return RunUnprivileged(folder, [&] { return body() ? 0 : 1; }) == 0;
}

}  // namespace testsupport
