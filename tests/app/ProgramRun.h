// Runs the built program as a child process the way a user's shell would,
// with DISPLAY removed, its own settings folder, a time limit, and
// optionally a signal sent while it runs; collects stdout, stderr and the
// exit status.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace apptest {

struct ProgramRun {
  int exit_code = -1;     // -1 when it did not exit normally
  bool timed_out = false;
  std::string out;
  std::string err;
  bool paused = false;  // while_paused ran while the child was stopped
};

struct ProgramOptions {
  std::string working_folder;
  std::string config_home;  // XDG_CONFIG_HOME of the child
  std::string display;      // DISPLAY of the child; empty: none
  int timeout_ms = 30000;
  int signal = 0;           // sent once `signal_after_ms` have passed
  int signal_after_ms = 0;
  // Sent only once this file exists and holds at least
  // `signal_when_bytes` (the run is under way), when given, and
  // `signal_after_exists_ms` after it was first seen. A name ending in '*'
  // stands for any file of its folder whose name begins with the rest (a
  // hidden temporary's random name).
  std::string signal_when_exists;
  long signal_when_bytes = 0;
  int signal_after_exists_ms = 0;
  // Sent only once this answers true as well, when given (asked every
  // millisecond while the run goes on).
  std::function<bool()> signal_when;
  // stderr is a pseudo-terminal instead of a pipe.
  bool stderr_terminal = false;
  // Another copy of the program (an installed layout), when given.
  std::string program;
  // When not 0, no file of the child may grow beyond this many bytes; a
  // write past it fails (EFBIG) instead of killing the child.
  long file_size_limit = 0;
  // When given, the child's stdout (stderr) is this file, opened for
  // appending as a shell's ">>" opens it, instead of the collecting pipe.
  std::string stdout_append;
  std::string stderr_append;
  // A hook into the run: once pause_when answers true, the child is
  // stopped, while_paused runs, and the child goes on. The run tells
  // whether it happened, so a test sees a child that ended before it.
  std::function<bool()> pause_when;
  std::function<void()> while_paused;
};

ProgramRun RunProgram(const std::vector<std::string>& arguments, const ProgramOptions& options);

}  // namespace apptest
