/*
 * Works out a window's non-client layout from its style, extended style and whether it has a menu.
 * The constructor reads the sizes of the border, caption, menu bar, client edge and scroll bars
 * once from the system metrics. ClientRect and WindowRect convert between the window and client
 * rectangles using those sizes. The caption-button rectangles are laid out leftwards from the
 * close button. HitTest checks a point against all of these bands. Every rectangle except those of
 * ClientRect and WindowRect is relative to the window's top-left corner and is computed from the
 * window width.
 */
#include "platform/ui/internal/Frame.h"

#include <algorithm>

#include "platform/ui/Drawing.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/NonClient.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowStyles.h"

namespace ui::internal {

namespace {

// A sizing corner reaches this far along the edges next to it.
constexpr int kCornerReach = 16;
// This is the gap between a caption button and the caption band's edges, and between neighbouring
// buttons.
constexpr int kButtonMargin = 2;

}  // namespace

// The sizes come from the system metrics table, so a frame measures what
// the style painter draws.
Frame::Frame(DWORD style, DWORD ex_style, bool has_menu) : style_(style), ex_style_(ex_style) {
  const int kThickFrame = GetSystemMetrics(SM_CXFRAME);
  const int kDialogFrame = GetSystemMetrics(SM_CXDLGFRAME);
  const int kThinBorder = GetSystemMetrics(SM_CXBORDER);
  const int kCaption = GetSystemMetrics(SM_CYCAPTION);
  const int kSmallCaption = GetSystemMetrics(SM_CYSMCAPTION);
  const int kMenuBar = GetSystemMetrics(SM_CYMENU);
  const int kScrollBar = GetSystemMetrics(SM_CXVSCROLL);
  const bool child = (style & WS_CHILD) != 0;
  // A caption needs both bits of WS_CAPTION, so WS_BORDER or WS_DLGFRAME alone draws none.
  const bool has_caption = (style & WS_CAPTION) == WS_CAPTION;
  const bool tool = (ex_style & WS_EX_TOOLWINDOW) != 0;
  sizable_ = (style & WS_THICKFRAME) != 0;
  // A thick frame takes precedence over a dialog frame, which takes precedence over a thin border.
  // With none of them, border_ keeps its initial value.
  if (sizable_) border_ = kThickFrame;
  else if ((style & WS_DLGFRAME) || (ex_style & WS_EX_DLGMODALFRAME)) border_ = kDialogFrame;
  else if (style & WS_BORDER) border_ = kThinBorder;
  if (has_caption) caption_ = tool ? kSmallCaption : kCaption;
  // A child window gets no menu bar band even when it has a menu.
  if (has_menu && !child) menu_bar_ = kMenuBar;
  // The edge is measured by the painter that draws it, so its pixels and
  // the client area's inset cannot drift apart.
  if (ex_style & WS_EX_CLIENTEDGE) edge_kind_ = StylePainter::Frame::kSunken;
  else if (ex_style & WS_EX_STATICEDGE) edge_kind_ = StylePainter::Frame::kSunkenThin;
  if (edge_kind_) edge_ = StylePainter::FrameThickness(*edge_kind_);
  if (style & WS_VSCROLL) vscroll_ = kScrollBar;
  if (style & WS_HSCROLL) hscroll_ = kScrollBar;
  // Caption buttons fill the band but a margin above and below.
  button_height_ = std::max(caption_ - 2 * kButtonMargin - 1, 0);
  button_width_ = button_height_ + 2;
}

RECT Frame::ClientRect(const RECT& window) const {
  // For example, window {0, 0, 200, 100} with a 4-pixel border, 19-pixel caption, 2-pixel edge and
  // 17-pixel vertical scroll bar gives client {6, 25, 177, 94}.
  RECT client{window.left + border_ + edge_, window.top + border_ + caption_ + menu_bar_ + edge_,
              window.right - border_ - edge_ - vscroll_, window.bottom - border_ - edge_ - hscroll_};
  // A window too small for its frame has an empty client area at its origin.
  client.right = std::max(client.right, client.left);
  client.bottom = std::max(client.bottom, client.top);
  return client;
}

// This is the inverse of ClientRect, except where ClientRect clamped an undersized window.
RECT Frame::WindowRect(const RECT& client) const {
  return RECT{client.left - border_ - edge_, client.top - border_ - caption_ - menu_bar_ - edge_,
              client.right + border_ + edge_ + vscroll_, client.bottom + border_ + edge_ + hscroll_};
}

RECT Frame::CaptionRect(int width) const {
  if (!caption_) return RECT{};
  return RECT{border_, border_, width - border_, border_ + caption_ - 1};  // the last line separates
}

RECT Frame::SystemMenuButton(int width) const {
  // Tool windows and modal dialog frames show no system menu icon.
  if (!caption_ || !(style_ & WS_SYSMENU) || (ex_style_ & (WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME))) return RECT{};
  const RECT band = CaptionRect(width);
  const int top = band.top + kButtonMargin;
  return RECT{band.left + kButtonMargin, top, band.left + kButtonMargin + button_height_, top + button_height_};
}

RECT Frame::CloseButton(int width) const {
  if (!caption_ || !(style_ & WS_SYSMENU)) return RECT{};
  const RECT band = CaptionRect(width);
  const int top = band.top + kButtonMargin;
  // The close button sits at the right end of the band, inside the margin.
  return RECT{band.right - kButtonMargin - button_width_, top, band.right - kButtonMargin, top + button_height_};
}

RECT Frame::MaximizeButton(int width) const {
  // Of child windows, only document windows of an MDI client have them.
  const bool shown = (style_ & WS_SYSMENU) && (style_ & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) &&
                     !(ex_style_ & WS_EX_TOOLWINDOW) && (!(style_ & WS_CHILD) || (ex_style_ & WS_EX_MDICHILD));
  if (!caption_ || !shown) return RECT{};
  const RECT close = CloseButton(width);
  // Maximize sits one margin to the left of close.
  return RECT{close.left - kButtonMargin - button_width_, close.top, close.left - kButtonMargin, close.bottom};
}

RECT Frame::MinimizeButton(int width) const {
  const RECT maximize = MaximizeButton(width);
  if (maximize.right <= maximize.left) return RECT{};
  // Minimize touches maximize with no margin between them, and exists only when maximize does.
  return RECT{maximize.left - button_width_, maximize.top, maximize.left, maximize.bottom};
}

RECT Frame::HelpButton(int width) const {
  if (!caption_ || !(style_ & WS_SYSMENU) || !(ex_style_ & WS_EX_CONTEXTHELP)) return RECT{};
  const RECT maximize = MaximizeButton(width);
  // When the help button shows, it takes maximize's place beside the close button.
  if (maximize.right > maximize.left) return RECT{};  // help shows only without minimize and maximize
  const RECT close = CloseButton(width);
  return RECT{close.left - kButtonMargin - button_width_, close.top, close.left - kButtonMargin, close.bottom};
}

RECT Frame::MenuBarRect(int width) const {
  if (!menu_bar_) return RECT{};
  const int top = border_ + caption_;
  return RECT{border_, top, width - border_, top + menu_bar_};
}

// `p` is relative to the window's top-left corner. In a sizable frame, a corner reaches
// kCornerReach pixels along both edges. For example, with size 200×100 and border 4, the point (2,
// 50) gives HTLEFT and (2, 10) gives HTTOPLEFT.
int Frame::HitTest(POINT p, SIZE size) const {
  const RECT window{0, 0, size.cx, size.cy};
  if (!PtInRect(&window, p)) return HTNOWHERE;
  const RECT inner{border_, border_, size.cx - border_, size.cy - border_};
  if (!PtInRect(&inner, p)) {
    if (!sizable_) return HTBORDER;
    const bool left = p.x < kCornerReach, right = p.x >= size.cx - kCornerReach;
    const bool top = p.y < kCornerReach, bottom = p.y >= size.cy - kCornerReach;
    if (p.y < border_) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (p.y >= size.cy - border_) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (p.x < border_) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
    // Only points in the right border band reach this line.
    return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
  }
  if (caption_ && p.y < border_ + caption_) {
    const int width = size.cx;
    const struct {
      RECT rect;
      int hit;
    } buttons[] = {{SystemMenuButton(width), HTSYSMENU}, {CloseButton(width), HTCLOSE},
                   {MaximizeButton(width), HTMAXBUTTON}, {MinimizeButton(width), HTMINBUTTON},
                   {HelpButton(width), HTHELP}};
    // The buttons are tried in order. A button that does not show has an empty RECT, which
    // contains no point.
    for (const auto& button : buttons)
      if (PtInRect(&button.rect, p)) return button.hit;
    return HTCAPTION;
  }
  if (menu_bar_ && p.y < border_ + caption_ + menu_bar_) return HTMENU;
  const RECT client = ClientRect(window);
  if (PtInRect(&client, p)) return HTCLIENT;
  const int scroll_top = client.top, scroll_left = client.left;
  const bool in_vscroll = vscroll_ && p.x >= client.right && p.x < client.right + vscroll_ && p.y >= scroll_top;
  const bool in_hscroll = hscroll_ && p.y >= client.bottom && p.y < client.bottom + hscroll_ && p.x >= scroll_left;
  // The square where both scroll bars meet is a size grip only in a sizable frame.
  if (in_vscroll && in_hscroll) return sizable_ ? HTSIZE : HTNOWHERE;
  if (in_vscroll && p.y < client.bottom) return HTVSCROLL;
  if (in_hscroll && p.x < client.right) return HTHSCROLL;
  // The remaining points lie in the client-edge band.
  return HTBORDER;  // the client edge
}

}  // namespace ui::internal
