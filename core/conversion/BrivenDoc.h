// The conversion document: the three file names, the parameters and
// settings, and the engine of one conversion. The user-interface thread
// prepares a conversion, opens the output and asks for the first frame; the
// telemetry control then delivers one frame at a time on its processing
// thread, and each handled frame asks for the next until the input ends, an
// error stops the chain or the user cancels. The view polls the state and
// finishes the conversion.
//
// Lock order: the telemetry control's locks, then the document's. The
// user-interface thread never calls the control while it holds the
// document's lock, and under that lock the callbacks only queue commands.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/conversion/BrivenParameters.h"
#include "core/conversion/ConversionLogFile.h"
#include "core/conversion/ConversionProgress.h"
#include "core/conversion/ConversionState.h"
#include "core/conversion/DocumentSettings.h"
#include "core/conversion/FrameChecker.h"
#include "core/conversion/OutputFormatter.h"
#include "core/conversion/OutputTextFile.h"
#include "core/conversion/OverwriteQuestion.h"
#include "core/telemetry/QelTelemetryDoc.h"
#include "platform/sys/CriticalSection.h"
#include "platform/sys/File.h"
#include "platform/sys/Mutex.h"
#include "platform/sys/ScopedLock.h"
#include "platform/sys/ThreadSafety.h"

class CBrivenDoc : public CQelTelemetryDoc {
  DECLARE_DYNCREATE(CBrivenDoc)

 public:
  using ProgressFactory = std::function<std::unique_ptr<ConversionProgress>()>;

  // Captures the start folder and reads "Settings".
  CBrivenDoc();
  // Writes "Settings" (leaving out what the command line set for this run)
  // and stops the telemetry control.
  ~CBrivenDoc() override;

  afx::BOOL OnNewDocument() override;
  void DeleteContents() override;

  // Where the user interface plugs in; without them the document runs
  // unattended (no window, no question).
  void SetProgressFactory(ProgressFactory factory) { m_progressFactory = std::move(factory); }
  void SetOverwriteQuestion(OverwriteQuestion* question) { m_pOverwriteQuestion = question; }
  // Called on the processing thread, under the document's lock, when a
  // conversion comes to its end, so the window that follows it can finish
  // at once instead of at its next tick. It must neither block nor call back.
  void SetEndListener(std::function<void()> listener);
  // The folder of the program, where header mode finds its definition.
  void SetProgramDirectory(const std::string& folder) { m_strProgramDirectory = folder; }
  void SetCommandLine(bool command_line) { m_bCommandLine = command_line; }
  // Asked while a write to a pipe or device waits for a reader that does
  // not read, on whichever thread writes: a stop must be seen there even
  // while the document's lock is held by the waiting thread.
  void SetOutputStopRequest(std::function<bool()> requested) { m_outputStopRequest = std::move(requested); }
  // The calls a copy of the rows into a previous output file makes (a
  // test's, to make them fail part way).
  void SetOutputFileCalls(COutputFileCalls& calls);

  // The files, as the view or the command line set them.
  void SetLogFileName(const std::string& name) { m_strLogFileName = name; }
  void SetOutputFileName(const std::string& name) { m_strOutputFileName = name; }
  void SetInstrumentFileName(const std::string& name) { m_strInstrumentFileName = name; }
  const std::string& GetLogFileName() const { return m_strLogFileName; }
  const std::string& GetOutputFileName() const { return m_strOutputFileName; }
  const std::string& GetInstrumentFileName() const { return m_strInstrumentFileName; }
  // The output's full name, once a conversion has resolved it.
  const std::string& GetOutputFilePath() const { return m_strOutputFilePath; }
  using CQelTelemetryDoc::GetInstrumentFileName;  // the instrument's own file, by index
  // An argument that is not a switch ("-") fills the log, output and
  // instrument names in turn; false for a switch, an empty text or a fourth.
  bool AddCommandLineFile(const std::string& argument);
  int GetFileCount() const { return m_nCommandLineFileCount; }

  CBrivenParameters& GetParameters() { return m_parameters; }
  DocumentSettings& GetSettings() { return m_settings; }

  // One conversion, in this order.
  bool PrepareConversion();
  bool BeginOutput(bool series);
  bool IsFileSkipped() const { return m_bSkip; }
  std::uint32_t RequestFirstFrame();
  void RequestStop();
  void GetConversionState(ConversionState& state);
  // The counters, without a copy or a lock: only for the frame callback's
  // own calls (the progress window's advance), which hold the lock already.
  // Out of the thread-safety check, as the reference is taken once, before
  // the conversion, and read under the lock later.
  const ConversionCounters& GetCountersHeld() const BRIVEN_NO_THREAD_SAFETY_ANALYSIS { return m_counters; }
  // True when the conversion completed.
  bool FinishConversion(bool abort);
  void TakePendingLogText(std::string& text);
  // The texts of this document's conversion log that a run which does not
  // complete must tell: its failures and its summary, as the document logged
  // them, oldest first. Taken out, so each is told once.
  std::vector<std::string> TakeReportedTexts();

  // On the user-interface thread, which alone sets the progress (under the
  // lock): so without the lock (out of the thread-safety check).
  ConversionProgress* GetProgressDialog() BRIVEN_NO_THREAD_SAFETY_ANALYSIS { return m_pProgress.get(); }
  bool CreateProgressDialog();
  // Also clears the skip and "Yes to All" answers, unless the series goes
  // on past a file that failed: "Yes to All" answers for the whole series.
  bool DestroyProgressDialog(bool series_goes_on = false);

  // The Properties command: edit returns true for OK, with the new values.
  void OnProperties(const std::function<bool(DocumentSettings&)>& edit);

  std::string GetInstrumentName() const { return m_strInstrumentHeader; }
  // Read without the lock: the check sensors are chosen as the conversion
  // is prepared, before its first frame, and stay while it runs.
  void GetCheckSensors(int& frame_counter, int& check_sum) const BRIVEN_NO_THREAD_SAFETY_ANALYSIS;
  // On the user-interface thread, which alone sets the length (under the
  // lock, as it prepares): so without the lock.
  std::uint64_t GetLogFileLength() const BRIVEN_NO_THREAD_SAFETY_ANALYSIS { return m_nLogFileLength; }
  int GetDismissProgress() const { return m_settings.dismiss_progress; }
  int GetSaveSettings() const { return m_settings.save_settings; }
  const std::string& GetStartDirectory() const { return m_strStartDirectory; }

  // Callbacks of the telemetry control (processing thread).
  void OnFrameReceived(const std::string& resource, std::unique_ptr<CFrameData> frame) override;
  // Every frame is read within its callback and nothing of it kept.
  bool ReadsLentFrames() const override { return true; }
  void OnFrameLent(const std::string& resource, CFrameData& frame) override;
  // The resource's count, and where it skipped bytes (SkipMark). Asked by
  // the frame checks, under the document's lock.
  std::uint32_t TakeBytesDiscarded(std::uint32_t& count, int resource) override BRIVEN_REQUIRES(m_lock);
  void OnCommEvent(const std::string& resource, int event_code, int end_flag, int open) override;
  void OnTelemetryMessage(std::string& text) override;
  // Kept with the document's own failures, to be told should the run fail.
  void OnTelemetryFailure(const std::string& text) override;

 private:
  using Lock = sys::CScopedLock;

  // Preparing.
  void ApplyCommandLineSettings();
  bool HasRelativeName() const;
  void ResetConversion() BRIVEN_REQUIRES(m_lock);
  // The user-interface thread's own look at the header mode: only that
  // thread writes it, so its reads race with nothing and need no lock.
  bool IsHeaderMode() const BRIVEN_NO_THREAD_SAFETY_ANALYSIS { return m_nHeaderMode != 0; }
  void ResolveFilePaths() BRIVEN_REQUIRES(m_lock);
  void OpenConversionLogFile();
  std::string OpenConversionLogSeries() BRIVEN_REQUIRES(m_lock);
  std::string ConversionLogOpenFailureText() const BRIVEN_REQUIRES(m_lock);
  void LogConversionStart();
  bool OpenLogFile();
  bool AddLogFileResource();
  bool AddConversionInstrument();
  void DropLeftInstruments();
  // The checker's and the formatter's set-up, before the first frame is
  // asked for: both ask the control for sensors, so they cannot hold the
  // document's lock (which comes after the control's), and no frame reads
  // what they set until the chain starts. Out of the thread-safety check
  // for that reason.
  void FindCheckSensors(const std::string& file_type, const std::string& header, std::string& missing_counter,
                        std::string& missing_sum) BRIVEN_NO_THREAD_SAFETY_ANALYSIS;
  bool PrepareOutputHeading(const std::string& serial, std::string& text) BRIVEN_NO_THREAD_SAFETY_ANALYSIS;
  std::string AttachAndStart();
  void UndoPreparation(bool after_question = false);
  std::uint32_t RemoveLogFileResource();
  // The conversion's inputs and the program's own settings files, which
  // neither the output nor the conversion log may write over.
  std::vector<std::string> ProtectedPaths() const;
  bool IsProtectedPath(const std::string& path) const;
  // Those and the output, which the conversion log may not write over either.
  std::vector<std::string> ConversionLogProtectedPaths() const;

  // Output.
  bool OpenOutputFile(bool series);
  void ReportOpenFailure(int cause, const std::string& detail);
  // may_replace: a file that has the name by the time the output is
  // opened may be replaced (it was there when asked, or none need ask).
  bool AskOverwrite(bool series, bool& go_on, bool& may_replace);
  bool WriteOutputText(const std::string& text, bool row) BRIVEN_REQUIRES(m_lock);
  // A row written in place in the output file's buffer up to row_end
  // (COutputTextFile::BeginRow), or, with none, the row built in m_strRow.
  bool WriteRow(const char* row_end, bool inner_line_ends) BRIVEN_REQUIRES(m_lock);
  // cause: of a write; a failure is told and, for a row, stops the chain.
  bool TellOutputWritten(int cause, bool row) BRIVEN_REQUIRES(m_lock);
  void WriteTimeTag() BRIVEN_REQUIRES(m_lock);
  void WriteHeaderFrame(CFrameData& frame) BRIVEN_REQUIRES(m_lock);

  // A frame (or none) as the control gives it, under the document's lock;
  // read, never kept.
  void ReceiveFrame(CFrameData* frame);
  // Frames, under the document's lock.
  void HandleReceivedFrame(CFrameData* frame) BRIVEN_REQUIRES(m_lock);
  // Tells the end listener when the conversion has just become done.
  void TellEndIfJustDone(bool was_done) BRIVEN_REQUIRES(m_lock);
  void HandleNoFrame() BRIVEN_REQUIRES(m_lock);
  void HandleFrame(CFrameData& frame) BRIVEN_REQUIRES(m_lock);
  // The bytes of a frame (0 for none) and those skipped before it; a
  // frame cut right behind the last one skipped none. Inline, as it runs
  // for every frame.
  void AccountBytes(std::uint32_t frame_size, bool follows_last = false) BRIVEN_REQUIRES(m_lock) {
    m_checker.AccountDiscardedBytes(*this, frame_size, m_nDone != 0, m_parameters.m_nTimeTags != 0, m_counters,
                                    follows_last);
  }
  void RequestNextFrame() BRIVEN_REQUIRES(m_lock);
  bool EndsAtLimit(const CFrameData& frame) BRIVEN_REQUIRES(m_lock);
  void StopOnWriteFailure(int cause) BRIVEN_REQUIRES(m_lock);
  // After the output refused rows: only the frames whose rows it holds are
  // counted, as processed and in their resynchronisations.
  void CountOnlyWrittenFrames() BRIVEN_REQUIRES(m_lock);

  // Messages: a box (unless from the command line) and the log.
  void ReportFailure(const std::string& box_text, const std::string& log_text);
  // A text for the log that a run which does not complete must tell.
  void LogReported(const std::string& text);
  void KeepReported(const std::string& text);
  void ShowBox(const std::string& text);
  // A box's text with the reason (a file error's text) on a line of its
  // own: the box says what failed, the reason why.
  static std::string WithReason(const std::string& box_text, const std::string& reason);
  // Boxes wanted while the lock is held, or on the processing thread, are
  // shown by the user-interface thread once the lock is released.
  void DeferBox(const std::string& text) BRIVEN_REQUIRES(m_lock);
  void ShowDeferredBoxes();
  void AppendPendingLogText(const std::string& text) BRIVEN_REQUIRES(m_lock);

  // Set by the user-interface thread while no conversion runs (the files,
  // the parameters, the settings, the names a conversion resolves) and only
  // read by the processing thread while one runs: no lock. The names the
  // preparation fills in are written under m_lock all the same, so the
  // processing thread's reads under it order after them.
  CBrivenParameters m_parameters;
  DocumentSettings m_settings;
  std::string m_strLogFileName;
  std::string m_strOutputFileName;
  std::string m_strInstrumentFileName;
  bool m_bCommandLine = false;
  int m_nCommandLineFileCount = 0;
  std::string m_strStartDirectory;
  std::string m_strProgramDirectory;
  std::string m_strLogFileTitle, m_strInstrumentFileTitle, m_strOutputFileTitle;
  std::string m_strLogFilePath, m_strInstrumentFilePath, m_strOutputFilePath;
  std::string m_strInstrumentHeader;
  // Whether this conversion's instrument is in the control: a damaged
  // definition can be loaded with no header, so the name cannot tell.
  bool m_bInstrumentAdded = false;
  std::string m_strResourceName;
  std::string m_strSerialNumber;

  // Only the user-interface thread touches these.
  bool m_bSkip = false;
  bool m_bOverwriteAll = false;
  ProgressFactory m_progressFactory;
  UnattendedOverwriteQuestion m_unattendedQuestion;
  OverwriteQuestion* m_pOverwriteQuestion = nullptr;

  // The conversion in progress: m_lock guards these. The user-interface
  // thread prepares, polls and finishes the conversion under it; the
  // processing thread handles every frame, event and message under it
  // (inside the control's locks, which come first).
  sys::CCriticalSection m_lock;
  int m_nNotFound BRIVEN_GUARDED_BY(m_lock) = 1;
  int m_nStop BRIVEN_GUARDED_BY(m_lock) = 0;
  int m_nDone BRIVEN_GUARDED_BY(m_lock) = 0;
  int m_nEndOfInput BRIVEN_GUARDED_BY(m_lock) = 0;
  // Written only by the user-interface thread (under the lock, as it
  // prepares), so that thread's own reads need none: IsHeaderMode().
  int m_nHeaderMode BRIVEN_GUARDED_BY(m_lock) = 0;
  bool m_bRunning BRIVEN_GUARDED_BY(m_lock) = false;  // frames and events belong to a conversion
  // While a run of lent frames is handled, a frame's request for the next
  // one is noted, not sent: the run answers it.
  bool m_bInLentRun BRIVEN_GUARDED_BY(m_lock) = false;
  bool m_bNextFrameWanted BRIVEN_GUARDED_BY(m_lock) = false;
  bool m_bOutputFailed BRIVEN_GUARDED_BY(m_lock) = false;  // the output could not be begun as wanted
  int m_nIso8601Index BRIVEN_GUARDED_BY(m_lock) = -1;
  // Set and cleared by the user-interface thread under the lock, so that
  // thread's own reads need none (GetProgressDialog, GetLogFileLength); the
  // frame handling advances the progress and reads the length under it.
  std::uint64_t m_nLogFileLength BRIVEN_GUARDED_BY(m_lock) = 0;
  std::unique_ptr<ConversionProgress> m_pProgress BRIVEN_GUARDED_BY(m_lock);
  ConversionCounters m_counters BRIVEN_GUARDED_BY(m_lock);
  CFrameChecker m_checker BRIVEN_GUARDED_BY(m_lock);
  // A frame before which the resource skipped bytes, and the
  // resynchronisations counted before it: every resynchronisation follows
  // skipped bytes, so the count up to any earlier frame is that of the first
  // mark beyond it. Marks of frames whose rows are written are let go.
  struct SkipMark {
    std::uint32_t frame;
    std::uint32_t resynchronizations;
  };
  std::vector<SkipMark> m_skipMarks BRIVEN_GUARDED_BY(m_lock);
  static constexpr std::size_t kSkipMarksLetGoAt = 4096;
  std::size_t m_nSkipMarksLetGoAt BRIVEN_GUARDED_BY(m_lock) = kSkipMarksLetGoAt;
  COutputFormatter m_formatter BRIVEN_GUARDED_BY(m_lock);
  std::string m_strRow BRIVEN_GUARDED_BY(m_lock);  // reused for every row
  std::function<void()> m_endListener BRIVEN_GUARDED_BY(m_lock);
  COutputTextFile m_outputFile BRIVEN_GUARDED_BY(m_lock);
  CConversionLogFile m_conversionLog BRIVEN_GUARDED_BY(m_lock);
  // The log file of this conversion. A removed file resource may still be
  // deleted a pass later and holds the file's address till then, so the
  // previous conversion's (closed) file object is kept one conversion longer
  // and a new conversion never shares it.
  std::unique_ptr<sys::CFile> m_pLogFile BRIVEN_GUARDED_BY(m_lock) = std::make_unique<sys::CFile>();
  std::unique_ptr<sys::CFile> m_pRetiredLogFile BRIVEN_GUARDED_BY(m_lock);
  std::string m_strPendingLogText BRIVEN_GUARDED_BY(m_lock);
  std::vector<std::string> m_deferredBoxes BRIVEN_GUARDED_BY(m_lock);

  // A stop asked for, seen without the lock by a write that waits for a
  // reader while the lock is held (by either thread).
  std::atomic<bool> m_bStopAsked{false};
  std::function<bool()> m_outputStopRequest;  // set before a conversion

  // Texts are kept from either thread, some of them while m_lock is held:
  // their own lock, taken last.
  sys::CMutex m_reportedLock;
  std::vector<std::string> m_reportedTexts BRIVEN_GUARDED_BY(m_reportedLock);
};
