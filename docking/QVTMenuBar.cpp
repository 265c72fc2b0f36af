/*
 * Presents a frame's menus as a toolbar whose buttons are the top-level popups of loaded menu
 * resources. LoadMenus turns each menu's popups into ButtonDefs with consecutive command ids from
 * kFirstCommand and one bit per menu. CreateButton builds menu buttons from those defs, and
 * SetMenuMask and SwitchMenu hide every title whose menu bit is outside the mask. Drops, closes
 * and keyboard-mode changes leave the bar only as WM_NOTIFY records sent to the docking frame, or
 * the parent frame if there is none. Horizontal layouts widen to the screen when the bar is full
 * width, and a settings change rebuilds the menu font and button sizes.
 */
#include "docking/QVTMenuBar.h"

#include <algorithm>
#include <cctype>

#include "docking/QVTControlBarInfo.h"
#include "docking/QVTCustomToolBarInfoEx.h"
#include "docking/QVTDocTemplateUtils.h"
#include "docking/QVTFrameWnd.h"
#include "docking/QVTMenuBarFeature.h"
#include "docking/QVTToolBarManager.h"
#include "platform/afx/ControlBarStyles.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageMap.h"
#include "platform/ui/GdiObjects.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SystemMetrics.h"

namespace docking {

IMPLEMENT_DYNAMIC(QVTMenuBar, QVTCustomToolBar)

BEGIN_MESSAGE_MAP(QVTMenuBar, QVTCustomToolBar)
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_MESSAGE(ui::WM_SETTINGCHANGE, OnSettingChange)
END_MESSAGE_MAP()

SIZE QVTMenuBar::FullWidth(SIZE size, bool horizontal) const {
  if (m_bFullWidth && horizontal) size.cx = ui::GetSystemMetrics(ui::SM_CXSCREEN);
  return size;
}

SIZE QVTMenuBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
  return FullWidth(QVTCustomToolBar::CalcFixedLayout(stretch, horizontal), horizontal != FALSE);
}

SIZE QVTMenuBar::CalcDynamicLayout(int length, DWORD mode) {
  return FullWidth(QVTCustomToolBar::CalcDynamicLayout(length, mode), (mode & afx::LM_HORZ) != 0);
}

SIZE QVTMenuBar::CalcLayout(int length, DWORD mode) {
  return FullWidth(QVTCustomToolBar::CalcLayout(length, mode), (mode & afx::LM_HORZ) != 0);
}

// A HitTest below 0 means no button was hit. Only in that case, and only when full width, does the
// window's default handling run instead of the toolbar's.
void QVTMenuBar::OnLButtonDown(UINT flags, POINT point) {
  if (m_bFullWidth && HitTest(point) < 0) Default();
  else QVTCustomToolBar::OnLButtonDown(flags, point);
}

void QVTMenuBar::OnLButtonDblClk(UINT flags, POINT point) {
  if (m_bFullWidth && HitTest(point) < 0) Default();
  else QVTCustomToolBar::OnLButtonDblClk(flags, point);
}

QVTMenuBar::QVTMenuBar() {
  // The frame finds the feature that runs the bar's menu loop by its class
  // name: whatever program has a menu bar must have the feature built in.
  (void)RUNTIME_CLASS(QVTMenuBarFeature);
  CreateMenuFont();
}

QVTMenuBar::~QVTMenuBar() {
  if (m_hMenuFont) ui::DeleteObject(m_hMenuFont);
}

// If either call fails, the current font stays in use. The old font is deleted only after the new
// one exists. m_hFont shares the same handle.
void QVTMenuBar::CreateMenuFont() {
  ui::NONCLIENTMETRICS metrics;
  HFONT font = nullptr;
  if (ui::SystemParametersInfo(ui::SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    font = ui::CreateFontIndirect(&metrics.lfMenuFont);
  if (!font) return;
  if (m_hMenuFont) ui::DeleteObject(m_hMenuFont);
  m_hMenuFont = font;
  m_hFont = font;  // the titles are measured and drawn in it
}

BOOL QVTMenuBar::CreateEx(DWORD ex_style, CWnd* parent, DWORD style, UINT id, const char* title) {
  // Docked along the top or bottom, the menu takes its row's whole length.
  return QVTCustomToolBar::CreateEx(ex_style | QVT_TBSTYLE_STRETCH, parent, style | afx::CBRS_HIDE_INPLACE, id, title);
}

// State is cleared and buttons removed before any check, so a failed call leaves an empty bar.
// Command ids run on across menus: two menus with 3 and 2 popups get kFirstCommand to
// kFirstCommand+4, with bits 1 and 2. Items without MF_POPUP are skipped, but popupIndex is the
// item's position among all items. A repeated menu id maps to its later bit, while its earlier
// titles keep the earlier bit.
BOOL QVTMenuBar::LoadMenus(const std::vector<UINT>& menu_ids) {
  m_defs.clear();
  m_menuMap.clear();
  RemoveAllButtons();
  // Each menu needs a bit of its own: a 33rd would share none.
  if (menu_ids.empty() || menu_ids.size() > static_cast<std::size_t>(kMaxMenus)) return FALSE;
  std::vector<ButtonDef> defs;
  std::map<UINT, DWORD> map;
  DWORD bit = 1;
  UINT command = kFirstCommand;
  for (UINT menu_id : menu_ids) {
    const std::vector<ui::MenuItemTemplate>* items = ui::FindMenuResource(menu_id);
    if (!items) return FALSE;
    for (std::size_t i = 0; i < items->size(); ++i) {
      if (!((*items)[i].flags & ui::MF_POPUP)) continue;
      defs.push_back(ButtonDef{command++, kButtonStyle, menu_id, static_cast<int>(i), (*items)[i].text, bit});
    }
    map[menu_id] = bit;
    bit <<= 1;
  }
  if (defs.empty()) return FALSE;
  m_defs = std::move(defs);
  m_menuMap = std::move(map);
  m_dwMenuMask = 0xFFFFFFFF;
  ResetButtons(TRUE);
  return TRUE;
}

// Ids not among the defs are made by the base toolbar. The owner defaults to this bar and sets the
// new button's orientation.
QVTStdBtn* QVTMenuBar::CreateButton(UINT id, QVTCustomToolBar* owner) {
  const auto def = std::find_if(m_defs.begin(), m_defs.end(), [id](const ButtonDef& d) { return d.commandId == id; });
  if (def == m_defs.end()) return QVTCustomToolBar::CreateButton(id, owner);
  if (!owner) owner = this;
  auto* button = new QVTTBMenuBtn;
  button->m_nID = id;
  button->m_dwStyle = def->style;
  const QVTMenuBtnData data{def->title.c_str(), def->menuId, def->popupIndex};
  button->Attach(owner, &data);
  button->SetOrientation(owner->GetOrientationMode());
  return button;
}

// Every rebuild reapplies the current mask, so titles of menus not shown come back hidden.
BOOL QVTMenuBar::SetButtons(const UINT* ids, int count) {
  const BOOL set = QVTCustomToolBar::SetButtons(ids, count);
  SetMenuMask(m_dwMenuMask, FALSE);
  return set;
}

void QVTMenuBar::SetBarInfoExHook(const QVTControlBarInfo& info) {
  const auto* extension = dynamic_cast<const QVTCustomToolBarInfoEx*>(info.m_pInfoEx.get());
  // An empty saved title leaves the window text unchanged.
  if (extension && !extension->title.empty()) SetWindowText(extension->title);
  ResetButtons(TRUE);
}

// Tracking ends first because the tracked buttons are about to be replaced. Ids are passed in def
// order, so the titles always come back in load order.
void QVTMenuBar::ResetButtons(BOOL no_layout) {
  EndMenuTracking();
  std::vector<UINT> ids;
  for (const ButtonDef& def : m_defs) ids.push_back(def.commandId);
  SetButtons(ids.data(), static_cast<int>(ids.size()));
  if (no_layout || !m_hWnd) return;
  if (CFrameWnd* frame = GetDockingFrame()) frame->RecalcLayout(TRUE);
  Invalidate();
}

// A button with no def keeps its hidden state. The MDI bar's extra buttons, with id 0x80000000,
// one below kFirstCommand, are such buttons. The redraw lays out the parent frame, not the docking
// frame.
void QVTMenuBar::SetMenuMask(DWORD mask, BOOL redraw) {
  m_dwMenuMask = mask;
  for (int i = 0; i < GetButtonCount(); ++i) {
    const UINT id = GetButtonID(i);
    const auto def = std::find_if(m_defs.begin(), m_defs.end(), [id](const ButtonDef& d) { return d.commandId == id; });
    if (def != m_defs.end()) HideButton(i, (def->menuBit & mask) ? FALSE : TRUE);
  }
  if (!redraw || !m_hWnd) return;
  if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout(TRUE);
  Invalidate();
  ui::UpdateWindow(m_hWnd);
}

// An unknown id returns FALSE before anything changes. For kFloatingChildMenu, m_nCurrentMenuId
// records that id itself, not the menu that stood in for it.
BOOL QVTMenuBar::SwitchMenu(UINT menu_id) {
  auto found = m_menuMap.find(menu_id);
  // The frames of bars floating in an MDI client have no menu of their
  // own: the main window's stands for theirs.
  if (found == m_menuMap.end() && menu_id == kFloatingChildMenu)
    found = m_menuMap.find(m_nMainMenuId ? m_nMainMenuId : QVTDocTemplateUtils::GetMainFrameResourceId());
  if (found == m_menuMap.end()) return FALSE;
  EndMenuTracking();
  SetMenuMask(found->second, FALSE);
  m_nCurrentMenuId = menu_id;
  return TRUE;
}

// Key and mnemonic are compared in upper case. A key of 0 matches nothing, and only menu buttons
// are examined.
int QVTMenuBar::FindMnemonic(char key) const {
  const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
  if (!wanted) return -1;
  for (int i = 0; i < GetButtonCount(); ++i) {
    if (!IsMenuButton(i)) continue;
    if (static_cast<const QVTTBMenuBtn*>(GetButton(i))->GetMnemonic() == wanted) return i;
  }
  return -1;
}

// idFrom is 0 while there is no window. The record lives on the stack, and SendMessage returns
// only after the frame has handled it.
void QVTMenuBar::Notify(int code, int index, UINT menu_id, int popup_index, HWND system_menu_owner) {
  QVTMenuBarNotify record;
  record.hwndFrom = m_hWnd;
  record.idFrom = m_hWnd ? static_cast<UINT_PTR>(GetDlgCtrlID()) : 0;
  record.code = code;
  record.commandId = GetButtonID(index);
  record.buttonIndex = index;
  record.menuId = menu_id;
  record.popupIndex = popup_index;
  record.systemMenuOwner = system_menu_owner;
  CWnd* target = GetDockingFrame();
  if (!target) target = GetParentFrame();
  if (target) target->SendMessage(ui::WM_NOTIFY, record.idFrom, reinterpret_cast<ui::LPARAM>(&record));
}

// The tracked index is -1, so no title looks pressed while the system menu is open. A null owner
// means the frame's own system menu.
void QVTMenuBar::DropSystemMenu() {
  EndMenuTracking();
  m_nTracked = -1;
  Notify(QVTN_DROPMENU, -1, 0, -1);
}

// Acts only in keyboard mode. Non-menu buttons and the title already tracked are ignored.
void QVTMenuBar::HotTrackAt(POINT client) {
  if (!m_bMenuTracking) return;
  const int index = HitTest(client);
  if (index >= 0 && index != m_nTracked && IsMenuButton(index)) SetTrackedButton(index);
}

// While keyboard tracking continues, the tracked index stays so the hot title remains. The current
// press is always cleared.
void QVTMenuBar::ResetPressed() {
  for (int i = 0; i < GetButtonCount(); ++i) {
    QVTStdBtn* button = GetButton(i);
    if (!(button->m_dwStyle & kTBPressed)) continue;
    button->m_dwStyle &= ~kTBPressed;
    button->Invalidate();
  }
  if (!m_bMenuTracking) m_nTracked = -1;
  m_nCurrent = -1;
}

// When GetButton yields no button, only the index is recorded.
void QVTMenuBar::MarkDropped(int index) {
  m_nTracked = index;
  QVTStdBtn* button = GetButton(index);
  if (!button) return;
  button->m_dwStyle |= kTBPressed;
  button->Invalidate();
}

// Only the change into floating sets the flag. If the floating frame is not ready yet,
// RemoveFloatingCloseBox returns and is retried from DelayShow or OnBarEndFloat.
void QVTMenuBar::OnBarStyleChange(DWORD old_style, DWORD new_style) {
  QVTCustomToolBar::OnBarStyleChange(old_style, new_style);
  if (!(old_style & afx::CBRS_FLOATING) && (new_style & afx::CBRS_FLOATING)) {
    m_bFloatingStyle = TRUE;
    RemoveFloatingCloseBox();
  }
}

// The flag stays set until a floating frame distinct from the docking frame is found, so early
// calls have no effect and the work is done once. SWP_FRAMECHANGED makes the frame redraw its
// non-client area without the close box.
void QVTMenuBar::RemoveFloatingCloseBox() {
  if (!m_bFloatingStyle || !m_hWnd) return;
  CFrameWnd* floating = GetParentFrame();
  if (!floating || floating == GetDockingFrame()) return;  // not in its floating frame yet
  m_bFloatingStyle = FALSE;
  floating->ModifyStyle(ui::WS_SYSMENU, 0, 0);
  ui::SetWindowPos(floating->m_hWnd, nullptr, 0, 0, 0, 0,
                   ui::SWP_FRAMECHANGED | ui::SWP_NOMOVE | ui::SWP_NOSIZE | ui::SWP_NOZORDER | ui::SWP_NOACTIVATE);
}

// The skip consumes exactly one hide. A show is never skipped and leaves the flag set.
void QVTMenuBar::DelayShow(BOOL show) {
  if (m_bSkipDelayShow && !show) {
    m_bSkipDelayShow = FALSE;
    return;
  }
  QVTCustomToolBar::DelayShow(show);
  if (show) RemoveFloatingCloseBox();
}

void QVTMenuBar::OnTimer(UINT_PTR id) {
  // The keyboard's hot title is not the mouse's to take away.
  if (id == kHotTimer && m_bMenuTracking) return;
  QVTCustomToolBar::OnTimer(id);
}

// The order matters: the font first, then button sizes measured in it, then the frame's layout.
LRESULT QVTMenuBar::OnSettingChange(ui::WPARAM, ui::LPARAM) {
  CreateMenuFont();
  RecalcButtonSizes();
  if (CFrameWnd* frame = GetDockingFrame()) frame->RecalcLayout(TRUE);
  if (m_hWnd) Invalidate();
  return 0;
}

// The manager receives the def ids even when LoadMenus failed, in which case the list is empty.
// Without a menu bar, the manager is left untouched.
BOOL LoadMenuBarMenus(QVTToolBarManager* manager, const std::vector<UINT>& menu_ids) {
  auto* frame = manager ? dynamic_cast<QVTFrameWnd*>(manager->GetFrameWnd()) : nullptr;
  auto* bar = frame ? dynamic_cast<QVTMenuBar*>(frame->GetMenuBar()) : nullptr;
  if (!bar) return FALSE;
  const BOOL loaded = bar->LoadMenus(menu_ids);
  std::vector<UINT> ids;
  for (const QVTMenuBar::ButtonDef& def : bar->GetButtonDefs()) ids.push_back(def.commandId);
  manager->SetMenuBarButtons(static_cast<int>(ids.size()), ids.data());
  return loaded;
}

}  // namespace docking
