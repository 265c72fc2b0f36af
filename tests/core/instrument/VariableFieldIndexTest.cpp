// One field found alone, by walking the chain only as far as it, lies where
// the whole frame's index puts it: for every field of frames with missing
// delimiters, fields far beyond a short search, no terminator, an empty
// chain and a header longer than the frame.
#include <gtest/gtest.h>

#include <string>

#include "core/instrument/VariableFieldIndex.h"
#include "core/instrument/VariableFieldLayout.h"

namespace {

using instrument::VariableFieldIndex;
using instrument::VariableFieldLayout;

TEST(VariableFieldIndexFindOne, FindsEachFieldWhereTheWholeIndexDoes) {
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
    for (std::size_t index = 0; index <= layout.field_delimiters.size(); ++index) {
      std::size_t start = 99, end = 99, one_start = 77, one_end = 77;
      const bool found = whole.Find(index, start, end);
      ASSERT_EQ(VariableFieldIndex::FindOne(frame, c.header, layout, index, one_start, one_end), found)
          << '"' << frame << "\" field " << index;
      if (!found) continue;
      EXPECT_EQ(one_start, start) << '"' << frame << "\" field " << index;
      EXPECT_EQ(one_end, end) << '"' << frame << "\" field " << index;
    }
  }
}

}  // namespace
