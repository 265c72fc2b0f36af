// The conversion document as the user interface drives it: the overwrite
// question, the progress window, refused outputs, instruments loaded with
// errors, a log that shrinks, header mode, settings and Properties, the
// conversion log file and the pending log text.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "core/conversion/BrivenDoc.h"
#include "core/telemetry/TelemetryCodes.h"
#include "platform/sys/Notify.h"
#include "platform/sys/Profile.h"
#include "tests/core/conversion/ConversionRunner.h"

namespace {

using conversion_test::CollectLog;
using conversion_test::FixturePath;
using conversion_test::ReadFile;
using conversion_test::TempFolder;

// Answers the overwrite question from a script and records each asking.
class ScriptedQuestion : public OverwriteQuestion {
 public:
  // Records the question text and the series flag, then hands back the front of the script. Each
  // call uses up at most one scripted answer, and an empty script answers kCancel, so a test that
  // is asked more often than it scripted sees the conversion cancelled rather than the file
  // overwritten.
  OverwriteAnswer Ask(const std::string& question, bool series) override {
    questions.push_back(question);
    series_flags.push_back(series);
    const OverwriteAnswer answer = answers.empty() ? OverwriteAnswer::kCancel : answers.front();
    if (!answers.empty()) answers.pop_front();
    return answer;
  }
  // Consumed front first; tests fill it before PrepareConversion and BeginOutput so that each
  // asking finds its answer waiting.
  std::deque<OverwriteAnswer> answers;
  // Every text asked, in order, kept across conversions of the same document; tests count it to
  // see when a held Yes to All made the question unnecessary.
  std::vector<std::string> questions;
  // Runs in step with questions: entry k is the series flag passed with question k.
  std::vector<bool> series_flags;
};

// What the progress window was asked, readable after the document owns it.
struct ProgressRecord {
  // Counters the fake window bumps: Create and Destroy calls, Advance calls with a frame, and
  // Advance calls with a null frame. They live in the fixture because the document owns and
  // deletes each RecordingProgress.
  int created = 0, destroyed = 0, frames = 0, empty_advances = 0;
  // When set, Create reports failure, which lets a test drive the preparation's abort path.
  bool fail_create = false;
};

// A progress window that only counts into a shared ProgressRecord. IsDone always returns false, so
// the window itself never ends a run; RunToEnd's polling of the document's state does.
class RecordingProgress : public ConversionProgress {
 public:
  // Holds a reference, so the record must outlive every window made from it; the fixture's
  // progress_ does.
  explicit RecordingProgress(ProgressRecord& record) : record_(record) {}
  bool Create() override {
    ++record_.created;
    return !record_.fail_create;
  }
  // The conditional picks which counter is incremented: frames for a real frame, empty_advances
  // for null.
  void Advance(const CFrameData* frame) override { ++(frame ? record_.frames : record_.empty_advances); }
  bool IsDone() override { return false; }
  void Destroy() override { ++record_.destroyed; }

 private:
  ProgressRecord& record_;
};

// Message boxes are answered and recorded instead of shown.
class NoticeRecorder {
 public:
  // Installs a sink for the recorder's lifetime that records every box's text. Yes/No boxes get
  // the constructor's answer, and every other kind gets kAnswerOk. The earlier sink is saved so
  // that nested recorders unwind in reverse order of construction.
  explicit NoticeRecorder(int answer = sys::kAnswerOk) {
    previous_ = sys::SetNoticeSink([this, answer](const sys::Notice& n) {
      texts.push_back(n.text);
      return n.buttons == sys::NoticeButtons::yesNo ? answer : sys::kAnswerOk;
    });
  }
  // Puts back the sink that was active before, so later tests do not write into a dead recorder.
  ~NoticeRecorder() { sys::SetNoticeSink(previous_); }
  // Box texts in the order they were raised; tests index into it, with [0] being the first box.
  std::vector<std::string> texts;

 private:
  sys::NoticeSink previous_;
};

// Each test gets an in-memory profile as the application profile, its own temporary folder, a
// scripted question and a progress record. Documents made by MakeDoc all share these.
class ConversionDocumentTest : public testing::Test {
 protected:
  // Settings that CBrivenDoc reads or writes go to profile_. TearDown clears the pointer before
  // profile_ is destroyed.
  void SetUp() override { sys::SetAppProfile(&profile_); }
  void TearDown() override { sys::SetAppProfile(nullptr); }

  // Builds a document ready for PrepareConversion: the program folder, the question and the
  // progress factory point into the fixture, the log comes from the fixtures, and the output is
  // out.dat in the temporary folder. Several documents from one test share question_ and
  // progress_, so their counts add up.
  std::unique_ptr<CBrivenDoc> MakeDoc(const std::string& log = "good.raw", const std::string& instrument = "binary.cal") {
    auto doc = std::make_unique<CBrivenDoc>();
    doc->SetProgramDirectory(folder_.Path() + "/");
    doc->SetOverwriteQuestion(&question_);
    // Each window the document asks for is new, but all count into the same progress_. This is why
    // created and destroyed can be compared across runs.
    doc->SetProgressFactory([this] { return std::make_unique<RecordingProgress>(progress_); });
    EXPECT_TRUE(doc->OnNewDocument());
    doc->SetLogFileName(FixturePath(log));
    // An empty name leaves the document with no instrument file; the header-mode test relies on
    // this.
    doc->SetInstrumentFileName(instrument.empty() ? "" : conversion_test::StageFixture(folder_, instrument));
    doc->SetOutputFileName(folder_.Path("out.dat"));
    return doc;
  }

  // The view's road after BeginOutput: frames flow until done.
  static bool RunToEnd(CBrivenDoc& doc) {
    // Requests the first frame, then polls the state at most 5000 times with 2 ms sleeps, about
    // ten seconds. FinishConversion runs even if done never comes, so the result is always
    // FinishConversion's.
    doc.RequestFirstFrame();
    ConversionState state;
    for (int i = 0; i < 5000; ++i) {
      doc.GetConversionState(state);
      if (state.done) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // True only for a conversion that finished normally; the shrinking-log test expects false
    // here.
    return doc.FinishConversion(false);
  }

  sys::MemoryProfile profile_;
  TempFolder folder_;
  ScriptedQuestion question_;
  ProgressRecord progress_;
};

TEST_F(ConversionDocumentTest, OverwriteAnswers) {
  struct Case {
    OverwriteAnswer answer;
    bool series;
    bool begins;
    bool skipped;
  } cases[] = {
      {OverwriteAnswer::kYes, false, true, false},     {OverwriteAnswer::kYesToAll, true, true, false},
      {OverwriteAnswer::kNo, true, true, true},        {OverwriteAnswer::kNo, false, false, false},
      {OverwriteAnswer::kCancel, true, false, false},
  };
  // Each case starts from a fresh document and an existing out.dat holding "keep me", so the
  // question is asked exactly once.
  for (const Case& c : cases) {
    folder_.Write("out.dat", "keep me");
    auto doc = MakeDoc();
    // Only one answer is scripted; a second asking would get kCancel and fail the size check
    // below.
    question_.answers = {c.answer};
    question_.questions.clear();
    ASSERT_TRUE(doc->PrepareConversion());
    // kYes begins; kYesToAll in a series begins; kNo in a series begins but marks the file
    // skipped; kNo alone and kCancel do not begin.
    EXPECT_EQ(doc->BeginOutput(c.series), c.begins);
    EXPECT_EQ(doc->IsFileSkipped(), c.skipped);
    ASSERT_EQ(question_.questions.size(), 1u);
    EXPECT_EQ(question_.questions[0], "The output file \"" + folder_.Path("out.dat") +
                                          "\" already exists. Do you wish to overwrite this file and continue the "
                                          "conversion?");
    EXPECT_EQ(question_.series_flags.back(), c.series);
    // Only a conversion that truly runs replaces the file. rfind at position 0 tests that the
    // output begins with "SN\t"; every other case must leave the old bytes untouched.
    if (c.begins && !c.skipped) {
      EXPECT_TRUE(RunToEnd(*doc));
      EXPECT_EQ(ReadFile(folder_.Path("out.dat")).rfind("SN\t", 0), 0u);
    } else {
      EXPECT_EQ(ReadFile(folder_.Path("out.dat")), "keep me");
    }
  }
}

// The first run is answered Yes to All, and the second run on the same document is not asked at
// all. Once DestroyProgressDialog removes the window, the third run asks again and uses up the
// scripted kYes. This gives two questions, two windows created (one for the first two runs) and
// one destroyed.
TEST_F(ConversionDocumentTest, YesToAllHoldsUntilTheProgressWindowGoes) {
  folder_.Write("out.dat", "old");
  auto doc = MakeDoc();
  question_.answers = {OverwriteAnswer::kYesToAll, OverwriteAnswer::kYes};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(doc->PrepareConversion());
    ASSERT_TRUE(doc->BeginOutput(true));
    EXPECT_TRUE(RunToEnd(*doc));
  }
  EXPECT_EQ(question_.questions.size(), 1u);
  EXPECT_TRUE(doc->DestroyProgressDialog());
  ASSERT_TRUE(doc->PrepareConversion());
  ASSERT_TRUE(doc->BeginOutput(true));
  EXPECT_TRUE(RunToEnd(*doc));
  EXPECT_EQ(question_.questions.size(), 2u);
  EXPECT_EQ(progress_.created, 2);
  EXPECT_EQ(progress_.destroyed, 1);
}

// With the prompt setting at 0, or with -ow=yes on the command line, BeginOutput overwrites the
// existing file and never calls the question.
TEST_F(ConversionDocumentTest, NoQuestionWhenThePromptIsOffOrTheCommandLineSaysYes) {
  folder_.Write("out.dat", "old");
  auto doc = MakeDoc();
  doc->GetSettings().overwrite_prompt = 0;
  ASSERT_TRUE(doc->PrepareConversion());
  ASSERT_TRUE(doc->BeginOutput(false));
  EXPECT_TRUE(RunToEnd(*doc));
  auto cmd = MakeDoc();
  ASSERT_TRUE(cmd->GetParameters().ParseCommandLine("-ow=yes"));
  ASSERT_TRUE(cmd->PrepareConversion());
  ASSERT_TRUE(cmd->BeginOutput(false));
  EXPECT_TRUE(RunToEnd(*cmd));
  EXPECT_TRUE(question_.questions.empty());
  // Destroying cmd is what the two profile checks below follow.
  cmd.reset();
  // The command line's answer is for that run only.
  EXPECT_EQ(profile_.GetInt("Settings", "Overwrite Prompt", -1), -1);
  EXPECT_EQ(profile_.GetInt("Settings", "Save Settings", -1), 1);
}

// good.raw gives five frames: one window is made, and Advance gets a non-null frame once for each.
TEST_F(ConversionDocumentTest, ProgressFollowsEveryWrittenFrame) {
  auto doc = MakeDoc();
  ASSERT_TRUE(doc->PrepareConversion());
  ASSERT_TRUE(doc->BeginOutput(false));
  EXPECT_TRUE(RunToEnd(*doc));
  EXPECT_EQ(progress_.created, 1);
  EXPECT_EQ(progress_.frames, 5);
}

// With Create failing, preparation stops. Exactly one box is shown with this wording, and the
// collected log also ends the attempt as aborted.
TEST_F(ConversionDocumentTest, AProgressWindowThatCannotBeMadeAbortsThePreparation) {
  NoticeRecorder notices;
  progress_.fail_create = true;
  auto doc = MakeDoc();
  EXPECT_FALSE(doc->PrepareConversion());
  ASSERT_EQ(notices.texts.size(), 1u);
  EXPECT_EQ(notices.texts[0], "Unable to create Conversion Progress Dialog Box.\r\nConversion aborted.");
  EXPECT_NE(CollectLog(*doc, "--end--").find("\r\nConversion aborted.\r\n"), std::string::npos);
}

// The log is copied into the temporary folder so that naming it as the output cannot harm the
// fixture. The prompt is off, so no question stands between the document and opening the output.
TEST_F(ConversionDocumentTest, AnOutputThatIsTheLogFileIsRefusedBeforeItIsEmptied) {
  NoticeRecorder notices;
  const std::string log = folder_.Write("copy.raw", ReadFile(FixturePath("good.raw")));
  auto doc = MakeDoc();
  doc->SetLogFileName(log);
  doc->SetOutputFileName(log);
  doc->GetSettings().overwrite_prompt = 0;
  ASSERT_TRUE(doc->PrepareConversion());
  EXPECT_FALSE(doc->BeginOutput(false));
  // Byte-for-byte equality shows the log was not emptied by the refused open.
  EXPECT_EQ(ReadFile(log), ReadFile(FixturePath("good.raw")));
  const std::string text = CollectLog(*doc, "--end--");
  EXPECT_NE(text.find("An error occured opening the output file.\r\n\t"
                      "A sharing violation occured, or a shared region was locked.\r\n"),
            std::string::npos)
      << text;
  ASSERT_FALSE(notices.texts.empty());
  EXPECT_EQ(notices.texts[0], "An error occured opening the output file\r\n\"" + log + "\".\r\nConversion aborted.");
  // A refused output also undoes the preparation: no resource and no instrument remain.
  EXPECT_EQ(doc->GetResourceCount(), 0);
  EXPECT_EQ(doc->GetInstrumentCount(), 0);
}

// From the command line, a definition loaded with errors is not offered to the user: preparation
// fails, everything loaded is removed, and the log names the file. Note the literal backslash
// between Calibration and Telemetry.
TEST_F(ConversionDocumentTest, InstrumentLoadedWithErrorsAbortsFromTheCommandLineAndUndoesEverything) {
  auto doc = MakeDoc("good.raw", "witherr.cal");
  doc->SetCommandLine(true);
  EXPECT_FALSE(doc->PrepareConversion());
  EXPECT_EQ(doc->GetResourceCount(), 0);
  EXPECT_EQ(doc->GetInstrumentCount(), 0);
  const std::string text = CollectLog(*doc, "--end--");
  EXPECT_NE(text.find("Errors found in the following Calibration\\Telemetry Definition File:\r\n\"" +
                      folder_.Path("witherr.cal") + "\"\r\nConversion aborted.\r\n"),
            std::string::npos)
      << text;
  // The document is ready for the next conversion.
  doc->SetInstrumentFileName(conversion_test::StageFixture(folder_, "binary.cal"));
  // The same document then converts with a good definition, showing the failed attempt left
  // nothing behind.
  ASSERT_TRUE(doc->PrepareConversion());
  ASSERT_TRUE(doc->BeginOutput(false));
  EXPECT_TRUE(RunToEnd(*doc));
}

// A stop (a signal during an unattended run) that comes while the
// definition is read ends the preparation as aborted: no error box, no
// output file, and the document ready for the next conversion.
TEST_F(ConversionDocumentTest, AStopDuringTheInstrumentLoadAbortsWithoutAnError) {
  // The stop request answers true on every check, so the load is stopped. No box is expected, and
  // the output file is never created.
  NoticeRecorder notices;
  auto doc = MakeDoc();
  doc->SetCommandLine(true);
  doc->SetLoadStopRequest([] { return true; });
  EXPECT_FALSE(doc->PrepareConversion());
  EXPECT_EQ(doc->GetResourceCount(), 0);
  EXPECT_EQ(doc->GetInstrumentCount(), 0);
  EXPECT_TRUE(notices.texts.empty()) << notices.texts.front();
  EXPECT_FALSE(std::filesystem::exists(folder_.Path("out.dat")));
  const std::string text = CollectLog(*doc, "--end--");
  EXPECT_NE(text.find("Unable to load instrument.\r\n\tThe load was stopped.\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Conversion aborted.\r\n"), std::string::npos) << text;
  // An empty function clears the stop request; the next preparation loads normally.
  doc->SetLoadStopRequest({});
  ASSERT_TRUE(doc->PrepareConversion());
  ASSERT_TRUE(doc->BeginOutput(false));
  EXPECT_TRUE(RunToEnd(*doc));
}

// Without the command line, the errors box asks Yes/No. Yes goes on and converts, and No undoes
// the resource and the instrument.
TEST_F(ConversionDocumentTest, InstrumentLoadedWithErrorsConvertsWhenTheUserSaysYes) {
  for (int answer : {sys::kAnswerYes, sys::kAnswerNo}) {
    NoticeRecorder notices(answer);
    auto doc = MakeDoc("good.raw", "witherr.cal");
    const bool prepared = doc->PrepareConversion();
    EXPECT_EQ(prepared, answer == sys::kAnswerYes);
    ASSERT_FALSE(notices.texts.empty());
    EXPECT_NE(notices.texts[0].find("Do you wish to continue the conversion?"), std::string::npos);
    if (prepared) {
      ASSERT_TRUE(doc->BeginOutput(false));
      EXPECT_TRUE(RunToEnd(*doc));
    } else {
      EXPECT_EQ(doc->GetResourceCount(), 0);
      EXPECT_EQ(doc->GetInstrumentCount(), 0);
    }
  }
}

// A damaged definition may be read with no header at all. Whether the user
// goes on with it or not, it must leave the control with the conversion:
// the next conversion would find it first and attach it instead of its own.
TEST_F(ConversionDocumentTest, ADefinitionThatNamesNothingLeavesWithItsConversion) {
  // Both answers are tried. A Yes conversion is run to its end without checking its result,
  // because only the instrument count afterwards matters.
  for (int answer : {sys::kAnswerNo, sys::kAnswerYes}) {
    SCOPED_TRACE(answer == sys::kAnswerYes ? "went on" : "declined");
    NoticeRecorder notices(answer);
    auto doc = MakeDoc();
    // The file's contents are not a definition, so the load reports errors and the box asks
    // whether to continue.
    doc->SetInstrumentFileName(folder_.Write("noname.tdf", "not a definition\n"));
    doc->GetSettings().overwrite_prompt = 0;
    const bool prepared = doc->PrepareConversion();
    ASSERT_EQ(prepared, answer == sys::kAnswerYes);
    if (prepared) {
      ASSERT_TRUE(doc->BeginOutput(false));
      RunToEnd(*doc);
    }
    // Whether declined or converted, no instrument may remain once the attempt is over.
    EXPECT_EQ(doc->GetInstrumentCount(), 0);
    doc->SetInstrumentFileName(conversion_test::StageFixture(folder_, "binary.cal"));
    ASSERT_TRUE(doc->PrepareConversion());
    ASSERT_TRUE(doc->BeginOutput(false));
    EXPECT_TRUE(RunToEnd(*doc));
    // The good conversion that follows writes real output, so it used its own definition and not a
    // leftover.
    EXPECT_EQ(ReadFile(folder_.Path("out.dat")).rfind("SN\t", 0), 0u);
  }
}

// An instrument still in the control (its removal failed and was told)
// neither takes the place of the one the conversion names nor refuses it.
TEST_F(ConversionDocumentTest, AnInstrumentLeftInTheControlGivesWayToTheConversions) {
  // Yes answers any errors box raised by adding the unreadable definition.
  NoticeRecorder notices(sys::kAnswerYes);
  for (const char* left : {"noname.tdf", "binary.cal"}) {
    SCOPED_TRACE(left);
    auto doc = MakeDoc();
    doc->GetSettings().overwrite_prompt = 0;
    // For binary.cal, the leftover is a copy under another name (left.cal), so it is a valid
    // definition at a different path from the one the conversion stages.
    const bool named = std::string(left) == "binary.cal";
    const std::string left_path =
        folder_.Write(named ? "left.cal" : left, named ? ReadFile(FixturePath(left)) : "not a definition\n");
    // Added directly, outside any conversion, so it sits in the control before PrepareConversion
    // runs.
    ASSERT_NE(doc->AddInstrument(left_path), telemetry::kNoControl);
    ASSERT_EQ(doc->GetInstrumentCount(), 1);
    ASSERT_TRUE(doc->PrepareConversion());
    ASSERT_TRUE(doc->BeginOutput(false));
    EXPECT_TRUE(RunToEnd(*doc));
    EXPECT_EQ(ReadFile(folder_.Path("out.dat")).rfind("SN\t", 0), 0u);
    // After the run, neither the leftover nor the conversion's instrument remains.
    EXPECT_EQ(doc->GetInstrumentCount(), 0);
  }
}

// Two documents alive at once log to the same folder: the first writes Briven.log and the second
// Briven2.log.
TEST_F(ConversionDocumentTest, ConversionLogFileKeepsEveryStampedLineAndASecondCopyWritesBriven2) {
  const std::string folder = folder_.Path() + "/";
  auto first = MakeDoc();
  auto second = MakeDoc();
  for (CBrivenDoc* doc : {first.get(), second.get()}) {
    doc->GetSettings().conversion_log = 1;
    doc->GetSettings().conversion_log_folder = folder;
    doc->GetSettings().overwrite_prompt = 0;
    ASSERT_TRUE(doc->PrepareConversion());
    ASSERT_TRUE(doc->BeginOutput(false));
    EXPECT_TRUE(RunToEnd(*doc));
    CollectLog(*doc, "--end--");
  }
  const std::string one = ReadFile(folder + "Briven.log");
  const std::string two = ReadFile(folder + "Briven2.log");
  // After the stamps are stripped, the first log begins with the conversion's opening line.
  EXPECT_EQ(conversion_test::WithoutStamps(one).rfind("Begin instrument conversion.\r\n", 0), 0u) << one;
  EXPECT_NE(one.find("> Conversion complete.\r\n\tFrames processed: 5\r\n"), std::string::npos) << one;
  EXPECT_NE(two.find("> Conversion complete.\r\n"), std::string::npos) << two;
  // Every stamped line carries one '>' and a 22-character stamp. For example, 10 stamped lines
  // make the raw log 220 characters longer than the stripped one.
  EXPECT_EQ(one.size() - conversion_test::WithoutStamps(one).size(),
            22u * static_cast<std::size_t>(std::count(one.begin(), one.end(), '>')));
}

// The -cl path keeps its mixed case, and the log is found under exactly that name.
TEST_F(ConversionDocumentTest, ACommandLineLogPathKeepsItsCase) {
  auto doc = MakeDoc();
  ASSERT_TRUE(doc->GetParameters().ParseCommandLine("-cl=" + folder_.Path("Run.LOG")));
  ASSERT_TRUE(doc->PrepareConversion());
  ASSERT_TRUE(doc->BeginOutput(false));
  EXPECT_TRUE(RunToEnd(*doc));
  CollectLog(*doc, "--end--");
  EXPECT_NE(ReadFile(folder_.Path("Run.LOG")).find("Conversion complete."), std::string::npos);
}

// The document has no control, so every message is kept as pending text. That is three messages of
// 600 lines of 1002 bytes each, 1,803,600 bytes in all, followed by "last".
TEST_F(ConversionDocumentTest, PendingLogTextIsBounded) {
  CBrivenDoc doc;  // no control: texts arrive as they are
  const std::string line = std::string(1000, 'x') + "\r\n";
  std::string big;
  for (int i = 0; i < 600; ++i) big += line;
  for (int i = 0; i < 3; ++i) {
    std::string text = big;
    doc.OnTelemetryMessage(text);
  }
  std::string last = "last\r\n";
  doc.OnTelemetryMessage(last);
  std::string pending;
  doc.TakePendingLogText(pending);
  // The pending text is held to at most 1 MiB. The newest text survives at the end, and the front
  // is cut at a line boundary, so the text begins with a full run of x.
  EXPECT_LE(pending.size(), 1u << 20);
  EXPECT_EQ(pending.substr(pending.size() - 6), "last\r\n");
  EXPECT_EQ(pending.substr(0, 1000), std::string(1000, 'x'));  // whole lines only
  // Taking the text also clears it, so a second take returns empty.
  doc.TakePendingLogText(pending);
  EXPECT_EQ(pending, "");
}

// Arguments that are not options fill, in order, the log, the output and the instrument. An empty
// argument, one beginning with '-', and a fourth file are each refused.
TEST_F(ConversionDocumentTest, CommandLineFilesFillLogOutputInstrument) {
  CBrivenDoc doc;
  EXPECT_FALSE(doc.AddCommandLineFile("-x"));
  EXPECT_FALSE(doc.AddCommandLineFile(""));
  EXPECT_TRUE(doc.AddCommandLineFile("/data/cast.raw"));  // "/" begins a path here
  EXPECT_TRUE(doc.AddCommandLineFile("out.dat"));
  EXPECT_TRUE(doc.AddCommandLineFile("inst.cal"));
  EXPECT_FALSE(doc.AddCommandLineFile("fourth"));
  EXPECT_EQ(doc.GetFileCount(), 3);
  EXPECT_EQ(doc.GetLogFileName(), "/data/cast.raw");
  EXPECT_EQ(doc.GetOutputFileName(), "out.dat");
  EXPECT_EQ(doc.GetInstrumentFileName(), "inst.cal");
}

// Stored keys are read back as written and absent keys get built-in values: Save Settings reads as
// 1. A log folder of "-1" resolves to the start folder, which ends with '/'.
TEST_F(ConversionDocumentTest, SettingsAreReadWithTheirBuiltInValuesForAbsentKeys) {
  profile_.WriteInt("Settings", "Dismiss Progress", 1);
  profile_.WriteString("Settings", "Conversion Log Directory", "-1");
  CBrivenDoc doc;
  EXPECT_EQ(doc.GetDismissProgress(), 1);
  EXPECT_EQ(doc.GetSaveSettings(), 1);
  EXPECT_EQ(doc.GetSettings().conversion_log_folder, doc.GetStartDirectory());
  EXPECT_EQ(doc.GetStartDirectory().back(), '/');
}

}  // namespace

namespace {

// The log is emptied with POSIX truncate after output has begun, so the processing side finds the
// file shorter than it was.
TEST_F(ConversionDocumentTest, ALogThatShrinksUnderTheConversionEndsItAsAborted) {
  const std::string log = folder_.Write("shrinks.raw", ReadFile(FixturePath("good.raw")));
  auto doc = MakeDoc();
  doc->SetLogFileName(log);
  ASSERT_TRUE(doc->PrepareConversion());
  ASSERT_TRUE(doc->BeginOutput(false));
  ASSERT_EQ(::truncate(log.c_str(), 0), 0);
  EXPECT_FALSE(RunToEnd(*doc));  // ends, and is never called complete
  const std::string text = CollectLog(*doc, "--end--");
  EXPECT_NE(text.find("\r\nConversion aborted.\r\n"), std::string::npos) << text;
}

// With no instrument name and headers.raw as the log, the document begins a header conversion
// using qelhdr1.tdf from the program folder. Staged there with binary.cal's contents, it lets
// preparation succeed, but BeginOutput refuses and leaves no resource.
TEST_F(ConversionDocumentTest, HeaderModeNeedsTheOneSensorHeaderDefinition) {
  folder_.Write("qelhdr1.tdf", ReadFile(FixturePath("binary.cal")));
  auto doc = MakeDoc("headers.raw", "");
  ASSERT_TRUE(doc->PrepareConversion());
  EXPECT_FALSE(doc->BeginOutput(false));
  const std::string text = CollectLog(*doc, "--end--");
  EXPECT_NE(text.find("Begin header conversion.\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nConversion aborted.\r\n"), std::string::npos) << text;
  EXPECT_EQ(doc->GetResourceCount(), 0);
}

// A callback that returns false leaves the settings as they were. One that returns true applies
// them at once, creating Briven.log before any conversion and stamping later messages with "> ".
TEST_F(ConversionDocumentTest, PropertiesTakeEffectAtOnce) {
  auto doc = MakeDoc();
  doc->OnProperties([](DocumentSettings&) { return false; });  // Cancel changes nothing
  EXPECT_EQ(doc->GetSettings().conversion_log, 0);
  const std::string folder = folder_.Path() + "/";
  doc->OnProperties([&](DocumentSettings& s) {
    s.conversion_log = 1;
    s.conversion_log_folder = folder;
    return true;
  });
  EXPECT_TRUE(std::filesystem::exists(folder + "Briven.log"));
  doc->LogMessage("written at once");
  CollectLog(*doc, "--end--");
  EXPECT_NE(ReadFile(folder + "Briven.log").find("> written at once\r\n"), std::string::npos);
}

// A stored folder without its trailing '/' must still join to folder/Briven.log. Both runs append
// to that one file, giving two begin blocks.
TEST_F(ConversionDocumentTest, ALogFolderWithoutItsSeparatorKeepsOneLogAcrossConversions) {
  // A folder stored by hand, without its trailing separator.
  profile_.WriteInt("Settings", "Conversion Log", 1);
  profile_.WriteString("Settings", "Conversion Log Directory", folder_.Path());
  auto doc = MakeDoc();
  doc->GetSettings().overwrite_prompt = 0;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(doc->PrepareConversion());
    ASSERT_TRUE(doc->BeginOutput(false));
    EXPECT_TRUE(RunToEnd(*doc));
  }
  CollectLog(*doc, "--end--");
  const std::string log = ReadFile(folder_.Path("Briven.log"));
  std::size_t blocks = 0;
  for (std::size_t at = log.find("Begin instrument conversion."); at != std::string::npos;
       at = log.find("Begin instrument conversion.", at + 1))
    ++blocks;
  EXPECT_EQ(blocks, 2u) << log;
  // Without the separator, the log would have been a sibling file whose name begins with the
  // folder's path.
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() + "Briven.log"));
}

// A control that refuses to let the file resource go.
class StubbornResourceDoc : public CBrivenDoc {
 public:
  // The base removal still runs, but a fixed code replaces its result, so the document sees every
  // removal as failed.
  std::uint32_t RemoveResource(const std::string& name) override {
    CBrivenDoc::RemoveResource(name);
    return 0x40000001;
  }
  // When fail_load is set, a fixed code is returned without loading anything.
  std::uint32_t AddInstrument(const std::string& path) override {
    return fail_load ? 0x30000001 : CBrivenDoc::AddInstrument(path);
  }
  bool fail_load = false;
};

// The second box (index 1, after the load's own box) words the failed removal differently on each
// path, while the log line is the same for both.
TEST_F(ConversionDocumentTest, AResourceThatStaysIsReportedInTheWordsOfEachFailure) {
  const std::string log_path = FixturePath("good.raw");
  struct Case {
    const char* instrument;
    bool fail_load;
    int answer;
    std::string resource_box;
  } cases[] = {
      // Loaded with errors, and the user says No.
      {"witherr.cal", false, sys::kAnswerNo, "An error occured removing the file resource for\r\n" + log_path + "."},
      // Not loaded at all.
      {"binary.cal", true, sys::kAnswerOk, "An error occured removing the file resource for " + log_path + ".\r\n"},
  };
  // The document is built by hand, not with MakeDoc, because it must be the derived type. No
  // overwrite question is set, since preparation fails before output.
  for (const Case& c : cases) {
    NoticeRecorder notices(c.answer);
    StubbornResourceDoc doc;
    doc.fail_load = c.fail_load;
    doc.SetProgramDirectory(folder_.Path() + "/");
    doc.SetProgressFactory([this] { return std::make_unique<RecordingProgress>(progress_); });
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetLogFileName(log_path);
    doc.SetInstrumentFileName(conversion_test::StageFixture(folder_, c.instrument));
    doc.SetOutputFileName(folder_.Path("out.dat"));
    EXPECT_FALSE(doc.PrepareConversion());
    ASSERT_GE(notices.texts.size(), 2u);
    EXPECT_EQ(notices.texts[1], c.resource_box) << c.instrument;
    const std::string log = CollectLog(doc, "--end--");
    EXPECT_NE(log.find("An error occured removing the file resource for " + log_path + ".\r\n"), std::string::npos)
        << log;
    // The processing thread ends before the derived part of the document goes.
    doc.DeleteContents();
  }
}

// A frame of an earlier resource that the processing thread delivers while
// the next conversion is being prepared.
class LateFrameDoc : public CBrivenDoc {
 public:
  // Before loading, a frame tagged "old" is delivered, as the processing thread could do for an
  // earlier resource.
  std::uint32_t AddInstrument(const std::string& path) override {
    OnFrameReceived("old", conversion_test::MakeFrame("TSTB0123", 9));
    return CBrivenDoc::AddInstrument(path);
  }
};

TEST_F(ConversionDocumentTest, AFrameThatArrivesWhileTheNextConversionIsPreparedDoesNotEndIt) {
  LateFrameDoc doc;
  doc.SetProgramDirectory(folder_.Path() + "/");
  doc.SetProgressFactory([this] { return std::make_unique<RecordingProgress>(progress_); });
  ASSERT_TRUE(doc.OnNewDocument());
  doc.SetLogFileName(FixturePath("good.raw"));
  doc.SetInstrumentFileName(conversion_test::StageFixture(folder_, "binary.cal"));
  doc.SetOutputFileName(folder_.Path("out.dat"));
  ASSERT_TRUE(doc.PrepareConversion());
  ConversionState state;
  doc.GetConversionState(state);
  // The late frame must not mark the new conversion as done during preparation.
  EXPECT_EQ(state.done, 0u);
  ASSERT_TRUE(doc.BeginOutput(false));
  EXPECT_TRUE(RunToEnd(doc));
  doc.GetConversionState(state);
  // Only the five frames of good.raw are counted; the late frame adds nothing.
  EXPECT_EQ(state.counters.frames_processed, 5u);
  doc.DeleteContents();
}

// Boxes raised on the processing thread wait for the user-interface thread:
// a box that the processing thread showed itself would hold the control's
// lock while the user-interface thread may be waiting for it.
TEST_F(ConversionDocumentTest, AFailedConversionLogWriteIsShownOnTheUserInterfaceThread) {
  // One box as seen by the sink: its text and the thread that raised it.
  struct Shown {
    std::string text;
    std::thread::id thread;
  };
  std::vector<Shown> shown;
  std::mutex shown_lock;
  // The sink records under a mutex because it may be called from the processing thread as well as
  // from this one.
  const sys::NoticeSink previous = sys::SetNoticeSink([&](const sys::Notice& n) {
    std::lock_guard<std::mutex> lock(shown_lock);
    shown.push_back({n.text, std::this_thread::get_id()});
    return sys::kAnswerOk;
  });
  auto doc = MakeDoc();
  const std::string folder = folder_.Path() + "/";
  doc->OnProperties([&](DocumentSettings& s) {
    s.conversion_log = 1;
    s.conversion_log_folder = folder;
    return true;
  });
  // Ignoring SIGXFSZ makes a write past the size limit fail with an error instead of ending the
  // process.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  // Only the soft limit is lowered to 1000 bytes, so the old limits can be put back afterwards.
  small.rlim_cur = 1000;
  ::setrlimit(RLIMIT_FSIZE, &small);
  // A 2002-byte line is larger than the limit, so the conversion log write fails.
  doc->LogMessage(std::string(2000, 'x') + "\r\n");
  CollectLog(*doc, "--end--");
  ::setrlimit(RLIMIT_FSIZE, &old);
  sys::SetNoticeSink(previous);
  std::lock_guard<std::mutex> lock(shown_lock);
  // Exactly one box, starting with the log file's full path and ending the conversion log, is
  // shown.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text.rfind("An error occured writing to the conversion log file:\r\n\"" + folder + "Briven.log\".\r\n", 0),
            0u)
      << shown[0].text;
  EXPECT_NE(shown[0].text.find("\r\nConversion log aborted."), std::string::npos);
  // The box was shown on the thread that ran the test and collected the log, not on the processing
  // thread.
  EXPECT_EQ(shown[0].thread, std::this_thread::get_id());
}

}  // namespace
