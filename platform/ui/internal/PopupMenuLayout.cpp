/*
 * Measures a popup menu into a column of rows, and provides the menu-text helpers that the menu
 * bar also uses. The constructor sizes each row: separators get a fixed height, owner-drawn items
 * ask the owner through WM_MEASUREITEM, and text items use their label and accelerator extents in
 * the menu font. It then gives every row one common width and stacks the rows inside the window
 * frame. ItemRect, HitTest, Selectable and Next read only those stored rows.
 */
#include "platform/ui/internal/PopupMenuLayout.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/ControlMessages.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/GdiObjects.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/StylePainter.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"

namespace ui::internal {

namespace {

// The single-line size DrawText would use, measured from an empty rectangle with DT_CALCRECT.
SIZE Extent(HDC hdc, const std::string& text) {
  RECT r{0, 0, 0, 0};
  DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace

HFONT MenuFont(bool bold) {
  // One normal and one bold font are created from the system's non-client menu font on first
  // request, then returned from this cache on later calls.
  static HFONT fonts[2] = {nullptr, nullptr};
  HFONT& font = fonts[bold ? 1 : 0];
  if (!font) {
    NONCLIENTMETRICS metrics;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    LOGFONT face = metrics.lfMenuFont;
    if (bold) face.lfWeight = FW_BOLD;
    font = CreateFontIndirect(&face);
  }
  return font;
}

// The text before the first tab, or all of it when there is no tab, because find returns npos.
std::string MenuLabel(const std::string& text) { return text.substr(0, text.find('\t')); }

std::string MenuAccelerator(const std::string& text) {
  const std::size_t tab = text.find('\t');
  // Empty when there is no tab.
  return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

char MenuMnemonic(const std::string& text) {
  const std::string label = MenuLabel(text);
  // The loop stops one character early, so a trailing "&" marks nothing. Examples: "Save &As"
  // gives 'A', "R&&D" gives 0.
  for (std::size_t i = 0; i + 1 < label.size(); ++i) {
    if (label[i] != '&') continue;
    if (label[i + 1] == '&') {
      ++i;  // a literal "&"
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(label[i + 1])));
  }
  return 0;
}

int PopupMenuLayout::FrameWidth() { return StylePainter::FrameThickness(StylePainter::Frame::kWindow); }

// The system check-mark width plus a 6 px margin.
int PopupMenuLayout::CheckColumn() { return GetSystemMetrics(SM_CXMENUCHECK) + 6; }

PopupMenuLayout::PopupMenuLayout(HMENU menu, HWND owner) : menu_(menu), items_(MenuItems(menu)) {
  const int row = GetSystemMetrics(SM_CYMENU);
  const HDC hdc = GetDC(nullptr);
  int label_width = 0, accelerator_width = 0;
  // Every row starts at the standard menu row height, which the branches below change.
  std::vector<SIZE> sizes(items_.size(), SIZE{0, row});
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const MenuItemView& item = items_[i];
    if (item.separator()) {
      sizes[i] = SIZE{0, kSeparatorHeight};
    } else if (item.owner_drawn()) {
      MEASUREITEMSTRUCT measure;
      measure.CtlType = ODT_MENU;
      measure.itemID = item.id;
      measure.itemHeight = static_cast<UINT>(row);
      measure.itemData = item.data;
      if (IsWindow(owner)) SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
      // The owner measures its whole item; the check column is ours.
      sizes[i] = SIZE{static_cast<LONG>(measure.itemWidth), static_cast<LONG>(measure.itemHeight)};
    } else {
      // The default item (MF_DEFAULT) is measured in the bold font.
      const HGDIOBJ old = SelectObject(hdc, MenuFont((item.flags & MF_DEFAULT) != 0));
      const SIZE label = Extent(hdc, MenuLabel(item.text));
      const std::string accelerator = MenuAccelerator(item.text);
      if (!accelerator.empty()) accelerator_width = std::max<int>(accelerator_width, Extent(hdc, accelerator).cx);
      SelectObject(hdc, old);
      label_width = std::max<int>(label_width, label.cx);
      // A row is never shorter than a menu row; a taller label gets its height plus 4 px.
      sizes[i].cy = std::max<LONG>(row, label.cy + 4);
    }
  }
  ReleaseDC(nullptr, hdc);
  // All accelerators start in one column past the widest label. For example, a 19 px check column
  // and an 80 px label put it at 99 + kAcceleratorGap.
  accelerator_offset_ = CheckColumn() + label_width + kAcceleratorGap;
  int text_width = CheckColumn() + label_width + kArrowColumn;
  // When any accelerator exists, the width runs past the accelerator column; otherwise it ends
  // after the label and the arrow column.
  if (accelerator_width) text_width = accelerator_offset_ + accelerator_width + kArrowColumn;
  int width = text_width;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].owner_drawn()) width = std::max<int>(width, CheckColumn() + sizes[i].cx);
  const int frame = FrameWidth();
  int y = frame;
  rects_.reserve(items_.size());
  for (const SIZE& s : sizes) {
    // Every row spans the same width, and rows stack downward from the top frame edge with no
    // gaps.
    rects_.push_back(RECT{frame, y, frame + width, y + s.cy});
    y += s.cy;
  }
  // The frame is added on both sides and at the bottom; y already includes the top frame.
  size_ = SIZE{width + 2 * frame, y + frame};
}

RECT PopupMenuLayout::ItemRect(int position) const {
  if (position < 0 || position >= count()) return RECT{};
  return rects_[static_cast<std::size_t>(position)];
}

int PopupMenuLayout::HitTest(POINT p) const {
  for (int i = 0; i < count(); ++i)
    if (PtInRect(&rects_[static_cast<std::size_t>(i)], p)) return i;
  return -1;
}

bool PopupMenuLayout::Selectable(int position) const {
  // Out-of-range positions and separators are never selectable.
  return position >= 0 && position < count() && !items_[static_cast<std::size_t>(position)].separator();
}

int PopupMenuLayout::Next(int from, int step) const {
  const int n = count();
  if (n == 0) return -1;
  // A negative `from` starts just before the first item when moving forward, or just after the
  // last when moving back.
  int at = from < 0 ? (step > 0 ? -1 : n) : from;
  for (int tried = 0; tried < n; ++tried) {
    // The double modulo keeps negative sums in range: with n = 4, stepping -1 from 0 gives 3. Each
    // item is tried at most once, so a menu with only separators returns -1.
    at = ((at + step) % n + n) % n;
    if (Selectable(at)) return at;
  }
  return -1;
}

}  // namespace ui::internal
