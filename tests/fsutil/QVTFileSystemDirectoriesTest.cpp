/*
 * Checks folder creation, the writability probe and the current folder of the file-system utility
 * against real temporary folders. MakeDirectory is held to making one level and MakePath to making
 * every level. IsReadOnly must leave a folder's contents as they were. A fixture puts the
 * process's current folder back after each test, because ChangeDirectory changes state that every
 * later test in the process shares.
 */
#include "fsutil/QVTFileSystem.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "QVTFileSystemTestFolder.h"
#include "tests/support/Unprivileged.h"
#include "fsutil/QVTFileSystemPosix.h"

namespace {

using fstest::Exists;
using fstest::ReadFile;
using fstest::WriteFile;

// Only the last level may be new: a missing parent, a folder that already exists and an empty path
// each give false.
TEST(QVTFileSystemDirectories, MakeDirectoryCreatesOneLevelOnly) {
  fstest::TempFolder dir;
  EXPECT_TRUE(QVTFileSystem::MakeDirectory(dir / "one"));
  EXPECT_FALSE(QVTFileSystem::MakeDirectory(dir / "one")) << "already there";
  EXPECT_FALSE(QVTFileSystem::MakeDirectory(dir / "two/three"));
  EXPECT_FALSE(QVTFileSystem::MakeDirectory(""));
  EXPECT_TRUE(QVTFileSystem::DirectoryExists(dir / "one"));
}

TEST(QVTFileSystemDirectories, MakePathCreatesEveryLevel) {
  fstest::TempFolder dir;
  WriteFile(dir / "file", "x");
  // The cases run in order against one folder, so the second a/b/c finds the first already made
  // and must still report success.
  const struct {
    std::string path;
    bool made;
  } cases[] = {
      {dir / "a/b/c", true},
      {dir / "a/b/c", true},  // a folder that is there already is no failure
      {dir / "a//d/e/", true},
      {dir / "run:1/x", true},
      {dir / "file/sub", false},  // a file stands in the way
      {dir / "file", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QVTFileSystem::MakePath(c.path), c.made) << c.path;
    if (c.made) {
      EXPECT_TRUE(QVTFileSystem::DirectoryExists(c.path)) << c.path;
    }
  }
  // The file that blocked two cases must come out with its text, so MakePath never replaced it
  // with a folder.
  EXPECT_EQ(ReadFile(dir / "file"), "x");
}

// The probe must never touch a user's file, whatever its name, nor leave
// a file of its own behind.
TEST(QVTFileSystemDirectories, ReadOnlyProbeLeavesTheFolderAsItWas) {
  fstest::TempFolder dir;
  WriteFile(dir / "xxxxtest.999", "the user's own data");
  // With a trailing slash the answer is the same, so the probe does not depend on how the folder
  // name ends.
  EXPECT_FALSE(QVTFileSystem::IsReadOnly(dir.path()));
  EXPECT_FALSE(QVTFileSystem::IsReadOnly(dir.path() + "/"));
  EXPECT_EQ(ReadFile(dir / "xxxxtest.999"), "the user's own data");
  // The listing must hold only the user's file, so nothing the probe wrote is left in the folder.
  EXPECT_EQ(QVTFileSystem::GetFileList(dir / "*", QVTFileSystem::kMaskAll, false),
            (QVTFileSystem::StringList{dir / "xxxxtest.999"}));
  // A missing path counts as read-only, since nothing can be written into it.
  EXPECT_TRUE(QVTFileSystem::IsReadOnly(dir / "missing"));
  // Not writable even for the super-user.
  EXPECT_TRUE(QVTFileSystem::IsReadOnly("/proc"));
  // Mode 0555 only holds back a process without privileges, so the check runs through
  // AsUnprivileged; the mode goes back to 0755 before the result is returned.
  EXPECT_TRUE(testsupport::AsUnprivileged(dir.path(), [&] {
    ::chmod(dir.path().c_str(), 0555);
    const bool read_only = QVTFileSystem::IsReadOnly(dir.path());
    ::chmod(dir.path().c_str(), 0755);
    return read_only;
  }));
}

class QVTFileSystemCurrentDirectory : public ::testing::Test {
 protected:
  void TearDown() override { ASSERT_EQ(::chdir(before_.c_str()), 0); }
  // Initialised when the fixture is built, before the test body changes folder, so TearDown can
  // always return to it.
  const std::string before_ = fsposix::CurrentDirectory();
};

TEST_F(QVTFileSystemCurrentDirectory, ChangeAndReadBack) {
  fstest::TempFolder dir;
  // The system names the current folder without links.
  char* resolved = ::realpath(dir.path().c_str(), nullptr);
  ASSERT_NE(resolved, nullptr);
  const std::string real = resolved;
  // The text is copied into real before the buffer that realpath allocated is freed.
  std::free(resolved);
  ASSERT_TRUE(QVTFileSystem::ChangeDirectory(dir.path()));
  EXPECT_EQ(QVTFileSystem::GetCurrentDirectory(), real);
  // Asking for the folder of the root gives the same answer as asking with no argument.
  EXPECT_EQ(QVTFileSystem::GetCurrentDirectory("/"), real);
  // Reading another drive's folder neither answers nor moves us.
  EXPECT_EQ(QVTFileSystem::GetCurrentDirectory("d:\\"), "");
  EXPECT_EQ(fsposix::CurrentDirectory(), real);
  // Failed changes, to a missing folder or to an empty path, leave the current folder where it
  // was, which the last check confirms.
  EXPECT_FALSE(QVTFileSystem::ChangeDirectory(dir / "missing"));
  EXPECT_FALSE(QVTFileSystem::ChangeDirectory(""));
  EXPECT_EQ(fsposix::CurrentDirectory(), real);
}

}  // namespace
