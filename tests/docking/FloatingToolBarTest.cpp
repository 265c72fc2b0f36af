// A floating toolbar as the user handles it with the mouse and the View
// menu: hidden and shown again by the menu's command, hidden by its close
// box and brought back by the menu, and resized by dragging its frame's
// borders, its buttons wrapping into rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "docking/QVTBarInsideRect.h"
#include "docking/QVTBarStyles.h"
#include "docking/QVTCustomToolBar.h"
#include "docking/QVTFrameWnd.h"
#include "docking/QVTToolBarManager.h"
#include "platform/afx/AfxIds.h"
#include "platform/afx/DockContext.h"
#include "platform/ui/HeadlessInput.h"
#include "platform/ui/NonClient.h"
#include "tests/platform/afx/AfxFixture.h"

namespace docking::test {

using namespace ui;

namespace {

constexpr UINT kButtons[] = {101, 102, 103, 0, 104, 105, 106, 107, 0, 108};
constexpr POINT kFloatAt{300, 400};

class FloatingToolBarTest : public afx::test::AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    frame = new QVTFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{20, 20, 900, 700}));
    manager = std::make_unique<QVTToolBarManager>(frame);
    frame->SetControlBarManager(manager.get());
    manager->AddDefaultToolBarDefinition(afx::AFX_IDW_TOOLBAR, "Main", static_cast<int>(std::size(kButtons)),
                                         kButtons, afx::CBRS_ALIGN_ANY, afx::AFX_IDW_DOCKBAR_TOP, 0, TRUE, TRUE);
    frame->EnableDocking(afx::CBRS_ALIGN_ANY);
    ASSERT_TRUE(frame->LoadBarState("Control Bars"));
    manager->LoadState("Control Bars");
    bar = manager->GetToolBar(afx::AFX_IDW_TOOLBAR);
    ASSERT_NE(bar, nullptr);
    frame->FloatControlBar(bar, kFloatAt, afx::CBRS_ALIGN_TOP);
    Pump();
    ASSERT_TRUE(bar->IsFloating());
    floating = FloatingFrame();
    ASSERT_TRUE(IsWindowVisible(floating));
  }
  void TearDown() override {
    manager.reset();  // it lets go of the frame's bars first
    if (frame && IsWindow(frame->m_hWnd)) DestroyWindow(frame->m_hWnd);
    frame = nullptr;  // it deleted itself with its window
    Pump();
    AfxFixture::TearDown();
  }
  // What the loop does: the queue, then the idle update of the menus and
  // the delayed layouts.
  void Pump() const {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    if (frame && IsWindow(frame->m_hWnd)) {
      frame->SendMessage(afx::WM_IDLEUPDATECMDUI, TRUE, 0);
      frame->SendMessageToDescendants(afx::WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
  }
  HWND FloatingFrame() const {
    afx::CFrameWnd* parent = bar->GetParentFrame();
    return parent ? parent->m_hWnd : nullptr;
  }
  // View > Toolbar, as the menu sends it.
  void ViewToolBar() {
    frame->SendMessage(WM_COMMAND, afx::ID_VIEW_TOOLBAR, 0);
    Pump();
  }
  bool Shown() const { return IsWindowVisible(floating) && bar->IsWindowVisible(); }
  static RECT WindowRectOf(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect;
  }
  // The first screen point along a line whose hit test gives `hit`.
  static bool FindHit(HWND hwnd, int hit, POINT from, POINT step, int count, POINT& found) {
    for (int i = 0; i < count; ++i) {
      const POINT at{from.x + step.x * i, from.y + step.y * i};
      if (SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(at.x & 0xFFFF, at.y & 0xFFFF)) == hit) {
        found = at;
        return true;
      }
    }
    return false;
  }
  POINT CloseBox() const {
    const RECT rect = WindowRectOf(floating);
    POINT at{};
    EXPECT_TRUE(FindHit(floating, HTCLOSE, POINT{rect.right - 1, rect.top + 8}, POINT{-1, 0}, 40, at));
    return at;
  }
  // A point on the middle of the right or bottom border.
  POINT Border(int hit) const {
    const RECT rect = WindowRectOf(floating);
    POINT at{};
    if (hit == HTRIGHT)
      EXPECT_TRUE(FindHit(floating, hit, POINT{rect.right - 1, (rect.top + rect.bottom) / 2}, POINT{-1, 0}, 6, at));
    else
      EXPECT_TRUE(FindHit(floating, hit, POINT{(rect.left + rect.right) / 2, rect.bottom - 1}, POINT{0, -1}, 6, at));
    return at;
  }
  void DragBy(POINT from, int dx, int dy) {
    InjectDrag(from, POINT{from.x + dx, from.y + dy}, 8);
    Pump();
  }

  QVTFrameWnd* frame = nullptr;
  std::unique_ptr<QVTToolBarManager> manager;
  QVTCustomToolBar* bar = nullptr;
  HWND floating = nullptr;
};

TEST_F(FloatingToolBarTest, TheViewCommandHidesAndShowsItAgainWhereItWas) {
  const RECT before = WindowRectOf(floating);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ViewToolBar();
    EXPECT_FALSE(IsWindowVisible(floating));
    EXPECT_FALSE(bar->IsVisible());
    ViewToolBar();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(bar->IsFloating());
    EXPECT_EQ(FloatingFrame(), floating);
    const RECT after = WindowRectOf(floating);
    EXPECT_TRUE(EqualRect(&before, &after));
  }
}

TEST_F(FloatingToolBarTest, ItsCloseBoxHidesItAndTheViewCommandBringsItBack) {
  InjectClick(CloseBox());
  Pump();
  EXPECT_FALSE(IsWindowVisible(floating));
  EXPECT_FALSE(bar->IsVisible());
  ViewToolBar();
  EXPECT_TRUE(Shown());
  // Closed and shown once more, a moment later (not a double click): the
  // same again.
  clock.Advance(1000);
  InjectClick(CloseBox());
  Pump();
  EXPECT_FALSE(IsWindowVisible(floating));
  ViewToolBar();
  EXPECT_TRUE(Shown());
}

TEST_F(FloatingToolBarTest, DraggingABorderWrapsTheButtonsAndAnOverNarrowDragChangesNothing) {
  const RECT wide = WindowRectOf(floating);
  const int wide_width = wide.right - wide.left, wide_height = wide.bottom - wide.top;
  // Narrower by half: more rows, the left and top edges stay.
  DragBy(Border(HTRIGHT), -wide_width / 2, 0);
  const RECT narrow = WindowRectOf(floating);
  EXPECT_LT(narrow.right - narrow.left, wide_width * 3 / 4);
  // As wide as asked, less what no button fills: not wrapped further.
  EXPECT_GT(narrow.right - narrow.left, wide_width / 2 - 30) << wide_width;
  EXPECT_GT(narrow.bottom - narrow.top, wide_height);
  EXPECT_EQ(narrow.left, wide.left);
  EXPECT_EQ(narrow.top, wide.top);
  EXPECT_TRUE(bar->IsFloating());
  // Lower again by its bottom border: back to one row.
  DragBy(Border(HTBOTTOM), 0, -(narrow.bottom - narrow.top - wide_height));
  const RECT again = WindowRectOf(floating);
  EXPECT_EQ(again.bottom - again.top, wide_height);
  EXPECT_EQ(again.right - again.left, wide_width);
  // Pulled at once below the least floating width: the frame stays as it is.
  const POINT from = Border(HTRIGHT);
  const POINT to{wide.left + bar->m_pDockContext->m_sizeMinFloat.cx / 2, from.y};
  InjectButtonDown(from);
  InjectMouseMove(to);
  InjectButtonUp(to);
  Pump();
  const RECT after = WindowRectOf(floating);
  EXPECT_TRUE(EqualRect(&after, &again));
  EXPECT_TRUE(Shown());
}

// The toolbar moves with the mouse: five caption drags move its frame by
// the mouse's way each time, and docked again, pulled off its side by the
// gripper, it stands in its new frame where the mouse put it.
TEST_F(FloatingToolBarTest, EachDragLandsTheToolbarWhereTheMouseTookIt) {
  for (int drag = 0; drag < 5; ++drag) {
    SCOPED_TRACE("caption drag " + std::to_string(drag + 1));
    const RECT before = WindowRectOf(FloatingFrame());
    const POINT on_caption{(before.left + before.right) / 2, before.top + 3};
    ASSERT_EQ(SendMessage(FloatingFrame(), WM_NCHITTEST, 0, MAKELPARAM(on_caption.x, on_caption.y)), HTCAPTION);
    clock.Advance(1000);  // a new press, not a double click
    DragBy(on_caption, 40, 30);
    ASSERT_TRUE(bar->IsFloating());
    const RECT after = WindowRectOf(FloatingFrame());
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 30);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
  }
  frame->DockControlBar(bar, afx::AFX_IDW_DOCKBAR_TOP);
  frame->RecalcLayout();
  Pump();
  ASSERT_FALSE(bar->IsFloating());
  const RECT docked = WindowRectOf(bar->m_hWnd);
  const POINT gripper{docked.left + 3, (docked.top + docked.bottom) / 2};
  clock.Advance(1000);
  DragBy(gripper, 150, 200);
  ASSERT_TRUE(bar->IsFloating());
  const RECT afloat = WindowRectOf(bar->m_hWnd);
  EXPECT_EQ(afloat.left, docked.left + 150);
  EXPECT_EQ(afloat.top, docked.top + 200);
}

// A docked toolbar has a gripper at its left and a floating one has none:
// pulled afloat by its gripper, the bar shows its buttons in one row from
// its inside left, with no room kept for the gripper it left behind (nor
// placed as the drag's look at the docked shapes left them), and the shape
// the drag outlined is the one it has afloat; docked again, the room is
// back.
TEST_F(FloatingToolBarTest, AFloatingToolbarKeepsNoRoomForTheGripperItLeftBehind) {
  const auto first_button = [&] {
    for (int i = 0; i < bar->GetButtonCount(); ++i)
      if (!bar->GetButton(i)->IsSeparator()) return bar->GetButton(i)->GetRect();
    return RECT{};
  };
  const auto buttons_right = [&] {
    LONG right = 0;
    for (int i = 0; i < bar->GetButtonCount(); ++i) right = std::max(right, bar->GetButton(i)->GetRect().right);
    return right;
  };
  // Where the buttons start and how much the borders take in the bar's
  // state now.
  const auto inside_of = [&](const RECT& client) {
    RECT inside = client;
    bar->CalcInsideRect(inside, TRUE);
    if (bar->GetBarStyleEx() & QVT_TBSTYLE_LEADING_GAP) inside.left += 2;
    return inside;
  };
  manager->SetCoolLook(TRUE, 0x300);  // the program's look: flat buttons and a gripper
  frame->DockControlBar(bar, afx::AFX_IDW_DOCKBAR_TOP);
  frame->RecalcLayout();
  Pump();
  ASSERT_FALSE(bar->IsFloating());
  ASSERT_TRUE(bar->GetBarStyleEx() & QVT_BARSTYLE_GRIPPER);
  RECT client{};
  bar->GetClientRect(&client);
  EXPECT_EQ(first_button().left, inside_of(client).left);
  EXPECT_GE(first_button().left, QVTBarInsideRect::kGripperSize) << "docked, the gripper has its room";

  // The floating shape a drag outlines, asked for while the bar is docked,
  // and worked out then (the button sizes changed, as when the program
  // starts with its bar docked).
  bar->RecalcButtonSizes();
  const SIZE asked = bar->CalcDynamicLayout(0, afx::LM_HORZ | afx::LM_MRUWIDTH);
  const RECT docked = WindowRectOf(bar->m_hWnd);
  const POINT gripper{docked.left + 3, (docked.top + docked.bottom) / 2};
  clock.Advance(1000);
  DragBy(gripper, 150, 200);
  ASSERT_TRUE(bar->IsFloating());
  bar->GetClientRect(&client);
  const RECT inside = inside_of(client);
  EXPECT_EQ(first_button().left, inside.left);
  EXPECT_LT(first_button().left, QVTBarInsideRect::kGripperSize);
  // One row, with no strip left blank at either end: the buttons and the
  // borders fill the bar.
  EXPECT_EQ(first_button().top, inside.top);
  EXPECT_EQ(buttons_right(), inside.right);
  // Asked for afloat, the floating shape is the one the drag was shown.
  bar->RecalcButtonSizes();
  const SIZE afloat = bar->CalcDynamicLayout(0, afx::LM_HORZ | afx::LM_MRUWIDTH);
  EXPECT_EQ(asked.cx, afloat.cx);
  EXPECT_EQ(asked.cy, afloat.cy);

  frame->DockControlBar(bar, afx::AFX_IDW_DOCKBAR_TOP);
  frame->RecalcLayout();
  Pump();
  ASSERT_FALSE(bar->IsFloating());
  bar->GetClientRect(&client);
  EXPECT_EQ(first_button().left, inside_of(client).left);
  EXPECT_GE(first_button().left, QVTBarInsideRect::kGripperSize);
}

}  // namespace

}  // namespace docking::test
