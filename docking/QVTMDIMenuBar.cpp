/*
 * Extends the menu bar so that, while the active MDI child is maximised and has a system menu, two
 * buttons owned by the bar stand in for the child's hidden caption: the icon at index 0 and the
 * caption buttons at the last index. UpdateCaptionButtons decides whether they show from the
 * child's state. The overridden list edits put them back at the ends after each rebuild or insert,
 * using PutIn and TakeOut, which lend them to the list without letting it delete them. The hot,
 * current and tracked indexes are shifted on every insert, removal and move so they keep naming
 * the same buttons. Clicks on either button are handled here before the base bar sees them.
 */
#include "docking/QVTMDIMenuBar.h"

#include <algorithm>
#include <cstdlib>

#include "docking/QVTControlBarInfo.h"
#include "docking/QVTCustomToolBarInfoEx.h"
#include "platform/afx/ControlBarStyles.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/MDIFrameWnd.h"
#include "platform/afx/MessageMap.h"
#include "platform/ui/GdiObjects.h"
#include "platform/ui/ImageResources.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/NonClient.h"

namespace docking {

IMPLEMENT_DYNCREATE(QVTMDIMenuBar, QVTMenuBar)

BEGIN_MESSAGE_MAP(QVTMDIMenuBar, QVTMenuBar)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()


namespace {

// The child's small icon, else its big one, else the icon its class
// would give it (our window classes carry none: the application's).
HICON ChildIcon(HWND child) {
  for (const ui::WPARAM which : {ui::ICON_SMALL, ui::ICON_BIG})
    if (auto icon = reinterpret_cast<HICON>(ui::SendMessage(child, ui::WM_GETICON, which, 0))) return icon;
  return ui::LoadIcon(ui::IDI_APPLICATION);
}

bool IsHidden(const QVTStdBtn& button) { return (button.m_dwStyle & kTBHidden) != 0; }

}  // namespace

// Runs before the base class destroys its list, so neither member is still held there when the
// list's owning pointers go.
QVTMDIMenuBar::~QVTMDIMenuBar() {
  // The list deletes what it holds; the two buttons are members.
  TakeOutCaptionButtons();
}

// Prefers the docking frame. A bar that has a window but no docking frame falls back to its
// top-level parent. The result is null when MDIGetActiveOf yields no child.
HWND QVTMDIMenuBar::GetActiveChildWindow() const {
  const afx::CWnd* frame = GetDockingFrame();
  if (!frame && m_hWnd) frame = GetTopLevelParent();
  afx::CMDIChildWnd* child = afx::MDIGetActiveOf(frame);
  return child ? child->m_hWnd : nullptr;
}

// A button in the list is hidden through the list, so its redraw follows. One out of the list
// (index -1) only has its hidden bit set or cleared, and PutIn carries that bit back in with it.
void QVTMDIMenuBar::ShowExtraButton(QVTStdBtn& button, BOOL show) {
  const int index = ButtonToIndex(&button);
  if (index >= 0) {
    HideButton(index, show ? FALSE : TRUE);
    InvalidateButton(index);
  } else {
    button.m_dwStyle = show ? (button.m_dwStyle & ~kTBHidden) : (button.m_dwStyle | kTBHidden);
  }
}

// The buttons are visible only for an active, zoomed child with WS_SYSMENU and suppress FALSE.
// Otherwise both are hidden, and changed is TRUE only if either was visible before. On a visible
// pass the icon's image is refreshed without counting as a change. The caption buttons count as
// changed when they were hidden or when SetChildStyles returns TRUE.
BOOL QVTMDIMenuBar::UpdateCaptionButtons(BOOL suppress) {
  const HWND child = GetActiveChildWindow();
  const auto style = child ? static_cast<DWORD>(ui::GetWindowLongPtr(child, ui::GWL_STYLE)) : DWORD{0};
  BOOL changed = FALSE;
  if (child && ui::IsZoomed(child) && (style & ui::WS_SYSMENU) && !suppress) {
    if (IsHidden(m_btnIcon)) {
      ShowExtraButton(m_btnIcon, TRUE);
      changed = TRUE;
    }
    if (m_btnIcon.SetIcon(ChildIcon(child))) m_btnIcon.Invalidate();
    const BOOL new_styles = m_btnCaption.SetChildStyles(style);
    if (IsHidden(m_btnCaption) || new_styles) {
      ShowExtraButton(m_btnCaption, TRUE);
      m_btnCaption.Invalidate();
      changed = TRUE;
    }
  } else if (!IsHidden(m_btnIcon) || !IsHidden(m_btnCaption)) {
    ShowExtraButton(m_btnIcon, FALSE);
    ShowExtraButton(m_btnCaption, FALSE);
    changed = TRUE;
  }
  return changed;
}

BOOL QVTMDIMenuBar::SwitchMenuAndUpdate(DWORD menu_mask) {
  SetMenuMask(menu_mask, FALSE);
  return UpdateCaptionButtons(FALSE);
}

// Both buttons are taken out first, so a repeated call never inserts a member twice. Both get
// kCaptionButtonId, which is how GetBarInfoExHook keeps them out of saved layouts.
void QVTMDIMenuBar::InsertCaptionButtons() {
  TakeOutCaptionButtons();
  m_btnCaption.m_nID = kCaptionButtonId;
  m_btnCaption.m_dwStyle = kButtonStyle;
  PutIn(&m_btnCaption, GetButtonCount());
  m_btnIcon.m_nID = kCaptionButtonId;
  m_btnIcon.m_dwStyle = kButtonStyle;
  PutIn(&m_btnIcon, 0);
  UpdateCaptionButtons(FALSE);
}

// The index is clamped to 0..count, so a past-the-end index appends. The list's owning pointer
// takes the member's address, and TakeOut must release it before the list erases it. Indexes at or
// after the insertion point move up by one: with m_nHot 2 and index 0, m_nHot becomes 3. A -1 is
// never >= index, so "none" stays none. The stale flags force each orientation's layout to be
// recomputed.
void QVTMDIMenuBar::PutIn(QVTStdBtn* button, int index) {
  index = std::clamp(index, 0, GetButtonCount());
  button->Attach(this, nullptr);
  button->SetOrientation(m_dwOrientation);
  buttons_.insert(buttons_.begin() + index, std::unique_ptr<QVTStdBtn>(button));
  for (int* held : {&m_nHot, &m_nCurrent, &m_nTracked})
    if (*held >= index) ++*held;
  m_bStaleHorz = m_bStaleVert = m_bStaleFloat = TRUE;
}

// A button not in the list returns at once. An index naming the removed button becomes -1, and
// later ones drop by one: removing index 0 turns m_nCurrent 3 into 2. Once no button is hot, the
// hot timer is stopped while the window exists.
void QVTMDIMenuBar::TakeOut(const QVTStdBtn* button) {
  const int index = ButtonToIndex(button);
  if (index < 0) return;
  (void)buttons_[static_cast<std::size_t>(index)].release();  // a member: not the list's to delete
  buttons_.erase(buttons_.begin() + index);
  for (int* held : {&m_nHot, &m_nCurrent, &m_nTracked}) {
    if (*held == index) *held = -1;
    else if (*held > index) --*held;
  }
  if (m_nHot < 0 && m_hWnd) KillTimer(kHotTimer);
  m_bStaleHorz = m_bStaleVert = m_bStaleFloat = TRUE;
}

void QVTMDIMenuBar::TakeOutCaptionButtons() {
  TakeOut(&m_btnIcon);
  TakeOut(&m_btnCaption);
}

// The indexes are not bounds-checked; callers pass positions taken from ButtonToIndex and
// GetButtonCount. Indexes between the two positions shift one step toward the gap. For a move from
// 3 to 0, index 1 becomes 2, index 3 becomes 0, and index 4 is unchanged.
void QVTMDIMenuBar::MoveButton(int from, int to) {
  std::unique_ptr<QVTStdBtn> held = std::move(buttons_[static_cast<std::size_t>(from)]);
  buttons_.erase(buttons_.begin() + from);
  buttons_.insert(buttons_.begin() + to, std::move(held));
  for (int* index : {&m_nHot, &m_nCurrent, &m_nTracked}) {
    if (*index == from) *index = to;
    else if (from < to && *index > from && *index <= to) --*index;
    else if (from > to && *index >= to && *index < from) ++*index;
  }
  m_bStaleHorz = m_bStaleVert = m_bStaleFloat = TRUE;
}

// An icon already at 0, or absent, is left alone, and so is a caption already last or absent. The
// caption's index is looked up after the icon's move, so that move cannot mislead it. The count is
// unchanged by a move, so the last position stays the same.
BOOL QVTMDIMenuBar::KeepExtraButtonsAtTheEnds() {
  BOOL moved = FALSE;
  if (const int icon = ButtonToIndex(&m_btnIcon); icon > 0) {
    MoveButton(icon, 0);
    moved = TRUE;
  }
  if (const int caption = ButtonToIndex(&m_btnCaption); caption >= 0 && caption != GetButtonCount() - 1) {
    MoveButton(caption, GetButtonCount() - 1);
    moved = TRUE;
  }
  return moved;
}

// The base rebuild reapplies the menu mask first. The extra buttons are then put back at the ends
// of the new list and shown or hidden for the current child.
BOOL QVTMDIMenuBar::SetButtons(const UINT* ids, int count) {
  const BOOL set = QVTMenuBar::SetButtons(ids, count);
  InsertCaptionButtons();
  return set;
}

// The base call is always told not to lay out, because the extra buttons must be back at the ends
// first. Only then is the frame laid out, if the caller asked for it and the window exists.
void QVTMDIMenuBar::InsertButton(int index, UINT id, BOOL separator, BOOL no_recalc) {
  QVTMenuBar::InsertButton(index, id, separator, TRUE);
  KeepExtraButtonsAtTheEnds();
  if (no_recalc || !m_hWnd) return;
  if (CFrameWnd* frame = GetDockingFrame()) frame->RecalcLayout(TRUE);
  Invalidate();
  ui::UpdateWindow(m_hWnd);
}

// Ordinary buttons go to the base bar. The return value reports whether any buttons remain.
BOOL QVTMDIMenuBar::RemoveButton(int index, BOOL no_recalc) {
  QVTStdBtn* button = GetButton(index);
  if (!button || !IsExtraButton(button)) return QVTMenuBar::RemoveButton(index, no_recalc);
  // Taken out, never deleted: it comes back with the next button list.
  TakeOut(button);
  if (!no_recalc && m_hWnd) {
    if (CFrameWnd* frame = GetDockingFrame()) frame->RecalcLayout(TRUE);
    Invalidate();
  }
  return GetButtonCount() > 0;
}

void QVTMDIMenuBar::RemoveAllButtons() {
  TakeOutCaptionButtons();
  QVTMenuBar::RemoveAllButtons();
}

// The filter is by command id, and both extra buttons share kCaptionButtonId, so one pass drops
// both.
void QVTMDIMenuBar::GetBarInfoExHook(QVTControlBarInfo* info) {
  QVTMenuBar::GetBarInfoExHook(info);
  auto* extension = info ? dynamic_cast<QVTCustomToolBarInfoEx*>(info->m_pInfoEx.get()) : nullptr;
  if (!extension) return;
  std::erase_if(extension->buttons, [](const QVTBtnInfo& button) { return button.id == kCaptionButtonId; });
}

// lfHeight may be negative (character height) or positive (cell height), so its magnitude is used:
// a height of -15 gives 27. Without a menu font the stock system font is used. If GetObject fails,
// the base height is returned.
int QVTMDIMenuBar::GetButtonHeight() const {
  HFONT font = GetMenuFont();
  if (!font) font = static_cast<HFONT>(ui::GetStockObject(ui::SYSTEM_FONT));
  ui::LOGFONT logfont{};
  if (!font || !ui::GetObject(font, sizeof logfont, &logfont)) return QVTMenuBar::GetButtonHeight();
  return std::abs(static_cast<int>(logfont.lfHeight)) + 12;
}

// The base places the buttons first. The caption buttons are pushed right only when docked
// horizontally on a stretched row, or when the bar is full width in a horizontal layout.
SIZE QVTMDIMenuBar::CalcLayout(int length, DWORD mode) {
  const SIZE size = QVTMenuBar::CalcLayout(length, mode);
  const bool along_row = (mode & afx::LM_HORZDOCK) && (GetBarStyleEx() & QVT_TBSTYLE_STRETCH);
  if (along_row || (m_bFullWidth && (mode & afx::LM_HORZ))) PinCaptionButtonsRight(size.cx);
  return size;
}

// Acts only when the caption buttons are the last button and visible. For a bar 400 long and
// caption buttons 60 wide, x is 338, and they move there only if they now sit left of 338.
void QVTMDIMenuBar::PinCaptionButtonsRight(int bar_length) {
  if (GetButtonCount() == 0 || GetButton(GetButtonCount() - 1) != &m_btnCaption || IsHidden(m_btnCaption)) return;
  const int x = bar_length - m_btnCaption.m_cx - 2;
  // Only ever further right: on a row too short the buttons stay where they fit.
  if (x > m_btnCaption.m_x) m_btnCaption.SetPos(x, m_btnCaption.m_y);
}

// With no active child, or the icon out of the list, there is nothing to drop, so the pressed
// looks are cleared. Otherwise open tracking ends, the icon becomes the tracked button, and the
// notification names the child as the system-menu owner, with menu id 0 and popup -1.
void QVTMDIMenuBar::DropChildSystemMenu() {
  const HWND child = GetActiveChildWindow();
  const int index = ButtonToIndex(&m_btnIcon);
  if (!child || index < 0) {
    ResetPressed();
    return;
  }
  EndMenuTracking();
  m_nTracked = index;
  Notify(QVTN_DROPMENU, index, 0, -1, child);
}

// Only a press that the caption buttons accept at this point takes effect. The bar then records it
// as current, clears the hot button, repaints at once and captures the mouse, so the release still
// reaches the bar outside it.
void QVTMDIMenuBar::PressCaptionButtons(int index, POINT point) {
  if (!m_btnCaption.OnPress(point)) return;
  m_nCurrent = index;
  SetHot(-1);
  ui::UpdateWindow(m_hWnd);
  ui::SetCapture(m_hWnd);
}

// The time is kept at 1 or more, so 0 still means "no press". GetPressTime reports it only while
// this handler runs. A press on the caption buttons in customize mode, or while a command is being
// sent, goes to the base bar.
void QVTMDIMenuBar::OnLButtonDown(UINT flags, POINT point) {
  m_dwPressTime = std::max<DWORD>(ui::GetMessageTime(), 1);
  const int index = HitTest(point);
  if (GetButton(index) == &m_btnCaption && !IsCustomizeMode() && !IsSendingCommand()) PressCaptionButtons(index, point);
  else QVTMenuBar::OnLButtonDown(flags, point);
  m_dwPressTime = 0;
}

// A double click on the caption buttons counts as a second press. On the icon, when the child has
// no system menu or no default item (-1), it falls through to the base handler.
void QVTMDIMenuBar::OnLButtonDblClk(UINT flags, POINT point) {
  const int index = HitTest(point);
  const QVTStdBtn* button = GetButton(index);
  if (button == &m_btnCaption && !IsCustomizeMode()) {
    PressCaptionButtons(index, point);
    return;
  }
  if (button == &m_btnIcon && !IsCustomizeMode()) {
    // A double click on the icon runs the child's default system command
    // (Close), as one on a window's own icon does.
    const HWND child = GetActiveChildWindow();
    const HMENU menu = child ? ui::GetSystemMenu(child, FALSE) : nullptr;
    const UINT command = menu ? ui::GetMenuDefaultItem(menu, FALSE, 0) : static_cast<UINT>(-1);
    if (command != static_cast<UINT>(-1)) {
      ui::SendMessage(child, ui::WM_SYSCOMMAND, command, 0);
      return;
    }
  }
  QVTMenuBar::OnLButtonDblClk(flags, point);
}

// The caption part gives its own tip only when tooltips are on, the bar is not customizing, the
// caption buttons are visible, the point is inside them and the part reports a nonzero code.
// Otherwise the base bar's tip handling runs. A tool already tracked is not restarted, so moving
// within one part keeps its tip.
void QVTMDIMenuBar::UpdateToolTip(UINT flags, POINT point) {
  const RECT caption = m_btnCaption.GetRect();
  const bool on_caption = (m_dwStyle & afx::CBRS_TOOLTIPS) && !IsCustomizeMode() && !IsHidden(m_btnCaption) &&
                          ui::PtInRect(&caption, point);
  const int code = on_caption ? m_btnCaption.ToolTipCode(point) : 0;
  if (code == 0) {
    QVTMenuBar::UpdateToolTip(flags, point);
    return;
  }
  const UINT tool = static_cast<UINT>(code);
  if (m_buttonTip.Tracks(tool)) return;
  m_buttonTip.Track(*this, tool, CaptionPartTip(tool), caption, flags, point);
}

// Codes other than the three listed give an empty string.
std::string QVTMDIMenuBar::CaptionPartTip(UINT code) {
  switch (code) {
    case 8: return "Minimize";
    case 9: return "Restore";
    case 20: return "Close";
    default: return {};
  }
}

}  // namespace docking
