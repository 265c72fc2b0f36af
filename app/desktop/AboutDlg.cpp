/*
 * Fills the About box from the application object once the dialog exists, after its pictures are
 * loaded. Any field for which the application gives an empty text, or which the template lacks,
 * keeps the template's text, and a version is shown after the word "Version".
 */
#include "app/desktop/AboutDlg.h"

#include <string>

#include "app/resources/AppResources.h"
#include "app/desktop/DialogPictures.h"
#include "app/BrivenApp.h"
#include "platform/sys/Format.h"

// The framework's message-map macros name its types unqualified.
using namespace afx;

CAboutDlg::CAboutDlg(const CBrivenApp* app, afx::CWnd* parent)
    : afx::CDialog(app::kAboutDialog, parent), m_pApp(app) {
  app::RegisterResources();
}

void CAboutDlg::SetFieldWhenGiven(int id, const std::string& text) {
  if (text.empty() || GetDlgItem(id) == nullptr) return;
  SetDlgItemText(id, text);
}

afx::BOOL CAboutDlg::OnInitDialog() {
  afx::CDialog::OnInitDialog();
  app::LoadDialogPictures(m_hWnd);
  // Without an application only the template and its pictures are shown; returning TRUE lets the
  // framework set the default focus.
  if (m_pApp == nullptr) return TRUE;
  SetFieldWhenGiven(app::kAboutProductName, m_pApp->GetProductName());
  // Tested here as well, since the formatted text is never empty and would otherwise show
  // "Version" with nothing after it.
  if (!m_pApp->GetProductVersion().empty())
    SetFieldWhenGiven(app::kAboutVersion, sys::Format("Version %s", m_pApp->GetProductVersion().c_str()));
  SetFieldWhenGiven(app::kAboutCopyright, m_pApp->GetCopyright());
  SetFieldWhenGiven(app::kAboutUserName, m_pApp->GetInstallationUserName());
  SetFieldWhenGiven(app::kAboutCompany, m_pApp->GetInstallationCompany());
  return TRUE;
}
