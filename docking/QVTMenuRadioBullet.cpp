#include "docking/QVTMenuRadioBullet.h"

#include <array>

#include "platform/afx/CmdUI.h"
#include "platform/ui/GdiObjects.h"
#include "platform/ui/ImageResources.h"

namespace docking {

namespace {

int users = 0;
ui::HBITMAP bullet = nullptr;
ui::HBITMAP previous = nullptr;

// The dot's rows from row 4 down, as bits of the dot's columns; shifted
// left by 6 they sit in columns 6 to 9 of a 16-pixel row whose leftmost
// pixel is the highest bit.
constexpr int kDotTop = 4;
constexpr std::array<unsigned, 5> kDotRows = {6, 15, 15, 15, 6};
constexpr int kDotShift = 6;

}  // namespace

ui::HBITMAP QVTMenuRadioBullet::Create() {
  // Two bytes a row, a set bit white.
  std::array<ui::BYTE, kWidth / 8 * kHeight> bits;
  bits.fill(0xFF);
  for (std::size_t i = 0; i < kDotRows.size(); ++i) {
    const unsigned row = ~(kDotRows[i] << kDotShift) & 0xFFFFu;
    bits[(kDotTop + i) * 2] = static_cast<ui::BYTE>(row >> 8);
    bits[(kDotTop + i) * 2 + 1] = static_cast<ui::BYTE>(row & 0xFF);
  }
  if (ui::HBITMAP made = ui::CreateBitmap(kWidth, kHeight, 1, 1, bits.data())) return made;
  return ui::LoadBitmap(kFallbackBitmap);
}

void QVTMenuRadioBullet::Acquire() {
  if (users++ > 0) return;
  bullet = Create();
  previous = afx::AfxSetMenuRadioBitmap(bullet);
}

void QVTMenuRadioBullet::Release() {
  if (users == 0 || --users > 0) return;
  afx::AfxSetMenuRadioBitmap(previous);
  previous = nullptr;
  if (bullet) ui::DeleteObject(bullet);
  bullet = nullptr;
}

ui::HBITMAP QVTMenuRadioBullet::Current() { return bullet; }

}  // namespace docking
