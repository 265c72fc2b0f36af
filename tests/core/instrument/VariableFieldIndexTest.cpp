// A frame's index of its fields follows the chain's rule: for every field of
// frames with missing delimiters, fields far beyond a short search, no
// terminator, an empty chain and a header longer than the frame, and of
// random frames.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/instrument/VariableFieldIndex.h"
#include "core/instrument/VariableFieldLayout.h"

namespace {

using instrument::VariableFieldIndex;
using instrument::VariableFieldLayout;

// The chain's rule written plainly: each delimiter looked for from just
// after the last one found, a field ending where the next found one
// starts, the last at the terminator's first character or the frame's end.
struct Span {
  bool found;
  std::size_t start, end;
};
std::vector<Span> PlainFields(const std::string& text, std::size_t header, const VariableFieldLayout& layout) {
  std::vector<Span> spans;
  std::size_t position = std::min(header, text.size());
  for (const char d : layout.field_delimiters) {
    const std::size_t at = text.find(d, position);
    if (at != std::string::npos) position = at + 1;
    spans.push_back({at != std::string::npos, position, 0});
  }
  Span* last = nullptr;
  for (Span& span : spans) {
    if (!span.found) continue;
    if (last != nullptr) last->end = span.start - 1;
    last = &span;
  }
  if (last != nullptr) {
    const std::size_t at = layout.terminator.empty() ? std::string::npos : text.find(layout.terminator[0], last->start);
    last->end = at == std::string::npos ? text.size() : at;
  }
  return spans;
}

TEST(VariableFieldIndexTest, EachFieldLiesWhereTheChainsRulePutsIt) {
  struct Case {
    const char* frame;
    std::size_t header;
    const char* delimiters;
    const char* terminator;
  };
  const std::string far_field = "HDR," + std::string(40, '7') + ",12" + std::string(30, ' ') + ";9\r\n";
  const Case cases[] = {
      {"NMAC0093,30,6.990,5.3847,32083,DOWN\r\n", 8, ",,,,,", "\r\n"},
      {"NMAC0093,30,6.990,5.3847,32083,DOWN", 8, ",,,,,", "\r\n"},   // no terminator
      {"NMAC0093,30,6.990,5.3847,32083,DOWN\r\n", 8, ",,,,,", ""},   // none defined
      {"NMAC0093,30,6.990\r\n", 8, ",,,,,", "\r\n"},                 // the last three missing
      {"$GPAB,12*3F\r\n", 5, ",*", "\r\n"},
      {"$GPAB,12\r\n", 5, ",*", "\r\n"},                             // "*" missing, then at the end
      {"$GPAB*3F\r\n", 5, ",*", "\r\n"},                             // "," missing before "*"
      {"$GPAB;1*2,3\r\n", 5, ",;*", "\r\n"},                         // "," found after the others
      {"H,,,\r\n", 1, ",,,,", "\r\n"},                               // empty fields, one missing
      {far_field.c_str(), 3, ",,;", "\r\n"},
      {far_field.c_str(), 3, ",#;", "\r\n"},                         // "#" never occurs
      {"AB", 8, ",,", "\r\n"},                                       // header longer than the frame
      {"AB,1", 2, "", "\r\n"},                                       // no field at all
  };
  for (const Case& c : cases) {
    const std::string frame = c.frame;
    const VariableFieldLayout layout{c.delimiters, c.terminator};
    const VariableFieldIndex whole(frame, c.header, layout);
    const std::vector<Span> expected = PlainFields(frame, c.header, layout);
    for (std::size_t index = 0; index <= layout.field_delimiters.size(); ++index) {
      std::size_t start = 99, end = 99;
      const bool found = index < expected.size() && expected[index].found;
      ASSERT_EQ(whole.Find(index, start, end), found) << '"' << frame << "\" field " << index;
      if (!found) continue;
      EXPECT_EQ(start, expected[index].start) << '"' << frame << "\" field " << index;
      EXPECT_EQ(end, expected[index].end) << '"' << frame << "\" field " << index;
    }
  }
}

// Random frames of a few characters, delimiters and zero bytes, from empty
// to a few words long: fields and terminators in the first word, across
// words, in the last few bytes and beyond the nearby ones, a zero byte as
// delimiter or terminator among zero bytes.
TEST(VariableFieldIndexTest, RandomFramesFollowTheChainsRule) {
  std::mt19937 random(20261212);
  const char alphabet[] = {',', ';', '\r', '\n', '\0', 'a', '7', '^'};
  const VariableFieldLayout layouts[] = {
      {",,,,,", "\r\n"}, {",;,", "\r\n"}, {";,;,;,;", ""}, {std::string(3, '\0'), std::string(1, '\0')},
      {",\0,", "\n"},
  };
  for (int i = 0; i < 20000; ++i) {
    std::string frame(std::uniform_int_distribution<std::size_t>(0, 48)(random), 'a');
    for (char& c : frame) c = alphabet[std::uniform_int_distribution<std::size_t>(0, sizeof alphabet - 1)(random)];
    const std::size_t header = std::uniform_int_distribution<std::size_t>(0, 10)(random);
    for (const VariableFieldLayout& layout : layouts) {
      const std::vector<Span> expected = PlainFields(frame, header, layout);
      const VariableFieldIndex whole(frame, header, layout);
      for (std::size_t index = 0; index < expected.size(); ++index) {
        std::size_t start = 0, end = 0;
        ASSERT_EQ(whole.Find(index, start, end), expected[index].found) << i << " field " << index;
        if (!expected[index].found) continue;
        ASSERT_EQ(start, expected[index].start) << i << " field " << index;
        ASSERT_EQ(end, expected[index].end) << i << " field " << index;
      }
    }
  }
}

}  // namespace
