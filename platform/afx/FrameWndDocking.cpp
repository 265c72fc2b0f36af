// The docking part of CFrameWnd: the bar list, the dock bars on its sides,
// docking, floating and showing bars, and layout with bars.
#include <algorithm>

#include "platform/afx/DockBar.h"
#include "platform/afx/DockContext.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MiniDockFrameWnd.h"
#include "platform/ui/Menu.h"

namespace afx {

namespace {

// SideEntry pairs a dock bar's child-window id with the CBRS side style that the bar is created
// with and matched against.
struct SideEntry {
  UINT id;
  DWORD style;
};
// Searched first to last: top and bottom take the whole width, left and
// right what is left between them.
constexpr SideEntry kSides[] = {
    {AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT},
};

}  // namespace

// Clears m_pDockSite on every listed bar that still points back at this frame, so those bars keep
// no pointer to the destroyed frame. It then destroys the default menu if one was kept.
CFrameWnd::~CFrameWnd() {
  for (CControlBar* bar : m_listControlBars)
    if (bar->m_pDockSite == this) bar->m_pDockSite = nullptr;
  if (m_hMenuDefault) ::ui::DestroyMenu(m_hMenuDefault);
}

// The bar is added only once; a second call with the same pointer leaves the list unchanged.
void CFrameWnd::AddControlBar(CControlBar* bar) {
  if (std::find(m_listControlBars.begin(), m_listControlBars.end(), bar) == m_listControlBars.end())
    m_listControlBars.push_back(bar);
}

// Erase-remove drops every copy of the pointer; removing a bar that is not in the list does
// nothing.
void CFrameWnd::RemoveControlBar(CControlBar* bar) {
  m_listControlBars.erase(std::remove(m_listControlBars.begin(), m_listControlBars.end(), bar),
                          m_listControlBars.end());
}

// Linear search by control id. Bars without a window are skipped because GetDlgCtrlID needs one.
// Returns the first match in list order, or null.
CControlBar* CFrameWnd::GetControlBar(UINT id) const {
  for (CControlBar* bar : m_listControlBars)
    if (bar->m_hWnd && static_cast<UINT>(bar->GetDlgCtrlID()) == id) return bar;
  return nullptr;
}

// Creates one CDockBar per requested side, in kSides order. It also sets the floating-frame class
// to CMiniDockFrameWnd when none is set yet. A side whose id already names a bar is skipped, so a
// repeated call adds nothing. For example, CBRS_ALIGN_TOP|CBRS_ALIGN_LEFT creates only the top and
// left bars.
void CFrameWnd::EnableDocking(DWORD dock_style) {
  if (!m_pFloatingFrameClass) m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
  for (const SideEntry& side : kSides) {
    if (!(side.style & dock_style & CBRS_ALIGN_ANY) || GetControlBar(side.id)) continue;
    auto* dock_bar = new CDockBar;
    // Nothing here keeps the pointer. On a failed Create it is deleted at once; otherwise its
    // lifetime is left to m_bAutoDelete.
    dock_bar->m_bAutoDelete = TRUE;
    if (!dock_bar->Create(this, side.style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, side.id))
      delete dock_bar;
  }
}

// Walks m_listControlBars in order and takes the first docked (non-floating) dock bar that shares
// an alignment bit with dock_style and whose window rectangle meets rect. It stores that bar in
// *dock_bar when asked and returns its alignment bits, or 0 if no bar qualifies.
DWORD CFrameWnd::CanDock(RECT rect, DWORD dock_style, CDockBar** dock_bar) {
  for (CControlBar* bar : m_listControlBars) {
    if (!bar->IsDockBar() || !bar->m_hWnd) continue;
    auto* candidate = static_cast<CDockBar*>(bar);
    if (candidate->m_bFloating || !(candidate->m_dwStyle & dock_style & CBRS_ALIGN_ANY)) continue;
    RECT bar_rect;
    candidate->GetWindowRect(&bar_rect);
    // An empty dock bar is a line along its side; it still takes a drop.
    if (bar_rect.right == bar_rect.left) bar_rect.right++;
    // IntersectRect reports no overlap for an empty rectangle, so a zero width or height is
    // widened to one pixel. For example, an empty top bar at (0,50)-(800,50) becomes
    // (0,50)-(800,51).
    if (bar_rect.bottom == bar_rect.top) bar_rect.bottom++;
    RECT overlap;
    if (::ui::IntersectRect(&overlap, &bar_rect, &rect)) {
      if (dock_bar) *dock_bar = candidate;
      return candidate->m_dwStyle & CBRS_ALIGN_ANY;
    }
  }
  return 0;
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dock_bar_id, const RECT* rect) {
  // An id of 0, or an id that names no dock bar, passes null, so the overload picks the side from
  // the bar's own style.
  CControlBar* found = dock_bar_id ? GetControlBar(dock_bar_id) : nullptr;
  DockControlBar(bar, found && found->IsDockBar() ? static_cast<CDockBar*>(found) : nullptr, rect);
}

void CFrameWnd::DockControlBar(CControlBar* bar, CDockBar* dock_bar, const RECT* rect) {
  // Only a kSides entry whose alignment equals the bar's alignment bits exactly matches. A bar
  // with several bits, such as CBRS_ALIGN_ANY, matches none. The loop stops at the first match
  // even when that side has no dock bar.
  if (!dock_bar) {
    for (const SideEntry& side : kSides) {
      if ((side.style & CBRS_ALIGN_ANY) != (bar->m_dwStyle & CBRS_ALIGN_ANY)) continue;
      CControlBar* found = GetControlBar(side.id);
      if (found && found->IsDockBar()) dock_bar = static_cast<CDockBar*>(found);
      break;
    }
  }
  if (!dock_bar) return;  // no dock bar on that side: the bar stays where it is
  dock_bar->DockControlBar(bar, rect);
}

void CFrameWnd::ReDockControlBar(CControlBar* bar, CDockBar* dock_bar, const RECT* rect) {
  // Unlike DockControlBar, any shared alignment bit matches and the loop never stops early, so the
  // last matching side in kSides order wins. A bar allowing top and left re-docks on the left when
  // both dock bars exist.
  if (!dock_bar) {
    for (const SideEntry& side : kSides) {
      CControlBar* found = GetControlBar(side.id);
      if (found && found->IsDockBar() && (side.style & bar->m_dwStyle & CBRS_ALIGN_ANY))
        dock_bar = static_cast<CDockBar*>(found);
    }
  }
  if (!dock_bar) return;
  dock_bar->ReDockControlBar(bar, rect);
}

// Builds the floating frame from m_pFloatingFrameClass, falling back to CMiniDockFrameWnd. An
// object of another class, or one whose Create fails, is disposed of, and the result is null.
CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD style) {
  const CRuntimeClass* frame_class = m_pFloatingFrameClass ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
  CObject* object = frame_class->CreateObject();
  if (!object || !object->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) {
    delete object;
    return nullptr;
  }
  auto* frame = static_cast<CMiniDockFrameWnd*>(object);
  if (!frame->Create(this, style)) {
    if (frame->m_hWnd) frame->DestroyWindow();  // deletes itself
    else delete frame;
    return nullptr;
  }
  return frame;
}

void CFrameWnd::FloatControlBar(CControlBar* bar, POINT point, DWORD style) {
  // A bar already floating alone in a frame whose dock bar accepts the requested alignment is not
  // re-floated; its mini frame is just moved to point.
  if (bar->m_pDockBar && bar->m_pDockBar->m_bFloating && bar->m_pDockBar->GetDockedCount() == 1 &&
      (style & bar->m_pDockBar->m_dwStyle & CBRS_ALIGN_ANY)) {
    auto* frame = static_cast<CMiniDockFrameWnd*>(bar->m_pDockBar->GetParentFrame());
    if (frame && frame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) {
      frame->MoveTo(point);
      frame->UpdateWindow();
      return;
    }
  }
  if (bar->m_dwStyle & CBRS_SIZE_DYNAMIC) {
    style |= CBRS_SIZE_DYNAMIC;
    // Dynamic-size bars with a vertical orientation have their alignment bits replaced by
    // CBRS_ALIGN_TOP before the frame is made.
    if (style & CBRS_ORIENT_VERT) style = (style & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP;
  }
  CMiniDockFrameWnd* frame = CreateFloatingFrame(style);
  if (!frame) return;
  frame->GetDockBar()->DockControlBar(bar, nullptr);
  frame->MoveTo(point);
  // The new frame is shown only if the bar itself is visible, and without activation.
  if (bar->GetStyle() & WS_VISIBLE) {
    frame->ShowWindow(SW_SHOWNA);
    frame->UpdateWindow();
  }
  DelayRecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay) {
  // Layout is recalculated on the frame the bar is docked into, or on this frame when the bar has
  // no dock site.
  CFrameWnd* site = bar->m_pDockSite ? bar->m_pDockSite : this;
  if (delay) {
    bar->DelayShow(show);
    site->DelayRecalcLayout();
  } else {
    bar->SetWindowPos(nullptr, 0, 0, 0, 0,
                      SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                          (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    bar->DelayShow(show);
    // Hiding a floating bar does not change the site's layout, so only a show or a docked bar
    // triggers RecalcLayout.
    if (show || !bar->IsFloating()) site->RecalcLayout();
  }
  if (bar->IsFloating()) {
    CFrameWnd* frame = bar->GetParentFrame();
    // Counts the visible bars left in the floating dock bar. A bar with no dock bar counts itself
    // when it is being shown.
    const int visible = bar->m_pDockBar ? bar->m_pDockBar->GetDockedVisibleCount() : (show ? 1 : 0);
    if (frame && visible == 0) {
      // With delay the frame goes when its bar does, at the next idle time.
      if (delay) {
        frame->m_nShowDelay = SW_HIDE;
        frame->DelayRecalcLayout();
      } else {
        frame->ShowWindow(SW_HIDE);
      }
    } else if (frame && show && visible == 1 && delay) {
      frame->m_nShowDelay = SW_SHOWNA;
      frame->DelayRecalcLayout();
    } else if (frame) {
      // The remaining floating cases re-lay out the mini frame now, showing it first when this is
      // its only visible bar.
      if (show && visible == 1) frame->ShowWindow(SW_SHOWNA);
      frame->RecalcLayout();
    }
  }
}

void CFrameWnd::RecalcLayoutIfPending() {
  if (!(m_nIdleFlags & idleLayout)) return;
  const BOOL notify = (m_nIdleFlags & idleNotify) != 0;
  // The flags are cleared before RecalcLayout, so a layout request queued during it stays pending
  // instead of being wiped.
  m_nIdleFlags &= ~(idleLayout | idleNotify);
  RecalcLayout(notify);
}

}  // namespace afx
