// The first equal byte of a word against a byte-by-byte look, for every
// place of the byte, with the bytes around it chosen to tempt the word
// arithmetic: a borrow from a byte below it, the same byte again above it,
// its high-bit twin, and skipped bytes that equal it.
#include "platform/sys/ByteInWord.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

namespace {

std::size_t FirstByteByLoop(const unsigned char* bytes, unsigned char value, unsigned skip) {
  for (std::size_t i = skip; i < 8; ++i)
    if (bytes[i] == value) return i;
  return 8;
}

TEST(ByteInWordTest, FindsTheFirstEqualByteAfterTheSkippedOnes) {
  // Fillers for the bytes that are not the sought one: each is the value
  // plus or minus a little, or with its high bit flipped.
  constexpr std::array<int, 5> kOffsets = {1, -1, 2, 0x80, 0x7F};
  for (const unsigned value : {0x00u, 0x01u, 0x0Du, 0x7Fu, 0x80u, 0xFEu, 0xFFu}) {
    for (unsigned skip = 0; skip < 8; ++skip) {
      for (std::size_t at = 0; at <= 8; ++at) {
        for (const int offset : kOffsets) {
          // Eight bytes inside a larger buffer, so that the load is not at
          // the buffer's start.
          std::array<unsigned char, 11> buffer{};
          unsigned char* bytes = buffer.data() + 3;
          for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(value + offset * (i % 2 ? 1 : -1));
          if (at < 8) bytes[at] = static_cast<unsigned char>(value);
          // A second match above the first, and matches among the skipped.
          if (at + 2 < 8) bytes[at + 2] = static_cast<unsigned char>(value);
          if (skip > 0) bytes[skip - 1] = static_cast<unsigned char>(value);
          ASSERT_EQ(sys::FirstByteInWord(bytes, static_cast<unsigned char>(value), skip),
                    FirstByteByLoop(bytes, static_cast<unsigned char>(value), skip))
              << "value " << value << ", skip " << skip << ", at " << at << ", offset " << offset;
        }
      }
    }
  }
}

TEST(ByteInWordTest, NoEqualByteGivesEight) {
  const unsigned char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(sys::FirstByteInWord(bytes, 0), 8u);
  EXPECT_EQ(sys::FirstByteInWord(bytes, 9), 8u);
  EXPECT_EQ(sys::FirstByteInWord(bytes, 1, 1), 8u);
  EXPECT_EQ(sys::FirstByteInWord(bytes, 8, 7), 7u);
}

}  // namespace
