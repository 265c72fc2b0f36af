// Copies of the few bytes fields and frames mostly hold: two overlapping
// moves of a fixed size, which the compiler keeps inline, in place of a
// library call that costs more than the copy itself.
#pragma once

#include <cstddef>
#include <cstring>

namespace sys {

// Copies length bytes from `from` to `to`, which do not overlap, as memcpy.
inline void CopyShort(void* to, const void* from, std::size_t length) {
  auto* t = static_cast<unsigned char*>(to);
  const auto* f = static_cast<const unsigned char*>(from);
  if (length >= 16 && length <= 32) {
    std::memcpy(t, f, 16);
    std::memcpy(t + length - 16, f + length - 16, 16);
  } else if (length >= 8 && length < 16) {
    std::memcpy(t, f, 8);
    std::memcpy(t + length - 8, f + length - 8, 8);
  } else if (length >= 4 && length < 8) {
    std::memcpy(t, f, 4);
    std::memcpy(t + length - 4, f + length - 4, 4);
  } else if (length > 0 && length < 4) {
    t[0] = f[0];
    t[length / 2] = f[length / 2];
    t[length - 1] = f[length - 1];
  } else {
    std::memcpy(t, f, length);
  }
}

}  // namespace sys
