// A time tag read from the log that fails after the frame's row was written:
// the run is aborted, yet the instrument was found, and the summary must not
// say otherwise.
#include <gtest/gtest.h>

#include <string>

#include "tests/core/conversion/ConversionRunner.h"
#include "tests/support/RefusedReads.h"

namespace {

using conversion_test::ConversionRun;
using conversion_test::ConversionSetup;
using conversion_test::FixturePath;
using conversion_test::RunConversion;
using conversion_test::TempFolder;

// Returns the run's summary: from the first "Conversion " through the end of that line, plus every
// following line that starts with a tab. For example, "x\r\nConversion aborted.\r\n\tFrames
// processed: 1\r\nnext" gives "Conversion aborted.\r\n\tFrames processed: 1\r\n", and a log
// without the word gives "<no summary>".
std::string Summary(const std::string& log) {
  const std::size_t start = log.find("Conversion ");
  if (start == std::string::npos) return "<no summary>";
  std::size_t end = log.find("\r\n", start);
  while (end != std::string::npos && end + 2 < log.size() && log[end + 2] == '\t') end = log.find("\r\n", end + 2);
  // The length end + 2 - start keeps the last CR LF; a summary with no CR LF after it runs to the
  // end of the log.
  return log.substr(start, end == std::string::npos ? std::string::npos : end + 2 - start);
}

// Only the first case turns time tags on and refuses reads, so it alone aborts. The other rows
// show that each condition on its own completes all five frames, and that not_found counts a
// missing instrument only when no frame of it exists.
TEST(TimeTagReadFailureTest, ARowWrittenBeforeItsTimeTagFailedFindsTheInstrument) {
  struct Case {
    const char* name;
    const char* log;
    bool time_tags;
    bool refuse_reads;
    bool completed;
    unsigned not_found;
    const char* summary;
  };
  // clang-format off
  const Case cases[] = {
      {"tag read refused", "good.raw", true, true, false, 0,
       "Conversion aborted.\r\n\tFrames processed: 1\r\n\tResynchronizations required: 0\r\n"},
      {"tags off, reads refused", "good.raw", false, true, true, 0,
       "Conversion complete.\r\n\tFrames processed: 5\r\n\tResynchronizations required: 0\r\n"},
      {"tags read", "good.raw", true, false, true, 0,
       "Conversion complete.\r\n\tFrames processed: 5\r\n\tResynchronizations required: 0\r\n"},
      {"no frame of the instrument", "nofound.raw", true, true, true, 1,
       "Conversion complete.\r\n\tTSTB0123 not found.\r\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    ConversionSetup setup;
    setup.log_file = c.log;
    setup.instrument_file = "binary.cal";
    const bool time_tags = c.time_tags;
    // The flag is copied into the lambda so the callable holds no reference to the loop's case;
    // "-t" is parsed only when the case asks for time tags.
    setup.parameters = [time_tags](CBrivenParameters& p) {
      if (time_tags) p.ParseCommandLine("-t");
    };
    ConversionRun run;
    {
      // The guard is built from the case's fixture path, or from "/nowhere", which no case reads,
      // and it lives only for the block around the run.
      const testsupport::RefusedReads refused(c.refuse_reads ? FixturePath(c.log) : std::string("/nowhere"));
      run = RunConversion(folder, setup);
    }
    EXPECT_EQ(run.completed, c.completed) << run.log;
    EXPECT_EQ(run.state.not_found, c.not_found);
    EXPECT_EQ(Summary(run.log), c.summary) << run.log;
    // Only the aborted case checks the read error and that the output already holds a line end,
    // meaning the first frame's row was written.
    if (c.refuse_reads && c.time_tags && !c.completed) {
      EXPECT_NE(run.log.find("An error occured reading the log file.\r\n"), std::string::npos) << run.log;
      // The row is in the file; its tag is not.
      EXPECT_NE(run.output.find("\r\n"), std::string::npos);
    }
  }
}

}  // namespace
