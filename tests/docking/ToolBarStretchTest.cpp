// A customisable toolbar that stretches (extended bit 0x80) in an
// 800 x 600 frame: along a top row it is as wide as the frame's client
// area, down a left or right side as high as the side's dock bar, and in a
// rebar band as wide as the rebar less what the band keeps for itself,
// giving the band its size as the band's minimum; without the bit it is
// as long as its buttons.
#include <string>
#include <vector>

#include "docking/QVTCustomToolBar.h"
#include "docking/QVTFrameWnd.h"
#include "docking/QVTReBar.h"
#include "platform/afx/DockBar.h"
#include "tests/platform/afx/AfxFixture.h"

namespace docking {
namespace {

using namespace ui;
using namespace afx;

constexpr UINT kIds[] = {32801, 32802, 0, 32803};

class ToolBarStretchTest : public afx::test::AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    frame = new QVTFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Stretch", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 60, 900, 660}));
    frame_hwnd = frame->m_hWnd;
    frame->EnableDocking(CBRS_ALIGN_ANY);
  }
  void TearDown() override {
    if (IsWindow(frame_hwnd)) DestroyWindow(frame_hwnd);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    AfxFixture::TearDown();
  }
  QVTCustomToolBar* MakeBar(DWORD side, bool stretch) {
    auto* bar = new QVTCustomToolBar;
    bar->m_bAutoDelete = TRUE;
    EXPECT_TRUE(bar->CreateEx(stretch ? QVT_TBSTYLE_STRETCH : 0, frame,
                              WS_CHILD | WS_VISIBLE | side | CBRS_SIZE_DYNAMIC, 0xE820));
    bar->SetButtons(kIds, 4);
    bar->EnableDocking(CBRS_ALIGN_ANY);
    return bar;
  }
  static RECT WindowRect(const CWnd* wnd) {
    RECT rect;
    wnd->GetWindowRect(&rect);
    return rect;
  }

  QVTFrameWnd* frame = nullptr;
  HWND frame_hwnd = nullptr;
};

enum class Expect { kClientWidth, kSideHeight, kButtonsLength };

struct StretchCase {
  const char* name;
  DWORD side;
  bool stretch;
  Expect length;
};

void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.name; }

const StretchCase kCases[] = {
    {"AlongTheTopItTakesTheClientWidth", CBRS_ALIGN_TOP, true, Expect::kClientWidth},
    {"DownTheLeftItTakesTheSidesHeight", CBRS_ALIGN_LEFT, true, Expect::kSideHeight},
    {"DownTheRightItTakesTheSidesHeight", CBRS_ALIGN_RIGHT, true, Expect::kSideHeight},
    {"DownTheLeftWithoutTheBitItIsAsLongAsItsButtons", CBRS_ALIGN_LEFT, false, Expect::kButtonsLength},
};

class ToolBarStretchCaseTest : public ToolBarStretchTest, public ::testing::WithParamInterface<StretchCase> {};

TEST_P(ToolBarStretchCaseTest, TheDockedLength) {
  const StretchCase& c = GetParam();
  QVTCustomToolBar* bar = MakeBar(c.side, c.stretch);
  frame->DockControlBar(bar);
  frame->RecalcLayout();
  frame->RecalcLayout();
  const RECT rect = WindowRect(bar);
  RECT client;
  frame->GetClientRect(&client);
  const CControlBar* side = bar->m_pDockBar;
  ASSERT_NE(side, nullptr);
  RECT side_client;
  side->GetClientRect(&side_client);
  switch (c.length) {
    case Expect::kClientWidth: EXPECT_EQ(rect.right - rect.left, client.right); break;
    case Expect::kSideHeight:
      EXPECT_EQ(rect.bottom - rect.top, side_client.bottom);
      EXPECT_EQ(side_client.bottom, client.bottom);
      break;
    case Expect::kButtonsLength:
      // Three buttons of 22 and a separator, with the borders: far from the side's height.
      EXPECT_LT(rect.bottom - rect.top, 120);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Sides, ToolBarStretchCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolBarStretchTest, InARebarBandItTakesTheRebarsWidthLessTheBandsAllowanceAndSetsTheBandsMinimum) {
  auto* rebar = new QVTReBar;
  rebar->m_bAutoDelete = TRUE;
  ASSERT_TRUE(rebar->Create(frame));
  QVTCustomToolBar* bar = MakeBar(CBRS_ALIGN_TOP, true);
  ASSERT_TRUE(rebar->AddBar(bar, "Stretch"));
  frame->RecalcLayout();
  RECT rebar_client;
  rebar->GetClientRect(&rebar_client);
  ASSERT_GT(rebar_client.right, 100);
  const SIZE size = bar->CalcFixedLayout(FALSE, TRUE);
  EXPECT_EQ(size.cx, rebar_client.right - 12);
  REBARBANDINFO info;
  info.fMask = RBBIM_CHILDSIZE;
  ASSERT_TRUE(rebar->GetReBarCtrl().GetBandInfo(0, &info));
  EXPECT_EQ(info.cxMinChild, static_cast<UINT>(size.cx));
  EXPECT_EQ(info.cyMinChild, static_cast<UINT>(size.cy));
}

}  // namespace
}  // namespace docking
