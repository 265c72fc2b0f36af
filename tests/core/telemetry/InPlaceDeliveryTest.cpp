// Frames asked for from inside their own callback, as a conversion asks for
// them, and handed back when read: those that follow each other in the
// bytes already read are cut straight into the record handed back. They
// must arrive exactly as frames searched and cut one by one do: the same
// numbers, bytes and sizes, and the same bytes counted as discarded before
// each, whatever stands between them and wherever a chunk ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/telemetry/TelemControl.h"
#include "core/telemetry/TelemetryCodes.h"
#include "tests/core/telemetry/ControlTestSupport.h"
#include "tests/core/telemetry/TelemetryTestSupport.h"

using namespace telemetry;
using namespace telemetry_test;

namespace {

struct DeliveredFrame {
  int number = 0;
  std::string bytes;
  int size = 0;
  std::uint32_t discarded_before = 0;
  bool operator==(const DeliveredFrame&) const = default;
};

struct Delivery {
  std::vector<DeliveredFrame> frames;
  std::vector<std::string> messages;
};

struct LogCase {
  const char* name;
  const char* instrument;  // under the test data folder
  const char* header;
  std::string log;
  std::uint32_t chunk;
  int detach_at = 0;  // the frame whose receiver detaches the instrument (0: none)
};

// The case by its name: the test list and a failure show it, never the
// struct's raw bytes (which hold pointers and differ from build to build).
void PrintTo(const LogCase& c, std::ostream* os) { *os << c.name; }

// How the receiver takes its frames.
enum class Taking { kOwned, kHandedBack, kLent };

// Converts the log as a conversion does.
Delivery Deliver(const LogCase& c, Taking taking) {
  TempDir dir;
  RecordingDocument doc;
  sys::CFile file(dir.WriteFile("log.raw", c.log), sys::CFile::modeRead);
  const std::string name = file.GetFilePath();
  Delivery out;
  {
    CTelemControl control(&doc);
    if (taking == Taking::kHandedBack) doc.recycle_to = &control;
    if (taking == Taking::kLent) doc.lend_from = &control;
    doc.on_frame = [&](const std::string&, const CFrameData* frame) {
      if (frame == nullptr) return;
      DeliveredFrame f;
      f.number = frame->GetFrameNumber();
      f.bytes = std::string(frame->GetText());
      f.size = frame->GetFrameSize();
      control.TakeBytesDiscarded(f.discarded_before, 0);
      out.frames.push_back(f);
      if (f.number == c.detach_at) control.DetachInstrument(c.header);
      // A lent frame's receiver asks for the next itself.
      if (taking != Taking::kLent) control.RetrieveFrame(0);
    };
    EXPECT_EQ(control.AddFileResource({&file, c.chunk}), 0u);
    EXPECT_EQ(control.AddInstrument(std::string(BRIVEN_TEST_DATA) + "/" + c.instrument), 0u);
    EXPECT_EQ(control.AttachInstrument(c.header, name, false), 0u);
    EXPECT_EQ(control.StartAcquisition(0), 0u);
    EXPECT_EQ(control.RetrieveFrame(0), 0u);
    // The end is recorded (and the waiter woken) before the callback
    // above runs: waited for by its record, not by the flag.
    EXPECT_TRUE(doc.WaitFor([](const std::vector<Callback>& calls) {
      return std::any_of(calls.begin(), calls.end(),
                         [](const Callback& call) { return call.kind == "frame" && call.value == 0; });
    }));
    control.Shutdown();
  }
  for (const Callback& call : doc.Snapshot()) {
    if (call.kind != "message" && call.kind != "event") continue;
    // The control's own empty text comes when a pass finds the set-up's
    // lines already taken: when, depends on the test thread, not the log.
    if (call.kind == "message" && call.text.empty()) continue;
    std::string line = call.kind + ":" + call.text;
    // Each run has a folder of its own.
    for (std::size_t at; (at = line.find(name)) != std::string::npos;) line.replace(at, name.size(), "LOG");
    out.messages.push_back(line);
  }
  return out;
}

std::string Fixed(int n) { return std::string("HDRX0001") + static_cast<char>(n) + static_cast<char>(0x40 + n); }

std::string FixedLog() {
  // Garbage in front, runs of frames back to back (longer than a search
  // cuts ahead) across chunk ends, a header prefix and stray bytes between
  // frames, a frame cut short at the end.
  std::string log = "ab";
  for (int n = 1; n <= 90; ++n) log += Fixed(n);
  log += "HDRX";
  for (int n = 91; n <= 180; ++n) log += Fixed(n);
  log += "z" + Fixed(181) + Fixed(182) + Fixed(183).substr(0, 6);
  return log;
}

std::string FixedLogWithHeader(const std::string& header) {
  // Runs of frames back to back, broken by a header wrong in its last byte
  // and by one wrong in its first, each with a frame's worth of bytes.
  const auto frame = [&](int n) { return header + static_cast<char>(n) + static_cast<char>(0x40 + n); };
  std::string wrong_last = header, wrong_first = header;
  wrong_last.back() ^= 0x20;
  wrong_first.front() ^= 0x20;
  std::string log;
  for (int n = 1; n <= 70; ++n) log += frame(n);
  log += wrong_last + "xy";
  for (int n = 71; n <= 140; ++n) log += frame(n);
  log += wrong_first + "xy";
  for (int n = 141; n <= 200; ++n) log += frame(n);
  return log;
}

std::string AsciiLog() {
  // A run of frames longer than one count of following frames takes.
  std::string log = "junk";
  for (int n = 1; n <= 150; ++n) log += "ASCI," + std::to_string(n) + ",2,1.5,x,up\r\n";
  log += "\r\nAS";
  for (int n = 41; n <= 60; ++n) log += "ASCI," + std::to_string(n * 100) + ",3,2.5,y,down\r\n";
  log += "ASCI,13,unterminated";
  return log;
}

// 1 to 3 stray bytes before every few frames, as a serial capture has
// them: among them the header's first byte, a header cut short, a
// terminator's bytes, and the first frame behind them cut by a chunk end;
// once, more stray bytes than the search looks through at a time.
std::string StrayBytes(int n) {
  static const char* const kStray[] = {"\x01", "H\x7f", "\r\nA", "HDR", "AS", "\xff\x00", "z"};
  if (n == 99) return std::string(70, '.');
  return kStray[n % 7];
}

std::string FixedLogWithStrayBytesOften() {
  std::string log;
  for (int n = 1; n <= 200; ++n) {
    if (n % 3 == 0 || n % 7 == 0) log += StrayBytes(n);
    log += Fixed(n);
  }
  return log;
}

// Stray bytes of every length up to past the first eight the search takes
// in at once, with a beginning of the header (never all of it) at every
// place among them; the log ends in stray bytes and a frame cut short.
std::string FixedLogWithStrayBytesOfEveryLength() {
  std::string log;
  for (int n = 1; n <= 240; ++n) {
    std::string stray(static_cast<std::size_t>(n % 13), '.');
    const auto at = static_cast<std::size_t>(n % 9);
    if (n % 2 == 1 && at < stray.size()) stray.insert(at, std::string("HDRX000").substr(0, 1 + n % 7));
    log += stray + Fixed(n);
  }
  return log + "..H" + Fixed(241).substr(0, 9);
}

std::string AsciiLogWithStrayBytesOften() {
  std::string log;
  for (int n = 1; n <= 200; ++n) {
    if (n % 3 == 0 || n % 7 == 0) log += StrayBytes(n);
    log += "ASCI," + std::to_string(n) + ",2,1.5,x,up\r\n";
  }
  return log;
}

// Inside a frame's callback the bytes skipped before it are taken from the
// resource being delivered without its look-up; an index that names no
// resource is still refused and reported, and takes nothing.
TEST(InPlaceDiscardedCountTest, OnlyTheDeliveredResourceIsTakenInPlace) {
  TempDir dir;
  RecordingDocument doc;
  sys::CFile file(dir.WriteFile("log.raw", "xyz" + Fixed(1) + "ab" + Fixed(2) + Fixed(3)), sys::CFile::modeRead);
  struct Taken {
    std::uint32_t code;
    std::uint32_t count;
    bool operator==(const Taken&) const = default;
  };
  std::vector<Taken> taken;  // per frame: index 1 (no resource), then index 0
  {
    CTelemControl control(&doc);
    doc.lend_from = &control;
    doc.on_frame = [&](const std::string&, const CFrameData* frame) {
      if (frame == nullptr) return;
      for (const int index : {1, 0}) {
        Taken t{0, 99};
        t.code = control.TakeBytesDiscarded(t.count, index);
        taken.push_back(t);
      }
    };
    ASSERT_EQ(control.AddFileResource({&file, 4096}), 0u);
    ASSERT_EQ(control.AddInstrument(std::string(BRIVEN_TEST_DATA) + "/telemetry/fixed.cal"), 0u);
    ASSERT_EQ(control.AttachInstrument("HDRX0001", file.GetFilePath(), false), 0u);
    ASSERT_EQ(control.StartAcquisition(0), 0u);
    ASSERT_EQ(control.RetrieveFrame(0), 0u);
    EXPECT_TRUE(doc.WaitFor([](const std::vector<Callback>& calls) {
      return std::any_of(calls.begin(), calls.end(),
                         [](const Callback& call) { return call.kind == "frame" && call.value == 0; });
    }));
    control.Shutdown();
  }
  const std::vector<Taken> expected = {{kCtlResourceInvalid, 0}, {0, 3}, {kCtlResourceInvalid, 0}, {0, 2},
                                       {kCtlResourceInvalid, 0}, {0, 0}};
  EXPECT_EQ(taken, expected);
  const std::vector<Callback> calls = doc.Snapshot();
  const auto refusals = std::count_if(calls.begin(), calls.end(), [](const Callback& call) {
    return call.kind == "message" &&
           call.text.find("Unable to retrieve the number of bytes discarded.") != std::string::npos;
  });
  EXPECT_GE(refusals, 1);
}

class InPlaceDeliveryTest : public ::testing::TestWithParam<LogCase> {};

TEST_P(InPlaceDeliveryTest, FramesHandedBackOrLentArriveAsFramesSearchedOneByOne) {
  const Delivery searched = Deliver(GetParam(), Taking::kOwned);
  ASSERT_FALSE(searched.frames.empty());
  for (const Taking taking : {Taking::kHandedBack, Taking::kLent}) {
    const Delivery in_place = Deliver(GetParam(), taking);
    EXPECT_EQ(in_place.frames, searched.frames) << static_cast<int>(taking);
    EXPECT_EQ(in_place.messages, searched.messages) << static_cast<int>(taking);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Logs, InPlaceDeliveryTest,
    ::testing::Values(LogCase{"FixedSmallChunks", "telemetry/fixed.cal", "HDRX0001", FixedLog(), 16},
                      LogCase{"FixedOneChunk", "telemetry/fixed.cal", "HDRX0001", FixedLog(), 4096},
                      LogCase{"FixedHeaderOf2", "telemetry/fixed2.cal", "H1", FixedLogWithHeader("H1"), 100},
                      LogCase{"FixedHeaderOf5", "telemetry/fixed5.cal", "HDR12", FixedLogWithHeader("HDR12"), 100},
                      LogCase{"FixedHeaderOf12", "telemetry/fixed12.cal", "HDRXLONG0001",
                              FixedLogWithHeader("HDRXLONG0001"), 100},
                      LogCase{"FixedHeaderOf20", "telemetry/fixed20.cal", "HDRXLONGNAME00010002",
                              FixedLogWithHeader("HDRXLONGNAME00010002"), 4096},
                      LogCase{"FixedDetachedInRun", "telemetry/fixed.cal", "HDRX0001", FixedLog(), 4096, 50},
                      LogCase{"TerminatedSmallerChunks", "conversion/ascii.tdf", "ASCI", AsciiLog(), 64},
                      LogCase{"TerminatedOneChunk", "conversion/ascii.tdf", "ASCI", AsciiLog(), 4096},
                      LogCase{"FixedStrayBytesOftenSmallChunks", "telemetry/fixed.cal", "HDRX0001",
                              FixedLogWithStrayBytesOften(), 37},
                      LogCase{"FixedStrayBytesOftenOneChunk", "telemetry/fixed.cal", "HDRX0001",
                              FixedLogWithStrayBytesOften(), 4096},
                      LogCase{"FixedStrayBytesOfEveryLengthChunksBelowAWord", "telemetry/fixed.cal", "HDRX0001",
                              FixedLogWithStrayBytesOfEveryLength(), 7},
                      LogCase{"FixedStrayBytesOfEveryLengthSmallChunks", "telemetry/fixed.cal", "HDRX0001",
                              FixedLogWithStrayBytesOfEveryLength(), 23},
                      LogCase{"FixedStrayBytesOfEveryLengthOneChunk", "telemetry/fixed.cal", "HDRX0001",
                              FixedLogWithStrayBytesOfEveryLength(), 4096},
                      LogCase{"TerminatedStrayBytesOftenSmallChunks", "conversion/ascii.tdf", "ASCI",
                              AsciiLogWithStrayBytesOften(), 53},
                      LogCase{"TerminatedStrayBytesOftenOneChunk", "conversion/ascii.tdf", "ASCI",
                              AsciiLogWithStrayBytesOften(), 4096}),
    [](const ::testing::TestParamInfo<LogCase>& info) { return std::string(info.param.name); });

}  // namespace
