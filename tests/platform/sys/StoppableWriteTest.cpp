// Writes to a pipe whose reader stalls: they wait while no stop is asked
// for, give the reader the grace once one is, and then give up with an
// error that tells a stop from a fault; a reader that reads takes every
// byte, stop or not.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/sys/File.h"
#include "platform/sys/StoppableWrite.h"
#include "tests/support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

class StoppableWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fifo_ = folder_ / "pipe";
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
    reader_ = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader_, 0);
    ASSERT_TRUE(file_.Open(fifo_, sys::CFile::modeWrite | sys::CFile::shareExclusive));
    ASSERT_TRUE(sys::CStoppableWrite::Prepare(file_));
  }
  void TearDown() override { ::close(reader_); }

  testsupport::TempFolder folder_;
  std::string fifo_;
  int reader_ = -1;
  sys::CFile file_;
};

TEST_F(StoppableWriteTest, AStalledReaderIsGivenUpOnOnlyAfterAStop) {
  // The stop is answered from the third time the writer asks, so the
  // writer must first have waited through slices with no stop; the moment
  // of that first answer is taken before the writer can read its clock.
  int asked = 0;
  Clock::time_point stopped{};
  sys::CStoppableWrite write;
  write.SetStopRequest([&] {
    if (++asked < 3) return false;
    if (stopped == Clock::time_point{}) stopped = Clock::now();
    return true;
  });
  const std::string rows(4 << 20, 'r');  // far more than the pipe holds
  bool given_up = false;
  try {
    write.Write(file_, rows.data(), rows.size());
  } catch (const sys::CFileException& e) {
    given_up = sys::CStoppableWrite::IsGivenUp(e);
  }
  const Clock::time_point ended = Clock::now();
  EXPECT_TRUE(given_up);
  EXPECT_GE(asked, 3);
  // What the pipe took before the reader was given up on is told.
  EXPECT_GT(write.LastWritten(), 0u);
  EXPECT_LT(write.LastWritten(), rows.size());
  // The reader had the whole grace after the stop was seen.
  ASSERT_NE(stopped, Clock::time_point{});
  EXPECT_GE(ended - stopped, std::chrono::milliseconds(sys::CStoppableWrite::kGraceMs));
}

TEST_F(StoppableWriteTest, AReaderThatReadsGetsEveryByteEvenAfterAStop) {
  sys::CStoppableWrite write;
  write.SetStopRequest([] { return true; });
  const std::string rows(1 << 20, 'r');
  std::string got;
  std::thread reader([&] {
    char buffer[65536];
    while (got.size() < rows.size()) {
      const ssize_t n = ::read(reader_, buffer, sizeof buffer);
      if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
      else std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  EXPECT_NO_THROW(write.Write(file_, rows.data(), rows.size()));
  reader.join();
  EXPECT_EQ(got, rows);
}

TEST(StoppableWriteFileTest, ARegularFileIsNotOneToStop) {
  testsupport::TempFolder folder;
  sys::CFile file;
  ASSERT_TRUE(file.Open(folder / "plain.dat", sys::CFile::modeCreate | sys::CFile::modeWrite));
  EXPECT_FALSE(sys::CStoppableWrite::Prepare(file));
  EXPECT_EQ(::fcntl(file.GetHandle(), F_GETFL) & O_NONBLOCK, 0);
}

}  // namespace
