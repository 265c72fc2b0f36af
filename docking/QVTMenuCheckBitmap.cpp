/*
 * Builds a 4-bit check-mark bitmap in memory and registers it as an image resource under
 * kResourceId. Load returns it through LoadBitmapMappedToSysColors. Register uses call_once, so
 * the DIB is built and registered only once, even when first calls race.
 */
#include "docking/QVTMenuCheckBitmap.h"

#include <cstring>
#include <mutex>
#include <vector>

#include "docking/QVTToolBarImages.h"
#include "platform/ui/ImageResources.h"

namespace docking {

namespace {

// The mark: seven columns from (4, 4), each three pixels high, going down
// two rows and up four, as a check is written.
constexpr int kMarkLeft = 4, kMarkTop = 4, kMarkColumns = 7, kStroke = 3;

// Column 0 gives 2, column 2 gives 4, column 3 gives 3 and column 6 gives 0. After adding
// kMarkTop, column 2's stroke covers y 8 to 10 and column 6's covers y 4 to 6.
int MarkColumnTop(int column) { return column <= 2 ? 2 + column : 6 - column; }

bool InMark(int x, int y) {
  const int column = x - kMarkLeft;
  if (column < 0 || column >= kMarkColumns) return false;
  const int top = kMarkTop + MarkColumnTop(column);
  return y >= top && y < top + kStroke;
}

// A bottom-up 4-bit DIB with two colours: 0 the button face, 1 black.
std::vector<ui::BYTE> CheckDib() {
  constexpr int kWidth = QVTMenuCheckBitmap::kWidth, kHeight = QVTMenuCheckBitmap::kHeight;
  // Each row is rounded up to a multiple of 4 bytes. For example, a width of 16 at 4 bits per
  // pixel is 64 bits, which gives 8 bytes.
  constexpr int stride = ((kWidth * 4 + 31) / 32) * 4;
  ui::BITMAPINFOHEADER header;
  header.biWidth = kWidth;
  header.biHeight = kHeight;
  header.biBitCount = 4;
  header.biClrUsed = 2;
  header.biSizeImage = stride * kHeight;
  ui::RGBQUAD palette[2];
  palette[0].rgbRed = palette[0].rgbGreen = palette[0].rgbBlue = 0xC0;
  std::vector<ui::BYTE> dib(sizeof header + sizeof palette + header.biSizeImage, 0);
  std::memcpy(dib.data(), &header, sizeof header);
  std::memcpy(dib.data() + sizeof header, palette, sizeof palette);
  ui::BYTE* pixels = dib.data() + sizeof header + sizeof palette;
  for (int y = 0; y < kHeight; ++y) {
    // In a bottom-up DIB, image row y is stored at row kHeight-1-y.
    ui::BYTE* row = pixels + (kHeight - 1 - y) * stride;
    // Two pixels share one byte, and the even x goes in the high nibble.
    for (int x = 0; x < kWidth; ++x)
      if (InMark(x, y)) row[x / 2] |= static_cast<ui::BYTE>(x % 2 ? 1 : 1 << 4);
  }
  return dib;
}

}  // namespace

void QVTMenuCheckBitmap::Register() {
  static std::once_flag once;
  std::call_once(once, [] { ui::RegisterBitmapResource(kResourceId, CheckDib()); });
}

ui::HBITMAP QVTMenuCheckBitmap::Load() {
  Register();
  return LoadBitmapMappedToSysColors(kResourceId);
}

}  // namespace docking
