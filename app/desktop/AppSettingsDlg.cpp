/*
 * Edits four program switches and the conversion log folder: LoadFrom copies a DocumentSettings
 * into the int members, DoDataExchange moves them between members and controls, and StoreInto
 * copies them back. The folder field and its chooser button are enabled only while the log box is
 * checked. OnOK validates or completes the folder text before the exchange, so the member takes
 * what the field shows when the dialog closes.
 */
#include "app/desktop/AppSettingsDlg.h"

#include "app/desktop/SettingsDlgIds.h"
#include "core/conversion/DocumentSettings.h"
#include "platform/afx/DataExchange.h"
#include "platform/ui/FileChooser.h"

// The message-map macros name the framework's types unqualified.
using namespace afx;

using namespace app::appsettings;

namespace {
constexpr int kFolderMaxChars = 255;
}

BEGIN_MESSAGE_MAP(CAppSettingsDlg, CSettingsDlgBase)
  ON_BN_CLICKED(kConversionLog, OnConversionLogClicked)
  ON_BN_CLICKED(kLogFolderChooser, OnChooseFolder)
END_MESSAGE_MAP()

CAppSettingsDlg::CAppSettingsDlg(afx::CWnd* parent) : CSettingsDlgBase(app::kAppSettingsDialog, parent) {}

void CAppSettingsDlg::LoadFrom(const DocumentSettings& s) {
  m_bSaveSettings = s.save_settings;
  m_bOverwritePrompt = s.overwrite_prompt;
  m_bDismissProgress = s.dismiss_progress;
  m_bConversionLog = s.conversion_log;
  m_strLogFolder = s.conversion_log_folder;
}

void CAppSettingsDlg::StoreInto(DocumentSettings& s) const {
  s.save_settings = m_bSaveSettings;
  s.overwrite_prompt = m_bOverwritePrompt;
  s.dismiss_progress = m_bDismissProgress;
  s.conversion_log = m_bConversionLog;
  s.conversion_log_folder = m_strLogFolder;
}

afx::BOOL CAppSettingsDlg::OnInitDialog() {
  CSettingsDlgBase::OnInitDialog();
  LimitEditText(kLogFolderEdit, kFolderMaxChars);
  // Called once at start so that the folder controls match the loaded check box before the user
  // touches anything.
  OnConversionLogClicked();
  return TRUE;
}

void CAppSettingsDlg::DoDataExchange(afx::CDataExchange* dx) {
  afx::DDX_Check(dx, kSaveSettings, m_bSaveSettings);
  afx::DDX_Check(dx, kOverwritePrompt, m_bOverwritePrompt);
  afx::DDX_Check(dx, kDismissProgress, m_bDismissProgress);
  afx::DDX_Check(dx, kConversionLog, m_bConversionLog);
  afx::DDX_Text(dx, kLogFolderEdit, m_strLogFolder);
}

void CAppSettingsDlg::OnConversionLogClicked() {
  const bool logging = IsChecked(kConversionLog);
  EnableControl(kLogFolderEdit, logging);
  EnableControl(kLogFolderChooser, logging);
}

void CAppSettingsDlg::OnChooseFolder() {
  std::string chosen;
  if (ui::ChooseFolder({m_hWnd, "Select Conversion Log File Path:", GetDlgItemText(kLogFolderEdit)}, chosen))
    SetDlgItemText(kLogFolderEdit, chosen);
}

void CAppSettingsDlg::OnOK() {
  std::string folder = GetDlgItemText(kLogFolderEdit);
  // The folder is validated only when logs will be written into it; a refusal keeps the dialog
  // open on the folder field.
  if (IsChecked(kConversionLog)) {
    if (!ValidateSettingsFolder(folder)) {
      Refuse("The Conversion Log File directory is invalid or does not exist.", kLogFolderEdit);
      return;
    }
  } else if (!folder.empty() && folder.back() != '/') {
    // The stored folder always ends with its separator, also when unused.
    folder += '/';
  }
  // Put back into the field before UpdateData, so m_strLogFolder takes the completed text: with
  // logging off, "/tmp/logs" is stored as "/tmp/logs/".
  SetDlgItemText(kLogFolderEdit, folder);
  // A failed exchange leaves the dialog open.
  if (!UpdateData(TRUE)) return;
  EndDialog(afx::IDOK);
}
