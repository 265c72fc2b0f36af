// The load report: line errors while reading, then one final message.
#include <algorithm>

#include "core/instrument/FileErrorText.h"
#include "core/instrument/Instrument.h"
#include "core/instrument/InstrumentTexts.h"
#include "core/instrument/ResultCodes.h"
#include "platform/sys/Format.h"

using namespace instrument;

namespace {

// The first line of an abort text that says why, without its tab: the
// closing "Instrument processing aborted." says only that it failed.
std::string ReasonOf(const std::string& abort_text) {
  // "\tReason.\r\nInstrument processing aborted.\r\n" gives "Reason."; a text holding only the
  // closing line gives the empty string.
  std::size_t begin = 0;
  while (begin < abort_text.size()) {
    const std::size_t end = std::min(abort_text.find("\r\n", begin), abort_text.size());
    std::string line = abort_text.substr(begin, end - begin);
    line.erase(0, line.find_first_not_of('\t'));
    if (!line.empty() && line != "Instrument processing aborted.") return line;
    // Skips the two bytes of the line end; when no line end is left, end is the text's size, so
    // begin passes it and the loop stops.
    begin = end + 2;
  }
  return {};
}

}  // namespace

// The format takes the file kind twice and then file_path_, which a successful open sets to the
// opened file's full name.
std::string CInstrument::NamedFileMessage(const char* message) const {
  return sys::Format(message, file_type_.c_str(), file_type_.c_str(), file_path_.c_str());
}

// These errors collect while the file is read. On success SetLoadReport moves them below the
// summary, and any failure code replaces them with its own message.
void CInstrument::ReportLineError(int error, int action) {
  sys::AppendFormat(load_report_, "\tLine %d: ", lines_read_);
  load_report_ += LineErrorText(error);
  load_report_ += ActionText(action);
  ++error_count_;
}

void CInstrument::SetLoadReport(const std::string& message, int code) {
  // Cleared first, so a successful load leaves no reason behind.
  failure_reason_.clear();
  if (code != kInstrumentLoaded) {
    load_report_ = message;
    // Open and read failures take their reason from the file exception cause saved in
    // file_error_cause_, not from an abort text.
    if (code == kInstrumentOpenFailed || code == kInstrumentReadFailed) {
      failure_reason_ = FileErrorText(file_error_cause_);
      load_report_ += "\t" + GetFileErrorText() + "\tInstrument processing aborted.\r\n";
    } else {
      load_report_ += AbortText(code);
      failure_reason_ = ReasonOf(AbortText(code));
      // An abort text with no reason line falls back to the message's first line.
      if (failure_reason_.empty()) failure_reason_ = message.substr(0, message.find("\r\n"));
    }
    return;
  }
  std::string line_errors;
  // The swap takes the line errors out and leaves load_report_ empty for the summary; they return
  // after a blank line.
  line_errors.swap(load_report_);
  load_report_ = message;
  // Path and header are appended as they are: either may hold any byte.
  load_report_ += "\tFile name: \"" + file_path_ + "\"\r\n";
  sys::AppendFormat(load_report_, "\tLines read: %d\r\n", lines_read_);
  sys::AppendFormat(load_report_, "\tNumber of sensors: %d\r\n", GetSensorCount());
  sys::AppendFormat(load_report_, "\tFrame type: %s\r\n", variable_frame_ ? "Variable" : "Fixed");
  if (!variable_frame_) sys::AppendFormat(load_report_, "\tFrame size: %d bytes\r\n", static_cast<int>(frame_size_));
  load_report_ += "\r\n";
  load_report_ += "\t" + header_;
  sys::AppendFormat(load_report_, " - %d error(s)\r\n", error_count_);
  if (!line_errors.empty()) {
    load_report_ += "\r\n";
    load_report_ += line_errors;
  }
}
