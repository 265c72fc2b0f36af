#include "app/cmdline/StopSignals.h"

#include <csignal>

namespace app {
namespace {

volatile std::sig_atomic_t g_stop_signal = 0;

volatile std::sig_atomic_t g_broken_pipe = 0;

extern "C" void RecordStopSignal(int signal) { g_stop_signal = signal; }

extern "C" void RecordBrokenPipe(int /*signal*/) { g_broken_pipe = 1; }

}  // namespace

void InstallStopSignals() {
  struct sigaction action = {};
  action.sa_handler = &RecordStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A reader of the output that closes its end (`| head`) would otherwise
  // kill the run on the spot, without a summary in the conversion log: the
  // write now fails like any other and the run ends on its failure road.
  // A handler rather than ignoring: a program started later keeps the
  // usual SIGPIPE.
  action.sa_handler = &RecordBrokenPipe;
  sigaction(SIGPIPE, &action, nullptr);
}

bool BrokenPipe() { return g_broken_pipe != 0; }

int StopSignal() { return g_stop_signal; }

int SignalExitCode(int signal) { return 128 + signal; }

}  // namespace app
