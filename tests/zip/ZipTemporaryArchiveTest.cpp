// Entries built in a temporary archive before they are copied in: a file
// whose compression would make it larger is stored instead also in an
// archive spanned over volumes as it is made, and a replaced entry is built
// in a temporary file in the temporary folder (in memory only when asked),
// which is gone again once the entry is in place; a stored replacement is
// written in place, in the room its known size needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ZipTestSupport.h"
#include "zip/ZipArchive.h"
#include "zip/ZipException.h"
#include "zip/ZipMemoryFile.h"

using ziptest::TempDir;

namespace {

// Covers how AddNewFile and OpenNewFile build an entry before it lands in the archive: in a
// temporary archive, in memory, or in place. Noise makes content that deflate cannot shrink, and
// Text makes content that compresses well. Extract and MethodOf read an entry's bytes and
// compression method back by name. FolderWatch counts the regular files in the temporary folder at
// each add progress report. Each case writes a fresh archive in its own TempDir with its own temp
// folder, adds or replaces an entry, then reopens read-only to check method, content and
// neighbours.
std::string Noise(std::size_t size) {
  std::string s(size, '\0');
  unsigned x = 4711;
  // A fixed-seed linear congruential step whose top byte fills each char. The same bytes come out
  // on every run, and the tests expect deflate to gain nothing on them.
  for (char& c : s) c = static_cast<char>((x = x * 1103515245 + 12345) >> 24);
  return s;
}

std::string Text(std::size_t size) {
  std::string s;
  // The lines "row 0" to "row 96" repeat, so the text compresses well. resize then cuts the last
  // line so the result is exactly size bytes, for example 3000.
  for (std::size_t i = 0; s.size() < size; ++i) s += "row " + std::to_string(i % 97) + "\n";
  s.resize(size);
  return s;
}

std::string Extract(CZipArchive& zip, const std::string& name) {
  CZipMemoryFile out;
  const int index = zip.FindFile(name);
  // A missing name or a failed extraction yields a marker string, so EXPECT_EQ shows the problem
  // as differing text.
  if (index < 0 || !zip.ExtractFile(static_cast<WORD>(index), out)) return "<not extracted>";
  return std::string(reinterpret_cast<const char*>(out.GetData()), static_cast<std::size_t>(out.GetLength()));
}

WORD MethodOf(CZipArchive& zip, const std::string& name) {
  CZipEntryHeader h;
  zip.GetFileInfo(h, static_cast<WORD>(zip.FindFile(name)));
  return h.m_uMethod;
}

// Notes, at each report of the add, the files that stand in the folder.
class FolderWatch : public CZipProgressCallback {
 public:
  explicit FolderWatch(std::string folder) : folder_(std::move(folder)) {}
  // The progress value is ignored, and returning true lets the add continue. most_files keeps the
  // largest count seen, so a temporary file present at any report is caught.
  bool Callback(int) override {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) files += entry.is_regular_file() ? 1 : 0;
    most_files = std::max(most_files, files);
    ++calls;
    return true;
  }
  std::size_t most_files = 0;
  int calls = 0;

 private:
  std::string folder_;
};

TEST(ZipTemporaryArchive, CompressionThatWouldGrowTheEntryStoresItInASpannedArchive) {
  // method 0 is stored and 8 is deflated, as in the zip format. Noise is stored only when
  // zipsmCheckForEff is set: without that flag it stays deflated even though deflating makes it
  // larger. Text stays deflated either way.
  struct Case {
    const char* name;
    std::string content;
    int smart;
    WORD method;
  };
  // SafeSmart (7) together with the compression-efficiency check (8).
  const int check = CZipAddNewFileInfo::zipsmSafeSmart | CZipAddNewFileInfo::zipsmCheckForEff;
  const Case cases[] = {
      {"noise, temporary file", Noise(3000), check, 0},
      {"noise, temporary in memory", Noise(3000), check | CZipAddNewFileInfo::zipsmMemoryFlag, 0},
      {"noise, no check", Noise(3000), CZipAddNewFileInfo::zipsmSafeSmart, 8},
      {"text, temporary file", Text(3000), check, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::filesystem::create_directories(dir / "tmp");
    const std::string archive = dir / "span.zip";
    CZipArchive zip;
    // A spanned archive with 65536-byte volumes. The whole archive stays below that, so after
    // Close it is read as an ordinary one.
    zip.Open(archive, CZipArchive::zipCreateSpan, 65536);
    zip.SetTempPath(dir / "tmp");
    CZipMemoryFile first, source;
    first.Write("first", 5);
    ASSERT_TRUE(zip.AddNewFile(first, "first.txt", 6));
    source.Write(c.content.data(), static_cast<UINT>(c.content.size()));
    CZipAddNewFileInfo info;
    info.m_pFile = &source;
    info.m_szFileNameInZip = "data.bin";
    info.m_iComprLevel = 6;
    info.m_iSmartLevel = c.smart;
    ASSERT_TRUE(zip.AddNewFile(info));
    zip.Close();
    // Whether the entry was built in a file or in memory, the temporary folder must be empty once
    // the archive is closed.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp"));
    // Everything fitted on one volume: it is read as an ordinary archive.
    zip.Open(archive, CZipArchive::zipOpenReadOnly);
    ASSERT_EQ(zip.GetCount(), 2);
    EXPECT_EQ(MethodOf(zip, "data.bin"), c.method);
    EXPECT_EQ(Extract(zip, "data.bin"), c.content);
    EXPECT_EQ(Extract(zip, "first.txt"), "first");
    EXPECT_TRUE(zip.TestFile(static_cast<WORD>(zip.FindFile("data.bin"))));
    zip.Close();
  }
}

TEST(ZipTemporaryArchive, AReplacedEntryIsBuiltInATemporaryFileUnlessMemoryIsAskedFor) {
  struct Case {
    const char* name;
    int smart;
    std::size_t temporary_files;  // seen in the temporary folder while adding
  };
  const Case cases[] = {
      {"temporary file", CZipAddNewFileInfo::zipsmSafeSmart, 1},
      {"memory", CZipAddNewFileInfo::zipsmSafeSmart | CZipAddNewFileInfo::zipsmMemoryFlag, 0},
  };
  const std::string content = Text(200000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string folder = dir / "tmp";
    std::filesystem::create_directories(folder);
    const std::string archive = dir / "replace.zip";
    CZipArchive zip;
    zip.Open(archive, CZipArchive::zipCreate);
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
      CZipMemoryFile source;
      source.Write(name, 5);
      ASSERT_TRUE(zip.AddNewFile(source, name, 6));
    }
    zip.SetTempPath(folder);
    FolderWatch watch(folder);
    zip.SetCallback(&watch, CZipProgressCallback::cbAdd);
    CZipMemoryFile source;
    source.Write(content.data(), static_cast<UINT>(content.size()));
    CZipAddNewFileInfo info;
    info.m_pFile = &source;
    info.m_szFileNameInZip = "b.txt";
    info.m_iComprLevel = 6;
    info.m_iSmartLevel = c.smart;
    // With -2 the add takes the place of the existing b.txt instead of being appended: the count
    // is still 3 after reopening.
    info.m_iReplaceIndex = -2;
    // A 16384-byte buffer over 200000 bytes of content gives several progress reports, so the
    // watch sees the folder while the add is under way.
    info.m_nBufSize = 16384;
    ASSERT_TRUE(zip.AddNewFile(info));
    zip.SetCallback(nullptr, CZipProgressCallback::cbAdd);
    EXPECT_GT(watch.calls, 0);
    EXPECT_EQ(watch.most_files, c.temporary_files);
    // Any temporary file seen during the add is gone by the time AddNewFile has returned.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    zip.Close();
    zip.Open(archive, CZipArchive::zipOpenReadOnly);
    ASSERT_EQ(zip.GetCount(), 3);
    // Each neighbour keeps its 5 bytes, which are the characters of its own name.
    EXPECT_EQ(Extract(zip, "a.txt"), std::string("a.txt", 5));
    EXPECT_EQ(Extract(zip, "b.txt"), content);
    EXPECT_EQ(Extract(zip, "c.txt"), std::string("c.txt", 5));
    zip.Close();
  }
}

// A stored replacement needs no temporary archive: its size is known, so
// room for exactly that is made where the old entry was and it is written
// there, also when streamed through OpenNewFile's replace form.
TEST(ZipTemporaryArchive, AStoredReplacementIsWrittenInPlace) {
  struct Case {
    const char* name;
    std::string content;
    const char* password;
    bool streamed;
  };
  // Sizes are longer than, shorter than and equal to the 5-byte b.txt being replaced.
  const Case cases[] = {
      {"longer", Text(50000), "", false},
      {"shorter", "b", "", false},
      {"as long", "12345", "", false},
      {"encrypted", Text(3000), "secret", false},
      {"streamed", Text(70000), "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string folder = dir / "tmp";
    std::filesystem::create_directories(folder);
    const std::string archive = dir / "stored.zip";
    CZipArchive zip;
    zip.Open(archive, CZipArchive::zipCreate);
    // An empty password string means no password. A non-empty one is set before the entries are
    // added, and again after reopening for reading.
    if (*c.password) zip.SetPassword(c.password);
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
      CZipMemoryFile source;
      source.Write(name, 5);
      ASSERT_TRUE(zip.AddNewFile(source, name, 6));
    }
    zip.SetTempPath(folder);
    FolderWatch watch(folder);
    zip.SetCallback(&watch, CZipProgressCallback::cbAdd);
    if (c.streamed) {
      CZipEntryHeader header;
      header.SetFileName("b.txt");
      // ReplaceLevel(1) = 0x100 | (1 << 16) = 0x10100, which replaces index 1 (b.txt), stored,
      // with sizeHint as the exact size of the data that follows.
      ASSERT_TRUE(zip.OpenNewFile(header, CZipArchive::ReplaceLevel(1), nullptr, static_cast<DWORD>(c.content.size())));
      for (std::size_t at = 0; at < c.content.size(); at += 4096) {
        const std::size_t n = std::min<std::size_t>(4096, c.content.size() - at);
        ASSERT_TRUE(zip.WriteNewFile(c.content.data() + at, static_cast<DWORD>(n)));
        // The watch is polled by hand after each 4096-byte chunk, so the folder is checked during
        // the streamed write too.
        watch.Callback(0);
      }
      ASSERT_TRUE(zip.CloseNewFile());
    } else {
      CZipMemoryFile source;
      source.Write(c.content.data(), static_cast<UINT>(c.content.size()));
      CZipAddNewFileInfo info;
      info.m_pFile = &source;
      info.m_szFileNameInZip = "b.txt";
      info.m_iComprLevel = 0;
      info.m_iSmartLevel = CZipAddNewFileInfo::zipsmSafeSmart;
      info.m_iReplaceIndex = -2;
      ASSERT_TRUE(zip.AddNewFile(info));
    }
    zip.SetCallback(nullptr, CZipProgressCallback::cbAdd);
    EXPECT_GT(watch.calls, 0);
    // No case may create a temporary file at any moment, since the replacement is written in
    // place.
    EXPECT_EQ(watch.most_files, 0u);
    zip.Close();
    const std::string pw = *c.password ? std::string(" -P ") + c.password : std::string();
    // An outside reader must accept the rewritten archive too: unzip's test run is expected to
    // exit with status 0.
    EXPECT_EQ(ziptest::Run("unzip -tq" + pw + " '" + archive + "' >/dev/null 2>&1"), 0);
    zip.Open(archive, CZipArchive::zipOpenReadOnly);
    if (*c.password) zip.SetPassword(c.password);
    ASSERT_EQ(zip.GetCount(), 3);
    EXPECT_EQ(MethodOf(zip, "b.txt"), 0);
    EXPECT_EQ(Extract(zip, "a.txt"), std::string("a.txt", 5));
    EXPECT_EQ(Extract(zip, "b.txt"), c.content);
    EXPECT_EQ(Extract(zip, "c.txt"), std::string("c.txt", 5));
    for (WORD i = 0; i < 3; ++i) EXPECT_TRUE(zip.TestFile(i)) << i;
    zip.Close();
  }
}

// Streamed data beyond the room announced would run into the next entry:
// it is refused.
TEST(ZipTemporaryArchive, AReplacementLargerThanItsRoomIsRefused) {
  TempDir dir;
  CZipArchive zip;
  zip.Open(dir / "room.zip", CZipArchive::zipCreate);
  for (const char* name : {"a.txt", "b.txt"}) {
    CZipMemoryFile source;
    source.Write(name, 5);
    ASSERT_TRUE(zip.AddNewFile(source, name, 6));
  }
  CZipEntryHeader header;
  header.SetFileName("a.txt");
  // This makes room for exactly 4 bytes. "abcd" fills that room, and one more byte throws.
  ASSERT_TRUE(zip.OpenNewFile(header, CZipArchive::ReplaceLevel(0), nullptr, 4));
  EXPECT_TRUE(zip.WriteNewFile("abcd", 4));
  EXPECT_THROW(zip.WriteNewFile("e", 1), CZipException);
  // The entry was left open by the throw, so the archive is closed in its after-exception mode.
  zip.Close(CZipArchive::afAfterException);
}

}  // namespace
