// A file's run of frames on its own: what it counts at the front of the
// bytes, what each cut puts in the record (bytes, number, whether it
// follows the frame before), the stray bytes it skips as the header search
// would and those it leaves to the search, and when it stops holding.
#include "core/telemetry/FollowingRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using telemetry::CFollowingRun;
using telemetry::FrameDescription;
using telemetry::ReceivedBytes;

FrameDescription Fixed(const std::string& header, std::uint32_t size) {
  FrameDescription d;
  d.header = header;
  d.frame_size = size;
  d.enabled = true;
  d.texts_key = telemetry::NextTextsKey();
  return d;
}

FrameDescription Terminated(const std::string& header, const std::string& terminator) {
  FrameDescription d = Fixed(header, static_cast<std::uint32_t>(header.size()));
  d.terminator = terminator;
  return d;
}

// A run over the bytes, driven as a resource drives it: started, cut while
// it goes on, resumed behind stray bytes while it can. Each frame cut is
// written "number:bytes", with "+" when it follows the one before without a
// gap; each skip "~count"; what is left in the bytes closes the text.
std::string Drive(const FrameDescription& description, const std::string& log, std::size_t window = 1024) {
  FrameDescription d = description;
  ReceivedBytes bytes;
  bytes.Append(log.data(), log.size());
  const std::atomic<std::uint64_t> instruments{7};
  CFollowingRun run;
  CFrameData record(CFrameData::Bytes{}, CFrameInfo{});
  const sys::TimeStamp stamp;
  std::string out;
  const auto note_frame = [&] {
    const std::string_view text = record.GetText();
    out += std::to_string(record.GetFrameNumber()) + ":" + std::string(text) + (record.IsContiguous() ? "+ " : " ");
  };
  std::size_t stray = 0;
  if (!run.Start(d, bytes, instruments, window, stray)) return "none; left " + log;
  if (stray != 0) out += "~" + std::to_string(stray) + " ";
  for (;;) {
    while (run.GoesOn(bytes, instruments)) {
      run.Cut(record, bytes, stamp);
      note_frame();
    }
    if (!run.CanResume() || !run.Undisturbed(bytes, instruments) ||
        !run.Resume(record, bytes, window, stamp, stray))
      break;
    out += "~" + std::to_string(stray) + " ";
    note_frame();
  }
  out += "left '" + std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Size()) + "'";
  // The run's own number, which its owner writes back to the instrument,
  // is the last frame's; the instrument's is not touched meanwhile.
  if (run.FrameNumber() != record.GetFrameNumber()) out += " (run numbered " + std::to_string(run.FrameNumber()) + ")";
  if (d.frame_number != description.frame_number) out += " (instrument numbered " + std::to_string(d.frame_number) + ")";
  return out;
}

struct RunCase {
  const char* name;
  FrameDescription description;
  std::string log;
  std::size_t window;
  std::string expected;
};

TEST(FollowingRunTest, CutsTheFramesTheSearchWouldCutAndSkipsWhatItWouldSkip) {
  const FrameDescription fixed = Fixed("HDR1", 8);
  const FrameDescription crlf = Terminated("$AB", "\r\n");
  const RunCase cases[] = {
      {"whole fixed frames, a partial one left", fixed, "HDR1aaaaHDR1bbbbHDR1", 1024,
       "1:HDR1aaaa+ 2:HDR1bbbb+ left 'HDR1'"},
      {"stray bytes in front of the first", fixed, "xyHDR1aaaaHDR1bbbb", 1024, "~2 1:HDR1aaaa 2:HDR1bbbb+ left ''"},
      {"stray bytes between frames: the run goes on", fixed, "HDR1aaaazzzHDR1bbbbHDR1cccc", 1024,
       "1:HDR1aaaa+ ~3 2:HDR1bbbb 3:HDR1cccc+ left ''"},
      {"a header start that is no header is skipped too", fixed, "HDR1aaaaHDxHDR1bbbb", 1024,
       "1:HDR1aaaa+ ~3 2:HDR1bbbb left ''"},
      {"stray bytes past the search window stay for the search", fixed, "HDR1aaaazzzzHDR1bbbb", 3,
       "1:HDR1aaaa+ left 'zzzzHDR1bbbb'"},
      {"a frame cut short behind stray bytes needs a read", fixed, "HDR1aaaazzHDR1bb", 1024,
       "1:HDR1aaaa+ left 'zzHDR1bb'"},
      {"no header at all", fixed, "zzzzzzzzzzzz", 1024, "none; left zzzzzzzzzzzz"},
      {"terminated frames, the unterminated last one left", crlf, "$AB,1\r\n$AB,22\r\n$AB,3", 1024,
       "1:$AB,1\r\n+ 2:$AB,22\r\n+ left '$AB,3'"},
      {"stray bytes in front of a terminated frame", crlf, "q\r\n$AB,1\r\n", 1024, "~3 1:$AB,1\r\n left ''"},
      {"stray bytes between terminated frames are left to the search", crlf, "$AB,1\r\nq$AB,2\r\n", 1024,
       "1:$AB,1\r\n+ left 'q$AB,2\r\n'"},
  };
  for (const RunCase& c : cases) EXPECT_EQ(Drive(c.description, c.log, c.window), c.expected) << c.name;
}

TEST(FollowingRunTest, StopsHoldingWhenTheBytesOrTheInstrumentsChangeBehindIt) {
  FrameDescription d = Fixed("HDR1", 8);
  const std::string log = "HDR1aaaaHDR1bbbbHDR1cccc";
  ReceivedBytes bytes;
  bytes.Append(log.data(), log.size());
  std::atomic<std::uint64_t> instruments{1};
  CFollowingRun run;
  std::size_t stray = 0;
  ASSERT_TRUE(run.Start(d, bytes, instruments, 1024, stray));
  CFrameData record(CFrameData::Bytes{}, CFrameInfo{});
  run.Cut(record, bytes, sys::TimeStamp{});
  EXPECT_TRUE(run.GoesOn(bytes, instruments)) << "its own cut moved the front";

  ++instruments;
  EXPECT_FALSE(run.GoesOn(bytes, instruments)) << "an instrument changed";
  EXPECT_FALSE(run.Undisturbed(bytes, instruments));
  --instruments;
  EXPECT_TRUE(run.GoesOn(bytes, instruments));

  // The search cuts a frame: the run's count no longer says what stands
  // at the front.
  bytes.Consume(8);
  EXPECT_FALSE(run.GoesOn(bytes, instruments));
  EXPECT_FALSE(run.Undisturbed(bytes, instruments));
}

}  // namespace
