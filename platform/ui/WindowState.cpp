// Show and enable state, focus, activation, capture, text and the stored
// longs of a window.
#include <algorithm>
#include <cstring>

#include "platform/ui/MessageLoop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/internal/BackBuffer.h"
#include "platform/ui/internal/DialogState.h"
#include "platform/ui/internal/Painting.h"
#include "platform/ui/internal/WindowAccess.h"

namespace ui {

using internal::TableLock;
using internal::WindowRecord;
using internal::WindowTable;

namespace {

// True when `hwnd` is `outer` or inside it.
bool IsWithin(HWND outer, HWND hwnd) { return hwnd && (hwnd == outer || IsChild(outer, hwnd)); }

// Focus may not stay in a window that can no longer take input.
void DropFocusFrom(HWND hwnd) {
  // Clearing goes through SetFocus, so the window losing the focus still gets WM_KILLFOCUS.
  // GetFocus yields null for a destroyed focus window, and IsWithin is then false.
  if (IsWithin(hwnd, GetFocus())) SetFocus(nullptr);
}

// A dialog whose control loses the focus to a window outside the dialog
// remembers that control, for when the dialog is activated again.
void RememberDialogFocus(HWND old, HWND next) {
  if (!old || !IsWindow(old)) return;
  const HWND root = GetAncestor(old, GA_ROOT);
  // Nothing is remembered when `old` is itself a top-level window, or when the focus only moves
  // within the same top-level window, as when tabbing between a dialog's controls. A null or
  // destroyed `next` counts as leaving the dialog.
  if (!root || root == old || (next && IsWindow(next) && GetAncestor(next, GA_ROOT) == root)) return;
  internal::LockedWindow record(root);
  // IsDialogRecord is tested before DialogOf, so no DialogState is created for a plain window.
  if (record && internal::IsDialogRecord(*record)) internal::DialogOf(*record).focus_when_inactive = old;
}

}  // namespace

// The style bits are changed under the record's lock, and that lock is released before any window
// procedure runs. The return value is the visibility before the call, not success or failure.
BOOL ShowWindow(HWND hwnd, int command) {
  bool was_visible;
  bool top_level;
  {
    internal::LockedWindow record(hwnd);
    if (!record) return internal::RefuseHandle();
    was_visible = (record->style & WS_VISIBLE) != 0;
    top_level = !(record->style & WS_CHILD);
    // The minimize and maximize bits exclude each other: setting one clears the other. Commands
    // such as SW_SHOW or SW_SHOWNA leave both bits unchanged.
    if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE)
      record->style = (record->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    else if (command == SW_MAXIMIZE)
      record->style = (record->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    else if (command == SW_RESTORE || command == SW_SHOWNORMAL)
      record->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
  }
  const bool show = command != SW_HIDE;
  if (show != was_visible) {
    // WM_SHOWWINDOW is sent before WS_VISIBLE changes, so the procedure still sees the old
    // visibility.
    internal::CallProc(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    {
      // The window is looked up again because the procedure may have destroyed it; in that case
      // the style write is skipped.
      internal::LockedWindow record(hwnd);
      if (record) {
        if (show) record->style |= WS_VISIBLE;
        else record->style &= ~WS_VISIBLE;
      }
    }
    if (show) {
      // Only top-level windows have a back buffer. Passing true tells the host that the window is
      // being shown rather than moved.
      if (top_level) internal::SyncBackBuffer(hwnd, true);
      internal::RedrawRegion(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    } else {
      if (top_level) internal::NotifyHidden(hwnd);
      else internal::InvalidateParentArea(hwnd);  // what the child covered shows again
      DropFocusFrom(hwnd);
    }
  }
  // Activation is decided apart from the visibility change. SW_SHOWNA makes a hidden window
  // visible without activating it, while SW_SHOWNORMAL on an already visible top-level window
  // still activates it.
  const bool activates = command != SW_HIDE && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                         command != SW_SHOWMINNOACTIVE;
  // IsWindow guards against the window having been destroyed by its WM_SHOWWINDOW handler.
  if (top_level && activates && IsWindow(hwnd)) SetActiveWindow(hwnd);
  return was_visible ? TRUE : FALSE;
}

// A window counts as visible only when it and every ancestor carry WS_VISIBLE. For example, a
// visible control on a hidden dialog gives FALSE. The table lock is held across the whole walk.
BOOL IsWindowVisible(HWND hwnd) {
  WindowTable& table = WindowTable::Get();
  TableLock lock(table.mutex());
  WindowRecord* record = table.Find(hwnd);
  if (!record) return internal::RefuseHandle();
  for (; record; record = record->parent ? table.Find(record->parent) : nullptr)
    if (!(record->style & WS_VISIBLE)) return FALSE;
  return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool was_disabled;
  {
    internal::LockedWindow record(hwnd);
    if (!record) return internal::RefuseHandle();
    was_disabled = (record->style & WS_DISABLED) != 0;
    if (enable) record->style &= ~WS_DISABLED;
    else record->style |= WS_DISABLED;
  }
  // When the state does not change, nothing is sent and nothing is repainted. For example,
  // enabling an enabled window returns FALSE at once.
  if (was_disabled == !enable) return was_disabled ? TRUE : FALSE;
  if (!enable) {
    // A window being disabled ends whatever it tracks (capture, menus).
    internal::CallProc(hwnd, WM_CANCELMODE, 0, 0);
    DropFocusFrom(hwnd);
  }
  // WM_ENABLE comes after the cancel and the focus drop. The erasing invalidation then repaints
  // the window in its new look.
  internal::CallProc(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  InvalidateRect(hwnd, nullptr, TRUE);
  return was_disabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  internal::LockedWindow record(hwnd);
  if (!record) return internal::RefuseHandle();
  return (record->style & WS_DISABLED) ? FALSE : TRUE;
}

// The focus is kept per calling thread's queue. A window owned by another thread is refused with
// ERROR_ACCESS_DENIED, and a null `hwnd` clears the focus. On an unknown handle, RefuseHandle's
// result is discarded and null is returned.
HWND SetFocus(HWND hwnd) {
  internal::ThreadQueue& queue = internal::CurrentQueue();
  HWND old;
  {
    TableLock lock(WindowTable::Get().mutex());
    if (hwnd) {
      WindowRecord* record = WindowTable::Get().Find(hwnd);
      if (!record) return internal::RefuseHandle(), nullptr;
      if (!internal::IsOnCurrentThread(*record)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
      }
    }
    old = queue.focus;
    if (old == hwnd) return old;
  }
  RememberDialogFocus(old, hwnd);
  // WM_KILLFOCUS reaches the old window, with the new one in wParam, before the queue changes. If
  // that handler destroys `hwnd`, the focus becomes null.
  if (old && IsWindow(old)) internal::CallProc(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  {
    TableLock lock(WindowTable::Get().mutex());
    queue.focus = IsWindow(hwnd) ? hwnd : nullptr;
  }
  if (hwnd && IsWindow(hwnd)) {
    const HWND root = GetAncestor(hwnd, GA_ROOT);
    // Focusing a control first activates its top-level window when that is not already active.
    // This way the control's WM_SETFOCUS arrives after the activation messages.
    if (root && GetActiveWindow() != root) SetActiveWindow(root);
    internal::CallProc(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(IsWindow(old) ? old : nullptr), 0);
  }
  // The previous focus is returned only while it still exists.
  return IsWindow(old) ? old : nullptr;
}

HWND GetFocus() {
  TableLock lock(WindowTable::Get().mutex());
  HWND focus = internal::CurrentQueue().focus;
  // The stored handle can outlive its window; Find filters out such a handle.
  return WindowTable::Get().Find(focus) ? focus : nullptr;
}

HWND SetActiveWindow(HWND hwnd) {
  internal::ThreadQueue& queue = internal::CurrentQueue();
  HWND old;
  {
    internal::LockedWindow record(hwnd);
    if (hwnd && !record) return internal::RefuseHandle(), nullptr;
    // A child is replaced by its top-level ancestor, so activating a control activates its dialog.
    if (record && record->parent) hwnd = GetAncestor(hwnd, GA_ROOT);
    old = queue.active;
    if (old == hwnd) return old;
    // The new active window is stored before any message is sent, so both procedures below already
    // see it through GetActiveWindow.
    queue.active = hwnd;
  }
  if (IsWindow(old)) {
    // The old window is deactivated first, with the new window in lParam. Then the new window
    // receives the same pair with TRUE and WA_ACTIVE, and the old window in lParam.
    internal::CallProc(old, WM_NCACTIVATE, FALSE, 0);
    internal::CallProc(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hwnd));
  }
  if (hwnd) {
    internal::CallProc(hwnd, WM_NCACTIVATE, TRUE, 0);
    internal::CallProc(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
  }
  return IsWindow(old) ? old : nullptr;
}

HWND GetActiveWindow() {
  TableLock lock(WindowTable::Get().mutex());
  HWND active = internal::CurrentQueue().active;
  return WindowTable::Get().Find(active) ? active : nullptr;
}

HWND SetCapture(HWND hwnd) {
  HWND old;
  {
    TableLock lock(WindowTable::Get().mutex());
    // A null or unknown window is refused here. Releasing the capture goes through ReleaseCapture.
    if (!WindowTable::Get().Find(hwnd)) return internal::RefuseHandle(), nullptr;
    old = internal::CurrentQueue().capture;
    internal::CurrentQueue().capture = hwnd;
    // A destroyed previous holder is reported as null. Setting the capture to the window that
    // already holds it sends nothing.
    if (!WindowTable::Get().Find(old)) old = nullptr;
  }
  // The window that loses the capture hears of it, and of who took it.
  if (old && old != hwnd) internal::CallProc(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  HWND old;
  {
    TableLock lock(WindowTable::Get().mutex());
    old = internal::CurrentQueue().capture;
    internal::CurrentQueue().capture = nullptr;
  }
  // lParam 0 tells the old holder that no window took the capture. The function returns TRUE even
  // when there was no capture.
  if (old && IsWindow(old)) internal::CallProc(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  TableLock lock(WindowTable::Get().mutex());
  HWND capture = internal::CurrentQueue().capture;
  return WindowTable::Get().Find(capture) ? capture : nullptr;
}

BOOL SetWindowText(HWND hwnd, const char* text) {
  if (!IsWindow(hwnd)) return internal::RefuseHandle();
  // A null text is sent as an empty string, so the procedure never receives a null pointer.
  // Success means the procedure returned nonzero.
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
  if (!IsWindow(hwnd)) return internal::RefuseHandle();
  if (!buffer || size <= 0) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (!IsWindow(hwnd)) return internal::RefuseHandle();
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

std::string GetWindowTextString(HWND hwnd) {
  const int length = GetWindowTextLength(hwnd);
  if (length <= 0) return {};
  // One extra character is allocated and passed in the size, leaving room for the terminator that
  // WM_GETTEXT writes.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowText(hwnd, text.data(), length + 1);
  // The count is clamped to the range [0, length], so a procedure reporting a negative count or
  // too many characters cannot grow the string. For example, with length 5 and 3 copied, the
  // result holds 3 characters.
  text.resize(static_cast<std::size_t>(std::clamp(copied, 0, length)));
  return text;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  internal::LockedWindow record(hwnd);
  if (!record) return internal::RefuseHandle();
  switch (index) {
    case GWL_STYLE: return record->style;
    case GWL_EXSTYLE: return record->ex_style;
    case GWLP_ID: return static_cast<LONG_PTR>(record->id);
    case GWLP_USERDATA: return record->user_data;
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(record->proc);
    // A child reports its parent; a top-level window reports its owner, which may be null.
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(record->parent ? record->parent : record->owner);
  }
  // The DWLP_ indices are answered only for windows the dialog manager made. Any other index sets
  // ERROR_INVALID_PARAMETER and returns 0, which a caller can tell from a stored zero only through
  // the last error.
  if (internal::IsDialogRecord(*record)) {
    const internal::DialogState& dialog = *record->dialog;
    if (index == DWLP_MSGRESULT) return dialog.msg_result;
    if (index == DWLP_DLGPROC) return reinterpret_cast<LONG_PTR>(dialog.proc);
    if (index == DWLP_USER) return dialog.user;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  internal::LockedWindow record(hwnd);
  if (!record) return internal::RefuseHandle();
  // Stores the new value and returns the old one as a LONG_PTR. Because of the casts, only the low
  // 32 bits of `value` reach the DWORD style fields.
  auto swap = [&](auto& field, auto new_value) {
    const LONG_PTR old = static_cast<LONG_PTR>(field);
    field = new_value;
    return old;
  };
  switch (index) {
    // Only the bits are stored; nothing is sent or repainted.
    case GWL_STYLE: return swap(record->style, static_cast<DWORD>(value));
    case GWL_EXSTYLE: return swap(record->ex_style, static_cast<DWORD>(value));
    case GWLP_ID: return swap(record->id, static_cast<UINT_PTR>(value));
    case GWLP_USERDATA: return swap(record->user_data, value);
    case GWLP_WNDPROC: {
      // The procedure pointers are swapped by hand, since the static_cast in `swap` cannot turn a
      // function pointer into a LONG_PTR.
      const LONG_PTR old = reinterpret_cast<LONG_PTR>(record->proc);
      record->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    }
  }
  // Setting a value never creates dialog state, so a DWLP_ index on a plain window fails.
  if (internal::IsDialogRecord(*record)) {
    internal::DialogState& dialog = *record->dialog;
    if (index == DWLP_MSGRESULT) return swap(dialog.msg_result, value);
    if (index == DWLP_USER) return swap(dialog.user, value);
    if (index == DWLP_DLGPROC) {
      const LONG_PTR old = reinterpret_cast<LONG_PTR>(dialog.proc);
      dialog.proc = reinterpret_cast<DLGPROC>(value);
      return old;
    }
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null procedure yields 0 without a call.
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* process_id) {
  internal::LockedWindow record(hwnd);
  if (!record) return internal::RefuseHandle();
  if (process_id) *process_id = 1;
  return record->thread_id;
}

}  // namespace ui
