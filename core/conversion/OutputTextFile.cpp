#include "core/conversion/OutputTextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "core/conversion/OutputPlace.h"

namespace {
int CauseOf(const sys::CFileException& e) {
  return e.m_cause == 0 ? sys::CFileException::genericException : e.m_cause;
}
}  // namespace

COutputTextFile::~COutputTextFile() {
  // A destructor cannot report; the conversion closes the file itself and
  // tells the user when that fails. A writer that goes unclosed (a document
  // destroyed in mid-conversion) still writes out the rows it holds, as an
  // unbuffered file would have them.
  Close();
}

int COutputTextFile::Open(const std::string& path, bool may_replace) {
  writer_.Stop();
  file_.Abort();
  ClearBuffer();
  flushed_size_ = 0;
  whole_lines_end_ = 0;
  written_tag_ = 0;
  failure_ = 0;
  gave_up_ = false;
  replacement_.Abandon();
  ForgetOutcome();
  in_place_ = false;
  start_offset_ = 0;
  open_detail_.clear();
  close_detail_.clear();
  stoppable_ = false;
  stoppable_write_.Reset();
  path_ = path;
  const int cause = COutputReplacement::UsesTemporary(path) ? OpenTemporary(path, may_replace) : OpenInPlace(path);
  if (cause != 0) return cause;
  // Sized once: a row is written at its end with no resize of its own.
  if (capacity_ < kBufferSize + kRowSlack) Grow(0, kBufferSize + kRowSlack);
  marks_.reserve(4096);
  return 0;
}

int COutputTextFile::OpenTemporary(const std::string& path, bool may_replace) {
  int cause = 0;
  const int fd = replacement_.Begin(path, may_replace, cause);
  if (fd < 0) {
    open_detail_ = replacement_.GetFailureDetail();
    return cause;
  }
  file_.Attach(fd, replacement_.GetTemporaryPath());
  return 0;
}

int COutputTextFile::OpenInPlace(const std::string& path) {
  sys::CFileException error;
  if (!conversion::OpenWhereItStands(file_, path, sys::CFile::shareExclusive, &error)) {
    // Opened without waiting, a named pipe that nobody reads refuses at
    // once; "unspecified" would leave the user guessing.
    struct stat st {};
    if (error.m_lOsError == ENXIO && ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
      open_detail_ = "No program reads from this named pipe: start the program that reads it first.";
      return sys::CFileException::accessDenied;
    }
    return CauseOf(error);
  }
  in_place_ = true;
  // A file the shell opened is written from where it stands (its end, when
  // it appends); the count of what reached it starts there.
  const int status = ::fcntl(file_.GetHandle(), F_GETFL);
  const off_t start = ::lseek(file_.GetHandle(), 0, status >= 0 && (status & O_APPEND) ? SEEK_END : SEEK_CUR);
  start_offset_ = start > 0 ? static_cast<std::int64_t>(start) : 0;
  stoppable_ = sys::CStoppableWrite::Prepare(file_);
  return 0;
}

int COutputTextFile::WriteLine(const std::string& text, std::uint32_t tag) {
  if (!file_.IsOpen()) return sys::CFileException::invalidFile;
  if (failure_ != 0) return failure_;
  // Whole runs between line ends are copied at once.
  std::size_t done = 0;
  for (std::size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', done)) {
    Append(text.data() + done, nl - done);
    Append("\r\n", 2);
    done = nl + 1;
  }
  if (done > 0) marks_.push_back({static_cast<std::uint32_t>(used_), tag});
  Append(text.data() + done, text.size() - done);
  return used_ >= kBufferSize ? FlushBuffer(Flush::kBehind) : 0;
}

char* COutputTextFile::MakeRoom(char* at, std::size_t more) {
  const auto offset = static_cast<std::size_t>(at - buffer_.get());
  if (offset + more > capacity_) Grow(offset, std::max(capacity_ * 2, offset + more + kRowSlack));
  return buffer_.get() + offset;
}

int COutputTextFile::EndRowWithLineEnds(const char* end, std::uint32_t tag, bool ends_line) {
  // Rare (a text with a line end in it): the long way, each line end made
  // CR LF and the row's own given back its plain form first.
  const auto length = static_cast<std::size_t>(end - (buffer_.get() + used_));
  std::string text(buffer_.get() + used_, length - (ends_line ? 2 : 0));
  if (ends_line) text += '\n';
  return WriteLine(text, tag);
}

void COutputTextFile::Reserve(std::size_t more) {
  if (used_ + more > capacity_) Grow(used_, std::max(capacity_ * 2, used_ + more + kRowSlack));
}

void COutputTextFile::Grow(std::size_t keep, std::size_t size) {
  // Not zero-filled: a megabyte cleared for each conversion for nothing.
  auto grown = std::make_unique_for_overwrite<char[]>(size);
  if (keep > 0) std::memcpy(grown.get(), buffer_.get(), keep);
  buffer_ = std::move(grown);
  capacity_ = size;
}

void COutputTextFile::Append(const char* text, std::size_t length) {
  Reserve(length);
  std::memcpy(buffer_.get() + used_, text, length);
  used_ += length;
}

void COutputTextFile::ClearBuffer() {
  used_ = 0;
  marks_.clear();
  writing_ = 0;
  written_marks_.clear();
}

int COutputTextFile::FlushBuffer(Flush how) {
  // Buffers reach the file in their order, one write at a time.
  if (const int cause = FinishWrite(); cause != 0) return cause;
  if (used_ == 0) return 0;
  // The second buffer is made with the first write behind, before anything
  // is handed over.
  if (how == Flush::kBehind && spare_capacity_ < kBufferSize + kRowSlack) {
    spare_ = std::make_unique_for_overwrite<char[]>(kBufferSize + kRowSlack);
    spare_capacity_ = kBufferSize + kRowSlack;
  }
  std::swap(marks_, written_marks_);
  writing_ = std::exchange(used_, 0);
  if (how == Flush::kLast) {
    writer_.Start(file_, buffer_.get(), writing_, true, stoppable_ ? &stoppable_write_ : nullptr);
    return FinishWrite();
  }
  std::swap(buffer_, spare_);
  std::swap(capacity_, spare_capacity_);
  writer_.Start(file_, spare_.get(), writing_, false, stoppable_ ? &stoppable_write_ : nullptr);
  return 0;
}

int COutputTextFile::FinishWrite() {
  if (!writer_.InFlight()) return 0;
  try {
    writer_.Wait();
  } catch (const sys::CFileException& e) {
    failure_ = CauseOf(e);
    gave_up_ = sys::CStoppableWrite::IsGivenUp(e);
    CutBackToWholeLines();
    // The rows that followed never reach the file either.
    ClearBuffer();
    return failure_;
  }
  if (!written_marks_.empty()) {
    whole_lines_end_ = flushed_size_ + static_cast<std::int64_t>(written_marks_.back().end);
    written_tag_ = written_marks_.back().tag;
  }
  flushed_size_ += static_cast<std::int64_t>(writing_);
  writing_ = 0;
  written_marks_.clear();
  return 0;
}

void COutputTextFile::CutBackToWholeLines() {
  // The file position (for a pipe, the count of the write itself) tells how
  // much of the written buffer the system took before it refused the rest;
  // the lines that arrived whole stay.
  std::int64_t reached = flushed_size_;
  try {
    reached = stoppable_ ? flushed_size_ + static_cast<std::int64_t>(stoppable_write_.LastWritten())
                         : file_.GetPosition() - start_offset_;
  } catch (const sys::CFileException&) {
    // Unknown: nothing of the buffer is taken as written.
  }
  const auto taken = static_cast<std::size_t>(std::max<std::int64_t>(reached - flushed_size_, 0));
  for (auto mark = written_marks_.rbegin(); mark != written_marks_.rend(); ++mark) {
    if (mark->end <= taken) {
      whole_lines_end_ = flushed_size_ + static_cast<std::int64_t>(mark->end);
      written_tag_ = mark->tag;
      break;
    }
  }
  // A place written where it stands is never cut: it holds what others
  // wrote as well.
  if (in_place_) return;
  try {
    file_.SetLength(whole_lines_end_);
    flushed_size_ = whole_lines_end_;
  } catch (const sys::CFileException&) {
    // The write's own cause is what the user is told; a file that cannot
    // even be shortened keeps what the system wrote.
  }
}

void COutputTextFile::ForgetOutcome() {
  kept_previous_ = false;
  kept_rows_path_.clear();
  name_taken_ = false;
  previous_partly_written_ = false;
  rows_copied_ = 0;
  previous_copy_path_.clear();
  close_detail_.clear();
}

int COutputTextFile::Close() {
  // A file closed already tells nothing of an earlier run's end.
  if (!file_.IsOpen()) {
    ForgetOutcome();
    return 0;
  }
  kept_previous_ = false;
  close_detail_.clear();
  int cause = failure_ != 0 ? 0 : FlushBuffer(Flush::kLast);
  writer_.Stop();
  try {
    // The rename must not put a file on the disk whose rows are not there
    // yet in place of one that had them. A new file loses nothing so, and
    // is not made to wait for the disk.
    if (replacement_.ReplacesPrevious() && cause == 0 && failure_ == 0) file_.Flush();
    file_.Close();
  } catch (const sys::CFileException& e) {
    if (cause == 0 && failure_ == 0) cause = CauseOf(e);
    file_.Abort();
  }
  ClearBuffer();
  return FinishReplacement(cause);
}

int COutputTextFile::FinishReplacement(int cause) {
  if (!replacement_.IsActive()) return cause;
  const bool replacing = replacement_.ReplacesPrevious();
  if (replacing && (cause != 0 || failure_ != 0)) {
    replacement_.Abandon();
    kept_previous_ = true;
    return cause;
  }
  // A new file keeps the whole lines of a run that failed, as it always did.
  const int renamed = replacement_.Commit(flushed_size_);
  if (renamed == 0) return cause;
  kept_previous_ = replacing && !replacement_.PreviousWritten();
  kept_rows_path_ = replacement_.GetKeptRowsPath();
  name_taken_ = replacement_.NameTaken();
  previous_partly_written_ = replacement_.PreviousWritten();
  rows_copied_ = replacement_.GetRowsCopied();
  previous_copy_path_ = replacement_.GetPreviousCopyPath();
  // A name taken meanwhile is no fault of the writing: the caller tells it.
  if (name_taken_) return cause;
  if (cause != 0) return cause;
  close_detail_ = replacement_.GetFailureDetail();
  return renamed;
}

int COutputTextFile::Discard() {
  if (!replacement_.IsActive() || !replacement_.ReplacesPrevious() || !file_.IsOpen()) return Close();
  writer_.Stop();
  file_.Abort();
  ClearBuffer();
  replacement_.Abandon();
  kept_previous_ = true;
  return 0;
}
