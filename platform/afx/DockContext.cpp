/*
 * Runs the mouse loops that drag a bar to dock or float it, and that resize the bar's floating
 * frame. StartDrag works out four outlines around the mouse: docked horizontal and vertical, and
 * floating horizontal and vertical. Track then captures the mouse and pumps messages itself. Move,
 * OnKey and Stretch shift the outlines or switch between them, CanDock asks the frame which side
 * the current outline fits, and DrawFocusRect draws it on a desktop context held from InitLoop to
 * CancelLoop. On release, EndDrag docks or floats the bar and records where, and ToggleDocking
 * later returns to those recorded places. StartResize and EndResize do the same for the floating
 * frame's edges.
 */
#include "platform/afx/DockContext.h"

#include <algorithm>
#include <cstdlib>

#include "platform/afx/Dc.h"
#include "platform/afx/DockBar.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MiniDockFrameWnd.h"

namespace afx {

namespace {

// The corner is the top-left; the size gives width and height.
RECT RectAt(POINT corner, SIZE size) { return RECT{corner.x, corner.y, corner.x + size.cx, corner.y + size.cy}; }

// Moves `rect` so that `point` lies inside it, a border width in from the
// nearest edge.
void AdjustRectangle(RECT& rect, POINT point) {
  const int bx = ::ui::GetSystemMetrics(SM_CXBORDER), by = ::ui::GetSystemMetrics(SM_CYBORDER);
  // Example with a border of 1 and rect (100,100,300,130): point.x 90 gives dx -11, leaving x 90
  // one pixel inside the new left edge 89. point.x 300 lies outside, since right is exclusive; it
  // gives dx +2, making the right edge 302.
  const int dx = point.x < rect.left    ? point.x - rect.left - bx
                 : point.x >= rect.right ? point.x - rect.right + 1 + bx
                                         : 0;
  const int dy = point.y < rect.top      ? point.y - rect.top - by
                 : point.y >= rect.bottom ? point.y - rect.bottom + 1 + by
                                          : 0;
  ::ui::OffsetRect(&rect, dx, dy);
}

POINT ScreenPointOf(const MSG& msg) {
  // lParam holds signed client coordinates of msg.hwnd, which may be negative; with no window they
  // are used as given.
  POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  // Moves and releases thus share screen coordinates with the outlines.
  if (msg.hwnd) ::ui::ClientToScreen(msg.hwnd, &point);
  return point;
}

}  // namespace

CDockContext::CDockContext(CControlBar* bar) : m_pBar(bar), m_pDockSite(bar->m_pDockSite) {
  // The smallest floating frame: a menu button's width and a small caption's height, plus frame
  // and border on both sides. Stretch refuses anything narrower or lower.
  m_sizeMinFloat = SIZE{::ui::GetSystemMetrics(SM_CXMENUSIZE) +
                            2 * (::ui::GetSystemMetrics(SM_CXFRAME) + ::ui::GetSystemMetrics(SM_CXBORDER)),
                        ::ui::GetSystemMetrics(SM_CYSMCAPTION) +
                            2 * (::ui::GetSystemMetrics(SM_CYFRAME) + ::ui::GetSystemMetrics(SM_CYBORDER))};
  // Stretch refuses any frame larger than the full screen's client area.
  m_sizeMaxFloat = SIZE{::ui::GetSystemMetrics(SM_CXFULLSCREEN), ::ui::GetSystemMetrics(SM_CYFULLSCREEN)};
}

CDockContext::~CDockContext() = default;

BOOL CDockContext::IsHorizontalNow() const {
  const bool horizontal = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
  // Holding Shift turns the outline to the other orientation.
  return m_bFlip ? !horizontal : horizontal;
}

void CDockContext::InitLoop() {
  m_bFlip = FALSE;
  // Ctrl held when the drag begins already keeps the bar from docking.
  m_bForceFrame = ::ui::GetKeyState(static_cast<int>(VK_CONTROL)) < 0;
  // The last outline is reset, so the first DrawFocusRect has nothing to erase.
  m_bCancelRequested = FALSE;
  ::ui::SetRectEmpty(&m_rectLast);
  m_sizeLast = SIZE{0, 0};
  m_bDitherLast = FALSE;
  if (!m_pDockSite) m_pDockSite = m_pBar->m_pDockSite;
  // Held for the whole loop; DrawFocusRect draws nothing without it, and CancelLoop releases it.
  m_hDesktopDC = ::ui::GetDC(nullptr);
}

void CDockContext::CancelLoop() {
  // The outline is erased first, while the desktop context still exists.
  DrawFocusRect(TRUE);
  // Capture is released only when this bar still holds it.
  if (::ui::GetCapture() == m_pBar->m_hWnd) ::ui::ReleaseCapture();
  if (m_hDesktopDC) {
    ::ui::ReleaseDC(nullptr, m_hDesktopDC);
    m_hDesktopDC = nullptr;
  }
}

// Track checks the flag before it waits for each message, so the loop ends once the message it is
// waiting for has been handled.
void CDockContext::CancelTracking() { m_bCancelRequested = TRUE; }

void CDockContext::StartDrag(POINT point) {
  if (::ui::GetCapture()) return;  // another window is tracking the mouse
  // With m_bDragging set, Track moves outlines instead of stretching, and DrawFocusRect draws the
  // drag outline.
  m_bDragging = TRUE;
  m_dwStyle = m_pBar->m_dwStyle;
  // The styles are copied once; later restyling of the bar does not change this drag.
  m_dwDockStyle = m_pBar->m_dwDockStyle;
  InitLoop();
  m_ptStart = m_ptLast = point;
  RECT rect;
  m_pBar->GetWindowRect(&rect);
  const POINT corner{rect.left, rect.top};
  // A dynamic bar's floating shape comes from its most recent width and serves both orientations.
  if (m_dwStyle & CBRS_SIZE_DYNAMIC) {
    m_rectDragHorz = RectAt(corner, m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK));
    m_rectDragVert = RectAt(corner, m_pBar->CalcDynamicLayout(0, LM_VERTDOCK));
    m_rectFrameDragHorz = RectAt(corner, m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH));
    m_rectFrameDragVert = m_rectFrameDragHorz;
  } else if (m_dwStyle & CBRS_SIZE_FIXED) {
    // A length of -1 asks a fixed bar for its docked shape in each orientation.
    m_rectDragHorz = RectAt(corner, m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK));
    m_rectDragVert = RectAt(corner, m_pBar->CalcDynamicLayout(-1, LM_VERTDOCK));
    m_rectFrameDragHorz = m_rectDragHorz;
    m_rectFrameDragVert = m_rectDragVert;
  } else {
    // The present orientation keeps the bar's rectangle; the other one is
    // centred on the mouse across the bar.
    const bool horizontal = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    const SIZE other = m_pBar->CalcDynamicLayout(-1, horizontal ? LM_VERTDOCK : (LM_HORZ | LM_HORZDOCK));
    RECT turned = RectAt(corner, other);
    // Example: a horizontal bar at x 100..400 whose vertical shape is 30 wide starts at 100..130.
    // With the mouse at x 250 it moves by 135 to 235..265, centred on the mouse.
    if (horizontal) ::ui::OffsetRect(&turned, point.x - (turned.left + turned.right) / 2, 0);
    else ::ui::OffsetRect(&turned, 0, point.y - (turned.top + turned.bottom) / 2);
    m_rectDragHorz = horizontal ? rect : turned;
    m_rectDragVert = horizontal ? turned : rect;
    m_rectFrameDragHorz = m_rectDragHorz;
    m_rectFrameDragVert = m_rectDragVert;
  }
  // The floating shapes are the frame the bar will float in, the bar at
  // its client origin: released there, the bar stands where it showed.
  const DWORD frame_style = FloatingFrameStyle();
  // When the bar floats alone, the borders are those of its present frame's own style; otherwise
  // those of the style a new frame would get.
  CMiniFrameWnd::CalcBorders(&m_rectFrameDragHorz, frame_style);
  CMiniFrameWnd::CalcBorders(&m_rectFrameDragVert, frame_style);
  for (RECT* shape : {&m_rectDragHorz, &m_rectDragVert, &m_rectFrameDragHorz, &m_rectFrameDragVert})
    AdjustRectangle(*shape, point);
  // Zero means no side fits, so the outline shows the bar floating.
  m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
  DrawFocusRect();
  // Track blocks until the button is released or the drag is cancelled; only a release docks or
  // floats the bar.
  if (Track()) EndDrag();
}

void CDockContext::Move(POINT point) {
  const int dx = point.x - m_ptLast.x, dy = point.y - m_ptLast.y;
  // All four outlines follow the mouse, so switching orientation or between docked and floating
  // keeps them under it.
  for (RECT* shape : {&m_rectDragHorz, &m_rectDragVert, &m_rectFrameDragHorz, &m_rectFrameDragVert})
    ::ui::OffsetRect(shape, dx, dy);
  // m_ptLast anchors the next move's offset.
  m_ptLast = point;
  m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
  DrawFocusRect();
}

void CDockContext::OnKey(int virtual_key, BOOL down) {
  if (virtual_key == static_cast<int>(VK_CONTROL)) {
    // A repeated key-down for a key already held changes nothing and redraws nothing.
    if (m_bForceFrame == down) return;
    m_bForceFrame = down;
  } else if (virtual_key == static_cast<int>(VK_SHIFT)) {
    if (m_bFlip == down) return;
    m_bFlip = down;
  } else {
    // Keys other than Ctrl and Shift leave the drag as it is.
    return;
  }
  m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
  DrawFocusRect();
}

DWORD CDockContext::CanDock() {
  if (!m_pDockSite) return 0;
  const bool horizontal = IsHorizontalNow();
  DWORD style = 0;
  // The present orientation is tried first, with only that orientation's sides allowed.
  if (horizontal && (m_dwDockStyle & CBRS_ORIENT_HORZ))
    style = m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & ~CBRS_ORIENT_VERT);
  else if (!horizontal && (m_dwDockStyle & CBRS_ORIENT_VERT))
    style = m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & ~CBRS_ORIENT_HORZ);
  // With Shift held, the orientation is forced, so only the flipped one is tried; otherwise the
  // bar may turn to fit.
  if (style == 0 && !m_bFlip) {
    // The other orientation, when the bar may turn.
    if (!horizontal && (m_dwDockStyle & CBRS_ORIENT_HORZ))
      style = m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & ~CBRS_ORIENT_VERT);
    else if (horizontal && (m_dwDockStyle & CBRS_ORIENT_VERT))
      style = m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & ~CBRS_ORIENT_HORZ);
  }
  return style;
}

CDockBar* CDockContext::GetDockBar(DWORD over_style) {
  if (!m_pDockSite) return nullptr;
  CDockBar* dock_bar = nullptr;
  const RECT& rect = (over_style & CBRS_ORIENT_HORZ) ? m_rectDragHorz : m_rectDragVert;
  // The same query as CanDock, here asked to hand back the dock bar that accepts the outline.
  m_pDockSite->CanDock(rect, over_style, &dock_bar);
  return dock_bar;
}

void CDockContext::GetOutline(RECT& rect, SIZE& size, BOOL& dither) {
  dither = FALSE;
  size = SIZE{1, 1};
  // A docked outline is a thin solid line one pixel wide.
  if (m_dwOverDockStyle & CBRS_ORIENT_HORZ) {
    rect = m_rectDragHorz;
  } else if (m_dwOverDockStyle & CBRS_ORIENT_VERT) {
    rect = m_rectDragVert;
  } else {
    // A floating outline is dithered and as thick as the frame border less one, but at least one
    // pixel.
    rect = IsHorizontalNow() ? m_rectFrameDragHorz : m_rectFrameDragVert;
    size = SIZE{std::max(1, ::ui::GetSystemMetrics(SM_CXFRAME) - 1),
                std::max(1, ::ui::GetSystemMetrics(SM_CYFRAME) - 1)};
    dither = TRUE;
  }
}

void CDockContext::DrawFocusRect(BOOL remove) {
  if (!m_hDesktopDC) return;
  RECT rect;
  SIZE size;
  BOOL dither;
  if (m_bDragging) {
    GetOutline(rect, size, dither);
  } else {
    rect = m_rectFrameResize;
    size = SIZE{std::max(1, ::ui::GetSystemMetrics(SM_CXFRAME) - 1),
                std::max(1, ::ui::GetSystemMetrics(SM_CYFRAME) - 1)};
    dither = TRUE;
  }
  // A size of 0 draws nothing new, so the call only erases the last outline.
  if (remove) size = SIZE{0, 0};
  // An unchanged outline is not drawn again, e.g. after a Shift press that CanDock answers with
  // the same side.
  if (::ui::EqualRect(&rect, &m_rectLast) && size.cx == m_sizeLast.cx && size.cy == m_sizeLast.cy &&
      dither == m_bDitherLast)
    return;
  CDC* dc = CDC::FromHandle(m_hDesktopDC);
  // The old outline is erased only when one was drawn.
  const bool had_last = !::ui::IsRectEmpty(&m_rectLast) && (m_sizeLast.cx > 0 || m_sizeLast.cy > 0);
  dc->DrawDragRect(remove ? nullptr : &rect, size, had_last ? &m_rectLast : nullptr, m_sizeLast);
  // Desktop contexts show their changes when they are released; the
  // outline is shown now, while the loop goes on.
  ::ui::ReleaseDC(nullptr, m_hDesktopDC);
  m_hDesktopDC = ::ui::GetDC(nullptr);
  // What is now on screen is remembered, so the next call erases exactly that.
  if (remove) {
    ::ui::SetRectEmpty(&m_rectLast);
    m_sizeLast = SIZE{0, 0};
  } else {
    m_rectLast = rect;
    m_sizeLast = size;
  }
  m_bDitherLast = dither;
}

BOOL CDockContext::Track() {
  // Another window holds the mouse, so the drag is cancelled at once and nothing docks or floats.
  if (::ui::GetCapture() && ::ui::GetCapture() != m_pBar->m_hWnd) {
    CancelLoop();
    return FALSE;
  }
  const HWND bar = m_pBar->m_hWnd;
  ::ui::SetCapture(bar);
  m_bTracking = TRUE;
  BOOL released = FALSE;
  // The loop also ends when some other window takes the capture.
  while (::ui::GetCapture() == bar && !m_bCancelRequested) {
    MSG msg;
    // WM_QUIT is posted again so that the outer message loop ends as well.
    if (!::ui::GetMessage(&msg, nullptr, 0, 0)) {
      ::ui::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    switch (msg.message) {
      case WM_LBUTTONUP:
        // The release point moves the outline once more, so the end uses where the button came up.
        if (m_bDragging) Move(ScreenPointOf(msg));
        else Stretch(ScreenPointOf(msg));
        released = TRUE;
        break;
      case WM_MOUSEMOVE:
        if (m_bDragging) Move(ScreenPointOf(msg));
        else Stretch(ScreenPointOf(msg));
        // continue skips the break below, keeping the loop going.
        continue;
      case WM_KEYDOWN:
      case WM_KEYUP:
        // Escape, pressed or released, ends the loop without a release, which cancels.
        if (msg.wParam == VK_ESCAPE) break;
        // While resizing, Ctrl and Shift are ignored.
        if (m_bDragging) OnKey(static_cast<int>(msg.wParam), msg.message == WM_KEYDOWN);
        continue;
      // The right button cancels.
      case WM_RBUTTONDOWN:
        break;
      default:
        ::ui::DispatchMessage(&msg);
        continue;
    }
    break;
  }
  m_bTracking = FALSE;
  if (!released) {
    CancelLoop();
    // The frame's message line goes back to its idle text after a cancel.
    if (m_pDockSite) m_pDockSite->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
  }
  return released;
}

CMiniDockFrameWnd* CDockContext::OwnFloatingFrame() const {
  const CDockBar* dock_bar = m_pBar->m_pDockBar;
  // Only a bar alone in a floating dock bar counts as owning its frame. dynamic_cast yields null
  // when that frame is not a mini dock frame.
  if (!dock_bar || !dock_bar->m_bFloating || dock_bar->GetDockedCount() != 1) return nullptr;
  return dynamic_cast<CMiniDockFrameWnd*>(dock_bar->GetParentFrame());
}

DWORD CDockContext::FloatingFrameStyle() const {
  if (const CMiniDockFrameWnd* frame = OwnFloatingFrame()) return frame->GetStyle();
  return CMiniDockFrameWnd::FrameStyleFor(m_dwStyle);
}

void CDockContext::EndDrag() {
  CancelLoop();
  if (m_dwOverDockStyle != 0) {
    // The side can still be refused here, and then the bar floats instead.
    CDockBar* dock_bar = GetDockBar(m_dwOverDockStyle);
    if (dock_bar) {
      RECT rect = (m_dwOverDockStyle & CBRS_ORIENT_HORZ) ? m_rectDragHorz : m_rectDragVert;
      // The dock bar's id and the rectangle in its client coordinates are kept, so ToggleDocking
      // can dock the bar here again.
      m_uMRUDockID = static_cast<UINT>(dock_bar->GetDlgCtrlID());
      m_rectMRUDockPos = rect;
      dock_bar->ScreenToClient(&m_rectMRUDockPos);
      m_pDockSite->DockControlBar(m_pBar, dock_bar, &rect);
      // The layout runs at once rather than later, so the bar shows in place on release.
      m_pDockSite->RecalcLayout();
      return;
    }
  }
  // A dynamic bar always floats horizontally, whatever outline was shown.
  const bool horizontal = (m_dwStyle & CBRS_SIZE_DYNAMIC) || IsHorizontalNow();
  const RECT& shape = horizontal ? m_rectFrameDragHorz : m_rectFrameDragVert;
  // Recorded for ToggleDocking: the side stands for the floating orientation, plus the bar's
  // multi-float bit.
  m_dwMRUFloatStyle = (horizontal ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT) | (m_dwDockStyle & CBRS_FLOAT_MULTI);
  // The floating frame's top-left corner, in screen coordinates.
  m_ptMRUFloatPos = POINT{shape.left, shape.top};
  m_bMRUFloatPosValid = TRUE;
  m_pDockSite->FloatControlBar(m_pBar, m_ptMRUFloatPos, m_dwMRUFloatStyle);
}

void CDockContext::StartResize(int hit, POINT point) {
  if (::ui::GetCapture()) return;
  CWnd* frame = m_pBar->GetParentFrame();
  // A bar with no parent frame has nothing to resize.
  if (!frame) return;
  // Cleared, so Track stretches and DrawFocusRect draws m_rectFrameResize.
  m_bDragging = FALSE;
  m_nHitTest = hit;
  m_dwStyle = m_pBar->m_dwStyle;
  m_dwDockStyle = m_pBar->m_dwDockStyle;
  InitLoop();
  frame->GetWindowRect(&m_rectFrameResize);
  m_ptStart = m_ptLast = point;
  DrawFocusRect();
  if (Track()) EndResize();
}

void CDockContext::Stretch(POINT point) {
  const int dx = point.x - m_ptLast.x, dy = point.y - m_ptLast.y;
  RECT rect = m_rectFrameResize;
  // The hit code picks the moving edges, e.g. HTTOPLEFT moves the left and top edges and leaves
  // right and bottom.
  const bool left = m_nHitTest == HTLEFT || m_nHitTest == HTTOPLEFT || m_nHitTest == HTBOTTOMLEFT;
  const bool right = m_nHitTest == HTRIGHT || m_nHitTest == HTTOPRIGHT || m_nHitTest == HTBOTTOMRIGHT;
  const bool top = m_nHitTest == HTTOP || m_nHitTest == HTTOPLEFT || m_nHitTest == HTTOPRIGHT;
  const bool bottom = m_nHitTest == HTBOTTOM || m_nHitTest == HTBOTTOMLEFT || m_nHitTest == HTBOTTOMRIGHT;
  if (left) rect.left += dx;
  if (right) rect.right += dx;
  if (top) rect.top += dy;
  if (bottom) rect.bottom += dy;
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  // Outside the limits the move is ignored; the mouse may come back.
  if (width < m_sizeMinFloat.cx || height < m_sizeMinFloat.cy || width > m_sizeMaxFloat.cx ||
      height > m_sizeMaxFloat.cy)
    return;
  // Advanced only for an accepted move, so a refused move's offset is counted again with the next
  // one.
  m_ptLast = point;
  // The bar may answer another size than asked; the outline shows the answer, not the mouse.
  m_rectFrameResize = CommitStretch(rect, left || right, top || bottom, left, top);
  DrawFocusRect();
}

RECT CDockContext::CommitStretch(RECT frame, bool across, bool down, bool from_left, bool from_top) {
  // The bar takes the new length at once and answers the size it will
  // have; the outline is that size in its frame, from the edge that stays.
  RECT borders{0, 0, 0, 0};
  CMiniFrameWnd::CalcBorders(&borders, FloatingFrameStyle());
  const int border_cx = borders.right - borders.left, border_cy = borders.bottom - borders.top;
  SIZE size{frame.right - frame.left - border_cx, frame.bottom - frame.top - border_cy};
  // A negative length is asked as 0. On a corner drag the height call runs last and its answer
  // wins.
  if (across) size = m_pBar->CalcDynamicLayout(std::max<int>(0, size.cx), LM_COMMIT | LM_HORZ);
  if (down) size = m_pBar->CalcDynamicLayout(std::max<int>(0, size.cy), LM_COMMIT | LM_LENGTHY | LM_HORZ);
  // A hit that moves no edge leaves the frame as it was.
  if (!across && !down) return frame;
  // The moving edge is placed from the edge that stays. Example: borders 8 wide, frame 208 wide,
  // and the bar answers 180: dragging the right edge gives right = left + 188.
  if (from_left) frame.left = frame.right - (size.cx + border_cx);
  else frame.right = frame.left + size.cx + border_cx;
  if (from_top) frame.top = frame.bottom - (size.cy + border_cy);
  else frame.bottom = frame.top + size.cy + border_cy;
  return frame;
}

void CDockContext::EndResize() {
  CancelLoop();
  // borders is a frame's growth around an empty client area, so taking each side off turns the
  // frame back into its client rectangle.
  RECT client = m_rectFrameResize;
  RECT borders{0, 0, 0, 0};
  CMiniFrameWnd::CalcBorders(&borders, FloatingFrameStyle());
  client.left -= borders.left;
  client.top -= borders.top;
  client.right -= borders.right;
  client.bottom -= borders.bottom;
  // Width is committed before height, as in CommitStretch, and both answers are discarded.
  m_pBar->CalcDynamicLayout(client.right - client.left, LM_COMMIT | LM_HORZ);
  m_pBar->CalcDynamicLayout(client.bottom - client.top, LM_COMMIT | LM_LENGTHY | LM_HORZ);
  // The bar floats again at the new frame's corner, laid out as a dynamic horizontal bar.
  m_pDockSite->FloatControlBar(m_pBar, POINT{m_rectFrameResize.left, m_rectFrameResize.top},
                               CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC | (m_dwDockStyle & CBRS_FLOAT_MULTI));
}

void CDockContext::ToggleDocking() {
  if (!m_pDockSite) m_pDockSite = m_pBar->m_pDockSite;
  // A bar with no frame can neither dock nor float.
  if (!m_pDockSite) return;
  if (m_pBar->IsFloating()) {
    // A bar allowed no side stays floating.
    if (!(m_pBar->m_dwDockStyle & CBRS_ALIGN_ANY)) return;
    CDockBar* dock_bar = nullptr;
    if (m_uMRUDockID) {
      CControlBar* found = m_pDockSite->GetControlBar(m_uMRUDockID);
      // The remembered id counts only if it still names a dock bar of the frame.
      if (found && found->IsDockBar()) dock_bar = static_cast<CDockBar*>(found);
    }
    RECT rect = m_rectMRUDockPos;
    // The stored client rectangle goes back to screen coordinates; with no dock bar, no rectangle
    // is given.
    if (dock_bar) dock_bar->ClientToScreen(&rect);
    m_pDockSite->ReDockControlBar(m_pBar, dock_bar, dock_bar ? &rect : nullptr);
    m_pDockSite->RecalcLayout();
  } else {
    POINT point = m_ptMRUFloatPos;
    // A bar never floated by a drag floats where it now stands.
    if (!m_bMRUFloatPosValid) {
      RECT rect;
      m_pBar->GetWindowRect(&rect);
      point = POINT{rect.left, rect.top};
    }
    // Without a recorded floating style, the bar floats horizontally.
    m_pDockSite->FloatControlBar(m_pBar, point, m_dwMRUFloatStyle ? m_dwMRUFloatStyle : CBRS_ALIGN_TOP);
  }
}

}  // namespace afx
