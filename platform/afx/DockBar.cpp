/*
 * Keeps an ordered list of docked bars and stacks the visible ones one per row when the frame lays
 * out. DockControlBar first restyles a bar for this side, appends it once, and moves it to a given
 * screen spot. TakeBar then makes the bar this dock bar's child and has the old dock bar let it
 * go. RemoveControlBar erases a bar. A floating dock bar emptied this way hides its frame and
 * posts it a release message; any other removal asks the frame for a delayed layout.
 * OnSizeParentDock keeps the layout being run in m_pLayout, so that CalcFixedLayout can batch the
 * bars' moves and stretch across the frame.
 */
#include "platform/afx/DockBar.h"

#include <algorithm>

#include "platform/afx/FrameWnd.h"

namespace afx {

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
  ON_MESSAGE(WM_SIZEPARENT, OnSizeParentDock)
END_MESSAGE_MAP()

CDockBar::CDockBar(BOOL floating) : m_bFloating(floating) {
  // IsDockBar answers TRUE from this, and ToggleDocking relies on that to pick dock bars out of
  // the frame's bars by id.
  m_bDockBar = TRUE;
  // No borders, so CalcFixedLayout can place the first docked bar at the dock bar's own origin.
  m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
}

CDockBar::~CDockBar() {
  // A bar is cleared only while it still points here; a bar already taken by another dock bar
  // keeps its new one.
  for (CControlBar* bar : m_arrBars)
    if (bar->m_pDockBar == this) bar->m_pDockBar = nullptr;
}

BOOL CDockBar::Create(CWnd* parent, DWORD style, UINT id) {
  m_dwStyle = style & CBRS_ALL;
  // The CBRS bits stay in m_dwStyle, and only the high word of the rest reaches the window, so bar
  // bits never become window styles. The rectangle is empty because the layout sizes the dock bar
  // later.
  return CreateBar(0, nullptr, nullptr, style & ~CBRS_ALL & 0xFFFF0000, RECT{0, 0, 0, 0}, parent, id);
}

void CDockBar::AdaptBarStyle(CControlBar* bar) {
  // Only ever added here, so once a multi-float bar docks in a floating dock bar, that dock bar
  // keeps CBRS_FLOAT_MULTI.
  if (m_bFloating && (bar->m_dwStyle & CBRS_FLOAT_MULTI)) m_dwStyle |= CBRS_FLOAT_MULTI;
  m_dwStyle &= ~(CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC);
  // The size mode follows whichever bar docked last.
  m_dwStyle |= bar->m_dwStyle & (CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC);
  // A floating dock bar made for one bar takes that bar's window text as its own.
  if (m_bFloating && !(m_dwStyle & CBRS_FLOAT_MULTI)) SetWindowText(bar->GetWindowTextString());
  DWORD style = bar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING);
  // The bar loses its own side and floating bit and takes this dock bar's side with every border.
  // For example, LEFT|FLOATING docking in a top dock bar becomes TOP|BORDER_ANY, with its other
  // bits kept.
  style |= (m_dwStyle & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY;
  if (m_bFloating) style |= CBRS_FLOATING;
  bar->SetBarStyle(style);
}

void CDockBar::TakeBar(CControlBar* bar) {
  CDockBar* old = bar->m_pDockBar;
  // The bar is already this dock bar's child when the old dock bar lets it go. So a floating frame
  // that the removal empties and releases no longer holds it.
  if (::ui::GetParent(bar->m_hWnd) != m_hWnd) ::ui::SetParent(bar->m_hWnd, m_hWnd);
  // Set before the old dock bar's RemoveControlBar, which clears m_pDockBar only while it still
  // names the old dock bar; the new value therefore survives.
  bar->m_pDockBar = this;
  if (old && old != this) old->RemoveControlBar(bar);
  if (m_pDockSite) m_pDockSite->DelayRecalcLayout();
}

void CDockBar::DockControlBar(CControlBar* bar, const RECT* rect) {
  AdaptBarStyle(bar);
  // Docking a bar that is already here only moves and restyles it; no second entry is added.
  if (std::find(m_arrBars.begin(), m_arrBars.end(), bar) == m_arrBars.end()) m_arrBars.push_back(bar);
  // Only the rectangle's top-left corner is used, turned into this dock bar's client coordinates;
  // the bar keeps its size.
  if (rect) {
    POINT corner{rect->left, rect->top};
    ::ui::ScreenToClient(m_hWnd, &corner);
    ::ui::SetWindowPos(bar->m_hWnd, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  TakeBar(bar);
}

// This dock bar remembers no earlier place, so redocking is plain docking.
void CDockBar::ReDockControlBar(CControlBar* bar, const RECT* rect) { DockControlBar(bar, rect); }

// The position arguments are not used by this dock bar.
BOOL CDockBar::RemoveControlBar(CControlBar* bar, int, int) {
  const auto it = std::find(m_arrBars.begin(), m_arrBars.end(), bar);
  if (it == m_arrBars.end()) return FALSE;
  m_arrBars.erase(it);
  if (bar->m_pDockBar == this) bar->m_pDockBar = nullptr;
  // An emptied floating dock bar releases its frame and asks for no layout; every other removal
  // leaves the frame to lay out later.
  if (m_bFloating && GetDockedCount() == 0) ReleaseEmptyFloatingFrame();
  else if (m_pDockSite) m_pDockSite->DelayRecalcLayout();
  return TRUE;
}

void CDockBar::ReleaseEmptyFloatingFrame() {
  // The frame (and this dock bar with it) may be the caller of this very
  // call; it is hidden now and destroys itself from its own message.
  const HWND frame = ::ui::GetParent(m_hWnd);
  // Without a parent window there is no frame to hide or release.
  if (!frame) return;
  ::ui::ShowWindow(frame, SW_HIDE);
  ::ui::PostMessage(frame, WM_RELEASEFLOATFRAME, 0, 0);
}

BOOL CDockBar::HoldsBar(const CControlBar* bar) const {
  return std::find(m_arrBars.begin(), m_arrBars.end(), bar) != m_arrBars.end();
}

int CDockBar::GetDockedCount() const { return static_cast<int>(m_arrBars.size()); }

int CDockBar::GetDockedVisibleCount() const {
  return static_cast<int>(std::count_if(m_arrBars.begin(), m_arrBars.end(), [](const CControlBar* bar) {
    // A bar with no window is never counted. A bar with a DelayShow pending counts, since
    // IsVisible includes bars about to be shown.
    return bar->m_hWnd && bar->IsVisible();
  }));
}

// Null when nothing is docked.
CControlBar* CDockBar::GetFirstDockedBar() const { return m_arrBars.empty() ? nullptr : m_arrBars.front(); }

void CDockBar::ShowAll(BOOL show) {
  // A copy: showing or hiding may change the dock bar's rows.
  const std::vector<CControlBar*> bars = GetDockedBars();
  // Without a docking frame, nothing is shown or hidden.
  for (CControlBar* bar : bars)
    if (m_pDockSite) m_pDockSite->ShowControlBar(bar, show, FALSE);
}

LRESULT CDockBar::OnSizeParentDock(WPARAM wParam, LPARAM lParam) {
  // The layout is kept only for the length of OnSizeParent. Outside it m_pLayout is null, and
  // CalcFixedLayout neither batches moves nor stretches.
  m_pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  const LRESULT result = OnSizeParent(wParam, lParam);
  m_pLayout = nullptr;
  return result;
}

SIZE CDockBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
  // Rows of one bar each, every bar at its own fixed size.
  SIZE total{0, 0};
  // Moves are collected in a batch of this dock bar's own only when the frame's layout collects
  // its own. In a query, or outside a layout, the batch stays null like the frame's.
  HDWP batch = m_pLayout && m_pLayout->hDWP ? ::ui::BeginDeferWindowPos(static_cast<int>(m_arrBars.size())) : nullptr;
  // Separate parameters, because the bars are this dock bar's children: their rectangles are in
  // its client coordinates, not the frame's.
  AFX_SIZEPARENTPARAMS moves;
  moves.hDWP = batch;
  for (CControlBar* bar : m_arrBars) {
    // A hidden bar takes no row.
    if (!bar->IsVisible()) continue;
    const SIZE size = bar->CalcFixedLayout(stretch, horizontal);
    // Example, horizontal: bars of 200×26 and 150×30 go to (0,0,200,26) and (0,26,150,56), and the
    // total comes to 200×56.
    RECT rect = horizontal ? RECT{0, total.cy, size.cx, total.cy + size.cy}
                           : RECT{total.cx, 0, total.cx + size.cx, size.cy};
    AfxRepositionWindow(&moves, bar->m_hWnd, rect);
    // A pending DelayShow is applied in the same batch as the bar's move.
    bar->RecalcDelayShow(&moves);
    if (horizontal) {
      total.cy += size.cy;
      total.cx = std::max(total.cx, size.cx);
    } else {
      total.cx += size.cx;
      total.cy = std::max(total.cy, size.cy);
    }
  }
  if (moves.hDWP) ::ui::EndDeferWindowPos(moves.hDWP);
  // A docked strip stretches across what the frame has left, e.g. a rectangle from 0 to 800 gives
  // cx 800. A floating dock bar keeps the size of its content.
  if (stretch && m_pLayout && !m_bFloating) {
    if (horizontal) total.cx = m_pLayout->rect.right - m_pLayout->rect.left;
    else total.cy = m_pLayout->rect.bottom - m_pLayout->rect.top;
  }
  return total;
}

}  // namespace afx
