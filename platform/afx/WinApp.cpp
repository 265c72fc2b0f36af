/*
 * Runs the single application object: its constructor registers it, and AfxWinMain fills in its
 * arguments, executable name, title and help path, then calls InitApplication, InitInstance and
 * Run. If either init call fails, it calls ExitInstance instead of Run. Profile reads and writes
 * go through the process-wide sys::AppProfile, which SetRegistryKey replaces with one made by the
 * profile factory. The recent-file list is loaded from and saved to its own profile section.
 * Document commands go to the registered templates, and only the first one handles New and Open.
 */
#include "platform/afx/WinApp.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/afx/DocTemplate.h"
#include "platform/afx/Document.h"
#include "platform/afx/Wnd.h"
#include "platform/sys/Format.h"
#include "platform/sys/RegistryProfile.h"
#include "platform/ui/FileChooser.h"

namespace afx {

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {

// Holds the last CWinApp constructed. Its destructor clears it only if it is still that object.
CWinApp* the_app = nullptr;

CWinApp::ProfileFactory& Factory() {
  // The default factory makes a RegistryProfile per company and application. SetProfileFactory
  // replaces it for any later SetRegistryKey.
  static CWinApp::ProfileFactory factory = [](const std::string& company, const std::string& application) {
    return std::unique_ptr<sys::Profile>(std::make_unique<sys::RegistryProfile>(company, application));
  };
  return factory;
}

constexpr const char* kRecentFileSection = "Recent File List";

std::string ProgramPath() {
  char path[4096];
  // readlink writes no terminator, so the string is built from the returned length. On -1 or 0 the
  // result is empty.
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

std::string ProgramFolder() {
  const std::string full = ProgramPath();
  const std::size_t slash = full.rfind('/');
  // The trailing slash is kept, so "/opt/app/bin/tool" gives "/opt/app/bin/". A path without a
  // slash gives an empty string.
  return slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
}

std::string ExeName(const char* argv0) {
  std::string name = argv0 ? argv0 : "";
  // Both separators are stripped: "dir/app" and "C:\\x\\app.exe" give "app" and "app.exe".
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  return name;
}

}  // namespace

CWinApp::CWinApp(const char* app_name) {
  if (app_name) m_pszAppName = app_name;
  the_app = this;
}

CWinApp::~CWinApp() {
  m_templates.clear();
  // The global profile is cleared only if it is still this app's own, so it is never left pointing
  // at the object destroyed here.
  if (m_profile && &sys::AppProfile() == m_profile.get()) sys::SetAppProfile(nullptr);
  if (the_app == this) the_app = nullptr;
}

CWinApp* AfxGetApp() { return the_app; }

CWnd* AfxGetMainWnd() { return the_app ? the_app->GetMainWnd() : nullptr; }

void AfxEnableControlContainer() {}

BOOL AfxGetModuleShortFileName(std::string& path) {
  path = ProgramPath();
  return path.empty() ? FALSE : TRUE;
}

BOOL Enable3dControls() { return TRUE; }

void CWinApp::SetProfileFactory(ProfileFactory factory) { Factory() = std::move(factory); }

void CWinApp::SetRegistryKey(const std::string& company) {
  m_pszRegistryKey = company;
  m_pszProfileName = m_pszAppName;
  // The names are stored even when there is no factory or it returns null. In that case the global
  // profile stays as it was.
  std::unique_ptr<sys::Profile> profile = Factory() ? Factory()(company, m_pszProfileName) : nullptr;
  if (!profile) return;
  // Moving the unique_ptr does not move the object, so the pointer just registered stays valid.
  sys::SetAppProfile(profile.get());
  m_profile = std::move(profile);
}

UINT CWinApp::GetProfileInt(const std::string& section, const std::string& entry, int default_value) {
  return static_cast<UINT>(sys::AppProfile().GetInt(section, entry, default_value));
}

std::string CWinApp::GetProfileString(const std::string& section, const std::string& entry,
                                      const std::string& default_value) {
  return sys::AppProfile().GetString(section, entry, default_value);
}

BOOL CWinApp::GetProfileBinary(const std::string& section, const std::string& entry, std::vector<unsigned char>& data) {
  return sys::AppProfile().GetBinary(section, entry, data) ? TRUE : FALSE;
}

BOOL CWinApp::WriteProfileInt(const std::string& section, const std::string& entry, int value) {
  return sys::AppProfile().WriteInt(section, entry, value) ? TRUE : FALSE;
}

BOOL CWinApp::WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) {
  return sys::AppProfile().WriteString(section, entry, value) ? TRUE : FALSE;
}

BOOL CWinApp::WriteProfileBinary(const std::string& section, const std::string& entry,
                                 const std::vector<unsigned char>& data) {
  return sys::AppProfile().WriteBinary(section, entry, data) ? TRUE : FALSE;
}

void CWinApp::LoadStdProfileSettings(UINT max_files) {
  m_nMaxRecentFiles = max_files;
  m_recentFiles.clear();
  // Reads keys File1 to FileN; empty entries are skipped, so the list closes up the gaps.
  for (UINT i = 1; i <= max_files; ++i) {
    const std::string path = GetProfileString(kRecentFileSection, sys::Format("File%u", i));
    if (!path.empty()) m_recentFiles.push_back(path);
  }
}

void CWinApp::AddToRecentFileList(const std::string& path) {
  if (!m_nMaxRecentFiles || path.empty()) return;
  // Any copy of the path is removed, it goes to the front, and the list is cut to the limit. With
  // limit 4 and [a,b,c,d], adding c gives [c,a,b,d] and adding e gives [e,c,a,b].
  std::erase(m_recentFiles, path);
  m_recentFiles.insert(m_recentFiles.begin(), path);
  if (m_recentFiles.size() > m_nMaxRecentFiles) m_recentFiles.resize(m_nMaxRecentFiles);
}

void CWinApp::SaveStdProfileSettings() {
  for (UINT i = 1; i <= m_nMaxRecentFiles; ++i) {
    const std::string key = sys::Format("File%u", i);
    // Keys past the list's length are not written, so whatever they held is left as it was.
    if (i <= m_recentFiles.size()) WriteProfileString(kRecentFileSection, key, m_recentFiles[i - 1]);
  }
}

int CWinApp::ExitInstance() {
  SaveStdProfileSettings();
  return CWinThread::ExitInstance();
}

void CWinApp::AddDocTemplate(CDocTemplate* doc_template) {
  if (doc_template) m_templates.emplace_back(doc_template);
}

CDocTemplate* CWinApp::GetDocTemplate(std::size_t index) const {
  return index < m_templates.size() ? m_templates[index].get() : nullptr;
}

CDocument* CWinApp::OpenDocumentFile(const char* path) {
  if (m_templates.empty()) return nullptr;
  // A null path makes a new document and adds nothing to the recent-file list.
  CDocument* document = m_templates.front()->OpenDocumentFile(path);
  if (document && path) AddToRecentFileList(path);
  return document;
}

void CWinApp::CloseAllDocuments(BOOL end_session) {
  for (const auto& doc_template : m_templates) doc_template->CloseAllDocuments(end_session);
}

BOOL CWinApp::SaveAllModified() {
  for (const auto& doc_template : m_templates)
    if (!doc_template->SaveAllModified()) return FALSE;
  return TRUE;
}

void CWinApp::OnFileNew() {
  if (!m_templates.empty()) m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
  std::string path;
  if (DoPromptFileName(path)) OpenDocumentFile(path.c_str());
}

void CWinApp::OnAppExit() {
  // WM_CLOSE lets the main window run its own close path.
  if (m_pMainWnd && m_pMainWnd->m_hWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::WinHelp(UINT_PTR, UINT) {}

BOOL CWinApp::DoPromptFileName(std::string& path) {
  ::ui::FileChoice choice;
  choice.owner = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
  choice.title = "Open";
  // Each template's own kind of file first, then any file.
  for (const auto& doc_template : m_templates) {
    std::string name, extension;
    if (doc_template->GetDocString(name, CDocTemplate::filterName) &&
        doc_template->GetDocString(extension, CDocTemplate::filterExt))
      choice.wildcard += name + "|*" + extension + "|";
  }
  // The filter pairs a name with a pattern, e.g. "Text Files|*.txt|All Files (*.*)|*|".
  choice.wildcard += "All Files (*.*)|*|";
  std::string chosen;
  // On a cancelled or empty choice, `path` is left unchanged.
  if (!::ui::ChooseFile(choice, chosen) || chosen.empty()) return FALSE;
  path = chosen;
  return TRUE;
}

int AfxWinMain(int argc, char** argv) {
  CWinApp* app = AfxGetApp();
  if (!app) {
    std::fputs("no application object\n", stderr);
    return 1;
  }
  app->m_args.assign(argv, argv + argc);
  app->m_pszExeName = ExeName(argc > 0 ? argv[0] : nullptr);
  // The title comes from the constructor, else the AFX_IDS_APP_TITLE string, else the executable's
  // name.
  if (app->m_pszAppName.empty() && !::ui::LoadStringResource(AFX_IDS_APP_TITLE, app->m_pszAppName))
    app->m_pszAppName = app->m_pszExeName;
  // The default help file is the program's folder plus the executable's name and ".hlp".
  if (app->m_pszHelpFilePath.empty()) app->m_pszHelpFilePath = ProgramFolder() + app->m_pszExeName + ".hlp";
  // InitInstance is not called if InitApplication fails. ExitInstance's result becomes the exit
  // code, and ExitInstance also saves the recent-file list.
  if (!app->InitApplication() || !app->InitInstance()) {
    if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd) app->m_pMainWnd->DestroyWindow();
    return app->ExitInstance();
  }
  return app->Run();
}

}  // namespace afx
