/*
 * Turns the string items of a frame's popup menus into owner-drawn items that show toolbar images,
 * then measures, draws and answers typed mnemonics for them. On WM_INITMENUPOPUP each eligible
 * item of a non-system popup gets a QVTBmpMenuItemInfo owned by that menu's record in menus_; the
 * info's address becomes the item data. live_ holds every such address so that measure messages
 * can tell the plug-in's items from others. Images come from a QVTBmpMgr, the plug-in's own until
 * the frame's toolbar manager offers one. Idle time and settings changes prune records;
 * destruction turns the remaining items back into strings.
 */
#include "docking/QVTBmpMenuPlugIn.h"

#include <vector>

#include "docking/QVTFrameWnd.h"
#include "docking/QVTMenuRadioBullet.h"
#include "docking/QVTToolBarManager.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

namespace docking {

IMPLEMENT_DYNCREATE(QVTBmpMenuPlugIn, QVTFramePlugIn)

namespace {

// Items whose command ID lies in this system-command range are never converted.
constexpr UINT kFirstSystemCommand = 0xF000;
constexpr UINT kLastSystemCommand = 0xFEFF;
// Type and data are read and written together: an item is the plug-in's when it is owner-drawn and
// its data is one of the plug-in's info addresses.
constexpr UINT kItemKindMask = MIIM_FTYPE | MIIM_DATA;

// The info's address is the item data; items are matched to infos only by comparing these
// addresses.
UINT_PTR DataOf(const QVTBmpMenuItemInfo* info) { return reinterpret_cast<UINT_PTR>(info); }

// The kind and data of an item; FALSE when the menu has no such item.
BOOL ReadKind(HMENU menu, int position, MENUITEMINFO& info) {
  info.fMask = kItemKindMask | MIIM_ID | MIIM_SUBMENU | MIIM_BITMAP | MIIM_STATE | MIIM_CHECKMARKS;
  return GetMenuItemInfo(menu, static_cast<UINT>(position), TRUE, &info);
}

}  // namespace

QVTBmpMenuPlugIn::QVTBmpMenuPlugIn() : QVTBmpMenuPlugIn(TRUE) {}

// The plug-in owns a manager from the start, so images can be added before any frame is attached;
// the radio bullet acquired here is released in the destructor on the same radioDot_ test.
QVTBmpMenuPlugIn::QVTBmpMenuPlugIn(BOOL radio_dot) : bmpMgr_(new QVTBmpMgr), radioDot_(radio_dot) {
  if (radioDot_) QVTMenuRadioBullet::Acquire();
}

QVTBmpMenuPlugIn::~QVTBmpMenuPlugIn() {
  // The menus outlive the plug-in: their items go back to plain strings,
  // else they would keep pointing at infos that are about to go.
  for (auto& [menu, record] : menus_) {
    // Destroyed menus are skipped, and OwnItemAt leaves owner-drawn items that carry no info of
    // this record alone.
    if (!IsMenu(menu)) continue;
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position)
      if (const QVTBmpMenuItemInfo* info = OwnItemAt(menu, record, position)) RestoreItem(menu, position, *info);
  }
  // Released rather than deleted: after SetBitmapManager the manager is shared with the toolbar
  // manager.
  if (bmpMgr_) bmpMgr_->Release();
  if (radioDot_) QVTMenuRadioBullet::Release();
}

BOOL QVTBmpMenuPlugIn::Attach(QVTFrameWnd* frame) {
  QVTFramePlugIn::Attach(frame);
  // Attach tries at once; PrepareMenu tries again before each popup, for a toolbar manager made
  // later.
  AdoptFrameImages();
  return TRUE;
}

void QVTBmpMenuPlugIn::AdoptFrameImages() {
  // A frame may make its toolbar manager after its window (and so after
  // its plug-ins): the images are taken over when they come.
  if (!ownImages_ || !frame_) return;
  auto* manager = dynamic_cast<QVTToolBarManager*>(frame_->GetControlBarManager());
  if (!manager || !manager->GetBmpMgr()) return;
  SetBitmapManager(manager->GetBmpMgr());
}

void QVTBmpMenuPlugIn::SetBitmapManager(QVTBmpMgr* manager) {
  // A null or identical manager changes nothing and takes no reference; otherwise the new
  // reference is taken before the old one is dropped, and ownImages_ FALSE stops any further
  // adoption.
  if (!manager || manager == bmpMgr_) return;
  manager->AddRef();
  if (bmpMgr_) bmpMgr_->Release();
  bmpMgr_ = manager;
  ownImages_ = FALSE;
}

BOOL QVTBmpMenuPlugIn::AddToolBarResource(UINT resource, UINT largeResource, BOOL mapColours) {
  // Only the low 16 bits of each resource ID are passed on.
  return bmpMgr_->AddToolBarResource(resource & 0xFFFF, largeResource & 0xFFFF, mapColours);
}

BOOL QVTBmpMenuPlugIn::AddBitmap(UINT resource, UINT largeResource, const UINT* ids, int count, BOOL mapColours) {
  return bmpMgr_->AddBitmap(resource & 0xFFFF, largeResource & 0xFFFF, ids, count, mapColours);
}

BOOL QVTBmpMenuPlugIn::AddBitmapHandles(HBITMAP normal, HBITMAP large, const UINT* ids, int count) {
  return bmpMgr_->AddBitmapHandles(normal, large, ids, count);
}

BOOL QVTBmpMenuPlugIn::OnFrameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = 0;
  // FALSE lets the frame handle the message as well; TRUE, with *result set, claims it.
  switch (message) {
    case WM_INITMENUPOPUP:
      // Before the frame's own initialisation, which still runs.
      PrepareMenu(reinterpret_cast<HMENU>(wParam), HIWORD(static_cast<std::uint64_t>(lParam)));
      return FALSE;
    case WM_MEASUREITEM:
      // Measuring and drawing are claimed only for the plug-in's own items; other items go on to
      // the frame.
      if (!OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return FALSE;
      *result = TRUE;
      return TRUE;
    case WM_DRAWITEM:
      if (!OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return FALSE;
      *result = TRUE;
      return TRUE;
    case WM_MENUCHAR:
      *result = OnMenuChar(static_cast<char>(LOWORD(static_cast<std::uint64_t>(wParam))), reinterpret_cast<HMENU>(lParam));
      // *result is the WM_MENUCHAR reply; 0 means no match, and the frame's own handling then
      // runs.
      return *result != 0;
    // Idle time drops records of destroyed menus and infos of items that were removed.
    case WM_IDLEUPDATECMDUI: CollectDeadMenus(); return FALSE;
    case WM_SETTINGCHANGE: OnSettingChange(); return FALSE;
    case WM_SYSCOLORCHANGE: OnSysColorChange(); return FALSE;
    default: return FALSE;
  }
}

void QVTBmpMenuPlugIn::OnInitMenuPopup(WPARAM wParam, LPARAM lParam) {
  PrepareMenu(reinterpret_cast<HMENU>(wParam), HIWORD(static_cast<std::uint64_t>(lParam)));
}

QVTBmpMenuPlugIn::MenuRecord* QVTBmpMenuPlugIn::FindRecord(HMENU menu) {
  auto found = menus_.find(menu);
  return found == menus_.end() ? nullptr : &found->second;
}

const QVTBmpMenuPlugIn::MenuRecord* QVTBmpMenuPlugIn::FindRecord(HMENU menu) const {
  auto found = menus_.find(menu);
  return found == menus_.end() ? nullptr : &found->second;
}

// A linear search through the menu's infos by address; data 0 never matches.
const QVTBmpMenuItemInfo* QVTBmpMenuPlugIn::FindItemInfo(HMENU menu, UINT_PTR data) const {
  const MenuRecord* record = FindRecord(menu);
  if (!record || !data) return nullptr;
  for (const auto& info : record->items)
    if (DataOf(info.get()) == data) return info.get();
  return nullptr;
}

const QVTBmpMenuItemInfo* QVTBmpMenuPlugIn::OwnItemAt(HMENU menu, const MenuRecord& record, int position) const {
  MENUITEMINFO item;
  item.fMask = kItemKindMask;
  // Plain items and owner-drawn items whose data is no info of this record give null.
  if (!GetMenuItemInfo(menu, static_cast<UINT>(position), TRUE, &item) || !(item.fType & MFT_OWNERDRAW)) return nullptr;
  for (const auto& info : record.items)
    if (DataOf(info.get()) == item.dwItemData) return info.get();
  return nullptr;
}

std::string QVTBmpMenuPlugIn::ReadItemText(HMENU menu, int position) {
  MENUITEMINFO item;
  item.fMask = MIIM_STRING;
  if (!GetMenuItemInfo(menu, static_cast<UINT>(position), TRUE, &item)) return {};
  // The first call only gets the length in cch; the buffer has one more char for the terminator,
  // and after the second call cch is the copied length without it. Example: "Open" gives cch 4, a
  // 5-char buffer and a 4-char result.
  std::string text(item.cch + 1, '\0');
  item.dwTypeData = text.data();
  item.cch = static_cast<UINT>(text.size());
  if (!GetMenuItemInfo(menu, static_cast<UINT>(position), TRUE, &item)) return {};
  text.resize(item.cch);
  return text;
}

int QVTBmpMenuPlugIn::FindPosition(HMENU menu, UINT_PTR data) {
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    MENUITEMINFO item;
    item.fMask = kItemKindMask;
    if (GetMenuItemInfo(menu, static_cast<UINT>(position), TRUE, &item) && (item.fType & MFT_OWNERDRAW) &&
        item.dwItemData == data)
      return position;
  }
  // -1 when no owner-drawn item carries that data, for example because the item was removed.
  return -1;
}

void QVTBmpMenuPlugIn::PrepareMenu(HMENU menu, BOOL systemMenu) {
  // System menus (the HIWORD flag) and invalid handles are left as they are.
  if (systemMenu || !IsMenu(menu)) return;
  AdoptFrameImages();
  const int count = GetMenuItemCount(menu);
  if (count < 0) return;  // unreadable: left as it is
  // The record is made on first sight of the menu; when the popup opens again only items added
  // since are converted, as owner-drawn ones are skipped.
  MenuRecord& record = menus_[menu];
  for (int position = 0; position < count; ++position) ConvertItem(menu, position, record);
}

BOOL QVTBmpMenuPlugIn::ConvertItem(HMENU menu, int position, MenuRecord& record) {
  MENUITEMINFO item;
  if (!ReadKind(menu, position, item)) return FALSE;
  // Owner-drawn items are the plug-in's own already, or someone else's:
  // either way they stay as they are.
  if (item.fType & (MFT_SEPARATOR | MFT_OWNERDRAW) || item.hbmpItem) return FALSE;
  // A submenu item counts as ID 0, so LookOf looks up no toolbar image for it.
  const UINT id = item.hSubMenu ? 0 : item.wID;
  if (id >= kFirstSystemCommand && id <= kLastSystemCommand) return FALSE;
  auto info = std::make_unique<QVTBmpMenuItemInfo>();
  info->id = id;
  info->text = ReadItemText(menu, position);
  info->mnemonic = QVTBmpMenuItemInfo::ComputeMnemonic(info->text);
  info->position = position;
  // If marking fails the info is freed at once and nothing is recorded.
  if (!SetOwnerDrawn(menu, position, *info)) return FALSE;
  // live_ gets the address only once the item carries it; the vector holds unique_ptrs, so the
  // address stays valid while the record keeps it.
  live_.insert(info.get());
  record.items.push_back(std::move(info));
  return TRUE;
}

BOOL QVTBmpMenuPlugIn::SetOwnerDrawn(HMENU menu, int position, const QVTBmpMenuItemInfo& info) {
  MENUITEMINFO item;
  if (!ReadKind(menu, position, item)) return FALSE;
  MENUITEMINFO owner_drawn;
  owner_drawn.fMask = kItemKindMask;
  // The item's other type bits (radio check among them) are kept; only the owner-draw bit is
  // added.
  owner_drawn.fType = item.fType | MFT_OWNERDRAW;
  owner_drawn.dwItemData = DataOf(&info);
  return SetMenuItemInfo(menu, static_cast<UINT>(position), TRUE, &owner_drawn);
}

void QVTBmpMenuPlugIn::RestoreItem(HMENU menu, int position, const QVTBmpMenuItemInfo& info) {
  MENUITEMINFO item;
  if (!ReadKind(menu, position, item)) return;
  MENUITEMINFO plain;
  plain.fMask = kItemKindMask | MIIM_STRING;
  // The string saved at conversion is put back, and the data is cleared so no item keeps an info's
  // address.
  plain.fType = (item.fType & ~MFT_OWNERDRAW) | MFT_STRING;
  plain.dwItemData = 0;
  // A copy, because dwTypeData needs a writable buffer.
  std::string text = info.text;
  plain.dwTypeData = text.data();
  plain.cch = static_cast<UINT>(text.size());
  SetMenuItemInfo(menu, static_cast<UINT>(position), TRUE, &plain);
}

void QVTBmpMenuPlugIn::ForgetRecord(MenuRecord& record) {
  // Each address leaves live_ before its info is freed, so stale item data can no longer match.
  for (const auto& info : record.items) live_.erase(info.get());
  record.items.clear();
}

void QVTBmpMenuPlugIn::CollectDeadMenus() {
  for (auto it = menus_.begin(); it != menus_.end();) {
    // A destroyed menu drops its whole record.
    if (!IsMenu(it->first)) {
      ForgetRecord(it->second);
      it = menus_.erase(it);
      continue;
    }
    // The infos that an item of the menu still points at.
    std::unordered_set<const QVTBmpMenuItemInfo*> referenced;
    const int count = GetMenuItemCount(it->first);
    for (int position = 0; position < count; ++position)
      if (const QVTBmpMenuItemInfo* info = OwnItemAt(it->first, it->second, position)) referenced.insert(info);
    auto& items = it->second.items;
    // Infos no item points at any more (item deleted or its data replaced) leave live_ and are
    // freed.
    for (auto item = items.begin(); item != items.end();) {
      if (referenced.count(item->get())) {
        ++item;
        continue;
      }
      live_.erase(item->get());
      item = items.erase(item);
    }
    ++it;
  }
}

HWND QVTBmpMenuPlugIn::MeasuringWindow() const {
  const HWND hwnd = frame_ ? frame_->m_hWnd : nullptr;
  // With no live frame window the null handle goes to GetDC, which then gives the screen's DC.
  return hwnd && IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL QVTBmpMenuPlugIn::OnMeasureItem(MEASUREITEMSTRUCT* measure) {
  if (!measure || measure->CtlType != ODT_MENU) return FALSE;
  const auto* info = reinterpret_cast<const QVTBmpMenuItemInfo*>(measure->itemData);
  if (!live_.count(info)) return FALSE;  // someone else's item
  const HWND window = MeasuringWindow();
  const HDC dc = GetDC(window);
  if (!dc) return FALSE;
  // The manager's image size is used for every item, with or without an image, so all rows line
  // up.
  const SIZE size = painter_.Measure(dc, info->text, SIZE{bmpMgr_->GetImageWidth(), bmpMgr_->GetImageHeight()});
  ReleaseDC(window, dc);
  measure->itemWidth = static_cast<UINT>(size.cx);
  measure->itemHeight = static_cast<UINT>(size.cy);
  return TRUE;
}

QVTBmpMenuItemLook QVTBmpMenuPlugIn::LookOf(HMENU menu, const QVTBmpMenuItemInfo& info, UINT state) {
  QVTBmpMenuItemLook look;
  look.text = info.text;
  look.state = state;
  look.imageSize = SIZE{bmpMgr_->GetImageWidth(), bmpMgr_->GetImageHeight()};
  // A command with a toolbar image is finished; otherwise imageIndex goes back to 0 for the single
  // bitmaps chosen below.
  if (info.id && bmpMgr_->GetImage(info.id, &look.image, &look.imageIndex)) return look;
  // No toolbar image: the item's own check bitmaps; a checked item without
  // one shows the toolkit's check (the system's without the radio dot).
  look.imageIndex = 0;
  MENUITEMINFO item;
  // The item is found by its data, as the position stored in the info may be out of date.
  const int position = FindPosition(menu, DataOf(&info));
  if (position < 0 || !ReadKind(menu, position, item)) return look;
  if (!(state & ODS_CHECKED)) {
    look.image = item.hbmpUnchecked;
  } else if (item.hbmpChecked) {
    look.image = item.hbmpChecked;
  } else if (radioDot_ && (item.fType & MFT_RADIOCHECK) && QVTMenuRadioBullet::Current()) {
    // A radio item made so in the menu itself still shows as one.
    look.image = QVTMenuRadioBullet::Current();
  } else {
    // radioDot_ chooses the toolkit's check over the system's check mark.
    look.image = painter_.CheckBitmap(radioDot_ != FALSE);
  }
  return look;
}

BOOL QVTBmpMenuPlugIn::OnDrawItem(const DRAWITEMSTRUCT* draw) {
  if (!draw || draw->CtlType != ODT_MENU) return FALSE;
  // For a menu item, hwndItem carries the menu handle.
  const auto menu = reinterpret_cast<HMENU>(draw->hwndItem);
  if (!IsMenu(menu)) return FALSE;
  // Found through that menu's own record, so an address from another menu does not match.
  const QVTBmpMenuItemInfo* info = FindItemInfo(menu, draw->itemData);
  if (!info) return FALSE;
  painter_.Draw(draw->hDC, draw->rcItem, LookOf(menu, *info, draw->itemState));
  return TRUE;
}

LRESULT QVTBmpMenuPlugIn::OnMenuChar(char typed, HMENU menu) {
  const MenuRecord* record = IsMenu(menu) ? FindRecord(menu) : nullptr;
  if (!record) return 0;
  // The plug-in's items at their places now, and the highlighted one.
  QVTBmpMenuItems items;
  int highlighted = -1;
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    if (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_HILITE) highlighted = position;
    const QVTBmpMenuItemInfo* info = OwnItemAt(menu, *record, position);
    if (!info) continue;
    // A copy carrying the item's current position, since items may have moved after conversion.
    QVTBmpMenuItemInfo at = *info;
    at.position = position;
    items.Add(std::move(at));
  }
  return items.MenuChar(typed, highlighted);
}

void QVTBmpMenuPlugIn::OnSettingChange() {
  // The fonts are dropped first, so the next measure uses the new menu font.
  painter_.DropFonts();
  // A new theme comes as a settings change and may bring new colours
  // without a colour change of its own: the drawing data (colours, the
  // dither of checked images, the check mark) is made again.
  painter_.ReadColours();
  CollectDeadMenus();
  // A plain string and back makes the menu measure its items again.
  for (auto& [menu, record] : menus_) {
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
      const QVTBmpMenuItemInfo* info = OwnItemAt(menu, record, position);
      if (!info) continue;
      // Restoring and marking again keep the same info, so its address goes back as the item data.
      RestoreItem(menu, position, *info);
      SetOwnerDrawn(menu, position, *info);
    }
  }
}

// Only the colours change; fonts and item sizes stay as they are.
void QVTBmpMenuPlugIn::OnSysColorChange() { painter_.ReadColours(); }

}  // namespace docking
