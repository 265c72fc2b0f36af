// The end of a run that writes an output file through a temporary, with
// faults made in the calls the copy into a previous file makes (a double of
// COutputFileCalls) and in the folder while the run lasts. Each row ends with
// the previous file as it was, or with the writer telling what it holds now
// and where every row is, under a visible name that a later run on the same
// output leaves alone; every other file of the folder keeps its bytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <set>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/conversion/BrivenDoc.h"
#include "core/conversion/OutputFileCalls.h"
#include "core/conversion/OutputReplacement.h"
#include "platform/sys/FileException.h"
#include "tests/core/conversion/ConversionRunner.h"
#include "tests/core/conversion/ConversionTestSupport.h"

namespace {

using conversion_test::ReadFile;
using conversion_test::TempFolder;

// Numbered lines, so that a mixed file shows where it changes.
std::string Lines(const char* word, std::size_t bytes) {
  std::string text;
  for (int n = 0; text.size() < bytes; ++n) text += std::string(word) + " " + std::to_string(n) + "\r\n";
  text.resize(bytes);
  return text;
}

// More than one chunk of the copy, so that a fault can fall between two.
const std::string kPrevious = Lines("earlier line", 1'200'000);
const std::string kRows = Lines("new row", 1'600'000);
const std::string kIntruder = "the user's own file\n";
const std::string kNotes = "notes nobody may touch\n";
constexpr mode_t kOutputMode = 0640;

ino_t InodeOf(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? st.st_ino : 0;
}

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

struct Faults {
  std::int64_t short_read_at = -1;  // the rows read back end here (a size the file system still holds)
  std::int64_t read_error_at = -1;  // reading the rows back fails (EIO) at this byte
  std::int64_t disk_full_at = -1;   // the previous file may grow to this many bytes, no further
  bool cannot_reserve = false;      // the file system sets no room aside (EOPNOTSUPP)
  bool room_promised = false;       // it says it set room aside, then has none (copy on write)
  std::int64_t kill_at = -1;        // SIGKILL once this many bytes of rows are in the previous file
  std::int64_t signal_at = -1;      // SIGTERM then
};

volatile std::sig_atomic_t g_terminate_seen = 0;
extern "C" void SeeTerminate(int) { g_terminate_seen = 1; }

// The system's calls, failing where a row asks. The rows and the previous
// file are told apart by their inodes.
class FaultyCalls : public COutputFileCalls {
 public:
  FaultyCalls(const Faults& faults, ino_t rows, ino_t previous, std::int64_t previous_size)
      : faults_(faults), rows_(rows), previous_(previous), previous_size_(previous_size) {}

  // rows 0: every file but the previous one is read as the rows.
  ssize_t ReadAt(int fd, char* into, std::size_t size, off_t at) override {
    const ino_t inode = InodeOf(fd);
    if (rows_ == 0 ? inode != previous_ : inode == rows_) {
      const std::int64_t end = at + static_cast<std::int64_t>(size);
      if (faults_.read_error_at >= at && faults_.read_error_at < end) {
        errno = EIO;
        return -1;
      }
      if (faults_.short_read_at >= 0) {
        if (at >= faults_.short_read_at) return 0;
        size = std::min<std::size_t>(size, static_cast<std::size_t>(faults_.short_read_at - at));
      }
    }
    return COutputFileCalls::ReadAt(fd, into, size, at);
  }

  ssize_t WriteAt(int fd, const char* from, std::size_t size, off_t at) override {
    if (InodeOf(fd) != previous_) return COutputFileCalls::WriteAt(fd, from, size, at);
    if (faults_.disk_full_at >= 0) {
      // Blocks the file had are written over; only growth needs the disk.
      const std::int64_t room = std::max(faults_.disk_full_at, previous_size_);
      if (at >= room) {
        errno = ENOSPC;
        return -1;
      }
      size = std::min<std::size_t>(size, static_cast<std::size_t>(room - at));
    }
    if (faults_.kill_at >= 0 && at + static_cast<std::int64_t>(size) >= faults_.kill_at) {
      COutputFileCalls::WriteAt(fd, from, static_cast<std::size_t>(faults_.kill_at - at), at);
      ::raise(SIGKILL);
    }
    const ssize_t written = COutputFileCalls::WriteAt(fd, from, size, at);
    if (faults_.signal_at >= 0 && !signalled_ && at + written >= faults_.signal_at) {
      signalled_ = true;
      ::raise(SIGTERM);
    }
    return written;
  }

  int Reserve(int fd, off_t length) override {
    if (faults_.cannot_reserve) return EOPNOTSUPP;
    if (faults_.disk_full_at >= 0 && !faults_.room_promised && length > std::max(faults_.disk_full_at, previous_size_))
      return ENOSPC;
    return COutputFileCalls::Reserve(fd, length);
  }

 private:
  Faults faults_;
  ino_t rows_;
  ino_t previous_;
  std::int64_t previous_size_;
  bool signalled_ = false;
};

enum class Before { kNoFile, kOneLink, kTwoLinks, kMadeAfterTheQuestion };
enum class Ends {
  kNewFile,        // the rows under the output's name
  kReplaced,       // the previous file (every name of it) holds the rows
  kPreviousKept,   // the previous file as it was; the rows beside it
  kPartly,         // the previous file partly overwritten and told so; the rows beside it
  kNameTaken,      // the file that took the name kept; the rows beside it
  kKilled,         // no word: the rows beside it, the earlier lines too where set aside
};

struct Row {
  const char* name;
  Before before;
  Faults faults;
  bool name_replaced_during_run;
  Ends ends;
  std::int64_t copied;  // kPartly, kKilled: bytes of rows at the previous file's head
  bool earlier_lines_beside;  // kKilled: the earlier lines set aside under a visible name
  COutputReplacement::Way way;  // chosen by Begin
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

using Way = COutputReplacement::Way;
Faults None() { return {}; }
Faults ShortReadAt(std::int64_t at) { Faults f; f.short_read_at = at; return f; }
Faults ReadErrorAt(std::int64_t at, bool reserve) { Faults f; f.read_error_at = at; f.cannot_reserve = !reserve; return f; }
Faults DiskFullAt(std::int64_t at, bool reserve) { Faults f; f.disk_full_at = at; f.cannot_reserve = !reserve; return f; }
Faults KillAt(std::int64_t at, bool reserve) { Faults f; f.kill_at = at; f.cannot_reserve = !reserve; return f; }
Faults SignalAt(std::int64_t at) { Faults f; f.signal_at = at; return f; }
Faults CannotReserve() { Faults f; f.cannot_reserve = true; return f; }

constexpr std::int64_t kChunk = 1 << 20;

// clang-format off
const Row kRowsTable[] = {
  // name                                       before                          faults                           moved  ends                 copied   aside  way
  {"new name",                                  Before::kNoFile,                None(),                          false, Ends::kNewFile,      0,       false, Way::kNewName},
  {"rename over",                               Before::kOneLink,               None(),                          false, Ends::kReplaced,     0,       false, Way::kRenameOver},
  {"copy into previous",                        Before::kTwoLinks,              None(),                          false, Ends::kReplaced,     0,       false, Way::kCopyIntoPrevious},
  {"copy where no room can be set aside",       Before::kTwoLinks,              CannotReserve(),                 false, Ends::kReplaced,     0,       false, Way::kCopyIntoPrevious},
  {"short read: a size held from before",       Before::kTwoLinks,              ShortReadAt(0),                  false, Ends::kPreviousKept, 0,       false, Way::kCopyIntoPrevious},
  {"short read part way",                       Before::kTwoLinks,              ShortReadAt(1'000'000),          false, Ends::kPreviousKept, 0,       false, Way::kCopyIntoPrevious},
  {"read error part way, room set aside",       Before::kTwoLinks,              ReadErrorAt(kChunk + 5, true),   false, Ends::kPartly,       kChunk,  false, Way::kCopyIntoPrevious},
  {"read error part way, earlier lines aside",  Before::kTwoLinks,              ReadErrorAt(kChunk + 5, false),  false, Ends::kPreviousKept, 0,       false, Way::kCopyIntoPrevious},
  {"full disk at byte N, room refused",         Before::kTwoLinks,              DiskFullAt(1'400'000, true),     false, Ends::kPreviousKept, 0,       false, Way::kCopyIntoPrevious},
  {"full disk at byte N, earlier lines aside",  Before::kTwoLinks,              DiskFullAt(1'400'000, false),    false, Ends::kPreviousKept, 0,       false, Way::kCopyIntoPrevious},
  {"kill at byte N, room set aside",            Before::kTwoLinks,              KillAt(700'000, true),           false, Ends::kKilled,       700'000, false, Way::kCopyIntoPrevious},
  {"kill at byte N, earlier lines aside",       Before::kTwoLinks,              KillAt(700'000, false),          false, Ends::kKilled,       700'000, true,  Way::kCopyIntoPrevious},
  {"signal during the copy",                    Before::kTwoLinks,              SignalAt(700'000),               false, Ends::kReplaced,     0,       false, Way::kCopyIntoPrevious},
  {"name replaced during the run, rename",      Before::kOneLink,               None(),                          true,  Ends::kNameTaken,    0,       false, Way::kRenameOver},
  {"name replaced during the run, copy",        Before::kTwoLinks,              None(),                          true,  Ends::kNameTaken,    0,       false, Way::kCopyIntoPrevious},
  {"file made after the run found none",        Before::kMadeAfterTheQuestion,  None(),                          false, Ends::kNameTaken,    0,       false, Way::kNewName},
};
// clang-format on

// Names and bytes; equal names (kept files) in any order.
using Files = std::multiset<std::pair<std::string, std::string>>;

// What a run was told at its end.
struct Told {
  int cause = 0;
  bool name_taken = false;
  bool previous_written = false;
  std::int64_t copied = 0;
  std::string kept_rows;
  std::string earlier_lines;
};

class OutputCommitFault : public ::testing::TestWithParam<Row> {
 protected:
  std::string Out() const { return folder_.Path("out.dat"); }

  void SetUp() override {
    // A new file gets the output's mode as well.
    umask_ = ::umask(027);
    folder_.Write("notes.txt", kNotes);
    const Row& row = GetParam();
    if (row.before == Before::kOneLink || row.before == Before::kTwoLinks) {
      folder_.Write("out.dat", kPrevious);
      ::chmod(Out().c_str(), kOutputMode);
    }
    if (row.before == Before::kTwoLinks) std::filesystem::create_hard_link(Out(), folder_.Path("link.dat"));
  }

  // Begin, the rows, the faults, Commit: a run's end as the writer has it.
  Told RunToTheEnd() {
    const Row& row = GetParam();
    // Made between the question, which found no file, and the lock.
    if (row.before == Before::kMadeAfterTheQuestion) folder_.Write("out.dat", kIntruder);
    const std::int64_t previous_size = static_cast<std::int64_t>(std::filesystem::exists(Out()) ? kPrevious.size() : 0);
    const ino_t previous = InodeOf(Out());
    COutputReplacement replacement;
    int cause = 0;
    const int fd = replacement.Begin(Out(), row.before != Before::kMadeAfterTheQuestion, cause);
    EXPECT_GE(fd, 0) << cause;
    EXPECT_EQ(replacement.GetWay(), row.way);
    FaultyCalls calls(row.faults, InodeOf(fd), previous, previous_size);
    replacement.SetFileCalls(calls);
    for (std::size_t done = 0; done < kRows.size();) {
      const ssize_t n = ::write(fd, kRows.data() + done, kRows.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (row.name_replaced_during_run) {
      folder_.Write("intruder.txt", kIntruder);
      std::filesystem::rename(folder_.Path("intruder.txt"), Out());
    }
    Told told;
    told.cause = replacement.Commit(static_cast<std::int64_t>(kRows.size()));
    told.name_taken = replacement.NameTaken();
    told.previous_written = replacement.PreviousWritten();
    told.copied = replacement.GetRowsCopied();
    told.kept_rows = replacement.GetKeptRowsPath();
    told.earlier_lines = replacement.GetPreviousCopyPath();
    return told;
  }

  // Every file of the folder: its name (a kept file's random suffix left
  // out) and its bytes; a hidden name is one a later run may remove.
  Files Folder() const {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
      std::string name = entry.path().filename().string();
      if (name.rfind("out.dat.briven-", 0) == 0) {
        EXPECT_EQ(name.size(), std::string("out.dat.briven-XXXXXX").size()) << name;
        struct stat st {};
        ::stat(entry.path().c_str(), &st);
        EXPECT_EQ(st.st_mode & 0777, kOutputMode) << name;
        name = "out.dat.briven-XXXXXX";
      }
      files.emplace(name, ReadFile(entry.path().string()));
    }
    return files;
  }

  Files Expected() const {
    const Row& row = GetParam();
    Files files{{"notes.txt", kNotes}};
    const bool linked = row.before == Before::kTwoLinks;
    auto previous_holds = [&](const std::string& bytes) {
      files.emplace("out.dat", bytes);
      if (linked) files.emplace("link.dat", bytes);
    };
    switch (row.ends) {
      case Ends::kNewFile:
        files.emplace("out.dat", kRows);
        break;
      case Ends::kReplaced:
        previous_holds(kRows);
        break;
      case Ends::kPreviousKept:
        previous_holds(kPrevious);
        files.emplace("out.dat.briven-XXXXXX", kRows);
        break;
      case Ends::kPartly:
      case Ends::kKilled: {
        const auto n = static_cast<std::size_t>(row.copied);
        previous_holds(kRows.substr(0, n) + (n < kPrevious.size() ? kPrevious.substr(n) : std::string()));
        files.emplace("out.dat.briven-XXXXXX", kRows);
        if (row.earlier_lines_beside) files.emplace("out.dat.briven-XXXXXX", kPrevious);
        break;
      }
      case Ends::kNameTaken:
        files.emplace("out.dat", kIntruder);
        // The file the run locked keeps its bytes under its other name.
        if (linked) files.emplace("link.dat", kPrevious);
        files.emplace("out.dat.briven-XXXXXX", kRows);
        break;
    }
    return files;
  }

  void TearDown() override { ::umask(umask_); }

  TempFolder folder_;
  mode_t umask_ = 022;
};

// Lists the files for a failure message: names and sizes.
std::string Describe(const Files& files) {
  std::string text;
  for (const auto& [name, bytes] : files) text += name + " (" + std::to_string(bytes.size()) + " bytes)\n";
  return text;
}

TEST_P(OutputCommitFault, EndsWithEveryRowAndEveryEarlierLineWhereTheUserIsToldTheyAre) {
  const Row& row = GetParam();
  Told told;
  if (row.ends == Ends::kKilled) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      RunToTheEnd();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run ended before the kill: " << status;
  } else {
    struct sigaction seen = {};
    struct sigaction before = {};
    seen.sa_handler = &SeeTerminate;
    sigemptyset(&seen.sa_mask);
    seen.sa_flags = SA_RESTART;
    g_terminate_seen = 0;
    ::sigaction(SIGTERM, &seen, &before);
    told = RunToTheEnd();
    ::sigaction(SIGTERM, &before, nullptr);
    if (row.faults.signal_at >= 0) {
      EXPECT_TRUE(g_terminate_seen);
    }
  }

  // What the writer tells.
  switch (row.ends) {
    case Ends::kNewFile:
    case Ends::kReplaced:
      EXPECT_EQ(told.cause, 0);
      EXPECT_EQ(told.kept_rows, "");
      break;
    case Ends::kPreviousKept:
      EXPECT_NE(told.cause, 0);
      EXPECT_FALSE(told.previous_written);
      EXPECT_EQ(ReadFile(told.kept_rows), kRows);
      break;
    case Ends::kPartly:
      EXPECT_NE(told.cause, 0);
      EXPECT_TRUE(told.previous_written);
      EXPECT_EQ(told.copied, row.copied);
      EXPECT_EQ(ReadFile(told.kept_rows), kRows);
      break;
    case Ends::kNameTaken:
      EXPECT_TRUE(told.name_taken);
      EXPECT_FALSE(told.previous_written);
      EXPECT_EQ(ReadFile(told.kept_rows), kRows);
      break;
    case Ends::kKilled:
      break;
  }
  if (!told.kept_rows.empty()) {
    EXPECT_EQ(told.kept_rows.rfind(folder_.Path("out.dat.briven-"), 0), 0u);
  }
  EXPECT_EQ(told.earlier_lines, "") << "the earlier lines are put back or the copy went through";

  // Every file of the folder, byte for byte, and again after a later run
  // on the same output has cleared what runs that are gone left.
  const Files expected = Expected();
  const Files found = Folder();
  EXPECT_TRUE(found == expected) << "found:\n" << Describe(found) << "expected:\n" << Describe(expected);
  COutputReplacement later;
  int cause = 0;
  const int fd = later.Begin(Out(), true, cause);
  ASSERT_GE(fd, 0) << cause;
  ::close(fd);
  later.Abandon();
  EXPECT_TRUE(Folder() == expected) << "after a later run:\n" << Describe(Folder());
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  std::string name;
  bool upper = true;
  for (const char* c = info.param.name; *c; ++c) {
    const bool alnum = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
    if (!alnum) {
      upper = true;
      continue;
    }
    name += upper && *c >= 'a' && *c <= 'z' ? static_cast<char>(*c - 'a' + 'A') : *c;
    upper = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Rows, OutputCommitFault, ::testing::ValuesIn(kRowsTable), RowName);

// What a whole conversion tells in its log when the copy into a previous
// file of two names meets a fault.
TEST(OutputCommitFaultTold, TheLogSaysWhatThePreviousFileHoldsAndWhereTheRowsAre) {
  Faults room_lied;
  room_lied.disk_full_at = 40;
  room_lied.room_promised = true;
  Faults room_refused;
  room_refused.disk_full_at = 40;
  const struct {
    const char* name;
    Faults faults;
    bool partly;  // else kept as it was
    const char* cause;
  } cases[] = {
      {"the disk fills although room was promised", room_lied, true, "The disk is full."},
      {"no room for the rows", room_refused, false, "The disk is full."},
      {"the rows read back shorter", ShortReadAt(0), false, "The end of file was reached."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string previous = "yesterday's rows\r\n";
    const std::string out = folder.Write("out.dat", previous);
    std::filesystem::create_hard_link(out, folder.Path("also.dat"));
    FaultyCalls calls(c.faults, 0, InodeOf(out), static_cast<std::int64_t>(previous.size()));
    conversion_test::ConversionSetup setup{"good.raw", "binary.cal", nullptr, nullptr, false};
    setup.document = [&](CBrivenDoc& doc) {
      doc.GetSettings().overwrite_prompt = 0;
      doc.SetOutputFileCalls(calls);
    };
    const conversion_test::ConversionRun run = conversion_test::RunConversion(folder, setup);
    EXPECT_FALSE(run.completed);
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      if (entry.path().filename().string().rfind("out.dat.briven-", 0) == 0) kept.push_back(entry.path().string());
    ASSERT_EQ(kept.size(), 1u);
    const std::string rows = ReadFile(kept[0]);
    ASSERT_GT(rows.size(), 40u);
    EXPECT_EQ(ReadFile(folder.Path("also.dat")), run.output);
    const std::string told =
        c.partly ? "The previous output file \"" + out +
                       "\" was overwritten only in part: it holds the first 40 bytes of the rows of this "
                       "conversion, then what remains of its earlier lines; the rows of this conversion are in \"" +
                       kept[0] + "\".\r\n"
                 : "The previous output file \"" + out + "\" is kept as it was; the rows of this conversion are in \"" +
                       kept[0] + "\".\r\n";
    EXPECT_EQ(run.output, c.partly ? rows.substr(0, 40) : previous);
    EXPECT_NE(run.log.find("An error occured writing to the output file.\r\n\t" + std::string(c.cause) + "\r\n" + told),
              std::string::npos)
        << run.log;
  }
}

}  // namespace
