/*
 * Calc walks the rows of the dock bar's last layout and uses the first sizable row whose span
 * across the dock bar holds the mouse; in it, it picks the bar the dragged one goes beside, then
 * derives the share, the length along the row and the start, and DockedOutline turns that place
 * into the outline. Along and Across map a rectangle onto the row's own axis and the one across
 * it, so one code path serves horizontal and vertical dock bars.
 */
#include "docking/QVTDockDragRect.h"

#include <algorithm>
#include <climits>

namespace docking {

namespace {

// Starts as an empty span that holds nothing, so a min/max union with the first real span gives
// that span.
struct Span {
  int start = INT_MAX;
  int end = INT_MIN;
  bool Holds(int value) const { return value >= start && value < end; }
};

Span Along(const ui::RECT& r, bool horizontal) { return horizontal ? Span{r.left, r.right} : Span{r.top, r.bottom}; }
Span Across(const ui::RECT& r, bool horizontal) { return horizontal ? Span{r.top, r.bottom} : Span{r.left, r.right}; }

bool IsSizableRow(const QVTDockRowLayout::Row& row) {
  return std::any_of(row.bars.begin(), row.bars.end(), [](const auto& bar) { return bar.visible && bar.sizable; });
}

}  // namespace

ui::RECT QVTDockDragRect::DockedOutline(const ui::RECT& place) {
  ui::RECT outline = place;
  // A place 3 pixels wide becomes 1 pixel wide; one 2 pixels wide keeps both pixels.
  if (place.right - place.left > 2) {
    ++outline.left;
    --outline.right;
  }
  if (place.bottom - place.top > 2) {
    ++outline.top;
    --outline.bottom;
  }
  return outline;
}

QVTDockDragRect::Drop QVTDockDragRect::Calc(std::span<const QVTDockRowLayout::Row> rows,
                                            const QVTDockRowLayout::Result& layout, bool horizontal, int available,
                                            int dragged, float proportion, ui::POINT mouse) {
  const int mouse_along = horizontal ? mouse.x : mouse.y;
  const int mouse_across = horizontal ? mouse.y : mouse.x;
  // Rows beyond the computed layout are skipped, as their rectangles are unknown.
  for (std::size_t r = 0; r < rows.size() && r < layout.barRects.size(); ++r) {
    const QVTDockRowLayout::Row& row = rows[r];
    if (!IsSizableRow(row)) continue;
    Span across;
    for (std::size_t i = 0; i < row.bars.size(); ++i) {
      if (!row.bars[i].visible) continue;
      const Span bar = Across(layout.barRects[r][i], horizontal);
      across = Span{std::min(across.start, bar.start), std::max(across.end, bar.end)};
    }
    if (!across.Holds(mouse_across)) continue;
    // The bar under the mouse, the others' shares and how many bars the
    // row will show.
    int target = -1;
    float others = 0.0f;
    int shown = 1;
    for (std::size_t i = 0; i < row.bars.size(); ++i) {
      const QVTDockRowLayout::Bar& bar = row.bars[i];
      if (!bar.visible || bar.entry == dragged) continue;
      ++shown;
      others += bar.sizable ? bar.proportion : 0.0f;
      const Span along = Along(layout.barRects[r][i], horizontal);
      // The target is the bar holding the mouse, else the first bar that starts after it (mouse in
      // a gap or before the first bar); the dragged bar itself is never a target.
      if (along.Holds(mouse_along) || (target < 0 && mouse_along < along.start)) target = static_cast<int>(i);
    }
    if (target < 0) {
      // Past the last bar: beside the last one shown.
      for (std::size_t i = row.bars.size(); i-- > 0;)
        if (row.bars[i].visible && row.bars[i].entry != dragged) {
          target = static_cast<int>(i);
          break;
        }
    }
    if (target < 0) return Drop{};  // the bar is alone in this row: it stays where it is
    Drop drop;
    // The lower bound keeps a row whose proportions are all 0 from dividing by zero; with
    // proportion 0.5 and others 1.5 the share is 0.25.
    drop.share = proportion / std::max(others + proportion, 1e-6f);
    // Splitters stand between the shown bars, the dragged bar counted, so their length comes off
    // the row first.
    const int row_length = std::max(0, available - QVTDockRowLayout::kSplitterThickness * (shown - 1));
    const int length = std::max(1, static_cast<int>(static_cast<float>(row_length) * drop.share));
    const Span at = Along(layout.barRects[r][target], horizontal);
    const int target_length = std::max(1, at.end - at.start);
    // Before the target over its first half: a target at 100..300 puts the bar before it when the
    // mouse is below 200.
    const bool before = mouse_along < at.start + target_length / 2;
    drop.index = row.bars[target].entry + (before ? 0 : 1);
    const int offset = std::clamp(mouse_along - at.start, 0, target_length);
    // The mouse's offset in the target is scaled into the room the new length leaves: target
    // 100..300, length 80, mouse at 150 gives 100 + 50 * 120 / 200 = 130. The product is taken in
    // long long so it cannot overflow int.
    const int start = at.start + static_cast<int>(static_cast<long long>(offset) * (target_length - length) /
                                                  target_length);
    drop.rect = horizontal ? ui::RECT{start, across.start, start + length, across.end}
                           : ui::RECT{across.start, start, across.end, start + length};
    drop.outline = DockedOutline(drop.rect);
    return drop;
  }
  return Drop{};
}

}  // namespace docking
