// The output file of a conversion: text lines built ending in "\n", each
// written with CR LF, gathered in one large buffer so a long conversion makes
// few system calls. A full buffer is written behind, on a thread of its own,
// while the rows that follow go to a second one; its outcome is asked for
// when that one is full in turn, or at close. Every failure is a file
// exception cause; a failed flush or close is reported like a failed write,
// so a full disk is never taken for a finished file.
//
// A write that fails part way (a full disk, a file-size limit) leaves the
// file cut back to the end of the last line that reached it whole, so what
// remains is always a readable prefix. The caller may tag each text with a
// number (a frame number); GetWrittenTag tells the tag of the last line that
// is in the file, so a summary never counts rows the disk refused.
//
// A regular file is written through a temporary beside it that takes the
// file's name when the writer is closed, so the name never holds a run cut
// short by a kill. An existing file is never emptied: its temporary replaces
// it only when every write was done, and is removed, leaving the previous
// file as it was, when a write failed or the run is discarded; a new file
// keeps its whole lines either way. Rows that cannot take the name at the
// end are kept under another, told by KeptRowsPath. A pipe, a terminal, a
// device, a kernel file or a descriptor the program was handed is written
// in place (OutputPlace.h), never emptied or cut, and a write there that
// waits for a stalled reader ends soon after a stop is requested.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/conversion/OutputReplacement.h"
#include "core/conversion/RowSpace.h"
#include "core/conversion/WriteBehind.h"
#include "platform/sys/File.h"
#include "platform/sys/StoppableWrite.h"

class COutputTextFile : public CRowSpace {
 public:
  static constexpr std::size_t kBufferSize = 1 << 20;
  // Room behind a full buffer for the row that fills it.
  static constexpr std::size_t kRowSlack = 1 << 16;

  COutputTextFile() = default;
  COutputTextFile(const COutputTextFile&) = delete;
  COutputTextFile& operator=(const COutputTextFile&) = delete;
  ~COutputTextFile() override;

  // Creates the temporary that is to take the file's name, or opens a pipe
  // or device, for exclusive writing; the cause on failure, and then
  // GetOpenFailureDetail may say more. A file found at path is replaced
  // only when may_replace allows it (the run found it there, or need not
  // ask); otherwise the rows take the name only if it is free at the end.
  int Open(const std::string& path, bool may_replace = true);
  // One sentence on why the last Open failed where its cause alone would
  // mislead, or empty.
  const std::string& GetOpenFailureDetail() const { return open_detail_; }
  // Asked while a write waits for a stalled reader of a pipe or device;
  // from the thread that writes behind as well, so it must be safe there.
  void SetStopRequest(std::function<bool()> request) { stoppable_write_.SetStopRequest(std::move(request)); }
  // The last failure is a write given up after a stop, not a fault.
  bool GaveUpAfterStop() const { return gave_up_; }
  // 0, or the cause; 6 (invalid file) when the file is not open. The tag
  // belongs to the last line end the text holds. A buffer's failure is
  // told by the write that hands over the next one, or by Close. After a
  // failure every further write fails with the same cause and adds nothing.
  int WriteLine(const std::string& text, std::uint32_t tag = 0);
  // A row written in place at the end of the buffer, without a copy: the
  // place, with room for `most` bytes (null when the file is not open or
  // has failed: WriteLine then tells why); MakeRoom gives more. EndRow takes
  // the row that ends at `end`, written as WriteLine would write it: a row
  // that ends a line ends in its own CR LF, and one with a line end within
  // it (inner_line_ends) has those made CR LF here. A row begun and never
  // ended is left out. Its result is WriteLine's.
  // Both inline: they run for every row.
  char* BeginRow(std::size_t most) {
    if (!file_.IsOpen() || failure_ != 0) return nullptr;
    if (used_ + most > capacity_) Reserve(most);
    return buffer_.get() + used_;
  }
  char* MakeRoom(char* at, std::size_t more) override;
  int EndRow(const char* end, std::uint32_t tag, bool ends_line, bool inner_line_ends) {
    if (inner_line_ends) return EndRowWithLineEnds(end, tag, ends_line);
    used_ = static_cast<std::size_t>(end - buffer_.get());
    if (ends_line) marks_.push_back({static_cast<std::uint32_t>(used_), tag});
    return used_ >= kBufferSize ? FlushBuffer(Flush::kBehind) : 0;
  }
  // Writes what the buffer holds and closes; 0 or the cause. The file is
  // closed either way. A failure already reported by WriteLine is not
  // reported again. A replacement takes the previous file's place only
  // when every write, the flush to disk and the rename succeeded.
  int Close();
  // Closes after a failed run: a replacement is dropped and the previous
  // file stays; a new file keeps its whole lines, as Close leaves them.
  int Discard();
  // After Close or Discard: an existing file was left as it was.
  bool KeptPrevious() const { return kept_previous_; }
  // After Close: where the rows are when they could not take the output's
  // name (empty when they did).
  const std::string& KeptRowsPath() const { return kept_rows_path_; }
  // After a Close that failed: one sentence on why, where its cause alone
  // would not say, or empty.
  const std::string& GetCloseFailureDetail() const { return close_detail_; }
  // After Close: a file took the output's name while the run lasted; it is
  // left as it was, and the rows are at KeptRowsPath.
  bool NameTakenDuringRun() const { return name_taken_; }
  // After Close: the copy into the previous file failed part way and could
  // not put its earlier lines back: it holds the first RowsCopiedIntoPrevious
  // bytes of the rows, then what follows of its earlier lines, which are
  // whole in PreviousCopyPath when that is not empty.
  bool PreviousPartlyWritten() const { return previous_partly_written_; }
  std::int64_t RowsCopiedIntoPrevious() const { return rows_copied_; }
  const std::string& PreviousCopyPath() const { return previous_copy_path_; }
  // The calls a copy into the previous file makes (a test's, to make them
  // fail).
  void SetFileCalls(COutputFileCalls& calls) { replacement_.SetFileCalls(calls); }
  bool IsOpen() const { return file_.IsOpen(); }
  const std::string& GetFilePath() const { return path_; }
  // The tag of the last whole line in the file (0 when none had a tag).
  std::uint32_t GetWrittenTag() const { return written_tag_; }

 private:
  // Where a text that ended a line ends in the buffer, and its tag. Eight
  // bytes, as every row leaves one: the buffer is written out once it holds
  // a megabyte, so no line ends past 4 GiB into it, whatever one row adds.
  struct LineMark {
    std::uint32_t end;
    std::uint32_t tag;
  };

  // A row with a line end of its own within it.
  int EndRowWithLineEnds(const char* end, std::uint32_t tag, bool ends_line);
  // Waits for the buffer before, then writes this one: behind, going on in
  // the other buffer, or at once and waited for (the last).
  enum class Flush { kBehind, kLast };
  int FlushBuffer(Flush how);
  // Waits for the write in flight and takes its lines as written; 0, or
  // the cause of its failure.
  int FinishWrite();
  // After a failed write: the file cut back to the last line it has whole.
  void CutBackToWholeLines();
  // Drops the rows of both buffers.
  void ClearBuffer();
  // Room for `more` bytes behind the text the buffer holds.
  void Reserve(std::size_t more);
  // A buffer of `size` bytes holding the first `keep` bytes of this one.
  void Grow(std::size_t keep, std::size_t size);
  void Append(const char* text, std::size_t length);

  // Open's two roads: a regular file (new or existing) through a
  // temporary, a pipe or device in place.
  int OpenTemporary(const std::string& path, bool may_replace);
  int OpenInPlace(const std::string& path);
  int FinishReplacement(int cause);
  // What the last Close told goes.
  void ForgetOutcome();

  sys::CFile file_;
  COutputReplacement replacement_;
  std::string path_;
  std::string open_detail_;
  std::string close_detail_;
  bool kept_previous_ = false;
  std::string kept_rows_path_;
  bool name_taken_ = false;
  bool previous_partly_written_ = false;
  std::int64_t rows_copied_ = 0;
  std::string previous_copy_path_;
  // Written where it stands, from start_offset_ on.
  bool in_place_ = false;
  std::int64_t start_offset_ = 0;
  // A pipe or device, written through stoppable_write_.
  bool stoppable_ = false;
  sys::CStoppableWrite stoppable_write_;
  bool gave_up_ = false;
  // Kept at its full size, so rows are written into it without a resize
  // for each; used_ bytes of it are the text. Never cleared: only bytes
  // written are ever read.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  std::vector<LineMark> marks_;
  // The buffer before: the writer's while its write is in flight, then
  // the one the rows after next go to.
  std::unique_ptr<char[]> spare_;
  std::size_t spare_capacity_ = 0;
  std::size_t writing_ = 0;  // bytes of the write in flight
  std::vector<LineMark> written_marks_;
  CWriteBehind writer_;
  std::int64_t flushed_size_ = 0;    // bytes in the file before the buffer
  std::int64_t whole_lines_end_ = 0; // end of the last whole line in the file
  std::uint32_t written_tag_ = 0;
  int failure_ = 0;
};
