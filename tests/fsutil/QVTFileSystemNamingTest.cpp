// Renaming and copying through the file-system utility on file systems that
// lack the no-replace rename, hard links or both (FUSE file systems, SMB
// shares; simulated through the platform's naming calls): a taken name is
// refused and what has it stays as it was, a free one is taken, and no
// claim or scratch file is left beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <string>

#include "QVTFileSystemTestFolder.h"
#include "fsutil/QVTFileSystem.h"
#include "platform/sys/NoReplaceRename.h"

namespace {

using fstest::Exists;
using fstest::ReadFile;
using fstest::WriteFile;

// Errors that the fake calls return instead of calling through: zero lets the real call run, any
// other value is set in errno with a result of -1.
struct Refusals {
  int rename_no_replace = 0;
  int link = 0;
};
// Shared with the fake calls below; SetUp resets both before each test.
Refusals refusals;
int renames_made = 0;

int Refuse(int os_error) {
  errno = os_error;
  return -1;
}
// Refuses with the chosen error, or forwards to the system's own no-replace rename from
// NamingCalls::System().
int FakeRenameNoReplace(const char* from, const char* to) {
  return refusals.rename_no_replace ? Refuse(refusals.rename_no_replace)
                                    : sys::NamingCalls::System().rename_no_replace(from, to);
}
int FakeLink(const char* from, const char* to) { return refusals.link ? Refuse(refusals.link) : ::link(from, to); }
// Counts each plain rename, the kind that can replace its target, so tests can see whether one was
// used.
int FakeRename(const char* from, const char* to) {
  ++renames_made;
  return ::rename(from, to);
}

struct FileSystemCase {
  const char* name;
  Refusals without;
  bool renames_over_a_claim;  // for a file; a folder has no second link
};

void PrintTo(const FileSystemCase& c, std::ostream* os) { *os << c.name; }

class QVTFileSystemNaming : public testing::TestWithParam<FileSystemCase> {
 protected:
  void SetUp() override {
    // Installs the fakes and keeps the calls they replace, so that TearDown can put them back for
    // later tests.
    previous_ = sys::NamingCalls::Install({FakeRenameNoReplace, FakeLink, FakeRename});
    // Read per case, so each parameter decides which calls the fakes refuse.
    refusals = GetParam().without;
    renames_made = 0;
    WriteFile(dir_ / "source.raw", "0123456789");
    WriteFile(dir_ / "other.raw", "user data");
    ::mkdir((dir_ / "folder").c_str(), 0777);
    ::mkdir((dir_ / "taken").c_str(), 0777);
    WriteFile(dir_ / "taken/theirs", "theirs");
  }
  void TearDown() override { sys::NamingCalls::Install(previous_); }

  std::size_t EntriesIn(const std::string& folder) const {
    return QVTFileSystem::GetFileList(folder + "/*", QVTFileSystem::kMaskAll, false).size();
  }

  fstest::TempFolder dir_;
  sys::NamingCalls previous_{};
};

TEST_P(QVTFileSystemNaming, TakenNamesAreRefusedAndFreeOnesTaken) {
  EXPECT_FALSE(QVTFileSystem::RenameFile(dir_ / "source.raw", dir_ / "other.raw"));
  EXPECT_FALSE(QVTFileSystem::CopyFile(dir_ / "source.raw", dir_ / "other.raw"));
  EXPECT_FALSE(QVTFileSystem::RenameDirectory(dir_ / "folder", dir_ / "taken"));
  EXPECT_EQ(ReadFile(dir_ / "other.raw"), "user data");
  EXPECT_EQ(ReadFile(dir_ / "taken/theirs"), "theirs");
  // No plain rename ran during the refused calls, so none could have replaced a taken name.
  EXPECT_EQ(renames_made, 0);
  // Four entries (source.raw, other.raw, folder and taken), so no claim or scratch file stayed in
  // the root.
  EXPECT_EQ(EntriesIn(dir_.path()), 4u);

  EXPECT_TRUE(QVTFileSystem::CopyFile(dir_ / "source.raw", dir_ / "folder/copy.raw"));
  EXPECT_EQ(ReadFile(dir_ / "folder/copy.raw"), "0123456789");
  EXPECT_EQ(EntriesIn(dir_ / "folder"), 1u) << "no scratch file or claim left";
  EXPECT_TRUE(QVTFileSystem::RenameFile(dir_ / "source.raw", dir_ / "new.raw"));
  // A plain rename is used only in the cases where the no-replace rename and link are both
  // refused, as the case's flag says.
  EXPECT_EQ(renames_made > 0, GetParam().renames_over_a_claim);
  EXPECT_FALSE(Exists(dir_ / "source.raw"));
  EXPECT_EQ(ReadFile(dir_ / "new.raw"), "0123456789");
  EXPECT_TRUE(QVTFileSystem::RenameDirectory(dir_ / "folder/", dir_ / "moved"));
  EXPECT_EQ(ReadFile(dir_ / "moved/copy.raw"), "0123456789");
  EXPECT_FALSE(Exists(dir_ / "folder"));
  // Four again (new.raw, other.raw, moved and taken): the renames left nothing extra behind.
  EXPECT_EQ(EntriesIn(dir_.path()), 4u);
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, QVTFileSystemNaming,
    testing::Values(FileSystemCase{"EveryCall", {}, false},
                    FileSystemCase{"NoRenameNoReplace", {EINVAL, 0}, false},
                    FileSystemCase{"NoRenameNoReplaceNoLink", {EINVAL, EPERM}, true},
                    FileSystemCase{"NeitherEOPNOTSUPP", {EOPNOTSUPP, EOPNOTSUPP}, true}),
    [](const testing::TestParamInfo<FileSystemCase>& info) { return std::string(info.param.name); });

}  // namespace
