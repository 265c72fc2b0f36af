// The frame loaded from its resources: a window menu without a menu bar,
// the frame's own copy for the bar with one; the bar's menu switched by
// the frame; the images of its bitmap menus; and the toolkit's workspace
// commands, which the frame takes and leaves as they are.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "docking/QVTBmpMenuPlugIn.h"
#include "docking/QVTFrameWnd.h"
#include "docking/QVTMenuBar.h"
#include "docking/QVTMenuBarFeature.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/MessageMap.h"
#include "platform/ui/ImageResources.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"
#include "tests/platform/afx/AfxFixture.h"

namespace docking::test {

using namespace ui;

namespace {

constexpr UINT kFrameResource = 7401, kOtherMenu = 7402, kNotLoadedMenu = 7403, kImages = 7404;
constexpr UINT kOpen = 7411, kUndo = 7412, kRun = 7413;

MenuItemTemplate Item(UINT id, const char* text) { return MenuItemTemplate{id, text, MF_STRING, {}}; }
MenuItemTemplate Popup(const char* text, std::vector<MenuItemTemplate> items) {
  return MenuItemTemplate{0, text, MF_POPUP, std::move(items)};
}

std::string FirstTitle(HMENU menu) { return menu ? GetMenuStringText(menu, 0, MF_BYPOSITION) : "(none)"; }

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// `count` 16 x 15 images of one colour, as a 4-bit DIB resource holds them.
std::vector<BYTE> PlainImages(int count) {
  const RGBQUAD palette[16] = {{0, 0, 0, 0}, {0, 0, 255, 0}};
  const int width = 16 * count, height = 15, stride = ((width * 4 + 31) / 32) * 4;
  BITMAPINFOHEADER header;
  header.biWidth = width;
  header.biHeight = height;
  header.biBitCount = 4;
  header.biClrUsed = 16;
  header.biSizeImage = static_cast<DWORD>(stride * height);
  std::vector<BYTE> dib(sizeof header + sizeof palette + header.biSizeImage, 0x11);
  std::memcpy(dib.data(), &header, sizeof header);
  std::memcpy(dib.data() + sizeof header, palette, sizeof palette);
  return dib;
}

// A child the frame makes as its window is made; it counts its initial updates.
class UpdateCounter : public afx::CWnd {
 public:
  int updates = 0;
  LRESULT OnInitialUpdate(WPARAM, LPARAM) {
    ++updates;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(UpdateCounter, afx::CWnd)
  ON_MESSAGE(afx::WM_INITIALUPDATE, OnInitialUpdate)
END_MESSAGE_MAP()

class CountingFrame : public QVTFrameWnd {
 public:
  UpdateCounter child;
  int OnCreate(CREATESTRUCT* create) {
    if (QVTFrameWnd::OnCreate(create) == -1) return -1;
    return child.Create(nullptr, "child", WS_CHILD, RECT{0, 0, 10, 10}, this, 1) ? 0 : -1;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountingFrame, QVTFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

// Logs what reaches the program past the frame.
class CommandLog : public afx::CWinApp {
 public:
  CommandLog() : afx::CWinApp("Workspace") {}
  std::vector<UINT> commands;
  void OnAnyCommand(UINT id) { commands.push_back(id); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandLog, afx::CWinApp)
  ON_COMMAND_RANGE(43000, 43050, OnAnyCommand)
END_MESSAGE_MAP()

class FrameLoadTest : public afx::test::AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    RegisterStringResource(kFrameResource, "Loaded frame\nDocument");
    RegisterMenuResource(kFrameResource,
                         {Popup("&File", {Item(kOpen, "&Open")}), Popup("&Convert", {Item(kRun, "&Run")})});
    RegisterMenuResource(kOtherMenu, {Popup("&Edit", {Item(kUndo, "&Undo")})});
    RegisterMenuResource(kNotLoadedMenu, {Popup("&Tools", {Item(kRun, "&Run")})});
    RegisterAcceleratorResource(kFrameResource, {ACCEL{FVIRTKEY | FCONTROL, 'O', static_cast<WORD>(kOpen)}});
  }
  void TearDown() override {
    if (IsWindow(frame_hwnd)) DestroyWindow(frame_hwnd);
    Pump();
    AfxFixture::TearDown();
  }
  // Loads `made` (owned by its window from here on), with a menu bar that
  // shows the frame's menu and another one when asked.
  void Load(QVTFrameWnd* made, bool with_menu_bar, BOOL bitmap_menus = FALSE) {
    frame = made;
    frame->EnableBitmapMenus(bitmap_menus, bitmap_menus);
    if (with_menu_bar) {
      bar = std::make_unique<QVTMenuBar>();
      frame->SetMenuBar(bar.get());
    }
    ASSERT_TRUE(frame->LoadFrame(kFrameResource, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    frame_hwnd = frame->m_hWnd;
    if (!with_menu_bar) return;
    frame->EnableDocking(afx::CBRS_ALIGN_ANY);
    ASSERT_TRUE(bar->CreateEx(0, frame, WS_CHILD | WS_VISIBLE | afx::CBRS_TOP | afx::CBRS_SIZE_DYNAMIC, 0xE81F));
    ASSERT_TRUE(bar->LoadMenus({kFrameResource, kOtherMenu}));
    ASSERT_TRUE(bar->SwitchMenu(kFrameResource));
    frame->DockControlBar(bar.get());
  }

  QVTFrameWnd* frame = nullptr;
  HWND frame_hwnd = nullptr;
  std::unique_ptr<QVTMenuBar> bar;
};

TEST_F(FrameLoadTest, TheWindowHasTheResourcesMenuOnlyWhenNoMenuBarShowsIt) {
  const struct {
    const char* what;
    bool menu_bar;
    const char* window_menu;  // first title of the window's own menu
    const char* frame_menu;   // first title of the menu the frame gives callers
  } cases[] = {
      {"without a menu bar", false, "&File", "&File"},
      {"with a menu bar", true, "(none)", "&File"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Load(new QVTFrameWnd, c.menu_bar);
    EXPECT_EQ(FirstTitle(GetMenu(frame_hwnd)), c.window_menu);
    EXPECT_EQ(frame->GetDefaultMenu(), GetMenu(frame_hwnd));
    EXPECT_EQ(FirstTitle(frame->GetFrameMenu()), c.frame_menu);
    EXPECT_EQ(frame->GetMenuBarMenuId(), kFrameResource);
    EXPECT_EQ(frame->GetWindowTextString(), "Loaded frame");
    EXPECT_EQ(frame->m_nIDHelp, kFrameResource);
    EXPECT_NE(frame->m_hAccelTable, nullptr);
    DestroyWindow(frame_hwnd);
    Pump();
    bar.reset();
  }
}

TEST_F(FrameLoadTest, WithoutACreationContextTheFramesChildrenGetTheirInitialUpdate) {
  auto* counting = new CountingFrame;
  Load(counting, false);
  EXPECT_EQ(counting->child.updates, 1);
}

TEST_F(FrameLoadTest, SwitchingTheMenuBarsMenuReplacesTheFramesCopies) {
  Load(new QVTFrameWnd, true);
  const HMENU loaded = frame->GetFrameMenu();
  ASSERT_NE(loaded, nullptr);
  const struct {
    const char* what;
    UINT menu;
    BOOL switched;
    const char* shown;  // first title of the frame's menu afterwards
  } steps[] = {
      {"the menu shown already", kFrameResource, FALSE, "&File"},
      {"a menu the bar has not loaded", kNotLoadedMenu, FALSE, "&File"},
      {"another loaded menu", kOtherMenu, TRUE, "&Edit"},
      {"back", kFrameResource, TRUE, "&File"},
  };
  HMENU before = loaded;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_EQ(frame->SwitchMenuBarMenu(step.menu), step.switched);
    EXPECT_EQ(FirstTitle(frame->GetFrameMenu()), step.shown);
    EXPECT_EQ(FirstTitle(frame->GetMenu() ? frame->GetMenu()->m_hMenu : nullptr), step.shown);
    EXPECT_EQ(bar->GetCurrentMenuId(), step.switched ? step.menu : frame->GetMenuBarMenuId());
    // The copy shown before goes with a switch, and only then.
    EXPECT_EQ(IsMenu(before) != FALSE, !step.switched);
    before = frame->GetFrameMenu();
  }
  // A copy made while the bar was switched directly goes with the next
  // switch of the frame, as the one it made itself does.
  ASSERT_TRUE(bar->SwitchMenu(kOtherMenu));
  const HMENU followed = frame->GetFrameMenu();
  ASSERT_NE(followed, nullptr);
  ASSERT_TRUE(bar->SwitchMenu(kFrameResource));
  EXPECT_TRUE(frame->SwitchMenuBarMenu(kOtherMenu));
  EXPECT_FALSE(IsMenu(followed));
  EXPECT_FALSE(IsMenu(before));
}

TEST_F(FrameLoadTest, MenuImagesGoToTheBitmapMenus) {
  RegisterBitmapResource(kImages, PlainImages(2));
  ToolbarResource toolbar;
  toolbar.items = {kOpen, 0, kRun};
  RegisterToolbarResource(kImages, toolbar);
  const struct {
    const char* what;
    bool menu_bar;
    BOOL bitmap_menus;
    BOOL taken;
  } cases[] = {
      {"bitmap menus", false, TRUE, TRUE},
      {"a menu bar with bitmap menus", true, TRUE, TRUE},
      {"no menu plug-in", false, FALSE, FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Load(new QVTFrameWnd, c.menu_bar, c.bitmap_menus);
    QVTBmpMenuPlugIn* plug_in = nullptr;
    if (auto* feature = dynamic_cast<QVTMenuBarFeature*>(frame->GetMenuPlugIn())) plug_in = &feature->GetBitmapMenus();
    else plug_in = dynamic_cast<QVTBmpMenuPlugIn*>(frame->GetMenuPlugIn());
    EXPECT_EQ(plug_in != nullptr, c.taken != FALSE);
    HBITMAP handle = CreateBitmap(16, 15, 1, 32, nullptr);
    EXPECT_EQ(frame->AddMenuToolBarResource(kImages, 0, TRUE), c.taken);
    EXPECT_EQ(frame->AddMenuBitmap(kImages, 0, &kUndo, 1, TRUE), c.taken);
    EXPECT_EQ(frame->AddMenuBitmapHandles(handle, nullptr, &kRun, 1), c.taken);
    if (plug_in) {
      for (UINT id : {kOpen, kRun, kUndo}) {
        HBITMAP image = nullptr;
        int index = -1;
        EXPECT_TRUE(plug_in->GetBitmapManager()->GetImage(id, &image, &index)) << id;
      }
    }
    DestroyWindow(frame_hwnd);
    Pump();
    DeleteObject(handle);
    bar.reset();
  }
}

TEST_F(FrameLoadTest, WorkspaceCommandsStopAtTheFrameAndTheirItemsStayAsTheyAre) {
  CommandLog app;
  Load(new QVTFrameWnd, false);
  app.m_pMainWnd = frame;
  const struct {
    UINT id;
    bool workspace;
  } cases[] = {
      {43006, false}, {43007, true},  {43008, true},  {43009, true},  {43010, false}, {43011, false},
      {43012, true},  {43013, true},  {43014, true},  {43015, false}, {43030, false}, {43031, true},
      {43035, true},  {43039, true},  {43040, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    app.commands.clear();
    frame->SendMessage(WM_COMMAND, c.id, 0);
    EXPECT_EQ(app.commands.empty(), c.workspace);
    // An item the program greyed stays greyed: the frame's update handler
    // runs and changes nothing.
    afx::CTestCmdUI item;
    item.m_nID = c.id;
    item.m_bEnabled = FALSE;
    EXPECT_EQ(item.DoUpdate(frame, TRUE) != FALSE, c.workspace);
    EXPECT_EQ(item.m_bEnabled != FALSE, !c.workspace);
  }
  app.m_pMainWnd = nullptr;
}

}  // namespace
}  // namespace docking::test
