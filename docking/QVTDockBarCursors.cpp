/*
 * Draws the two splitter cursors from the character grid below and registers each under its id the
 * first time either is asked for. MakeCursor builds a colour bitmap and a one-bit mask pixel by
 * pixel, then turns them into a cursor; the turned variant reads the grid with its row and column
 * swapped.
 */
#include "docking/QVTDockBarCursors.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/ui/Drawing.h"
#include "platform/ui/GdiObjects.h"
#include "platform/ui/ImageResources.h"

namespace docking {

namespace {

constexpr int kCursorSize = 32;

// The sideways cursor's black pixels: two upright bars and an arrow
// pointing out of each side. The up-and-down one is the same turned.
constexpr std::string_view kSidewaysRows[] = {
    "      X X      ",
    "      X X      ",
    "      X X      ",
    "   X  X X  X   ",
    "  XX  X X  XX  ",
    " XXXXXX XXXXXX ",
    "XXXXXXX XXXXXXX",
    " XXXXXX XXXXXX ",
    "  XX  X X  XX  ",
    "   X  X X  X   ",
    "      X X      ",
    "      X X      ",
    "      X X      ",
};
constexpr int kRows = static_cast<int>(std::size(kSidewaysRows));
constexpr int kColumns = static_cast<int>(kSidewaysRows[0].size());

// Swapping row and column turns the sideways drawing into the up-and-down one. Positions off the
// grid count as not black, so the rim test may look one pixel past its edge.
bool BlackAt(int column, int row, bool turned) {
  const int x = turned ? row : column, y = turned ? column : row;
  if (x < 0 || y < 0 || y >= kRows || x >= kColumns) return false;
  return kSidewaysRows[y][static_cast<std::size_t>(x)] == 'X';
}

// Black where the drawing is, a white rim around it so that it shows on a
// dark window too, transparent elsewhere; the hot spot in the middle.
ui::HCURSOR MakeCursor(bool turned) {
  const int width = turned ? kRows : kColumns, height = turned ? kColumns : kRows;
  // Centres the drawing in the 32-pixel square: sideways, (32-15)/2 = 8 and (32-13)/2 = 9; turned,
  // 9 and 8.
  const int left = (kCursorSize - width) / 2, top = (kCursorSize - height) / 2;
  std::vector<ui::BYTE> colour(kCursorSize * kCursorSize * 4, 0);
  // The mask starts all set, so every pixel is transparent. Each drawn pixel clears its bit, with
  // 4 bytes per row and the first pixel in the high bit.
  std::vector<ui::BYTE> mask(kCursorSize * kCursorSize / 8, 0xFF);
  for (int y = 0; y < kCursorSize; ++y) {
    for (int x = 0; x < kCursorSize; ++x) {
      const int column = x - left, row = y - top;
      bool black = BlackAt(column, row, turned), rim = false;
      // A pixel is rim when any of its eight neighbours is black; the loops stop at the first one
      // found.
      for (int dy = -1; dy <= 1 && !black && !rim; ++dy)
        for (int dx = -1; dx <= 1 && !rim; ++dx) rim = BlackAt(column + dx, row + dy, turned);
      if (!black && !rim) continue;
      const std::uint32_t pixel = black ? 0xFF000000u : 0xFFFFFFFFu;
      std::memcpy(&colour[static_cast<std::size_t>(y * kCursorSize + x) * 4], &pixel, 4);
      mask[static_cast<std::size_t>(y * kCursorSize + x) / 8] &= static_cast<ui::BYTE>(~(0x80 >> (x % 8)));
    }
  }
  ui::ICONINFO info;
  info.fIcon = ui::FALSE;
  // The hot spot lands at (15, 15) in both orientations: 8 + 15/2 and 9 + 13/2.
  info.xHotspot = static_cast<ui::DWORD>(left + width / 2);
  info.yHotspot = static_cast<ui::DWORD>(top + height / 2);
  info.hbmColor = ui::CreateBitmap(kCursorSize, kCursorSize, 1, 32, colour.data());
  info.hbmMask = ui::CreateBitmap(kCursorSize, kCursorSize, 1, 1, mask.data());
  const ui::HCURSOR cursor = ui::CreateIconIndirect(&info);
  ui::DeleteObject(info.hbmColor);
  ui::DeleteObject(info.hbmMask);
  return cursor;
}

}  // namespace

void QVTDockBarCursors::Register() {
  static std::once_flag once;
  // Ids that already load are left alone, so a program's own cursor of that id wins.
  std::call_once(once, [] {
    if (!ui::LoadCursor(kSideways)) ui::RegisterCursorResource(kSideways, MakeCursor(false));
    if (!ui::LoadCursor(kUpDown)) ui::RegisterCursorResource(kUpDown, MakeCursor(true));
  });
}

ui::HCURSOR QVTDockBarCursors::Sideways() {
  Register();
  return ui::LoadCursor(kSideways);
}

ui::HCURSOR QVTDockBarCursors::UpDown() {
  Register();
  return ui::LoadCursor(kUpDown);
}

}  // namespace docking
