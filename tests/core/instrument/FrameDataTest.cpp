/*
 * Checks how CFrameData and CFrameInfo keep and hand on a frame. A frame built with a terminator
 * reports as its size the bytes it holds, and one without a terminator reports the instrument's
 * fixed size. Copies keep their own text and error flag. A variable-field index is built lazily
 * for one layout and shared among concurrent callers, and Refill drops it. CFrameInfo::CopyFrom
 * copies every field but stays within the sync-byte array.
 */
#include "core/instrument/FrameData.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "TestSupport.h"

namespace {

using instrument_test::MakeFrame;

TEST(FrameData, VariableFrameSizeIsTheBytesHeldFixedFrameSizeIsTheInstruments) {
  const std::string bytes(37, 'x');
  // With a terminator the size is the 37 bytes held, even though the instrument's size is 100.
  // Without one, 41 bytes give the instrument's 20.
  EXPECT_EQ(MakeFrame(bytes, "H", 100, "\r\n").GetFrameSize(), 37);
  EXPECT_EQ(MakeFrame(bytes + "more", "H", 20).GetFrameSize(), 20);
}

TEST(FrameData, TextKeepsZeroBytesAndCopiesStayIndependent) {
  // The explicit length 6 keeps both zero bytes, which a C string would cut at "AB".
  const std::string bytes("AB\0\0CD", 6);
  CFrameData frame = MakeFrame(bytes, "AB");
  EXPECT_EQ(frame.GetText(), bytes);
  EXPECT_EQ(frame.GetText().size(), 6u);

  CFrameData copy(frame);
  // The flag is changed after the copy, so a copy that shared state with the original would show
  // 7.
  frame.SetErrorFlag(7);
  EXPECT_EQ(copy.GetErrorFlag(), 0);
  EXPECT_EQ(copy.GetText(), bytes);
  EXPECT_EQ(copy.CopyBytes(), frame.CopyBytes());
  EXPECT_EQ(copy.GetHeader(), "AB");
}

// A frame's field index is there to share once a reader has built it, and
// only then: never before, never for another layout, never after the frame
// is refilled; readers on several threads build and share one index.
TEST(FrameData, AFieldIndexIsSharedOnlyOnceBuiltAndUntilTheFrameIsRefilled) {
  // With two ',' delimiters and a CR LF terminator, "H,1,2\r\n" has "1" as field 0 and "2" as
  // field 1.
  auto layout = std::make_shared<const instrument::VariableFieldLayout>(
      instrument::VariableFieldLayout{",,", "\r\n"});
  auto other = std::make_shared<const instrument::VariableFieldLayout>(instrument::VariableFieldLayout{";", ""});
  CFrameData frame = MakeFrame("H,1,2\r\n", "H", 100, "\r\n");
  EXPECT_EQ(frame.HeldVariableFieldIndex(layout.get()), nullptr);

  std::vector<std::shared_ptr<const instrument::VariableFieldIndex>> built(4);
  std::vector<std::thread> readers;
  // Each thread writes its own element, and the vector is not resized while they run.
  for (auto& index : built) readers.emplace_back([&] { index = frame.GetVariableFieldIndex(layout); });
  for (std::thread& reader : readers) reader.join();
  for (const auto& index : built) EXPECT_EQ(index, built[0]);
  EXPECT_EQ(frame.HeldVariableFieldIndex(layout.get()), built[0]);
  EXPECT_EQ(frame.HeldVariableFieldIndex(other.get()), nullptr);
  std::size_t start = 0, end = 0;
  ASSERT_TRUE(built[0]->Find(1, start, end));
  EXPECT_EQ(frame.GetText().substr(start, end - start), "2");

  built.clear();
  // Refill puts in the 7 bytes of new text, and the held index must go with the old text.
  frame.Refill(reinterpret_cast<const std::uint8_t*>("H,3,4\r\n"), 7);
  EXPECT_EQ(frame.HeldVariableFieldIndex(layout.get()), nullptr);
  ASSERT_TRUE(frame.GetVariableFieldIndex(layout)->Find(1, start, end));
  EXPECT_EQ(frame.GetText().substr(start, end - start), "4");
  EXPECT_NE(frame.HeldVariableFieldIndex(layout.get()), nullptr);
}

TEST(FrameInfo, CopyFromCopiesEveryFieldAndNeverRunsPastTheSyncBytes) {
  CFrameInfo source;
  source.m_strResourceName = "COM1";
  source.m_strHeader = "SATX";
  source.m_strTerminator = "\r\n";
  source.m_strSpecialKind = "BSI";
  source.m_SyncBytes = {1, 2, 3, 4};
  source.m_nSyncByteCount = 4;
  source.m_nFixedFrameSize = 50;
  source.m_nFrameNumber = 3;
  source.m_nErrorWord = 1;
  source.m_bAcquisitionEnabled = 1;
  source.m_bContiguous = 1;
  source.m_TimeStamp.time = 1234;
  source.m_TimeStamp.millitm = 56;

  CFrameInfo copy;
  copy.CopyFrom(source);
  EXPECT_EQ(copy.m_strResourceName, "COM1");
  EXPECT_EQ(copy.m_strHeader, "SATX");
  EXPECT_EQ(copy.m_strTerminator, "\r\n");
  EXPECT_EQ(copy.m_strSpecialKind, "BSI");
  EXPECT_EQ(copy.m_SyncBytes[3], 4);
  EXPECT_EQ(copy.m_nSyncByteCount, 4);
  EXPECT_EQ(copy.m_nFixedFrameSize, 50);
  EXPECT_EQ(copy.m_nFrameNumber, 3);
  EXPECT_EQ(copy.m_nErrorWord, 1);
  EXPECT_EQ(copy.m_bAcquisitionEnabled, 1);
  EXPECT_EQ(copy.m_bContiguous, 1);
  EXPECT_EQ(copy.m_TimeStamp.time, 1234);
  EXPECT_EQ(copy.m_TimeStamp.millitm, 56);

  // A count past the array's size must not make CopyFrom read beyond it.
  source.m_nSyncByteCount = 1000;  // damaged count: copies at most the array
  copy.CopyFrom(source);
  EXPECT_EQ(copy.m_SyncBytes[0], 1);
}

}  // namespace
