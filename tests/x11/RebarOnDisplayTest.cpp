// A rebar docked down the left of a frame on a real display: its bands
// stand in a column, and a band dragged by its gripper with the mouse (as
// xdotool moves it) past the column starts a column of its own; the frame
// makes room for it. Screenshots before and after go to the tests' build
// folder for a person to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docking/QVTFrameWnd.h"
#include "docking/QVTReBar.h"
#include "platform/afx/ControlBarStyles.h"
#include "platform/afx/MessageMap.h"
#include "tests/x11/ChildProcess.h"
#include "tests/x11/X11Session.h"

namespace x11test {
namespace {

using namespace ui;

// Logs what its rebar tells it.
class RebarFrame : public docking::QVTFrameWnd {
 public:
  std::vector<UINT> heard;
  LRESULT OnNotifyMessage(WPARAM, LPARAM lParam) {
    heard.push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RebarFrame, docking::QVTFrameWnd)
  ON_MESSAGE(WM_NOTIFY, OnNotifyMessage)
END_MESSAGE_MAP()

TEST(RebarOnDisplay, ABandDraggedByItsGripperPastTheColumnStartsAColumnOfItsOwn) {
  X11_REQUIRE_HOST();
  auto* frame = new RebarFrame;
  ASSERT_TRUE(frame->Create(nullptr, "Briven rebar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{40, 40, 640, 440}));
  const HWND frame_hwnd = frame->m_hWnd;
  auto* rebar = new docking::QVTReBar;
  rebar->m_bAutoDelete = TRUE;
  ASSERT_TRUE(rebar->Create(frame, RBS_BANDBORDERS, WS_CHILD | WS_VISIBLE | afx::CBRS_LEFT));
  afx::CWnd convert, stop;
  ASSERT_TRUE(convert.Create("Button", "Convert", WS_CHILD | WS_VISIBLE, RECT{0, 0, 70, 28}, frame, 101));
  ASSERT_TRUE(stop.Create("Button", "Stop", WS_CHILD | WS_VISIBLE, RECT{0, 0, 70, 28}, frame, 102));
  ASSERT_TRUE(rebar->AddBar(&convert, nullptr, nullptr, RBBS_GRIPPERALWAYS));
  ASSERT_TRUE(rebar->AddBar(&stop, nullptr, nullptr, RBBS_GRIPPERALWAYS));
  frame->RecalcLayout();
  ASSERT_TRUE(WaitUntilShownAndSteady({frame_hwnd}, frame_hwnd));
  const auto width = [&] {
    RECT rect;
    GetWindowRect(rebar->m_hWnd, &rect);
    return rect.right - rect.left;
  };
  const int one_column = width();
  EXPECT_EQ(one_column, 70 + 4);
  EXPECT_EQ(rebar->GetReBarCtrl().GetRowCount(), 1u);
  ShootScreen("rebar-one-column.png");

  RECT band;
  ASSERT_TRUE(rebar->GetReBarCtrl().GetRect(1, &band));
  POINT grip{band.left + one_column / 2, band.top + 4};
  ClientToScreen(rebar->m_hWnd, &grip);
  const POINT past{grip.x + one_column, grip.y + 10};
  frame->heard.clear();
  RunHelper({"xdotool", "mousemove", "--sync", Number(grip.x), Number(grip.y), "mousedown", "1", "mousemove",
             "--sync", Number(grip.x + 10), Number(grip.y + 5), "mousemove", "--sync", Number(past.x),
             Number(past.y), "mouseup", "1"});
  EXPECT_TRUE(PumpUntil([&] {
    return rebar->GetReBarCtrl().GetRowCount() == 2 && width() == 2 * one_column + 2 && GetCapture() == nullptr;
  }, 10000));
  ShootScreen("rebar-two-columns.png");
  const std::vector<UINT> expected{RBN_BEGINDRAG, RBN_HEIGHTCHANGE, RBN_ENDDRAG, RBN_LAYOUTCHANGED};
  std::vector<UINT> told;
  for (const UINT code : frame->heard)
    if (code != RBN_CHILDSIZE) told.push_back(code);
  EXPECT_EQ(told, expected);
  DestroyWindow(frame_hwnd);
  PumpUntil([] { return false; }, 200);
}

}  // namespace
}  // namespace x11test
