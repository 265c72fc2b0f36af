// The frame's menu messages around its menu plug-in: the system menu a
// menu bar drops is passed on as a system menu, other popups as they are;
// help the plug-in answers is the frame's answer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "docking/QVTFramePlugIn.h"
#include "docking/QVTFrameWnd.h"
#include "docking/QVTMenuBar.h"
#include "docking/QVTMenuBarMessages.h"
#include "platform/afx/MessageMap.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/HeadlessInput.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"
#include "tests/docking/MenuLoopScript.h"
#include "tests/platform/afx/AfxFixture.h"

namespace docking::test {

using namespace ui;

// Notes the system-menu word of every popup passed on to it.
class PopupNotingFrame : public QVTFrameWnd {
 public:
  std::vector<WORD> system_words;
  LRESULT OnPopup(WPARAM, LPARAM lParam) {
    // WM_INITMENUPOPUP carries the system-menu flag in the high word of lParam: 1 when the popup
    // is the window's system menu, 0 for any other popup, so each entry shows which kind of popup
    // reached the frame.
    system_words.push_back(HIWORD(static_cast<std::uint64_t>(lParam)));
    // Default() passes the message on, so the frame's own popup handling still runs after the word
    // is noted.
    return Default();
  }
  // The plug-in is plugged in as the frame plugs in its own.
  void ReplaceMenuPlugIn(std::unique_ptr<QVTFramePlugIn> plug_in) {
    // The plug-in is attached to the frame before the frame holds it, so it knows its frame before
    // any frame message can reach it.
    plug_in->Attach(this);
    m_pMenuPlugIn = std::move(plug_in);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(PopupNotingFrame, QVTFrameWnd)
  ON_MESSAGE(WM_INITMENUPOPUP, OnPopup)
END_MESSAGE_MAP()

namespace {

constexpr UINT kMenu = 7850;
constexpr UINT kOpen = 300;

// Answers help with a context of its own without marking it handled.
class HelpAnsweringPlugIn : public QVTFramePlugIn {
 public:
  LRESULT answer = 0;
  // Returning FALSE leaves the message unhandled, so the test checks that a nonzero *result still
  // becomes the frame's return value, while 0 falls to the frame's own handling.
  BOOL OnFrameMessage(UINT message, WPARAM, LPARAM, LRESULT* result) override {
    *result = message == WM_HELP ? answer : 0;
    return FALSE;
  }
};

class FrameMenuMessagesTest : public afx::test::AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    RegisterMenuResource(kMenu, {MenuItemTemplate{0, "&File", MF_POPUP, {MenuItemTemplate{kOpen, "&Open", MF_STRING, {}}}}});
  }
  void TearDown() override {
    GetHeadlessHost().ClearScript();
    if (IsWindow(frame_hwnd)) DestroyWindow(frame_hwnd);
    PumpProgramLoop();
    AfxFixture::TearDown();
  }
  void MakeFrame(bool menu_bar) {
    frame = new PopupNotingFrame;
    frame->EnableBitmapMenus(TRUE, TRUE);
    if (menu_bar) {
      bar = new QVTMenuBar;
      // The bar deletes itself with its window, so the fixture keeps only a raw pointer and never
      // deletes it.
      bar->m_bAutoDelete = TRUE;
      frame->SetMenuBar(bar);
    }
    ASSERT_TRUE(frame->Create(nullptr, "Menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 60, 700, 460}));
    frame_hwnd = frame->m_hWnd;
    frame->EnableDocking(afx::CBRS_ALIGN_ANY);
    if (menu_bar) {
      ASSERT_TRUE(bar->CreateEx(0, frame, WS_CHILD | WS_VISIBLE | afx::CBRS_TOP | afx::CBRS_SIZE_DYNAMIC, 0xE81F));
      ASSERT_TRUE(bar->LoadMenus({kMenu}));
      // The bar must show kMenu for Alt+F to find its &File title; SwitchMenu comes after
      // LoadMenus, which hands the menu to the bar.
      ASSERT_TRUE(bar->SwitchMenu(kMenu));
      bar->EnableDocking(afx::CBRS_ALIGN_ANY);
      frame->DockControlBar(bar);
    }
    // The frame is made active and focused, and the layout placed and pumped, so that injected
    // keys reach it and the docked bar has its final place before a script runs.
    SetActiveWindow(frame_hwnd);
    SetFocus(frame_hwnd);
    frame->RecalcLayout();
    PumpProgramLoop();
  }
  // Each key is wrapped as a step, so it is injected only when RunScriptSteps reaches it, not when
  // the case table is built.
  static std::function<void()> Key(WPARAM key, BYTE modifiers = 0) {
    return [key, modifiers] { InjectKeyPress(key, modifiers); };
  }

  PopupNotingFrame* frame = nullptr;
  HWND frame_hwnd = nullptr;
  QVTMenuBar* bar = nullptr;
};

TEST_F(FrameMenuMessagesTest, TheSystemMenuAMenuBarDropsIsPassedOnAsASystemMenu) {
  MakeFrame(true);
  struct Case {
    const char* what;
    std::vector<std::function<void()>> steps;
    std::vector<WORD> system_words;
  };
  // Each case ends with Escape, so the menu is closed and the next case starts outside any menu.
  const Case cases[] = {
      {"Alt+Space drops the system menu", {Key(VK_SPACE, FALT), Key(VK_ESCAPE)}, {1}},
      {"Alt+F drops a title's popup", {Key('F', FALT), Key(VK_ESCAPE)}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame->system_words.clear();
    RunScriptSteps(c.steps);
    // The whole vector is compared, so an extra popup, a missing one or a wrong flag fails the
    // case.
    EXPECT_EQ(frame->system_words, c.system_words);
    // Once Escape has closed the menu, the bar no longer counts itself as tracking the system
    // menu.
    EXPECT_FALSE(QVTMenuBarMessages::IsTrackingSystemMenu());
  }
}

TEST_F(FrameMenuMessagesTest, HelpThePlugInAnswersIsTheFramesAnswer) {
  MakeFrame(false);
  auto plug_in = std::make_unique<HelpAnsweringPlugIn>();
  // The frame owns the plug-in from here on; `help` is kept only to change its answer between
  // cases while the frame holds it.
  HelpAnsweringPlugIn* help = plug_in.get();
  frame->ReplaceMenuPlugIn(std::move(plug_in));
  struct Case {
    const char* what;
    LRESULT answer;
    LRESULT expected;
  };
  const Case cases[] = {
      {"a context", 0x1EF02, 0x1EF02},
      {"no answer: the frame's own handling", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    help->answer = c.answer;
    EXPECT_EQ(frame->SendMessage(WM_HELP, 0, 0), c.expected);
  }
}

}  // namespace
}  // namespace docking::test
