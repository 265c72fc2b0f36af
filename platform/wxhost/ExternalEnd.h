// The program told to end from outside: a signal (SIGTERM, SIGINT, SIGHUP)
// or the loss of the connection to the X display. Either becomes a request
// the program handles on the GUI thread as a close of its main window, so
// that settings and layout are saved; without this the default action of
// the signal, or GTK's exit on a lost display, ends the process on the
// spot and takes them with it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

class wxTimer;
struct _XDisplay;

namespace wxhost {

class ExternalEnd {
 public:
  // Returns whether the program took the request; when it has not (a
  // modal dialog is still ending), it is asked again a moment later. After
  // a lost display it must finish its work before it returns: the process
  // ends right after, with kDisplayLostStatus.
  using Request = std::function<bool(bool display_lost)>;
  static constexpr int kDisplayLostStatus = 1;

  ExternalEnd() = default;
  ~ExternalEnd();
  ExternalEnd(const ExternalEnd&) = delete;
  ExternalEnd& operator=(const ExternalEnd&) = delete;

  // Catches the signals (those not ignored when the program started, as a
  // job started in the background ignores SIGINT) and the display's I/O
  // errors. Call once wx has its display. A second signal of a kind ends
  // the program at once, as it would have without this; so does the first
  // when the program has not ended ten seconds after it.
  void Install(Request request);
  // Gives the signals back their default action and the display its
  // default handler; before wx ends.
  void Remove();
  // The signal that asked the program to end; 0 when none did.
  int Signal() const { return signal_.load(); }
  // The display has gone: nothing may be asked of wx, GTK or Xlib any more.
  bool DisplayLost() const { return display_lost_.load(); }

 private:
  static void OnSignal(int signal);
  static int OnDisplayLost(_XDisplay* display);
  // Hands the request to the program; again in a moment while it is not taken.
  void Ask(bool display_lost);

  Request request_;
  std::unique_ptr<wxTimer> ask_again_;
  std::unique_ptr<wxTimer> give_up_;
  std::atomic<int> signal_{0};
  std::atomic<bool> display_lost_{false};
};

}  // namespace wxhost
