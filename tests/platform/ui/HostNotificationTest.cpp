// What a host hears of our top-level windows: a window hidden and shown
// again is shown again on the display, and a new text of a shown
// top-level window reaches the display's title; children and windows never
// shown tell the host nothing.
#include <string>
#include <vector>

#include "platform/ui/Host.h"
#include "platform/ui/HeadlessHost.h"
#include "tests/platform/ui/UiFixture.h"

namespace ui::test {
namespace {

// The headless host, with what it was told written down.
class RecordingHost : public HeadlessHost {
 public:
  void WindowShown(HWND hwnd, const RECT&) override { events.push_back(Name(hwnd) + " shown"); }
  void WindowHidden(HWND hwnd) override { events.push_back(Name(hwnd) + " hidden"); }
  void WindowTextChanged(HWND hwnd) override { events.push_back(Name(hwnd) + " titled " + GetWindowTextString(hwnd)); }

  HWND top = nullptr;
  std::vector<std::string> events;

 private:
  std::string Name(HWND hwnd) const { return hwnd == top ? "top" : "other"; }
};

class HostNotificationTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    SetHost(&host);
  }
  void TearDown() override {
    SetHost(nullptr);
    UiFixture::TearDown();
  }
  RecordingHost host;
};

TEST_F(HostNotificationTest, AWindowShownAgainIsShownOnTheDisplayAgain) {
  host.top = MakeWindow();
  ShowWindow(host.top, SW_SHOW);
  ShowWindow(host.top, SW_HIDE);
  ShowWindow(host.top, SW_SHOWNA);
  SetWindowPos(host.top, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
  SetWindowPos(host.top, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  // Shown while shown: nothing new.
  ShowWindow(host.top, SW_SHOW);
  EXPECT_EQ(host.events, (std::vector<std::string>{"top shown", "top hidden", "top shown", "top hidden", "top shown"}));
  DestroyWindow(host.top);
}

TEST_F(HostNotificationTest, ANewTextOfAShownTopLevelWindowReachesTheHost) {
  host.top = MakeWindow();
  SetWindowText(host.top, "Before");  // never shown yet: the host makes it with its text
  const HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, host.top, 1);
  ShowWindow(host.top, SW_SHOW);
  host.events.clear();
  SetWindowText(host.top, "Briven - Conversion in Progress - (42%)");
  SetWindowText(child, "A child's text is no title");
  ShowWindow(host.top, SW_HIDE);
  SetWindowText(host.top, "Hidden");  // the host keeps its window: it hears of it
  EXPECT_EQ(host.events, (std::vector<std::string>{"top titled Briven - Conversion in Progress - (42%)", "top hidden",
                                                   "top titled Hidden"}));
  DestroyWindow(host.top);
}

}  // namespace
}  // namespace ui::test
