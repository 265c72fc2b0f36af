// Parent, owner, children and z-order.
#include <algorithm>

#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/internal/WindowAccess.h"

namespace ui {

using internal::TableLock;
using internal::WindowRecord;
using internal::WindowTable;

namespace {

// The desktop is a fixed handle value that no table slot can produce.
const HWND kDesktop = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0xB700000000FFFFFFull));

// Returns the entry `step` places from `hwnd`, or null when `hwnd` is not in the list or the place
// falls off either end. For example, with {A, B, C}, B and -1 give A, and C and 1 give null.
HWND Neighbour(const std::vector<HWND>& list, HWND hwnd, int step) {
  const auto it = std::find(list.begin(), list.end(), hwnd);
  if (it == list.end()) return nullptr;
  const auto index = (it - list.begin()) + step;
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

}  // namespace

HWND GetDesktopWindow() { return kDesktop; }

HWND GetParent(HWND hwnd) {
  internal::LockedWindow record(hwnd);
  if (!record) return internal::RefuseHandle(), nullptr;
  // The answer depends on WS_CHILD: a child reports its parent, and any other window reports its
  // owner.
  return (record->style & WS_CHILD) ? record->parent : record->owner;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  WindowTable& table = WindowTable::Get();
  TableLock lock(table.mutex());
  WindowRecord* record = table.Find(hwnd);
  if (!record) return internal::RefuseHandle(), nullptr;
  // For a top-level window, GA_PARENT reports the desktop handle. Every other flag first climbs
  // the parent chain to the top-level window, which is the GA_ROOT answer.
  if (flags == GA_PARENT) return record->parent ? record->parent : kDesktop;
  while (record->parent) {
    hwnd = record->parent;
    record = table.Find(hwnd);
  }
  if (flags == GA_ROOTOWNER) {
    while (record->owner) {
      hwnd = record->owner;
      record = table.Find(hwnd);
      // Along the owner chain, the walk stops at the last owner that still exists.
      if (!record) break;
    }
  }
  return hwnd;
}

HWND SetParent(HWND hwnd, HWND new_parent) {
  WindowTable& table = WindowTable::Get();
  TableLock lock(table.mutex());
  WindowRecord* record = table.Find(hwnd);
  if (!record) return internal::RefuseHandle(), nullptr;
  // Both null and the desktop handle make the window top-level. The return value is the old
  // parent, or the desktop handle when there was none.
  if (new_parent == kDesktop) new_parent = nullptr;
  WindowRecord* parent = new_parent ? table.Find(new_parent) : nullptr;
  if (new_parent && !parent) return internal::RefuseHandle(), nullptr;
  // A window cannot become its own descendant.
  for (HWND up = new_parent; up; up = table.Find(up)->parent) {
    if (up == hwnd) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  }
  const HWND old_parent = record->parent ? record->parent : kDesktop;
  // The window leaves its sibling list before `parent` changes, since SiblingList picks the list
  // by parent. It then enters the front of its new list, which is the top of that z-order.
  std::erase(table.SiblingList(*record), hwnd);
  record->parent = new_parent;
  if (new_parent) {
    // A child cannot keep WS_POPUP. A window moved to the desktop loses WS_CHILD.
    record->style = (record->style | WS_CHILD) & ~WS_POPUP;
  } else {
    record->style &= ~WS_CHILD;
  }
  table.SiblingList(*record).insert(table.SiblingList(*record).begin(), hwnd);
  return old_parent;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  WindowTable& table = WindowTable::Get();
  TableLock lock(table.mutex());
  WindowRecord* record = table.Find(hwnd);
  if (!record) return internal::RefuseHandle(), nullptr;
  // Siblings are kept in z-order, topmost first. GW_CHILD gives the topmost child.
  const std::vector<HWND>& siblings = table.SiblingList(*record);
  switch (relation) {
    case GW_HWNDFIRST: return siblings.empty() ? nullptr : siblings.front();
    case GW_HWNDLAST: return siblings.empty() ? nullptr : siblings.back();
    case GW_HWNDNEXT: return Neighbour(siblings, hwnd, 1);
    case GW_HWNDPREV: return Neighbour(siblings, hwnd, -1);
    case GW_OWNER: return record->owner;
    case GW_CHILD: return record->children.empty() ? nullptr : record->children.front();
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) {
  // Null and the desktop handle both ask for the topmost top-level window.
  if (!hwnd || hwnd == kDesktop) {
    TableLock lock(WindowTable::Get().mutex());
    const auto& tops = WindowTable::Get().top_levels();
    return tops.empty() ? nullptr : tops.front();
  }
  return GetWindow(hwnd, GW_CHILD);
}

BOOL IsChild(HWND parent, HWND hwnd) {
  WindowTable& table = WindowTable::Get();
  TableLock lock(table.mutex());
  WindowRecord* record = table.Find(hwnd);
  // Only strict descendants count: IsChild(w, w) is FALSE, and an unknown `hwnd` gives FALSE
  // without setting an error.
  while (record && record->parent) {
    if (record->parent == parent) return TRUE;
    record = table.Find(record->parent);
  }
  return FALSE;
}

BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

namespace internal {

// Moves `hwnd` in its sibling list; `after` is a sibling or HWND_TOP/BOTTOM.
// `moved` tells whether its place among them changed.
bool Restack(HWND hwnd, HWND after, bool& moved) {
  WindowTable& table = WindowTable::Get();
  TableLock lock(table.mutex());
  WindowRecord* record = table.Find(hwnd);
  if (!record) return RefuseHandle();
  std::vector<HWND>& siblings = table.SiblingList(*record);
  // `after` must be one of the special values or a window in the same sibling list; anything else
  // fails with ERROR_INVALID_PARAMETER.
  if (after != HWND_TOP && after != HWND_BOTTOM && after != HWND_TOPMOST && after != HWND_NOTOPMOST &&
      std::find(siblings.begin(), siblings.end(), after) == siblings.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  moved = false;
  if (after == hwnd) return true;  // after itself: where it is
  const auto old_place = std::find(siblings.begin(), siblings.end(), hwnd) - siblings.begin();
  std::erase(siblings, hwnd);
  if (after == HWND_BOTTOM) {
    siblings.push_back(hwnd);
  } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    // HWND_TOPMOST and HWND_NOTOPMOST only change the flag, then place the window at the front, as
    // HWND_TOP does.
    if (after == HWND_TOPMOST) record->ex_style |= WS_EX_TOPMOST;
    if (after == HWND_NOTOPMOST) record->ex_style &= ~WS_EX_TOPMOST;
    siblings.insert(siblings.begin(), hwnd);
  } else {
    // For example, in {A, B, C}, moving A after C erases A to give {B, C}, then inserts it to give
    // {B, C, A}, so `moved` is true. Moving B after A rebuilds {A, B, C}, so `moved` is false.
    siblings.insert(std::find(siblings.begin(), siblings.end(), after) + 1, hwnd);
  }
  moved = std::find(siblings.begin(), siblings.end(), hwnd) - siblings.begin() != old_place;
  return true;
}

}  // namespace internal

}  // namespace ui
