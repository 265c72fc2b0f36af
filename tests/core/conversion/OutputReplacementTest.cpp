// Replacing an existing output: the previous file is never emptied, takes
// the new rows only when the writer closes with every write done, and stays
// byte for byte as it was when the run fails or is discarded; no temporary
// is left behind either way, and the new file keeps the old one's
// permissions. A new file takes its name only when the writer closes, and
// the temporaries of runs that are gone are cleared, never a live one's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>
#include <filesystem>
#include <vector>

#include "core/conversion/OutputPlace.h"
#include "core/conversion/OutputTemporaries.h"
#include "core/conversion/OutputTextFile.h"
#include "platform/sys/FileException.h"
#include "tests/core/conversion/ConversionTestSupport.h"
#include "tests/support/Unprivileged.h"

namespace {

using conversion_test::ReadFile;
using conversion_test::TempFolder;

const std::string kPrevious = "yesterday's rows\r\n";

std::vector<std::string> Entries(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

unsigned ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(OutputReplacementTest, ThePreviousFileStaysUntilTheWriterClosesWhole) {
  TempFolder folder;
  const std::string path = folder.Write("out.dat", kPrevious);
  ::chmod(path.c_str(), 0640);
  COutputTextFile file;
  ASSERT_EQ(file.Open(path), 0);
  ASSERT_EQ(file.WriteLine(std::string(COutputTextFile::kBufferSize, 'r') + "\n"), 0);  // reaches the disk
  // While the run lasts the old rows are all there, and the rows go to a
  // hidden temporary whose name says whose it is.
  EXPECT_EQ(ReadFile(path), kPrevious);
  const std::vector<std::string> during = Entries(folder);
  ASSERT_EQ(during.size(), 2u);
  EXPECT_EQ(during[0].rfind(".out.dat.briven-", 0), 0u) << during[0];
  EXPECT_EQ(file.GetFilePath(), path);
  EXPECT_EQ(file.Close(), 0);
  EXPECT_FALSE(file.KeptPrevious());
  EXPECT_EQ(ReadFile(path).size(), COutputTextFile::kBufferSize + 2);
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"out.dat"});
}

TEST(OutputReplacementTest, AFailedOrDiscardedRunKeepsThePreviousFileByteForByte) {
  struct Case {
    const char* name;
    bool refuse_writes;  // a file-size limit makes every write past it fail (EFBIG)
    bool discard;
  };
  for (const Case& c : {Case{"write fails", true, false}, Case{"run discarded", false, true},
                        Case{"write fails, then discarded", true, true}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string path = folder.Write("out.dat", kPrevious);
    COutputTextFile file;
    ASSERT_EQ(file.Open(path), 0);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    if (c.refuse_writes) small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const int cause = file.WriteLine(std::string(COutputTextFile::kBufferSize, 'x') + "\n");
    const int closed = c.discard ? file.Discard() : file.Close();
    ::setrlimit(RLIMIT_FSIZE, &old);
    // A buffer is written behind: its failure is told once, by the write
    // that handed it over or by the close that waited for it.
    if (c.refuse_writes && !c.discard) {
      EXPECT_EQ((cause != 0) + (closed != 0), 1) << cause << " " << closed;
    } else {
      EXPECT_EQ(cause, 0);
      EXPECT_EQ(closed, 0);
    }
    EXPECT_TRUE(file.KeptPrevious());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(ReadFile(path), kPrevious);
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"out.dat"});
  }
}

TEST(OutputReplacementTest, ALinkStaysALinkAndANewFileIsWrittenInPlace) {
  TempFolder folder;
  const std::string target = folder.Write("target.dat", kPrevious);
  std::filesystem::create_symlink(target, folder.Path("link.dat"));
  COutputTextFile file;
  ASSERT_EQ(file.Open(folder.Path("link.dat")), 0);
  ASSERT_EQ(file.WriteLine("new\n"), 0);
  ASSERT_EQ(file.Close(), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("link.dat")));
  EXPECT_EQ(ReadFile(target), "new\r\n");

  // No previous file: a discarded run leaves its rows (whole lines) under
  // the name as a closed one would.
  ASSERT_EQ(file.Open(folder.Path("fresh.dat")), 0);
  ASSERT_EQ(file.WriteLine(std::string(COutputTextFile::kBufferSize, 'f') + "\n"), 0);
  ASSERT_EQ(file.WriteLine("g\n"), 0);
  EXPECT_EQ(file.Discard(), 0);
  EXPECT_EQ(ReadFile(folder.Path("fresh.dat")), std::string(COutputTextFile::kBufferSize, 'f') + "\r\ng\r\n");
  EXPECT_FALSE(file.KeptPrevious());
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"fresh.dat", "link.dat", "target.dat"}));
}

TEST(OutputReplacementTest, AFileInUseOrWriteProtectedIsNotReplaced) {
  TempFolder folder;
  const std::string path = folder.Write("out.dat", kPrevious);
  COutputTextFile first, second;
  ASSERT_EQ(first.Open(path), 0);
  EXPECT_EQ(second.Open(path), sys::CFileException::sharingViolation);
  // Said as for a new output that another run is writing.
  EXPECT_EQ(second.GetOpenFailureDetail(), "Another run is writing this output file now.");
  first.Discard();
  EXPECT_EQ(testsupport::RunUnprivileged(folder.Path(), [&] {
              ::chmod(path.c_str(), 0444);
              return second.Open(path);
            }),
            sys::CFileException::accessDenied);
  EXPECT_EQ(ReadFile(path), kPrevious);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"out.dat"});
}

TEST(OutputReplacementTest, ANewFileHasItsNameOnlyOnceTheWriterCloses) {
  TempFolder folder;
  const std::string path = folder.Path("new.dat");
  const mode_t umask_before = ::umask(027);
  COutputTextFile file;
  ASSERT_EQ(file.Open(path), 0);
  ::umask(umask_before);
  ASSERT_EQ(file.WriteLine(std::string(COutputTextFile::kBufferSize, 'n') + "\n"), 0);  // reaches the disk
  const std::vector<std::string> during = Entries(folder);
  ASSERT_EQ(during.size(), 1u);
  EXPECT_TRUE(conversion::IsOutputTemporaryName(during[0], "new.dat")) << during[0];
  EXPECT_EQ(file.Close(), 0);
  EXPECT_FALSE(file.KeptPrevious());
  EXPECT_EQ(ReadFile(path).size(), COutputTextFile::kBufferSize + 2);
  // A new file's permissions, as the umask gives them.
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"new.dat"});
}

// A file written at `drawn` that then takes the name the program gives the
// temporary of `output` with its inode, as a run makes it.
std::string ProgramTemporary(const TempFolder& folder, const std::string& output, const std::string& drawn,
                             const std::string& text) {
  const std::string path = folder.Write(drawn, text);
  struct stat st {};
  ::stat(path.c_str(), &st);
  const std::string named = folder.Path(conversion::OutputTemporaryName(output, st.st_ino));
  std::filesystem::rename(path, named);
  return named;
}

TEST(OutputReplacementTest, TemporariesNobodyHoldsAreClearedAndAHeldOneRefusesTheOutput) {
  TempFolder folder;
  const std::string left = ProgramTemporary(folder, "out.dat", "gone", "rows of a killed run");
  const std::string held = ProgramTemporary(folder, "out.dat", "live", "rows of a live run");
  // Names that only look alike are never touched, nor a user's file with
  // a temporary's very shape that the program did not make.
  folder.Write(".out.dat.briven-toolong", "x");
  folder.Write(".out.dat.briven-MyFile", "the user's notes");
  folder.Write(".other.dat.briven-Gone02", "x");
  folder.Write("out.dat.briven-Gone03", "x");
  const int holder = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
  COutputTextFile file;
  EXPECT_EQ(file.Open(folder.Path("out.dat")), sys::CFileException::sharingViolation);
  // The refusal names the file that holds the lock, and whose it is.
  EXPECT_EQ(file.GetOpenFailureDetail(), "Another run is writing this output file now: it holds the file \"" + held +
                                             "\" (owner " + ::getpwuid(::geteuid())->pw_name + ").");
  EXPECT_EQ(ReadFile(held), "rows of a live run");
  EXPECT_FALSE(std::filesystem::exists(left));
  ::close(holder);
  ASSERT_EQ(file.Open(folder.Path("out.dat")), 0);
  ASSERT_EQ(file.WriteLine("new\n"), 0);
  ASSERT_EQ(file.Close(), 0);
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{".other.dat.briven-Gone02", ".out.dat.briven-MyFile",
                                                        ".out.dat.briven-toolong", "out.dat", "out.dat.briven-Gone03"}));
  EXPECT_EQ(ReadFile(folder.Path(".out.dat.briven-MyFile")), "the user's notes");
  EXPECT_EQ(ReadFile(folder.Path("out.dat")), "new\r\n");
}

TEST(OutputReplacementTest, ANewOutputTakesItsNameOnlyIfNothingTookItMeanwhile) {
  TempFolder folder;
  const std::string path = folder.Path("new.dat");
  COutputTextFile file;
  ASSERT_EQ(file.Open(path), 0);
  ASSERT_EQ(file.WriteLine("rows\n"), 0);
  folder.Write("new.dat", "precious\n");
  EXPECT_EQ(file.Close(), 0);
  EXPECT_TRUE(file.NameTakenDuringRun());
  EXPECT_EQ(ReadFile(path), "precious\n");
  // The rows stay under a visible name beside it, which no later run
  // takes for a temporary of its own.
  const std::string kept = file.KeptRowsPath();
  EXPECT_EQ(kept.rfind(folder.Path("new.dat.briven-"), 0), 0u) << kept;
  EXPECT_EQ(ReadFile(kept), "rows\r\n");
  // A later close with nothing open (a run that never got to its output)
  // tells nothing of this run's end.
  EXPECT_EQ(file.Close(), 0);
  EXPECT_FALSE(file.NameTakenDuringRun());
  EXPECT_EQ(file.KeptRowsPath(), "");
  ASSERT_EQ(file.Open(path), 0);
  file.Discard();
  EXPECT_EQ(ReadFile(kept), "rows\r\n");
}

// Sets or clears the immutable flag, which refuses a rename over the file
// even to root; false where the file system has no such flag.
bool SetImmutable(const std::string& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

TEST(OutputReplacementTest, ACommitThatFailsKeepsTheRowsAndSaysWhere) {
  {
    // Something the rename cannot replace took the output's place: a name
    // taken while the run lasted, kept as it is.
    TempFolder folder;
    const std::string path = folder.Write("out.dat", kPrevious);
    COutputTextFile file;
    ASSERT_EQ(file.Open(path), 0);
    ASSERT_EQ(file.WriteLine("rows\n"), 0);
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    folder.Write("out.dat/inside", "x");
    EXPECT_EQ(file.Close(), 0);
    EXPECT_TRUE(file.NameTakenDuringRun());
    ASSERT_FALSE(file.KeptRowsPath().empty());
    EXPECT_EQ(ReadFile(file.KeptRowsPath()), "rows\r\n");
    EXPECT_EQ(ReadFile(folder.Path("out.dat/inside")), "x");
  }
  // The previous file itself refuses the rename.
  TempFolder folder;
  const std::string path = folder.Write("out.dat", kPrevious);
  COutputTextFile file;
  ASSERT_EQ(file.Open(path), 0);
  ASSERT_EQ(file.WriteLine("rows\n"), 0);
  if (!SetImmutable(path, true)) GTEST_SKIP() << "no immutable flag here";
  const int closed = file.Close();
  SetImmutable(path, false);
  EXPECT_NE(closed, 0);
  EXPECT_FALSE(file.NameTakenDuringRun());
  EXPECT_TRUE(file.KeptPrevious());
  ASSERT_FALSE(file.KeptRowsPath().empty());
  EXPECT_EQ(ReadFile(file.KeptRowsPath()), "rows\r\n");
  EXPECT_EQ(ReadFile(path), kPrevious);
}

// An access list in the form the kernel keeps it: the owner rw, user
// `uid` rw, the group r, the mask rw, others nothing.
std::string AccessList(std::uint32_t uid) {
  std::string acl;
  auto put16 = [&acl](std::uint16_t v) { acl.append(reinterpret_cast<const char*>(&v), 2); };
  auto put32 = [&acl](std::uint32_t v) { acl.append(reinterpret_cast<const char*>(&v), 4); };
  put32(2);  // the format's version
  for (const auto& [tag, perm, id] : {std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>{0x01, 6, ~0u},
                                      {0x02, 6, uid},
                                      {0x04, 4, ~0u},
                                      {0x10, 6, ~0u},
                                      {0x20, 0, ~0u}}) {
    put16(tag);
    put16(perm);
    put32(id);
  }
  return acl;
}

std::string Attribute(const std::string& path, const char* name) {
  char value[256];
  const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
  return n < 0 ? std::string("none") : std::string(value, static_cast<std::size_t>(n));
}

TEST(OutputReplacementTest, AReplacedFileKeepsItsAttributesAccessListAndLinks) {
  TempFolder folder;
  const std::string path = folder.Write("out.dat", kPrevious);
  const std::string acl = AccessList(65534);
  ASSERT_EQ(::setxattr(path.c_str(), "user.instrument", "NMBP0417", 8, 0), 0) << std::strerror(errno);
  ASSERT_EQ(::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0)
      << std::strerror(errno);
  const std::string other_name = folder.Path("also.dat");
  const std::string linked = folder.Write("linked.dat", kPrevious);
  std::filesystem::create_hard_link(linked, other_name);
  for (const std::string& output : {path, linked}) {
    SCOPED_TRACE(output);
    COutputTextFile file;
    ASSERT_EQ(file.Open(output), 0);
    ASSERT_EQ(file.WriteLine("new\n"), 0);
    ASSERT_EQ(file.Close(), 0);
    EXPECT_EQ(ReadFile(output), "new\r\n");
  }
  EXPECT_EQ(Attribute(path, "user.instrument"), "NMBP0417");
  EXPECT_EQ(Attribute(path, "system.posix_acl_access"), acl);
  EXPECT_EQ(ModeOf(path), 0660u);  // the access list's mask is the group's
  // The file's other name shows the new rows: it is still one file.
  EXPECT_EQ(ReadFile(other_name), "new\r\n");
  EXPECT_TRUE(std::filesystem::equivalent(linked, other_name));
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"also.dat", "linked.dat", "out.dat"}));
}

TEST(OutputReplacementTest, ADescriptorTheShellOpenedIsWrittenWhereItStandsAndNeverCut) {
  TempFolder folder;
  const std::string path = folder.Write("acc.txt", "old\n");
  const int appended = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(appended, 0);
  const std::string named = "/proc/self/fd/" + std::to_string(appended);
  EXPECT_TRUE(conversion::IsWrittenWhereItStands(named));
  COutputTextFile file;
  ASSERT_EQ(file.Open(named), 0);
  ASSERT_EQ(file.WriteLine("rows\n"), 0);
  ASSERT_EQ(file.Close(), 0);
  EXPECT_EQ(ReadFile(path), "old\nrows\r\n");
  // A write the disk refuses there leaves what the file held, and what it
  // took: nothing of it is cut away.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 1000;
  ::setrlimit(RLIMIT_FSIZE, &small);
  ASSERT_EQ(file.Open(named), 0);
  const int cause = file.WriteLine(std::string(COutputTextFile::kBufferSize, 'x') + "\n");
  const int closed = file.Close();
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ((cause != 0) + (closed != 0), 1);
  const std::string held = ReadFile(path);
  EXPECT_EQ(held.rfind("old\nrows\r\n", 0), 0u);
  EXPECT_EQ(held.size(), 1000u);
  EXPECT_EQ(file.GetWrittenTag(), 0u);
  ::close(appended);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"acc.txt"});
}

TEST(OutputReplacementTest, TheDescriptorsAPathNames) {
  const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/";
  const struct {
    std::string path;
    int fd;
  } cases[] = {
      {"/dev/stdout", 1},       {"/dev/stderr", 2},          {"/dev/fd/5", 5},     {"/proc/self/fd/12", 12},
      {own + "3", 3},           {"/proc/thread-self/fd/4", 4}, {"/dev/stdout2", -1}, {"/dev/fd/", -1},
      {"/dev/fd/1x", -1},       {"/proc/1/fd/3", -1},        {"out.dat", -1},      {"/dev/null", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(conversion::NamedDescriptor(c.path), c.fd) << c.path;
}

}  // namespace
