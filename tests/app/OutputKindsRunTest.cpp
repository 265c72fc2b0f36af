// The program writing each kind of output a user's script may name: every
// case says which file receives the rows and how, and every other file in
// the folder, inputs included, must keep every byte (a link its target).
// A descriptor the shell opened (by whatever name, links included), a
// character device or a pipe is written where it stands, never replaced or
// emptied and never asked about; a block device or a kernel file is asked
// about as an existing file and written where it stands only with -ow=yes;
// a regular file goes through a temporary, and a name the run cannot give
// its rows keeps them under another, told on stderr. The conversion log
// goes by the same rules.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/AppTestFolder.h"
#include "tests/app/GeneratedLog.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/ProgramRunFixture.h"

namespace {

namespace fs = std::filesystem;

const std::string kPrevious = "SN\tyesterday's results\r\n0417\t1\t2\r\n";
const std::string kHeader = "SN\tFRAME(COUNTER)\tPRES";
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// A file's bytes read at once, not a character at a time: some are large.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(fs::file_size(path)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// Every byte of a file in a few words: its size and a 64-bit hash of all
// its bytes (the library's, which a sanitizer build does not slow down).
std::string Fingerprint(const std::string& path) {
  const std::string bytes = ReadWhole(path);
  return std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>{}(bytes));
}

// What the folder holds: each file's bytes, each link's target, each FIFO.
using Snapshot = std::map<std::string, std::string>;

Snapshot Take(const std::string& folder) {
  Snapshot snapshot;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Lexically: a link is named as itself, not as what it points at.
    const std::string name = entry.path().lexically_relative(folder).string();
    // The program's own settings, kept in the test's folder, are not the
    // user's files.
    if (name.rfind("config", 0) == 0) continue;
    if (entry.is_symlink())
      snapshot[name] = "link to " + fs::read_symlink(entry.path()).string();
    else if (entry.is_fifo())
      snapshot[name] = "fifo";
    else if (entry.is_regular_file())
      snapshot[name] = Fingerprint(entry.path().string());
  }
  return snapshot;
}

class OutputKindsRun : public apptest::ProgramRunTest {
 public:
  // For the cases' own steps.
  using apptest::ProgramRunTest::folder_;
  using apptest::ProgramRunTest::Path;

 protected:
  void SetUp() override {
    for (const char* name : {"binary_cast.raw", "NMBP0417.tdf"}) Example(name);
    const apptest::ProgramRun run = Run({Path("binary_cast.raw"), Path("reference.dat"), Path("NMBP0417.tdf")});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    reference_ = apptest::ReadFile(Path("reference.dat"));
    ASSERT_EQ(reference_.rfind(kHeader, 0), 0u);
    fs::remove(Path("reference.dat"));
  }

 public:
  // Names in folder (the test's own when empty) that begin with prefix.
  std::vector<std::string> Named(const std::string& prefix, const std::string& folder = "") const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.empty() ? folder_.path() : Path(folder))) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }

  std::string reference_;  // the rows of binary_cast.raw
};

// Run as nobody, where the test runs as root (CI does): a user who may
// write a shared file but not own it.
void RunAsNobody(std::vector<std::string>& arguments, apptest::ProgramOptions& options) {
  if (::geteuid() != 0) return;
  options.program = "/usr/bin/setpriv";
  const std::vector<std::string> prefix = {"--reuid=65534", "--regid=65534", "--clear-groups", BRIVEN_PROGRAM};
  arguments.insert(arguments.begin(), prefix.begin(), prefix.end());
}

// A loop device over an image file, for a block device the test may write;
// only root may make one. Detached when the case is done, or at the end.
class LoopDevice {
 public:
  static bool Possible() {
    return ::geteuid() == 0 && fs::exists("/dev/loop-control") && fs::exists("/usr/sbin/losetup");
  }
  ~LoopDevice() { Detach(); }
  // The device's path, or empty.
  std::string Attach(const std::string& image) {
    Detach();
    FILE* made = ::popen(("/usr/sbin/losetup -f --show '" + image + "' 2>/dev/null").c_str(), "r");
    if (made == nullptr) return {};
    char line[256] = {};
    const bool got = std::fgets(line, sizeof line, made) != nullptr;
    ::pclose(made);
    device_ = got ? std::string(line, std::strcspn(line, "\n")) : "";
    return device_;
  }
  void Detach() {
    if (!device_.empty()) std::system(("/usr/sbin/losetup -d '" + device_ + "'").c_str());
    device_.clear();
  }

 private:
  std::string device_;
};

// File systems mounted for a case, unmounted when it is done; only root may
// mount them.
class Mounts {
 public:
  static bool Possible() { return ::geteuid() == 0 && fs::exists("/usr/bin/mount"); }
  ~Mounts() { UnmountAll(); }
  // Runs `mount` with these arguments; the mount point is the last.
  bool Mount(const std::string& arguments, const std::string& point) {
    if (std::system(("/usr/bin/mount " + arguments + " '" + point + "'").c_str()) != 0) return false;
    // A remount is still the one mount.
    if (std::find(points_.begin(), points_.end(), point) == points_.end()) points_.push_back(point);
    return true;
  }
  void UnmountAll() {
    for (auto point = points_.rbegin(); point != points_.rend(); ++point)
      std::system(("/usr/bin/umount '" + *point + "'").c_str());
    points_.clear();
  }

 private:
  std::vector<std::string> points_;
};

// What a FIFO's reader finds there once the run is over.
std::string ReadAllAndClose(int fd) {
  std::string got;
  char chunk[4096];
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) got.append(chunk, static_cast<std::size_t>(n));
  ::close(fd);
  return got;
}

// The conversion log, as it follows what a file held before.
void ExpectLogAfter(const std::string& path, const std::string& previous) {
  const std::string text = apptest::ReadFile(path);
  EXPECT_EQ(text.rfind(previous, 0), 0u) << path << ": " << text.substr(0, 200);
  EXPECT_NE(text.find("> Begin instrument conversion.\r\n"), std::string::npos) << path << ": " << text;
  EXPECT_NE(text.find("> Conversion complete.\r\n\tFrames processed: 304"), std::string::npos) << path << ": " << text;
}

// Run with a host name of its own, where the test runs as root: a program
// that wrongly wrote the host name would change only that copy. (Any other
// user may not write it at all.)
void RunWithOwnHostName(std::vector<std::string>& arguments, apptest::ProgramOptions& options) {
  if (::geteuid() != 0) return;
  options.program = "/usr/bin/unshare";
  const std::vector<std::string> prefix = {"--uts", BRIVEN_PROGRAM};
  arguments.insert(arguments.begin(), prefix.begin(), prefix.end());
}

struct OutputKind {
  const char* name;
  std::function<void(OutputKindsRun&, apptest::ProgramOptions&)> setup;
  std::string output;                 // relative to the test's folder unless absolute
  std::vector<std::string> switches;  // after the three files
  // The files that receive the rows, after what each held before.
  std::map<std::string, std::string> written;
  int exit_code;
  std::string err_has;  // empty: stderr stays empty
  // A file the run leaves beside the others, by the start of its name,
  // whose bytes the case checks itself.
  std::string left_prefix;
  std::function<void(OutputKindsRun&, const apptest::ProgramRun&)> check;
  bool as_nobody = false;
  bool big_log = false;
  // Files that keep what they held before and continue with the
  // conversion log, after what each held.
  std::map<std::string, std::string> logged = {};
  // Whether the machine can make the case (a loop device needs root).
  std::function<bool()> possible = nullptr;
  // Names a kernel setting: run with a host name of its own.
  bool names_host_name = false;
};

TEST_F(OutputKindsRun, EachKindIsWrittenItsOwnWayAndEveryOtherFileKeepsEveryByte) {
  int fifo_reader = -1;
  const std::string long_name(256, 'n');
  LoopDevice loop;
  // Read, never written: the refusal is all these cases may show of a
  // kernel setting.
  const std::string hostname = apptest::ReadFile("/proc/sys/kernel/hostname");
  const auto hostname_kept = [&hostname](OutputKindsRun&, const apptest::ProgramRun&) {
    EXPECT_EQ(apptest::ReadFile("/proc/sys/kernel/hostname"), hostname);
  };
  const std::string disk_before(16384, 'z');
  const auto make_disk = [&loop, &disk_before](OutputKindsRun& t, apptest::ProgramOptions&) {
    apptest::WriteFile(t.Path("disk.img"), disk_before);
    const std::string device = loop.Attach(t.Path("disk.img"));
    ASSERT_FALSE(device.empty());
    // Named through a link, which must stay one.
    fs::create_symlink(device, t.Path("disk"));
  };
  const auto append_stdout = [](const std::string& target) {
    return [target](OutputKindsRun& t, apptest::ProgramOptions& o) {
      apptest::WriteFile(t.Path("acc.txt"), "old\n");
      o.stdout_append = t.Path("acc.txt");
      if (!target.empty()) fs::create_symlink(target, t.Path("so"));
    };
  };
  const auto append_stderr = [](OutputKindsRun& t, apptest::ProgramOptions& o) {
    apptest::WriteFile(t.Path("err.log"), "earlier lines\n");
    o.stderr_append = t.Path("err.log");
    fs::create_symlink("/dev/stderr", t.Path("se"));
  };
  const std::vector<OutputKind> kinds = {
      {"/dev/stdout appended to a file",
       [](OutputKindsRun& t, apptest::ProgramOptions& o) {
         apptest::WriteFile(t.Path("acc.txt"), "old\n");
         o.stdout_append = t.Path("acc.txt");
       },
       "/dev/stdout", {"-ow=yes"}, {{"acc.txt", "old\n"}}, 0, "", "", nullptr},
      {"/dev/null, never asked about", nullptr, "/dev/null", {}, {}, 0, "", "", nullptr},
      {"a FIFO, never asked about",
       [&fifo_reader](OutputKindsRun& t, apptest::ProgramOptions&) {
         ASSERT_EQ(::mkfifo(t.Path("pipe.dat").c_str(), 0600), 0);
         // Open before the run, so the program finds its reader; the
         // rows fit in the pipe and are read after it.
         fifo_reader = ::open(t.Path("pipe.dat").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
         ASSERT_GE(fifo_reader, 0);
       },
       "pipe.dat", {}, {}, 0, "", "",
       [&fifo_reader](OutputKindsRun& t, const apptest::ProgramRun&) {
         const std::string got = ReadAllAndClose(fifo_reader);
         EXPECT_EQ(got, t.reference_);
       }},
      {"a dangling link: a new file at its target",
       [](OutputKindsRun& t, apptest::ProgramOptions&) {
         fs::create_directory(t.Path("elsewhere"));
         fs::create_symlink("elsewhere/t.dat", t.Path("d.dat"));
       },
       "d.dat", {}, {{"elsewhere/t.dat", ""}}, 0, "", "", nullptr},
      {"a link to a file elsewhere: its target replaced",
       [](OutputKindsRun& t, apptest::ProgramOptions&) {
         fs::create_directory(t.Path("elsewhere"));
         apptest::WriteFile(t.Path("elsewhere/t.dat"), kPrevious);
         fs::create_symlink(t.Path("elsewhere/t.dat"), t.Path("l.dat"));
       },
       "l.dat", {"-ow=yes"}, {{"elsewhere/t.dat", ""}}, 0, "", "", nullptr},
      {"a name made during the run: the user's file stays, the rows go beside it",
       [](OutputKindsRun& t, apptest::ProgramOptions& o) {
         o.pause_when = [&t] { return !t.Named(".new.dat.briven-").empty(); };
         o.while_paused = [&t] { apptest::WriteFile(t.Path("new.dat"), "precious\n"); };
       },
       "new.dat", {}, {}, 1, "\" was made while the conversion ran; it is kept as it was, and the rows of this conversion are in \"",
       "new.dat.briven-",
       [](OutputKindsRun& t, const apptest::ProgramRun& run) {
         EXPECT_TRUE(run.paused);
         EXPECT_EQ(apptest::ReadFile(t.Path("new.dat")), "precious\n");
         const std::vector<std::string> kept = t.Named("new.dat.briven-");
         ASSERT_EQ(kept.size(), 1u);
         EXPECT_NE(run.err.find("briven: A file named \"" + t.Path("new.dat") +
                                "\" was made while the conversion ran; it is kept as it was, and the rows of this "
                                "conversion are in \"" + t.Path(kept[0]) + "\".\n"),
                   std::string::npos)
             << run.err;
         const std::string kept_rows = ReadWhole(t.Path(kept[0]));
         EXPECT_EQ(kept_rows.rfind(kHeader, 0), 0u);
         EXPECT_EQ(kept_rows.substr(kept_rows.size() - 2), "\r\n");
       },
       false, true},
      {"a file with two links: both names show the new rows",
       [](OutputKindsRun& t, apptest::ProgramOptions&) {
         apptest::WriteFile(t.Path("h1.dat"), kPrevious);
         fs::create_hard_link(t.Path("h1.dat"), t.Path("h2.dat"));
       },
       "h1.dat", {"-ow=yes"}, {{"h1.dat", ""}, {"h2.dat", ""}}, 0, "", "",
       [](OutputKindsRun& t, const apptest::ProgramRun&) {
         EXPECT_TRUE(fs::equivalent(t.Path("h1.dat"), t.Path("h2.dat")));
       }},
      {"a shared file of another owner: its owner, group and mode stay",
       [](OutputKindsRun& t, apptest::ProgramOptions&) {
         ASSERT_EQ(::chmod(t.folder_.path().c_str(), 0777), 0);
         fs::create_directory(t.Path("shared"));
         ASSERT_EQ(::chmod(t.Path("shared").c_str(), 0777), 0);
         apptest::WriteFile(t.Path("shared/s.dat"), kPrevious);
         if (::geteuid() == 0) {
           ASSERT_EQ(::chown(t.Path("shared/s.dat").c_str(), 0, kNoGroup), 0);
         }
         ASSERT_EQ(::chmod(t.Path("shared/s.dat").c_str(), ::geteuid() == 0 ? 0664 : 0666), 0);
       },
       "shared/s.dat", {"-ow=yes"}, {{"shared/s.dat", ""}}, 0, "-", "",
       [](OutputKindsRun& t, const apptest::ProgramRun&) {
         struct stat st {};
         ASSERT_EQ(::stat(t.Path("shared/s.dat").c_str(), &st), 0);
         if (::geteuid() == 0) {
           EXPECT_EQ(st.st_uid, 0u);
           EXPECT_EQ(st.st_gid, kNoGroup);
           EXPECT_EQ(st.st_mode & 07777, 0664u);
         }
         EXPECT_TRUE(t.Named(".s.dat.", "shared").empty());
       },
       true},
      {"an over-long name: refused before the conversion",
       nullptr, long_name, {}, {}, 1,
       "briven: An error occured opening the output file. All or part of the path is invalid. The name is longer "
       "than the file system takes (256 bytes where 255 are allowed).\nbriven: Conversion aborted.\n",
       "", nullptr},
      {"a user's file that looks like a temporary: kept",
       [](OutputKindsRun& t, apptest::ProgramOptions&) {
         apptest::WriteFile(t.Path(".notes.txt.briven-MyFile"), "my own notes\n");
       },
       "notes.txt", {}, {{"notes.txt", ""}}, 0, "", "", nullptr},
      {"a link to /dev/stdout appended to a file", append_stdout("/dev/stdout"), "so", {"-ow=yes"},
       {{"acc.txt", "old\n"}}, 0, "", "", nullptr},
      {"a link to /proc/self/fd/1 appended to a file", append_stdout("/proc/self/fd/1"), "so", {"-ow=yes"},
       {{"acc.txt", "old\n"}}, 0, "", "", nullptr},
      {"the file stdout appends to, by its own name", append_stdout(""), "acc.txt", {}, {{"acc.txt", "old\n"}}, 0, "",
       "", nullptr},
      {"a link to /dev/stderr appended to a file", append_stderr, "se", {"-ow=yes"}, {{"err.log", "earlier lines\n"}},
       0, "", "", nullptr},
      {"a block device, no -ow=yes: refused, never written", make_disk, "disk", {}, {}, 1,
       "briven: The output file \"", "", [&loop](OutputKindsRun&, const apptest::ProgramRun&) { loop.Detach(); },
       false, false, {}, LoopDevice::Possible},
      {"a block device, -ow=yes: written where it stands", make_disk, "disk", {"-ow=yes"}, {}, 0, "", "disk.img",
       [&loop, &disk_before](OutputKindsRun& t, const apptest::ProgramRun&) {
         loop.Detach();
         EXPECT_EQ(apptest::ReadFile(t.Path("disk.img")), t.reference_ + disk_before.substr(t.reference_.size()));
       },
       false, false, {}, LoopDevice::Possible},
      {"a kernel setting, no -ow=yes: refused, never written", nullptr, "/proc/sys/kernel/hostname", {}, {}, 1,
       "briven: The output file \"/proc/sys/kernel/hostname\" already exists. Do you wish to overwrite this file and "
       "continue the conversion?\nbriven: Conversion aborted.\n",
       "", hostname_kept, false, false, {}, nullptr, true},
      {"the run's own /proc/self/comm, no -ow=yes: refused", nullptr, "/proc/self/comm", {}, {}, 1,
       "briven: The output file \"/proc/self/comm\" already exists.", "", nullptr},
      {"the run's own /proc/self/comm, -ow=yes: written where it stands", nullptr, "/proc/self/comm", {"-ow=yes"}, {},
       0, "", "", nullptr},
      {"log: a link to /dev/stderr appended to a file", append_stderr, "out.dat", {"-cl=" + Path("se")},
       {{"out.dat", ""}}, 0, "", "", nullptr, false, false, {{"err.log", "earlier lines\n"}}},
      {"log: a link to /dev/stdout appended to a file", append_stdout("/dev/stdout"), "out.dat",
       {"-ow=yes", "-cl=" + Path("so")}, {{"out.dat", ""}}, 0, "", "", nullptr, false, false, {{"acc.txt", "old\n"}}},
      {"log: a link to /proc/self/fd/1 appended to a file", append_stdout("/proc/self/fd/1"), "out.dat",
       {"-cl=" + Path("so")}, {{"out.dat", ""}}, 0, "", "", nullptr, false, false, {{"acc.txt", "old\n"}}},
      {"log: a kernel setting, no -ow=yes: refused, never written", nullptr, "out.dat",
       {"-cl=/proc/sys/kernel/hostname"}, {{"out.dat", ""}}, 0,
       "briven: The conversion log file \"/proc/sys/kernel/hostname\" already exists; it is replaced only with -ow=yes "
       "or with Overwrite Prompt off. No conversion log file will be recorded.\n",
       "", hostname_kept, false, false, {}, nullptr, true},
      {"log: the run's own /proc/self/comm, no -ow=yes: refused", nullptr, "out.dat", {"-cl=/proc/self/comm"},
       {{"out.dat", ""}}, 0, "briven: The conversion log file \"/proc/self/comm\" already exists;", "", nullptr},
      {"log: the run's own /proc/self/comm, -ow=yes: written where it stands", nullptr, "out.dat",
       {"-ow=yes", "-cl=/proc/self/comm"}, {{"out.dat", ""}}, 0, "", "", nullptr},
      {"log: a block device, no -ow=yes: refused, never written", make_disk, "out.dat", {"-cl=" + Path("disk")},
       {{"out.dat", ""}}, 0, "briven: The conversion log file \"", "",
       [&loop](OutputKindsRun&, const apptest::ProgramRun&) { loop.Detach(); }, false, false, {},
       LoopDevice::Possible},
      {"log: /dev/null, never asked about", nullptr, "out.dat", {"-cl=/dev/null"}, {{"out.dat", ""}}, 0, "", "",
       nullptr},
      {"log: a FIFO, never asked about",
       [&fifo_reader](OutputKindsRun& t, apptest::ProgramOptions&) {
         ASSERT_EQ(::mkfifo(t.Path("log.pipe").c_str(), 0600), 0);
         fifo_reader = ::open(t.Path("log.pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
         ASSERT_GE(fifo_reader, 0);
       },
       "out.dat", {"-cl=" + Path("log.pipe")}, {{"out.dat", ""}}, 0, "", "",
       [&fifo_reader](OutputKindsRun&, const apptest::ProgramRun&) {
         const std::string got = ReadAllAndClose(fifo_reader);
         EXPECT_NE(got.find("> Begin instrument conversion.\r\n"), std::string::npos) << got;
         EXPECT_NE(got.find("> Conversion complete.\r\n"), std::string::npos) << got;
       }},
  };
  for (const OutputKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    if (kind.possible && !kind.possible()) {
      std::printf("[ SKIPPED  ] %s: not possible on this machine\n", kind.name);
      continue;
    }
    // The inputs of each case, and nothing else, are there before it.
    for (const auto& entry : fs::directory_iterator(folder_.path())) fs::remove_all(entry.path());
    for (const char* name : {"binary_cast.raw", "NMBP0417.tdf"}) Example(name);
    std::string log = Path("binary_cast.raw");
    if (kind.big_log) {
      log = Path("big.raw");
      // Long enough for the hook to find the run under way, short enough
      // to run to its end under a sanitizer.
      ASSERT_EQ(apptest::GenerateLog("fixed", 20, log), 0);
    }
    apptest::ProgramOptions options;
    if (kind.setup) kind.setup(*this, options);
    if (HasFatalFailure()) return;
    const Snapshot before = Take(folder_.path());
    const std::string output = kind.output[0] == '/' ? kind.output : Path(kind.output);
    std::vector<std::string> arguments = {log, output, Path("NMBP0417.tdf")};
    arguments.insert(arguments.end(), kind.switches.begin(), kind.switches.end());
    if (kind.as_nobody) RunAsNobody(arguments, options);
    if (kind.names_host_name) RunWithOwnHostName(arguments, options);
    const apptest::ProgramRun run = Run(arguments, options);
    EXPECT_EQ(run.exit_code, kind.exit_code) << run.err;
    if (kind.err_has.empty()) {
      EXPECT_EQ(run.err, "");
    } else if (kind.err_has != "-") {
      EXPECT_NE(run.err.find(kind.err_has), std::string::npos) << run.err;
    }
    if (kind.check) kind.check(*this, run);
    Snapshot after = Take(folder_.path());
    Snapshot expected = before;
    for (const auto& [name, previous] : kind.written) {
      EXPECT_EQ(apptest::ReadFile(Path(name)), previous + reference_) << name;
      after.erase(name);
      expected.erase(name);
    }
    for (const auto& [name, previous] : kind.logged) {
      ExpectLogAfter(Path(name), previous);
      after.erase(name);
      expected.erase(name);
    }
    if (!kind.left_prefix.empty())
      for (const std::string& name : Named(kind.left_prefix)) {
        after.erase(name);
        expected.erase(name);
      }
    if (kind.big_log) after.erase("new.dat");
    EXPECT_EQ(after, expected);
  }
}

struct HiddenReasonCase {
  const char* name;
  std::function<bool(OutputKindsRun&, Mounts&)> setup;  // false: cannot be made
  std::string err;
  bool rows_kept_beside;
};

// Where the cause's text would mislead ("could not be accessed" for a file
// system mounted read-only, "unspecified" for a name held by a mount), the
// system's reason follows it; the previous output stays as it was.
TEST_F(OutputKindsRun, TheSystemsReasonIsToldWhereTheCauseHidesIt) {
  if (!Mounts::Possible()) GTEST_SKIP() << "mounting needs root";
  const std::vector<HiddenReasonCase> cases = {
      {"a file on a file system mounted read-only",
       [](OutputKindsRun& t, Mounts& mounts) {
         fs::create_directory(t.Path("ro"));
         if (!mounts.Mount("-t tmpfs -o size=1m tmpfs", t.Path("ro"))) return false;
         apptest::WriteFile(t.Path("ro/out.dat"), kPrevious);
         return mounts.Mount("-o remount,ro", t.Path("ro"));
       },
       "briven: An error occured opening the output file. The file could not be accessed. The file cannot be written "
       "(Read-only file system).\nbriven: Conversion aborted.\n",
       false},
      {"a file with another bound over it",
       [](OutputKindsRun& t, Mounts& mounts) {
         fs::create_directory(t.Path("ro"));
         apptest::WriteFile(t.Path("ro/out.dat"), kPrevious);
         apptest::WriteFile(t.Path("other.txt"), "other\n");
         return mounts.Mount("--bind '" + t.Path("other.txt") + "'", t.Path("ro/out.dat"));
       },
       "briven: An error occured writing to the output file. An unspecified error occurred. The rows could not take "
       "the output file's name (Device or resource busy).\n",
       true},
  };
  for (const HiddenReasonCase& c : cases) {
    SCOPED_TRACE(c.name);
    Mounts mounts;
    fs::remove_all(Path("ro"));
    if (!c.setup(*this, mounts)) {
      std::printf("[ SKIPPED  ] %s: cannot be mounted here\n", c.name);
      continue;
    }
    const std::string seen_before = apptest::ReadFile(Path("ro/out.dat"));
    const apptest::ProgramRun run = Run({Path("binary_cast.raw"), Path("ro/out.dat"), Path("NMBP0417.tdf"), "-ow=yes"});
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    // What the name shows, and (a bound file gone) what it holds itself.
    EXPECT_EQ(apptest::ReadFile(Path("ro/out.dat")), seen_before);
    mounts.UnmountAll();
    if (fs::exists(Path("ro/out.dat"))) {
      EXPECT_EQ(apptest::ReadFile(Path("ro/out.dat")), kPrevious);
    }
    if (fs::exists(Path("other.txt"))) {
      EXPECT_EQ(apptest::ReadFile(Path("other.txt")), "other\n");
    }
    const std::vector<std::string> kept = Named("out.dat.briven-", "ro");
    EXPECT_EQ(kept.size(), c.rows_kept_beside ? 1u : 0u);
    if (!kept.empty()) {
      EXPECT_EQ(apptest::ReadFile(Path("ro/" + kept[0])), reference_);
    }
  }
}

TEST_F(OutputKindsRun, ALogOnStderrAddsToTheFileTheShellAppendsTo) {
  apptest::WriteFile(Path("err.log"), "earlier lines\n");
  apptest::ProgramOptions options;
  options.stderr_append = Path("err.log");
  const apptest::ProgramRun run =
      Run({Path("binary_cast.raw"), Path("out.dat"), Path("NMBP0417.tdf"), "-cl=/dev/stderr"}, options);
  EXPECT_EQ(run.exit_code, 0);
  const std::string err = apptest::ReadFile(Path("err.log"));
  EXPECT_EQ(err.rfind("earlier lines\n", 0), 0u) << err.substr(0, 200);
  EXPECT_NE(err.find("> Begin instrument conversion."), std::string::npos) << err;
  EXPECT_NE(err.find("> Conversion complete.\r\n\tFrames processed: 304"), std::string::npos) << err;
  EXPECT_EQ(apptest::ReadFile(Path("out.dat")), reference_);
}

TEST_F(OutputKindsRun, AKilledRunThroughADanglingLinkLeavesNoFileAtItsTarget) {
  fs::create_directory(Path("elsewhere"));
  fs::create_symlink("elsewhere/t.dat", Path("d.dat"));
  ASSERT_EQ(apptest::GenerateLog("fixed", 160, Path("big.raw")), 0);
  apptest::ProgramOptions options;
  options.signal = SIGKILL;
  options.signal_after_ms = 250;
  options.signal_when_exists = Path("run.log");
  const apptest::ProgramRun run =
      Run({Path("big.raw"), Path("d.dat"), Path("NMBP0417.tdf"), "-cl=" + Path("run.log")}, options);
  EXPECT_EQ(run.exit_code, -1);
  // Nothing at the target looks like a finished run; the rows were going
  // to a temporary beside it, which the next run there clears.
  EXPECT_FALSE(fs::exists(Path("elsewhere/t.dat")));
  EXPECT_EQ(Named(".t.dat.briven-", "elsewhere").size(), 1u);
  EXPECT_TRUE(fs::is_symlink(Path("d.dat")));
  const apptest::ProgramRun next = Run({Path("binary_cast.raw"), Path("d.dat"), Path("NMBP0417.tdf")});
  EXPECT_EQ(next.exit_code, 0) << next.err;
  EXPECT_EQ(apptest::ReadFile(Path("elsewhere/t.dat")), reference_);
  EXPECT_TRUE(Named(".t.dat.briven-", "elsewhere").empty());
}

TEST_F(OutputKindsRun, OverwritingWhileAnotherRunReplacesTheOutputSaysSo) {
  apptest::WriteFile(Path("out.dat"), kPrevious);
  ASSERT_EQ(apptest::GenerateLog("fixed", 20, Path("big.raw")), 0);
  apptest::ProgramOptions options;
  apptest::ProgramRun second;
  // The first run is held still while its temporary exists, and the
  // second one runs then.
  options.pause_when = [this] { return !Named(".out.dat.briven-").empty(); };
  options.while_paused = [&] {
    second = Run({Path("binary_cast.raw"), Path("out.dat"), Path("NMBP0417.tdf"), "-ow=yes"});
  };
  const apptest::ProgramRun first = Run({Path("big.raw"), Path("out.dat"), Path("NMBP0417.tdf"), "-ow=yes"}, options);
  ASSERT_TRUE(first.paused);
  EXPECT_EQ(first.exit_code, 0) << first.err;
  EXPECT_EQ(second.exit_code, 1);
  EXPECT_EQ(second.err,
            "briven: An error occured opening the output file. A sharing violation occured, or a shared region was "
            "locked. Another run is writing this output file now.\nbriven: Conversion aborted.\n");
}

}  // namespace
