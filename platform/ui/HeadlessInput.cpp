/*
 * Feeds synthetic input to the program in two ways. PostKeyPress, PostText and PostClick put
 * window messages straight into the queue of the focused window or the window under a point, with
 * no device state. The Inject functions build RawInput records and hand them to the host, while
 * device_held keeps the Shift, Control and Alt keys injected as held. Each record carries that
 * held state, so modifiers injected down stay applied until they are injected up or dropped with
 * ReleaseKeyUnheard.
 */
#include "platform/ui/HeadlessInput.h"

#include <atomic>

#include "platform/ui/Host.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowStyles.h"

namespace ui {

namespace {

constexpr WPARAM kAlt = 0x12;  // VK_MENU

// Keys go to the focused window, or to the active window when nothing has the focus.
HWND KeyTarget() {
  const HWND focus = GetFocus();
  return focus ? focus : GetActiveWindow();
}

void PostModifiers(HWND target, BYTE modifiers, UINT message) {
  // While Alt is among the modifiers, the modifier keys themselves go as system key messages.
  const UINT key_message = (modifiers & FALT) ? (message == WM_KEYDOWN ? WM_SYSKEYDOWN : WM_SYSKEYUP) : message;
  if (modifiers & FSHIFT) PostMessage(target, key_message, VK_SHIFT, 0);
  if (modifiers & FCONTROL) PostMessage(target, key_message, VK_CONTROL, 0);
  if (modifiers & FALT) PostMessage(target, key_message, kAlt, 0);
}

}  // namespace

BOOL PostKeyPress(WPARAM virtual_key, BYTE modifiers) {
  const HWND target = KeyTarget();
  if (!target) return FALSE;
  PostModifiers(target, modifiers, WM_KEYDOWN);
  const bool alt = (modifiers & FALT) != 0;
  const LPARAM alt_held = alt ? 0x20000000 : 0;  // the key data's Alt bit
  PostMessage(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtual_key, 1 | alt_held);
  // Key data of a release: repeat count 1 with the previous-state and transition bits set.
  PostMessage(target, alt ? WM_SYSKEYUP : WM_KEYUP, virtual_key, static_cast<LPARAM>(0xC0000001) | alt_held);
  PostModifiers(target, modifiers, WM_KEYUP);
  return TRUE;
}

BOOL PostText(const std::string& text) {
  const HWND target = KeyTarget();
  if (!target) return FALSE;
  // Each byte becomes one WM_CHAR with repeat count 1; no key down or up is posted.
  for (char c : text) PostMessage(target, WM_CHAR, static_cast<unsigned char>(c), 1);
  return TRUE;
}

BOOL PostClick(HWND window, POINT client) {
  if (!IsWindowVisible(window)) return FALSE;
  POINT screen = client;
  ClientToScreen(window, &screen);
  HWND target = window;
  for (;;) {
    POINT inside = screen;
    ScreenToClient(target, &inside);
    // Disabled children are not skipped, so a click over a disabled control finds it and is
    // refused below instead of reaching its parent.
    const HWND child = ChildWindowFromPointEx(target, inside, CWP_SKIPINVISIBLE);
    if (!child || child == target) break;
    target = child;
  }
  // The target and every parent up to its top-level window must be enabled; WS_CHILD decides where
  // the climb stops.
  for (HWND up = target; up; up = (GetWindowLongPtr(up, GWL_STYLE) & WS_CHILD) ? GetParent(up) : nullptr)
    if (!IsWindowEnabled(up)) return FALSE;
  POINT at = screen;
  ScreenToClient(target, &at);
  const LPARAM position = MAKELPARAM(static_cast<unsigned>(at.x), static_cast<unsigned>(at.y));
  PostMessage(target, WM_LBUTTONDOWN, MK_LBUTTON, position);
  PostMessage(target, WM_LBUTTONUP, 0, position);
  return TRUE;
}

namespace {

// The keyboard the injected input comes from: the modifiers it holds, told
// with every input as a display tells them.
std::atomic<std::uint8_t> device_held{0};

std::uint8_t HeldBit(WPARAM key) {
  switch (key) {
    case VK_SHIFT: return kHeldShift;
    case VK_CONTROL: return kHeldControl;
    case kAlt: return kHeldAlt;
  }
  return 0;
}

void Inject(RawInputKind kind, POINT screen, MouseButton button = MouseButton::kLeft) {
  RawInput input;
  input.held = device_held.load();
  input.kind = kind;
  input.screen = screen;
  input.button = button;
  GetHost().InjectInput(input);
}

void InjectKey(RawInputKind kind, WPARAM key) {
  RawInput input;
  // The state before the key, as a display reports it.
  input.held = device_held.load();
  if (kind == RawInputKind::kKeyDown) device_held |= HeldBit(key);
  else device_held &= static_cast<std::uint8_t>(~HeldBit(key));
  input.kind = kind;
  input.virtual_key = key;
  GetCursorPos(&input.screen);
  GetHost().InjectInput(input);
}

}  // namespace

void InjectMouseMove(POINT screen) { Inject(RawInputKind::kMouseMove, screen); }
void InjectButtonDown(POINT screen, MouseButton button) { Inject(RawInputKind::kButtonDown, screen, button); }
void InjectButtonUp(POINT screen, MouseButton button) { Inject(RawInputKind::kButtonUp, screen, button); }

void InjectClick(POINT screen, MouseButton button) {
  InjectButtonDown(screen, button);
  InjectButtonUp(screen, button);
}

void InjectDoubleClick(POINT screen) {
  // Two full clicks at one point, down-up-down-up.
  InjectClick(screen);
  InjectClick(screen);
}

void InjectDrag(POINT from, POINT to, int steps, MouseButton button) {
  InjectMouseMove(from);
  InjectButtonDown(from, button);
  // A step count below 1 becomes 1. From x 0 to 10 in 3 steps the moves land at 3, 6 and 10, so
  // the last move is always exactly on `to`.
  steps = steps < 1 ? 1 : steps;
  for (int i = 1; i <= steps; ++i)
    InjectMouseMove(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
  InjectButtonUp(to, button);
}

void InjectWheel(POINT screen, int delta) {
  RawInput input;
  input.held = device_held.load();
  input.kind = RawInputKind::kWheel;
  input.screen = screen;
  input.wheel_delta = delta;
  GetHost().InjectInput(input);
}

void InjectKeyDown(WPARAM virtual_key) { InjectKey(RawInputKind::kKeyDown, virtual_key); }
void InjectKeyUp(WPARAM virtual_key) { InjectKey(RawInputKind::kKeyUp, virtual_key); }
// Clears a held modifier without sending any input.
void ReleaseKeyUnheard(WPARAM virtual_key) { device_held &= static_cast<std::uint8_t>(~HeldBit(virtual_key)); }

void InjectKeyPress(WPARAM virtual_key, BYTE modifiers) {
  // Modifiers go down in the order Shift, Control, Alt and come up in reverse, around one press of
  // the key.
  if (modifiers & FSHIFT) InjectKeyDown(VK_SHIFT);
  if (modifiers & FCONTROL) InjectKeyDown(VK_CONTROL);
  if (modifiers & FALT) InjectKeyDown(VK_MENU);
  InjectKeyDown(virtual_key);
  InjectKeyUp(virtual_key);
  if (modifiers & FALT) InjectKeyUp(VK_MENU);
  if (modifiers & FCONTROL) InjectKeyUp(VK_CONTROL);
  if (modifiers & FSHIFT) InjectKeyUp(VK_SHIFT);
}

}  // namespace ui
