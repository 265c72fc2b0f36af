#include "app/desktop/ConversionLogDlg.h"

#include <cstring>

#include "app/resources/AppResources.h"
#include "app/desktop/BrivenView.h"
#include "app/desktop/SavedWindowRect.h"
#include "platform/afx/ClientDC.h"
#include "platform/sys/Profile.h"
#include "platform/ui/ControlMessages.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowStyles.h"

// The framework's message-map macros name its types unqualified.
using namespace afx;


BEGIN_MESSAGE_MAP(CConversionLogDlg, afx::CDialog)
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_MESSAGE(ui::WM_CTLCOLOREDIT, OnCtlColorEdit)
  ON_MESSAGE(ui::WM_CTLCOLORSTATIC, OnCtlColorEdit)
END_MESSAGE_MAP()

namespace {
constexpr const char kSection[] = "Conversion Log Window";
constexpr const char kShowKey[] = "Show Window";
constexpr const char kRectKey[] = "Rect";
constexpr afx::UINT_PTR kPlacementTimerId = 1;
constexpr afx::UINT kPlacementDelayMs = 300;
}  // namespace

CConversionLogDlg::CConversionLogDlg() : afx::CDialog(app::kConversionLogDialog) {
  m_bShow = sys::AppProfile().GetInt(kSection, kShowKey, -1) == 1;
}

CConversionLogDlg::~CConversionLogDlg() {
  if (m_hWnd) DestroyWindow();
}

void CConversionLogDlg::SaveShowSetting() const { sys::AppProfile().WriteInt(kSection, kShowKey, m_bShow ? 1 : 0); }

bool CConversionLogDlg::CreateWindowFor(afx::CWnd* view) {
  if (m_hWnd) return false;
  m_pView = view;
  app::RegisterResources();
  if (!afx::CDialog::Create(app::kConversionLogDialog, view)) return false;
  ShowWindow(ui::SW_SHOW);
  // A window manager decides where a window it has not mapped yet goes,
  // and a display host learns where that was only once it is on the
  // screen: the place is given again then, or every start would move it
  // by the width of the manager's frame.
  if (m_bPlaced && !SetTimer(kPlacementTimerId, kPlacementDelayMs)) ApplyPlace();
  return true;
}

BOOL CConversionLogDlg::OnInitDialog() {
  afx::CDialog::OnInitDialog();
  SaveShowSetting();
  CreateLogFont();
  PlaceWindow();
  ui::RECT client;
  GetClientRect(&client);
  const afx::DWORD style = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_VSCROLL | ui::WS_HSCROLL | ui::ES_READONLY |
                           ui::ES_AUTOVSCROLL | ui::ES_MULTILINE;
  if (m_edit.Create(style, client, this, app::kConversionLogEdit)) {
    m_edit.SetFocus();
    m_edit.LimitText(static_cast<int>(kTextLimit));
    if (m_font.m_hObject) m_edit.SendMessage(ui::WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), TRUE);
    m_bCreated = true;
    ShowAllText();
  }
  return FALSE;  // the focus is set
}

void CConversionLogDlg::CreateLogFont() {
  if (m_font.m_hObject) return;
  ui::LOGFONT font;
  font.lfHeight = -12;
  font.lfWeight = 500;
  std::strncpy(font.lfFaceName, "Courier", sizeof font.lfFaceName - 1);
  m_font.CreateFontIndirect(&font);
}

ui::RECT CConversionLogDlg::FirstPlace(const ui::RECT& main, const ui::SIZE& size, const ui::RECT& screen) {
  const auto fits = [&](const ui::RECT& r) {
    return r.left >= screen.left && r.top >= screen.top && r.right <= screen.right && r.bottom <= screen.bottom;
  };
  const auto at = [&](ui::LONG left, ui::LONG top) { return ui::RECT{left, top, left + size.cx, top + size.cy}; };
  const ui::RECT below = at(main.left, main.bottom);
  if (fits(below)) return below;
  const ui::RECT right = at(main.right, main.top);
  if (fits(right)) return right;
  const ui::RECT left = at(main.left - size.cx, main.top);
  if (fits(left)) return left;
  // The lists lie in the upper part of the main window: cover its lower part.
  return app::KeepOnScreen(at(main.left, main.bottom - size.cy), screen);
}

void CConversionLogDlg::PlaceFirstTime() {
  // The size that shows a log line whole: the client area holds the
  // columns and lines of the log's font, with the edit's scroll bars.
  ui::SIZE cell{8, 15};
  if (m_font.m_hObject) {
    afx::CClientDC dc(this);
    afx::CFont* previous = dc.SelectObject(&m_font);
    const ui::SIZE extent = dc.GetTextExtent(std::string(kShownColumns, '0'));
    if (previous) dc.SelectObject(previous);
    if (extent.cx > 0 && extent.cy > 0) cell = {extent.cx / kShownColumns, extent.cy};
  }
  ui::RECT window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  const ui::SIZE size{
      cell.cx * kShownColumns + ui::GetSystemMetrics(ui::SM_CXVSCROLL) + 8 + (window.right - window.left) - client.right,
      cell.cy * kShownLines + ui::GetSystemMetrics(ui::SM_CYHSCROLL) + 4 + (window.bottom - window.top) - client.bottom};
  const afx::CWnd* main = m_pView != nullptr ? m_pView->GetTopLevelParent() : nullptr;
  if (main == nullptr) {
    CenterWindow();
    return;
  }
  ui::RECT main_rect;
  main->GetWindowRect(&main_rect);
  MoveWindow(FirstPlace(main_rect, size, app::CurrentScreen()));
}

void CConversionLogDlg::PlaceWindow() {
  ui::RECT saved;
  if (!app::ParseWindowRect(sys::AppProfile().GetString(kSection, kRectKey, ""), saved)) {
    PlaceFirstTime();
    SavePosition();
  } else {
    MoveWindow(app::KeepOnScreen(saved, app::CurrentScreen()));
  }
  GetWindowRect(&m_place);
  m_bPlaced = true;
}

void CConversionLogDlg::ApplyPlace() {
  ui::WINDOWPLACEMENT placement;
  placement.length = sizeof placement;
  if (!GetWindowPlacement(&placement)) return;
  placement.rcNormalPosition = m_place;
  SetWindowPlacement(&placement);
}

void CConversionLogDlg::OnTimer(afx::UINT_PTR id) {
  if (id != kPlacementTimerId) {
    Default();
    return;
  }
  KillTimer(kPlacementTimerId);
  ApplyPlace();
}

void CConversionLogDlg::SavePosition() {
  if (!m_hWnd) return;
  ui::WINDOWPLACEMENT placement;
  placement.length = sizeof placement;
  if (GetWindowPlacement(&placement))
    sys::AppProfile().WriteString(kSection, kRectKey, app::FormatWindowRect(placement.rcNormalPosition));
}

void CConversionLogDlg::ShowAllText() {
  if (!m_bCreated) return;
  m_edit.SetWindowText(m_strText);
  const int end = static_cast<int>(m_strText.size());
  m_edit.SetSel(end, end);
  m_edit.SendMessage(ui::EM_SCROLLCARET);
}

std::string CConversionLogDlg::GetShownText() const {
  return m_bCreated ? m_edit.GetWindowTextString() : std::string();
}

void CConversionLogDlg::AppendText(const std::string& text) {
  if (text.empty()) return;
  const std::size_t before = m_strText.size();
  m_strText += text;
  TrimToLimit(m_strText);
  if (!m_bCreated) return;
  if (m_strText.size() == before + text.size()) {
    // Nothing dropped: the new text goes at the end.
    const int end = static_cast<int>(before);
    m_edit.SetSel(end, end);
    m_edit.ReplaceSel(text);
    m_edit.SendMessage(ui::EM_SCROLLCARET);
    return;
  }
  // Older lines went: the control takes the text held, in one change.
  m_edit.LockWindowUpdate();
  ShowAllText();
  m_edit.UnlockWindowUpdate();
}

void CConversionLogDlg::Clear() {
  m_strText.clear();
  if (m_bCreated) ShowAllText();
}

void CConversionLogDlg::TrimToLimit(std::string& text) {
  if (text.size() < kTextLimit) return;
  const std::size_t excess = text.size() - kTrimTarget;
  // Cut behind the first line end that removes enough; a text with no such
  // line end loses exactly the excess, so one endless line cannot grow the
  // window past its limit.
  const std::size_t search_from = excess < 2 ? 0 : excess - 2;
  const std::size_t line_end = text.find("\r\n", search_from);
  std::size_t cut = line_end == std::string::npos ? excess : line_end + 2;
  if (cut > text.size()) cut = text.size();
  text.erase(0, cut);
  if (text.size() >= kTextLimit) text.erase(0, text.size() - kTrimTarget);
}

void CConversionLogDlg::OnCancel() {
  // Escape or the close box: the view clears its show flag and destroys
  // the window.
  if (m_pView && m_pView->m_hWnd) m_pView->PostMessage(CBrivenView::kMsgLogWindowClosed);
  ShowWindow(ui::SW_HIDE);
}

void CConversionLogDlg::OnSize(UINT, int cx, int cy) {
  Default();
  if (!m_bCreated) return;
  ui::RECT edit;
  m_edit.GetWindowRect(&edit);
  ScreenToClient(&edit);
  m_edit.MoveWindow(edit.left, edit.top, cx - edit.left, cy - edit.top);
  SavePosition();
}

void CConversionLogDlg::OnMove(int, int) {
  Default();
  if (m_bCreated) SavePosition();
}

void CConversionLogDlg::OnDestroy() {
  afx::CDialog::OnDestroy();
  m_bCreated = false;
  SaveShowSetting();
}

LRESULT CConversionLogDlg::OnCtlColorEdit(WPARAM dc, LPARAM control) {
  if (ui::GetDlgCtrlID(reinterpret_cast<ui::HWND>(control)) != app::kConversionLogEdit) return Default();
  const auto hdc = reinterpret_cast<ui::HDC>(dc);
  ui::SetTextColor(hdc, 0x000000);
  ui::SetBkColor(hdc, 0xFFFFFF);
  return reinterpret_cast<LRESULT>(ui::GetStockObject(ui::WHITE_BRUSH));
}
