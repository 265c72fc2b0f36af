// The outline of a sizable bar dragged over a dock bar, without windows:
// a row of two sizable bars (shares 0.5 and 0.5, 200 pixels each with a
// 6-pixel splitter on a 406-pixel row, 100 pixels thick) probed at points
// along and across it, in a top dock bar and turned in a left one.
#include "docking/QVTDockDragRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace docking {
namespace {

using ui::POINT;
using ui::RECT;

constexpr int kFirstEntry = 1, kSecondEntry = 2;

struct Row {
  std::vector<QVTDockRowLayout::Row> rows;
  QVTDockRowLayout::Result layout;
};

RECT Turned(const RECT& r, bool horizontal) { return horizontal ? r : RECT{r.top, r.left, r.bottom, r.right}; }

Row TwoSizableBars(bool horizontal, bool sizable = true) {
  Row row;
  QVTDockRowLayout::Row r;
  r.firstEntry = kFirstEntry;
  r.bars = {{kFirstEntry, true, sizable, 0.5f}, {kSecondEntry, true, sizable, 0.5f}};
  row.rows = {r};
  row.layout.barRects = {{Turned(RECT{0, 0, 200, 100}, horizontal), Turned(RECT{206, 0, 406, 100}, horizontal)}};
  row.layout.rowThickness = {100};
  return row;
}

struct DragCase {
  const char* name;
  POINT mouse;       // along, across
  int dragged;       // the dragged bar's entry here, -1 from elsewhere
  float proportion;  // its share now
  bool sizableRow;
  int index;         // -1: no place in the row
  float share;
  RECT rect;         // along: left and right; across: top and bottom
  RECT outline;      // what the drag draws: one pixel inside the place
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

// A bar from elsewhere with share 1.0 takes half of a row whose shares sum
// to 1.0: (406 - 2 splitters) / 2 = 197 pixels. Moved within its row it
// keeps its own share of what the other bars leave. The outline drawn is
// one pixel inside the place, in the top dock bar as in the left one,
// except along a place too short to lose two pixels.
const DragCase kCases[] = {
    {"AtTheFirstBarsStartGoesBeforeItFlushLeft", {0, 50}, -1, 1.0f, true, kFirstEntry, 0.5f, {0, 0, 197, 100},
     {1, 1, 196, 99}},
    {"InTheFirstBarsLeadingHalfGoesBeforeIt", {60, 50}, -1, 1.0f, true, kFirstEntry, 0.5f, {0, 0, 197, 100},
     {1, 1, 196, 99}},
    {"InTheFirstBarsOtherHalfGoesAfterIt", {150, 50}, -1, 1.0f, true, kSecondEntry, 0.5f, {2, 0, 199, 100},
     {3, 1, 198, 99}},
    {"AtTheSecondBarsEndGoesAfterItFlushRight", {405, 50}, -1, 1.0f, true, kSecondEntry + 1, 0.5f,
     {208, 0, 405, 100}, {209, 1, 404, 99}},
    {"OnTheSplitterGoesBeforeTheNextBar", {203, 50}, -1, 1.0f, true, kSecondEntry, 0.5f, {206, 0, 403, 100},
     {207, 1, 402, 99}},
    {"AQuarterShareTakesAQuarter", {0, 99}, -1, 1.0f / 3.0f, true, kFirstEntry, 0.25f, {0, 0, 98, 100},
     {1, 1, 97, 99}},
    {"AVanishingShareStillTakesAPixelAndItsOutlineKeepsIt", {0, 50}, -1, 0.001f, true, kFirstEntry, 0.000999f,
     {0, 0, 1, 100}, {0, 1, 1, 99}},
    {"MovedWithinItsRowItKeepsItsShare", {395, 10}, kFirstEntry, 0.5f, true, kSecondEntry + 1, 0.5f,
     {206, 0, 406, 100}, {207, 1, 405, 99}},
    {"AcrossOutsideTheRowHasNoPlace", {100, 100}, -1, 1.0f, true, -1, 0.0f, {}, {}},
    {"ARowOfToolbarsHasNoPlace", {100, 50}, -1, 1.0f, false, -1, 0.0f, {}, {}},
};

class QVTDockDragRectTest : public ::testing::TestWithParam<std::tuple<DragCase, bool>> {};

TEST_P(QVTDockDragRectTest, OutlineOverARowOfSizableBars) {
  const auto& [c, horizontal] = GetParam();
  const Row row = TwoSizableBars(horizontal, c.sizableRow);
  const POINT mouse = horizontal ? c.mouse : POINT{c.mouse.y, c.mouse.x};
  const QVTDockDragRect::Drop drop =
      QVTDockDragRect::Calc(row.rows, row.layout, horizontal, 406, c.dragged, c.proportion, mouse);
  EXPECT_EQ(drop.index, c.index);
  if (c.index < 0) return;
  EXPECT_NEAR(drop.share, c.share, 1e-5);
  const RECT want = Turned(c.rect, horizontal);
  EXPECT_EQ(drop.rect.left, want.left);
  EXPECT_EQ(drop.rect.top, want.top);
  EXPECT_EQ(drop.rect.right, want.right);
  EXPECT_EQ(drop.rect.bottom, want.bottom);
  const RECT outline = Turned(c.outline, horizontal);
  EXPECT_EQ(drop.outline.left, outline.left);
  EXPECT_EQ(drop.outline.top, outline.top);
  EXPECT_EQ(drop.outline.right, outline.right);
  EXPECT_EQ(drop.outline.bottom, outline.bottom);
}

INSTANTIATE_TEST_SUITE_P(Probes, QVTDockDragRectTest, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_Top" : "_Left");
                         });

}  // namespace
}  // namespace docking
