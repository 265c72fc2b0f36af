// A sizable bar dragged onto a row of sizable bars in an 800 x 600
// docking frame: the outline is the place it would take in the row, and
// the release puts it there, beside the bar under the mouse, with the
// share the outline showed. The outline is drawn one pixel inside the
// place, and the drop keeps the whole place.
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
  const RECT drawn{11, 21, 309, 119};  // one pixel inside
  EXPECT_TRUE(EqualRect(&outline.outline, &drawn));
}

// The drag's outline over a dock bar, read without a mouse loop: the
// drag stands over `side` with its docked rectangle around `mouse`.
class OutlineProbe : public QVTDockContext {
 public:
  OutlineProbe(CControlBar* bar, DWORD side, POINT mouse) : QVTDockContext(bar) {
    m_dwOverDockStyle = side;
    m_ptStart = POINT{mouse.x - 100, mouse.y - 100};
    m_ptLast = mouse;
    m_rectDragHorz = RECT{mouse.x - 50, mouse.y - 10, mouse.x + 50, mouse.y + 10};
  }
  RECT Drawn() {
    RECT rect{};
    SIZE size{};
    BOOL dither = FALSE;
    GetOutline(rect, size, dither);
    return rect;
  }
};

struct OutlineCase {
  const char* name;
  UINT dockBar;
  bool overSizableRow;
};

void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

const OutlineCase kOutlineCases[] = {
    {"OverARowOfSizableBars", AFX_IDW_DOCKBAR_BOTTOM, true},
    {"OverARowOfToolbars", AFX_IDW_DOCKBAR_TOP, false},
};

class DockingOutlineTest : public DockingFrameFixture, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(DockingOutlineTest, IsDrawnOnePixelInsideThePlaceTheDropKeeps) {
  QVTDockBar* dock_bar = DockBar(GetParam().dockBar);
  const RECT over = ScreenRect(GetParam().overSizableRow ? output : tools);
  const POINT mouse{over.left + (over.right - over.left) / 8, (over.top + over.bottom) / 2};
  OutlineProbe probe(files, dock_bar->GetBarStyle() & CBRS_ALIGN_ANY, mouse);
  const QVTDockDragRect::Drop drop = dock_bar->CalcDragRect(files, probe.m_rectDragHorz, mouse);
  ASSERT_EQ(drop.index >= 0, GetParam().overSizableRow);
  const RECT drawn = probe.Drawn();
  EXPECT_EQ(probe.m_nDropIndex, drop.index);
  if (drop.index >= 0) {
    EXPECT_TRUE(EqualRect(&probe.m_rectDrop, &drop.rect)) << "the drop keeps the whole place";
  }
  const RECT inside{drop.rect.left + 1, drop.rect.top + 1, drop.rect.right - 1, drop.rect.bottom - 1};
  EXPECT_TRUE(EqualRect(&drawn, &inside)) << drawn.left << "," << drawn.top << "," << drawn.right << ","
                                          << drawn.bottom << " against " << inside.left << "," << inside.top
                                          << "," << inside.right << "," << inside.bottom;
}

INSTANTIATE_TEST_SUITE_P(Outline, DockingOutlineTest, ::testing::ValuesIn(kOutlineCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace docking::test
