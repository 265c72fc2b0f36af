/*
 * Converts names between code page 437 bytes and UTF-8. Cp437ToUtf8 maps each high byte through a
 * 128-entry table to a code point and encodes it. Utf8ToCp437 decodes one code point at a time and
 * finds each non-ASCII point by a linear search of the same table, writing '_' where none matches.
 * Pure-ASCII input comes back unchanged from both, since the two encodings agree below 0x80.
 */
#include "zip/ZipCodePage.h"

#include <cstdint>

namespace ZipCodePage {
namespace {

// Unicode code points of bytes 0x80-0xFF of code page 437.
constexpr std::uint16_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Writes one, two or three bytes; every table value is below 0x10000, so three suffice for
// Cp437ToUtf8. Example: 0xE9 gives 0xC0|0x03 = 0xC3, then 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i]; malformed bytes decode as
// themselves so nothing is silently dropped.
std::uint32_t NextCodePoint(const std::string& text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  // Counts continuation bytes from the lead. A bare continuation byte (0x80-0xBF) gives 0, and a
  // sequence cut off at the end fails the size test; either way only the lead is consumed and
  // returned.
  int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (lead < 0x80 || more == 0 || i + more > text.size()) return lead;
  // Keeps the lead's payload bits: mask 0x1F for two bytes, 0x0F for three. Example: C3 A9 gives
  // (0x03 << 6) | 0x29 = 0xE9.
  std::uint32_t cp = lead & (0x3F >> more);
  for (int k = 0; k < more; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  return cp;
}

}  // namespace

bool IsAscii(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::string Cp437ToUtf8(const std::string& bytes) {
  if (IsAscii(bytes)) return bytes;
  std::string out;
  // Each high byte grows to two or three bytes; the reserve is only a hint.
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    AppendUtf8(out, b < 0x80 ? b : kHigh[b - 0x80]);
  }
  return out;
}

std::string Utf8ToCp437(const std::string& text, bool* exact) {
  // exact may be null. It stays true only if every non-ASCII code point is found in the table.
  if (exact) *exact = true;
  if (IsAscii(text)) return text;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::uint32_t cp = NextCodePoint(text, i);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    int found = -1;
    // Searches all 128 entries for each non-ASCII code point.
    for (int k = 0; k < 128 && found < 0; ++k)
      if (kHigh[k] == cp) found = k;
    if (found < 0 && exact) *exact = false;
    out += found < 0 ? '_' : static_cast<char>(0x80 + found);
  }
  return out;
}

}  // namespace ZipCodePage
