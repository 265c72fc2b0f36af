// The toolkit's check bitmap: the mark that a checked item of a bitmap
// menu shows when it has no toolbar image and no check bitmaps of its own.
// A 16 x 15 palette bitmap resource (a black check on the button face),
// registered once under its resource id and loaded with its grey tones
// mapped to the current system colours.
#pragma once

#include "platform/ui/GdiTypes.h"

namespace docking {

class QVTMenuCheckBitmap {
 public:
  static constexpr ui::UINT kResourceId = 20525;
  static constexpr int kWidth = 16;
  static constexpr int kHeight = 15;

  // Safe to call any number of times.
  static void Register();
  // A new bitmap in the current system colours, the caller's to delete;
  // null when it cannot be made.
  static ui::HBITMAP Load();
};

}  // namespace docking
