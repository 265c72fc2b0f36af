// Outcomes a user of the command line must hear of: a conversion log that
// cannot be kept, and a reader of the output that goes away before the end.
// Each run ends with a status and a word on stderr, and the conversion log,
// where there is one, holds the summary.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/AppTestFolder.h"
#include "tests/app/GeneratedLog.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/ProgramRunFixture.h"

namespace {

class RunOutcomeTold : public apptest::ProgramRunTest {
 protected:
  void SetUp() override {
    for (const char* name : {"binary_cast.raw", "NMBP0417.tdf"}) Example(name);
  }
  void KeepLogSeriesInTestFolder() {
    std::filesystem::create_directories(Path("config/briven"));
    folder_.Write("config/briven/current-user.settings",
                  "[Software\\Harwendel\\Briven\\Settings]\n\"Conversion Log\"=dword:00000001\n\"Conversion Log "
                  "Directory\"=sz:\"" +
                      folder_.path() + "/\"\n");
  }
  // The program in a shell pipeline; the status is the program's own
  // (PIPESTATUS), whatever the reader's.
  apptest::ProgramRun RunPiped(const std::string& pipeline, const std::vector<std::string>& arguments) {
    apptest::ProgramOptions options;
    options.program = "/bin/bash";
    options.timeout_ms = 60000;
    std::vector<std::string> shell = {"-c", pipeline + "; exit ${PIPESTATUS[0]}", BRIVEN_PROGRAM};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    return Run(shell, options, false);
  }
};

TEST_F(RunOutcomeTold, AllLogSeriesNamesHeldByOtherRunsIsToldAndTheRunCompletes) {
  KeepLogSeriesInTestFolder();
  std::vector<int> held;
  for (const char* name : {"Briven.log", "Briven2.log", "Briven3.log", "Briven4.log", "Briven5.log", "Briven6.log",
                           "Briven7.log", "Briven8.log", "Briven9.log"}) {
    folder_.Write(name, std::string("another run's log ") + name + "\r\n");
    const int fd = ::open(Path(name).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    held.push_back(fd);
  }
  const apptest::ProgramRun run = Run({Path("binary_cast.raw"), Path("out.dat"), Path("NMBP0417.tdf")});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err,
            "briven: The maximum number of available conversion log files has been exceeded. No conversion log file "
            "will be recorded.\n");
  EXPECT_EQ(apptest::ReadFile(Path("Briven5.log")), "another run's log Briven5.log\r\n");
  for (const int fd : held) ::close(fd);
}

// A settings folder the user may not write: the run converts, and its
// every change of the settings meets the refusal; one line says so.
TEST_F(RunOutcomeTold, ASettingsFolderThatRefusesChangesIsToldOnce) {
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0777), 0);
  std::filesystem::create_directories(Path("config/briven"));
  ASSERT_EQ(::chmod(Path("config/briven").c_str(), 0555), 0);
  std::vector<std::string> arguments = {Path("binary_cast.raw"), Path("out.dat"), Path("NMBP0417.tdf")};
  apptest::ProgramOptions options;
  // Root may write anywhere: the program runs as nobody for this.
  if (::geteuid() == 0) {
    options.program = "/usr/bin/setpriv";
    const std::vector<std::string> prefix = {"--reuid=65534", "--regid=65534", "--clear-groups", BRIVEN_PROGRAM};
    arguments.insert(arguments.begin(), prefix.begin(), prefix.end());
  }
  const apptest::ProgramRun run = Run(arguments, options);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "briven: " + Path("config/briven/classes-root.settings") +
                         ": cannot open the lock file: Permission denied\n");
  EXPECT_TRUE(std::filesystem::exists(Path("out.dat")));
}

struct ClosedReaderCase {
  const char* name;
  std::string pipeline;
  std::vector<std::string> arguments;
  int exit_code;
  std::string err_start;
};

// More rows than any pipe holds, so the reader's close always meets rows
// still to be written.
TEST_F(RunOutcomeTold, AReaderThatClosesThePipeEndsTheRunWithItsSummaryAndStatus141) {
  const std::string big_log = Path("big.raw");
  ASSERT_EQ(apptest::GenerateLog("fixed", 20, big_log), 0);
  ASSERT_EQ(::mkfifo(Path("pipe.dat").c_str(), 0600), 0);
  const std::string instrument = Path("NMBP0417.tdf");
  const std::string told = "briven: The program reading the output \"";
  const std::vector<ClosedReaderCase> cases = {
      {"standard output read by head", "\"$0\" \"$@\" | head -1 >/dev/null",
       {big_log, "/dev/stdout", instrument, "-ow=yes", "-cl=" + Path("run.log")}, 141,
       told + "/dev/stdout\" closed it before the conversion ended: the rows it did not take are lost.\n"},
      // The reader holds the pipe open (read and write) from before the
      // run begins, so the run's open always finds it.
      {"named pipe read by head",
       "exec 3<>'" + Path("pipe.dat") + "'; head -c 100 <&3 >/dev/null & exec 3<&-; \"$0\" \"$@\"",
       {big_log, Path("pipe.dat"), instrument, "-ow=yes", "-cl=" + Path("run.log")}, 141,
       told + Path("pipe.dat") + "\" closed it before the conversion ended: the rows it did not take are lost.\n"},
  };
  for (const ClosedReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(Path("run.log"));
    const apptest::ProgramRun run = RunPiped(c.pipeline, c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    EXPECT_EQ(run.err.substr(0, c.err_start.size()), c.err_start) << run.err;
    EXPECT_NE(run.err.find("\nbriven: Conversion aborted. Frames processed: "), std::string::npos) << run.err;
    const std::string log = apptest::ReadFile(Path("run.log"));
    EXPECT_NE(log.find("> Conversion aborted.\r\n\tFrames processed: "), std::string::npos) << log;
  }
}

}  // namespace
