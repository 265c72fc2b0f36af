// A floating sizable bar stretched by a border of its frame: the bar takes
// each new length while the border moves (not only at the release), and
// the frame follows the size the bar answers, from the edge that stays.
#include <string>
#include <vector>

#include "tests/docking/DockingFrameFixture.h"

namespace docking::test {
namespace {

using namespace ui;
using namespace afx;

// Records the lengths committed during the drag and never gets narrower
// than 240 pixels.
class StretchBar : public QVTControlBar {
 public:
  static constexpr int kNarrowest = 240;
  std::vector<std::string> commits;
  bool dragging = false;
  SIZE CalcDynamicLayout(int length, DWORD mode) override {
    if ((mode & LM_COMMIT) && !(mode & LM_LENGTHY)) length = std::max(length, kNarrowest);
    if ((mode & LM_COMMIT) && ui::GetCapture() == m_hWnd)
      commits.push_back(std::string((mode & LM_LENGTHY) ? "h" : "w") + std::to_string(length));
    return QVTControlBar::CalcDynamicLayout(length, mode);
  }
};

enum class Edge { kLeft, kRight, kBottom };

struct StretchCase {
  const char* name;
  Edge edge;
  int distance;                // the border's motion, outward positive
  std::string lastCommit;      // the last length committed while dragging
  SIZE floating;               // the bar's floating size afterwards
};

void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.name; }

// The bar floats at 260 x 140.
const StretchCase kCases[] = {
    {"RightBorderOutWidens", Edge::kRight, 40, "w300", {300, 140}},
    {"LeftBorderOutWidensToTheLeft", Edge::kLeft, 50, "w310", {310, 140}},
    {"BottomBorderDownHeightens", Edge::kBottom, 30, "h170", {260, 170}},
    {"RightBorderInStopsWhereTheBarDoes", Edge::kRight, -60, "w240", {240, 140}},
};

class DockingStretchTest : public DockingFrameFixture, public ::testing::WithParamInterface<StretchCase> {};

TEST_P(DockingStretchTest, TheBarTakesEachLengthAsTheBorderMoves) {
  const StretchCase& c = GetParam();
  auto* bar = new StretchBar;
  bar->m_bAutoDelete = TRUE;
  ASSERT_TRUE(bar->Create(frame, "Stretch", WS_CHILD | WS_VISIBLE | CBRS_SIZE_DYNAMIC | CBRS_TOP,
                          QVT_BARSTYLE_SIZABLE, kNotesBarId));
  bar->m_szFloat = SIZE{260, 140};
  bar->EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(bar);
  frame->FloatControlBar(bar, POINT{300, 200}, CBRS_ALIGN_TOP);
  Pump();
  const HWND floating = FloatingFrameOf(bar);
  ASSERT_NE(floating, nullptr);
  const RECT before = ScreenRect(floating);
  const int middle_y = (before.top + before.bottom) / 2, middle_x = (before.left + before.right) / 2;
  POINT from{}, to{};
  switch (c.edge) {
    case Edge::kLeft: from = POINT{before.left + 1, middle_y}, to = POINT{from.x - c.distance, middle_y}; break;
    case Edge::kRight: from = POINT{before.right - 2, middle_y}, to = POINT{from.x + c.distance, middle_y}; break;
    case Edge::kBottom: from = POINT{middle_x, before.bottom - 2}, to = POINT{middle_x, from.y + c.distance}; break;
  }
  InjectDrag(from, to, 5);
  Pump();
  ASSERT_GE(bar->commits.size(), 2u) << "the bar took its lengths only at the release";
  EXPECT_EQ(bar->commits.back(), c.lastCommit);
  EXPECT_EQ(bar->m_szFloat.cx, c.floating.cx);
  EXPECT_EQ(bar->m_szFloat.cy, c.floating.cy);
  const RECT after = ScreenRect(FloatingFrameOf(bar));
  // The edges not dragged stay.
  if (c.edge == Edge::kLeft) EXPECT_EQ(after.right, before.right);
  else EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right - after.left - (before.right - before.left), c.floating.cx - 260);
}

INSTANTIATE_TEST_SUITE_P(Borders, DockingStretchTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace docking::test
