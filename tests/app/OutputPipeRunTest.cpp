// An output that is a named pipe: one nobody reads is refused at once with
// the reason, and a run whose reader stops reading still ends on SIGINT or
// SIGTERM, with the aborted summary and 128 + the signal, instead of
// waiting for the reader for ever.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/app/AppTestFolder.h"
#include "tests/app/GeneratedLog.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/ProgramRunFixture.h"

namespace {

class OutputPipeRun : public apptest::ProgramRunTest {
 protected:
  void SetUp() override {
    for (const char* name : {"binary_cast.raw", "NMBP0417.tdf"}) Example(name);
    ASSERT_EQ(::mkfifo(Path("pipe.dat").c_str(), 0600), 0);
  }
};

TEST_F(OutputPipeRun, APipeNobodyReadsIsRefusedWithTheReason) {
  const apptest::ProgramRun run = Run({Path("binary_cast.raw"), Path("pipe.dat"), Path("NMBP0417.tdf"), "-ow=yes"});
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_EQ(run.err,
            "briven: An error occured opening the output file. The file could not be accessed. No program reads from "
            "this named pipe: start the program that reads it first.\nbriven: Conversion aborted.\n");
}

struct SignalCase {
  int signal;
  int exit_code;
};

TEST_F(OutputPipeRun, ASignalEndsARunWhoseReaderStoppedReading) {
  const std::string big_log = Path("big.raw");
  // Far more rows than a pipe holds.
  ASSERT_EQ(apptest::GenerateLog("fixed", 20, big_log), 0);
  // A reader that opens the pipe and never reads from it.
  const int reader = ::open(Path("pipe.dat").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  for (const SignalCase& c : {SignalCase{SIGINT, 130}, SignalCase{SIGTERM, 143}}) {
    SCOPED_TRACE(c.signal);
    const std::string log = Path("run" + std::to_string(c.signal) + ".log");
    apptest::ProgramOptions options;
    options.signal = c.signal;
    options.signal_after_ms = 500;
    options.signal_when_exists = log;
    // Generous: the run must end by itself, well before the harness gives up.
    options.timeout_ms = 20000;
    const apptest::ProgramRun run =
        Run({big_log, Path("pipe.dat"), Path("NMBP0417.tdf"), "-ow=yes", "-cl=" + log}, options);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    // Counting the rows that reached the pipe whole.
    EXPECT_NE(run.err.find("briven: Conversion aborted. Frames processed: "), std::string::npos) << run.err;
    // A reader given up on after a stop is no write error.
    EXPECT_EQ(run.err.find("writing to the output file"), std::string::npos) << run.err;
    EXPECT_NE(apptest::ReadFile(log).find("Conversion aborted."), std::string::npos);
    // What the pipe holds stays unread; the next run begins on an empty one.
    char drain[65536];
    while (::read(reader, drain, sizeof drain) > 0) {
    }
  }
  ::close(reader);
}

}  // namespace
