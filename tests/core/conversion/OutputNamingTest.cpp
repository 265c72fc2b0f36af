// Naming an output and its temporaries on file systems that lack the
// no-replace rename, hard links or both (FUSE file systems, SMB shares):
// a new output, a replaced one and a name taken during the run behave as
// on a local disk, every other file in the folder stays as it was, and
// where the file system refuses every way the user is told what it refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "core/conversion/NoReplaceRename.h"
#include "core/conversion/OutputTemporaries.h"
#include "core/conversion/OutputTextFile.h"
#include "platform/sys/FileException.h"
#include "tests/core/conversion/ConversionTestSupport.h"

namespace {

using conversion_test::ReadFile;
using conversion_test::TempFolder;

using Files = std::map<std::string, std::string>;

// Every file in the folder with its bytes.
Files FilesIn(const TempFolder& folder) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    files[entry.path().filename().string()] = ReadFile(entry.path().string());
  return files;
}

// A file system that answers the naming calls with the errors a row gives
// (0: the call does what the system's does), counting the calls made.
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
                                    : conversion::NamingCalls::System().rename_no_replace(from, to);
}
int FakeLink(const char* from, const char* to) { return refusals.link ? Refuse(refusals.link) : ::link(from, to); }
int FakeRename(const char* from, const char* to) {
  ++renames_made;
  return refusals.rename ? Refuse(refusals.rename) : ::rename(from, to);
}

class FileSystemWithout {
 public:
  explicit FileSystemWithout(const Refusals& refused)
      : previous_(conversion::NamingCalls::Install({FakeRenameNoReplace, FakeLink, FakeRename})) {
    refusals = refused;
    renames_made = 0;
  }
  ~FileSystemWithout() { conversion::NamingCalls::Install(previous_); }
  FileSystemWithout(const FileSystemWithout&) = delete;
  FileSystemWithout& operator=(const FileSystemWithout&) = delete;

 private:
  conversion::NamingCalls previous_;
};

struct NamingCase {
  const char* name;
  Refusals refused;
  bool renames_over_a_claim;  // neither call is there: the name is claimed first
};

void PrintTo(const NamingCase& c, std::ostream* os) { *os << c.name; }

class OutputNamingTest : public testing::TestWithParam<NamingCase> {};

TEST_P(OutputNamingTest, ANewOutputAReplacedOneAndATakenNameAsOnALocalDisk) {
  const NamingCase& c = GetParam();
  TempFolder folder;
  folder.Write("notes.txt", "the user's notes\n");
  folder.Write("out.dat", "yesterday's rows\r\n");
  FileSystemWithout file_system(c.refused);
  COutputTextFile file;

  // A new output: its temporary carries the name a later run recognises.
  ASSERT_EQ(file.Open(folder.Path("new.dat")), 0) << file.GetOpenFailureDetail();
  ASSERT_EQ(file.WriteLine("new rows\n"), 0);
  Files during = FilesIn(folder);
  ASSERT_EQ(during.size(), 3u);
  const std::string temporary = during.begin()->first;
  EXPECT_TRUE(conversion::IsOutputTemporaryName(temporary, "new.dat")) << temporary;
  struct stat st {};
  ASSERT_EQ(::stat(folder.Path(temporary).c_str(), &st), 0);
  EXPECT_EQ(temporary, conversion::OutputTemporaryName("new.dat", st.st_ino));
  ASSERT_EQ(file.Close(), 0);
  EXPECT_FALSE(file.NameTakenDuringRun());

  // An existing output is replaced.
  ASSERT_EQ(file.Open(folder.Path("out.dat")), 0) << file.GetOpenFailureDetail();
  ASSERT_EQ(file.WriteLine("today's rows\n"), 0);
  ASSERT_EQ(file.Close(), 0);
  EXPECT_EQ(FilesIn(folder), (Files{{"new.dat", "new rows\r\n"},
                                    {"notes.txt", "the user's notes\n"},
                                    {"out.dat", "today's rows\r\n"}}));

  // A file that takes a new output's name during the run is kept, and the
  // rows are beside it.
  ASSERT_EQ(file.Open(folder.Path("late.dat")), 0) << file.GetOpenFailureDetail();
  ASSERT_EQ(file.WriteLine("late rows\n"), 0);
  folder.Write("late.dat", "made meanwhile\n");
  EXPECT_EQ(file.Close(), 0);
  EXPECT_TRUE(file.NameTakenDuringRun());
  const std::string kept = std::filesystem::path(file.KeptRowsPath()).filename().string();
  EXPECT_EQ(kept.rfind("late.dat.briven-", 0), 0u) << kept;
  EXPECT_EQ(FilesIn(folder), (Files{{kept, "late rows\r\n"},
                                    {"late.dat", "made meanwhile\n"},
                                    {"new.dat", "new rows\r\n"},
                                    {"notes.txt", "the user's notes\n"},
                                    {"out.dat", "today's rows\r\n"}}));
  EXPECT_EQ(renames_made > 0, c.renames_over_a_claim);
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, OutputNamingTest,
    testing::Values(NamingCase{"EveryCall", {}, false},
                    NamingCase{"NoRenameNoReplaceEINVAL", {EINVAL, 0, 0}, false},
                    NamingCase{"NoRenameNoReplaceENOSYS", {ENOSYS, 0, 0}, false},
                    NamingCase{"NoRenameNoReplaceEPERM", {EPERM, 0, 0}, false},
                    NamingCase{"NeitherEINVALLinkEPERM", {EINVAL, EPERM, 0}, true},
                    NamingCase{"NeitherENOSYSLinkENOSYS", {ENOSYS, ENOSYS, 0}, true},
                    NamingCase{"NeitherEPERMLinkEINVAL", {EPERM, EINVAL, 0}, true},
                    NamingCase{"NeitherEOPNOTSUPP", {EOPNOTSUPP, EOPNOTSUPP, 0}, true}),
    [](const testing::TestParamInfo<NamingCase>& info) { return std::string(info.param.name); });

TEST(OutputNamingRefusalTest, AFileSystemThatRefusesEveryWayIsToldInWordsAndLeavesNothing) {
  TempFolder folder;
  folder.Write("notes.txt", "the user's notes\n");
  folder.Write("out.dat", "yesterday's rows\r\n");
  FileSystemWithout file_system({EINVAL, EPERM, EACCES});
  for (const char* output : {"new.dat", "out.dat"}) {
    SCOPED_TRACE(output);
    COutputTextFile file;
    EXPECT_EQ(file.Open(folder.Path(output)), sys::CFileException::accessDenied);
    EXPECT_EQ(file.GetOpenFailureDetail(),
              "The file system of the folder \"" + folder.Path() +
                  "\" refused every way of giving a file a name without replacing another: a rename that does not "
                  "replace (Invalid argument), a second link (Operation not permitted), and a rename over a name "
                  "first made empty (Permission denied).");
    EXPECT_EQ(FilesIn(folder),
              (Files{{"notes.txt", "the user's notes\n"}, {"out.dat", "yesterday's rows\r\n"}}));
  }
}

// A file at `drawn` given the name a run gives the temporary of `output`
// with the file's inode, as a run that was then killed leaves it.
std::string LeftTemporary(const TempFolder& folder, const std::string& output, const std::string& drawn) {
  const std::string path = folder.Write(drawn, "rows of a killed run of " + output.substr(output.size() - 6));
  struct stat st {};
  ::stat(path.c_str(), &st);
  const std::string named = folder.Path(conversion::OutputTemporaryName(output, st.st_ino));
  std::filesystem::rename(path, named);
  return named;
}

TEST(OutputTemporaryNameTest, OutputsWhoseNamesBeginAlikeNeitherRefuseNorSweepEachOther) {
  TempFolder folder;
  // Alike in their first 245 bytes; the last one is as long as a name goes.
  const std::string first = std::string(245, 'n') + ".a.dat";
  const std::string second = std::string(245, 'n') + ".b.dat";
  const std::string longest = std::string(245, 'n') + ".longest00";
  ASSERT_EQ(longest.size(), std::size_t{NAME_MAX});
  const std::string left = LeftTemporary(folder, first, "gone");
  const std::string left_name = std::filesystem::path(left).filename().string();
  EXPECT_LE(left_name.size(), std::size_t{NAME_MAX});
  EXPECT_TRUE(conversion::IsOutputTemporaryName(left_name, first));
  EXPECT_FALSE(conversion::IsOutputTemporaryName(left_name, second));
  EXPECT_FALSE(conversion::IsOutputTemporaryName(left_name, longest));

  // The second output's run leaves the first's temporaries alone.
  COutputTextFile one, two, three;
  ASSERT_EQ(two.Open(folder.Path(second)), 0) << two.GetOpenFailureDetail();
  EXPECT_TRUE(std::filesystem::exists(left));
  // The first's own run clears it, and runs on beside the second's. (The
  // left file is kept open so that its inode, and so its name, is not
  // given to the new temporary.)
  const int keeps_inode = ::open(left.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(one.Open(folder.Path(first)), 0) << one.GetOpenFailureDetail();
  EXPECT_FALSE(std::filesystem::exists(left));
  ::close(keeps_inode);
  ASSERT_EQ(three.Open(folder.Path(longest)), 0) << three.GetOpenFailureDetail();
  ASSERT_EQ(one.WriteLine("first\n"), 0);
  ASSERT_EQ(two.WriteLine("second\n"), 0);
  ASSERT_EQ(three.WriteLine("longest\n"), 0);
  for (const auto& [name, bytes] : FilesIn(folder)) EXPECT_LE(name.size(), std::size_t{NAME_MAX}) << name;
  ASSERT_EQ(two.Close(), 0);
  ASSERT_EQ(three.Close(), 0);
  ASSERT_EQ(one.Close(), 0);
  EXPECT_EQ(FilesIn(folder), (Files{{first, "first\r\n"}, {longest, "longest\r\n"}, {second, "second\r\n"}}));
}

}  // namespace
