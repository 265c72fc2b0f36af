// Input as a device gives it: a button, a move or a wheel turn at a point
// of the screen, or a key. The window system routes it (hit testing,
// capture, activation, cursors) into the messages a window gets.
#pragma once

#include "platform/ui/Types.h"

namespace ui {

enum class RawInputKind : std::uint8_t { kMouseMove, kButtonDown, kButtonUp, kWheel, kKeyDown, kKeyUp };
enum class MouseButton : std::uint8_t { kLeft, kRight, kMiddle };

// The modifier keys a device reports held as its input happens (a key's
// own press or release not yet counted), as bits; unknown when it cannot
// tell. A key the window system holds down that the device reports up was
// released where none of our windows heard it.
constexpr std::uint8_t kHeldShift = 0x01, kHeldControl = 0x02, kHeldAlt = 0x04, kHeldUnknown = 0x80;

struct RawInput {
  RawInputKind kind = RawInputKind::kMouseMove;
  std::uint8_t held = kHeldUnknown;         // kHeldShift, kHeldControl, kHeldAlt, or kHeldUnknown
  POINT screen;                             // mouse input: where, in screen coordinates
  MouseButton button = MouseButton::kLeft;  // kButtonDown, kButtonUp
  int wheel_delta = 0;                      // kWheel: multiples of WHEEL_DELTA, away from the user positive
  WPARAM virtual_key = 0;                   // kKeyDown, kKeyUp
};

constexpr int WHEEL_DELTA = 120;

// Queues `input` for the thread whose window it reaches (the window under
// the point, else the caller's). The thread's loop routes it when it comes
// to it, after the messages of earlier input have been taken, so a capture
// or activation a handler makes applies to the input that follows.
void QueueRawInput(const RawInput& input);

// Key and mouse-button presses the thread's input has made, in any of its
// windows, counted as they are routed: a press of Alt that is still the
// last when Alt is released was pressed and released on its own.
std::uint64_t GetInputPressCount();

// Where the mouse is, as the window system last saw it.
BOOL GetCursorPos(POINT* point);

}  // namespace ui
