/*
 * Implements a control bar that keeps separate sizes for horizontal docking, vertical docking and
 * floating, scales a stretched docked length by its share of the row, and keeps child windows
 * placed inside its borders. Painting and the mouse use the gripper's buttons in two ways:
 * DrawGripper places and remembers the squares while painting, while GripperButtonAt works them
 * out again from the client rectangle and this file's constants. A press on a button sets a
 * pressed flag and captures the mouse, and the release acts only if it is still over that button.
 * The context menu and the close button reach the bar's own message map as WM_COMMAND, and a
 * replaceable static tracker stands between the menu and the window system.
 */
#include "docking/QVTControlBar.h"

#include <algorithm>
#include <vector>

#include "docking/QVTDockBar.h"
#include "docking/QVTDockContext.h"
#include "docking/QVTMDIFrameWnd.h"
#include "platform/afx/Dc.h"
#include "platform/afx/DockBar.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/MDIFrameWnd.h"
#include "platform/afx/MiniDockFrameWnd.h"
#include "platform/ui/Frames.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"
#include "platform/ui/StylePainter.h"

namespace docking {

using namespace ui;
using namespace afx;

IMPLEMENT_DYNCREATE(QVTControlBar, CControlBar)

BEGIN_MESSAGE_MAP(QVTControlBar, CControlBar)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_MESSAGE(ui::WM_ERASEBKGND, OnEraseBackground)
  ON_MESSAGE(ui::WM_CONTEXTMENU, OnContextMenuMessage)
  ON_COMMAND(ID_QVT_ALLOW_DOCKING, OnAllowDocking)
  ON_COMMAND(ID_QVT_HIDE_BAR, OnHideBar)
  ON_COMMAND(ID_QVT_FLOAT_IN_MAIN_WINDOW, OnFloatInMainWindow)
END_MESSAGE_MAP()

namespace {

// The gripper strip lies one pixel inside the client area. Along it: a
// lead before the two grip lines and a trail after them; a button reaches
// over the lead and the trail by its overhang, and buttons stand a gap
// apart.
constexpr int kGripperInset = 1;
constexpr int kGripperLead = 4;
constexpr int kGripperTrail = 6;
constexpr int kButtonOverhang = 2;
constexpr int kButtonGap = 2;
// The two grip lines, each three pixels thick with a pixel between them.
constexpr int kGripLinesExtent = 3 + 1 + 3;

// A function-local static, built on first use. While it holds an empty std::function, TrackMenu
// falls back to the window system's menu.
QVTControlBar::MenuTracker& Tracker() {
  static QVTControlBar::MenuTracker tracker;
  return tracker;
}

// Falls back when the resource cannot be loaded and also when it loads as an empty string.
std::string StringOr(UINT id, const char* fallback) {
  std::string text;
  return ui::LoadStringResource(id, text) && !text.empty() ? text : std::string(fallback);
}

}  // namespace

BOOL QVTControlBar::IsBarIDFree(const CFrameWnd* frame, UINT id) {
  if (id == 0) return FALSE;
  // Dock bars and bars with no window yet are skipped, so only live bars other than dock bars hold
  // an id.
  for (const CControlBar* bar : frame->GetControlBars())
    if (!bar->IsDockBar() && bar->m_hWnd && static_cast<UINT>(bar->GetDlgCtrlID()) == id) return FALSE;
  return TRUE;
}

BOOL QVTControlBar::GetBarPosition(DockedPosition& where) const {
  // Only a dock bar of the framework's can say where the bar sits. A plain dock bar, or none,
  // gives FALSE.
  const auto* dock_bar = m_pDockBar ? dynamic_cast<const QVTDockBar*>(m_pDockBar) : nullptr;
  if (!dock_bar || !dock_bar->m_hWnd) return FALSE;
  DockedPosition found;
  found.thickness = dock_bar->GetBarPosition(this, found.row, found.position);
  // A thickness of 0 means the dock bar did not place this bar. Because the result is built in a
  // local, `where` stays untouched on that path.
  if (found.thickness == 0) return FALSE;
  found.dockBarId = static_cast<UINT>(dock_bar->GetDlgCtrlID());
  found.share = m_fPctWidth;
  where = found;
  return TRUE;
}

UINT QVTControlBar::FindFreeBarID(const CFrameWnd* frame, UINT first) {
  // Tries `first` through `first + 999`. For example, from 100 it tries 100 to 1099 and answers
  // the lowest free one.
  for (UINT id = first; id < first + 1000; ++id)
    if (IsBarIDFree(frame, id)) return id;
  return 0;
}

BOOL QVTControlBar::HasUniqueBarIDs(const CFrameWnd* frame) {
  std::vector<UINT> ids;
  for (const CControlBar* bar : frame->GetControlBars()) {
    // Dock bars and windowless bars are skipped. The linear search means ids 101, 102, 101 give
    // FALSE on reaching the third bar.
    if (bar->IsDockBar() || !bar->m_hWnd) continue;
    const UINT id = static_cast<UINT>(bar->GetDlgCtrlID());
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return FALSE;
    ids.push_back(id);
  }
  return TRUE;
}

void QVTControlBar::SetMenuTracker(MenuTracker tracker) { Tracker() = std::move(tracker); }

UINT QVTControlBar::TrackMenu(HMENU menu, POINT screen, afx::CWnd* owner) {
  // An installed tracker replaces the window system entirely. Otherwise TPM_RETURNCMD makes the
  // call answer the chosen id, 0 when dismissed, instead of posting it, so OnContextMenu can
  // destroy the menu first and send the command itself.
  if (Tracker()) return Tracker()(menu, screen, owner);
  return static_cast<UINT>(
      ui::TrackPopupMenuEx(menu, ui::TPM_RIGHTBUTTON | ui::TPM_RETURNCMD, screen.x, screen.y, owner->m_hWnd, nullptr));
}

QVTControlBar::QVTControlBar() = default;

BOOL QVTControlBar::Create(afx::CWnd* parent, const char* window_name, DWORD style, DWORD ex_style, UINT id,
                           afx::CCreateContext* context) {
  // A zero rectangle, because the frame's layout sizes the bar afterwards.
  return CreateEx(nullptr, window_name, id, style, ex_style, RECT{0, 0, 0, 0}, parent, context);
}

BOOL QVTControlBar::CreateEx(const char* class_name, const char* window_name, UINT id, DWORD style, DWORD ex_style,
                             const RECT& rect, afx::CWnd* parent, afx::CCreateContext* context) {
  m_dwStyle = style & afx::CBRS_ALL;
  m_dwExStyle = ex_style;
  // Each creation resets all three remembered sizes to kDefaultSize, whatever was set before.
  m_szHorz = m_szVert = m_szFloat = kDefaultSize;
  if (!CreateBar(0, class_name, window_name, style & ~afx::CBRS_ALL, rect, parent, id, context)) return FALSE;
  // Only children that exist right after CreateBar are recorded here. SetBarStyleEx records again
  // when the style is switched on later.
  if (m_dwExStyle & QVT_BARSTYLE_CHILD_LAYOUT) RecordChildLayout();
  return TRUE;
}

void QVTControlBar::RecordChildLayout() {
  m_childLayout.clear();
  RECT client;
  GetClientRect(&client);
  m_sizeLayoutClient = SIZE{client.right - client.left, client.bottom - client.top};
  for (HWND child = ui::GetWindow(m_hWnd, GW_CHILD); child; child = ui::GetWindow(child, GW_HWNDNEXT)) {
    RECT rect;
    ui::GetWindowRect(child, &rect);
    // GetWindowRect answers screen coordinates. Converting them to the bar's client coordinates
    // matches them with m_sizeLayoutClient, against which ApplyChildLayout scales.
    ScreenToClient(&rect);
    m_childLayout.emplace_back(child, rect);
  }
}

// Each child keeps its share of the inside area: its recorded edges
// scaled from the recorded client size to the inside size now.
void QVTControlBar::ApplyChildLayout() {
  // Guards the divisions below: with no recorded size, or a zero one, nothing moves.
  if (m_sizeLayoutClient.cx <= 0 || m_sizeLayoutClient.cy <= 0) return;
  RECT inside;
  GetInsideRect(inside);
  const int cx = inside.right - inside.left, cy = inside.bottom - inside.top;
  // Multiplies in 64 bits before dividing, so large coordinates cannot overflow, and truncates
  // toward zero. Example: recorded width 200, child left 50 and right 150, inside now 100 wide
  // starting at x=4 gives left 4+25=29 and right 4+75=79.
  const auto scale = [](int value, int now, int then) { return static_cast<int>(static_cast<long long>(value) * now / then); };
  for (const auto& [child, was] : m_childLayout) {
    if (!ui::IsWindow(child)) continue;
    const int left = inside.left + scale(was.left, cx, m_sizeLayoutClient.cx);
    const int top = inside.top + scale(was.top, cy, m_sizeLayoutClient.cy);
    const int right = inside.left + scale(was.right, cx, m_sizeLayoutClient.cx);
    const int bottom = inside.top + scale(was.bottom, cy, m_sizeLayoutClient.cy);
    ui::SetWindowPos(child, nullptr, left, top, right - left, bottom - top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (IsFloating()) Invalidate();
}

void QVTControlBar::SetBarStyleEx(DWORD ex_style, BOOL redraw) {
  const DWORD old = m_dwExStyle;
  m_dwExStyle = ex_style;
  // XOR picks out the bits that changed. Switching child layout on records the current children;
  // switching it off drops the record, so OnSize stops rescaling.
  if ((old ^ ex_style) & QVT_BARSTYLE_CHILD_LAYOUT) {
    if ((ex_style & QVT_BARSTYLE_CHILD_LAYOUT) && m_hWnd) RecordChildLayout();
    else m_childLayout.clear();
  }
  // Only a floating bar's frame is touched, and only when "sizable" flips. SWP_FRAMECHANGED makes
  // the frame recompute its border for the new style bits.
  if (IsFloating() && ((old ^ ex_style) & QVT_BARSTYLE_SIZABLE)) {
    if (CFrameWnd* frame = GetParentFrame()) {
      if (IsSizable()) frame->ModifyStyle(afx::MFS_4THICKFRAME, afx::kSizableFloatFrame, SWP_FRAMECHANGED);
      else frame->ModifyStyle(afx::kSizableFloatFrame, afx::MFS_4THICKFRAME, SWP_FRAMECHANGED);
    }
  }
  // A change with redraw asks the bar's own frame to be recomputed and repainted without moving,
  // sizing or reordering it.
  if (old != ex_style && redraw && m_hWnd)
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The stretch flag is ignored. A docked bar always answers its stored size for the orientation.
SIZE QVTControlBar::CalcFixedLayout(BOOL, BOOL horizontal) { return horizontal ? m_szHorz : m_szVert; }

SIZE QVTControlBar::CalcDynamicLayout(int length, DWORD mode) {
  using namespace afx;
  if (mode & LM_COMMIT) {
    // A stretched commit stores only the bar's share of the row. Example: length 600 with
    // m_fPctWidth 0.25 stores 150, truncated by the int cast.
    if (mode & LM_STRETCH) length = static_cast<int>(static_cast<float>(length) * m_fPctWidth);
    const bool along_y = (mode & LM_LENGTHY) != 0;
    if (mode & LM_HORZDOCK) {
      (along_y ? m_szHorz.cy : m_szHorz.cx) = length;
    } else if (mode & LM_VERTDOCK) {
      (along_y ? m_szVert.cy : m_szVert.cx) = length;
    } else if (along_y) {
      m_szFloat.cy = length;
    } else {
      m_szFloat.cx = length;
      // Only a committed floating width also becomes m_nMRUWidth.
      m_nMRUWidth = length;
    }
  }
  // Docked queries, committed or not, answer the stored docked size. Every other mode falls
  // through to the floating size.
  if (mode & (LM_HORZDOCK | LM_VERTDOCK)) return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
  SIZE floating = m_szFloat;
  if (!IsSizable() && m_pDockContext) {
    // A toolbar-like bar is never narrower or lower than its frame's minimum.
    floating.cx = std::max(floating.cx, m_pDockContext->m_sizeMinFloat.cx);
    floating.cy = std::max<LONG>(floating.cy, 1);
  }
  return floating;
}

void QVTControlBar::CalcInsideRect(RECT& rect, BOOL horizontal) const {
  // Whether the gripper is counted follows the bar's current state: docked counts it, floating
  // does not.
  CalcInsideRect(rect, horizontal, !IsFloating());
}

void QVTControlBar::CalcInsideRect(RECT& rect, BOOL horizontal, BOOL with_gripper) const {
  // Without own borders the base calculation runs and `with_gripper` has no effect.
  if (!(m_dwExStyle & QVT_BARSTYLE_OWN_BORDERS)) {
    CControlBar::CalcInsideRect(rect, horizontal);
    return;
  }
  const QVTBarInsideRect::Margins margins{m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder};
  rect = QVTBarInsideRect::CalcInsideRect(rect, m_dwStyle, m_dwExStyle, horizontal, with_gripper != FALSE, true,
                                          margins);
}

void QVTControlBar::GetInsideRect(RECT& rect) const {
  GetClientRect(&rect);
  const int margin = QVTBarInsideRect::kGripperEndMargin;
  // Only a docked bar gives up kGripperSize at its start (left in a horizontal row, top in a
  // vertical one) and the end margin on its other three sides. The gripper wins over the inner
  // margins when both styles are set. With neither style, the client rectangle is answered
  // unchanged.
  if ((m_dwExStyle & QVT_BARSTYLE_GRIPPER) && !IsFloating()) {
    if (m_dwStyle & afx::CBRS_ORIENT_HORZ) {
      rect = RECT{rect.left + QVTBarInsideRect::kGripperSize, rect.top + margin, rect.right - margin,
                  rect.bottom - margin};
    } else {
      rect = RECT{rect.left + margin, rect.top + QVTBarInsideRect::kGripperSize, rect.right - margin,
                  rect.bottom - margin};
    }
  } else if (m_dwExStyle & QVT_BARSTYLE_INNER_MARGINS) {
    rect = RECT{rect.left + m_rectInnerMargins.left, rect.top + m_rectInnerMargins.top,
                rect.right - m_rectInnerMargins.right, rect.bottom - m_rectInnerMargins.bottom};
  }
}

afx::CDockContext* QVTControlBar::NewDockContext() { return new QVTDockContext(this); }

RECT QVTControlBar::GripperButtonRect(int slot) const {
  RECT client;
  GetClientRect(&client);
  const int margin = QVTBarInsideRect::kGripperEndMargin;
  // Squares from the start of the gripper strip: down a horizontal row's
  // gripper, leftwards along a vertical row's.
  const int strip_start = kGripperInset;
  // first is max(0, 1+4-2) = 3 and last is kGripperSize-3, so each square is kGripperSize-6 pixels
  // on a side.
  const int first = std::max(0, strip_start + kGripperLead - kButtonOverhang);
  const int last = strip_start + QVTBarInsideRect::kGripperSize - kGripperTrail + kButtonOverhang;
  const int size = last - first;
  if (m_dwStyle & afx::CBRS_ORIENT_HORZ) {
    // In a horizontal row, slots step down from the top end margin; slot 1 begins size+2 pixels
    // below slot 0.
    const int top = client.top + kGripperInset + margin + slot * (size + kButtonGap);
    return RECT{client.left + first, top, client.left + last, top + size};
  }
  // In a vertical row, slots step leftward from the right end margin, mirroring the horizontal
  // case.
  const int right = client.right - kGripperInset - margin - slot * (size + kButtonGap);
  return RECT{right - size, client.top + first, right, client.top + last};
}

RECT QVTControlBar::CloseButtonRect() const {
  // An empty rectangle makes GripperButtonAt's IsRectEmpty test reject it, so a floating bar or
  // one without these styles has no close button to hit.
  if (!(m_dwExStyle & QVT_BARSTYLE_GRIPPER) || !(m_dwExStyle & QVT_BARSTYLE_CLOSE_BUTTON) || IsFloating())
    return RECT{};
  return GripperButtonRect(0);
}

RECT QVTControlBar::ExpandButtonRect() const {
  if (!(m_dwExStyle & QVT_BARSTYLE_GRIPPER) || !(m_dwExStyle & QVT_BARSTYLE_EXPAND_BUTTON) || IsFloating())
    return RECT{};
  // The expand button takes slot 1 only when a close button holds slot 0, which matches the order
  // in which DrawGripper places them.
  return GripperButtonRect((m_dwExStyle & QVT_BARSTYLE_CLOSE_BUTTON) ? 1 : 0);
}

QVTControlBar::GripperButton QVTControlBar::GripperButtonAt(POINT client) const {
  const RECT close = CloseButtonRect();
  // The close square is tested first. The slots do not overlap, because they step by size plus the
  // gap.
  if (!ui::IsRectEmpty(&close) && ui::PtInRect(&close, client)) return GripperButton::kClose;
  const RECT expand = ExpandButtonRect();
  if (!ui::IsRectEmpty(&expand) && ui::PtInRect(&expand, client)) return GripperButton::kExpand;
  return GripperButton::kNone;
}

void QVTControlBar::UpdateExpandState(BOOL horizontal) {
  m_bHorizontal = horizontal;
  const auto* dock_bar = dynamic_cast<const QVTDockBar*>(m_pDockBar);
  // A bar outside a framework dock bar counts as not expanded, so its button offers to expand.
  m_bNotExpanded = !(dock_bar && dock_bar->IsBarExpanded(this));
  // Enabled only when the dock bar shares the row with other bars.
  m_bExpandEnabled = dock_bar && !dock_bar->IsBarAloneInRow(this);
}

RECT& QVTControlBar::AddGripperSize(RECT& rect, BOOL horizontal) {
  // The room comes from m_gripper's measures, not from this file's constants.
  if (horizontal) rect.left += m_gripper.GetHorizontalWidth();
  else rect.top += m_gripper.GetVerticalHeight();
  return rect;
}

void QVTControlBar::DrawGripper(CDC* dc, const RECT& client) {
  // Floating bars draw no gripper, which matches the empty button rectangles GripperButtonAt sees
  // then.
  if (IsFloating()) return;
  const BOOL horizontal = (m_dwStyle & afx::CBRS_ORIENT_HORZ) ? TRUE : FALSE;
  const int margin = m_gripper.m_nEndMargin;
  // The gripper strip: one pixel inside the client area, as wide (or as
  // high) as the gripper, its ends kept free by the end margin.
  RECT strip = horizontal ? RECT{client.left + kGripperInset, client.top + kGripperInset + margin,
                                 client.left + kGripperInset + m_gripper.GetHorizontalWidth(),
                                 client.bottom - kGripperInset - margin}
                          : RECT{client.left + kGripperInset + margin, client.top + kGripperInset,
                                 client.right - kGripperInset - margin,
                                 client.top + kGripperInset + m_gripper.GetVerticalHeight()};
  // Each button takes the start of what is left of the strip.
  const auto take = [&](const RECT& button) {
    // A horizontal strip's top moves below the button and gap; a vertical strip's right edge moves
    // left of it. The next button, then the grip lines, therefore follow.
    if (horizontal) strip.top = button.bottom + kButtonGap;
    else strip.right = button.left - kButtonGap;
  };
  // GripperButtonRect works the squares out from this file's constants instead. m_gripper's leads,
  // trails and end margin must match those constants for a click to land on the drawn button.
  if (m_dwExStyle & QVT_BARSTYLE_CLOSE_BUTTON) take(DrawCloseButtonAt(dc, strip, horizontal));
  if (m_dwExStyle & QVT_BARSTYLE_EXPAND_BUTTON) take(DrawExpandButtonAt(dc, strip, horizontal));
  // The grip lines run across the bar's length, so they stand upright in
  // a horizontal row and lie flat in a vertical one.
  const int lead = horizontal ? m_gripper.m_nHorzLead : m_gripper.m_nVertLead;
  const int extent = horizontal ? m_gripper.m_nHorzLine1 + m_gripper.m_nHorzGap + m_gripper.m_nHorzLine2
                                : m_gripper.m_nVertLine1 + m_gripper.m_nVertGap + m_gripper.m_nVertLine2;
  const RECT lines = horizontal ? RECT{strip.left + lead, strip.top, strip.left + lead + extent, strip.bottom}
                                : RECT{strip.left, strip.top + lead, strip.right, strip.top + lead + extent};
  // The last argument is true for a vertical row.
  ui::StylePainter::PaintGripper(dc->GetSafeHdc(), lines, !horizontal);
}

RECT QVTControlBar::GripperButtonInStrip(const RECT& strip, BOOL horizontal) const {
  // A button reaches over the lead and the trail by its overhang.
  if (horizontal) {
    // Example with a lead of 4, a trail of 6 and a strip from x=1 to x=21: left = 1+4-2 = 3 and
    // right = min(21, 17) = 17, a 14-pixel square from strip.top. The min stops the square leaving
    // the strip when the trail is under the overhang.
    const int left = std::max<int>(0, strip.left + m_gripper.m_nHorzLead - kButtonOverhang);
    const int right = std::min<int>(strip.right, strip.right - m_gripper.m_nHorzTrail + kButtonOverhang);
    return RECT{left, strip.top, right, strip.top + (right - left)};
  }
  const int top = std::max<int>(0, strip.top + m_gripper.m_nVertLead - kButtonOverhang);
  const int bottom = std::min<int>(strip.bottom, strip.bottom - m_gripper.m_nVertTrail + kButtonOverhang);
  // The vertical square sits flush with the strip's right edge, with a side of bottom minus top.
  return RECT{strip.right - (bottom - top), top, strip.right, bottom};
}

RECT QVTControlBar::DrawCloseButtonAt(CDC* dc, const RECT& strip, BOOL horizontal) {
  // Kept so that the close-button drawing functions can paint it again without the strip.
  m_rectCloseButton = GripperButtonInStrip(strip, horizontal);
  if (m_bClosePressed) DrawCloseButtonPressed(dc);
  else DrawCloseButton(dc);
  return m_rectCloseButton;
}

void QVTControlBar::DrawCloseButtonPressed(CDC* dc) {
  dc->DrawFrameControl(&m_rectCloseButton, ui::DFC_CAPTION, ui::DFCS_CAPTIONCLOSE | ui::DFCS_PUSHED);
}

void QVTControlBar::DrawCloseButton(CDC* dc) {
  dc->DrawFrameControl(&m_rectCloseButton, ui::DFC_CAPTION, ui::DFCS_CAPTIONCLOSE);
}

RECT QVTControlBar::DrawExpandButtonAt(CDC* dc, const RECT& strip, BOOL horizontal) {
  m_rectExpandButton = GripperButtonInStrip(strip, horizontal);
  UpdateExpandState(horizontal);
  // The state is refreshed on every paint. A disabled button never draws pushed, even if a press
  // flag is still set.
  if (m_bExpandEnabled && m_bExpandPressed) DrawExpandButtonPressed(dc);
  else DrawExpandButton(dc);
  return m_rectExpandButton;
}

namespace {

// The expand button's arrow: away from the row's start to expand, back
// toward it to contract.
UINT ExpandArrow(BOOL horizontal, BOOL not_expanded) {
  return horizontal ? (not_expanded ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT)
                    : (not_expanded ? DFCS_SCROLLDOWN : DFCS_SCROLLUP);
}

// The button's face reaches one pixel further to the top and left.
RECT ExpandFace(const RECT& button) { return RECT{button.left - 1, button.top - 1, button.right, button.bottom}; }

}  // namespace

void QVTControlBar::DrawExpandButtonPressed(CDC* dc) {
  RECT face = ExpandFace(m_rectExpandButton);
  dc->DrawFrameControl(&face, DFC_SCROLL, ExpandArrow(m_bHorizontal, m_bNotExpanded) | DFCS_PUSHED);
}

void QVTControlBar::DrawExpandButton(CDC* dc) {
  RECT face = ExpandFace(m_rectExpandButton);
  // A disabled button draws inactive, with the same arrow it would show when enabled.
  dc->DrawFrameControl(&face, DFC_SCROLL,
                       ExpandArrow(m_bHorizontal, m_bNotExpanded) | (m_bExpandEnabled ? 0 : DFCS_INACTIVE));
}

ui::COLORREF QVTControlBar::BorderLineColor() const {
  // A bar among toolbars is set off by dark lines; in a row of sizable bars
  // the splitters do that and the lines melt into the face.
  return ui::GetSysColor((m_dwExStyle & QVT_BARSTYLE_DARK_BORDERS) ? ui::COLOR_BTNSHADOW : ui::COLOR_BTNFACE);
}

void QVTControlBar::DrawBorders(CDC* dc, RECT& rect) {
  if (!(m_dwExStyle & QVT_BARSTYLE_OWN_BORDERS)) {
    // Without own borders no gripper is drawn, only the border lines in the chosen colour.
    DrawBorderLines(dc, rect, BorderLineColor());
    return;
  }
  // The gripper is placed from the whole rectangle, as the hit test places
  // its buttons; the lines then take their pixel off each bordered side.
  const RECT whole = rect;
  DrawBorderLines(dc, rect, BorderLineColor(), false);
  if (m_dwExStyle & QVT_BARSTYLE_GRIPPER) DrawGripper(dc, whole);
}

void QVTControlBar::DoPaint(CDC* dc) {
  RECT client;
  // Only the borders and gripper are painted here; child windows paint themselves.
  GetClientRect(&client);
  DrawBorders(dc, client);
}

void QVTControlBar::OnLButtonDown(UINT flags, POINT point) {
  const GripperButton button = GripperButtonAt(point);
  if (button == GripperButton::kClose) {
    // A refused close swallows the click: no press, no capture, and the click does not start a
    // drag either.
    if (QueryCanClose()) {
      m_bClosePressed = TRUE;
      Invalidate(FALSE);
      // Capturing the mouse makes the release reach OnLButtonUp even off the bar, which clears the
      // flag and repaints.
      ui::SetCapture(m_hWnd);
    }
    return;
  }
  if (button == GripperButton::kExpand) {
    // Refreshed because the row may have changed since the last paint. A disabled button also
    // swallows the click.
    UpdateExpandState();
    if (m_bExpandEnabled && QueryCanExpand()) {
      m_bExpandPressed = TRUE;
      Invalidate(FALSE);
      ui::SetCapture(m_hWnd);
    }
    return;
  }
  // A press flag left from an earlier press is cleared so the button stops drawing pushed.
  if (m_bClosePressed || m_bExpandPressed) {
    m_bClosePressed = m_bExpandPressed = FALSE;
    Invalidate(FALSE);
  }
  const CFrameWnd* frame = GetParentFrame();
  // A docked bar, or one floating in the standard mini dock frame, gets the base handling. A bar
  // floating in any other frame gets only default window processing.
  if (!IsFloating() || (frame && frame->IsKindOf(RUNTIME_CLASS(afx::CMiniDockFrameWnd)))) {
    CControlBar::OnLButtonDown(flags, point);
    return;
  }
  Default();
}

void QVTControlBar::OnLButtonUp(UINT, POINT point) {
  // Capture is released first, whatever the outcome below.
  if (ui::GetCapture() == m_hWnd) ui::ReleaseCapture();
  if (m_bClosePressed) {
    m_bClosePressed = FALSE;
    Invalidate(FALSE);
    // Only a release over the button hides the bar.
    if (GripperButtonAt(point) == GripperButton::kClose) SendMessage(ui::WM_COMMAND, ID_QVT_HIDE_BAR, 0);
    return;
  }
  if (m_bExpandPressed) {
    m_bExpandPressed = FALSE;
    Invalidate(FALSE);
    if (GripperButtonAt(point) == GripperButton::kExpand) {
      // m_bNotExpanded, as refreshed at the press, chooses between expanding and contracting.
      // Outside a framework dock bar the release does nothing more.
      if (auto* dock_bar = dynamic_cast<QVTDockBar*>(m_pDockBar))
        dock_bar->ExpandBar(this, m_bNotExpanded ? QVTRowProportions::kExpand : QVTRowProportions::kContract);
    }
    return;
  }
  Default();
}

ui::INT_PTR QVTControlBar::OnToolHitTest(POINT client) const {
  const ui::INT_PTR own = CControlBar::OnToolHitTest(client);
  // The base class's tools take precedence, and gripper tools exist only with CBRS_TOOLTIPS.
  if (own != -1 || !(m_dwStyle & CBRS_TOOLTIPS)) return own;
  switch (GripperButtonAt(client)) {
    case GripperButton::kClose: return kCloseButtonTool;
    case GripperButton::kExpand: return kExpandButtonTool;
    case GripperButton::kNone: break;
  }
  return -1;
}

std::string QVTControlBar::GripperToolTipText(UINT tool) {
  if (tool == kCloseButtonTool) return StringOr(IDS_QVT_CLOSE_TIP, "Hide docked window");
  if (tool != kExpandButtonTool) return {};
  // Refreshed so the tip names the action the arrow shows now.
  UpdateExpandState();
  return m_bNotExpanded ? StringOr(IDS_QVT_EXPAND_TIP, "Expand docked window")
                        : StringOr(IDS_QVT_CONTRACT_TIP, "Contract docked window");
}

void QVTControlBar::OnMouseMove(UINT flags, POINT point) {
  UpdateGripperToolTip(flags, point);
  CControlBar::OnMouseMove(flags, point);
}

void QVTControlBar::UpdateGripperToolTip(UINT flags, POINT point) {
  // No tip while a button is held: the press owns the mouse.
  const ui::INT_PTR hit = ui::GetCapture() ? -1 : OnToolHitTest(point);
  const UINT tool = hit == kCloseButtonTool || hit == kExpandButtonTool ? static_cast<UINT>(hit) : 0;
  // When the tip already follows this tool, including 0 for none, nothing is rebuilt while the
  // mouse moves within a button.
  if (m_gripperTip.Tracks(tool)) return;
  const RECT rect = tool == kCloseButtonTool ? CloseButtonRect() : ExpandButtonRect();
  m_gripperTip.Track(*this, tool, tool ? GripperToolTipText(tool) : std::string(), rect, flags, point);
}

void QVTControlBar::OnDestroy() {
  // The tip goes before the bar's window does.
  m_gripperTip.Destroy();
  CControlBar::OnDestroy();
}

void QVTControlBar::OnLButtonDblClk(UINT flags, POINT point) {
  // A double click on a gripper button stops here, so only the press and release handlers act on
  // it.
  if (GripperButtonAt(point) != GripperButton::kNone) return;
  CControlBar::OnLButtonDblClk(flags, point);
}

void QVTControlBar::OnSize(UINT kind, int cx, int cy) {
  // Minimized or zero sizes are skipped, so children are never scaled down to nothing.
  if (kind == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  if ((m_dwExStyle & QVT_BARSTYLE_CHILD_LAYOUT) && !m_childLayout.empty()) ApplyChildLayout();
  if (m_dwExStyle & QVT_BARSTYLE_FILL_CHILD) {
    // Only the first child window fills the inside rectangle; any others stay where they are.
    if (const HWND child = ui::GetWindow(m_hWnd, GW_CHILD)) {
      RECT inside;
      GetInsideRect(inside);
      ui::MoveWindow(child, inside.left, inside.top, inside.right - inside.left, inside.bottom - inside.top, TRUE);
    }
  }
}

LRESULT QVTControlBar::OnEraseBackground(ui::WPARAM wParam, ui::LPARAM lParam) {
  // Without inner margins the base erase runs unchanged.
  if (!(m_dwExStyle & QVT_BARSTYLE_INNER_MARGINS)) return CControlBar::OnEraseBackground(wParam, lParam);
  const HDC dc = reinterpret_cast<HDC>(wParam);
  RECT clip, inside;
  ui::GetClipBox(dc, &clip);
  GetInsideRect(inside);
  const COLORREF face = ui::GetSysColor(ui::COLOR_BTNFACE);
  // Above, below, then left and right of the inside between those two.
  ui::StylePainter::FillSolid(dc, RECT{clip.left, clip.top, clip.right, inside.top}, face);
  ui::StylePainter::FillSolid(dc, RECT{clip.left, inside.bottom, clip.right, clip.bottom}, face);
  ui::StylePainter::FillSolid(dc, RECT{clip.left, inside.top, inside.left, inside.bottom}, face);
  ui::StylePainter::FillSolid(dc, RECT{inside.right, inside.top, clip.right, inside.bottom}, face);
  // After the margin bands are filled, the message's default processing runs and its result is
  // answered.
  return Default();
}

LRESULT QVTControlBar::OnContextMenuMessage(ui::WPARAM wParam, ui::LPARAM lParam) {
  // The signed unpacking keeps negative screen coordinates and the keyboard's (-1, -1) intact.
  OnContextMenu(afx::CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),
                POINT{ui::GET_X_LPARAM(lParam), ui::GET_Y_LPARAM(lParam)});
  return 0;
}

void QVTControlBar::OnContextMenu(afx::CWnd* wnd, POINT screen) {
  // Without the context-menu style the message gets default processing and no menu is built.
  if (!(m_dwExStyle & QVT_BARSTYLE_CONTEXTMENU)) {
    Default();
    return;
  }
  const HMENU menu = ui::CreatePopupMenu();
  const std::string allow = StringOr(ID_QVT_ALLOW_DOCKING, "Allow Docking");
  const std::string hide = StringOr(ID_QVT_HIDE_BAR, "Hide");
  // The item is checked while any docking side is allowed, so choosing it toggles the current
  // state.
  ui::AppendMenu(menu, ui::MF_STRING | ((m_dwDockStyle & afx::CBRS_ALIGN_ANY) ? ui::MF_CHECKED : 0),
                 ID_QVT_ALLOW_DOCKING, allow.c_str());
  ui::AppendMenu(menu, ui::MF_STRING, ID_QVT_HIDE_BAR, hide.c_str());
  // The derived bar adds its items first. The frame's message is sent synchronously, so its items
  // are in the menu before tracking.
  OnExtendContextMenu(menu);
  if (m_pDockSite && m_pDockSite->m_hWnd)
    m_pDockSite->SendMessage(WM_QVT_EXTEND_BAR_MENU, reinterpret_cast<ui::WPARAM>(this),
                             reinterpret_cast<ui::LPARAM>(menu));
  if (screen.x == -1 && screen.y == -1) {
    // From the keyboard: a quarter into the window, near its top.
    const HWND at = wnd && wnd->m_hWnd ? wnd->m_hWnd : m_hWnd;
    RECT client;
    ui::GetClientRect(at, &client);
    // Example: a client area 400 wide gives (100, 10) in client coordinates, which is then
    // converted to screen coordinates.
    screen = POINT{client.right / 4, 10};
    ui::ClientToScreen(at, &screen);
  }
  const UINT command = TrackMenu(menu, screen, this);
  // The menu is destroyed before the command is dispatched. The command is sent to the bar itself,
  // so its message map handles Allow Docking and Hide.
  ui::DestroyMenu(menu);
  if (command) SendMessage(ui::WM_COMMAND, command, 0);
}

void QVTControlBar::OnAllowDocking() {
  if (m_dwDockStyle & afx::CBRS_ALIGN_ANY) {
    // The allowed sides are remembered before they are cleared, and a docked bar is moved out
    // through its dock context first. Example: left and right allowed are stored, then cleared;
    // the next call ORs them back.
    m_dwRememberedDockStyle = m_dwDockStyle & afx::CBRS_ALIGN_ANY;
    if (!IsFloating() && m_pDockContext) m_pDockContext->ToggleDocking();
    EnableDocking(m_dwDockStyle & ~afx::CBRS_ALIGN_ANY);
  } else {
    // With nothing remembered, the bar stays undockable.
    EnableDocking(m_dwDockStyle | m_dwRememberedDockStyle);
  }
}

void QVTControlBar::OnHideBar() {
  if (!m_pDockSite) return;
  m_pDockSite->ShowControlBar(this, FALSE, FALSE);
  // The focus goes where the user works: in a frame for many documents,
  // the active document's frame.
  afx::CFrameWnd* active = m_pDockSite;
  if (auto* mdi = dynamic_cast<afx::CMDIFrameWnd*>(m_pDockSite)) active = mdi->GetActiveFrame();
  // A framework MDI frame with an active document frame gives that frame the focus, over anything
  // chosen before.
  if (auto* mdi = dynamic_cast<QVTMDIFrameWnd*>(m_pDockSite))
    if (afx::CMDIChildWnd* document = mdi->MDIGetActive()) active = document;
  active->SetFocus();
}

void QVTControlBar::OnFloatInMainWindow() {
  // A framework dock context switches itself. Otherwise the command goes to the dock site, with
  // the bar's window handle in lParam.
  if (auto* context = dynamic_cast<QVTDockContext*>(m_pDockContext)) {
    context->ToggleMDIFloat();
    return;
  }
  if (m_pDockSite && m_pDockSite->m_hWnd)
    m_pDockSite->SendMessage(ui::WM_COMMAND, ID_QVT_FLOAT_IN_MAIN_WINDOW, reinterpret_cast<ui::LPARAM>(m_hWnd));
}

}  // namespace docking
