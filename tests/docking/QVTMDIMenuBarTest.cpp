// The MDI menu bar in a small MDI frame: the titles follow the active
// child, a maximised child's icon and caption buttons appear at the ends
// of the bar and go when it is restored, their clicks and the icon's
// system menu reach the child and never the main frame, and the saved
// layout never holds them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "docking/QVTCustomToolBarInfoEx.h"
#include "docking/QVTDockState.h"
#include "docking/QVTMDIChildWnd.h"
#include "docking/QVTMDIFrameWnd.h"
#include "docking/QVTMDIMenuBar.h"
#include "docking/QVTMenuBarMessages.h"
#include "platform/afx/ControlBarStyles.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/AfxIds.h"
#include "platform/afx/MDIFrameWnd.h"
#include "platform/afx/ToolTipCtrl.h"
#include "platform/afx/View.h"
#include "platform/afx/WinApp.h"
#include "platform/ui/ControlMessages.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/HeadlessInput.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Tooltip.h"
#include "tests/docking/MenuLoopScript.h"
#include "tests/platform/afx/AfxFixture.h"

namespace docking::test {

using namespace ui;

namespace {

constexpr UINT kFrameMenu = 7850, kTextMenu = 7851, kChartMenu = 7852;
constexpr UINT kOpen = 400, kCopy = 401, kZoom = 402, kTile = 403, kAbout = 404;

MenuItemTemplate Item(UINT id, const char* text) { return MenuItemTemplate{id, text, MF_STRING, {}}; }
MenuItemTemplate Popup(const char* text, std::vector<MenuItemTemplate> items) {
  return MenuItemTemplate{0, text, MF_POPUP, std::move(items)};
}

// Registers three menus whose title sets all differ: the frame menu shows "&File &Help", the text
// menu four titles and the chart menu three with no Help. Shown() can therefore tell from the
// titles alone which menu is switched in. This must run before LoadMenus in each fixture's SetUp.
void RegisterTestMenus() {
  RegisterMenuResource(kFrameMenu, {Popup("&File", {Item(kOpen, "&Open")}), Popup("&Help", {Item(kAbout, "&About")})});
  RegisterMenuResource(kTextMenu, {Popup("&File", {Item(kOpen, "&Open")}), Popup("&Edit", {Item(kCopy, "&Copy")}),
                                   Popup("&Window", {Item(kTile, "&Tile")}), Popup("&Help", {Item(kAbout, "&About")})});
  RegisterMenuResource(kChartMenu, {Popup("&File", {Item(kOpen, "&Open")}), Popup("&View", {Item(kZoom, "&Zoom")}),
                                    Popup("&Window", {Item(kTile, "&Tile")})});
}

// The menu loop of the frame below.
class FrameMenuLoop : public QVTMenuBarMessages {
 public:
  // GetFrame returns this pointer, so the fixture sets it right after constructing the frame and
  // before Create, so that no message reaches the loop while it is still null.
  afx::CWnd* frame = nullptr;
  afx::CWnd* GetFrame() const override { return frame; }
};

// Bar records with their extension, as the toolbar manager makes them.
class MenuBarInfoFactory : public QVTControlBarInfoExFactory {
 public:
  // Only a record whose type is the menu bar's gets an extension; a null record or any other bar
  // type gets none. So only the menu bar's button list goes into the saved layout.
  std::unique_ptr<QVTControlBarInfoEx> CreateBarInfoEx(QVTControlBarInfo* info) override {
    if (!info || info->m_nTypeID != QVTControlBarInfo::kMenuBarTypeID) return nullptr;
    return std::make_unique<QVTCustomToolBarInfoEx>();
  }
  // Any bar that derives from QVTMenuBar is typed as a menu bar, so a QVTMDIMenuBar counts; every
  // other bar gets 0.
  UINT GetBarTypeID(const afx::CControlBar* bar) const override {
    return dynamic_cast<const QVTMenuBar*>(bar) ? QVTControlBarInfo::kMenuBarTypeID : 0;
  }
};

}  // namespace

// An MDI frame with the bar along its top. It does what the framework's
// MDI frame does for its menu bar: the titles of the active child's menu
// (its own when none), the extra buttons updated when a child is sized.
class MdiMenuFrame : public afx::CMDIFrameWnd {
 public:
  // Set by the fixture after Create. SwitchToChildMenu and OnChildSized dereference it unchecked,
  // so neither may run before it is set.
  QVTMDIMenuBar* bar = nullptr;
  FrameMenuLoop loop;
  std::vector<WPARAM> syscommands;  // reaching the frame; SC_CLOSE is not carried out
  std::vector<HMENU> popups;        // the menus the frame was asked to initialise

  // A menu id of 0 or -1 means no child is active (MdiMenuChild passes -1 when activation goes to
  // none). The bar then falls back to the frame's menu and updates its caption buttons with TRUE.
  // A child's own menu leaves those buttons alone; they follow OnChildSized instead.
  void SwitchToChildMenu(UINT menu_id) {
    if (menu_id == 0 || menu_id == static_cast<UINT>(-1)) {
      bar->SwitchMenu(kFrameMenu);
      bar->UpdateCaptionButtons(TRUE);
    } else {
      bar->SwitchMenu(menu_id);
    }
    // The bar's width changes with the number of visible titles, so the frame layout is recomputed
    // before repainting.
    RecalcLayout(TRUE);
    bar->Invalidate();
  }
  void OnChildSized() {
    // Layout and repaint happen only when UpdateCaptionButtons reports a change, so a size change
    // that leaves the extra buttons as they were costs nothing.
    if (!bar->UpdateCaptionButtons(FALSE)) return;
    RecalcLayout(TRUE);
    bar->Invalidate();
  }

  // Keys reach the menu loop before they are dispatched, as the
  // framework's frame passes them.
  BOOL PreTranslateMessage(MSG* msg) override {
    // The menu loop sees each message first; the base frame translates it only when the loop has
    // not consumed it.
    return loop.PreTranslateMessage(msg) || afx::CMDIFrameWnd::PreTranslateMessage(msg);
  }
  // The two menu-loop messages are ids obtained at run time, not constants, so they are tested
  // with if before the switch rather than as case labels.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The bar asks for a drop-down with the menu resource id in wParam and the title's index in
    // lParam; the handle travels back as the result.
    if (message == QVTMenuBarMessages::GetMenuMessage()) return reinterpret_cast<LRESULT>(Popup(wParam, lParam));
    if (message == QVTMenuBarMessages::MenuProdMessage()) {
      loop.OnMenuProd();
      return 0;
    }
    switch (message) {
      case WM_NOTIFY: {
        const auto* notify = reinterpret_cast<const QVTMenuBarNotify*>(lParam);
        LRESULT result = 0;
        // Only notifications whose sender is this bar's window go to the loop; its result is
        // returned only when the loop handles them, otherwise the base frame sees them.
        if (notify && bar && notify->hwndFrom == bar->m_hWnd && loop.OnNotify(*notify, &result)) return result;
        break;
      }
      case WM_MENUSELECT: loop.OnMenuSelect(); break;
      case WM_INITMENUPOPUP:
        // Every popup about to open is noted in order, so tests can tell the child's system menu
        // from the frame's and a title's drop-down by its first item.
        popups.push_back(reinterpret_cast<HMENU>(wParam));
        loop.OnInitMenuPopup();
        break;
      case WM_SYSCOMMAND:
        // The low four bits of a system command are masked off before recording, as in the child.
        // Swallowing SC_CLOSE keeps the frame alive, so a close wrongly routed here shows up in
        // the list instead of ending the test.
        syscommands.push_back(wParam & 0xFFF0);
        if ((wParam & 0xFFF0) == SC_CLOSE) return 0;
        break;
    }
    return afx::CMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
  ~MdiMenuFrame() override {
    // Each menu loaded by Popup is destroyed here; the drop-downs handed out are part of these
    // menus and must not be used after the frame is gone.
    for (auto& [id, menu] : menus_) DestroyMenu(menu);
  }

 private:
  HMENU Popup(WPARAM menu_id, LPARAM index) {
    // operator[] inserts a null handle for an id not seen before, so each menu is loaded on first
    // request and reused afterwards. A failed load stays null, is tried again on the next request,
    // and yields a null drop-down.
    HMENU& menu = menus_[static_cast<UINT>(menu_id)];
    if (!menu) menu = LoadMenu(static_cast<UINT>(menu_id));
    return menu ? GetSubMenu(menu, static_cast<int>(index)) : nullptr;
  }
  std::map<UINT, HMENU> menus_;
};

// A document window that tells the frame its menu and its size changes,
// and notes the system commands it receives.
class MdiMenuChild : public afx::CMDIChildWnd {
 public:
  // syscommands points at the fixture's vector, which must outlive every child.
  MdiMenuChild(MdiMenuFrame* frame, UINT menu_id, std::vector<WPARAM>* syscommands)
      : frame_(frame), menu_id_(menu_id), syscommands_(syscommands) {}

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The system command is recorded before the base handles it, so an SC_CLOSE is noted even
    // though the child window is gone afterwards.
    if (message == WM_SYSCOMMAND) syscommands_->push_back(wParam & 0xFFF0);
    // Only restored, minimised and maximised sizes count; other size kinds do not reach
    // OnChildSized.
    const bool sized = message == WM_SIZE && (wParam == SIZE_RESTORED || wParam == SIZE_MINIMIZED || wParam == SIZE_MAXIMIZED);
    const LRESULT result = afx::CMDIChildWnd::WindowProc(message, wParam, lParam);
    // Checked after the base has handled activation. lParam names the child being activated: that
    // child switches its menu in, and a null lParam, as when the last child closes, brings back
    // the frame's menu. A child losing activation to another does nothing and leaves the switch to
    // the newcomer.
    if (message == WM_MDIACTIVATE) {
      const auto activated = reinterpret_cast<HWND>(lParam);
      if (activated == m_hWnd) frame_->SwitchToChildMenu(menu_id_);
      else if (!activated) frame_->SwitchToChildMenu(static_cast<UINT>(-1));
    }
    // Runs after the base has resized the child, so the bar reads the child's new maximised state.
    if (sized) frame_->OnChildSized();
    return result;
  }

 private:
  MdiMenuFrame* frame_;
  UINT menu_id_;
  std::vector<WPARAM>* syscommands_;
};

// Each test gets a fresh MDI frame with the bar docked at its top showing the frame menu, and an
// empty record of system commands reaching children.
class QVTMDIMenuBarTest : public afx::test::AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    RegisterTestMenus();
    frame = new MdiMenuFrame;
    // The loop needs its frame before Create sends the first messages.
    frame->loop.frame = frame;
    ASSERT_TRUE(frame->Create(nullptr, "Documents", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{80, 40, 680, 440}));
    frame_hwnd = frame->m_hWnd;
    frame->EnableDocking(afx::CBRS_ALIGN_ANY);
    bar = new QVTMDIMenuBar;
    // TearDown never deletes the bar; destroying the frame window is the only cleanup done for it.
    bar->m_bAutoDelete = TRUE;
    frame->bar = bar;
    // The loop is given the bar before the bar's window exists, so notifications from creation
    // onwards can be matched.
    frame->loop.SetMenuBar(bar);
    // 0xE81F is the bar's control id; TheSavedLayoutNeverHoldsTheExtraButtons looks up the bar's
    // saved record by it.
    ASSERT_TRUE(bar->CreateEx(0, frame, WS_CHILD | WS_VISIBLE | afx::CBRS_TOP | afx::CBRS_SIZE_DYNAMIC, 0xE81F));
    // All three menus are loaded up front so that SwitchMenu can later show any of them; the frame
    // menu is switched in first because no child exists yet.
    ASSERT_TRUE(bar->LoadMenus({kFrameMenu, kTextMenu, kChartMenu}));
    ASSERT_TRUE(bar->SwitchMenu(kFrameMenu));
    bar->EnableDocking(afx::CBRS_ALIGN_ANY);
    frame->DockControlBar(bar);
    SetActiveWindow(frame_hwnd);
    frame->RecalcLayout();
    Pump();
  }
  void TearDown() override {
    // Scripted input left over from a failed test is dropped so that it cannot run against the
    // next fixture.
    GetHeadlessHost().ClearScript();
    // A test may already have destroyed the frame, so it is destroyed only if still a window.
    if (IsWindow(frame_hwnd)) DestroyWindow(frame_hwnd);
    Pump();
    // Every menu loop must have removed its hook by the time the frame is gone.
    EXPECT_EQ(QVTMenuBarMessages::InstalledHookCount(), 0);
    AfxFixture::TearDown();
  }
  static void Pump() { PumpProgramLoop(); }
  static void Run(const std::vector<std::function<void()>>& steps) { RunScriptSteps(steps); }

  // Returns null if Create fails; otherwise it pumps first so activation has reached the frame and
  // the bar shows the new child's menu. WS_OVERLAPPEDWINDOW gives the child a system menu and both
  // boxes, which the caption tests then remove.
  HWND OpenChild(UINT menu_id, const char* title = "Doc") {
    auto* child = new MdiMenuChild(frame, menu_id, &child_syscommands);
    if (!child->Create(nullptr, title, WS_OVERLAPPEDWINDOW, RECT{10, 10, 300, 200}, frame, nullptr)) return nullptr;
    Pump();
    return child->m_hWnd;
  }
  void Send(HWND child, UINT message) {
    // The child goes in wParam of a message to the MDI client, the form used here for activate,
    // maximise, restore and destroy; the pump lets the messages these trigger run.
    SendMessage(frame->m_hWndMDIClient, message, reinterpret_cast<WPARAM>(child), 0);
    Pump();
  }

  // The titles shown, with "[icon]" and "[caption]" for the extra buttons.
  std::string Shown() const {
    std::string shown;
    for (int i = 0; i < bar->GetButtonCount(); ++i) {
      const QVTStdBtn* button = bar->GetButton(i);
      // Hidden buttons are skipped: they are titles of loaded menus not switched in, or extra
      // buttons of a child that is not maximised.
      if (button->m_dwStyle & kTBHidden) continue;
      if (!shown.empty()) shown += ' ';
      if (button == &bar->GetIconButton()) shown += "[icon]";
      else if (button == &bar->GetCaptionButtons()) shown += "[caption]";
      else shown += static_cast<const QVTTBMenuBtn*>(button)->GetText();
    }
    return shown;
  }
  // The extra buttons are in the list once each, the icon first and the
  // caption buttons last.
  void ExpectExtraButtonsAtTheEnds() const {
    // Called after restore too, so the extras keep their places in the list even while hidden.
    ASSERT_GE(bar->GetButtonCount(), 2);
    EXPECT_EQ(bar->GetButton(0), &bar->GetIconButton());
    EXPECT_EQ(bar->GetButton(bar->GetButtonCount() - 1), &bar->GetCaptionButtons());
    int extra = 0;
    // Both extra buttons carry kCaptionButtonId, so a count of 2 means neither is doubled nor
    // lost.
    for (int i = 0; i < bar->GetButtonCount(); ++i) extra += bar->GetButtonID(i) == QVTMDIMenuBar::kCaptionButtonId;
    EXPECT_EQ(extra, 2);
  }
  // dx is measured from the button's left edge and y is its vertical centre. The point is
  // converted to screen coordinates because injected input uses them; the icon tests pass 8 to
  // land inside the icon.
  POINT OnScreen(const QVTStdBtn& button, int dx = 0) const {
    const RECT rect = button.GetRect();
    POINT p{rect.left + dx, (rect.top + rect.bottom) / 2};
    ClientToScreen(bar->m_hWnd, &p);
    return p;
  }
  // The centre of a caption part on the screen.
  POINT PartPoint(int part) const {
    // Parts are 0 minimise, 1 restore, 2 close, each SM_CXSIZE-2 wide with 2 extra pixels before
    // close. With SM_CXSIZE 18 the width is 16, so the centres sit 8, 24 and 2*16+2+8 = 42 pixels
    // from the group's left edge.
    const int width = GetSystemMetrics(SM_CXSIZE) - 2;
    return OnScreen(bar->GetCaptionButtons(), part * width + (part == 2 ? 2 : 0) + width / 2);
  }

  // Whether a caption part shows the inactive look: its pixels against the
  // caption control drawn either way.
  bool PartDrawnInactive(int part) const {
    // The part is drawn both ways into a memory bitmap of its own size, and every pixel is
    // compared with the bar's window at the part's top-left. Exactly one of the two drawings
    // should match.
    const int width = GetSystemMetrics(SM_CXSIZE) - 2, height = GetSystemMetrics(SM_CYSIZE) - 4;
    const RECT button = bar->GetCaptionButtons().GetRect();
    const int left = button.left + part * width + (part == 2 ? 2 : 0);
    const UINT looks[] = {DFCS_CAPTIONMIN, DFCS_CAPTIONRESTORE, DFCS_CAPTIONCLOSE};
    const HDC shown = GetDC(bar->m_hWnd);
    const HDC memory = CreateCompatibleDC(shown);
    const HBITMAP bitmap = CreateCompatibleBitmap(shown, width, height);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    const auto looks_as = [&](UINT state) {
      RECT box{0, 0, width, height};
      DrawFrameControl(memory, &box, DFC_CAPTION, looks[part] | state);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          if ((GetPixel(memory, x, y) & 0xFFFFFF) != (GetPixel(shown, left + x, button.top + y) & 0xFFFFFF)) return false;
      return true;
    };
    const bool inactive = looks_as(DFCS_INACTIVE);
    // Both drawings reuse the same bitmap; each call repaints the whole box before comparing, so
    // the first result cannot leak into the second.
    const bool active = looks_as(0);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(bar->m_hWnd, shown);
    // If both drawings match or neither does, the answer is meaningless, so that is reported
    // separately for the part.
    EXPECT_NE(inactive, active) << "part " << part << " shows neither look";
    return inactive;
  }

  MdiMenuFrame* frame = nullptr;
  HWND frame_hwnd = nullptr;
  QVTMDIMenuBar* bar = nullptr;
  std::vector<WPARAM> child_syscommands;
};

TEST_F(QVTMDIMenuBarTest, TheTitlesFollowTheActiveChild) {
  EXPECT_EQ(Shown(), "&File &Help");
  const HWND text = OpenChild(kTextMenu, "Text");
  ASSERT_TRUE(text);
  EXPECT_EQ(Shown(), "&File &Edit &Window &Help");
  const HWND chart = OpenChild(kChartMenu, "Chart");
  ASSERT_TRUE(chart);
  struct Case {
    const char* what;
    std::function<void()> step;
    const char* shown;
  };
  // The cases run in order on the same two children, each starting from the state the previous one
  // left.
  const Case cases[] = {
      {"the newest child is active", [] {}, "&File &View &Window"},
      {"activating the other", [&] { Send(text, WM_MDIACTIVATE); }, "&File &Edit &Window &Help"},
      {"and back", [&] { Send(chart, WM_MDIACTIVATE); }, "&File &View &Window"},
      {"closing the active one activates the other", [&] { Send(chart, WM_MDIDESTROY); }, "&File &Edit &Window &Help"},
      {"closing the last shows the frame's menu", [&] { Send(text, WM_MDIDESTROY); }, "&File &Help"},
  };
  for (const Case& c : cases) {
    c.step();
    EXPECT_EQ(Shown(), c.shown) << c.what;
  }
}

// A bare view, so the child frame has an active view that can hold a control.
class ChildView : public afx::CView {};

// Alt and a letter that a control of the active child's view shows as its
// mnemonic goes to that control; another letter drops its title.
TEST_F(QVTMDIMenuBarTest, AltAndALetterOfTheActiveChildsViewGoToTheView) {
  const HWND child = OpenChild(kTextMenu);
  ASSERT_NE(child, nullptr);
  auto* child_frame = static_cast<afx::CFrameWnd*>(afx::CWnd::FromHandlePermanent(child));
  auto* view = new ChildView;
  ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 100}, child_frame,
                           afx::AFX_IDW_PANE_FIRST));
  // The button's mnemonic E matches the text menu's &Edit title. So Alt+E must go to the button
  // and open no popup, while Alt+W, which no control claims, opens the Window title's drop-down.
  ASSERT_NE(CreateWindowEx(0, "Button", "&Edit now", WS_CHILD | WS_VISIBLE, 10, 10, 100, 24, view->m_hWnd, nullptr,
                           nullptr),
            nullptr);
  // The view becomes active without notification. The frame is activated and focused so that keys
  // pass through its PreTranslateMessage to the menu loop.
  child_frame->SetActiveView(view, FALSE);
  SetActiveWindow(frame_hwnd);
  SetFocus(frame_hwnd);
  struct Case {
    BYTE letter;
    std::size_t popups;
  };
  for (const Case& c : {Case{'E', 0}, Case{'W', 1}}) {
    frame->popups.clear();
    // Escape ends whatever the key opened, so the next letter starts from an idle bar.
    Run({[&c] { InjectKeyPress(c.letter, FALT); }, [] { InjectKeyPress(VK_ESCAPE); }});
    EXPECT_EQ(frame->popups.size(), c.popups) << c.letter;
  }
}

// A full-width bar is as wide as the desktop when it lies along a row,
// with the caption buttons at its right end.
TEST_F(QVTMDIMenuBarTest, AFullWidthBarIsAsWideAsTheDesktop) {
  const HWND child = OpenChild(kTextMenu);
  ASSERT_NE(child, nullptr);
  Send(child, WM_MDIMAXIMIZE);
  bar->SetFullWidth(TRUE);
  const int desktop = GetSystemMetrics(SM_CXSCREEN);
  // Horizontal, both the fixed and the committed dynamic layouts stretch to the screen width.
  EXPECT_EQ(bar->CalcFixedLayout(FALSE, TRUE).cx, desktop);
  EXPECT_EQ(bar->CalcDynamicLayout(-1, afx::LM_HORZ | afx::LM_HORZDOCK | afx::LM_COMMIT).cx, desktop);
  const QVTStdBtn* caption = bar->GetButton(bar->GetButtonCount() - 1);
  ASSERT_NE(caption, nullptr);
  // The caption group ends 2 pixels short of the right edge: on a 1024-pixel screen a 50-pixel
  // group starts at 972.
  EXPECT_EQ(caption->m_x, desktop - caption->m_cx - 2);
  EXPECT_LT(bar->CalcFixedLayout(FALSE, FALSE).cx, desktop);  // upright it keeps its own width
  bar->SetFullWidth(FALSE);
  EXPECT_LT(bar->CalcFixedLayout(FALSE, TRUE).cx, desktop);
}

// With tips on, each part of a maximised child's caption buttons tells
// what it does in a tip whose text the bar gives when it shows.
TEST_F(QVTMDIMenuBarTest, TheCaptionButtonsPartsHaveTips) {
  const HWND child = OpenChild(kTextMenu);
  ASSERT_NE(child, nullptr);
  Send(child, WM_MDIMAXIMIZE);
  // Tips are switched on only here, so the layout is recomputed before hovering.
  bar->SetBarStyle(bar->GetBarStyle() | afx::CBRS_TOOLTIPS);
  frame->RecalcLayout();
  Pump();
  const RECT caption = bar->GetCaptionButtons().GetRect();
  const int part = GetSystemMetrics(SM_CXSIZE) - 2;
  struct Case {
    int x;  // from the group's left edge
    UINT code;
    const char* text;
  };
  // The x offsets place the pointer at each part's centre the way PartPoint does, including the
  // 2-pixel gap before close; the codes are the tool ids of the three parts.
  for (const Case& c : {Case{part / 2, 8, "Minimize"}, Case{part + part / 2, 9, "Restore"},
                        Case{2 * part + 2 + part / 2, 20, "Close"}}) {
    SCOPED_TRACE(c.text);
    POINT at{caption.left + c.x, (caption.top + caption.bottom) / 2};
    ClientToScreen(bar->m_hWnd, &at);
    InjectMouseMove(at);
    Pump();
    afx::CToolTipCtrl* tip = bar->GetToolTip();
    ASSERT_NE(tip, nullptr);
    // The fixture's clock is moved by the tip's initial delay, so the tip shows without a real
    // wait.
    clock.Advance(tip->GetDelayTime(TTDT_INITIAL));
    Pump();
    EXPECT_TRUE(tip->IsWindowVisible());
    // The text is fetched from the tip by the tool id the bar registered for that part.
    EXPECT_EQ(tip->GetText(bar, c.code), c.text);
  }
}

// Each button names its own tip tool: a title its command, the caption
// buttons the part under the mouse (8 minimise, 9 restore, 20 close, 0 in
// the gap before close), each with the button's rectangle in the bar.
TEST_F(QVTMDIMenuBarTest, EachButtonNamesItsOwnTipTool) {
  const HWND child = OpenChild(kTextMenu);
  ASSERT_NE(child, nullptr);
  Send(child, WM_MDIMAXIMIZE);
  frame->RecalcLayout();
  Pump();
  const QVTBtnCaption& buttons = bar->GetCaptionButtons();
  const RECT caption = buttons.GetRect();
  const int part = GetSystemMetrics(SM_CXSIZE) - 2, mid_y = (caption.top + caption.bottom) / 2;
  int file = 0;
  // Walks past hidden titles and the icon to the first visible title, which with the text menu is
  // &File.
  while (file < bar->GetButtonCount() &&
         ((bar->GetButtonStyle(file) & kTBHidden) || bar->GetButton(file) == &bar->GetIconButton()))
    ++file;
  RECT title;
  bar->GetItemRect(file, &title);
  const struct {
    const char* what;
    POINT at;
    const QVTStdBtn* button;
    INT_PTR tool;
  } cases[] = {
      {"a title", {(title.left + title.right) / 2, (title.top + title.bottom) / 2}, bar->GetButton(file),
       static_cast<INT_PTR>(bar->GetButtonID(file))},
      {"minimise", {caption.left + part / 2, mid_y}, &buttons, 8},
      {"restore", {caption.left + part + part / 2, mid_y}, &buttons, 9},
      {"the gap before close", {caption.left + 2 * part + 1, mid_y}, &buttons, 0},
      {"close", {caption.left + 2 * part + 2 + part / 2, mid_y}, &buttons, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(bar->OnToolHitTest(c.at), c.tool);
    TOOLINFO info;
    // The button's own hit test fills info; its rectangle is compared as four numbers so a
    // mismatch prints them all.
    c.button->OnToolHitTest(c.at, &info);
    EXPECT_EQ(info.hwnd, bar->m_hWnd);
    EXPECT_EQ(info.uId, c.button->m_nID);
    const RECT want = c.button->GetRect();
    EXPECT_EQ(std::vector<LONG>({info.rect.left, info.rect.top, info.rect.right, info.rect.bottom}),
              std::vector<LONG>({want.left, want.top, want.right, want.bottom}));
    EXPECT_EQ(info.lpszText, LPSTR_TEXTCALLBACK);
  }
}

TEST_F(QVTMDIMenuBarTest, AMaximisedChildsIconAndCaptionButtonsShowUntilItIsRestored) {
  const HWND first = OpenChild(kTextMenu, "First");
  const HWND second = OpenChild(kChartMenu, "Second");
  ASSERT_TRUE(first && second);
  // Clears the given style bits on a window, keeping the rest.
  const auto restyle = [](HWND hwnd, DWORD remove) {
    SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(GetWindowLongPtr(hwnd, GWL_STYLE) & ~static_cast<LONG_PTR>(remove)));
  };
  struct Case {
    const char* what;
    std::function<void()> step;
    const char* shown;
  };
  const Case cases[] = {
      {"a child that is not maximised", [] {}, "&File &View &Window"},
      {"maximised", [&] { Send(second, WM_MDIMAXIMIZE); }, "[icon] &File &View &Window [caption]"},
      {"another child takes the maximised place", [&] { Send(first, WM_MDIACTIVATE); },
       "[icon] &File &Edit &Window &Help [caption]"},
      {"the menus loaded again keep them", [&] { bar->LoadMenus({kFrameMenu, kTextMenu, kChartMenu}); bar->SwitchMenu(kTextMenu); },
       "[icon] &File &Edit &Window &Help [caption]"},
      {"restored", [&] { Send(first, WM_MDIRESTORE); }, "&File &Edit &Window &Help"},
      {"a child without a system menu shows neither even maximised",
       [&] {
         // A style change alone sends no WM_SIZE, so OnChildSized is called by hand to make the
         // bar read the child's styles again.
         Send(first, WM_MDIMAXIMIZE);
         restyle(first, WS_SYSMENU);
         frame->OnChildSized();
       },
       "&File &Edit &Window &Help"},
      {"closing the last child", [&] {
         // The first close activates the remaining child; the second leaves none, so the frame
         // menu returns.
         Send(first, WM_MDIDESTROY);
         Send(second, WM_MDIDESTROY);
       }, "&File &Help"},
  };
  for (const Case& c : cases) {
    c.step();
    EXPECT_EQ(Shown(), c.shown) << c.what;
    ExpectExtraButtonsAtTheEnds();
  }
}

TEST_F(QVTMDIMenuBarTest, TheCaptionButtonsSendTheirCommandsToTheChild) {
  struct Case {
    const char* what;
    DWORD removed;           // caption styles the child lacks
    int part;                // clicked
    WPARAM command;          // reaching the child, 0 for none
    bool maximised_after;
    bool open_after;
  };
  const Case cases[] = {
      {"minimise", 0, 0, SC_MINIMIZE, false, true},
      {"restore", 0, 1, SC_RESTORE, false, true},
      {"close", 0, 2, SC_CLOSE, false, false},
      {"without a minimise box, minimise does nothing", WS_MINIMIZEBOX, 0, 0, true, true},
      {"without a minimise box, restore does nothing", WS_MINIMIZEBOX, 1, 0, true, true},
      {"without a minimise box, close still closes", WS_MINIMIZEBOX, 2, SC_CLOSE, false, false},
      {"without a maximise box, restore still restores", WS_MAXIMIZEBOX, 1, SC_RESTORE, false, true},
      {"without a maximise box, minimise still minimises", WS_MAXIMIZEBOX, 0, SC_MINIMIZE, false, true},
  };
  // Each case opens its own maximised child and closes it at the end if the click left it open, so
  // cases do not share a child.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HWND child = OpenChild(kTextMenu);
    ASSERT_TRUE(child);
    Send(child, WM_MDIMAXIMIZE);
    SetWindowLongPtr(child, GWL_STYLE, static_cast<LONG_PTR>(GetWindowLongPtr(child, GWL_STYLE) & ~static_cast<LONG_PTR>(c.removed)));
    // The styles were changed after maximising, so the bar is made to read them again.
    frame->OnChildSized();
    const QVTBtnCaption& caption = bar->GetCaptionButtons();
    // The bar's copy of the child's caption styles equals the full set minus whatever the case
    // removed.
    EXPECT_EQ(caption.GetChildStyles(), 0xB0000u & ~c.removed);
    // A part that does nothing looks it.
    UpdateWindow(bar->m_hWnd);
    // UpdateWindow paints the bar at once so the pixels compared are current; a part that sends
    // nothing must look inactive.
    EXPECT_EQ(PartDrawnInactive(c.part), c.command == 0);
    child_syscommands.clear();
    frame->syscommands.clear();
    InjectClick(PartPoint(c.part));
    Pump();
    // Exactly the case's command reaches the child, and nothing reaches the frame.
    EXPECT_EQ(child_syscommands, c.command ? std::vector<WPARAM>{c.command} : std::vector<WPARAM>{});
    EXPECT_TRUE(frame->syscommands.empty());
    EXPECT_EQ(IsWindow(child) != FALSE, c.open_after);
    if (c.open_after) {
      EXPECT_EQ(IsZoomed(child) != FALSE, c.maximised_after);
    }
    // Whatever the click did, no part remains pressed afterwards.
    EXPECT_EQ(caption.GetPressedPart(), QVTBtnCaption::kNoPart);
    EXPECT_FALSE(caption.m_dwStyle & kTBPressed);
    if (IsWindow(child)) Send(child, WM_MDIDESTROY);
  }
  EXPECT_TRUE(IsWindow(frame_hwnd));
}

TEST_F(QVTMDIMenuBarTest, TheIconDropsTheChildsSystemMenuAndItsCommandsGoToTheChild) {
  const HWND child = OpenChild(kTextMenu);
  ASSERT_TRUE(child);
  Send(child, WM_MDIMAXIMIZE);
  const HMENU child_menu = GetSystemMenu(child, FALSE);
  // The two system menus must differ, or the popup check below could not tell child from frame.
  ASSERT_NE(child_menu, GetSystemMenu(frame_hwnd, FALSE));
  const POINT icon = OnScreen(bar->GetIconButton(), 8);
  bool icon_pressed = false;
  // The second step runs with the system menu open: it reads the icon's pressed state then and
  // picks Close by its mnemonic.
  Run({[icon] { InjectClick(icon); },
       [&] {
         icon_pressed = (bar->GetIconButton().m_dwStyle & kTBPressed) != 0;
         InjectKeyPress('C');  // &Close
       }});
  ASSERT_FALSE(frame->popups.empty());
  EXPECT_EQ(frame->popups.front(), child_menu);
  EXPECT_TRUE(icon_pressed);
  EXPECT_EQ(child_syscommands, std::vector<WPARAM>{SC_CLOSE});
  EXPECT_TRUE(frame->syscommands.empty());
  EXPECT_FALSE(IsWindow(child));
  EXPECT_TRUE(IsWindow(frame_hwnd));
  // With the only child closed, the bar is back to the frame's titles without the extra buttons.
  EXPECT_EQ(Shown(), "&File &Help");
}

TEST_F(QVTMDIMenuBarTest, FromTheChildsSystemMenuRightMovesToTheFirstTitle) {
  const HWND child = OpenChild(kTextMenu);
  ASSERT_TRUE(child);
  Send(child, WM_MDIMAXIMIZE);
  const POINT icon = OnScreen(bar->GetIconButton(), 8);
  // Right from the child's system menu must open &File, whose first item is &Open; Escape then
  // ends the loop with the child still open.
  Run({[icon] { InjectClick(icon); }, [] { InjectKeyPress(VK_RIGHT); }, [] { InjectKeyPress(VK_ESCAPE); }});
  ASSERT_EQ(frame->popups.size(), 2u);
  EXPECT_EQ(frame->popups[0], GetSystemMenu(child, FALSE));
  EXPECT_EQ(GetMenuStringText(frame->popups[1], 0, MF_BYPOSITION), "&Open");
  EXPECT_TRUE(IsWindow(child));
}

// With a maximised child the keys and the mouse go round [icon] &File ...
// &Help: the child's icon is a menu button whose popup is the child's
// system menu, between the frame's system menu and the first title. Alt
// still starts at the first title.
TEST_F(QVTMDIMenuBarTest, TheChildsIconTakesItsTurnAmongTheTitlesForKeysAndMouse) {
  const HWND child = OpenChild(kTextMenu);
  ASSERT_TRUE(child);
  Send(child, WM_MDIMAXIMIZE);
  ASSERT_EQ(Shown(), "[icon] &File &Edit &Window &Help [caption]");
  // Builds a step that presses the given key with the given modifiers.
  const auto key = [](WPARAM k, BYTE modifiers = 0) { return [k, modifiers] { InjectKeyPress(k, modifiers); }; };
  // A button by what it shows; hidden titles of the other menus are passed over.
  const auto shows = [this](int index) -> std::string {
    const QVTStdBtn* button = bar->GetButton(index);
    if (!button) return "none";
    if (button == &bar->GetIconButton()) return "[icon]";
    const auto* menu_button = dynamic_cast<const QVTTBMenuBtn*>(button);
    return menu_button ? menu_button->GetText() : "?";
  };
  const auto title = [&](const std::string& text) {
    int index = 0;
    while (index < bar->GetButtonCount() && ((bar->GetButtonStyle(index) & kTBHidden) || shows(index) != text)) ++index;
    RECT rect;
    bar->GetItemRect(index, &rect);
    POINT p{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(bar->m_hWnd, &p);
    return p;
  };
  // A popup by what it is: the child's or the frame's system menu, else its first item.
  const auto named = [&](HMENU menu) -> std::string {
    if (menu == GetSystemMenu(child, FALSE)) return "child";
    if (menu == GetSystemMenu(frame_hwnd, FALSE)) return "frame";
    return GetMenuStringText(menu, 0, MF_BYPOSITION);
  };
  std::vector<std::string> states;
  const auto then = [&](std::function<void()> input) {
    // Notes the state before running the input: the tracked button while the bar tracks, otherwise
    // the last popup opened, or idle if none. The first step of each case is not wrapped, so its
    // state is not recorded.
    return [&, input] {
      states.push_back(bar->IsMenuTracking() ? "hot " + shows(bar->GetTrackedButton())
                                             : frame->popups.empty() ? "idle" : "open " + named(frame->popups.back()));
      input();
    };
  };
  const struct {
    const char* what;
    std::vector<std::function<void()>> steps;
    std::vector<std::string> states;  // noted before each step's input after the first
    std::vector<std::string> popups;
  } cases[] = {
      {"Alt makes the first title hot, not the icon", {key(VK_MENU), then(key(VK_ESCAPE))}, {"hot &File"}, {}},
      {"Alt, Left makes the icon hot; Down drops the child's system menu",
       {key(VK_MENU), then(key(VK_LEFT)), then(key(VK_DOWN)), then(key(VK_ESCAPE))},
       {"hot &File", "hot [icon]", "open child"}, {"child"}},
      {"Left at the first title drops the child's system menu, Left again the frame's",
       {key('F', FALT), then(key(VK_LEFT)), then(key(VK_LEFT)), then(key(VK_ESCAPE))},
       {"open &Open", "open child", "open frame"}, {"&Open", "child", "frame"}},
      {"Right past the last title goes to the frame's system menu, then to the child's",
       {key('H', FALT), then(key(VK_RIGHT)), then(key(VK_RIGHT)), then(key(VK_ESCAPE))},
       {"open &About", "open frame", "open child"}, {"&About", "frame", "child"}},
      {"a move onto the icon while a title is open drops the child's system menu",
       {[&] { InjectClick(title("&File")); }, then([&] { InjectMouseMove(title("&File")); }),
        then([&] { InjectMouseMove(OnScreen(bar->GetIconButton(), 8)); }),
        then([] { InjectClick(POINT{400, 380}); })},
       {"open &Open", "open &Open", "open child"}, {"&Open", "child"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    states.clear();
    frame->popups.clear();
    // Every case starts from an activated, focused frame with an empty popup record.
    SetActiveWindow(frame_hwnd);
    SetFocus(frame_hwnd);
    Pump();
    Run(c.steps);
    std::vector<std::string> popups;
    for (HMENU menu : frame->popups) popups.push_back(named(menu));
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(popups, c.popups);
    // After each case, tracking has ended, every hook is gone, the child is still open, and no
    // button is left pressed or hot.
    EXPECT_FALSE(bar->IsMenuTracking());
    EXPECT_EQ(QVTMenuBarMessages::InstalledHookCount(), 0);
    EXPECT_TRUE(IsWindow(child));
    for (int i = 0; i < bar->GetButtonCount(); ++i) EXPECT_FALSE(bar->GetButtonStyle(i) & (kTBPressed | kTBHot)) << i;
  }
  // No case picks a command, so no system command ever reaches the child.
  EXPECT_TRUE(child_syscommands.empty());
}

TEST_F(QVTMDIMenuBarTest, ButtonsAddedOrRemovedLeaveTheExtraButtonsAtTheEnds) {
  const HWND child = OpenChild(kTextMenu);
  ASSERT_TRUE(child);
  Send(child, WM_MDIMAXIMIZE);
  // A button inserted at the very start or the very end must still leave the icon first and the
  // caption buttons last.
  bar->InsertButton(0, 0, TRUE);
  ExpectExtraButtonsAtTheEnds();
  bar->InsertButton(bar->GetButtonCount(), 0, TRUE);
  ExpectExtraButtonsAtTheEnds();
  // Taken out, not deleted: the next button list has them back.
  const int count = bar->GetButtonCount();
  // Positions 0 and last hold the extra buttons, so these two calls take out the icon and the
  // caption buttons themselves.
  EXPECT_TRUE(bar->RemoveButton(0));
  EXPECT_TRUE(bar->RemoveButton(bar->GetButtonCount() - 1));
  EXPECT_EQ(bar->GetButtonCount(), count - 2);
  // Rebuilding the button list puts both extras back at the ends.
  bar->ResetButtons(FALSE);
  ExpectExtraButtonsAtTheEnds();
  EXPECT_EQ(Shown(), "[icon] &File &Edit &Window &Help [caption]");
}

TEST_F(QVTMDIMenuBarTest, ADoubleClickOnTheIconClosesTheChildNotTheFrame) {
  const HWND child = OpenChild(kTextMenu);
  ASSERT_TRUE(child);
  Send(child, WM_MDIMAXIMIZE);
  const POINT icon = OnScreen(bar->GetIconButton(), 8);
  // The second step posts an empty message after the double click.
  Run({[icon] { InjectDoubleClick(icon); }, [] { PostMessage(nullptr, WM_NULL, 0, 0); }});
  EXPECT_EQ(child_syscommands, std::vector<WPARAM>{SC_CLOSE});
  EXPECT_TRUE(frame->syscommands.empty());
  EXPECT_FALSE(IsWindow(child));
  EXPECT_TRUE(IsWindow(frame_hwnd));
}

TEST_F(QVTMDIMenuBarTest, TheSavedLayoutNeverHoldsTheExtraButtons) {
  const HWND child = OpenChild(kTextMenu);
  ASSERT_TRUE(child);
  Send(child, WM_MDIMAXIMIZE);
  ASSERT_EQ(Shown(), "[icon] &File &Edit &Window &Help [caption]");
  MenuBarInfoFactory factory;
  QVTDockState saved(&factory);
  // The frame's dock state is captured and saved under "Control Bars", then read back into a fresh
  // object through the same factory.
  ASSERT_TRUE(saved.GetDockState(frame));
  ASSERT_TRUE(saved.SaveState("Control Bars"));

  QVTDockState loaded(&factory);
  ASSERT_TRUE(loaded.LoadState("Control Bars"));
  const QVTCustomToolBarInfoEx* extension = nullptr;
  for (const auto& info : loaded.m_arrBarInfo)
    if (info->m_nBarID == 0xE81F) extension = dynamic_cast<const QVTCustomToolBarInfoEx*>(info->m_pInfoEx.get());
  ASSERT_NE(extension, nullptr);
  // The saved list has exactly the bar's button definitions, none of which carries the extra
  // buttons' id.
  EXPECT_EQ(extension->buttons.size(), bar->GetButtonDefs().size());
  for (const QVTBtnInfo& button : extension->buttons) EXPECT_NE(button.id, QVTMDIMenuBar::kCaptionButtonId);

  // Applying the loaded state to the frame must still leave the extras at the ends of the bar.
  ASSERT_TRUE(loaded.SetDockState(frame));
  Pump();
  ExpectExtraButtonsAtTheEnds();
  EXPECT_EQ(Shown(), "[icon] &File &Edit &Window &Help [caption]");
}

TEST_F(QVTMDIMenuBarTest, PictureOfTheBarWithAMaximisedChild) {
  const HWND child = OpenChild(kTextMenu, "Report");
  ASSERT_TRUE(child);
  // A document in the child, where a view would be.
  CreateWindowEx(WS_EX_CLIENTEDGE, "Edit", "Depth  Temperature\r\n12.5   8.31", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY,
                 0, 0, 10, 10, child, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(afx::AFX_IDW_PANE_FIRST)), nullptr);
  Send(child, WM_MDIMAXIMIZE);
  static_cast<afx::CFrameWnd*>(afx::CWnd::FromHandlePermanent(child))->RecalcLayout();
  // Everything is repainted now so that the picture shows the finished state.
  RedrawWindow(frame_hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  RECT caption;
  bar->GetItemRect(bar->GetButtonCount() - 1, &caption);
  RECT client;
  GetClientRect(bar->m_hWnd, &client);
  // The caption buttons keep to the right end of the bar.
  EXPECT_GT(caption.left, client.right / 2);
  EXPECT_LE(caption.right, client.right);
  // The picture is written next to the test binary.
  EXPECT_TRUE(GetHeadlessHost().DumpWindowPng(frame_hwnd, std::string(BRIVEN_TEST_BINARY_DIR) + "/mdi_menubar_maximised.png"));
}

// The bar in the framework's own MDI frame, whose menu-bar feature runs
// the menu loop: the child's system menu and its Close still reach the
// child alone.
class PopupRecordingMDIFrame : public QVTMDIFrameWnd {
 public:
  std::vector<HMENU> popups;
  // Every popup about to open is noted, then the frame handles the message as usual.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_INITMENUPOPUP) popups.push_back(reinterpret_cast<HMENU>(wParam));
    return QVTMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
};

class QVTMDIMenuBarInFrameTest : public afx::test::AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    RegisterTestMenus();
    frame = new PopupRecordingMDIFrame;
    // The menu bar is made by the frame's own menu-bar feature before LoadFrame creates the
    // window, and must be a QVTMDIMenuBar.
    bar = dynamic_cast<QVTMDIMenuBar*>(frame->CreateMenuBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(frame->LoadFrame(kFrameMenu, WS_OVERLAPPEDWINDOW));
    // The frame becomes the application's main window; TearDown clears this after destroying it.
    app.m_pMainWnd = frame;
    frame_hwnd = frame->m_hWnd;
    frame->SetWindowPos(nullptr, 0, 0, 700, 500, SWP_NOZORDER);
    frame->EnableDocking(afx::CBRS_ALIGN_ANY);
    // This fixture uses control id 0xE8FF for the bar.
    ASSERT_TRUE(bar->CreateEx(0, frame, WS_CHILD | WS_VISIBLE | afx::CBRS_TOP | afx::CBRS_SIZE_DYNAMIC, 0xE8FF));
    ASSERT_TRUE(bar->LoadMenus({kFrameMenu, kTextMenu, kChartMenu}));
    bar->EnableDocking(afx::CBRS_ALIGN_ANY);
    frame->DockControlBar(bar);
    // -1 stands for no active child, so the frame's own menu is shown.
    frame->SwitchToChildMenu(static_cast<UINT>(-1));
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
  }
  void TearDown() override {
    GetHeadlessHost().ClearScript();
    if (IsWindow(frame_hwnd)) DestroyWindow(frame_hwnd);
    // The main window pointer is cleared once the frame is destroyed, so the application is left
    // pointing at no window.
    app.m_pMainWnd = nullptr;
    PumpProgramLoop();
    EXPECT_EQ(QVTMenuBarMessages::InstalledHookCount(), 0);
    AfxFixture::TearDown();
  }

  afx::CWinApp app{"MDI Menu Bar"};
  PopupRecordingMDIFrame* frame = nullptr;
  HWND frame_hwnd = nullptr;
  QVTMDIMenuBar* bar = nullptr;
};

TEST_F(QVTMDIMenuBarInFrameTest, TheChildsSystemMenuClosesTheChildAndLeavesTheFrame) {
  auto* child = new QVTMDIChildWnd;
  // The child loads the text menu and is created inside this frame.
  ASSERT_TRUE(child->LoadFrame(kTextMenu, WS_OVERLAPPEDWINDOW, frame, nullptr));
  const HWND child_hwnd = child->m_hWnd;
  child->MDIMaximize();
  PumpProgramLoop();
  ASSERT_EQ(bar->GetButton(0), &bar->GetIconButton());
  // Maximised, the icon and the caption buttons are visible.
  EXPECT_FALSE(bar->GetIconButton().m_dwStyle & kTBHidden);
  EXPECT_FALSE(bar->GetCaptionButtons().m_dwStyle & kTBHidden);
  RECT icon = bar->GetIconButton().GetRect();
  POINT at{icon.left + 8, (icon.top + icon.bottom) / 2};
  ClientToScreen(bar->m_hWnd, &at);
  const HMENU child_menu = GetSystemMenu(child_hwnd, FALSE);
  RunScriptSteps({[at] { InjectClick(at); }, [] { InjectKeyPress('C'); }});  // &Close
  // Only the child's system menu opened; the frame's was never asked for.
  EXPECT_EQ(frame->popups, std::vector<HMENU>{child_menu});
  EXPECT_FALSE(IsWindow(child_hwnd));
  EXPECT_TRUE(IsWindow(frame_hwnd));
  // With the child closed, both extra buttons are hidden again.
  EXPECT_TRUE(bar->GetIconButton().m_dwStyle & kTBHidden);
  EXPECT_TRUE(bar->GetCaptionButtons().m_dwStyle & kTBHidden);
}

}  // namespace docking::test
