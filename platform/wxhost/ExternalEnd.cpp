#include "platform/wxhost/ExternalEnd.h"

#include <X11/Xlib.h>
#include <csignal>
#include <unistd.h>

// GTK's headers define TRUE and FALSE as macros: they come after ours.
#include <wx/app.h>
#include <wx/timer.h>

namespace wxhost {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// How soon a request the program could not take yet is made again.
constexpr int kAskAgainMs = 200;
// How long the program may take to close after a signal before the signal
// takes its default action after all: a box that will not close, or a
// close that hangs, must not keep a stopped program alive.
constexpr int kGiveUpMs = 10000;

ExternalEnd* g_installed = nullptr;

bool IgnoredAtStart(int signal) {
  struct sigaction current {};
  return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// Runs its action when it fires, on the GUI thread.
class ActionTimer : public wxTimer {
 public:
  explicit ActionTimer(std::function<void()> action) : action_(std::move(action)) {}
  void Notify() override { action_(); }

 private:
  std::function<void()> action_;
};

}  // namespace

ExternalEnd::~ExternalEnd() { Remove(); }

void ExternalEnd::Remove() {
  if (g_installed != this) return;
  g_installed = nullptr;
  ask_again_.reset();
  give_up_.reset();
  if (wxTheApp == nullptr) return;
  for (const int signal : kSignals)
    if (!IgnoredAtStart(signal)) wxTheApp->SetSignalHandler(signal, SIG_DFL);
}

void ExternalEnd::Install(Request request) {
  request_ = std::move(request);
  g_installed = this;
  // wx calls OnSignal from its loop, not from the signal handler, so the
  // request may do anything the GUI thread may.
  for (const int signal : kSignals)
    if (!IgnoredAtStart(signal)) wxTheApp->SetSignalHandler(signal, &ExternalEnd::OnSignal);
  ::XSetIOErrorHandler(&ExternalEnd::OnDisplayLost);
}

void ExternalEnd::OnSignal(int signal) {
  ExternalEnd* self = g_installed;
  if (self == nullptr) return;
  // The next one of this kind takes its default action: a person who asks
  // twice means it. Set past wx, whose list of handlers is being walked.
  std::signal(signal, SIG_DFL);
  int none = 0;
  if (!self->signal_.compare_exchange_strong(none, signal)) return;  // already ending
  self->give_up_ = std::make_unique<ActionTimer>([signal] { std::raise(signal); });
  self->give_up_->StartOnce(kGiveUpMs);
  self->Ask(false);
}

int ExternalEnd::OnDisplayLost(_XDisplay*) {
  // Called by Xlib inside whatever call found the connection gone; Xlib
  // ends the process when this returns, so the program does its closing
  // here, with every road to the display shut first.
  ExternalEnd* self = g_installed;
  if (self != nullptr && !self->display_lost_.exchange(true) && self->request_) self->request_(true);
  ::_exit(kDisplayLostStatus);
}

void ExternalEnd::Ask(bool display_lost) {
  if (!request_ || request_(display_lost)) return;
  if (!ask_again_) ask_again_ = std::make_unique<ActionTimer>([this] { Ask(false); });
  ask_again_->StartOnce(kAskAgainMs);
}

}  // namespace wxhost
