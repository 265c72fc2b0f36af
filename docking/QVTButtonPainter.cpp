/*
 * Draws toolbar buttons and separators with GDI calls into the off-screen DCs of a
 * QVTButtonDrawContext. DrawButton paints the face through DrawFace, which also shrinks the
 * rectangle to the inside of the frame. It then overlays the disabled, checked or indeterminate
 * look on that inner area, and lastly the selection frame. Those looks rely on a monochrome mask
 * built from the image strip, where face-coloured pixels turn white, and they lay brushes through
 * it with MaskedPattern. DrawTransparent can then let the bar's background through the face
 * colour, and BlitToScreen copies the button to the bar.
 */
#include "docking/QVTButtonPainter.h"

#include "docking/QVTToolBarDrawingData.h"

namespace docking {

namespace {

// Bits of the bar's extended style; the transparent handling needs both of them set.
const DWORD kCoolLookBit = 0x100;
const DWORD kTransparentBit = 0x1000;

}  // namespace

// Each call makes and frees its own brush, so nothing stays selected in the DC.
void QVTButtonPainter::Fill(HDC dc, int x, int y, int cx, int cy, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  const RECT rect{x, y, x + cx, y + cy};
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void QVTButtonPainter::Frame(HDC dc, int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  // The top and left lines stop one pixel short, so both far corners take the bottom-right colour;
  // with cx 4 the top line covers 3 pixels.
  Fill(dc, x, y, cx - 1, 1, topLeft);
  Fill(dc, x, y, 1, cy - 1, topLeft);
  Fill(dc, x + cx - 1, y, 1, cy, bottomRight);
  Fill(dc, x, y + cy - 1, cx, 1, bottomRight);
}

void QVTButtonPainter::MaskedPattern(HDC dc, int x, int y, int cx, int cy, HDC mask, int maskX, int maskY,
                                     HBRUSH brush, DWORD rop) {
  // A monochrome source takes the text colour for its black bits and the
  // background colour for its white ones: black and white keep it a mask.
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
  // The caller's brush and colours are put back, so each call finds the DC as it was.
  HGDIOBJ before = SelectObject(dc, brush);
  BitBlt(dc, x, y, cx, cy, mask, maskX, maskY, rop);
  SelectObject(dc, before);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
}

POINT QVTButtonPainter::ImageOrigin(const QVTButtonLook& look) {
  // Centred and rounded down, one pixel less across: the default 23 by 22 button and 16 by 15
  // image give (3, 3).
  return POINT{(look.width - look.imageSize.cx - 1) / 2, (look.height - look.imageSize.cy) / 2};
}

void QVTButtonPainter::BuildImageMask(QVTButtonDrawContext& context, const QVTButtonLook& look, bool highlight) {
  const ToolkitDrawingData& data = ToolkitDrawingData::Get();
  HDC mask = context.MaskDC();
  const int w = look.imageSize.cx;
  const int h = look.imageSize.cy;
  // With no image the mask stays all white.
  PatBlt(mask, 0, 0, w, h, WHITENESS);
  if (!look.image) return;
  HDC image = context.ImageDC();
  // Images sit side by side: index 2 of 16-pixel images starts at x 32.
  const int sourceX = w * look.imageIndex;
  const COLORREF back = SetBkColor(image, data.clrBtnFace);
  // A colour to monochrome copy turns pixels of the source's background colour white and the rest
  // black.
  BitBlt(mask, 0, 0, w, h, image, sourceX, 0, SRCCOPY);
  if (highlight) {
    SetBkColor(image, data.clrBtnHilite);
    // ORed in, so highlight pixels turn white too.
    BitBlt(mask, 0, 0, w, h, image, sourceX, 0, SRCPAINT);
  }
  SetBkColor(image, back);
}

void QVTButtonPainter::DrawFace(QVTButtonDrawContext& context, const QVTButtonLook& look, bool flat, int& x, int& y,
                                int& cx, int& cy) {
  const ToolkitDrawingData& data = ToolkitDrawingData::Get();
  HDC dc = context.ButtonDC();
  Fill(dc, x, y, cx, cy, data.clrBtnFace);
  POINT origin = ImageOrigin(look);
  origin.x += x;
  origin.y += y;
  const bool down = (look.style & (kTBPressed | kTBChecked)) != 0;
  // Pressed or checked buttons look sunken unless drawn flat.
  if (down && !flat) {
    if (look.coolLook) {
      Frame(dc, x, y, cx, cy, data.clrBtnShadow, data.clrBtnHilite);
    } else {
      Frame(dc, x, y, cx, cy, data.clrWindowFrame, data.clrBtnHilite);
      Frame(dc, x + 1, y + 1, cx - 2, cy - 2, data.clrBtnShadow, data.clrBtnFace);
    }
    ++origin.x;
    ++origin.y;
  } else if (look.coolLook) {
    // A cool-look button gets a frame only when hot and not flat.
    if ((look.style & kTBHot) && !flat) Frame(dc, x, y, cx, cy, data.clrBtnHilite, data.clrBtnShadow);
  } else {
    Frame(dc, x, y, cx, cy, data.clrBtnHilite, data.clrWindowFrame);
    Frame(dc, x + 1, y + 1, cx - 2, cy - 2, data.clrBtnFace, data.clrBtnShadow);
  }
  // The rectangle becomes the inside of the two-pixel frame: 0, 0, 23, 22 becomes 2, 2, 19, 18.
  x += 2;
  y += 2;
  cx -= 4;
  cy -= 4;
  // Copied as is; the looks drawn afterwards on the inner area cover or overlay it.
  if (look.image)
    BitBlt(dc, origin.x, origin.y, look.imageSize.cx, look.imageSize.cy, context.ImageDC(),
           look.imageSize.cx * look.imageIndex, 0, SRCCOPY);
}

void QVTButtonPainter::DrawDisabled(QVTButtonDrawContext& context, const QVTButtonLook& look, int x, int y, int cx,
                                    int cy) {
  const ToolkitDrawingData& data = ToolkitDrawingData::Get();
  HDC dc = context.ButtonDC();
  BuildImageMask(context, look, true);
  // This hides the image DrawFace copied; only the embossed shape comes back.
  Fill(dc, x, y, cx, cy, data.clrBtnFace);
  POINT origin = ImageOrigin(look);
  if (look.style & kTBChecked) {  // a checked face shows its image pushed in
    ++origin.x;
    ++origin.y;
  }
  const int w = look.imageSize.cx;
  const int h = look.imageSize.cy;
  HBRUSH highlight = CreateSolidBrush(data.clrBtnHilite);
  HBRUSH shadow = CreateSolidBrush(data.clrBtnShadow);
  // The embossed shape: highlight one pixel down and right, shadow on top.
  MaskedPattern(dc, origin.x + 1, origin.y + 1, w, h, context.MaskDC(), 0, 0, highlight, kRopPatternWhereBlack);
  MaskedPattern(dc, origin.x, origin.y, w, h, context.MaskDC(), 0, 0, shadow, kRopPatternWhereBlack);
  DeleteObject(highlight);
  DeleteObject(shadow);
  // A disabled checked button also gets the dither around its image.
  if (look.style & kTBChecked) DrawChecked(context, look, x, y, cx, cy);
}

void QVTButtonPainter::DrawChecked(QVTButtonDrawContext& context, const QVTButtonLook& look, int x, int y, int cx,
                                   int cy) {
  HDC dc = context.ButtonDC();
  HDC mask = context.MaskDC();
  // The mask covers the inside of the frame: white around the image and
  // where the image shows the face, black where the image is drawn.
  PatBlt(mask, 0, 0, context.Size().cx, context.Size().cy, WHITENESS);
  const POINT origin = ImageOrigin(look);
  if (look.image) {
    const COLORREF back = SetBkColor(context.ImageDC(), ToolkitDrawingData::Get().clrBtnFace);
    // Placed one pixel down and right, as the checked face shows its image; mask coordinates are
    // button coordinates, which is why the mask is read at x, y below.
    BitBlt(mask, origin.x + 1, origin.y + 1, look.imageSize.cx, look.imageSize.cy, context.ImageDC(),
           look.imageSize.cx * look.imageIndex, 0, SRCCOPY);
    SetBkColor(context.ImageDC(), back);
  }
  // The dither covers the face around the image, while the image pixels stay.
  MaskedPattern(dc, x, y, cx, cy, mask, x, y, context.DitherBrush(), kRopPatternWhereWhite);
}

void QVTButtonPainter::DrawIndeterminate(QVTButtonDrawContext& context, const QVTButtonLook& look, int x, int y,
                                         int cx, int cy) {
  const ToolkitDrawingData& data = ToolkitDrawingData::Get();
  HDC dc = context.ButtonDC();
  BuildImageMask(context, look, true);
  HGDIOBJ before = SelectObject(dc, context.DitherBrush());
  // The dither replaces the whole inner area, image included; the image returns as an unshifted
  // shadow shape.
  PatBlt(dc, x, y, cx, cy, PATCOPY);
  SelectObject(dc, before);
  const POINT origin = ImageOrigin(look);
  HBRUSH shadow = CreateSolidBrush(data.clrBtnShadow);
  MaskedPattern(dc, origin.x, origin.y, look.imageSize.cx, look.imageSize.cy, context.MaskDC(), 0, 0, shadow,
                kRopPatternWhereBlack);
  DeleteObject(shadow);
}

void QVTButtonPainter::DrawSelection(QVTButtonDrawContext& context, const QVTButtonLook& look) {
  HDC dc = context.ButtonDC();
  const COLORREF black = RGB(0, 0, 0);
  // Bands 3 pixels thick along each edge, over whatever the button shows.
  Fill(dc, 0, 0, look.width, 3, black);
  Fill(dc, 0, look.height - 3, look.width, 3, black);
  Fill(dc, 0, 0, 3, look.height, black);
  Fill(dc, look.width - 3, 0, 3, look.height, black);
}

void QVTButtonPainter::DrawButton(QVTButtonDrawContext& context, const QVTButtonLook& look) {
  int x = 0;
  int y = 0;
  int cx = look.width;
  int cy = look.height;
  if (look.customise) {
    // The flat flag stops only the sunken and hot frames; a classic face keeps its raised frame,
    // and no state look is added.
    DrawFace(context, look, true, x, y, cx, cy);
  } else {
    DrawFace(context, look, false, x, y, cx, cy);
    // This order sets precedence: pressed shows only the sunken face, disabled wins over checked
    // (DrawDisabled adds the dither itself), and checked wins over indeterminate.
    if (look.style & kTBPressed) {
      // The sunken face says it all.
    } else if (look.style & kTBDisabled) {
      DrawDisabled(context, look, x, y, cx, cy);
    } else if (look.style & kTBChecked) {
      DrawChecked(context, look, x, y, cx, cy);
    } else if (look.style & kTBIndeterminate) {
      DrawIndeterminate(context, look, x, y, cx, cy);
    }
  }
  // Drawn last, over every state, customising included.
  if (look.style & kTBSelected) DrawSelection(context, look);
}

void QVTButtonPainter::DrawSeparator(HDC dc, const RECT& rect, int separatorWidth, DWORD barExStyle) {
  const ToolkitDrawingData& data = ToolkitDrawingData::Get();
  const int cx = rect.right - rect.left;
  const int cy = rect.bottom - rect.top;
  // With both bits set the face is not filled, so the bar's own background stays.
  if ((barExStyle & (kCoolLookBit | kTransparentBit)) != (kCoolLookBit | kTransparentBit))
    Fill(dc, rect.left, rect.top, cx, cy, data.clrBtnFace);
  // Example: left 10 and separator width 8 put the shadow line at 13 and the highlight at 14.
  const int line = rect.left + separatorWidth / 2 - 1;
  Fill(dc, line, rect.top, 1, cy, data.clrBtnShadow);
  Fill(dc, line + 1, rect.top, 1, cy, data.clrBtnHilite);
}

void QVTButtonPainter::DrawTransparent(HDC bar, QVTButtonDrawContext& context, int x, int y, int cx, int cy,
                                       DWORD barExStyle) {
  if ((barExStyle & (kCoolLookBit | kTransparentBit)) != (kCoolLookBit | kTransparentBit)) return;
  HDC button = context.ButtonDC();
  HDC mask = context.MaskDC();
  // White in the mask where the button shows the face colour.
  const COLORREF back = SetBkColor(button, ToolkitDrawingData::Get().clrBtnFace);
  BitBlt(mask, 0, 0, cx, cy, button, 0, 0, SRCCOPY);
  SetBkColor(button, back);
  // button ^ background, cleared under the mask, ^ background again: the
  // background under the mask, the button elsewhere.
  BitBlt(button, 0, 0, cx, cy, bar, x, y, SRCINVERT);
  // Per pixel, with button B and background G: after the first XOR the pixel holds B^G, this step
  // turns it to 0 under white mask, and the final XOR leaves G there and B elsewhere.
  BitBlt(button, 0, 0, cx, cy, mask, 0, 0, kRopDestAndNotSource);
  BitBlt(button, 0, 0, cx, cy, bar, x, y, SRCINVERT);
}

void QVTButtonPainter::BlitToScreen(HDC dc, QVTButtonDrawContext& context, int x, int y, int cx, int cy) {
  // Copied from the context's origin, where DrawButton placed the button.
  BitBlt(dc, x, y, cx, cy, context.ButtonDC(), 0, 0, SRCCOPY);
}

}  // namespace docking
