/*
 * Decodes sign-and-magnitude hexadecimal into a signed 32-bit value, and takes a fixed ASCII
 * field's text, skipping high bytes and ending at a zero byte after the first character.
 */
#include "core/instrument/FieldDecoding.h"

#include "core/instrument/NumberParse.h"

namespace instrument {

bool DecodeSignMagnitudeHex(std::string_view digits, std::int32_t& value) {
  value = 0;
  std::uint32_t image = 0;
  if (!DecodeHexDigits(digits, image)) return false;
  // Beyond eight digits only the last eight fit; the sign digit is then the
  // first of those.
  const std::size_t kept = digits.size() < 8 ? digits.size() : 8;
  const unsigned shift = static_cast<unsigned>(kept - 1) * 4;
  const bool negative = ((image >> shift) & 4u) != 0;
  // Keeps the first digit's two low bits and all later digits: for "5A", shift is 4, 5 has its bit
  // of value 4 set, and 0x5A & 0x3F is 26, so the value is -26.
  const std::uint32_t magnitude = image & ((std::uint32_t{4} << shift) - 1);
  value = negative ? -static_cast<std::int32_t>(magnitude) : static_cast<std::int32_t>(magnitude);
  return true;
}

std::string FixedAsciiText(const std::uint8_t* bytes, std::size_t length) {
  std::string text;
  text.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint8_t b = bytes[i];
    if (b >= 128) continue;
    if (b == 0) {
      if (text.empty()) continue;
      break;
    }
    text.push_back(static_cast<char>(b));
  }
  return text;
}

}  // namespace instrument
