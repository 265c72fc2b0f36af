// Where the focus goes when a modal box closes: back to the window that
// had it before, a modeless dialog's control as much as a main window's,
// so the keys go on reaching it; never to a window that was hidden or
// disabled while the box was up. A dialog activated again after the user
// worked in another window has its control's focus back as well.
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"

namespace ui::test {
namespace {

constexpr int kFirst = 100, kSecond = 101;

DialogTemplate Modeless() {
  DialogTemplate dialog;
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
  dialog.cx = 160;
  dialog.cy = 60;
  dialog.caption = "Progress";
  dialog.items = {
      {"Button", "First", kFirst, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 10, 10, 50, 14},
      {"Button", "Cancel", kSecond, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 70, 10, 50, 14},
  };
  return dialog;
}

class ModalFocusTest : public UiFixture {};

TEST_F(ModalFocusTest, TheFocusGoesBackToTheControlThatHadItUnlessItCanNoLongerTakeIt) {
  struct Case {
    const char* what;
    // Done to the focused control while the box is up.
    std::function<void(HWND)> meanwhile;
    bool focus_back;
  };
  const std::vector<Case> cases = {
      {"left alone", [](HWND) {}, true},
      {"hidden", [](HWND control) { ShowWindow(control, SW_HIDE); }, false},
      {"disabled", [](HWND control) { EnableWindow(control, FALSE); }, false},
  };
  const HWND main = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const DialogTemplate dialog = Modeless();
  for (const Case& c : cases) {
    const HWND progress = CreateDialogIndirectParam(&dialog, main, nullptr, 0);
    ASSERT_TRUE(progress) << c.what;
    const HWND second = GetDlgItem(progress, kSecond);
    SetFocus(second);
    HWND box = nullptr;
    GetHeadlessHost().AddScriptStep([&] {
      box = GetActiveWindow();
      c.meanwhile(second);
      PostKeyPress(VK_RETURN);
    });
    EXPECT_EQ(MessageBox(progress, "Abort conversion?", "Briven", MB_YESNO), IDYES) << c.what;
    EXPECT_NE(box, progress) << c.what;
    EXPECT_EQ(GetActiveWindow(), progress) << c.what;
    if (c.focus_back)
      EXPECT_EQ(GetFocus(), second) << c.what;
    else
      EXPECT_NE(GetFocus(), second) << c.what;
    DestroyWindow(progress);
  }
}

TEST_F(ModalFocusTest, KeysReachTheModelessDialogAgainAfterABoxOverIt) {
  const HWND main = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const DialogTemplate dialog = Modeless();
  const HWND progress = CreateDialogIndirectParam(&dialog, main, nullptr, 0);
  ASSERT_TRUE(progress);
  SetFocus(GetDlgItem(progress, kFirst));
  GetHeadlessHost().AddScriptStep([] { PostKeyPress('N'); });
  EXPECT_EQ(MessageBox(main, "Replace the output file?", "Briven", MB_YESNO), IDNO);
  // Tab, as the dialog's own loop would take it, moves on from where the
  // focus was.
  PostKeyPress(VK_TAB);
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    if (!IsDialogMessage(progress, &msg)) DispatchMessage(&msg);
  EXPECT_EQ(GetFocus(), GetDlgItem(progress, kSecond));
  DestroyWindow(progress);
}

TEST_F(ModalFocusTest, ADialogActivatedAgainHasTheFocusWhereItLeftIt) {
  const HWND main = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const HWND list = MakeWindow(WS_CHILD | WS_VISIBLE, main, 7);
  const DialogTemplate dialog = Modeless();
  const HWND progress = CreateDialogIndirectParam(&dialog, main, nullptr, 0);
  ASSERT_TRUE(progress);
  const HWND second = GetDlgItem(progress, kSecond);
  SetFocus(second);
  SetFocus(list);  // the user works in the main window
  EXPECT_EQ(GetActiveWindow(), main);
  SetActiveWindow(progress);  // and comes back by the progress window's caption
  EXPECT_EQ(GetFocus(), second);
  // The control gone meanwhile: the first tab stop.
  SetFocus(list);
  DestroyWindow(second);
  SetActiveWindow(progress);
  EXPECT_EQ(GetFocus(), GetDlgItem(progress, kFirst));
  DestroyWindow(progress);
}

}  // namespace
}  // namespace ui::test
