/*
 * Writes window positions as text and reads them back. ParseFields takes a given count of
 * blank-separated whole numbers, and the parse functions turn them into a corner or a non-empty
 * rectangle. KeepOnScreen, together with CurrentScreen, moves a restored rectangle onto the
 * present screen.
 */
#include "app/desktop/SavedWindowRect.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/sys/Format.h"
#include "platform/ui/SystemMetrics.h"

namespace app {

namespace {

// The numbers of `text`, separated by blanks; false when a field is no
// whole number in the range of a coordinate or there are more or fewer
// than `count` of them.
bool ParseFields(const std::string& text, int count, long* values) {
  const char* at = text.c_str();
  for (int i = 0; i < count; ++i) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(at, &end, 10);
    // Fields are held to half the int range so that right − left and left + width cannot overflow.
    if (end == at || errno == ERANGE || value < INT_MIN / 2 || value > INT_MAX / 2) return false;
    // A field must end at a blank or at the end of the text, so "12x 40" is refused rather than
    // read as 12.
    if (*end != '\0' && *end != ' ' && *end != '\t') return false;
    values[i] = value;
    at = end;
  }
  while (*at == ' ' || *at == '\t') ++at;
  return *at == '\0';
}

}  // namespace

// %04d pads with zeros, so 7 becomes "0007" and -5 becomes "-005"; wider values are written in
// full.
std::string FormatWindowCorner(const ui::RECT& rect) { return sys::Format("%04d %04d", rect.left, rect.top); }

std::string FormatWindowRect(const ui::RECT& rect) {
  return sys::Format("%04d %04d %04d %04d", rect.left, rect.top, rect.right, rect.bottom);
}

bool ParseWindowCorner(const std::string& text, ui::POINT& corner) {
  long values[2];
  if (!ParseFields(text, 2, values)) return false;
  corner = {static_cast<ui::LONG>(values[0]), static_cast<ui::LONG>(values[1])};
  return true;
}

bool ParseWindowRect(const std::string& text, ui::RECT& rect) {
  long values[4];
  if (!ParseFields(text, 4, values)) return false;
  if (values[2] <= values[0] || values[3] <= values[1]) return false;
  rect = {static_cast<ui::LONG>(values[0]), static_cast<ui::LONG>(values[1]), static_cast<ui::LONG>(values[2]),
          static_cast<ui::LONG>(values[3])};
  return true;
}

ui::RECT KeepOnScreen(const ui::RECT& rect, const ui::RECT& screen) {
  const ui::LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
  // The right and bottom edges are pulled in first, then left and top. On a screen spanning
  // 0..1920, a rect from 1800 to 2200 moves to 1520, and one 2000 wide starts at 0.
  ui::LONG left = std::min(rect.left, screen.right - width);
  ui::LONG top = std::min(rect.top, screen.bottom - height);
  left = std::max(left, screen.left);
  top = std::max(top, screen.top);
  return {left, top, left + width, top + height};
}

ui::RECT CurrentScreen() {
  const int width = ui::GetSystemMetrics(ui::SM_CXVIRTUALSCREEN);
  const int height = ui::GetSystemMetrics(ui::SM_CYVIRTUALSCREEN);
  // A zero size means there are no virtual-screen metrics, so the primary screen's size at the
  // origin is used instead.
  if (width > 0 && height > 0) {
    const int left = ui::GetSystemMetrics(ui::SM_XVIRTUALSCREEN), top = ui::GetSystemMetrics(ui::SM_YVIRTUALSCREEN);
    return {left, top, left + width, top + height};
  }
  return {0, 0, ui::GetSystemMetrics(ui::SM_CXSCREEN), ui::GetSystemMetrics(ui::SM_CYSCREEN)};
}

}  // namespace app
