// Property sheets: pages made when first chosen, a page that refuses its
// values keeping its tab, OK applying and Cancel resetting only the pages
// that were made, Apply offered while a page has changes, Enter and
// Escape pressing the sheet's buttons from inside a page, and the keys
// running over the page and the sheet's buttons as one dialog.
#include <string>
#include <vector>

#include "AfxFixture.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/PropertyPage.h"
#include "platform/afx/PropertySheet.h"
#include "platform/ui/ControlMessages.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/HeadlessInput.h"
#include "platform/ui/TabControl.h"

namespace afx::test {
namespace {

constexpr UINT kFirstPage = 5200, kSecondPage = 5201;
// The ids of the controls that both page templates share.
constexpr int kValueEdit = 100, kKeepBox = 101;

// A page with one number, that logs what its sheet asks of it.
class LoggingPage : public CPropertyPage {
 public:
  // name_ is the page's offset from kFirstPage, so the two pages log as 0 and 1.
  LoggingPage(UINT id, std::vector<std::string>& log) : CPropertyPage(id), log_(log), name_(std::to_string(id - kFirstPage)) {}
  int value = 1;
  BOOL OnSetActive() override {
    log_.push_back(name_ + " active");
    return CPropertyPage::OnSetActive();
  }
  // The base's OnKillActive reads the page's values; a FALSE result is logged as "refused" and
  // keeps the page shown.
  BOOL OnKillActive() override {
    const BOOL taken = CPropertyPage::OnKillActive();
    log_.push_back(name_ + (taken ? " inactive" : " refused"));
    return taken;
  }
  // The value the last exchange stored is logged, so the log shows what was taken from the edit.
  void OnOK() override { log_.push_back(name_ + " ok " + std::to_string(value)); }
  void OnCancel() override { log_.push_back(name_ + " cancel"); }

 protected:
  // The edit's text is read into value, which must lie between 0 and 9; 42 fails this check, so
  // the page refuses to be left.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, kValueEdit, value);
    DDV_MinMaxInt(dx, value, 0, 9);
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

class PropertySheetTest : public AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    for (const auto& [id, caption] : {std::pair{kFirstPage, "First"}, std::pair{kSecondPage, "Second page"}}) {
      ::ui::DialogTemplate page;
      page.style = WS_CHILD | WS_CAPTION;
      // The second page is 20 dialog units taller, 80 against 60, which the sizing test depends
      // on.
      page.cx = 150, page.cy = 60 + static_cast<short>(id - kFirstPage) * 20;
      page.caption = caption;
      page.items = {{"Edit", "", kValueEdit, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 7, 7, 60, 12},
                    {"Button", "&Keep", kKeepBox, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 24, 60, 10}};
      ::ui::RegisterDialogResource(id, page);
    }
  }
  // Runs the sheet with the two pages; each step runs when the loop is idle.
  int Run(const std::vector<std::function<void(CPropertySheet&)>>& steps) {
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    // Each step captures the sheet by reference, which holds because every step runs inside
    // DoModal, before the sheet goes out of scope.
    for (const auto& step : steps) ::ui::GetHeadlessHost().AddScriptStep([&sheet, step] { step(sheet); });
    return static_cast<int>(sheet.DoModal());
  }
  static std::function<void(CPropertySheet&)> ChooseTab(int index) {
    return [index](CPropertySheet& sheet) {
      // The click lands in the middle of the tab's rectangle, so the page changes through the same
      // path as a user's click, including a page's refusal to be left.
      const HWND tab = ::ui::GetDlgItem(sheet.m_hWnd, static_cast<int>(AFX_IDC_TAB_CONTROL));
      RECT r{};
      ::ui::SendMessage(tab, ::ui::TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
      ::ui::PostClick(tab, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    };
  }
  static std::function<void(CPropertySheet&)> Type(CPropertyPage& page, const char* text) {
    // Only the edit's text is set; value changes only when a later exchange reads it.
    return [&page, text](CPropertySheet&) { page.SetDlgItemText(kValueEdit, text); };
  }
  static std::function<void(CPropertySheet&)> Press(UINT id) {
    // The click is posted, so the sheet's modal loop handles it after the step returns.
    return [id](CPropertySheet& sheet) { sheet.PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
  }

  std::vector<std::string> log;
  // The pages are fixture members, so their value and the log outlive DoModal and can be checked
  // afterwards.
  LoggingPage first{kFirstPage, log};
  LoggingPage second{kSecondPage, log};
};

TEST_F(PropertySheetTest, OkAppliesAndCancelResetsOnlyThePagesThatWereMade) {
  struct Case {
    const char* what;
    std::vector<std::function<void(CPropertySheet&)>> steps;
    int result;
    std::vector<std::string> log;
  };
  // Only pages that were shown get OK or Cancel, so the second page logs nothing unless its tab
  // was chosen. OK first takes the shown page's values, then applies each made page in order.
  const Case cases[] = {
      {"ok on the first page", {Press(IDOK)}, IDOK, {"0 active", "0 inactive", "0 ok 1"}},
      {"cancel on the first page", {Press(IDCANCEL)}, IDCANCEL, {"0 active", "0 cancel"}},
      {"ok after both pages",
       {Type(first, "4"), ChooseTab(1), Press(IDOK)},
       IDOK,
       {"0 active", "0 inactive", "1 active", "1 inactive", "0 ok 4", "1 ok 1"}},
      {"a refused value keeps its tab",
       {Type(first, "42"), ChooseTab(1), Type(first, "5"), ChooseTab(1), Press(IDCANCEL)},
       IDCANCEL,
       {"0 active", "0 refused", "0 inactive", "1 active", "0 cancel", "1 cancel"}},
      {"a refused value keeps the sheet open on OK",
       {Type(first, "42"), Press(IDOK), Type(first, "3"), Press(IDOK)},
       IDOK,
       {"0 active", "0 refused", "0 inactive", "0 ok 3"}},
  };
  // A count of 0 pending steps shows that every step ran before the dialog ended.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    EXPECT_EQ(Run(c.steps), c.result);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(::ui::GetHeadlessHost().PendingScriptSteps(), 0u);
  }
  // Two cases each enter 42 once, so there are two notices.
  EXPECT_EQ(notices.size(), 2u);  // each refused value was told
}

// Apply starts disabled and is enabled by SetModified. Pressing it takes the page's values and
// applies them, then disables Apply again while the sheet stays open for the Cancel that follows.
TEST_F(PropertySheetTest, ApplyIsOfferedWhileAPageHasChangesAndKeepsTheSheetOpen) {
  std::vector<bool> apply_enabled;
  const auto look = [&apply_enabled](CPropertySheet& sheet) {
    apply_enabled.push_back(sheet.GetDlgItem(static_cast<int>(ID_APPLY_NOW))->IsWindowEnabled() != FALSE);
  };
  EXPECT_EQ(Run({look, [this](CPropertySheet&) { first.SetModified(); }, look, Press(ID_APPLY_NOW), look,
                 Press(IDCANCEL)}),
            IDCANCEL);
  EXPECT_EQ(apply_enabled, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(log, (std::vector<std::string>{"0 active", "0 inactive", "0 ok 1", "0 cancel"}));
}

TEST_F(PropertySheetTest, EnterAndEscapeInsideAPagePressTheSheetsButtonsAndTheSheetFitsTheLargestPage) {
  // largest is the second page's 150 by 80 dialog units, turned into pixels with the sheet's own
  // units inside the step.
  RECT page_rect{}, tab_rect{}, largest{0, 0, 150, 80};
  EXPECT_EQ(Run({[&](CPropertySheet& sheet) {
                   ::ui::MapDialogRect(sheet.m_hWnd, &largest);
                   ::ui::GetWindowRect(first.m_hWnd, &page_rect);
                   ::ui::GetWindowRect(::ui::GetDlgItem(sheet.m_hWnd, static_cast<int>(AFX_IDC_TAB_CONTROL)), &tab_rect);
                   first.GetDlgItem(kValueEdit)->SetFocus();
                   ::ui::PostKeyPress(VK_ESCAPE);
                 }}),
            IDCANCEL);
  // The second page is the taller: the first page's window has room for it, on the tab's panel.
  EXPECT_GE(page_rect.bottom - page_rect.top, largest.bottom);
  EXPECT_GE(page_rect.right - page_rect.left, largest.right);
  EXPECT_TRUE(page_rect.left > tab_rect.left && page_rect.right < tab_rect.right && page_rect.bottom < tab_rect.bottom);
  log.clear();
  // Enter with the focus in the edit presses OK, and the exchange stores the typed 7 in value.
  EXPECT_EQ(Run({[&](CPropertySheet&) {
                   first.GetDlgItem(kValueEdit)->SetFocus();
                   first.SetDlgItemText(kValueEdit, "7");
                   ::ui::PostKeyPress(VK_RETURN);
                 }}),
            IDOK);
  EXPECT_EQ(first.value, 7);
}

// Where the focus is: "OK", "Cancel", "Apply", "tabs", or a page's control
// as "<page>:edit" / "<page>:keep"; then the shown page.
std::string FocusAndPage(CPropertySheet& sheet) {
  const HWND focus = ::ui::GetFocus();
  std::string where = "none";
  // Each candidate is compared with the focus; any focused control in a page other than the value
  // edit reports as "keep".
  if (focus == ::ui::GetDlgItem(sheet.m_hWnd, static_cast<int>(AFX_IDC_TAB_CONTROL))) where = "tabs";
  for (const auto& [id, name] : {std::pair{IDOK, "OK"}, std::pair{IDCANCEL, "Cancel"},
                                 std::pair{static_cast<int>(ID_APPLY_NOW), "Apply"}})
    if (focus == ::ui::GetDlgItem(sheet.m_hWnd, id)) where = name;
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    const HWND page = sheet.GetPage(i)->m_hWnd;
    // A page that was never shown has no window yet and is skipped.
    if (page && focus && ::ui::IsChild(page, focus))
      where = std::to_string(i) + (::ui::GetDlgCtrlID(focus) == kValueEdit ? ":edit" : ":keep");
  }
  return where + " on " + std::to_string(sheet.GetActiveIndex());
}

// Tab runs through the page's controls, then OK and Cancel, then Apply when it is enabled, then
// the tab control. Ctrl+Tab and Ctrl+Page Up or Down change page, wrap at both ends and are
// stopped by a page that refuses its value.
TEST_F(PropertySheetTest, KeysRunOverThePageAndTheButtonsAsOneDialogAndCtrlTabChangesPages) {
  struct Step {
    const char* what;
    std::function<void(CPropertySheet&)> act;
    std::string after;
  };
  // The key is posted, so the dialog loop handles it before the next script step runs.
  const auto key = [](WPARAM vk, BYTE modifiers = 0) {
    return [vk, modifiers](CPropertySheet&) { ::ui::PostKeyPress(vk, modifiers); };
  };
  const Step steps[] = {
      {"the sheet opens in the page", [](CPropertySheet&) {}, "0:edit on 0"},
      {"tab moves within the page", key(VK_TAB), "0:keep on 0"},
      {"tab from the page's last control goes to OK", key(VK_TAB), "OK on 0"},
      {"then Cancel", key(VK_TAB), "Cancel on 0"},
      {"the disabled Apply is passed over for the tabs", key(VK_TAB), "tabs on 0"},
      {"and back into the page", key(VK_TAB), "0:edit on 0"},
      {"shift+tab goes back to the tabs", key(VK_TAB, FSHIFT), "tabs on 0"},
      {"ctrl+tab on the tabs changes the page and keeps the focus there", key(VK_TAB, FCONTROL), "tabs on 1"},
      {"ctrl+tab wraps to the first page", key(VK_TAB, FCONTROL), "tabs on 0"},
      {"right on the tabs goes to the next page", key(VK_RIGHT), "tabs on 1"},
      {"right on the last tab stays there", key(VK_RIGHT), "tabs on 1"},
      {"left goes back", key(VK_LEFT), "tabs on 0"},
      {"shift+tab from the tabs reaches Cancel", key(VK_TAB, FSHIFT), "Cancel on 0"},
      {"", key(VK_TAB, FSHIFT), "OK on 0"},
      {"shift+tab from OK goes back into the page", key(VK_TAB, FSHIFT), "0:keep on 0"},
      {"ctrl+tab in the page shows the next page and focuses its first control", key(VK_TAB, FCONTROL),
       "1:edit on 1"},
      {"ctrl+shift+tab goes back", key(VK_TAB, FCONTROL | FSHIFT), "0:edit on 0"},
      {"ctrl+shift+tab wraps to the last page", key(VK_TAB, FCONTROL | FSHIFT), "1:edit on 1"},
      {"ctrl+page down wraps to the first", key(VK_NEXT, FCONTROL), "0:edit on 0"},
      {"ctrl+page up wraps to the last", key(VK_PRIOR, FCONTROL), "1:edit on 1"},
      {"alt+K reaches the page's box", key('K', FALT), "1:keep on 1"},
      {"a refused value keeps ctrl+tab from changing the page", Type(second, "42"), "1:keep on 1"},
      {"", key(VK_TAB, FCONTROL), "1:edit on 1"},
      {"a good value lets it go", Type(second, "5"), "1:edit on 1"},
      {"", key(VK_TAB, FCONTROL), "0:edit on 0"},
      {"a click on a tab shows its page and gives the tabs the focus", ChooseTab(1), "tabs on 1"},
      {"", key(VK_TAB), "1:edit on 1"},
      {"", key(VK_TAB, FCONTROL), "0:edit on 0"},
      {"a change offers Apply", [this](CPropertySheet&) { first.SetModified(); }, "0:edit on 0"},
      {"alt+A reaches the sheet's Apply from inside the page", key('A', FALT), "0:edit on 0"},
  };
  std::vector<std::function<void(CPropertySheet&)>> script;
  std::vector<std::string> seen;
  // Each action is followed by a probe, so seen[i] records the state after steps[i].
  for (const Step& step : steps) {
    script.push_back(step.act);
    script.push_back([&seen](CPropertySheet& sheet) { seen.push_back(FocusAndPage(sheet)); });
  }
  bool kept = false;
  // The box is read on the second page while the sheet is still open.
  script.push_back([&kept, this](CPropertySheet&) { kept = ::ui::IsDlgButtonChecked(second.m_hWnd, kKeepBox) == BST_CHECKED; });
  script.push_back(Press(IDCANCEL));
  EXPECT_EQ(Run(script), IDCANCEL);
  ASSERT_EQ(seen.size(), std::size(steps));
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], steps[i].after) << i << ": " << steps[i].what;
  EXPECT_TRUE(kept);  // the box's mnemonic clicked it
  EXPECT_EQ(notices.size(), 1u);  // the refused value was told
  // Apply asked the shown page for its values and every made page applied.
  ASSERT_GE(log.size(), 5u);
  // Only the last five entries are fixed. Alt+A took page 0's values, then every made page
  // applied, and Cancel then reached both made pages.
  EXPECT_EQ(std::vector<std::string>(log.end() - 5, log.end()),
            (std::vector<std::string>{"0 inactive", "0 ok 1", "1 ok 5", "0 cancel", "1 cancel"}));
}

TEST_F(PropertySheetTest, EnterInAPagesFieldPressesOkEvenWhenThePageNamesADefaultButtonOfItsOwn) {
  // A default push button in the page's template: Enter still belongs to the sheet.
  ::ui::DialogTemplate page;
  page.style = WS_CHILD;
  page.cx = 150, page.cy = 60;
  page.caption = "First";
  // This replaces the first page's template for this test only, because SetUp registers it again
  // before each test.
  page.items = {{"Edit", "", kValueEdit, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 7, 7, 60, 12},
                {"Button", "Own", 77, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 7, 24, 50, 14}};
  ::ui::RegisterDialogResource(kFirstPage, page);
  EXPECT_EQ(Run({[&](CPropertySheet&) {
                   first.SetDlgItemText(kValueEdit, "3");
                   ::ui::PostKeyPress(VK_RETURN);
                 }}),
            IDOK);
  // A value of 3 shows that the page's values were taken when Enter pressed the sheet's OK.
  EXPECT_EQ(first.value, 3);
}

}  // namespace
}  // namespace afx::test
