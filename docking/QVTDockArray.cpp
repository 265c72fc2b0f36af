/*
 * Keeps the bars docked on one side as a flat list of entries cut into rows. An entry holds a bar,
 * a placeholder (an id whose bar has left, keeping its place for a return) or neither, which marks
 * a row end. The code relies on the list beginning and ending with a row end, so each row is the
 * run between two of them, and entries_[index - 1] and entries_[i + 1] stay in range. Visibility,
 * rectangles, ids and whether a bar must sit alone come from bars_. Stored layouts list bar ids
 * and placeholder ids marked with kStoredPlaceholder, with 0 between rows.
 */
#include "docking/QVTDockArray.h"

#include <algorithm>
#include <iterator>

namespace docking {

int QVTDockArray::FindBar(Bar bar) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (bar != nullptr && entries_[i].bar == bar) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int QVTDockArray::FindPlaceholder(UINT id) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (id != 0 && !entries_[i].IsBar() && entries_[i].placeholder == id) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool QVTDockArray::HasBars() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.IsBar(); });
}

// One fewer rows than row ends: [end, A, end, B, C, end] has 2.
int QVTDockArray::RowCount() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.IsRowEnd(); })) -
         1;
}

// Row n starts just after the (n + 1)th row end, so row 1 above starts at 3; a row past the last
// gives the final row end.
int QVTDockArray::RowStart(int row) const {
  int ends = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].IsRowEnd() && ends++ == row) {
      return static_cast<int>(i) + 1;
    }
  }
  return static_cast<int>(entries_.size()) - 1;
}

int QVTDockArray::RowEndAfter(int index) const {
  int i = std::max(index, 1);
  while (i < static_cast<int>(entries_.size()) && !entries_[i].IsRowEnd()) {
    ++i;
  }
  return i;
}

std::vector<QVTDockArray::Bar> QVTDockArray::GetRowBars(Bar bar) const {
  std::vector<Bar> row;
  const int index = FindBar(bar);
  if (index < 0) {
    return row;
  }
  int start = index;
  while (!entries_[start - 1].IsRowEnd()) {
    --start;
  }
  for (int i = start; !entries_[i].IsRowEnd(); ++i) {
    if (entries_[i].IsBar()) {
      row.push_back(entries_[i].bar);
    }
  }
  return row;
}

// Rows and columns count only visible bars, and a row with none is not counted: in [end, hidden A,
// end, B, C, end], C is at row 0, column 1.
bool QVTDockArray::GetBarPosition(Bar bar, BarPosition& position) const {
  int row = -1;
  int column = 0;
  bool rowShown = false;
  for (std::size_t i = 1; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.IsRowEnd()) {
      rowShown = false;
      continue;
    }
    if (!e.IsBar() || !bars_.IsVisible(e.bar)) {
      continue;
    }
    if (!rowShown) {
      rowShown = true;
      ++row;
      column = 0;
    }
    if (e.bar == bar) {
      position = {row, column};
      return true;
    }
    ++column;
  }
  return false;
}

int QVTDockArray::InsertBar(int index, Bar bar) {
  // Clamped so the bar never lands before the leading row end or after the trailing one.
  index = std::clamp(index, 1, static_cast<int>(entries_.size()) - 1);
  entries_.insert(entries_.begin() + index, Entry{bar, 0});
  const bool alone = bars_.StaysAloneInRow(bar);
  const Entry& next = entries_[index + 1];
  // Row ends go on either side when this bar or a neighbour must stay alone: putting lone X at 2
  // in [end, A, B, end] gives [end, A, end, X, end, B, end] and returns 3.
  if (!next.IsRowEnd() && (alone || StaysAlone(next))) {
    entries_.insert(entries_.begin() + index + 1, Entry{});
  }
  const Entry& previous = entries_[index - 1];
  if (!previous.IsRowEnd() && (alone || StaysAlone(previous))) {
    entries_.insert(entries_.begin() + index, Entry{});
    ++index;
  }
  return index;
}

int QVTDockArray::InsertNewRowAt(int index, Bar bar, int extraRowEnds) {
  // The row ends go in first and the bar before them, so the bar leads a new row followed by
  // extraRowEnds empty rows: (1, X, 2) on [end, A, end] gives [end, X, end, end, end, A, end].
  entries_.insert(entries_.begin() + index, static_cast<std::size_t>(1 + extraRowEnds), Entry{});
  entries_.insert(entries_.begin() + index, Entry{bar, 0});
  return index;
}

int QVTDockArray::InsertFirstRow(Bar bar) {
  if (!HasBars()) {
    return AppendRow(bar);
  }
  return InsertNewRowAt(1, bar, 0);
}

int QVTDockArray::AppendRow(Bar bar) {
  // The list already ends with a row end: the bar and one more make a row,
  // and no empty row comes with it.
  return InsertNewRowAt(static_cast<int>(entries_.size()), bar, 0);
}

int QVTDockArray::InsertBarInRow(Bar bar, Position position) {
  if (!HasBars()) {
    return AppendRow(bar);
  }
  const int rows = RowCount();
  int row = position.row;
  if ((position.flags & kRowFromLast) != 0) {
    // Counted from the last row: row 0 becomes rows - 1.
    row = rows - 1 - row;
  }
  if (row < 0) {
    // A negative row asks for -row - 1 empty rows after the new first one; row -2 leaves one.
    return InsertNewRowAt(1, bar, -row - 1);
  }
  if (row >= rows) {
    // Row == rows adds no empty row; each row past it adds one before the appended row.
    entries_.insert(entries_.end(), static_cast<std::size_t>(row - rows), Entry{});
    return AppendRow(bar);
  }
  const int start = RowStart(row);
  const bool fromEnd = (position.flags & kColumnFromEnd) != 0;
  if ((position.flags & kNewRow) != 0) {
    return InsertNewRowAt(start, bar, 0);
  }
  // Column 0 or less from the start, or an empty row, puts the bar at the row's start.
  if ((!fromEnd && position.column <= 0) || entries_[start].IsRowEnd()) {
    return InsertBar(start, bar);
  }
  std::vector<int> visible;
  const int end = RowEndAfter(start);
  for (int i = start; i < end; ++i) {
    if (entries_[i].IsBar() && bars_.IsVisible(entries_[i].bar)) {
      visible.push_back(i);
    }
  }
  const int count = static_cast<int>(visible.size());
  // Columns count visible bars only; from the end with 3 visible, column 0 gives 3 (the row end)
  // and column 1 gives 2, before the last visible bar.
  const int before = fromEnd ? count - position.column : position.column;
  if (before <= 0) {
    return InsertBar(start, bar);
  }
  return InsertBar(before >= count ? end : visible[before], bar);
}

int QVTDockArray::InsertRowAt(Bar bar, const ui::RECT& drop, ui::POINT centre, bool horizontal) {
  for (std::size_t i = 1; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!e.IsBar() || e.bar == bar) {
      continue;
    }
    const ui::RECT r = bars_.BarRect(e.bar);
    const int farEdge = horizontal ? r.bottom : r.right;
    const int nearEdge = horizontal ? r.top : r.left;
    const int centreAcross = horizontal ? centre.y : centre.x;
    // Bars are taken in list order; one whose far edge lies before the centre is passed over.
    if (farEdge < centreAcross) {
      continue;
    }
    if (centreAcross < nearEdge) {
      // Between rows (or before the first): a new row before this bar's row.
      int start = static_cast<int>(i);
      while (!entries_[start - 1].IsRowEnd()) {
        --start;
      }
      return InsertNewRowAt(start, bar, 0);
    }
    // Within this bar's row the new bar goes before it when the drop's leading edge lies before
    // its middle or it is hidden, and after it when it ends the row; otherwise the next bar
    // decides.
    const int dropLead = horizontal ? drop.left : drop.top;
    const int barMiddle = horizontal ? (r.left + r.right) / 2 : (r.top + r.bottom) / 2;
    if (dropLead < barMiddle || !bars_.IsVisible(e.bar)) {
      return InsertBar(static_cast<int>(i), bar);
    }
    if (entries_[i + 1].IsRowEnd()) {
      return InsertBar(static_cast<int>(i) + 1, bar);
    }
  }
  // No bar reaches the centre, so the bar gets a new last row.
  return AppendRow(bar);
}

bool QVTDockArray::ReplacePlaceholder(UINT id, Bar bar) {
  const int index = FindPlaceholder(id);
  if (index < 0) {
    return false;
  }
  entries_.erase(entries_.begin() + index);
  // The bar takes the placeholder's index, with InsertBar adding row ends if it or a neighbour
  // must stay alone.
  InsertBar(index, bar);
  return true;
}

void QVTDockArray::EraseAndCollapse(int index) {
  // Erasing A in [end, A, end, B, end] leaves two row ends together, and one of them goes: [end,
  // B, end].
  entries_.erase(entries_.begin() + index);
  // Two row ends meeting where the entry was: that row is gone.
  if (index < static_cast<int>(entries_.size()) && entries_[index].IsRowEnd() && entries_[index - 1].IsRowEnd()) {
    entries_.erase(entries_.begin() + index);
  }
}

bool QVTDockArray::RemoveControlBar(Bar bar, bool keepPlaceholder) {
  const int index = FindBar(bar);
  if (index < 0) {
    return false;
  }
  const UINT id = bars_.BarId(bar);
  // A placeholder keeps the spot only for a nonzero id that has none yet; otherwise the entry
  // goes, with its row if that row empties.
  if (keepPlaceholder && id != 0 && FindPlaceholder(id) < 0) {
    entries_[index] = Entry{nullptr, id};
  } else {
    EraseAndCollapse(index);
  }
  return true;
}

void QVTDockArray::RemovePlaceholder(UINT id) {
  // Searched again after each erase, since indices shift; every placeholder with this id goes.
  for (int index = FindPlaceholder(id); index >= 0; index = FindPlaceholder(id)) {
    EraseAndCollapse(index);
  }
}

int QVTDockArray::FindBarById(UINT id) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (id != 0 && entries_[i].IsBar() && bars_.BarId(entries_[i].bar) == id) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int QVTDockArray::FindStored(UINT stored) const {
  if ((stored & kStoredPlaceholder) != 0) {
    return FindPlaceholder(stored - kStoredPlaceholder);
  }
  return FindBarById(stored);
}

void QVTDockArray::RestorePlaceholders(const std::vector<UINT>& stored) {
  // The bar of a placeholder may still stand here where it stood before
  // the layout came (it leaves when it floats or docks elsewhere, and its
  // entry then goes, the placeholder being here). A list that names the
  // bar itself needs no placeholder for it.
  std::vector<UINT> named;
  std::copy_if(stored.begin(), stored.end(), std::back_inserter(named),
               [](UINT entry) { return entry != 0 && (entry & kStoredPlaceholder) == 0; });
  // A row that kept no bar goes after the row of the last stored entry
  // found here so far; before any, it goes first.
  UINT lastFound = 0;
  std::vector<UINT> row;
  // A 0 closes a row; the last row has no 0 after it, hence the call after the loop.
  for (const UINT entry : stored) {
    if (entry != 0) {
      row.push_back(entry);
      continue;
    }
    RestoreRowPlaceholders(row, named, lastFound);
    row.clear();
  }
  RestoreRowPlaceholders(row, named, lastFound);
}

void QVTDockArray::RestoreRowPlaceholders(const std::vector<UINT>& row, const std::vector<UINT>& named,
                                          UINT& lastFound) {
  const int count = static_cast<int>(row.size());
  for (int i = 0; i < count; ++i) {
    if ((row[i] & kStoredPlaceholder) == 0) {
      continue;
    }
    const UINT id = row[i] - kStoredPlaceholder;
    // Skipped for id 0, for an id that already has a placeholder here, or for one the list also
    // names as a bar.
    if (id == 0 || FindPlaceholder(id) >= 0 || std::find(named.begin(), named.end(), id) != named.end()) {
      continue;
    }
    const Entry placeholder{nullptr, id};
    // After the nearest stored neighbour before it that is here, else
    // before the nearest one after it.
    int at = -1;
    for (int j = i - 1; j >= 0 && at < 0; --j) {
      const int found = FindStored(row[j]);
      if (found >= 0) at = found + 1;
    }
    for (int j = i + 1; j < count && at < 0; ++j) {
      at = FindStored(row[j]);
    }
    if (at >= 0) {
      entries_.insert(entries_.begin() + at, placeholder);
      continue;
    }
    const int previous = lastFound != 0 ? FindStored(lastFound) : -1;
    // No neighbour is here, so the placeholder gets a row of its own after the row of lastFound,
    // or at index 1 as the first row.
    at = previous >= 0 ? RowEndAfter(previous) + 1 : 1;
    entries_.insert(entries_.begin() + at, {placeholder, Entry{}});
    lastFound = row[i];
  }
  for (const UINT entry : row) {
    // The last entry of this row found here becomes the anchor for later rows.
    if (FindStored(entry) >= 0) lastFound = entry;
  }
}

}  // namespace docking
