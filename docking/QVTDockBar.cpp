/*
 * Keeps a dock bar's bars in a QVTDockArray of bars, placeholders and row ends, lays them out in
 * rows through QVTDockRowLayout and QVTRowProportions, paints the splitters and edges between
 * rows, lets the user drag those splitters, and offers a bar-list context menu. The docking calls
 * (DockControlBar, ReDockControlBar, DockControlBarAt) change m_array, call TakeBar and ask for a
 * delayed layout. The frame's layout pass then calls CalcFixedLayout, which rebuilds m_rows and
 * m_layout from the array, moves the bar windows and queues bars for redraw, and DoPaint draws the
 * strips and flushes that queue. m_rows and m_layout from the last layout serve hit tests, drag
 * limits and splitter moves, while m_pLastChanged names the bar whose share normalization keeps
 * until a committed layout clears it. m_barCommands maps menu command ids to bars only while a
 * bar-list menu is in use.
 */
#include "docking/QVTDockBar.h"

#include <algorithm>

#include "docking/QVTControlBar.h"
#include "docking/QVTControlBarInfo.h"
#include "docking/QVTCustomToolBar.h"
#include "docking/QVTDockBarCursors.h"
#include "docking/QVTMenuBar.h"
#include "docking/QVTStatusBar.h"
#include "docking/QVTToolBar.h"
#include "docking/QVTToolBarDrawingData.h"
#include "docking/QVTRowProportions.h"
#include "platform/afx/Dc.h"
#include "platform/afx/DockContext.h"
#include "platform/afx/FrameWnd.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ImageResources.h"
#include "platform/ui/Frames.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StylePainter.h"

namespace docking {

using namespace ui;
using namespace afx;

// The message map below sends the command range kFirstBarCommand..kLastBarCommand to OnBarCommand,
// which is how a choice in the bar-list menu comes back to this dock bar.
IMPLEMENT_DYNAMIC(QVTDockBar, CDockBar)

BEGIN_MESSAGE_MAP(QVTDockBar, CDockBar)
  ON_WM_LBUTTONDOWN()
  ON_WM_SETCURSOR()
  ON_MESSAGE(ui::WM_CONTEXTMENU, OnContextMenuMessage)
  ON_COMMAND_RANGE(QVTDockBar::kFirstBarCommand, QVTDockBar::kLastBarCommand, OnBarCommand)
END_MESSAGE_MAP()


namespace {

// Null for a bar that is a plain CControlBar; every caller here checks the result before using it.
QVTControlBar* AsQVT(CControlBar* bar) { return dynamic_cast<QVTControlBar*>(bar); }

// A function-local static, so one setting is shared by every dock bar in the program; it stays off
// until EnableBarListMenu(true).
bool& BarListMenuOn() {
  static bool on = false;
  return on;
}

// The bars the bar-list menu names: not the status bar, the menu bar or a
// dock bar, and only bars with a title to show.
bool IsListedBar(const CControlBar* bar) {
  // A bar without a window has no title to read, so it is excluded before GetWindowTextString is
  // called.
  if (bar->IsDockBar() || !bar->m_hWnd) return false;
  if (dynamic_cast<const QVTStatusBar*>(bar) || dynamic_cast<const QVTMenuBar*>(bar)) return false;
  return !bar->GetWindowTextString().empty();
}

// Decides the menu group: either toolbar class goes into the second group, after the separator.
bool IsToolBar(const CControlBar* bar) {
  return dynamic_cast<const QVTToolBar*>(bar) || dynamic_cast<const QVTCustomToolBar*>(bar);
}

// Whether two layouts put their splitters and edges at the same places
// (the dock bar's own drawing).
bool SameStrips(const QVTDockRowLayout::Result& a, const QVTDockRowLayout::Result& b) {
  // Both lists must have the same length and match pairwise in order, so the same strips in a
  // different order count as a change and cause a redraw.
  const auto same = [](const auto& x, const auto& y) {
    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](const auto& p, const auto& q) {
             return ui::EqualRect(&p.rect, &q.rect) && p.orientation == q.orientation;
           });
  };
  return same(a.splitters, b.splitters) && same(a.clientEdges, b.clientEdges);
}

// Letter keys arrive as upper-case virtual key codes, so Alt+a is seen here as 'A'; other keys are
// left to the normal path.
bool IsMnemonicKey(ui::WPARAM key) { return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'); }

// Mouse messages carry the point in the client coordinates of msg.hwnd; turning it into screen
// coordinates lets the caller map it into this dock bar whichever window received the message.
// With no hwnd the point is kept as given.
ui::POINT ScreenPointOf(const ui::MSG& msg) {
  ui::POINT point{ui::GET_X_LPARAM(msg.lParam), ui::GET_Y_LPARAM(msg.lParam)};
  if (msg.hwnd) ui::ClientToScreen(msg.hwnd, &point);
  return point;
}

}  // namespace

// The adapter through which QVTDockArray learns about bars; it turns the window's BOOL visibility
// into bool.
bool QVTDockBar::BarsView::IsVisible(QVTDockArray::Bar bar) const { return BarOf(bar)->IsVisible() != 0; }

// Only QVTControlBar bars can ask to stay alone; any other bar shares its row.
bool QVTDockBar::BarsView::StaysAloneInRow(QVTDockArray::Bar bar) const {
  const QVTControlBar* qvt = AsQVT(BarOf(bar));
  return qvt && (qvt->GetBarStyleEx() & QVT_BARSTYLE_ALONE_IN_ROW);
}

// A bar without a window reports id 0, which the array treats as no id, so such a bar never leaves
// a placeholder.
ui::UINT QVTDockBar::BarsView::BarId(QVTDockArray::Bar bar) const {
  const CControlBar* control = BarOf(bar);
  return control->m_hWnd ? static_cast<ui::UINT>(control->GetDlgCtrlID()) : 0;
}

// The window rectangle is in screen coordinates and is converted into the owner's client
// coordinates, as the Bars interface requires.
ui::RECT QVTDockBar::BarsView::BarRect(QVTDockArray::Bar bar) const {
  ui::RECT rect;
  BarOf(bar)->GetWindowRect(&rect);
  owner_.ScreenToClient(&rect);
  return rect;
}

QVTDockBar::QVTDockBar(ui::BOOL floating) : CDockBar(floating) {}

// Clears the back pointer only of bars that still name this dock bar, so they do not keep pointing
// at a destroyed one; bars that already moved elsewhere are left alone.
QVTDockBar::~QVTDockBar() {
  for (const QVTDockArray::Entry& entry : m_array.Entries())
    if (entry.IsBar() && BarOf(entry.bar)->m_pDockBar == this) BarOf(entry.bar)->m_pDockBar = nullptr;
}

// The bits are tested as bottom, left, right, in that order, so a style with no align bit resolves
// to kTop.
QVTDockSide QVTDockBar::Side() const {
  if (m_dwStyle & CBRS_ALIGN_BOTTOM) return QVTDockSide::kBottom;
  if (m_dwStyle & CBRS_ALIGN_LEFT) return QVTDockSide::kLeft;
  if (m_dwStyle & CBRS_ALIGN_RIGHT) return QVTDockSide::kRight;
  return QVTDockSide::kTop;
}

// The docking site's layout does not size a floating dock bar's own frame, so a floating dock bar
// also asks that frame for a delayed layout.
void QVTDockBar::RequestLayout() {
  if (m_pDockSite) m_pDockSite->DelayRecalcLayout();
  if (m_bFloating) {
    if (CFrameWnd* frame = GetParentFrame()) frame->DelayRecalcLayout();
  }
}

// Three paths: a pending drop puts the bar beside a bar; a sizable bar docked again with no
// rectangle keeps its place; otherwise the bar is taken out and put back in the row under the
// drop, or as a new last row. In every path the placeholder of the bar's id goes, because the bar
// now holds its place itself.
void QVTDockBar::DockControlBar(CControlBar* bar, const ui::RECT* rect) {
  AdaptBarStyle(bar);
  // InsertAtPendingDrop clears m_nPendingDrop even when it returns false, so a stale drop index
  // never applies to a later dock.
  if (rect && InsertAtPendingDrop(bar)) {
    ui::RECT drop = *rect;
    ScreenToClient(&drop);
    if (::ui::GetParent(bar->m_hWnd) != m_hWnd) ::ui::SetParent(bar->m_hWnd, m_hWnd);
    bar->SetWindowPos(nullptr, drop.left, drop.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (bar->m_hWnd) m_array.RemovePlaceholder(static_cast<ui::UINT>(bar->GetDlgCtrlID()));
    m_pLastChanged = bar;
    TakeBar(bar);
    RequestLayout();
    return;
  }
  if (m_array.FindBar(bar) >= 0) {
    const QVTControlBar* qvt = AsQVT(bar);
    if (!rect && qvt && qvt->IsSizable()) {
      RequestLayout();
      return;  // a sizable bar docked again without a place keeps its own
    }
    // No placeholder is kept, because the bar is inserted again right below.
    m_array.RemoveControlBar(bar, false);
  }
  if (rect) {
    ui::RECT drop = *rect;
    ScreenToClient(&drop);
    // For a drop of {10,20,110,60} the centre is (60,40), which InsertRowAt uses to pick the row.
    const ui::POINT centre{(drop.left + drop.right) / 2, (drop.top + drop.bottom) / 2};
    m_array.InsertRowAt(bar, drop, centre, IsHorizontalSide());
    if (::ui::GetParent(bar->m_hWnd) != m_hWnd) ::ui::SetParent(bar->m_hWnd, m_hWnd);
    bar->SetWindowPos(nullptr, drop.left, drop.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    m_array.AppendRow(bar);
  }
  if (bar->m_hWnd) m_array.RemovePlaceholder(static_cast<ui::UINT>(bar->GetDlgCtrlID()));
  TakeBar(bar);
  // CollectRows reads a fixed-size bar's current start from its window, so a bar docked without a
  // place is moved to (-cxBorder2,-cyBorder2) and laid out from the start of its row.
  if (!rect) PlaceAtRowStart(bar);
  // Only custom toolbars in the bar's row are queued for a redraw.
  MarkRowForRedraw(bar);
  RequestLayout();
}

void QVTDockBar::PlaceAtRowStart(CControlBar* bar) {
  const ToolkitDrawingData& data = ToolkitDrawingData::Get();
  bar->SetWindowPos(nullptr, -data.cxBorder2, -data.cyBorder2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Example: with entries [row end, A, B, row end], index 2 puts the bar before B and index 3 puts
// it after B; index 0, or an index with row ends on both sides, returns false and leaves the bar
// to the normal path.
bool QVTDockBar::InsertAtPendingDrop(CControlBar* bar) {
  const int index = m_nPendingDrop;
  m_nPendingDrop = -1;
  const auto& entries = m_array.Entries();
  if (index < 0 || index > static_cast<int>(entries.size())) return false;
  // The drop names a place beside a bar: before the bar at the index, else
  // after the bar just before it.
  const bool before = index < static_cast<int>(entries.size()) && entries[index].IsBar();
  const bool after = !before && index > 0 && entries[index - 1].IsBar();
  if (!before && !after) return false;
  CControlBar* anchor = BarOf(entries[before ? index : index - 1].bar);
  // Dropping a bar beside itself is not a place, so the caller docks it the normal way.
  if (anchor == bar) return false;
  // The bar comes out first because removing it shifts indexes and may collapse a row; the
  // anchor's index is therefore looked up only afterwards.
  if (m_array.FindBar(bar) >= 0) m_array.RemoveControlBar(bar, false);
  const int at = m_array.FindBar(anchor);
  // If the anchor is not found, the bar has already been removed and the caller's normal path
  // inserts it again.
  if (at < 0) return false;
  m_array.InsertBar(before ? at : at + 1, bar);
  return true;
}

// Floating dock bars, bars that are not QVTControlBar and fixed-size bars get the dragged
// rectangle back unchanged (with a docked outline when docked). A sizable bar asks QVTDockDragRect
// for a place within a row, using m_rows and m_layout from the last layout; a negative index means
// no such place.
QVTDockDragRect::Drop QVTDockBar::CalcDragRect(const CControlBar* bar, const ui::RECT& rect, ui::POINT screen) const {
  QVTDockDragRect::Drop drop;
  drop.rect = rect;
  drop.outline = m_bFloating ? rect : QVTDockDragRect::DockedOutline(rect);
  const auto* qvt = dynamic_cast<const QVTControlBar*>(bar);
  if (m_bFloating || !qvt || !qvt->IsSizable()) return drop;
  ui::POINT mouse = screen;
  ui::ScreenToClient(m_hWnd, &mouse);
  QVTDockDragRect::Drop in_row =
      QVTDockDragRect::Calc(m_rows, m_layout, IsHorizontalSide(), RowLength(),
                            m_array.FindBar(const_cast<CControlBar*>(bar)), qvt->GetPctWidth(), mouse);
  if (in_row.index < 0) return drop;
  ClientToScreen(&in_row.rect);
  ClientToScreen(&in_row.outline);
  return in_row;
}

// The bar goes back into its placeholder by id if it has one, else into the row under the
// rectangle, else into a new last row; a bar that is already here stays where it is. Every
// placeholder of its id is then removed.
void QVTDockBar::ReDockControlBar(CControlBar* bar, const ui::RECT* rect) {
  AdaptBarStyle(bar);
  const ui::UINT id = bar->m_hWnd ? static_cast<ui::UINT>(bar->GetDlgCtrlID()) : 0;
  if (m_array.FindBar(bar) < 0) {
    // An id of 0 skips the placeholder lookup, because no placeholder is ever kept for it.
    if (!(id && m_array.ReplacePlaceholder(id, bar))) {
      if (rect) {
        ui::RECT drop = *rect;
        ScreenToClient(&drop);
        m_array.InsertRowAt(bar, drop, ui::POINT{(drop.left + drop.right) / 2, (drop.top + drop.bottom) / 2},
                            IsHorizontalSide());
      } else {
        m_array.AppendRow(bar);
      }
    }
  }
  if (id) m_array.RemovePlaceholder(id);
  if (::ui::GetParent(bar->m_hWnd) != m_hWnd) ::ui::SetParent(bar->m_hWnd, m_hWnd);
  if (rect) {
    ui::RECT place = *rect;
    ScreenToClient(&place);
    // Takes the whole rectangle, size included, and does not redraw; the layout requested below
    // sets the final rectangle.
    bar->SetWindowPos(nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                      SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  } else {
    PlaceAtRowStart(bar);
  }
  // A bar whose window style is visible asks for a delayed show, which RecalcDelayShow in the next
  // layout carries out.
  if (bar->GetStyle() & WS_VISIBLE) bar->DelayShow(TRUE);
  m_pLastChanged = bar;
  TakeBar(bar);
  RequestLayout();
}

void QVTDockBar::DockControlBarAt(CControlBar* bar, int row, int column) {
  AdaptBarStyle(bar);
  if (m_array.FindBar(bar) >= 0) m_array.RemoveControlBar(bar, false);
  // Flags 0 count the row and column from the front and do not open a new row.
  m_array.InsertBarInRow(bar, QVTDockArray::Position{row, column, 0});
  if (bar->m_hWnd) m_array.RemovePlaceholder(static_cast<ui::UINT>(bar->GetDlgCtrlID()));
  m_pLastChanged = bar;
  TakeBar(bar);
  RequestLayout();
}

// The two int arguments are ignored. A bar with a nonzero id leaves a placeholder, so
// ReDockControlBar can put it back in the same place.
ui::BOOL QVTDockBar::RemoveControlBar(CControlBar* bar, int, int) {
  if (m_array.FindBar(bar) < 0) return FALSE;
  const bool keep_place = bar->m_hWnd && bar->GetDlgCtrlID() != 0;
  m_array.RemoveControlBar(bar, keep_place);
  if (bar->m_pDockBar == this) bar->m_pDockBar = nullptr;
  if (m_pLastChanged == bar) m_pLastChanged = nullptr;
  // The bar's window leaves the redraw queue, so DoPaint does not repaint a bar that is no longer
  // here.
  if (bar->m_hWnd) std::erase(m_barsToRedraw, bar->m_hWnd);
  if (m_bFloating && !m_array.HasBars()) {
    // The floating frame goes, but not while this dock bar (its child) may
    // still be running the call that brought us here.
    ReleaseEmptyFloatingFrame();
  } else if (m_bFloating && GetDockedVisibleCount() == 0) {
    // A floating frame that holds only hidden bars is hidden rather than released, so those bars
    // and their places stay.
    if (CFrameWnd* frame = GetParentFrame()) frame->ShowWindow(SW_HIDE);
  } else {
    RequestLayout();
  }
  return TRUE;
}

ui::BOOL QVTDockBar::HoldsBar(const CControlBar* bar) const {
  // FindBar takes a non-const Bar, hence the cast; the array only compares the pointer and never
  // dereferences it.
  return m_array.FindBar(const_cast<CControlBar*>(bar)) >= 0;
}

int QVTDockBar::GetDockedCount() const {
  // Counts bars, hidden ones included; placeholders and row ends do not count.
  return static_cast<int>(std::count_if(m_array.Entries().begin(), m_array.Entries().end(),
                                        [](const QVTDockArray::Entry& e) { return e.IsBar(); }));
}

int QVTDockBar::GetDockedVisibleCount() const {
  return static_cast<int>(std::count_if(m_array.Entries().begin(), m_array.Entries().end(), [](const auto& e) {
    // Counts only bars that have a window and are visible.
    return e.IsBar() && BarOf(e.bar)->m_hWnd && BarOf(e.bar)->IsVisible();
  }));
}

CControlBar* QVTDockBar::GetFirstDockedBar() const {
  // The first bar in array order, which is the first bar of the first row that holds one.
  for (const QVTDockArray::Entry& e : m_array.Entries())
    if (e.IsBar()) return BarOf(e.bar);
  return nullptr;
}

std::vector<CControlBar*> QVTDockBar::GetDockedBars() const {
  std::vector<CControlBar*> bars;
  for (const QVTDockArray::Entry& e : m_array.Entries())
    if (e.IsBar()) bars.push_back(BarOf(e.bar));
  return bars;
}

// During a layout pass the frame's offered rectangle gives the length, for example 800 when it
// spans 0 to 800 on a horizontal side; otherwise the parent's client width or height is used.
// Negative values are clamped to 0.
int QVTDockBar::AvailableLength() const {
  const bool horizontal = IsHorizontalSide();
  if (m_pLayout) {
    const ui::RECT& r = m_pLayout->rect;
    return std::max<int>(0, horizontal ? r.right - r.left : r.bottom - r.top);
  }
  ui::RECT client{};
  if (const CWnd* parent = GetParent()) parent->GetClientRect(&client);
  return std::max<int>(0, horizontal ? client.right : client.bottom);
}

// The length from the last layout, falling back to the current one when no layout has stored it
// yet.
int QVTDockBar::RowLength() const { return m_nAvailable > 0 ? m_nAvailable : AvailableLength(); }

// Turns each run of entries between row ends into a Row of its bars; placeholders are skipped, and
// rows with no bar are dropped. As a side effect, every QVTControlBar gets its normalized share
// written back through SetPctWidth. row_bars runs parallel to row.bars, so index i names the same
// bar in both.
std::vector<QVTDockRowLayout::Row> QVTDockBar::CollectRows(int available) {
  const bool horizontal = IsHorizontalSide();
  const float minimum = QVTRowProportions::UpdateMinProportion(available);
  std::vector<QVTDockRowLayout::Row> rows;
  std::vector<CControlBar*> row_bars;
  QVTDockRowLayout::Row row;
  // Entry 0 is the leading row end, so the first row starts at entry 1.
  row.firstEntry = 1;
  const auto& entries = m_array.Entries();
  const auto finish_row = [&](int next) {
    if (!row.bars.empty()) {
      std::vector<QVTRowShare> shares;
      int changed = -1;
      for (std::size_t i = 0; i < row.bars.size(); ++i) {
        shares.push_back({row.bars[i].proportion, row.bars[i].visible, row.bars[i].sizable});
        // The bar last changed keeps its share during normalization, and the other bars in its row
        // adjust around it.
        if (row_bars[i] == m_pLastChanged) changed = static_cast<int>(i);
      }
      QVTRowProportions::NormalizeRow(shares, changed, minimum);
      for (std::size_t i = 0; i < row.bars.size(); ++i) {
        row.bars[i].proportion = shares[i].proportion;
        if (QVTControlBar* qvt = AsQVT(row_bars[i])) qvt->SetPctWidth(shares[i].proportion);
      }
      rows.push_back(row);
    }
    row = QVTDockRowLayout::Row{};
    row.firstEntry = next;
    row_bars.clear();
  };
  for (std::size_t i = 1; i < entries.size(); ++i) {
    const QVTDockArray::Entry& entry = entries[i];
    if (entry.IsRowEnd()) {
      finish_row(static_cast<int>(i) + 1);
      continue;
    }
    if (!entry.IsBar()) continue;
    CControlBar* bar = BarOf(entry.bar);
    QVTControlBar* qvt = AsQVT(bar);
    QVTDockRowLayout::Bar item;
    item.entry = static_cast<int>(i);
    item.visible = bar->m_hWnd && bar->IsVisible();
    item.sizable = qvt && qvt->IsSizable();
    item.proportion = qvt ? qvt->GetPctWidth() : 1.0f;
    // A sizable bar contributes only its thickness, because its length comes from its proportion.
    // A fixed bar also gives its own length and, if it is already a child here, where it currently
    // starts.
    if (item.sizable) {
      const ui::SIZE size = bar->CalcFixedLayout(FALSE, horizontal);
      item.thickness = horizontal ? size.cy : size.cx;
    } else {
      const ui::SIZE size = bar->CalcDynamicLayout(-1, horizontal ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK);
      item.length = horizontal ? size.cx : size.cy;
      item.thickness = horizontal ? size.cy : size.cx;
      if (::ui::GetParent(bar->m_hWnd) == m_hWnd) {
        const ui::RECT rect = m_view.BarRect(entry.bar);
        item.currentStart = horizontal ? rect.left : rect.top;
      }
      const bool own_borders = qvt && (qvt->GetBarStyleEx() & QVT_BARSTYLE_OWN_BORDERS);
      // Docked bars overlap their neighbours by 2, except in a floating dock bar or when the bar
      // draws its own borders.
      item.overlap = (m_bFloating || own_borders) ? 0 : 2;
    }
    row.bars.push_back(item);
    row_bars.push_back(bar);
  }
  // Closes the last row if the entries do not end in a row end; if they do, no bars are pending
  // and nothing is added.
  finish_row(static_cast<int>(entries.size()));
  return rows;
}

// Stacks the visible bars top to bottom, each at its most recently used horizontal width. Bars of
// 100x20 and 80x30 give a total of 100x50, with the second bar at y 20. Hidden bars still have
// their delayed show applied when committing.
ui::SIZE QVTDockBar::CalcFloatingLayout(bool commit) {
  ui::SIZE total{0, 0};
  AFX_SIZEPARENTPARAMS moves;
  if (commit) moves.hDWP = ::ui::BeginDeferWindowPos(4);
  for (const QVTDockArray::Entry& entry : m_array.Entries()) {
    if (!entry.IsBar()) continue;
    CControlBar* bar = BarOf(entry.bar);
    if (!bar->m_hWnd || !bar->IsVisible()) {
      if (commit) bar->RecalcDelayShow(&moves);
      continue;
    }
    const ui::SIZE size = bar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
    if (commit) {
      AfxRepositionWindow(&moves, bar->m_hWnd, ui::RECT{0, total.cy, size.cx, total.cy + size.cy});
      bar->RecalcDelayShow(&moves);
    }
    total.cx = std::max(total.cx, size.cx);
    total.cy += size.cy;
  }
  // Window positions are deferred only when committing, so the deferral is ended only if one was
  // begun.
  if (moves.hDWP) ::ui::EndDeferWindowPos(moves.hDWP);
  return total;
}

ui::SIZE QVTDockBar::CalcFixedLayout(ui::BOOL, ui::BOOL) {
  // Windows move only outside a layout pass or in a pass that carries a deferral; a query pass
  // computes sizes and leaves the windows where they are.
  const bool commit = !m_pLayout || m_pLayout->hDWP;
  if (m_bFloating) return CalcFloatingLayout(commit);
  const int available = AvailableLength();
  const bool horizontal = IsHorizontalSide();
  m_rows = CollectRows(available);
  // The previous layout is kept only to tell whether splitters or edges moved, which decides if
  // the dock bar itself must be repainted.
  const QVTDockRowLayout::Result previous = std::move(m_layout);
  m_layout = QVTDockRowLayout(Side()).CalcFixedLayout(m_rows, available);
  m_nAvailable = available;
  if (commit) {
    AFX_SIZEPARENTPARAMS moves;
    // The deferral is sized to the entry count, which is never less than the number of bars.
    moves.hDWP = ::ui::BeginDeferWindowPos(static_cast<int>(m_array.Entries().size()));
    const auto& entries = m_array.Entries();
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
      // A row with any visible sizable bar gives dark borders to all its bars; every other row has
      // them removed.
      const bool sizable_row = std::any_of(m_rows[r].bars.begin(), m_rows[r].bars.end(),
                                           [](const auto& b) { return b.visible && b.sizable; });
      for (std::size_t i = 0; i < m_rows[r].bars.size(); ++i) {
        const QVTDockRowLayout::Bar& item = m_rows[r].bars[i];
        CControlBar* bar = BarOf(entries[item.entry].bar);
        QVTControlBar* qvt = AsQVT(bar);
        if (qvt) qvt->ModifyBarStyleEx(sizable_row ? QVT_BARSTYLE_DARK_BORDERS : 0,
                                       sizable_row ? 0 : QVT_BARSTYLE_DARK_BORDERS, FALSE);
        if (!item.visible) {
          bar->RecalcDelayShow(&moves);
          continue;
        }
        const ui::RECT rect = m_layout.barRects[r][i];
        const ui::RECT now = m_view.BarRect(entries[item.entry].bar);
        // Only a change in size queues a redraw; a bar that merely moved is not repainted here.
        if (now.right - now.left != rect.right - rect.left || now.bottom - now.top != rect.bottom - rect.top)
          MarkForRedraw(bar);
        if (item.sizable) {
          // The bar remembers the length it got, for dragging and saving.
          const int along = horizontal ? rect.right - rect.left : rect.bottom - rect.top;
          // Committing the length lets the bar remember it for dragging and saving.
          bar->CalcDynamicLayout(along, horizontal ? (LM_HORZDOCK | LM_COMMIT) : (LM_VERTDOCK | LM_LENGTHY | LM_COMMIT));
        }
        AfxRepositionWindow(&moves, bar->m_hWnd, rect);
        bar->RecalcDelayShow(&moves);
        // Records this dock bar and rectangle as the bar's last docked place, which the docking
        // context uses to return it here.
        if (bar->m_pDockContext) {
          bar->m_pDockContext->m_uMRUDockID = static_cast<ui::UINT>(GetDlgCtrlID());
          bar->m_pDockContext->m_rectMRUDockPos = rect;
        }
      }
    }
    if (moves.hDWP) ::ui::EndDeferWindowPos(moves.hDWP);
    // Cleared only after a committed layout, so query passes keep favouring the bar that changed.
    m_pLastChanged = nullptr;
    if (!SameStrips(previous, m_layout)) m_bRedrawPending = true;
    RedrawChangedBars();
  }
  // An empty dock bar still lies along its whole side, so a bar dragged
  // over that side finds it.
  if (m_layout.size.cx == 0 && m_layout.size.cy == 0)
    return horizontal ? ui::SIZE{available, 0} : ui::SIZE{0, available};
  // Returns the size the row layout computed for the rows.
  return m_layout.size;
}

// Windows are stored once each; the flag makes DoPaint repaint them.
void QVTDockBar::MarkForRedraw(CControlBar* bar) {
  if (!bar || !bar->m_hWnd) return;
  if (std::find(m_barsToRedraw.begin(), m_barsToRedraw.end(), bar->m_hWnd) == m_barsToRedraw.end())
    m_barsToRedraw.push_back(bar->m_hWnd);
  m_bRedrawPending = true;
}

// Only custom toolbars in the row are queued; other bars in it are left alone.
void QVTDockBar::MarkRowForRedraw(CControlBar* bar) {
  for (QVTDockArray::Bar other : m_array.GetRowBars(bar))
    if (dynamic_cast<QVTCustomToolBar*>(BarOf(other))) MarkForRedraw(BarOf(other));
}

// Only the dock bar itself is invalidated here; the queued bars are repainted from DoPaint once it
// runs.
void QVTDockBar::RedrawChangedBars() {
  if (!m_bRedrawPending || !m_hWnd) return;
  ::ui::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

// Draws from m_layout alone, so what it paints matches the last layout, not the live array.
void QVTDockBar::DoPaint(afx::CDC* dc) {
  const ui::HDC hdc = dc->GetSafeHdc();
  // The thin edge toward a sizable row's outer side: a groove, shadow first.
  for (const QVTDockRowLayout::ClientEdge& edge : m_layout.clientEdges)
    ui::StylePainter::PaintEdge(hdc, edge.rect, ui::EDGE_ETCHED,
                                edge.orientation == QVTDockRowLayout::kHorizontalStrip ? ui::BF_TOP : ui::BF_LEFT);
  // Vertical strips get the sideways splitter style, horizontal ones the other.
  for (const QVTDockRowLayout::Splitter& splitter : m_layout.splitters)
    ui::StylePainter::PaintSplitter(hdc, splitter.rect, splitter.orientation == QVTDockRowLayout::kVerticalStrip);
  // Windows in the queue may have been destroyed since they were queued, so each is checked before
  // it is redrawn; the queue is emptied either way.
  if (m_bRedrawPending) {
    for (const HWND bar : m_barsToRedraw)
      if (::ui::IsWindow(bar))
        ::ui::RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    m_barsToRedraw.clear();
    m_bRedrawPending = false;
  }
}

// A bar that returns alone in its row adds a row, which shifts the rows beyond it. On right and
// bottom dock bars those rows lie before it in the array, and on top and left dock bars after it.
// Example: on a top dock bar with [row end, A, row end, B, row end], showing A at index 1 scans
// indexes 2 to 4 and queues B.
void QVTDockBar::OnBarShown(CControlBar* bar) {
  const auto& entries = m_array.Entries();
  const int at = m_array.FindBar(bar);
  if (at >= 0 && IsBarAloneInRow(bar)) {
    // A row that comes back pushes the rows beyond it (toward the client
    // area) along: those bars are redrawn too.
    const bool before = Side() == QVTDockSide::kRight || Side() == QVTDockSide::kBottom;
    for (int i = before ? 0 : at + 1; i < (before ? at : static_cast<int>(entries.size())); ++i)
      if (entries[static_cast<std::size_t>(i)].IsBar()) MarkForRedraw(BarOf(entries[static_cast<std::size_t>(i)].bar));
  }
  MarkForRedraw(bar);
  // The shown bar keeps its share when the next layout normalizes its row.
  m_pLastChanged = bar;
  RequestLayout();
}

// False when the bar is not here, because its index then stays -1.
bool QVTDockBar::IsBarExpanded(const CControlBar* bar) const {
  const std::vector<QVTDockArray::Bar> row = m_array.GetRowBars(const_cast<CControlBar*>(bar));
  std::vector<QVTRowShare> shares;
  int index = -1;
  for (std::size_t i = 0; i < row.size(); ++i) {
    QVTControlBar* qvt = AsQVT(BarOf(row[i]));
    shares.push_back({qvt ? qvt->GetPctWidth() : 1.0f, BarOf(row[i])->IsVisible() != 0, qvt && qvt->IsSizable()});
    if (row[i] == bar) index = static_cast<int>(i);
  }
  return index >= 0 && QVTRowProportions::IsBarExpanded(shares, index, QVTRowProportions::UpdateMinProportion(RowLength()));
}

// Hidden bars in the row do not count, and a bar that is not here counts as alone because its row
// list is empty.
bool QVTDockBar::IsBarAloneInRow(const CControlBar* bar) const {
  for (QVTDockArray::Bar other : m_array.GetRowBars(const_cast<CControlBar*>(bar)))
    if (other != bar && BarOf(other)->IsVisible()) return false;
  return true;
}

// Returns the row's thickness, the largest thickness across the side among its visible bars, or 0
// when the array has no position for the bar; row and position are changed only on success.
int QVTDockBar::GetBarPosition(const CControlBar* bar, int& row, int& position) const {
  QVTDockArray::BarPosition found;
  if (!m_array.GetBarPosition(const_cast<CControlBar*>(bar), found)) return 0;
  row = found.row;
  position = found.position;
  const bool horizontal = IsHorizontalSide();
  int thickness = 0;
  for (QVTDockArray::Bar other : m_array.GetRowBars(const_cast<CControlBar*>(bar))) {
    if (!BarOf(other)->IsVisible()) continue;
    const RECT rect = m_view.BarRect(other);
    thickness = std::max<int>(thickness, horizontal ? rect.bottom - rect.top : rect.right - rect.left);
  }
  return thickness;
}

// Shares are built for the whole row, hidden bars included, then changed by QVTRowProportions and
// written back. Every bar in the row is queued for redraw, and the layout runs at once rather than
// delayed.
void QVTDockBar::ExpandBar(CControlBar* bar, QVTRowProportions::ExpandMode mode) {
  const std::vector<QVTDockArray::Bar> row = m_array.GetRowBars(bar);
  std::vector<QVTRowShare> shares;
  int index = -1;
  for (std::size_t i = 0; i < row.size(); ++i) {
    QVTControlBar* qvt = AsQVT(BarOf(row[i]));
    shares.push_back({qvt ? qvt->GetPctWidth() : 1.0f, BarOf(row[i])->IsVisible() != 0, qvt && qvt->IsSizable()});
    if (row[i] == bar) index = static_cast<int>(i);
  }
  if (index < 0) return;
  QVTRowProportions::ExpandBar(shares, index, mode, QVTRowProportions::UpdateMinProportion(RowLength()));
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (QVTControlBar* qvt = AsQVT(BarOf(row[i]))) qvt->SetPctWidth(shares[i].proportion);
    MarkForRedraw(BarOf(row[i]));
  }
  if (m_pDockSite) m_pDockSite->RecalcLayout();
}

// Tests only the splitters of the last layout and returns the first that contains the point, or
// -1.
int QVTDockBar::SplitterAt(ui::POINT client) const {
  for (std::size_t i = 0; i < m_layout.splitters.size(); ++i)
    if (ui::PtInRect(&m_layout.splitters[i].rect, client)) return static_cast<int>(i);
  return -1;
}

// Asks the docking site, as a query, for the rectangle left to the client pane, then maps its two
// corners into this dock bar's client coordinates; with no site the rectangle is empty.
ui::RECT QVTDockBar::ClientAreaHere() const {
  ui::RECT client{};
  if (!m_pDockSite) return client;
  m_pDockSite->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &client);
  ui::POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
  ui::MapWindowPoints(m_pDockSite->m_hWnd, m_hWnd, corners, 2);
  return ui::RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

int QVTDockBar::DragSplitter(int index, ui::POINT client) {
  // A drag never starts while any window holds the mouse capture.
  if (ui::GetCapture() || index < 0 || index >= static_cast<int>(m_layout.splitters.size())) return 0;
  const ui::RECT area = ClientAreaHere();  // lays out again (as a query)
  // The query layout may have rebuilt m_layout, so the index is checked again before it is used.
  if (index >= static_cast<int>(m_layout.splitters.size())) return 0;
  const QVTDockRowLayout::Splitter splitter = m_layout.splitters[index];
  const QVTDockRowLayout::Limits limits =
      QVTDockRowLayout(Side()).CalcSplitterLimits(splitter, m_layout, m_nAvailable, area);
  const bool sideways = splitter.orientation == QVTDockRowLayout::kVerticalStrip;
  const int start = sideways ? splitter.rect.left : splitter.rect.top;
  // grab is the mouse's offset into the strip, so the strip does not jump to the cursor. A strip
  // starting at 100 and clicked at 103 gives grab 3, and a move to 150 gives position 147 before
  // clamping to the limits.
  const int grab = (sideways ? client.x : client.y) - start;
  ui::SetCapture(m_hWnd);
  UpdateWindow();
  // The outline is drawn on the screen's context so it can extend past this dock bar's window.
  const HDC desktop = ui::GetDC(nullptr);
  afx::CDC* dc = afx::CDC::FromHandle(desktop);
  // The outline fills the splitter's strip (a frame as thick as the strip
  // allows, up to 5 pixels).
  const ui::SIZE thickness{5, 5};
  const auto outline_at = [&](int position) {
    ui::RECT r = splitter.rect;
    if (sideways) ui::OffsetRect(&r, position - start, 0);
    else ui::OffsetRect(&r, 0, position - start);
    ClientToScreen(&r);
    return r;
  };
  int position = start;
  ui::RECT last = outline_at(position);
  dc->DrawDragRect(&last, thickness, nullptr, thickness);
  bool released = false;
  while (ui::GetCapture() == m_hWnd) {
    ui::MSG msg;
    // GetMessage returns 0 on WM_QUIT, which is posted again so the application's own loop still
    // sees it.
    if (!ui::GetMessage(&msg, nullptr, 0, 0)) {
      ui::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
      ui::POINT point = ScreenPointOf(msg);
      ui::ScreenToClient(m_hWnd, &point);
      position = std::clamp((sideways ? point.x : point.y) - grab, limits.lower, limits.upper);
      const ui::RECT now = outline_at(position);
      dc->DrawDragRect(&now, thickness, &last, thickness);
      last = now;
      ui::ReleaseDC(nullptr, desktop);  // shows the outline; the context stays usable
      // Only a button release applies the move; a mouse move only updates the outline.
      if (msg.message == WM_LBUTTONUP) {
        released = true;
        break;
      }
      continue;
    }
    // Escape or a right click cancel the drag, so the delta stays 0.
    if ((msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) || msg.message == WM_RBUTTONDOWN) break;
    // Keyboard input is swallowed during the drag, and other messages are dispatched so windows
    // keep painting.
    if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_CHAR) continue;
    ui::DispatchMessage(&msg);
  }
  if (ui::GetCapture() == m_hWnd) ui::ReleaseCapture();
  // Passing a null new rectangle erases the last outline.
  dc->DrawDragRect(nullptr, thickness, &last, thickness);
  ui::ReleaseDC(nullptr, desktop);
  const int delta = released ? position - start : 0;
  if (delta != 0) {
    ApplySplitterMove(splitter, delta);
    if (m_pDockSite) m_pDockSite->RecalcLayout();
  }
  return delta;
}

// A splitter toward the client area changes the row's thickness, which every visible bar in it
// commits (at least 1). A splitter between bars moves lengths between the visible bars next to it
// and writes the new shares back.
void QVTDockBar::ApplySplitterMove(const QVTDockRowLayout::Splitter& splitter, int delta) {
  if (splitter.row < 0 || splitter.row >= static_cast<int>(m_rows.size())) return;
  const bool horizontal = IsHorizontalSide();
  const QVTDockRowLayout::Row& row = m_rows[splitter.row];
  const auto& entries = m_array.Entries();
  if (splitter.kind == QVTDockRowLayout::kRowToClient) {
    const int thickness =
        QVTDockRowLayout(Side()).RowThicknessAfterMove(m_layout.rowThickness[splitter.row], delta);
    for (const QVTDockRowLayout::Bar& item : row.bars)
      if (item.visible)
        BarOf(entries[item.entry].bar)
            ->CalcDynamicLayout(std::max(thickness, 1),
                                horizontal ? (LM_HORZDOCK | LM_LENGTHY | LM_COMMIT) : (LM_VERTDOCK | LM_COMMIT));
    return;
  }
  std::vector<int> lengths;
  std::vector<CControlBar*> bars;
  int before = -1;
  for (std::size_t i = 0; i < row.bars.size(); ++i) {
    if (!row.bars[i].visible) continue;
    const ui::RECT& r = m_layout.barRects[splitter.row][i];
    if (row.bars[i].entry == splitter.index) before = static_cast<int>(lengths.size());
    lengths.push_back(horizontal ? r.right - r.left : r.bottom - r.top);
    bars.push_back(BarOf(entries[row.bars[i].entry].bar));
  }
  // Nothing changes when the splitter's bar is hidden or not in this row.
  if (before < 0) return;
  // The length shared out is the available length less one splitter between each pair of visible
  // bars: for 600 and three bars, 600 minus two splitter thicknesses.
  const int row_length =
      m_nAvailable - QVTDockRowLayout::kSplitterThickness * (static_cast<int>(lengths.size()) - 1);
  std::vector<QVTRowShare> shares;
  QVTDockRowLayout::ApplySplitterMove(lengths, before, delta, row_length, shares,
                                      QVTRowProportions::UpdateMinProportion(m_nAvailable));
  // Both bounds are checked, so a shorter shares list leaves the remaining bars unchanged.
  for (std::size_t i = 0; i < bars.size() && i < shares.size(); ++i)
    if (QVTControlBar* qvt = AsQVT(bars[i])) qvt->SetPctWidth(shares[i].proportion);
}

ui::HCURSOR QVTDockBar::SplitterCursor(int index) const {
  // Outside any splitter the arrow is shown; a vertical strip gets the sideways cursor, a
  // horizontal one the up-down cursor.
  if (index < 0) return ui::LoadCursor(ui::IDC_ARROW);
  return m_layout.splitters[index].orientation == QVTDockRowLayout::kVerticalStrip ? QVTDockBarCursors::Sideways()
                                                                                   : QVTDockBarCursors::UpDown();
}

ui::BOOL QVTDockBar::OnSetCursor(afx::CWnd*, ui::UINT hit, ui::UINT) {
  // Non-client hits, such as borders, keep their default cursors.
  if (hit != static_cast<ui::UINT>(HTCLIENT)) return static_cast<ui::BOOL>(Default());
  ui::POINT point;
  ui::GetCursorPos(&point);
  ui::ScreenToClient(m_hWnd, &point);
  ui::SetCursor(SplitterCursor(SplitterAt(point)));
  return TRUE;
}

void QVTDockBar::OnMouseMove(ui::UINT, ui::POINT point) { ui::SetCursor(SplitterCursor(SplitterAt(point))); }

void QVTDockBar::OnLButtonDown(ui::UINT, ui::POINT point) {
  // A press on a splitter runs the drag loop until release or cancel; any other press goes to
  // default handling.
  const int index = SplitterAt(point);
  if (index >= 0) {
    DragSplitter(index, point);
    return;
  }
  Default();
}

// Sets the one setting shared by every dock bar.
void QVTDockBar::EnableBarListMenu(bool on) { BarListMenuOn() = on; }

bool QVTDockBar::IsBarListMenuEnabled() { return BarListMenuOn(); }

ui::BOOL QVTDockBar::PreTranslateMessage(ui::MSG* msg) {
  // In a floating frame the system keys go to that frame, which has no
  // menu; the docking frame's menu is the one meant. Docked, the key
  // reaches the docking frame on its own.
  if (msg->message == WM_SYSKEYDOWN && IsMnemonicKey(msg->wParam) && m_pDockSite && m_pDockSite->m_hWnd &&
      ui::GetAncestor(m_hWnd, GA_ROOT) != m_pDockSite->m_hWnd)
    m_pDockSite->PostMessage(WM_SYSCOMMAND, SC_KEYMENU, static_cast<ui::LPARAM>(msg->wParam));
  return CDockBar::PreTranslateMessage(msg);
}

// Lists every titled bar of the docking site, other bars first and toolbars after, and gives them
// consecutive commands from kFirstBarCommand; bars beyond kLastBarCommand are left out. Returns
// null when there is no site or nothing to list, and the caller destroys the menu.
ui::HMENU QVTDockBar::BuildBarListMenu() {
  m_barCommands.clear();
  if (!m_pDockSite) return nullptr;
  std::vector<CControlBar*> others, toolbars;
  for (CControlBar* bar : m_pDockSite->GetControlBars())
    if (IsListedBar(bar)) (IsToolBar(bar) ? toolbars : others).push_back(bar);
  if (others.empty() && toolbars.empty()) return nullptr;
  const ui::HMENU menu = ui::CreatePopupMenu();
  ui::UINT command = kFirstBarCommand;
  const auto add = [&](CControlBar* bar) {
    if (command > kLastBarCommand) return;
    ui::AppendMenu(menu, MF_STRING | (bar->IsVisible() ? MF_CHECKED : 0), command,
                   bar->GetWindowTextString().c_str());
    // The map is how OnBarCommand turns the chosen command back into a bar.
    m_barCommands[command++] = bar;
  };
  for (CControlBar* bar : others) add(bar);
  // A separator only between the two groups: none is left at either end.
  if (!others.empty() && !toolbars.empty()) ui::AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  for (CControlBar* bar : toolbars) add(bar);
  return menu;
}

ui::LRESULT QVTDockBar::OnContextMenuMessage(ui::WPARAM, ui::LPARAM lParam) {
  // With the menu off, the message gets its default handling.
  if (!IsBarListMenuEnabled()) return Default();
  const ui::HMENU menu = BuildBarListMenu();
  if (!menu) return 0;
  ui::POINT screen{ui::GET_X_LPARAM(lParam), ui::GET_Y_LPARAM(lParam)};
  // A point of (-1,-1) means the menu was opened from the keyboard.
  if (screen.x == -1 && screen.y == -1) {
    // From the keyboard: near the dock bar's top-left corner.
    screen = ui::POINT{0, 0};
    ui::ClientToScreen(m_hWnd, &screen);
  }
  const ui::UINT command = QVTControlBar::TrackMenu(menu, screen, this);
  ui::DestroyMenu(menu);
  // The choice is sent as WM_COMMAND so the message map routes it to OnBarCommand while
  // m_barCommands still holds it; the map is cleared afterwards.
  if (command) SendMessage(WM_COMMAND, command, 0);
  m_barCommands.clear();
  return 0;
}

// Toggles the chosen bar's visibility. The map is cleared before acting, and the bar must still be
// among the site's bars before it is used.
void QVTDockBar::OnBarCommand(ui::UINT id) {
  const auto found = m_barCommands.find(id);
  if (found == m_barCommands.end()) return;
  CControlBar* bar = found->second;
  m_barCommands.clear();
  // The bar may have gone while the menu was up.
  if (!m_pDockSite) return;
  const auto& bars = m_pDockSite->GetControlBars();
  if (std::find(bars.begin(), bars.end(), bar) == bars.end()) return;
  m_pDockSite->ShowControlBar(bar, !bar->IsVisible(), FALSE);
}

// Fills the stored state of this dock bar: id, flags, most recently used width, frame position
// when floating, and one stored value per entry after the leading row end.
void QVTDockBar::GetBarInfo(QVTControlBarInfo* info) const {
  info->m_nBarID = static_cast<ui::UINT>(GetDlgCtrlID());
  info->m_bDockBar = ui::TRUE;
  info->m_bVisible = IsVisible();
  info->m_bFloating = m_bFloating;
  info->m_bHorz = (m_dwStyle & afx::CBRS_ORIENT_HORZ) != 0;
  info->m_nMRUWidth = static_cast<ui::UINT>(m_nMRUWidth);
  // (-1,-1) stays when the dock bar is docked or has no parent frame.
  info->m_pointPos = ui::POINT{-1, -1};
  if (m_bFloating) {
    // Where its floating frame is on the screen.
    if (const afx::CWnd* frame = GetParentFrame()) {
      ui::RECT rect;
      frame->GetWindowRect(&rect);
      info->m_pointPos = ui::POINT{rect.left, rect.top};
    }
  }
  info->m_arrBarID.clear();
  const std::vector<QVTDockArray::Entry>& entries = m_array.Entries();
  // The leading row end is every list's: it is not stored.
  for (std::size_t i = 1; i < entries.size(); ++i) {
    const QVTDockArray::Entry& entry = entries[i];
    if (entry.IsBar()) info->m_arrBarID.push_back(static_cast<ui::DWORD>(BarOf(entry.bar)->GetDlgCtrlID()));
    else if (entry.placeholder) info->m_arrBarID.push_back(QVTControlBarInfo::kPlaceholder + entry.placeholder);
    else info->m_arrBarID.push_back(0);
  }
}

}  // namespace docking
