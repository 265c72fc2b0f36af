/*
 * Keeps a document frame's menu id in step with its main frame's menu bar. LoadFrame takes the id
 * from the document template, or from the resource id when the frame has a menu bar. Activation,
 * mouse presses and SetMenuId then ask the frame to switch the bar to that id. Without a menu bar,
 * the frame's menus go to the window menu, and each menu update ends with the frame refreshing its
 * Window popup.
 */
#include "docking/QVTMDIChildWnd.h"

#include "docking/QVTMDIFrameWnd.h"
#include "platform/afx/CreateContext.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/WinApp.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Menu.h"

namespace docking {

using namespace ui;
using namespace afx;

IMPLEMENT_DYNCREATE(QVTMDIChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(QVTMDIChildWnd, CMDIChildWnd)
  ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivate)
  ON_WM_SIZE()
  ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
  ON_MESSAGE(WM_CHILDACTIVATE, OnChildActivate)
END_MESSAGE_MAP()

namespace {
// The value the main frame reads as "show your own menu".
constexpr UINT kFrameMenu = static_cast<UINT>(-1);
}  // namespace

QVTMDIFrameWnd* QVTMDIChildWnd::FrameFor(CWnd* parent) const {
  // With no parent, the application's main window is taken as the frame.
  if (!parent) parent = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
  return dynamic_cast<QVTMDIFrameWnd*>(parent);
}

QVTMDIFrameWnd* QVTMDIChildWnd::GetQVTMDIFrame() const { return dynamic_cast<QVTMDIFrameWnd*>(GetMDIFrame()); }

BOOL QVTMDIChildWnd::LoadFrame(UINT resource_id, DWORD style, CWnd* parent, CCreateContext* context) {
  QVTMDIFrameWnd* frame = FrameFor(parent);
  const bool menu_bar = frame && frame->GetMenuBar();
  auto* multi = context && context->m_pNewDocTemplate
                    ? dynamic_cast<CMultiDocTemplate*>(context->m_pNewDocTemplate)
                    : nullptr;
  // The shared menu is kept either way for the window menu; the bar follows the template's id only
  // when the frame has a menu bar.
  if (multi) {
    m_hMenuShared = multi->m_hMenuShared;
    if (menu_bar) {
      m_nMenuId = multi->GetResourceId();
      m_bUsesMenuBar = TRUE;
    }
  } else if (resource_id && menu_bar) {
    m_nMenuId = resource_id;
  }
  // A document frame is always made a child window.
  return CMDIChildWnd::LoadFrame(resource_id, style | WS_CHILD, parent, context);
}

void QVTMDIChildWnd::SetMenuId(UINT menu_id) {
  m_nMenuId = menu_id;
  QVTMDIFrameWnd* frame = GetQVTMDIFrame();
  if (frame && frame->GetMenuBar() && m_hWnd && frame->MDIGetActive() == this) frame->SwitchToChildMenu(menu_id);
}

LRESULT QVTMDIChildWnd::OnMDIActivate(WPARAM deactivated, LPARAM activated) {
  const LRESULT result = CMDIChildWnd::OnMDIActivate(deactivated, activated);
  QVTMDIFrameWnd* frame = GetQVTMDIFrame();
  if (!frame || !frame->GetMenuBar() || !m_nMenuId) return result;
  // The activated frame's handle arrives in lParam; a frame being deactivated leaves the switch to
  // the one activated.
  if (reinterpret_cast<HWND>(activated) == m_hWnd) frame->SwitchToChildMenu(m_nMenuId);
  else if (!activated) frame->SwitchToChildMenu(kFrameMenu);  // the last one went
  return result;
}

void QVTMDIChildWnd::OnSize(UINT kind, int cx, int cy) {
  // Maximising, restoring and minimising can change the caption buttons the MDI menu bar shows.
  if (kind == SIZE_RESTORED || kind == SIZE_MINIMIZED || kind == SIZE_MAXIMIZED)
    if (QVTMDIFrameWnd* frame = GetQVTMDIFrame()) frame->OnChildSized();
  CMDIChildWnd::OnSize(kind, cx, cy);
}

LRESULT QVTMDIChildWnd::OnMouseActivate(WPARAM, LPARAM) {
  QVTMDIFrameWnd* frame = GetQVTMDIFrame();
  // Takes the active look from any bar's document frame without activating the client's own frame.
  if (frame) frame->DeactivateBarChild(FALSE);
  const LRESULT result = Default();
  // Every press in the frame comes here; the menu bar is rebuilt only when
  // it shows another menu.
  if (frame && m_nMenuId && frame->GetShownMenuId() != m_nMenuId) frame->SwitchToChildMenu(m_nMenuId);
  return result;
}

LRESULT QVTMDIChildWnd::OnChildActivate(WPARAM, LPARAM) {
  if (QVTMDIFrameWnd* frame = GetQVTMDIFrame()) frame->DeactivateBarChild(FALSE);
  return Default();
}

void QVTMDIChildWnd::OnUpdateFrameMenu(BOOL activate, CWnd* activate_wnd, HMENU alternative) {
  // On deactivation no menu is used; an alternative menu wins over the shared one.
  const HMENU menu = activate ? (alternative ? alternative : m_hMenuShared) : nullptr;
  m_hMenuCurrent = menu;
  QVTMDIFrameWnd* frame = GetQVTMDIFrame();
  if (frame && !frame->GetMenuBar()) {
    // A window menu: this frame's menu, else the frame's own.
    const HMENU shown = menu ? menu : frame->GetFrameMenu();
    if (shown) CMDIChildWnd::OnUpdateFrameMenu(TRUE, this, shown);
  } else {
    CMDIChildWnd::OnUpdateFrameMenu(activate, activate_wnd, alternative);
  }
  if (!frame) return;
  // With a menu bar the frame keeps no window menu, so one left by the default handling is removed
  // and the frame's menu line is redrawn.
  if (frame->GetMenuBar() && activate && !menu && ui::GetMenu(frame->m_hWnd)) {
    ui::SetMenu(frame->m_hWnd, nullptr);
    ui::DrawMenuBar(frame->m_hWnd);
  }
  // Runs after the menu change, so the Window popup of the menu now shown lists the frames.
  frame->RefreshWindowMenu();
}

}  // namespace docking
