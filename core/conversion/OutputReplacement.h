// Writing an output file so that its name only ever holds a finished run.
// The rows go to a hidden temporary file beside it, ".NAME.briven-XXXXXX",
// which takes the output's name when the run ends in a way that keeps its
// rows. For an existing file a run that fails removes the temporary and
// leaves the previous file as it was; a run killed outright leaves the
// previous file whole, or no file at all where there was none, and a
// temporary that the next run on the same output removes. While the run
// lasts the previous file is held under its exclusive lock, and the
// temporary under its own, so a second run that would write the same output
// is refused as a sharing violation.
//
// How the rows reach the output's name is chosen once, by Begin, where the
// previous file is locked, and Commit takes that way (Way below). A pipe, a
// device or a descriptor the program was handed is the fifth way, written
// where it stands without a temporary (COutputTextFile, OutputPlace.h).
// When the rows cannot take the output's name, they are kept under a
// visible name told by GetKeptRowsPath.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/conversion/OutputFileCalls.h"

class COutputReplacement {
 public:
  enum class Way {
    kNone,  // nothing begun
    // No file had the name when the run began, or one came after the run
    // had found it free and was not allowed to replace one: the temporary
    // takes the name only if it is still free.
    kNewName,
    // The temporary, given the previous file's owner, group, permissions
    // and attributes, takes its place by one rename, if the name still
    // holds the file the run locked.
    kRenameOver,
    // A new file cannot be what the previous one is (other links, an owner
    // or attributes this run cannot give): the rows are copied into it.
    kCopyIntoPrevious,
    // After a commit that did not give the rows the output's name: they
    // are under a visible name beside it (GetKeptRowsPath).
    kKeptBeside,
  };

  COutputReplacement() = default;
  ~COutputReplacement();
  COutputReplacement(const COutputReplacement&) = delete;
  COutputReplacement& operator=(const COutputReplacement&) = delete;

  // Whether path is written through a temporary: an existing regular file
  // (through symbolic links), or a name not there yet (a link to nothing
  // too). A descriptor the program was handed, a device or a pipe is
  // written where it stands: it keeps no rows to lose, or is the shell's.
  static bool UsesTemporary(const std::string& path);

  // Locks the previous file, if any, chooses the way, and creates the
  // temporary, with the previous file's permissions or those of a new
  // file. An existing file is replaced only when may_replace says the run
  // was allowed to (it was there when the run asked, or it need not ask).
  // The temporary's descriptor, open for writing, or -1 with the file
  // exception cause in cause and, where the cause alone would mislead,
  // GetFailureDetail.
  int Begin(const std::string& path, bool may_replace, int& cause);
  bool IsActive() const { return !temporary_.empty(); }
  Way GetWay() const { return way_; }
  // An existing file is being replaced (until Commit or Abandon).
  bool ReplacesPrevious() const { return IsActive() && (way_ == Way::kRenameOver || way_ == Way::kCopyIntoPrevious); }
  const std::string& GetTemporaryPath() const { return temporary_; }
  // One sentence that says what the cause cannot, or empty; after a failed
  // Begin or Commit.
  const std::string& GetFailureDetail() const { return detail_; }

  // The temporary, written (rows_length bytes) and closed, takes the
  // output's name: 0, or the cause, and then the rows are under
  // GetKeptRowsPath and a previous file is as it was unless
  // PreviousWritten says otherwise.
  int Commit(std::int64_t rows_length);
  // After a Commit that failed: where the rows are.
  const std::string& GetKeptRowsPath() const { return kept_rows_path_; }
  // After a Commit that failed: a file took the output's name meanwhile.
  bool NameTaken() const { return name_taken_; }
  // After a Commit that failed: the copy into the previous file had
  // written into it and could not put its earlier lines back. It holds
  // the first GetRowsCopied bytes of the rows, then what follows of its
  // earlier lines, which are whole in GetPreviousCopyPath when that is not
  // empty.
  bool PreviousWritten() const { return previous_written_; }
  std::int64_t GetRowsCopied() const { return rows_copied_; }
  const std::string& GetPreviousCopyPath() const { return previous_copy_path_; }
  // The temporary goes; a previous file stays as it was.
  void Abandon();

  // The calls the copy into a previous file makes (a test's, to make them
  // fail); the system's by default.
  void SetFileCalls(COutputFileCalls& calls) { calls_ = &calls; }

 private:
  // What the output's name holds at the commit.
  enum class NameHolds { kLockedFile, kNothing, kAnotherFile };

  // False, with cause and detail set, for a name its folder cannot take.
  bool NameFits(const std::string& target, int& cause);
  // Locks the previous file and chooses the way for it; false with cause.
  bool LockPrevious(const std::string& target, int& cause);
  // Gives the temporary the previous file's owner, group, permissions and
  // attributes, or chooses to copy into the previous file where it cannot;
  // false (errno set) on another failure.
  bool TakeOverPrevious(int fd);
  // The temporary in the target's folder; -1 with cause and detail set.
  int MakeTemporary(const std::string& target, bool replacing, int& cause);

  // Commit's ways: 0, or the cause.
  int CommitNewName();
  int CommitRenameOver();
  int CommitCopyIntoPrevious(std::int64_t rows_length);
  // What the output's name holds now, against the file the run locked;
  // os_error when it cannot be told.
  NameHolds LookAtName(int& os_error) const;
  // Where the name no longer holds the file the run locked, the commit's
  // end (a new file where the name is gone, the rows kept beside a file
  // moved there); empty while it holds the locked file.
  std::optional<int> CommitIfNameChanged();
  // The copy's steps.
  int CheckRows(std::int64_t rows_length);
  int OpenPrevious(int& out);
  int SetPreviousAside(int& aside, std::int64_t& length);
  // Copies the first `length` bytes of in over out and cuts out there: 0 or
  // the cause; written counts what reached out, touched whether anything did.
  int CopyBytes(int in, int out, std::int64_t length, std::int64_t& written, bool& touched);
  // A file beside the output gets its permissions.
  void GiveOutputMode(int fd) const;
  // Moves the rows to a visible name beside the output; false when none
  // could be made, and they stay in the temporary.
  bool KeepRowsBeside();
  // A new visible file beside the output, open for reading and writing.
  int MakeBeside(std::string& path);
  void Unlock();

  Way way_ = Way::kNone;
  std::string target_;  // the output, symbolic links followed
  std::string temporary_;
  std::string detail_;
  std::string kept_rows_path_;
  std::string previous_copy_path_;
  bool name_taken_ = false;
  bool previous_written_ = false;
  std::int64_t rows_copied_ = 0;
  int previous_lock_fd_ = -1;
  mode_t previous_mode_ = 0;
  uid_t previous_uid_ = 0;
  gid_t previous_gid_ = 0;
  // The temporary's lock, held past the close of the file written, until
  // the temporary has its final name or is gone. A copy of the descriptor
  // that wrote the rows, which a copy into the previous file reads them
  // through: a second name of the temporary may show another size.
  int temporary_lock_fd_ = -1;
  COutputFileCalls* calls_ = &COutputFileCalls::System();
};
