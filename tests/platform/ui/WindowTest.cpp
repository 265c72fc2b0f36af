/*
 * Drives the platform's Win32-style window layer through a test fixture whose `handler` lambda
 * sees each message sent to test-class windows and returns `kDefault` to fall through to default
 * handling. Each test makes windows with `MakeWindow`, swaps in a handler that records messages
 * into a local vector, then checks that vector against an exact expected order. The tests cover
 * creation and destruction order, thread ownership, z-order and reparenting, coordinates, show,
 * enable and focus state, text, longs and icons, placement, hit-testing, painting and update
 * locks.
 */
#include <thread>

#include "UiFixture.h"
#include "platform/ui/ImageResources.h"

namespace ui::test {
namespace {

class WindowTest : public UiFixture {};

TEST_F(WindowTest, CreationSendsItsMessagesAndAFailedCreateLeavesNoWindow) {
  std::vector<UINT> seen;
  bool refuse = false;
  // Refusing `WM_CREATE` with -1 must abort creation, and `refuse` lets the same handler serve
  // both halves of the test.
  handler = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> LRESULT {
    seen.push_back(message);
    if (message == WM_CREATE) {
      EXPECT_STREQ(reinterpret_cast<const CREATESTRUCT*>(lParam)->lpszName, "test");
      if (refuse) return -1;
    }
    return kDefault;
  };
  const HWND hwnd = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ASSERT_TRUE(IsWindow(hwnd));
  // Only the first six messages are pinned, because creation may send more after `WM_SHOWWINDOW`.
  ASSERT_GE(seen.size(), 6u);
  EXPECT_EQ(std::vector<UINT>(seen.begin(), seen.begin() + 6),
            (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
  EXPECT_TRUE(IsWindowVisible(hwnd));

  refuse = true;
  seen.clear();
  EXPECT_EQ(MakeWindow(), nullptr);
  // A refused create still tears the half-made window down, so the last message it gets is
  // `WM_NCDESTROY`.
  EXPECT_EQ(seen.back(), WM_NCDESTROY);
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

// Pins the style constants to their Win32 numbers and checks that `GWL_STYLE` reads back exactly
// what was passed, with no frame bits added.
TEST_F(WindowTest, StylesKeepTheirWin32Values) {
  EXPECT_EQ(WS_OVERLAPPEDWINDOW, 0x00CF0000u);
  EXPECT_EQ(WS_CHILD | WS_VISIBLE, 0x50000000u);
  EXPECT_EQ(WS_THICKFRAME | WS_MAXIMIZEBOX, 0x50000u);
  const HWND hwnd = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE, kTestClass, "", WS_POPUP | WS_BORDER, 0, 0,
                                   10, 10, nullptr, nullptr, nullptr);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)), WS_POPUP | WS_BORDER);
  // The two extended flags read back as their combined Win32 value.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_EXSTYLE)), 0x280u);
}

TEST_F(WindowTest, DestructionGoesParentFirstThenFinishesChildrenFirst) {
  std::vector<std::pair<HWND, UINT>> seen;
  handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == WM_DESTROY || message == WM_NCDESTROY) seen.emplace_back(hwnd, message);
    return kDefault;
  };
  const HWND parent = MakeWindow();
  const HWND child = MakeWindow(WS_CHILD, parent, 5);
  const HWND owned = MakeWindow(WS_POPUP, parent);
  ASSERT_TRUE(DestroyWindow(parent));
  // The owned popup is destroyed completely before the parent starts. The parent then gets
  // `WM_DESTROY` before its child, and its `WM_NCDESTROY` comes only after the child has finished.
  const std::vector<std::pair<HWND, UINT>> expected = {
      {owned, WM_DESTROY}, {owned, WM_NCDESTROY}, {parent, WM_DESTROY},
      {child, WM_DESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(owned));
}

TEST_F(WindowTest, OnlyTheCreatingThreadMayDestroyAWindow) {
  const HWND hwnd = MakeWindow();
  BOOL destroyed = TRUE;
  DWORD error = 0;
  // `DestroyWindow` from a thread that did not create the window must fail with
  // `ERROR_ACCESS_DENIED` and leave the window alive.
  std::thread other([&] {
    destroyed = DestroyWindow(hwnd);
    error = GetLastError();
  });
  other.join();
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(error, ERROR_ACCESS_DENIED);
  EXPECT_TRUE(IsWindow(hwnd));
}

TEST_F(WindowTest, TheWindowsOfAThreadThatEndedAreGone) {
  const HWND parent = MakeWindow();
  HWND top = nullptr, child = nullptr;
  // When the worker ends, both its windows go with it, even the child placed under a parent owned
  // by the main thread.
  std::thread worker([&] {
    top = MakeWindow();
    child = MakeWindow(WS_CHILD, parent, 9);
  });
  worker.join();
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr);
  // A message sent to the dead handle returns 0 rather than reaching a handler.
  EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 0);
}

TEST_F(WindowTest, ChildrenKeepCreationOrderAndMoveInTheZOrder) {
  const HWND parent = MakeWindow();
  const HWND a = MakeWindow(WS_CHILD, parent, 1);
  const HWND b = MakeWindow(WS_CHILD, parent, 2);
  const HWND c = MakeWindow(WS_CHILD, parent, 3);
  // Walks the children from the top of the z-order, following `GW_HWNDNEXT` until it returns null.
  auto order = [&] {
    std::vector<HWND> list;
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) list.push_back(h);
    return list;
  };
  EXPECT_EQ(order(), (std::vector<HWND>{a, b, c}));
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(order(), (std::vector<HWND>{c, a, b}));
  // Inserting after `a` puts `c` directly behind it: c,a,b becomes a,c,b.
  SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(order(), (std::vector<HWND>{a, c, b}));
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(order(), (std::vector<HWND>{c, b, a}));
  // Placing a window after itself still reports success and leaves the order unchanged.
  EXPECT_TRUE(SetWindowPos(b, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));  // after itself: it stays
  EXPECT_EQ(order(), (std::vector<HWND>{c, b, a}));
  EXPECT_EQ(GetParent(a), parent);
  EXPECT_TRUE(IsChild(parent, a));
  EXPECT_EQ(GetAncestor(a, GA_ROOT), parent);

  const HWND other = MakeWindow();
  // `SetParent` returns the old parent and takes `a` out of that parent's child list.
  EXPECT_EQ(SetParent(a, other), parent);
  EXPECT_EQ(order(), (std::vector<HWND>{c, b}));
  // `other` is now `a`'s parent, so making it `a`'s child is refused and returns null.
  EXPECT_EQ(SetParent(other, a), nullptr);  // would make a cycle
}

TEST_F(WindowTest, RectanglesAreInScreenCoordinatesAndChildrenFollowTheirParent) {
  const HWND parent = MakeWindow(WS_OVERLAPPEDWINDOW, nullptr, 0, RECT{100, 50, 500, 350});
  const HWND child = MakeWindow(WS_CHILD, parent, 1, RECT{10, 20, 110, 70});
  // A child's position counts from its parent's client area, inside the frame.
  POINT origin{0, 0};
  ClientToScreen(parent, &origin);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  // The frame rectangle has negative left and top insets, so subtracting them moves the client
  // origin right and down from the window's corner at 100,50.
  EXPECT_EQ(origin, (POINT{100 - frame.left, 50 - frame.top}));
  RECT rect;
  GetWindowRect(child, &rect);
  EXPECT_EQ(rect, (RECT{origin.x + 10, origin.y + 20, origin.x + 110, origin.y + 70}));
  GetClientRect(child, &rect);
  EXPECT_EQ(rect, (RECT{0, 0, 100, 50}));

  std::vector<UINT> seen;
  handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> LRESULT {
    if (hwnd == parent && (message == WM_SIZE || message == WM_MOVE)) seen.push_back(message);
    return kDefault;
  };
  // The window stays 400 by 300, the same size as at creation (500-100 by 350-50), so only
  // `WM_MOVE` is expected and no `WM_SIZE`.
  MoveWindow(parent, 0, 0, 400, 300, TRUE);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_MOVE}));
  GetWindowRect(child, &rect);
  EXPECT_EQ(rect, (RECT{10 - frame.left, 20 - frame.top, 110 - frame.left, 70 - frame.top}));
  POINT point{5, 5};
  ClientToScreen(child, &point);
  // Client point 5,5 of the child, which sits at 10,20 in its parent, lands at 15,25 from the
  // parent's client origin.
  EXPECT_EQ(point, (POINT{15 - frame.left, 25 - frame.top}));
  ScreenToClient(parent, &point);
  EXPECT_EQ(point, (POINT{15, 25}));
  // Hit points are in the parent's client coordinates. 50,30 falls inside the child's 10..110 by
  // 20..70, while 300,200 hits no child and gives back the parent.
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{50, 30}), child);
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{300, 200}), parent);
}

TEST_F(WindowTest, ShowAndEnableStateReportWhatTheyWereAndFollowTheParent) {
  const HWND parent = MakeWindow();
  const HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, parent, 1);
  // A child with `WS_VISIBLE` is still reported invisible while any ancestor is hidden.
  EXPECT_FALSE(IsWindowVisible(child));  // the parent is hidden
  // `ShowWindow` returns whether the window was visible before the call, not after.
  EXPECT_FALSE(ShowWindow(parent, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_TRUE(ShowWindow(parent, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(child));

  std::vector<WPARAM> enables;
  handler = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message == WM_ENABLE) enables.push_back(wParam);
    return kDefault;
  };
  // `EnableWindow` returns nonzero only if the window was disabled before the call. Each change of
  // state sends a single `WM_ENABLE` carrying the new state.
  EXPECT_FALSE(EnableWindow(child, FALSE));
  EXPECT_TRUE(EnableWindow(child, FALSE));  // already disabled: no message
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_TRUE(EnableWindow(child, TRUE));
  EXPECT_EQ(enables, (std::vector<WPARAM>{FALSE, TRUE}));
}

TEST_F(WindowTest, FocusMovesWithKillThenSetAndLeavesADisabledWindow) {
  const HWND parent = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const HWND a = MakeWindow(WS_CHILD | WS_VISIBLE, parent, 1);
  const HWND b = MakeWindow(WS_CHILD | WS_VISIBLE, parent, 2);
  std::vector<std::pair<HWND, UINT>> seen;
  handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS) seen.emplace_back(hwnd, message);
    return kDefault;
  };
  // The first `SetFocus` is recorded too, which is why `a` gets `WM_SETFOCUS` before losing focus
  // to `b`.
  SetFocus(a);
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(GetActiveWindow(), parent);
  const std::vector<std::pair<HWND, UINT>> expected = {{a, WM_SETFOCUS}, {a, WM_KILLFOCUS}, {b, WM_SETFOCUS}};
  EXPECT_EQ(seen, expected);
  // Disabling the focused window clears focus rather than moving it to a sibling.
  EnableWindow(b, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  SetFocus(a);
  DestroyWindow(a);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowTest, TextAndLongsRoundTrip) {
  const HWND hwnd = MakeWindow();
  EXPECT_TRUE(SetWindowText(hwnd, "Briven Conversion"));
  EXPECT_EQ(GetWindowTextString(hwnd), "Briven Conversion");
  char small[7];
  // A 7-byte buffer holds 6 characters plus the terminator. The call returns the number copied,
  // without the terminator.
  EXPECT_EQ(GetWindowText(hwnd, small, sizeof small), 6);
  EXPECT_STREQ(small, "Briven");
  // `SetWindowLongPtr` returns the previous value, which is 0 on a fresh window.
  EXPECT_EQ(SetWindowLongPtr(hwnd, GWLP_USERDATA, 99), 0);
  EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_USERDATA), 99);
  EXPECT_EQ(GetClassName(hwnd), kTestClass);
  WNDCLASS wc;
  EXPECT_TRUE(GetClassInfo("brivenTESTwindow", &wc));  // names compare without case
  wc.lpszClassName = kTestClass;
  // Registering a class that already exists fails and sets `ERROR_CLASS_ALREADY_EXISTS`.
  EXPECT_FALSE(RegisterClass(wc));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
}

TEST_F(WindowTest, AWindowKeepsTheIconsItIsGiven) {
  const HWND hwnd = MakeWindow();
  const HICON small_icon = LoadIcon(IDI_APPLICATION);
  const HICON big_icon = LoadIcon(IDI_WINLOGO);
  EXPECT_EQ(SendMessage(hwnd, WM_GETICON, ICON_SMALL2, 0), 0);
  EXPECT_EQ(SendMessage(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_icon)), 0);
  // `ICON_SMALL2` falls back to the big icon when no small one is set, while `ICON_SMALL` at the
  // next line gives back none.
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(hwnd, WM_GETICON, ICON_SMALL2, 0)), big_icon);  // none small yet
  EXPECT_EQ(SendMessage(hwnd, WM_GETICON, ICON_SMALL, 0), 0);
  SendMessage(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon));
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(hwnd, WM_GETICON, ICON_SMALL, 0)), small_icon);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(hwnd, WM_GETICON, ICON_BIG, 0)), big_icon);
  // Setting one gives back the one it replaces.
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(hwnd, WM_SETICON, ICON_SMALL, 0)), small_icon);
}

TEST_F(WindowTest, PlacementRestoresTheNormalPositionAndShowCommand) {
  const HWND frame = MakeWindow();
  WINDOWPLACEMENT placement;
  ASSERT_TRUE(GetWindowPlacement(frame, &placement));
  // A window made with no rectangle reports 10,20,210,170 as its normal position and
  // `SW_SHOWNORMAL` as its show command.
  EXPECT_EQ(placement.rcNormalPosition, (RECT{10, 20, 210, 170}));
  EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
  placement.rcNormalPosition = RECT{100, 50, 700, 550};
  ASSERT_TRUE(SetWindowPlacement(frame, &placement));
  RECT rect;
  GetWindowRect(frame, &rect);
  EXPECT_EQ(rect, (RECT{100, 50, 700, 550}));
  EXPECT_TRUE(IsWindowVisible(frame));
  const HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, frame, 3, RECT{5, 6, 15, 16});
  GetWindowPlacement(child, &placement);
  EXPECT_EQ(placement.rcNormalPosition, (RECT{5, 6, 15, 16}));  // in the parent's client area
}

TEST_F(WindowTest, PointsFindTheChildUnderThemSkippingWhatTheFlagsSay) {
  const HWND parent = MakeWindow(WS_OVERLAPPEDWINDOW, nullptr, 0, RECT{0, 0, 300, 300});
  const HWND hidden = MakeWindow(WS_CHILD, parent, 1, RECT{0, 0, 100, 100});
  const HWND shown = MakeWindow(WS_CHILD | WS_VISIBLE, parent, 2, RECT{0, 0, 100, 100});
  // Both children cover 50,50. `CWP_ALL` returns the first one in child order, even though it is
  // hidden, and skipping invisible windows falls through to the visible one.
  EXPECT_EQ(ChildWindowFromPointEx(parent, POINT{50, 50}, CWP_ALL), hidden);
  EXPECT_EQ(ChildWindowFromPointEx(parent, POINT{50, 50}, CWP_SKIPINVISIBLE), shown);
  EnableWindow(shown, FALSE);
  EXPECT_EQ(ChildWindowFromPointEx(parent, POINT{50, 50}, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED), parent);
  // A point outside the parent returns null, not the parent.
  EXPECT_EQ(ChildWindowFromPointEx(parent, POINT{400, 50}, CWP_ALL), nullptr);
}

TEST_F(WindowTest, APaintHandlerThatPaintsNothingDoesNotLoopForEver) {
  int paints = 0;
  handler = [&](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == WM_PAINT) {
      ++paints;
      return 0;  // neither validates nor invalidates
    }
    return kDefault;
  };
  const HWND hwnd = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  MSG msg;
  int dispatched = 0;
  // Dispatching stops at 10 so that a handler which leaves the region invalid cannot keep the loop
  // going for ever. Exactly one paint is expected, with no update region left afterwards.
  while (PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE) && dispatched < 10) {
    DispatchMessage(&msg);
    ++dispatched;
  }
  EXPECT_EQ(paints, 1);
  EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));
}

TEST_F(WindowTest, OnlyOneWindowAtATimeHasItsDrawingFrozen) {
  const HWND a = MakeWindow();
  const HWND b = MakeWindow();
  EXPECT_TRUE(LockWindowUpdate(a));
  // Only one window may be locked at a time, so locking `b` fails until the lock on `a` is
  // released with null.
  EXPECT_FALSE(LockWindowUpdate(b));
  EXPECT_EQ(GetLockedWindow(), a);
  EXPECT_TRUE(LockWindowUpdate(nullptr));
  EXPECT_TRUE(LockWindowUpdate(b));
  DestroyWindow(b);
  // Destroying the locked window releases the lock, so `a` can then be locked again.
  EXPECT_EQ(GetLockedWindow(), nullptr);  // a destroyed window holds no lock
  EXPECT_TRUE(LockWindowUpdate(a));
  LockWindowUpdate(nullptr);
}

}  // namespace
}  // namespace ui::test
