// Archives that lie or try to escape are refused with a clear cause, no
// hang, no file left behind and nothing changed outside the target.
#include <gtest/gtest.h>

#include <filesystem>

#include "ZipTestSupport.h"
#include "platform/sys/FileException.h"
#include "zip/ZipArchive.h"
#include "zip/ZipException.h"
#include "zip/ZipMemoryFile.h"

using ziptest::Fixture;
using ziptest::TempDir;

namespace {

// Opens hostile archive fixtures with CZipArchive and checks that each one is refused in a
// controlled way. Archives that fail at Open must throw with the expected cause and a word in
// what(). Entries that fail at extraction must leave the target folder empty and the archive still
// usable. Streams shorter than their declared size make extraction return FALSE, and the data can
// still be streamed. Entry names that would leave the target folder, and symbolic links, must
// change nothing outside it. Every case struct has a PrintTo so gtest names each parameter by its
// archive. Fixture() gives the path of a named fixture, and TempDir gives a folder that the tests
// inspect afterwards.
struct OpenCase {
  const char* archive;
  int cause;
  const char* detail;  // part of what() that names the reason
};

// The case by its name: the test list and a failure show it, never the
// struct's raw bytes (which hold pointers and differ from build to build).
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.archive; }

// Each instance opens a single fixture read-only and expects Open itself to throw.
class RefusedOnOpen : public ::testing::TestWithParam<OpenCase> {};

TEST_P(RefusedOnOpen, WithClearCause) {
  CZipArchive zip;
  try {
    zip.Open(Fixture(GetParam().archive), CZipArchive::zipOpenReadOnly);
    ADD_FAILURE() << "opened";
  } catch (const CZipException& e) {
    EXPECT_EQ(e.m_iCause, GetParam().cause);
    // A substring search, so what() can carry more text around the detail.
    EXPECT_NE(std::string(e.what()).find(GetParam().detail), std::string::npos) << e.what();
  }
  // Checked on both paths: whether Open threw or wrongly succeeded, the object must end up closed
  // rather than half open.
  EXPECT_TRUE(zip.IsClosed());
}

// Most cases share the same cause value, so the detail text is what tells them apart. x.cal is the
// plain fixture file also used elsewhere as entry content, and it is refused as having no central
// directory.
INSTANTIATE_TEST_SUITE_P(
    Hostile, RefusedOnOpen,
    ::testing::Values(OpenCase{"zip64-sentinel.zip", 101, "ZIP64"}, OpenCase{"zip64-extra.zip", 101, "ZIP64"},
                      OpenCase{"zip64-locator.zip", 101, "ZIP64"},
                      OpenCase{"split-disk.zip", 101, "multi-volume"},
                      OpenCase{"entry-other-disk.zip", 101, "another volume"},
                      OpenCase{"truncated-cd.zip", 101, "Damaged"},
                      OpenCase{"eocd-comment-lie.zip", 116, "central directory was not found"},
                      OpenCase{"overlap-same.zip", 101, "overlap"}, OpenCase{"overlap-inside.zip", 101, "overlap"},
                      OpenCase{"cd-claims-huge.zip", 101, "overlaps the end record"},
                      OpenCase{"x.cal", 116, "central directory"}));

// There is no detail field here: only the cause is compared.
struct ExtractCase {
  const char* archive;
  int cause;
};

void PrintTo(const ExtractCase& c, std::ostream* os) { *os << c.archive; }

// These fixtures open without error; the hostile part is the last entry, which must fail when
// extracted.
class RefusedOnExtract : public ::testing::TestWithParam<ExtractCase> {};

TEST_P(RefusedOnExtract, LeavesNoFile) {
  TempDir dir;
  CZipArchive zip;
  zip.Open(Fixture(GetParam().archive), CZipArchive::zipOpenReadOnly);
  // The last entry is the hostile one; for a count of 2 this gives index 1.
  const WORD last = static_cast<WORD>(zip.GetCount() - 1);
  try {
    zip.ExtractFile(last, dir.path(), false);
    ADD_FAILURE() << "extracted";
  } catch (const CZipException& e) {
    EXPECT_EQ(e.m_iCause, GetParam().cause) << e.what();
  }
  // Whether the file was never made or was removed after the failure, no partial output may remain
  // in the folder.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  // The archive is still usable after a refused entry.
  CZipMemoryFile memory;
  // A second attempt, into memory this time, must throw again and write nothing, so the refusal
  // does not depend on the target being a path.
  EXPECT_THROW(zip.ExtractFile(last, memory), CZipException);
  EXPECT_EQ(memory.GetLength(), 0);
  // TestFile decompresses without writing anything, and it refuses the same entry by throwing.
  EXPECT_THROW(zip.TestFile(last), CZipException);
  zip.Close();
}

// deflated-truncated is the only case whose cause is zlib's buffer error rather than a cause from
// the archive checks.
INSTANTIATE_TEST_SUITE_P(Hostile, RefusedOnExtract,
                         ::testing::Values(ExtractCase{"method-aes.zip", 101}, ExtractCase{"method-bzip2.zip", 101},
                                           ExtractCase{"stored-size-lie.zip", 101},
                                           ExtractCase{"deflated-size-short.zip", 101},
                                           ExtractCase{"deflated-size-short-crc.zip", 101},
                                           ExtractCase{"deflated-truncated.zip", CZipException::zlibBuffer},
                                           ExtractCase{"encrypted-short.zip", 101},
                                           ExtractCase{"crc-error.zip", 102}));

class ShorterThanDeclared : public ::testing::TestWithParam<const char*> {};

// A stream that ends before its declared size (up to a claimed 4 GB) is
// not read through: extraction and testing say FALSE, nothing is left
// behind, nothing grows towards the claim, and the next entry can be read.
TEST_P(ShorterThanDeclared, IsNotExtractedAndLeavesNothing) {
  TempDir dir;
  CZipArchive zip;
  zip.Open(Fixture(GetParam()), CZipArchive::zipOpenReadOnly);
  EXPECT_FALSE(zip.ExtractFile(0, dir.path(), false));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  CZipMemoryFile memory;
  // Four bytes written beforehand show that a failed extraction into memory leaves the existing
  // content alone, so the length is still 4 afterwards.
  memory.Write("kept", 4);
  EXPECT_FALSE(zip.ExtractFile(0, memory));
  EXPECT_EQ(memory.GetLength(), 4);
  EXPECT_FALSE(zip.TestFile(0));
  // Streaming returns only what the entry really holds: 1024 bytes, then 0 at its end. CloseFile
  // then gives -1, because the entry was not read to its declared size.
  ASSERT_TRUE(zip.OpenFile(0));
  // At 4096 bytes the buffer is larger than the 1024 real bytes, so one read takes them all.
  char buffer[4096];
  EXPECT_EQ(zip.ReadFile(buffer, sizeof buffer), 1024u);
  EXPECT_EQ(zip.ReadFile(buffer, sizeof buffer), 0u);
  EXPECT_EQ(zip.CloseFile(), -1);
  zip.Close();
}

INSTANTIATE_TEST_SUITE_P(Hostile, ShorterThanDeclared,
                         ::testing::Values("deflated-size-long.zip", "deflated-claims-4gb.zip"));

// Each fixture holds exactly two entries: safe.txt and one name of the kind that the parameter
// selects.
class Traversal : public ::testing::TestWithParam<const char*> {};

// The target sits inside a parent folder with a sibling; a snapshot of the
// parent shows that only the safe entry appeared.
TEST_P(Traversal, NothingOutsideTheTargetChanges) {
  TempDir root;
  // The sibling folder and its file give an escaping name somewhere visible to land. Snapshot
  // records the tree under root before anything is extracted.
  std::filesystem::create_directories(root / "target");
  std::filesystem::create_directories(root / "sibling");
  ziptest::WriteAll(root / "sibling/keep.txt", "keep");
  const auto before = ziptest::Snapshot(root.path());
  CZipArchive zip;
  zip.Open(Fixture(std::string("traversal-") + GetParam() + ".zip"), CZipArchive::zipOpenReadOnly);
  ASSERT_EQ(zip.GetCount(), 2);
  // Both modes are tried, because a hostile name must be refused whether its folders are kept or
  // dropped.
  for (bool fullPath : {false, true}) {
    for (WORD i = 0; i < 2; ++i) {
      CZipEntryHeader h;
      zip.GetFileInfo(h, i);
      // safe.txt is extracted once per mode to the same place, so it appears only once in the
      // final snapshot.
      if (h.GetFileName() == "safe.txt") {
        EXPECT_TRUE(zip.ExtractFile(i, root / "target", fullPath));
        continue;
      }
      try {
        zip.ExtractFile(i, root / "target", fullPath);
        ADD_FAILURE() << "extracted " << h.GetFileName();
      } catch (const CZipException& e) {
        // Every traversal kind, including an empty name and an embedded NUL, is refused the same
        // way, with a message that mentions the entry name.
        EXPECT_EQ(e.m_iCause, CZipException::badZipFile);
        EXPECT_NE(std::string(e.what()).find("entry name"), std::string::npos) << e.what();
      }
    }
  }
  auto after = ziptest::Snapshot(root.path());
  // erase returns 1 only if safe.txt was added under target. What remains must equal the earlier
  // snapshot, so Snapshot sees no other file created or changed.
  EXPECT_EQ(after.erase("target/safe.txt"), 1u);
  EXPECT_EQ(after, before);
  zip.Close();
}

INSTANTIATE_TEST_SUITE_P(Hostile, Traversal,
                         ::testing::Values("dotdot", "nested-dotdot", "absolute", "drive", "unc", "dot", "empty",
                                           "nul", "backslash-dotdot"));

// target/docs is a symlink to elsewhere, so extracting docs/x.cal with full paths would write
// through it. Instead the extraction must throw a file exception, and elsewhere must stay empty.
TEST(ZipHostile, SymbolicLinkInTheTargetIsNotFollowed) {
  TempDir root;
  std::filesystem::create_directories(root / "target");
  std::filesystem::create_directories(root / "elsewhere");
  std::filesystem::create_directory_symlink(root / "elsewhere", root / "target/docs");
  CZipArchive zip;
  zip.Open(Fixture("infozip-deflated.zip"), CZipArchive::zipOpenReadOnly);
  const int index = zip.FindFile("docs/x.cal");
  EXPECT_THROW(zip.ExtractFile(static_cast<WORD>(index), root / "target", true), sys::CFileException);
  EXPECT_TRUE(std::filesystem::is_empty(root / "elsewhere"));
  zip.Close();
}

// A symlink already stands at the entry's name and points at a file outside the target. Extraction
// must replace the link with a regular file holding the entry, and leave victim.txt untouched.
TEST(ZipHostile, ExistingSymlinkAtTheTargetNameIsReplacedNotFollowed) {
  TempDir root;
  std::filesystem::create_directories(root / "target");
  ziptest::WriteAll(root / "victim.txt", "victim");
  std::filesystem::create_symlink(root / "victim.txt", root / "target/y.tdf");
  CZipArchive zip;
  zip.Open(Fixture("infozip-deflated.zip"), CZipArchive::zipOpenReadOnly);
  EXPECT_TRUE(zip.ExtractFile(static_cast<WORD>(zip.FindFile("y.tdf")), root / "target", false));
  EXPECT_EQ(ziptest::ReadAll(root / "victim.txt"), "victim");
  EXPECT_FALSE(std::filesystem::is_symlink(root / "target/y.tdf"));
  EXPECT_EQ(ziptest::ReadAll(root / "target/y.tdf"), "tdf\n");
  zip.Close();
}

}  // namespace
