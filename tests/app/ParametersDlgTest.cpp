// The parameters dialog: what OK refuses and where the focus goes, the
// enabling rules as a table, the delimiter and number round trip, and the
// digits-only number edits.
#include <functional>

#include "app/desktop/ParametersDlg.h"
#include "app/desktop/SettingsDlgIds.h"
#include "core/conversion/BrivenParameters.h"
#include "tests/app/SettingsDialogFixture.h"

namespace {

using namespace app::parameters;
using settingstest::SettingsDialogFixture;

// Fixture on the settings-dialog harness holding one dialog per test; tests that need several
// dialogs in a loop build their own local CParametersDlg instead.
class ParametersDlgTest : public SettingsDialogFixture {
 protected:
  // The dialog opened on `parameters`, with every number edit empty.
  void OpenOn(const CBrivenParameters& parameters, bool header = false) {
    // LoadFrom runs before Open, so the values are already in place when the window is created;
    // AnEmptySubsamplingRate... reads them back from the edits straight after opening.
    dialog.LoadFrom(parameters, header);
    Open(dialog, app::kParametersDialog);
  }
  CParametersDlg dialog;
};

// One row of the refusal table: a label for the trace, the edit that makes the input invalid, the
// exact notice text expected, and the control id that must hold the focus afterwards.
struct Refusal {
  const char* what;
  std::function<void(CParametersDlg&)> change;
  const char* message;
  int focus;
};

// Each row must be refused by OK with exactly one notice, and the focus must land on the control
// named in the row. Limit, width and subsampling accept 1..32767, so 0 and 32768 sit just outside
// that range. Precision accepts 0, so it is tried only above the top.
TEST_F(ParametersDlgTest, EachRefusedValueIsToldAndKeepsTheDialogOpenOnItsControl) {
  const char* kInteger = "Please enter an integer between 1 and 32767.";
  // Builds a row's change that puts a value into one control. The inner lambda captures id and
  // value by copy, so each change stays valid after text returns.
  const auto text = [](int id, const char* value) { return [=](CParametersDlg& d) { d.SetDlgItemText(id, value); }; };
  const Refusal cases[] = {
      {"typed delimiter empty", [](CParametersDlg& d) { Click(d, kSpecifyRadio); }, "Please specify an output field delimiter.", kDelimiterEdit},
      {"no delimiter chosen", [](CParametersDlg& d) { ui::SendDlgItemMessage(d.m_hWnd, kDelimiterCombo, ui::CB_SETCURSEL, static_cast<ui::WPARAM>(-1), 0); }, "Please select an output field delimiter.", kDelimiterCombo},
      {"limit 0", text(kLimitEdit, "0"), kInteger, kLimitEdit},
      {"limit 40000", text(kLimitEdit, "40000"), kInteger, kLimitEdit},
      {"limit 32768", text(kLimitEdit, "32768"), kInteger, kLimitEdit},
      {"width 0", text(kWidthEdit, "0"), kInteger, kWidthEdit},
      {"subsampling 0", text(kSubsamplingEdit, "0"), kInteger, kSubsamplingEdit},
      {"pasted letters", text(kWidthEdit, "12a"), kInteger, kWidthEdit},
      {"precision 40000", text(kPrecisionEdit, "40000"), "Please enter an integer between 0 and 32767.", kPrecisionEdit},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh dialog on default parameters, so one case's edits or refusal
    // cannot carry into the next.
    CParametersDlg d;
    d.LoadFrom(CBrivenParameters{}, false);
    Open(d, app::kParametersDialog);
    // Drops anything shown while opening, so the assertion below sees only what OK produced.
    notices.clear();
    c.change(d);
    // The focus is moved to an unrelated control first, so the focus check proves that OK moved it
    // to the offending control.
    ui::SetFocus(ui::GetDlgItem(d.m_hWnd, kExtraHeading));
    Press(d, ui::IDOK);
    EXPECT_TRUE(StillOpen(d));
    // ASSERT rather than EXPECT, so a wrong or missing notice stops this case before the icon and
    // focus checks read stale data.
    ASSERT_EQ(notices, std::vector<std::string>{c.message});
    EXPECT_EQ(icons.back(), sys::NoticeIcon::exclamation);
    EXPECT_EQ(FocusId(d), c.focus);
    // Needed because a refused OK leaves the window open.
    d.DestroyWindow();
  }
}

TEST_F(ParametersDlgTest, AnEmptySubsamplingRateIsEveryFrameAndPrecisionZeroIsKept) {
  CBrivenParameters parameters;
  parameters.m_nProcessDepth = 5;
  parameters.m_format.m_nPrecision = 3;
  OpenOn(parameters);
  EXPECT_EQ(dialog.GetDlgItemText(kSubsamplingEdit), "5");
  EXPECT_EQ(dialog.GetDlgItemText(kPrecisionEdit), "3");
  // An empty subsampling edit is accepted and stores 1, whereas "0" is refused in the table above.
  // Precision 0 is inside its own range of 0..32767.
  dialog.SetDlgItemText(kSubsamplingEdit, "");
  dialog.SetDlgItemText(kPrecisionEdit, "0");
  Press(dialog, ui::IDOK);
  ASSERT_FALSE(StillOpen(dialog));
  EXPECT_TRUE(notices.empty());
  dialog.StoreInto(parameters);
  EXPECT_EQ(parameters.m_nProcessDepth, 1);
  EXPECT_EQ(parameters.m_format.m_nPrecision, 0);
  // Limit and width were left empty, so both store -1.
  EXPECT_EQ(parameters.m_nProcessLimit, -1);
  EXPECT_EQ(parameters.m_format.m_nWidth, -1);
}

TEST_F(ParametersDlgTest, TheDelimiterChoiceRoundTrips) {
  struct Case {
    const char* stored;
    bool typed;
    int index;
    const char* shown;
  };
  // Rows are the stored delimiter, whether Specify should be chosen, the expected combo index, and
  // the edit text. Empty and tab both show as combo item 0, a space shows as item 1, and any other
  // string is typed into the edit, even two characters such as ";;".
  const Case cases[] = {{"", false, 0, ""}, {"\t", false, 0, ""}, {" ", false, 1, ""}, {",", true, 0, ","}, {";;", true, 0, ";;"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    CBrivenParameters parameters;
    parameters.m_strDelimiter = c.stored;
    CParametersDlg d;
    d.LoadFrom(parameters, false);
    Open(d, app::kParametersDialog);
    EXPECT_EQ(Checked(d, kSpecifyRadio), c.typed);
    EXPECT_EQ(Checked(d, kSelectRadio), !c.typed);
    EXPECT_EQ(Enabled(d, kDelimiterEdit), c.typed);
    EXPECT_EQ(Enabled(d, kDelimiterCombo), !c.typed);
    EXPECT_EQ(d.GetDlgItemText(kDelimiterEdit), c.shown);
    // The combo index is checked only in Select mode, since the typed rows leave it unspecified.
    if (!c.typed) {
      EXPECT_EQ(Selection(d, kDelimiterCombo), c.index);
    }
    Press(d, ui::IDOK);
    ASSERT_FALSE(StillOpen(d));
    CBrivenParameters back;
    d.StoreInto(back);
    // An empty stored delimiter comes back as a tab; every other row round-trips exactly.
    EXPECT_EQ(back.m_strDelimiter, std::string(c.stored).empty() ? "\t" : c.stored);
    d.DestroyWindow();
  }
  // Choosing "Specify" and typing a comma makes the comma the delimiter.
  OpenOn(CBrivenParameters{});
  // Clicking Specify must uncheck Select and enable the edit, so the two radios act as a pair.
  Click(dialog, kSpecifyRadio);
  EXPECT_FALSE(Checked(dialog, kSelectRadio));
  EXPECT_TRUE(Enabled(dialog, kDelimiterEdit));
  dialog.SetDlgItemText(kDelimiterEdit, ",");
  Press(dialog, ui::IDOK);
  CBrivenParameters back;
  dialog.StoreInto(back);
  EXPECT_EQ(back.m_strDelimiter, ",");
}

TEST_F(ParametersDlgTest, EnablingRules) {
  struct Case {
    bool header, physical, process, suppress;
    // Four inputs followed by the expected state of five controls. Read from the table: immersion
    // needs physical values; hexadecimal needs neither physical values nor suppressed strings;
    // format tags need processed tags without suppression; and header turns all three off. For
    // example, {false, false, true, true} gives format tags off and hexadecimal off.
    bool immersion, hexadecimal, format_tags, physical_enabled, limit_enabled;
  };
  // header physical process suppress | immersion hex format | physical limit
  const Case cases[] = {
      {false, false, false, false, false, true, false, true, true},
      {false, true, false, false, true, false, false, true, true},
      {false, false, true, false, false, true, true, true, true},
      {false, false, true, true, false, false, false, true, true},
      {false, true, true, true, true, false, false, true, true},
      {false, false, false, true, false, false, false, true, true},
      {true, true, true, false, false, false, false, false, false},
      {true, false, false, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    // The booleans print as digits, so the trace reads like "0011".
    SCOPED_TRACE(::testing::Message() << c.header << c.physical << c.process << c.suppress);
    // Field order is header, physical, process, suppress, matching the table's first four columns.
    const CParametersDlg::Choices choices{c.header, c.physical, c.process, c.suppress};
    EXPECT_EQ(CParametersDlg::IsControlEnabled(kImmersion, choices), c.immersion);
    EXPECT_EQ(CParametersDlg::IsControlEnabled(kHexadecimal, choices), c.hexadecimal);
    EXPECT_EQ(CParametersDlg::IsControlEnabled(kFormatTimeTags, choices), c.format_tags);
    EXPECT_EQ(CParametersDlg::IsControlEnabled(kPhysicalValues, choices), c.physical_enabled);
    EXPECT_EQ(CParametersDlg::IsControlEnabled(kLimitEdit, choices), c.limit_enabled);
  }
  // Header conversion disables everything that belongs to an instrument,
  // and nothing else.
  const CParametersDlg::Choices header{true, false, true, false};
  // Process is chosen in these choices, yet its dependents are still off: header overrides every
  // instrument setting.
  for (int id : {kPhysicalValues, kImmersion, kProcessTimeTags, kFormatTimeTags, kFloatTypeCombo, kPrecisionEdit,
                 kErrorFrames, kSuppressStrings, kHexadecimal, kFrameCounter, kCheckSum, kLimitEdit, kSubsamplingEdit})
    EXPECT_FALSE(CParametersDlg::IsControlEnabled(id, header)) << id;
  // Heading, width and the delimiter radios stay usable under header conversion.
  for (int id : {kExtraHeading, kWidthEdit, kSelectRadio, kSpecifyRadio})
    EXPECT_TRUE(CParametersDlg::IsControlEnabled(id, header)) << id;
}

TEST_F(ParametersDlgTest, ClicksReapplyTheRulesInTheDialog) {
  OpenOn(CBrivenParameters{});
  // With default parameters the dialog matches the table's all-false row: immersion off,
  // hexadecimal on, format tags off.
  EXPECT_FALSE(Enabled(dialog, kImmersion));
  EXPECT_TRUE(Enabled(dialog, kHexadecimal));
  EXPECT_FALSE(Enabled(dialog, kFormatTimeTags));
  Click(dialog, kPhysicalValues);
  EXPECT_TRUE(Enabled(dialog, kImmersion));
  EXPECT_FALSE(Enabled(dialog, kHexadecimal));
  // The second click unchecks physical values again, so the process and suppress checks start from
  // the defaults.
  Click(dialog, kPhysicalValues);
  Click(dialog, kProcessTimeTags);
  EXPECT_TRUE(Enabled(dialog, kFormatTimeTags));
  EXPECT_TRUE(Enabled(dialog, kHexadecimal));
  Click(dialog, kSuppressStrings);
  EXPECT_FALSE(Enabled(dialog, kFormatTimeTags));
  EXPECT_FALSE(Enabled(dialog, kHexadecimal));
  dialog.DestroyWindow();

  // A separate dialog opened with header set shows that the rules are already applied at open, not
  // only on clicks.
  CParametersDlg header;
  header.LoadFrom(CBrivenParameters{}, true);
  Open(header, app::kParametersDialog);
  EXPECT_FALSE(Enabled(header, kPhysicalValues));
  EXPECT_FALSE(Enabled(header, kSubsamplingEdit));
  EXPECT_TRUE(Enabled(header, kExtraHeading));
  EXPECT_TRUE(Enabled(header, kWidthEdit));
}

TEST_F(ParametersDlgTest, NumberEditsTakeDigitsOnlyAndTheDelimiterAtMost255Characters) {
  OpenOn(CBrivenParameters{});
  const ui::HWND limit = ui::GetDlgItem(dialog.m_hWnd, kLimitEdit);
  // The characters '1', 'a', '-', '2', '.', ' ' and '3' are sent as keystrokes; only the digits
  // are kept, giving "123".
  for (char c : std::string("1a-2. 3")) ui::SendMessage(limit, ui::WM_CHAR, static_cast<ui::WPARAM>(c), 1);
  EXPECT_EQ(dialog.GetDlgItemText(kLimitEdit), "123");
  // Backspace (0x08) is let through the digit filter and removes the last digit.
  ui::SendMessage(limit, ui::WM_CHAR, 0x08, 1);
  EXPECT_EQ(dialog.GetDlgItemText(kLimitEdit), "12");
  // Specify is clicked so the delimiter edit is enabled and takes keys.
  Click(dialog, kSpecifyRadio);
  const ui::HWND typed = ui::GetDlgItem(dialog.m_hWnd, kDelimiterEdit);
  // 300 commas are typed, and the edit keeps only the first 255.
  for (int i = 0; i < 300; ++i) ui::SendMessage(typed, ui::WM_CHAR, ',', 1);
  EXPECT_EQ(dialog.GetDlgItemText(kDelimiterEdit).size(), 255u);
}

}  // namespace
