// The cursors of the dock bars' splitters: two bars with arrows across
// them, one pair pointing sideways (a splitter between bars lying side by
// side, or a side row against the client area) and one pointing up and
// down. They are the framework's own cursor resources; a program that has
// registered a cursor of the same id keeps its own.
#pragma once

#include "platform/ui/GdiTypes.h"
#include "platform/ui/Types.h"

namespace docking {

struct QVTDockBarCursors {
  static constexpr ui::UINT kSideways = 30980;
  static constexpr ui::UINT kUpDown = 30981;

  // Registers both (once, and only those not registered yet).
  static void Register();
  static ui::HCURSOR Sideways();
  static ui::HCURSOR UpDown();
};

}  // namespace docking
