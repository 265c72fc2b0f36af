// The MDI demo on a real display: a maximised document frame fills the
// client between the bars and its menu is the one the menu bar shows;
// restoring it brings the document frames back; the toolbar floating as a
// document frame of its own shows the main window's menu while it is the
// active one, and a press on it leaves the document active, as a press in
// another document's frame makes that one active. With a document
// maximised, Left from the first title's popup opens the document's system
// menu and then the main window's. Screenshots of each step.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "docking/QVTControlBarMDIChildWnd.h"
#include "docking/QVTCustomToolBar.h"
#include "docking/QVTMDIChildWnd.h"
#include "docking/QVTMDIMenuBar.h"
#include "docking/QVTMenuBar.h"
#include "platform/afx/AfxIds.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/Mdi.h"
#include "tests/mdi-demo/MdiDemo.h"
#include "tests/mdi-demo/MdiDemoResources.h"
#include "tests/x11/ChildProcess.h"
#include "tests/x11/X11Session.h"

#include <wx/frame.h>

namespace {

using namespace ui;

class MdiOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    X11_REQUIRE_HOST();
    demo = std::make_unique<mdidemo::MdiDemo>();
    ASSERT_TRUE(demo->frame);
    ASSERT_TRUE(WaitUntilSteady()) << "the window manager did not map the demo frame";
    x11test::RunHelper({"sh", "-c", "xdotool search --sync --name '^Briven MDI demo' windowactivate --sync %1"});
    Idle();
  }
  void TearDown() override {
    demo.reset();
    x11test::PumpUntil([] { return false; }, 200);
  }
  bool WaitUntilSteady() { return x11test::WaitUntilShownAndSteady({demo->frame_hwnd}, demo->frame_hwnd); }
  void Idle() {
    SendMessage(demo->frame_hwnd, afx::WM_IDLEUPDATECMDUI, TRUE, 0);
    x11test::PumpUntil([] { return false; }, 300);
    SendMessage(demo->frame_hwnd, afx::WM_IDLEUPDATECMDUI, TRUE, 0);
  }
  static RECT ClientAreaOnScreen(HWND hwnd) {
    RECT rect;
    GetClientRect(hwnd, &rect);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    OffsetRect(&rect, origin.x, origin.y);
    return rect;
  }
  // The maximised child's icon and caption buttons in the menu bar.
  bool CaptionButtonsShown() const {
    auto* bar = dynamic_cast<docking::QVTMDIMenuBar*>(MenuBar());
    return bar && !(bar->GetCaptionButtons().GetStyle() & kHiddenButton) &&
           !(bar->GetIconButton().GetStyle() & kHiddenButton);
  }
  // The titles the menu bar shows, in its order.
  std::vector<std::string> ShownTitles() const {
    std::vector<std::string> titles;
    docking::QVTMenuBar* bar = MenuBar();
    for (int i = 0; bar && i < bar->GetButtonCount(); ++i) {
      if (bar->GetButtonStyle(i) & kHiddenButton) continue;
      for (const docking::QVTMenuBar::ButtonDef& def : bar->GetButtonDefs())
        if (def.commandId == bar->GetButtonID(i)) titles.push_back(def.title);
    }
    return titles;
  }
  void ClickAt(POINT screen) {
    x11test::RunHelper({"xdotool", "mousemove", "--sync", std::to_string(screen.x), std::to_string(screen.y), "click", "1"});
    Idle();
  }
  // A point of the window's client area that no other window covers.
  static bool FindUncoveredPoint(HWND hwnd, POINT* found) {
    const RECT client = ClientAreaOnScreen(hwnd);
    for (int y = client.top + 4; y < client.bottom; y += 8) {
      for (int x = client.left + 4; x < client.right; x += 8) {
        const HWND there = WindowFromPoint(POINT{x, y});
        if (there == hwnd || IsChild(hwnd, there)) {
          *found = POINT{x, y};
          return true;
        }
      }
    }
    return false;
  }
  static constexpr DWORD kHiddenButton = 0x80000;
  docking::QVTMenuBar* MenuBar() const { return dynamic_cast<docking::QVTMenuBar*>(demo->frame->GetMenuBar()); }

  std::unique_ptr<mdidemo::MdiDemo> demo;
};

TEST_F(MdiOnDisplay, AMaximisedDocumentFrameFillsTheClientWithItsMenuShownAndRestoringBringsTheFramesBack) {
  const HWND client = demo->frame->m_hWndMDIClient;
  afx::CMDIChildWnd* plot = demo->frame->MDIGetActive();
  ASSERT_TRUE(plot);
  ASSERT_TRUE(MenuBar());
  EXPECT_EQ(MenuBar()->GetCurrentMenuId(), mdidemo::kPlotResource);
  EXPECT_FALSE(CaptionButtonsShown());
  x11test::ShootScreen("mdi-demo-start.png");

  // A text document's frame, maximised: its menu shows, and only its client area.
  demo->frame->MDINext();
  afx::CMDIChildWnd* text = demo->frame->MDIGetActive();
  ASSERT_TRUE(text);
  ASSERT_NE(text, plot);
  EXPECT_EQ(MenuBar()->GetCurrentMenuId(), mdidemo::kTextResource);
  text->MDIMaximize();
  Idle();
  x11test::ShootScreen("mdi-demo-maximised.png");
  BOOL maximised = FALSE;
  EXPECT_EQ(demo->frame->MDIGetActive(&maximised), text);
  EXPECT_TRUE(maximised);
  EXPECT_EQ(ClientAreaOnScreen(text->m_hWnd), ClientAreaOnScreen(client));
  EXPECT_EQ(MenuBar()->GetCurrentMenuId(), mdidemo::kTextResource);
  EXPECT_TRUE(CaptionButtonsShown());
  // The client lies between the bars: below the menu bar and the toolbar, above the status bar.
  RECT bar_rect, status_rect, client_rect;
  GetWindowRect(MenuBar()->m_hWnd, &bar_rect);
  GetWindowRect(demo->frame->GetStatusBar().m_hWnd, &status_rect);
  GetWindowRect(client, &client_rect);
  EXPECT_LE(bar_rect.bottom, client_rect.top);
  EXPECT_LE(client_rect.bottom, status_rect.top);

  // Another frame activated takes the maximised place, with its own menu.
  demo->frame->MDIActivate(plot);
  Idle();
  EXPECT_TRUE(IsZoomed(plot->m_hWnd));
  EXPECT_FALSE(IsZoomed(text->m_hWnd));
  EXPECT_EQ(MenuBar()->GetCurrentMenuId(), mdidemo::kPlotResource);
  x11test::ShootScreen("mdi-demo-maximised-plot.png");

  // Restored, the frames show side by side again in the client.
  plot->MDIRestore();
  Idle();
  EXPECT_FALSE(IsZoomed(plot->m_hWnd));
  EXPECT_FALSE(CaptionButtonsShown());
  RECT plot_rect;
  GetWindowRect(plot->m_hWnd, &plot_rect);
  EXPECT_LT(plot_rect.right - plot_rect.left, client_rect.right - client_rect.left);
  int shown = 0;
  for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    shown += IsWindowVisible(child) ? 1 : 0;
  EXPECT_EQ(shown, 3);
  x11test::ShootScreen("mdi-demo-restored.png");
}

TEST_F(MdiOnDisplay, TheToolbarFloatingAsADocumentFrameShowsTheMainWindowsMenu) {
  ASSERT_TRUE(MenuBar());
  EXPECT_EQ(MenuBar()->GetCurrentMenuId(), mdidemo::kPlotResource);
  docking::QVTCustomToolBar* toolbar = demo->frame->GetToolBarManager()->GetToolBar(mdidemo::kToolBarId);
  ASSERT_TRUE(toolbar);
  demo->frame->FloatControlBarAsMDIChild(toolbar);
  auto* child = dynamic_cast<docking::QVTControlBarMDIChildWnd*>(
      toolbar->m_pDockBar ? toolbar->m_pDockBar->GetParentFrame() : nullptr);
  ASSERT_TRUE(child);
  child->MDIActivate();
  Idle();
  ASSERT_EQ(demo->frame->MDIGetActive(), child);
  // The real frame, with no program setting anything: the main window's titles.
  EXPECT_EQ(MenuBar()->GetCurrentMenuId(), docking::QVTMDIFrameWnd::kFloatingChildResource);
  EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"&File", "&Window", "&Help"}));
  x11test::ShootScreen("mdi-demo-toolbar-frame.png");

  // A document's frame activated again shows its own menu.
  demo->frame->MDINext();
  Idle();
  auto* document_frame = dynamic_cast<docking::QVTMDIChildWnd*>(demo->frame->MDIGetActive());
  ASSERT_TRUE(document_frame);
  ASSERT_NE(document_frame, child);
  EXPECT_EQ(MenuBar()->GetCurrentMenuId(), document_frame->GetMenuId());

  // A press on the toolbar (its separator: no command) shows the toolbar's
  // frame active and leaves the document its activation and its menu.
  SetWindowPos(child->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Idle();
  RECT separator;
  toolbar->GetItemRect(2, &separator);
  POINT on_bar{(separator.left + separator.right) / 2, (separator.top + separator.bottom) / 2};
  ClientToScreen(toolbar->m_hWnd, &on_bar);
  ASSERT_EQ(WindowFromPoint(on_bar), toolbar->m_hWnd);
  ClickAt(on_bar);
  EXPECT_EQ(demo->frame->GetActiveBarChild(), child);
  EXPECT_EQ(demo->frame->MDIGetActive(), document_frame);
  EXPECT_EQ(MenuBar()->GetCurrentMenuId(), document_frame->GetMenuId());
  x11test::ShootScreen("mdi-demo-toolbar-pressed.png");

  // A press in another document's frame makes it the active one, with its menu.
  auto* other = dynamic_cast<docking::QVTMDIChildWnd*>(demo->frame->MDIGetActive());
  POINT in_other{0, 0};
  for (HWND frame = GetWindow(demo->frame->m_hWndMDIClient, GW_CHILD); frame; frame = GetWindow(frame, GW_HWNDNEXT)) {
    auto* candidate = dynamic_cast<docking::QVTMDIChildWnd*>(afx::CWnd::FromHandlePermanent(frame));
    if (!candidate || candidate == document_frame || candidate == child || !IsWindowVisible(frame)) continue;
    if (FindUncoveredPoint(frame, &in_other)) {
      other = candidate;
      break;
    }
  }
  ASSERT_NE(other, document_frame) << "no other document frame shows";
  ClickAt(in_other);
  EXPECT_EQ(demo->frame->MDIGetActive(), other);
  EXPECT_EQ(demo->frame->GetActiveBarChild(), nullptr);
  EXPECT_EQ(MenuBar()->GetCurrentMenuId(), other->GetMenuId());
  x11test::ShootScreen("mdi-demo-other-document-pressed.png");
}

void WakeLoop(HWND, UINT, UINT_PTR, DWORD) {}

// Runs a shell script of xdotool steps beside the program's loop, which
// hands every message to the windows' pre-translation first (the menu bar
// takes its keys there); true once the script has ended.
bool DriveProgramLoop(const std::string& script) {
  x11test::ChildProcess child({"sh", "-c", script});
  const UINT_PTR tick = SetTimer(nullptr, 0, 5, WakeLoop);  // bounds each wait
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool done = false;
  while (!done && std::chrono::steady_clock::now() < deadline) {
    MSG msg;
    if (GetMessage(&msg, nullptr, 0, 0) <= 0) break;
    if (!afx::CWnd::WalkPreTranslateTree(nullptr, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    done = child.Finished();
  }
  KillTimer(nullptr, tick);
  return done;
}

// The menu loop's tracked buttons, in the order they were open: noted by a
// message filter of the test's own beside the menu bar's.
std::vector<int> tracked_in_loop;
docking::QVTMenuBar* watched_bar = nullptr;
HHOOK watch_hook = nullptr;
LRESULT WatchMenuLoop(int code, WPARAM wParam, LPARAM lParam) {
  if (code == MSGF_MENU && watched_bar &&
      (tracked_in_loop.empty() || tracked_in_loop.back() != watched_bar->GetTrackedButton()))
    tracked_in_loop.push_back(watched_bar->GetTrackedButton());
  return CallNextHookEx(watch_hook, code, wParam, lParam);
}

// A maximised document's icon has its turn among the titles: from the
// first title's popup Left opens the document's system menu, Left again
// the main window's; Alt alone still makes the first title hot.
TEST_F(MdiOnDisplay, LeftFromTheFirstTitleGoesToTheDocumentsSystemMenuThenTheMainWindows) {
  demo->frame->MDINext();
  afx::CMDIChildWnd* text = demo->frame->MDIGetActive();
  ASSERT_TRUE(text);
  text->MDIMaximize();
  Idle();
  ASSERT_TRUE(CaptionButtonsShown());
  auto* bar = dynamic_cast<docking::QVTMDIMenuBar*>(MenuBar());
  ASSERT_TRUE(bar);
  const int icon = bar->ButtonToIndex(&bar->GetIconButton());
  const int first_title = bar->GetFirstTopMenuButton();
  ASSERT_EQ(icon, 0);
  ASSERT_GT(first_title, icon);
  tracked_in_loop.clear();
  watched_bar = bar;
  watch_hook = SetWindowsHookEx(WH_MSGFILTER, WatchMenuLoop, nullptr, 0);
  const std::string folder = x11test::ScreenshotFolder();
  const auto shoot = [&](const char* name) { return "import -window root '" + folder + "/" + name + "'"; };
  const bool finished = DriveProgramLoop("xdotool key alt+f; sleep 1; " + shoot("mdi-demo-menu-file.png") +
                                         "; xdotool key Left; sleep 1; " + shoot("mdi-demo-menu-document-system.png") +
                                         "; xdotool key Left; sleep 1; " + shoot("mdi-demo-menu-main-system.png") +
                                         "; xdotool key Escape; sleep 0.5; xdotool key Escape; sleep 0.5");
  Idle();
  UnhookWindowsHookEx(watch_hook);
  watch_hook = nullptr;
  watched_bar = nullptr;
  ASSERT_TRUE(finished);
  EXPECT_EQ(tracked_in_loop, (std::vector<int>{first_title, icon, -1}));
  EXPECT_TRUE(IsWindow(text->m_hWnd));
  EXPECT_FALSE(bar->IsMenuTracking());

  // Alt alone: the first title is hot, not the icon.
  ASSERT_TRUE(DriveProgramLoop("xdotool key alt; sleep 0.5"));
  EXPECT_TRUE(bar->IsMenuTracking());
  EXPECT_EQ(bar->GetTrackedButton(), first_title);
  x11test::ShootScreen("mdi-demo-menu-alt.png");
  ASSERT_TRUE(DriveProgramLoop("xdotool key Escape; sleep 0.5"));
  EXPECT_FALSE(bar->IsMenuTracking());
}

}  // namespace
