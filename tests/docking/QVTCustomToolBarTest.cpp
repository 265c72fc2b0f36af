// The customisable toolbar in a frame: rows laid out for each side, a
// press sending its command only when released on the button, command UI
// enabling and checking buttons, hot tracking in cool look on its timer,
// and an emptied user bar going away.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "docking/QVTControlBarInfo.h"
#include "docking/QVTCustomToolBar.h"
#include "docking/QVTCustomToolBarInfoEx.h"
#include "docking/QVTFrameWnd.h"
#include "docking/QVTTBMenuBtn.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/MessageMap.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/HeadlessInput.h"
#include "platform/ui/ImageResources.h"
#include "tests/platform/afx/AfxFixture.h"

namespace docking::test {

using namespace ui;

constexpr UINT kOpen = 100, kSave = 101, kConvert = 102, kDisabled = 103;
constexpr UINT kResource = 7700;

// A frame that logs the commands it gets; kDisabled is always greyed and
// kSave shows checked while `saved` holds.
class CommandFrame : public QVTFrameWnd {
 public:
  std::vector<UINT> commands;
  bool saved = false;
  std::vector<std::pair<UINT, int>> notes;  // command, code
  std::function<void(const QVTTBNotify&)> on_note;  // run as the notification arrives (a popup open meanwhile)
  void OnCommandRange(UINT id) { commands.push_back(id); }
  LRESULT OnNotifyMessage(WPARAM, LPARAM lParam) {
    const auto* note = reinterpret_cast<const QVTTBNotify*>(lParam);
    notes.emplace_back(note->command, static_cast<int>(note->header.code));
    if (on_note) on_note(*note);
    return 0;
  }
  void OnUpdateDisabled(afx::CCmdUI* ui) { ui->Enable(FALSE); }
  void OnUpdateSave(afx::CCmdUI* ui) { ui->SetCheck(saved ? 1 : 0); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandFrame, QVTFrameWnd)
  ON_COMMAND_RANGE(kOpen, kDisabled, OnCommandRange)
  ON_UPDATE_COMMAND_UI(kDisabled, OnUpdateDisabled)
  ON_UPDATE_COMMAND_UI(kSave, OnUpdateSave)
  ON_MESSAGE(WM_NOTIFY, OnNotifyMessage)
END_MESSAGE_MAP()

namespace {

// Four 16 x 15 images: a black frame around red, green, blue and yellow.
std::vector<BYTE> SampleImages() {
  const RGBQUAD palette[16] = {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 160, 0, 0}, {255, 0, 0, 0}, {0, 220, 220, 0}};
  constexpr int kImages = 4, kWidth = 16 * kImages, kHeight = 15;
  constexpr int kStride = ((kWidth * 4 + 31) / 32) * 4;
  BITMAPINFOHEADER header;
  header.biWidth = kWidth;
  header.biHeight = kHeight;
  header.biBitCount = 4;
  header.biClrUsed = 16;
  header.biSizeImage = kStride * kHeight;
  std::vector<BYTE> dib(sizeof header + sizeof palette + header.biSizeImage, 0);
  std::memcpy(dib.data(), &header, sizeof header);
  std::memcpy(dib.data() + sizeof header, palette, sizeof palette);
  BYTE* pixels = dib.data() + sizeof header + sizeof palette;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int inner = x % 16;
      const bool edge = inner == 1 || inner == 14 || y == 1 || y == 13;
      const bool outside = inner == 0 || inner == 15 || y == 0 || y == 14;
      const int index = outside ? 0 : edge ? 0 : 1 + x / 16;
      pixels[(kHeight - 1 - y) * kStride + x / 2] |= static_cast<BYTE>(x % 2 ? index : index << 4);
    }
  return dib;
}

class QVTCustomToolBarTest : public afx::test::AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    RegisterBitmapResource(kResource, SampleImages());
    ToolbarResource toolbar;
    toolbar.items = {kOpen, kSave, 0, kConvert, kDisabled};
    RegisterToolbarResource(kResource, toolbar);
    frame = new CommandFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Tools", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 60, 900, 660}));
    frame_hwnd = frame->m_hWnd;
    frame->EnableDocking(afx::CBRS_ALIGN_ANY);
    bar = new QVTCustomToolBar;
    bar->m_bAutoDelete = TRUE;
    ASSERT_TRUE(bar->CreateEx(0, frame, WS_CHILD | WS_VISIBLE | afx::CBRS_TOP | afx::CBRS_SIZE_DYNAMIC, 0xE800));
    ASSERT_TRUE(bar->LoadToolBar(kResource));
    bar->EnableDocking(afx::CBRS_ALIGN_ANY);
    frame->DockControlBar(bar);
    SetActiveWindow(frame_hwnd);
    frame->RecalcLayout();
    Pump();
  }
  void TearDown() override {
    if (IsWindow(frame_hwnd)) DestroyWindow(frame_hwnd);
    Pump();
    AfxFixture::TearDown();
  }
  static void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  POINT OnScreen(int index, int dx = 0, int dy = 0) const {
    RECT rect;
    bar->GetItemRect(index, &rect);
    POINT p{(rect.left + rect.right) / 2 + dx, (rect.top + rect.bottom) / 2 + dy};
    ClientToScreen(bar->m_hWnd, &p);
    return p;
  }
  void UpdateButtons() {
    bar->OnUpdateCmdUI(frame, TRUE);
    Pump();
  }
  CommandFrame* frame = nullptr;
  HWND frame_hwnd = nullptr;
  QVTCustomToolBar* bar = nullptr;
};

TEST_F(QVTCustomToolBarTest, RowsAreLaidOutAlongTheTopAndAsAColumnAtTheSide) {
  ASSERT_EQ(bar->GetButtonCount(), 5);
  const SIZE across = bar->CalcFixedLayout(FALSE, TRUE);
  RECT first, separator, third;
  bar->GetItemRect(0, &first);
  bar->GetItemRect(2, &separator);
  bar->GetItemRect(3, &third);
  EXPECT_EQ(first.right - first.left, 23);
  EXPECT_EQ(first.bottom - first.top, 22);
  EXPECT_EQ(separator.right - separator.left, 8);
  EXPECT_EQ(third.left, separator.right);
  EXPECT_EQ(third.top, first.top);  // one row
  EXPECT_GE(across.cx, 4 * 23 + 8);
  // Docked at a side with no height to fill: one button under the other.
  const SIZE down = bar->CalcFixedLayout(FALSE, FALSE);
  bar->GetItemRect(0, &first);
  bar->GetItemRect(3, &third);
  EXPECT_EQ(third.left, first.left);
  EXPECT_GT(third.top, first.bottom);
  EXPECT_LT(down.cx, 2 * 23);
  EXPECT_GT(down.cy, 4 * 22);
}

TEST_F(QVTCustomToolBarTest, APressSendsItsCommandOnlyWhenReleasedOnTheButton) {
  struct Case {
    const char* what;
    int index;
    int release_dx;  // where the mouse is let go, from the button's centre
    std::vector<UINT> commands;
  };
  const Case cases[] = {
      {"click", 0, 0, {kOpen}},
      {"released on the right edge", 3, 11, {kConvert}},
      {"dragged off", 0, 40, {}},
      {"a greyed button", 4, 0, {}},
  };
  UpdateButtons();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame->commands.clear();
    // One gesture: a press on a greyed button starts the bar's own drag loop.
    InjectButtonDown(OnScreen(c.index));
    InjectMouseMove(OnScreen(c.index, c.release_dx));
    InjectButtonUp(OnScreen(c.index, c.release_dx));
    Pump();
    EXPECT_EQ(frame->commands, c.commands);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(bar->GetButtonStyle(c.index) & kTBPressed);
  }
}

// A bar with an owner: its buttons' commands and notifications go to the
// owner, not to the frame it docks in. A menu button asks the owner for its
// popup (the notification returns once the popup has closed) and then
// stands up again; WM_CANCELMODE while the popup is open stands it up at
// once.
TEST_F(QVTCustomToolBarTest, WithAnOwnerCommandsAndMenuButtonsGoToItAndAMenuButtonStandsUpAgain) {
  constexpr UINT kMenuButton = 150;
  static const QVTMenuBtnData kTools{"&Tools", 42, 1};
  const QVTButtonMapEntry map[] = {
      {+[]() -> QVTStdBtn* { return new QVTTBMenuBtn; }, kMenuButton, kTBNeverDisable, &kTools}, {}};
  bar->SetButtonMap(map);
  bar->InsertButton(bar->GetButtonCount(), kMenuButton, FALSE);
  auto* owner = new CommandFrame;
  ASSERT_TRUE(owner->Create(nullptr, "Owner", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}));
  bar->SetOwner(owner);
  const int menu = bar->CommandToIndex(kMenuButton);
  ASSERT_GE(menu, 0);
  std::vector<bool> pressed_while_open;
  owner->on_note = [this, menu, &pressed_while_open](const QVTTBNotify& note) {
    EXPECT_EQ(note.a, 42);
    EXPECT_EQ(note.b, 1);
    pressed_while_open.push_back((bar->GetButtonStyle(menu) & kTBPressed) != 0);
    SendMessage(bar->m_hWnd, WM_CANCELMODE, 0, 0);
    pressed_while_open.push_back((bar->GetButtonStyle(menu) & kTBPressed) != 0);
  };
  UpdateButtons();
  InjectClick(OnScreen(0));
  InjectClick(OnScreen(menu));
  Pump();
  EXPECT_EQ(owner->commands, std::vector<UINT>{kOpen});
  EXPECT_TRUE(frame->commands.empty());
  EXPECT_EQ(owner->notes, (std::vector<std::pair<UINT, int>>{{kMenuButton, QVT_TBN_DROPMENU}}));
  EXPECT_TRUE(frame->notes.empty());
  EXPECT_EQ(pressed_while_open, (std::vector<bool>{true, false}));
  EXPECT_FALSE(bar->GetButtonStyle(menu) & kTBPressed);
  EXPECT_EQ(GetCapture(), nullptr);

  // Without the cancel the button stands up when the popup has closed.
  owner->on_note = nullptr;
  InjectClick(OnScreen(menu));
  Pump();
  EXPECT_EQ(owner->notes.size(), 2u);
  EXPECT_FALSE(bar->GetButtonStyle(menu) & kTBPressed);
  bar->SetOwner(nullptr);
  DestroyWindow(owner->m_hWnd);
}

// A window that is not a frame and handles one command of its own.
class OwnerWindow : public afx::CWnd {
 public:
  static constexpr UINT kOwnersCommand = 160;
  std::vector<UINT> commands;
  void OnOwnersCommand() { commands.push_back(kOwnersCommand); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OwnerWindow, afx::CWnd)
  ON_COMMAND(OwnerWindow::kOwnersCommand, OnOwnersCommand)
END_MESSAGE_MAP()

// The bar's buttons are brought up to date by the window their commands go
// to: with an owner, a button only the owner handles stays enabled through
// the frame's idle update and after a press, and one only the frame
// handles is greyed, since its click would reach the owner.
TEST_F(QVTCustomToolBarTest, CommandUpdatesAskTheWindowTheCommandsGoTo) {
  bar->InsertButton(bar->GetButtonCount(), OwnerWindow::kOwnersCommand, FALSE);
  const int owners = bar->CommandToIndex(OwnerWindow::kOwnersCommand);
  ASSERT_GE(owners, 0);
  OwnerWindow owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_POPUP, 0, 0, 100, 40, nullptr, nullptr));
  const auto disabled = [this](int index) { return (bar->GetButtonStyle(index) & kTBDisabled) != 0; };
  const auto grey = [this](int index, bool greyed) {
    const DWORD style = bar->GetButtonStyle(index) & ~static_cast<DWORD>(kTBDisabled);
    bar->SetButtonStyle(index, greyed ? style | static_cast<DWORD>(kTBDisabled) : style);
  };
  const struct {
    const char* what;
    bool owned;
    bool by_click;  // the update that follows a click, else the frame's idle update
    bool owners_greyed;
    bool frames_greyed;
  } cases[] = {
      {"no owner, idle", false, false, true, false},
      {"no owner, after a click", false, true, true, false},
      {"an owner, idle", true, false, false, true},
      {"an owner, after a click", true, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bar->SetOwner(c.owned ? &owner : nullptr);
    // Each button starts in the state the update must change.
    grey(owners, !c.owners_greyed);
    grey(0, !c.frames_greyed);
    if (c.by_click) {
      // A click on the button the update leaves enabled (a greyed one
      // would not press).
      const int clicked = c.owned ? owners : 0;
      grey(clicked, false);
      InjectClick(OnScreen(clicked));
    } else {
      frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
    Pump();
    EXPECT_EQ(disabled(owners), c.owners_greyed);
    EXPECT_EQ(disabled(0), c.frames_greyed);
  }
  EXPECT_EQ(owner.commands, std::vector<UINT>{OwnerWindow::kOwnersCommand});
  bar->SetOwner(nullptr);
  owner.DestroyWindow();
}

// The owner of a toolbar with menu buttons: logs what the bar tells it, and
// runs `on_drop` while a popup it was asked for is "open".
class MenuOwner : public afx::CWnd {
 public:
  std::vector<std::string> log;
  std::function<void(const QVTTBNotify&)> on_drop;
  LRESULT OnNotifyMessage(WPARAM, LPARAM lParam) {
    const auto& note = *reinterpret_cast<const QVTTBNotify*>(lParam);
    switch (static_cast<int>(note.header.code)) {
      case QVT_TBN_DROPMENU:
        log.push_back("drop " + std::to_string(note.command));
        if (on_drop) on_drop(note);
        break;
      case QVT_TBN_CLOSEMENU: log.push_back("close " + std::to_string(note.command)); break;
      case QVT_TBN_MENUTRACKING: log.push_back("tracking " + std::to_string(note.index)); break;
      case QVT_TBN_ENDMENUTRACKING: log.push_back("end tracking " + std::to_string(note.index)); break;
      default: log.push_back("code " + std::to_string(static_cast<int>(note.header.code)));
    }
    return 0;
  }
  LRESULT OnSetMessageString(WPARAM wParam, LPARAM) {
    log.push_back(wParam == afx::AFX_IDS_IDLEMESSAGE ? "message idle" : "message " + std::to_string(wParam));
    return 0;
  }
  void OnCommandRange(UINT id) { log.push_back("command " + std::to_string(id)); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuOwner, afx::CWnd)
  ON_COMMAND_RANGE(kOpen, kConvert, OnCommandRange)
  ON_MESSAGE(WM_NOTIFY, OnNotifyMessage)
  ON_MESSAGE(afx::WM_SETMESSAGESTRING, OnSetMessageString)
END_MESSAGE_MAP()

// A plain toolbar with three menu buttons (the middle one hidden) after its
// own buttons, owned by a MenuOwner.
class MenuTrackingTest : public QVTCustomToolBarTest {
 protected:
  static constexpr UINT kTools = 150, kHelp = 151, kWindow = 152;
  void SetUp() override {
    QVTCustomToolBarTest::SetUp();
    static const QVTMenuBtnData kToolsData{"&Tools", 42, 0}, kHelpData{"&Help", 42, 1}, kWindowData{"&Window", 42, 2};
    static const QVTButtonMapEntry map[] = {
        {+[]() -> QVTStdBtn* { return new QVTTBMenuBtn; }, kTools, kTBNeverDisable, &kToolsData},
        {+[]() -> QVTStdBtn* { return new QVTTBMenuBtn; }, kHelp, kTBNeverDisable, &kHelpData},
        {+[]() -> QVTStdBtn* { return new QVTTBMenuBtn; }, kWindow, kTBNeverDisable, &kWindowData},
        {}};
    bar->SetButtonMap(map);
    for (UINT id : {kTools, kHelp, kWindow}) bar->InsertButton(bar->GetButtonCount(), id, FALSE);
    tools = bar->CommandToIndex(kTools);
    help = bar->CommandToIndex(kHelp);
    window = bar->CommandToIndex(kWindow);
    bar->HideButton(help, TRUE);
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_POPUP, 0, 0, 100, 40, nullptr, nullptr));
    bar->SetOwner(&owner);
    frame->RecalcLayout();
    Pump();
  }
  void TearDown() override {
    bar->SetOwner(nullptr);
    owner.DestroyWindow();
    QVTCustomToolBarTest::TearDown();
  }
  POINT Centre(int index) const {
    RECT rect;
    bar->GetItemRect(index, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  std::vector<std::string> TakeLog() { return std::exchange(owner.log, {}); }
  bool Pressed(int index) const { return (bar->GetButtonStyle(index) & kTBPressed) != 0; }
  bool Hot(int index) const { return (bar->GetButtonStyle(index) & kTBHot) != 0; }

  MenuOwner owner;
  int tools = -1, help = -1, window = -1;
  int plain = 0;  // the bar's first, a plain button
};

// Keyboard mode on a plain toolbar: the owner hears once when it starts
// and once when it ends, the keys' neighbours skip the hidden menu button,
// and only the tracked button is hot.
TEST_F(MenuTrackingTest, KeyboardModeTellsTheOwnerAndSkipsHiddenMenuButtons) {
  EXPECT_EQ(bar->GetFirstMenuButton(), tools);
  EXPECT_EQ(bar->GetFirstTopMenuButton(), tools);
  EXPECT_EQ(bar->GetLastMenuButton(), window);
  EXPECT_EQ(bar->GetNextMenuButton(FALSE), window);  // from none: the last
  const struct {
    const char* what;
    std::function<void()> act;
    int tracked;
    bool tracking;
    std::vector<std::string> log;
  } steps[] = {
      {"the first becomes hot", [&] { bar->SetTrackedButton(bar->GetFirstMenuButton()); }, tools, true,
       {"tracking -1", "message 0"}},
      {"the next, past the hidden one", [&] { bar->SetTrackedButton(bar->GetNextMenuButton(TRUE)); }, window, true, {}},
      {"no next after the last", [&] { EXPECT_EQ(bar->GetNextMenuButton(TRUE), -1); }, window, true, {}},
      {"back", [&] { bar->SetTrackedButton(bar->GetNextMenuButton(FALSE)); }, tools, true, {}},
      {"not a menu button", [&] { bar->SetTrackedButton(0); }, tools, true, {}},
      {"the mode ends", [&] { bar->EndMenuTracking(); }, -1, false, {"end tracking -1", "message idle"}},
      {"ending twice tells nothing", [&] { bar->EndMenuTracking(); }, -1, false, {}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(bar->GetTrackedButton(), step.tracked);
    EXPECT_EQ(bar->IsMenuTracking() != FALSE, step.tracking);
    EXPECT_EQ(TakeLog(), step.log);
    for (int index : {tools, window}) EXPECT_EQ(Hot(index), index == step.tracked) << index;
  }
}

// While a popup is open, its loop offers the bar the mouse: a move onto
// another menu button closes the popup and drops that button's; a press on
// the open one closes it. Keyboard mode ends as a popup drops.
TEST_F(MenuTrackingTest, WhileAPopupIsOpenTheMouseSwitchesOrClosesIt) {
  struct Offer {
    UINT message;
    int* at;  // the button the mouse is over
    BOOL used;
  };
  const struct {
    const char* what;
    std::vector<Offer> offers;  // made while the first popup is open
    std::vector<Offer> then;    // made while the popup switched to is open
    std::vector<std::string> log;
  } cases[] = {
      {"moved onto another", {{WM_MOUSEMOVE, &window, TRUE}}, {},
       {"drop 150", "close 150", "drop 152"}},
      {"moved within the open one, then pressed on it",
       {{WM_MOUSEMOVE, &tools, FALSE}, {WM_LBUTTONDOWN, &tools, TRUE}}, {}, {"drop 150", "close 150"}},
      {"pressed on another, then on that one",
       {{WM_LBUTTONDOWN, &window, TRUE}}, {{WM_LBUTTONDOWN, &window, TRUE}},
       {"drop 150", "close 150", "drop 152", "close 152"}},
      {"moved onto a plain button", {{WM_MOUSEMOVE, &plain, FALSE}}, {}, {"drop 150"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bar->SetTrackedButton(window);
    TakeLog();
    int drops = 0;
    std::vector<bool> tools_pressed_at_second_drop;
    owner.on_drop = [&](const QVTTBNotify& note) {
      const auto& offers = drops++ == 0 ? c.offers : c.then;
      if (drops == 2) tools_pressed_at_second_drop.push_back(Pressed(tools));
      EXPECT_TRUE(Pressed(note.index));
      EXPECT_EQ(bar->GetTrackedButton(), note.index);
      for (const Offer& offer : offers)
        EXPECT_EQ(bar->FilterMenuTrackingMessage(offer.message, Centre(*offer.at)), offer.used);
    };
    InjectClick(OnScreen(tools));
    Pump();
    owner.on_drop = nullptr;
    std::vector<std::string> expected{"end tracking -1", "message idle"};
    expected.insert(expected.end(), c.log.begin(), c.log.end());
    EXPECT_EQ(TakeLog(), expected);
    EXPECT_EQ(tools_pressed_at_second_drop, std::vector<bool>(drops > 1 ? 1 : 0, false));
    for (int index : {tools, window}) EXPECT_FALSE(Pressed(index)) << index;
    EXPECT_EQ(bar->GetTrackedButton(), -1);
    EXPECT_FALSE(bar->IsMenuTracking());
  }
}

// In cool look the button whose popup is open looks pressed, not hot; the
// others stay free to be hot meanwhile.
TEST_F(MenuTrackingTest, AnOpenMenuButtonIsPressedNotHot) {
  bar->ModifyBarStyleEx(0, QVT_TBSTYLE_COOLLOOK, FALSE);
  InjectMouseMove(OnScreen(tools));
  Pump();
  ASSERT_TRUE(Hot(tools));
  std::vector<std::pair<bool, bool>> while_open;  // pressed, hot
  owner.on_drop = [&](const QVTTBNotify&) { while_open.emplace_back(Pressed(tools), Hot(tools)); };
  InjectClick(OnScreen(tools));
  Pump();
  owner.on_drop = nullptr;
  EXPECT_EQ(while_open, (std::vector<std::pair<bool, bool>>{{true, false}}));
  EXPECT_FALSE(Pressed(tools));
}

// A press shows the button's prompt, and its end the idle message, through
// the owner, which the command goes to as well.
TEST_F(MenuTrackingTest, APressShowsItsPromptThroughTheOwner) {
  const std::string prompt = "message " + std::to_string(kOpen), command = "command " + std::to_string(kOpen);
  const struct {
    const char* what;
    int release_dx;  // where the mouse is let go, from the button's centre
    std::vector<std::string> log;
  } cases[] = {
      {"released on the button", 0, {prompt, "message idle", command}},
      {"dragged off", 40, {prompt, "message idle"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InjectButtonDown(OnScreen(0));
    InjectMouseMove(OnScreen(0, c.release_dx));
    InjectButtonUp(OnScreen(0, c.release_dx));
    Pump();
    EXPECT_EQ(TakeLog(), c.log);
  }
  EXPECT_TRUE(frame->commands.empty());
}

// A bar that shows another image for kSave.
class ImageBar : public QVTCustomToolBar {
 public:
  int GetButtonImage(UINT id) const override { return id == kSave ? 9 : QVTCustomToolBar::GetButtonImage(id); }
};

// A new button shows the image the bar names for its command: by default
// its place in the image store, 0 for a command the store lacks, and none
// (0) for a menu button, which shows its text.
TEST_F(QVTCustomToolBarTest, ANewButtonShowsTheImageTheBarNamesForIt) {
  static const QVTMenuBtnData kMenu{"&Menu", 42, 0};
  const QVTButtonMapEntry map[] = {{+[]() -> QVTStdBtn* { return new QVTTBMenuBtn; }, kDisabled, 0, &kMenu}, {}};
  ImageBar images;
  ASSERT_TRUE(images.GetBmpMgr()->AddToolBarResource(kResource, 0, TRUE));
  images.SetButtonMap(map);
  const struct {
    UINT id;
    int image;
  } cases[] = {
      {kOpen, 0},
      {kConvert, 2},
      {kSave, 9},       // the bar's own choice
      {kDisabled, 0},   // a menu button
      {kOpen + 50, 0},  // not in the store
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const std::unique_ptr<QVTStdBtn> button(images.CreateButton(c.id));
    EXPECT_EQ(button->m_nImage, c.image);
  }
}

// A control placed on the bar is updated with its buttons.
TEST_F(QVTCustomToolBarTest, ControlsOnTheBarAreUpdatedWithItsButtons) {
  const HWND control =
      CreateWindowEx(0, "Button", "Greyed", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 200, 2, 60, 20, bar->m_hWnd,
                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kDisabled)), nullptr);
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(IsWindowEnabled(control));
  UpdateButtons();
  EXPECT_FALSE(IsWindowEnabled(control));
}

TEST_F(QVTCustomToolBarTest, CommandUpdatesGreyAndCheckButtons) {
  UpdateButtons();
  EXPECT_TRUE(bar->GetButtonStyle(4) & kTBDisabled);
  EXPECT_FALSE(bar->GetButtonStyle(0) & kTBDisabled);
  EXPECT_EQ(bar->GetButtonStyle(1) & (kTBCheck | kTBChecked), static_cast<DWORD>(kTBCheck));
  frame->saved = true;
  UpdateButtons();
  EXPECT_TRUE(bar->GetButtonStyle(1) & kTBChecked);
  // A click on a check button turns it at once; the next update has the last word.
  frame->saved = false;
  InjectClick(OnScreen(1));
  Pump();
  EXPECT_EQ(frame->commands, std::vector<UINT>{kSave});
  UpdateButtons();
  EXPECT_FALSE(bar->GetButtonStyle(1) & kTBChecked);
}

TEST_F(QVTCustomToolBarTest, CoolLookRaisesTheButtonUnderTheMouseUntilItLeaves) {
  bar->ModifyBarStyleEx(0, QVT_TBSTYLE_COOLLOOK);
  UpdateButtons();
  InjectMouseMove(OnScreen(0));
  Pump();
  EXPECT_EQ(bar->m_nHot, 0);
  EXPECT_TRUE(bar->GetButtonStyle(0) & kTBHot);
  InjectMouseMove(OnScreen(4));  // greyed: never hot
  Pump();
  EXPECT_EQ(bar->m_nHot, -1);
  InjectMouseMove(OnScreen(3));
  Pump();
  EXPECT_EQ(bar->m_nHot, 3);
  // Off the bar the window under the mouse is the frame's: the timer sees it go.
  RECT client;
  GetWindowRect(frame_hwnd, &client);
  InjectMouseMove(POINT{(client.left + client.right) / 2, client.bottom - 40});
  Pump();
  clock.Advance(QVTCustomToolBar::kHotTimerMs);
  Pump();
  EXPECT_EQ(bar->m_nHot, -1);
  EXPECT_FALSE(bar->GetButtonStyle(3) & kTBHot);
}

TEST_F(QVTCustomToolBarTest, AnEmptiedUserBarGoesAndADefaultBarStays) {
  auto* user = new QVTCustomToolBar;
  user->m_bAutoDelete = TRUE;
  ASSERT_TRUE(user->CreateEx(0, frame, WS_CHILD | WS_VISIBLE | afx::CBRS_TOP, 0xE820));
  const UINT ids[] = {kOpen, 0, kSave};
  user->SetButtons(ids, 3);
  frame->DockControlBar(user);
  const HWND user_hwnd = user->m_hWnd;
  EXPECT_TRUE(user->RemoveButton(0));   // its separator goes with it
  EXPECT_EQ(user->GetButtonCount(), 1);
  EXPECT_FALSE(user->RemoveButton(0));  // the last one: the bar goes
  Pump();
  EXPECT_FALSE(IsWindow(user_hwnd));
  while (bar->GetButtonCount() > 0) bar->RemoveButton(0);
  EXPECT_TRUE(IsWindow(bar->m_hWnd));
  EXPECT_FALSE(bar->RemoveButton(0));
}

TEST_F(QVTCustomToolBarTest, ASavedButtonListKeepsOnlyKnownCommandsAndFallsBackToTheDefault) {
  constexpr UINT kUnknown = 0x1DEAD, kGarbage = 0xFFFFFFFF;  // beyond a command id's 16 bits
  const std::vector<UINT> defaults = {kOpen, kSave, 0, kConvert, kDisabled};
  // What a damaged settings file gave: 65,535 bytes of 0xff.
  const std::vector<QVTBtnInfo> garbage =
      QVTCustomToolBarInfoEx::UnpackButtons(std::vector<BYTE>(65535, 0xFF));
  ASSERT_FALSE(garbage.empty());
  // What a doctored settings file gave: valid ids, over and over.
  const auto repeated = [](std::vector<QVTBtnInfo> pattern, std::size_t entries) {
    std::vector<QVTBtnInfo> saved;
    while (saved.size() < entries) saved.push_back(pattern[saved.size() % pattern.size()]);
    return saved;
  };
  constexpr std::size_t kMost = QVTCustomToolBar::kMaxRestoredButtons;
  std::vector<UINT> buttons_and_separators;
  for (std::size_t i = 0; i + 1 < kMost; ++i) buttons_and_separators.push_back(i % 2 ? 0 : kOpen);
  const struct {
    const char* what;
    std::vector<QVTBtnInfo> saved;
    std::vector<UINT> shown;
  } cases[] = {
      {"bytes of 0xff", garbage, defaults},
      {"unknown ids between known ones", {{kConvert, {}}, {kUnknown, {}}, {0, {}}, {kOpen, {}}}, {kConvert, 0, kOpen}},
      {"separators left at the ends and doubled",
       {{kUnknown, {}}, {0, {}}, {kSave, {}}, {0, {}}, {kGarbage, {}}, {0, {}}, {kOpen, {}}, {0, {}}},
       {kSave, 0, kOpen}},
      {"only unknown ids and separators", {{kUnknown, {}}, {0, {}}, {kGarbage, {}}}, defaults},
      {"only separators", {{0, {}}, {0, {}}}, defaults},
      {"a command the bar has no image for", {{kOpen, {}}, {0x7777, {}}}, {kOpen, 0x7777}},
      {"a list of known ids as the user made it", {{kSave, {}}, {0, {}}, {0, {}}, {kOpen, {}}}, {kSave, 0, 0, kOpen}},
      {"a known id thousands of times", repeated({{kOpen, {}}}, 5000), std::vector<UINT>(kMost, kOpen)},
      {"a known id and a separator thousands of times, cut after a separator",
       repeated({{kOpen, {}}, {0, {}}}, 6000), buttons_and_separators},
      {"unknown ids among thousands of known ones", repeated({{kUnknown, {}}, {kSave, {}}}, 3000),
       std::vector<UINT>(kMost, kSave)},
  };
  const SIZE default_size = bar->CalcFixedLayout(FALSE, TRUE);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bar->SetButtons(defaults.data(), static_cast<int>(defaults.size()));
    QVTControlBarInfo info;
    auto extension = std::make_unique<QVTCustomToolBarInfoEx>();
    extension->buttons = c.saved;
    info.m_pInfoEx = std::move(extension);
    bar->SetBarInfoExHook(info);
    std::vector<UINT> shown;
    for (int i = 0; i < bar->GetButtonCount(); ++i) shown.push_back(bar->GetButtonID(i));
    EXPECT_EQ(shown, c.shown);
    // One row, as the program's own bar: never a column of blank buttons.
    EXPECT_EQ(bar->CalcFixedLayout(FALSE, TRUE).cy, default_size.cy);
    // What is saved next is what the bar shows.
    QVTControlBarInfo saved;
    bar->GetBarInfoExHook(&saved);
    const auto* kept = dynamic_cast<const QVTCustomToolBarInfoEx*>(saved.m_pInfoEx.get());
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->buttons.size(), c.shown.size());
    for (std::size_t i = 0; i < c.shown.size(); ++i) EXPECT_EQ(kept->buttons[i].id, c.shown[i]);
  }
}

TEST_F(QVTCustomToolBarTest, AToolbarIsNeverASizableBarAndFloatsInAThinFrame) {
  auto* asked = new QVTCustomToolBar;
  asked->m_bAutoDelete = TRUE;
  ASSERT_TRUE(asked->CreateEx(QVT_BARSTYLE_SIZABLE | QVT_BARSTYLE_OWN_BORDERS, frame,
                              WS_CHILD | WS_VISIBLE | afx::CBRS_TOP | afx::CBRS_SIZE_DYNAMIC, 0xE821));
  EXPECT_EQ(asked->GetBarStyleEx() & QVT_BARSTYLE_SIZABLE, 0u);
  EXPECT_NE(asked->GetBarStyleEx() & QVT_BARSTYLE_OWN_BORDERS, 0u);
  frame->FloatControlBar(bar, POINT{300, 200});
  Pump();
  ASSERT_TRUE(bar->IsFloating());
  const HWND floating = GetAncestor(bar->m_hWnd, GA_ROOT);
  EXPECT_EQ(GetWindowLongPtr(floating, GWL_STYLE) & WS_THICKFRAME, 0);
  asked->DestroyWindow();
}

TEST_F(QVTCustomToolBarTest, CommonControlMessagesAddAndDeleteButtons) {
  const QVTTBButton records[] = {
      {0, 200, 0x04, 0x02, {0, 0}, 0, 0},  // greyed (state 0x04 << 16) check button
      {0, 0, 0, 0, {0, 0}, 0, 0},          // a zero command is a separator
      {0, 201, 0, 0, {0, 0}, 0, 0},
  };
  EXPECT_EQ(bar->SendMessage(QVT_TB_ADDBUTTONS, 3, reinterpret_cast<LPARAM>(records)), TRUE);
  ASSERT_EQ(bar->GetButtonCount(), 8);
  EXPECT_EQ(bar->GetButtonID(5), 200u);
  EXPECT_EQ(bar->GetButtonStyle(5) & (kTBCheck | kTBDisabled), static_cast<DWORD>(kTBCheck | kTBDisabled));
  EXPECT_TRUE(bar->GetButton(6)->IsSeparator());
  EXPECT_EQ(bar->SendMessage(QVT_TB_DELETEBUTTON, 7), TRUE);
  EXPECT_EQ(bar->GetButtonCount(), 6);  // the separator left last went with it
  EXPECT_EQ(bar->GetButtonID(5), 200u);
}

TEST_F(QVTCustomToolBarTest, ADropDownButtonTellsItsOwnerAndHoldsNoMouse) {
  bar->SetButtonStyle(0, bar->GetButtonStyle(0) | kTBDropDown);
  InjectClick(OnScreen(0));
  Pump();
  EXPECT_EQ(frame->notes, (std::vector<std::pair<UINT, int>>{{kOpen, QVT_TBN_DROPDOWN}}));
  EXPECT_TRUE(frame->commands.empty());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(bar->GetButtonStyle(0) & kTBPressed);
}

TEST_F(QVTCustomToolBarTest, FacesAreDrawnForAPersonToLookAt) {
  UpdateButtons();
  frame->saved = true;
  UpdateButtons();
  bar->ModifyBarStyleEx(0, QVT_TBSTYLE_COOLLOOK);
  InjectMouseMove(OnScreen(3));
  Pump();
  UpdateWindow(frame_hwnd);
  const std::string path = std::string(BRIVEN_TEST_BINARY_DIR) + "/custom_toolbar.png";
  ASSERT_TRUE(GetHeadlessHost().DumpWindowPng(frame_hwnd, path));
  EXPECT_GT(std::filesystem::file_size(path), 0u);
}

// A bar whose button 7 is taller than the others.
class TallButtonBar : public QVTCustomToolBar {
 public:
  static constexpr UINT kTall = 7;
  QVTStdBtn* CreateButton(UINT id, QVTCustomToolBar* owner = nullptr) override {
    QVTStdBtn* button = QVTCustomToolBar::CreateButton(id, owner);
    if (id == kTall) button->m_cy = 40;
    return button;
  }
};

// Filling a bar in one go fits its separators as inserting the buttons one
// by one does.
TEST(QVTCustomToolBarFillTest, SeparatorsTakeTheHeightsOneByOneInsertionGives) {
  const std::vector<std::vector<UINT>> cases = {
      {0, 1, 0, TallButtonBar::kTall, 0},
      {TallButtonBar::kTall, 0, 1},
      {0, 0},
      {1, 0, 2},
      {0, TallButtonBar::kTall},
  };
  for (const std::vector<UINT>& ids : cases) {
    SCOPED_TRACE(::testing::PrintToString(ids));
    TallButtonBar filled, inserted;
    ASSERT_TRUE(filled.SetButtons(ids.data(), static_cast<int>(ids.size())));
    for (const UINT id : ids) inserted.InsertButton(inserted.GetButtonCount(), id, id == 0, TRUE);
    ASSERT_EQ(filled.GetButtonCount(), inserted.GetButtonCount());
    for (int i = 0; i < filled.GetButtonCount(); ++i)
      EXPECT_EQ(filled.GetButton(i)->m_cy, inserted.GetButton(i)->m_cy) << i;
  }
}

// A kind of button a map names.
class MappedButton : public QVTStdBtn {
 public:
  static QVTStdBtn* Make() { return new MappedButton; }
  void Attach(QVTCustomToolBar* bar, const void* extra) override {
    QVTStdBtn::Attach(bar, extra);
    given = extra;
  }
  const void* given = nullptr;
};

TEST(QVTCustomToolBarMapTest, ButtonsAreMadeAsTheLastEntryForTheirIdSays) {
  static const int extra = 0;
  const QVTButtonMapEntry map[] = {{&MappedButton::Make, 5, kTBCheck, nullptr},
                                   {&MappedButton::Make, 5, kTBNeverDisable, &extra},  // the later one wins
                                   {}};
  const QVTButtonMapEntry second[] = {{&MappedButton::Make, 5, kTBCheck, nullptr},
                                      {&MappedButton::Make, 6, kTBCentred, nullptr},
                                      {}};
  struct Case {
    UINT id;
    bool mapped;
    DWORD style;
    const void* extra;
  } cases[] = {{5, true, kTBNeverDisable, &extra}, {6, true, kTBCentred, nullptr}, {8, false, 0, nullptr}};
  QVTCustomToolBar bar;
  bar.SetButtonMap(map);
  bar.SetSecondButtonTable(second);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::unique_ptr<QVTStdBtn> button(bar.CreateButton(c.id));
    const auto* mapped = dynamic_cast<const MappedButton*>(button.get());
    EXPECT_EQ(mapped != nullptr, c.mapped);
    EXPECT_EQ(button->m_nID, c.id);
    EXPECT_EQ(button->m_dwStyle, c.style);
    if (mapped) {
      EXPECT_EQ(mapped->given, c.extra);
    }
  }
}


// A button that remembers every bar style it was told of.
class StyleListeningButton : public QVTStdBtn {
 public:
  static QVTStdBtn* Make() { return new StyleListeningButton; }
  void OnBarStyleChange(DWORD style) override { heard.push_back(style); }
  std::vector<DWORD> heard;
};

// Docking the bar at another side and floating it change its style; its
// buttons hear each new style as the bar takes it.
TEST_F(QVTCustomToolBarTest, ButtonsHearTheBarsNewStyleWhenItDocksElsewhereOrFloats) {
  static const QVTButtonMapEntry map[] = {{&StyleListeningButton::Make, kConvert, 0, nullptr}, {}};
  bar->SetButtonMap(map);
  bar->InsertButton(bar->GetButtonCount(), kConvert, FALSE);
  auto* button = dynamic_cast<StyleListeningButton*>(bar->GetButton(bar->GetButtonCount() - 1));
  ASSERT_NE(button, nullptr);
  const struct {
    const char* what;
    std::function<void()> act;
    DWORD must_have;
  } steps[] = {
      {"docked at the left", [&] { frame->DockControlBar(bar, afx::AFX_IDW_DOCKBAR_LEFT); }, afx::CBRS_ALIGN_LEFT},
      {"floating", [&] { frame->FloatControlBar(bar, POINT{300, 300}); }, afx::CBRS_FLOATING},
      {"docked at the bottom", [&] { frame->DockControlBar(bar, afx::AFX_IDW_DOCKBAR_BOTTOM); },
       afx::CBRS_ALIGN_BOTTOM},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    button->heard.clear();
    step.act();
    Pump();
    ASSERT_FALSE(button->heard.empty());
    EXPECT_EQ(button->heard.back(), bar->GetBarStyle());
    EXPECT_EQ(button->heard.back() & step.must_have, step.must_have);
  }
}

// A bar whose images, and so its buttons, are larger.
class LargeImageBar : public QVTCustomToolBar {
 public:
  int GetImageWidth() const override { return 32; }
  int GetImageHeight() const override { return 31; }
};

// A bar makes a button (or separator) for another bar: attached to that
// bar and measured by it, or its own when it names none.
TEST(QVTCustomToolBarOwnerTest, AButtonMadeForAnotherBarBelongsToItAndTakesItsSize) {
  QVTCustomToolBar maker;
  LargeImageBar other;
  const struct {
    const char* what;
    QVTCustomToolBar* owner;
    bool separator;
    QVTCustomToolBar* attached;
    SIZE size;
  } cases[] = {
      {"a button for itself", nullptr, false, &maker, {23, 22}},
      {"a button for the other bar", &other, false, &other, {39, 38}},
      {"a separator for itself", nullptr, true, &maker, {8, 22}},
      {"a separator for the other bar", &other, true, &other, {8, 38}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<QVTStdBtn> button(c.separator ? maker.CreateSeparator(c.owner)
                                                        : maker.CreateButton(kOpen, c.owner));
    EXPECT_EQ(button->m_pBar, c.attached);
    EXPECT_EQ(button->m_cx, c.size.cx);
    EXPECT_EQ(button->m_cy, c.size.cy);
  }
}

// A floating bar given a share of its row (LM_STRETCH) wraps at that share
// of the length it is offered: five buttons 100 pixels long fit one row of
// 130 but not of half of it.
TEST_F(QVTCustomToolBarTest, AStretchedLayoutWrapsAtTheBarsShareOfTheLength) {
  frame->FloatControlBar(bar, POINT{300, 300});
  Pump();
  const SIZE borders = [&] {
    RECT r{0, 0, 1000, 1000};
    bar->CalcInsideRect(r, TRUE);
    return SIZE{1000 - (r.right - r.left), 1000 - (r.bottom - r.top)};
  }();
  const struct {
    const char* what;
    float share;
    DWORD stretch;
    int rows;
  } cases[] = {
      {"whole length", 1.0f, afx::LM_STRETCH, 1},
      {"half, not stretched", 0.5f, 0, 1},
      {"half, stretched", 0.5f, afx::LM_STRETCH, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bar->SetPctWidth(c.share);
    const SIZE size = bar->CalcDynamicLayout(130 + borders.cx, afx::LM_COMMIT | afx::LM_HORZ | c.stretch);
    int rows = 0;
    for (int i = 0; i < bar->GetButtonCount(); ++i)
      if (bar->GetButtonStyle(i) & kTBRowEnd) ++rows;
    EXPECT_EQ(rows + 1, c.rows) << size.cx << " x " << size.cy;
  }
  bar->SetPctWidth(1.0f);
}


// The flat (cool) look's borders as painted: a shadow line on each
// bordered side, a light one when the border is raised (CBRS_BORDER_3D),
// and on a bar that cannot be docked an etched line (shadow over light)
// along its top.
TEST_F(QVTCustomToolBarTest, FlatBordersAreShadowOrLightLinesAndAFixedBarIsEtchedAlongItsTop) {
  QVTCustomToolBar* fixed = new QVTCustomToolBar;
  fixed->m_bAutoDelete = TRUE;
  ASSERT_TRUE(fixed->CreateEx(QVT_TBSTYLE_COOLLOOK, frame, WS_CHILD | WS_VISIBLE | afx::CBRS_TOP, 0xE801));
  ASSERT_TRUE(fixed->LoadToolBar(kResource));
  bar->ModifyBarStyleEx(0, QVT_TBSTYLE_COOLLOOK, FALSE);
  frame->RecalcLayout();
  Pump();
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT),
                 face = GetSysColor(COLOR_BTNFACE);
  const struct {
    const char* what;
    QVTCustomToolBar* const* which;
    DWORD borders;  // the border bits the bar is given
    COLORREF top, second_row, left;
  } cases[] = {
      {"docked, flat borders", &bar, afx::CBRS_BORDER_ANY, shadow, face, shadow},
      {"docked, raised borders", &bar, afx::CBRS_BORDER_ANY | afx::CBRS_BORDER_3D, light, face, light},
      {"not dockable, no borders", &fixed, 0, shadow, light, face},
      {"not dockable, flat borders", &fixed, afx::CBRS_BORDER_ANY, shadow, light, shadow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QVTCustomToolBar& painted = **c.which;
    painted.SetBarStyle((painted.GetBarStyle() & ~(afx::CBRS_BORDER_ANY | afx::CBRS_BORDER_3D)) | c.borders);
    painted.Invalidate();
    UpdateWindow(painted.m_hWnd);
    RECT client;
    painted.GetClientRect(&client);
    ASSERT_GT(client.bottom, 10);
    const int mid_x = client.right / 2, mid_y = client.bottom / 2;
    const HDC shown = GetDC(painted.m_hWnd);
    EXPECT_EQ(GetPixel(shown, mid_x, 0) & 0xFFFFFF, c.top & 0xFFFFFF);
    EXPECT_EQ(GetPixel(shown, mid_x, 1) & 0xFFFFFF, c.second_row & 0xFFFFFF);
    EXPECT_EQ(GetPixel(shown, 0, mid_y) & 0xFFFFFF, c.left & 0xFFFFFF);
    ReleaseDC(painted.m_hWnd, shown);
  }
}


// A menu button keeps the value its maker gave it with its menu, which the
// bar passes through untouched.
TEST_F(MenuTrackingTest, AMenuButtonKeepsTheValueItWasMadeWith) {
  static const QVTMenuBtnData kGoData{"&Go", 43, 3, 0xBEEF};
  static const QVTButtonMapEntry map[] = {
      {+[]() -> QVTStdBtn* { return new QVTTBMenuBtn; }, 160, kTBNeverDisable, &kGoData}, {}};
  bar->SetButtonMap(map);
  bar->InsertButton(bar->GetButtonCount(), 160, FALSE);
  const auto* go = dynamic_cast<const QVTTBMenuBtn*>(bar->GetButton(bar->CommandToIndex(160)));
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->GetData(), 0xBEEFu);
  EXPECT_EQ(go->GetMenuId(), 43u);
  EXPECT_EQ(go->GetPopupIndex(), 3);
  const auto* tools_button = dynamic_cast<const QVTTBMenuBtn*>(bar->GetButton(tools));
  ASSERT_NE(tools_button, nullptr);
  EXPECT_EQ(tools_button->GetData(), 0u);  // none given
}

}  // namespace
}  // namespace docking::test
