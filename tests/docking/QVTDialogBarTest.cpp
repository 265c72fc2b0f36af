// The dialog bar: a template's controls as a bar of the template's size,
// kept in proportion when resized under the child-layout style, refused
// without its template, and made again by a saved layout.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "docking/QVTControlBarInfo.h"
#include "docking/QVTDialogBar.h"
#include "docking/QVTDockBar.h"
#include "docking/QVTFrameWnd.h"
#include "platform/ui/ControlMessages.h"
#include "platform/ui/Resources.h"
#include "tests/platform/afx/AfxFixture.h"

namespace docking::test {
namespace {

using namespace ui;

// kTemplate is registered in SetUp and kTemplate + 2 inside the initial-items test, while
// kTemplate + 1 never is; kBarId is the bar's child id, looked up through GetControlBar and read
// back from the creation record.
constexpr UINT kTemplate = 7800, kBarId = 0xE830, kEdit = 10, kButton = 11;

class QVTDialogBarTest : public afx::test::AfxFixture {
 protected:
  // Every test starts from a captioned popup template of 100 by 40 holding an edit and a button,
  // and a bar built from it is expected to lose the caption and be a child.
  void SetUp() override {
    AfxFixture::SetUp();
    DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION;
    dialog.cx = 100;
    dialog.cy = 40;
    dialog.items = {{"Edit", "", kEdit, WS_VISIBLE | WS_BORDER, 0, 10, 10, 40, 12},
                    {"Button", "Go", kButton, WS_VISIBLE, 0, 60, 10, 30, 14}};
    RegisterDialogResource(kTemplate, dialog);
    frame = MakeFrame();
  }
  // The saved-layout test destroys the frame and makes a new one, so IsWindow keeps a window that
  // is already gone from being destroyed twice.
  void TearDown() override {
    if (frame && IsWindow(frame->m_hWnd)) DestroyWindow(frame->m_hWnd);
    AfxFixture::TearDown();
  }
  // It returns a pointer, so it checks with EXPECT_TRUE, because gtest's ASSERT macros only work
  // in functions returning void; docking on every side gives bars somewhere to dock and be
  // restored into.
  static QVTFrameWnd* MakeFrame() {
    auto* made = new QVTFrameWnd;
    EXPECT_TRUE(made->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 60, 900, 660}));
    made->EnableDocking(afx::CBRS_ALIGN_ANY);
    return made;
  }
  // The bar is made on the heap with m_bAutoDelete set, and no test deletes it; ex_style decides
  // whether its children are rescaled on resize.
  QVTDialogBar* MakeBar(DWORD ex_style) {
    auto* bar = new QVTDialogBar;
    bar->m_bAutoDelete = TRUE;
    EXPECT_TRUE(bar->Create(frame, kTemplate, WS_CHILD | WS_VISIBLE | afx::CBRS_LEFT, ex_style, kBarId));
    return bar;
  }
  // Converting to the bar's client coordinates lets positions read before and after a resize
  // compare directly, wherever the bar sits on screen.
  static RECT ChildRect(const QVTDialogBar* bar, int id) {
    RECT rect;
    GetWindowRect(GetDlgItem(bar->m_hWnd, id), &rect);
    bar->ScreenToClient(&rect);
    return rect;
  }
  QVTFrameWnd* frame = nullptr;
};

// The window's own size is the reference, and CalcFixedLayout must give that same size whether
// asked horizontally or vertically, so the bar does not turn itself round when docked on a side.
TEST_F(QVTDialogBarTest, TheBarIsTheTemplatesSizeInEveryOrientation) {
  QVTDialogBar* bar = MakeBar(0);
  RECT window;
  GetWindowRect(bar->m_hWnd, &window);
  const SIZE size{window.right - window.left, window.bottom - window.top};
  EXPECT_GT(size.cx, 0);
  EXPECT_EQ(bar->GetTemplateSize().cx, size.cx);
  for (const BOOL horizontal : {TRUE, FALSE}) {
    const SIZE laid = bar->CalcFixedLayout(FALSE, horizontal);
    EXPECT_EQ(laid.cx, size.cx);
    EXPECT_EQ(laid.cy, size.cy);
  }
  EXPECT_EQ(bar->GetDlgCtrlID(), static_cast<int>(kBarId));
  EXPECT_FALSE(bar->GetStyle() & WS_CAPTION);
  EXPECT_TRUE(bar->GetStyle() & WS_CHILD);
  EXPECT_NE(GetDlgItem(bar->m_hWnd, kButton), nullptr);
}

// With no extra style the controls keep their pixel positions. With QVT_BARSTYLE_CHILD_LAYOUT,
// doubling only the width doubles each horizontal edge, so an edit whose left edge is at 15 moves
// to 30, while tops stay where they were because the height is unchanged.
TEST_F(QVTDialogBarTest, ChildLayoutKeepsEachControlsShareWhenResized) {
  for (const DWORD ex_style : {DWORD{0}, QVT_BARSTYLE_CHILD_LAYOUT}) {
    SCOPED_TRACE(ex_style ? "child layout" : "fixed");
    QVTDialogBar* bar = MakeBar(ex_style);
    const RECT edit = ChildRect(bar, kEdit), button = ChildRect(bar, kButton);
    const SIZE size = bar->GetTemplateSize();
    SetWindowPos(bar->m_hWnd, nullptr, 0, 0, size.cx * 2, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    const RECT edit_now = ChildRect(bar, kEdit), button_now = ChildRect(bar, kButton);
    const int factor = ex_style ? 2 : 1;
    EXPECT_EQ(edit_now.left, edit.left * factor);
    EXPECT_EQ(edit_now.right, edit.right * factor);
    EXPECT_EQ(button_now.left, button.left * factor);
    EXPECT_EQ(button_now.top, button.top);
    DestroyWindow(bar->m_hWnd);
  }
}

// kTemplate + 1 is never registered, so Create fails before any window exists and nothing is left
// with the frame under kBarId.
TEST_F(QVTDialogBarTest, AMissingTemplateMakesNoBar) {
  QVTDialogBar bar;
  EXPECT_FALSE(bar.Create(frame, kTemplate + 1, WS_CHILD | WS_VISIBLE, 0, kBarId));
  EXPECT_EQ(bar.m_hWnd, nullptr);
  EXPECT_EQ(frame->GetControlBar(kBarId), nullptr);
}

// A bar that refuses its window, and sees the creation record first.
class RefusingDialogBar : public QVTDialogBar {
 public:
  // Copying the creation record before refusing lets the test see what Create asked for.
  BOOL PreCreateWindow(CREATESTRUCT& create) override {
    seen = create;
    return FALSE;
  }
  CREATESTRUCT seen;
};

// The style given has no WS_CHILD, yet the record holds it, so Create adds it; the record's menu
// handle carries the bar id and the frame is the parent.
TEST_F(QVTDialogBarTest, ABarThatRefusesItsWindowGetsNone) {
  RefusingDialogBar bar;
  EXPECT_FALSE(bar.Create(frame, kTemplate, WS_VISIBLE | afx::CBRS_LEFT, 0, kBarId));
  EXPECT_EQ(bar.m_hWnd, nullptr);
  EXPECT_EQ(frame->GetControlBar(kBarId), nullptr);
  EXPECT_EQ(bar.seen.style & (WS_CHILD | WS_VISIBLE), static_cast<LONG>(WS_CHILD | WS_VISIBLE));
  EXPECT_EQ(bar.seen.hMenu, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kBarId)));
  EXPECT_EQ(bar.seen.hwndParent, frame->m_hWnd);
}

// Finds its template by name as by id; a name saves as no template id,
// since an id cannot hold it.
TEST_F(QVTDialogBarTest, ATemplateIsFoundByItsNameAsByItsId) {
  // This is a copy of the id template, widened from 100 to 120, so the width collected below tells
  // which template the bar was built from.
  DialogTemplate named = *FindDialogResource(kTemplate);
  named.cx = 120;
  RegisterNamedDialogResource("NOTES_BAR", named);
  const struct {
    const char* name;
    const char* template_name;  // null: by id
    bool made;
  } cases[] = {
      {"ById", nullptr, true},
      {"ByName", "NOTES_BAR", true},
      {"MissingName", "NO_SUCH_BAR", false},
  };
  // Widths are pushed only for bars that were made, in case order, so index 0 is the id template
  // and index 1 the named one.
  std::vector<LONG> widths;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVTDialogBar bar;
    const DWORD style = WS_CHILD | WS_VISIBLE | afx::CBRS_LEFT;
    const BOOL made = c.template_name ? bar.Create(frame, c.template_name, style, 0, kBarId)
                                      : bar.Create(frame, kTemplate, style, 0, kBarId);
    EXPECT_EQ(made != FALSE, c.made);
    if (!c.made) {
      EXPECT_EQ(bar.m_hWnd, nullptr);
      continue;
    }
    widths.push_back(bar.GetTemplateSize().cx);
    EXPECT_NE(GetDlgItem(bar.m_hWnd, kEdit), nullptr);
    QVTControlBarInfo info;
    bar.GetBarInfoEx(&info);
    EXPECT_EQ(info.m_nResourceID, c.template_name ? 0u : kTemplate);
    bar.DestroyWindow();
  }
  ASSERT_EQ(widths.size(), 2u);
  EXPECT_GT(widths[1], widths[0]) << "the named template is the wider one";
}

// A control that refuses every item given to it.
LRESULT RefusingListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CB_ADDSTRING) return CB_ERRSPACE;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The template's initial items reach their controls once the dialog is
// made; a control that refuses one leaves no bar.
TEST_F(QVTDialogBarTest, TheTemplatesInitialItemsAreGivenAndARefusalMakesNoBar) {
  WNDCLASS refusing;
  refusing.lpfnWndProc = RefusingListProc;
  refusing.lpszClassName = "RefusingList";
  RegisterClass(refusing);
  const struct {
    const char* name;
    const char* control_class;
    bool made;
  } cases[] = {
      {"ComboBox", "ComboBox", true},
      {"Refusing", "RefusingList", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DialogTemplate dialog = *FindDialogResource(kTemplate);
    // A drop-down list with id 12 and two initial strings is added to a copy of the base template
    // and registered under kTemplate + 2, again on each pass with that pass's control class.
    DialogItemTemplate list{c.control_class, "", 12, WS_VISIBLE | CBS_DROPDOWNLIST, 0, 10, 24, 40, 40};
    list.items = {"Hex", "Decimal"};
    dialog.items.push_back(list);
    RegisterDialogResource(kTemplate + 2, dialog);
    QVTDialogBar bar;
    EXPECT_EQ(bar.Create(frame, kTemplate + 2, WS_CHILD | WS_VISIBLE | afx::CBRS_LEFT, 0, kBarId) != FALSE, c.made);
    if (c.made) {
      EXPECT_EQ(SendDlgItemMessage(bar.m_hWnd, 12, CB_GETCOUNT, 0, 0), 2);
      bar.DestroyWindow();
    } else {
      EXPECT_EQ(bar.m_hWnd, nullptr);
      // A refusal leaves no child window under kBarId in the frame and no bar registered, so the
      // half-made bar was torn down.
      EXPECT_EQ(GetDlgItem(frame->m_hWnd, static_cast<int>(kBarId)), nullptr);
      EXPECT_EQ(frame->GetControlBar(kBarId), nullptr);
    }
  }
}

// The bar is docked right, the layout saved and the frame remade, so any bar found after
// LoadBarState comes only from the saved state, rebuilt from kTemplate into the right dock bar.
TEST_F(QVTDialogBarTest, ASavedLayoutMakesTheBarAgainFromItsTemplate) {
  QVTDialogBar* bar = MakeBar(0);
  bar->EnableDocking(afx::CBRS_ALIGN_ANY);
  frame->DockControlBar(bar, kDockBarRight);
  frame->RecalcLayout();
  ASSERT_TRUE(frame->SaveBarState("Dialog bars"));
  DestroyWindow(frame->m_hWnd);
  frame = MakeFrame();
  ASSERT_TRUE(frame->LoadBarState("Dialog bars"));
  auto* again = dynamic_cast<QVTDialogBar*>(frame->GetControlBar(kBarId));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetTemplateId(), kTemplate);
  EXPECT_NE(GetDlgItem(again->m_hWnd, kEdit), nullptr);
  ASSERT_NE(again->m_pDockBar, nullptr);
  EXPECT_EQ(again->m_pDockBar->GetDlgCtrlID(), static_cast<int>(kDockBarRight));
}

}  // namespace
}  // namespace docking::test
