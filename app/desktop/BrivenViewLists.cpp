// The view's three file lists: their settings, filling, selection, and how
// their selections become the document's files and the "Next" box.
#include <filesystem>

#include "app/resources/AppResources.h"
#include "app/desktop/BrivenView.h"
#include "app/desktop/MainFrame.h"
#include "core/conversion/BrivenDoc.h"
#include "platform/afx/Controls.h"
#include "platform/sys/Notify.h"
#include "platform/ui/ControlMessages.h"
#include "platform/ui/DropFiles.h"

// The framework's message-map macros name its types unqualified.
using namespace afx;

namespace {

namespace fs = std::filesystem;

// Folder + name, joined; a name that is a path of its own stands alone.
std::string Join(const std::string& folder, const std::string& name) {
  // Returns the name unchanged when it is empty, absolute or there is no folder. Otherwise it adds
  // exactly one slash between the two: "/data" or "/data/" with "a.log" both give "/data/a.log".
  if (name.empty() || name.front() == '/' || folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Only ASCII A–Z are shifted down by 32; every other byte stays. For example, ".HIP" becomes
// ".hip", which lets extension tests ignore case.
std::string LowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return text;
}

}  // namespace

// ListIndex maps a kind outside 0..2 to 0, so a bad kind returns the log list rather than reading
// past the array.
CFileListBox& CBrivenView::GetList(int kind) { return m_lists[ListIndex(kind)]; }

void CBrivenView::SetPackageFolder(const std::string& folder) {
  m_strPackageFolder = folder;
  // The instrument list is pointed at the new folder at once, which is why this must come before
  // the form is first filled.
  m_lists[CListProperties::kInstrumentList].SetKind(CListProperties::kInstrumentList, folder);
}

void CBrivenView::LoadListSettings() {
  const std::string start = GetDocument()->GetStartDirectory();
  // Each of the three lists loads its own settings, with the document's start directory as the
  // fallback location.
  for (int kind = 0; kind < 3; ++kind) m_listSettings[kind].LoadSettings(kind, start);
}

void CBrivenView::SaveListSettings() const {
  for (int kind = 0; kind < 3; ++kind) m_listSettings[kind].SaveSettings(kind);
}

std::string CBrivenView::GetNextOutputText() const {
  const CWnd* box = GetDlgItem(app::kNextOutputEdit);
  // With no form (a windowless run) there is no box, and the text is empty.
  return box != nullptr ? box->GetWindowTextString() : std::string();
}

// This does nothing without the box. The read-only flag is set on every call, but the text is
// replaced only when it differs.
void CBrivenView::SetNextText(const std::string& text, bool read_only) {
  CWnd* box = GetDlgItem(app::kNextOutputEdit);
  if (box == nullptr) return;
  box->SendMessage(ui::EM_SETREADONLY, read_only ? TRUE : FALSE);
  if (box->GetWindowTextString() != text) box->SetWindowText(text);
}

void CBrivenView::SetPaneText(int pane, const std::string& text) {
  if (auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame())) frame->SetPaneText(pane, text);
}

void CBrivenView::OnViewRefresh() {
  BeginWaitCursor();
  // The lists are refilled before UpdateSelectionModes, so the stored selections come from the
  // refreshed contents.
  for (CFileListBox& list : m_lists) list.Refill();
  UpdateSelectionModes();
  EndWaitCursor();
}

void CBrivenView::UpdateSelectionModes() {
  // Every naming mode except user-defined allows several selected files. A typed name can name
  // only one output.
  const bool multi = CurrentNaming().m_nMode != CFileNaming::kModeUserDefined;
  for (const int kind : {CListProperties::kLogList, CListProperties::kInstrumentList}) {
    m_lists[kind].SetMulti(multi);
    // Header conversion has no instrument: its list keeps no selection.
    if (kind == CListProperties::kInstrumentList && m_bHeaderConversion && m_lists[kind].m_hWnd) continue;
    // In header mode the `continue` above skips storing the instrument selection. SetMulti is
    // still applied to that list.
    m_lists[kind].StoreSelection();
  }
}

std::string CBrivenView::SelectedPath(int kind, std::size_t index) const {
  const CListProperties& settings = m_listSettings[kind];
  // An index inside the multi-selection uses that name; otherwise it falls back to the single
  // selected file. For example, with no selected names, index 0 gives m_strFileSelected.
  const std::string& name = index < settings.m_selectedNames.size() ? settings.m_selectedNames[index]
                                                                     : settings.m_strFileSelected;
  return name.empty() ? std::string() : Join(m_lists[kind].ListedFolder(), name);
}

void CBrivenView::RebuildSelection() {
  m_selection = {};
  for (const int kind : {CListProperties::kLogList, CListProperties::kInstrumentList}) {
    std::vector<std::string>& paths =
        kind == CListProperties::kLogList ? m_selection.log_files : m_selection.instrument_files;
    const CListProperties& settings = m_listSettings[kind];
    // The count is at least 1, so a list without multi-selection names still gives its single
    // selected file. Empty paths are dropped, so an unselected list stays empty.
    const std::size_t count = std::max<std::size_t>(settings.m_selectedNames.size(), 1);
    for (std::size_t i = 0; i < count; ++i)
      if (std::string path = SelectedPath(kind, i); !path.empty()) paths.push_back(std::move(path));
  }
  m_selection.output_folder = m_listSettings[CListProperties::kOutputList].m_strWorkingFolder;
}

void CBrivenView::ApplySelections() {
  CBrivenDoc* doc = GetDocument();
  // A running series works through the files selected when it began.
  if (!m_series.IsRunning()) RebuildSelection();
  // The document always receives the first selected pair. In header mode the instrument name is
  // empty.
  const std::string log = SelectedPath(CListProperties::kLogList, 0);
  const std::string instrument = m_bHeaderConversion ? std::string() : SelectedPath(CListProperties::kInstrumentList, 0);
  doc->SetLogFileName(log);
  doc->SetInstrumentFileName(instrument);
  if (CurrentNaming().m_nMode == CFileNaming::kModeUserDefined) {
    // In user-defined mode the box becomes editable with the default name. The document's output
    // stays cleared until Convert takes the box text.
    SetNextText(m_strDefaultOutputName, false);
    doc->SetOutputFileName({});
    return;
  }
  ComposeOutputName(log, instrument);
}

void CBrivenView::RestoreOutputName() {
  if (CurrentNaming().m_nMode != CFileNaming::kModeUserDefined) return;
  // The box offers the output list's selected file name and can be edited.
  SetNextText(m_listSettings[CListProperties::kOutputList].m_strFileSelected, false);
}

void CBrivenView::ApplyHeaderMode() {
  // Selection modes are updated first, so the instrument list's selection is handled under the new
  // mode before it is cleared or stored.
  UpdateSelectionModes();
  CFileListBox& instruments = m_lists[CListProperties::kInstrumentList];
  if (m_bHeaderConversion) {
    if (instruments.m_hWnd) {
      instruments.SetSel(-1, FALSE);
      instruments.EnableWindow(FALSE);
    }
    SetPaneText(CMainFrame::kHeaderPane, app::LoadAppString(app::kStringHeaderPane));
  } else {
    if (instruments.m_hWnd) {
      instruments.StoreSelection();
      instruments.EnableWindow(TRUE);
    }
    SetPaneText(CMainFrame::kHeaderPane, "");
  }
  // The document's files and the output name are recomputed for the new mode.
  ApplySelections();
}

bool CBrivenView::TakeNextOutputName() {
  CWnd* box = GetDlgItem(app::kNextOutputEdit);
  std::string text = box != nullptr ? box->GetWindowTextString() : std::string();
  if (text.empty()) return false;
  const std::string& extension = CurrentNaming().m_strExtension;
  // A name without an extension gets the naming's extension, and the box shows it. For example,
  // "run1" with "csv" becomes "run1.csv". Text is non-empty only when the box exists.
  if (!extension.empty() && fs::path(text).extension().empty()) {
    text += "." + extension;
    box->SetWindowText(text);
  }
  // Joined to the output folder; the process's current folder stays.
  GetDocument()->SetOutputFileName(Join(m_listSettings[CListProperties::kOutputList].m_strWorkingFolder, text));
  return true;
}

void CBrivenView::OnFilesAdded(CFileListBox* list) {
  UpdateSelectionModes();
  CBrivenDoc* doc = GetDocument();
  if (list == nullptr && !doc->GetLogFileName().empty()) {
    // The file the command line named, relative to where the program
    // started.
    const std::string path = Join(doc->GetStartDirectory(), doc->GetLogFileName());
    // The error_code overloads keep these filesystem calls from throwing on a bad path.
    std::error_code error;
    if (LowerCase(fs::path(path).extension().string()) == ".hip") {
      // A package (the file manager opens one with the program): shown in
      // the instrument list as a drop on it would show it.
      doc->SetLogFileName({});
      m_lists[CListProperties::kInstrumentList].DropFile(fs::absolute(path, error).string());
    } else if (fs::is_regular_file(path, error)) {
      CListProperties& settings = m_listSettings[CListProperties::kLogList];
      const fs::path full = fs::absolute(path, error);
      settings.m_strWorkingFolder = full.parent_path().string() + "/";
      settings.m_strFileSelected = full.filename().string();
      const std::string extension = full.extension().string();
      // The filter follows the file's extension in lower case. For example, "/d/Run.LOG" gives
      // folder "/d/", selection "Run.LOG" and filter "*.log". A missing or bare "." extension
      // gives "*.*".
      settings.m_strFilter = extension.size() > 1 ? "*." + LowerCase(extension.substr(1)) : "*.*";
      if (m_lists[CListProperties::kLogList].m_hWnd) m_lists[CListProperties::kLogList].SetSel(-1, FALSE);
      m_lists[CListProperties::kLogList].Refill();
    } else {
      // A name that is neither a package nor an existing file is dropped.
      doc->SetLogFileName({});
    }
  }
  // A drop on the output list only refreshes the "Next" text; any other list, or the command-line
  // path, recomputes the document's files.
  if (list == &m_lists[CListProperties::kOutputList])
    RestoreOutputName();
  else
    ApplySelections();
}

LRESULT CBrivenView::OnFilesAddedMessage(WPARAM list, LPARAM) {
  CFileListBox* added = nullptr;
  for (CFileListBox& candidate : m_lists)
    if (reinterpret_cast<WPARAM>(&candidate) == list) added = &candidate;
  OnFilesAdded(added);
  return 0;
}

void CBrivenView::OnLogSelectionChanged() {
  // The list's selection is stored in its settings first, because ApplySelections reads the
  // settings and not the list.
  m_lists[CListProperties::kLogList].StoreSelection();
  ApplySelections();
}

void CBrivenView::OnInstrumentSelectionChanged() {
  m_lists[CListProperties::kInstrumentList].StoreSelection();
  ApplySelections();
}

void CBrivenView::OnOutputSelectionChanged() {
  m_lists[CListProperties::kOutputList].StoreSelection();
  RestoreOutputName();
}
