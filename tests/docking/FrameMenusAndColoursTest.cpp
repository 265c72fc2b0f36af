// The frame's menus as its menu bar shows them (the copy callers change is
// the one shown), a change of the system colours reaching the toolbars
// docked in the frame and floating beside it, and a closed frame letting
// its menu plug-in go before its windows.
#include <cairo.h>

#include <memory>
#include <string>

#include "docking/QVTCustomToolBar.h"
#include "docking/QVTFrameWnd.h"
#include "docking/QVTMenuBar.h"
#include "docking/QVTMenuBarMessages.h"
#include "docking/QVTToolBarManager.h"
#include "platform/afx/Menu.h"
#include "platform/afx/MessageMap.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SystemMetrics.h"
#include "tests/platform/afx/AfxFixture.h"

namespace docking::test {
namespace {

using namespace ui;

constexpr UINT kMainMenu = 7301, kOtherMenu = 7302;
constexpr UINT kOpen = 7311, kUndo = 7312, kRun = 7313;

MenuItemTemplate Item(UINT id, const char* text) { return MenuItemTemplate{id, text, MF_STRING, {}}; }
MenuItemTemplate Popup(const char* text, std::vector<MenuItemTemplate> items) {
  return MenuItemTemplate{0, text, MF_POPUP, std::move(items)};
}

// Drains every queued message, translating keys, so posted destroys and repaints have run before a
// check reads their effect.
void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

class FrameMenusTest : public afx::test::AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    RegisterMenuResource(kMainMenu, {Popup("&File", {Item(kOpen, "&Open")}), Popup("&Convert", {Item(kRun, "&Run")})});
    RegisterMenuResource(kOtherMenu, {Popup("&Edit", {Item(kUndo, "&Undo")})});
  }
  void TearDown() override {
    if (IsWindow(frame_hwnd)) DestroyWindow(frame_hwnd);
    Pump();
    AfxFixture::TearDown();
  }
  // The bar is handed to the frame before Create, but made only once the frame's window exists,
  // since it is created as the frame's child; EnableDocking comes before DockControlBar.
  void OpenFrame(bool with_menu_bar) {
    frame = new QVTFrameWnd;
    if (with_menu_bar) {
      bar = new QVTMenuBar;
      bar->m_bAutoDelete = TRUE;
      frame->SetMenuBar(bar);
    }
    ASSERT_TRUE(frame->Create(nullptr, "Menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 60, 700, 460}));
    frame_hwnd = frame->m_hWnd;
    frame->EnableDocking(afx::CBRS_ALIGN_ANY);
    // Without a bar the frame is left with no menu, and the test sets one on the window itself.
    if (!with_menu_bar) return;
    ASSERT_TRUE(bar->CreateEx(0, frame, WS_CHILD | WS_VISIBLE | afx::CBRS_TOP | afx::CBRS_SIZE_DYNAMIC, 0xE81F));
    ASSERT_TRUE(bar->LoadMenus({kMainMenu, kOtherMenu}));
    ASSERT_TRUE(bar->SwitchMenu(kMainMenu));
    frame->DockControlBar(bar);
  }
  // A null handle gives "(none)", so a missing menu fails as a readable text mismatch and no menu
  // call is made on null.
  static std::string FirstTitle(HMENU menu) { return menu ? GetMenuStringText(menu, 0, MF_BYPOSITION) : "(none)"; }

  QVTFrameWnd* frame = nullptr;
  HWND frame_hwnd = nullptr;
  QVTMenuBar* bar = nullptr;
};

TEST_F(FrameMenusTest, WithAMenuBarTheFramesMenuIsTheOneTheBarShows) {
  OpenFrame(true);
  ASSERT_NE(frame->GetFrameMenu(), nullptr);
  EXPECT_EQ(FirstTitle(frame->GetFrameMenu()), "&File");
  ASSERT_NE(frame->GetMenu(), nullptr);
  EXPECT_EQ(frame->GetMenu()->m_hMenu, frame->GetFrameMenu());
  // GetMenuBarMenu returns a handle only for the id the bar shows now; index 5 of a menu with two
  // popups gives null.
  EXPECT_EQ(frame->GetMenuBarMenu(kMainMenu), frame->GetFrameMenu());
  EXPECT_EQ(frame->GetMenuBarMenu(kOtherMenu), nullptr);  // not shown now
  EXPECT_EQ(FirstTitle(frame->GetMenuBarSubMenu(kMainMenu, 1)), "&Run");
  EXPECT_EQ(frame->GetMenuBarSubMenu(kMainMenu, 5), nullptr);
  // A change made through GetMenu stays in the frame's copy, which is the
  // one the menu loop drops.
  CheckMenuItem(frame->GetMenuBarSubMenu(kMainMenu, 1), kRun, MF_BYCOMMAND | MF_CHECKED);
  EXPECT_NE(GetMenuState(frame->GetFrameMenu(), kRun, MF_BYCOMMAND) & MF_CHECKED, 0u);
  // The bar's menu message takes the menu id in wParam and a popup index in lParam, and returns
  // the handle of the popup the menu loop would drop, or 0 for a menu not shown.
  const auto dropped = reinterpret_cast<HMENU>(
      frame->SendMessage(QVTMenuBarMessages::GetMenuMessage(), kMainMenu, 1));
  EXPECT_EQ(dropped, frame->GetMenuBarSubMenu(kMainMenu, 1));
  EXPECT_EQ(frame->SendMessage(QVTMenuBarMessages::GetMenuMessage(), kOtherMenu, 0), 0);  // not shown

  // Switching the bar directly also moves the frame's menu, and the id shown before then gives
  // null.
  ASSERT_TRUE(bar->SwitchMenu(kOtherMenu));
  EXPECT_EQ(FirstTitle(frame->GetFrameMenu()), "&Edit");
  EXPECT_EQ(frame->GetMenu()->m_hMenu, frame->GetMenuBarMenu(kOtherMenu));
  EXPECT_EQ(frame->GetMenuBarMenu(kMainMenu), nullptr);
}

TEST_F(FrameMenusTest, WithoutAMenuBarTheFramesMenuIsTheWindowsOwn) {
  OpenFrame(false);
  EXPECT_EQ(frame->GetFrameMenu(), nullptr);
  EXPECT_EQ(frame->GetMenuBarMenu(kMainMenu), nullptr);
  const HMENU menu = LoadMenu(kMainMenu);
  // The loaded menu is set on the window, and from then on GetFrameMenu and GetMenu both report
  // it.
  ASSERT_TRUE(SetMenu(frame_hwnd, menu));
  EXPECT_EQ(frame->GetFrameMenu(), menu);
  ASSERT_NE(frame->GetMenu(), nullptr);
  EXPECT_EQ(frame->GetMenu()->m_hMenu, menu);
}

// Records, as its window goes, whether the menu plug-in was still there.
class ClosingFrame : public QVTFrameWnd {
 public:
  explicit ClosingFrame(bool* plug_in_at_destroy) : plug_in_at_destroy_(plug_in_at_destroy) {}
  void OnDestroy() {
    *plug_in_at_destroy_ = GetMenuPlugIn() != nullptr;
    QVTFrameWnd::OnDestroy();
  }

 private:
  bool* plug_in_at_destroy_;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ClosingFrame, QVTFrameWnd)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST_F(FrameMenusTest, AClosedFrameLetsItsMenuPlugInGoBeforeItsWindows) {
  const struct {
    const char* what;
    bool closed;          // by WM_CLOSE, else destroyed outright
    bool plug_in_at_destroy;
  } cases[] = {
      {"closed", true, false},
      {"destroyed without a close", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts at the opposite of the expected value, so if OnDestroy never runs the check fails.
    bool plug_in_at_destroy = !c.plug_in_at_destroy;
    auto* closing = new ClosingFrame(&plug_in_at_destroy);
    closing->EnableBitmapMenus(TRUE, TRUE);
    ASSERT_TRUE(closing->Create(nullptr, "Closing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 60, 500, 360}));
    ASSERT_NE(closing->GetMenuPlugIn(), nullptr);
    const HWND hwnd = closing->m_hWnd;
    // WM_CLOSE is expected to let the plug-in go before the window is destroyed; DestroyWindow
    // alone reaches OnDestroy with the plug-in still held.
    if (c.closed)
      SendMessage(hwnd, WM_CLOSE, 0, 0);
    else
      DestroyWindow(hwnd);
    Pump();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(plug_in_at_destroy, c.plug_in_at_destroy);
  }
}

// A frame with the manager's toolbar docked at its top.
class FrameColoursTest : public afx::test::AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    frame = new QVTFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Colours", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 60, 700, 460}));
    frame_hwnd = frame->m_hWnd;
    // The manager is owned by the fixture and reset in TearDown before the frame's window is
    // destroyed.
    manager = std::make_unique<QVTToolBarManager>(frame);
    frame->SetControlBarManager(manager.get());
    static constexpr UINT kButtons[] = {kOpen, kRun};
    manager->AddDefaultToolBarDefinition(afx::AFX_IDW_TOOLBAR, "Main", 2, kButtons, afx::CBRS_ALIGN_ANY,
                                         afx::AFX_IDW_DOCKBAR_TOP, 0, TRUE, TRUE);
    frame->EnableDocking(afx::CBRS_ALIGN_ANY);
    // The toolbar is made from the definition only after the bar state and the manager's state are
    // loaded; a null toolbar would mean none was made.
    ASSERT_TRUE(frame->LoadBarState("Control Bars"));
    manager->LoadState("Control Bars");
    toolbar = manager->GetToolBar(afx::AFX_IDW_TOOLBAR);
    ASSERT_NE(toolbar, nullptr);
    // The face colour is saved here because SetSysColors changes it for the whole session;
    // TearDown puts it back.
    before = GetSysColor(COLOR_BTNFACE);
    Pump();
  }
  void TearDown() override {
    const int index = COLOR_BTNFACE;
    SetSysColors(1, &index, &before);
    manager.reset();
    if (IsWindow(frame_hwnd)) DestroyWindow(frame_hwnd);
    Pump();
    AfxFixture::TearDown();
  }
  // The colour on the headless screen just inside the first button.
  COLORREF ButtonFace(const std::string& png) const {
    Pump();
    RECT item;
    toolbar->GetItemRect(0, &item);
    POINT at{item.left + 4, item.top + 4};
    ClientToScreen(toolbar->m_hWnd, &at);
    const std::string path = std::string(BRIVEN_TEST_BINARY_DIR) + "/" + png;
    if (!GetHeadlessHost().DumpScreenPng(path)) return CLR_INVALID;
    cairo_surface_t* screen = cairo_image_surface_create_from_png(path.c_str());
    const unsigned char* data = cairo_image_surface_get_data(screen);
    const std::uint32_t pixel =
        reinterpret_cast<const std::uint32_t*>(data + at.y * cairo_image_surface_get_stride(screen))[at.x];
    cairo_surface_destroy(screen);
    // A cairo ARGB32 pixel read as a 32-bit word is 0xAARRGGBB, so red is bits 16 to 23; for
    // example 0xFF0AC81E gives RGB(10, 200, 30).
    return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
  }

  QVTFrameWnd* frame = nullptr;
  HWND frame_hwnd = nullptr;
  std::unique_ptr<QVTToolBarManager> manager;
  QVTCustomToolBar* toolbar = nullptr;
  COLORREF before = 0;
};

TEST_F(FrameColoursTest, ANewFaceColourReachesTheToolBarDockedOrFloating) {
  const struct {
    const char* what;
    bool floating;
    COLORREF face;
  } cases[] = {
      {"docked", false, RGB(10, 200, 30)},
      {"floating", true, RGB(200, 40, 160)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases run in order and the floating case never re-docks, so "docked" must come first.
    if (c.floating) frame->FloatControlBar(toolbar, POINT{300, 300}, afx::CBRS_ALIGN_TOP);
    // First confirms the button shows the current face, so the later match is due to the change
    // and not to a colour already shown.
    EXPECT_EQ(ButtonFace(std::string("face-before-") + c.what + ".png"), GetSysColor(COLOR_BTNFACE));
    // What the desktop does when the user picks a colour: every top-level
    // window hears of it.
    const int index = COLOR_BTNFACE;
    ASSERT_TRUE(SetSysColors(1, &index, &c.face));
    // Repaints the toolbar with erase, so the dumped pixel comes from a paint made after the
    // colour change.
    RedrawWindow(toolbar->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    EXPECT_EQ(ButtonFace(std::string("face-after-") + c.what + ".png"), c.face);
  }
}

}  // namespace
}  // namespace docking::test
