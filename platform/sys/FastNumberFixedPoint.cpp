#include "platform/sys/FastNumberFixedPoint.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace sys {
namespace detail {
namespace {

using Wide = unsigned __int128;

// m x 10^p is below 2^117: a shift of this much or more leaves below half.
constexpr int kAllBitsShiftedOut = 118;

struct BinaryValue {
  std::uint64_t mantissa;
  int exponent;
  bool negative;
};

BinaryValue Decompose(double value) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << kFractionBits) - 1);
  const int field = static_cast<int>((bits >> kFractionBits) & 0x7FF);
  BinaryValue binary;
  binary.negative = (bits >> 63) != 0;
  // Subnormals have no hidden bit and the exponent of the smallest normal.
  binary.mantissa = field == 0 ? fraction : fraction | (std::uint64_t{1} << kFractionBits);
  binary.exponent = (field == 0 ? 1 : field) - kExponentBias;
  return binary;
}

// m x 10^p / 2^shift, rounded half to even.
Wide ScaledAndRounded(std::uint64_t mantissa, int precision, int shift) {
  const Wide product = static_cast<Wide>(mantissa) * kPowersOfTen[precision];
  if (shift >= kAllBitsShiftedOut) return 0;
  const Wide quotient = product >> shift;
  const Wide remainder = product & ((Wide{1} << shift) - 1);
  const Wide half = Wide{1} << (shift - 1);
  const bool round_up = remainder > half || (remainder == half && (quotient & 1) != 0);
  return round_up ? quotient + 1 : quotient;
}

void WriteFourDigits(char* out, std::uint32_t value) {
  std::memcpy(out, kUnsignedDigitPairs + 2 * (value / 100), 2);
  std::memcpy(out + 2, kUnsignedDigitPairs + 2 * (value % 100), 2);
}

constexpr std::size_t kMaxDigits = 20;  // of a 64-bit number
constexpr std::uint64_t kTenToEight = 100000000;

// All 20 digits of value, leading zeros included. The value is cut into
// independent groups of eight and four digits rather than divided by 100
// digit pair after digit pair: the chain of dependent divisions was the
// slowest part of printing a real.
void WriteTwentyDigits(char* out, std::uint64_t value) {
  const std::uint64_t upper = value / kTenToEight;
  WriteEightDigitsInline(out + 12, static_cast<std::uint32_t>(value % kTenToEight));
  if (upper == 0) {
    std::memset(out, '0', 12);
    return;
  }
  WriteEightDigitsInline(out + 4, static_cast<std::uint32_t>(upper % kTenToEight));
  WriteFourDigits(out, static_cast<std::uint32_t>(upper / kTenToEight));
}

// The digits of scaled with the point put precision digits from the right,
// and at least one digit in front of it.
std::size_t WritePointed(char* text, std::uint64_t scaled, int precision) {
  char digits[kMaxDigits];
  WriteTwentyDigits(digits, scaled);
  const std::size_t decimals = static_cast<std::size_t>(precision);
  // Leading zeros go, down to the one digit kept in front of the point.
  std::size_t first = 0;
  const std::size_t last_leading = kMaxDigits - decimals - 1;
  while (first < last_leading && digits[first] == '0') ++first;
  const std::size_t whole = kMaxDigits - decimals - first;
  std::memcpy(text, digits + first, whole);
  if (decimals == 0) return whole;
  text[whole] = '.';
  std::memcpy(text + whole + 1, digits + kMaxDigits - decimals, decimals);
  return whole + 1 + decimals;
}

}  // namespace

void WriteEightDigits(char* out, std::uint32_t value) {
  WriteFourDigits(out, value / 10000);
  WriteFourDigits(out + 4, value % 10000);
}

namespace {

char* WriteWhole(char* at, std::uint64_t value) {
  if (value <= UINT32_MAX) return WriteUnsigned(at, static_cast<std::uint32_t>(value));
  char digits[kMaxDigits];
  WriteTwentyDigits(digits, value);
  std::size_t first = 0;
  while (digits[first] == '0') ++first;
  std::memcpy(at, digits + first, kMaxDigits - first);
  return at + (kMaxDigits - first);
}

// The fraction's digits are written in place as a block of eight or
// sixteen (the fraction scaled up to that many, so its digits come first)
// when the room allows; the digits behind the end are then left over,
// inside the room.
char* WriteFractionDigits(char* at, std::size_t room, std::uint64_t fraction, int precision) {
  const std::size_t decimals = static_cast<std::size_t>(precision);
  const std::size_t block = precision > 8 ? 16 : 8;
  if (room >= block) {
    const std::uint64_t scaled = fraction * kPowersOfTen[block - decimals];
    if (block == 16) {
      WriteEightDigitsInline(at, static_cast<std::uint32_t>(scaled / kTenToEight));
      WriteEightDigitsInline(at + 8, static_cast<std::uint32_t>(scaled % kTenToEight));
    } else {
      WriteEightDigitsInline(at, static_cast<std::uint32_t>(scaled));
    }
    return at + decimals;
  }
  char digits[16];
  WriteEightDigitsInline(digits + 8, static_cast<std::uint32_t>(fraction % kTenToEight));
  if (precision > 8) WriteEightDigitsInline(digits, static_cast<std::uint32_t>(fraction / kTenToEight));
  std::memcpy(at, digits + sizeof digits - decimals, decimals);
  return at + decimals;
}

}  // namespace

std::size_t WriteSplitDigits(char* text, char* at, std::size_t capacity, std::uint64_t whole, std::uint64_t fraction,
                             int precision) {
  at = WriteWhole(at, whole);
  if (precision == 0) return static_cast<std::size_t>(at - text);
  *at++ = '.';
  if (precision == 10) {
    WriteTenDigits(at, fraction);
    return static_cast<std::size_t>(at + 10 - text);
  }
  at = WriteFractionDigits(at, capacity - static_cast<std::size_t>(at - text), fraction, precision);
  return static_cast<std::size_t>(at - text);
}

namespace {

// A zero, common in rows (a sensor at rest), needs no arithmetic: its
// point and zeros are copied from a block of them.
std::size_t WriteZero(char* text, bool negative, int precision) {
  static constexpr char kZeros[] = "0.0000000000000000000";
  static_assert(sizeof kZeros - 1 == 2 + kMaxFixedPrecision);
  std::size_t length = 0;
  if (negative) text[length++] = '-';
  const std::size_t digits = precision == 0 ? 1 : 2 + static_cast<std::size_t>(precision);
  std::memcpy(text + length, kZeros, sizeof kZeros - 1);
  return length + digits;
}

}  // namespace

std::size_t WriteFixedPointWide(char* text, std::size_t capacity, double value, int precision) {
  if (precision < 0 || precision > kMaxFixedPrecision) return 0;
  if (capacity < 2 + 19 + 1 + static_cast<std::size_t>(precision)) return 0;
  const BinaryValue binary = Decompose(value);
  if (binary.mantissa == 0) return WriteZero(text, binary.negative, precision);
  // Non-finite values have the largest exponent; integers of 2^52 and more
  // have a non-negative one. Both go the general way.
  if (binary.exponent >= 0) return 0;
  std::size_t length = 0;
  if (binary.negative) text[length++] = '-';
  const Wide scaled = ScaledAndRounded(binary.mantissa, precision, -binary.exponent);
  if (scaled > UINT64_MAX) return 0;
  const auto scaled_value = static_cast<std::uint64_t>(scaled);
  // A value too small for the split's shift is all fraction: its digits
  // are the split's, behind a whole part of 0.
  if (precision >= 1 && precision <= kSplitMaxPrecision && scaled_value < kPowersOfTen[precision])
    return WriteSplitDigits(text, text + length, capacity, 0, scaled_value, precision);
  return length + WritePointed(text + length, scaled_value, precision);
}

}  // namespace detail
}  // namespace sys
