// The dock bars' own behaviour in an 800 x 600 docking frame: the menu of
// the frame's bars a right click on a dock bar opens (what it lists, in
// which order, with which checks, and what choosing an entry does), the
// system keys a floating frame passes on to the docking frame, and the
// floating frame's trimmed system menu and its coming to the top when a
// bar inside it is pressed.
#include <string>
#include <vector>

#include "docking/QVTCustomToolBar.h"
#include "docking/QVTMiniDockFrameWnd.h"
#include "docking/QVTStatusBar.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"
#include "tests/docking/DockingFrameFixture.h"

namespace docking::test {
namespace {

using namespace ui;
using namespace afx;

// The Standard toolbar is created with this ID, and the choice cases look it up by the same ID.
constexpr UINT kStandardBarId = 0xE830;

class DockBarMenuTest : public DockingFrameFixture {
 protected:
  // Bar list menus are switched on for the whole fixture; TearDown switches them off again so
  // other fixtures start without them. A status bar is added so the test can show it is not
  // listed, and a Standard toolbar is docked to fill the toolbar part of the menu.
  void SetUp() override {
    DockingFrameFixture::SetUp();
    QVTDockBar::EnableBarListMenu(true);
    auto* status = new QVTStatusBar;
    status->m_bAutoDelete = TRUE;
    ASSERT_TRUE(status->Create(frame));
    status->SetWindowText("Status");
    standard = new QVTCustomToolBar;
    standard->m_bAutoDelete = TRUE;
    ASSERT_TRUE(standard->CreateEx(0, frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, kStandardBarId, "Standard"));
    standard->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(standard);
    frame->RecalcLayout();
    Pump();
  }
  void TearDown() override {
    QVTDockBar::EnableBarListMenu(false);
    DockingFrameFixture::TearDown();
  }
  // The menu's items as "text" or "text*" (checked) or "-", and the
  // command chosen: the item whose text is `choose`.
  std::vector<std::string> OpenMenu(QVTDockBar* dock_bar, const std::string& choose, POINT at) {
    // The message carries a screen point, so the dock bar opens its menu as it would for a real
    // right click. The tracker fills `items` while the message is handled.
    std::vector<std::string> items;
    InstallTracker(choose, items);
    dock_bar->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dock_bar->m_hWnd), MAKELPARAM(at.x, at.y));
    Pump();
    return items;
  }
  // The same with a click of the right button at `at`.
  std::vector<std::string> OpenMenuByClick(POINT at, const std::string& choose) {
    std::vector<std::string> items;
    InstallTracker(choose, items);
    // A press and release of the right button go through the same path a user's click would,
    // instead of sending WM_CONTEXTMENU directly.
    InjectButtonDown(at, MouseButton::kRight);
    InjectButtonUp(at, MouseButton::kRight);
    Pump();
    return items;
  }
  void InstallTracker(const std::string& choose, std::vector<std::string>& items) {
    // The lambda keeps a reference to the caller's vector, and the caller reads that vector only
    // after the send and Pump that run the tracker.
    QVTControlBar::SetMenuTracker([&items, choose](HMENU menu, POINT, CWnd*) -> UINT {
      UINT chosen = 0;
      for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
          items.push_back("-");
          continue;
        }
        // Titles are read into 64 characters, and longer ones would be cut short.
        char text[64] = {};
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        const UINT id = GetMenuItemID(menu, i);
        // Every item that is not a separator must carry an ID inside the dock bar's range of bar
        // commands.
        EXPECT_GE(id, QVTDockBar::kFirstBarCommand);
        EXPECT_LE(id, QVTDockBar::kLastBarCommand);
        items.push_back(std::string(text) + ((state & MF_CHECKED) ? "*" : ""));
        // An empty `choose` matches none of the titles listed, so the tracker returns 0 and no bar
        // is toggled.
        if (choose == text) chosen = id;
      }
      return chosen;
    });
  }
  // The point is 40 pixels right of the tools bar at its middle height, on the top dock bar's
  // empty stretch. The right-click test asserts that it hits that dock bar.
  POINT RightOfTools() const {
    const RECT r = ScreenRect(tools);
    return POINT{r.right + 40, (r.top + r.bottom) / 2};
  }

  QVTCustomToolBar* standard = nullptr;
};

using Items = std::vector<std::string>;

TEST_F(DockBarMenuTest, ListsTheBarsWithTitlesTheToolbarsAfterASeparatorAndChecksTheVisibleOnes) {
  // The last FALSE hides the files bar at once rather than after a delay, so the menu opened next
  // already sees it hidden.
  frame->ShowControlBar(files, FALSE, FALSE);
  // Neither the status bar nor a dock bar is listed.
  EXPECT_EQ(OpenMenu(DockBar(AFX_IDW_DOCKBAR_TOP), "", RightOfTools()),
            (Items{"Tools*", "Output*", "Files", "-", "Standard*"}));
}

struct ChoiceCase {
  const char* name;
  const char* choose;
  UINT bar;        // the bar whose visibility is looked at
  bool visible;    // after the choice
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// The empty choice returns 0 from the tracker, so the output bar stays visible.
const ChoiceCase kChoiceCases[] = {
    {"AVisibleBarIsHidden", "Output", kOutputBarId, false},
    {"AHiddenBarIsShown", "Files", kFilesBarId, true},
    {"AToolbarIsHidden", "Standard", kStandardBarId, false},
    {"NoChoiceChangesNothing", "", kOutputBarId, true},
};

class DockBarMenuChoiceTest : public DockBarMenuTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DockBarMenuChoiceTest, ChoosingABarTogglesIt) {
  // The files bar is hidden first, which gives the "AHiddenBarIsShown" case a hidden bar to show.
  frame->ShowControlBar(files, FALSE, FALSE);
  OpenMenu(DockBar(AFX_IDW_DOCKBAR_TOP), GetParam().choose, RightOfTools());
  frame->RecalcLayout();
  Pump();
  EXPECT_EQ(frame->GetControlBar(GetParam().bar)->IsVisible() != 0, GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(Menu, DockBarMenuChoiceTest, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DockBarMenuTest, ARightClickOnTheDockAreaOpensItAndTheSecondOpeningShowsTheChange) {
  const POINT at = RightOfTools();
  // This assert makes sure the click lands on the dock bar itself rather than on the tools bar or
  // the frame.
  ASSERT_EQ(WindowFromPoint(at), DockBar(AFX_IDW_DOCKBAR_TOP)->m_hWnd);
  EXPECT_EQ(OpenMenuByClick(at, "Tools"), (Items{"Tools*", "Output*", "Files*", "-", "Standard*"}));
  EXPECT_FALSE(tools->IsVisible());
  // The second opening runs on the state the first choice left, so Tools is listed without its
  // check mark.
  EXPECT_EQ(OpenMenu(DockBar(AFX_IDW_DOCKBAR_TOP), "", RightOfTools()),
            (Items{"Tools", "Output*", "Files*", "-", "Standard*"}));
}

TEST_F(DockBarMenuTest, OffItLeavesTheRightClickToTheFrame) {
  QVTDockBar::EnableBarListMenu(false);
  // With the menu switched off the tracker never runs, so nothing is listed and the choice of
  // "Tools" changes nothing.
  EXPECT_TRUE(OpenMenu(DockBar(AFX_IDW_DOCKBAR_TOP), "Tools", RightOfTools()).empty());
  EXPECT_TRUE(tools->IsVisible());
}

struct KeyCase {
  const char* name;
  bool floating;
  WPARAM key;
  bool posted;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// Letters and digits in a floating frame are posted as SC_KEYMENU, while F10, Alt alone and any
// key on a docked bar are not.
const KeyCase kKeyCases[] = {
    {"ALetterInAFloatingFrame", true, 'F', true},
    {"ADigitInAFloatingFrame", true, '3', true},
    {"F10InAFloatingFrame", true, VK_F10, false},
    {"AltAloneInAFloatingFrame", true, VK_MENU, false},
    // Docked, the key reaches the frame without help.
    {"ALetterDocked", false, 'F', false},
};

class DockBarKeyTest : public DockingFrameFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DockBarKeyTest, SystemKeysReachTheDockingFramesMenu) {
  const KeyCase& c = GetParam();
  // Once floated, the output bar's m_pDockBar is the floating frame's dock bar, and that dock bar
  // is the one whose PreTranslateMessage is tested.
  if (c.floating) frame->FloatControlBar(output, POINT{300, 300}, CBRS_ALIGN_TOP);
  Pump();
  auto* dock_bar = dynamic_cast<QVTDockBar*>(output->m_pDockBar);
  ASSERT_NE(dock_bar, nullptr);
  MSG msg{};
  msg.hwnd = output->m_hWnd;
  msg.message = WM_SYSKEYDOWN;
  msg.wParam = c.key;
  msg.lParam = 0x20000001;
  // PreTranslateMessage returns FALSE in every case, so the key goes on as usual whether or not a
  // command was posted.
  EXPECT_FALSE(dock_bar->PreTranslateMessage(&msg));
  MSG posted{};
  // PM_REMOVE takes the posted command off the queue, so it cannot reach the frame in a later test
  // step.
  const bool found = PeekMessage(&posted, frame_hwnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE) != 0;
  EXPECT_EQ(found, c.posted);
  if (found) {
    EXPECT_EQ(posted.wParam, SC_KEYMENU);
    // The key code goes in lParam, telling the frame's menu which key was pressed.
    EXPECT_EQ(posted.lParam, static_cast<LPARAM>(c.key));
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, DockBarKeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FloatingFrameTest : public DockingFrameFixture {
 protected:
  HWND FloatOutput() {
    frame->FloatControlBar(output, POINT{300, 300}, CBRS_ALIGN_TOP);
    Pump();
    // The floating frame's window is returned so tests can check its menu and its place in the
    // z-order.
    return FloatingFrameOf(output);
  }
  static bool IsAbove(HWND upper, HWND lower) {
    // Walks toward the top of the z-order from `lower`. The result is true only if `upper` is met
    // before the walk runs out of windows.
    for (HWND h = GetWindow(lower, GW_HWNDPREV); h; h = GetWindow(h, GW_HWNDPREV))
      if (h == upper) return true;
    return false;
  }
  static std::vector<UINT> Commands(HMENU menu) {
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
      if (!(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR))
        ids.push_back(GetMenuItemID(menu, i));
    return ids;
  }
};

TEST_F(FloatingFrameTest, TheSystemMenuKeepsMoveAndNamesCloseByTheHideString) {
  // The string is registered before the bar is floated, so it is already there when the floating
  // frame's system menu is read.
  RegisterStringResource(QVTMiniDockFrameWnd::kHideString, "&Hide");
  const HWND floating = FloatOutput();
  ASSERT_NE(floating, nullptr);
  const HMENU menu = GetSystemMenu(floating, FALSE);
  // Only Move and Close remain among the command items; separators are not counted.
  EXPECT_EQ(Commands(menu), (std::vector<UINT>{static_cast<UINT>(SC_MOVE), static_cast<UINT>(SC_CLOSE)}));
  char text[32] = {};
  GetMenuString(menu, static_cast<UINT>(SC_CLOSE), text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "&Hide");
}

TEST_F(FloatingFrameTest, APressOnABarInsideComesToTheTopOfTheOtherFloatingFrames) {
  const HWND first = FloatOutput();
  frame->FloatControlBar(files, POINT{320, 320}, CBRS_ALIGN_TOP);
  Pump();
  const HWND second = FloatingFrameOf(files);
  ASSERT_NE(first, second);
  // The second frame goes on top, so the press has to lift the first frame above it.
  BringWindowToTop(second);
  const RECT bar = ScreenRect(output);
  // A part of the first frame's bar that the second frame does not cover.
  const POINT at{bar.left + 5, bar.top + 5};
  // The second frame sits 20 pixels further along both axes, so a point 5 pixels inside the first
  // frame's bar is not covered by it.
  ASSERT_EQ(GetAncestor(WindowFromPoint(at), GA_ROOT), first);
  InjectButtonDown(at);
  InjectButtonUp(at);
  Pump();
  EXPECT_TRUE(IsAbove(first, second));
}

}  // namespace
}  // namespace docking::test
