// The program replacing an output that is already there, run as a user's
// script runs it: a run that fails or is killed leaves the previous output
// byte for byte, a run that completes or is stopped replaces it whole. A new
// output takes its name only at the end as well, and what killed runs left
// is cleared by the next run on the same output.
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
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

const std::string kPrevious = "SN\tyesterday's results\r\n0417\t1\t2\r\n";

class ReplacedOutputRun : public apptest::ProgramRunTest {
 protected:
  void SetUp() override {
    for (const char* name : {"binary_cast.raw", "NMBP0417.tdf"}) Example(name);
    apptest::WriteFile(Path("out.dat"), kPrevious);
  }
  // Names in the folder that begin with prefix.
  std::vector<std::string> Named(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }
};

TEST_F(ReplacedOutputRun, ARunTheDiskRefusesKeepsThePreviousOutputAndSaysSo) {
  apptest::ProgramOptions options;
  options.file_size_limit = 4096;
  const apptest::ProgramRun run =
      Run({Path("binary_cast.raw"), Path("out.dat"), Path("NMBP0417.tdf"), "-ow=yes"}, options);
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_NE(run.err.find("briven: An error occured writing to the output file. The disk is full.\n"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("briven: The previous output file \"" + Path("out.dat") +
                         "\" is kept as it was; the rows of this conversion were discarded.\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(apptest::ReadFile(Path("out.dat")), kPrevious);
  EXPECT_TRUE(Named(".out.dat.").empty());
}

TEST_F(ReplacedOutputRun, ACompleteRunReplacesTheOutputKeepingItsPermissions) {
  ::chmod(Path("out.dat").c_str(), 0640);
  const apptest::ProgramRun run = Run({Path("binary_cast.raw"), Path("out.dat"), Path("NMBP0417.tdf"), "-ow=yes"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string output = apptest::ReadFile(Path("out.dat"));
  EXPECT_EQ(output.rfind("SN\tFRAME(COUNTER)\tPRES", 0), 0u) << output.substr(0, 80);
  EXPECT_EQ(output.size(), 13370u);
  struct stat st {};
  ASSERT_EQ(::stat(Path("out.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_TRUE(Named(".out.dat.").empty());
}

struct StopCase {
  int signal;
  int exit_code;       // -1: killed, no exit of its own
  bool replaced;       // the stopped run's rows take the output's place
};

TEST_F(ReplacedOutputRun, AStoppedRunReplacesWithWholeRowsAKilledOneLeavesThePreviousFile) {
  const std::string big_log = Path("big.raw");
  // Large enough that the signal always comes in the middle of the rows.
  ASSERT_EQ(apptest::GenerateLog("fixed", 160, big_log), 0);
  for (const StopCase& c : {StopCase{SIGKILL, -1, false}, StopCase{SIGTERM, 143, true}}) {
    SCOPED_TRACE(c.signal);
    const std::string output = Path("big" + std::to_string(c.signal) + ".dat");
    const std::string log = Path("run" + std::to_string(c.signal) + ".log");
    apptest::WriteFile(output, kPrevious);
    apptest::ProgramOptions options;
    options.signal = c.signal;
    // Once the first buffer of rows is in the temporary: under way, and far
    // from the end.
    options.signal_when_exists = Path(".big" + std::to_string(c.signal) + ".dat.briven-*");
    options.signal_when_bytes = 1 << 20;
    const apptest::ProgramRun run = Run({big_log, output, Path("NMBP0417.tdf"), "-ow=yes", "-cl=" + log}, options);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    const std::string rows = apptest::ReadFile(output);
    const std::vector<std::string> strays = Named(".big" + std::to_string(c.signal) + ".dat.briven-");
    if (c.replaced) {
      ASSERT_GT(rows.size(), kPrevious.size());
      EXPECT_EQ(rows.rfind("SN\tFRAME(COUNTER)\tPRES", 0), 0u);
      EXPECT_EQ(rows.substr(rows.size() - 2), "\r\n");
      EXPECT_TRUE(strays.empty());
    } else {
      // Killed in the middle of its rows: the temporary it was writing is
      // left, hidden and named after the output; the output is untouched.
      EXPECT_EQ(rows, kPrevious);
      EXPECT_EQ(strays.size(), 1u);
    }
  }
}

TEST_F(ReplacedOutputRun, AKilledRunLeavesNoNewOutputAndTheNextRunClearsWhatItLeft) {
  const std::string big_log = Path("big.raw");
  ASSERT_EQ(apptest::GenerateLog("fixed", 160, big_log), 0);
  apptest::ProgramOptions options;
  options.signal = SIGKILL;
  options.signal_when_exists = Path(".new.dat.briven-*");
  options.signal_when_bytes = 1 << 20;
  const apptest::ProgramRun killed =
      Run({big_log, Path("new.dat"), Path("NMBP0417.tdf"), "-cl=" + Path("run.log")}, options);
  EXPECT_EQ(killed.exit_code, -1);
  // Nothing under the output's name looks like a finished run.
  EXPECT_FALSE(std::filesystem::exists(Path("new.dat")));
  ASSERT_EQ(Named(".new.dat.briven-").size(), 1u);

  // A temporary whose writer still lives is left alone, and its output
  // refused: the one the killed run left stands for it, held here.
  const std::string live_name = Named(".new.dat.briven-")[0];
  const std::string live = Path(live_name);
  apptest::WriteFile(live, "rows of a run still going\r\n");
  const int held = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  const apptest::ProgramRun refused = Run({Path("binary_cast.raw"), Path("new.dat"), Path("NMBP0417.tdf")});
  EXPECT_EQ(refused.exit_code, 1) << refused.err;
  // Said with the file that holds the lock, and whose it is.
  EXPECT_NE(refused.err.find("briven: An error occured opening the output file. A sharing violation occured, or a "
                             "shared region was locked. Another run is writing this output file now: it holds the "
                             "file \"" + live + "\" (owner " + ::getpwuid(::geteuid())->pw_name + ").\n"),
            std::string::npos)
      << refused.err;
  EXPECT_FALSE(std::filesystem::exists(Path("new.dat")));
  EXPECT_EQ(Named(".new.dat.briven-"), std::vector<std::string>{live_name});
  EXPECT_EQ(apptest::ReadFile(live), "rows of a run still going\r\n");

  // Once its writer is gone, it goes too, and the output is written.
  ::close(held);
  const apptest::ProgramRun run = Run({Path("binary_cast.raw"), Path("new.dat"), Path("NMBP0417.tdf")});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(apptest::ReadFile(Path("new.dat")).size(), 13370u);
  EXPECT_TRUE(Named(".new.dat.briven-").empty());
}

// Only a user who is not root meets a folder that refuses him: root runs
// the program as nobody for this.
void RunUnprivileged(std::vector<std::string>& arguments, apptest::ProgramOptions& options) {
  if (::geteuid() != 0) return;
  options.program = "/usr/bin/setpriv";
  const std::vector<std::string> prefix = {"--reuid=65534", "--regid=65534", "--clear-groups", BRIVEN_PROGRAM};
  arguments.insert(arguments.begin(), prefix.begin(), prefix.end());
}

TEST_F(ReplacedOutputRun, AFolderThatRefusesTheTemporaryIsNamedWithTheWayOn) {
  // The output may be written, its folder may not.
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0777), 0);
  std::filesystem::create_directory(Path("locked"));
  apptest::WriteFile(Path("locked/out.dat"), kPrevious);
  ASSERT_EQ(::chmod(Path("locked/out.dat").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(Path("locked").c_str(), 0555), 0);
  apptest::ProgramOptions options;
  std::vector<std::string> arguments = {Path("binary_cast.raw"), Path("locked/out.dat"), Path("NMBP0417.tdf"),
                                        "-ow=yes"};
  RunUnprivileged(arguments, options);
  const apptest::ProgramRun run = Run(arguments, options);
  ::chmod(Path("locked").c_str(), 0755);
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_NE(run.err.find("briven: An error occured opening the output file. The file could not be accessed. No "
                         "temporary file can be made in the folder \"" +
                         Path("locked") +
                         "\" (Permission denied); the output is replaced through one made beside it, so that the "
                         "previous file stays whole until the conversion ends. To replace it, make the folder "
                         "writable, or write the output to a folder you may write to.\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(apptest::ReadFile(Path("locked/out.dat")), kPrevious);
}

}  // namespace
