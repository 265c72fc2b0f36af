// More of the docking framework on a real display, in the docking demo's
// frame, driven with xdotool as a person would drive it: a bar dropped
// above the frame floats there (its upright shape alone reaching a side
// does not dock it); a common-control toolbar made with its borders docks
// at its own length; a menu button on a plain toolbar asks its owner for
// the popup and stands up again; a layout saved on a display of another
// size comes back scaled to this one. Screenshots of each go to the tests'
// build folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "docking/QVTCustomToolBar.h"
#include "docking/QVTTBMenuBtn.h"
#include "docking/QVTToolBar.h"
#include "platform/afx/ControlBarStyles.h"
#include "platform/afx/DockBar.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageMap.h"
#include "platform/sys/Profile.h"
#include "platform/ui/SystemMetrics.h"
#include "tests/x11/ChildProcess.h"
#include "tests/x11/DockingDemoWindows.h"
#include "tests/x11/X11Session.h"

namespace x11test {

using namespace ui;

// A window that owns a toolbar: it notes the notifications it gets.
class NoteOwner : public afx::CFrameWnd {
 public:
  std::vector<int> codes;
  std::vector<bool> pressed_meanwhile;  // whether the menu button looked pressed as its note came
  docking::QVTCustomToolBar* bar = nullptr;
  int menu_index = -1;
  ui::LRESULT OnNotifyMessage(ui::WPARAM, ui::LPARAM lParam) {
    const auto* note = reinterpret_cast<const docking::QVTTBNotify*>(lParam);
    codes.push_back(static_cast<int>(note->header.code));
    pressed_meanwhile.push_back(bar && (bar->GetButtonStyle(menu_index) & docking::kTBPressed) != 0);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NoteOwner, afx::CFrameWnd)
  ON_MESSAGE(ui::WM_NOTIFY, OnNotifyMessage)
END_MESSAGE_MAP()

namespace {

RECT ScreenRect(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class DockingStepsOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    X11_REQUIRE_HOST();
    demo = std::make_unique<DockingDemo>();
    ASSERT_TRUE(WaitUntilShownAndSteady({demo->frame_hwnd}, demo->frame_hwnd));
    RunHelper({"sh", "-c", "xdotool search --sync --name '^Briven docking demo$' windowactivate --sync %1"});
  }
  void TearDown() override {
    demo.reset();
    PumpUntil([] { return false; }, 200);
  }
  void Idle() {
    SendMessage(demo->frame_hwnd, afx::WM_IDLEUPDATECMDUI, TRUE, 0);
    PumpUntil([] { return false; }, 150);
    SendMessage(demo->frame_hwnd, afx::WM_IDLEUPDATECMDUI, TRUE, 0);
  }
  void Drag(POINT from, POINT to) {
    std::string script = "xdotool mousemove --sync " + Number(from.x) + " " + Number(from.y) +
                         " mousedown 1 && sleep 0.2";
    for (int step = 1; step <= 4; ++step) {
      const long x = from.x + (to.x - from.x) * step / 4, y = from.y + (to.y - from.y) * step / 4;
      script += " && xdotool mousemove --sync " + Number(x) + " " + Number(y) + " && sleep 0.15";
    }
    script += " && xdotool mouseup 1 && sleep 0.2";
    ChildProcess child({"sh", "-c", script});
    ASSERT_TRUE(PumpUntil([&] { return child.Finished(); }, 20000));
    Idle();
  }
  void Click(POINT at) {
    ChildProcess child({"sh", "-c", "xdotool mousemove --sync " + Number(at.x) + " " + Number(at.y) +
                                        " click 1 && sleep 0.3"});
    ASSERT_TRUE(PumpUntil([&] { return child.Finished(); }, 20000));
    Idle();
  }
  RECT ClientOnScreen() const {
    RECT client;
    GetClientRect(demo->frame_hwnd, &client);
    MapWindowPoints(demo->frame_hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
  }

  std::unique_ptr<DockingDemo> demo;
};

// Dropped above the frame near its left edge, the Tools bar floats where
// it was dropped: turned upright it would reach down into the left side,
// but the mouse is not there and the bar as it lies does not reach it.
TEST_F(DockingStepsOnDisplay, ABarDroppedAboveTheFrameFloatsThere) {
  const RECT client = ClientOnScreen();
  const POINT to{client.left + 10, client.top - 60};
  ASSERT_GE(to.y, 0);
  Drag(Centre(ScreenRect(demo->tools->m_hWnd)), to);
  ASSERT_TRUE(demo->tools->IsFloating());
  const RECT placed = ScreenRect(GetAncestor(demo->tools->m_hWnd, GA_ROOT));
  EXPECT_TRUE(PtInRect(&placed, to));
  ShootScreen("docking-steps-dropped-above.png");
}

// A common-control toolbar made with its borders is as long as its
// buttons when docked, not stretched over its row with a splitter.
TEST_F(DockingStepsOnDisplay, ACommonToolBarMadeWithItsBordersDocksAtItsOwnLength) {
  auto* bar = new docking::QVTToolBar;
  bar->m_bAutoDelete = TRUE;
  ASSERT_TRUE(bar->CreateEx(demo->frame, 0, WS_CHILD | WS_VISIBLE | afx::CBRS_TOP | afx::CBRS_SIZE_DYNAMIC,
                            RECT{6, 3, 6, 3}, 0xE830));
  const UINT ids[] = {300, 301, 0, 302};
  ASSERT_TRUE(bar->SetButtons(ids, 4));
  bar->EnableDocking(afx::CBRS_ALIGN_ANY);
  demo->frame->DockControlBar(bar);
  demo->frame->RecalcLayout();
  Idle();
  const RECT docked = ScreenRect(bar->m_hWnd);
  const RECT client = ClientOnScreen();
  EXPECT_EQ(docked.right - docked.left, bar->CalcDynamicLayout(-1, afx::LM_HORZ | afx::LM_HORZDOCK).cx);
  EXPECT_LT(docked.right - docked.left, (client.right - client.left) / 2);
  ShootScreen("docking-steps-common-toolbar.png");
}

// A menu button on a plain customisable toolbar: the click asks the
// bar's owner for the popup, and the button stands up again afterwards.
TEST_F(DockingStepsOnDisplay, AMenuButtonOnAPlainToolBarStandsUpAgain) {
  auto* owner = new NoteOwner;
  ASSERT_TRUE(owner->Create(nullptr, "Owner", WS_OVERLAPPED, RECT{0, 0, 100, 60}));
  auto* bar = new docking::QVTCustomToolBar;
  bar->m_bAutoDelete = TRUE;
  ASSERT_TRUE(bar->CreateEx(0, demo->frame, WS_CHILD | WS_VISIBLE | afx::CBRS_TOP | afx::CBRS_SIZE_DYNAMIC, 0xE831));
  static const docking::QVTMenuBtnData kTools{"&Tools", 42, 0};
  const docking::QVTButtonMapEntry map[] = {
      {+[]() -> docking::QVTStdBtn* { return new docking::QVTTBMenuBtn; }, 150, docking::kTBNeverDisable, &kTools},
      {}};
  bar->SetButtonMap(map);
  bar->InsertButton(0, 150, FALSE);
  bar->SetOwner(owner);
  owner->bar = bar;
  owner->menu_index = 0;
  bar->EnableDocking(afx::CBRS_ALIGN_ANY);
  demo->frame->DockControlBar(bar);
  demo->frame->RecalcLayout();
  Idle();
  RECT button;
  bar->GetItemRect(0, &button);
  POINT at = Centre(button);
  ClientToScreen(bar->m_hWnd, &at);
  Click(at);
  EXPECT_EQ(owner->codes, std::vector<int>{docking::QVT_TBN_DROPMENU});
  EXPECT_EQ(owner->pressed_meanwhile, std::vector<bool>{true});
  EXPECT_FALSE(bar->GetButtonStyle(0) & docking::kTBPressed);
  ShootScreen("docking-steps-menu-button-after-click.png");
  bar->SetOwner(nullptr);
  owner->DestroyWindow();
}

// The Files bar floating at (300, 200) is saved with this display's size;
// the layout read back as if saved on a display half as large puts it at
// twice the place.
TEST_F(DockingStepsOnDisplay, ALayoutSavedOnAnotherDisplaySizeComesBackScaled) {
  sys::MemoryProfile profile;
  sys::SetAppProfile(&profile);
  struct ProfileBack {
    ~ProfileBack() { sys::SetAppProfile(nullptr); }
  } back;
  demo->frame->FloatControlBar(demo->files, POINT{300, 200});
  Idle();
  ASSERT_TRUE(demo->frame->SaveBarState("Display"));
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_EQ(profile.GetInt("Display-Summary", "ScreenCX", 0), cx);
  EXPECT_EQ(profile.GetInt("Display-Summary", "ScreenCY", 0), cy);
  ShootScreen("docking-steps-saved-floating.png");

  profile.WriteInt("Display-Summary", "ScreenCX", cx / 2);
  profile.WriteInt("Display-Summary", "ScreenCY", cy / 2);
  demo->frame->DockControlBar(demo->files);
  demo->frame->RecalcLayout();
  Idle();
  ASSERT_FALSE(demo->files->IsFloating());
  ASSERT_TRUE(demo->frame->LoadBarState("Display"));
  Idle();
  ASSERT_TRUE(demo->files->IsFloating());
  const RECT placed = ScreenRect(GetAncestor(demo->files->m_hWnd, GA_ROOT));
  EXPECT_NEAR(placed.left, 2 * 300, 2);
  EXPECT_NEAR(placed.top, 2 * 200, 2);
  ShootScreen("docking-steps-loaded-scaled.png");
}

}  // namespace
}  // namespace x11test
