// The frame's menus as the menu bar shows them, and what a change of the
// system colours does to the frame's bars.
#include "docking/QVTCustomToolBar.h"
#include "docking/QVTFrameWnd.h"
#include "docking/QVTMenuBar.h"
#include "docking/QVTToolBarDrawingData.h"
#include "platform/afx/Menu.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"

namespace docking {

using namespace ui;
using namespace afx;

namespace {

const QVTMenuBar* AsMenuBar(const CWnd* wnd) { return wnd ? dynamic_cast<const QVTMenuBar*>(wnd) : nullptr; }

}  // namespace

HMENU QVTFrameWnd::GetMenuBarMenu(UINT menu_id) const {
  const QVTMenuBar* bar = AsMenuBar(m_pMenuBar);
  if (!bar || menu_id == 0 || bar->GetCurrentMenuId() != menu_id) return nullptr;
  HMENU& menu = m_menuBarMenus[menu_id];
  if (!menu) menu = FindMenuResource(menu_id) ? LoadMenu(menu_id) : nullptr;
  return menu;
}

HMENU QVTFrameWnd::GetMenuBarSubMenu(UINT menu_id, int position) const {
  const HMENU menu = GetMenuBarMenu(menu_id);
  return menu ? GetSubMenu(menu, position) : nullptr;
}

HMENU QVTFrameWnd::GetFrameMenu() const {
  if (const QVTMenuBar* bar = AsMenuBar(m_pMenuBar)) return GetMenuBarMenu(bar->GetCurrentMenuId());
  return m_hWnd ? ::ui::GetMenu(m_hWnd) : nullptr;
}

CMenu* QVTFrameWnd::GetMenu() const {
  if (!AsMenuBar(m_pMenuBar)) return CFrameWnd::GetMenu();
  const HMENU menu = QVTFrameWnd::GetFrameMenu();
  return menu ? CMenu::FromHandle(menu) : nullptr;
}

LRESULT QVTFrameWnd::OnSysColorChange(WPARAM, LPARAM) {
  // Buttons are painted from the shared record: it must hold the new
  // colours before any bar repaints.
  ToolkitDrawingData::Get().UpdateSysColors();
  // Only top-level windows hear of the change: the docked bars, the view
  // and the status bar are told here; each bar reloads its own images.
  SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE, TRUE);
  // Bars floating in frames of their own are no children of this one.
  for (CControlBar* bar : m_listControlBars)
    if (bar->m_hWnd && !IsChild(bar)) ::ui::SendMessage(bar->m_hWnd, WM_SYSCOLORCHANGE, 0, 0);
  return Default();
}

}  // namespace docking
