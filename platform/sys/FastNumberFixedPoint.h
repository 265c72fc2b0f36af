// The digits of "%.*f" for the doubles sensors give (below 2^53, at the
// precisions rows use) by exact integer arithmetic, faster than the general
// algorithm of std::to_chars.
//
// A double is m x 2^e exactly. For e < 0, m x 10^p fits 128 bits (m below
// 2^53, 10^p below 2^64), and shifting it right by -e with the dropped bits
// rounded half to even gives the value scaled by 10^p, rounded exactly as
// printf rounds it in its default mode. Its decimal digits with the point
// put p digits from the right are then "%.*f".
//
// Row values nearly always have their binary point inside the 64-bit
// mantissa and a precision of 16 or less: that case is written here, inline
// where rows print their reals (four a frame, and a call with its saved
// registers cost a third as much as the writing); the rest is out of line.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/sys/FastNumberUnsigned.h"

namespace sys {

// Writes the text of "%.*f" (no width, no "#") into text and returns its
// length, or 0 when the value is outside the range this handles (not
// finite, 2^52 or more in magnitude, a precision above 19, or a value times
// 10^precision of 2^64 or more) or capacity is below 22 + precision: the
// caller then takes the general road. Bytes behind the text, inside the
// capacity, may be written too.
[[gnu::always_inline]] inline std::size_t WriteFixedPoint(char* text, std::size_t capacity, double value,
                                                         int precision);

namespace detail {

inline constexpr int kMaxFixedPrecision = 19;
inline constexpr std::uint64_t kPowersOfTen[kMaxFixedPrecision + 1] = {
    1ull,
    10ull,
    100ull,
    1000ull,
    10000ull,
    100000ull,
    1000000ull,
    10000000ull,
    100000000ull,
    1000000000ull,
    10000000000ull,
    100000000000ull,
    1000000000000ull,
    10000000000000ull,
    100000000000000ull,
    1000000000000000ull,
    10000000000000000ull,
    100000000000000000ull,
    1000000000000000000ull,
    10000000000000000000ull,
};

// The precisions the split below takes.
inline constexpr int kSplitMaxPrecision = 16;
// 2^64 / 10^p, rounded down: a whole part below it and a fraction below
// 10^p scale to below 2^64.
inline constexpr std::uint64_t kSplitWholeLimits[kSplitMaxPrecision + 1] = {
    UINT64_MAX,          1844674407370955161, 184467440737095516, 18446744073709551, 1844674407370955,
    184467440737095,     18446744073709,      1844674407370,      184467440737,      18446744073,
    1844674407,          184467440,           18446744,           1844674,           184467,
    18446,               1844,
};

// The value's fields: value = mantissa x 2^-shift for a normal number.
inline constexpr int kFractionBits = 52;
inline constexpr int kExponentBias = 1075;

// Writes exactly eight digits of value (below 10^8), leading zeros included.
void WriteEightDigits(char* out, std::uint32_t value);

// Eight digits at once, each step done for all its parts side by side in
// the lanes of one word: the two halves of four digits in 32-bit lanes are
// cut into pairs (x 10486 >> 20 is / 100 below 43,699), the four pairs in
// 16-bit lanes into digits (x 103 >> 10 is / 10 below 179). The bytes of a
// little-endian word go out lowest first, so each lane holds its high part
// in its low bits. Inlined wherever it is called: a row prints one or two
// blocks for each real, and a call and its return cost about a fifth as
// much as the block itself.
[[gnu::always_inline]] inline void WriteEightDigitsInline(char* out, std::uint32_t value) {
  if constexpr (std::endian::native == std::endian::little) {
    const std::uint64_t halves = (value / 10000) | (std::uint64_t{value % 10000} << 32);
    const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007Full;
    const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full;
    const std::uint64_t digits = tens | ((pairs - tens * 10) << 8);
    const std::uint64_t text = digits + 0x3030303030303030ull;
    std::memcpy(out, &text, sizeof text);
  } else {
    WriteEightDigits(out, value);
  }
}

// Writes exactly ten digits of value (below 10^10), leading zeros included.
// value / 10^10 is taken as a 64-bit binary fraction, rounded up (from
// 2^96 / 10^10, rounded up, times value: less than 3.4 units of 2^-64 too
// much, far below the 2^64 / 10^10 units that would reach the next
// value), and each product by 100 then gives the next digit pair in its
// high word: a multiplication and a table load a pair.
[[gnu::always_inline]] inline void WriteTenDigits(char* out, std::uint64_t value) {
  constexpr std::uint64_t kScale = 7922816251426433760u;  // 2^96 / 10^10, rounded up
  std::uint64_t rest = static_cast<std::uint64_t>((static_cast<unsigned __int128>(value) * kScale) >> 32) + 1;
#pragma GCC unroll 5
  for (int i = 0; i < 5; ++i) {
    const auto pair = static_cast<unsigned>((static_cast<unsigned __int128>(rest) * 100) >> 64);
    rest *= 100;
    std::memcpy(out + 2 * i, kUnsignedDigitPairs + 2 * pair, 2);
  }
}

// The digits of a split value from `at` on, where the sign (if any) ends:
// the whole part, and for a precision of 1 to 16 the point and exactly
// that many digits of fraction (below 10^precision). Returns the length
// from text, which has capacity bytes; digits behind it may be written
// too, inside the capacity. Out of line: the rows' usual values (a whole
// part below 2^32, ten decimals) are written inline.
std::size_t WriteSplitDigits(char* text, char* at, std::size_t capacity, std::uint64_t whole, std::uint64_t fraction,
                             int precision);
// WriteFixedPoint for the values and precisions the split below does not
// take.
std::size_t WriteFixedPointWide(char* text, std::size_t capacity, double value, int precision);

// The common case: a binary point inside the mantissa (shift 1 to 63) and a
// precision of 16 or less. The whole part is then the mantissa's high bits,
// exact without any multiplication, and only the fraction bits are scaled
// by 10^p and rounded; the two are written apart, the fraction as exactly p
// digits. Rounding the fraction alone rounds the whole scaled value: the
// whole part times 10^p adds a multiple of 2^shift to the product, so the
// remainder is the same, and for p >= 1 it is even, so the parity that
// settles a tie is the fraction's (for p = 0 it is the whole part's).
[[gnu::always_inline]] inline std::size_t WriteSplit(char* text, std::size_t capacity, std::uint64_t bits, int shift,
                                                     int precision) {
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << kFractionBits) - 1)) | (std::uint64_t{1} << kFractionBits);
  std::uint64_t whole = mantissa >> shift;
  // The fraction bits moved to the top of a word: the product's high word
  // is then the fraction scaled by 10^p and cut, its low word what was cut,
  // scaled to 2^64, so half is 2^63 whatever the shift.
  const std::uint64_t fraction_bits = mantissa << (64 - shift);
  const std::uint64_t power = kPowersOfTen[precision];
  const unsigned __int128 product = static_cast<unsigned __int128>(fraction_bits) * power;
  std::uint64_t fraction = static_cast<std::uint64_t>(product >> 64);
  const auto remainder = static_cast<std::uint64_t>(product);
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  // Above half rounds up, and so does exactly half when the kept digits are
  // odd: the parity's bit or-ed into the remainder tells both at once.
  const std::uint64_t parity = precision == 0 ? whole : fraction;
  fraction += (remainder | (parity & 1)) > kHalf ? 1 : 0;
  if (fraction == power) {
    fraction = 0;
    ++whole;
  }
  // The scaled value, whole x 10^p + fraction, must stay below 2^64: surely
  // so below the table's limit; a whole part at the limit or above goes the
  // wide way, which tells exactly.
  if (whole >= kSplitWholeLimits[precision])
    return WriteFixedPointWide(text, capacity, std::bit_cast<double>(bits), precision);
  // The sign stays for every negative value, even one printed as zero
  // ("-0.00"), as printf shows it. It is written either way and written
  // over by the first digit of a positive value: no branch on the sign.
  text[0] = '-';
  char* at = text + (bits >> 63);
  // Every other case is a tail call: the inline path then saves no
  // registers on its way in and out.
  if (whole > UINT32_MAX || precision != 10) return WriteSplitDigits(text, at, capacity, whole, fraction, precision);
  at = WriteUnsigned(at, static_cast<std::uint32_t>(whole));
  *at++ = '.';
  WriteTenDigits(at, fraction);
  return static_cast<std::size_t>(at + 10 - text);
}

}  // namespace detail

[[gnu::always_inline]] inline std::size_t WriteFixedPoint(char* text, std::size_t capacity, double value,
                                                         int precision) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  // Zero and subnormals (exponent field 0) give a shift far beyond 63, as
  // values with no fraction bits give one of 0 or less: all go the wide way.
  const int shift = detail::kExponentBias - static_cast<int>((bits >> detail::kFractionBits) & 0x7FF);
  const bool split = shift >= 1 && shift <= 63 && precision >= 0 && precision <= detail::kSplitMaxPrecision &&
                     capacity >= 2 + 19 + 1 + static_cast<std::size_t>(precision);
  return split ? detail::WriteSplit(text, capacity, bits, shift, precision)
               : detail::WriteFixedPointWide(text, capacity, value, precision);
}

}  // namespace sys
