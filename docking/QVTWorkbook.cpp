/*
 * Draws an MDI frame's document windows as a strip of tabs around the MDI client and keeps that
 * strip in step with the sheets. Sheets register through AddSheet and RemoveSheet, which keep
 * m_sheets in tab order and set each sheet's index to its position. A QVTWorkbookTabStrip is
 * rebuilt from m_sheets on every query, from each sheet's visibility and pressed state, the active
 * index, m_nTabWidth and the client rectangle. Painting, hit testing, tooltips and invalidation
 * all read their tab geometry from that strip. OnCreateClient must subclass the MDI client before
 * the tab insets can take effect.
 */
#include "docking/QVTWorkbook.h"

#include <algorithm>

#include "docking/QVTWorkbookClient.h"
#include "docking/QVTControlBarWorksheet.h"
#include "docking/QVTSheet.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Document.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/PaintDC.h"
#include "platform/afx/ToolTipCtrl.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/GdiObjects.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/NonClient.h"
#include "platform/ui/StylePainter.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Text.h"

namespace docking {

using namespace ui;
using namespace afx;
using Layout = QVTWorkbookTabLayout;

IMPLEMENT_DYNCREATE(QVTWorkbook, QVTWorkbook::Base)

BEGIN_MESSAGE_MAP(QVTWorkbook, QVTWorkbook::Base)
  ON_WM_PAINT()
  ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_QVTACTIVESHEETCHANGED, OnActiveSheetChanged)
END_MESSAGE_MAP()

namespace {

// Icons are drawn this many pixels square, and the label rectangle is narrowed by the same amount
// when a tab shows an icon.
constexpr int kIconSize = 16;

int WidthOf(const RECT& r) { return r.right - r.left; }

}  // namespace

QVTWorkbook::QVTWorkbook() {
  // A bar floated into the client becomes a sheet with a tab of its own.
  SetFloatingChildClass(RUNTIME_CLASS(QVTControlBarWorksheet));
  // Stock fonts need no deletion. ANSI_VAR_FONT is tried only if the GUI font is unavailable.
  m_hTabFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (!m_hTabFont) m_hTabFont = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
}

QVTWorkbook::~QVTWorkbook() = default;

BOOL QVTWorkbook::OnCreateClient(CREATESTRUCT* create, CCreateContext* context) {
  // The base class creates m_hWndMDIClient, so the client wrapper can only subclass it after this
  // call succeeds.
  if (!Base::OnCreateClient(create, context)) return FALSE;
  m_pClient = std::make_unique<QVTWorkbookClient>();
  return m_pClient->SubclassWindow(m_hWndMDIClient);
}

// The tooltip is destroyed and the client unsubclassed while their windows still exist, before the
// base class tears the frame down.
void QVTWorkbook::OnDestroy() {
  if (m_pToolTip && m_pToolTip->m_hWnd) m_pToolTip->DestroyWindow();
  m_pToolTip.reset();
  if (m_pClient && m_pClient->m_hWnd) m_pClient->UnsubclassWindow();
  m_pClient.reset();
  Base::OnDestroy();
}

// ---- Sheets ----------------------------------------------------------

QVTSheet* QVTWorkbook::GetSheet(int index) const {
  // An out-of-range index, including the -1 from IndexOf, gives null. Callers can therefore pass
  // ActiveSheetIndex() or m_nLastActive without checking them first.
  return index >= 0 && index < GetSheetCount() ? m_sheets[index] : nullptr;
}

int QVTWorkbook::IndexOf(const QVTSheet* sheet) const {
  // Sheets are matched by pointer identity in a linear search.
  const auto it = std::find(m_sheets.begin(), m_sheets.end(), sheet);
  return it == m_sheets.end() ? -1 : static_cast<int>(it - m_sheets.begin());
}

int QVTWorkbook::ActiveSheetIndex() const {
  // With no active child, or one that is not a QVTSheet, the cast yields null. AddSheet never
  // stores null, so the result is -1.
  return IndexOf(dynamic_cast<QVTSheet*>(MDIGetActive()));
}

// By default a click may activate every sheet.
BOOL QVTWorkbook::CanActivateSheet(QVTSheet*) { return TRUE; }

void QVTWorkbook::AddSheet(QVTSheet* sheet) {
  // Null and already registered sheets are ignored, so a sheet holds at most one index.
  if (!sheet || IndexOf(sheet) >= 0) return;
  sheet->SetIndex(GetSheetCount());
  m_sheets.push_back(sheet);
  // A width change moves every tab, so the whole strip is repainted. For the first sheet while
  // tabs are shown, the whole frame is repainted. Otherwise only the new tab is.
  if (RecomputeTabWidth()) InvalidateTabStrip();
  else if (m_bTabsShown && m_hWnd && GetSheetCount() < 2) Invalidate();
  else InvalidateTab(sheet);
  EnsureToolTip();
}

void QVTWorkbook::RemoveSheet(QVTSheet* sheet) {
  const int index = IndexOf(sheet);
  if (index < 0) return;
  // Where its tab was, before the others move up.
  const int slot = TabStrip().SlotOf(index);
  m_sheets.erase(m_sheets.begin() + index);
  // For example, removing index 1 of four sheets renumbers the sheets formerly at 2 and 3 as 1 and
  // 2.
  for (int i = index; i < GetSheetCount(); ++i) m_sheets[i]->SetIndex(i);
  sheet->SetIndex(-1);
  // m_nLastActive follows the shift. If it was 3 and index 1 is removed, it becomes 2.
  if (m_nLastActive == index) m_nLastActive = -1;
  else if (m_nLastActive > index) --m_nLastActive;
  // Tool ids follow the indexes, which have just moved.
  if (m_pToolTip && m_nToolId > 0) m_pToolTip->DelTool(this, static_cast<UINT_PTR>(m_nToolId));
  // A later mouse move sees -1 and registers the tool under the new id afresh.
  m_nToolId = -1;
  const BOOL width_changed = RecomputeTabWidth();
  if (!m_bTabsShown || !m_hWnd) return;
  if (m_sheets.empty()) {
    Invalidate();
  } else if (width_changed || slot < 0) {
    InvalidateTabStrip();
  } else {
    RECT client;
    GetClientRect(&client);
    // The rectangle runs through the right edge because every tab right of the removed slot moves
    // left.
    const RECT rect = Layout::TabInvalidRect(slot, m_nTabWidth, MDIClientRect(), client.right, TRUE);
    ::ui::InvalidateRect(m_hWnd, &rect, TRUE);
  }
}

void QVTWorkbook::OnSheetShowing(QVTSheet* sheet, BOOL show) {
  if (IndexOf(sheet) < 0) return;
  // This is called before the show or hide takes effect, so the sheet's future visibility is
  // passed in rather than read from its window.
  RecomputeTabWidth(sheet, show != FALSE);
  InvalidateTabStrip();
}

// ---- Geometry --------------------------------------------------------

RECT QVTWorkbook::MDIClientRect() const {
  RECT rect{};
  // Without an MDI client the rectangle stays empty. OnPaint then draws nothing.
  if (!m_hWndMDIClient) return rect;
  // The client's screen rectangle is converted to this frame's client coordinates, which is where
  // the tabs are painted.
  ui::GetWindowRect(m_hWndMDIClient, &rect);
  ScreenToClient(&rect);
  return rect;
}

void QVTWorkbook::GetTabStripRect(RECT* rect) const {
  *rect = MDIClientRect();
  // Without the client wrapper the strip is just the client rectangle. Otherwise it grows outward
  // by the client's insets, which are zero while tabs are hidden.
  if (!m_pClient) return;
  const RECT& insets = m_pClient->GetInsets();
  rect->left -= insets.left;
  rect->top -= insets.top;
  rect->right += insets.right;
  rect->bottom += insets.bottom;
}

QVTWorkbookTabStrip QVTWorkbook::TabStrip(const QVTSheet* changing, bool changing_visible) const {
  std::vector<QVTWorkbookTabStrip::Sheet> sheets;
  sheets.reserve(m_sheets.size());
  for (const QVTSheet* sheet : m_sheets) {
    const CMDIChildWnd* frame = sheet->GetSheetFrame();
    // A sheet whose frame has no window counts as hidden. Only `changing` takes the supplied
    // visibility.
    const bool visible = sheet == changing ? changing_visible : (frame->m_hWnd && frame->IsWindowVisible());
    sheets.push_back({visible, sheet->IsPressed() != FALSE});
  }
  return QVTWorkbookTabStrip(std::move(sheets), ActiveSheetIndex(), m_nTabWidth, MDIClientRect());
}

BOOL QVTWorkbook::RecomputeTabWidth(const QVTSheet* changing, bool changing_visible) {
  // The width depends only on the client's width and the number of visible tabs.
  const int width = Layout::TabWidth(WidthOf(MDIClientRect()), TabStrip(changing, changing_visible).VisibleCount());
  if (width == m_nTabWidth) return FALSE;
  m_nTabWidth = width;
  return TRUE;
}

void QVTWorkbook::GetTabPolygon(QVTSheet* sheet, POINT* points, int* count) {
  const auto tab = TabStrip().TabOf(IndexOf(sheet));
  *count = tab ? Layout::kPolygonPoints : 0;
  if (tab) std::copy(tab->begin(), tab->end(), points);
}

void QVTWorkbook::GetTabLabelRect(const POINT* points, int icon_width, RECT* rect) {
  Layout::Polygon tab;
  std::copy(points, points + Layout::kPolygonPoints, tab.begin());
  *rect = Layout::LabelRect(tab, icon_width);
}

std::string QVTWorkbook::GetTabText(QVTSheet* sheet) {
  CMDIChildWnd* frame = sheet->GetSheetFrame();
  // The document's title wins. A frame without an active document falls back to its own caption.
  if (CDocument* document = frame->GetActiveDocument()) return document->GetTitle();
  return frame->GetWindowTextString();
}

QVTSheet* QVTWorkbook::SheetFromPoint(POINT point) const {
  // While tabs are hidden no point hits a tab.
  if (!m_bTabsShown) return nullptr;
  return GetSheet(TabStrip().HitTest(point));
}

// ---- Tabs shown, icons shown -----------------------------------------

BOOL QVTWorkbook::s_bProgramShowsTabs = FALSE;

void QVTWorkbook::ShowTabs(BOOL show) {
  m_bTabsShown = show;
  // The static flag is shared by every workbook, so the last call from any of them sets it.
  s_bProgramShowsTabs = show;
  if (m_pClient) m_pClient->SetInsets(show ? QVTWorkbookClient::kTabInsets : RECT{0, 0, 0, 0});
  // Clearing the cached area makes the RecalcLayout below see a change, so it recomputes the width
  // and repaints instead of returning early.
  m_rectLastClient = RECT{};
  RecalcLayout();
  RecomputeTabWidth();
  if (m_hWnd) Invalidate();
}

void QVTWorkbook::ShowIcons(BOOL show) {
  m_bIconsShown = show;
  InvalidateTabStrip();
}

void QVTWorkbook::OnUpdateShowTabs(CCmdUI* state) { state->SetCheck(m_bTabsShown ? 1 : 0); }
void QVTWorkbook::OnUpdateShowIcons(CCmdUI* state) { state->SetCheck(m_bIconsShown ? 1 : 0); }

HICON QVTWorkbook::GetSheetIcon(QVTSheet* sheet) { return m_bIconsShown ? sheet->GetIcon() : nullptr; }

void QVTWorkbook::SetSheetIcon(QVTSheet* sheet, HICON icon, BOOL redraw) {
  sheet->SetIcon(icon);
  if (redraw) InvalidateTab(sheet);
}

// ---- Invalidation ----------------------------------------------------

void QVTWorkbook::InvalidateTabStrip() {
  // Nothing is invalidated while tabs are hidden or before the frame has a window.
  if (!m_bTabsShown || !m_hWnd) return;
  RECT strip;
  GetTabStripRect(&strip);
  ::ui::InvalidateRect(m_hWnd, &strip, TRUE);
}

void QVTWorkbook::InvalidateTab(QVTSheet* sheet, BOOL through_right_edge) {
  if (!m_bTabsShown || !m_hWnd) return;
  // A sheet that has no slot in the strip has no tab to repaint.
  const int slot = TabStrip().SlotOf(IndexOf(sheet));
  if (slot < 0) return;
  RECT client;
  GetClientRect(&client);
  const RECT rect = Layout::TabInvalidRect(slot, m_nTabWidth, MDIClientRect(), client.right, through_right_edge);
  ::ui::InvalidateRect(m_hWnd, &rect, TRUE);
}

// ---- Layout ----------------------------------------------------------

void QVTWorkbook::RecalcLayout(BOOL notify) {
  Base::RecalcLayout(notify);
  if (!m_bTabsShown || !m_hWnd) return;
  RECT area{};
  // reposQuery only measures the area left after the control bars and does not move them.
  RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &area);
  // Repainting is skipped when the area is unchanged, since layout passes are frequent.
  if (area == m_rectLastClient) return;
  if (!m_sheets.empty()) RecomputeTabWidth();
  Invalidate();
  m_rectLastClient = area;
}

// ---- Painting --------------------------------------------------------

LRESULT QVTWorkbook::OnEraseBackground(WPARAM wParam, LPARAM) {
  // For WM_ERASEBKGND the wParam carries the device context to erase.
  const HDC hdc = reinterpret_cast<HDC>(wParam);
  RECT area{};
  RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &area);
  const int saved = SaveDC(hdc);
  const RECT client = MDIClientRect();
  // The MDI client is clipped out so the erase never paints over the sheets.
  ExcludeClipRect(hdc, client.left, client.top, client.right, client.bottom);
  if (m_bEraseInside) {
    // Only the strip, which the paint that follows draws the tabs on; the
    // rest of the frame's area keeps what it shows.
    RECT strip;
    // The invalidation below passes FALSE, so the paint that follows redraws the tabs without a
    // second erase.
    GetTabStripRect(&strip);
    StylePainter::FillSolid(hdc, strip, GetSysColor(COLOR_3DFACE));
    RestoreDC(hdc, saved);
    ::ui::InvalidateRect(m_hWnd, &strip, FALSE);
    return TRUE;
  }
  // Otherwise the whole area left by the bars gets the face colour and a raised bevel.
  StylePainter::FillSolid(hdc, area, GetSysColor(COLOR_3DFACE));
  StylePainter::PaintBevel(hdc, area, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  RestoreDC(hdc, saved);
  return TRUE;
}

void QVTWorkbook::OnPaint() {
  // The paint DC is created first, so the update region is validated even when the method returns
  // early.
  CPaintDC dc(this);
  const RECT client = MDIClientRect();
  if (!m_bTabsShown || IsRectEmpty(&client)) return;
  // The client moved or changed size: what the sheets and the client's
  // edge showed where they were is stale, so every child draws anew.
  if (client != m_rectLastPainted) {
    m_rectLastPainted = client;
    // RDW_ALLCHILDREN makes the sheets and the client repaint themselves too, not just this frame.
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
  }
  dc.SetBkMode(TRANSPARENT);
  // Tabs are drawn in order, so each overlaps the one before it. Hidden sheets get no tab.
  for (QVTSheet* sheet : m_sheets) {
    if (!sheet->GetSheetFrame()->IsWindowVisible()) continue;
    DrawTab(&dc, sheet);
    DrawTabLabel(&dc, sheet);
  }
  DrawClientBorder(&dc);
  // The active tab overlaps its neighbours: it goes on top.
  if (QVTSheet* active = GetSheet(ActiveSheetIndex()); active && active->GetSheetFrame()->IsWindowVisible()) {
    DrawTab(&dc, active);
    DrawTabLabel(&dc, active);
  }
}

void QVTWorkbook::DrawTab(CDC* dc, QVTSheet* sheet) {
  POINT points[Layout::kPolygonPoints];
  int count = 0;
  // A count of 0 means the sheet has no tab, and nothing is painted.
  GetTabPolygon(sheet, points, &count);
  if (count) StylePainter::PaintHangingTab(dc->GetSafeHdc(), std::span<const POINT>(points, count));
}

void QVTWorkbook::DrawTabLabel(CDC* dc, QVTSheet* sheet) {
  POINT points[Layout::kPolygonPoints];
  int count = 0;
  GetTabPolygon(sheet, points, &count);
  if (!count) return;
  const HDC hdc = dc->GetSafeHdc();
  const HICON icon = GetSheetIcon(sheet);
  // The icon is placed relative to the tab polygon's vertices and drawn at kIconSize.
  if (icon) DrawIconEx(hdc, points[2].x + 1, points[0].y + 4, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
  RECT label;
  GetTabLabelRect(points, icon ? kIconSize : 0, &label);
  const HGDIOBJ old_font = SelectObject(hdc, m_hTabFont);
  // The predicate measures each candidate in the tab font, which is already selected, against the
  // label's width.
  const std::string text = Layout::ShortenToFit(GetTabText(sheet), [&](const std::string& candidate) {
    SIZE size{};
    GetTextExtentPoint32(hdc, candidate.c_str(), static_cast<int>(candidate.size()), &size);
    return size.cx <= WidthOf(label);
  });
  ui::SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  ui::DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The previous font is restored so the paint DC is returned as it was received.
  SelectObject(hdc, old_font);
}

BOOL QVTWorkbook::TextFitsTab(QVTSheet* sheet) {
  POINT points[Layout::kPolygonPoints];
  int count = 0;
  GetTabPolygon(sheet, points, &count);
  // A sheet without a tab is treated as fitting, so it never gets a tip.
  if (!count) return TRUE;
  RECT label;
  GetTabLabelRect(points, GetSheetIcon(sheet) ? kIconSize : 0, &label);
  const std::string text = GetTabText(sheet);
  // This runs outside WM_PAINT, so a window DC is borrowed and released once the text is measured.
  const HDC hdc = ::ui::GetDC(m_hWnd);
  const HGDIOBJ old_font = SelectObject(hdc, m_hTabFont);
  SIZE size{};
  GetTextExtentPoint32(hdc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(hdc, old_font);
  ::ui::ReleaseDC(m_hWnd, hdc);
  return size.cx <= WidthOf(label);
}

void QVTWorkbook::DrawClientBorder(CDC* dc) {
  const HDC hdc = dc->GetSafeHdc();
  RECT frame = MDIClientRect();
  // The well sits 5 pixels outside the client on every side.
  InflateRect(&frame, 5, 5);
  // A sunken well around the client, and a dark line outside its lower
  // and right sides.
  StylePainter::PaintBevel(hdc, frame, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  StylePainter::FillSolid(hdc, RECT{frame.left, frame.bottom, frame.right + 1, frame.bottom + 1},
                          GetSysColor(COLOR_3DDKSHADOW));
  StylePainter::FillSolid(hdc, RECT{frame.right, frame.top, frame.right + 1, frame.bottom},
                          GetSysColor(COLOR_3DDKSHADOW));
  // The strip's top edge parts it from the bars above.
  RECT strip;
  GetTabStripRect(&strip);
  // These are two one-pixel rows, a shadow line with a highlight line under it.
  StylePainter::FillSolid(hdc, RECT{strip.left, strip.top, strip.right, strip.top + 1}, GetSysColor(COLOR_BTNSHADOW));
  StylePainter::FillSolid(hdc, RECT{strip.left, strip.top + 1, strip.right, strip.top + 2},
                          GetSysColor(COLOR_BTNHIGHLIGHT));
}

// ---- Mouse and tooltips ----------------------------------------------

void QVTWorkbook::OnLButtonDown(UINT, POINT point) {
  QVTSheet* sheet = SheetFromPoint(point);
  // Clicks on the active tab, or on a sheet CanActivateSheet refuses, only reach Default.
  if (sheet && IndexOf(sheet) != ActiveSheetIndex() && CanActivateSheet(sheet)) {
    sheet->SetPressed(TRUE);
    InvalidateTab(sheet);
    // The pressed look is painted at once, before activation starts repainting elsewhere.
    UpdateWindow();
    ::ui::SendMessage(sheet->GetSheetFrame()->m_hWnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_hWnd),
                      MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  }
  // The default handling still runs, whether or not a tab was hit.
  Default();
}

void QVTWorkbook::OnLButtonUp(UINT, POINT) {
  // Every pressed sheet is released, not just the one under the mouse, since the button may come
  // up anywhere.
  for (QVTSheet* sheet : m_sheets) {
    if (!sheet->IsPressed()) continue;
    sheet->SetPressed(FALSE);
    InvalidateTab(sheet);
  }
  Default();
}

void QVTWorkbook::OnMouseMove(UINT, POINT point) {
  UpdateToolTip(point);
  Default();
}

INT_PTR QVTWorkbook::OnToolHitTest(POINT point, TOOLINFO* info) {
  QVTSheet* sheet = SheetFromPoint(point);
  // A result of -1 means no tip: either no tab is under the point or its title already shows
  // whole.
  if (!sheet || TextFitsTab(sheet)) return -1;
  POINT points[Layout::kPolygonPoints];
  int count = 0;
  GetTabPolygon(sheet, points, &count);
  Layout::Polygon tab;
  std::copy(points, points + Layout::kPolygonPoints, tab.begin());
  // The id is the index plus one, so sheet 0 gets id 1 and no tool ever has id 0.
  const INT_PTR id = IndexOf(sheet) + 1;
  if (info) {
    info->hwnd = m_hWnd;
    info->uId = static_cast<UINT_PTR>(id);
    info->rect = Layout::BoundingBox(tab);
  }
  return id;
}

void QVTWorkbook::EnsureToolTip() {
  // The control is made once, and only after the frame has a window.
  if (m_pToolTip || !m_hWnd) return;
  m_pToolTip = std::make_unique<CToolTipCtrl>();
  // If creation fails the pointer is cleared, so a later call can try again.
  if (!m_pToolTip->Create(this)) {
    m_pToolTip.reset();
    return;
  }
  m_pToolTip->Activate(TRUE);
  // This turns on the class's own tip flag, so tips work from the first sheet onward.
  EnableToolTips(TRUE);
}

// The control holds one tool at a time: the tab under the mouse whose
// title it cannot show whole.
void QVTWorkbook::UpdateToolTip(POINT point) {
  if (!m_pToolTip) return;
  if (!m_bToolTipsEnabled) {
    // Switched off: the tool shown last goes too.
    if (m_nToolId > 0) m_pToolTip->DelTool(this, static_cast<UINT_PTR>(m_nToolId));
    m_nToolId = -1;
    return;
  }
  TOOLINFO info;
  const INT_PTR id = OnToolHitTest(point, &info);
  // The same id as last time leaves the tool in place, so moves within one tab do not re-add it.
  // Moves that hit nothing also stop here once m_nToolId is -1.
  if (id == m_nToolId) return;
  if (m_nToolId > 0) m_pToolTip->DelTool(this, static_cast<UINT_PTR>(m_nToolId));
  m_nToolId = id;
  if (id > 0) {
    // The id is turned back into a sheet index by subtracting one.
    const std::string text = GetTabText(GetSheet(static_cast<int>(id - 1)));
    m_pToolTip->AddTool(this, text.c_str(), &info.rect, static_cast<UINT_PTR>(id));
  }
}

// ---- Activation ------------------------------------------------------

LRESULT QVTWorkbook::OnActiveSheetChanged(WPARAM, LPARAM) {
  const int active = ActiveSheetIndex();
  // Both the previous and the new active tab are repainted, because the active tab is drawn
  // differently and overlaps its neighbours.
  if (QVTSheet* previous = GetSheet(m_nLastActive)) InvalidateTab(previous);
  if (QVTSheet* current = GetSheet(active)) InvalidateTab(current);
  m_nLastActive = active;
  BOOL maximised = FALSE;
  MDIGetActive(&maximised);
  // The repaint is forced now only when the active child is not maximised.
  if (!maximised && m_hWnd) UpdateWindow();
  return 0;
}

}  // namespace docking
