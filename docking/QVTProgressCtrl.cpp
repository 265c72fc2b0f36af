/*
 * Keeps position, step and range as 64-bit values of its own and, unless the native style bit is
 * set, paints them itself on WM_PAINT. GetPercent turns the position into a share, CalcRects
 * splits the client rectangle by it, and PaintOffscreen draws background, bar and text into a
 * memory bitmap. In native mode the moves go to the control window, clamped to int, and its
 * answers are returned. The client rectangle is taken on attach, reset and resize; until then it
 * is empty and painting draws nothing.
 */
#include "docking/QVTProgressCtrl.h"

#include <algorithm>
#include <climits>

#include "platform/afx/Bitmap.h"
#include "platform/afx/PaintDC.h"
#include "platform/sys/Format.h"
#include "platform/ui/ControlMessages.h"
#include "platform/ui/GdiObjects.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"

// The framework's message-map macros name its types unqualified.
using namespace afx;

BEGIN_MESSAGE_MAP(QVTProgressCtrl, afx::CProgressCtrl)
  ON_MESSAGE(ui::WM_PAINT, OnPaintMessage)
  ON_MESSAGE(ui::WM_ERASEBKGND, OnEraseBackground)
  ON_MESSAGE(ui::WM_SHOWWINDOW, OnShowWindowMessage)
  ON_MESSAGE(ui::WM_TIMER, OnTimerMessage)
  ON_MESSAGE(ui::WM_SIZE, OnSizeMessage)
END_MESSAGE_MAP()

namespace {

// The control's messages carry int: 3,000,000,000 is sent as 2,147,483,647, while the full value
// stays here.
int ToInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }

}  // namespace

// The style is stored before the window is made, so its first paint already uses it. Success also
// needs the client rectangle taken.
BOOL QVTProgressCtrl::Create(ui::DWORD style, const ui::RECT& rect, CWnd* parent, UINT id, ui::DWORD display_style) {
  if (m_hWnd != nullptr) return FALSE;
  m_dwStyle = display_style;
  return CProgressCtrl::Create(style, rect, parent, id) && UpdateClientRect();
}

BOOL QVTProgressCtrl::SubclassDlgItem(UINT id, CWnd* parent) {
  if (m_hWnd != nullptr || parent == nullptr) return FALSE;
  if (!CWnd::SubclassDlgItem(id, parent)) return FALSE;
  UpdateClientRect();
  return TRUE;
}

bool QVTProgressCtrl::Attach(ui::HWND window) {
  if (m_hWnd != nullptr || !ui::IsWindow(window)) return false;
  if (!SubclassWindow(window)) return false;
  UpdateClientRect();
  return true;
}

BOOL QVTProgressCtrl::UpdateClientRect() {
  if (m_hWnd == nullptr) return FALSE;
  GetClientRect(&m_rcClient);
  return TRUE;
}

void QVTProgressCtrl::Detach() {
  if (m_hWnd != nullptr) UnsubclassWindow();
}

bool QVTProgressCtrl::SetRange(std::int64_t lower, std::int64_t upper) {
  if (lower > upper) return false;
  m_nLower = lower;
  m_nUpper = upper;
  // The stored bounds stay 64-bit. The window gets them clamped, and only once it exists; a range
  // set earlier is still kept here for painting.
  if (m_hWnd) SendMessage(ui::PBM_SETRANGE32, static_cast<WPARAM>(ToInt(lower)), static_cast<LPARAM>(ToInt(upper)));
  Invalidate();
  return true;
}

std::int64_t QVTProgressCtrl::SetPos(std::int64_t position, bool pump) {
  const std::int64_t stored = m_nPosition;
  m_nPosition = position;
  // In native mode the control window's own previous position is returned; otherwise the stored
  // one is.
  if (IsNative()) return MoveNative(ui::PBM_SETPOS, ToInt(position), pump);
  // Repaints only when the position changes.
  if (position != stored) Invalidate();
  if (pump) PumpPaintMessages();
  return stored;
}

std::int64_t QVTProgressCtrl::OffsetPos(std::int64_t delta, bool pump) {
  // Self-painting goes through SetPos, so the repaint and the pump happen there once.
  if (!IsNative()) return SetPos(m_nPosition + delta, pump);
  m_nPosition += delta;
  return MoveNative(ui::PBM_DELTAPOS, ToInt(delta), pump);
}

std::int64_t QVTProgressCtrl::SetStep(std::int64_t step) {
  const std::int64_t previous = m_nStep;
  m_nStep = step;
  if (m_hWnd) SendMessage(ui::PBM_SETSTEP, static_cast<WPARAM>(ToInt(step)));
  return previous;
}

std::int64_t QVTProgressCtrl::StepIt(bool pump) {
  // Native stepping leaves the move to the control's own step, which SetStep kept equal to
  // m_nStep.
  if (!IsNative()) return OffsetPos(m_nStep, pump);
  m_nPosition += m_nStep;
  return MoveNative(ui::PBM_STEPIT, 0, pump);
}

std::int64_t QVTProgressCtrl::MoveNative(ui::UINT message, int argument, bool pump) {
  // The control keeps its own position (it may have stepped by itself):
  // its answer is the position it had.
  const std::int64_t previous = SendMessage(message, static_cast<WPARAM>(argument));
  Invalidate();
  if (pump) PumpPaintMessages();
  return previous;
}

void QVTProgressCtrl::Reset() {
  // Pumps, so the emptied bar shows at once.
  SetPos(m_nLower, true);
  UpdateClientRect();
  Invalidate();
}

bool QVTProgressCtrl::SetTimer(ui::UINT milliseconds) {
  // Zero, or a bar already full, stops any running timer. The answer is then whether stepping
  // could still move the bar, so 0 on a bar at 40 of 100 gives true.
  if (!CanStep() || milliseconds == 0) {
    if (m_hWnd != nullptr) KillTimer(kStepTimerId);
    return CanStep();
  }
  return m_hWnd != nullptr && CWnd::SetTimer(kStepTimerId, milliseconds) != 0;
}

void QVTProgressCtrl::OnTimer(ui::UINT_PTR id) {
  if (id != kStepTimerId) return;
  StepIt(true);
  // Stops itself once a step reaches or passes the upper bound.
  if (!CanStep() && m_hWnd != nullptr) KillTimer(kStepTimerId);
}

void QVTProgressCtrl::SetColors(ui::COLORREF bar, ui::COLORREF background) {
  m_crBar = bar;
  m_crBackground = background;
  Invalidate();
}

void QVTProgressCtrl::SetTextFont(CFont* font, bool redraw) {
  m_pFont = font;
  if (redraw) Invalidate();
}

void QVTProgressCtrl::SetText(const std::string& text) {
  m_strText = text;
  Invalidate();
}

void QVTProgressCtrl::SetDisplayStyle(ui::DWORD style) {
  // While self-painting, SetPos only stores the position, so switching to native pushes it into
  // the control window first.
  if ((style & kNative) && !(m_dwStyle & kNative) && m_hWnd)
    SendMessage(ui::PBM_SETPOS, static_cast<WPARAM>(ToInt(m_nPosition)));
  m_dwStyle = style;
  Invalidate();
}

double QVTProgressCtrl::GetPercent() const {
  // Example: range 0 to 200 at 50 gives 25. Equal bounds use a span of 1, over which the clamped
  // position gives 0.
  const std::int64_t position = std::clamp(m_nPosition, m_nLower, m_nUpper);
  const double span = m_nUpper == m_nLower ? 1.0 : static_cast<double>(m_nUpper - m_nLower);
  return static_cast<double>(position - m_nLower) / span * 100.0;
}

std::string QVTProgressCtrl::DisplayText(double percent) const {
  if (m_dwStyle & kShowPercent) {
    // Rounds half up, so 99.6 shows as '100 %'. The percentage wins when both text bits are set.
    const int rounded = std::clamp(static_cast<int>(percent + 0.5), 0, 100);
    return sys::Format("%d %%", rounded);
  }
  if (m_dwStyle & kShowText) return m_strText;
  return {};
}

void QVTProgressCtrl::CalcRects(double percent, const ui::RECT& client, ui::RECT& bar, ui::RECT& background) const {
  bar = client;
  background = client;
  const double share = std::clamp(percent, 0.0, 100.0) * 0.01;
  if (m_dwStyle & kVertical) {
    // Vertical bars grow up from the bottom unless kFromTop is set; horizontal ones grow from the
    // left unless kFromRight is set.
    const auto length = static_cast<ui::LONG>(share * (client.bottom - client.top));
    if (m_dwStyle & kFromTop) {
      bar.bottom = background.top = client.top + length;
    } else {
      bar.top = background.bottom = client.bottom - length;
    }
    return;
  }
  const auto length = static_cast<ui::LONG>(share * (client.right - client.left));
  if (m_dwStyle & kFromRight) {
    bar.left = background.right = client.right - length;
  } else {
    // Example: a client 0 to 200 wide at 25 percent gives length 50, so the bar spans 0 to 50 and
    // the background 50 to 200.
    bar.right = background.left = client.left + length;
  }
}

void QVTProgressCtrl::CalcRects(double percent, ui::RECT& bar, ui::RECT& background) {
  CalcRects(percent, m_rcClient, bar, background);
}

void QVTProgressCtrl::Paint(CDC& dc) {
  // m_bVisible follows WM_SHOWWINDOW.
  if (!m_bVisible) return;
  const double percent = GetPercent();
  ui::RECT bar, background;
  CalcRects(percent, bar, background);
  PaintOffscreen(dc, percent, bar, background);
}

void QVTProgressCtrl::PaintOffscreen(CDC& dc, double percent, const ui::RECT& bar, const ui::RECT& background) {
  // Drawn off screen and copied in one piece, so the bar never flickers
  // between its two colours.
  const ui::RECT& client = m_rcClient;
  CDC memory;
  CBitmap bitmap;
  const int width = client.right - client.left, height = client.bottom - client.top;
  if (width <= 0 || height <= 0 || !memory.CreateCompatibleDC(&dc) ||
      !bitmap.CreateCompatibleBitmap(dc.GetSafeHdc(), width, height))
    return;
  CBitmap* previous = memory.SelectObject(&bitmap);
  // Drawing in client coordinates then lands at the bitmap's origin. The origin goes back to 0
  // before the bitmap becomes the copy's source.
  memory.SetViewportOrg(-client.left, -client.top);
  DrawBackground(memory, background);
  DrawBar(memory, bar);
  DrawText(memory, percent, background, bar);
  memory.SetViewportOrg(0, 0);
  dc.BitBlt(client.left, client.top, width, height, &memory, 0, 0, ui::SRCCOPY);
  // Puts the previous bitmap back, so this one is deselected before it goes out of scope.
  memory.SelectObject(previous);
}

void QVTProgressCtrl::DrawBackground(CDC& dc, const ui::RECT& rect) { dc.FillSolidRect(&rect, m_crBackground); }

void QVTProgressCtrl::DrawBar(CDC& dc, const ui::RECT& rect) { dc.FillSolidRect(&rect, m_crBar); }

void QVTProgressCtrl::DrawText(CDC& dc, double percent, const ui::RECT& background, const ui::RECT& bar) {
  std::string text = DisplayText(percent);
  AdjustText(text);
  if (text.empty()) return;
  CFont* font = m_pFont;
  // Without a font of its own, the control's WM_GETFONT font is used; when that is null too, the
  // device context's current font stays.
  if (font == nullptr && m_hWnd) font = CFont::FromHandle(reinterpret_cast<ui::HFONT>(SendMessage(ui::WM_GETFONT)));
  CFont* previous = font != nullptr && font->m_hObject != nullptr ? dc.SelectObject(font) : nullptr;
  UINT format = ui::DT_SINGLELINE | ui::DT_VCENTER;
  // Left wins when both alignment bits are set; with neither, the text is centred.
  if (m_dwStyle & kAlignLeft)
    format |= ui::DT_LEFT;
  else if (m_dwStyle & kAlignRight)
    format |= ui::DT_RIGHT;
  else
    format |= ui::DT_CENTER;
  dc.SetBkMode(ui::TRANSPARENT);
  // Twice, each clipped to one part: over the bar in the background's
  // colour, over the rest in the bar's.
  const struct {
    const ui::RECT* clip;
    ui::COLORREF colour;
  } passes[] = {{&bar, m_crBackground}, {&background, m_crBar}};
  for (const auto& pass : passes) {
    // A pass whose part is empty (at 0 or 100 percent) draws nothing.
    if (pass.clip->right <= pass.clip->left || pass.clip->bottom <= pass.clip->top) continue;
    // Saving and restoring undoes the clip and the text colour between passes.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(pass.clip);
    dc.SetTextColor(pass.colour);
    ui::RECT area = m_rcClient;
    dc.DrawText(text, &area, format);
    dc.RestoreDC(saved);
  }
  if (previous) dc.SelectObject(previous);
}

LRESULT QVTProgressCtrl::OnPaintMessage(WPARAM, LPARAM) {
  // Native mode leaves painting to the control window.
  if (m_dwStyle & kNative) return Default();
  CPaintDC dc(this);
  Paint(dc);
  return 0;
}

LRESULT QVTProgressCtrl::OnSizeMessage(WPARAM, LPARAM) {
  // After Default the client area has its new size, so the rectangle is taken then.
  const LRESULT result = Default();
  UpdateClientRect();
  return result;
}

LRESULT QVTProgressCtrl::OnEraseBackground(WPARAM, LPARAM) {
  // The paint covers every pixel: erasing first would only flicker.
  return (m_dwStyle & kNative) ? Default() : TRUE;
}

LRESULT QVTProgressCtrl::OnShowWindowMessage(WPARAM show, LPARAM) {
  const LRESULT result = Default();
  // A hidden control skips painting until it is shown again.
  m_bVisible = show != 0;
  return result;
}

LRESULT QVTProgressCtrl::OnTimerMessage(WPARAM id, LPARAM) {
  OnTimer(static_cast<ui::UINT_PTR>(id));
  // Still passed on after the step, so the control sees its WM_TIMER as well.
  return Default();
}

void QVTProgressCtrl::Invalidate() {
  // FALSE asks for no erase, matching OnEraseBackground.
  if (m_hWnd != nullptr) ui::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void QVTProgressCtrl::PumpPaintMessages() {
  ui::MSG msg;
  // Only paints are taken from this thread's queue, for all of its windows; input and other
  // messages wait.
  while (ui::PeekMessage(&msg, nullptr, ui::WM_PAINT, ui::WM_PAINT, ui::PM_REMOVE)) {
    ui::TranslateMessage(&msg);
    ui::DispatchMessage(&msg);
  }
}
