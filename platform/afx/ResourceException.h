// The failure to make a window or another system resource the framework
// cannot go on without (a dock bar of a frame, for one).
#pragma once

#include <exception>

namespace afx {

class CResourceException : public std::exception {
 public:
  const char* what() const noexcept override { return "a window or system resource could not be created"; }
};

[[noreturn]] inline void AfxThrowResourceException() { throw CResourceException(); }

}  // namespace afx
