// QVTDockBar: the framework's dock bar. Its bars stand in rows (the dock
// array); sizable bars share a row by proportion with splitters between
// them, a splitter and a thin edge set a sizable row off from the client
// area, and toolbar rows hold their bars at their own sizes. The user drags
// the splitters with the mouse.
#pragma once

#include <map>
#include <vector>

#include "docking/QVTDockArray.h"
#include "docking/QVTDockDragRect.h"
#include "docking/QVTDockRowLayout.h"
#include "docking/QVTRowProportions.h"
#include "platform/afx/DockBar.h"

namespace docking {

class QVTControlBar;
class QVTControlBarInfo;

class QVTDockBar : public afx::CDockBar {
  DECLARE_DYNAMIC(QVTDockBar)
 public:
  explicit QVTDockBar(ui::BOOL floating = ui::FALSE);
  // Bars that outlive the dock bar forget it.
  ~QVTDockBar() override;

  void DockControlBar(afx::CControlBar* bar, const ui::RECT* rect = nullptr) override;
  void ReDockControlBar(afx::CControlBar* bar, const ui::RECT* rect = nullptr) override;
  // Docks at a row and column as a layout restore asks for it.
  void DockControlBarAt(afx::CControlBar* bar, int row, int column);
  ui::BOOL RemoveControlBar(afx::CControlBar* bar, int position = -1, int position_bar = 0) override;
  ui::BOOL HoldsBar(const afx::CControlBar* bar) const override;
  int GetDockedCount() const override;
  int GetDockedVisibleCount() const override;
  afx::CControlBar* GetFirstDockedBar() const override;
  std::vector<afx::CControlBar*> GetDockedBars() const override;

  ui::SIZE CalcFixedLayout(ui::BOOL stretch, ui::BOOL horizontal) override;
  void DoPaint(afx::CDC* dc) override;

  // The bar whose share the next layout honours (docked or shown last).
  void SetLastChangedBar(afx::CControlBar* bar) { m_pLastChanged = bar; }
  // A bar shown again: it and the bars its row pushes along are redrawn.
  void OnBarShown(afx::CControlBar* bar);

  // What a layout changed is redrawn, and only that: the bars marked here
  // are redrawn with their frames at the dock bar's next paint, and the
  // dock bar (its splitters and edges) with them.
  void MarkForRedraw(afx::CControlBar* bar);
  // Every customisable toolbar of the bar's row (their borders meet).
  void MarkRowForRedraw(afx::CControlBar* bar);
  // Redraws the dock bar with its frame when anything is marked.
  void RedrawChangedBars();
  bool IsRedrawPending() const { return m_bRedrawPending; }
  // Whether the bar has its row to itself but the others' minimum shares,
  // and whether no other visible bar shares its row.
  bool IsBarExpanded(const afx::CControlBar* bar) const;
  bool IsBarAloneInRow(const afx::CControlBar* bar) const;
  // The bar's row and its place in the row among the visible bars (counted
  // from the first row that shows one), and the row's thickness: its
  // height in a top or bottom dock bar, its width at a side. 0 when the
  // bar is not here or hidden.
  int GetBarPosition(const afx::CControlBar* bar, int& row, int& position) const;
  // Expanding gives the bar its row, contracting gives all bars equal shares.
  void ExpandBar(afx::CControlBar* bar, QVTRowProportions::ExpandMode mode);

  const QVTDockArray& Array() const { return m_array; }
  // The placeholders of a restored layout's list, once its bars are docked.
  void RestorePlaceholders(const std::vector<ui::DWORD>& bar_ids) { m_array.RestorePlaceholders(bar_ids); }
  // The length its rows have: the layout's rectangle while the frame lays
  // out, else the parent's client area.
  int AvailableLength() const;
  // The dock bar's record: its id, where a floating one's frame is, and its
  // list of bar ids (a placeholder as 0x10000 plus the id, 0 ending a row).
  void GetBarInfo(QVTControlBarInfo* info) const;
  QVTDockSide Side() const;
  // The last layout, in this dock bar's client coordinates.
  const QVTDockRowLayout::Result& LastLayout() const { return m_layout; }
  int SplitterAt(ui::POINT client) const;
  // Drags splitter `index` of the last layout from `client`; the
  // displacement applied (0 when cancelled or not started).
  int DragSplitter(int index, ui::POINT client);
  void ApplySplitterMove(const QVTDockRowLayout::Splitter& splitter, int delta);

  // The outline of `bar` dragged over this dock bar with the mouse at
  // `screen`: over a row of sizable bars, the place the bar would take
  // there (screen coordinates) with the array index and share that go with
  // it; else `rect` (the drag's own docked rectangle) and index -1. Over a
  // frame's dock bar the outline drawn is one pixel inside the place.
  QVTDockDragRect::Drop CalcDragRect(const afx::CControlBar* bar, const ui::RECT& rect, ui::POINT screen) const;
  // The next DockControlBar with a rectangle puts the bar at `index` of the
  // array (a drop that CalcDragRect worked out) instead of by the
  // rectangle's place.
  void SetPendingDrop(int index) { m_nPendingDrop = index; }

  // The menu of the frame's bars that a right click on a dock bar opens.
  // Off until a program turns it on.
  static void EnableBarListMenu(bool on);
  static bool IsBarListMenuEnabled();
  // The first command of that menu; a command per listed bar follows.
  static constexpr ui::UINT kFirstBarCommand = 57345;
  static constexpr ui::UINT kLastBarCommand = 57599;

  // Alt with a letter or digit in a floating frame reaches the docking
  // frame's menu bar.
  ui::BOOL PreTranslateMessage(ui::MSG* msg) override;

  void OnLButtonDown(ui::UINT flags, ui::POINT point);
  void OnMouseMove(ui::UINT flags, ui::POINT point);
  ui::BOOL OnSetCursor(afx::CWnd* wnd, ui::UINT hit, ui::UINT message);

 private:
  class BarsView : public QVTDockArray::Bars {
   public:
    explicit BarsView(const QVTDockBar& owner) : owner_(owner) {}
    bool IsVisible(QVTDockArray::Bar bar) const override;
    bool StaysAloneInRow(QVTDockArray::Bar bar) const override;
    ui::UINT BarId(QVTDockArray::Bar bar) const override;
    ui::RECT BarRect(QVTDockArray::Bar bar) const override;

   private:
    const QVTDockBar& owner_;
  };
  static afx::CControlBar* BarOf(QVTDockArray::Bar bar) { return static_cast<afx::CControlBar*>(bar); }
  // The length of the rows at the last layout.
  int RowLength() const;
  // The rows of the array as the layout reads them; shares are normalised
  // on the way.
  std::vector<QVTDockRowLayout::Row> CollectRows(int available);
  ui::SIZE CalcFloatingLayout(bool commit);
  // The client area the frame leaves, in this dock bar's coordinates.
  ui::RECT ClientAreaHere() const;
  void RequestLayout();
  // A bar docked without a place has none: it goes to the row's start,
  // before its row is laid out (which keeps a toolbar's place further on).
  void PlaceAtRowStart(afx::CControlBar* bar);
  ui::HCURSOR SplitterCursor(int index) const;
  // Puts `bar` beside the bar the pending drop names; false when the drop
  // names none (or the bar itself).
  bool InsertAtPendingDrop(afx::CControlBar* bar);
  ui::LRESULT OnContextMenuMessage(ui::WPARAM wParam, ui::LPARAM lParam);
  // The bar-list menu; its commands are mapped to their bars.
  ui::HMENU BuildBarListMenu();
  void OnBarCommand(ui::UINT id);

  BarsView m_view{*this};
  QVTDockArray m_array{m_view};
  QVTDockRowLayout::Result m_layout;
  std::vector<QVTDockRowLayout::Row> m_rows;
  int m_nAvailable = 0;
  afx::CControlBar* m_pLastChanged = nullptr;
  int m_nPendingDrop = -1;
  // Windows, not bars: a bar destroyed meanwhile is simply skipped.
  std::vector<ui::HWND> m_barsToRedraw;
  bool m_bRedrawPending = false;
  std::map<ui::UINT, afx::CControlBar*> m_barCommands;

  DECLARE_MESSAGE_MAP()
};

}  // namespace docking
