// The low byte of a sum of bytes, which is all a check sum keeps, taken
// many bytes at a time. Inline, as every checked frame is summed.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace conversion {

#if defined(__SSE2__) && defined(__x86_64__)
// The low byte of the sum of count bytes (at least sixteen), sixteen at a
// time: one instruction adds the eight bytes of each half of sixteen (their
// distances from zero). The bytes behind the last whole sixteen are read
// with the sixteen that end the run, those summed already masked off.
inline unsigned LowByteOfSumBySixteens(const std::uint8_t* bytes, std::size_t count) {
  // Sixteen zeros, then sixteen ones: the sixteen from `rest` on keep the
  // last `rest` bytes of a sixteen.
  static constexpr std::uint8_t kTailMask[32] = {0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
                                                 0,    0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const __m128i zero = _mm_setzero_si128();
  __m128i sums = zero;
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16)
    sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i)), zero));
  const std::size_t rest = count - i;
  if (rest != 0) {
    const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + count - 16));
    const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kTailMask + rest));
    sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_and_si128(last, mask), zero));
  }
  const auto low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(sums));
  const auto high = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
  return static_cast<unsigned>(low + high) & 0xFFu;
}
#endif

// The low byte of the sum of count bytes, all a check sum keeps, eight
// bytes at a time: the byte pairs of a word are added side by side in the
// 16-bit lanes of a running word, each lane cut back to its low byte so
// that none overflows, and one multiplication at the end adds the four
// lanes into the top one.
inline unsigned LowByteOfSum(const std::uint8_t* bytes, std::size_t count) {
  constexpr std::uint64_t kLowBytes = 0x00FF00FF00FF00FFull;
  constexpr std::uint64_t kLanes = 0x0001000100010001ull;
#if defined(__SSE2__) && defined(__x86_64__)
  if (count >= 16) return LowByteOfSumBySixteens(bytes, count);
#endif
  std::uint64_t lanes = 0;
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, sizeof word);
    lanes = (lanes + (word & kLowBytes) + ((word >> 8) & kLowBytes)) & kLowBytes;
  }
  const std::size_t rest = count - i;
  if (rest != 0 && std::endian::native == std::endian::little && count >= 8) {
    // The last bytes in one word: the eight that end the run, shifted so
    // that only those not summed yet stay.
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + count - 8, sizeof word);
    word >>= 8 * (8 - rest);
    lanes += (word & kLowBytes) + ((word >> 8) & kLowBytes);
  } else {
    for (; i < count; ++i) lanes += bytes[i];
  }
  return static_cast<unsigned>((lanes * kLanes) >> 48) & 0xFFu;
}

}  // namespace conversion
