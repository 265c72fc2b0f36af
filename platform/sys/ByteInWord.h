// Where a byte first stands among the eight from a place: one load and a
// few word operations, without a branch for each byte. The searches of a
// frame look at the few bytes a field or a run of stray bytes mostly holds,
// where a library call costs more than the look itself.
#pragma once

#include <endian.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace sys {

// The index (0 to 7) of the first of the eight bytes from `bytes` that
// equals `value`, or 8 when none does. All eight bytes are read, so all
// eight must be readable; the first `skip` of them (0 to 7) are not looked
// at, so that a search near the end of a buffer can read the last eight
// bytes and look only at those from where it stands.
inline std::size_t FirstByteInWord(const void* bytes, unsigned char value, unsigned skip = 0) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  // The first byte in the lowest place, on any machine.
  std::uint64_t x = le64toh(word) ^ (kOnes * value);
  // A skipped byte is made all ones, which neither matches nor borrows.
  x |= (std::uint64_t{1} << (8 * skip)) - 1;
  // The high bit of each byte that is 0 in x, and perhaps of bytes above a
  // 0 byte, which a borrow reaches: the lowest marked byte is exact.
  const std::uint64_t zeros = (x - kOnes) & ~x & kHighs;
  // No byte marked: 64 trailing zeros, so 8.
  return static_cast<std::size_t>(std::countr_zero(zeros)) / 8;
}

}  // namespace sys
