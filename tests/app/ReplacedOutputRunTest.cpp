// The program replacing an output that is already there, run as a user's
// script runs it: a run that fails or is killed leaves the previous output
// byte for byte, a run that completes or is stopped replaces it whole. A new
// output takes its name only at the end as well, and what killed runs left
// is cleared by the next run on the same output. A previous output of two
// names takes the rows by a copy: a stop lets it finish, a kill or a full
// disk leaves every row under a visible name, and a file moved onto the
// output's name while the run lasts is kept.
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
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

// Files of a folder whose names begin with prefix, with their bytes.
std::vector<std::pair<std::string, std::string>> FilesNamed(const std::string& folder, const std::string& prefix) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) files.emplace_back(entry.path().string(), apptest::ReadFile(entry.path().string()));
  }
  return files;
}

// Whether a file of the folder whose name begins with prefix holds at
// least `bytes` (looked at every millisecond while a run goes on: its
// bytes are not read).
bool HasFileNamed(const std::string& folder, const std::string& prefix, std::uintmax_t bytes = 0) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().filename().string().rfind(prefix, 0) != 0) continue;
    if (std::filesystem::file_size(entry.path(), error) >= bytes && !error) return true;
  }
  return false;
}

unsigned ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

// A previous output with a second name is kept one file: the finished rows
// are copied into it, and the copy is where a stop or a kill can meet it.
class CopiedOutputRun : public ReplacedOutputRun {
 protected:
  void SetUp() override {
    ReplacedOutputRun::SetUp();
    ASSERT_EQ(apptest::GenerateLog("fixed", 10, Path("big.raw")), 0);
    ::chmod(Path("out.dat").c_str(), 0640);
    std::filesystem::create_hard_link(Path("out.dat"), Path("also.dat"));
    // What the run's rows are, from a run to a new file.
    const apptest::ProgramRun reference = Run({Path("big.raw"), Path("reference.dat"), Path("NMBP0417.tdf")});
    ASSERT_EQ(reference.exit_code, 0) << reference.err;
    rows_ = apptest::ReadFile(Path("reference.dat"));
  }
  std::vector<std::string> Arguments() const {
    return {Path("big.raw"), Path("out.dat"), Path("NMBP0417.tdf"), "-ow=yes", "-cl=" + Path("run.log")};
  }
  // The previous file's first bytes are the rows': the copy is under way,
  // or over.
  bool CopyBegun() const {
    char head[32] = {};
    const int fd = ::open(Path("also.dat").c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t n = fd < 0 ? 0 : ::read(fd, head, sizeof head);
    if (fd >= 0) ::close(fd);
    return n > 0 && kPrevious.compare(0, static_cast<std::size_t>(n), head, static_cast<std::size_t>(n)) != 0;
  }
  std::string rows_;
};

TEST_F(CopiedOutputRun, AStopDuringTheCopyLetsItFinishAndTheStatusIsTheSummarys) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    apptest::WriteFile(Path("out.dat"), kPrevious);  // both names
    std::filesystem::remove(Path("run.log"));
    apptest::ProgramOptions options;
    options.signal = signal;
    options.signal_when = [&] { return CopyBegun(); };
    const apptest::ProgramRun run = Run(Arguments(), options);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string log = apptest::ReadFile(Path("run.log"));
    EXPECT_NE(log.find("> Conversion complete.\r\n"), std::string::npos) << log.substr(log.size() > 400 ? log.size() - 400 : 0);
    EXPECT_TRUE(apptest::ReadFile(Path("out.dat")) == rows_);
    EXPECT_TRUE(apptest::ReadFile(Path("also.dat")) == rows_);
    EXPECT_TRUE(FilesNamed(folder_.path(), "out.dat.").empty());
    EXPECT_TRUE(FilesNamed(folder_.path(), ".out.dat.").empty());
  }
}

TEST_F(CopiedOutputRun, AKillDuringTheCopyLeavesEveryRowUnderAVisibleNameNoLaterRunRemoves) {
  apptest::ProgramOptions options;
  options.signal = SIGKILL;
  options.signal_when = [&] { return CopyBegun(); };
  const apptest::ProgramRun killed = Run(Arguments(), options);
  ASSERT_EQ(killed.exit_code, -1) << killed.err;
  const auto kept = FilesNamed(folder_.path(), "out.dat.briven-");
  RecordProperty("KilledDuringTheCopy", kept.empty() ? "no" : "yes");
  if (kept.empty()) {
    // The kill came once the copy was on the disk.
    EXPECT_TRUE(apptest::ReadFile(Path("out.dat")) == rows_);
  } else {
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].second == rows_) << kept[0].first << " holds " << kept[0].second.size() << " bytes";
    EXPECT_EQ(ModeOf(kept[0].first), 0640u);
  }
  // Another run on the same output clears what runs that are gone left
  // behind, never the rows.
  const apptest::ProgramRun later = Run({Path("binary_cast.raw"), Path("out.dat"), Path("NMBP0417.tdf"), "-ow=yes"});
  EXPECT_EQ(later.exit_code, 0) << later.err;
  EXPECT_EQ(FilesNamed(folder_.path(), "out.dat.briven-"), kept);
  EXPECT_TRUE(FilesNamed(folder_.path(), ".out.dat.").empty());
}

TEST_F(ReplacedOutputRun, AFileMovedOntoTheOutputsNameDuringTheRunIsKept) {
  ASSERT_EQ(apptest::GenerateLog("fixed", 10, Path("big.raw")), 0);
  const std::string theirs = "another program's file\n";
  apptest::ProgramOptions options;
  options.pause_when = [&] { return HasFileNamed(folder_.path(), ".out.dat.briven-", 1u << 20); };
  options.while_paused = [&] {
    apptest::WriteFile(Path("other.txt"), theirs);
    std::filesystem::rename(Path("other.txt"), Path("out.dat"));
  };
  const apptest::ProgramRun run = Run({Path("big.raw"), Path("out.dat"), Path("NMBP0417.tdf"), "-ow=yes"}, options);
  ASSERT_TRUE(run.paused);
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_EQ(apptest::ReadFile(Path("out.dat")), theirs);
  const auto kept = FilesNamed(folder_.path(), "out.dat.briven-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].second.rfind("SN\tFRAME(COUNTER)\tPRES", 0), 0u);
  EXPECT_NE(run.err.find("briven: A file named \"" + Path("out.dat") +
                         "\" was made while the conversion ran; it is kept as it was, and the rows of this "
                         "conversion are in \"" + kept[0].first + "\".\n"),
            std::string::npos)
      << run.err;
}

// A small file system of its own (tmpfs), where only root may mount one.
class SmallDisk {
 public:
  SmallDisk(const std::string& path, const char* size) : path_(path) {
    std::filesystem::create_directory(path);
    mounted_ = ::mount("tmpfs", path.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

TEST_F(ReplacedOutputRun, AFullDiskKeepsThePreviousFileOfTwoNamesAndSaysWhereTheRowsAre) {
  ASSERT_EQ(apptest::GenerateLog("fixed", 1, Path("small.raw")), 0);
  const apptest::ProgramRun reference = Run({Path("small.raw"), Path("reference.dat"), Path("NMBP0417.tdf")});
  ASSERT_EQ(reference.exit_code, 0) << reference.err;
  const std::string rows = apptest::ReadFile(Path("reference.dat"));
  // Room for the previous file and the rows, not for the rows twice.
  const std::string previous(rows.size() / 2, 'p');
  constexpr std::size_t kRoom = 3584u << 10;
  SmallDisk disk(Path("disk"), "3584k");
  if (!disk.Mounted()) GTEST_SKIP() << "no file system can be mounted here (root only)";
  ASSERT_LT(previous.size() + rows.size() + (256u << 10), kRoom);
  ASSERT_GT(2 * rows.size(), kRoom + (256u << 10));
  apptest::WriteFile(Path("disk/out.dat"), previous);
  ::chmod(Path("disk/out.dat").c_str(), 0640);
  std::filesystem::create_hard_link(Path("disk/out.dat"), Path("disk/also.dat"));
  const apptest::ProgramRun run =
      Run({Path("small.raw"), Path("disk/out.dat"), Path("NMBP0417.tdf"), "-ow=yes", "-cl=" + Path("run.log")});
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_TRUE(apptest::ReadFile(Path("disk/out.dat")) == previous);
  EXPECT_TRUE(apptest::ReadFile(Path("disk/also.dat")) == previous);
  const auto kept = FilesNamed(Path("disk"), "out.dat.briven-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0].second == rows);
  EXPECT_EQ(ModeOf(kept[0].first), 0640u);
  EXPECT_TRUE(FilesNamed(Path("disk"), ".").empty());
  EXPECT_NE(run.err.find("briven: An error occured writing to the output file. The disk is full.\n"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("briven: The previous output file \"" + Path("disk/out.dat") +
                         "\" is kept as it was; the rows of this conversion are in \"" + kept[0].first + "\".\n"),
            std::string::npos)
      << run.err;
}

// A FUSE mount of a folder (bindfs): a file system that renames without
// RENAME_NOREPLACE, where a file's second name may show an older size.
class FuseMount {
 public:
  FuseMount(const std::string& source, const std::string& mount) : mount_(mount) {
    std::filesystem::create_directory(mount);
    if (::access("/dev/fuse", R_OK | W_OK) != 0 || std::system("command -v bindfs >/dev/null 2>&1") != 0) return;
    mounted_ = std::system(("bindfs '" + source + "' '" + mount + "' >/dev/null 2>&1").c_str()) == 0;
  }
  ~FuseMount() {
    if (mounted_) std::system(("fusermount -u '" + mount_ + "' >/dev/null 2>&1").c_str());
  }
  bool Mounted() const { return mounted_; }

 private:
  std::string mount_;
  bool mounted_ = false;
};

TEST_F(ReplacedOutputRun, OnAFuseFileSystemAFileOfTwoNamesTakesEveryRow) {
  const apptest::ProgramRun reference = Run({Path("binary_cast.raw"), Path("reference.dat"), Path("NMBP0417.tdf")});
  ASSERT_EQ(reference.exit_code, 0) << reference.err;
  const std::string rows = apptest::ReadFile(Path("reference.dat"));
  std::filesystem::create_directory(Path("shared"));
  apptest::WriteFile(Path("shared/out.dat"), kPrevious);
  std::filesystem::create_hard_link(Path("shared/out.dat"), Path("shared/also.dat"));
  FuseMount mount(Path("shared"), Path("mounted"));
  if (!mount.Mounted()) GTEST_SKIP() << "no FUSE file system can be mounted here (/dev/fuse and bindfs)";
  const apptest::ProgramRun run =
      Run({Path("binary_cast.raw"), Path("mounted/out.dat"), Path("NMBP0417.tdf"), "-ow=yes"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(apptest::ReadFile(Path("shared/out.dat")), rows);
  EXPECT_EQ(apptest::ReadFile(Path("shared/also.dat")), rows);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Path("shared")))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"also.dat", "out.dat"}));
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
