/*
 * Owner-drawn list box whose rows each carry a check box, an enabled flag and the caller's item
 * data. The list's own item data holds the address of an ItemState owned by states_. MakeState
 * creates that state the first time a row needs one, and Forget erases it when the list deletes
 * the row; the public GetItemData and SetItemData read and write the state's data field instead.
 * The parent reflects draw, measure and delete messages through OnChildNotify. Clicks on the box,
 * double clicks and the space key go through Toggle, which advances the auto styles and tells the
 * parent with CLBN_CHKCHANGE.
 */
#include "platform/afx/CheckListBox.h"

#include <algorithm>
#include <string>

#include "platform/afx/MessageMap.h"
#include "platform/ui/ControlMessages.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/StylePainter.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Text.h"

namespace afx {

namespace {

constexpr int kBoxSize = 13;
// A row holds the box with a pixel above and below it.
constexpr int kRowHeight = kBoxSize + 2;
// Pixels between the box's right edge and the start of the label area.
constexpr int kTextGap = 3;

}  // namespace

BEGIN_MESSAGE_MAP(CCheckListBox, CListBox)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_MESSAGE(::ui::WM_KEYDOWN, OnKeyDownMessage)
END_MESSAGE_MAP()

CCheckListBox::~CCheckListBox() = default;

// The owner-draw style makes the list ask for DrawItem, and the kept strings let GetText read each
// label back; a fixed height lets ItemAtPoint find a row by dividing.
BOOL CCheckListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CWnd::Create("ListBox", "", style | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, rect, parent, id)) return FALSE;
  // Called here because the window is made by this class rather than subclassed, so the row height
  // is set before any item is drawn.
  PreSubclassWindow();
  return TRUE;
}

void CCheckListBox::PreSubclassWindow() {
  // Only grows the height: a list whose rows are already taller than 15 pixels keeps them.
  if (SendMessage(LB_GETITEMHEIGHT) < kRowHeight) SendMessage(LB_SETITEMHEIGHT, 0, kRowHeight);
}

void CCheckListBox::SetCheckStyle(UINT style) {
  // Any other style is ignored and the current one stays.
  if (style == BS_CHECKBOX || style == BS_AUTOCHECKBOX || style == BS_3STATE || style == BS_AUTO3STATE)
    check_style_ = style;
}

// Zero means the row never got a state, and LB_ERR means the index is outside the list; both read
// as no state.
CCheckListBox::ItemState* CCheckListBox::StateOf(int index) const {
  const LRESULT data = CListBox::GetItemData(index);
  if (data == LB_ERR || data == 0) return nullptr;
  return reinterpret_cast<ItemState*>(data);
}

CCheckListBox::ItemState& CCheckListBox::MakeState(int index) {
  if (ItemState* state = StateOf(index)) return *state;
  // The unique_ptr owns the state, so growing states_ moves only pointers and the address stored
  // in the list stays valid.
  states_.push_back(std::make_unique<ItemState>());
  ItemState& state = *states_.back();
  CListBox::SetItemData(index, reinterpret_cast<LPARAM>(&state));
  return state;
}

// Gets the list's item data of the deleted row, which is the state's address; a row with no state
// passes 0 and matches nothing.
void CCheckListBox::Forget(UINT_PTR item_data) {
  std::erase_if(states_, [&](const std::unique_ptr<ItemState>& s) { return reinterpret_cast<UINT_PTR>(s.get()) == item_data; });
}

void CCheckListBox::SetCheck(int index, int check) {
  if (index < 0 || index >= GetCount() || check < 0 || check > 2) return;
  // A third state is refused unless the style is one of the three-state ones.
  if (check == 2 && check_style_ != BS_3STATE && check_style_ != BS_AUTO3STATE) return;
  MakeState(index).check = check;
  Invalidate(FALSE);
}

int CCheckListBox::GetCheck(int index) const {
  const ItemState* state = StateOf(index);
  return state ? state->check : 0;
}

void CCheckListBox::Enable(int index, BOOL enabled) {
  if (index < 0 || index >= GetCount()) return;
  MakeState(index).enabled = enabled != FALSE;
  Invalidate(FALSE);
}

BOOL CCheckListBox::IsEnabled(int index) const {
  const ItemState* state = StateOf(index);
  return state ? state->enabled : TRUE;
}

// Hides the address stored in the list: callers see the data they set, or 0 for a row never given
// any.
LPARAM CCheckListBox::GetItemData(int index) const {
  if (index < 0 || index >= GetCount()) return LB_ERR;
  const ItemState* state = StateOf(index);
  return state ? state->data : 0;
}

// The value goes into the row's state, because the list's own item data must stay the state's
// address for StateOf to read it.
int CCheckListBox::SetItemData(int index, LPARAM data) {
  if (index < 0 || index >= GetCount()) return LB_ERR;
  MakeState(index).data = data;
  return LB_OKAY;
}

// Centres the box vertically, one pixel in from the left: for a row from 0 to 15 with left 0, top
// is 0 + (15 - 13) / 2 = 1, so the box spans 1 to 14 each way.
RECT CCheckListBox::CheckBoxRect(const RECT& item) {
  const int top = item.top + (item.bottom - item.top - kBoxSize) / 2;
  return RECT{item.left + 1, top, item.left + 1 + kBoxSize, top + kBoxSize};
}

void CCheckListBox::DrawItem(const DRAWITEMSTRUCT& draw) {
  const HDC hdc = draw.hDC;
  const RECT& item = draw.rcItem;
  const auto* state = draw.itemData ? reinterpret_cast<const ItemState*>(draw.itemData) : nullptr;
  // A row is drawn disabled if the list marks it so or its own state says so.
  const bool enabled = !(draw.itemState & ODS_DISABLED) && (!state || state->enabled);
  const bool selected = (draw.itemState & ODS_SELECTED) != 0;
  const RECT box = CheckBoxRect(item);
  RECT label{box.right + kTextGap, item.top, item.right, item.bottom};
  ::ui::StylePainter::FillSolid(hdc, RECT{item.left, item.top, label.left, item.bottom}, ::ui::GetSysColor(COLOR_WINDOW));
  ::ui::StylePainter::FillSolid(hdc, label, ::ui::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // The third state shows the tick greyed.
  const int check = state ? state->check : 0;
  ::ui::StylePainter::PaintCheckBox(hdc, box, check != 0, enabled && check != 2);
  std::string text;
  GetText(static_cast<int>(draw.itemID), text);
  ::ui::SetBkMode(hdc, TRANSPARENT);
  ::ui::SetTextColor(hdc, ::ui::GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT text_rect{label.left + 1, label.top, label.right, label.bottom};
  ::ui::DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &text_rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (draw.itemState & ODS_FOCUS) ::ui::StylePainter::PaintFocusRect(hdc, label);
}

// Handles the reflected owner-draw messages; any other message returns FALSE so the default
// handling goes on.
BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_DRAWITEM: DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); break;
    case WM_MEASUREITEM: reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kRowHeight; break;
    case WM_DELETEITEM: Forget(reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->itemData); break;
    default: return FALSE;
  }
  if (result) *result = TRUE;
  return TRUE;
}

// Only the auto styles change the check here; an auto three-state row goes 0, 1, 2, 0 and a
// two-state one 0, 1, 0. With BS_CHECKBOX or BS_3STATE the check stays and the parent is only
// told.
void CCheckListBox::Toggle(int index) {
  if (!IsEnabled(index)) return;
  if (check_style_ == BS_AUTOCHECKBOX || check_style_ == BS_AUTO3STATE) {
    const int states = check_style_ == BS_AUTO3STATE ? 3 : 2;
    SetCheck(index, (GetCheck(index) + 1) % states);
  }
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID()), CLBN_CHKCHANGE),
                        reinterpret_cast<LPARAM>(m_hWnd));
}

int CCheckListBox::ItemAtPoint(POINT point) const {
  // Held at 1 or more so the division below is never by zero.
  const LRESULT height = std::max<LRESULT>(1, SendMessage(LB_GETITEMHEIGHT));
  // Counts whole rows from the top visible one: with height 15, top index 4 and y 40, the row is 4
  // + 40 / 15 = 6.
  const int index = static_cast<int>(SendMessage(LB_GETTOPINDEX) + point.y / height);
  return index < GetCount() ? index : -1;
}

void CCheckListBox::OnLButtonDown(UINT, POINT point) {
  const int index = ItemAtPoint(point);
  Default();  // selection and focus first, as for any list
  if (index < 0) return;
  const LRESULT height = std::max<LRESULT>(1, SendMessage(LB_GETITEMHEIGHT));
  // Rebuilds the row's rectangle in client coordinates from its distance to the top visible row,
  // so only a press inside that row's box toggles; a press on the label just selects.
  const int top = static_cast<int>((index - SendMessage(LB_GETTOPINDEX)) * height);
  const RECT box = CheckBoxRect(RECT{0, top, kBoxSize + 2, top + static_cast<int>(height)});
  if (::ui::PtInRect(&box, point)) Toggle(index);
}

// The second press of a double click toggles again, so two fast clicks on the box flip it twice.
void CCheckListBox::OnLButtonDblClk(UINT flags, POINT point) { OnLButtonDown(flags, point); }

LRESULT CCheckListBox::OnKeyDownMessage(WPARAM key, LPARAM) {
  // Any key but space goes to the list's default handling.
  if (key != VK_SPACE) return Default();
  const int count = GetCount();
  const bool multiple = (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
  if (!multiple) {
    const int current = GetCurSel();
    // With no selection GetCurSel is negative and nothing toggles.
    if (current >= 0) Toggle(current);
    return 0;
  }
  // Space on a multiple selection turns the check of every selected item.
  for (int i = 0; i < count; ++i)
    if (GetSel(i) > 0) Toggle(i);
  // Space never reaches Default, in either selection mode.
  return 0;
}

}  // namespace afx
