// The framework's multiple-document frame: its menu bar follows the active
// document frame, the Window popup lists the document frames, the client
// sits between the bars, and bars float as document frames of their own.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "docking/QVTControlBar.h"
#include "docking/QVTControlBarMDIChildWnd.h"
#include "docking/QVTDockBar.h"
#include "docking/QVTDockContext.h"
#include "docking/QVTMDIChildWnd.h"
#include "docking/QVTMDIFrameWnd.h"
#include "docking/QVTMenuBar.h"
#include "docking/QVTMenuBarMessages.h"
#include "docking/QVTToolBarManager.h"
#include "platform/afx/ControlBarStyles.h"
#include "platform/afx/DockContext.h"
#include "platform/afx/Document.h"
#include "platform/afx/MDIFrameWnd.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/View.h"
#include "platform/ui/HeadlessInput.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Resources.h"
#include "tests/platform/afx/AfxFixture.h"

namespace docking::test {

using namespace ui;
using namespace afx;

class MdiDocument : public CDocument {
  DECLARE_DYNCREATE(MdiDocument)
};
IMPLEMENT_DYNCREATE(MdiDocument, CDocument)

class MdiView : public CView {
  DECLARE_DYNCREATE(MdiView)
};
IMPLEMENT_DYNCREATE(MdiView, CView)

class CountingMDIFrame : public QVTMDIFrameWnd {
  DECLARE_DYNCREATE(CountingMDIFrame)
 public:
  int sized = 0;
  std::vector<UINT> shown_menus;  // the menu bar's menu after each switch
  // For each switch the frame did not hold back: whether this window
  // existed then.
  HWND watched = nullptr;
  std::vector<bool> watched_alive_at_switch;
  void SwitchToChildMenu(UINT menu_id) override {
    if (watched && !m_bHoldMenuSwitch) watched_alive_at_switch.push_back(IsWindow(watched) != FALSE);
    QVTMDIFrameWnd::SwitchToChildMenu(menu_id);
    if (auto* menu_bar = dynamic_cast<QVTMenuBar*>(GetMenuBar())) shown_menus.push_back(menu_bar->GetCurrentMenuId());
  }
  void OnChildSized() override {
    ++sized;
    QVTMDIFrameWnd::OnChildSized();
  }
};
IMPLEMENT_DYNCREATE(CountingMDIFrame, QVTMDIFrameWnd)

// A bar's document frame that notes how its caption is told to look.
class CaptionNotingBarChild : public QVTControlBarMDIChildWnd {
  DECLARE_DYNCREATE(CaptionNotingBarChild)
 public:
  static std::vector<bool>& Looks() {
    static std::vector<bool> looks;
    return looks;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NCACTIVATE) Looks().push_back(wParam != 0);
    return QVTControlBarMDIChildWnd::WindowProc(message, wParam, lParam);
  }
};
IMPLEMENT_DYNCREATE(CaptionNotingBarChild, QVTControlBarMDIChildWnd)

namespace {

constexpr UINT kFrameMenu = 1;
constexpr UINT kTextMenu = 2;
constexpr UINT kPlotMenu = 3;
constexpr UINT kExtraMenu = 9;
constexpr UINT kCascade = 0xE132;
constexpr UINT kToolsId = 0xE805;

MenuItemTemplate Item(UINT id, const char* text) { return MenuItemTemplate{id, text, MF_STRING, {}}; }
MenuItemTemplate Popup(const char* text, std::vector<MenuItemTemplate> items) {
  return MenuItemTemplate{0, text, MF_POPUP, std::move(items)};
}

void RegisterMenus() {
  RegisterStringResource(kFrameMenu, "Frames");
  RegisterStringResource(kTextMenu, "\nText\nText");
  RegisterStringResource(kPlotMenu, "\nPlot\nPlot");
  RegisterMenuResource(kFrameMenu, {Popup("&File", {Item(40001, "&New")}), Popup("&Window", {Item(kCascade, "&Cascade")}),
                                    Popup("&Help", {Item(40002, "&About")})});
  RegisterMenuResource(kTextMenu, {Popup("&File", {Item(40001, "&New")}), Popup("&Edit", {Item(40003, "&Undo")}),
                                   Popup("&Window", {Item(kCascade, "&Cascade")}), Popup("&Help", {Item(40002, "&About")})});
  RegisterMenuResource(kPlotMenu, {Popup("&File", {Item(40001, "&New")}), Popup("&Plot", {Item(40004, "&Axes")}),
                                   Popup("&Window", {Item(kCascade, "&Cascade")}), Popup("&Help", {Item(40002, "&About")})});
  RegisterMenuResource(kExtraMenu, {Popup("&Extra", {Item(40005, "&More")})});
}

std::vector<std::string> Texts(HMENU menu) {
  std::vector<std::string> texts;
  for (int i = 0; i < GetMenuItemCount(menu); ++i)
    texts.push_back(GetMenuStringText(menu, static_cast<UINT>(i), MF_BYPOSITION));
  return texts;
}

class QVTMDIFrameWndTest : public afx::test::AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    RegisterMenus();
    text = new CMultiDocTemplate(kTextMenu, RUNTIME_CLASS(MdiDocument), RUNTIME_CLASS(QVTMDIChildWnd),
                                 RUNTIME_CLASS(MdiView));
    plot = new CMultiDocTemplate(kPlotMenu, RUNTIME_CLASS(MdiDocument), RUNTIME_CLASS(QVTMDIChildWnd),
                                 RUNTIME_CLASS(MdiView));
    app.AddDocTemplate(text);
    app.AddDocTemplate(plot);
  }
  void TearDown() override {
    if (app.m_pMainWnd) app.m_pMainWnd->DestroyWindow();
    app.m_pMainWnd = nullptr;
    AfxFixture::TearDown();
  }
  void MakeFrame(bool with_menu_bar) {
    frame = new CountingMDIFrame;
    if (with_menu_bar) bar = frame->CreateMenuBar();
    ASSERT_TRUE(frame->LoadFrame(kFrameMenu, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    app.m_pMainWnd = frame;
    frame->SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOZORDER);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    if (with_menu_bar) {
      ASSERT_TRUE(bar->CreateEx(0, frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC,
                                QVTToolBarManagerMenuBarId()));
      ASSERT_TRUE(bar->LoadMenus({kFrameMenu, kTextMenu, kPlotMenu}));
      bar->EnableDocking(CBRS_ALIGN_ANY);
      frame->DockControlBar(bar);
      frame->SwitchToChildMenu(static_cast<UINT>(-1));
    }
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
  }
  static UINT QVTToolBarManagerMenuBarId() { return 0xE8FF; }
  QVTControlBar* MakeToolsBar() {
    auto* tools = new QVTControlBar;
    tools->m_bAutoDelete = TRUE;
    EXPECT_TRUE(tools->Create(frame, "Tools", WS_CHILD | WS_VISIBLE | CBRS_TOP, QVT_BARSTYLE_CONTEXTMENU, kToolsId));
    tools->m_szHorz = SIZE{200, 28};
    tools->m_szVert = SIZE{28, 200};
    tools->m_szFloat = SIZE{200, 28};
    tools->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(tools);
    frame->RecalcLayout();
    return tools;
  }
  // A frame with a menu bar, a plot document, and the Tools bar floating as
  // a document frame of its own in the client.
  void FloatToolsBesideAPlot(QVTControlBar** tools, CDocument** graph, CMDIChildWnd** document_frame,
                             CaptionNotingBarChild** child) {
    MakeFrame(true);
    frame->SetFloatingChildClass(RUNTIME_CLASS(CaptionNotingBarChild));
    *tools = MakeToolsBar();
    *graph = plot->OpenDocumentFile(nullptr);
    *document_frame = static_cast<CMDIChildWnd*>(FrameOf(*graph));
    frame->FloatControlBarAsMDIChild(*tools);
    *child = dynamic_cast<CaptionNotingBarChild*>((*tools)->m_pDockBar->GetParentFrame());
    ASSERT_TRUE(*child);
  }
  static HWND DockBarOf(const CControlBar* bar) { return bar->m_pDockBar ? bar->m_pDockBar->m_hWnd : nullptr; }
  CFrameWnd* FrameOf(CDocument* document) {
    POSITION position = document->GetFirstViewPosition();
    CView* view = document->GetNextView(position);
    return view ? view->GetParentFrame() : nullptr;
  }
  HMENU PopupOfShownMenu(int index) {
    return reinterpret_cast<HMENU>(
        frame->SendMessage(QVTMenuBarMessages::GetMenuMessage(), bar->GetCurrentMenuId(), index));
  }

  CWinApp app{"MDI Frames"};
  CMultiDocTemplate* text = nullptr;
  CMultiDocTemplate* plot = nullptr;
  CountingMDIFrame* frame = nullptr;
  QVTMenuBar* bar = nullptr;
};

// The menu loop's switch of menus in an MDI frame lays the frame out when
// idle, not at once: an activation may switch menus more than once.
TEST_F(QVTMDIFrameWndTest, TheMenuLoopsMenuSwitchLaysTheFrameOutWhenIdle) {
  MakeFrame(true);
  auto* loop = dynamic_cast<QVTMenuBarMessages*>(frame->GetMenuPlugIn());
  ASSERT_NE(loop, nullptr);
  frame->RecalcLayout();
  frame->m_nIdleFlags = 0;
  ASSERT_TRUE(loop->SwitchMenu(kTextMenu));
  EXPECT_EQ(bar->GetCurrentMenuId(), kTextMenu);
  EXPECT_TRUE(frame->m_nIdleFlags & afx::idleLayout);
  frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_FALSE(frame->m_nIdleFlags & afx::idleLayout);
}

TEST_F(QVTMDIFrameWndTest, TheMenuBarFollowsTheActiveDocumentFrame) {
  MakeFrame(true);
  EXPECT_EQ(GetMenu(frame->m_hWnd), nullptr);  // the bar is the frame's menu
  EXPECT_EQ(bar->GetCurrentMenuId(), kFrameMenu);
  CDocument* note = text->OpenDocumentFile(nullptr);
  auto* note_frame = dynamic_cast<QVTMDIChildWnd*>(FrameOf(note));
  ASSERT_TRUE(note_frame);
  EXPECT_EQ(note_frame->GetMenuId(), kTextMenu);
  EXPECT_TRUE(note_frame->UsesMenuBar());
  EXPECT_EQ(bar->GetCurrentMenuId(), kTextMenu);
  CDocument* graph = plot->OpenDocumentFile(nullptr);
  EXPECT_EQ(bar->GetCurrentMenuId(), kPlotMenu);
  EXPECT_EQ(frame->GetShownMenuId(), kPlotMenu);
  note_frame->MDIActivate();
  EXPECT_EQ(bar->GetCurrentMenuId(), kTextMenu);
  // A changed menu id shows at once on the active frame.
  note_frame->SetMenuId(kPlotMenu);
  EXPECT_EQ(bar->GetCurrentMenuId(), kPlotMenu);
  note_frame->SendMessage(WM_CLOSE);
  EXPECT_EQ(bar->GetCurrentMenuId(), kPlotMenu);
  FrameOf(graph)->SendMessage(WM_CLOSE);
  EXPECT_EQ(frame->MDIGetActive(), nullptr);
  EXPECT_EQ(bar->GetCurrentMenuId(), kFrameMenu);
  EXPECT_EQ(GetMenu(frame->m_hWnd), nullptr);
}

TEST_F(QVTMDIFrameWndTest, TheWindowPopupOfTheShownMenuListsTheDocumentFrames) {
  MakeFrame(true);
  CDocument* note = text->OpenDocumentFile(nullptr);
  text->OpenDocumentFile(nullptr);
  // Titles: File, Edit, Window, Help; the popup comes from the frame's menus.
  const HMENU window = PopupOfShownMenu(2);
  ASSERT_TRUE(window);
  EXPECT_EQ(window, GetSubMenu(text->m_hMenuShared, 2));
  EXPECT_EQ(Texts(window), (std::vector<std::string>{"&Cascade", "", "&1 Text1", "&2 Text2"}));
  // Choosing an entry activates its document frame.
  frame->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD, 0);
  EXPECT_EQ(frame->MDIGetActive(), FrameOf(note));
  EXPECT_EQ(frame->GetActiveDocument(), note);
}

TEST_F(QVTMDIFrameWndTest, MenusAreFoundByIdInTheFrameTheTemplatesAndTheLoadedOnes) {
  MakeFrame(true);
  EXPECT_TRUE(frame->LoadMDIMenus({}));
  EXPECT_TRUE(frame->LoadMDIMenus({kExtraMenu}));
  EXPECT_FALSE(frame->LoadMDIMenus({kExtraMenu, 77}));
  ASSERT_TRUE(frame->GetMenuForId(kFrameMenu));
  EXPECT_EQ(frame->GetMenuForId(kFrameMenu), frame->GetFrameMenu());
  EXPECT_EQ(frame->GetMenuForId(kPlotMenu), plot->m_hMenuShared);
  ASSERT_TRUE(frame->GetMenuForId(kExtraMenu));
  EXPECT_EQ(Texts(frame->GetMenuForId(kExtraMenu)), (std::vector<std::string>{"&Extra"}));
  EXPECT_EQ(frame->GetMenuForId(77), nullptr);
  EXPECT_EQ(frame->SendMessage(QVTMenuBarMessages::GetMenuMessage(), 77, 0), 0);
}

TEST_F(QVTMDIFrameWndTest, WithoutAMenuBarTheWindowMenuFollowsAndListsTheDocumentFrames) {
  MakeFrame(false);
  const HMENU own = frame->GetFrameMenu();
  ASSERT_TRUE(own);
  EXPECT_EQ(GetMenu(frame->m_hWnd), own);
  // The frame's own Window popup lists the frames while none has a menu.
  CDocument* note = text->OpenDocumentFile(nullptr);
  EXPECT_EQ(GetMenu(frame->m_hWnd), text->m_hMenuShared);
  EXPECT_EQ(Texts(SecondLastPopup(text->m_hMenuShared)), (std::vector<std::string>{"&Cascade", "", "&1 Text1"}));
  FrameOf(note)->SendMessage(WM_CLOSE);
  EXPECT_EQ(GetMenu(frame->m_hWnd), own);
  EXPECT_EQ(Texts(SecondLastPopup(own)), (std::vector<std::string>{"&Cascade"}));
}

TEST_F(QVTMDIFrameWndTest, TheClientTakesWhatTheBarsLeaveAndMaximisingTellsTheFrame) {
  MakeFrame(true);
  QVTControlBar* tools = MakeToolsBar();
  RECT client, left, tools_rect;
  GetWindowRect(frame->m_hWndMDIClient, &client);
  left = frame->GetRememberedClientRect();
  frame->ClientToScreen(&left);
  EXPECT_EQ(client, left);
  GetWindowRect(tools->m_hWnd, &tools_rect);
  EXPECT_GE(client.top, tools_rect.bottom);
  CDocument* note = text->OpenDocumentFile(nullptr);
  const int before = frame->sized;
  static_cast<CMDIChildWnd*>(FrameOf(note))->MDIMaximize();
  EXPECT_GT(frame->sized, before);
  RECT area, inner;
  GetClientRect(frame->m_hWndMDIClient, &area);
  FrameOf(note)->GetClientRect(&inner);
  EXPECT_EQ(inner, area);
}

TEST_F(QVTMDIFrameWndTest, ABarFloatingAsADocumentFrameKeepsItsOrientationAndClosingItHidesTheBar) {
  MakeFrame(true);
  QVTControlBar* tools = MakeToolsBar();
  ASSERT_TRUE(tools->m_dwStyle & CBRS_ALIGN_TOP);
  frame->FloatControlBarAsMDIChild(tools);
  auto* child = dynamic_cast<QVTControlBarMDIChildWnd*>(tools->m_pDockBar ? tools->m_pDockBar->GetParentFrame()
                                                                           : nullptr);
  ASSERT_TRUE(child);
  EXPECT_EQ(GetParent(child->m_hWnd), frame->m_hWndMDIClient);
  EXPECT_EQ(child->GetHostedBar(), tools);
  EXPECT_TRUE(tools->m_dwStyle & CBRS_ALIGN_TOP);  // still horizontal
  EXPECT_FALSE(tools->m_dwStyle & CBRS_ORIENT_VERT);
  EXPECT_EQ(child->GetWindowTextString(), "Tools");
  EXPECT_TRUE(child->IsWindowVisible());
  EXPECT_EQ(child->GetMenuId(), QVTMDIFrameWnd::kFloatingChildResource);

  child->SendMessage(WM_CLOSE);
  EXPECT_TRUE(IsWindow(child->m_hWnd));
  EXPECT_FALSE(tools->IsWindowVisible());
  EXPECT_FALSE(child->IsWindowVisible());
  frame->ShowControlBar(tools, TRUE, FALSE);
  EXPECT_TRUE(child->IsWindowVisible());
}

// The bar's document frame has no sunken client edge; where it stands is
// where its bar floats next (its remembered floating place); shown or
// hidden, it asks the client to refresh the Window popup's list.
TEST_F(QVTMDIFrameWndTest, ABarsDocumentFrameHasNoEdgeRemembersItsPlaceAndRefreshesTheWindowList) {
  MakeFrame(true);
  QVTControlBar* tools = MakeToolsBar();
  frame->FloatControlBarAsMDIChild(tools);
  auto* child = dynamic_cast<QVTControlBarMDIChildWnd*>(tools->m_pDockBar->GetParentFrame());
  ASSERT_TRUE(child);
  EXPECT_FALSE(child->GetExStyle() & WS_EX_CLIENTEDGE);
  child->SetWindowPos(nullptr, 70, 45, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT placed;
  child->GetWindowRect(&placed);
  EXPECT_EQ(tools->m_pDockContext->m_ptMRUFloatPos, (POINT{placed.left, placed.top}));
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  child->ShowWindow(SW_HIDE);
  EXPECT_TRUE(PeekMessage(&msg, frame->m_hWndMDIClient, WM_MDIREFRESHMENU, WM_MDIREFRESHMENU, PM_NOREMOVE));
}

// A bar floated into a document frame of its own leaves the document that
// was being worked on active, with its menu throughout. With no document
// open, the bar's frame is the active one.
TEST_F(QVTMDIFrameWndTest, ABarFloatedIntoADocumentFrameLeavesTheDocumentActiveWithItsMenu) {
  struct Case {
    const char* what;
    bool document_open;
  };
  for (const Case& c : {Case{"a document open", true}, Case{"no document open", false}}) {
    SCOPED_TRACE(c.what);
    MakeFrame(true);
    QVTControlBar* tools = MakeToolsBar();
    CMDIChildWnd* document_frame =
        c.document_open ? static_cast<CMDIChildWnd*>(FrameOf(plot->OpenDocumentFile(nullptr))) : nullptr;
    const UINT menu_before = bar->GetCurrentMenuId();
    frame->shown_menus.clear();
    frame->FloatControlBarAsMDIChild(tools);
    auto* child = dynamic_cast<QVTControlBarMDIChildWnd*>(tools->m_pDockBar->GetParentFrame());
    ASSERT_TRUE(child);
    if (c.document_open) {
      EXPECT_EQ(frame->MDIGetActive(), document_frame);
      EXPECT_EQ(frame->GetActiveBarChild(), nullptr);
      EXPECT_EQ(bar->GetCurrentMenuId(), kPlotMenu);
      for (UINT shown : frame->shown_menus) EXPECT_EQ(shown, menu_before);
    } else {
      EXPECT_EQ(frame->MDIGetActive(), child);
      EXPECT_EQ(bar->GetCurrentMenuId(), QVTMDIFrameWnd::kFloatingChildResource);
    }
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
  }
}

TEST_F(QVTMDIFrameWndTest, ABarsDocumentFrameShowsTheMainWindowsMenuOnTheMenuBar) {
  MakeFrame(true);
  QVTControlBar* tools = MakeToolsBar();
  CDocument* graph = plot->OpenDocumentFile(nullptr);
  ASSERT_EQ(bar->GetCurrentMenuId(), kPlotMenu);
  frame->FloatControlBarAsMDIChild(tools);
  auto* child = dynamic_cast<QVTControlBarMDIChildWnd*>(tools->m_pDockBar->GetParentFrame());
  ASSERT_TRUE(child);
  // The document frame fits its bar.
  RECT inside, bar_rect;
  child->GetClientRect(&inside);
  GetWindowRect(tools->m_hWnd, &bar_rect);
  EXPECT_NEAR(inside.right, bar_rect.right - bar_rect.left, 4);
  EXPECT_NEAR(inside.bottom, bar_rect.bottom - bar_rect.top, 4);
  child->MDIActivate();
  ASSERT_EQ(frame->MDIGetActive(), child);
  // The bar's frame has no menu of its own: the titles are the main window's.
  EXPECT_EQ(bar->GetCurrentMenuId(), QVTMDIFrameWnd::kFloatingChildResource);
  std::vector<std::string> shown;
  for (const QVTMenuBar::ButtonDef& def : bar->GetButtonDefs())
    for (int i = 0; i < bar->GetButtonCount(); ++i)
      if (bar->GetButtonID(i) == def.commandId && !(bar->GetButtonStyle(i) & kTBHidden)) shown.push_back(def.title);
  EXPECT_EQ(shown, (std::vector<std::string>{"&File", "&Window", "&Help"}));
  // Its Window popup is the frame's and lists the document frames.
  const HMENU window = PopupOfShownMenu(1);
  ASSERT_TRUE(window);
  EXPECT_EQ(window, GetSubMenu(frame->GetFrameMenu(), 1));
  // Back on the document's frame, its own menu.
  static_cast<CMDIChildWnd*>(FrameOf(graph))->MDIActivate();
  EXPECT_EQ(bar->GetCurrentMenuId(), kPlotMenu);
}

TEST_F(QVTMDIFrameWndTest, AskingForNoBorderSpaceKeepsTheMenuBarThroughTheNextDelayedHiding) {
  MakeFrame(true);
  struct Case {
    const char* what;
    bool ask;
    RECT border;
    bool shown_after_first_hiding;
  };
  const Case cases[] = {
      {"no border asked for", true, {0, 0, 0, 0}, true},
      {"a toolbar's border asked for", true, {0, 28, 0, 0}, false},
      {"nothing asked", false, {0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame->ShowControlBar(bar, TRUE, FALSE);
    ASSERT_TRUE(bar->IsWindowVisible());
    RECT border = c.border;
    if (c.ask) frame->NegotiateBorderSpace(CFrameWnd::borderRequest, &border);
    frame->ShowControlBar(bar, FALSE, TRUE);
    frame->RecalcLayout();
    EXPECT_EQ(bar->IsWindowVisible() != FALSE, c.shown_after_first_hiding);
    // Skipped once only.
    frame->ShowControlBar(bar, FALSE, TRUE);
    frame->RecalcLayout();
    EXPECT_FALSE(bar->IsWindowVisible());
  }
  frame->ShowControlBar(bar, TRUE, FALSE);
}

TEST_F(QVTMDIFrameWndTest, ABarsContextMenuGreysDockingInADocumentFrameAndOffersFloatingInTheMainWindow) {
  MakeFrame(true);
  QVTControlBar* tools = MakeToolsBar();
  const auto build = [&] {
    const HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, QVTMDIFrameWnd::kAllowDockingCommand, "Allow Docking");
    frame->SendMessage(QVTMDIFrameWnd::kBarContextMenuMessage, reinterpret_cast<WPARAM>(tools),
                       reinterpret_cast<LPARAM>(menu));
    return menu;
  };
  HMENU menu = build();
  EXPECT_EQ(GetMenuItemCount(menu), 1);  // docked, no extra item asked for
  EXPECT_EQ(GetMenuState(menu, QVTMDIFrameWnd::kAllowDockingCommand, MF_BYCOMMAND), MF_ENABLED);
  DestroyMenu(menu);

  tools->ModifyBarStyleEx(0, QVTMDIFrameWnd::kFloatInMainWindowExStyle, FALSE);
  frame->FloatControlBarAsMDIChild(tools);
  menu = build();
  EXPECT_EQ(Texts(menu), (std::vector<std::string>{"Allow Docking", "", "Float In Main Window"}));
  EXPECT_TRUE(GetMenuState(menu, QVTMDIFrameWnd::kAllowDockingCommand, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(menu, QVTMDIFrameWnd::kFloatInMainWindowCommand, MF_BYCOMMAND) & MF_CHECKED);
  DestroyMenu(menu);
}

TEST_F(QVTMDIFrameWndTest, FloatInMainWindowMovesABarIntoADocumentFrameAndBackToItsSide) {
  MakeFrame(true);
  QVTControlBar* tools = MakeToolsBar();
  const HWND top = DockBarOf(tools);
  // The bar's own menu asks the frame for its items.
  std::vector<std::string> offered;
  QVTControlBar::SetMenuTracker([&](HMENU menu, POINT, CWnd*) -> UINT {
    offered = Texts(menu);
    return QVTMDIFrameWnd::kFloatInMainWindowCommand;
  });
  tools->ModifyBarStyleEx(0, QVTMDIFrameWnd::kFloatInMainWindowExStyle, FALSE);
  tools->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(tools->m_hWnd), MAKELPARAM(-1, -1));
  QVTControlBar::SetMenuTracker(nullptr);
  EXPECT_EQ(offered, (std::vector<std::string>{"Allow Docking", "Hide", "", "Float In Main Window"}));
  auto* child = dynamic_cast<QVTControlBarMDIChildWnd*>(tools->m_pDockBar->GetParentFrame());
  ASSERT_TRUE(child);
  const HWND child_hwnd = child->m_hWnd;
  // And back: docked on its side again, the empty document frame gone.
  tools->SendMessage(WM_COMMAND, QVTMDIFrameWnd::kFloatInMainWindowCommand, 0);
  EXPECT_FALSE(tools->IsFloating());
  EXPECT_EQ(DockBarOf(tools), top);
  EXPECT_FALSE(IsWindow(child_hwnd));
}

// The bar's dock context moves it between its side and a document frame
// of its own, back and forth.
TEST_F(QVTMDIFrameWndTest, TheDockContextTogglesABarBetweenItsSideAndADocumentFrame) {
  MakeFrame(true);
  QVTControlBar* tools = MakeToolsBar();
  auto* context = dynamic_cast<QVTDockContext*>(tools->m_pDockContext);
  ASSERT_TRUE(context);
  const HWND side = DockBarOf(tools);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    context->ToggleMDIFloat();
    auto* child = dynamic_cast<QVTControlBarMDIChildWnd*>(tools->m_pDockBar->GetParentFrame());
    ASSERT_TRUE(child);
    EXPECT_EQ(GetParent(child->m_hWnd), frame->m_hWndMDIClient);
    const HWND child_hwnd = child->m_hWnd;
    context->ToggleMDIFloat();
    EXPECT_EQ(DockBarOf(tools), side);
    EXPECT_FALSE(IsWindow(child_hwnd));
  }
}

TEST_F(QVTMDIFrameWndTest, ABarsDocumentFrameShownActiveLeavesTheDocumentItsActivationUntilAClickTakesItBack) {
  QVTControlBar* tools = nullptr;
  CDocument* graph = nullptr;
  CMDIChildWnd* document_frame = nullptr;
  CaptionNotingBarChild* child = nullptr;
  ASSERT_NO_FATAL_FAILURE(FloatToolsBesideAPlot(&tools, &graph, &document_frame, &child));
  document_frame->MDIActivate();
  ASSERT_EQ(frame->MDIGetActive(), document_frame);
  CaptionNotingBarChild::Looks().clear();

  frame->ActivateBarChild(child, FALSE);
  frame->ActivateBarChild(child, FALSE);  // already shown active: nothing more
  EXPECT_EQ(frame->GetActiveBarChild(), child);
  EXPECT_EQ(CaptionNotingBarChild::Looks(), std::vector<bool>{true});
  EXPECT_EQ(frame->MDIGetActive(), document_frame);
  EXPECT_EQ(bar->GetCurrentMenuId(), kPlotMenu);
  frame->ActivateBarChild(child, TRUE);  // forced: told again
  EXPECT_EQ(CaptionNotingBarChild::Looks(), (std::vector<bool>{true, true}));

  // A click on the document frame takes the look back.
  document_frame->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(frame->m_hWnd),
                              MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  EXPECT_EQ(frame->GetActiveBarChild(), nullptr);
  EXPECT_EQ(CaptionNotingBarChild::Looks(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(frame->MDIGetActive(), document_frame);
  EXPECT_EQ(bar->GetCurrentMenuId(), kPlotMenu);

  // Given back on request: the client's own document frame is active again.
  frame->ActivateBarChild(child, FALSE);
  frame->DeactivateBarChild(TRUE);
  EXPECT_EQ(frame->GetActiveBarChild(), nullptr);
  EXPECT_EQ(CaptionNotingBarChild::Looks().back(), false);
  EXPECT_EQ(frame->MDIGetActive(), document_frame);
}

// A click on a bar floating in the client shows the bar's frame active and
// leaves the document its activation, its focus and its menu: the bar's
// commands act on the document that was being worked on.
TEST_F(QVTMDIFrameWndTest, AClickOnABarFloatingInTheClientLeavesTheDocumentActive) {
  QVTControlBar* tools = nullptr;
  CDocument* graph = nullptr;
  CMDIChildWnd* document_frame = nullptr;
  CaptionNotingBarChild* child = nullptr;
  ASSERT_NO_FATAL_FAILURE(FloatToolsBesideAPlot(&tools, &graph, &document_frame, &child));
  // Side by side in the client, the document active and its view focused.
  child->SetWindowPos(nullptr, 0, 0, 220, 80, SWP_NOZORDER | SWP_NOACTIVATE);
  document_frame->SetWindowPos(nullptr, 240, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  document_frame->MDIActivate();
  SetActiveWindow(frame->m_hWnd);
  POSITION first_view = graph->GetFirstViewPosition();
  const HWND worked_in = graph->GetNextView(first_view)->m_hWnd;
  SetFocus(worked_in);
  ASSERT_EQ(frame->MDIGetActive(), document_frame);
  ASSERT_EQ(bar->GetCurrentMenuId(), kPlotMenu);
  CaptionNotingBarChild::Looks().clear();
  const auto click_in = [](const CWnd* wnd) {
    RECT rect;
    wnd->GetWindowRect(&rect);
    InjectClick(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  };

  click_in(tools);
  EXPECT_EQ(frame->GetActiveBarChild(), child);
  EXPECT_EQ(CaptionNotingBarChild::Looks(), std::vector<bool>{true});
  EXPECT_EQ(frame->MDIGetActive(), document_frame);
  EXPECT_EQ(bar->GetCurrentMenuId(), kPlotMenu);
  EXPECT_EQ(GetFocus(), worked_in);
  click_in(tools);  // shown active already: nothing more
  EXPECT_EQ(CaptionNotingBarChild::Looks(), std::vector<bool>{true});

  // A click back in the document gives it its look back; the focus stayed.
  click_in(document_frame);
  EXPECT_EQ(frame->GetActiveBarChild(), nullptr);
  EXPECT_EQ(CaptionNotingBarChild::Looks(), (std::vector<bool>{true, false}));
  EXPECT_EQ(frame->MDIGetActive(), document_frame);
  EXPECT_EQ(bar->GetCurrentMenuId(), kPlotMenu);
  EXPECT_EQ(GetFocus(), worked_in);
}

// A bar's frame shown active and then destroyed ("Float In Main Window"
// docks the bar again and its emptied frame goes) is forgotten: the next
// press in a document frame, or its activation, finds no bar frame to
// take the active look from.
TEST_F(QVTMDIFrameWndTest, ABarsFrameShownActiveAndThenDestroyedIsForgotten) {
  struct Case {
    const char* what;
    UINT message;
    LPARAM lParam;
  };
  const Case cases[] = {
      {"a press in the document frame", WM_MOUSEACTIVATE, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
      {"the document frame activated", WM_CHILDACTIVATE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVTControlBar* tools = nullptr;
    CDocument* graph = nullptr;
    CMDIChildWnd* document_frame = nullptr;
    CaptionNotingBarChild* child = nullptr;
    ASSERT_NO_FATAL_FAILURE(FloatToolsBesideAPlot(&tools, &graph, &document_frame, &child));
    tools->ModifyBarStyleEx(0, QVTMDIFrameWnd::kFloatInMainWindowExStyle, FALSE);
    const HWND child_hwnd = child->m_hWnd;
    child->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(frame->m_hWnd), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    ASSERT_EQ(frame->GetActiveBarChild(), child);

    frame->SendMessage(WM_COMMAND, QVTMDIFrameWnd::kFloatInMainWindowCommand, reinterpret_cast<LPARAM>(tools->m_hWnd));
    ASSERT_FALSE(IsWindow(child_hwnd));
    ASSERT_FALSE(tools->IsFloating());
    EXPECT_EQ(frame->GetActiveBarChild(), nullptr);

    CaptionNotingBarChild::Looks().clear();
    document_frame->SendMessage(c.message, reinterpret_cast<WPARAM>(frame->m_hWnd), c.lParam);
    EXPECT_EQ(frame->GetActiveBarChild(), nullptr);
    EXPECT_TRUE(CaptionNotingBarChild::Looks().empty());
    EXPECT_EQ(frame->MDIGetActive(), document_frame);
    // A bar floated again gets a new frame, which takes the look as before.
    frame->FloatControlBarAsMDIChild(tools);
    auto* again = dynamic_cast<CaptionNotingBarChild*>(tools->m_pDockBar->GetParentFrame());
    ASSERT_TRUE(again);
    again->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(frame->m_hWnd), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(frame->GetActiveBarChild(), again);
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
  }
}

// "Hide" on a bar's menu gives the focus to the frame the user works in:
// the active document frame, or the main frame when none is open.
TEST_F(QVTMDIFrameWndTest, HidingABarGivesTheFocusToTheActiveFrame) {
  for (const bool with_document : {false, true}) {
    SCOPED_TRACE(with_document ? "a document open" : "no document");
    MakeFrame(false);
    QVTControlBar* tools = MakeToolsBar();
    CFrameWnd* expected = frame;
    if (with_document) expected = FrameOf(plot->OpenDocumentFile(nullptr));
    SetActiveWindow(frame->m_hWnd);
    SetFocus(tools->m_hWnd);
    tools->SendMessage(WM_COMMAND, ID_QVT_HIDE_BAR, 0);
    EXPECT_FALSE(tools->IsWindowVisible());
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == expected->m_hWnd || IsChild(expected->m_hWnd, focus));
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
  }
}

TEST_F(QVTMDIFrameWndTest, AClickInADocumentFrameActivatesItAndShowsItsMenu) {
  MakeFrame(true);
  CDocument* graph = plot->OpenDocumentFile(nullptr);
  auto* plot_frame = static_cast<CMDIChildWnd*>(FrameOf(graph));
  CDocument* note = text->OpenDocumentFile(nullptr);
  auto* note_frame = static_cast<CMDIChildWnd*>(FrameOf(note));
  plot_frame->SetWindowPos(nullptr, 0, 0, 220, 180, SWP_NOZORDER | SWP_NOACTIVATE);
  note_frame->SetWindowPos(nullptr, 240, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  SetActiveWindow(frame->m_hWnd);
  ASSERT_EQ(frame->MDIGetActive(), note_frame);
  RECT rect;
  plot_frame->GetWindowRect(&rect);
  InjectClick(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  EXPECT_EQ(frame->MDIGetActive(), plot_frame);
  EXPECT_EQ(bar->GetCurrentMenuId(), kPlotMenu);
}

TEST_F(QVTMDIFrameWndTest, WhileToolbarsAreCustomisedAPendingLayoutRunsWhenADialogIdles) {
  MakeFrame(true);
  QVTToolBarManager manager(frame);
  frame->SetControlBarManager(&manager);
  struct Case {
    const char* what;
    BOOL configuring;  // the frame kept enabled for the Toolbars dialog
    BOOL customising;
    WPARAM why;
    bool laid_out;
  };
  const Case cases[] = {
      {"the Toolbars dialog idles", TRUE, TRUE, MSGF_DIALOGBOX, true},
      {"the Toolbars dialog, a menu idles", TRUE, TRUE, MSGF_MENU, false},
      {"the frame enabled for a dialog, not customising", TRUE, FALSE, MSGF_DIALOGBOX, true},
      {"customising, the frame disabled under a dialog", FALSE, TRUE, MSGF_DIALOGBOX, false},
      {"not customising", FALSE, FALSE, MSGF_DIALOGBOX, false},
  };
  for (const Case& c : cases) {
    if (c.configuring) manager.EnterConfigMode();
    manager.SetCustomizeMode(c.customising);
    frame->DelayRecalcLayout();
    frame->SendMessage(WM_ENTERIDLE, c.why, 0);
    EXPECT_EQ((frame->m_nIdleFlags & idleLayout) == 0, c.laid_out) << c.what;
    manager.ExitConfigMode();
    frame->EnableWindow(TRUE);
    frame->RecalcLayout();
  }
  manager.SetCustomizeMode(FALSE);
  frame->SetControlBarManager(nullptr);
}

TEST_F(QVTMDIFrameWndTest, ASavedLayoutBringsABarBackInADocumentFrameWhereItWas) {
  MakeFrame(true);
  QVTControlBar* tools = MakeToolsBar();
  frame->FloatControlBarAsMDIChild(tools);
  CFrameWnd* child = tools->m_pDockBar->GetParentFrame();
  child->SetWindowPos(nullptr, 40, 30, 260, 90, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT saved;
  GetWindowRect(child->m_hWnd, &saved);
  ASSERT_TRUE(frame->SaveBarState("Layout"));
  frame->DestroyWindow();
  app.m_pMainWnd = nullptr;

  MakeFrame(true);
  tools = MakeToolsBar();
  ASSERT_TRUE(frame->LoadBarState("Layout"));
  auto* restored = dynamic_cast<QVTControlBarMDIChildWnd*>(tools->m_pDockBar ? tools->m_pDockBar->GetParentFrame()
                                                                              : nullptr);
  ASSERT_TRUE(restored);
  EXPECT_EQ(GetParent(restored->m_hWnd), frame->m_hWndMDIClient);
  EXPECT_TRUE(tools->m_dwStyle & CBRS_ALIGN_TOP);
  RECT now;
  GetWindowRect(restored->m_hWnd, &now);
  EXPECT_EQ(now, saved);
  EXPECT_TRUE(restored->IsWindowVisible());
}

}  // namespace
}  // namespace docking::test

namespace docking::test {
namespace {

// A bar that records what it hears of floating as a document frame.
class MDIHookedBar : public QVTControlBar {
 public:
  std::string heard;
  void OnBarMDIFloatHook() override { heard += "mdi-float "; }
  void OnBarEndMDIFloat() override { heard += std::string("mdi-floated") + (IsFloating() ? "" : "?") + " "; }
  void OnBarDockHook() override { heard += "dock "; }
};

TEST_F(QVTMDIFrameWndTest, ABarHearsOfFloatingAsADocumentFrameAroundTheMove) {
  MakeFrame(false);
  auto* hooked = new MDIHookedBar;
  hooked->m_bAutoDelete = TRUE;
  ASSERT_TRUE(hooked->Create(frame, "Hooked", WS_CHILD | WS_VISIBLE | CBRS_TOP, 0, kToolsId));
  hooked->EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(hooked);
  hooked->heard.clear();
  frame->FloatControlBarAsMDIChild(hooked);
  // The end notification comes once the bar is in its document frame.
  EXPECT_EQ(hooked->heard, "mdi-float mdi-floated ");
}

}  // namespace
}  // namespace docking::test

namespace docking::test {
namespace {

// The non-client messages windows were sent, in order, seen by a procedure
// put in front of each window's own.
struct NonClientSpy {
  struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    bool operator==(const Seen&) const = default;
    friend void PrintTo(const Seen& seen, std::ostream* out) {
      *out << "{" << seen.hwnd << ", 0x" << std::hex << seen.message << std::dec << ", " << seen.wParam << "}";
    }
  };
  static std::vector<Seen>& Log() {
    static std::vector<Seen> log;
    return log;
  }
  static std::map<HWND, WNDPROC>& Procs() {
    static std::map<HWND, WNDPROC> procs;
    return procs;
  }
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCACTIVATE || message == WM_NCPAINT) Log().push_back(Seen{hwnd, message, wParam});
    return CallWindowProc(Procs()[hwnd], hwnd, message, wParam, lParam);
  }
  static void Watch(HWND hwnd) {
    Procs()[hwnd] = reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  static void Unwatch(HWND hwnd) {
    SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procs()[hwnd]));
    Procs().erase(hwnd);
  }
};

void PumpAll() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

// With its own caption the frame's activation shows on the active document
// frame too, and the frame's caption is painted once, by the frame: the
// system's handling paints nothing of its own, now or later.
TEST_F(QVTMDIFrameWndTest, TheFramesOwnCaptionTakesTheActiveDocumentFrameAlongAndIsPaintedOnce) {
  MakeFrame(true);
  CDocument* graph = plot->OpenDocumentFile(nullptr);
  const HWND document = FrameOf(graph)->m_hWnd;
  const HWND main = frame->m_hWnd;
  using Seen = NonClientSpy::Seen;
  struct Case {
    const char* what;
    BOOL custom;
    BOOL active;
    std::vector<Seen> seen;
  };
  const Case cases[] = {
      {"own caption, deactivated", TRUE, FALSE,
       {{main, WM_NCACTIVATE, FALSE}, {document, WM_NCACTIVATE, FALSE}, {document, WM_NCPAINT, 1},
        {main, WM_NCPAINT, 1}}},
      {"own caption, activated", TRUE, TRUE,
       {{main, WM_NCACTIVATE, TRUE}, {document, WM_NCACTIVATE, TRUE}, {document, WM_NCPAINT, 1},
        {main, WM_NCPAINT, 1}}},
      {"system caption: the document frame is left alone", FALSE, FALSE, {{main, WM_NCACTIVATE, FALSE}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame->SetCustomCaption(c.custom, FALSE);
    frame->SendMessage(WM_NCACTIVATE, !c.active, 0);
    PumpAll();
    NonClientSpy::Watch(main);
    NonClientSpy::Watch(document);
    NonClientSpy::Log().clear();
    frame->SendMessage(WM_NCACTIVATE, c.active, 0);
    EXPECT_EQ(frame->IsCaptionActive(), c.active);
    EXPECT_EQ(NonClientSpy::Log(), c.seen);
    if (c.custom) {
      // Nothing is left for the system to paint on the frame afterwards.
      NonClientSpy::Log().clear();
      PumpAll();
      for (const Seen& seen : NonClientSpy::Log()) EXPECT_NE(seen.hwnd, main);
    }
    NonClientSpy::Unwatch(main);
    NonClientSpy::Unwatch(document);
  }
}

}  // namespace
}  // namespace docking::test

namespace docking::test {
namespace {

// A bar's document frame resized: the bar takes the frame's client size
// with the borders the toolkit draws bars with, on each side.
TEST_F(QVTMDIFrameWndTest, ABarsDocumentFrameGivesItsBarItsSizeWithTheToolkitsBorders) {
  QVTControlBar* tools = nullptr;
  CDocument* graph = nullptr;
  CMDIChildWnd* document_frame = nullptr;
  CaptionNotingBarChild* child = nullptr;
  ASSERT_NO_FATAL_FAILURE(FloatToolsBesideAPlot(&tools, &graph, &document_frame, &child));
  struct Case {
    int cx, cy;
  };
  const Case cases[] = {{300, 120}, {180, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cx);
    child->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.cx, c.cy));
    // The toolkit draws bars with borders of 2 on every side.
    EXPECT_EQ(tools->m_szFloat.cx, c.cx + 2 * 2);
    EXPECT_EQ(tools->m_szFloat.cy, c.cy + 2 * 2);
  }
}

}  // namespace
}  // namespace docking::test

namespace docking::test {
namespace {

// A bar leaving its document frame for its side: the menu bar holds still
// while the frame goes and then shows, once, the menu of what is active.
TEST_F(QVTMDIFrameWndTest, TheMenuBarHoldsStillWhileABarTogglesOutOfItsDocumentFrame) {
  MakeFrame(true);
  QVTControlBar* tools = MakeToolsBar();
  auto* context = dynamic_cast<QVTDockContext*>(tools->m_pDockContext);
  ASSERT_TRUE(context);
  EXPECT_FALSE(context->IsMDIFloat());
  context->ToggleMDIFloat();
  EXPECT_TRUE(context->IsMDIFloat());
  auto* child = dynamic_cast<QVTControlBarMDIChildWnd*>(tools->m_pDockBar->GetParentFrame());
  ASSERT_TRUE(child);
  frame->watched = child->m_hWnd;
  frame->watched_alive_at_switch.clear();
  context->ToggleMDIFloat();
  EXPECT_FALSE(IsWindow(frame->watched));
  EXPECT_EQ(frame->watched_alive_at_switch, std::vector<bool>{false});
  EXPECT_EQ(bar->GetCurrentMenuId(), kFrameMenu);
  EXPECT_FALSE(context->IsMDIFloat());
}

}  // namespace
}  // namespace docking::test
