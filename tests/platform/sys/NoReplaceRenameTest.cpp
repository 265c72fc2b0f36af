// Naming a file or a folder without replacing what has the name, on file
// systems that lack the no-replace rename, hard links or both (FUSE file
// systems, SMB shares, simulated through the naming calls): a free name is
// taken and nothing is left beside it; a taken name is refused with EEXIST
// and what had it stays as it was.
#include "platform/sys/NoReplaceRename.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

using testsupport::ReadFile;
using testsupport::TempFolder;

// Every entry in the folder: a file with its bytes, a folder as "<folder>"
// followed by the names in it.
using Entries = std::map<std::string, std::string>;

Entries EntriesIn(const std::string& folder) {
  Entries entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory()) {
      std::string inside = "<folder>";
      for (const auto& [child, bytes] : EntriesIn(entry.path().string())) inside += " " + child + "=" + bytes;
      entries[name] = inside;
    } else {
      entries[name] = ReadFile(entry.path().string());
    }
  }
  return entries;
}

// A file system that answers the naming calls with the errors a row gives
// (0: the call does what the system's does), counting the renames made.
struct Refusals {
  int rename_no_replace = 0;
  int link = 0;
  int rename = 0;
};
Refusals refusals;
int renames_made = 0;

int Refuse(int os_error) {
  errno = os_error;
  return -1;
}
int FakeRenameNoReplace(const char* from, const char* to) {
  return refusals.rename_no_replace ? Refuse(refusals.rename_no_replace)
                                    : sys::NamingCalls::System().rename_no_replace(from, to);
}
int FakeLink(const char* from, const char* to) { return refusals.link ? Refuse(refusals.link) : ::link(from, to); }
int FakeRename(const char* from, const char* to) {
  ++renames_made;
  return refusals.rename ? Refuse(refusals.rename) : ::rename(from, to);
}

class FileSystemWithout {
 public:
  explicit FileSystemWithout(Refusals without)
      : previous_(sys::NamingCalls::Install({FakeRenameNoReplace, FakeLink, FakeRename})) {
    refusals = without;
    renames_made = 0;
  }
  ~FileSystemWithout() { sys::NamingCalls::Install(previous_); }
  FileSystemWithout(const FileSystemWithout&) = delete;
  FileSystemWithout& operator=(const FileSystemWithout&) = delete;

 private:
  sys::NamingCalls previous_;
};

struct FileSystemCase {
  const char* name;
  Refusals without;
  bool renames_over_a_claim;  // for a file; a folder always has no second link
};

void PrintTo(const FileSystemCase& c, std::ostream* os) { *os << c.name; }

class NoReplaceRenameTest : public testing::TestWithParam<FileSystemCase> {
 protected:
  void SetUp() override {
    folder_.Write("rows", "rows\n");
    folder_.Write("taken", "someone's\n");
    std::filesystem::create_directory(folder_.Path("dir"));
    folder_.Write("dir/inside", "kept\n");
    std::filesystem::create_directory(folder_.Path("taken-dir"));
    folder_.Write("taken-dir/theirs", "theirs\n");
  }

  TempFolder folder_;
};

TEST_P(NoReplaceRenameTest, ATakenNameIsRefusedAndAFreeOneTakenWithNothingLeftBeside) {
  const FileSystemCase& c = GetParam();
  FileSystemWithout file_system(c.without);
  const Entries before = EntriesIn(folder_.Path());
  EXPECT_EQ(sys::RenameOutputNoReplace(folder_.Path("rows"), folder_.Path("taken")), EEXIST);
  EXPECT_EQ(sys::RenameOutputNoReplace(folder_.Path("dir"), folder_.Path("taken-dir")), EEXIST);
  EXPECT_EQ(sys::RenameOutputNoReplace(folder_.Path("dir"), folder_.Path("taken")), EEXIST);
  EXPECT_EQ(sys::RenameOutputNoReplace(folder_.Path("rows"), folder_.Path("taken-dir")), EEXIST);
  EXPECT_EQ(renames_made, 0) << "a claim is never made over an entry that was there";
  EXPECT_EQ(EntriesIn(folder_.Path()), before);

  EXPECT_EQ(sys::RenameOutputNoReplace(folder_.Path("rows"), folder_.Path("free")), 0);
  EXPECT_EQ(renames_made > 0, c.renames_over_a_claim);
  EXPECT_EQ(sys::RenameOutputNoReplace(folder_.Path("dir"), folder_.Path("moved")), 0);
  EXPECT_EQ(EntriesIn(folder_.Path()), (Entries{{"free", "rows\n"},
                                                {"moved", "<folder> inside=kept\n"},
                                                {"taken", "someone's\n"},
                                                {"taken-dir", "<folder> theirs=theirs\n"}}));
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, NoReplaceRenameTest,
    testing::Values(FileSystemCase{"EveryCall", {}, false},
                    FileSystemCase{"NoRenameNoReplaceEINVAL", {EINVAL, 0, 0}, false},
                    FileSystemCase{"NoRenameNoReplaceENOSYS", {ENOSYS, 0, 0}, false},
                    FileSystemCase{"NeitherEINVALLinkEPERM", {EINVAL, EPERM, 0}, true},
                    FileSystemCase{"NeitherEOPNOTSUPP", {EOPNOTSUPP, EOPNOTSUPP, 0}, true}),
    [](const testing::TestParamInfo<FileSystemCase>& info) { return std::string(info.param.name); });

TEST(NoReplaceRenameClaimTest, AClaimedNameIsNeverAFileThatWasThere) {
  TempFolder folder;
  const std::string from = folder.Write("rows", "rows\n");
  const std::string to = folder.Write("taken", "someone's\n");
  FileSystemWithout file_system({EINVAL, EPERM, 0});
  EXPECT_EQ(sys::RenameOutputNoReplace(from, to), EEXIST);
  EXPECT_EQ(renames_made, 0);
  EXPECT_EQ(EntriesIn(folder.Path()), (Entries{{"rows", "rows\n"}, {"taken", "someone's\n"}}));
  // A name that is free is taken, and the claim leaves nothing behind.
  EXPECT_EQ(sys::RenameOutputNoReplace(from, folder.Path("free")), 0);
  EXPECT_EQ(EntriesIn(folder.Path()), (Entries{{"free", "rows\n"}, {"taken", "someone's\n"}}));
}

// The rename over the claim refused: the claim goes again, of either kind,
// and the entry keeps its name.
TEST(NoReplaceRenameClaimTest, ARefusedRenameTakesItsClaimBack) {
  TempFolder folder;
  folder.Write("rows", "rows\n");
  std::filesystem::create_directory(folder.Path("dir"));
  FileSystemWithout file_system({EINVAL, EPERM, EACCES});
  std::string refusal;
  EXPECT_EQ(sys::RenameOutputNoReplace(folder.Path("rows"), folder.Path("free"), &refusal), EACCES);
  EXPECT_EQ(refusal, "The file system of the folder \"" + folder.Path() +
                         "\" refused every way of giving a file a name without replacing another: a rename that "
                         "does not replace (Invalid argument), a second link (Operation not permitted), and a "
                         "rename over a name first made empty (Permission denied).");
  EXPECT_EQ(sys::RenameOutputNoReplace(folder.Path("dir"), folder.Path("free-dir")), EACCES);
  EXPECT_EQ(EntriesIn(folder.Path()), (Entries{{"dir", "<folder>"}, {"rows", "rows\n"}}));
}

}  // namespace
