// The number texts of rows and fields against the C library they stand in
// for. Byte 0 chooses:
//   even: the rest is a field's text; ParseReal must consume as much of it
//         as strtod does in the C locale and give the same double, bit for
//         bit;
//   odd:  bytes 1 to 8 are a double's bits, byte 9 a precision (0 to 20);
//         WriteFixedPoint must write what snprintf's "%.*f" writes, or hand
//         the value over (0), with the least room it takes and with plenty,
//         and never write past that room; bytes 1 to 8 taken as a number
//         below 10^10 must come out of WriteTenDigits as "%010llu" does.
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <string_view>

#include "core/instrument/NumberParse.h"
#include "fuzz/support/FuzzScratch.h"
#include "platform/sys/FastNumberFixedPoint.h"

namespace {

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

bool SameDouble(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  std::uint64_t x = 0;
  std::uint64_t y = 0;
  std::memcpy(&x, &a, sizeof a);
  std::memcpy(&y, &b, sizeof b);
  return x == y;
}

void CheckParse(std::string_view text) {
  double value = 0.0;
  const std::size_t consumed = instrument::ParseReal(text, value);
  const std::string copy(text);  // strtod stops at a NUL, as the text's reader must
  char* end = nullptr;
  const double expected = strtod_l(copy.c_str(), &end, CLocale());
  const auto expected_consumed = static_cast<std::size_t>(end - copy.c_str());
  if (consumed != expected_consumed) fuzz::Fail("ParseReal consumed other than strtod", copy);
  if (consumed != 0 && !SameDouble(value, expected)) fuzz::Fail("ParseReal read another double than strtod", copy);
}

void CheckWrite(double value, int precision) {
  constexpr char kGuard = '\x7E';
  const std::size_t least = 2 + 19 + 1 + static_cast<std::size_t>(precision);
  char text[64];
  std::memset(text, kGuard, sizeof text);
  const std::size_t length = sys::WriteFixedPoint(text, least, value, precision);
  if (text[least] != kGuard) fuzz::Fail("WriteFixedPoint wrote past its room", std::to_string(precision));
  char roomy[64];
  const std::size_t roomy_length = sys::WriteFixedPoint(roomy, sizeof roomy, value, precision);
  if (length != roomy_length) fuzz::Fail("WriteFixedPoint takes a value in one room and not the other", "");
  if (length == 0) return;
  char expected[512];
  const int expected_length = std::snprintf(expected, sizeof expected, "%.*f", precision, value);
  if (expected_length < 0 || std::string_view(text, length) != std::string_view(expected) ||
      std::string_view(roomy, length) != std::string_view(expected))
    fuzz::Fail("WriteFixedPoint wrote other than printf", expected);
}

void CheckTenDigits(std::uint64_t bits) {
  const std::uint64_t value = bits % 10000000000u;
  char text[10];
  sys::detail::WriteTenDigits(text, value);
  char expected[16];
  std::snprintf(expected, sizeof expected, "%010llu", static_cast<unsigned long long>(value));
  if (std::string_view(text, 10) != std::string_view(expected, 10))
    fuzz::Fail("WriteTenDigits wrote other than printf", expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if ((data[0] & 1) == 0) {
    CheckParse(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    return 0;
  }
  if (size < 10) return 0;
  std::uint64_t bits = 0;
  std::memcpy(&bits, data + 1, sizeof bits);
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  CheckWrite(value, data[9] % 21);
  CheckTenDigits(bits);
  return 0;
}
