/*
 * Lays out, draws and tracks the three caption parts of a maximised MDI child as a single button
 * on the bar. The child's caption style bits decide which parts can be used. PartRect places the
 * parts from the button's position, and HitTestPart answers tool tips, presses and tracking alike.
 * A press records the part, and tracking shows it pushed only while the pointer stays on it. A
 * release on that same part posts the part's system command to the bar's active child.
 */
#include "docking/QVTBtnCaption.h"

#include "docking/QVTCustomToolBar.h"
#include "docking/QVTMDIMenuBar.h"
#include "platform/afx/Dc.h"
#include "platform/ui/Frames.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowStyles.h"

namespace docking {

// Each part is the system caption button size, less 2 pixels across and 4 down.
QVTBtnCaption::QVTBtnCaption()
    : m_cxPart(ui::GetSystemMetrics(ui::SM_CXSIZE) - 2), m_cyPart(ui::GetSystemMetrics(ui::SM_CYSIZE) - 4) {
  m_nType = kType;
}

BOOL QVTBtnCaption::SetChildStyles(DWORD styles) {
  // Other style bits are dropped first, so a change in any of them returns FALSE and leaves the
  // shown styles alone.
  styles &= kCaptionStyles;
  if (styles == m_dwChildStyles) return FALSE;
  m_dwChildStyles = styles;
  return TRUE;
}

void QVTBtnCaption::RecalcSize() {
  // Three parts side by side, the close part set 2 pixels apart.
  m_cx = 3 * m_cxPart + 2;
  m_cy = m_cyPart;
  if (m_pBar) m_pBar->RaiseLargestButton(m_cx, m_cy);
}

RECT QVTBtnCaption::PartRect(int part) const {
  // Example: m_x 100 and m_cxPart 16 give minimise 100..116, restore 116..132 and close 134..150,
  // leaving a 2-pixel gap that hits no part.
  const int left = m_x + part * m_cxPart + (part == kClose ? 2 : 0);
  return RECT{left, m_y, left + m_cxPart, m_y + m_cyPart};
}

BOOL QVTBtnCaption::PartUsable(int part) const {
  // Without a system menu no part works, Close included.
  if (!(m_dwChildStyles & ui::WS_SYSMENU)) return FALSE;
  // Minimise and Restore go together, both on the minimise box: a child
  // made without one keeps its maximised place until it is closed or
  // restored through its system menu.
  switch (part) {
    case kMinimize:
    case kRestore: return (m_dwChildStyles & ui::WS_MINIMIZEBOX) != 0;
    case kClose: return TRUE;
    default: return FALSE;
  }
}

int QVTBtnCaption::HitTestPart(POINT point) const {
  for (int part = kMinimize; part <= kClose; ++part) {
    const RECT rect = PartRect(part);
    // The first rectangle holding the point decides, so a disabled part answers kNoPart rather
    // than letting a later part answer.
    if (ui::PtInRect(&rect, point)) return PartUsable(part) ? part : kNoPart;
  }
  return kNoPart;
}

int QVTBtnCaption::ToolTipCode(POINT point) const {
  switch (HitTestPart(point)) {
    case kMinimize: return 8;
    case kRestore: return 9;
    case kClose: return 20;
    default: return 0;
  }
}

int QVTBtnCaption::OnToolHitTest(POINT point, ui::TOOLINFO* info) const {
  QVTStdBtn::OnToolHitTest(point, info);
  return ToolTipCode(point);
}

WPARAM QVTBtnCaption::PartCommand(int part) {
  switch (part) {
    case kMinimize: return ui::SC_MINIMIZE;
    case kRestore: return ui::SC_RESTORE;
    case kClose: return ui::SC_CLOSE;
    default: return 0;
  }
}

void QVTBtnCaption::Draw(afx::CDC* dc, QVTButtonDrawContext&) {
  const RECT rect = GetRect();
  if (!m_pBar || !dc->RectVisible(&rect)) return;
  dc->FillSolidRect(&rect, ui::GetSysColor(ui::COLOR_BTNFACE));
  // Without a system menu the button is just a plain face.
  if (!(m_dwChildStyles & ui::WS_SYSMENU)) return;
  const UINT looks[3] = {ui::DFCS_CAPTIONMIN, ui::DFCS_CAPTIONRESTORE, ui::DFCS_CAPTIONCLOSE};
  const bool pressed = (m_dwStyle & kTBPressed) != 0;
  for (int part = kMinimize; part <= kClose; ++part) {
    RECT box = PartRect(part);
    UINT state = looks[part];
    if (!PartUsable(part)) state |= ui::DFCS_INACTIVE;
    // Only the recorded part looks pushed, and only while OnTrack keeps the pressed bit, that is,
    // while the pointer is over it.
    if (pressed && part == m_nPressedPart) state |= ui::DFCS_PUSHED;
    dc->DrawFrameControl(&box, ui::DFC_CAPTION, state);
  }
}

BOOL QVTBtnCaption::OnPress(POINT point) {
  if (m_dwStyle & kTBDisabled) return FALSE;
  const int part = HitTestPart(point);
  if (part == kNoPart) return FALSE;
  m_nPressedPart = part;
  m_dwStyle |= kTBPressed;
  Invalidate();
  return TRUE;
}

void QVTBtnCaption::OnTrack(POINT point) {
  if (m_nPressedPart == kNoPart) return;
  const DWORD before = m_dwStyle;
  // The recorded part stays until release or cancel; only its look follows the pointer.
  if (HitTestPart(point) == m_nPressedPart) m_dwStyle |= kTBPressed;
  else m_dwStyle &= ~kTBPressed;
  // Repaints only when the look changed, not on every move.
  if (before != m_dwStyle) Invalidate();
}

void QVTBtnCaption::Release() {
  m_nPressedPart = kNoPart;
  m_dwStyle &= ~kTBPressed;
  Invalidate();
}

void QVTBtnCaption::OnCancel() { Release(); }

UINT QVTBtnCaption::OnRelease(POINT point) {
  const int part = m_nPressedPart;
  // State is cleared first, so a release off the part, or with no active child, still leaves the
  // button up.
  Release();
  if (part == kNoPart || HitTestPart(point) != part) return 0;
  // Only an MDI menu bar gives the active child; on any other bar the release does nothing.
  auto* bar = dynamic_cast<QVTMDIMenuBar*>(m_pBar);
  const HWND child = bar ? bar->GetActiveChildWindow() : nullptr;
  if (!child || !bar->m_hWnd) return 0;
  // Screen coordinates, each masked to 16 bits, so a negative value does not spill into the other
  // word of the lParam.
  POINT screen = point;
  ui::ClientToScreen(bar->m_hWnd, &screen);
  // Posted: the child may go, and the bar's buttons with it, before the
  // bar is done with this release.
  ui::PostMessage(child, ui::WM_SYSCOMMAND, PartCommand(part), ui::MAKELPARAM(static_cast<unsigned>(screen.x) & 0xFFFF, static_cast<unsigned>(screen.y) & 0xFFFF));
  return 0;
}

}  // namespace docking
