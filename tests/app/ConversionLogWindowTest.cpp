// Where the conversion log window opens: the first time at a size that
// shows a log line whole, beside the main window rather than over its
// lists; afterwards where the user left it.
#include <string>

#include <gtest/gtest.h>

#include "app/resources/AppResources.h"
#include "app/desktop/BrivenView.h"
#include "app/desktop/ConversionLogDlg.h"
#include "app/desktop/SavedWindowRect.h"
#include "platform/afx/WinApp.h"
#include "platform/ui/Messages.h"
#include "tests/app/DesktopProgramFixture.h"

namespace {

bool Overlap(const ui::RECT& a, const ui::RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(ConversionLogWindowPlace, TheFirstPlaceLeavesTheMainWindowFree) {
  const ui::RECT main{100, 50, 700, 450};
  const ui::SIZE size{800, 300};
  struct Case {
    const char* what;
    ui::RECT screen;
    ui::RECT place;
  };
  const Case cases[] = {
      {"room below", {0, 0, 1920, 1080}, {100, 450, 900, 750}},
      {"room only to the right", {0, 0, 1600, 600}, {700, 50, 1500, 350}},
      {"room only to the left", {-1000, 0, 800, 600}, {-700, 50, 100, 350}},
      {"no room beside it: over its lower part, on the screen", {0, 0, 1024, 600}, {100, 150, 900, 450}},
      {"a screen smaller than the window", {0, 0, 640, 200}, {0, 0, 800, 300}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CConversionLogDlg::FirstPlace(main, size, c.screen), c.place) << c.what;
  }
}

class ConversionLogWindowOpening : public apptest::DesktopProgramFixture {
 protected:
  ConversionLogWindowOpening() : DesktopProgramFixture({"binary_cast.raw", "NMBP0417.tdf"}) {}
  void Toggle() { app_->m_pMainWnd->SendMessage(ui::WM_COMMAND, app::kCmdConversionLog, 0); }
};

TEST_F(ConversionLogWindowOpening, OpensShowingALogLineThenWhereTheUserLeftIt) {
  Start();
  Toggle();
  CConversionLogDlg& log = view_->GetConversionLog();
  ASSERT_NE(log.m_hWnd, nullptr);
  ui::RECT first, client, main;
  log.GetWindowRect(&first);
  log.GetClientRect(&client);
  app_->m_pMainWnd->GetWindowRect(&main);
  EXPECT_GE(client.right, 600) << "a hundred columns of the log's font";
  EXPECT_GE(client.bottom, 14 * 12);
  const ui::RECT screen = app::CurrentScreen();
  ASSERT_LE(main.bottom + (first.bottom - first.top), screen.bottom) << "the headless screen has room below";
  EXPECT_FALSE(Overlap(first, main));
  // The user moves and sizes it; closing and opening it again, and a new
  // start, keep that.
  const ui::RECT moved{30, 40, 730, 340};
  log.MoveWindow(moved);
  Toggle();
  EXPECT_EQ(log.m_hWnd, nullptr);
  Toggle();
  ui::RECT again;
  log.GetWindowRect(&again);
  EXPECT_EQ(again, moved);
  Restart();
  ui::RECT restarted;
  ASSERT_NE(view_->GetConversionLog().m_hWnd, nullptr);
  view_->GetConversionLog().GetWindowRect(&restarted);
  EXPECT_EQ(restarted, moved);
}

}  // namespace
