// The rebar control: bands counted, read back by the members asked for,
// laid out in rows (or columns) with their children inside, deleted and
// dragged by their headers, and what its parent hears of it.
#include <ostream>
#include <string>
#include <vector>

#include "UiFixture.h"

namespace ui::test {
namespace {

class RebarControlTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    handler = [this](HWND, UINT message, WPARAM, LPARAM lParam) -> LRESULT {
      if (message != WM_NOTIFY) return kDefault;
      return Heard(*reinterpret_cast<NMHDR*>(lParam));
    };
    parent = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{20, 20, 420, 220});
    MakeRebar(RBS_BANDBORDERS);
  }
  void MakeRebar(DWORD style) {
    if (rebar) DestroyWindow(rebar);
    rebar = CreateWindowEx(0, "ReBarWindow32", "", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(59396), nullptr);
  }
  // Logs what the rebar says as "<code> <band's id>"; a drag may be refused
  // and a child's place narrowed.
  LRESULT Heard(NMHDR& header) {
    const auto* band = reinterpret_cast<const NMREBAR*>(&header);
    switch (header.code) {
      case RBN_HEIGHTCHANGE: heard.push_back("height"); return 0;
      case RBN_LAYOUTCHANGED: heard.push_back("layout"); return 0;
      case RBN_BEGINDRAG: heard.push_back("begin " + std::to_string(band->wID)); return refuse_drag;
      case RBN_ENDDRAG: heard.push_back("end " + std::to_string(band->wID)); return 0;
      case RBN_DELETINGBAND: heard.push_back("deleting " + std::to_string(band->wID)); return 0;
      case RBN_DELETEDBAND: heard.push_back("deleted " + std::to_string(band->wID)); return 0;
      case RBN_CHILDSIZE: {
        auto& child = *reinterpret_cast<NMREBARCHILDSIZE*>(&header);
        heard.push_back("child " + std::to_string(child.wID));
        child.rcChild.right -= narrow_children;
        return 0;
      }
    }
    return 0;
  }
  // What was heard since the last call, leaving out the children's moves
  // unless asked.
  std::vector<std::string> Heard(bool with_children = false) {
    std::vector<std::string> out;
    for (const std::string& event : heard)
      if (with_children || event.rfind("child", 0) != 0) out.push_back(event);
    heard.clear();
    return out;
  }
  void Mouse(UINT message, int x, int y) { SendMessage(rebar, message, 0, MAKELPARAM(x, y)); }
  RECT BandRect(int index) {
    RECT rect{};
    EXPECT_TRUE(SendMessage(rebar, RB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)));
    return rect;
  }
  UINT BandId(int index) {
    REBARBANDINFO info;
    info.fMask = RBBIM_ID;
    SendMessage(rebar, RB_GETBANDINFO, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info));
    return info.wID;
  }
  HWND AddBand(UINT style, int cx_min, int cy_min, const char* text = nullptr, UINT id = 0) {
    const HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, parent, 0, RECT{0, 0, 10, 10});
    REBARBANDINFO info;
    info.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_ID | (text ? RBBIM_TEXT : 0);
    info.fStyle = style;
    info.hwndChild = child;
    info.cxMinChild = static_cast<UINT>(cx_min);
    info.cyMinChild = static_cast<UINT>(cy_min);
    info.wID = id;
    info.lpText = const_cast<char*>(text);
    EXPECT_TRUE(SendMessage(rebar, RB_INSERTBAND, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&info)));
    return child;
  }
  static RECT InParent(HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    MapWindowPoints(nullptr, GetParent(child), corners, 2);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
  HWND parent = nullptr;
  HWND rebar = nullptr;
  std::vector<std::string> heard;
  LRESULT refuse_drag = 0;
  int narrow_children = 0;
};

TEST_F(RebarControlTest, BandsAreCountedAndGiveBackWhatIsAskedFor) {
  EXPECT_EQ(SendMessage(rebar, RB_GETBANDCOUNT, 0, 0), 0);
  const HWND first = AddBand(RBBS_GRIPPERALWAYS, 100, 22, "Tools", 7);
  const HWND second = AddBand(0, 60, 30);
  EXPECT_EQ(SendMessage(rebar, RB_GETBANDCOUNT, 0, 0), 2);
  EXPECT_EQ(GetParent(first), rebar);  // the band's child is the rebar's
  REBARBANDINFO info;
  info.fMask = RBBIM_CHILD;
  ASSERT_TRUE(SendMessage(rebar, RB_GETBANDINFO, 1, reinterpret_cast<LPARAM>(&info)));
  EXPECT_EQ(info.hwndChild, second);
  EXPECT_EQ(info.wID, 0u);  // not asked for, not filled
  char text[8] = {};
  info.fMask = RBBIM_TEXT | RBBIM_ID | RBBIM_CHILDSIZE | RBBIM_STYLE;
  info.lpText = text;
  info.cch = sizeof text;
  ASSERT_TRUE(SendMessage(rebar, RB_GETBANDINFO, 0, reinterpret_cast<LPARAM>(&info)));
  EXPECT_STREQ(text, "Tools");
  EXPECT_EQ(info.wID, 7u);
  EXPECT_EQ(info.cyMinChild, 22u);
  EXPECT_EQ(info.fStyle, RBBS_GRIPPERALWAYS);
  EXPECT_FALSE(SendMessage(rebar, RB_GETBANDINFO, 2, reinterpret_cast<LPARAM>(&info)));
}

TEST_F(RebarControlTest, BandsShareARowUntilABreakAndTheRebarTakesTheirHeight) {
  const HWND first = AddBand(0, 100, 22);
  const HWND second = AddBand(0, 60, 30);
  const HWND third = AddBand(RBBS_BREAK, 50, 20);
  EXPECT_EQ(SendMessage(rebar, RB_GETROWCOUNT, 0, 0), 2);
  // Rows: the tallest child and padding above and below, an etched line between rows.
  EXPECT_EQ(SendMessage(rebar, RB_GETBARHEIGHT, 0, 0), 34 + 2 + 24);
  EXPECT_EQ(InParent(rebar), (RECT{0, 0, 400, 60}));  // along its parent's top
  const RECT a = InParent(first), b = InParent(second), c = InParent(third);
  EXPECT_LT(a.right, b.left + 1);
  EXPECT_EQ(a.bottom - a.top, 22);
  EXPECT_EQ(b.right, 400);  // the row's last band takes the rest
  EXPECT_GE(c.top, 36);
  EXPECT_EQ(c.right, 400);
  RECT band;
  ASSERT_TRUE(SendMessage(rebar, RB_GETRECT, 0, reinterpret_cast<LPARAM>(&band)));
  EXPECT_EQ(band.top, 0);
  EXPECT_EQ(band.bottom, 34);
}

TEST_F(RebarControlTest, HiddenAndDeletedBandsTakeNoRoom) {
  AddBand(0, 100, 22);
  const HWND second = AddBand(RBBS_BREAK, 60, 30);
  REBARBANDINFO hide;
  hide.fMask = RBBIM_STYLE;
  hide.fStyle = RBBS_BREAK | RBBS_HIDDEN;
  ASSERT_TRUE(SendMessage(rebar, RB_SETBANDINFO, 1, reinterpret_cast<LPARAM>(&hide)));
  EXPECT_EQ(SendMessage(rebar, RB_GETBARHEIGHT, 0, 0), 26);
  EXPECT_FALSE(IsWindowVisible(second));
  ASSERT_TRUE(SendMessage(rebar, RB_DELETEBAND, 0, 0));
  EXPECT_EQ(SendMessage(rebar, RB_GETBANDCOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessage(rebar, RB_GETBARHEIGHT, 0, 0), 0);
  EXPECT_FALSE(SendMessage(rebar, RB_DELETEBAND, 1, 0));
}

// Down the left or the right of its parent, a vertical rebar's rows are
// columns: a band's minimum length runs down, its child's breadth across.
struct SideCase {
  const char* name;
  DWORD side;
  int left;  // of the rebar in its parent, 400 wide
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class RebarSideTest : public RebarControlTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(RebarSideTest, AVerticalRebarLaysItsRowsOutAsColumns) {
  MakeRebar(RBS_BANDBORDERS | GetParam().side);
  const HWND first = AddBand(0, 100, 22);
  const HWND second = AddBand(0, 60, 30);
  const HWND third = AddBand(RBBS_BREAK, 50, 20);
  EXPECT_EQ(SendMessage(rebar, RB_GETROWCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessage(rebar, RB_GETBARHEIGHT, 0, 0), 34 + 2 + 24);
  const int left = GetParam().left;
  EXPECT_EQ(InParent(rebar), (RECT{left, 0, left + 60, 200}));
  // In the rebar: each band's gripper heads it (8 and 2 pixels), the child
  // follows at its breadth, and the column's last band takes the rest.
  EXPECT_EQ(InParent(first), (RECT{6, 10, 28, 110}));
  EXPECT_EQ(InParent(second), (RECT{2, 120, 32, 200}));
  EXPECT_EQ(InParent(third), (RECT{38, 10, 58, 200}));
  REBARBANDINFO info;
  info.fMask = RBBIM_SIZE;
  ASSERT_TRUE(SendMessage(rebar, RB_GETBANDINFO, 0, reinterpret_cast<LPARAM>(&info)));
  EXPECT_EQ(info.cx, 110u);  // measured down the column
  EXPECT_EQ(SendMessage(rebar, RB_GETROWHEIGHT, 2, 0), 24);
}

INSTANTIATE_TEST_SUITE_P(Sides, RebarSideTest,
                         ::testing::Values(SideCase{"Left", CCS_LEFT, 0}, SideCase{"Right", CCS_RIGHT, 340}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RebarControlTest, TheParentHearsOfTheRowsBreadthItsChildrenAndBandsThatGo) {
  AddBand(0, 100, 22, nullptr, 7);
  EXPECT_EQ(Heard(true), (std::vector<std::string>{"child 7", "height"}));
  AddBand(0, 60, 22, nullptr, 8);  // as broad: no new breadth, but the first band grows a gripper
  EXPECT_EQ(Heard(true), (std::vector<std::string>{"child 7", "child 8"}));
  AddBand(RBBS_BREAK, 60, 22, nullptr, 9);
  EXPECT_EQ(Heard(), std::vector<std::string>{"height"});
  ASSERT_TRUE(SendMessage(rebar, RB_DELETEBAND, 0, 0));
  EXPECT_EQ(Heard(), (std::vector<std::string>{"deleting 7", "deleted 7"}));
  // The parent may narrow a child's place as it is told of it.
  narrow_children = 5;
  const HWND moved = AddBand(RBBS_BREAK, 60, 22, nullptr, 10);
  EXPECT_EQ(InParent(moved).right, 395);
  EXPECT_EQ(Heard(), std::vector<std::string>{"height"});
}

TEST_F(RebarControlTest, ABandDraggedByItsHeaderMovesTheEdgeBeforeItThenStartsARowBelow) {
  AddBand(0, 100, 22, nullptr, 1);
  AddBand(0, 60, 22, nullptr, 2);
  Heard();
  const RECT second = BandRect(1);
  EXPECT_EQ(second.left, 110);
  Mouse(WM_LBUTTONDOWN, second.left + 3, 10);
  EXPECT_EQ(GetCapture(), rebar);
  Mouse(WM_MOUSEMOVE, second.left + 43, 12);
  EXPECT_EQ(BandRect(0).right, 150);
  EXPECT_EQ(BandRect(1).left, 150);
  Mouse(WM_MOUSEMOVE, 1000, 12);  // no further than the band's own minimum allows
  EXPECT_EQ(BandRect(1).left, 400 - 70);
  Mouse(WM_MOUSEMOVE, 50, 60);  // below the rebar: a row of its own
  EXPECT_EQ(SendMessage(rebar, RB_GETROWCOUNT, 0, 0), 2);
  EXPECT_EQ(BandRect(1).top, 28);
  EXPECT_EQ(BandRect(0).right, 400);
  Mouse(WM_LBUTTONUP, 50, 60);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"begin 2", "height", "end 2", "layout"}));
  // Neither a press on the child's side of the header nor a refused drag moves anything.
  Mouse(WM_LBUTTONDOWN, 30, 10);
  refuse_drag = 1;
  Mouse(WM_LBUTTONDOWN, 3, 10);
  Mouse(WM_MOUSEMOVE, 3, 60);
  Mouse(WM_LBUTTONUP, 3, 60);
  EXPECT_EQ(SendMessage(rebar, RB_GETROWCOUNT, 0, 0), 2);
  EXPECT_EQ(Heard(), std::vector<std::string>{"begin 1"});
}

// Dragged up into the first row, a band goes where the mouse is along it,
// unless the rebar keeps its bands' order: then it joins the row's end.
struct OrderCase {
  const char* name;
  DWORD style;
  std::vector<UINT> ids;  // the bands' ids in order afterwards
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class RebarOrderTest : public RebarControlTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RebarOrderTest, ABandDraggedIntoTheRowAboveJoinsIt) {
  MakeRebar(RBS_BANDBORDERS | GetParam().style);
  AddBand(0, 100, 22, nullptr, 1);
  AddBand(RBBS_BREAK, 60, 22, nullptr, 2);
  Heard();
  const RECT second = BandRect(1);
  Mouse(WM_LBUTTONDOWN, second.left + 3, second.top + 5);
  Mouse(WM_MOUSEMOVE, 3, 5);
  Mouse(WM_LBUTTONUP, 3, 5);
  EXPECT_EQ(SendMessage(rebar, RB_GETROWCOUNT, 0, 0), 1);
  EXPECT_EQ((std::vector<UINT>{BandId(0), BandId(1)}), GetParam().ids);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"begin 2", "height", "end 2", "layout"}));
}

INSTANTIATE_TEST_SUITE_P(Orders, RebarOrderTest,
                         ::testing::Values(OrderCase{"Free", 0, {2, 1}},
                                           OrderCase{"Fixed", RBS_FIXEDORDER, {1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RebarControlTest, ADragEndsWhenTheRebarLosesTheMouse) {
  AddBand(0, 100, 22, nullptr, 1);
  AddBand(0, 60, 22, nullptr, 2);
  Heard();
  Mouse(WM_LBUTTONDOWN, BandRect(1).left + 3, 10);
  SetCapture(parent);
  Mouse(WM_MOUSEMOVE, 50, 60);
  EXPECT_EQ(SendMessage(rebar, RB_GETROWCOUNT, 0, 0), 1);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"begin 2", "end 2"}));
  ReleaseCapture();
}

}  // namespace
}  // namespace ui::test
