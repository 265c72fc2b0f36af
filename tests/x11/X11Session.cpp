/*
 * Host() probes the display and starts the wx host on its first call only, keeping the host, or
 * the reason it failed, in one shared Session that later calls and Reason() read. A global test
 * environment clears and destroys that host after the last test. WaitUntilShownAndSteady first
 * pumps until every listed window shows on screen, then until one window's rectangle stops
 * changing.
 */
#include "tests/x11/X11Session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/sys/DisplayProbe.h"
#include "platform/ui/Host.h"
#include "platform/ui/WinApi.h"
#include "tests/x11/ChildProcess.h"

// GTK's headers define TRUE and FALSE as macros: they come after ours.
#include <wx/window.h>

namespace x11test {

namespace {

struct Session {
  bool tried = false;
  std::unique_ptr<wxhost::WxHost> host;
  std::string reason;
};

Session& TheSession() {
  static Session session;
  return session;
}

// Ends the host after the last test, while everything it uses still exists.
class SessionEnd : public ::testing::Environment {
 public:
  void TearDown() override {
    // Clearing the global host first means nothing reaches the host through ui once reset()
    // destroys it.
    ui::SetHost(nullptr);
    TheSession().host.reset();
  }
};

[[maybe_unused]] ::testing::Environment* const session_end = ::testing::AddGlobalTestEnvironment(new SessionEnd);

}  // namespace

wxhost::WxHost* Host() {
  Session& session = TheSession();
  if (!session.tried) {
    session.tried = true;
    sys::DisplayProbe probe;
    const sys::DisplayProbe::Result result = probe.Open();
    if (result != sys::DisplayProbe::Result::kOpened) {
      // Kept for Reason(); session.host stays null, so every later Host() call returns nullptr.
      session.reason = sys::DisplayProbe::Message(result) + " (run under scripts/x11-run.sh)";
      return nullptr;
    }
    session.host = wxhost::WxHost::Start(probe, "x11_tests", session.reason);
    if (session.host) ui::SetHost(session.host.get());
  }
  return session.host.get();
}

const std::string& Reason() { return TheSession().reason; }

bool HostRequired() {
  const char* ci = std::getenv("CI");
  // Only the exact value "true" counts: "1" or "yes" leave the host optional.
  return ci != nullptr && std::string_view(ci) == "true";
}

std::string ScreenshotFolder() { return BRIVEN_TEST_BINARY_DIR; }

bool WaitUntilShownAndSteady(std::initializer_list<ui::HWND> shown, ui::HWND steady) {
  wxhost::WxHost* host = Host();
  const auto mapped = [&] {
    for (const ui::HWND hwnd : shown) {
      wxhost::HostWindow* window = host->Find(hwnd);
      if (window == nullptr || !window->frame()->IsShownOnScreen()) return false;
    }
    return true;
  };
  if (!PumpUntil(mapped, 10000)) return false;
  ui::RECT last{}, now{};
  int unchanged = 0;
  return PumpUntil(
      [&] {
        ui::GetWindowRect(steady, &now);
        // Any change restarts the count, so 20 checks in a row must match; the first check
        // compares against an all-zero rectangle.
        unchanged = (now == last) ? unchanged + 1 : 0;
        last = now;
        return unchanged >= 20;
      },
      10000);
}

}  // namespace x11test
