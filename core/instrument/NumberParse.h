// Number reading with the semantics of the 32-bit C library the definition
// files and instrument fields were written for: strtoul and strtol stop at
// 32 bits (saturating on overflow, strtoul negating a minus sign modulo 2^32),
// so a 64-bit long never changes what is accepted. Reals are read in the C
// locale. Each function returns how many characters it consumed, 0 when
// there was no number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace instrument {

inline constexpr std::uint32_t kUnsigned32Max = 0xFFFFFFFFu;
inline constexpr std::int32_t kSigned32Max = 0x7FFFFFFF;
inline constexpr std::int32_t kSigned32Min = -0x7FFFFFFF - 1;

// The digit's value; above 9 for any other character (one test, not two).
inline unsigned DigitValue(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }

// The forms nearly every field has, read inline before the full readers
// below are called: a text field's conversion reads every value of every
// frame, and a call costs about as much as reading a short field. Each
// returns the characters it took, or 0 when the text needs the full reader.
//
// One to nine digits and nothing else: no blank, no sign, no overflow.
inline std::size_t ParseBareDigits(std::string_view text, std::uint32_t& value) {
  if (text.size() - 1 >= 9) return 0;
  std::uint32_t magnitude = 0;
  for (const char c : text) {
    const unsigned digit = DigitValue(c);
    if (digit > 9) return 0;
    magnitude = magnitude * 10 + digit;
  }
  value = magnitude;
  return text.size();
}

// The powers of ten a double holds exactly, enough for kShortDecimalDigits.
inline constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// Fifteen decimal digits always fit the 53 bits of a double's mantissa.
inline constexpr std::ptrdiff_t kShortDecimalDigits = 15;

inline const char* SkipDecimalDigits(const char* p, const char* last, std::uint64_t& digits) {
  for (; p != last; ++p) {
    const unsigned digit = DigitValue(*p);
    if (digit > 9) break;
    digits = digits * 10 + digit;
  }
  return p;
}

// A short decimal without exponent ("-12.345", "+6.990", "5."), read with
// one division: digits and power are exact doubles, so the quotient is the
// correctly rounded value, the very double strtod gives. Declined: no
// digit, more digits than are exact, blanks or a second sign in front, or
// a stop where strtod reads on (an exponent, the "x" of hexadecimal).
inline std::size_t ParseShortDecimal(std::string_view text, double& value) {
  const char* const first = text.data();
  const char* const last = first + text.size();
  const char* p = first;
  if (p == last) return 0;
  const bool negative = *p == '-';
  if (negative || *p == '+') ++p;
  std::uint64_t digits = 0;
  const char* const first_digit = p;
  p = SkipDecimalDigits(p, last, digits);
  std::ptrdiff_t count = p - first_digit;
  std::ptrdiff_t decimals = 0;
  if (p != last && *p == '.') {
    const char* const first_decimal = ++p;
    p = SkipDecimalDigits(p, last, digits);
    decimals = p - first_decimal;
    count += decimals;
  }
  if (count == 0 || count > kShortDecimalDigits) return 0;
  if (p != last && ((*p | 0x20) == 'e' || (*p | 0x20) == 'x')) return 0;
  // Below 10^15: converted as a signed number, in one instruction.
  const double magnitude = static_cast<double>(static_cast<std::int64_t>(digits)) / kExactPowersOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  return static_cast<std::size_t>(p - first);
}

// The full readers, for every other text.
std::size_t ParseUnsigned32InFull(std::string_view text, std::uint32_t& value);
std::size_t ParseSigned32InFull(std::string_view text, std::int32_t& value);
std::size_t ParseRealInFull(std::string_view text, double& value);

inline std::size_t ParseUnsigned32(std::string_view text, std::uint32_t& value) {
  if (const std::size_t consumed = ParseBareDigits(text, value); consumed != 0) return consumed;
  return ParseUnsigned32InFull(text, value);
}

inline std::size_t ParseSigned32(std::string_view text, std::int32_t& value) {
  std::uint32_t magnitude = 0;
  if (const std::size_t consumed = ParseBareDigits(text, magnitude); consumed != 0) {
    value = static_cast<std::int32_t>(magnitude);  // below 10^9
    return consumed;
  }
  return ParseSigned32InFull(text, value);
}

inline std::size_t ParseReal(std::string_view text, double& value) {
  if (const std::size_t consumed = ParseShortDecimal(text, value); consumed != 0) return consumed;
  return ParseRealInFull(text, value);
}

// The whole token is one unsigned decimal number (as the definition files'
// lengths and counts must be).
bool ParseWholeUnsigned32(std::string_view token, std::uint32_t& value);
// The whole token is one real in plain decimal notation (no hexadecimal
// floats, no "inf" or "nan").
bool ParseWholeDecimalReal(std::string_view token, double& value);

}  // namespace instrument
