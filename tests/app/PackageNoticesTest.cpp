// The notices of one package's unpacking: a few told one by one, more
// gathered into one message with the count and the first names.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop/PackageNotices.h"

namespace {

TEST(PackageNotices, AFewAreToldSinglyMoreAreGathered) {
  struct Case {
    int count;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {0, {}},
      {1, {"alone 0"}},
      {3, {"alone 0", "alone 1", "alone 2"}},
      {4, {"4 files of the Instrument Package file: p.hip \r\nwere left out:\r\nf0 (why 0)\r\nf1 (why 1)\r\nf2 "
           "(why 2)\r\nf3 (why 3)"}},
      {5, {"5 files of the Instrument Package file: p.hip \r\nwere left out:\r\nf0 (why 0)\r\nf1 (why 1)\r\nf2 "
           "(why 2)\r\nf3 (why 3)\r\nf4 (why 4)"}},
      {100000, {"100000 files of the Instrument Package file: p.hip \r\nwere left out:\r\nf0 (why 0)\r\nf1 (why "
                "1)\r\nf2 (why 2)\r\nf3 (why 3)\r\nf4 (why 4)\r\nand 99995 more."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    PackageNotices notices("p.hip");
    for (int i = 0; i < c.count; ++i) {
      const std::string n = std::to_string(i);
      notices.Add("f" + n, "why " + n, "alone " + n);
    }
    EXPECT_EQ(notices.Count(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(notices.Messages(), c.messages);
  }
}

}  // namespace
