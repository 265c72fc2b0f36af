/*
 * Implements the frame window. Creation builds the client view from the create context and then
 * runs a first layout. In that layout the control bars claim their edges through RepositionBars
 * and the pane fills the rest, minus the border space kept in m_rectBorder. At idle time the frame
 * applies a delayed hide, refreshes its title, runs any pending layout, applies a delayed show,
 * and then forwards the idle update to the floating frames of its bars. Closing the main frame
 * saves and closes all documents; PostNcDestroy then posts the quit message and deletes the
 * object.
 */
#include "platform/afx/FrameWnd.h"

#include <algorithm>

#include "platform/afx/ControlBar.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/CreateContext.h"
#include "platform/afx/Document.h"
#include "platform/afx/View.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/MiniDockFrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"

namespace afx {

// In the map below, WM_INITMENUPOPUP is unpacked by hand: wParam is the popup menu, the low word
// of lParam is its index, and the high word says whether it is the system menu.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_SIZE()
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_MESSAGE(WM_NCACTIVATE, OnNcActivate)
  {WM_INITMENUPOPUP, 0, 0, 0,
   AFX_THUNK(self_->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(c_.wParam)), LOWORD(static_cast<std::uint64_t>(c_.lParam)),
                                    HIWORD(static_cast<std::uint64_t>(c_.lParam)));
             return true)},
  ON_COMMAND(ID_HELP, OnHelp)
  ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
  ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
  ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
END_MESSAGE_MAP()

const RECT CFrameWnd::rectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& create) {
  // A class chosen by the caller is kept; only a missing one is filled in.
  if (!create.lpszClass) create.lpszClass = AfxFrameOrViewClass();
  return TRUE;
}

BOOL CFrameWnd::Create(const char* class_name, const char* title, DWORD style, const RECT& rect, CWnd* parent,
                       UINT, DWORD ex_style, CCreateContext* context) {
  m_strTitle = title ? title : "";
  // A left edge of CW_USEDEFAULT makes the whole rectangle default, so the width goes as
  // CW_USEDEFAULT and the height as 0. The system then picks both, as with rectDefault.
  const bool default_rect = rect.left == CW_USEDEFAULT;
  return CreateEx(ex_style, class_name, title, style, rect.left, rect.top,
                  default_rect ? CW_USEDEFAULT : rect.right - rect.left, default_rect ? 0 : rect.bottom - rect.top,
                  parent ? parent->m_hWnd : nullptr, nullptr, context);
}

BOOL CFrameWnd::LoadFrame(UINT resource_id, DWORD style, CWnd* parent, CCreateContext* context) {
  m_nIDHelp = resource_id;
  std::string text;
  ::ui::LoadStringResource(resource_id, text);
  // For "Editor\nDoc", the title becomes "Editor". With no "\n", find gives npos and substr keeps
  // the whole text.
  m_strTitle = text.substr(0, text.find('\n'));
  if (!m_hAccelTable) m_hAccelTable = ::ui::LoadAccelerators(resource_id);
  // The menu is part of the frame from the start: the first layout already
  // leaves it its room.
  const HMENU menu = ::ui::FindMenuResource(resource_id) ? ::ui::LoadMenu(resource_id) : nullptr;
  if (!CreateEx(0, nullptr, m_strTitle.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0,
                parent ? parent->m_hWnd : nullptr, menu, context)) {
    // The window never took the menu on failure, so it is destroyed here. On success it is kept as
    // the default menu.
    if (menu) ::ui::DestroyMenu(menu);
    return FALSE;
  }
  m_hMenuDefault = menu;
  return TRUE;
}

int CFrameWnd::OnCreate(CREATESTRUCT* create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  // lpCreateParams carries the create context given to CreateEx. The client is built before
  // RecalcLayout, so the first layout already has a pane to size.
  auto* context = create ? static_cast<CCreateContext*>(create->lpCreateParams) : nullptr;
  if (!OnCreateClient(create, context)) return -1;
  RecalcLayout();
  return 0;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context) {
  // With no view class, nothing is created and the frame still succeeds.
  if (context && context->m_pNewViewClass) return CreateView(context) ? TRUE : FALSE;
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
  CObject* object = context->m_pNewViewClass->CreateObject();
  // An object that is not a CWnd cannot be a view; it is deleted here, and a null result needs no
  // cleanup.
  if (!object || !object->IsKindOf(RUNTIME_CLASS(CWnd))) {
    delete object;
    return nullptr;
  }
  auto* view = static_cast<CWnd*>(object);
  // A failed create has deleted the view (it owns itself).
  if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, RECT{0, 0, 0, 0}, this, id, context)) return nullptr;
  return view;
}

void CFrameWnd::RecalcLayout(BOOL) {
  // The bars claim their edges first; the view fills what they leave.
  if (m_bInRecalcLayout || !m_hWnd) return;
  m_bInRecalcLayout = TRUE;
  // Clearing the idle flags stops RecalcLayoutIfPending from repeating the layout just done.
  m_nIdleFlags &= ~(idleLayout | idleNotify);
  RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
  m_bInRecalcLayout = FALSE;
}

void CFrameWnd::OnSetPreviewMode(BOOL preview, CPrintPreviewState* state) {
  // Both flags are compared as booleans, so asking for the mode already in force does nothing.
  if (!state || !m_hWnd || (preview != FALSE) == (m_bPreviewMode != FALSE)) return;
  m_bPreviewMode = preview;
  if (preview) {
    state->hMenu = ::ui::GetMenu(m_hWnd);
    if (state->hMenu) ::ui::SetMenu(m_hWnd, nullptr);
    state->shownBars.clear();
    // The loop runs over a copy, so changes to the bar list while bars are hidden cannot break it.
    // Only visible docked bars are hidden and recorded; dock bars and floating bars are left
    // alone.
    for (CControlBar* bar : std::vector<CControlBar*>(m_listControlBars)) {
      if (bar->IsDockBar() || bar->IsFloating() || !bar->m_hWnd || !(bar->GetStyle() & WS_VISIBLE)) continue;
      state->shownBars.push_back(bar);
      ShowControlBar(bar, FALSE, FALSE);
    }
  } else {
    if (state->hMenu) ::ui::SetMenu(m_hWnd, state->hMenu);
    for (CControlBar* bar : state->shownBars)
      // A bar that went meanwhile is not shown again.
      if (std::find(m_listControlBars.begin(), m_listControlBars.end(), bar) != m_listControlBars.end())
        ShowControlBar(bar, TRUE, FALSE);
    state->shownBars.clear();
  }
  RecalcLayout();
}

BOOL CFrameWnd::NegotiateBorderSpace(UINT border_cmd, RECT* border) {
  RECT area{};
  // The query only measures: the area is what the bars leave, and nothing is moved.
  if (m_hWnd) RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &area);
  switch (border_cmd) {
    case borderGet:
      if (border) *border = area;
      return TRUE;
    case borderRequest:
      // For an area of 800x600, {10,20,10,20} fits (20 <= 800, 40 <= 600). Any negative width, or
      // a null border, is refused.
      return border && border->left >= 0 && border->top >= 0 && border->right >= 0 && border->bottom >= 0 &&
                     border->left + border->right <= area.right - area.left &&
                     border->top + border->bottom <= area.bottom - area.top
                 ? TRUE
                 : FALSE;
    case borderSet: {
      // A null border means zero widths. Only a real change schedules a layout.
      const RECT wanted = border ? *border : RECT{};
      if (!::ui::EqualRect(&wanted, &m_rectBorder)) {
        m_rectBorder = wanted;
        DelayRecalcLayout();
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

void CFrameWnd::OnSize(UINT kind, int, int) {
  // A minimized frame has no client area worth laying out.
  if (kind != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
  CView* old = m_pViewActive;
  if (old == view) return;
  // Without notify only the pointer changes. With it, the old view hears of its deactivation
  // before the new view hears of its activation.
  m_pViewActive = view;
  if (!notify) return;
  if (old && old->m_hWnd) old->OnActivateView(FALSE, view, old);
  if (view && view->m_hWnd) view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL make_visible) {
  if (!m_pViewActive) {
    // When no view is active yet, the first pane becomes active if it is a view, without
    // notification.
    CWnd* pane = GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST));
    if (pane && pane->IsKindOf(RUNTIME_CLASS(CView))) SetActiveView(static_cast<CView*>(pane), FALSE);
  }
  if (make_visible) {
    // Only a frame that is shown gives its views their initial update.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    CWinApp* app = AfxGetApp();
    // The main frame uses the command the application was started with. Other frames pass -1,
    // which ActivateFrame turns into SW_SHOW or SW_SHOWNORMAL.
    ActivateFrame(app && app->m_pMainWnd == this ? app->m_nCmdShow : -1);
    if (m_pViewActive) m_pViewActive->OnActivateView(TRUE, m_pViewActive, m_pViewActive);
  }
  (void)document;
  OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int show_command) {
  if (show_command == -1) show_command = IsWindowVisible() ? SW_SHOW : SW_SHOWNORMAL;
  ShowWindow(show_command);
  ::ui::BringWindowToTop(m_hWnd);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL add_to_title) {
  if (!m_hWnd || !add_to_title || !(GetStyle() & FWS_ADDTOTITLE)) return;
  CDocument* document = GetActiveDocument();
  std::string title = m_strTitle;
  if (document && !document->GetTitle().empty()) {
    // With the prefix style the result is "Doc - App"; otherwise it is "App - Doc". A document
    // with an empty title leaves just the frame title.
    title = (GetStyle() & FWS_PREFIXTITLE) ? document->GetTitle() + " - " + m_strTitle
                                           : m_strTitle + " - " + document->GetTitle();
  }
  // The text is set only when it differs, which avoids a needless repaint.
  if (GetWindowTextString() != title) SetWindowText(title);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handler_info) {
  // The active view gets first chance, then the frame's own map, then the application.
  if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, extra, handler_info)) return TRUE;
  if (CWnd::OnCmdMsg(id, code, extra, handler_info)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(id, code, extra, handler_info);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
  // Only keyboard messages go through the accelerator table; the result says whether one matched.
  if (m_hAccelTable && msg->message >= WM_KEYDOWN && msg->message <= WM_SYSCHAR)
    return ::ui::TranslateAccelerator(m_hWnd, m_hAccelTable, msg) ? TRUE : FALSE;
  return FALSE;
}

void CFrameWnd::OnClose() {
  CDocument* document = GetActiveDocument();
  // The document may veto closing this frame.
  if (document && !document->CanCloseFrame(this)) return;
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) {
    // Closing the main window closes every document and with them their
    // frames, this one included.
    if (!app->SaveAllModified()) return;
    // The handle is saved first because CloseAllDocuments can delete this object; after that call
    // no member is touched.
    const HWND hwnd = m_hWnd;
    app->CloseAllDocuments(FALSE);  // may destroy (and delete) this frame
    if (::ui::IsWindow(hwnd)) ::ui::DestroyWindow(hwnd);
    return;
  }
  if (document) {
    POSITION position = document->GetFirstViewPosition();
    int frames_of_document = 0;
    // Counts views of the document that live in other frames. When there are none, this frame is
    // the document's last one and closing the document replaces destroying the window.
    while (CView* view = document->GetNextView(position))
      if (view->GetParentFrame() != this) ++frames_of_document;
    if (frames_of_document == 0) {
      document->OnCloseDocument();
      return;
    }
  }
  DestroyWindow();
}

void CFrameWnd::PostNcDestroy() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) {
    // Clearing the main window before quitting keeps later code from reaching a deleted frame.
    app->m_pMainWnd = nullptr;
    ::ui::PostQuitMessage(0);
  }
  // The frame owns itself, so nothing may use it after this line.
  delete this;
}

void CFrameWnd::OnHelp() {
  // The walk goes from the focus up through its parents and stops at the frame. The first window
  // that answers WM_COMMANDHELP with nonzero has handled the help.
  for (HWND hwnd = ::ui::GetFocus(); hwnd; hwnd = ::ui::GetParent(hwnd)) {
    if (::ui::SendMessage(hwnd, WM_COMMANDHELP, 0, 0)) return;
    if (hwnd == m_hWnd) break;
  }
  // The fallback context is the frame's resource id offset by HID_BASE_RESOURCE.
  if (m_hWnd) WinHelp(HID_BASE_RESOURCE + m_nIDHelp, HELP_CONTEXT);
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL system_menu) {
  if (system_menu || !popup) return;
  CCmdUI state;
  state.m_pMenu = popup->m_hMenu;
  const UINT count = popup->GetMenuItemCount();
  for (UINT index = 0; index < count; ++index) {
    const UINT id = popup->GetMenuItemID(static_cast<int>(index));
    // An id of 0 marks a separator and -1 a submenu; neither has a command to update.
    if (id == 0 || id == static_cast<UINT>(-1)) continue;  // separators and popups
    state.m_nIndex = index;
    state.m_nID = id;
    // System commands have no handlers to look for: a system menu shown
    // as a popup keeps its items.
    state.DoUpdate(this, m_bAutoMenuEnable && id < 0xF000);
  }
}

// A delayed hide goes before the layout, a delayed show after it, so that
// the frame never shows a layout it does not have.
void CFrameWnd::ApplyDelayedHide() {
  // SW_HIDE (0) asks for a hide, any larger value is a show command, and -1 means nothing is
  // pending. The field is reset before ShowWindow so that a re-entering call sees nothing to do.
  if (m_nShowDelay != SW_HIDE) return;
  m_nShowDelay = -1;
  ShowWindow(SW_HIDE);
}

void CFrameWnd::ApplyDelayedShow() {
  if (m_nShowDelay <= SW_HIDE) return;
  const int show = m_nShowDelay;
  m_nShowDelay = -1;
  ShowWindow(show);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
  ApplyDelayedHide();
  OnUpdateFrameTitle(TRUE);
  // The layout comes between the hide and the show so that a newly shown frame already has its
  // layout.
  RecalcLayoutIfPending();
  ApplyDelayedShow();
  // Floating bars are not the frame's descendants; their frames update them.
  std::vector<HWND> floating;
  for (CControlBar* bar : m_listControlBars) {
    if (bar->IsDockBar() || !bar->IsFloating()) continue;
    // A floating bar's root window is its floating frame. Frames shared by several bars are
    // collected only once.
    const HWND frame = ::ui::GetAncestor(bar->m_hWnd, GA_ROOT);
    if (frame && frame != m_hWnd && std::find(floating.begin(), floating.end(), frame) == floating.end())
      floating.push_back(frame);
  }
  // A hidden one only when it is to be shown.
  for (HWND frame : floating) {
    if (!::ui::IsWindow(frame)) continue;
    // The handle may belong to no frame object; then only visibility decides.
    const auto* owner = dynamic_cast<const CFrameWnd*>(CWnd::FromHandlePermanent(frame));
    if (::ui::IsWindowVisible(frame) || (owner && owner->m_nShowDelay > SW_HIDE))
      ::ui::SendMessage(frame, WM_IDLEUPDATECMDUI, wParam, lParam);
  }
  return 0;
}

BOOL CFrameWnd::OnBarCheck(UINT id) {
  CControlBar* bar = GetControlBar(id);
  if (!bar || !bar->m_hWnd) return FALSE;
  // The bar is shown or hidden right away, never delayed.
  ShowControlBar(bar, (bar->GetStyle() & WS_VISIBLE) == 0, FALSE);
  return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* item) {
  CControlBar* bar = GetControlBar(item->m_nID);
  if (!bar || !bar->m_hWnd) {
    // A bar that is missing leaves the item to other handlers instead of unchecking it.
    item->ContinueRouting();
    return;
  }
  item->SetCheck((bar->GetStyle() & WS_VISIBLE) != 0 ? 1 : 0);
}

BOOL CFrameWnd::IsFloatingFrameActive() const {
  const HWND active = ::ui::GetActiveWindow();
  // Only a window owned by this frame, other than the frame itself, qualifies.
  if (!active || active == m_hWnd || ::ui::GetWindow(active, GW_OWNER) != m_hWnd) return FALSE;
  const CWnd* window = CWnd::FromHandlePermanent(active);
  return window && window->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)) && (window->GetStyle() & MFS_SYNCACTIVE);
}

void CFrameWnd::NotifyFloatingWindows(BOOL active) {
  // All top-level windows are walked in z-order. Those owned by this frame that follow its
  // activation get the same caption state.
  for (HWND top = ::ui::GetTopWindow(nullptr); top; top = ::ui::GetWindow(top, GW_HWNDNEXT)) {
    if (::ui::GetWindow(top, GW_OWNER) != m_hWnd) continue;
    const CWnd* window = CWnd::FromHandlePermanent(top);
    if (window && window->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)) && (window->GetStyle() & MFS_SYNCACTIVE))
      ::ui::SendMessage(top, WM_NCACTIVATE, static_cast<WPARAM>(active), 0);
  }
}

// A top-level frame and the floating frames it owns look active together:
// moving the focus into a floating bar does not grey the frame's caption.
LRESULT CFrameWnd::OnNcActivate(WPARAM wParam, LPARAM lParam) {
  // Child frames keep the default handling.
  if (GetStyle() & WS_CHILD) return Default();
  // The frame stays active-looking while a synced floating frame holds the activation, and
  // DefWindowProc is given that adjusted flag.
  const BOOL active = wParam || IsFloatingFrameActive();
  const LRESULT result = DefWindowProc(WM_NCACTIVATE, static_cast<WPARAM>(active), lParam);
  NotifyFloatingWindows(active);
  return result;
}

}  // namespace afx
