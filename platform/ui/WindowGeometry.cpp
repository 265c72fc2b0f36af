// Window and client rectangles (screen coordinates), positioning with the
// WM_WINDOWPOS messages, deferred positioning and point mapping.
#include <algorithm>
#include <vector>

#include "platform/ui/Drawing.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NonClient.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/internal/BackBuffer.h"
#include "platform/ui/internal/Frame.h"
#include "platform/ui/internal/Painting.h"
#include "platform/ui/internal/WindowAccess.h"

namespace ui {

using internal::LockedWindow;
using internal::TableLock;
using internal::WindowRecord;
using internal::WindowTable;

namespace internal {
// A false return makes SetWindowPos fail. `moved` reports whether the order really changed, and
// that decides whether siblings repaint.
bool Restack(HWND hwnd, HWND after, bool& moved);
}

namespace {

RECT Offset(const RECT& r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// Children keep their place in their parent when the parent moves.
void OffsetTree(WindowRecord& record, int dx, int dy) {
  record.rect = Offset(record.rect, dx, dy);
  record.client = Offset(record.client, dx, dy);
  for (HWND child : record.children)
    if (WindowRecord* c = WindowTable::Get().Find(child)) OffsetTree(*c, dx, dy);
}

// Where a window's coordinates count from: the parent's client origin for
// a child, the screen's for a top-level window.
POINT ParentOrigin(const WindowRecord& record) {
  // For example, if a parent's client area starts at screen (100,50), a child whose rect.left is
  // 110 stands at x = 10 in its parent.
  if (WindowRecord* parent = record.parent ? WindowTable::Get().Find(record.parent) : nullptr)
    return POINT{parent->client.left, parent->client.top};
  return POINT{0, 0};
}

WPARAM SizeKind(DWORD style) {
  // A style that carries both bits counts as minimized.
  if (style & WS_MINIMIZE) return SIZE_MINIMIZED;
  if (style & WS_MAXIMIZE) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}

}  // namespace

namespace internal {

// All three NCCALCSIZE rectangles start as the window rectangle in parent coordinates. The
// procedure shrinks rgrc[0] to the client area, and that is the result.
RECT ComputeClient(HWND hwnd, const RECT& window_in_parent, WINDOWPOS* pos) {
  NCCALCSIZE_PARAMS params;
  params.rgrc[0] = window_in_parent;
  params.rgrc[1] = window_in_parent;
  params.rgrc[2] = window_in_parent;
  params.lppos = pos;
  CallProc(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
  RECT client = params.rgrc[0];
  // A client area never leaves the window.
  client.left = std::clamp(client.left, window_in_parent.left, window_in_parent.right);
  // The left edge is clamped first, so the right edge can never fall before it. With a window
  // spanning 0..100 and a returned left of 120, left becomes 100 and right 100, giving an empty
  // client area at the right edge.
  client.right = std::clamp(client.right, client.left, window_in_parent.right);
  client.top = std::clamp(client.top, window_in_parent.top, window_in_parent.bottom);
  client.bottom = std::clamp(client.bottom, client.top, window_in_parent.bottom);
  return client;
}

// Recomputes the client area of a window that stays in place. The lock is dropped around
// ComputeClient because that sends WM_NCCALCSIZE. The record is then looked up again, since the
// procedure may have destroyed the window.
void UpdateClient(HWND hwnd) {
  RECT window;
  POINT origin;
  {
    LockedWindow record(hwnd);
    if (!record) return;
    origin = ParentOrigin(*record);
    window = Offset(record->rect, -origin.x, -origin.y);
  }
  const RECT client = ComputeClient(hwnd, window, nullptr);
  LockedWindow record(hwnd);
  if (!record) return;
  const RECT screen_client = Offset(client, origin.x, origin.y);
  // The children move by as much as the client origin did; the window rectangle itself is
  // untouched.
  const int dx = screen_client.left - record->client.left, dy = screen_client.top - record->client.top;
  // Children hang on the client origin.
  for (HWND child : record->children)
    if (WindowRecord* c = WindowTable::Get().Find(child)) OffsetTree(*c, dx, dy);
  record->client = screen_client;
}

}  // namespace internal

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD ex_style) {
  if (!rect) return FALSE;
  *rect = internal::Frame(style, ex_style, menu != FALSE).WindowRect(*rect);
  return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  LockedWindow record(hwnd);
  if (!record || !rect) return internal::RefuseHandle();
  *rect = record->rect;
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  LockedWindow record(hwnd);
  if (!record || !rect) return internal::RefuseHandle();
  *rect = RECT{0, 0, record->client.right - record->client.left, record->client.bottom - record->client.top};
  return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  WINDOWPOS pos;
  {
    LockedWindow record(hwnd);
    if (!record) return internal::RefuseHandle();
    const POINT origin = ParentOrigin(*record);
    pos = WINDOWPOS{hwnd, insert_after, x, y, cx, cy, flags};
    // What is not to change is reported as it stands.
    if (flags & SWP_NOMOVE) {
      pos.x = record->rect.left - origin.x;
      pos.y = record->rect.top - origin.y;
    }
    if (flags & SWP_NOSIZE) {
      pos.cx = record->rect.right - record->rect.left;
      pos.cy = record->rect.bottom - record->rect.top;
    }
  }
  if (!(flags & SWP_NOSENDCHANGING)) internal::CallProc(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));

  RECT window_in_parent;
  RECT old_client;
  POINT origin;
  bool moved, sized, top_level;
  {
    LockedWindow record(hwnd);
    if (!record) return FALSE;
    origin = ParentOrigin(*record);
    // A negative width or height becomes zero.
    window_in_parent = RECT{pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
    const RECT target = Offset(window_in_parent, origin.x, origin.y);
    // Changes are judged against the values WM_WINDOWPOSCHANGING left in `pos`, not against the
    // caller's arguments.
    moved = target.left != record->rect.left || target.top != record->rect.top;
    sized = target.right - target.left != record->rect.right - record->rect.left ||
            target.bottom - target.top != record->rect.bottom - record->rect.top;
    old_client = record->client;
    top_level = record->parent == nullptr;
  }
  RECT client = old_client;
  // The old rectangle is saved before the record is updated. Later it tells the parent what area
  // was uncovered.
  RECT old_in_parent{};
  {
    LockedWindow record(hwnd);
    if (record) old_in_parent = Offset(record->rect, -origin.x, -origin.y);
  }
  // SWP_FRAMECHANGED forces a new client area even when the window neither moved nor changed size.
  if (moved || sized || (pos.flags & SWP_FRAMECHANGED)) {
    client = Offset(internal::ComputeClient(hwnd, window_in_parent, &pos), origin.x, origin.y);
    LockedWindow record(hwnd);
    if (!record) return FALSE;
    const RECT target = Offset(window_in_parent, origin.x, origin.y);
    // The children follow the client origin.
    const int dx = client.left - record->client.left, dy = client.top - record->client.top;
    for (HWND child : record->children)
      if (WindowRecord* c = WindowTable::Get().Find(child)) OffsetTree(*c, dx, dy);
    record->rect = target;
    record->client = client;
  }
  bool restacked = false;
  // On a failed restack, FALSE comes back before WM_WINDOWPOSCHANGED, and the new rectangles are
  // kept.
  if (!(pos.flags & SWP_NOZORDER) && !internal::Restack(hwnd, pos.hwndInsertAfter, restacked)) return FALSE;
  // These flags tell SendSizeAndMove which of WM_SIZE and WM_MOVE to send.
  if (client.right - client.left == old_client.right - old_client.left &&
      client.bottom - client.top == old_client.bottom - old_client.top)
    pos.flags |= SWP_NOCLIENTSIZE;
  if (client.left == old_client.left && client.top == old_client.top) pos.flags |= SWP_NOCLIENTMOVE;
  // NOMOVE and NOSIZE are set to what really happened, whatever the caller asked.
  if (!moved) pos.flags |= SWP_NOMOVE;
  if (!sized) pos.flags |= SWP_NOSIZE;
  internal::CallProc(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));

  // Showing and hiding come only after WM_WINDOWPOSCHANGED has been sent.
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  // Only a top-level window gets its back buffer resized or moved.
  if (top_level && (moved || sized)) internal::SyncBackBuffer(hwnd);
  // IsWindow is checked because the procedures called above may have destroyed the window. A
  // top-level window that only moved is not invalidated here.
  if (!(flags & SWP_NOREDRAW) && IsWindow(hwnd)) {
    if (sized || (flags & SWP_FRAMECHANGED))
      internal::RedrawRegion(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    else if (moved && !top_level)
      internal::RedrawRegion(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    // A child that moved or shrank uncovers part of its parent.
    if (!top_level && (moved || sized) && IsWindowVisible(hwnd)) internal::InvalidateParentArea(hwnd, &old_in_parent);
    // A child raised over its siblings shows what they covered; one lowered
    // under them shows them where it lay: both repaint where it stands.
    if (!top_level && restacked && IsWindowVisible(hwnd)) internal::InvalidateSiblingsArea(hwnd);
  }
  return TRUE;
}

namespace internal {

// WM_WINDOWPOSCHANGED's default: WM_SIZE and WM_MOVE for what changed of
// the client area.
void SendSizeAndMove(HWND hwnd, const WINDOWPOS& pos) {
  RECT client;
  POINT origin;
  DWORD style;
  {
    LockedWindow record(hwnd);
    if (!record) return;
    client = record->client;
    // For example, with the client at screen (110,80) and the parent's client origin at (100,50),
    // WM_MOVE reports (10,30).
    origin = ParentOrigin(*record);
    style = record->style;
  }
  if (!(pos.flags & SWP_NOCLIENTSIZE))
    CallProc(hwnd, WM_SIZE, SizeKind(style),
             MAKELPARAM(static_cast<unsigned>(client.right - client.left), static_cast<unsigned>(client.bottom - client.top)));
  if (!(pos.flags & SWP_NOCLIENTMOVE))
    CallProc(hwnd, WM_MOVE, 0,
             MAKELPARAM(static_cast<unsigned>(client.left - origin.x), static_cast<unsigned>(client.top - origin.y)));
}

}  // namespace internal

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  // The z-order is kept and the window is not activated; a false `repaint` adds SWP_NOREDRAW.
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

namespace {

// The positions collected by DeferWindowPos, applied together.
struct DeferredPositions {
  // After merging, there is at most one entry per window.
  std::vector<WINDOWPOS> positions;
};

}  // namespace

// `count` only reserves room, so more entries may still be added. The batch lives in the handle
// table as a shared pointer.
HDWP BeginDeferWindowPos(int count) {
  if (count < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto batch = std::make_shared<DeferredPositions>();
  batch->positions.reserve(static_cast<std::size_t>(count));
  return internal::HandleTable::Get().Add<HDWP>(internal::HandleKind::kDeferPos, std::move(batch));
}

HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  // A bad window invalidates the batch handle itself, so a later EndDeferWindowPos on it fails.
  if (!IsWindow(hwnd)) {
    // A bad window spoils the whole batch, as nothing of it may half happen.
    internal::HandleTable::Get().Remove(batch, internal::HandleKind::kDeferPos);
    return internal::RefuseHandle(), nullptr;
  }
  TableLock lock(WindowTable::Get().mutex());
  auto* positions = internal::HandleTable::Get().Find<DeferredPositions>(batch, internal::HandleKind::kDeferPos);
  if (!positions) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const WINDOWPOS pos{hwnd, insert_after, x, y, cx, cy, flags};
  auto same = std::find_if(positions->positions.begin(), positions->positions.end(),
                           [&](const WINDOWPOS& p) { return p.hwnd == hwnd; });
  if (same == positions->positions.end()) {
    positions->positions.push_back(pos);
  } else {
    // A second entry for a window merges with the first.
    if (!(flags & SWP_NOMOVE)) {
      same->x = x;
      same->y = y;
      same->flags &= ~SWP_NOMOVE;
    }
    if (!(flags & SWP_NOSIZE)) {
      same->cx = cx;
      same->cy = cy;
      same->flags &= ~SWP_NOSIZE;
    }
    if (!(flags & SWP_NOZORDER)) {
      same->hwndInsertAfter = insert_after;
      same->flags &= ~SWP_NOZORDER;
    }
    // Every other flag accumulates across entries and is never cleared.
    same->flags |= flags & ~(SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  }
  return batch;
}

BOOL EndDeferWindowPos(HDWP batch) {
  // Holding a shared pointer keeps the batch alive after its handle is removed. The handle is
  // removed before any SetWindowPos runs, so a procedure called during the batch finds the handle
  // already gone.
  std::shared_ptr<DeferredPositions> positions =
      internal::HandleTable::Get().FindShared<DeferredPositions>(batch, internal::HandleKind::kDeferPos);
  if (!positions) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  internal::HandleTable::Get().Remove(batch, internal::HandleKind::kDeferPos);
  BOOL all = TRUE;
  for (const WINDOWPOS& p : positions->positions)
    if (IsWindow(p.hwnd) && !SetWindowPos(p.hwnd, p.hwndInsertAfter, p.x, p.y, p.cx, p.cy, p.flags)) all = FALSE;
  return all;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  LockedWindow record(hwnd);
  if (!record || !point) return internal::RefuseHandle();
  // The record's client rectangle is in screen coordinates, so mapping is a single offset.
  point->x += record->client.left;
  point->y += record->client.top;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  LockedWindow record(hwnd);
  if (!record || !point) return internal::RefuseHandle();
  point->x -= record->client.left;
  point->y -= record->client.top;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  POINT offset{0, 0};
  // A null or desktop window stands for the screen and adds no offset.
  if (from && from != GetDesktopWindow() && !ClientToScreen(from, &offset)) return 0;
  POINT back{0, 0};
  if (to && to != GetDesktopWindow() && !ScreenToClient(to, &back)) return 0;
  const LONG dx = offset.x + back.x, dy = offset.y + back.y;
  for (UINT i = 0; i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // The shift is packed with dx in the low word and dy in the high. For example, mapping from a
  // client at (100,50) to one at (30,20) gives dx 70 and dy 30.
  return static_cast<int>(MAKELPARAM(static_cast<unsigned>(dx), static_cast<unsigned>(dy)));
}

HWND ChildWindowFromPoint(HWND parent, POINT client_point) {
  return ChildWindowFromPointEx(parent, client_point, CWP_ALL);
}

HWND ChildWindowFromPointEx(HWND parent, POINT client_point, UINT flags) {
  LockedWindow record(parent);
  if (!record) return internal::RefuseHandle(), nullptr;
  const POINT screen{client_point.x + record->client.left, client_point.y + record->client.top};
  // A point outside the parent's window rectangle gives null rather than the parent.
  if (!PtInRect(&record->rect, screen)) return nullptr;
  // Only direct children are tested, in list order, and the first one containing the point wins.
  // If none does, the parent itself is returned.
  for (HWND child : record->children) {
    WindowRecord* c = WindowTable::Get().Find(child);
    if (!c || !PtInRect(&c->rect, screen)) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->ex_style & WS_EX_TRANSPARENT)) continue;
    return child;
  }
  return parent;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  LockedWindow record(hwnd);
  if (!record || !placement) return internal::RefuseHandle();
  const POINT origin = ParentOrigin(*record);
  // The current rectangle in parent coordinates is reported as the normal position, whatever the
  // window's state.
  placement->rcNormalPosition = Offset(record->rect, -origin.x, -origin.y);
  placement->showCmd = (record->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                       : (record->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                       : SW_SHOWNORMAL;
  placement->flags = 0;
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
  if (!placement || !IsWindow(hwnd)) return internal::RefuseHandle();
  const RECT& r = placement->rcNormalPosition;
  // The window is moved first, then shown with `showCmd`.
  if (!SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                    SWP_NOZORDER | SWP_NOACTIVATE))
    return FALSE;
  ShowWindow(hwnd, static_cast<int>(placement->showCmd));
  return TRUE;
}

}  // namespace ui
