// The steps of a conversion series without a window: which pairs it visits
// and in what order, when it is no series at all, and how a pair that
// cannot start is passed over without ending the series.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/ConversionSeries.h"

namespace {

using Pair = std::pair<int, int>;  // log index, instrument index

// Every pair a series visits, from its first.
std::vector<Pair> Visited(ConversionSeries& series) {
  std::vector<Pair> pairs;
  if (!series.IsRunning()) return pairs;
  do pairs.emplace_back(series.LogIndex(), series.InstrumentIndex());
  while (series.Advance());
  return pairs;
}

TEST(ConversionSeries, VisitsEveryPairTheInstrumentsFastest) {
  struct Case {
    const char* what;
    int logs, instruments;
    bool logs_only;
    std::vector<Pair> pairs;  // empty: no series, one conversion or none
  };
  const Case cases[] = {
      {"two logs by three instruments", 2, 3, false, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
      {"one log by two instruments", 1, 2, false, {{0, 0}, {0, 1}}},
      {"header conversion: the logs alone", 3, 5, true, {{0, 0}, {1, 0}, {2, 0}}},
      {"one log, one instrument", 1, 1, false, {}},
      {"logs but no instrument", 4, 0, false, {}},
      {"header conversion of one log", 1, 0, true, {}},
      {"nothing selected", 0, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConversionSeries series;
    EXPECT_EQ(series.Begin(c.logs, c.instruments, c.logs_only), !c.pairs.empty());
    EXPECT_EQ(Visited(series), c.pairs);
    EXPECT_FALSE(series.IsRunning());
    EXPECT_FALSE(series.Advance()) << "an ended series stays ended";
  }
}

TEST(ConversionSeries, CountsTheConversionsAndEndsClean) {
  ConversionSeries series;
  ASSERT_TRUE(series.Begin(2, 3, false));
  EXPECT_EQ(series.Total(), 6);
  std::vector<int> numbers;
  do numbers.push_back(series.FileNumber());
  while (series.Advance());
  EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // A new series after the end begins at its first pair again.
  ASSERT_TRUE(series.Begin(2, 2, false));
  EXPECT_EQ(series.Total(), 4);
  EXPECT_EQ(Pair(series.LogIndex(), series.InstrumentIndex()), Pair(0, 0));
  EXPECT_EQ(series.FileNumber(), 0);
  // Begin on a running series keeps it where it is.
  series.Advance();
  EXPECT_TRUE(series.Begin(5, 5, false));
  EXPECT_EQ(series.Total(), 4);
  EXPECT_EQ(series.FileNumber(), 1);
  series.End();
  EXPECT_FALSE(series.IsRunning());
  EXPECT_EQ(series.Total(), 0);
  EXPECT_EQ(series.FileNumber(), 0);
}

TEST(ConversionSeries, APairThatCannotStartIsPassedOver) {
  struct Case {
    const char* what;
    std::vector<bool> starts;  // whether each pair in turn starts
    bool from_current;         // the Convert command's first try, else the step after a finished one
    std::vector<int> tried;    // the file numbers tried
    bool started;
    int left_at;  // the file number the series stands at, -1 when it ended
  };
  const Case cases[] = {
      {"the current pair starts", {true, true, true, true}, true, {0}, true, 0},
      {"the first two cannot", {false, false, true, true}, true, {0, 1, 2}, true, 2},
      {"none can", {false, false, false, false}, true, {0, 1, 2, 3}, false, -1},
      {"the next pair starts", {true, true, true, true}, false, {1}, true, 1},
      {"the next cannot, the one after can", {true, false, true, true}, false, {1, 2}, true, 2},
      {"none after the current can", {true, false, false, false}, false, {1, 2, 3}, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConversionSeries series;
    ASSERT_TRUE(series.Begin(2, 2, false));
    std::vector<int> tried;
    const auto start = [&] {
      tried.push_back(series.FileNumber());
      return static_cast<bool>(c.starts[static_cast<std::size_t>(series.FileNumber())]);
    };
    const bool started = c.from_current ? series.StartFromCurrent(start) : series.StartNext(start);
    EXPECT_EQ(started, c.started);
    EXPECT_EQ(tried, c.tried);
    EXPECT_EQ(series.IsRunning() ? series.FileNumber() : -1, c.left_at);
  }
}

}  // namespace
