/*
 * Runs the program under test with fork and execve, sending its stdout and stderr back through
 * pipes (or a pseudo-terminal for stderr), and polls both until they close or the time limit
 * passes. The child's environment is the parent's, except that XDG_CONFIG_HOME and DISPLAY are
 * taken from the options. While it reads, the loop sends the optional signal once the delay, file
 * and predicate conditions all hold. It can also stop the child with SIGSTOP to run a hook, then
 * resume it. The child is reaped at the end, and its exit code is recorded only if it exited
 * normally.
 */
#include "tests/app/ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <utility>

extern char** environ;

namespace apptest {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> ChildEnvironment(const ProgramOptions& options) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // The lengths 8 and 16 are those of the two prefixes; dropping the parent's entries keeps each
    // name at most once in the child's environment.
    if (std::strncmp(*entry, "DISPLAY=", 8) == 0 || std::strncmp(*entry, "XDG_CONFIG_HOME=", 16) == 0) continue;
    env.emplace_back(*entry);
  }
  env.push_back("XDG_CONFIG_HOME=" + options.config_home);
  if (!options.display.empty()) env.push_back("DISPLAY=" + options.display);
  return env;
}

// The pointers aim into the texts' buffers, so texts must not change or be destroyed until execve.
// A nullptr is appended because execve expects a null-terminated array.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Whether the file (or, for a name ending in '*', any file of its folder
// that begins so) exists and holds at least `bytes`.
bool ExistsWithBytes(const std::string& path, long bytes) {
  struct stat st;
  // With bytes at 0, this only asks whether the file exists.
  if (path.empty() || path.back() != '*') return ::stat(path.c_str(), &st) == 0 && st.st_size >= bytes;
  const std::filesystem::path pattern(path.substr(0, path.size() - 1));
  const std::string prefix = pattern.filename().string();
  std::error_code error;
  // The error_code overload makes a missing folder yield no entries and false, instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(pattern.parent_path(), error)) {
    if (entry.path().filename().string().rfind(prefix, 0) != 0) continue;
    if (::stat(entry.path().c_str(), &st) == 0 && st.st_size >= bytes) return true;
  }
  return false;
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& arguments, const ProgramOptions& options) {
  // execve does not search PATH, so program must be a path to the file itself.
  std::vector<std::string> argv_texts = {options.program.empty() ? std::string(BRIVEN_PROGRAM) : options.program};
  argv_texts.insert(argv_texts.end(), arguments.begin(), arguments.end());
  std::vector<std::string> env_texts = ChildEnvironment(options);
  std::vector<char*> argv = Pointers(argv_texts);
  std::vector<char*> envp = Pointers(env_texts);
  int out_pipe[2], err_pipe[2];
  ProgramRun run;
  // On a setup failure, the run comes back with exit_code -1 and nothing started.
  if (::pipe2(out_pipe, O_CLOEXEC) != 0) return run;
  if (options.stderr_terminal) {
    // Master end in err_pipe[0], slave end in err_pipe[1]; close-on-exec is set with fcntl
    // afterwards.
    if (::openpty(&err_pipe[0], &err_pipe[1], nullptr, nullptr, nullptr) != 0) return run;
    ::fcntl(err_pipe[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(err_pipe[1], F_SETFD, FD_CLOEXEC);
  } else if (::pipe2(err_pipe, O_CLOEXEC) != 0) {
    return run;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out_pipe[1], STDOUT_FILENO);
    ::dup2(err_pipe[1], STDERR_FILENO);
    // An append file replaces the pipe just duplicated onto that stream. Setup failures exit with
    // distinct codes: 124 append file, 125 rlimit, 126 chdir, 127 exec.
    for (const auto& [file, fd] : {std::pair{&options.stdout_append, STDOUT_FILENO},
                                   std::pair{&options.stderr_append, STDERR_FILENO}}) {
      if (file->empty()) continue;
      const int appended = ::open(file->c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
      if (appended < 0 || ::dup2(appended, fd) < 0) ::_exit(124);
    }
    // stdin is /dev/null, so the child never waits on input.
    const int null_in = ::open("/dev/null", O_RDONLY);
    if (null_in >= 0) ::dup2(null_in, STDIN_FILENO);
    if (!options.working_folder.empty() && ::chdir(options.working_folder.c_str()) != 0) ::_exit(126);
    if (options.file_size_limit > 0) {
      // An ignored signal stays ignored across exec.
      ::signal(SIGXFSZ, SIG_IGN);
      // Soft and hard limits are both set, so the child cannot raise its own limit.
      const rlimit limit{static_cast<rlim_t>(options.file_size_limit), static_cast<rlim_t>(options.file_size_limit)};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(125);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  const auto start = Clock::now();
  // Starts true when no signal is asked for, so the send branch never fires.
  bool signalled = options.signal == 0;
  long long exists_at = -1;  // when signal_when_exists was first seen, in ms from the start
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  // The loop ends only once both streams have reached end of file.
  int open_pipes = 2;
  char buffer[4096];
  // Set when the stop's waitpid finds the child already ended, so neither SIGKILL nor the final
  // waitpid is aimed at a reaped pid.
  bool reaped = false;
  int reaped_status = 0;
  while (open_pipes > 0) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    // After the kill, the final waitpid collects a child that died by signal, so exit_code stays
    // -1.
    if (elapsed > options.timeout_ms) {
      run.timed_out = true;
      if (!reaped) ::kill(pid, SIGKILL);
      break;
    }
    // Only the first sighting is recorded. For example, seen at 300 ms with signal_after_exists_ms
    // 50, the signal goes no earlier than 350 ms, and never before signal_after_ms.
    if (!signalled && exists_at < 0 && !options.signal_when_exists.empty() && ExistsWithBytes(options.signal_when_exists, options.signal_when_bytes))
      exists_at = elapsed;
    const bool exists_long_enough =
        options.signal_when_exists.empty() || (exists_at >= 0 && elapsed - exists_at >= options.signal_after_exists_ms);
    // The predicate is asked last, and only once the other conditions hold.
    if (!signalled && elapsed >= options.signal_after_ms && exists_long_enough &&
        (!options.signal_when || options.signal_when())) {
      ::kill(pid, options.signal);
      signalled = true;
    }
    if (options.pause_when && !run.paused && !reaped && options.pause_when()) {
      ::kill(pid, SIGSTOP);
      // WUNTRACED makes waitpid report the stop. If the child had exited instead, that status is
      // kept as the final one.
      if (::waitpid(pid, &reaped_status, WUNTRACED) == pid) {
        if (WIFSTOPPED(reaped_status)) {
          options.while_paused();
          run.paused = true;
          ::kill(pid, SIGCONT);
        } else {
          reaped = true;  // it had ended: nothing paused
        }
      }
    }
    // Looked at often while a hook waits for its moment.
    if (::poll(fds, 2, options.pause_when || (options.signal_when && !signalled) ? 1 : 20) <= 0) continue;
    for (pollfd& fd : fds) {
      // POLLHUP and POLLERR are included so that a closed stream is read once more and closed. A
      // pseudo-terminal master reports the end as -1 rather than 0, which n <= 0 also covers.
      if (fd.fd < 0 || (fd.revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      const ssize_t n = ::read(fd.fd, buffer, sizeof buffer);
      if (n <= 0) {
        ::close(fd.fd);
        // A negative fd makes poll ignore the entry from now on.
        fd.fd = -1;
        --open_pipes;
        continue;
      }
      (fd.fd == out_pipe[0] ? run.out : run.err).append(buffer, static_cast<std::size_t>(n));
    }
  }
  // Only streams still open after a timeout remain here.
  for (pollfd& fd : fds)
    if (fd.fd >= 0) ::close(fd.fd);
  int status = reaped_status;
  if (!reaped) ::waitpid(pid, &status, 0);
  // A child that catches a signal and exits with its own code counts as a normal exit, for example
  // 143 after SIGTERM.
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  return run;
}

}  // namespace apptest
