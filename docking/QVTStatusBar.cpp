/*
 * Implements a status bar that keeps one record per pane (id, width, style, text, changed flag)
 * and copies it into part arrays (right edges, texts, styles) that DoPaint draws. SetIndicators
 * builds the panes and measures their resource strings. UpdateAllPanes recomputes the part edges
 * through QVTStatusPaneLayout and sends every text flagged as changed through SetPaneText and
 * PassTextOn, which copies it into its part and invalidates only that part. The border lines sit
 * in the non-client area, set up by OnNcCalcSizeMessage and drawn by OnNcPaintMessage. The
 * window-text messages read and write the first pane whose id is 0, and QVTStatusCmdUI turns
 * Enable and SetCheck into the SBPS_DISABLED and SBPS_POPOUT style bits.
 */
#include "docking/QVTStatusBar.h"

#include <algorithm>

#include "docking/QVTStatusText.h"
#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/WindowDC.h"
#include "platform/ui/Resources.h"

namespace docking {

using namespace ui;
using namespace afx;

IMPLEMENT_DYNCREATE(QVTStatusBar, QVTControlBar)

BEGIN_MESSAGE_MAP(QVTStatusBar, QVTControlBar)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_WINDOWPOSCHANGING()
  ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSizeMessage)
  ON_MESSAGE(WM_NCPAINT, OnNcPaintMessage)
  ON_MESSAGE(WM_SETTEXT, OnSetTextMessage)
  ON_MESSAGE(WM_GETTEXT, OnGetTextMessage)
  ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLengthMessage)
  ON_MESSAGE(WM_NCHITTEST, OnNcHitTestMessage)
  ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDownMessage)
  ON_MESSAGE(SB_SETMINHEIGHT, OnSetMinHeight)
END_MESSAGE_MAP()

namespace {

using Layout = QVTStatusPaneLayout;
// The control's own borders: none at the sides, 2 pixels above and below
// the panes, 2 pixels between panes.
constexpr int kHorizontalBorder = 0;
constexpr int kVerticalBorder = 2;
constexpr int kPaneGap = 2;

}  // namespace

QVTStatusBar::QVTStatusBar() {
  m_cyTopBorder = 2;
  m_cxLeftBorder = m_cxRightBorder = m_cyBottomBorder = 0;
}

BOOL QVTStatusBar::Create(CWnd* parent, DWORD style, UINT id) { return CreateEx(parent, 0, style, id); }

// Without a parent nothing is created. A parent with a sizing frame (WS_THICKFRAME) adds
// SBARS_SIZEGRIP, and HasSizeGrip, GripRect, DoPaint and the hit test all read that bit.
BOOL QVTStatusBar::CreateEx(CWnd* parent, DWORD control_style, DWORD style, UINT id) {
  if (!parent) return FALSE;
  m_dwStyle = style & CBRS_ALL;
  // A bottom bar of a newer shell draws no border of its own above it.
  if ((m_dwStyle & 0xFF00) == (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)) m_dwStyle &= ~(CBRS_BORDER_ANY | CBRS_BORDER_3D);
  m_dwControlStyle = control_style | ((parent->GetStyle() & WS_THICKFRAME) ? SBARS_SIZEGRIP : 0);
  return CreateBar(0, nullptr, nullptr, (style & 0xFFBF0000) | WS_CHILD, RECT{0, 0, 0, 0}, parent, id);
}

HFONT QVTStatusBar::BarFont() const { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// The border and scroll-bar widths come from the system; the side border and the gap between panes
// are the bar's own constants.
QVTStatusPaneLayout::Metrics QVTStatusBar::ControlMetrics() const {
  Layout::Metrics metrics;
  metrics.cxBorder = GetSystemMetrics(SM_CXBORDER);
  metrics.cxVScroll = GetSystemMetrics(SM_CXVSCROLL);
  metrics.horizontal = kHorizontalBorder;
  metrics.gap = kPaneGap;
  return metrics;
}

// Replaces all panes; a negative count leaves none. Each nonzero id is measured in the bar font on
// a screen DC, and its text is held back (update FALSE) until the UpdateAllPanes call at the end.
// If one SetPaneText fails, the loop stops and the later panes keep their default values.
BOOL QVTStatusBar::SetIndicators(const UINT* ids, int count) {
  m_panes.assign(static_cast<std::size_t>(std::max(0, count)), Pane{});
  BOOL result = TRUE;
  if (ids) {
    const HDC screen = ui::GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, BarFont());
    for (int i = 0; i < count; ++i) {
      Pane& pane = m_panes[static_cast<std::size_t>(i)];
      pane.changed = true;
      pane.id = ids[i];
      if (pane.id != 0) {
        std::string text;
        // A missing or empty string becomes two spaces, so the pane still gets a measured width.
        if (!LoadStringResource(pane.id, text) || text.empty()) text = "  ";
        SIZE extent{};
        GetTextExtentPoint32(screen, text.c_str(), static_cast<int>(text.size()), &extent);
        pane.width = extent.cx;
        if (!SetPaneText(i, text.c_str(), FALSE)) {
          result = FALSE;
          break;
        }
      } else {
        // A pane with id 0 gets a quarter of the screen width; on a 1920-pixel screen that is 480.
        // Only a first pane with id 0 also loses its borders and stretches.
        pane.width = GetSystemMetrics(SM_CXSCREEN) / 4;
        if (i == 0) pane.style |= Layout::SBPS_NOBORDERS | Layout::SBPS_STRETCH;
      }
    }
    SelectObject(screen, old);
    ui::ReleaseDC(nullptr, screen);
  }
  UpdateAllPanes(TRUE, TRUE);
  return result;
}

// Returns the first pane with that id, or -1. The window-text handlers use id 0 to find the
// message pane.
int QVTStatusBar::CommandToIndex(UINT id) const {
  for (std::size_t i = 0; i < m_panes.size(); ++i)
    if (m_panes[i].id == id) return static_cast<int>(i);
  return -1;
}

// at() throws std::out_of_range for a bad index, as do the other accessors here.
UINT QVTStatusBar::GetItemID(int index) const { return m_panes.at(static_cast<std::size_t>(index)).id; }

UINT QVTStatusBar::GetPaneStyle(int index) const { return m_panes.at(static_cast<std::size_t>(index)).style; }

void QVTStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  const Pane& pane = m_panes.at(static_cast<std::size_t>(index));
  id = pane.id;
  style = pane.style;
  width = pane.width;
}

// A style change that leaves SBPS_STRETCH alone sends the text again, forced by the changed flag,
// so the part's copy of the style is updated. A change of stretch or width only lays the panes out
// again.
void QVTStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  Pane& pane = m_panes.at(static_cast<std::size_t>(index));
  pane.id = id;
  const bool stretch_changed = ((pane.style ^ style) & Layout::SBPS_STRETCH) != 0;
  const bool style_changed = pane.style != style;
  const bool width_changed = pane.width != width;
  pane.style = style;
  pane.width = width;
  if (style_changed && !stretch_changed) {
    pane.changed = true;
    // The text is copied first because SetPaneText assigns pane.text from the pointer it gets;
    // passing pane.text's own buffer would read from the string being overwritten.
    const std::string text = pane.text;
    SetPaneText(index, text.c_str(), TRUE);
  }
  if (stretch_changed || width_changed) UpdateAllPanes(TRUE, FALSE);
}

// Returns at once for an equal style. Otherwise it lays out again if stretch changed, then forces
// the text and the new style into the part.
void QVTStatusBar::SetPaneStyle(int index, UINT style) {
  Pane& pane = m_panes.at(static_cast<std::size_t>(index));
  if (pane.style == style) return;
  const bool stretch_changed = ((pane.style ^ style) & Layout::SBPS_STRETCH) != 0;
  pane.style = style;
  if (stretch_changed) UpdateAllPanes(TRUE, FALSE);
  pane.changed = true;
  const std::string text = pane.text;
  SetPaneText(index, text.c_str(), TRUE);
}

// Always returns TRUE; only at() checks the index.
BOOL QVTStatusBar::SetPaneWidth(int index, int width) {
  m_panes.at(static_cast<std::size_t>(index)).width = width;
  UpdateAllPanes(TRUE, FALSE);
  return TRUE;
}

std::string QVTStatusBar::GetPaneText(int index) const { return m_panes.at(static_cast<std::size_t>(index)).text; }

// Returns FALSE for an index outside the panes and TRUE for a text that QVTStatusText judges
// unchanged. A null text is stored as empty.
BOOL QVTStatusBar::SetPaneText(int index, const char* text, BOOL update) {
  if (index < 0 || index >= GetCount()) return FALSE;
  Pane& pane = m_panes[static_cast<std::size_t>(index)];
  if (QVTStatusText::IsUnchanged(pane.changed, pane.text, text)) return TRUE;
  pane.text = text ? text : "";
  if (update) {
    pane.changed = false;
    PassTextOn(index);
  } else {
    pane.changed = true;
  }
  return TRUE;
}

// Grows the part arrays when no layout has sized them yet. A disabled pane shows an empty text but
// keeps its style. The counter rises on every pass, and if no edges exist yet, GetItemRect gives
// an empty rectangle to invalidate.
void QVTStatusBar::PassTextOn(int index) {
  const std::size_t i = static_cast<std::size_t>(index);
  if (m_partTexts.size() < m_panes.size()) m_partTexts.resize(m_panes.size());
  if (m_partStyles.size() < m_panes.size()) m_partStyles.resize(m_panes.size());
  const Pane& pane = m_panes[i];
  m_partTexts[i] = (pane.style & Layout::SBPS_DISABLED) ? std::string() : pane.text;
  m_partStyles[i] = pane.style;
  ++m_nTextsPassedOn;
  RECT part;
  GetItemRect(index, &part);
  if (m_hWnd) ::ui::InvalidateRect(m_hWnd, &part, TRUE);
}

// With rects, the border width passed to the layout is the window width minus what CalcInsideRect
// leaves. The part arrays are resized to the pane count, dropping the parts of removed panes. With
// texts, only panes flagged as changed are passed on.
void QVTStatusBar::UpdateAllPanes(BOOL update_rects, BOOL update_texts) {
  if (update_rects && m_hWnd) {
    RECT window;
    GetWindowRect(&window);
    RECT inside{0, 0, window.right - window.left, window.bottom - window.top};
    const int width = inside.right;
    CalcInsideRect(inside, TRUE);
    const CWnd* parent = GetParent();
    const bool maximised = parent && (parent->GetStyle() & WS_MAXIMIZE);
    const int inside_width =
        Layout::InsideWidth(width, width - (inside.right - inside.left), HasSizeGrip(), maximised, ControlMetrics());
    std::vector<QVTStatusPane> panes;
    for (const Pane& pane : m_panes) panes.push_back({pane.width, pane.style});
    m_partEdges = Layout::CalcPartEdges(panes, inside_width, ControlMetrics());
    m_partTexts.resize(m_panes.size());
    m_partStyles.resize(m_panes.size());
    Invalidate();
  }
  if (update_texts) {
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
      if (!m_panes[i].changed) continue;
      // Copied for the same aliasing reason as in SetPaneInfo.
      const std::string text = m_panes[i].text;
      SetPaneText(static_cast<int>(i), text.c_str(), TRUE);
    }
  }
}

// With edges {100, 200}, part 1 spans x 102 to 200 and part 0 spans 0 to 100; each part keeps 2
// pixels free above and below. With no window or an index past the edges, the result is an empty
// rectangle.
void QVTStatusBar::GetItemRect(int index, RECT* rect) const {
  *rect = RECT{};
  if (index < 0 || index >= static_cast<int>(m_partEdges.size()) || !m_hWnd) return;
  RECT client;
  GetClientRect(&client);
  const int left = index == 0 ? kHorizontalBorder : m_partEdges[static_cast<std::size_t>(index) - 1] + kPaneGap;
  *rect = RECT{left, client.top + kVerticalBorder, m_partEdges[static_cast<std::size_t>(index)],
               client.bottom - kVerticalBorder};
}

// The height is the font height without internal leading, minus 1, plus a system border and 2
// pixels on each side, minus the height an empty rectangle has after CalcInsideRect. For tmHeight
// 16 and leading 3 with SM_CYBORDER 1, that is 16-3-1+2*(1+2) = 18 before the last term. The
// result is never below m_nMinHeight.
SIZE QVTStatusBar::CalcFixedLayout(BOOL, BOOL horizontal) {
  // A bar laid out vertically asks for no size at all.
  if (!horizontal) return SIZE{0, 0};
  const HDC screen = ui::GetDC(nullptr);
  const HGDIOBJ old = SelectObject(screen, BarFont());
  TEXTMETRIC metrics{};
  ::ui::GetTextMetrics(screen, &metrics);
  SelectObject(screen, old);
  ui::ReleaseDC(nullptr, screen);
  RECT empty{};
  CalcInsideRect(empty, TRUE);
  int height = metrics.tmHeight - metrics.tmInternalLeading - 1 +
               2 * (GetSystemMetrics(SM_CYBORDER) + kVerticalBorder) - (empty.bottom - empty.top);
  height = std::max(height, m_nMinHeight);
  return SIZE{32767, height};
}

// The state object is reused for every pane, with only its id and index changed.
void QVTStatusBar::OnUpdateCmdUI(afx::CCmdTarget* target, BOOL disable_if_no_handler) {
  QVTStatusCmdUI state;
  state.m_pStatusBar = this;
  state.m_pOther = this;
  for (std::size_t i = 0; i < m_panes.size(); ++i) {
    state.m_nID = m_panes[i].id;
    state.m_nIndex = static_cast<UINT>(i);
    // The message pane has no command to ask.
    if (state.m_nID != 0) state.DoUpdate(target, FALSE);
  }
  UpdateDialogControls(target, disable_if_no_handler);
}

// A square the width of a scroll bar in the bottom-right corner; its top is clamped to the client
// top for bars shorter than that. Empty without a window or a grip.
RECT QVTStatusBar::GripRect() const {
  RECT client{};
  if (!m_hWnd || !HasSizeGrip()) return client;
  GetClientRect(&client);
  const int size = GetSystemMetrics(SM_CXVSCROLL);
  return RECT{client.right - size, std::max<LONG>(client.top, client.bottom - size), client.right, client.bottom};
}

// A frame is drawn sunken (shadow at the top left) unless the pane has SBPS_NOBORDERS; SBPS_POPOUT
// draws it raised. Owner-drawn parts are handed to the parent and get no text; other texts are
// inset 3 pixels across and 1 down.
void QVTStatusBar::DoPaint(CDC* dc) {
  // The border lines are the non-client area's (OnNcPaintMessage).
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  CFont* old = dc->SelectObject(CFont::FromHandle(BarFont()));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
  for (std::size_t i = 0; i < m_partEdges.size(); ++i) {
    RECT part;
    GetItemRect(static_cast<int>(i), &part);
    const UINT style = i < m_partStyles.size() ? m_partStyles[i] : 0;
    if (!(style & Layout::SBPS_NOBORDERS)) {
      const bool raised = (style & Layout::SBPS_POPOUT) != 0;
      dc->Draw3dRect(&part, raised ? light : shadow, raised ? shadow : light);
    }
    if (style & SBT_OWNERDRAW) {
      RequestOwnerDraw(dc, static_cast<int>(i), part);
      continue;
    }
    RECT text = part;
    ::ui::InflateRect(&text, -3, -1);
    if (i < m_partTexts.size()) dc->DrawText(m_partTexts[i], &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  }
  if (HasSizeGrip()) {
    const RECT grip = GripRect();
    // Three diagonal ridges into the corner, each a light and a dark line.
    for (int step = 0; step < 3; ++step) {
      // With step 0 the offset is 4: k=0 sets 4 light pixels from (right-4, bottom-1) up to
      // (right-1, bottom-4), and k=1 sets 3 shadow pixels one place to the right.
      const int offset = 4 + step * 4;
      for (int k = 0; k < 2; ++k)
        for (int p = 0; p < offset - k; ++p)
          dc->SetPixel(grip.right - offset + k + p, grip.bottom - 1 - p, k == 0 ? light : shadow);
    }
  }
  dc->SelectObject(old);
}

void QVTStatusBar::DrawItem(DRAWITEMSTRUCT*) {}

// Does nothing without a parent.
void QVTStatusBar::RequestOwnerDraw(CDC* dc, int index, const RECT& part) {
  CWnd* parent = GetParent();
  if (!parent) return;
  DRAWITEMSTRUCT item;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID());
  item.itemID = static_cast<UINT>(index);
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = m_hWnd;
  item.hDC = dc->GetSafeHdc();
  // Inside the part's frame, which the bar has drawn.
  item.rcItem = part;
  ::ui::InflateRect(&item.rcItem, -1, -1);
  // itemData points into m_partTexts and stays valid only while that entry is not reassigned, so
  // it is good during the send.
  item.itemData = reinterpret_cast<UINT_PTR>(m_partTexts[static_cast<std::size_t>(index)].c_str());
  parent->SendMessage(WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

// The result is set only when the caller gives somewhere to store it.
BOOL QVTStatusBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_DRAWITEM) return QVTControlBar::OnChildNotify(message, wParam, lParam, result);
  DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
  if (result) *result = TRUE;
  return TRUE;
}

// SWP_FRAMECHANGED makes the window ask WM_NCCALCSIZE again, so added or removed border lines move
// the client edges.
void QVTStatusBar::OnBarStyleChange(DWORD old_style, DWORD new_style) {
  QVTControlBar::OnBarStyleChange(old_style, new_style);
  if (m_hWnd && ((old_style ^ new_style) & CBRS_BORDER_ANY))
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void QVTStatusBar::OnWindowPosChanging(WINDOWPOS*) {
  // The bar's border lines are its non-client area's, laid out by
  // WM_NCCALCSIZE: the base sees a bar without them.
  const DWORD style = m_dwStyle;
  // The border bits must be restored after Default returns, or later painting and sizing would see
  // a bar without borders.
  m_dwStyle &= ~CBRS_BORDER_ANY;
  Default();
  m_dwStyle = style;
}

LRESULT QVTStatusBar::OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam) {
  // A nonzero wParam means lParam is NCCALCSIZE_PARAMS, whose first rectangle becomes the client
  // rectangle; otherwise lParam is a plain RECT. The offsets of an empty rectangle after
  // CalcInsideRect are added to each side.
  RECT* rect = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
  if (!rect) return 0;
  RECT inside{0, 0, 0, 0};
  CalcInsideRect(inside, TRUE);
  // The two pixels above the panes stay in the client area: the panes
  // keep them free themselves.
  inside.top -= 2;
  rect->left += inside.left;
  rect->top += inside.top;
  rect->right += inside.right;
  rect->bottom += inside.bottom;
  return 0;
}

// Both rectangles are moved to window coordinates, where a window DC has its origin. The client
// area is clipped out so the button-face fill cannot erase the panes.
LRESULT QVTStatusBar::OnNcPaintMessage(WPARAM, LPARAM) {
  CWindowDC dc(this);
  RECT window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  ClientToScreen(&client);
  ::ui::OffsetRect(&client, -window.left, -window.top);
  ::ui::OffsetRect(&window, -window.left, -window.top);
  dc.ExcludeClipRect(client.left, client.top, client.right, client.bottom);
  dc.FillSolidRect(&window, GetSysColor(COLOR_BTNFACE));
  DrawBorders(&dc, window);
  return 0;
}

void QVTStatusBar::OnPaint() {
  // Texts held back since the last update go out first, so that this paint
  // shows them: their parts are invalidated before the paint begins.
  UpdateAllPanes(FALSE, TRUE);
  QVTControlBar::OnPaint();
}

// Only the part edges are recomputed; held-back texts wait for the next paint.
void QVTStatusBar::OnSize(UINT kind, int cx, int cy) {
  QVTControlBar::OnSize(kind, cx, cy);
  UpdateAllPanes(TRUE, FALSE);
}

// The text goes to the first pane with id 0 and is shown at once; without such a pane nothing is
// stored.
LRESULT QVTStatusBar::OnSetTextMessage(WPARAM, LPARAM lParam) {
  const int index = CommandToIndex(0);
  const bool stored = index >= 0 && SetPaneText(index, reinterpret_cast<const char*>(lParam), TRUE);
  return QVTStatusText::SetWindowTextAnswer(stored);
}

// Copies into the caller's buffer, whose size is wParam; without a message pane the text is empty.
LRESULT QVTStatusBar::OnGetTextMessage(WPARAM wParam, LPARAM lParam) {
  const int index = CommandToIndex(0);
  const std::string text = index >= 0 ? m_panes[static_cast<std::size_t>(index)].text : std::string();
  return QVTStatusText::CopyWindowText(text, reinterpret_cast<char*>(lParam), static_cast<std::size_t>(wParam));
}

// The length excludes the terminator; without a message pane it is 0.
LRESULT QVTStatusBar::OnGetTextLengthMessage(WPARAM, LPARAM) {
  const int index = CommandToIndex(0);
  return index >= 0 ? static_cast<LRESULT>(m_panes[static_cast<std::size_t>(index)].text.size()) : 0;
}

// Only the grip of a frame that is not maximised reports HTBOTTOMRIGHT; every other point, the
// grip of a maximised frame included, is client area.
LRESULT QVTStatusBar::OnNcHitTestMessage(WPARAM, LPARAM lParam) {
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ::ui::ScreenToClient(m_hWnd, &point);
  const RECT grip = GripRect();
  const CWnd* parent = GetParent();
  const bool maximised = parent && (parent->GetStyle() & WS_MAXIMIZE);
  return !maximised && PtInRect(&grip, point) ? HTBOTTOMRIGHT : HTCLIENT;
}

LRESULT QVTStatusBar::OnNcLButtonDownMessage(WPARAM wParam, LPARAM lParam) {
  // The grip sizes the frame, not the bar.
  if (static_cast<int>(wParam) == HTBOTTOMRIGHT) {
    // The root window is sent the sizing system command together with the press point.
    if (const HWND frame = ::ui::GetAncestor(m_hWnd, GA_ROOT))
      ::ui::SendMessage(frame, WM_SYSCOMMAND, SC_SIZE | 8, lParam);
    return 0;
  }
  return Default();
}

// Only stored; it takes effect at the next CalcFixedLayout and does not lay the bar out itself.
LRESULT QVTStatusBar::OnSetMinHeight(WPARAM wParam, LPARAM) {
  m_nMinHeight = static_cast<int>(wParam);
  return 0;
}

// Disabling sets SBPS_DISABLED, so PassTextOn gives the part an empty text while the pane keeps
// its own.
void QVTStatusCmdUI::Enable(BOOL on) {
  m_bEnableChanged = TRUE;
  const UINT style = m_pStatusBar->GetPaneStyle(static_cast<int>(m_nIndex));
  m_pStatusBar->SetPaneStyle(static_cast<int>(m_nIndex), on ? (style & ~QVTStatusPaneLayout::SBPS_DISABLED)
                                                            : (style | QVTStatusPaneLayout::SBPS_DISABLED));
}

// A checked pane gets SBPS_POPOUT, which DoPaint draws as a raised frame.
void QVTStatusCmdUI::SetCheck(int check) {
  const UINT style = m_pStatusBar->GetPaneStyle(static_cast<int>(m_nIndex));
  m_pStatusBar->SetPaneStyle(static_cast<int>(m_nIndex), check ? (style | QVTStatusPaneLayout::SBPS_POPOUT)
                                                               : (style & ~QVTStatusPaneLayout::SBPS_POPOUT));
}

void QVTStatusCmdUI::SetText(const std::string& text) {
  m_pStatusBar->SetPaneText(static_cast<int>(m_nIndex), text.c_str(), TRUE);
}

}  // namespace docking
