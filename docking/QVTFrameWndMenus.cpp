// The frame's menus as the menu bar shows them, the images of its bitmap
// menus, and what a change of the system colours does to the frame's bars.
#include "docking/QVTBmpMenuPlugIn.h"
#include "docking/QVTCustomToolBar.h"
#include "docking/QVTFrameWnd.h"
#include "docking/QVTMenuBar.h"
#include "docking/QVTMenuBarFeature.h"
#include "docking/QVTToolBarDrawingData.h"
#include "platform/afx/Menu.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"

namespace docking {

using namespace ui;
using namespace afx;

namespace {

QVTMenuBar* AsMenuBar(CWnd* wnd) { return wnd ? dynamic_cast<QVTMenuBar*>(wnd) : nullptr; }

HMENU LoadMenuCopy(UINT menu_id) { return FindMenuResource(menu_id) ? LoadMenu(menu_id) : nullptr; }

}  // namespace

BOOL QVTFrameWnd::LoadFrame(UINT resource_id, DWORD style, CWnd* parent, CCreateContext* context) {
  m_nIDHelp = resource_id;
  m_nMenuBarMenuId = resource_id;
  std::string text;
  LoadStringResource(resource_id, text);
  m_strTitle = text.substr(0, text.find('\n'));
  // A menu bar stands in for the window menu: the window gets none.
  const HMENU window_menu = m_pMenuBar ? nullptr : LoadMenuCopy(resource_id);
  if (!CreateEx(0, nullptr, m_strTitle.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0,
                parent ? parent->m_hWnd : nullptr, window_menu, context)) {
    if (window_menu) DestroyMenu(window_menu);
    return FALSE;
  }
  m_hMenuDefault = window_menu;
  if (m_pMenuBar) {
    HMENU& copy = m_menuBarMenus[resource_id];
    if (!copy) copy = LoadMenuCopy(resource_id);
  }
  if (!m_hAccelTable) m_hAccelTable = LoadAccelerators(resource_id);
  // With a context the document's view is made and updated with it; without
  // one nothing else would give the frame's children their first update.
  if (!context) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  return TRUE;
}

BOOL QVTFrameWnd::SwitchMenuBarMenu(UINT menu_id) {
  QVTMenuBar* bar = AsMenuBar(m_pMenuBar);
  if (!bar || menu_id == m_nMenuBarMenuId) return FALSE;
  // A menu the bar cannot show would leave the frame's copy and the bar's
  // titles out of step: the frame keeps the menu it has.
  if (!bar->SwitchMenu(menu_id)) return FALSE;
  m_nMenuBarMenuId = menu_id;
  DestroyMenuBarMenus();
  m_menuBarMenus[menu_id] = LoadMenuCopy(menu_id);
  RecalcLayout(TRUE);
  if (bar->m_hWnd) bar->Invalidate();
  return TRUE;
}

void QVTFrameWnd::DestroyMenuBarMenus() {
  for (const auto& [id, menu] : m_menuBarMenus)
    if (menu) DestroyMenu(menu);
  m_menuBarMenus.clear();
}

QVTBmpMenuPlugIn* QVTFrameWnd::GetBitmapMenuPlugIn() const {
  if (auto* feature = dynamic_cast<QVTMenuBarFeature*>(m_pMenuPlugIn.get())) return &feature->GetBitmapMenus();
  return dynamic_cast<QVTBmpMenuPlugIn*>(m_pMenuPlugIn.get());
}

BOOL QVTFrameWnd::AddMenuToolBarResource(UINT resource, UINT large_resource, BOOL map_colours) {
  QVTBmpMenuPlugIn* plug_in = GetBitmapMenuPlugIn();
  return plug_in ? plug_in->AddToolBarResource(resource, large_resource, map_colours) : FALSE;
}

BOOL QVTFrameWnd::AddMenuBitmap(UINT resource, UINT large_resource, const UINT* ids, int count, BOOL map_colours) {
  QVTBmpMenuPlugIn* plug_in = GetBitmapMenuPlugIn();
  return plug_in ? plug_in->AddBitmap(resource, large_resource, ids, count, map_colours) : FALSE;
}

BOOL QVTFrameWnd::AddMenuBitmapHandles(HBITMAP normal, HBITMAP large, const UINT* ids, int count) {
  QVTBmpMenuPlugIn* plug_in = GetBitmapMenuPlugIn();
  return plug_in ? plug_in->AddBitmapHandles(normal, large, ids, count) : FALSE;
}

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
