// Where a docked bar sits as the bar itself tells it: its dock bar, its
// row and place among the row's visible bars, the row's thickness and its
// share, before and after the user drags it into another row; a floating
// bar sits alone in its floating frame, and a hidden bar tells nothing.
#include "tests/docking/DockingFrameFixture.h"

namespace docking::test {
namespace {

using namespace ui;
using namespace afx;

class BarPositionTest : public DockingFrameFixture {
 protected:
  static QVTControlBar::DockedPosition PositionOf(const QVTControlBar* bar) {
    QVTControlBar::DockedPosition where;
    EXPECT_TRUE(bar->GetBarPosition(where));
    return where;
  }
  static int Height(const RECT& rect) { return rect.bottom - rect.top; }
  static int Width(const RECT& rect) { return rect.right - rect.left; }
};

TEST_F(BarPositionTest, ADraggedBarTellsItsNewRowPlaceThicknessAndShare) {
  QVTControlBar::DockedPosition files_at = PositionOf(files);
  EXPECT_EQ(files_at.dockBarId, static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT));
  EXPECT_EQ(files_at.row, 0);
  EXPECT_EQ(files_at.position, 0);
  EXPECT_EQ(files_at.thickness, Width(ScreenRect(files)));  // a side row is as thick as it is wide

  // Dropped near the start of the output bar's row: first in that row.
  const RECT row = ScreenRect(output);
  Drag(Centre(ScreenRect(files)), POINT{row.left + Width(row) / 8, (row.top + row.bottom) / 2});
  files_at = PositionOf(files);
  const QVTControlBar::DockedPosition output_at = PositionOf(output);
  EXPECT_EQ(files_at.dockBarId, static_cast<UINT>(AFX_IDW_DOCKBAR_BOTTOM));
  EXPECT_EQ(output_at.dockBarId, static_cast<UINT>(AFX_IDW_DOCKBAR_BOTTOM));
  EXPECT_EQ(files_at.row, 0);
  EXPECT_EQ(output_at.row, 0);
  EXPECT_EQ(files_at.position, 0);
  EXPECT_EQ(output_at.position, 1);
  EXPECT_EQ(files_at.thickness, Height(ScreenRect(output)));
  EXPECT_EQ(output_at.thickness, files_at.thickness);
  EXPECT_FLOAT_EQ(files_at.share, files->GetPctWidth());
  EXPECT_FLOAT_EQ(files_at.share + output_at.share, 1.0f);

  const QVTControlBar::DockedPosition tools_at = PositionOf(tools);
  EXPECT_EQ(tools_at.dockBarId, static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
  EXPECT_EQ(tools_at.thickness, Height(ScreenRect(tools)));
}

TEST_F(BarPositionTest, AHiddenBarTellsNothingAndTakesNoPlaceAFloatingOneIsAloneInItsFrame) {
  const RECT row = ScreenRect(output);
  Drag(Centre(ScreenRect(files)), POINT{row.left + Width(row) / 8, (row.top + row.bottom) / 2});
  ASSERT_EQ(PositionOf(output).position, 1);
  QVTControlBar::DockedPosition where;
  where.row = 42;
  frame->ShowControlBar(files, FALSE, FALSE);
  EXPECT_FALSE(files->GetBarPosition(where));
  EXPECT_EQ(where.row, 42);
  EXPECT_EQ(PositionOf(output).position, 0);  // counted among the visible bars only

  frame->FloatControlBar(tools, POINT{300, 300}, CBRS_ALIGN_TOP);
  ASSERT_TRUE(tools->IsFloating());
  const QVTControlBar::DockedPosition floating = PositionOf(tools);
  EXPECT_EQ(floating.dockBarId, static_cast<UINT>(AFX_IDW_DOCKBAR_FLOAT));
  EXPECT_EQ(floating.row, 0);
  EXPECT_EQ(floating.position, 0);
  EXPECT_EQ(floating.thickness, Height(ScreenRect(tools)));
}

}  // namespace
}  // namespace docking::test
