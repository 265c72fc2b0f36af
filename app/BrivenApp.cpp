// Start-up: identity, settings key, shell verb and the command line.
#include "app/BrivenApp.h"

#include <unistd.h>

#include "app/desktop/AboutDlg.h"
#include "app/resources/AppResources.h"
#include "app/cmdline/CommandLine.h"
#include "app/cmdline/DesktopHandOver.h"
#include "app/desktop/MainFrame.h"
#include "app/resources/ResourceRegistration.h"
#include "app/RunMode.h"
#include "app/desktop/SettingsCommands.h"
#include "core/conversion/BrivenDoc.h"
#include "fsutil/QVTFileSystem.h"
#include "fsutil/QVTRegistry.h"
#include "platform/afx/SingleDocTemplate.h"
#include "platform/sys/DisplayProbe.h"
#include "platform/sys/Format.h"
#include "platform/sys/Notify.h"
#include "platform/sys/Profile.h"
#include "platform/sys/Version.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Window.h"

// The framework's message-map macros name its types unqualified.
using namespace afx;

namespace {

// Company part of the settings key when the version block names no company (see InitInstance).
constexpr const char kDefaultCompany[] = "Harwendel";
constexpr const char kHelpFile[] = "Briven.chm";
constexpr const char kHeaderDefinition[] = "qelhdr1.tdf";
// The convert verb of raw files and, below, its command key, both made by RegisterConvertVerb.
constexpr const char kVerbKey[] = "RawFile\\shell\\convert";
constexpr const char kVerbCommandKey[] = "RawFile\\shell\\convert\\command";
// Length of the recent-files list; read only for starts other than an unattended conversion.
constexpr unsigned kRecentFiles = 4;

// Ends a folder with a slash so names can be appended: "/opt/b" gives "/opt/b/"; an empty folder
// gives "/".
std::string WithSeparator(std::string folder) {
  if (folder.empty()) return "/";
  if (folder.back() != '/') folder += '/';
  return folder;
}

// The running program's full path from the /proc/self/exe link; readlink writes no terminator, so
// one byte is kept free for it. Without the link the path is built from the program folder and
// "briven".
std::string ProgramPath() {
  const std::string folder = sys::GetProgramFolder();
  char buffer[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return folder + "/briven";
  buffer[n] = '\0';
  return buffer;
}

// What a file manager runs for the verb. It splits the command at blanks,
// so a program under a folder whose name holds one is named between quotes;
// the file is quoted always.
std::string ConvertVerbCommand() {
  const std::string program = ProgramPath();
  // %%1 reaches the shell as %1, where the file goes; a program path holding a blank or tab is
  // quoted too.
  if (program.find_first_of(" \t") == std::string::npos) return sys::Format("%s \"%%1\"", program.c_str());
  return sys::Format("\"%s\" \"%%1\"", program.c_str());
}

}  // namespace

BEGIN_MESSAGE_MAP(CBrivenApp, afx::CWinApp)
  ON_COMMAND(app::kCmdAppAbout, OnAppAbout)
  ON_COMMAND(app::kCmdFileNew, OnFileNew)
  ON_COMMAND(app::kCmdFileOpen, OnFileOpen)
END_MESSAGE_MAP()

CBrivenApp::CBrivenApp() {
  // Resources are registered first: the application name is loaded from them on the next line.
  app::RegisterResources();
  m_pszAppName = app::LoadAppString(app::kStringAppTitle);
}

CBrivenApp::~CBrivenApp() {
  // The view lets go of the progress window while the document still
  // exists; the document then goes with its template and writes its
  // settings while the profile still exists.
  if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr) m_pMainWnd->DestroyWindow();
  app::SetWindowlessRun(false);
}

// The first document of the only template, added in InitInstance; null without a template or when
// it is not a CBrivenDoc.
CBrivenDoc* CBrivenApp::GetDocument() const {
  afx::CDocTemplate* doc_template = GetDocTemplate(0);
  if (doc_template == nullptr) return nullptr;
  afx::POSITION position = doc_template->GetFirstDocPosition();
  return dynamic_cast<CBrivenDoc*>(doc_template->GetNextDoc(position));
}

CBrivenView* CBrivenApp::GetView() const {
  CBrivenDoc* doc = GetDocument();
  if (doc == nullptr) return nullptr;
  afx::POSITION position = doc->GetFirstViewPosition();
  return dynamic_cast<CBrivenView*>(doc->GetNextView(position));
}

CMainFrame* CBrivenApp::GetMainFrame() const { return dynamic_cast<CMainFrame*>(m_pMainWnd); }

// argv is kept for InitInstance, which classifies the start by its count; an empty argv leaves the
// executable name "briven".
bool CBrivenApp::Start(const std::vector<std::string>& argv) {
  m_args = argv;
  m_pszExeName = argv.empty() ? std::string("briven") : QVTFileSystem::GetFileName(argv.front());
  if (InitInstance()) return true;
  // Whatever start-up made goes before the program ends.
  if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr) m_pMainWnd->DestroyWindow();
  return false;
}

afx::BOOL CBrivenApp::InitInstance() {
  // Before the first setting is read: a damaged settings file is found by
  // the first read.
  if (m_bInteractiveHost) m_pSettingsNotices = std::make_unique<app::SettingsNotices>();
  // Order matters: ReadVersionInfo fills the company name the settings key is built from, and the
  // key is set before LoadStdProfileSettings reads the recent files.
  m_strProgramFolder = WithSeparator(sys::GetProgramFolder());
  m_pszHelpFilePath = m_strProgramFolder + kHelpFile;
  ReadVersionInfo();
  SetRegistryKey(m_strCompanyName.empty() ? std::string(kDefaultCompany) : m_strCompanyName);
  // Classified by the argument count, the program's name included.
  const app::StartKind start = app::ClassifyStart(static_cast<int>(m_args.size()));
  // An unattended run stores nothing, the recent files included.
  if (start != app::StartKind::kConvert) LoadStdProfileSettings(kRecentFiles);
  AddDocTemplate(new afx::CSingleDocTemplate(app::kMainResource, RUNTIME_CLASS(CBrivenDoc),
                                             RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CBrivenView)));
  RegisterConvertVerb();
  // The arguments after the program's name: {"briven", "a", "b"} gives {"a", "b"}; an m_args of
  // one or none gives none.
  const std::vector<std::string> arguments(m_args.size() > 1 ? m_args.begin() + 1 : m_args.end(), m_args.end());
  switch (start) {
    case app::StartKind::kConvert:
      return StartConversion(arguments);
    case app::StartKind::kOpenFile:
    case app::StartKind::kInteractive:
      // The interactive path takes the program's name too: StartInteractive reads the file as
      // argv[1] and hands the whole list over.
      return StartInteractive(m_args);
  }
  return FALSE;
}

bool CBrivenApp::ConversionRunning() const {
  const CBrivenView* view = GetView();
  return view && (view->IsConverting() || view->IsSeries());
}

void CBrivenApp::OnFileNew() {
  if (!ConversionRunning()) CWinApp::OnFileNew();
}

void CBrivenApp::OnFileOpen() {
  if (!ConversionRunning()) CWinApp::OnFileOpen();
}

// Tells the user, records the exit code for GetExitCode and returns false, so a caller can end
// with return Fail(...).
bool CBrivenApp::Fail(const std::string& message, int exit_code) {
  sys::Notify(message, sys::NoticeIcon::exclamation);
  m_nExitCode = exit_code;
  return false;
}

bool CBrivenApp::CreateDocument(bool visible) {
  afx::CDocTemplate* doc_template = GetDocTemplate(0);
  if (doc_template == nullptr) return false;
  // A new, empty document with its frame and view, hidden for an unattended run; fails unless both
  // come out of it.
  auto* doc = dynamic_cast<CBrivenDoc*>(doc_template->OpenDocumentFile(nullptr, visible ? TRUE : FALSE));
  if (doc == nullptr || GetView() == nullptr) return false;
  // Header conversion reads its definition beside the program, or where
  // the installation put the shared data.
  const std::string header_definition = sys::FindDataFile(kHeaderDefinition);
  // When the definition file is found, the program directory is the found file's path from
  // GetPath, ending in a slash; otherwise the program folder.
  doc->SetProgramDirectory(header_definition.empty() ? m_strProgramFolder
                                                     : WithSeparator(QVTFileSystem::GetPath(header_definition)));
  return true;
}

bool CBrivenApp::StartConversion(const std::vector<std::string>& arguments) {
  app::SetWindowlessRun(true);
  if (!CreateDocument(false)) return Fail("Fatal error executing Briven!", app::kExitFailed);
  m_pDoc = GetDocument();
  // The document outlives the hidden main window: the run's end is read
  // from it after the loop.
  m_pDoc->m_bAutoDelete = FALSE;
  std::string message;
  std::string refusal;
  // On refusal the usage message sets kExitUsage; a refusal text, when given, follows as a second
  // notice.
  if (!app::TakeConversionArguments(arguments, *m_pDoc, message, refusal)) {
    Fail(message, app::kExitUsage);
    if (!refusal.empty()) sys::Notify(refusal, sys::NoticeIcon::exclamation);
    return false;
  }
  CBrivenView* view = GetView();
  m_pDoc->SetCommandLine(true);
  view->SetCommandLine(true);
  // The outcome is copied into m_outcome because the view is gone by the time EndUnattendedRun
  // reads it.
  view->SetOutcomeSink([this](const CBrivenView::Outcome& outcome) { m_outcome = outcome; });
  PrepareUnattendedRun();
  // Posted, not sent: the conversion starts only once Run's message loop dispatches it, after
  // Start has returned true.
  view->PostMessage(CBrivenView::kMsgStartConversion, 0, 0);
  return true;
}

bool CBrivenApp::StartInteractive(const std::vector<std::string>& argv) {
  // Without a display host this path always ends the program with kExitUsage: either no display
  // opens, or the command line is handed over and its message shown.
  if (!m_bInteractiveHost) {
    // Found out here, before the interactive program and its toolkit load.
    sys::DisplayProbe probe;
    const sys::DisplayProbe::Result display = probe.Open();
    if (display != sys::DisplayProbe::Result::kOpened)
      return Fail(sys::DisplayProbe::Message(display), app::kExitUsage);
    probe.Close();
    std::string message;
    app::HandOverToDesktopProgram(argv, message);
    return Fail(message, app::kExitUsage);
  }
  // Drawn, so only for a run that shows windows.
  app::RegisterCursorResources();
  if (!CreateDocument(true)) return Fail("Fatal error executing Briven!", app::kExitFailed);
  // Exactly one argument after the program's name is a file to open; it is added and the view told
  // before the window shows.
  if (argv.size() == 2) {
    std::string message;
    if (!app::TakeOpenFileArgument(argv[1], *GetDocument(), message)) return Fail(message, app::kExitUsage);
    GetView()->SendMessage(CBrivenView::kMsgFilesAdded, 0, 0);
  }
  m_pMainWnd->SetWindowText(m_pszAppName);
  m_pMainWnd->ShowWindow(afx::SW_SHOW);
  m_pMainWnd->UpdateWindow();
  // Reports gathered while settings were read at start, shown only now that the main window is up.
  const std::string settings_notices = m_pSettingsNotices ? m_pSettingsNotices->Take() : std::string();
  if (!settings_notices.empty()) sys::Notify(settings_notices, sys::NoticeIcon::exclamation);
  return true;
}

// Absent version fields become empty. The installation's company and user name are read only when
// company, description and version are all known; an unopened key leaves them as they were, a
// missing value clears it.
void CBrivenApp::ReadVersionInfo() {
  const sys::VersionBlock& block = sys::GetVersionBlock();
  m_strCompanyName = block.company_name ? block.company_name : "";
  m_strFileDescription = block.file_description ? block.file_description : "";
  m_strProductVersion = block.product_version ? block.product_version : "";
  m_strProductName = block.product_name ? block.product_name : "";
  m_strCopyright = block.legal_copyright ? block.legal_copyright : "";
  if (m_strCompanyName.empty() || m_strFileDescription.empty() || m_strProductVersion.empty()) return;
  QVTRegistry registry;
  if (!registry.Connect(sys::HKEY_LOCAL_MACHINE)) return;
  const std::string key = "Software\\" + m_strCompanyName + "\\" + m_strFileDescription + "\\" + m_strProductVersion;
  if (!registry.Open(key.c_str(), sys::KEY_READ)) return;
  if (!registry.GetStringValue("Company", m_strInstallCompany)) m_strInstallCompany.clear();
  if (!registry.GetStringValue("Name", m_strInstallUserName)) m_strInstallUserName.clear();
}

void CBrivenApp::RegisterConvertVerb() {
  QVTRegistry registry;
  if (!registry.Connect(sys::HKEY_CLASSES_ROOT)) return;
  // A verb key whose label cannot be written is removed, so no verb without a name is left.
  if (registry.Create(kVerbKey)) {
    if (!registry.SetStringValue("", "Con&vert")) {
      registry.DeleteKey(kVerbKey);
      return;
    }
  }
  if (!registry.Create(kVerbCommandKey)) return;
  // If the command cannot be written, the verb key is deleted.
  if (!registry.SetStringValue("", ConvertVerbCommand())) registry.DeleteKey(kVerbKey);
}


void CBrivenApp::OnAppAbout() {
  CAboutDlg about(this, m_pMainWnd);
  about.DoModal();
}

void CBrivenApp::WinHelp(afx::UINT_PTR data, afx::UINT) {
  ShowHelpTopic(m_pMainWnd, static_cast<unsigned long>(data));
}
