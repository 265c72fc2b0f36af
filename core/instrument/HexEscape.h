// Hexadecimal escapes: "\x0D" in delimiter texts of definition files and
// "^2C" in variable-length fields stand for one byte each.
#pragma once

#include <string>
#include <string_view>

namespace instrument {

// 0 to 15 for 0-9, A-F, a-f; -1 for any other character.
int HexDigitValue(char c);

// Replaces each prefix followed by two hexadecimal digits with that byte.
// A prefix followed by anything else is dropped together with the (up to)
// two characters after it; every escape is decoded on its own, so one bad
// escape does not spoil the ones after it. An empty prefix changes nothing.
std::string UnescapeHex(std::string_view text, std::string_view prefix);

// The prefix of the escapes in variable-length fields ("^2C").
inline constexpr char kFieldEscape = '^';
inline constexpr std::string_view kFieldEscapePrefix{&kFieldEscape, 1};

// Whether a field holds an escape. Fields are a few characters: looked
// through here, not by a library call.
inline bool HoldsFieldEscape(std::string_view field) {
  for (const char c : field)
    if (c == kFieldEscape) return true;
  return false;
}

}  // namespace instrument
