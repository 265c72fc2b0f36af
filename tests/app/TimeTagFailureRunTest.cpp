// An unattended run whose time tag cannot be read from the log once the
// frame's row is written: it ends as failed (status 1), and its summary
// does not say the instrument was not found, since a row of it was.
#include <string>

#include <gtest/gtest.h>

#include "app/BrivenApp.h"
#include "tests/app/DesktopProgramFixture.h"
#include "tests/app/ProgramRun.h"
#include "tests/support/RefusedReads.h"

namespace {

class TimeTagFailureRun : public apptest::DesktopProgramFixture {
 protected:
  TimeTagFailureRun() : DesktopProgramFixture({"binary_cast.raw", "NMBP0417.tdf"}) {}

  struct Outcome {
    int exit_code = -1;
    std::string notices;
  };
  Outcome Convert(const std::string& log, bool refuse_reads) {
    app_ = std::make_unique<CBrivenApp>();
    const std::size_t before = notices_.size();
    Outcome outcome;
    {
      const testsupport::RefusedReads refused(refuse_reads ? log : std::string("/nowhere"));
      if (!app_->Start({"briven", log, out_ + "tagged.dat", data_ + "NMBP0417.tdf", "-t", "-ow=yes"})) return outcome;
      outcome.exit_code = app_->Run();
    }
    for (std::size_t i = before; i < notices_.size(); ++i) outcome.notices += notices_[i] + "\n";
    app_.reset();
    return outcome;
  }
};

TEST_F(TimeTagFailureRun, ARowWrittenBeforeItsTagFailedIsNoInstrumentNotFound) {
  struct Case {
    const char* name;
    bool refuse_reads;
    int exit_code;
    bool tells_read_error;
  };
  const Case cases[] = {
      {"tags read", false, 0, false},
      {"tag read refused", true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStderr();
    const Outcome outcome = Convert(data_ + "binary_cast.raw", c.refuse_reads);
    const std::string err = testing::internal::GetCapturedStderr() + outcome.notices;
    EXPECT_EQ(outcome.exit_code, c.exit_code) << err;
    EXPECT_EQ(err.find("not found"), std::string::npos) << err;
    EXPECT_EQ(err.find("reading the log file") != std::string::npos, c.tells_read_error) << err;
    // The first row is in the file either way.
    EXPECT_NE(apptest::ReadFile(out_ + "tagged.dat").find("\r\n"), std::string::npos);
  }
}

}  // namespace
