// Writing an output file so that its name only ever holds a finished run.
// The rows go to a hidden temporary file beside it, ".NAME.briven-XXXXXX",
// which takes the output's name by one rename when the run ends in a way
// that keeps its rows. For an existing file a run that fails removes the
// temporary and leaves the previous file as it was; a run killed outright
// leaves the previous file whole, or no file at all where there was none,
// and a temporary that the next run on the same output removes. While the
// run lasts the previous file is held under its exclusive lock, and the
// temporary under its own, so a second run that would write the same output
// is refused as a sharing violation.
//
// A new output takes its name only if nothing took it while the run lasted;
// a previous file is replaced keeping its owner, group, permissions,
// extended attributes and other links, and where a new file cannot keep
// them, its finished rows are copied into the previous file instead. When
// the rows cannot take the output's name, they are kept under a name told
// by GetKeptRowsPath.
#pragma once

#include <sys/types.h>

#include <string>

class COutputReplacement {
 public:
  COutputReplacement() = default;
  ~COutputReplacement();
  COutputReplacement(const COutputReplacement&) = delete;
  COutputReplacement& operator=(const COutputReplacement&) = delete;

  // Whether path is written through a temporary: an existing regular file
  // (through symbolic links), or a name not there yet (a link to nothing
  // too). A descriptor the program was handed, a device or a pipe is
  // written where it stands: it keeps no rows to lose, or is the shell's.
  static bool UsesTemporary(const std::string& path);

  // Locks the previous file, if any, and creates the temporary, with the
  // previous file's permissions or those of a new file. The temporary's
  // descriptor, open for writing, or -1 with the file exception cause in
  // cause and, where the cause alone would mislead, GetFailureDetail.
  int Begin(const std::string& path, int& cause);
  bool IsActive() const { return !temporary_.empty(); }
  // An existing file is being replaced (until Commit or Abandon).
  bool ReplacesPrevious() const { return previous_lock_fd_ >= 0; }
  const std::string& GetTemporaryPath() const { return temporary_; }
  // One sentence that says what the cause cannot, or empty; after a failed
  // Begin or Commit.
  const std::string& GetFailureDetail() const { return detail_; }

  // The temporary, written and closed, takes the output's name: 0, or the
  // cause, and then a previous file stays (unless the copy into it failed)
  // and the rows are under GetKeptRowsPath.
  int Commit();
  // After a Commit that failed: where the rows are.
  const std::string& GetKeptRowsPath() const { return kept_rows_path_; }
  // After a Commit that failed: a file took the new output's name meanwhile.
  bool NameTaken() const { return name_taken_; }
  // After a Commit that failed: the copy into the previous file had begun,
  // so it is no longer as it was.
  bool PreviousWritten() const { return previous_written_; }
  // The temporary goes; a previous file stays as it was.
  void Abandon();

 private:
  // False, with cause and detail set, for a name its folder cannot take.
  bool NameFits(const std::string& target, int& cause);
  int LockPrevious(const std::string& target, int& mode, int& cause);
  // Gives the temporary the previous file's owner, group, permissions and
  // attributes, or chooses to copy into the previous file where it cannot;
  // false (errno set) on another failure.
  bool TakeOverPrevious(int fd, int mode);
  int CopyIntoPrevious();
  // Moves the rows of a failed commit to a visible name beside the output.
  void KeepRows();
  // The temporary in the target's folder; -1 with cause and detail set.
  int MakeTemporary(const std::string& target, int mode, int& cause);
  void Unlock();

  std::string target_;  // the output, symbolic links followed
  std::string temporary_;
  std::string detail_;
  std::string kept_rows_path_;
  bool name_taken_ = false;
  bool copies_into_previous_ = false;
  bool previous_written_ = false;
  int previous_lock_fd_ = -1;
  uid_t previous_uid_ = 0;
  gid_t previous_gid_ = 0;
  // The temporary's lock, held past the close of the file written, until
  // the temporary has its final name or is gone.
  int temporary_lock_fd_ = -1;
};
