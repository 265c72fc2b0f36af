/*
 * Measures and draws one owner-drawn menu item. Draw selects the bold or normal menu font, draws
 * the image box (edge, then the image copied, embossed or dithered through a mask built in
 * context_), and returns the text start where the label and accelerator are drawn. ReadColours and
 * DropFonts invalidate what is cached: colours, dither brush, the toolkit check bitmap and the two
 * fonts, which are made again lazily on next use. The constructor reads the colours, so a painter
 * can draw at once.
 */
#include "docking/QVTBmpMenuItemPainter.h"

#include <algorithm>

#include "docking/QVTBmpMenuItemInfo.h"
#include "docking/QVTMenuCheckBitmap.h"
#include "docking/QVTToolBarDrawingData.h"
#include "platform/ui/ControlMessages.h"
#include "platform/ui/ImageResources.h"

namespace docking {

namespace {

// Pattern where the mask is white, the destination where it is black.
constexpr DWORD kRopPatternWhereWhite = 0x00E20746;
// Pattern where the mask is black, the destination where it is white.
constexpr DWORD kRopPatternWhereBlack = 0x00B8074A;
constexpr UINT kLabelFlags = DT_VCENTER | DT_SINGLELINE;
constexpr UINT kAcceleratorFlags = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
constexpr LONG kBoldWeight = 700;

}  // namespace

QVTBmpMenuItemPainter::QVTBmpMenuItemPainter() { ReadColours(); }

QVTBmpMenuItemPainter::~QVTBmpMenuItemPainter() {
  // Both cached check bitmaps are owned here; either may be null if it was never loaded or was
  // cleared by ReadColours.
  for (HBITMAP bitmap : {toolkitCheck_, systemCheck_})
    if (bitmap) DeleteObject(bitmap);
}

void QVTBmpMenuItemPainter::ReadColours() {
  colours_.menuText = GetSysColor(COLOR_MENUTEXT);
  colours_.highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  colours_.grayText = GetSysColor(COLOR_GRAYTEXT);
  colours_.menu = GetSysColor(COLOR_MENU);
  colours_.highlight = GetSysColor(COLOR_HIGHLIGHT);
  colours_.btnShadow = GetSysColor(COLOR_BTNSHADOW);
  colours_.btnHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  colours_.btnFace = GetSysColor(COLOR_BTNFACE);
  // The dither is made from the toolkit's colours: they must be the new
  // ones even when the menus hear of the change before the toolbars do.
  ToolkitDrawingData::Get().UpdateSysColors();
  context_.RebuildDitherBrush();
  // The toolkit's check takes the new colours when it is next loaded.
  if (toolkitCheck_) DeleteObject(toolkitCheck_);
  // Only the toolkit check depends on colours; the system check is kept.
  toolkitCheck_ = nullptr;
}

BOOL QVTBmpMenuItemPainter::CreateMenuFont(afx::CFont& font, BOOL bold) {
  NONCLIENTMETRICS metrics;
  // On failure the font keeps no handle, so MenuFont or BoldMenuFont tries again on its next call.
  if (!SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return FALSE;
  LOGFONT face = metrics.lfMenuFont;
  // The bold face is used for the default item (ODS_DEFAULT in Draw); only its weight differs from
  // the system menu font.
  if (bold) face.lfWeight = kBoldWeight;
  return font.CreateFontIndirect(&face);
}

HFONT QVTBmpMenuItemPainter::MenuFont() {
  // Made on first use; DropFonts deletes the handle so the next call reads the system menu font
  // anew.
  if (!menuFont_.GetSafeHandle()) CreateMenuFont(menuFont_, FALSE);
  return menuFont_;
}

HFONT QVTBmpMenuItemPainter::BoldMenuFont() {
  if (!boldMenuFont_.GetSafeHandle()) CreateMenuFont(boldMenuFont_, TRUE);
  return boldMenuFont_;
}

void QVTBmpMenuItemPainter::DropFonts() {
  menuFont_.DeleteObject();
  boldMenuFont_.DeleteObject();
}

SIZE QVTBmpMenuItemPainter::Measure(HDC dc, const std::string& text, SIZE imageSize) {
  const HGDIOBJ before = SelectObject(dc, MenuFont());
  RECT bounds{0, 0, 0, 0};
  // DT_CALCRECT only measures, growing bounds to fit one line, and draws nothing; the whole text
  // is measured, TAB and accelerator included.
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
  SelectObject(dc, before);
  const int textHeight = bounds.bottom - bounds.top;
  // Example: text 80 by 16 with a 16 by 15 image gives width 80 + 16 + 30 = 126 and height the
  // largest of 16, 15 + 4 = 19 and the menu row height.
  return SIZE{bounds.right - bounds.left + imageSize.cx + kWidthExtra,
              std::max({textHeight, static_cast<int>(imageSize.cy) + kImageMargin, GetSystemMetrics(SM_CYMENU)})};
}

void QVTBmpMenuItemPainter::Draw(HDC dc, const RECT& item, const QVTBmpMenuItemLook& look) {
  // One font serves both image and text, and the previous font is put back so the caller's DC is
  // left as it was.
  const HGDIOBJ before = SelectObject(dc, (look.state & ODS_DEFAULT) ? BoldMenuFont() : MenuFont());
  const int textLeft = DrawItemImage(dc, item, look);
  DrawItemText(dc, item, textLeft, look);
  SelectObject(dc, before);
}

int QVTBmpMenuItemPainter::DrawItemImage(HDC dc, const RECT& item, const QVTBmpMenuItemLook& look) {
  const bool selected = (look.state & ODS_SELECTED) != 0;
  // The box is the image width plus kImageMargin, over the item's full height: a 16-wide image at
  // left 0 gives box.right 20, where the text starts.
  const RECT box{item.left, item.top, item.left + look.imageSize.cx + kImageMargin, item.bottom};
  if (!look.image) {
    // Without an image the box only takes the selection colour, so it joins the highlighted text
    // area.
    Fill(dc, box, selected ? colours_.highlight : colours_.menu);
    return box.right;
  }
  // With an image the box stays menu-coloured even when selected; only its edge shows the
  // selection.
  Fill(dc, box, colours_.menu);
  const int frameHeight = look.imageSize.cy + kImageMargin;
  // The frame is centred vertically: a 23-high item and a 19-high frame put its top 2 pixels down.
  const int top = item.top + (item.bottom - item.top - frameHeight) / 2;
  RECT frame{box.left, top, box.right, top + frameHeight};
  // Checked wins over selected, so a highlighted checked item keeps its sunken edge; a greyed item
  // never gets the raised one.
  if (look.state & ODS_CHECKED) DrawEdge(dc, &frame, BDR_SUNKENOUTER, BF_RECT);
  else if (selected && !(look.state & ODS_GRAYED)) DrawEdge(dc, &frame, BDR_RAISEDINNER, BF_RECT);
  // Shrinking by one keeps the image inside the edge; DrawImageInFrame adds one more pixel, so
  // with kImageMargin 4 the image sits 2 pixels in on each side.
  InflateRect(&frame, -1, -1);
  DrawImageInFrame(dc, frame, look);
  return box.right;
}

void QVTBmpMenuItemPainter::DrawImageInFrame(HDC dc, const RECT& frame, const QVTBmpMenuItemLook& look) {
  const int w = look.imageSize.cx, h = look.imageSize.cy;
  const int x = frame.left + 1, y = frame.top + 1;
  // The images lie side by side in one strip: index 3 of 16-wide images starts at x 48.
  const int sourceX = w * look.imageIndex;
  // Without the off-screen contexts there is no image, but the text is
  // still drawn.
  if (!context_.IsReady() || !context_.Prepare(look.imageSize)) return;
  context_.SelectImage(look.image);
  if (look.state & ODS_GRAYED) {
    CreateMonoMask(w, h, sourceX);
    DrawDisabledImage(dc, x, y, w, h);
  } else {
    BitBlt(dc, x, y, w, h, context_.ImageDC(), sourceX, 0, SRCCOPY);
    // The dither goes in only for a checked item that is not highlighted; a highlighted checked
    // image is copied as it is.
    if ((look.state & ODS_CHECKED) && !(look.state & ODS_SELECTED)) {
      CreateMonoMask(w, h, sourceX);
      DrawCheckedBackground(dc, x, y, w, h);
    }
  }
  // The image bitmap is held by the image context only while this item is drawn.
  context_.SelectImage(nullptr);
}

void QVTBmpMenuItemPainter::CreateMonoMask(int width, int height, int sourceX) {
  HDC mask = context_.MaskDC();
  HDC image = context_.ImageDC();
  // The mask starts all white, then two copies from the image with its background colour set to
  // btnFace and then btnHighlight; the second is ORed in, so both colours end up white. The image
  // DC's background colour is restored afterwards.
  PatBlt(mask, 0, 0, width, height, WHITENESS);
  const COLORREF before = SetBkColor(image, colours_.btnFace);
  BitBlt(mask, 0, 0, width, height, image, sourceX, 0, SRCCOPY);
  SetBkColor(image, colours_.btnHighlight);
  BitBlt(mask, 0, 0, width, height, image, sourceX, 0, SRCPAINT);
  SetBkColor(image, before);
}

void QVTBmpMenuItemPainter::MaskedBrush(HDC dc, int x, int y, int width, int height, HDC mask, HBRUSH brush,
                                        DWORD rop) {
  // A monochrome source takes the text colour for its black bits and the
  // background colour for its white ones: black and white keep it a mask.
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
  // The brush is selected only for this one blit; the DC's brush and colours are restored after
  // it.
  const HGDIOBJ before = SelectObject(dc, brush);
  BitBlt(dc, x, y, width, height, mask, 0, 0, rop);
  SelectObject(dc, before);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
}

void QVTBmpMenuItemPainter::DrawDisabledImage(HDC dc, int x, int y, int width, int height) {
  // The brushes are made for each call and deleted after it; a brush that could not be made simply
  // skips its layer.
  HBRUSH highlight = CreateSolidBrush(colours_.btnHighlight);
  HBRUSH shadow = CreateSolidBrush(colours_.btnShadow);
  // Embossed: the shape in highlight one pixel down and right, in shadow on top.
  if (highlight) MaskedBrush(dc, x + 1, y + 1, width, height, context_.MaskDC(), highlight, kRopPatternWhereBlack);
  if (shadow) MaskedBrush(dc, x, y, width, height, context_.MaskDC(), shadow, kRopPatternWhereBlack);
  if (highlight) DeleteObject(highlight);
  if (shadow) DeleteObject(shadow);
}

void QVTBmpMenuItemPainter::DrawCheckedBackground(HDC dc, int x, int y, int width, int height) {
  // The dither shows where the mask is white (face or highlight pixels), so the image's own
  // drawing stays and its background takes the checked pattern.
  MaskedBrush(dc, x, y, width, height, context_.MaskDC(), context_.DitherBrush(), kRopPatternWhereWhite);
}

void QVTBmpMenuItemPainter::DrawItemText(HDC dc, const RECT& item, int textLeft, const QVTBmpMenuItemLook& look) {
  const bool selected = (look.state & ODS_SELECTED) != 0;
  // A one-pixel column between the box and the text: highlighted only when there is no image, so
  // an image box keeps a menu-coloured border on its right.
  Fill(dc, RECT{textLeft, item.top, textLeft + 1, item.bottom},
       selected && !look.image ? colours_.highlight : colours_.menu);
  const RECT area{textLeft + 1, item.top, item.right, item.bottom};
  Fill(dc, area, selected ? colours_.highlight : colours_.menu);
  // The label starts one pixel into the area, and the accelerator ends kRightMargin before the
  // item's right edge.
  const RECT text{area.left + 1, item.top, item.right - kRightMargin, item.bottom};
  const std::string label = QVTBmpMenuItemInfo::Label(look.text);
  const std::string accelerator = QVTBmpMenuItemInfo::Accelerator(look.text);
  // TRANSPARENT keeps the fill just made under the text and lets the embossed copies overlap.
  const int mode = SetBkMode(dc, TRANSPARENT);
  const auto both = [&](const RECT& where, COLORREF colour) {
    Text(dc, label, where, kLabelFlags, colour);
    if (!accelerator.empty()) Text(dc, accelerator, where, kAcceleratorFlags, colour);
  };
  if (!(look.state & ODS_GRAYED)) {
    both(text, selected ? colours_.highlightText : colours_.menuText);
  } else if (selected) {
    // A greyed item under the highlight is drawn in the menu colour, without the emboss.
    both(text, colours_.menu);
  } else {
    // Unselected grey text is embossed: a highlight copy one pixel down and right, then the grey
    // text on top.
    both(RECT{text.left + 1, text.top + 1, text.right + 1, text.bottom + 1}, colours_.btnHighlight);
    both(text, colours_.grayText);
  }
  SetBkMode(dc, mode);
}

HBITMAP QVTBmpMenuItemPainter::CheckBitmap(bool toolkits) {
  // A reference to the cache member, so a loaded bitmap is stored where it was asked for; a failed
  // load stays null and is tried again on the next call.
  HBITMAP& kept = toolkits ? toolkitCheck_ : systemCheck_;
  if (!kept) kept = toolkits ? QVTMenuCheckBitmap::Load() : LoadBitmap(OBM_CHECK);
  return kept;
}

void QVTBmpMenuItemPainter::Fill(HDC dc, const RECT& rect, COLORREF colour) {
  // Empty or inverted rectangles draw nothing, for example a text area that starts past the item's
  // right edge.
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  StylePainter::FillSolid(dc, rect, colour);
}

void QVTBmpMenuItemPainter::Text(HDC dc, const std::string& text, RECT rect, UINT flags, COLORREF colour) {
  SetTextColor(dc, colour);
  // rect is taken by value because DrawText takes a writable rectangle.
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rect, flags);
}

}  // namespace docking
