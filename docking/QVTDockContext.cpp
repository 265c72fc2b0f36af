#include "docking/QVTDockContext.h"

#include <algorithm>
#include <cstdlib>

#include "docking/QVTControlBar.h"
#include "docking/QVTControlBarMDIChildWnd.h"
#include "docking/QVTDockBar.h"
#include "docking/QVTFloatPosition.h"
#include "docking/QVTMDIFrameWnd.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MiniDockFrameWnd.h"
#include "platform/ui/NonClient.h"
#include "platform/ui/Resources.h"

namespace docking {

using namespace ui;
using namespace afx;

namespace {

constexpr ui::UINT kPreventDockingPrompt = 20535;

}  // namespace

bool QVTDockContext::MovedPastThreshold() const {
  return std::abs(m_ptLast.x - m_ptStart.x) + std::abs(m_ptLast.y - m_ptStart.y) > kDragThreshold;
}

void QVTDockContext::StartDrag(ui::POINT point) {
  if (ui::GetCapture()) return;
  m_nDropIndex = -1;
  if (afx::CFrameWnd* site = m_pBar->m_pDockSite) {
    std::string prompt;
    if (!ui::LoadStringResource(kPreventDockingPrompt, prompt) || prompt.empty())
      prompt = "Press the Ctrl key to prevent docking.";
    site->SendMessage(afx::WM_SETMESSAGESTRING, 0, reinterpret_cast<ui::LPARAM>(prompt.c_str()));
  }
  CDockContext::StartDrag(point);
}

bool QVTDockContext::MouseIn(const afx::CDockBar* dock_bar) const {
  ui::RECT rect;
  dock_bar->GetWindowRect(&rect);
  return ui::PtInRect(&rect, m_ptLast) != FALSE;
}

ui::DWORD QVTDockContext::FoundByBothRectangles(ui::DWORD sides) const {
  afx::CDockBar* across = nullptr;
  afx::CDockBar* along = nullptr;
  const ui::DWORD found = m_pDockSite->CanDock(m_rectDragVert, sides, &across);
  if (!found || !m_pDockSite->CanDock(m_rectDragHorz, sides, &along)) return 0;
  return across == along ? found : 0;
}

ui::DWORD QVTDockContext::CanDock() {
  if (!m_pDockSite) return 0;
  const ui::DWORD top_bottom = m_dwDockStyle & (afx::CBRS_ALIGN_TOP | afx::CBRS_ALIGN_BOTTOM);
  const ui::DWORD left_right = m_dwDockStyle & (afx::CBRS_ALIGN_LEFT | afx::CBRS_ALIGN_RIGHT);
  if (IsHorizontalNow() && top_bottom)
    if (const ui::DWORD found = m_pDockSite->CanDock(m_rectDragHorz, top_bottom)) return found;
  if (left_right) {
    afx::CDockBar* dock_bar = nullptr;
    const ui::DWORD found = m_pDockSite->CanDock(m_rectDragVert, left_right, &dock_bar);
    if (found && dock_bar && MouseIn(dock_bar)) return found;
  }
  if (m_bFlip) return 0;
  if (top_bottom)
    if (const ui::DWORD found = FoundByBothRectangles(top_bottom)) return found;
  return left_right ? FoundByBothRectangles(left_right) : 0;
}

void QVTDockContext::GetOutline(ui::RECT& rect, ui::SIZE& size, ui::BOOL& dither) {
  // Until the mouse has really moved the outline stays where the bar is.
  const ui::DWORD over = m_dwOverDockStyle;
  if (!MovedPastThreshold() && m_pBar->IsFloating()) m_dwOverDockStyle = 0;
  CDockContext::GetOutline(rect, size, dither);
  m_nDropIndex = -1;
  if (m_dwOverDockStyle != 0) {
    // The drop keeps the whole place; only the outline drawn is one pixel in.
    if (const auto* dock_bar = dynamic_cast<const QVTDockBar*>(GetDockBar(m_dwOverDockStyle))) {
      const QVTDockDragRect::Drop drop = dock_bar->CalcDragRect(m_pBar, rect, m_ptLast);
      m_nDropIndex = drop.index;
      m_rectDrop = drop.rect;
      m_fDropShare = drop.share;
      rect = drop.outline;
    } else {
      rect = QVTDockDragRect::DockedOutline(rect);
    }
  }
  m_dwOverDockStyle = over;
}

void QVTDockContext::EndDrag() {
  if (!MovedPastThreshold()) {
    CancelLoop();
    if (m_pDockSite) m_pDockSite->SendMessage(afx::WM_SETMESSAGESTRING, afx::AFX_IDS_IDLEMESSAGE, 0);
    return;
  }
  // The outline goes first, while the drop it shows still holds: the bar's
  // share changes below, and an outline drawn after that would work the
  // drop out again with it.
  CancelLoop();
  QVTDockBar* pending = nullptr;
  if (m_dwOverDockStyle != 0) {
    if (auto* dock_bar = dynamic_cast<QVTDockBar*>(GetDockBar(m_dwOverDockStyle))) {
      // A floating bar dropped on a row keeps the share it was given there.
      if (m_pBar->IsFloating()) dock_bar->SetLastChangedBar(m_pBar);
      if (m_nDropIndex >= 0) {
        // Dropped into a row of sizable bars: the place and the share the
        // outline showed.
        if (auto* bar = dynamic_cast<QVTControlBar*>(m_pBar)) bar->SetPctWidth(m_fDropShare);
        dock_bar->SetPendingDrop(m_nDropIndex);
        pending = dock_bar;
        (m_dwOverDockStyle & afx::CBRS_ORIENT_HORZ ? m_rectDragHorz : m_rectDragVert) = m_rectDrop;
      }
    }
  }
  CDockContext::EndDrag();
  if (pending) pending->SetPendingDrop(-1);  // unused when the bar floated after all
  m_nDropIndex = -1;
  if (m_pDockSite) m_pDockSite->SendMessage(afx::WM_SETMESSAGESTRING, afx::AFX_IDS_IDLEMESSAGE, 0);
}

bool QVTDockContext::IsToolBarLike() const {
  const auto* bar = dynamic_cast<const QVTControlBar*>(m_pBar);
  return bar != nullptr && !bar->IsSizable();
}

ui::DWORD QVTDockContext::FloatingFrameStyle() const {
  if (OwnFloatingFrame()) return CDockContext::FloatingFrameStyle();
  const auto* bar = dynamic_cast<const QVTControlBar*>(m_pBar);
  return CMiniDockFrameWnd::FrameStyleFor(m_dwStyle, bar != nullptr && bar->IsSizable());
}

void QVTDockContext::Stretch(ui::POINT point) {
  if (IsToolBarLike()) StretchToolBar(point);
  else CDockContext::Stretch(point);
}

void QVTDockContext::StartResize(int hit, ui::POINT point) {
  if (afx::CFrameWnd* frame = m_pBar->GetParentFrame()) frame->GetWindowRect(&m_rectResizeStart);
  CDockContext::StartResize(hit, point);
}

void QVTDockContext::StretchToolBar(ui::POINT point) {
  auto* frame = dynamic_cast<CMiniDockFrameWnd*>(m_pBar->GetParentFrame());
  if (frame == nullptr) return;
  const int hit = m_nHitTest;
  const bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
  const bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
  const bool sideways = left || hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
  const bool upright = hit >= HTTOP && hit <= HTBOTTOMRIGHT;
  // The size asked for is where the mouse is from the side that stays,
  // not the last size the buttons wrapped to, which may be smaller.
  const ui::RECT& start = m_rectResizeStart;
  const int dx = point.x - m_ptStart.x, dy = point.y - m_ptStart.y;
  const int width = start.right - start.left + (sideways ? (left ? -dx : dx) : 0);
  const int height = start.bottom - start.top + (upright ? (top ? -dy : dy) : 0);
  if ((sideways && (width < m_sizeMinFloat.cx || width > m_sizeMaxFloat.cx)) ||
      (upright && (height < m_sizeMinFloat.cy || height > m_sizeMaxFloat.cy)))
    return;
  // The lengths the bar is given are its own: the frame's borders and
  // caption come off.
  ui::RECT borders{0, 0, 0, 0};
  CMiniFrameWnd::CalcBorders(&borders, frame->GetStyle());
  if (sideways && point.x != m_ptLast.x)
    m_pBar->CalcDynamicLayout(width - (borders.right - borders.left), LM_COMMIT | LM_HORZ);
  if (upright && point.y != m_ptLast.y)
    m_pBar->CalcDynamicLayout(std::max(0, height - static_cast<int>(borders.bottom - borders.top)),
                              LM_COMMIT | LM_LENGTHY | LM_HORZ);
  m_ptLast = point;
  // The frame sizes itself to the bar; the sides not dragged stay.
  frame->MoveTo(ui::POINT{start.left, start.top});
  ui::RECT now;
  frame->GetWindowRect(&now);
  const ui::POINT anchored{left ? start.right - (now.right - now.left) : start.left,
                           top ? start.bottom - (now.bottom - now.top) : start.top};
  if (anchored.x != now.left || anchored.y != now.top) {
    frame->MoveTo(anchored);
    frame->GetWindowRect(&now);
  }
  frame->UpdateWindow();
  m_rectFrameResize = now;
  DrawFocusRect();
}

void QVTDockContext::EndResize() {
  if (!IsToolBarLike()) {
    CDockContext::EndResize();
    return;
  }
  // Each move has committed its length already; the bar floats on where
  // the frame now stands.
  CancelLoop();
  if (m_pDockSite)
    m_pDockSite->FloatControlBar(m_pBar, ui::POINT{m_rectFrameResize.left, m_rectFrameResize.top},
                                 afx::CBRS_ALIGN_TOP | afx::CBRS_SIZE_DYNAMIC | (m_dwDockStyle & afx::CBRS_FLOAT_MULTI));
}

void QVTDockContext::ToggleDocking() {
  auto* bar = dynamic_cast<QVTControlBar*>(m_pBar);
  if (m_pBar->IsFloating()) {
    if (!(m_pBar->m_dwDockStyle & afx::CBRS_ALIGN_ANY)) return;
    if (bar) bar->SetPctWidth(bar->m_fSavedPctWidth);
    CDockContext::ToggleDocking();
    return;
  }
  if (bar) bar->m_fSavedPctWidth = bar->GetPctWidth();
  ui::RECT rect;
  m_pBar->GetWindowRect(&rect);
  const ui::POINT point =
      QVTFloatPosition::ForToggle(m_bMRUFloatPosValid != 0, m_ptMRUFloatPos, ui::POINT{rect.left, rect.top});
  if (!m_pDockSite) m_pDockSite = m_pBar->m_pDockSite;
  if (m_pDockSite)
    m_pDockSite->FloatControlBar(m_pBar, point, m_dwMRUFloatStyle ? m_dwMRUFloatStyle : afx::CBRS_ALIGN_TOP);
}

ui::BOOL QVTDockContext::IsMDIFloat() const {
  const afx::CFrameWnd* frame = m_pBar && m_pBar->m_pDockBar ? m_pBar->m_pDockBar->GetParentFrame() : nullptr;
  return frame && frame->IsKindOf(RUNTIME_CLASS(QVTControlBarMDIChildWnd)) ? ui::TRUE : ui::FALSE;
}

void QVTDockContext::ToggleMDIFloat() {
  if (!m_pDockSite) m_pDockSite = m_pBar->m_pDockSite;
  if (auto* frame = dynamic_cast<QVTMDIFrameWnd*>(m_pDockSite)) frame->ToggleMDIFloat(m_pBar);
}

}  // namespace docking
