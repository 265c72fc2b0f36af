// QVTMenuRadioBullet: the bullet that checked radio items of the bitmap
// menus show instead of a check mark: a 16 x 15 monochrome bitmap, white
// but for a black dot of 4 x 5 pixels with its corners cut (columns 6-9,
// rows 4-8). It is the framework's radio bitmap while any bitmap-menu
// plug-in that wants it lives; the last one to go puts the previous
// bitmap back. Used on the user-interface thread only.
#pragma once

#include "platform/ui/GdiTypes.h"

namespace docking {

class QVTMenuRadioBullet {
 public:
  static constexpr int kWidth = 16;
  static constexpr int kHeight = 15;
  // The system's menu arrow bitmap (OBM_MNARROW), taken when the bullet
  // cannot be made.
  static constexpr ui::UINT kFallbackBitmap = 32739;

  // A plug-in that wants the bullet, and one that no longer does.
  static void Acquire();
  static void Release();
  // The bullet in place now; null while no plug-in wants it.
  static ui::HBITMAP Current();
  // A new bullet bitmap (the fallback when it cannot be made); the
  // caller's to delete.
  static ui::HBITMAP Create();
};

}  // namespace docking
