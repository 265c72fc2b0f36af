// Shared helpers of the window system and the thread's last error.
#include "platform/ui/internal/WindowAccess.h"

#include "platform/ui/ControlMessages.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Tooltip.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {
// Kept per thread, so a failure on one thread never shows in another thread's GetLastError.
thread_local DWORD last_error = 0;
}  // namespace

DWORD GetLastError() { return last_error; }
void SetLastError(DWORD error) { last_error = error; }

namespace internal {

// Sets the invalid-handle error and returns false, so a caller can return it directly as a failed
// BOOL, or write `return RefuseHandle(), value;` for any other failure value.
bool RefuseHandle() {
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return false;
}

bool IsOnCurrentThread(const WindowRecord& record) { return record.thread_id == CurrentQueue().thread_id(); }

// The procedure is read under the record's lock, and the lock is released before the call. A
// window without a procedure answers 0, and so does a dead handle, which also sets the last error.
LRESULT CallProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = nullptr;
  {
    internal::LockedWindow record(hwnd);
    if (!record) return RefuseHandle(), 0;
    proc = record->proc;
  }
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

// A dead handle gives 0 here, as it does in IdOf, and null in ParentOf; none of these three sets
// the last error.
DWORD StyleOf(HWND hwnd) {
  internal::LockedWindow record(hwnd);
  return record ? record->style : 0;
}

UINT_PTR IdOf(HWND hwnd) {
  internal::LockedWindow record(hwnd);
  return record ? record->id : 0;
}

HWND ParentOf(HWND hwnd) {
  internal::LockedWindow record(hwnd);
  return record ? record->parent : nullptr;
}

void NotifyParent(HWND control, UINT code) {
  const HWND parent = ParentOf(control);
  if (!parent) return;
  // The control's id goes in the low word and the notification code in the high word. The parent's
  // procedure is called directly through CallProc.
  CallProc(parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(IdOf(control)), code),
           reinterpret_cast<LPARAM>(control));
}

// Only the three header fields are filled; the rest of the caller's record goes out as given. With
// no target, nothing is sent and the answer is 0.
LRESULT SendNotifyRecord(HWND control, HWND target, NMHDR& header, UINT code) {
  if (!target) return 0;
  header.hwndFrom = control;
  header.idFrom = IdOf(control);
  header.code = code;
  return SendMessage(target, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// Integer division truncates: 8 units give 12 pixels across and 13 down, while 1 unit gives 1
// pixel either way.
int DialogUnitsToPixelsX(int units) { return units * 6 / 4; }
int DialogUnitsToPixelsY(int units) { return units * 13 / 8; }

}  // namespace internal
}  // namespace ui
