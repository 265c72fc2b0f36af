// Where a framework dialog opens and where the focus goes after it: a
// template with no place of its own opens centred on the owner (not at its
// corner, over its title bar), a template's own place is kept, and closing
// a modal dialog gives the focus back to the owner's control that had it.
#include <string>
#include <vector>

#include "AfxFixture.h"
#include "platform/afx/Dialog.h"

namespace afx::test {

constexpr UINT kPlacedTemplate = 5100;

// Notes where it stands once shown and closes itself.
class CPlacedDialog : public CDialog {
 public:
  CPlacedDialog(CWnd* owner) : CDialog(kPlacedTemplate, owner) {}
  RECT shown{};
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return TRUE;
  }
  void OnCancel() override {
    GetWindowRect(&shown);
    CDialog::OnCancel();
  }
};

namespace {

class DialogPlacementTest : public AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    owner.CreateEx(0, CWnd::AfxFrameOrViewClass(), "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 600, 400,
                   nullptr, nullptr);
    edit = ::ui::CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, owner.m_hWnd, nullptr,
                                nullptr);
  }
  void TearDown() override {
    owner.DestroyWindow();
    AfxFixture::TearDown();
  }
  static void Register(short x, short y, DWORD extra_style) {
    ::ui::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | extra_style;
    dialog.x = x;
    dialog.y = y;
    dialog.cx = 120;
    dialog.cy = 60;
    dialog.caption = "Placed";
    dialog.items = {{"Button", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 35, 40, 50, 14}};
    ::ui::RegisterDialogResource(kPlacedTemplate, dialog);
  }
  static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  CWnd owner;
  HWND edit = nullptr;
};

TEST_F(DialogPlacementTest, ADialogOpensCentredOnItsOwnerUnlessItsTemplatePlacesIt) {
  RECT owner_rect;
  owner.GetWindowRect(&owner_rect);
  struct Case {
    const char* what;
    short x, y;
    DWORD style;
    bool centred;
  };
  const std::vector<Case> cases = {
      {"no place of its own", 0, 0, 0, true},
      {"centred by its style", 0, 0, ::ui::DS_CENTER, true},
      {"a place of its own", 20, 10, 0, false},
  };
  for (const Case& c : cases) {
    Register(c.x, c.y, c.style);
    CPlacedDialog dialog(&owner);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.what;
    const POINT centre = Centre(dialog.shown), owner_centre = Centre(owner_rect);
    if (c.centred) {
      EXPECT_NEAR(centre.x, owner_centre.x, 1) << c.what;
      EXPECT_NEAR(centre.y, owner_centre.y, 1) << c.what;
    } else {
      EXPECT_GT(dialog.shown.left, owner_rect.left) << c.what;
      EXPECT_LT(dialog.shown.left, owner_centre.x - (dialog.shown.right - dialog.shown.left) / 2) << c.what;
    }
  }
}

TEST_F(DialogPlacementTest, TheOwnersControlHasTheFocusAgainAfterAModalDialog) {
  Register(0, 0, 0);
  ::ui::SetFocus(edit);
  CPlacedDialog dialog(&owner);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(::ui::GetFocus(), edit);
  EXPECT_EQ(::ui::GetActiveWindow(), owner.m_hWnd);
}

}  // namespace
}  // namespace afx::test
