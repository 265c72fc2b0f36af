// Where a sizable bar dragged over a dock bar would go, without windows:
// over a row of sizable bars the outline becomes the place the bar would
// take in that row, between the bars it would stand between, with the
// share of the row it would get. Elsewhere the dock bar has nothing to add
// and the drag keeps its own docked rectangle.
#pragma once

#include <span>
#include <vector>

#include "docking/QVTDockRowLayout.h"
#include "platform/ui/Types.h"

namespace docking {

class QVTDockDragRect {
 public:
  struct Drop {
    int index = -1;      // where in the dock array the bar goes; -1: no place in a row
    float share = 0.0f;  // the bar's proportion of the row there
    ui::RECT rect{};     // the place, in the dock bar's client coordinates
    ui::RECT outline{};  // what the drag draws for it: DockedOutline(rect)
  };

  // The one-pixel outline a drag draws over a frame's dock bar for the
  // docked place `place`: one pixel inside it, so that it lies within what
  // the bar will cover and not on the edge pixels the place meets the
  // frame's edge and the bars or splitters beside it with. A side too
  // short to lose two pixels keeps its length.
  static ui::RECT DockedOutline(const ui::RECT& place);

  // `rows` and `layout` are the dock bar's last layout with rows
  // `available` pixels long; `dragged` is the bar's entry in this dock
  // array (-1 when it comes from elsewhere) and `proportion` its share
  // now; `mouse` is in the dock bar's client coordinates.
  //
  // The bar joins the row under the mouse beside the bar under it: before
  // that bar over its leading half, after it over the other half. Its share
  // is its proportion over the row's proportions and its own; the place
  // runs across the whole row and along the row by that share of the
  // length the row has once the bar is in it, its offset in the target bar
  // following the mouse's.
  static Drop Calc(std::span<const QVTDockRowLayout::Row> rows, const QVTDockRowLayout::Result& layout,
                   bool horizontal, int available, int dragged, float proportion, ui::POINT mouse);
};

}  // namespace docking
