/*
 * Gives the framework's floating bars a frame of its own, whose floating dock bar is a QVTDockBar
 * and whose sides size only toolbars. Create trims the system menu once the base frame exists. A
 * child's left-button press raises the frame above its sibling frames.
 */
#include "docking/QVTMiniDockFrameWnd.h"

#include <string>

#include "docking/QVTCustomToolBar.h"
#include "docking/QVTDockBar.h"
#include "docking/QVTToolBar.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"

namespace docking {

using namespace ui;
using namespace afx;

IMPLEMENT_DYNCREATE(QVTMiniDockFrameWnd, CMiniDockFrameWnd)

BEGIN_MESSAGE_MAP(QVTMiniDockFrameWnd, CMiniDockFrameWnd)
  ON_MESSAGE(ui::WM_PARENTNOTIFY, OnParentNotify)
END_MESSAGE_MAP()

afx::CDockBar* QVTMiniDockFrameWnd::NewFloatingDockBar() { return new QVTDockBar(TRUE); }

// Only the first docked bar decides; with no dock bar or no docked bar the frame is not sized by
// its sides.
ui::BOOL QVTMiniDockFrameWnd::IsSizedBySides() const {
  const afx::CControlBar* bar = m_pDockBar ? m_pDockBar->GetFirstDockedBar() : nullptr;
  return dynamic_cast<const QVTCustomToolBar*>(bar) != nullptr || dynamic_cast<const QVTToolBar*>(bar) != nullptr;
}

BOOL QVTMiniDockFrameWnd::Create(CWnd* parent, DWORD bar_style) {
  if (!CMiniDockFrameWnd::Create(parent, bar_style)) return FALSE;
  TrimSystemMenu();
  return TRUE;
}

// Needs the window's system menu, so it runs after the base Create. A hide string that fails to
// load or is empty leaves the close item's text as it is.
void QVTMiniDockFrameWnd::TrimSystemMenu() {
  const HMENU menu = ui::GetSystemMenu(m_hWnd, FALSE);
  if (!menu) return;
  for (const UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
    ui::RemoveMenu(menu, command, MF_BYCOMMAND);
  std::string hide;
  if (ui::LoadStringResource(kHideString, hide) && !hide.empty())
    ui::ModifyMenu(menu, SC_CLOSE, MF_BYCOMMAND | MF_STRING, SC_CLOSE, hide.c_str());
}

// The low word names the child's message; Default still lets the base frame handle the
// notification.
LRESULT QVTMiniDockFrameWnd::OnParentNotify(WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) == WM_LBUTTONDOWN) ui::BringWindowToTop(m_hWnd);
  return Default();
}

}  // namespace docking
