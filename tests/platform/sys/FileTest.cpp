/*
 * Checks CFile and CStdioFile against real files, folders, devices and pipes: failed opens report
 * the expected CFileException cause, sharing flags let in or refuse a second open, creation
 * truncates unless told not to, text mode converts line ends, and ReadAt works apart from the file
 * pointer. OpenCause turns one open into one int, so a case compares a single number. Each test
 * works in its own TempFolder.
 */
#include "platform/sys/File.h"
#include "platform/sys/StdioFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

namespace {

namespace fs = std::filesystem;
using sys::CFile;
using sys::CFileException;
using sys::CStdioFile;

using testsupport::ReadFile;
using testsupport::TempFolder;
using testsupport::WriteFile;

// Success gives CFileException::none; on failure the cause comes from the exception object that
// Open filled.
int OpenCause(const std::string& path, unsigned flags) {
  CFile file;
  CFileException error;
  if (file.Open(path, flags, &error)) return CFileException::none;
  return error.m_cause;
}

TEST(FileCause, RealFailuresMapToTheirCauses) {
  TempFolder dir;
  WriteFile(dir / "plain", "x");
  fs::create_directory(dir / "locked");
  WriteFile(dir / "locked/inner", "x");
  // With no permissions on "locked", opening it for writing and reading "locked/inner" are both
  // expected to give accessDenied.
  fs::permissions(dir / "locked", fs::perms::none);

  struct Case {
    const char* what;
    std::string path;
    unsigned flags;
    int cause;
  } cases[] = {
      {"missing file", dir / "nothing", CFile::modeRead, CFileException::fileNotFound},
      {"missing folder", dir / "no-folder/file", CFile::modeRead, CFileException::badPath},
      {"file used as folder", dir / "plain/file", CFile::modeRead, CFileException::badPath},
      {"folder opened for writing", dir / "locked", CFile::modeWrite, CFileException::accessDenied},
      {"folder opened for reading", dir / ".", CFile::modeRead, CFileException::accessDenied},
      {"no permission", dir / "locked/inner", CFile::modeRead, CFileException::accessDenied},
  };
  // Each open runs through RunUnprivileged, so permission checks apply even if the tests run as
  // root.
  for (const Case& c : cases)
    EXPECT_EQ(testsupport::RunUnprivileged(dir.path(), [&] { return OpenCause(c.path, c.flags); }), c.cause) << c.what;
}

TEST(FileCause, FullDeviceIsDiskFull) {
  // /dev/full opens fine, but every write to it fails with ENOSPC, which must come back as
  // diskFull carrying the file's name.
  CFile file("/dev/full", CFile::modeWrite | CFile::shareDenyNone);
  const std::string bytes(1 << 16, 'x');
  try {
    file.Write(bytes.data(), bytes.size());
    FAIL() << "a write to /dev/full succeeded";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::diskFull);
    EXPECT_EQ(e.m_strFileName, "/dev/full");
  }
}

TEST(FileShare, ExclusiveOpenIsRefusedAndTruncatesNothing) {
  TempFolder dir;
  WriteFile(dir / "log", "keep me");
  CFile first(dir / "log", CFile::modeRead | CFile::shareDenyWrite);
  // The exclusive create must be refused before it truncates anything; the next lines check that
  // the bytes survive and that a reader compatible with shareDenyWrite still gets in.
  EXPECT_EQ(OpenCause(dir / "log", CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive),
            CFileException::sharingViolation);
  EXPECT_EQ(ReadFile(dir / "log"), "keep me");
  EXPECT_EQ(OpenCause(dir / "log", CFile::modeRead | CFile::shareDenyWrite), CFileException::none);
}

TEST(FileCreate, EmptiesAFileThatHoldsBytesUnlessToldNotTo) {
  TempFolder dir;
  struct Case {
    const char* what;
    const char* before;  // null: no file yet
    unsigned extra_flags;
    const char* after;
  } cases[] = {
      {"new file", nullptr, 0, ""},
      {"empty file", "", 0, ""},
      {"file with bytes", "old rows", 0, ""},
      {"file with bytes, no truncation", "old rows", CFile::modeNoTruncate, "old rows"},
  };
  for (const Case& c : cases) {
    const std::string path = dir / "out";
    // Removing the file first gives each case its own starting state; a null "before" leaves no
    // file at all.
    std::filesystem::remove(path);
    if (c.before != nullptr) WriteFile(path, c.before);
    {
      // The inner block closes the file before it is read back.
      CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | c.extra_flags);
    }
    EXPECT_EQ(ReadFile(path), c.after) << c.what;
  }
}

TEST(FileShare, PlainReadersShareButKeepWritersOut) {
  TempFolder dir;
  WriteFile(dir / "instrument.cal", "x");
  // A plain read open lets other readers in but keeps writers and exclusive openers out.
  CFile first(dir / "instrument.cal", CFile::modeRead);
  EXPECT_EQ(OpenCause(dir / "instrument.cal", CFile::modeRead), CFileException::none);
  EXPECT_EQ(OpenCause(dir / "instrument.cal", CFile::modeWrite), CFileException::sharingViolation);
  EXPECT_EQ(OpenCause(dir / "instrument.cal", CFile::modeRead | CFile::shareExclusive),
            CFileException::sharingViolation);
}

TEST(StdioFile, ReadsBothLineEndsAndWritesCrLf) {
  TempFolder dir;
  WriteFile(dir / "in.txt", "one\r\ntwo\nthree");
  CStdioFile in(dir / "in.txt", CFile::modeRead | CFile::typeText);
  std::string line;
  std::vector<std::string> lines;
  while (in.ReadString(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));

  {
    CStdioFile out(dir / "out.txt", CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    out.WriteString("a\nb\n");
    // Position 6 counts "a\r\nb\r\n": each of the 4 written characters takes one byte, except each
    // newline, which takes two.
    EXPECT_EQ(out.GetPosition(), 6);
    out.Close();
  }
  EXPECT_EQ(ReadFile(dir / "out.txt"), "a\r\nb\r\n");
}

TEST(File, NamedPipeWithNobodyAtTheOtherEndDoesNotHang) {
  TempFolder dir;
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  // Reading: open succeeds and the pipe reads as empty.
  CFile reader;
  // A read open of a FIFO with no writer is expected to return, not wait, and the pipe then reads
  // as empty.
  ASSERT_TRUE(reader.Open(dir / "pipe", CFile::modeRead | CFile::shareDenyNone));
  char byte = 0;
  EXPECT_EQ(reader.Read(&byte, 1), 0u);
  reader.Close();
  // Writing with no reader: a failure, not a wait.
  EXPECT_NE(OpenCause(dir / "pipe", CFile::modeWrite | CFile::shareDenyNone), CFileException::none);
}

TEST(File, PositionedReadLeavesThePointer) {
  TempFolder dir;
  WriteFile(dir / "data", "0123456789");
  CFile file(dir / "data", CFile::modeRead);
  char buffer[4] = {};
  file.Seek(2, CFile::begin);
  // ReadAt reads from offset 7 and leaves the pointer at 2, where Seek put it.
  EXPECT_EQ(file.ReadAt(buffer, 3, 7), 3u);
  EXPECT_EQ(std::string(buffer, 3), "789");
  EXPECT_EQ(file.GetPosition(), 2);
  // Only one byte remains after offset 9 of 10, so a request for 4 returns 1.
  EXPECT_EQ(file.ReadAt(buffer, 4, 9), 1u);
}

}  // namespace
