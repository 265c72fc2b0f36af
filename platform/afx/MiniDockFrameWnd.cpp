/*
 * Provides floating frames for control bars. CMiniFrameWnd is a tool-window popup; with
 * MFS_SYNCACTIVE, its caption looks active whenever its owner group is active. CMiniDockFrameWnd
 * owns one floating CDockBar child in m_pDockBar: Create makes the window first, then the dock
 * bar. MoveTo and RecalcLayout size the frame to the dock bar's fixed layout plus borders and copy
 * its title. Non-client presses on the caption or border drag, resize or toggle docking through
 * the first docked bar's dock context, unless the dock bar is CBRS_FLOAT_MULTI. m_bBusy blocks
 * layout while creating or laying out.
 */
#include "platform/afx/MiniDockFrameWnd.h"

#include <algorithm>

#include "platform/afx/DockBar.h"
#include "platform/afx/DockContext.h"

namespace afx {

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
  ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
  ON_MESSAGE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
  ON_MESSAGE(WM_NCHITTEST, OnNcHitTest)
  ON_MESSAGE(WM_RELEASEFLOATFRAME, OnReleaseFloatFrame)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateBars)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
  ON_MESSAGE(WM_NCACTIVATE, OnNcActivate)
END_MESSAGE_MAP()

BOOL CMiniFrameWnd::CreateMini(const char* title, DWORD style, const RECT& rect, CWnd* parent) {
  // A null title is stored as an empty string.
  m_strTitle = title ? title : "";
  if (!CreateEx(WS_EX_TOOLWINDOW, AfxFrameOrViewClass(), title, style, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, nullptr))
    return FALSE;
  // A floating frame shown without activation starts with its owner's look.
  if (style & MFS_SYNCACTIVE) SendMessage(WM_NCACTIVATE, FALSE, 0);
  return TRUE;
}

// True when the active window is this frame or its owner, or when the owner is a CFrameWnd that
// reports a floating frame active.
BOOL CMiniFrameWnd::IsOwnerGroupActive() const {
  const HWND active = ::ui::GetActiveWindow();
  if (!active) return FALSE;
  if (active == m_hWnd) return TRUE;
  const HWND owner = ::ui::GetWindow(m_hWnd, GW_OWNER);
  if (!owner) return FALSE;
  if (active == owner) return TRUE;
  const auto* owner_frame = dynamic_cast<const CFrameWnd*>(CWnd::FromHandlePermanent(owner));
  return owner_frame && owner_frame->IsFloatingFrameActive();
}

LRESULT CMiniFrameWnd::OnNcActivate(WPARAM wParam, LPARAM lParam) {
  // With MFS_SYNCACTIVE, the caption stays drawn active while the owner group is active, even when
  // the message asks for inactive.
  const BOOL active = (GetStyle() & MFS_SYNCACTIVE) ? (wParam || IsOwnerGroupActive()) : static_cast<BOOL>(wParam);
  return DefWindowProc(WM_NCACTIVATE, static_cast<WPARAM>(active), lParam);
}

// Grows rect by the borders of a tool-window popup, using only the style's thick-frame and caption
// bits. A zero rect gets negative left/top and positive right/bottom, and FittingRect adds the
// differences.
void CMiniFrameWnd::CalcBorders(RECT* rect, DWORD style) {
  ::ui::AdjustWindowRectEx(rect, (style & (WS_THICKFRAME | WS_CAPTION)) | WS_POPUP, FALSE, WS_EX_TOOLWINDOW);
}

CMiniDockFrameWnd::~CMiniDockFrameWnd() = default;

// MFS_MOVEFRAME is added only for bars without CBRS_SIZE_DYNAMIC. A sizable style swaps
// MFS_4THICKFRAME for kSizableFloatFrame.
DWORD CMiniDockFrameWnd::FrameStyleFor(DWORD bar_style, BOOL sizable) {
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | FWS_SNAPTOBARS | MFS_BLOCKSYSMENU | MFS_4THICKFRAME |
                      MFS_SYNCACTIVE | ((bar_style & CBRS_SIZE_DYNAMIC) ? 0 : MFS_MOVEFRAME);
  return sizable ? (style & ~MFS_4THICKFRAME) | kSizableFloatFrame : style;
}

CDockBar* CMiniDockFrameWnd::NewFloatingDockBar() { return new CDockBar(TRUE); }

BOOL CMiniDockFrameWnd::Create(CWnd* parent, DWORD bar_style) {
  // While m_bBusy is set, MoveTo and RecalcLayout return at once, so layout triggered during
  // window creation is skipped.
  m_bBusy = TRUE;
  // Toolbars get a thin frame, sized by its four sides (see OnNcHitTest); a
  // sizable bar's frame is switched to the thick frame by the frame that
  // floats it.
  if (!CreateMini("", FrameStyleFor(bar_style), RECT{0, 0, 0, 0}, parent)) {
    m_bBusy = FALSE;
    return FALSE;
  }
  // m_pDockBar takes ownership of the new dock bar; a previously held one is released by the
  // reset.
  m_pDockBar.reset(NewFloatingDockBar());
  // The dock site is set only when the parent is a CFrameWnd; otherwise it is null.
  CFrameWnd* site = parent && parent->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(parent) : nullptr;
  m_pDockBar->m_pDockSite = site;
  // A vertical bar gets a left-aligned floating dock bar, any other a top-aligned one.
  // CBRS_FLOAT_MULTI is passed through from the bar style.
  const DWORD side = (bar_style & CBRS_ORIENT_VERT) ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP;
  const BOOL created =
      m_pDockBar->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | side | (bar_style & CBRS_FLOAT_MULTI),
                         AFX_IDW_DOCKBAR_FLOAT);
  m_bBusy = FALSE;
  return created;
}

// The top-left corner is at point; the size is the dock bar's fixed layout plus the frame's border
// width and height. Example: a layout of 200 by 30 with borders (-3,-22,3,3) gives 206 by 55.
RECT CMiniDockFrameWnd::FittingRect(POINT point) {
  const DWORD side = m_pDockBar->m_dwStyle & CBRS_ORIENT_HORZ;
  const SIZE size = m_pDockBar->CalcFixedLayout(FALSE, side != 0);
  RECT rect{point.x, point.y, point.x + size.cx, point.y + size.cy};
  RECT borders{0, 0, 0, 0};
  CalcBorders(&borders, GetStyle());
  rect.right += borders.right - borders.left;
  rect.bottom += borders.bottom - borders.top;
  return rect;
}

void CMiniDockFrameWnd::MoveTo(POINT point) {
  if (m_bBusy || !m_pDockBar) return;
  // Pending idle layout is dropped because RecalcLayout runs right below.
  m_nIdleFlags &= ~(idleLayout | idleNotify);
  const RECT rect = FittingRect(point);
  SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  RecalcLayout();
}

void CMiniDockFrameWnd::RecalcLayout(BOOL) {
  // Returns early without a dock bar or window, or when already inside layout or creation.
  if (m_bBusy || !m_pDockBar || !m_hWnd) return;
  m_bBusy = TRUE;
  m_nIdleFlags &= ~(idleLayout | idleNotify);
  RECT window;
  GetWindowRect(&window);
  // Sizes itself to its bars first, so the dock bar is laid out at its size.
  const RECT fitting = FittingRect(POINT{window.left, window.top});
  // Resizes only when the fitting rect differs from the current window rect. SWP_NOMOVE keeps the
  // frame where it is.
  if (!::ui::EqualRect(&fitting, &window))
    SetWindowPos(nullptr, 0, 0, fitting.right - fitting.left, fitting.bottom - fitting.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Lays out every child bar with ids 0 to 0xFFFF, leaving the rest to the AFX_IDW_PANE_FIRST
  // pane.
  RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
  const std::string title = m_pDockBar->GetWindowTextString();
  // The caption follows the dock bar's text and is set only when it differs.
  if (GetWindowTextString() != title) SetWindowText(title);
  m_bBusy = FALSE;
}

LRESULT CMiniDockFrameWnd::OnNcLButtonDown(WPARAM wParam, LPARAM lParam) {
  const int hit = static_cast<int>(wParam);
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  CControlBar* bar = m_pDockBar ? m_pDockBar->GetFirstDockedBar() : nullptr;
  ::ui::BringWindowToTop(m_hWnd);
  const bool multi = m_pDockBar && (m_pDockBar->m_dwStyle & CBRS_FLOAT_MULTI);
  const bool on_caption = hit == HTCAPTION, on_border = hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
  // The frame the bars belong to stays the active window while they move.
  if (on_caption || on_border) ActivateOwnerFrame();
  // With several bars in one frame, or no dock context, the press falls through to Default and the
  // system's own move or size.
  if (bar && bar->m_pDockContext && !multi) {
    if (on_caption) {
      bar->m_pDockContext->StartDrag(point);
      return 0;
    }
    if (on_border) {
      bar->m_pDockContext->StartResize(hit, point);
      return 0;
    }
  }
  return Default();
}

LRESULT CMiniDockFrameWnd::OnNcHitTest(WPARAM, LPARAM lParam) {
  const LRESULT hit = Default();
  // A toolbar's frame (MFS_4THICKFRAME without MFS_MOVEFRAME) is sized by
  // its four sides, thin as its border is: a press there resizes the bar.
  const DWORD style = GetStyle();
  // Any hit other than HTBORDER, or any frame other than a side-sized toolbar frame, keeps the
  // default answer.
  if (hit != HTBORDER || !(style & MFS_4THICKFRAME) || (style & (MFS_MOVEFRAME | WS_THICKFRAME)) || !IsSizedBySides())
    return hit;
  RECT rect;
  GetWindowRect(&rect);
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // Right and bottom are exclusive, hence the minus one. Example: rect (100,100)-(300,140) and
  // point (101,120) give to_left 1, to_right 198, to_top 20 and to_bottom 19. Then across is 1 and
  // along is 19, so the answer is HTLEFT.
  const int to_left = point.x - rect.left, to_right = rect.right - 1 - point.x;
  const int to_top = point.y - rect.top, to_bottom = rect.bottom - 1 - point.y;
  // The nearest side; at a corner the side edges win.
  const int across = std::min(to_left, to_right), along = std::min(to_top, to_bottom);
  // Ties go to the left or right edge first, then left over right and top over bottom.
  if (across <= along) return to_left <= to_right ? HTLEFT : HTRIGHT;
  return to_top <= to_bottom ? HTTOP : HTBOTTOM;
}

void CMiniDockFrameWnd::ActivateOwnerFrame() {
  // The root owner is activated only if it exists, is not this frame, and is enabled.
  const HWND owner = ::ui::GetAncestor(m_hWnd, GA_ROOTOWNER);
  if (owner && owner != m_hWnd && ::ui::IsWindowEnabled(owner)) ::ui::SetActiveWindow(owner);
}

LRESULT CMiniDockFrameWnd::OnNcLButtonDblClk(WPARAM wParam, LPARAM) {
  CControlBar* bar = m_pDockBar ? m_pDockBar->GetFirstDockedBar() : nullptr;
  const bool multi = m_pDockBar && (m_pDockBar->m_dwStyle & CBRS_FLOAT_MULTI);
  if (static_cast<int>(wParam) == HTCAPTION) ActivateOwnerFrame();
  // A caption double-click toggles docking only for a single-bar frame with a dock context;
  // anything else goes to Default.
  if (static_cast<int>(wParam) == HTCAPTION && bar && bar->m_pDockContext && !multi) {
    bar->m_pDockContext->ToggleDocking();
    return 0;
  }
  return Default();
}

void CMiniDockFrameWnd::OnClose() {
  // Closing hides the bars instead of destroying the window, and Default is not called.
  if (m_pDockBar) m_pDockBar->ShowAll(FALSE);
}

LRESULT CMiniDockFrameWnd::OnReleaseFloatFrame(WPARAM, LPARAM) {
  // The frame destroys itself only once no bars remain docked in it.
  if (m_pDockBar && m_pDockBar->GetDockedCount() == 0) DestroyWindow();
  return 0;
}

LRESULT CMiniDockFrameWnd::OnIdleUpdateBars(WPARAM wParam, LPARAM lParam) {
  // Idle order: delayed hide first, then any pending layout, then delayed show, then the idle
  // update is sent on to all descendants.
  ApplyDelayedHide();
  if (m_nIdleFlags & idleLayout) RecalcLayout();
  ApplyDelayedShow();
  SendMessageToDescendants(WM_IDLEUPDATECMDUI, wParam, lParam, TRUE, TRUE);
  return 0;
}

}  // namespace afx
