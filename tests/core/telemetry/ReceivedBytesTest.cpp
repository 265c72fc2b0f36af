// The received bytes against a plain string doing the same: appends (copied
// or read in place, in part), consumes, prepends with and without room in
// front, and the compactions and growths between them keep every byte and
// the counts of the front's changes.
#include "core/telemetry/ReceivedBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using telemetry::ReceivedBytes;

std::string Held(const ReceivedBytes& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Size());
}

TEST(ReceivedBytesTest, EveryOperationKeepsTheBytesAPlainStringKeeps) {
  ReceivedBytes bytes;
  std::string model;
  std::uint64_t consumed = 0;
  std::uint64_t prepends = 0;
  std::uint32_t seed = 1;
  const auto next = [&seed](std::uint32_t below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % below;
  };
  char fill = 'a';
  for (int step = 0; step < 4000; ++step) {
    const std::uint32_t count = next(300);
    std::string text;
    for (std::uint32_t i = 0; i < count; ++i) text += fill = fill == 'z' ? 'a' : static_cast<char>(fill + 1);
    switch (next(5)) {
      case 0:
        bytes.Append(text.data(), text.size());
        model += text;
        break;
      case 1: {
        // A read that fills only part of the room it was given.
        std::uint8_t* room = bytes.AppendSpace(count + 50);
        text.copy(reinterpret_cast<char*>(room), text.size());
        bytes.Appended(text.size());
        model += text;
        break;
      }
      case 2:
      case 3: {
        const std::size_t taken = std::min<std::size_t>(count, model.size());
        bytes.Consume(count);
        model.erase(0, taken);
        consumed += taken;
        break;
      }
      default:
        bytes.Prepend(text.data(), text.size());
        model.insert(0, text);
        if (!text.empty()) ++prepends;
        break;
    }
    ASSERT_EQ(Held(bytes), model) << "step " << step;
    ASSERT_EQ(bytes.HeadPosition(), consumed) << "step " << step;
    ASSERT_EQ(bytes.Prepends(), prepends) << "step " << step;
  }
}

TEST(ReceivedBytesTest, TheFrontChangesOnlyWhenBytesLeaveOrArriveThere) {
  ReceivedBytes bytes;
  bytes.Append("abcdef", 6);
  const std::uint64_t before = bytes.HeadChanges();
  bytes.Append("gh", 2);
  bytes.Appended(0);
  bytes.Consume(0);
  EXPECT_EQ(bytes.HeadChanges(), before);
  bytes.Consume(2);
  EXPECT_NE(bytes.HeadChanges(), before);
  const std::uint64_t after_consume = bytes.HeadChanges();
  bytes.Prepend("xy", 2);
  EXPECT_NE(bytes.HeadChanges(), after_consume);
  EXPECT_EQ(Held(bytes), "xycdefgh");
}

}  // namespace
