// The telemetry control: callbacks in queue order from its one processing
// thread, removal of a resource with commands pending, and the failure
// line and reason of each operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <limits>

#include "core/telemetry/TelemControl.h"
#include "core/telemetry/TelemetryCodes.h"
#include "tests/core/telemetry/ControlTestSupport.h"
#include "tests/core/telemetry/TelemetryTestSupport.h"

using namespace telemetry;
using namespace telemetry_test;

namespace {

// Calibration file from the test data tree; adding it defines the instrument these tests attach as
// HDRX0001.
const std::string kFixedCal = std::string(BRIVEN_TEST_DATA) + "/telemetry/fixed.cal";
// Three HDRX0001 frames, each header followed by two data bytes, with two stray bytes "zz" between
// the first and the second; the conversion test expects frame numbers 1, 2 and 3, so the stray
// bytes must never count as a frame.
const std::string kFrames = "HDRX0001\x01\x02" "zz" "HDRX0001\x03\x04" "HDRX0001\x05\x06";

// Each test gets a temporary directory and a document that records every callback; the controls
// built in the test bodies point at doc_ and are destroyed before the fixture, so the document
// outlives every control that calls it.
class TelemControlTest : public ::testing::Test {
 protected:
  TempDir dir_;
  RecordingDocument doc_;
};

TEST_F(TelemControlTest, AConversionPullsFramesInQueueOrderOnTheProcessingThread) {
  sys::CFile file(dir_.WriteFile("log.raw", kFrames), sys::CFile::modeRead);
  const std::string name = file.GetFilePath();
  CTelemControl control(&doc_);
  // Atomic because the callback increments it on the processing thread while the test thread polls
  // it in WaitFor.
  std::atomic<int> empty_pulls{0};
  // Each answer asks for the next frame from inside the callback, so the whole conversion runs as
  // a chain on the processing thread. The increment runs only on "no frame" answers: the first
  // null answer makes empty_pulls 1 and asks once more, and the second makes it 2 and ends the
  // chain.
  doc_.on_frame = [&](const std::string&, const CFrameData* frame) {
    if (frame != nullptr || ++empty_pulls < 2) control.RetrieveFrame(0);
  };
  ASSERT_EQ(control.AddFileResource({&file, 8}), 0u);
  ASSERT_EQ(control.AddInstrument(kFixedCal), 0u);
  ASSERT_EQ(control.AttachInstrument("HDRX0001", name, false), 0u);
  ASSERT_EQ(control.StartAcquisition(0), 0u);
  // Only this first request comes from the test thread; every later one is asked for by the
  // callback.
  ASSERT_EQ(control.RetrieveFrame(0), 0u);
  ASSERT_TRUE(doc_.WaitFor([&](const auto&) { return empty_pulls >= 2; }));
  // Shut down before taking the snapshot, so the recorded calls are checked after processing has
  // stopped.
  control.Shutdown();

  const std::vector<Callback> calls = doc_.Snapshot();
  ASSERT_FALSE(calls.empty());
  std::vector<int> numbers;
  std::vector<std::string> lines;
  int end_events = 0;
  for (const Callback& c : calls) {
    // Frames and messages alike must all come from one and the same thread, and the check below it
    // requires that thread not to be the test's.
    EXPECT_EQ(c.thread, calls.front().thread);
    // A frame value of 0 is a "no frame" answer, so only real frame numbers are collected.
    if (c.kind == "frame" && c.value != 0) numbers.push_back(c.value);
    if (c.kind == "message") lines.push_back(c.text);
    // Counts events whose text is "11"; exactly one is expected over the whole conversion.
    if (c.kind == "event" && c.text == "11") ++end_events;
  }
  EXPECT_NE(calls.front().thread, std::this_thread::get_id());
  // The stray "zz" between the first two frames does not shift the numbering.
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(end_events, 1);
  // The resource's lines arrive one per call, in the order reported.
  const std::vector<std::string> expected = {"Initializing file resource: " + name + ".\r\n",
                                             "Attaching HDRX0001 to " + name + ".\r\n",
                                             "Enabling telemetry acquisition for HDRX0001 on " + name + ".\r\n",
                                             "HDRX0001 found on " + name + ".\r\n"};
  // Other lines, such as the control's own, may fall between the resource's lines; keeping only
  // exact matches checks both their order and that each arrived as a call of its own, since a
  // merged text would match none of them.
  std::vector<std::string> resource_lines;
  for (const std::string& line : lines)
    if (std::find(expected.begin(), expected.end(), line) != expected.end()) resource_lines.push_back(line);
  EXPECT_EQ(resource_lines, expected);
}

TEST_F(TelemControlTest, ARemovedResourceKeepsItsPendingCommandsFromALaterOneOfTheSameName) {
  const std::string path = dir_.WriteFile("log.raw", kFrames);
  // Both handles open the same path with sharing allowed, so the replacement resource carries the
  // same name as the one it replaces.
  sys::CFile first(path, sys::CFile::modeRead | sys::CFile::shareDenyNone);
  sys::CFile second(path, sys::CFile::modeRead | sys::CFile::shareDenyNone);
  CTelemControl control(&doc_);
  std::atomic<bool> removed{false};
  std::atomic<std::uint32_t> second_removal{0};
  std::atomic<std::uint32_t> re_add{1};
  doc_.on_frame = [&](const std::string& name, const CFrameData* frame) {
    // The exchange runs first on every call, so the body below can run only on the first callback,
    // and then only if that callback carries a frame.
    if (removed.exchange(true) || frame == nullptr) return;
    // Inside the pass: two more frames are asked for, then the resource
    // goes and a new one of the same name takes its place.
    control.RetrieveFrame(0);
    control.RetrieveFrame(0);
    // The first removal is still pending behind the two queued requests, and the second removal of
    // the same name reports exactly that.
    control.RemoveResource(name);
    second_removal = control.RemoveResource(name);
    // A new resource of the same name is accepted at once, even though the old one has not gone
    // yet.
    re_add = control.AddFileResource({&second, 8});
  };
  ASSERT_EQ(control.AddFileResource({&first, 8}), 0u);
  ASSERT_EQ(control.AddInstrument(kFixedCal), 0u);
  ASSERT_EQ(control.AttachInstrument("HDRX0001", path, false), 0u);
  ASSERT_EQ(control.StartAcquisition(0), 0u);
  ASSERT_EQ(control.RetrieveFrame(0), 0u);
  // Three frame answers: the first pull and the two asked for inside the callback, each answered
  // despite the removal.
  ASSERT_TRUE(doc_.WaitFor([](const std::vector<Callback>& calls) {
    return std::count_if(calls.begin(), calls.end(), [](const Callback& c) { return c.kind == "frame"; }) >= 3;
  }));
  doc_.WaitForText(control, "settled\r\n");
  // The code the second removal returned shows the first was still waiting on its commands.
  EXPECT_EQ(second_removal, kCtlRemovalPending);
  EXPECT_EQ(re_add, 0u);
  std::uint32_t discarded = 99;
  ASSERT_EQ(control.GetBytesDiscarded(discarded, 0), 0u);
  // Index 0 now names the replacement, whose discard count must still be 0.
  EXPECT_EQ(discarded, 0u) << "a request for the removed resource reached the new one";
  control.Shutdown();
  // After Shutdown the control holds no resources, the one whose removal was pending included.
  EXPECT_EQ(control.GetResourceCount(), 0);
}

// A command left over from a resource the control no longer has: a frame
// request still gets its one answer ("no frame"), so the requester is never
// left waiting; the other kinds have nobody to report on and go unanswered.
TEST_F(TelemControlTest, ACommandWhoseResourceIsGoneAnswersOnlyAFrameRequestWithNoFrame) {
  CTelemControl control(&doc_);
  // An id that no resource of this control carries, so every command below is a leftover.
  constexpr std::uint64_t kGoneId = std::numeric_limits<std::uint64_t>::max();
  // One command of each of four kinds, all for the same missing resource.
  for (const int type : {kCommandStateChanged, kCommandFileEvent, kCommandFramesReady, kCommandDeliverFrame})
    control.QueueCommand("gone.raw", kGoneId, type);
  // Queued after them, so delivered after them.
  control.ReportMessage("delivered\r\n", 0);
  // Delivery follows queue order, so seeing "delivered" means the four earlier commands have all
  // been handled.
  ASSERT_TRUE(doc_.WaitFor([](const std::vector<Callback>& calls) {
    return std::any_of(calls.begin(), calls.end(), [](const Callback& c) { return c.text == "delivered\r\n"; });
  }));
  control.Shutdown();
  std::vector<Callback> answers;
  for (const Callback& c : doc_.Snapshot())
    if (c.kind != "message") answers.push_back(c);
  // Of the four leftovers only the frame request produced a callback, and it still carries the
  // name it was queued with.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].kind, "frame");
  EXPECT_EQ(answers[0].resource, "gone.raw");
  EXPECT_EQ(answers[0].value, 0) << "a frame number: the answer was not \"no frame\"";
}

// One refusal: the operation to run on an empty control, the code it must return and the exact
// text it must report.
struct FailureCase {
  const char* name;
  std::function<std::uint32_t(CTelemControl&)> operation;
  std::uint32_t code;
  std::string text;
};

// Maps the operations that return a bool onto a code: true gives 0 and false gives 1, so an
// expected code of 1 means the operation returned false.
std::uint32_t AsCode(bool ok) { return ok ? 0u : 1u; }

std::vector<FailureCase> FailureCases() {
  const std::string invalid_resource = "\tThe communications resource reference is invalid.\r\n";
  const std::string invalid_instrument = "\tThe instrument reference is invalid.\r\n";
  const std::string no_resource = "\tThe communications resource could not be found.\r\n";
  const std::string no_instrument = "\tThe instrument could not be found.\r\n";
  // These locals are captured by copy into mutable lambdas and serve only as out-parameters;
  // whatever the operations write into them is dropped.
  std::string text;
  std::uint32_t count = 0;
  SerialSettings serial;
  FileSettings file;
  // On a control with nothing added, indices 0, -1 and 3 and names such as "nowhere" or "NOPE" are
  // all invalid. Operations returning a number give a value that the casts turn into 0xFFFFFFFF,
  // and DetachInstrument answers that the resource, not the instrument, was not found.
  return {
      {"RemoveResource", [](CTelemControl& c) { return c.RemoveResource("nowhere"); }, kCtlResourceNotFound,
       "Unable to remove communications resource: nowhere.\r\n" + no_resource},
      {"ModifyResource", [=](CTelemControl& c) { return c.ModifyResource("nowhere", serial); }, kCtlResourceNotFound,
       "Unable to modify communications resource: nowhere.\r\n" + no_resource},
      {"RemoveInstrument", [](CTelemControl& c) { return c.RemoveInstrument("NOPE"); }, kCtlInstrumentNotFound,
       "Unable to remove instrument: NOPE.\r\n" + no_instrument},
      {"AttachInstrument", [](CTelemControl& c) { return c.AttachInstrument("NOPE", "port", false); },
       kCtlInstrumentNotFound, "Unable to attach instrument NOPE to port.\r\n" + no_instrument},
      {"DetachInstrument", [](CTelemControl& c) { return c.DetachInstrument("NOPE"); }, kCtlResourceNotFound,
       "Unable to remove instrument NOPE.\r\n" + no_resource},
      {"ResourceExists", [](CTelemControl& c) { return AsCode(c.ResourceExists(0)); }, 1,
       "Unable to check existance of communications resource.\r\n" + invalid_resource},
      {"ConnectResource", [](CTelemControl& c) { return c.ConnectResource(-1); }, kCtlResourceInvalid,
       "Unable to connect communications resource.\r\n" + invalid_resource},
      {"DisconnectResource", [](CTelemControl& c) { return c.DisconnectResource(3); }, kCtlResourceInvalid,
       "Unable to disconnect communications resource.\r\n" + invalid_resource},
      {"StartAcquisition", [](CTelemControl& c) { return c.StartAcquisition(0); }, kCtlInstrumentInvalid,
       "Unable to start telemetry frame aquisition.\r\n" + invalid_instrument},
      {"StopAcquisition", [](CTelemControl& c) { return c.StopAcquisition(0); }, kCtlInstrumentInvalid,
       "Unable to stop telemetry frame aquisition.\r\n" + invalid_instrument},
      {"GetBytesDiscarded", [=](CTelemControl& c) mutable { return c.GetBytesDiscarded(count, 0); },
       kCtlResourceInvalid, "Unable to retrieve the number of bytes discarded.\r\n" + invalid_resource},
      {"ResetBytesDiscarded", [](CTelemControl& c) { return c.ResetBytesDiscarded(0); }, kCtlResourceInvalid,
       "Unable to reset the number of bytes discarded.\r\n" + invalid_resource},
      {"TakeBytesDiscarded", [=](CTelemControl& c) mutable { return c.TakeBytesDiscarded(count, 0); },
       kCtlResourceInvalid, "Unable to retrieve the number of bytes discarded.\r\n" + invalid_resource},
      {"GetSerialInfo", [=](CTelemControl& c) mutable { return c.GetSerialInfo(serial, 0); }, kCtlResourceInvalid,
       "Unable to retrieve telemetry communications information.\r\n" + invalid_resource},
      {"GetFileInfo", [=](CTelemControl& c) mutable { return c.GetFileInfo(file, 0); }, kCtlResourceInvalid,
       "Unable to retrieve telemetry communications information.\r\n" + invalid_resource},
      {"GetAbortCode", [=](CTelemControl& c) mutable { return c.GetAbortCode(count, 0); }, kCtlResourceInvalid,
       "Unable to retrieve telemetry aquisition abort code.\r\n" + invalid_resource},
      {"GetInstrumentFileType", [=](CTelemControl& c) mutable { return c.GetInstrumentFileType(text, 0); },
       kCtlInstrumentInvalid, "Unable to retrieve the instrument file type.\r\n" + invalid_instrument},
      {"GetInstrumentFileName", [=](CTelemControl& c) mutable { return c.GetInstrumentFileName(text, 0); },
       kCtlInstrumentInvalid, "Unable to retrieve the instrument file name.\r\n" + invalid_instrument},
      {"GetInstrumentSerialNumber", [=](CTelemControl& c) mutable { return c.GetInstrumentSerialNumber(text, 0); },
       kCtlInstrumentInvalid, "Unable to retrieve the instrument serial number.\r\n" + invalid_instrument},
      {"GetInstrumentResource", [=](CTelemControl& c) mutable { return AsCode(c.GetInstrumentResource(text, 0)); },
       1, "Unable to access instrument communications resource.\r\n" + invalid_instrument},
      {"GetInstrumentHeader", [=](CTelemControl& c) mutable { return AsCode(c.GetInstrumentHeader(text, 0)); }, 1,
       "Unable to retieve instrument header.\r\n" + invalid_instrument},
      {"GetResourceName", [=](CTelemControl& c) mutable { return AsCode(c.GetResourceName(text, 0)); }, 1,
       "Unable to retieve communications resource identification.\r\n" + invalid_resource},
      {"FindSensor", [](CTelemControl& c) { return static_cast<std::uint32_t>(c.FindSensor(0, "A", -1)); },
       0xFFFFFFFFu, "Unable to find instrument sensor.\r\n" + invalid_instrument},
      {"GetSensor", [](CTelemControl& c) { return AsCode(c.GetSensor(0, 0) != nullptr); }, 1,
       "Unable to access instrument sensors.\r\n" + invalid_instrument},
      {"GetInstrumentLinesRead", [](CTelemControl& c) { return static_cast<std::uint32_t>(c.GetInstrumentLinesRead(0)); },
       0xFFFFFFFFu, "Unable to retrieve the number of instrument file lines read.\r\n" + invalid_instrument},
      {"GetInstrumentFrameSize", [](CTelemControl& c) { return static_cast<std::uint32_t>(c.GetInstrumentFrameSize(0)); },
       0xFFFFFFFFu, "Unable to retrive instrument frame size.\r\n" + invalid_instrument},
      {"GetInstrumentSensorCount",
       [](CTelemControl& c) { return static_cast<std::uint32_t>(c.GetInstrumentSensorCount(0)); }, 0xFFFFFFFFu,
       "Unable to retrieve the number of instrument sensors.\r\n" + invalid_instrument},
      {"RetrieveFrame", [](CTelemControl& c) { return c.RetrieveFrame(0); }, kCtlResourceInvalid,
       "Unable to retrieve instrument frame from file resource.\r\n" + invalid_resource},
  };
}

// One control with nothing added serves every case; the text returned before the marker must equal
// the case's text exactly, so each failed operation reports its failure line and reason and
// nothing else.
TEST_F(TelemControlTest, EachOperationReportsItsFailureAndReason) {
  CTelemControl control(&doc_);
  for (const FailureCase& c : FailureCases()) {
    EXPECT_EQ(c.operation(control), c.code) << c.name;
    EXPECT_EQ(doc_.WaitForText(control, "--\r\n"), c.text) << c.name;
  }
}

TEST_F(TelemControlTest, ResourceAndInstrumentRefusals) {
  sys::CFile file(dir_.WriteFile("log.raw", kFrames), sys::CFile::modeRead);
  const std::string name = file.GetFilePath();
  CTelemControl control(&doc_);
  ASSERT_EQ(control.AddFileResource({&file, 8}), 0u);
  // The same file a second time yields the same name, which is refused as already defined.
  EXPECT_EQ(control.AddFileResource({&file, 8}), kCtlResourceDefined);
  ASSERT_EQ(control.AddInstrument(kFixedCal), 0u);
  EXPECT_EQ(control.AddInstrument(kFixedCal), kCtlInstrumentDefined);
  // "elsewhere" names no resource, so the attachment is refused before any instrument is touched.
  EXPECT_EQ(control.AttachInstrument("HDRX0001", "elsewhere", false), kCtlResourceNotFound);
  // The instrument was never attached, so starting it reports the resource as not found.
  EXPECT_EQ(control.StartAcquisition(0), kCtlResourceNotFound);
  std::string resource = "unchanged";
  // An unattached instrument still answers true but leaves the string untouched.
  EXPECT_TRUE(control.GetInstrumentResource(resource, 0));
  EXPECT_EQ(resource, "unchanged");
  // The four refusals so far are read in one piece, and each must appear in it.
  std::string text = doc_.WaitForText(control, "--\r\n");
  EXPECT_NE(text.find("Unable to add communications resource: " + name +
                      ".\r\n\tThe communications resource has already been defined.\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("Unable to add instrument: HDRX0001.\r\n\tThe instrument has already been defined.\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("Unable to attach instrument HDRX0001 to elsewhere.\r\n"
                      "\tThe communications resource could not be found.\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("Unable to start telemetry frame aquisition.\r\n"
                      "\tThe communications resource could not be found.\r\n"),
            std::string::npos);
  // Once attached the instrument names its resource; removing the resource
  // forgets the attachment.
  ASSERT_EQ(control.AttachInstrument("HDRX0001", name, false), 0u);
  EXPECT_TRUE(control.GetInstrumentResource(resource, 0));
  EXPECT_EQ(resource, name);
  // Removing the resource clears the instrument's attachment but keeps the instrument, so starting
  // it fails again and it has to be removed on its own.
  ASSERT_EQ(control.RemoveResource(name), 0u);
  EXPECT_EQ(control.StartAcquisition(0), kCtlResourceNotFound);
  EXPECT_EQ(control.RemoveInstrument("HDRX0001"), 0u);
  EXPECT_EQ(control.GetInstrumentCount(), 0);
}

// A definition that names no instrument could only make every log "not
// found"; the control refuses it as an invalid definition file, and a load
// its caller stops is not added either.
TEST_F(TelemControlTest, NamelessAndStoppedDefinitionsAreNotAdded) {
  CTelemControl control(&doc_);
  const std::string empty = dir_.WriteFile("empty.tdf", "");
  // Only comment lines ending in bare carriage returns: the file is not empty, yet it names no
  // instrument.
  const std::string comments = dir_.WriteFile("comments.tdf", "# nothing\r# here\r");
  // Both files are refused with the same code; only the reported reason tells them apart.
  EXPECT_EQ(control.AddInstrument(empty), 0x30000004u);
  EXPECT_EQ(control.AddInstrument(comments), 0x30000004u);
  // A stop callback that answers true at once halts the load of a valid file, which gives a code
  // of its own.
  EXPECT_EQ(control.AddInstrument(kFixedCal, [] { return true; }), 0x30000042u);
  // None of the three attempts added an instrument.
  EXPECT_EQ(control.GetInstrumentCount(), 0);
  control.AddInstrument("");  // its report marks the end of the text
  // Waits for the line that the empty name reports, so all three earlier refusals are in the text
  // returned.
  const std::string text =
      doc_.WaitForText(control, "\tThe Calibration or Telemetry Definition File was not specified.");
  const std::string invalid = "\r\n\tThe file format is invalid or corrupted.";
  EXPECT_NE(text.find("Name: \"" + empty + "\".\r\n\tThe file is empty." + invalid), std::string::npos) << text;
  EXPECT_NE(text.find("Name: \"" + comments + "\".\r\n\tThe file names no instrument." + invalid), std::string::npos)
      << text;
  EXPECT_NE(text.find("Unable to load instrument.\r\n\tThe load was stopped.\r\n"), std::string::npos) << text;
  // No load got far enough to report success.
  EXPECT_EQ(text.find("read successfully"), std::string::npos) << text;
}

// The lines that say what failed reach the document as records of their
// own, as they stand in the log text and in its order, whichever way they
// came: the control's own, a resource's refusal moved by the control, a
// definition file that failed to load. The course of the work does not.
TEST_F(TelemControlTest, FailuresReachTheDocumentAsRecordsAndTheCourseDoesNot) {
  sys::CFile file(dir_.WriteFile("log.raw", kFrames), sys::CFile::modeRead);
  const std::string name = file.GetFilePath();
  const std::string empty = dir_.WriteFile("empty.tdf", "");
  CTelemControl control(&doc_);
  ASSERT_EQ(control.AddFileResource({&file, 8}), 0u);
  EXPECT_EQ(control.AddFileResource({&file, 8}), kCtlResourceDefined);
  // A resource with no file is refused by its own initialisation, a resource's refusal that the
  // control passes on.
  EXPECT_NE(control.AddFileResource({nullptr, 8}), 0u);
  ASSERT_EQ(control.AddInstrument(kFixedCal), 0u);
  EXPECT_NE(control.AddInstrument(empty), 0u);
  // Queued after every failure, so the log is complete up to this line.
  control.ReportMessage("the end\r\n", 0);
  control.Shutdown();
  std::string log;
  std::vector<std::string> failures;
  for (const Callback& c : doc_.Snapshot()) {
    if (c.kind == "message") log += c.text;
    if (c.kind == "failure") failures.push_back(c.text);
  }
  // Exactly three failure records: the control's duplicate, the resource's refusal and the failed
  // definition load. The successful steps give none.
  ASSERT_EQ(failures.size(), 3u) << log;
  EXPECT_EQ(failures[0],
            "Unable to add communications resource: " + name + ".\r\n\tThe communications resource has already been defined.\r\n");
  EXPECT_EQ(failures[1].rfind("Unable to initialize file resource.\r\n", 0), 0u) << failures[1];
  EXPECT_EQ(failures[2].rfind("An error occured reading the ", 0), 0u) << failures[2];
  EXPECT_NE(failures[2].find("\tThe file is empty.\r\n"), std::string::npos) << failures[2];
  // Each stands in the log as it is, and in the log's order.
  std::size_t from = 0;
  for (const std::string& failure : failures) {
    const std::size_t at = log.find(failure, from);
    ASSERT_NE(at, std::string::npos) << failure << "\nin\n" << log;
    from = at + failure.size();
  }
  // The course of the work is in the log, yet it is not among the failure records.
  EXPECT_NE(log.find("Initializing file resource: " + name), std::string::npos);
  EXPECT_NE(log.find("read successfully"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(TelemControlTest, AShutdownAskedForFromACallbackEndsTheThreadWithoutHanging) {
  auto control = std::make_unique<CTelemControl>(&doc_);
  std::atomic<bool> shut{false};
  // Shutdown is called on the processing thread itself, from inside the frame callback.
  doc_.on_frame = [&](const std::string&, const CFrameData*) {
    control->Shutdown();
    shut = true;
  };
  sys::CFile file(dir_.WriteFile("log.raw", kFrames), sys::CFile::modeRead);
  ASSERT_EQ(control->AddFileResource({&file, 8}), 0u);
  // No instrument is attached, yet the request is still answered through the frame callback, and
  // that answer starts the shutdown.
  ASSERT_EQ(control->RetrieveFrame(0), 0u);
  ASSERT_TRUE(doc_.WaitFor([&](const auto&) { return shut.load(); }));
  // Destroying the control after its own thread asked for the shutdown must also return.
  control.reset();
  EXPECT_TRUE(shut);
}

// Lines reported from a callback are all taken in the pass that runs it,
// whichever command comes first: the control's own lines and a resource's,
// reported one after another, reach the log in that order. The resource's
// command even comes before it is listed.
TEST_F(TelemControlTest, ControlAndResourceLinesReachTheLogInTheOrderReported) {
  sys::CFile file(dir_.WriteFile("log.raw", kFrames), sys::CFile::modeRead);
  const std::string name = file.GetFilePath();
  CTelemControl control(&doc_);
  // When "go" is delivered, the callback reports a line, adds a resource whose initialisation
  // reports its own line, and reports another line, all within that one delivery.
  doc_.on_message = [&](const std::string& text) {
    if (text != "go\r\n") return;
    control.ReportMessage("before\r\n", 0);
    control.AddFileResource({&file, 8});
    control.ReportMessage("after\r\n", 0);
  };
  control.ReportMessage("go\r\n", 0);
  ASSERT_TRUE(doc_.WaitFor([](const std::vector<Callback>& calls) {
    return std::any_of(calls.begin(), calls.end(),
                       [](const Callback& c) { return c.text.find("after\r\n") != std::string::npos; });
  }));
  control.Shutdown();
  std::string log;
  for (const Callback& c : doc_.Snapshot())
    if (c.kind == "message") log += c.text;
  // rfind at position 0 tests for a prefix: the log must begin with the four lines in exactly the
  // order they were reported, the resource's line between the control's two.
  EXPECT_EQ(log.rfind("go\r\nbefore\r\nInitializing file resource: " + name + ".\r\nafter\r\n", 0), 0u) << log;
}

// The resource whose lines are being delivered goes with the shutdown; the
// delivery must not reach into it afterwards.
TEST_F(TelemControlTest, AShutdownFromAResourceMessageLeavesThatResourceAliveUntilThePassEnds) {
  auto control = std::make_unique<CTelemControl>(&doc_);
  std::atomic<bool> shut{false};
  doc_.on_message = [&](const std::string& text) {
    // Only the first "Attaching" line triggers the shutdown; shut keeps later lines from calling
    // it again.
    if (text.rfind("Attaching", 0) != 0 || shut) return;
    control->Shutdown();
    shut = true;
  };
  // With a second resource the shutdown meets the first one's removal
  // still pending, on the thread that is delivering the first one's lines.
  sys::CFile first(dir_.WriteFile("first.raw", kFrames), sys::CFile::modeRead);
  sys::CFile second(dir_.WriteFile("second.raw", kFrames), sys::CFile::modeRead);
  ASSERT_EQ(control->AddFileResource({&first, 8}), 0u);
  ASSERT_EQ(control->AddFileResource({&second, 8}), 0u);
  ASSERT_EQ(control->AddInstrument(kFixedCal), 0u);
  // Attaching to the first resource makes it report the "Attaching" line that the callback reacts
  // to.
  ASSERT_EQ(control->AttachInstrument("HDRX0001", first.GetFilePath(), false), 0u);
  ASSERT_TRUE(doc_.WaitFor([&](const auto&) { return shut.load(); }));
  // The control is destroyed only after the callback has finished its shutdown.
  control.reset();
  EXPECT_TRUE(shut);
}

}  // namespace

namespace {

TEST_F(TelemControlTest, ASpecialSensorMakesTheInstrumentExclusiveOnASerialPort) {
  CTelemControl control(&doc_);
  // The port is set up but never connected, so attaching to it needs no device behind ttyS9.
  SerialSettings settings;
  settings.port_name = "ttyS9";
  settings.baud_rate = 9600;
  settings.buffer_size = 256;
  ASSERT_EQ(control.AddSerialResource(settings), 0u);
  ASSERT_EQ(control.AddInstrument(std::string(BRIVEN_TEST_DATA) + "/telemetry/bsi.cal"), 0u);
  ASSERT_EQ(control.AddInstrument(kFixedCal), 0u);
  // The SPECIAL line's ID "bsi" names the kind whatever its case.
  ASSERT_EQ(control.AttachInstrument("BSIX", "ttyS9", false), 0u);
  // A special kind holds the serial port alone, so a second instrument is refused.
  EXPECT_EQ(control.AttachInstrument("HDRX0001", "ttyS9", false), kResExclusiveAttached);
  // Frames are pulled on request only from file resources, so a serial port refuses the request.
  EXPECT_EQ(control.RetrieveFrame(0), kCtlNotFile);
  EXPECT_NE(doc_.WaitForText(control, "--\r\n").find("Unable to retrieve frame from telemetry resource ttyS9.\r\n"
                                                      "\tThe specified communications resource is not a file.\r\n"),
            std::string::npos);
  // Re-attaching detaches first; detaching frees the port for another.
  EXPECT_EQ(control.AttachInstrument("BSIX", "ttyS9", false), 0u);
  EXPECT_EQ(control.DetachInstrument("BSIX"), 0u);
  // With BSIX detached, the ordinary instrument can now take the port.
  EXPECT_EQ(control.AttachInstrument("HDRX0001", "ttyS9", false), 0u);
  EXPECT_EQ(control.DetachInstrument("BSIX"), 0u);  // not attached: nothing to do
}

}  // namespace
