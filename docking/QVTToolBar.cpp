/*
 * Wraps the common-control toolbar window in a dockable control bar. The control stores and paints
 * the buttons; the bar reads them out as TBBUTTON records, writes every change back through
 * ReplaceButton, and lays them out. CalcFixedLayout and CalcDynamicLayout route to CalcLayout. It
 * copies all records and picks a wrap width with WrapButtons and MeasureButtons, searching with
 * WidthForHeight or WidthForRows when a length is offered. On LM_COMMIT it writes the wrap bits
 * back and stores the size for the orientation. The three stale flags, set whenever buttons or
 * sizes change, force that recomputation before a stored size is reused.
 */
#include "docking/QVTToolBar.h"

#include <algorithm>

#include "docking/QVTToolBarDrawingData.h"
#include "docking/QVTToolBarImages.h"
#include "docking/QVTToolCmdUI.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/WindowDC.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/ImageResources.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Tooltip.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Text.h"

namespace docking {

using afx::CWnd;
using ui::TBBUTTON;

IMPLEMENT_DYNCREATE(QVTToolBar, QVTControlBar)

BEGIN_MESSAGE_MAP(QVTToolBar, QVTControlBar)
  ON_MESSAGE(ui::WM_NCCREATE, OnNcCreateMessage)
  ON_MESSAGE(ui::WM_NCHITTEST, OnNcHitTestMessage)
  ON_MESSAGE(ui::WM_NCCALCSIZE, OnNcCalcSizeMessage)
  ON_MESSAGE(ui::WM_NCPAINT, OnNcPaintMessage)
  ON_MESSAGE(ui::WM_PAINT, OnPaintMessage)
  ON_WM_WINDOWPOSCHANGING()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_MESSAGE(ui::TB_SETBUTTONSIZE, OnSetButtonSizeMessage)
  ON_MESSAGE(ui::TB_SETBITMAPSIZE, OnSetBitmapSizeMessage)
  ON_MESSAGE(ui::WM_SETTINGCHANGE, OnStyleSensitiveMessage)
  ON_MESSAGE(ui::WM_SETFONT, OnStyleSensitiveMessage)
  ON_MESSAGE(ui::WM_SYSCOLORCHANGE, OnSysColorChangeMessage)
  ON_WM_MOUSEMOVE()
  ON_WM_DESTROY()
  ON_MESSAGE(ui::WM_NOTIFY, OnNotifyMessage)
END_MESSAGE_MAP()

namespace {

// Version 4.71 in the major << 16 | minor form CommonControlsVersion returns. From it on,
// separators count at full width and sizing messages run with the flat styles set.
constexpr DWORD kVersion471 = (4u << 16) | 71u;
// The wrap width that keeps every visible item on one row; width 0 instead ends a row after each
// item, since a row's first item is always placed.
constexpr int kOneRow = 0x7FFF;
// Bits of the window style the bar's own style word leaves to the window,
// and the control styles every bar's control has: no dividing line, no
// placing or sizing of itself (the frame lays the bar out).
constexpr DWORD kWindowStyleMask = 0xFFBF004E;
constexpr DWORD kControlLayoutStyles = 0x4E;
// The flat and transparent styles the newer controls measure with.
constexpr DWORD kFlatStyles = ui::TBSTYLE_FLAT | ui::TBSTYLE_TRANSPARENT;

// Only the style and state bytes tell these kinds apart. A separator's iBitmap holds its width,
// not an image index, as SetButtons and ButtonWidth use it.
bool IsSeparator(const TBBUTTON& button) { return (button.fsStyle & ui::TBSTYLE_SEP) != 0; }
bool IsHidden(const TBBUTTON& button) { return (button.fsState & ui::TBSTATE_HIDDEN) != 0; }
bool Wraps(const TBBUTTON& button) { return (button.fsState & ui::TBSTATE_WRAP) != 0; }
// The gap a wrapped separator leaves between its rows.
int SeparatorGap(const TBBUTTON& separator) { return separator.iBitmap * 2 / 3; }

// State goes to bits 16–23 and style to bits 0–7, then the XOR flips QVT_TBBS_DISABLED. A record
// whose state has only the enabled bit thus comes back with QVT_TBBS_DISABLED clear.
UINT StyleWord(const TBBUTTON& button) {
  return ((static_cast<UINT>(button.fsState) << 16) | button.fsStyle) ^ QVT_TBBS_DISABLED;
}

// The inverse of StyleWord: the XOR restores the enabled bit before the bytes are split out. Bits
// 8–15 and those above 23 of the word are dropped.
void ApplyStyleWord(TBBUTTON& button, UINT style) {
  style ^= QVT_TBBS_DISABLED;
  button.fsStyle = static_cast<ui::BYTE>(style & 0xFF);
  button.fsState = static_cast<ui::BYTE>((style >> 16) & 0xFF);
}

// Lets ReplaceButton skip the delete, insert and repaint when image, command, state, style, data
// and string all match.
bool SameRecord(const TBBUTTON& a, const TBBUTTON& b) {
  return a.iBitmap == b.iBitmap && a.idCommand == b.idCommand && a.fsState == b.fsState && a.fsStyle == b.fsStyle &&
         a.dwData == b.dwData && a.iString == b.iString;
}

// Makes the window recompute its non-client area through OnNcCalcSizeMessage without moving,
// sizing, reordering or activating it; used whenever the bar's borders may have changed.
void FrameChanged(const CWnd& wnd) {
  wnd.SetWindowPos(nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// Top and bottom borders start at 3; CreateEx and SetHeight overwrite them.
QVTToolBar::QVTToolBar() { m_cyTopBorder = m_cyBottomBorder = 3; }

QVTToolBar::~QVTToolBar() {
  // The control draws from the bitmap until its window is gone.
  if (m_hWnd) DestroyWindow();
  // The bar owns the image well from SetBitmap on, so it is freed only after the control's window
  // is destroyed.
  if (m_hbmImageWell) ui::DeleteObject(m_hbmImageWell);
}

// The value is read into a function-local static on the first call, which CreateToolBar makes, so
// every later call returns the same value.
DWORD QVTToolBar::CommonControlsVersion() {
  static const DWORD version = ui::kCommonControlsVersion;
  return version;
}

int QVTToolBar::DropDownArrowWidth() {
  // Computed once per process: the width of "6" in the Marlett font at the menu check-mark height.
  // It is measured in a temporary memory DC whose old selection is restored, and whose font and DC
  // are freed, before returning.
  static const int width = [] {
    const ui::HDC dc = ui::CreateCompatibleDC(nullptr);
    const ui::HFONT font = ui::CreateFont(ui::GetSystemMetrics(ui::SM_CYMENUCHECK), 0, 0, 0, ui::FW_NORMAL, 0, 0, 0,
                                          ui::DEFAULT_CHARSET, 0, 0, 0, 0, "Marlett");
    const ui::HGDIOBJ old = ui::SelectObject(dc, font);
    SIZE size{0, 0};
    ui::GetTextExtentPoint32(dc, "6", 1, &size);
    ui::SelectObject(dc, old);
    ui::DeleteObject(font);
    ui::DeleteDC(dc);
    return static_cast<int>(size.cx);
  }();
  return width;
}

BOOL QVTToolBar::Create(CWnd* parent, const char* window_name, DWORD style, DWORD ex_style, UINT id,
                        afx::CCreateContext*) {
  // The toolbar control makes nothing from a creation context.
  return CreateToolBar(parent, window_name, 0, style, ex_style, id);
}

// The border fields are set before creation so that the FrameChanged call in CreateToolBar already
// insets the client area by them.
BOOL QVTToolBar::CreateEx(CWnd* parent, DWORD control_style, DWORD style, const RECT& borders, UINT id) {
  m_cxLeftBorder = borders.left;
  m_cyTopBorder = borders.top;
  m_cxRightBorder = borders.right;
  m_cyBottomBorder = borders.bottom;
  // A toolbar takes a row at its own size: the sizable bit would stretch
  // it over the whole row with a splitter, as the sizable bars are.
  return CreateToolBar(parent, nullptr, control_style, style, 0, id);
}

BOOL QVTToolBar::CreateToolBar(CWnd* parent, const char* window_name, DWORD control_style, DWORD style,
                               DWORD ex_style, UINT id) {
  // Only the control-bar bits become the bar's style; the window style is built separately below.
  m_dwStyle = style & afx::CBRS_ALL;
  // The framework's default toolbar id additionally gets CBRS_HIDE_INPLACE.
  if (id == afx::AFX_IDW_TOOLBAR) m_dwStyle |= afx::CBRS_HIDE_INPLACE;
  // Borders of the bar style are drawn the plain way, never with the framework's own.
  m_dwExStyle = (style & afx::CBRS_BORDER_ANY) ? (ex_style & ~QVT_BARSTYLE_OWN_BORDERS) : ex_style;
  // Both process-wide values are fixed here, before any layout or measuring asks for them.
  CommonControlsVersion();
  DropDownArrowWidth();
  // Every orientation starts at kDefaultSize. The stale flags set below make the first
  // CalcFixedLayout or CalcDynamicLayout compute the real size.
  m_szHorz = m_szVert = m_szFloat = kDefaultSize;
  const DWORD window_style = (style & kWindowStyleMask) | kControlLayoutStyles | control_style;
  if (!CreateBar(0, "ToolbarWindow32", window_name, window_style, RECT{0, 0, 0, 0}, parent, id)) return FALSE;
  // Recomputes the non-client area now that m_dwStyle holds the border bits.
  FrameChanged(*this);
  if (window_name) SetWindowText(window_name);
  m_bStaleHorz = m_bStaleVert = m_bStaleFloat = TRUE;
  return TRUE;
}

afx::CToolBarCtrl& QVTToolBar::GetToolBarCtrl() const {
  // The shared view is rebound to the current handle on every call, so it follows the bar's window
  // as that is created or cleared.
  m_control.m_hWnd = m_hWnd;
  return m_control;
}

// Before creation the sizes are only stored. Afterwards they go through the control, and this
// bar's TB_SETBITMAPSIZE and TB_SETBUTTONSIZE handlers record them; only the button size also
// marks the layouts stale.
void QVTToolBar::SetSizes(SIZE button, SIZE image) {
  if (!m_hWnd) {
    m_sizeButton = button;
    m_sizeImage = image;
    return;
  }
  GetToolBarCtrl().SetBitmapSize(image);
  GetToolBarCtrl().SetButtonSize(button);
  Invalidate();
}

// Example: cy 30 with both border bits and cyBorder2 of 2 leaves 26. With 22-high buttons the
// space of 4 gives 2 above and 2 below. An odd space puts the extra pixel on top; a negative one
// leaves the top at 0 and the whole shortfall in the bottom border.
void QVTToolBar::SetHeight(int cy) {
  const int border = ToolkitDrawingData::Get().cyBorder2;
  int height = cy;
  if (m_dwStyle & afx::CBRS_BORDER_TOP) height -= border;
  if (m_dwStyle & afx::CBRS_BORDER_BOTTOM) height -= border;
  const int space = height - m_sizeButton.cy;
  m_cyBottomBorder = space / 2;
  m_cyTopBorder = space - m_cyBottomBorder;
  if (m_cyTopBorder < 0) {
    m_cyBottomBorder += m_cyTopBorder;
    m_cyTopBorder = 0;
  }
  m_bStaleHorz = m_bStaleVert = m_bStaleFloat = TRUE;
  if (m_hWnd) {
    FrameChanged(*this);
    Invalidate();
  }
}

// The resource's items become the buttons, with 0 ids as separators. Each button is then 7 larger
// than the image both ways, so a 16×15 image gives 23×22. Last, the bitmap of the same resource id
// is loaded.
BOOL QVTToolBar::LoadToolBar(UINT resource) {
  const ui::ToolbarResource* toolbar = ui::FindToolbarResource(resource);
  if (!toolbar) return FALSE;
  const std::vector<UINT> ids(toolbar->items.begin(), toolbar->items.end());
  if (!SetButtons(ids.data(), static_cast<int>(ids.size()))) return FALSE;
  const SIZE image{toolbar->width, toolbar->height};
  SetSizes(SIZE{image.cx + 7, image.cy + 7}, image);
  return LoadBitmap(resource);
}

// On success the resource id is kept for OnSysColorChangeMessage to reload. If the control rejects
// the bitmap, the new handle is freed here, since nothing else holds it.
BOOL QVTToolBar::LoadBitmap(UINT resource) {
  const HBITMAP bitmap = LoadBitmapMappedToSysColors(resource);
  if (!bitmap) return FALSE;
  m_nResourceID = resource;
  if (SetBitmap(bitmap)) return TRUE;
  ui::DeleteObject(bitmap);
  return FALSE;
}

BOOL QVTToolBar::SetBitmap(HBITMAP bitmap) {
  if (!m_hWnd || !bitmap) return FALSE;
  SIZE size{0, 0};
  ui::GetBitmapDimensionEx(bitmap, &size);
  // The image count is the bitmap's width over the image width: a 160-wide strip of 16-wide images
  // gives 10. A zero image width gives 0.
  const int count = m_sizeImage.cx > 0 ? static_cast<int>(size.cx / m_sizeImage.cx) : 0;
  // The first bitmap is added. A later one replaces the current well in the control, keeping the
  // buttons' image indices.
  const BOOL done = m_hbmImageWell ? GetToolBarCtrl().ReplaceBitmap(m_hbmImageWell, bitmap, count)
                                   : (GetToolBarCtrl().AddBitmap(count, bitmap) >= 0 ? TRUE : FALSE);
  if (!done) return FALSE;
  // The old well is deleted only after the control has switched to the new one.
  if (m_hbmImageWell) ui::DeleteObject(m_hbmImageWell);
  m_hbmImageWell = bitmap;
  Invalidate();
  return TRUE;
}

BOOL QVTToolBar::SetButtons(const UINT* ids, int count) {
  if (!m_hWnd) return FALSE;
  while (GetCount() > 0) GetToolBarCtrl().DeleteButton(0);
  // Flat or newer controls get separators 6 wide, older ones 8. ButtonWidth later measures each
  // separator by this stored value.
  const bool flat = (GetStyle() & ui::TBSTYLE_FLAT) || CommonControlsVersion() >= kVersion471;
  int image = 0;
  for (int i = 0; i < count; ++i) {
    TBBUTTON button;
    button.fsState = ui::TBSTATE_ENABLED;
    if (ids && ids[i] != 0) {
      button.idCommand = static_cast<int>(ids[i]);
      // Images are numbered over non-zero ids only, so separators use no image slot: ids {5, 0, 6}
      // give images 0 and 1.
      button.iBitmap = image++;
    } else {
      button.fsStyle = ui::TBSTYLE_SEP;
      button.iBitmap = flat ? 6 : 8;
    }
    if (!GetToolBarCtrl().AddButtons(1, &button)) return FALSE;
  }
  // The control's layout and all three cached sizes are now out of date.
  m_bDelayedButtonLayout = TRUE;
  m_bStaleHorz = m_bStaleVert = m_bStaleFloat = TRUE;
  return TRUE;
}

int QVTToolBar::GetCount() const { return m_hWnd ? GetToolBarCtrl().GetButtonCount() : 0; }

int QVTToolBar::CommandToIndex(UINT id) const { return m_hWnd ? GetToolBarCtrl().CommandToIndex(id) : -1; }

UINT QVTToolBar::GetItemID(int index) const { return static_cast<UINT>(ReadButton(index).idCommand); }

TBBUTTON QVTToolBar::ReadButton(int index) const {
  TBBUTTON button;
  if (m_hWnd) GetToolBarCtrl().GetButton(index, &button);
  return button;
}

// Asking for a rectangle clears the delayed-layout flag. A missing window or a failed query yields
// an empty rectangle rather than leaving rect as it was.
void QVTToolBar::GetItemRect(int index, RECT* rect) {
  m_bDelayedButtonLayout = FALSE;
  if (!m_hWnd || !GetToolBarCtrl().GetItemRect(index, rect)) *rect = RECT{0, 0, 0, 0};
}

void QVTToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const {
  const TBBUTTON button = ReadButton(index);
  id = static_cast<UINT>(button.idCommand);
  style = StyleWord(button);
  image = button.iBitmap;
}

// The record is read first, so its data and string index survive; only the id, image and style
// word are replaced.
void QVTToolBar::SetButtonInfo(int index, UINT id, UINT style, int image) {
  TBBUTTON button = ReadButton(index);
  button.idCommand = static_cast<int>(id);
  button.iBitmap = image;
  ApplyStyleWord(button, style);
  ReplaceButton(index, button);
}

UINT QVTToolBar::GetButtonStyle(int index) const { return StyleWord(ReadButton(index)); }

void QVTToolBar::SetButtonStyle(int index, UINT style) {
  TBBUTTON button = ReadButton(index);
  ApplyStyleWord(button, style);
  ReplaceButton(index, button);
}

void QVTToolBar::ReplaceButton(int index, const TBBUTTON& button) {
  if (!m_hWnd || index < 0 || index >= GetCount()) return;
  const TBBUTTON old = ReadButton(index);
  if (SameRecord(old, button)) return;
  // Same kind means both are buttons, or both are separators of equal width; only then does the
  // item keep its rectangle.
  const bool same_kind = IsSeparator(old) == IsSeparator(button) && (!IsSeparator(old) || old.iBitmap == button.iBitmap);
  // A change of kind or of hidden state moves the items after it, so the cached sizes must be
  // recomputed.
  const bool relaid = !same_kind || IsHidden(old) != IsHidden(button);
  // The control is changed with the window hidden, so the delete and the
  // insert show as one change.
  const DWORD style = GetStyle();
  // The visible bit is cleared in the style word directly, so the delete and insert do not paint.
  if (style & ui::WS_VISIBLE) ui::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<ui::LONG_PTR>(style & ~ui::WS_VISIBLE));
  GetToolBarCtrl().DeleteButton(index);
  GetToolBarCtrl().InsertButton(index, &button);
  if (style & ui::WS_VISIBLE) ui::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<ui::LONG_PTR>(style));
  // Every replace leaves the control's button layout to be redone.
  m_bDelayedButtonLayout = TRUE;
  if (relaid) m_bStaleHorz = m_bStaleVert = m_bStaleFloat = TRUE;
  // A hidden bar needs no repaint.
  if (!(style & ui::WS_VISIBLE)) return;
  RECT rect;
  // With an unchanged rectangle only that button is repainted, with its background erased;
  // otherwise the whole bar.
  if (same_kind && GetToolBarCtrl().GetItemRect(index, &rect)) ui::InvalidateRect(m_hWnd, &rect, TRUE);
  else Invalidate();
}

// Each distinct text is added to the control's string pool once. m_pStringMap maps the text to the
// returned index, so repeated texts share it. A null or empty text sets the index to -1, which
// clears the label.
BOOL QVTToolBar::SetButtonText(int index, const char* text) {
  if (!m_hWnd || index < 0 || index >= GetCount()) return FALSE;
  const std::string wanted = text ? text : "";
  int string = -1;
  if (!wanted.empty()) {
    if (!m_pStringMap) m_pStringMap = std::make_unique<std::map<std::string, int>>();
    const auto known = m_pStringMap->find(wanted);
    if (known != m_pStringMap->end()) {
      string = known->second;
    } else {
      std::string list = wanted;
      list.push_back('\0');  // the list ends in a second zero
      string = GetToolBarCtrl().AddStrings(list.c_str());
      // If the control refuses the string, nothing is recorded and the button stays as it was.
      if (string < 0) return FALSE;
      (*m_pStringMap)[wanted] = string;
    }
  }
  TBBUTTON button = ReadButton(index);
  button.iString = string;
  ReplaceButton(index, button);
  return TRUE;
}

// A reverse lookup over the map, linear in the number of distinct texts. Only strings added
// through SetButtonText can be found.
std::string QVTToolBar::GetButtonText(int index) const {
  const TBBUTTON button = ReadButton(index);
  if (button.iString < 0 || !m_pStringMap) return {};
  for (const auto& [text, string] : *m_pStringMap)
    if (string == button.iString) return text;
  return {};
}

void QVTToolBar::OnUpdateCmdUI(afx::CCmdTarget* target, BOOL disable_if_no_handler) {
  QVTToolCmdUI state;
  state.m_pBar = this;
  const int count = GetCount();
  // Each non-separator button is offered to command UI with its id and index in state.
  for (int i = 0; i < count; ++i) {
    const TBBUTTON button = ReadButton(i);
    if (IsSeparator(button)) continue;
    state.m_nID = static_cast<UINT>(button.idCommand);
    state.m_nIndex = static_cast<UINT>(i);
    // The bar's own update handlers come before those of the frame.
    if (OnCmdMsg(state.m_nID, afx::CN_UPDATE_COMMAND_UI, &state, nullptr)) continue;
    state.DoUpdate(target, disable_if_no_handler);
  }
  // The bar's child windows then get the same update pass with the same target and rule.
  UpdateDialogControls(target, disable_if_no_handler);
}

// The base bar's own tools are tried first. Then the first non-separator whose rectangle holds the
// point gives its command id; id 0 yields -1, so OnLButtonDown treats that as empty space.
INT_PTR QVTToolBar::OnToolHitTest(POINT client) const {
  const INT_PTR hit = QVTControlBar::OnToolHitTest(client);
  if (hit != -1) return hit;
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    const TBBUTTON button = ReadButton(i);
    RECT rect;
    if (IsSeparator(button) || !GetToolBarCtrl().GetItemRect(i, &rect) || !ui::PtInRect(&rect, client)) continue;
    return button.idCommand != 0 ? static_cast<INT_PTR>(button.idCommand) : -1;
  }
  return -1;
}

void QVTToolBar::OnBarStyleChange(DWORD old_style, DWORD new_style) {
  QVTControlBar::OnBarStyleChange(old_style, new_style);
  // Only a change in border bits alters the non-client area, so only then is the frame recomputed.
  if (m_hWnd && ((old_style ^ new_style) & afx::CBRS_BORDER_ANY)) FrameChanged(*this);
}

// Layout.

SIZE QVTToolBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
  // A stale size is laid out (and stored) first; otherwise the stored one.
  if (horizontal ? m_bStaleHorz : m_bStaleVert)
    return CalcLayout(horizontal ? kOneRow : 0,
                      (horizontal ? (afx::LM_HORZ | afx::LM_HORZDOCK) : afx::LM_VERTDOCK) | afx::LM_COMMIT);
  return QVTControlBar::CalcFixedLayout(stretch, horizontal);
}

SIZE QVTToolBar::CalcDynamicLayout(int length, DWORD mode) {
  using namespace afx;
  // Without LM_COMMIT, a stale size for the mode's orientation is first computed and committed at
  // that orientation's default width; otherwise the base returns the stored size.
  if (!(mode & LM_COMMIT)) {
    const BOOL stale = (mode & LM_HORZDOCK)   ? m_bStaleHorz
                       : (mode & LM_VERTDOCK) ? m_bStaleVert
                       : (mode & LM_MRUWIDTH) ? m_bStaleFloat
                                              : FALSE;
    if (stale) return CalcLayout((mode & LM_VERTDOCK) ? 0 : kOneRow, mode | LM_COMMIT);
    return QVTControlBar::CalcDynamicLayout(length, mode);
  }
  // These two length and orientation pairs are left to the base bar instead of being wrapped anew.
  if (((mode & LM_HORZDOCK) && (mode & LM_LENGTHY)) || ((mode & LM_VERTDOCK) && !(mode & LM_LENGTHY)))
    return QVTControlBar::CalcDynamicLayout(length, mode);
  return CalcLayout(length, mode);
}

SIZE QVTToolBar::BorderSize(bool horizontal) const {
  RECT inside{0, 0, 0, 0};
  CalcInsideRect(inside, horizontal ? TRUE : FALSE);
  // Left minus right and top minus bottom are the total horizontal and vertical insets
  // CalcInsideRect applies to the empty rectangle.
  return SIZE{inside.left - inside.right, inside.top - inside.bottom};
}

int QVTToolBar::ButtonWidth(const TBBUTTON& button) const {
  // All buttons share m_sizeButton.cx. A separator counts its stored width, or two thirds of it on
  // old non-flat controls, so 8 becomes 5.
  if (!IsSeparator(button)) return m_sizeButton.cx;
  const bool full = (GetStyle() & ui::TBSTYLE_FLAT) || CommonControlsVersion() >= kVersion471;
  return full ? button.iBitmap : button.iBitmap * 2 / 3;
}

int QVTToolBar::WrapButtons(std::vector<TBBUTTON>& buttons, int width) const {
  // Clears every wrap bit, then walks the visible items adding widths. A row's first item is
  // always placed, even when wider than the limit. Returns the row count, 0 for no buttons.
  for (TBBUTTON& button : buttons) button.fsState &= static_cast<ui::BYTE>(~ui::TBSTATE_WRAP);
  int rows = buttons.empty() ? 0 : 1;
  int x = 0;
  std::size_t row_start = 0;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (IsHidden(buttons[i])) continue;
    const int item = ButtonWidth(buttons[i]);
    if (x == 0 || x + item <= width) {
      x += item;
      continue;
    }
    // Past the limit: the row ends after the nearest separator (one that
    // follows no other separator), else after the nearest visible button.
    std::size_t end = i + 1;
    // Searches back from the overflowing item itself to the row start for a visible separator that
    // follows no separator; that separator takes the wrap bit and ends the row.
    for (std::size_t j = i + 1; j-- > row_start && end == i + 1;) {
      const bool after_separator = j > 0 && IsSeparator(buttons[j - 1]);
      if (IsSeparator(buttons[j]) && !IsHidden(buttons[j]) && !after_separator) end = j;
    }
    // Failing that, the wrap goes on the last visible item before the overflow. Example: width 50
    // and 23-wide buttons A, B, C: C would end at 69, so B wraps and C starts row two.
    for (std::size_t j = i; end == i + 1 && j-- > row_start;)
      if (!IsHidden(buttons[j])) end = j;
    buttons[end].fsState |= ui::TBSTATE_WRAP;
    ++rows;
    row_start = end + 1;
    // The scan resumes after the wrapped item with x back at 0.
    i = end;
    x = 0;
  }
  return rows;
}

SIZE QVTToolBar::MeasureButtons(const std::vector<TBBUTTON>& buttons) const {
  int x = 0, y = 0, width = 0;
  for (const TBBUTTON& button : buttons) {
    if (IsHidden(button)) continue;
    // Example: two rows of 23×22 buttons split by a wrapped 6-wide separator measure 22 + (22 + 4)
    // = 48 high, counting the last row's height below.
    if (IsSeparator(button) && Wraps(button)) {  // a gap between the rows, not a place in one
      y += m_sizeButton.cy + SeparatorGap(button);
      x = 0;
      continue;
    }
    x += ButtonWidth(button);
    width = std::max(width, x);
    if (Wraps(button)) {
      y += m_sizeButton.cy;
      x = 0;
    }
  }
  // A last row without a wrap bit still adds its height.
  if (x > 0) y += m_sizeButton.cy;
  return SIZE{width, y};
}

SIZE QVTToolBar::WrapAndMeasure(std::vector<TBBUTTON>& buttons, int width) const {
  WrapButtons(buttons, width);
  return MeasureButtons(buttons);
}

int QVTToolBar::WidthForHeight(std::vector<TBBUTTON>& buttons, int height) const {
  // Binary search from 0 to the one-row width for the narrowest width whose height fits. buttons
  // is left wrapped at the last width tried, so CalcLayout wraps again at the result.
  std::vector<TBBUTTON> one_row = buttons;
  int low = 0, high = static_cast<int>(WrapAndMeasure(one_row, kOneRow).cx);
  while (low < high) {
    const int middle = (low + high) / 2;
    if (WrapAndMeasure(buttons, middle).cy <= height) high = middle;
    else low = middle + 1;
  }
  return low;
}

int QVTToolBar::WidthForRows(std::vector<TBBUTTON>& buttons, int width) const {
  std::vector<TBBUTTON> one_row = buttons;
  // The offered width, clamped between 0 and the one-row width, fixes the row count. Example:
  // three 23-wide buttons at 60 give 2 rows; 45 gives 3, so the result is 46.
  int high = std::min(std::max(width, 0), static_cast<int>(WrapAndMeasure(one_row, kOneRow).cx));
  const int rows = WrapButtons(buttons, high);
  int low = 0;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (WrapButtons(buttons, middle) <= rows) high = middle;
    else low = middle + 1;
  }
  return low;
}

SIZE QVTToolBar::CalcLayout(int length, DWORD mode) {
  using namespace afx;
  const int count = GetCount();
  std::vector<TBBUTTON> buttons;
  buttons.reserve(static_cast<std::size_t>(count));
  // Layout works on copies; the control changes only at commit.
  for (int i = 0; i < count; ++i) buttons.push_back(ReadButton(i));
  const bool vertical = !(mode & LM_HORZ);
  const SIZE borders = BorderSize(!vertical);
  // LM_STRETCH scales the offered length by m_fPctWidth.
  if ((mode & LM_STRETCH) && length > 0) length = static_cast<int>(static_cast<float>(length) * m_fPctWidth);
  SIZE size{0, 0};
  if (m_dwStyle & CBRS_SIZE_FIXED) {
    size = MeasureButtons(buttons);  // a fixed bar keeps the rows it was given
  } else if (!(m_dwStyle & CBRS_SIZE_DYNAMIC)) {
    size = WrapAndMeasure(buttons, vertical ? 0 : kOneRow);
  } else if (mode & LM_MRUWIDTH) {
    size = WrapAndMeasure(buttons, m_nMRUWidth - borders.cx);
  } else if (length == -1) {
    size = WrapAndMeasure(buttons, IsFloating() ? m_nMRUWidth - borders.cx : (vertical ? 0 : kOneRow));
  } else if (mode & LM_LENGTHY) {
    size = WrapAndMeasure(buttons, WidthForHeight(buttons, length - borders.cy));
  } else {
    size = WrapAndMeasure(buttons, WidthForRows(buttons, length - borders.cx));
  }
  SIZE result{size.cx + borders.cx, size.cy + borders.cy};
  const bool floating = !(mode & (LM_HORZDOCK | LM_VERTDOCK));
  if (floating) result.cy -= 2;
  if (!(mode & LM_COMMIT)) return result;
  // Commit writes the wrap bits into the control, then stores the size in the mode's slot and
  // clears its stale flag. A floating commit also becomes the next most-recent width.
  CommitWrap(buttons);
  if (mode & LM_HORZDOCK) {
    m_szHorz = result;
    m_bStaleHorz = FALSE;
  } else if (mode & LM_VERTDOCK) {
    m_szVert = result;
    m_bStaleVert = FALSE;
  } else {
    m_szFloat = result;
    m_nMRUWidth = result.cx;
    m_bStaleFloat = FALSE;
  }
  return result;
}

void QVTToolBar::CommitWrap(const std::vector<TBBUTTON>& buttons) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const int index = static_cast<int>(i);
    const TBBUTTON now = ReadButton(index);
    // Only buttons whose wrap bit differs are rewritten, each through ReplaceButton.
    if (Wraps(now) != Wraps(buttons[i])) ReplaceButton(index, buttons[i]);
  }
  // A window placed over a separator (the separator's id is the window's) moves with it.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (!IsSeparator(buttons[i]) || buttons[i].idCommand == 0) continue;
    // Run after all wraps are written, so the separators' rectangles are final. Only the child's
    // position changes; its size stays.
    const ui::HWND child = ui::GetDlgItem(m_hWnd, buttons[i].idCommand);
    RECT rect;
    if (!child || !GetToolBarCtrl().GetItemRect(static_cast<int>(i), &rect)) continue;
    ui::SetWindowPos(child, nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Messages.

LRESULT QVTToolBar::OnNcCreateMessage(ui::WPARAM, ui::LPARAM) {
  // The control's commands and notifications go to the bar's owner (the
  // one given, else the frame it docks in), where its updates are asked.
  if (CWnd* owner = GetCommandTarget())
    ui::SendMessage(m_hWnd, ui::TB_SETPARENT, reinterpret_cast<ui::WPARAM>(owner->m_hWnd), 0);
  // Tells the control the size of the TBBUTTON records this code passes, before any button is
  // added.
  ui::SendMessage(m_hWnd, ui::TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  return Default();
}

// The whole window counts as client area, so presses reach the client mouse handlers below.
LRESULT QVTToolBar::OnNcHitTestMessage(ui::WPARAM, ui::LPARAM) { return ui::HTCLIENT; }

LRESULT QVTToolBar::OnNcCalcSizeMessage(ui::WPARAM wParam, ui::LPARAM lParam) {
  // With wParam set, the first rectangle of NCCALCSIZE_PARAMS is the one to shrink; otherwise
  // lParam is a plain RECT.
  RECT* rect = wParam ? &reinterpret_cast<ui::NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
  if (!rect) return 0;
  RECT inside{0, 0, 0, 0};
  CalcInsideRect(inside, (m_dwStyle & afx::CBRS_ORIENT_HORZ) ? TRUE : FALSE);
  // Below version 4.71 the top inset is 2 smaller.
  if (CommonControlsVersion() < kVersion471) inside.top -= 2;
  rect->left += inside.left;
  rect->top += inside.top;
  rect->right += inside.right;
  rect->bottom += inside.bottom;
  return 0;
}

LRESULT QVTToolBar::OnNcPaintMessage(ui::WPARAM, ui::LPARAM) {
  afx::CWindowDC dc(this);
  RECT window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  ClientToScreen(&client);
  // The client rectangle is moved into window coordinates and excluded, so only the frame is
  // filled with the button-face colour and then bordered.
  ui::OffsetRect(&client, -window.left, -window.top);
  ui::OffsetRect(&window, -window.left, -window.top);
  dc.ExcludeClipRect(client.left, client.top, client.right, client.bottom);
  dc.FillSolidRect(&window, ui::GetSysColor(ui::COLOR_BTNFACE));
  DrawBorders(&dc, window);
  return 0;
}

LRESULT QVTToolBar::OnPaintMessage(ui::WPARAM, ui::LPARAM) {
  // The delayed-layout flag is cleared on each paint, as GetItemRect also does.
  m_bDelayedButtonLayout = FALSE;
  return Default();
}

void QVTToolBar::OnWindowPosChanging(ui::WINDOWPOS* pos) {
  const DWORD style = m_dwStyle;
  // The border bits are cleared only while the default handler runs and are restored right after
  // it.
  m_dwStyle &= ~afx::CBRS_BORDER_ANY;
  Default();
  m_dwStyle = style;
  // A dynamic bar is repainted whole when resized, as its rows may have moved.
  if ((m_dwStyle & afx::CBRS_SIZE_DYNAMIC) && !(pos->flags & SWP_NOSIZE)) Invalidate();
}

void QVTToolBar::OnMouseMove(UINT flags, POINT point) {
  // The gripper's buttons have their own tip; elsewhere a command's button.
  const INT_PTR hit = (m_dwStyle & CBRS_TOOLTIPS) && !ui::GetCapture() ? OnToolHitTest(point) : -1;
  const bool on_gripper = hit == kCloseButtonTool || hit == kExpandButtonTool;
  // The gripper's close and expand tools are excluded; only a positive button command becomes the
  // tracked tool, anything else tracks 0.
  const UINT command = hit > 0 && !on_gripper ? static_cast<UINT>(hit) : 0;
  // The tip is re-aimed only when the tracked command changes, with that button's rectangle or an
  // empty one.
  if (!m_buttonTip.Tracks(command)) {
    RECT rect{};
    const int index = command ? CommandToIndex(command) : -1;
    if (index >= 0) GetToolBarCtrl().GetItemRect(index, &rect);
    m_buttonTip.TrackAsking(*this, command, rect, flags, point);
  }
  QVTControlBar::OnMouseMove(flags, point);
}

void QVTToolBar::OnDestroy() {
  // The tip is destroyed before the base tears down the bar.
  m_buttonTip.Destroy();
  QVTControlBar::OnDestroy();
}

std::string QVTToolBar::ToolTipText(UINT command) {
  std::string text;
  // Example: "Open a file\nOpen" gives "Open". A string without a line break, a missing string or
  // command 0 gives an empty text.
  if (!command || !ui::LoadStringResource(command, text)) return {};
  const std::size_t newline = text.find('\n');
  return newline == std::string::npos ? std::string() : text.substr(newline + 1);
}

LRESULT QVTToolBar::OnNotifyMessage(ui::WPARAM, ui::LPARAM lParam) {
  auto* header = reinterpret_cast<ui::NMHDR*>(lParam);
  const afx::CToolTipCtrl* tip = m_buttonTip.Get();
  // Anything but a text request from this bar's own tip goes to the default handling unchanged.
  if (!header || header->code != ui::TTN_NEEDTEXT || !tip || header->hwndFrom != tip->m_hWnd)
    return Default();
  auto* info = reinterpret_cast<ui::NMTTDISPINFO*>(lParam);
  // The text lives in a member, so the pointer handed to the tip stays valid after this handler
  // returns.
  m_strTipText = ToolTipText(static_cast<UINT>(header->idFrom));
  info->lpszText = m_strTipText.data();
  return 0;
}

void QVTToolBar::OnLButtonDown(UINT flags, POINT point) {
  // A press on a button is the control's; elsewhere it may drag the bar.
  if (OnToolHitTest(point) > 0) {
    Default();
    return;
  }
  QVTControlBar::OnLButtonDown(flags, point);
}

void QVTToolBar::OnLButtonUp(UINT flags, POINT point) {
  // The release of a button press is the control's, which holds the mouse
  // until then; the gripper's own buttons are the bar's.
  if (!m_bClosePressed && !m_bExpandPressed) {
    Default();
    return;
  }
  QVTControlBar::OnLButtonUp(flags, point);
}

void QVTToolBar::OnLButtonDblClk(UINT flags, POINT point) {
  // The same split as OnLButtonDown: a double-click on a command button is the control's,
  // elsewhere the bar's.
  if (OnToolHitTest(point) > 0) {
    Default();
    return;
  }
  QVTControlBar::OnLButtonDblClk(flags, point);
}

LRESULT QVTToolBar::WithFlatStyles() {
  // Without a window or below 4.71 the message runs unchanged.
  if (!m_hWnd || CommonControlsVersion() < kVersion471) return Default();
  const DWORD style = GetStyle();
  ui::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<ui::LONG_PTR>(style | kFlatStyles));
  const LRESULT result = Default();
  // The old style is set back at once, so the flat bits are seen only by this message.
  ui::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<ui::LONG_PTR>(style));
  return result;
}

LRESULT QVTToolBar::OnSetButtonSizeMessage(ui::WPARAM, ui::LPARAM lParam) {
  // Width is the low word of lParam and height the high word. It is recorded before the control
  // sees the message, and it changes the layout, so all three sizes go stale.
  m_sizeButton = SIZE{ui::LOWORD(static_cast<DWORD>(lParam)), ui::HIWORD(static_cast<DWORD>(lParam))};
  m_bStaleHorz = m_bStaleVert = m_bStaleFloat = TRUE;
  return WithFlatStyles();
}

LRESULT QVTToolBar::OnSetBitmapSizeMessage(ui::WPARAM, ui::LPARAM lParam) {
  // Only recorded here; SetBitmap divides by its width to count the images.
  m_sizeImage = SIZE{ui::LOWORD(static_cast<DWORD>(lParam)), ui::HIWORD(static_cast<DWORD>(lParam))};
  return WithFlatStyles();
}

LRESULT QVTToolBar::OnStyleSensitiveMessage(ui::WPARAM, ui::LPARAM) {
  return WithFlatStyles();
}

LRESULT QVTToolBar::OnSysColorChangeMessage(ui::WPARAM, ui::LPARAM) {
  // A bitmap from the resources takes the new colours; one handed in stays as it is.
  if (m_nResourceID) LoadBitmap(m_nResourceID);
  return Default();
}

}  // namespace docking
