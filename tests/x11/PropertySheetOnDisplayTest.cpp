// The Toolbars page on a property sheet on a real display, its keys typed
// with xdotool as a person types them: Ctrl+Tab shows the sheet's next page
// with the focus in it, Tab from that page's last control goes on to OK,
// and Escape cancels. The sheet runs modally, as it does in the program;
// the steps run from inside its loop. Screenshots after each key go to the
// tests' build folder for a person to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "docking/QVTFrameWnd.h"
#include "docking/QVTToolBarManager.h"
#include "docking/QVTToolBarsPage.h"
#include "platform/afx/ControlBarStyles.h"
#include "platform/afx/PropertyPage.h"
#include "platform/afx/PropertySheet.h"
#include "platform/ui/Resources.h"
#include "tests/x11/ChildProcess.h"
#include "tests/x11/X11Session.h"

namespace x11test {
namespace {

using namespace ui;

constexpr UINT kCommandsPage = 5400;
constexpr int kFindEdit = 100;
constexpr UINT kStandardId = 0xE800;
constexpr UINT kStandardButtons[] = {100, 101, 0, 102};

// A second page with one field, so Ctrl+Tab has a control to land on.
class CommandsPage : public afx::CPropertyPage {
 public:
  CommandsPage() : afx::CPropertyPage(kCommandsPage) {
    DialogTemplate page;
    page.style = WS_CHILD | WS_CAPTION;
    page.cx = 200, page.cy = 100;
    page.caption = "Commands";
    page.items = {{"Static", "&Find a command:", -1, WS_VISIBLE, 0, 7, 7, 120, 8},
                  {"Edit", "", kFindEdit, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 7, 18, 120, 12}};
    RegisterDialogResource(kCommandsPage, page);
  }
};

class WatchedSheet : public afx::CPropertySheet {
 public:
  using afx::CPropertySheet::CPropertySheet;
  bool cancelled = false;
  void OnCancel() override {
    cancelled = true;
    afx::CPropertySheet::OnCancel();
  }
};

std::function<void()> script;
void RunScript(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);  // once
  if (auto run = std::move(script)) run();
}
void Wake(HWND, UINT, UINT_PTR, DWORD) {}

// Types `keys` with xdotool while the loop hands each key to the windows'
// pre-translation as the sheet's modal loop does; true once the helper
// ended and `settled` holds.
bool TypeKeys(const std::string& keys, const std::function<bool()>& settled) {
  ChildProcess child({"xdotool", "key", "--delay", "80", keys});
  const UINT_PTR tick = SetTimer(nullptr, 0, 5, Wake);  // bounds each wait
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool done = false, helper_done = false;
  while (!done && std::chrono::steady_clock::now() < deadline) {
    MSG msg;
    if (GetMessage(&msg, nullptr, 0, 0) <= 0) break;
    if (!afx::CWnd::WalkPreTranslateTree(nullptr, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (!helper_done) helper_done = child.Finished();
    done = helper_done && settled();
  }
  KillTimer(nullptr, tick);
  EXPECT_EQ(child.ExitCode(), 0) << "xdotool key " << keys;
  return done;
}

TEST(PropertySheetOnDisplay, CtrlTabShowsTheNextPageAndTabLeavesItForOk) {
  X11_REQUIRE_HOST();
  auto* frame = new docking::QVTFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "Briven toolbars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{40, 40, 840, 640}));
  const HWND frame_hwnd = frame->m_hWnd;
  frame->EnableDocking(afx::CBRS_ALIGN_ANY);
  auto manager = std::make_unique<docking::QVTToolBarManager>(frame);
  frame->SetControlBarManager(manager.get());
  manager->AddDefaultToolBarDefinition(kStandardId, "Standard", 4, kStandardButtons, afx::CBRS_ALIGN_ANY,
                                       afx::AFX_IDW_DOCKBAR_TOP, 0, TRUE, TRUE);
  ASSERT_TRUE(manager->CreateDefaultToolBars());
  frame->RecalcLayout(TRUE);
  ASSERT_TRUE(WaitUntilShownAndSteady({frame_hwnd}, frame_hwnd));

  WatchedSheet sheet("Customize", frame);
  docking::QVTToolBarsPage toolbars(manager.get());
  CommandsPage commands;
  sheet.AddPage(&toolbars);
  sheet.AddPage(&commands);
  struct Seen {
    int page = -1;
    bool commands_shown = false;
    int focus_id = -1;
    bool focus_in_commands = false;
  };
  std::vector<Seen> seen;
  const auto look = [&] {
    const HWND focus = GetFocus();
    seen.push_back({sheet.GetActiveIndex(), commands.m_hWnd && IsWindowVisible(commands.m_hWnd) != FALSE,
                    focus ? GetDlgCtrlID(focus) : -1, focus && commands.m_hWnd && IsChild(commands.m_hWnd, focus)});
  };
  script = [&] {
    // A step that fails ends the sheet, so the test goes on to report it.
    struct EndSheet {
      WatchedSheet& sheet;
      ~EndSheet() {
        if (!sheet.cancelled && sheet.m_hWnd) sheet.EndDialog(IDABORT);
      }
    } end_sheet{sheet};
    ASSERT_TRUE(WaitUntilShownAndSteady({sheet.m_hWnd}, sheet.m_hWnd));
    RunHelper({"sh", "-c", "xdotool search --sync --name '^Customize$' windowactivate --sync %1"});
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == sheet.m_hWnd; }));
    look();
    ShootScreen("property-sheet-opened.png");
    EXPECT_TRUE(TypeKeys("ctrl+Tab", [&] {
      return sheet.GetActiveIndex() == 1 && GetFocus() == GetDlgItem(commands.m_hWnd, kFindEdit);
    }));
    look();
    ShootScreen("property-sheet-ctrl-tab.png");
    EXPECT_TRUE(TypeKeys("Tab", [&] { return GetFocus() == GetDlgItem(sheet.m_hWnd, IDOK); }));
    look();
    ShootScreen("property-sheet-tab.png");
    EXPECT_TRUE(TypeKeys("Escape", [&] { return sheet.cancelled; }));
  };
  SetTimer(nullptr, 0, 10, RunScript);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  script = nullptr;
  ASSERT_EQ(seen.size(), 3u);
  // Opened on the Toolbars page with the focus in it; Ctrl+Tab showed the
  // Commands page with its field focused; Tab went from its last control to OK.
  EXPECT_EQ(seen[0].page, 0);
  EXPECT_FALSE(seen[0].commands_shown);
  EXPECT_EQ(seen[1].page, 1);
  EXPECT_TRUE(seen[1].commands_shown);
  EXPECT_EQ(seen[1].focus_id, kFindEdit);
  EXPECT_TRUE(seen[1].focus_in_commands);
  EXPECT_EQ(seen[2].page, 1);
  EXPECT_EQ(seen[2].focus_id, IDOK);
  EXPECT_FALSE(seen[2].focus_in_commands);
  manager.reset();
  DestroyWindow(frame_hwnd);
  PumpUntil([] { return false; }, 200);
}

}  // namespace
}  // namespace x11test
