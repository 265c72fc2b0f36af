// The view's window, its messages and commands, and its first display.
#include "app/desktop/BrivenView.h"

#include "app/resources/AppResources.h"
#include "app/desktop/ConversionDlg.h"
#include "app/desktop/DialogPictures.h"
#include "app/desktop/HelpBook.h"
#include "app/InstrumentPackage.h"
#include "app/desktop/MainFrame.h"
#include "app/desktop/OverwriteMessageBox.h"
#include "app/RunMode.h"
#include "app/desktop/SettingsCommands.h"
#include "core/conversion/BrivenDoc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/sys/Format.h"
#include "platform/sys/Notify.h"
#include "platform/sys/Profile.h"
#include "platform/sys/Version.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ImageResources.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

// The framework's message-map macros name its types unqualified.
using namespace afx;


// Lets the document template create the view at run time; each private kMsg message in the map
// below reaches a small wrapper that calls the matching handler and returns 0.
IMPLEMENT_DYNCREATE(CBrivenView, afx::CFormView)

BEGIN_MESSAGE_MAP(CBrivenView, afx::CFormView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_SETCURSOR()
  ON_MESSAGE(CBrivenView::kMsgCancelConversion, OnCancelMessage)
  ON_MESSAGE(CBrivenView::kMsgConversionEnded, OnEndedMessage)
  ON_MESSAGE(CBrivenView::kMsgLogWindowClosed, OnLogClosedMessage)
  ON_MESSAGE(CBrivenView::kMsgStartConversion, OnStartMessage)
  ON_MESSAGE(CBrivenView::kMsgConversionDue, OnDueMessage)
  ON_MESSAGE(afx::WM_COMMANDHELP, OnCommandHelp)
  ON_MESSAGE(afx::WM_HELPHITTEST, OnHelpHitTest)
  ON_MESSAGE(CBrivenView::kMsgFilesAdded, OnFilesAddedMessage)
  ON_LBN_SELCHANGE(app::kLogList, OnLogSelectionChanged)
  ON_LBN_SELCHANGE(app::kInstrumentList, OnInstrumentSelectionChanged)
  ON_LBN_SELCHANGE(app::kOutputList, OnOutputSelectionChanged)
  ON_COMMAND(app::kCmdConvert, OnConvertCommand)
  ON_COMMAND(app::kCmdEnterConvert, OnConvertCommand)
  ON_UPDATE_COMMAND_UI(app::kCmdConvert, OnUpdateConvert)
  ON_COMMAND(app::kCmdHeader, OnConversionHeader)
  ON_UPDATE_COMMAND_UI(app::kCmdHeader, OnUpdateConversionHeader)
  ON_COMMAND(app::kCmdConversionLog, OnViewConversionLog)
  ON_UPDATE_COMMAND_UI(app::kCmdConversionLog, OnUpdateConversionLog)
  ON_COMMAND(app::kCmdRefresh, OnViewRefresh)
  ON_UPDATE_COMMAND_UI(app::kCmdRefresh, OnUpdateWhenIdle)
  ON_COMMAND(app::kCmdViewProperties, OnViewProperties)
  ON_UPDATE_COMMAND_UI(app::kCmdViewProperties, OnUpdateWhenIdle)
  ON_COMMAND(app::kCmdParameters, OnConversionParameters)
  ON_UPDATE_COMMAND_UI(app::kCmdParameters, OnUpdateWhenIdle)
  ON_COMMAND(app::kCmdFileNaming, OnConversionFileNaming)
  ON_UPDATE_COMMAND_UI(app::kCmdFileNaming, OnUpdateWhenIdle)
  ON_COMMAND(app::kCmdDocumentProperties, OnDocumentProperties)
END_MESSAGE_MAP()

namespace {

// Control ids in the order the kind index runs through m_lists and m_listSettings, and through
// kReservedItems below.
constexpr int kListControls[3] = {app::kLogList, app::kInstrumentList, app::kOutputList};
// Room reserved in each list: many logs and outputs, fewer instruments.
constexpr int kReservedItems[3] = {256, 64, 256};
// Bytes reserved per item when each list's storage is set up, alongside the item counts above.
constexpr UINT kReservedItemBytes = 64;

}  // namespace

// Each list gets its kind, the package folder and its own settings slot before any window exists,
// and its drop guard refuses drops while IsConverting is true.
CBrivenView::CBrivenView() : afx::CFormView(app::kFormView) {
  m_strPackageFolder = app::DefaultPackageFolder();
  for (int kind = 0; kind < 3; ++kind) {
    m_lists[kind].SetKind(kind, m_strPackageFolder);
    m_lists[kind].SetSettings(&m_listSettings[kind]);
    // A drop would change what a running conversion reads.
    m_lists[kind].SetDropGuard([this] { return IsConverting(); });
  }
  sys::Profile& profile = sys::AppProfile();
  // Both keys use a marker for a value never stored: "-1" leaves the default output name as the
  // member starts, and -1 keeps the default header mode; any other number turns header mode on
  // unless it is 0.
  const std::string default_output = profile.GetString("View", "Default Outfile", "-1");
  if (default_output != "-1") m_strDefaultOutputName = default_output;
  const int header = profile.GetInt("View", "ConvertHeader", -1);
  if (header != -1) m_bHeaderConversion = header != 0;
}

CBrivenView::~CBrivenView() {
  // The sink, when one was set, receives m_outcome only as the view is destroyed, so it gets the
  // last value the view stored there.
  if (m_outcomeSink) m_outcomeSink(m_outcome);
}

CBrivenDoc* CBrivenView::GetDocument() const { return static_cast<CBrivenDoc*>(m_pDocument); }

BOOL CBrivenView::Create(const char* class_name, const char* window_name, DWORD style, const RECT& rect,
                         CWnd* parent, UINT id, CCreateContext* context) {
  // A windowless run skips the form template entirely.
  if (!app::IsWindowlessRun()) return CFormView::Create(class_name, window_name, style, rect, parent, id, context);
  // A plain hidden child: no controls, so nothing is ever laid out or drawn.
  m_pCreateContext = context;
  const BOOL created = CWnd::Create(CWnd::AfxFrameOrViewClass(), "", WS_CHILD, RECT{0, 0, 0, 0}, parent, id, context);
  // The create context is held only for the duration of the call, then cleared so no pointer to it
  // remains.
  m_pCreateContext = nullptr;
  return created;
}

int CBrivenView::OnCreate(afx::CREATESTRUCT* create) {
  // The document is attached only after the base creation succeeds; -1 cancels the window's
  // creation.
  if (afx::CFormView::OnCreate(create) == -1) return -1;
  AttachToDocument();
  return 0;
}

void CBrivenView::AttachToDocument() {
  CBrivenDoc* doc = GetDocument();
  if (doc == nullptr) return;
  doc->SetProgressFactory([doc] { return std::make_unique<CConversionDlg>(*doc); });
  // Without this a run would only be seen to end at the progress timer's
  // next tick, a tenth of a second after its last frame.
  const ui::HWND self = m_hWnd;
  // The listener captures the window handle rather than this and posts rather than calls, so the
  // end notice is handled later on the view's own message loop.
  doc->SetEndListener([self] { ui::PostMessage(self, kMsgConversionDue, 0, 0); });
}

void CBrivenView::DetachFromDocument() {
  CBrivenDoc* doc = GetDocument();
  if (doc == nullptr) return;
  // The progress window notifies this view; it must not outlive it.
  doc->DestroyProgressDialog();
  // Clearing the factory, listener and question leaves the document holding no pointer into this
  // view; the question object itself is owned by m_pOverwriteQuestion.
  doc->SetProgressFactory({});
  doc->SetEndListener({});
  doc->SetOverwriteQuestion(nullptr);
}

void CBrivenView::OnDestroy() {
  CBrivenDoc* doc = GetDocument();
  // Settings are written only for a view that went through OnInitialUpdate, and only when the
  // document's save setting is exactly 1.
  if (m_bInitialised && doc != nullptr && doc->GetSaveSettings() == 1) {
    doc->GetParameters().SaveSettings();
    m_instrumentNaming.SaveSettings(CFileNaming::kInstrumentSection);
    m_headerNaming.SaveSettings(CFileNaming::kHeaderSection);
    SaveListSettings();
    sys::AppProfile().WriteString("View", "Default Outfile", m_strDefaultOutputName);
    sys::AppProfile().WriteInt("View", "ConvertHeader", m_bHeaderConversion ? 1 : 0);
  }
  if (m_conversionLog.m_hWnd) m_conversionLog.DestroyWindow();
  // The log window goes first, then the document is released from the view, then the base class
  // finishes the destruction.
  DetachFromDocument();
  afx::CFormView::OnDestroy();
}

void CBrivenView::OnInitialUpdate() {
  afx::CFormView::OnInitialUpdate();
  // The headings over the lists (a windowless run's view has no controls).
  if (!app::IsWindowlessRun()) app::LoadDialogPictures(m_hWnd);
  // Stored settings are loaded before the lists are set up, and m_bInitialised is set before
  // ShowConversionLogWindow, which does nothing without it.
  LoadListSettings();
  m_instrumentNaming.LoadSettings(CFileNaming::kInstrumentSection);
  m_headerNaming.LoadSettings(CFileNaming::kHeaderSection);
  GetDocument()->GetParameters().LoadSettings();
  m_bInitialised = true;
  for (int kind = 0; kind < 3; ++kind) {
    CFileListBox& list = m_lists[kind];
    // A list not yet attached is subclassed from its dialog control; a template lacking that
    // control leaves the list without a window, and it is skipped.
    if (list.m_hWnd == nullptr && GetDlgItem(kListControls[kind]) != nullptr)
      list.SubclassDlgItem(static_cast<UINT>(kListControls[kind]), this);
    if (list.m_hWnd == nullptr) continue;
    list.InitStorage(kReservedItems[kind], kReservedItemBytes);
    ui::DragAcceptFiles(list.m_hWnd, TRUE);
  }
  // A displayed view asks before an output is replaced.
  m_pOverwriteQuestion = CreateOverwriteDialog(this);
  // Falls back to a plain message box when the overwrite dialog cannot be made; the view keeps
  // ownership and the document gets only the raw pointer, cleared again in DetachFromDocument.
  if (!m_pOverwriteQuestion) m_pOverwriteQuestion = std::make_unique<OverwriteMessageBox>();
  GetDocument()->SetOverwriteQuestion(m_pOverwriteQuestion.get());
  m_conversionLog.Clear();
  ShowConversionLogWindow();
  OnViewRefresh();
  ApplyHeaderMode();
  // A second initial update replaces the log timer instead of adding another.
  if (m_nLogTimer != 0) KillTimer(m_nLogTimer);
  m_nLogTimer = SetTimer(kLogTimerId, kLogTimerMs);
  // A zero id means no timer; the log window then gets no pending text, since OnTimer is where it
  // is taken from the document.
  if (m_nLogTimer == 0)
    sys::Notify("Unable to establish a refresh timer for the Briven Conversion Log Output window.");
}

// The wrappers below unpack posted messages; only the start message carries data, passing its
// wParam on to OnStartConversion.
LRESULT CBrivenView::OnCancelMessage(WPARAM, LPARAM) {
  OnCancelConversion();
  return 0;
}

LRESULT CBrivenView::OnEndedMessage(WPARAM, LPARAM) {
  OnConversionEnded();
  return 0;
}

LRESULT CBrivenView::OnLogClosedMessage(WPARAM, LPARAM) {
  OnLogWindowClosed();
  return 0;
}

LRESULT CBrivenView::OnStartMessage(WPARAM first, LPARAM) {
  OnStartConversion(first);
  return 0;
}

LRESULT CBrivenView::OnDueMessage(WPARAM, LPARAM) {
  OnConversionDue();
  return 0;
}

// Help on the view opens the main window's topic; returning TRUE marks the request as handled.
LRESULT CBrivenView::OnCommandHelp(WPARAM, LPARAM) {
  afx::CWnd* main = MainWindow();
  if (main != nullptr) main->WinHelp(app::kHelpMainWindow, afx::HELP_CONTEXT);
  return TRUE;
}

// Maps the child control under the point to HID_BASE_RESOURCE plus its id, so control 1001 gives
// HID_BASE_RESOURCE + 1001; the view itself, empty space and ids 0 and 0xFFFF give 0, meaning no
// topic.
LRESULT CBrivenView::OnHelpHitTest(WPARAM, LPARAM point) {
  const ui::POINT at{ui::GET_X_LPARAM(point), ui::GET_Y_LPARAM(point)};
  const afx::CWnd* child = ChildWindowFromPoint(at);
  if (child == nullptr || child == this) return 0;
  const int id = child->GetDlgCtrlID();
  if (id == 0 || id == 0xFFFF) return 0;
  return static_cast<LRESULT>(id) + afx::HID_BASE_RESOURCE;
}

BOOL CBrivenView::OnSetCursor(CWnd* window, UINT hit_test, UINT message) {
  // While a progress dialog exists the wait cursor shows over the whole view; returning TRUE keeps
  // the default cursor from replacing it.
  if (!IsConverting()) return CFormView::OnSetCursor(window, hit_test, message);
  ui::SetCursor(ui::LoadCursor(ui::IDC_WAIT));
  return TRUE;
}

bool CBrivenView::IsConverting() const {
  const CBrivenDoc* doc = GetDocument();
  // A conversion counts as running exactly while the document holds a progress dialog; the
  // const_cast only reaches the non-const getter.
  return doc != nullptr && const_cast<CBrivenDoc*>(doc)->GetProgressDialog() != nullptr;
}

void CBrivenView::OnConvertCommand() {
  // Refused while a conversion runs, as the command is greyed then.
  if (!IsConverting()) OnConvert();
}

void CBrivenView::OnUpdateConvert(afx::CCmdUI* item) {
  // The name last typed is what "Default Outfile" keeps.
  if (CurrentNaming().m_nMode == CFileNaming::kModeUserDefined && GetDlgItem(app::kNextOutputEdit) != nullptr)
    m_strDefaultOutputName = GetNextOutputText();
  const bool converting = IsConverting();
  item->Enable(!converting);
  // The lists follow the conversion's state, except the instrument list in header mode, which
  // stays as header mode left it; a list is touched only when its state differs.
  for (const int kind : {CListProperties::kLogList, CListProperties::kOutputList, CListProperties::kInstrumentList}) {
    if (kind == CListProperties::kInstrumentList && m_bHeaderConversion) continue;
    if (m_lists[kind].m_hWnd && (m_lists[kind].IsWindowEnabled() != 0) == converting)
      m_lists[kind].EnableWindow(!converting);
  }
  if (auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame())) {
    // The status pane shows the converting text during a run and is emptied otherwise.
    const std::string pane = converting ? app::LoadAppString(app::kStringConvertingPane) : std::string();
    frame->SetPaneText(CMainFrame::kConvertingPane, pane);
  }
}

void CBrivenView::OnUpdateWhenIdle(afx::CCmdUI* item) { item->Enable(!IsConverting()); }

void CBrivenView::OnConversionHeader() {
  m_bHeaderConversion = !m_bHeaderConversion;
  ApplyHeaderMode();
}

void CBrivenView::OnUpdateConversionHeader(afx::CCmdUI* item) {
  item->SetCheck(m_bHeaderConversion ? 1 : 0);
  item->Enable(!IsConverting());
}

void CBrivenView::OnUpdateConversionLog(afx::CCmdUI* item) {
  // Always available: said outright, since a toolbar button made before
  // the view was active starts out disabled for want of a handler.
  item->Enable(TRUE);
  item->SetCheck(m_conversionLog.IsShown() ? 1 : 0);
}

void CBrivenView::OnViewProperties() {
  // The dialog edits copies, so cancelling leaves the view's settings untouched.
  CListProperties lists[3] = {m_listSettings[0], m_listSettings[1], m_listSettings[2]};
  if (!RunListPropertiesDialog(this, lists[0], lists[1], lists[2])) return;
  for (int kind = 0; kind < 3; ++kind) m_listSettings[kind] = lists[kind];
  CListProperties& instruments = m_listSettings[CListProperties::kInstrumentList];
  // When instruments come from a package instead of the working folder, the package is unpacked
  // into m_strPackageFolder, and the name it returns, when not empty, becomes the selected file.
  if (!instruments.m_bUseWorkingFolder && !instruments.m_strPackageFile.empty()) {
    const std::string first = app::ExtractInstrumentPackage(instruments.m_strPackageFile, m_strPackageFolder);
    if (!first.empty()) instruments.m_strFileSelected = first;
  }
  OnViewRefresh();
  ApplySelections();
}

void CBrivenView::OnConversionParameters() {
  RunParametersDialog(this, GetDocument()->GetParameters(), m_bHeaderConversion);
}

// The program's properties are the document's settings; the document
// knows no windows, so the view lends it the dialog.
void CBrivenView::OnDocumentProperties() {
  GetDocument()->OnProperties([this](DocumentSettings& settings) { return RunProgramPropertiesDialog(this, settings); });
}

void CBrivenView::OnConversionFileNaming() {
  // A cancelled dialog changes nothing.
  if (!RunFileNamingDialog(this, m_nNamingPage, m_instrumentNaming, m_headerNaming)) return;
  UpdateSelectionModes();
  ApplySelections();
}

void CBrivenView::OnViewConversionLog() {
  // The shown state is toggled and saved at once, then the window is made or destroyed to match.
  m_conversionLog.SetShown(!m_conversionLog.IsShown());
  m_conversionLog.SaveShowSetting();
  ShowConversionLogWindow();
}

void CBrivenView::OnLogWindowClosed() {
  m_conversionLog.SetShown(false);
  m_conversionLog.SaveShowSetting();
  ShowConversionLogWindow();
  // Focus goes back to the view only while it still has a window.
  if (m_hWnd != nullptr) SetFocus();
}

void CBrivenView::ShowConversionLogWindow() {
  // Only a displayed view has windows beside it.
  if (!m_bInitialised) return;
  if (!m_conversionLog.IsShown()) {
    if (m_conversionLog.m_hWnd) m_conversionLog.DestroyWindow();
    return;
  }
  if (!m_conversionLog.m_hWnd) m_conversionLog.CreateWindowFor(this);
}

// Null when the document has no progress dialog or holds one of another type.
CConversionDlg* CBrivenView::GetProgressWindow() const {
  CBrivenDoc* doc = GetDocument();
  return doc == nullptr ? nullptr : dynamic_cast<CConversionDlg*>(doc->GetProgressDialog());
}

afx::CWnd* CBrivenView::MainWindow() const { return GetParentFrame(); }

// Posting defers the message until the current handler has returned.
void CBrivenView::PostToSelf(ui::UINT message, ui::WPARAM wParam) { ui::PostMessage(m_hWnd, message, wParam, 0); }

void CBrivenView::CloseMainWindow() {
  if (afx::CWnd* main = MainWindow()) main->PostMessage(ui::WM_CLOSE);
}

void CBrivenView::OnTimer(ui::UINT_PTR id) {
  if (id == kLogTimerId) {
    std::string text;
    // The document gathers log text between ticks; each tick moves whatever is pending into the
    // log window.
    GetDocument()->TakePendingLogText(text);
    if (!text.empty()) m_conversionLog.AppendText(text);
    return;
  }
  if (id == kProgressTimerId) OnProgressTimer();
}

void CBrivenView::OnCancelConversion() {
  // m_bCancelled is reset in OnConversionEnded, once the run has actually ended.
  m_bCancelled = true;
  GetDocument()->RequestStop();
}

void CBrivenView::OnConversionEnded() {
  // The progress window asking "Abort conversion?" is inside its own
  // handler: it is put away once the question is answered.
  if (CConversionDlg* progress = GetProgressWindow(); progress != nullptr && progress->IsAsking()) {
    progress->EndWhenAnswered();
    return;
  }
  // A series composed each pair's name: the form's is composed again from
  // the selection and the stepped increment.
  const bool after_series = m_series.Total() > 1;
  // Total is read before End, so the size of the series that just finished is what decides the
  // reselection below.
  m_series.End();
  m_bCancelled = false;
  // The id is zeroed so that a later end notice does not kill the timer again.
  if (m_nProgressTimer != 0) {
    KillTimer(m_nProgressTimer);
    m_nProgressTimer = 0;
  }
  // Removing the progress dialog is what makes IsConverting false, so the commands and lists are
  // enabled again at the next idle update.
  GetDocument()->DestroyProgressDialog();
  if (m_bInitialised) {
    if (afx::CWnd* main = MainWindow()) main->SetWindowText(app::LoadAppString(app::kStringAppTitle));
    if (after_series) ApplySelections();
    SetFocus();
  } else {
    // A view that was never displayed closes the main window once its conversion ends.
    CloseMainWindow();
  }
}

void CBrivenView::UpdateTitle(int percent) {
  afx::CWnd* main = MainWindow();
  if (!m_bInitialised || main == nullptr) return;
  const std::string app_title = app::LoadAppString(app::kStringAppTitle);
  const char* title = app_title.c_str();
  // Example: the second file of a series of five at 40 percent gives "<title> - Conversion in
  // Progress - 2/5 (40%)", as FileNumber counts from 0; outside a series the text ends "- (40%)",
  // and a percent of 0 adds no bracket.
  std::string text = m_series.IsRunning() ? sys::Format("%s - Conversion in Progress - %d/%d ", title,
                                                       m_series.FileNumber() + 1, m_series.Total())
                                          : sys::Format("%s - Conversion in Progress - ", title);
  if (percent != 0) sys::AppendFormat(text, "(%d%%)", percent);
  // The title is set only when the text differs, so repeated calls at the same percentage leave
  // the window alone.
  if (main->GetWindowTextString() != text) main->SetWindowText(text);
}
