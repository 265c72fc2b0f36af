// Short copies against memcpy at every length around the sizes of their
// overlapping moves: the bytes copied, none before or behind them touched.
#include "platform/sys/ShortCopy.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>

namespace {

TEST(ShortCopyTest, EveryLengthCopiesItsBytesAndNoOthers) {
  std::array<unsigned char, 64> source{};
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<unsigned char>(i + 1);
  for (std::size_t length = 0; length <= 40; ++length) {
    std::array<unsigned char, 64> target{};
    target.fill(0xEE);
    sys::CopyShort(target.data() + 8, source.data(), length);
    for (std::size_t i = 0; i < target.size(); ++i) {
      const bool copied = i >= 8 && i < 8 + length;
      ASSERT_EQ(target[i], copied ? source[i - 8] : 0xEE) << "length " << length << ", byte " << i;
    }
  }
}

}  // namespace
