/*
 * Runs the file-naming dialog over two pages that share one set of controls. m_namings and m_given
 * hold each page's values. ShowPage loads a page into the controls, and ValidateAndStorePage reads
 * them back. The page combo switches pages only after the page being left passes its check, and OK
 * checks the current page the same way. The increment edit's key filter follows the chosen
 * increment type.
 */
#include "app/desktop/FileNamingDlg.h"

#include <cerrno>
#include <cstdlib>

#include "app/desktop/SettingsDlgIds.h"
#include "platform/sys/Format.h"
#include "platform/ui/ControlMessages.h"

// The message-map macros name the framework's types unqualified.
using namespace afx;

using namespace app::naming;

namespace {

constexpr int kPageCount = 2;
constexpr long kIncrementLimit = 1000;  // numeric increments run 0 to 999

// The index in this array is the mode number stored in m_nMode.
constexpr int kModeRadios[] = {kUserDefined, kFileTitles, kAutoIncrement};  // in mode order

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

BEGIN_MESSAGE_MAP(CFileNamingDlg, CSettingsDlgBase)
  ON_BN_CLICKED(kUserDefined, ApplyEnabling)
  ON_BN_CLICKED(kFileTitles, ApplyEnabling)
  ON_BN_CLICKED(kAutoIncrement, ApplyEnabling)
  ON_CONTROL(::ui::CBN_SELCHANGE, kPageCombo, OnPageChange)
  ON_CONTROL(::ui::CBN_SELCHANGE, kIncrementTypeCombo, OnIncrementTypeChange)
END_MESSAGE_MAP()

CFileNamingDlg::CFileNamingDlg(afx::CWnd* parent) : CSettingsDlgBase(app::kFileNamingDialog, parent) {}

bool CFileNamingDlg::SetNaming(const CFileNaming& naming, int index) {
  if (index < 0 || index >= kPageCount) return false;
  m_namings[index] = naming;
  // Only a given page fills its controls; an ungiven page shows empty fields and no mode.
  m_given[index] = true;
  return true;
}

bool CFileNamingDlg::GetNaming(CFileNaming& naming, int index) const {
  if (index < 0 || index >= kPageCount) return false;
  naming = m_namings[index];
  return true;
}

afx::BOOL CFileNamingDlg::OnInitDialog() {
  CSettingsDlgBase::OnInitDialog();
  m_incrementEdit.m_filter.upper_case = true;
  m_incrementEdit.SubclassDlgItem(kIncrementEdit, this);
  // A page number out of range falls back to the instrument page.
  if (m_nPage < 0 || m_nPage >= kPageCount) m_nPage = kInstrumentPage;
  SetComboSelection(kPageCombo, m_nPage);
  ShowPage(m_nPage);
  return TRUE;
}

void CFileNamingDlg::ShowPage(int page) {
  const bool given = m_given[page];
  const CFileNaming& naming = m_namings[page];
  SetDlgItemText(kBaseEdit, given ? naming.m_strBase : "");
  SetDlgItemText(kIncrementEdit, given ? naming.m_strIncrement : "");
  SetDlgItemText(kExtensionEdit, given ? naming.m_strExtension : "");
  const int type = given ? naming.m_nIncrementType : -1;
  // Only types 0 and 1 select an item; any other value, or an ungiven page, leaves the combo
  // empty.
  SetComboSelection(kIncrementTypeCombo, type == 0 || type == 1 ? type : -1);
  for (int mode = 0; mode < 3; ++mode) SetChecked(kModeRadios[mode], given && naming.m_nMode == mode);
  SetIncrementFilter(type);
  ApplyEnabling();
}

void CFileNamingDlg::SetIncrementFilter(int type) {
  m_incrementEdit.m_filter.letters_only = type == CFileNaming::kIncrementAlphabetic;
  m_incrementEdit.m_filter.digits_only = type == CFileNaming::kIncrementNumeric;
}

void CFileNamingDlg::ApplyEnabling() const {
  const bool increment = IsChecked(kAutoIncrement);
  // The base, increment and increment type can be edited only in auto-increment mode; the
  // extension edit stays enabled.
  for (int id : {kBaseEdit, kIncrementEdit, kIncrementTypeCombo}) EnableControl(id, increment);
}

void CFileNamingDlg::OnIncrementTypeChange() {
  const int type = ComboSelection(kIncrementTypeCombo);
  SetIncrementFilter(type);
  // Choosing a type resets the increment to its starting value, which the new filter accepts.
  if (type == CFileNaming::kIncrementAlphabetic) SetDlgItemText(kIncrementEdit, "A");
  if (type == CFileNaming::kIncrementNumeric) SetDlgItemText(kIncrementEdit, "0");
}

void CFileNamingDlg::OnPageChange() {
  const int chosen = ComboSelection(kPageCombo);
  // Choosing the page already shown, or clearing the selection, changes nothing.
  if (chosen == m_nPage || chosen < 0) return;
  // A refusal keeps the user on the page being left.
  if (!ValidateAndStorePage(m_nPage)) return;
  m_nPage = chosen;
  ShowPage(m_nPage);
}

bool CFileNamingDlg::ValidateAndStorePage(int page) {
  const auto refuse = [&](const char* text, int control) {
    SetComboSelection(kPageCombo, page);
    return Refuse(text, control);
  };
  int mode = -1;
  // When several radios are checked, the last one wins; with none checked, the page is refused.
  for (int candidate = 0; candidate < 3; ++candidate)
    if (IsChecked(kModeRadios[candidate])) mode = candidate;
  if (mode < 0) return refuse("Please specify a File Naming Convention.", kUserDefined);
  const bool incrementing = mode == CFileNaming::kModeAutoIncrement;
  std::string increment = GetDlgItemText(kIncrementEdit);
  int type = ComboSelection(kIncrementTypeCombo);
  if (type == CFileNaming::kIncrementAlphabetic) {
    if (increment.size() != 1 || !IsLetter(increment[0])) {
      // Outside auto-increment mode, a bad increment is not refused but replaced by the type's
      // starting value.
      if (incrementing) return refuse("Please specify a single character increment value.", kIncrementEdit);
      increment = "A";
    }
    // The stepping counts in capitals; a pasted small letter joins them.
    if (increment[0] >= 'a') increment[0] = static_cast<char>(increment[0] - 'a' + 'A');
  } else if (type == CFileNaming::kIncrementNumeric) {
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(increment.c_str(), &end, 10);
    // Empty or non-numeric text, overflow, negatives and values of 1000 or more are rejected. Text
    // after the leading digits is ignored, so "007x" is stored as "7".
    if (end == increment.c_str() || errno == ERANGE || value < 0 || value >= kIncrementLimit) {
      if (incrementing) return refuse("Please specify an increment value from 0 to 999.", kIncrementEdit);
      increment = "0";
    } else {
      increment = sys::Format("%ld", value);
    }
  } else {
    // With no type, auto-increment is refused; any other mode stores an alphabetic increment
    // starting at "A".
    if (incrementing) return refuse("Please specify an Increment type.", kIncrementTypeCombo);
    type = CFileNaming::kIncrementAlphabetic;
    increment = "A";
  }
  CFileNaming& naming = m_namings[page];
  naming.m_nMode = mode;
  naming.m_strBase = GetDlgItemText(kBaseEdit);
  naming.m_strIncrement = increment;
  naming.m_strExtension = GetDlgItemText(kExtensionEdit);
  naming.m_nIncrementType = type;
  m_given[page] = true;
  // After OK, m_nPage is the page the combo shows, which the caller reads as the page shown last.
  const int selected = ComboSelection(kPageCombo);
  if (selected >= 0) m_nPage = selected;
  return true;
}

void CFileNamingDlg::OnOK() {
  // Only a page that passes closes the dialog. The other page was checked when it was left, or it
  // keeps the values given before.
  if (!ValidateAndStorePage(m_nPage)) return;
  EndDialog(afx::IDOK);
}
