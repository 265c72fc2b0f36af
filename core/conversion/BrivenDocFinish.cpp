// Ending a conversion: the resource and the instrument go, the output is
// closed (a close that fails is a failed conversion), and the summary is
// logged.
#include <utility>

#include "core/conversion/BrivenDoc.h"
#include "core/conversion/ConversionLogText.h"
#include "core/instrument/FileErrorText.h"
#include "platform/sys/Format.h"

namespace {
constexpr const char kAborted[] = "Conversion aborted.\r\n";
}

void CBrivenDoc::RequestStop() {
  // Told before the lock is taken: the thread that holds it may be the one
  // waiting for a reader of the output.
  m_bStopAsked = true;
  Lock lock(m_lock);
  m_nStop = 1;
}

void CBrivenDoc::GetConversionState(ConversionState& state) {
  Lock lock(m_lock);
  state.counters = m_counters;
  state.not_found = static_cast<std::uint32_t>(m_nNotFound);
  state.stop = static_cast<std::uint32_t>(m_nStop);
  state.end_of_input = static_cast<std::uint32_t>(m_nEndOfInput);
  state.done = static_cast<std::uint32_t>(m_nDone);
}

bool CBrivenDoc::FinishConversion(bool abort) {
  bool failed = false;
  bool keep_rows = false;
  {
    Lock lock(m_lock);
    failed = m_nStop || !m_nEndOfInput;
    // The rows stand when the run completed or the user stopped it; a run
    // that an error stopped must not take the place of an earlier output.
    keep_rows = !m_bOutputFailed && (abort || !failed);
    // Frames still on their way find the conversion over.
    m_bRunning = false;
    m_nDone = 1;
  }
  // What went wrong on the processing thread is told before the summary.
  ShowDeferredBoxes();
  if (RemoveLogFileResource() != 0) {
    const std::string text = sys::Format("An error occured removing the file resource for %s.", m_strLogFilePath.c_str());
    ReportFailure(text, text + "\r\n");
    LogReported(kAborted);
    failed = true;
  }
  // A definition read with errors may name nothing: it goes all the same.
  if (std::exchange(m_bInstrumentAdded, false) && RemoveInstrument(m_strInstrumentHeader) != 0) {
    const std::string text = sys::Format("An error occured removing %s.", m_strInstrumentHeader.c_str());
    ReportFailure(text, text + "\r\n");
    LogReported(kAborted);
    failed = true;
  }
  conversion::SummaryInput summary;
  int close_cause = 0;
  bool kept_previous = false;
  bool name_taken = false;
  std::string kept_rows;
  bool partly_written = false;
  std::int64_t rows_copied = 0;
  std::string previous_copy;
  std::string close_detail;
  bool gave_up = false;
  {
    Lock lock(m_lock);
    close_cause = keep_rows ? m_outputFile.Close() : m_outputFile.Discard();
    kept_previous = m_outputFile.KeptPrevious();
    name_taken = m_outputFile.NameTakenDuringRun();
    kept_rows = m_outputFile.KeptRowsPath();
    partly_written = m_outputFile.PreviousPartlyWritten();
    rows_copied = m_outputFile.RowsCopiedIntoPrevious();
    previous_copy = m_outputFile.PreviousCopyPath();
    close_detail = m_outputFile.GetCloseFailureDetail();
    gave_up = m_outputFile.GaveUpAfterStop();
    // The rows the last write lost are not counted as processed.
    if (close_cause != 0) CountOnlyWrittenFrames();
    m_pLogFile->Abort();
    summary.not_found = m_nNotFound != 0;
    summary.counters = m_counters;
    summary.frame_counter_checked = m_checker.GetFrameCounterIndex() >= 0;
    summary.check_sum_checked = m_checker.GetCheckSumIndex() >= 0;
  }
  // The last rows reach the disk only here: a full disk fails the run. A
  // reader given up on after a stop is no failure of the file.
  if (close_cause != 0 && !gave_up) {
    const char* reason = instrument::FileErrorText(close_cause);
    // The detail, where there is one, is the real cause: the box says it
    // in place of the cause's general text, the log after it.
    ShowBox(WithReason(sys::Format("An error occured writing to the output file\r\n\"%s\".", m_strOutputFilePath.c_str()),
                       close_detail.empty() ? std::string(reason) : close_detail));
    std::string log = sys::Format("An error occured writing to the output file.\r\n\t%s\r\n", reason);
    if (!close_detail.empty()) log += "\t" + close_detail + "\r\n";
    LogReported(log);
    failed = true;
  }
  if (name_taken) {
    const std::string text = sys::Format(
        "A file named \"%s\" was made while the conversion ran; it is kept as it was, and the rows of this "
        "conversion are in \"%s\".",
        m_strOutputFilePath.c_str(), kept_rows.c_str());
    ReportFailure(text, text + "\r\n");
    failed = true;
  } else if (partly_written) {
    // Every whole copy is named: the rows, and the earlier lines where they
    // were set aside.
    const std::string held = sys::Format(
        "The previous output file \"%s\" was overwritten only in part: it holds the first %lld bytes of the rows of "
        "this conversion, then what remains of its earlier lines",
        m_strOutputFilePath.c_str(), static_cast<long long>(rows_copied));
    const std::string text =
        previous_copy.empty()
            ? sys::Format("%s; the rows of this conversion are in \"%s\".", held.c_str(), kept_rows.c_str())
            : sys::Format("%s. Its earlier lines are in \"%s\"; the rows of this conversion are in \"%s\".",
                          held.c_str(), previous_copy.c_str(), kept_rows.c_str());
    ReportFailure(text, text + "\r\n");
    failed = true;
  } else if (!kept_rows.empty()) {
    const std::string text =
        kept_previous
            ? sys::Format("The previous output file \"%s\" is kept as it was; the rows of this conversion are in \"%s\".",
                          m_strOutputFilePath.c_str(), kept_rows.c_str())
            : sys::Format("The rows of this conversion are in \"%s\".", kept_rows.c_str());
    ReportFailure(text, text + "\r\n");
    failed = true;
  } else if (kept_previous) {
    const std::string text = sys::Format(
        "The previous output file \"%s\" is kept as it was; the rows of this conversion were discarded.",
        m_strOutputFilePath.c_str());
    ReportFailure(text, text + "\r\n");
  }
  summary.aborted = abort;
  summary.failed = failed;
  summary.instrument_header = m_strInstrumentHeader;
  LogReported(conversion::SummaryText(summary));
  return !abort && !failed;
}
