/*
 * Shows a CBrivenDoc's conversion progress, with or without a window. Reset reads the log length,
 * instrument file and parameters to pick the bar's range (a frame limit, else the log's bytes) and
 * the fixed texts. Refresh takes a locked copy of the document's state and turns it into the
 * title, status, button caption, bar position and counters. AdvanceProgress and the inline frame
 * step move the position and may set the reached-range flag, which IsDone reads together with the
 * cancel flag and the copied state. Every control text passes through a cache, so a windowless run
 * keeps the same texts.
 */
#include "app/desktop/ConversionDlg.h"

#include <algorithm>

#include <cstring>

#include "app/resources/AppResources.h"
#include "app/desktop/BrivenView.h"
#include "app/desktop/DialogPictures.h"
#include "app/RunMode.h"
#include "app/desktop/SavedWindowRect.h"
#include "core/conversion/BrivenDoc.h"
#include "fsutil/QVTFileSystem.h"
#include "platform/afx/Menu.h"
#include "platform/afx/WinApp.h"
#include "platform/sys/Format.h"
#include "platform/sys/Notify.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MessageLoop.h"

// The framework's message-map macros name its types unqualified.
using namespace afx;


BEGIN_MESSAGE_MAP(CConversionDlg, afx::CDialog)
  ON_WM_MOVE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr const char kPositionSection[] = "Conversion Window";
constexpr UINT_PTR kPlaceTimerId = 1;
constexpr UINT kPlaceDelayMs = 300;
constexpr const char kPositionKey[] = "Rect";
constexpr ui::COLORREF kBlack = 0x000000;
constexpr ui::COLORREF kYellow = 0x00FFFF;  // RGB(255, 255, 0)
constexpr ui::COLORREF kRed = 0x0000FF;     // RGB(255, 0, 0)

// An empty log still has a range of one byte, so the bar and the
// percentage never divide by zero.
std::int64_t LogLengthRange(std::uint64_t length) {
  // Lengths past INT64_MAX are clamped so the signed range never turns negative; a 5000-byte log
  // gives 5000.
  return length == 0 ? 1 : static_cast<std::int64_t>(std::min<std::uint64_t>(length, INT64_MAX));
}

}  // namespace

// The parameters and counters are bound by reference to the document's own objects, so the
// document must outlive this object.
CConversionDlg::CConversionDlg(CBrivenDoc& doc)
    : afx::CDialog(app::kConversionDialog),
      m_doc(doc),
      m_parameters(doc.GetParameters()),
      m_heldCounters(doc.GetCountersHeld()) {}

CConversionDlg::~CConversionDlg() {
  if (m_hWnd) DestroyWindow();
}

void CConversionDlg::Destroy() {
  m_bWindow = false;
  m_bar.Detach();
  m_hViewWnd = nullptr;
  if (m_hWnd) DestroyWindow();
}

bool CConversionDlg::CreateWindowFor(ui::HWND view, bool show) {
  if (m_bWindow) return false;
  m_hViewWnd = view;
  m_bWindow = true;
  if (show) {
    app::RegisterResources();
    // Without a parent: the window stands beside the main window, as a
    // conversion may outlast anything the user does there.
    if (!afx::CDialog::Create(app::kConversionDialog, nullptr)) {
      m_bWindow = false;
      return false;
    }
    ShowWindow(ui::SW_SHOW);
    // Placed again a moment after it is shown: a window manager decides
    // where a window it has not mapped yet goes.
    if (!SetTimer(kPlaceTimerId, kPlaceDelayMs)) m_bPlaced = true;
    return true;
  }
  // Without a window only the cached texts and the range are filled, for a run that has none.
  Reset(false);
  return true;
}

void CConversionDlg::OnTimer(UINT_PTR id) {
  if (id != kPlaceTimerId) {
    Default();
    return;
  }
  // The timer fires once; after the second placement, m_bPlaced lets OnMove save the user's moves.
  KillTimer(kPlaceTimerId);
  PlaceWindow();
  m_bPlaced = true;
}

BOOL CConversionDlg::OnInitDialog() {
  afx::CDialog::OnInitDialog();
  if (!app::IsWindowlessRun()) app::LoadDialogPictures(m_hWnd);
  PlaceWindow();
  if (afx::CMenu* system = GetSystemMenu(FALSE)) {
    // Sizing and maximizing are greyed in the system menu, so the dialog keeps its designed size.
    system->EnableMenuItem(static_cast<afx::UINT>(ui::SC_SIZE), ui::MF_BYCOMMAND | ui::MF_GRAYED);
    system->EnableMenuItem(static_cast<afx::UINT>(ui::SC_MAXIMIZE), ui::MF_BYCOMMAND | ui::MF_GRAYED);
  }
  ui::LOGFONT font;
  font.lfHeight = -12;
  font.lfWeight = ui::FW_BOLD;
  font.lfPitchAndFamily = 0x01 | 0x30;  // FIXED_PITCH | FF_MODERN
  std::strncpy(font.lfFaceName, "Courier New", sizeof font.lfFaceName - 1);
  m_counterFont.CreateFontIndirect(&font);
  const int ids[4] = {app::kFramesProcessedText, app::kResyncText, app::kFrameCounterErrorsText,
                      app::kCheckSumErrorsText};
  for (int i = 0; i < 4; ++i) {
    if (!m_counters[i].SubclassDlgItem(static_cast<UINT>(ids[i]), this)) continue;
    // Frames in yellow, errors in red.
    m_counters[i].SetColours(i < 2 ? kYellow : kRed, kBlack);
    m_counters[i].SetCounterFont(&m_counterFont);
  }
  m_bar.SubclassDlgItem(app::kProgressBar, this);
  Reset(false);
  return TRUE;
}

void CConversionDlg::PlaceWindow() {
  ui::POINT corner;
  const std::string saved = sys::AppProfile().GetString(kPositionSection, kPositionKey, "");
  // Without a saved corner the window is centred and that corner is saved at once, so a later open
  // finds it.
  if (!app::ParseWindowCorner(saved, corner)) {
    // Over the main window when it is shown, else the screen.
    CenterWindow(afx::AfxGetMainWnd());
    ui::RECT rect;
    GetWindowRect(&rect);
    sys::AppProfile().WriteString(kPositionSection, kPositionKey, app::FormatWindowCorner(rect));
    return;
  }
  ui::RECT rect;
  GetWindowRect(&rect);
  // The saved corner keeps the current size: corner (100, 50) with a 300 by 200 window gives {100,
  // 50, 400, 250}, which KeepOnScreen then pulls onto the current screen.
  const ui::RECT moved{corner.x, corner.y, corner.x + (rect.right - rect.left), corner.y + (rect.bottom - rect.top)};
  const ui::RECT shown = app::KeepOnScreen(moved, app::CurrentScreen());
  SetWindowPos(nullptr, shown.left, shown.top, 0, 0, ui::SWP_NOSIZE | ui::SWP_NOZORDER | ui::SWP_NOACTIVATE);
}

void CConversionDlg::OnMove(int, int) {
  Default();
  // Where the window manager first puts it is not the user's choice.
  if (!m_bPlaced) return;
  ui::RECT rect;
  GetWindowRect(&rect);
  sys::AppProfile().WriteString(kPositionSection, kPositionKey, app::FormatWindowCorner(rect));
}

ui::COLORREF CConversionDlg::GetCounterColour(int id) const {
  const int ids[4] = {app::kFramesProcessedText, app::kResyncText, app::kFrameCounterErrorsText,
                      app::kCheckSumErrorsText};
  for (int i = 0; i < 4; ++i)
    if (ids[i] == id && m_counters[i].m_hWnd) return m_counters[i].GetTextColour();
  return 0;
}

void CConversionDlg::EnableCheckLabels() {
  if (!m_hWnd) return;
  if (afx::CWnd* label = GetDlgItem(app::kFrameCounterLabel)) label->EnableWindow(m_bHasFrameCounter);
  if (afx::CWnd* label = GetDlgItem(app::kCheckSumLabel)) label->EnableWindow(m_bHasCheckSum);
}

void CConversionDlg::Reset(bool cancel) {
  m_strInstrumentName = m_doc.GetInstrumentName();
  const std::uint64_t length = m_doc.GetLogFileLength();
  // An empty log is shown as one byte, which prints as 0.00 KB; 2048 bytes print as 2.00 KB.
  const double kilobytes = static_cast<double>(length == 0 ? 1 : length) / 1024.0;
  SetItemText(app::kLogFileText,
              sys::Format("Log File: %s (%.2f KB)", QVTFileSystem::GetFileName(m_doc.GetLogFileName()).c_str(), kilobytes));
  const CBrivenParameters& parameters = m_doc.GetParameters();
  std::string limits;
  // Header conversion is driven by bytes like any conversion without a
  // frame limit, so its range is the log's length as well.
  std::int64_t range = LogLengthRange(length);
  if (!m_doc.GetInstrumentFileName().empty()) {
    SetItemText(app::kInstrumentText, sys::Format("Instrument File: %s",
                                                  QVTFileSystem::GetFileName(m_doc.GetInstrumentFileName()).c_str()));
    // A frame limit turns the bar into a frame count: a limit of 500 gives range 500 and
    // "Conversion Limit: 500 frames (maximum)".
    if (parameters.m_nProcessLimit > 0) {
      range = parameters.m_nProcessLimit;
      limits = sys::Format("Conversion Limit: %d frames (maximum)", parameters.m_nProcessLimit);
    }
    if (parameters.m_nProcessDepth > 1) {
      if (!limits.empty()) limits += "\r\n";
      limits += sys::Format("Conversion Depth: %d frames", parameters.m_nProcessDepth);
    }
  } else {
    SetItemText(app::kInstrumentText, "Header Conversion");
  }
  SetItemText(app::kLimitsText, limits);
  m_nRange = range;
  m_nPosition = 0;
  m_bReachedRange = false;
  m_bar.SetRange(0, range);
  m_bar.SetPos(0, false);
  // A negative index marks that sensor as absent, so its counter and label stay off.
  int frame_counter = -1, check_sum = -1;
  m_doc.GetCheckSensors(frame_counter, check_sum);
  m_bHasFrameCounter = frame_counter >= 0;
  m_bHasCheckSum = check_sum >= 0;
  EnableCheckLabels();
  // Forgetting the shown values makes the next Refresh write every shown counter again.
  std::fill(std::begin(m_shownCounters), std::end(m_shownCounters), -1);
  if (cancel) Cancel();
  Refresh();
}

ConversionState CConversionDlg::CopyState() {
  ConversionState state;
  // The document is read before m_stateLock is taken, so this lock is never held around a call
  // into the document.
  m_doc.GetConversionState(state);
  std::lock_guard<std::mutex> lock(m_stateLock);
  m_state = state;
  return state;
}

ConversionState CConversionDlg::StateCopy() const {
  std::lock_guard<std::mutex> lock(m_stateLock);
  return m_state;
}

// Runs on the processing thread and reads only the atomics and the last copied state, never the
// document.
bool CConversionDlg::IsDone() { return m_bReachedRange || m_bCancelled || StateCopy().done != 0; }

void CConversionDlg::Refresh() {
  UpdateTitle();
  const ConversionState state = CopyState();
  const bool done = state.done != 0 || m_bReachedRange || m_bCancelled;
  UpdateStatus(state, done);
  // Input that ended, or a finish that was not a stop, fills the bar; a stopped run keeps its
  // position.
  if (state.end_of_input || (done && !state.stop)) m_nPosition = m_nRange.load();
  m_bar.SetPos(m_nPosition, true);
  UpdateCounters(state);
}

void CConversionDlg::UpdateTitle() {
  // Three files with the second running give "Briven Conversion - 2/3"; a count below one gives
  // the plain name.
  m_strTitle = m_nFileCount < 1 ? std::string("Briven Conversion")
                                : sys::Format("Briven Conversion - %d/%d", m_nFileNumber, m_nFileCount);
  if (m_hWnd && GetWindowTextString() != m_strTitle) SetWindowText(m_strTitle);
}

void CConversionDlg::UpdateStatus(const ConversionState& state, bool done) {
  const char* name = m_strInstrumentName.c_str();
  std::string status;
  std::string button = "Cancel";
  if (done) {
    // A stop, or an end before the input ran out, reads as aborted; the not-found note is left out
    // when the user cancelled.
    if (state.stop || !state.end_of_input) {
      status = !m_bCancelled && state.not_found ? sys::Format("Conversion aborted.\r\n%s not found.", name)
                                                : std::string("Conversion aborted.");
    } else {
      status = state.not_found ? sys::Format("Conversion complete.\r\n%s not found.", name)
                               : std::string("Conversion complete.");
    }
    if (IsLast()) button = "OK";
  } else {
    status = state.not_found ? sys::Format("Beginning %s conversion...", name)
                             : sys::Format("%s conversion in progress...", name);
  }
  SetItemText(app::kStatusText, status);
  SetItemText(1, button);
}

void CConversionDlg::UpdateCounters(const ConversionState& state) {
  const std::int64_t values[4] = {state.counters.frames_processed, state.counters.resynchronizations,
                                  state.counters.frame_counter_errors, state.counters.check_sum_errors};
  const int ids[4] = {app::kFramesProcessedText, app::kResyncText, app::kFrameCounterErrorsText,
                      app::kCheckSumErrorsText};
  const bool shown[4] = {true, true, m_bHasFrameCounter, m_bHasCheckSum};
  for (int i = 0; i < 4; ++i) {
    // Only changed values are written, and the frame-counter and checksum counters only when their
    // sensor exists.
    if (!shown[i] || values[i] == m_shownCounters[i]) continue;
    m_shownCounters[i] = values[i];
    SetItemText(ids[i], sys::Format("%lld ", static_cast<long long>(values[i])));
  }
}

std::int64_t CConversionDlg::AdvanceProgress(bool total) {
  // The copy of the document's state the window shows is renewed at every
  // tick, not by a frame's step. A step without a frame may end the run,
  // and IsDone reads that copy, so then it is renewed at once.
  const int limit = m_parameters.m_nProcessLimit;
  if (total) {
    AdvanceByFrame();
    return limit > 0 ? limit : m_nRange.load();
  }
  const ConversionState state = CopyState();
  if (limit > 0) {
    m_nPosition = state.counters.frames_processed;
    return limit;
  }
  // Bytes are summed step by step: at range 1000 and position 900, 150 discarded bytes give 1050,
  // which marks the range as reached.
  m_nPosition += state.counters.bytes_discarded;
  if (m_nPosition >= m_nRange) m_bReachedRange = true;
  return m_nRange;
}

int CConversionDlg::GetPercent() const {
  const std::int64_t range = std::max<std::int64_t>(m_nRange, 1);
  const std::int64_t position = std::clamp<std::int64_t>(m_nPosition, 0, range);
  // A zero range counts as one and the position is clamped into it; position 2 of range 3 gives
  // 66.7 + 0.5, truncated to 67.
  return static_cast<int>(static_cast<double>(position) / static_cast<double>(range) * 100.0 + 0.5);
}

// A count of zero or one means a single file, and a cancelled run counts as last, so nothing
// follows it.
bool CConversionDlg::IsLast() const { return m_nFileCount <= 1 || m_nFileNumber >= m_nFileCount || m_bCancelled; }

void CConversionDlg::OnOK() {
  if (IsDone() && IsLast()) {
    // The ended message is posted, not sent, so the view acts after this handler returns.
    Notify(CBrivenView::kMsgConversionEnded, false);
    m_bWindow = false;
    // The view destroys the window when the ended message arrives.
    if (m_hWnd) ShowWindow(ui::SW_HIDE);
    return;
  }
  Cancel();
}

void CConversionDlg::OnCancel() {
  if (IsDone() && IsLast()) {
    OnOK();
    return;
  }
  // m_bAsking tells the view that the window is inside this question and must not be destroyed
  // yet.
  m_bAsking = true;
  const int answer = sys::Notify("Abort conversion?", sys::NoticeIcon::exclamation, sys::NoticeButtons::yesNo);
  m_bAsking = false;
  if (m_bEndWhenAnswered) {
    // The conversion ended while the question was open: nothing is left
    // to abort, and the view puts the window away now.
    m_bEndWhenAnswered = false;
    Notify(CBrivenView::kMsgConversionEnded, false);
    return;
  }
  // Yes goes through OnOK, which cancels unless the run has just finished on its last file.
  if (answer == sys::kAnswerYes) OnOK();
}

void CConversionDlg::Cancel() {
  m_bCancelled = true;
  // The cancel notice is sent, so the view has handled it before this returns.
  Notify(CBrivenView::kMsgCancelConversion, true);
}

void CConversionDlg::Notify(ui::UINT message, bool send) {
  if (m_hViewWnd == nullptr) return;
  if (send)
    ui::SendMessage(m_hViewWnd, message, 0, 0);
  else
    ui::PostMessage(m_hViewWnd, message, 0, 0);
}

void CConversionDlg::SetItemText(int id, const std::string& text) {
  std::string& shown = m_itemTexts[id];
  // Equal non-empty text is skipped; empty text is always written again, even when unchanged.
  if (shown == text && !text.empty()) return;
  shown = text;
  // The cache is kept without a window too, so GetItemText reports the same texts either way.
  if (m_hWnd) SetDlgItemText(id, text);
}

std::string CConversionDlg::GetItemText(int id) const {
  const auto it = m_itemTexts.find(id);
  return it == m_itemTexts.end() ? std::string() : it->second;
}
