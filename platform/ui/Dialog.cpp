// Dialog windows: creation from templates, the default dialog procedure
// and the modal loop.
#include "platform/ui/Dialog.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/ControlMessages.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/Host.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NonClient.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/internal/DialogNavigation.h"
#include "platform/ui/internal/DialogState.h"
#include "platform/ui/internal/StandardClasses.h"
#include "platform/ui/internal/WindowAccess.h"

namespace ui {

using internal::TableLock;
using internal::WindowRecord;
using internal::WindowTable;

namespace {

// What the dialog manager hands to the dialog window's WM_NCCREATE.
struct DialogCreateParams {
  // The dialog procedure that DefDlgProc copies into the dialog's state at WM_NCCREATE. Null
  // leaves every message to DefaultDialogMessage.
  DLGPROC proc = nullptr;
};

// Messages whose dialog-procedure answer is the result itself rather than
// the stored DWLP_MSGRESULT.
bool AnswersDirectly(UINT message) {
  // For these messages a nonzero procedure answer is returned as is. For all others DefDlgProc
  // returns the DWLP_MSGRESULT value instead.
  return message == WM_INITDIALOG || (message >= WM_CTLCOLOREDIT && message <= WM_CTLCOLORSTATIC) ||
         message == WM_CTLCOLORSTATIC;
}

// Converts the template's dialog units to pixels and grows the rectangle by the frame. A child
// dialog keeps the template position unchanged. Any other dialog is placed relative to the
// parent's window rectangle, or the host screen when there is no parent.
RECT DialogRect(const DialogTemplate& dialog, HWND parent) {
  // The template gives the client area; the frame comes around it.
  RECT outer{0, 0, internal::DialogUnitsToPixelsX(dialog.cx), internal::DialogUnitsToPixelsY(dialog.cy)};
  // Uses the same extended style that CreateDialogIndirectParam creates the window with, so the
  // frame added here matches the real one.
  AdjustWindowRectEx(&outer, dialog.style, FALSE,
                     dialog.ex_style | ((dialog.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0));
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  int x = internal::DialogUnitsToPixelsX(dialog.x);
  int y = internal::DialogUnitsToPixelsY(dialog.y);
  if (dialog.style & WS_CHILD) return RECT{x, y, x + width, y + height};
  RECT area = GetHost().ScreenRect();
  // A parent's window rectangle replaces the screen rectangle as the area to place in.
  if (parent) GetWindowRect(parent, &area);
  if (dialog.style & DS_CENTER) {
    // Example: an area from 0 to 1024 and a width of 300 give x = (1024 - 300) / 2 = 362. A dialog
    // wider than the area gets a negative offset from area.left.
    x = area.left + (area.right - area.left - width) / 2;
    y = area.top + (area.bottom - area.top - height) / 2;
  } else {
    // Without DS_CENTER the template position is an offset from the area's top-left corner.
    x += area.left;
    y += area.top;
  }
  return RECT{x, y, x + width, y + height};
}

bool IsButtonClass(const std::string& name) {
  // Only the template name is lowered, since the literal is already lowercase. "Button" and
  // "BUTTON" match, while "buttons" fails the size check.
  return name.size() == 6 && std::equal(name.begin(), name.end(), "button", [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// Creates the items in template order. The first creation that fails returns false at once, leaves
// later items uncreated and leaves destroying the dialog to the caller.
bool CreateItems(HWND hdlg, const DialogTemplate& dialog) {
  for (const DialogItemTemplate& item : dialog.items) {
    const int x = internal::DialogUnitsToPixelsX(item.x), y = internal::DialogUnitsToPixelsY(item.y);
    const int cx = internal::DialogUnitsToPixelsX(item.cx), cy = internal::DialogUnitsToPixelsY(item.cy);
    // WS_CHILD is forced on, and the item id travels in the menu-handle argument.
    const HWND control =
        CreateWindowEx(item.ex_style, item.class_name.c_str(), item.text.c_str(), item.style | WS_CHILD, x, y, cx,
                       cy, hdlg, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), nullptr);
    if (!control) return false;
    // Every entry in the item's list is sent as CB_ADDSTRING, whatever the control's class.
    for (const std::string& entry : item.items)
      SendMessage(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  }
  // The template's default push button is the default id Enter presses.
  for (const DialogItemTemplate& item : dialog.items) {
    // BS_TYPEMASK keeps other style bits from affecting the test. The break means only the first
    // default push button in the template counts.
    if (IsButtonClass(item.class_name) && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      internal::LockedWindow record(hdlg);
      if (record) internal::DialogOf(*record).default_id = static_cast<UINT>(item.id);
      break;
    }
  }
  return true;
}

// Only the control's own style bits are checked, not those of its parents.
bool IsTabStop(HWND hwnd) {
  const DWORD style = internal::StyleOf(hwnd);
  return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// Returns a copy taken under the lock, so the caller can walk it after the lock is released.
std::vector<HWND> Controls(HWND dialog) {
  internal::LockedWindow record(dialog);
  return record ? record->children : std::vector<HWND>{};
}

// The next item in `list` after `from` (cyclic) that satisfies `wanted`.
HWND Cycle(const std::vector<HWND>& list, HWND from, bool previous, bool (*wanted)(HWND)) {
  // Callers turn a null result into the control they started from.
  if (list.empty()) return nullptr;
  const auto n = static_cast<std::ptrdiff_t>(list.size());
  auto it = std::find(list.begin(), list.end(), from);
  // When `from` is absent (null, for instance), forward starts at n-1 and backward at 0. The first
  // candidate is therefore list[0] or list[n-1].
  std::ptrdiff_t start = it == list.end() ? (previous ? 0 : n - 1) : it - list.begin();
  // Steps run up to n, so `from` itself is tested last. It is returned when it is the only wanted
  // item.
  for (std::ptrdiff_t step = 1; step <= n; ++step) {
    // The double modulo keeps negative sums in range. For example, n=4, start=1, previous, step 2
    // gives (-1 % 4 + 4) % 4 = 3.
    const std::ptrdiff_t index = ((start + (previous ? -step : step)) % n + n) % n;
    if (wanted(list[static_cast<std::size_t>(index)])) return list[static_cast<std::size_t>(index)];
  }
  return nullptr;
}

// Used for group navigation, which unlike tab navigation does not need WS_TABSTOP.
bool IsEnabledVisible(HWND hwnd) {
  const DWORD style = internal::StyleOf(hwnd);
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The brush the dialog's procedure picks for its background (it may
// answer WM_CTLCOLORDLG), else the face colour.
BOOL EraseDialog(HWND hwnd, HDC hdc) {
  if (!hdc) return FALSE;
  // Goes through the dialog's own procedure. A null answer falls back to the COLOR_3DFACE brush.
  HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessage(hwnd, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(hdc),
                                                      reinterpret_cast<LPARAM>(hwnd)));
  if (!brush) brush = GetSysColorBrush(COLOR_3DFACE);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, brush);
  return TRUE;
}

// Only a push button that is a direct child of the dialog counts, so a focused button inside a
// nested page yields null.
HWND FocusedPushButton(HWND dialog) {
  const HWND focus = GetFocus();
  return focus && internal::ParentOf(focus) == dialog && internal::IsPushButton(focus) ? focus : nullptr;
}

// A dialog keeps its place in the keys while another window has the
// activation: the control that had the focus gets it back (else the first
// tab stop), so Esc and Enter reach the dialog again.
void KeepFocusAcrossActivation(HWND dialog, bool active) {
  const HWND focus = GetFocus();
  const bool inside = focus && IsChild(dialog, focus);
  HWND saved = nullptr;
  {
    internal::LockedWindow record(dialog);
    if (!record) return;
    internal::DialogState& state = internal::DialogOf(*record);
    if (!active) {
      // Saves the focus only when it lies inside the dialog. Focus elsewhere keeps the control
      // saved at an earlier deactivation.
      if (inside) state.focus_when_inactive = focus;
      return;
    }
    saved = state.focus_when_inactive;
  }
  // On activation, focus already inside the dialog is left where it is.
  if (inside) return;
  // The saved control may have been destroyed, moved, hidden or disabled while the dialog was
  // inactive. In that case the first tab stop is used, or null if there is none, and then the
  // focus is not moved.
  if (!saved || !IsWindow(saved) || !IsChild(dialog, saved) || !IsWindowVisible(saved) || !IsWindowEnabled(saved))
    saved = GetNextDlgTabItem(dialog, nullptr, FALSE);
  if (saved && saved != dialog) internal::FocusDialogControl(saved);
}

LRESULT DefaultDialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      KeepFocusAcrossActivation(hwnd, LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case WM_CLOSE:
      // Closing becomes a Cancel click, so it takes the same path as the Cancel button. lParam is
      // null when no IDCANCEL control exists, and the window is not destroyed here.
      SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
      return 0;
    case WM_NEXTDLGCTL:
      // Nonzero lParam means wParam is the control itself. Otherwise nonzero wParam moves to the
      // previous tab stop from the current focus.
      internal::FocusDialogControl(lParam ? reinterpret_cast<HWND>(wParam)
                                          : GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0));
      return 0;
    case DM_GETDEFID: {
      internal::LockedWindow record(hwnd);
      // The id is in the low word and DC_HASDEFID in the high word.
      return record ? MAKELRESULT(internal::DialogOf(*record).default_id, static_cast<unsigned>(DC_HASDEFID)) : 0;
    }
    case DM_SETDEFID: {
      {
        internal::LockedWindow record(hwnd);
        if (!record) return FALSE;
        // Only the id is stored under the lock. The default-button look is updated after the lock
        // is released.
        internal::DialogOf(*record).default_id = static_cast<UINT>(wParam);
      }
      // The new default shows as such unless a focused push button holds
      // the look for now.
      internal::ShowDefaultButton(hwnd, FocusedPushButton(hwnd));
      return TRUE;
    }
    case WM_ERASEBKGND: return EraseDialog(hwnd, reinterpret_cast<HDC>(wParam));
    // TRUE makes CreateDialogIndirectParam focus the first tab stop.
    case WM_INITDIALOG: return TRUE;  // without a procedure the first tab stop takes the focus
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// A window with no record counts as ended, which ends the modal loop once the dialog is destroyed.
// `result` is written only while the record exists.
bool DialogEnded(HWND hwnd, INT_PTR* result) {
  internal::LockedWindow record(hwnd);
  if (!record) return true;
  const internal::DialogState& state = internal::DialogOf(*record);
  if (result) *result = state.result;
  return state.ended;
}

// The modal loop: each time the queue runs empty the owner hears
// WM_ENTERIDLE (MSGF_DIALOGBOX, the dialog) once, unless the dialog has
// DS_NOIDLEMSG.
void RunDialogLoop(HWND hdlg, HWND owner) {
  // The owner is told only if it exists and the dialog lacks DS_NOIDLEMSG.
  const bool tell_owner = owner && !(internal::StyleOf(hdlg) & DS_NOIDLEMSG);
  bool idle_told = false;
  MSG msg;
  while (!DialogEnded(hdlg, nullptr)) {
    // PM_NOREMOVE tests for an empty queue without taking anything. idle_told limits the notice to
    // once per idle spell.
    if (tell_owner && !idle_told && IsWindow(owner) && !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      idle_told = true;
      SendMessage(owner, WM_ENTERIDLE, static_cast<WPARAM>(MSGF_DIALOGBOX), reinterpret_cast<LPARAM>(hdlg));
      continue;  // the owner may have ended the dialog or posted something
    }
    const int got = GetMessage(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // the outer loop ends too
      return;
    }
    if (got < 0) return;
    // A message was taken, so the next empty queue notifies the owner again.
    idle_told = false;
    // A message filter hook that returns nonzero consumes the message.
    if (CallMsgFilter(&msg, MSGF_DIALOGBOX)) continue;
    // Keys are offered to the dialog first. Everything IsDialogMessage accepts, it also dispatches
    // itself.
    if (IsWindow(hdlg) && IsDialogMessage(hdlg, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

}  // namespace

// The window is created without WS_VISIBLE and the controls are built before WM_INITDIALOG, so the
// procedure can reach them before anything shows. The window is shown afterwards only if the
// template asked for it.
HWND CreateDialogIndirectParam(const DialogTemplate* dialog, HWND parent, DLGPROC proc, LPARAM init_param) {
  if (!dialog) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const RECT rect = DialogRect(*dialog, parent);
  // Lives on the stack; DefDlgProc reads it only during WM_NCCREATE inside CreateWindowEx.
  DialogCreateParams params{proc};
  // A modal frame is the dialog frame's extended style.
  const DWORD ex_style = dialog->ex_style | ((dialog->style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
  const HWND hdlg = CreateWindowEx(ex_style, internal::kDialogClassName, dialog->caption.c_str(),
                                   dialog->style & ~WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                                   rect.bottom - rect.top, parent, nullptr, &params);
  if (!hdlg) return nullptr;
  if (!CreateItems(hdlg, *dialog)) {
    // Saved so that DestroyWindow cannot replace the creation error seen by the caller.
    const DWORD error = GetLastError();
    DestroyWindow(hdlg);
    SetLastError(error);
    return nullptr;
  }
  const HWND first = GetNextDlgTabItem(hdlg, nullptr, FALSE);
  // The tab stop is looked up again because the procedure may have changed the controls. IsWindow
  // guards against the procedure having destroyed the dialog.
  if (SendMessage(hdlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), init_param) && IsWindow(hdlg))
    internal::FocusDialogControl(GetNextDlgTabItem(hdlg, nullptr, FALSE));
  if (!IsWindow(hdlg)) return nullptr;
  // A dialog ended during WM_INITDIALOG stays hidden.
  if ((dialog->style & WS_VISIBLE) && !DialogEnded(hdlg, nullptr)) ShowWindow(hdlg, SW_SHOW);
  return hdlg;
}

INT_PTR RunModalDialog(HWND hdlg, HWND owner) {
  if (!IsWindow(hdlg)) return internal::RefuseHandle(), -1;
  // The owner is disabled only if it was enabled, and only then re-enabled, so an owner that was
  // already disabled stays so.
  const bool disable_owner = owner && IsWindow(owner) && IsWindowEnabled(owner);
  if (disable_owner) EnableWindow(owner, FALSE);
  if (!DialogEnded(hdlg, nullptr) && !IsWindowVisible(hdlg)) ShowWindow(hdlg, SW_SHOW);
  INT_PTR result = IDCANCEL;
  RunDialogLoop(hdlg, owner);
  // A loop left by WM_QUIT or a GetMessage error, without EndDialog, yields IDCANCEL.
  if (!DialogEnded(hdlg, &result)) result = IDCANCEL;
  if (disable_owner && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(hdlg)) ShowWindow(hdlg, SW_HIDE);
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  return result;
}

INT_PTR DialogBoxIndirectParam(const DialogTemplate* dialog, HWND owner, DLGPROC proc, LPARAM init_param) {
  // Captured before creation so it can be restored after the dialog is destroyed.
  const HWND had_focus = GetFocus();
  const HWND hdlg = CreateDialogIndirectParam(dialog, owner, proc, init_param);
  if (!hdlg) return -1;
  const INT_PTR result = RunModalDialog(hdlg, owner);
  if (IsWindow(hdlg)) DestroyWindow(hdlg);
  ReturnFocusAfterModal(had_focus);
  return result;
}

void ReturnFocusAfterModal(HWND had_focus) {
  // A modeless window under a message box goes on taking keys where it
  // left off; a window gone, hidden or disabled meanwhile takes nothing.
  if (!had_focus || !IsWindow(had_focus) || !IsWindowVisible(had_focus) || !IsWindowEnabled(had_focus)) return;
  const HWND root = GetAncestor(had_focus, GA_ROOT);
  // A root that is still disabled, for example under another modal dialog, gets no focus.
  if (root && !IsWindowEnabled(root)) return;
  if (root && GetActiveWindow() != root) SetActiveWindow(root);
  if (GetFocus() != had_focus) SetFocus(had_focus);
}

// Only marks the dialog state. The modal loop sees it at its next check, and the window is not
// destroyed here.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  internal::LockedWindow record(dialog);
  if (!record) return internal::RefuseHandle();
  internal::DialogState& state = internal::DialogOf(*record);
  state.ended = true;
  state.result = result;
  return TRUE;
}

LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DLGPROC proc = nullptr;
  {
    internal::LockedWindow record(hwnd);
    if (!record) return internal::RefuseHandle(), 0;
    internal::DialogState& state = internal::DialogOf(*record);
    if (message == WM_NCCREATE) {
      state.is_dialog = true;
      const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (create && create->lpCreateParams)
        state.proc = static_cast<const DialogCreateParams*>(create->lpCreateParams)->proc;
    }
    proc = state.proc;
    // Cleared before every procedure call.
    state.msg_result = 0;
  }
  if (proc) {
    // The record lock is released before the procedure runs.
    const INT_PTR answer = proc(hwnd, message, wParam, lParam);
    // FALSE from WM_INITDIALOG means the procedure placed the focus itself.
    if (message == WM_INITDIALOG) return answer;
    if (answer) {
      if (AnswersDirectly(message)) return answer;
      // A zero answer falls through to the default handling below.
      return GetWindowLongPtr(hwnd, DWLP_MSGRESULT);
    }
  }
  return DefaultDialogMessage(hwnd, message, wParam, lParam);
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  // Messages for windows outside the dialog are refused, so the caller dispatches them itself.
  if (!msg || !IsWindow(dialog) || !msg->hwnd || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
    return FALSE;
  // A page's keys are its sheet's: Tab, Enter and the mnemonics go through
  // the whole dialog, not the page alone.
  if (internal::HandleDialogKey(internal::KeyDialogOf(dialog), *msg)) return TRUE;
  // Every accepted message is consumed here, so TRUE is returned whether or not it was a dialog
  // key.
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

// Searches only the direct children and returns the first with the id. Controls inside nested
// pages are not found.
HWND GetDlgItem(HWND dialog, int id) {
  internal::LockedWindow record(dialog);
  if (!record) return internal::RefuseHandle(), nullptr;
  for (HWND child : record->children) {
    WindowRecord* c = WindowTable::Get().Find(child);
    if (c && static_cast<int>(c->id) == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  if (!IsWindow(hwnd)) return internal::RefuseHandle();
  return static_cast<int>(internal::IdOf(hwnd));
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) {
  const HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowText(item, text) : FALSE;
}

std::string GetDlgItemTextString(HWND dialog, int id) {
  const HWND item = GetDlgItem(dialog, id);
  return item ? GetWindowTextString(item) : std::string();
}

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  const HWND item = GetDlgItem(dialog, id);
  if (!item) {
    // A missing item still leaves an empty string in a usable buffer.
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowText(item, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed) {
  // When signed, the value is reinterpreted as int, so 0xFFFFFFFF is shown as "-1".
  const std::string text = is_signed ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  return SetDlgItemText(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed) {
  if (translated) *translated = FALSE;
  const std::string text = GetDlgItemTextString(dialog, id);
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const bool negative = is_signed && i < text.size() && text[i] == '-';
  if (negative) ++i;
  // An empty string or a lone "-" returns 0 with translated left FALSE.
  if (i >= text.size()) return 0;
  std::uint64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
    // Checked at each digit, so the 64-bit value never overflows. Signed accepts up to 2147483648
    // here, which is valid only when negative.
    if (value > (is_signed ? 0x80000000ull : 0xFFFFFFFFull)) return 0;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  // Any trailing character other than a space fails, e.g. "12a". A signed positive value above
  // 0x7FFFFFFF also fails.
  if (i != text.size() || (is_signed && !negative && value > 0x7FFFFFFF)) return 0;
  if (translated) *translated = TRUE;
  // Example: "-5" returns 0xFFFFFFFB, and "-2147483648" returns 0x80000000.
  return negative ? static_cast<UINT>(-static_cast<std::int64_t>(value)) : static_cast<UINT>(value);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND item = GetDlgItem(dialog, id);
  return item ? SendMessage(item, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  const HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  SendMessage(item, BM_SETCHECK, check, 0);
  // Returns TRUE whatever the button answers.
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  // A missing item gives 0, read as unchecked.
  return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id) {
  if (!IsWindow(dialog)) return internal::RefuseHandle();
  // The range is inclusive and missing ids are skipped. A check_id outside the range unchecks
  // every button.
  for (int id = first_id; id <= last_id; ++id)
    if (const HWND item = GetDlgItem(dialog, id))
      SendMessage(item, BM_SETCHECK, id == check_id ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  if (!IsWindow(dialog)) return internal::RefuseHandle(), nullptr;
  HWND next = Cycle(internal::KeyItems(dialog), control, previous, IsTabStop);
  // With no other tab stop, the starting control is returned.
  return next ? next : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  // A group never spans windows: the arrows keep to the control's own page.
  const HWND parent = internal::ParentOf(control);
  // A control whose parent is a separate control-parent window inside the dialog is grouped among
  // that parent's children.
  const bool in_page = parent && parent != dialog && internal::IsControlParent(parent) && IsChild(dialog, parent);
  const std::vector<HWND> controls = Controls(in_page ? parent : dialog);
  auto it = std::find(controls.begin(), controls.end(), control);
  // Returns null for a control that is not among those children.
  if (it == controls.end()) return nullptr;
  // The group runs from the last WS_GROUP item at or before the control to
  // the item before the next WS_GROUP item.
  auto first = it;
  while (first != controls.begin() && !(internal::StyleOf(*first) & WS_GROUP)) --first;
  // Starts after the control, so its own WS_GROUP opens the group rather than ending it.
  auto last = it + 1;
  while (last != controls.end() && !(internal::StyleOf(*last) & WS_GROUP)) ++last;
  const std::vector<HWND> group(first, last);
  HWND next = Cycle(group, control, previous, IsEnabledVisible);
  return next ? next : control;
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
  // The conversion uses no data from the dialog itself; the handle is only checked to be a window.
  if (!IsWindow(dialog) || !rect) return internal::RefuseHandle();
  rect->left = internal::DialogUnitsToPixelsX(rect->left);
  rect->right = internal::DialogUnitsToPixelsX(rect->right);
  rect->top = internal::DialogUnitsToPixelsY(rect->top);
  rect->bottom = internal::DialogUnitsToPixelsY(rect->bottom);
  return TRUE;
}

}  // namespace ui
