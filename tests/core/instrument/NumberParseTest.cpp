// Real field texts are read as strtod reads them in the C locale: the same
// value, bit for bit, and the same count of characters taken. Integer texts
// are read as the 32-bit strtoul and strtol read them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "core/instrument/NumberParse.h"

namespace {

void ExpectLikeStrtod(const std::string& text) {
  char* end = nullptr;
  const double expected = std::strtod(text.c_str(), &end);
  const auto expected_length = static_cast<std::size_t>(end - text.c_str());
  double value = -12345.0;
  const std::size_t length = instrument::ParseReal(text, value);
  EXPECT_EQ(length, expected_length) << '"' << text << '"';
  if (expected_length == 0) return;
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(value)) << '"' << text << '"';
  } else {
    EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << '"' << text << "\" gave " << value;
  }
}

TEST(ParseReal, ReadsLikeStrtodOnAwkwardTexts) {
  const char* const texts[] = {
      "0", "-0", "+0", "1", "-1", "+1.5", "1.", ".5", "-.5", "+.5", ".", "-", "+", "+-1", "-+1", "--1", "",
      "1e5", "1E5", "1e", "1e+", "1e-", "1.5e-3x", "2.5,3", "12abc", " 7", "\t-7", "0x1p3", "-0x10", "0X1F",
      "inf", "-inf", "infinity", "nan", "-nan", "nan(123)", "1e400", "-1e400", "1e-400", "4.9e-324",
      "2.2250738585072011e-308", "1.7976931348623157e308", "1.7976931348623159e308",
      "0.1000000000000000055511151231257827021181583404541015625",
      "9007199254740993", "123456789012345678901234567890", "3.14159265358979323846264338327950288",
      "00012.5000", "1e0000000000000000000000001", "5e-0", ",1", "e5",
      // Where the short decimal's reading stops or declines: a stop the
      // full reader reads on from, fifteen and sixteen digits, signs.
      "1x", "0x", "0x.8p1", "-0X", "5.E3", "1.e5", "1.5.5", "-.", "0.", "-0.", "+-.5", "-+.5", "-0.0e", "7E", "7e+",
      "123456789012345", "-123456789012345", "1234567890123456", "12345678.9012345", "1234567.89012345x",
      "0.000000000000001", "-.000000000000001x", "000000000000000.1", "9.99999999999999", "+.", "- 1",
  };
  for (const char* text : texts) ExpectLikeStrtod(text);
}

TEST(ParseReal, ReadsLikeStrtodOnRandomDecimalTexts) {
  std::mt19937_64 random(20261210);
  std::uniform_int_distribution<int> exponent(-330, 310);
  std::uniform_int_distribution<int> digits(1, 20);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int i = 0; i < 100000; ++i) {
    std::string text = i % 3 == 0 ? "-" : "";
    const int count = digits(random);
    const int point = std::uniform_int_distribution<int>(0, count)(random);
    for (int d = 0; d < count; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + digit(random));
    }
    if (i % 2 == 0) text += "e" + std::to_string(exponent(random));
    ExpectLikeStrtod(text);
  }
}

TEST(ParseReal, ReadsLikeStrtodOnShortDecimalsAtTheEdgeOfExactDigits) {
  // Around 15 significant digits and 22 decimals, where a short decimal
  // stops being read with one exact division.
  std::mt19937_64 random(20261211);
  std::uniform_int_distribution<int> digits(1, 26);
  std::uniform_int_distribution<int> zeros(0, 4);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int i = 0; i < 100000; ++i) {
    std::string text = i % 3 == 0 ? "-" : i % 7 == 0 ? "+" : "";
    text.append(static_cast<std::size_t>(zeros(random)), '0');
    const int count = digits(random);
    const int point = std::uniform_int_distribution<int>(0, count)(random);
    for (int d = 0; d < count; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + digit(random));
    }
    if (i % 5 == 0) text += ",9";
    ExpectLikeStrtod(text);
  }
}

// Around nine and ten digits, where a 32-bit value can first overflow, and
// with leading zeros, blanks and signs in front of them.
TEST(ParseInteger, ReadsLike32BitStrtoulAndStrtol) {
  struct Case {
    const char* text;
    std::size_t consumed;
    std::uint32_t unsigned_value;
    std::int32_t signed_value;
  };
  const Case cases[] = {
      {"", 0, 0, 0},
      {"-", 0, 0, 0},
      {"x1", 0, 0, 0},
      {"0", 1, 0, 0},
      {"-0", 2, 0, 0},
      {"  +42x", 5, 42, 42},
      {"\t-7,", 3, 0xFFFFFFF9u, -7},
      {"123456789", 9, 123456789u, 123456789},
      {"999999999", 9, 999999999u, 999999999},
      {"1234567890", 10, 1234567890u, 1234567890},
      {"2147483647", 10, 2147483647u, 2147483647},
      {"2147483648", 10, 2147483648u, 2147483647},
      {"-2147483648", 11, 2147483648u, -2147483647 - 1},
      {"-2147483649", 11, 2147483647u, -2147483647 - 1},
      {"4294967295", 10, 0xFFFFFFFFu, 2147483647},
      {"4294967296", 10, 0xFFFFFFFFu, 2147483647},
      {"9999999999", 10, 0xFFFFFFFFu, 2147483647},
      {"-4294967296", 11, 0xFFFFFFFFu, -2147483647 - 1},
      {"12345678901234567890123", 23, 0xFFFFFFFFu, 2147483647},
      {"0000000000004294967295", 22, 0xFFFFFFFFu, 2147483647},
      {"0000000000002147483647 ", 22, 2147483647u, 2147483647},
      {"00000000042", 11, 42u, 42},
      {"12345678.9", 8, 12345678u, 12345678},
      {"123456789.9", 9, 123456789u, 123456789},
      // One to nine bare digits, read without looking for blanks, signs or
      // overflow, and the texts just beside that form.
      {"7", 1, 7u, 7},
      {"000000009", 9, 9u, 9},
      {"999999999", 9, 999999999u, 999999999},
      {"12345678x", 8, 12345678u, 12345678},
      {"9 ", 1, 9u, 9},
      {" 9", 2, 9u, 9},
      {"+9", 2, 9u, 9},
      {"-9", 2, 0xFFFFFFF7u, -9},
      {"0000000042", 10, 42u, 42},
  };
  for (const Case& c : cases) {
    std::uint32_t unsigned_value = 7;
    std::int32_t signed_value = 7;
    EXPECT_EQ(instrument::ParseUnsigned32(c.text, unsigned_value), c.consumed) << '"' << c.text << '"';
    EXPECT_EQ(unsigned_value, c.unsigned_value) << '"' << c.text << '"';
    EXPECT_EQ(instrument::ParseSigned32(c.text, signed_value), c.consumed) << '"' << c.text << '"';
    EXPECT_EQ(signed_value, c.signed_value) << '"' << c.text << '"';
  }
}

}  // namespace
