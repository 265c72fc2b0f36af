/*
 * Implements the multiple-document main frame, plus free helpers that find a frame's MDI client
 * child, ask it for its active CMDIChildWnd, and route commands and documents to that child.
 * LoadFrame creates the window with its menu resource. During that creation, OnCreateClient takes
 * the menu's second-last popup as the window menu and CreateClient stores the new client in
 * m_hWndMDIClient. The MDI* methods only forward messages to that client, and DefWindowProc hands
 * unhandled messages to DefFrameProc along with it. Commands and the active document go to the
 * active child first, then to CFrameWnd.
 */
#include "platform/afx/MDIFrameWnd.h"

#include <string>

#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/View.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Resources.h"

namespace afx {

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

HWND MDIClientOf(const CWnd* frame) {
  if (!frame || !frame->m_hWnd) return nullptr;
  // Only direct children are scanned, in z-order; the first one with the MDI client class name is
  // returned.
  for (HWND child = ::ui::GetWindow(frame->m_hWnd, GW_CHILD); child; child = ::ui::GetWindow(child, GW_HWNDNEXT))
    if (::ui::GetClassName(child) == ::ui::kMDIClientClassName) return child;
  return nullptr;
}

CMDIChildWnd* MDIGetActiveOf(const CWnd* frame, BOOL* maximized) {
  // maximized is reset first, so every failure path reports FALSE. It is set from the client's
  // answer only when a CMDIChildWnd is found.
  if (maximized) *maximized = FALSE;
  const HWND client = MDIClientOf(frame);
  if (!client) return nullptr;
  BOOL zoomed = FALSE;
  const auto active = reinterpret_cast<HWND>(::ui::SendMessage(client, ::ui::WM_MDIGETACTIVE, 0,
                                                               reinterpret_cast<LPARAM>(&zoomed)));
  // The active window counts only if it has a permanent wrapper object that is a CMDIChildWnd.
  CWnd* wnd = CWnd::FromHandlePermanent(active);
  if (!wnd || !wnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) return nullptr;
  if (maximized) *maximized = zoomed;
  return static_cast<CMDIChildWnd*>(wnd);
}

HMENU SecondLastPopup(HMENU menu) {
  // Example: a menu of File, Edit, Window, Help has count 4, so index 2 is returned, which is
  // Window. A null menu or one with fewer than two items gives null.
  const int count = menu ? ::ui::GetMenuItemCount(menu) : 0;
  return count >= 2 ? ::ui::GetSubMenu(menu, count - 2) : nullptr;
}

HMENU LoadFrameMenu(UINT resource_id) {
  // A resource id with no menu resource yields null, and the frame is created without a menu.
  return ::ui::FindMenuResource(resource_id) ? ::ui::LoadMenu(resource_id) : nullptr;
}

BOOL CMDIFrameWnd::LoadFrame(UINT resource_id, DWORD style, CWnd* parent, CCreateContext* context) {
  // The resource id doubles as the frame's help id, which HelpContextAt turns into
  // HID_BASE_RESOURCE + id.
  m_nIDHelp = resource_id;
  std::string text;
  ::ui::LoadStringResource(resource_id, text);
  // The title is the string resource up to its first newline. "Doc\nDocument" gives "Doc", and a
  // string without a newline is used whole.
  m_strTitle = text.substr(0, text.find('\n'));
  if (!m_hAccelTable) m_hAccelTable = ::ui::LoadAccelerators(resource_id);
  // The frame is made with its menu: the client takes its window menu
  // from it while the frame is being created.
  const HMENU menu = LoadFrameMenu(resource_id);
  if (!CreateEx(0, nullptr, m_strTitle.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0,
                parent ? parent->m_hWnd : nullptr, menu, context)) {
    // On failure nothing owns the menu, so it is destroyed here. On success it is kept in
    // m_hMenuDefault, which the CFrameWnd destructor destroys.
    if (menu) ::ui::DestroyMenu(menu);
    return FALSE;
  }
  m_hMenuDefault = menu;
  return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(CREATESTRUCT* create, CCreateContext*) {
  // The native menu's Window popup lists the document windows.
  return CreateClient(create, SecondLastPopup(m_hWnd ? ::ui::GetMenu(m_hWnd) : nullptr));
}

HWND CreateMDIClient(CWnd* frame, HMENU window_menu) {
  ::ui::CLIENTCREATESTRUCT ccs;
  ccs.hWindowMenu = window_menu;
  // Window-menu entries for the document frames get ids counting up from AFX_IDM_FIRST_MDICHILD.
  // The client's own control id is AFX_IDW_PANE_FIRST.
  ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
  return ::ui::CreateWindowEx(WS_EX_CLIENTEDGE, ::ui::kMDIClientClassName, nullptr,
                              WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, frame->m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)), &ccs);
}

BOOL RouteToActiveMDIChild(const CWnd* frame, UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handler_info) {
  CMDIChildWnd* active = MDIGetActiveOf(frame);
  // FALSE when there is no active child or it declines, so the caller goes on with its own
  // handlers.
  return active && active->OnCmdMsg(id, code, extra, handler_info);
}

CDocument* ActiveMDIDocument(const CWnd* frame) {
  CMDIChildWnd* active = MDIGetActiveOf(frame);
  return active ? active->GetActiveDocument() : nullptr;
}

BOOL CMDIFrameWnd::CreateClient(CREATESTRUCT*, HMENU window_menu) {
  m_hWndMDIClient = CreateMDIClient(this, window_menu);
  return m_hWndMDIClient ? TRUE : FALSE;
}

void CMDIFrameWnd::RecalcLayout(BOOL notify) { CFrameWnd::RecalcLayout(notify); }

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // When m_pfnSuper is set, the CFrameWnd path is taken. Otherwise DefFrameProc also gets the
  // client handle for its MDI handling.
  if (m_pfnSuper) return CFrameWnd::DefWindowProc(message, wParam, lParam);
  return ::ui::DefFrameProc(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

void CMDIFrameWnd::MDIActivate(CWnd* child) {
  // A null child is ignored; no message is sent.
  if (child) ::ui::SendMessage(m_hWndMDIClient, ::ui::WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
}
void CMDIFrameWnd::MDIMaximize(CWnd* child) {
  if (child) ::ui::SendMessage(m_hWndMDIClient, ::ui::WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
}
void CMDIFrameWnd::MDIRestore(CWnd* child) {
  if (child) ::ui::SendMessage(m_hWndMDIClient, ::ui::WM_MDIRESTORE, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
}
void CMDIFrameWnd::MDINext() { ::ui::SendMessage(m_hWndMDIClient, ::ui::WM_MDINEXT, 0, 0); }
void CMDIFrameWnd::MDICascade() { ::ui::SendMessage(m_hWndMDIClient, ::ui::WM_MDICASCADE, 0, 0); }
void CMDIFrameWnd::MDITile() { ::ui::SendMessage(m_hWndMDIClient, ::ui::WM_MDITILE, 0, 0); }

HMENU CMDIFrameWnd::MDISetMenu(HMENU frame_menu, HMENU window_menu) {
  return reinterpret_cast<HMENU>(::ui::SendMessage(m_hWndMDIClient, ::ui::WM_MDISETMENU,
                                                   reinterpret_cast<WPARAM>(frame_menu),
                                                   reinterpret_cast<LPARAM>(window_menu)));
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU alternative) {
  // An active child chooses the frame menu itself. Otherwise the alternative or default menu is
  // installed, with its second-last popup as the window menu, and only when it differs from the
  // current menu.
  CMDIChildWnd* active = MDIGetActive();
  if (active) {
    active->OnUpdateFrameMenu(TRUE, active, alternative);
    return;
  }
  const HMENU menu = alternative ? alternative : m_hMenuDefault;
  if (menu && ::ui::GetMenu(m_hWnd) != menu) MDISetMenu(menu, SecondLastPopup(menu));
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* active = MDIGetActive();
  return active ? static_cast<CFrameWnd*>(active) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
  // Falls back to the frame's own document only when no MDI child is active.
  return MDIGetActive() ? ActiveMDIDocument(this) : CFrameWnd::GetActiveDocument();
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handler_info) {
  if (RouteToActiveMDIChild(this, id, code, extra, handler_info)) return TRUE;
  return CFrameWnd::OnCmdMsg(id, code, extra, handler_info);
}

}  // namespace afx
