// The search for a frame's terminator in the bytes received, shared by the
// cut of a terminated frame and the count of a file's run of them. Inline:
// an ASCII conversion searches once for every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace telemetry {

// The bytes of a terminator after its first, one or two nearly always:
// compared here, where a library call would cost more than the comparison.
inline bool SameTerminatorBytes(const std::uint8_t* bytes, const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i)
    if (bytes[i] != static_cast<unsigned char>(text[i])) return false;
  return true;
}

// The first whole terminator in [from, end), or null; the terminator is
// not empty. Frames end in a short terminator, mostly CR LF: a scan for its
// first byte finds it at a fraction of a general substring search's cost
// on a frame's few dozen bytes.
inline const std::uint8_t* FindTerminator(const std::uint8_t* from, const std::uint8_t* end,
                                          const std::string& terminator) {
  const std::size_t length = terminator.size();
  const auto first = static_cast<unsigned char>(terminator[0]);
  while (static_cast<std::size_t>(end - from) >= length) {
    const auto* hit =
        static_cast<const std::uint8_t*>(std::memchr(from, first, static_cast<std::size_t>(end - from) - length + 1));
    if (hit == nullptr) return nullptr;
    if (SameTerminatorBytes(hit + 1, terminator.data() + 1, length - 1)) return hit;
    from = hit + 1;
  }
  return nullptr;
}

}  // namespace telemetry
