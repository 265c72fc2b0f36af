// Buttons of customisable toolbars in a frame with a toolbar manager: a
// check button turns every button of its command in every toolbar of the
// manager (only its own bar's without a manager); a button class's extra
// bytes go into the saved layout and come back with the button; a flat
// button over a transparent bar shows the bar's background where its face
// would be.
#include <string>
#include <vector>

#include "docking/QVTButtonPainter.h"
#include "docking/QVTControlBarInfo.h"
#include "docking/QVTCustomToolBar.h"
#include "docking/QVTCustomToolBarInfoEx.h"
#include "docking/QVTFrameWnd.h"
#include "docking/QVTStdBtn.h"
#include "docking/QVTToolBarManager.h"
#include "tests/platform/afx/AfxFixture.h"

namespace docking {
namespace {

using namespace ui;
using namespace afx;

// Command ids shared by the bars below; kKept is also the id that kMap binds to KeptBtn.
constexpr UINT kBold = 32801, kItalic = 32802, kKept = 32803;

// Each test gets a visible frame with docking on every side; the toolbar manager stays empty
// unless a test makes one.
class ButtonsFixture : public afx::test::AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    frame = new QVTFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Buttons", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 60, 900, 660}));
    frame_hwnd = frame->m_hWnd;
    frame->EnableDocking(CBRS_ALIGN_ANY);
  }
  void TearDown() override {
    // The manager is released before the frame it was built on is destroyed.
    manager.reset();
    if (IsWindow(frame_hwnd)) DestroyWindow(frame_hwnd);
    // Drains the messages the destruction posted before the base fixture tears down.
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    AfxFixture::TearDown();
  }
  // The bar deletes itself with its window, so the fixture never frees it; it joins the manager
  // before its buttons are set, and an empty id list gives a bar to fill later.
  QVTCustomToolBar* MakeBar(UINT id, std::vector<UINT> ids, bool managed) {
    auto* bar = new QVTCustomToolBar;
    bar->m_bAutoDelete = TRUE;
    EXPECT_TRUE(bar->CreateEx(0, frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, id));
    if (managed) bar->SetManager(manager.get());
    bar->SetButtons(ids.data(), static_cast<int>(ids.size()));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar);
    return bar;
  }
  // Replaces the whole style, so a state of 0 leaves the check button unchecked.
  static void MakeCheck(QVTCustomToolBar* bar, int index, DWORD state = 0) {
    bar->SetButtonStyle(index, kTBCheck | state);
  }
  // A click released on the button.
  static UINT Click(QVTCustomToolBar* bar, int index) {
    QVTStdBtn* button = bar->GetButton(index);
    const POINT inside{button->m_x + 2, button->m_y + 2};
    button->OnPress(inside);
    return button->OnRelease(inside);
  }
  static std::string States(const QVTCustomToolBar* bar) {
    std::string states;
    for (int i = 0; i < bar->GetButtonCount(); ++i) {
      const DWORD style = bar->GetButtonStyle(i);
      // A checked bit wins over an indeterminate one, so each button gives exactly one character,
      // e.g. "C-" for Bold checked and Italic clear.
      states += (style & kTBChecked) ? 'C' : (style & kTBIndeterminate) ? 'I' : '-';
    }
    return states;
  }

  QVTFrameWnd* frame = nullptr;
  HWND frame_hwnd = nullptr;
  std::unique_ptr<QVTToolBarManager> manager;
};

struct CheckCase {
  const char* name;
  bool managed;
  // The Bold button sits at index 0 of the first bar and at index 1 of the second.
  DWORD clickedState;  // of the Bold button clicked in the first bar
  DWORD otherState;    // of the Bold button in the second bar
  std::string first;   // Bold, Italic of the first bar afterwards
  std::string second;  // Italic, Bold of the second bar afterwards
};

// Lets the test output show each case by its name.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// For the indeterminate case: the first bar's Bold goes from clear to checked, so the second bar's
// Bold copy, indeterminate before, ends checked too, giving "-C" since that bar lists Italic
// first.
const CheckCase kCheckCases[] = {
    {"UncheckedTurnsOnInBothBars", true, 0, 0, "C-", "-C"},
    {"CheckedTurnsOffInBothBars", true, kTBChecked, kTBChecked, "--", "--"},
    {"AnIndeterminateCopyTakesTheClickedButtonsNewState", true, 0, kTBIndeterminate, "C-", "-C"},
    {"WithoutAManagerOnlyItsOwnBar", false, 0, 0, "C-", "--"},
};

class CheckAcrossBarsTest : public ButtonsFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckAcrossBarsTest, ACheckButtonTurnsItsCommandInEveryToolbarOfTheManager) {
  const CheckCase& c = GetParam();
  // The manager is made in every case; in the unmanaged case the bars simply never join it.
  manager = std::make_unique<QVTToolBarManager>(frame);
  QVTCustomToolBar* first = MakeBar(0xE820, {kBold, kItalic}, c.managed);
  QVTCustomToolBar* second = MakeBar(0xE821, {kItalic, kBold}, c.managed);
  MakeCheck(first, 0, c.clickedState);
  MakeCheck(first, 1);
  MakeCheck(second, 0);
  MakeCheck(second, 1, c.otherState);
  EXPECT_EQ(Click(first, 0), kBold);
  EXPECT_EQ(States(first), c.first);
  EXPECT_EQ(States(second), c.second);
}

INSTANTIATE_TEST_SUITE_P(Check, CheckAcrossBarsTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A button class that keeps bytes of its own.
class KeptBtn : public QVTStdBtn {
 public:
  // The factory that kMap hands to the bar for kKept buttons.
  static QVTStdBtn* Create() { return new KeptBtn; }
  std::vector<BYTE> GetExtraData() const override { return kept; }
  void SetExtraData(const std::vector<BYTE>& data) override { kept = data; }
  std::vector<BYTE> kept;
};

// One entry binding kKept to KeptBtn::Create; the empty entry ends the map.
const QVTButtonMapEntry kMap[] = {{&KeptBtn::Create, kKept, 0, nullptr}, {}};

TEST_F(ButtonsFixture, AButtonsExtraBytesAreSavedAndComeBackWithIt) {
  QVTCustomToolBar* bar = MakeBar(0xE820, {}, false);
  bar->SetButtonMap(kMap);
  const UINT ids[] = {kBold, 0, kKept};
  bar->SetButtons(ids, 3);
  // Only index 2 holds kKept, so only that button comes out of the map as a KeptBtn.
  auto* kept = dynamic_cast<KeptBtn*>(bar->GetButton(2));
  ASSERT_NE(kept, nullptr);
  kept->kept = {1, 2, 3};
  QVTControlBarInfo info;
  bar->GetBarInfoEx(&info);
  const auto* saved = dynamic_cast<const QVTCustomToolBarInfoEx*>(info.m_pInfoEx.get());
  ASSERT_NE(saved, nullptr);
  ASSERT_EQ(saved->buttons.size(), 3u);
  // A plain button has no extra bytes, so its saved record stays empty.
  EXPECT_TRUE(saved->buttons[0].extra.empty());
  EXPECT_EQ(saved->buttons[2].extra, (std::vector<BYTE>{1, 2, 3}));

  QVTCustomToolBar* again = MakeBar(0xE821, {}, false);
  // The map is set before SetBarInfo so that the restored kKept button can be made as a KeptBtn
  // again.
  again->SetButtonMap(kMap);
  again->SetBarInfo(info, frame);
  ASSERT_EQ(again->GetButtonCount(), 3);
  auto* back = dynamic_cast<KeptBtn*>(again->GetButton(2));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->kept, (std::vector<BYTE>{1, 2, 3}));
}

struct TransparentCase {
  const char* name;
  DWORD barExStyle;
  bool background;  // the bar's background shows where the face was
};

void PrintTo(const TransparentCase& c, std::ostream* os) { *os << c.name; }

// The background shows through only when both style bits are set; either bit alone leaves the
// face.
const TransparentCase kTransparentCases[] = {
    {"CoolLookAndTransparent", 0x1100, true},
    {"CoolLookAlone", 0x100, false},
    {"TransparentAlone", 0x1000, false},
};

class TransparentButtonTest : public ::testing::TestWithParam<TransparentCase> {};

TEST_P(TransparentButtonTest, TheFaceGivesWayToTheBarsBackground) {
  QVTButtonDrawContext context;
  // The button is drawn in the context's 23 by 22 surface: face colour all over, with a black 4 by
  // 4 mark at (8,8).
  ASSERT_TRUE(context.Prepare({23, 22}));
  const COLORREF face = GetSysColor(COLOR_BTNFACE), background = RGB(0, 128, 255), mark = RGB(0, 0, 0);
  const RECT all{0, 0, 23, 22}, square{8, 8, 12, 12};
  HBRUSH face_brush = CreateSolidBrush(face), mark_brush = CreateSolidBrush(mark),
         background_brush = CreateSolidBrush(background);
  FillRect(context.ButtonDC(), &all, face_brush);
  FillRect(context.ButtonDC(), &square, mark_brush);
  // The bar's memory DC needs a bitmap selected to hold pixels; it is filled with the background
  // colour and is larger than the button drawn at (5,4).
  HBITMAP bitmap = CreateBitmap(40, 30, 1, 32, nullptr);
  HDC bar = CreateCompatibleDC(nullptr);
  HGDIOBJ before = SelectObject(bar, bitmap);
  const RECT bar_all{0, 0, 40, 30};
  FillRect(bar, &bar_all, background_brush);
  QVTButtonPainter::DrawTransparent(bar, context, 5, 4, 23, 22, GetParam().barExStyle);
  // (2,2) lies on the face clear of the mark, and (9,9) inside the mark, which stays black in
  // every case.
  EXPECT_EQ(GetPixel(context.ButtonDC(), 2, 2), GetParam().background ? background : face);
  EXPECT_EQ(GetPixel(context.ButtonDC(), 9, 9), mark);
  // The old bitmap goes back into the DC before the DC, the bitmap and the brushes are deleted.
  SelectObject(bar, before);
  DeleteDC(bar);
  DeleteObject(bitmap);
  DeleteObject(face_brush);
  DeleteObject(mark_brush);
  DeleteObject(background_brush);
}

INSTANTIATE_TEST_SUITE_P(Looks, TransparentButtonTest, ::testing::ValuesIn(kTransparentCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace docking
