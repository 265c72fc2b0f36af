// The boxes of a failed conversion say what failed, as they always did,
// and then why, on a line of its own: the reason the conversion log gives.
// The conversion log's lines stay as they were.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/conversion/BrivenDoc.h"
#include "platform/sys/Notify.h"
#include "tests/core/conversion/ConversionRunner.h"

namespace {

using conversion_test::CollectLog;
using conversion_test::FixturePath;
using conversion_test::TempFolder;

// Captures the text of every notice in boxes_ instead of showing it. Each notice gets the default
// answer, so code that waits on an answer carries on.
class FailureBoxReason : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetNoticeSink hands back the sink it replaces. TearDown puts that sink back, so no later
    // test keeps a sink that points into a destroyed fixture.
    previous_ = sys::SetNoticeSink([this](const sys::Notice& notice) {
      boxes_.push_back(notice.text);
      return sys::DefaultAnswer(notice);
    });
  }
  void TearDown() override { sys::SetNoticeSink(previous_); }
  // The program directory is the temporary folder, and the overwrite prompt is off, so an existing
  // output file asks nothing.
  std::unique_ptr<CBrivenDoc> MakeDoc(const std::string& log, const std::string& instrument, const std::string& out) {
    auto doc = std::make_unique<CBrivenDoc>();
    doc->SetProgramDirectory(folder_.Path() + "/");
    EXPECT_TRUE(doc->OnNewDocument());
    doc->SetLogFileName(log);
    doc->SetInstrumentFileName(instrument);
    doc->SetOutputFileName(out);
    doc->GetSettings().overwrite_prompt = 0;
    return doc;
  }

  TempFolder folder_;
  std::vector<std::string> boxes_;
  sys::NoticeSink previous_;
};

TEST_F(FailureBoxReason, EachBoxEndsWithItsReason) {
  const std::string good_log = FixturePath("good.raw");
  const std::string instrument = conversion_test::StageFixture(folder_, "binary.cal");
  const std::string missing_log = folder_.Path("none.raw");
  const std::string empty_instrument = folder_.Path("empty.cal");
  { std::ofstream(empty_instrument).flush(); }
  const std::string folder_output = folder_.Path("a-folder");
  std::filesystem::create_directories(folder_output);
  struct Case {
    const char* what;
    std::string log, instrument, output;
    bool prepares;
    std::string box;
    std::string logged;  // the conversion log's line, unchanged
  };
  // Each box holds the logged message with the file name in quotes, then the reason on its own
  // last line. The log keeps its own wording.
  const Case cases[] = {
      {"a log that is not there", missing_log, instrument, folder_.Path("out.dat"), false,
       "An error occured opening the log file\r\n\"" + missing_log +
           "\".\r\nConversion aborted.\r\nThe file could not be found.",
       "An error occured opening the log file.\r\n\tThe file could not be found.\r\n"},
      {"an empty definition file", good_log, empty_instrument, folder_.Path("out.dat"), false,
       "An error occured reading the instrument file\"" + empty_instrument +
           "\".\r\nConversion aborted.\r\nThe file is empty.",
       "An error occured reading the instrument file\"" + empty_instrument + "\".\r\nConversion aborted.\r\n"},
      {"an output that is a folder", good_log, instrument, folder_output, true,
       "An error occured opening the output file\r\n\"" + folder_output +
           "\".\r\nConversion aborted.\r\nThe file could not be accessed.",
       "An error occured opening the output file.\r\n\tThe file could not be accessed.\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    auto doc = MakeDoc(c.log, c.instrument, c.output);
    // A missing log or an empty definition already fails PrepareConversion. Only an output path
    // that is a folder gets as far as BeginOutput and fails there.
    ASSERT_EQ(doc->PrepareConversion(), c.prepares);
    if (c.prepares) {
      EXPECT_FALSE(doc->BeginOutput(false));
    }
    ASSERT_FALSE(boxes_.empty());
    EXPECT_EQ(boxes_[0], c.box);
    const std::string log = CollectLog(*doc, "--end--");
    // Searched rather than compared, because the log holds other lines around the reason.
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    // From the command line there is no box: the log says it all.
    boxes_.clear();
    auto unattended = MakeDoc(c.log, c.instrument, c.output);
    // In command-line mode the same calls succeed or fail in the same way, but no notice is raised
    // at all.
    unattended->SetCommandLine(true);
    ASSERT_EQ(unattended->PrepareConversion(), c.prepares);
    if (c.prepares) {
      EXPECT_FALSE(unattended->BeginOutput(false));
    }
    EXPECT_EQ(boxes_, std::vector<std::string>{});
  }
}

}  // namespace
