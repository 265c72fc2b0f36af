// The classic 3-D look, painted from the system table's colours.
#include "platform/ui/StylePainter.h"

#include <algorithm>
#include <string>

#include "platform/ui/DeviceContext.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Frames.h"
#include "platform/ui/GdiObjects.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Text.h"
#include "platform/ui/internal/GdiAccess.h"
#include "platform/ui/internal/RasterTarget.h"

namespace ui {

using namespace internal;

namespace {

COLORREF Sys(int index) { return GetSysColor(index); }

// Shrinks r by d on every side; a negative d grows it.
RECT Deflated(RECT r, int d) {
  InflateRect(&r, -d, -d);
  return r;
}

// The dots of focus rectangles: every other pixel inverted.
const BrushObject& FocusDots() {
  // Built once on first use. It is an 8x8 pattern in which a pixel is black when its column plus
  // its row is odd, so used with PATINVERT the white pixels invert the destination and the black
  // ones leave it.
  static const BrushObject* dots = [] {
    auto* brush = new BrushObject;
    brush->style = BS_PATTERN;
    brush->pattern.resize(64);
    for (int i = 0; i < 64; ++i) brush->pattern[i] = ((i % 8 + i / 8) & 1) ? 0xFF000000u : 0xFFFFFFFFu;
    return brush;
  }();
  return *dots;
}

// Works in device coordinates. A DC that FindDc doesn't know, or an empty rectangle, draws
// nothing. The thickness is capped at half the width and half the height, rounded up.
void InvertSides(HDC hdc, const RECT& r, int thickness, const BrushObject* brush) {
  auto dc = FindDc(hdc);
  if (!dc || IsRectEmpty(&r)) return;
  const RECT d = dc->ToDevice(r);
  // Example: thickness 4 on a rectangle 5 wide and 20 tall gives t = min(4, 3, 10) = 3.
  const int t = std::min<int>({thickness, (d.right - d.left + 1) / 2, (d.bottom - d.top + 1) / 2});
  if (t <= 0) return;
  // Four strips that never overlap, so each pixel is inverted once.
  RunRaster(*dc, RECT{d.left, d.top, d.right, d.top + t}, PATINVERT, brush, nullptr);
  RunRaster(*dc, RECT{d.left, d.bottom - t, d.right, d.bottom}, PATINVERT, brush, nullptr);
  RunRaster(*dc, RECT{d.left, d.top + t, d.left + t, d.bottom - t}, PATINVERT, brush, nullptr);
  RunRaster(*dc, RECT{d.right - t, d.top + t, d.right, d.bottom - t}, PATINVERT, brush, nullptr);
}

// A dithered face (latched buttons, scroll tracks): the halftone between
// two colours, aligned to the screen.
void FillDither(HDC hdc, const RECT& r, COLORREF one, COLORREF other) {
  const COLORREF text = SetTextColor(hdc, one);
  const COLORREF bk = SetBkColor(hdc, other);
  FillRect(hdc, &r, GetHalftoneBrush());
  SetTextColor(hdc, text);
  SetBkColor(hdc, bk);
}

// The tick of a check box and of a checked menu item: a seven-pixel V,
// three pixels thick, centred in `box`.
void PaintTick(HDC hdc, const RECT& box, COLORREF color) {
  // kTop[i] is the top row of column i, and each column is 3 pixels tall, so the lowest point,
  // column 3 at rows 4 to 6, makes the V fill a 7x7 square. Example: a 13-wide box puts the V at
  // left + 3.
  static constexpr int kTop[7] = {2, 3, 4, 3, 2, 1, 0};
  const int x = box.left + (box.right - box.left - 7) / 2, y = box.top + (box.bottom - box.top - 7) / 2;
  for (int i = 0; i < 7; ++i) StylePainter::FillSolid(hdc, RECT{x + i, y + kTop[i], x + i + 1, y + kTop[i] + 3}, color);
}

}  // namespace

// Converts to device coordinates and copies a one-off solid brush into the rectangle; a DC unknown
// to FindDc draws nothing. Most shapes in this painter are built from it.
void StylePainter::FillSolid(HDC hdc, const RECT& rect, COLORREF color) {
  auto dc = FindDc(hdc);
  if (!dc) return;
  BrushObject brush;
  brush.color = color;
  RunRaster(*dc, dc->ToDevice(rect), PATCOPY, &brush, nullptr);
}

// A one-pixel outline in a single colour.
void StylePainter::FrameSolid(HDC hdc, const RECT& r, COLORREF color) { PaintBevel(hdc, r, color, color); }

// Top and left take the first colour, and bottom and right the second, including the bottom-left
// and top-right corner pixels. Example: on {0,0,4,4} the top row covers x 0 to 2 and the right
// column y 0 to 2, so pixel (3,0) takes bottom_right.
void StylePainter::PaintBevel(HDC hdc, const RECT& r, COLORREF top_left, COLORREF bottom_right) {
  if (IsRectEmpty(&r)) return;
  FillSolid(hdc, RECT{r.left, r.top, r.right - 1, r.top + 1}, top_left);
  FillSolid(hdc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, top_left);
  FillSolid(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottom_right);
  FillSolid(hdc, RECT{r.right - 1, r.top, r.right, r.bottom - 1}, bottom_right);
}

// Draws up to two one-pixel rings and returns what lies inside them. Only the sides named in the
// flags are drawn and shrunk, so callers can paint a face into the result.
RECT StylePainter::PaintEdge(HDC hdc, const RECT& rect, UINT edge, UINT flags) {
  RECT r = rect;
  // Outer then inner line, each as two colours; a side left out of the
  // flags keeps its pixels.
  struct Line {
    COLORREF top_left, bottom_right;
    bool present;
  };
  const bool mono = flags & BF_MONO, flat = flags & BF_FLAT;
  const COLORREF mono_color = Sys(COLOR_WINDOWFRAME), flat_color = Sys(COLOR_BTNSHADOW);
  // The outer line is raised when BDR_RAISEDOUTER is set and sunken otherwise, and the inner line
  // follows BDR_RAISEDINNER the same way. Each line is drawn only when some bit of BDR_OUTER or
  // BDR_INNER, respectively, is set.
  Line lines[2] = {
      {edge & BDR_RAISEDOUTER ? Sys(COLOR_3DLIGHT) : Sys(COLOR_3DSHADOW),
       edge & BDR_RAISEDOUTER ? Sys(COLOR_3DDKSHADOW) : Sys(COLOR_3DHIGHLIGHT), (edge & BDR_OUTER) != 0},
      {edge & BDR_RAISEDINNER ? Sys(COLOR_3DHIGHLIGHT) : Sys(COLOR_3DDKSHADOW),
       edge & BDR_RAISEDINNER ? Sys(COLOR_3DSHADOW) : Sys(COLOR_3DLIGHT), (edge & BDR_INNER) != 0},
  };
  if (flags & BF_SOFT) {
    // Soft edges put the stronger colours on the inner line.
    std::swap(lines[0].top_left, lines[1].top_left);
  }
  for (int i = 0; i < 2; ++i) {
    if (!lines[i].present) continue;
    COLORREF tl = lines[i].top_left, br = lines[i].bottom_right;
    // BF_MONO, or failing that BF_FLAT, gives each line a single colour: the outer line the frame
    // or shadow colour, and the inner line the window or face colour.
    if (mono) tl = br = i == 0 ? mono_color : Sys(COLOR_WINDOW);
    else if (flat) tl = br = i == 0 ? flat_color : Sys(COLOR_BTNFACE);
    // Once the rectangle is used up no further line is drawn, and the empty rectangle is returned.
    if (IsRectEmpty(&r)) break;
    if (flags & BF_TOP) FillSolid(hdc, RECT{r.left, r.top, r.right, r.top + 1}, tl);
    if (flags & BF_LEFT) FillSolid(hdc, RECT{r.left, r.top, r.left + 1, r.bottom}, tl);
    if (flags & BF_BOTTOM) FillSolid(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, br);
    if (flags & BF_RIGHT) FillSolid(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, br);
    // The top-left colour wins the two corners shared with the other colour.
    if ((flags & BF_TOP) && (flags & BF_RIGHT)) FillSolid(hdc, RECT{r.right - 1, r.top, r.right, r.top + 1}, tl);
    if ((flags & BF_LEFT) && (flags & BF_BOTTOM))
      FillSolid(hdc, RECT{r.left, r.bottom - 1, r.left + 1, r.bottom}, tl);
    // Shrinking only the drawn sides puts the inner line inside the outer one. Example:
    // EDGE_RAISED with BF_RECT on {0,0,10,10} returns {2,2,8,8}.
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
  }
  if (flags & BF_MIDDLE) FillSolid(hdc, r, mono ? Sys(COLOR_WINDOW) : Sys(COLOR_BTNFACE));
  return r;
}

// Thin frames are one pixel. Window and thick frames follow the system metrics, and every other
// kind is the two pixels of an outer and an inner line.
int StylePainter::FrameThickness(Frame kind) {
  switch (kind) {
    case Frame::kSunkenThin:
    case Frame::kRaisedThin:
      return 1;
    case Frame::kWindow:
      return GetSystemMetrics(SM_CXDLGFRAME);
    case Frame::kThickFrame:
      return GetSystemMetrics(SM_CXFRAME);
    default:
      return 2;
  }
}

// Maps each frame kind to PaintEdge flags and returns the rectangle inside the frame; an unlisted
// kind paints nothing and returns rect.
RECT StylePainter::PaintFrame(HDC hdc, const RECT& rect, Frame kind) {
  switch (kind) {
    case Frame::kRaised:
      return PaintEdge(hdc, rect, EDGE_RAISED, BF_RECT);
    case Frame::kSunken:
      return PaintEdge(hdc, rect, EDGE_SUNKEN, BF_RECT);
    case Frame::kSunkenThin:
      return PaintEdge(hdc, rect, BDR_SUNKENOUTER, BF_RECT);
    case Frame::kRaisedThin:
      return PaintEdge(hdc, rect, BDR_RAISEDINNER, BF_RECT);
    case Frame::kEtched:
      return PaintEdge(hdc, rect, EDGE_ETCHED, BF_RECT);
    case Frame::kWindow:
    case Frame::kThickFrame: {
      // A raised two-pixel edge padded with face-coloured rings up to the metric's thickness.
      // Example: a thickness of 4 adds two rings and returns the rectangle 4 pixels in on every
      // side; a thickness of 2 or less adds none.
      RECT inside = PaintEdge(hdc, rect, EDGE_RAISED, BF_RECT);
      for (int i = 2; i < FrameThickness(kind); ++i) {
        FrameSolid(hdc, inside, Sys(COLOR_BTNFACE));
        InflateRect(&inside, -1, -1);
      }
      return inside;
    }
  }
  return rect;
}

// Returns the area for the label. A default button first gets a one-pixel frame-colour outline,
// which the rest is then drawn inside.
RECT StylePainter::PaintButtonFace(HDC hdc, const RECT& rect, const ButtonState& state) {
  RECT r = rect;
  if (state.is_default) {
    FrameSolid(hdc, r, Sys(COLOR_WINDOWFRAME));
    r = Deflated(r, 1);
  }
  // A flat button has no frame at rest and a thin raised frame when hot. When pressed or checked
  // it has a thin sunken frame, and a checked one also gets the dithered face.
  if (state.flat) {
    if (state.checked) {
      r = PaintFrame(hdc, r, Frame::kSunkenThin);
      FillDither(hdc, r, Sys(COLOR_BTNFACE), Sys(COLOR_BTNHIGHLIGHT));
    } else if (state.pressed) {
      r = PaintFrame(hdc, r, Frame::kSunkenThin);
      FillSolid(hdc, r, Sys(COLOR_BTNFACE));
    } else {
      if (state.hot) r = PaintFrame(hdc, r, Frame::kRaisedThin);
      FillSolid(hdc, r, Sys(COLOR_BTNFACE));
    }
  } else if (state.pressed || state.checked) {
    // A checked button that is not the default gets a sunken frame over a dithered face; a pressed
    // button, or a checked default one, gets the single shadow line.
    if (state.is_default || !state.checked) {
      // A pushed button: a flat shadow line, the label moved down-right.
      FrameSolid(hdc, r, Sys(COLOR_BTNSHADOW));
      r = Deflated(r, 1);
      FillSolid(hdc, r, Sys(COLOR_BTNFACE));
    } else {
      r = PaintFrame(hdc, r, Frame::kSunken);
      FillDither(hdc, r, Sys(COLOR_BTNFACE), Sys(COLOR_BTNHIGHLIGHT));
    }
  } else {
    r = PaintFrame(hdc, r, Frame::kRaised);
    FillSolid(hdc, r, Sys(COLOR_BTNFACE));
  }
  // Shifting the returned area moves the label with the face, so a held button's text appears
  // pushed in.
  if (state.pressed || state.checked) OffsetRect(&r, 1, 1);
  return r;
}

// Ignores the text colour already in the DC. A disabled label is drawn twice: in the highlight
// colour one pixel down-right, then in the shadow colour at its own place. The DC's text colour
// and background mode are restored afterwards, and the flags go to DrawText unchanged.
void StylePainter::PaintLabel(HDC hdc, const RECT& rect, std::string_view text, UINT flags, bool enabled) {
  const int mode = SetBkMode(hdc, TRANSPARENT);
  const COLORREF color = GetTextColor(hdc);
  const std::string s(text);
  RECT r = rect;
  if (!enabled) {
    OffsetRect(&r, 1, 1);
    SetTextColor(hdc, Sys(COLOR_BTNHIGHLIGHT));
    DrawText(hdc, s.c_str(), static_cast<int>(s.size()), &r, flags);
    r = rect;
    SetTextColor(hdc, Sys(COLOR_BTNSHADOW));
  } else {
    SetTextColor(hdc, Sys(COLOR_BTNTEXT));
  }
  DrawText(hdc, s.c_str(), static_cast<int>(s.size()), &r, flags);
  SetTextColor(hdc, color);
  SetBkMode(hdc, mode);
}

// A two-pixel sunken frame, the window colour inside (the face colour when disabled), and the tick
// centred in what remains.
void StylePainter::PaintCheckBox(HDC hdc, const RECT& box, bool checked, bool enabled) {
  const RECT inside = PaintFrame(hdc, box, Frame::kSunken);
  FillSolid(hdc, inside, enabled ? Sys(COLOR_WINDOW) : Sys(COLOR_BTNFACE));
  if (checked) PaintTick(hdc, inside, enabled ? Sys(COLOR_WINDOWTEXT) : Sys(COLOR_GRAYTEXT));
}

void StylePainter::PaintRadioButton(HDC hdc, const RECT& box, bool checked, bool enabled) {
  // A 12-pixel circle: shadow and dark shadow above-left, highlight and
  // light below-right, the window colour inside.
  const int x = box.left, y = box.top;
  // Each row's first column and one past its last. Every row is first drawn whole, the upper six
  // in the shadow and the lower six in the highlight. Rows 1 to 10 are then refilled one pixel in
  // from each end, leaving only a one-pixel ring.
  static constexpr int kRows[12][2] = {{4, 8}, {2, 10}, {1, 11}, {1, 11}, {0, 12}, {0, 12},
                                       {0, 12}, {0, 12}, {1, 11}, {1, 11}, {2, 10}, {4, 8}};
  for (int row = 0; row < 12; ++row) {
    const bool upper = row < 6;
    FillSolid(hdc, RECT{x + kRows[row][0], y + row, x + kRows[row][1], y + row + 1},
              upper ? Sys(COLOR_BTNSHADOW) : Sys(COLOR_BTNHIGHLIGHT));
    if (row >= 1 && row <= 10) {
      const int l = kRows[row][0] + 1, r = kRows[row][1] - 1;
      if (r > l) FillSolid(hdc, RECT{x + l, y + row, x + r, y + row + 1}, enabled ? Sys(COLOR_WINDOW) : Sys(COLOR_BTNFACE));
    }
  }
  if (checked) {
    const COLORREF ink = enabled ? Sys(COLOR_WINDOWTEXT) : Sys(COLOR_GRAYTEXT);
    // A 2x4 and a 4x2 block overlapping at the circle's centre make a 4x4 dot with its corners
    // cut.
    FillSolid(hdc, RECT{x + 5, y + 4, x + 7, y + 8}, ink);
    FillSolid(hdc, RECT{x + 4, y + 5, x + 8, y + 7}, ink);
  }
}

// Bars start 4 pixels apart; a vertical gripper stacks them down the height, each spanning the
// full width.
void StylePainter::PaintGripper(HDC hdc, const RECT& rect, bool vertical) {
  // Two thin raised bars three pixels thick, one pixel apart.
  for (int i = 0; i < 2; ++i) {
    RECT bar = vertical ? RECT{rect.left, rect.top + i * 4, rect.right, rect.top + i * 4 + 3}
                        : RECT{rect.left + i * 4, rect.top, rect.left + i * 4 + 3, rect.bottom};
    PaintBevel(hdc, bar, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW));
  }
}

// Highlight on the leading side, then the shadow and a frame-colour line on the trailing side. The
// face fill's far edge is clamped so that a bar under 3 pixels gets an empty fill instead of one
// with its edges reversed.
void StylePainter::PaintSplitter(HDC hdc, const RECT& r, bool vertical) {
  if (vertical) {
    FillSolid(hdc, RECT{r.left + 1, r.top, r.right - 2 > r.left + 1 ? r.right - 2 : r.left + 1, r.bottom},
              Sys(COLOR_BTNFACE));
    FillSolid(hdc, RECT{r.left, r.top, r.left + 1, r.bottom}, Sys(COLOR_BTNHIGHLIGHT));
    FillSolid(hdc, RECT{r.right - 2, r.top, r.right - 1, r.bottom}, Sys(COLOR_BTNSHADOW));
    FillSolid(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, Sys(COLOR_WINDOWFRAME));
    return;
  }
  FillSolid(hdc, RECT{r.left, r.top + 1, r.right, r.bottom - 2 > r.top + 1 ? r.bottom - 2 : r.top + 1},
            Sys(COLOR_BTNFACE));
  FillSolid(hdc, RECT{r.left, r.top, r.right, r.top + 1}, Sys(COLOR_BTNHIGHLIGHT));
  FillSolid(hdc, RECT{r.left, r.bottom - 2, r.right, r.bottom - 1}, Sys(COLOR_BTNSHADOW));
  FillSolid(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, Sys(COLOR_WINDOWFRAME));
}

void StylePainter::PaintSizeGrip(HDC hdc, const RECT& rect) {
  // Three pairs of diagonal lines rising to the right, shadow over highlight.
  const int size = std::min(rect.right - rect.left, rect.bottom - rect.top);
  for (int line = 0; line < 3; ++line) {
    const int start = size - 4 * line - 3;
    for (int k = 0; k < size; ++k) {
      const int x = rect.right - size + start + k;
      const int y = rect.bottom - 1 - k;
      if (start + k >= size || x < rect.left) continue;
      FillSolid(hdc, RECT{x, y, x + 1, y + 1}, Sys(COLOR_BTNHIGHLIGHT));
      if (x + 1 < rect.right) FillSolid(hdc, RECT{x + 1, y, x + 3 <= rect.right ? x + 3 : rect.right, y + 1}, Sys(COLOR_BTNSHADOW));
    }
  }
}

// A horizontal gradient from the caption colour to its gradient colour, then the title in the
// caption font, or the small caption font for tool windows. The title stays 2 pixels from the left
// and reserved_right plus 2 from the right, and ends in an ellipsis when too long. The font is
// made per call and deleted after it is deselected.
void StylePainter::PaintCaptionBand(HDC hdc, const RECT& rect, std::string_view title, bool active, bool tool_window,
                                    int reserved_right) {
  FillGradientRect(hdc, &rect, Sys(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION),
                   Sys(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION), GRADIENT_FILL_RECT_H);
  NONCLIENTMETRICS metrics;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  const HFONT font = CreateFontIndirect(tool_window ? &metrics.lfSmCaptionFont : &metrics.lfCaptionFont);
  const HGDIOBJ previous = SelectObject(hdc, font);
  const int mode = SetBkMode(hdc, TRANSPARENT);
  const COLORREF color = SetTextColor(hdc, Sys(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  RECT text = RECT{rect.left + 2, rect.top, rect.right - reserved_right - 2, rect.bottom};
  const std::string s(title);
  DrawText(hdc, s.c_str(), static_cast<int>(s.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  SetTextColor(hdc, color);
  SetBkMode(hdc, mode);
  SelectObject(hdc, previous);
  DeleteObject(font);
}

// Row i is 7 - 2i pixels wide, so the rows are 7, 5, 3 and 1 pixels, the last being the tip. For
// kDown the base row is at cy - 2 and the tip at cy + 1; the other directions mirror or rotate
// this.
void StylePainter::PaintArrowGlyph(HDC hdc, const RECT& rect, Arrow direction, COLORREF color) {
  // A triangle of four rows, 7 pixels at its base, centred, its tip
  // towards `direction`.
  const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
  for (int i = 0; i < 4; ++i) {
    const int half = 3 - i;
    switch (direction) {
      case Arrow::kUp:
        FillSolid(hdc, RECT{cx - half, cy + 1 - i, cx + half + 1, cy + 2 - i}, color);
        break;
      case Arrow::kDown:
        FillSolid(hdc, RECT{cx - half, cy - 2 + i, cx + half + 1, cy - 1 + i}, color);
        break;
      case Arrow::kLeft:
        FillSolid(hdc, RECT{cx + 1 - i, cy - half, cx + 2 - i, cy + half + 1}, color);
        break;
      case Arrow::kRight:
        FillSolid(hdc, RECT{cx - 2 + i, cy - half, cx - 1 + i, cy + half + 1}, color);
        break;
    }
  }
}

// Raised at rest and thin sunken when pushed, with the glyph moved one pixel down-right. A
// disabled arrow uses the same embossed pair of colours as PaintLabel.
void StylePainter::PaintScrollArrow(HDC hdc, const RECT& rect, Arrow direction, bool pushed, bool enabled) {
  RECT face = pushed ? PaintFrame(hdc, rect, Frame::kSunkenThin) : PaintFrame(hdc, rect, Frame::kRaised);
  FillSolid(hdc, face, Sys(COLOR_BTNFACE));
  if (pushed) OffsetRect(&face, 1, 1);
  if (!enabled) {
    RECT shadow = face;
    OffsetRect(&shadow, 1, 1);
    PaintArrowGlyph(hdc, shadow, direction, Sys(COLOR_BTNHIGHLIGHT));
    PaintArrowGlyph(hdc, face, direction, Sys(COLOR_BTNSHADOW));
  } else {
    PaintArrowGlyph(hdc, face, direction, Sys(COLOR_BTNTEXT));
  }
}

// The track shares the dithered face of checked buttons.
void StylePainter::PaintScrollTrack(HDC hdc, const RECT& rect) {
  FillDither(hdc, rect, Sys(COLOR_BTNFACE), Sys(COLOR_BTNHIGHLIGHT));
}

// Unlike scroll arrows, a pushed caption button takes the full two-pixel sunken edge.
void StylePainter::PaintCaptionButton(HDC hdc, const RECT& rect, CaptionButton kind, bool pushed, bool enabled) {
  RECT face = pushed ? PaintEdge(hdc, rect, EDGE_SUNKEN, BF_RECT) : PaintEdge(hdc, rect, EDGE_RAISED, BF_RECT);
  FillSolid(hdc, face, Sys(COLOR_BTNFACE));
  if (pushed) OffsetRect(&face, 1, 1);
  const auto glyph = [&](const RECT& area, COLORREF ink) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    // Small buttons (document windows, tool windows) keep a glyph that
    // still reads as a bar, a box or two boxes.
    const int size = std::max(6, std::min(w, h) - 6);
    // Example: a 14x12 face gives size max(6, 6) = 6, placed 4 pixels in from the left and 3 from
    // the top.
    const int x = area.left + (w - size) / 2, y = area.top + (h - size) / 2;
    switch (kind) {
      case CaptionButton::kClose:
        // Two crossing diagonals, two pixels thick.
        for (int i = 0; i < size; ++i) {
          FillSolid(hdc, RECT{x + i, y + i, x + i + 2, y + i + 1}, ink);
          FillSolid(hdc, RECT{x + size - 1 - i, y + i, x + size + 1 - i, y + i + 1}, ink);
        }
        break;
      case CaptionButton::kMinimize:
        // A two-pixel bar along the glyph's bottom, two pixels short of its full width.
        FillSolid(hdc, RECT{x, y + size - 2, x + size - 2, y + size}, ink);
        break;
      case CaptionButton::kMaximize:
        // A box whose top edge is doubled.
        FrameSolid(hdc, RECT{x, y, x + size, y + size}, ink);
        FillSolid(hdc, RECT{x, y + 1, x + size, y + 2}, ink);
        break;
      case CaptionButton::kRestore:
        // The back box is shifted 2 pixels right. The front box, 3 pixels down, is filled with the
        // face colour first so it hides the back box's lines behind it, and both boxes have a
        // doubled top edge.
        FrameSolid(hdc, RECT{x + 2, y, x + size, y + size - 2}, ink);
        FillSolid(hdc, RECT{x + 2, y + 1, x + size, y + 2}, ink);
        FillSolid(hdc, RECT{x, y + 3, x + size - 2, y + size}, Sys(COLOR_BTNFACE));
        FrameSolid(hdc, RECT{x, y + 3, x + size - 2, y + size}, ink);
        FillSolid(hdc, RECT{x, y + 4, x + size - 2, y + 5}, ink);
        break;
      // Drawn in whatever font the DC holds.
      case CaptionButton::kHelp: {
        RECT text = area;
        const int mode = SetBkMode(hdc, TRANSPARENT);
        const COLORREF color = SetTextColor(hdc, ink);
        DrawText(hdc, "?", 1, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        SetTextColor(hdc, color);
        SetBkMode(hdc, mode);
        break;
      }
    }
  };
  // Disabled glyphs get the same embossed pair as disabled labels: highlight one pixel down-right,
  // shadow on top.
  if (!enabled) {
    RECT shadow = face;
    OffsetRect(&shadow, 1, 1);
    glyph(shadow, Sys(COLOR_BTNHIGHLIGHT));
    glyph(face, Sys(COLOR_BTNSHADOW));
  } else {
    glyph(face, Sys(COLOR_BTNTEXT));
  }
}

// Because the dots are inverted, painting the same rectangle a second time removes them again.
void StylePainter::PaintFocusRect(HDC hdc, const RECT& rect) { InvertSides(hdc, rect, 1, &FocusDots()); }

// Drawn by inversion, so the same call over the same rectangle erases the outline again. An
// unknown halftone brush draws nothing.
void StylePainter::PaintDragOutline(HDC hdc, const RECT& rect, int thickness) {
  auto brush = FindBrush(GetHalftoneBrush());
  if (!brush) return;
  // The halftone's black bits take the text colour and its white bits the
  // background colour: black text on white inverts every other pixel.
  const COLORREF text = SetTextColor(hdc, RGB(0, 0, 0));
  const COLORREF bk = SetBkColor(hdc, RGB(255, 255, 255));
  InvertSides(hdc, rect, thickness, brush.get());
  SetTextColor(hdc, text);
  SetBkColor(hdc, bk);
}

// The bullet is a 4x4 dot with its corners cut, centred on the box's midpoint; otherwise the tick
// is drawn.
void StylePainter::PaintMenuCheck(HDC hdc, const RECT& box, bool bullet, COLORREF color) {
  const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  if (bullet) {
    FillSolid(hdc, RECT{cx - 2, cy - 1, cx + 2, cy + 1}, color);
    FillSolid(hdc, RECT{cx - 1, cy - 2, cx + 1, cy + 2}, color);
    return;
  }
  PaintTick(hdc, box, color);
}

// A shadow line over a highlight line, one pixel in from each end, just above the middle.
void StylePainter::PaintMenuSeparator(HDC hdc, const RECT& rect) {
  const int y = (rect.top + rect.bottom) / 2 - 1;
  FillSolid(hdc, RECT{rect.left + 1, y, rect.right - 1, y + 1}, Sys(COLOR_BTNSHADOW));
  FillSolid(hdc, RECT{rect.left + 1, y + 1, rect.right - 1, y + 2}, Sys(COLOR_BTNHIGHLIGHT));
}

namespace {

// A polyline in one colour through `points`, each moved by (dx, dy); the
// last point is left out, as LineTo leaves it.
void PaintPolyline(HDC hdc, std::span<const POINT> points, int dx, int dy, COLORREF color) {
  // A pen is made per call and deleted only after the old pen is selected back.
  if (points.empty()) return;
  const HPEN pen = CreatePen(PS_SOLID, 1, color);
  const HGDIOBJ old = SelectObject(hdc, pen);
  MoveToEx(hdc, points[0].x + dx, points[0].y + dy, nullptr);
  for (size_t i = 1; i < points.size(); ++i) LineTo(hdc, points[i].x + dx, points[i].y + dy);
  SelectObject(hdc, old);
  DeleteObject(pen);
}

}  // namespace

// Fills the polygon in the face colour, then draws the highlight along points 0 to 2 and two
// shadow lines along points 2 to 5. Fewer than six points draw nothing.
void StylePainter::PaintHangingTab(HDC hdc, std::span<const POINT> outline) {
  // The outline's points: top left, the start of the lower left cut, the
  // bottom's two ends, the start of the lower right cut and top right.
  if (outline.size() < 6) return;
  const HRGN region = CreatePolygonRgn(outline.data(), static_cast<int>(outline.size()), ALTERNATE);
  const HBRUSH face = CreateSolidBrush(Sys(COLOR_3DFACE));
  FillRgn(hdc, region, face);
  DeleteObject(face);
  DeleteObject(region);
  // The region holds no pixel of its bottom and right edges, so the dark
  // lines run one pixel inside them.
  PaintPolyline(hdc, outline.subspan(0, 3), 0, 0, Sys(COLOR_BTNHIGHLIGHT));
  // The dark shadow runs one pixel up-left of the outline. The shadow runs two pixels up-left, and
  // its first point is taken one pixel right of outline[2] before the shift.
  const POINT bottom_right[] = {outline[2], outline[3], outline[4], outline[5]};
  PaintPolyline(hdc, bottom_right, -1, -1, Sys(COLOR_3DDKSHADOW));
  const POINT inner[] = {{outline[2].x + 1, outline[2].y}, outline[3], outline[4], outline[5]};
  PaintPolyline(hdc, inner, -2, -2, Sys(COLOR_BTNSHADOW));
}

// Paints a tab with no line along its bottom and returns the area inside its borders: 2 pixels in
// on the left, top and right, reaching the bottom. An empty r comes back unchanged with nothing
// drawn.
RECT StylePainter::PaintTab(HDC hdc, const RECT& r) {
  if (IsRectEmpty(&r)) return r;
  FillSolid(hdc, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom}, Sys(COLOR_BTNFACE));
  // Left and top in the highlight, the corner pixel cut off diagonally.
  FillSolid(hdc, RECT{r.left, r.top + 2, r.left + 1, r.bottom}, Sys(COLOR_BTNHIGHLIGHT));
  FillSolid(hdc, RECT{r.left + 1, r.top + 1, r.left + 2, r.top + 2}, Sys(COLOR_BTNHIGHLIGHT));
  FillSolid(hdc, RECT{r.left + 2, r.top, r.right - 2, r.top + 1}, Sys(COLOR_BTNHIGHLIGHT));
  // Right: the dark shadow outside, the shadow inside it.
  FillSolid(hdc, RECT{r.right - 2, r.top + 1, r.right - 1, r.top + 2}, Sys(COLOR_3DDKSHADOW));
  FillSolid(hdc, RECT{r.right - 1, r.top + 2, r.right, r.bottom}, Sys(COLOR_3DDKSHADOW));
  FillSolid(hdc, RECT{r.right - 2, r.top + 2, r.right - 1, r.bottom}, Sys(COLOR_BTNSHADOW));
  return RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom};
}

}  // namespace ui
