// An environment variable set for a test's scope and given back its value
// (or its absence) at the end: what the environment names, such as the
// user's collation, must not leak into the next test.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* kept = std::getenv(name)) kept_ = kept;
    Set(value);
  }
  ~ScopedEnvironment() {
    if (kept_)
      ::setenv(name_.c_str(), kept_->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  void Set(const std::string& value) { ::setenv(name_.c_str(), value.c_str(), 1); }

 private:
  std::string name_;
  std::optional<std::string> kept_;
};

}  // namespace testsupport
