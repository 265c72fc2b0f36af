/*
 * Runs a modal menu on the calling thread, either a popup chain or a window's menu bar with its
 * dropdowns and, for captioned windows, a system menu entry. Constructing a MenuLoop makes it the
 * thread's active loop; RunPopup or RunBar sets up the first state and calls Run, which captures
 * the mouse for the owner and pumps messages itself, routing keys, characters and mouse input to
 * the handlers and dispatching everything else. Open popups form a stack in levels_, each holding
 * its menu, layout, window and selected index, and CloseFrom pops them from the deepest. Choosing
 * an item stores choice_ and sets ending_; the loop then closes every popup, tells the owner, and
 * the free functions post the command only after the loop object is gone.
 */
#include "platform/ui/internal/MenuLoop.h"

#include <cctype>

#include "platform/ui/Drawing.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NonClient.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/internal/Frame.h"
#include "platform/ui/internal/PopupPlacement.h"
#include "platform/ui/internal/ThreadQueue.h"
#include "platform/ui/internal/WindowTable.h"

namespace ui::internal {

namespace {

// The constructor saves the previous value in previous_ and the destructor puts it back, so loops
// must end in reverse order of creation, which stack objects guarantee.
thread_local MenuLoop* active_loop = nullptr;

bool IsMouseMessage(UINT message) {
  return (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}
bool IsButtonDown(UINT m) {
  return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_LBUTTONDBLCLK ||
         m == WM_RBUTTONDBLCLK || m == WM_NCLBUTTONDOWN || m == WM_NCRBUTTONDOWN || m == WM_NCLBUTTONDBLCLK ||
         m == WM_NCRBUTTONDBLCLK;
}
// Middle-button releases are not listed, so a middle click never chooses an item in HandleMouse.
bool IsButtonUp(UINT m) {
  return m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_NCLBUTTONUP || m == WM_NCRBUTTONUP;
}
// Lets HandleMouse refuse right-button releases in a popup loop unless TPM_RIGHTBUTTON was given.
bool IsRightButton(UINT m) {
  return m == WM_RBUTTONDOWN || m == WM_RBUTTONUP || m == WM_RBUTTONDBLCLK || m == WM_NCRBUTTONDOWN ||
         m == WM_NCRBUTTONUP || m == WM_NCRBUTTONDBLCLK;
}

// Popup windows do no drawing of their own: PaintPopup of the active loop finds the level by
// handle. MA_NOACTIVATE keeps activation and focus with the owner when a popup is clicked.
LRESULT PopupMenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // Reports the background as handled, so no default erase runs before PaintPopup draws.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC hdc = BeginPaint(hwnd, &paint);
      // BeginPaint and EndPaint run even with no active loop, so the update region is validated
      // and WM_PAINT does not come back.
      if (MenuLoop* loop = MenuLoop::Active()) loop->PaintPopup(hwnd, hdc);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_DESTROY:
      // Destruction started by CloseFrom is ignored there through closing_popup_; any other
      // destruction cancels the loop.
      if (MenuLoop* loop = MenuLoop::Active()) loop->PopupDestroyed(hwnd);
      return 0;
    case WM_CANCELMODE:
      if (MenuLoop* loop = MenuLoop::Active()) CancelMenuLoopOf(loop->owner());
      return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// OpenPopup calls this before creating every popup window, so the class always exists when
// CreateWindowEx names it.
void RegisterPopupClass() {
  WNDCLASS wc;
  wc.lpfnWndProc = PopupMenuProc;
  wc.lpszClassName = kPopupMenuClass;
  RegisterClass(wc);  // already there after the first popup
}

// The rectangle is relative to the window's top-left corner, not its client area. Example: an item
// at {0,20,100,40} in a window at (300,200) becomes {300,220,400,240}.
RECT ToScreen(HWND hwnd, RECT r) {
  RECT window{};
  GetWindowRect(hwnd, &window);
  OffsetRect(&r, window.left, window.top);
  return r;
}

// Split a WM_MENUCHAR answer into its 16-bit halves: the item index is low, the action is high.
// Example: 0x00020005 gives High 2 and Low 5.
UINT Low(LRESULT value) { return static_cast<UINT>(value & 0xFFFF); }
UINT High(LRESULT value) { return static_cast<UINT>((value >> 16) & 0xFFFF); }

}  // namespace

MenuLoop::MenuLoop(HWND owner, UINT flags) : owner_(owner), flags_(flags), previous_(active_loop) {
  active_loop = this;
}

MenuLoop::~MenuLoop() { active_loop = previous_; }

MenuLoop* MenuLoop::Active() { return active_loop; }

// If the first popup cannot open (owner gone, menu invalid, or the loop cancelled during
// WM_INITMENUPOPUP), ending_ makes Run skip capture and the message loop. Run still sends the
// closing WM_MENUSELECT and WM_EXITMENULOOP, so the owner's enter and exit messages stay paired.
MenuLoop::Choice MenuLoop::RunPopup(HMENU menu, POINT at, const RECT* exclude) {
  SendMessage(owner_, WM_ENTERMENULOOP, TRUE, 0);
  SendMessage(owner_, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  if (!OpenPopup(menu, at, flags_, exclude, 0, false)) ending_ = true;
  return Run();
}

MenuLoop::Choice MenuLoop::RunBar(BarStart start, int item) {
  // Set before HasSystemEntry, which answers false outside bar mode.
  bar_mode_ = true;
  bar_ = MenuBarLayout::Of(owner_);
  const bool system = HasSystemEntry();
  // With no titles and no system entry, the loop returns an empty Choice without sending any
  // message.
  if (bar_.count() == 0 && !system) return Choice{};
  SendMessage(owner_, WM_ENTERMENULOOP, FALSE, 0);
  const HMENU top = bar_.menu() ? bar_.menu() : GetSystemMenu(owner_, FALSE);
  SendMessage(owner_, WM_INITMENU, reinterpret_cast<WPARAM>(top), 0);
  switch (start) {
    // kSelect highlights the first title without dropping it, or the system entry when the bar has
    // no titles; the other starts drop a popup, and the keyboard ones also select its first item.
    case BarStart::kSelect: SelectBar(bar_.count() ? 0 : kSystemEntry, false, false); break;
    case BarStart::kDrop: SelectBar(item, true, false); break;
    case BarStart::kDropByKey: SelectBar(item, true, true); break;
    case BarStart::kSystemMenu: SelectBar(kSystemEntry, true, true); break;
  }
  if (bar_selected_ == kNoEntry) ending_ = true;  // nothing there to select
  return Run();
}

// The loop lasts only while the owner keeps the capture, so anything that takes the capture ends
// the menu. WM_ENTERIDLE goes out once each time the queue empties, with the top popup window or
// null; idle_told is cleared after every message taken.
MenuLoop::Choice MenuLoop::Run() {
  if (!ending_) SetCapture(owner_);
  const bool popup_loop = !bar_mode_;
  bool idle_told = false;
  MSG msg;
  while (!ending_ && IsWindow(owner_) && GetCapture() == owner_) {
    if (!idle_told && !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      idle_told = true;
      const HWND top = levels_.empty() ? nullptr : levels_.back().window;
      SendMessage(owner_, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(top));
      continue;
    }
    const int got = GetMessage(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // the outer loop ends too
      break;
    }
    // A negative result from GetMessage is an error and ends the loop like a cancel.
    if (got < 0) break;
    idle_told = false;
    // Mouse messages carry screen points in the loop, for the filter too.
    if (IsMouseMessage(msg.message)) msg.lParam = ScreenLParam(msg);
    // The filter sees each message before the menu acts on it, and may take it.
    if (CallMsgFilter(&msg, MSGF_MENU)) continue;
    Handle(msg);
  }
  // Teardown order: popups close first (each sends WM_UNINITMENUPOPUP), then bar mode is cleared
  // before DrawMenuBar, so BarSelection reports nothing and the bar paints unhighlighted. Capture
  // is then released, and the owner gets WM_MENUSELECT with 0xFFFF flags and a null menu before
  // WM_EXITMENULOOP.
  CloseFrom(0);
  if (bar_mode_) {
    HighlightMenuItem(bar_.menu(), -1);
    bar_mode_ = false;
    if (IsWindow(owner_)) DrawMenuBar(owner_);
  }
  if (GetCapture() == owner_) ReleaseCapture();
  if (IsWindow(owner_)) {
    SendMessage(owner_, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessage(owner_, WM_EXITMENULOOP, popup_loop ? TRUE : FALSE, 0);
  }
  // After a cancel choice_ still holds its initial value, so chosen is false.
  return choice_;
}

// Only sets the flag; a loop blocked in GetMessage notices it only after another message, so
// callers outside the loop post WM_NULL.
void MenuLoop::Cancel() { ending_ = true; }

void MenuLoop::Handle(MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // The loop takes the keys instead of dispatching them; the key state
      // followed them as they left the queue.
      if (!HandleKey(msg.wParam)) TranslateMessage(&msg);  // characters for the mnemonics
      return;
    case WM_KEYUP:
    // Key releases are dropped, so windows never see the up half of keys the menu took.
    case WM_SYSKEYUP: return;
    case WM_CHAR:
    case WM_SYSCHAR: HandleChar(static_cast<char>(msg.wParam)); return;
    case WM_CANCELMODE:
      // The target window still sees WM_CANCELMODE before the loop ends.
      DispatchMessage(&msg);
      Cancel();
      return;
  }
  if (IsMouseMessage(msg.message)) {
    HandleMouse(msg);
    return;
  }
  DispatchMessage(&msg);  // painting, timers and posted messages go on
}

// Returns true when the menu used the key.
bool MenuLoop::HandleKey(WPARAM key) {
  const std::size_t depth = levels_.size();
  switch (key) {
    case VK_ESCAPE:
      // One level at a time; the last popup of a bar leaves its title selected.
      if (depth > 1) {
        CloseSubmenu();
      } else if (depth == 1 && bar_mode_) {
        // Closes the dropdown but keeps bar_selected_, so the title stays highlighted (kHot) and
        // the loop goes on.
        CloseFrom(0);
        DrawMenuBar(owner_);
      } else {
        Cancel();
      }
      return true;
    case VK_UP:
    case VK_DOWN:
      // Moves within the deepest popup through layout.Next. With no popup open in bar mode, it
      // drops the selected title and selects its first item.
      if (depth) Select(depth - 1, levels_.back().layout.Next(levels_.back().selected, key == VK_DOWN ? 1 : -1), false);
      else if (bar_mode_) DropBar(true);
      return true;
    case VK_LEFT:
      // Left closes one submenu level; at the first level of a bar it moves to the previous title,
      // and MoveBar keeps the dropdown open if one was.
      if (depth > 1) CloseSubmenu();
      else if (bar_mode_) MoveBar(-1);
      return true;
    // Right opens the selected item's submenu when it is enabled and selects its first item.
    // Otherwise, in bar mode only, it moves to the next title.
    case VK_RIGHT: {
      if (depth) {
        const Level& top = levels_.back();
        if (top.layout.Selectable(top.selected)) {
          const MenuItemView& item = top.layout.items()[static_cast<std::size_t>(top.selected)];
          if (item.has_popup() && !item.grayed()) {
            OpenSubmenu(true);
            return true;
          }
        }
      }
      if (bar_mode_) MoveBar(1);
      return true;
    }
    case VK_RETURN:
      if (depth) Execute(depth - 1, levels_.back().selected);
      else if (bar_mode_) DropBar(true);
      return true;
    case VK_MENU:
    // Alt and F10 end the whole menu at any depth.
    case VK_F10: Cancel(); return true;
  }
  return false;
}

void MenuLoop::HandleChar(char ch) {
  // Mnemonics are compared in upper case, so 'f' and 'F' match the same item.
  const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // With no popup open, only the bar's titles can match; a space opens the system menu when the
  // window has one.
  if (levels_.empty()) {
    if (!bar_mode_) return;
    const int item = BarMnemonic(wanted);
    if (item >= 0) SelectBar(item, true, true);
    else if (ch == ' ' && HasSystemEntry()) SelectBar(kSystemEntry, true, true);
    return;
  }
  const std::size_t depth = levels_.size() - 1;
  const Level& top = levels_.back();
  // Grayed items still match; Execute ignores them later. Owner-drawn items and separators are
  // skipped.
  std::vector<int> matches;
  for (int i = 0; i < top.layout.count(); ++i) {
    const MenuItemView& item = top.layout.items()[static_cast<std::size_t>(i)];
    if (!item.owner_drawn() && !item.separator() && MenuMnemonic(item.text) == wanted) matches.push_back(i);
  }
  if (matches.size() == 1) {
    Select(depth, matches[0], false);
    Execute(depth, matches[0]);
    return;
  }
  // Several matches cycle to the first one after the current selection, wrapping around. Example:
  // matches {1,4,6}: selected 4 gives 6, and selected 6 gives 1.
  if (matches.size() > 1) {
    int next = matches[0];
    for (int m : matches)
      if (m > top.selected) {
        next = m;
        break;
      }
    Select(depth, next, false);
    return;
  }
  // Owner-drawn items carry no text the menu could read: the owner answers.
  const UINT kind = MF_POPUP | (top.system ? MF_SYSMENU : 0);
  const LRESULT answer = SendMessage(owner_, WM_MENUCHAR, MAKEWPARAM(static_cast<unsigned char>(ch), kind),
                                     reinterpret_cast<LPARAM>(top.menu));
  // The owner may close popups or end the loop while handling WM_MENUCHAR, so its answer is
  // applied only if the loop is still running and the same number of levels is open.
  if (!ending_ && levels_.size() == depth + 1) AnswerMenuChar(answer);
}

// Item indexes outside the layout, or not selectable, are dropped through Selectable. MNC_CLOSE
// acts exactly like Escape, closing one level.
void MenuLoop::AnswerMenuChar(LRESULT answer) {
  const std::size_t depth = levels_.size() - 1;
  const int item = static_cast<int>(Low(answer));
  switch (High(answer)) {
    case MNC_EXECUTE:
      if (!levels_.back().layout.Selectable(item)) return;
      Select(depth, item, false);
      Execute(depth, item);
      return;
    case MNC_SELECT:
      if (levels_.back().layout.Selectable(item)) Select(depth, item, false);
      return;
    case MNC_CLOSE: HandleKey(VK_ESCAPE); return;
    default: return;  // MNC_IGNORE
  }
}

// Client-area messages are converted from msg.hwnd's client coordinates; non-client messages
// already carry screen points. Each coordinate is cut to 16 bits, and GET_X_LPARAM sign-extends it
// back. Example: x = -5 is stored as 0xFFFB and read again as -5.
LPARAM MenuLoop::ScreenLParam(const MSG& msg) {
  POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  if (msg.message < WM_NCMOUSEMOVE || msg.message > WM_NCMBUTTONDBLCLK) ClientToScreen(msg.hwnd, &p);
  return MAKELPARAM(static_cast<unsigned>(p.x) & 0xFFFF, static_cast<unsigned>(p.y) & 0xFFFF);
}

void MenuLoop::HandleMouse(const MSG& msg) {
  const UINT m = msg.message;
  const POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  const bool move = m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE;
  const bool down = IsButtonDown(m), up = IsButtonUp(m);
  if (move) {
    // A move to the same point as the last one is ignored, so the selection does not churn.
    if (p.x == last_mouse_.x && p.y == last_mouse_.y) return;
    last_mouse_ = p;
  }
  // Searched from the deepest popup outward, so a submenu lying over its parent takes the point
  // first.
  for (std::size_t i = levels_.size(); i-- > 0;) {
    RECT window;
    if (!GetWindowRect(levels_[i].window, &window) || !PtInRect(&window, p)) continue;
    // HitTest takes points relative to the popup window's top-left corner.
    const int item = levels_[i].layout.HitTest(POINT{p.x - window.left, p.y - window.top});
    if (move || down) {
      mouse_armed_ = true;
      if (item >= 0 && item != levels_[i].selected) {
        // Hovering or pressing on a different item closes deeper levels and selects it. An
        // unselectable item, such as a separator, clears the selection instead. An enabled submenu
        // item opens its popup without selecting inside it.
        CloseFrom(i + 1);
        const bool selectable = levels_[i].layout.Selectable(item);
        Select(i, selectable ? item : -1, true);
        if (selectable) {
          const MenuItemView& entry = levels_[i].layout.items()[static_cast<std::size_t>(item)];
          if (entry.has_popup() && !entry.grayed()) OpenSubmenu(false);
        }
      }
    }
    // A release chooses only once the mouse was used in the menu, so the
    // release of the click that opened it does not.
    const bool button_counts = !IsRightButton(m) || (flags_ & TPM_RIGHTBUTTON) || bar_mode_;
    if (up && mouse_armed_ && item >= 0 && button_counts) Execute(i, item);
    return;
  }
  // On the bar the point is tested in the owner's window coordinates; the system box is tested
  // only where no title was hit.
  if (bar_mode_) {
    RECT window{};
    GetWindowRect(owner_, &window);
    const int item = bar_.HitTest(POINT{p.x - window.left, p.y - window.top});
    const RECT system_box = SystemBoxOnScreen();
    const bool on_system = item < 0 && HasSystemEntry() && PtInRect(&system_box, p);
    if (item >= 0 || on_system) {
      const int target = on_system ? kSystemEntry : item;
      if (down) {
        // A second click on the open title closes it.
        if (!levels_.empty() && target == bar_selected_) Cancel();
        else SelectBar(target, true, false);
      } else if (move && !levels_.empty() && target != bar_selected_) {
        SelectBar(target, true, false);
      }
      return;
    }
  }
  // The click is not dispatched, so the window under it never receives it. Moves and releases
  // outside the menu do nothing.
  if (down) Cancel();  // a click outside the menu
}

// WM_INITMENUPOPUP comes before the layout is built, so changes the owner makes to the menu there
// are shown. The low word of lParam carries the item index and the high word the system flag. The
// owner may cancel or destroy itself during that message, which the next check catches.
bool MenuLoop::OpenPopup(HMENU menu, POINT at, UINT flags, const RECT* exclude, int index, bool system) {
  if (!IsWindow(owner_)) return false;
  SendMessage(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
              MAKELPARAM(static_cast<unsigned>(index), system ? 1u : 0u));
  if (ending_ || !IsWindow(owner_) || !IsMenu(menu)) return false;
  Level level;
  level.menu = menu;
  level.system = system;
  level.layout = PopupMenuLayout(menu, owner_);
  RECT screen{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &screen, 0);
  const RECT r = PlacePopup(level.layout.size(), at, flags, exclude, screen);
  RegisterPopupClass();
  level.window = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPopupMenuClass, "", WS_POPUP, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, owner_, nullptr, nullptr);
  if (!level.window) return false;
  const HWND window = level.window;
  // The level is on the stack before the window is shown, so PaintPopup and PopupDestroyed find it
  // by handle from then on.
  levels_.push_back(std::move(level));
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  return true;
}

void MenuLoop::OpenSubmenu(bool select_first) {
  if (levels_.empty()) return;
  const Level& top = levels_.back();
  if (!top.layout.Selectable(top.selected)) return;
  // A copy, so the item does not depend on levels_ storage, which OpenPopup grows.
  const MenuItemView item = top.layout.items()[static_cast<std::size_t>(top.selected)];
  if (!item.has_popup() || item.grayed()) return;
  const RECT beside = ToScreen(top.window, top.layout.ItemRect(top.selected));
  // Starts at the item's right edge, raised by the popup frame width.
  const POINT at{beside.right, beside.top - PopupMenuLayout::FrameWidth()};
  // Beside the item: to its right, or to its left where the screen ends.
  if (!OpenPopup(item.popup, at, TPM_VERTICAL, &beside, top.selected, top.system)) return;
  if (select_first) Select(levels_.size() - 1, levels_.back().layout.Next(-1, 1), false);
}

// Works from the deepest popup. Each level is popped before its window is destroyed, and
// closing_popup_ marks the destruction as the loop's own so PopupDestroyed does not cancel.
// CloseFrom(0) closes everything; a level equal to the stack size closes nothing.
void MenuLoop::CloseFrom(std::size_t level) {
  while (levels_.size() > level) {
    const HMENU menu = levels_.back().menu;
    const HWND window = levels_.back().window;
    HighlightMenuItem(menu, -1);
    levels_.pop_back();
    closing_popup_ = true;
    if (IsWindow(window)) DestroyWindow(window);
    closing_popup_ = false;
    if (IsWindow(owner_)) SendMessage(owner_, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  }
}

// Back in the parent, whose item is selected again: the owner hears of it,
// so a menu bar's filter can tell the arrow key was used by the menu.
void MenuLoop::CloseSubmenu() {
  // Needs at least two levels, as HandleKey checks; the parent's selection is announced again
  // through NotifySelection.
  CloseFrom(levels_.size() - 1);
  NotifySelection(levels_.size() - 1, false);
}

void MenuLoop::Select(std::size_t level, int position, bool by_mouse) {
  // Reselecting the same position does nothing, so the owner gets no repeated WM_MENUSELECT.
  if (level >= levels_.size() || levels_[level].selected == position) return;
  Level& l = levels_[level];
  l.selected = position;
  HighlightMenuItem(l.menu, position);
  // The whole popup is invalidated without erase; it is repainted later through WM_PAINT.
  InvalidateRect(l.window, nullptr, FALSE);
  NotifySelection(level, by_mouse);
}

void MenuLoop::NotifySelection(std::size_t level, bool by_mouse) {
  if (level >= levels_.size()) return;
  const Level& l = levels_[level];
  const int position = l.selected;
  // Nothing is sent for no selection (-1).
  if (position < 0) return;
  const MenuItemView& item = l.layout.items()[static_cast<std::size_t>(position)];
  constexpr UINT kShown = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_OWNERDRAW | MF_DEFAULT;
  const UINT flags = (item.flags & kShown) | MF_HILITE | (by_mouse ? MF_MOUSESELECT : 0) | (l.system ? MF_SYSMENU : 0);
  // Submenu items are reported by their position, commands by their id.
  const UINT id = item.has_popup() ? static_cast<UINT>(position) : item.id;
  SendMessage(owner_, WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(l.menu));
}

// Grayed and unselectable items are ignored. For a submenu item already open one level down, only
// its first item is selected if nothing is. Otherwise deeper levels close and the submenu opens
// with its first item selected.
void MenuLoop::Execute(std::size_t level, int position) {
  if (level >= levels_.size() || !levels_[level].layout.Selectable(position)) return;
  const MenuItemView item = levels_[level].layout.items()[static_cast<std::size_t>(position)];
  if (item.grayed()) return;
  if (item.has_popup()) {
    const bool open = level + 1 < levels_.size() && levels_[level + 1].menu == item.popup;
    if (open) {
      if (levels_[level + 1].selected < 0) Select(level + 1, levels_[level + 1].layout.Next(-1, 1), false);
      return;
    }
    CloseFrom(level + 1);
    Select(level, position, false);
    OpenSubmenu(true);
    return;
  }
  Choose(item.id, levels_[level].system);
}

void MenuLoop::Choose(UINT id, bool system) {
  choice_ = Choice{id, true, system};
  ending_ = true;
}

// Needs bar mode, WS_SYSMENU, both bits of WS_CAPTION and a non-child window.
bool MenuLoop::HasSystemEntry() const {
  const auto style = static_cast<DWORD>(GetWindowLongPtr(owner_, GWL_STYLE));
  return bar_mode_ && (style & WS_SYSMENU) && (style & WS_CAPTION) == WS_CAPTION && !(style & WS_CHILD);
}

void MenuLoop::SelectBar(int position, bool drop, bool select_first) {
  // Accepts kSystemEntry up to BarCount() - 1. Any dropdown closes before the new title is
  // highlighted and announced.
  if (position < kSystemEntry || position >= BarCount() || (position == kSystemEntry && !HasSystemEntry())) return;
  CloseFrom(0);
  bar_selected_ = position;
  HighlightMenuItem(bar_.menu(), position);
  DrawMenuBar(owner_);
  if (position == kSystemEntry) {
    SendMessage(owner_, WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP | MF_HILITE | MF_SYSMENU),
                reinterpret_cast<LPARAM>(GetSystemMenu(owner_, FALSE)));
  } else {
    const MenuItemView& item = bar_.items()[static_cast<std::size_t>(position)];
    const UINT flags = (item.flags & (MF_GRAYED | MF_DISABLED | MF_POPUP)) | MF_HILITE;
    SendMessage(owner_, WM_MENUSELECT, MAKEWPARAM(item.has_popup() ? static_cast<UINT>(position) : item.id, flags),
                reinterpret_cast<LPARAM>(bar_.menu()));
  }
  // Drops only if the owner did not end the loop while handling WM_MENUSELECT.
  if (drop && !ending_) DropBar(select_first);
}

// Does nothing while a dropdown is open or the loop is ending. The system menu drops below the
// system box, and each title drops below its own rectangle, with the rectangle excluded from
// placement.
void MenuLoop::DropBar(bool select_first) {
  if (!levels_.empty() || ending_) return;
  if (bar_selected_ == kSystemEntry) {
    const RECT box = SystemBoxOnScreen();
    if (!OpenPopup(GetSystemMenu(owner_, FALSE), POINT{box.left, box.bottom}, 0, &box, 0, true)) return;
  } else {
    if (bar_selected_ < 0 || bar_selected_ >= BarCount()) return;
    const MenuItemView item = bar_.items()[static_cast<std::size_t>(bar_selected_)];
    if (item.grayed()) return;
    if (!item.has_popup()) {
      // A title without a popup is chosen only when select_first is set; a mouse drop passes false
      // and opens nothing.
      if (select_first) Choose(item.id, false);  // a command on the bar itself
      return;
    }
    const RECT title = BarItemOnScreen(bar_selected_);
    if (!OpenPopup(item.popup, POINT{title.left, title.bottom}, 0, &title, bar_selected_, false)) return;
  }
  // Redrawn after the popup exists, so BarSelection reports kOpen and the title paints as open.
  DrawMenuBar(owner_);
  if (select_first) Select(0, levels_[0].layout.Next(-1, 1), false);
}

// Wraps around both ends. Example without a system entry and three titles: first 0, last 2. From 2
// a step of +1 gives 3, wrapped to 0; from 0 a step of -1 gives -1, wrapped to 2. A dropdown that
// was open reopens on the new title with its first item selected.
void MenuLoop::MoveBar(int step) {
  const int first = HasSystemEntry() ? kSystemEntry : 0;
  const int last = BarCount() - 1;
  if (last < first) return;
  int next = bar_selected_ + step;
  if (next > last) next = first;
  if (next < first) next = last;
  const bool dropped = !levels_.empty();
  SelectBar(next, dropped, dropped);
}

// The first title wins; callers pass the character already in upper case.
int MenuLoop::BarMnemonic(char ch) const {
  for (int i = 0; i < BarCount(); ++i)
    if (MenuMnemonic(bar_.items()[static_cast<std::size_t>(i)].text) == ch) return i;
  return -1;
}

RECT MenuLoop::SystemBoxOnScreen() const {
  const auto style = static_cast<DWORD>(GetWindowLongPtr(owner_, GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(GetWindowLongPtr(owner_, GWL_EXSTYLE));
  RECT window{};
  GetWindowRect(owner_, &window);
  const Frame frame(style, ex_style, GetMenu(owner_) != nullptr);
  RECT box = frame.SystemMenuButton(window.right - window.left);
  // When the frame gives no system button, a box of SM_CXSIZE by SM_CYSIZE just inside the border
  // at the top-left corner stands in.
  if (box.right <= box.left) {
    const int b = frame.border();
    box = RECT{b, b, b + GetSystemMetrics(SM_CXSIZE), b + GetSystemMetrics(SM_CYSIZE)};
  }
  OffsetRect(&box, window.left, window.top);
  return box;
}

RECT MenuLoop::BarItemOnScreen(int position) const { return ToScreen(owner_, bar_.ItemRect(position)); }

// Gives the painter the selected title and whether its dropdown is open. It returns false outside
// bar mode, for any other window, or when no title has a non-negative selection.
bool MenuLoop::BarSelection(HWND frame, int* selected, MenuPainter::BarState* state) const {
  if (!bar_mode_ || frame != owner_ || bar_selected_ < 0) return false;
  *selected = bar_selected_;
  *state = levels_.empty() ? MenuPainter::BarState::kHot : MenuPainter::BarState::kOpen;
  return true;
}

void MenuLoop::PaintPopup(HWND popup, HDC hdc) const {
  for (const Level& level : levels_)
    if (level.window == popup) MenuPainter::PaintPopup(hdc, level.layout, level.selected, owner_);
}

// Clears the handle and cancels, then posts WM_NULL so a GetMessage that is waiting returns and
// the loop sees ending_.
void MenuLoop::PopupDestroyed(HWND popup) {
  if (closing_popup_) return;
  for (Level& level : levels_)
    if (level.window == popup) {
      // Destroyed from outside (with its owner, most likely): the loop ends.
      level.window = nullptr;
      Cancel();
      PostMessage(nullptr, WM_NULL, 0, 0);
    }
}

// Only one loop per thread. The loop is destroyed before the command is posted, so the command
// handler can start a new menu.
void TrackMenuBar(HWND hwnd, MenuLoop::BarStart start, int item) {
  if (MenuLoop::Active() || !IsWindow(hwnd)) return;
  MenuLoop::Choice choice;
  {
    MenuLoop loop(hwnd, 0);
    choice = loop.RunBar(start, item);
  }
  if (choice.chosen && IsWindow(hwnd)) PostMessage(hwnd, choice.system ? WM_SYSCOMMAND : WM_COMMAND, choice.id, 0);
}

// Works from the bar layout alone, without a running loop: returns the first matching title or -1.
int MenuBarItemForMnemonic(HWND hwnd, char ch) {
  const MenuBarLayout bar = MenuBarLayout::Of(hwnd);
  const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  for (int i = 0; i < bar.count(); ++i)
    if (MenuMnemonic(bar.items()[static_cast<std::size_t>(i)].text) == wanted) return i;
  return -1;
}

void CancelMenuLoopOf(HWND hwnd) {
  MenuLoop* loop = MenuLoop::Active();
  // Acts only on this thread's loop, only when hwnd owns it and it is not already ending.
  if (!loop || loop->owner() != hwnd || loop->ending()) return;
  loop->Cancel();
  PostMessage(nullptr, WM_NULL, 0, 0);  // wakes the loop if it waits
}

}  // namespace ui::internal

namespace ui {

// Nested menus are refused. With TPM_RETURNCMD the chosen id is returned (0 on cancel) and nothing
// is posted. Otherwise the command is posted unless TPM_NONOTIFY is set, and TRUE is returned even
// when nothing was chosen.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params) {
  if (!IsMenu(menu) || !IsWindow(owner)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (internal::MenuLoop::Active()) {
    SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
    return FALSE;
  }
  internal::MenuLoop::Choice choice;
  {
    internal::MenuLoop loop(owner, flags);
    choice = loop.RunPopup(menu, POINT{x, y}, params ? &params->rcExclude : nullptr);
  }
  if (flags & TPM_RETURNCMD) return choice.chosen ? static_cast<BOOL>(choice.id) : 0;
  if (choice.chosen && !(flags & TPM_NONOTIFY) && IsWindow(owner))
    PostMessage(owner, choice.system ? WM_SYSCOMMAND : WM_COMMAND, choice.id, 0);
  return TRUE;
}

// The reserved argument and the rectangle are ignored.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

// Only OBJID_MENU is handled. item 0 gives the whole bar and item n gives title n - 1, both moved
// to screen coordinates. fBarFocused is TRUE only while this thread's loop has a title of this
// window selected.
BOOL GetMenuBarInfo(HWND hwnd, LONG object, LONG item, MENUBARINFO* info) {
  if (!info || object != OBJID_MENU || item < 0) return FALSE;
  const internal::MenuBarLayout bar = internal::MenuBarLayout::Of(hwnd);
  if (!bar.menu() || bar.bar().right <= bar.bar().left || item > bar.count()) return FALSE;
  RECT window{};
  GetWindowRect(hwnd, &window);
  info->rcBar = item == 0 ? bar.bar() : bar.ItemRect(static_cast<int>(item) - 1);
  OffsetRect(&info->rcBar, window.left, window.top);
  info->hMenu = bar.menu();
  info->hwndMenu = nullptr;
  int selected = -1;
  auto state = internal::MenuPainter::BarState::kNone;
  const internal::MenuLoop* loop = internal::MenuLoop::Active();
  info->fBarFocused = loop && loop->BarSelection(hwnd, &selected, &state) ? TRUE : FALSE;
  return TRUE;
}

// Cancels only the calling thread's active loop and returns FALSE when there is none.
BOOL EndMenu() {
  internal::MenuLoop* loop = internal::MenuLoop::Active();
  if (!loop) return FALSE;
  internal::CancelMenuLoopOf(loop->owner());
  return TRUE;
}

}  // namespace ui
