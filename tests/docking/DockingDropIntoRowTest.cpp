// A sizable bar dragged onto a row of sizable bars in an 800 x 600
// docking frame: the outline is the place it would take in the row, and
// the release puts it there, beside the bar under the mouse, with the
// share the outline showed.
#include <string>

#include "docking/QVTDockContext.h"
#include "tests/docking/DockingFrameFixture.h"

namespace docking::test {
namespace {

using namespace ui;
using namespace afx;

struct DropCase {
  const char* name;
  int sixteenth;      // where along the output bar the mouse is released, in sixteenths
  bool filesFirst;    // the files bar ends up before the output bar
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

const DropCase kDropCases[] = {
    {"NearTheStartGoesBefore", 2, true},
    {"JustBeforeTheMiddleGoesBefore", 7, true},
    {"JustPastTheMiddleGoesAfter", 9, false},
    // Further right the files bar's own side, the right one, takes it.
    {"WellPastTheMiddleGoesAfter", 11, false},
};

class DockingDropIntoRowTest : public DockingFrameFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DockingDropIntoRowTest, TheFilesBarJoinsTheOutputRowWhereTheOutlineShowedIt) {
  const RECT row = ScreenRect(output);
  const POINT target{row.left + (row.right - row.left) * GetParam().sixteenth / 16, (row.top + row.bottom) / 2};
  // The outline the bottom dock bar shows there: half the row (both bars
  // have share 1.0), across the whole row, on the side the drop goes to.
  QVTDockBar* bottom = DockBar(AFX_IDW_DOCKBAR_BOTTOM);
  const QVTDockDragRect::Drop outline = bottom->CalcDragRect(files, ScreenRect(files), target);
  ASSERT_GE(outline.index, 0);
  EXPECT_NEAR(outline.share, 0.5f, 1e-5);
  EXPECT_EQ(outline.rect.top, row.top);
  EXPECT_EQ(outline.rect.bottom, row.bottom);
  EXPECT_NEAR(outline.rect.right - outline.rect.left, (row.right - row.left - 6) / 2, 1);

  Drag(Centre(ScreenRect(files)), target);
  // The outline the drag showed at the release was that one.
  const auto* context = dynamic_cast<const QVTDockContext*>(files->m_pDockContext);
  ASSERT_NE(context, nullptr);
  EXPECT_TRUE(EqualRect(&context->m_rectDrop, &outline.rect))
      << context->m_rectDrop.left << "," << context->m_rectDrop.top << "," << context->m_rectDrop.right << ","
      << context->m_rectDrop.bottom << " against " << outline.rect.left << "," << outline.rect.top << ","
      << outline.rect.right << "," << outline.rect.bottom;
  ASSERT_EQ(files->m_pDockBar, bottom);
  const RECT now_files = ScreenRect(files), now_output = ScreenRect(output);
  EXPECT_EQ(now_files.top, now_output.top) << "one row";
  EXPECT_EQ(now_files.left < now_output.left, GetParam().filesFirst);
  EXPECT_NEAR(now_files.right - now_files.left, now_output.right - now_output.left, 2);
}

INSTANTIATE_TEST_SUITE_P(Drop, DockingDropIntoRowTest, ::testing::ValuesIn(kDropCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DockingFrameFixture, OverAToolbarRowTheOutlineIsTheDragsOwnRectangle) {
  const RECT bar = ScreenRect(tools);
  const RECT own{10, 20, 310, 120};
  const QVTDockDragRect::Drop outline =
      DockBar(AFX_IDW_DOCKBAR_TOP)->CalcDragRect(files, own, POINT{bar.left + 5, bar.top + 5});
  EXPECT_EQ(outline.index, -1);
  EXPECT_TRUE(EqualRect(&outline.rect, &own));
}

}  // namespace
}  // namespace docking::test
