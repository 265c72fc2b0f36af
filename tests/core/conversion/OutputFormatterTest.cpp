// Rows built straight from frames: the ISO 8601 column of a time text with
// or without its milliseconds.
#include <gtest/gtest.h>

#include "core/conversion/FrameChecker.h"
#include "core/conversion/OutputFormatter.h"
#include "tests/core/conversion/ConversionTestSupport.h"

namespace {

using conversion_test::InstrumentDoc;
using conversion_test::MakeFrame;

std::string IsoRow(const std::string& time_text) {
  const std::string definition = "INSTRUMENT ISOT '' 4 AS 0 NONE\nISO8601 NONE '' " +
                                 std::to_string(time_text.size()) + " AS 0 COUNT\n";
  InstrumentDoc doc(definition);
  CBrivenParameters params;
  const int iso = doc.FindIso8601Sensor(0);
  EXPECT_EQ(iso, 0) << doc.Instrument().GetLoadReport();
  COutputFormatter formatter;
  formatter.Prepare(doc, params, "", iso, -1);
  CFrameChecker checks;
  auto frame = MakeFrame("ISOT" + time_text, 1);
  std::string row;
  formatter.AppendRow(row, doc, *frame, checks);
  return row;
}

TEST(OutputFormatterTest, TheIsoColumnHasASpaceForTheTWithOrWithoutMilliseconds) {
  struct Case {
    const char* text;
    const char* row;
  } cases[] = {
      {"2007-05-03T12:34:56.789Z", "2007-05-03 12:34:56.789\n"},
      {"2007-05-03T12:34:56.789", "2007-05-03 12:34:56.789\n"},
      {"2007-05-03T12:34:56", "2007-05-03 12:34:56\n"},
      {"2007-05-03T12:34", "2007-05-03 12:34\n"},
      // No time part: nothing to rewrite, and no stray space.
      {"2007-05-03", "2007-05-03\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsoRow(c.text), c.row) << c.text;
}

// A row of fixed fields written in place is the sensors' own texts joined
// by the delimiter, whatever its length, also where the frame ends inside
// or before a field (those columns tell why they have no value).
TEST(OutputFormatterTest, FixedFieldRowsAreTheSensorsTextsInAnyDelimiterAndFrameLength) {
  InstrumentDoc doc(
      "INSTRUMENT FIXT '' 4 AS 0 NONE\n"
      "COUNTER NONE '' 1 BU 0 COUNT\n"
      "PRES NONE 'dbar' 2 BU 1 POLYU\n"
      "-10.0 0.01\n"
      "COND NONE '' 4 BF 1 POLYU\n"
      "0.0 10.0\n"
      "STATUS NONE '' 2 HU 0 COUNT\n");
  ASSERT_EQ(doc.GetInstrumentSensorCount(0), 4) << doc.Instrument().GetLoadReport();
  const std::string whole = std::string("FIXT") + "\x07" + "\x04\xD2" + "\x40\x51\x1E\xB8" + "1F";
  for (const char* delimiter : {"\t", ";", "::", "abc"}) {
    for (std::size_t length : {whole.size(), whole.size() - 1, std::size_t{9}, std::size_t{7}, std::size_t{5}}) {
      SCOPED_TRACE(std::string(delimiter) + " " + std::to_string(length));
      CBrivenParameters params;
      params.m_strDelimiter = delimiter;
      params.m_format.m_nApplyFit = 1;
      COutputFormatter formatter;
      formatter.Prepare(doc, params, "", -1, -1);
      CFrameChecker checks;
      auto frame = MakeFrame(whole.substr(0, length), 1);
      CSensorFormat format = params.m_format;
      format.m_nPrecision = 10;
      std::string expected;
      for (int i = 0; i < 4; ++i) {
        if (i > 0) expected += delimiter;
        expected += doc.FormatSensorValue(doc.GetSensor(0, i), frame.get(), format);
      }
      std::string row;
      formatter.AppendRow(row, doc, *frame, checks);
      EXPECT_EQ(row, expected + "\n");
    }
  }
}

}  // namespace
