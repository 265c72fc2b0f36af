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
  // (through symbolic links), or a name not there yet. Anything else (a
  // device, a pipe, a link to nothing) is written directly: it keeps no
  // rows to lose, or has no name of its own to rename onto.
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
  // One sentence that says what the cause cannot, or empty.
  const std::string& GetFailureDetail() const { return detail_; }

  // The temporary, written and closed, takes the output's name: 0, or the
  // cause, and then the temporary is gone and a previous file stays.
  int Commit();
  // The temporary goes; a previous file stays as it was.
  void Abandon();

 private:
  int LockPrevious(const std::string& target, int& mode, int& cause);
  // The temporary in the target's folder; -1 with cause and detail set.
  int MakeTemporary(const std::string& target, int mode, int& cause);
  void Unlock();

  std::string target_;  // the output, symbolic links followed
  std::string temporary_;
  std::string detail_;
  int previous_lock_fd_ = -1;
  uid_t previous_uid_ = 0;
  gid_t previous_gid_ = 0;
  // The temporary's lock, held past the close of the file written, until
  // the temporary has its final name or is gone.
  int temporary_lock_fd_ = -1;
};
