// How a path is written: the decision for each kind of file (given its type
// and file system, so that a block device and the kernel's file systems are
// judged without one on the machine), and what real paths resolve to, the
// shell's streams recognised by the file they open, whatever the name.
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/conversion/OutputPlace.h"
#include "tests/support/TempFolder.h"

namespace {

using conversion::WriteWay;
using testsupport::TempFolder;

// A file system value for an ordinary disk; set beside the kernel's own file systems, it shows
// that the file type alone decides for those rows.
constexpr unsigned long kExt4 = 0xEF53;

// Gives each way a readable name so EXPECT_STREQ failures print it. The "?" after the switch
// covers a value outside the three enumerators.
const char* NameOf(WriteWay way) {
  switch (way) {
    case WriteWay::kThroughTemporary:
      return "through a temporary";
    case WriteWay::kInPlace:
      return "in place";
    case WriteWay::kInPlaceAsked:
      return "in place, asked";
  }
  return "?";
}

// The file type is weighed with the file system: on TMPFS_MAGIC a character device expects in
// place but a block device expects in place, asked.
TEST(OutputPlaceTest, EachKindOfFileHasItsWay) {
  const struct {
    const char* name;
    mode_t mode;
    unsigned long file_system;
    WriteWay way;
  } cases[] = {
      {"regular file", S_IFREG, kExt4, WriteWay::kThroughTemporary},
      {"regular file, file system unknown", S_IFREG, 0, WriteWay::kThroughTemporary},
      {"block device", S_IFBLK, kExt4, WriteWay::kInPlaceAsked},
      {"block device on devtmpfs", S_IFBLK, TMPFS_MAGIC, WriteWay::kInPlaceAsked},
      {"/proc file", S_IFREG, PROC_SUPER_MAGIC, WriteWay::kInPlaceAsked},
      {"/sys file", S_IFREG, SYSFS_MAGIC, WriteWay::kInPlaceAsked},
      {"cgroup file", S_IFREG, CGROUP2_SUPER_MAGIC, WriteWay::kInPlaceAsked},
      {"efivarfs file", S_IFREG, EFIVARFS_MAGIC, WriteWay::kInPlaceAsked},
      {"character device", S_IFCHR, TMPFS_MAGIC, WriteWay::kInPlace},
      {"named pipe", S_IFIFO, kExt4, WriteWay::kInPlace},
      {"socket", S_IFSOCK, kExt4, WriteWay::kInPlace},
  };
  // The streamed name labels whichever case fails.
  for (const auto& c : cases)
    EXPECT_STREQ(NameOf(conversion::WayForFile(c.mode, c.file_system)), NameOf(c.way)) << c.name;
}

// Holds a file as the process's stdout for the test's length, as a shell's
// ">> file" would have.
class StdoutAs {
 public:
  // stdout is duplicated first, so the destructor can put the original back once dup2 has replaced
  // it.
  explicit StdoutAs(const std::string& path) : saved_(::dup(STDOUT_FILENO)) {
    // Flushes stdio before the swap so that text buffered earlier does not land in the test file.
    std::fflush(stdout);
    // O_APPEND gives the descriptor the same open flags as the shell's ">>".
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
  }
  ~StdoutAs() {
    // Flushes anything printed during the test into the file before stdout is restored.
    std::fflush(stdout);
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
  }
  // Copying is refused because each copy would restore and close saved_ again.
  StdoutAs(const StdoutAs&) = delete;
  StdoutAs& operator=(const StdoutAs&) = delete;

 private:
  int saved_;
};

TEST(OutputPlaceTest, APathIsJudgedByTheFileItOpens) {
  TempFolder folder;
  const std::string acc = folder.Write("acc.txt", "old\n");
  const std::string other = folder.Write("other.txt", "other\n");
  namespace fs = std::filesystem;
  fs::create_symlink("/dev/stdout", folder / "so");
  fs::create_symlink("/proc/self/fd/1", folder / "fd1");
  // so2 reaches stdout only through a chain of two links.
  fs::create_symlink(folder / "so", folder / "so2");
  fs::create_symlink("/dev/stderr", folder / "se");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  const struct {
    std::string path;
    WriteWay way;
    int descriptor;
  } cases[] = {
      {acc, WriteWay::kInPlace, 1},
      {folder / "so", WriteWay::kInPlace, 1},
      {folder / "fd1", WriteWay::kInPlace, 1},
      {folder / "so2", WriteWay::kInPlace, 1},
      {"/dev/./stdout", WriteWay::kInPlace, 1},
      {"//dev/stdout", WriteWay::kInPlace, 1},
      {"/dev/fd/1", WriteWay::kInPlace, 1},
      {folder / "se", WriteWay::kInPlace, 2},
      {other, WriteWay::kThroughTemporary, -1},
      {folder / "new.txt", WriteWay::kThroughTemporary, -1},
      {folder / "pipe", WriteWay::kInPlace, -1},
      {"/proc/self/comm", WriteWay::kInPlaceAsked, -1},
      {"/proc/sys/kernel/hostname", WriteWay::kInPlaceAsked, -1},
  };
  // stdout is redirected before PlaceOf runs. acc then resolves to descriptor 1 and is written in
  // place, while other.txt still goes through a temporary.
  const StdoutAs shell_stdout(acc);
  for (const auto& c : cases) {
    const conversion::WritePlace place = conversion::PlaceOf(c.path);
    EXPECT_STREQ(NameOf(place.way), NameOf(c.way)) << c.path;
    // A descriptor of -1 marks a path that no standard stream has open, such as the pipe, which is
    // still written in place.
    EXPECT_EQ(place.descriptor, c.descriptor) << c.path;
  }
}

}  // namespace
