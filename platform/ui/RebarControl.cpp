// The rebar control: bands in rows (RBBS_BREAK starts a new one), each band
// a gripper, its text and its child window, which the rebar makes its own
// child and places in the band at the child's minimum breadth. The last band
// of a row takes what the row has left. With CCS_VERT the rows are columns:
// everything below is worked out along the rebar and across its rows, and
// only turned into x and y at the end. Unless CCS_NORESIZE leaves it to its
// parent, the rebar keeps its parent's width along the top (or bottom), or
// its height down the left (or right), at the breadth of its rows.
//
// A band is dragged by its header: along its row it moves the edge it
// shares with the band before it; out of its row it joins the row under the
// mouse, or a new row beyond the first or the last. RBS_FIXEDORDER keeps
// the bands' order, so a band can only start a row or join the one before.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ui/ControlMessages.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/StylePainter.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/internal/ControlPaint.h"
#include "platform/ui/internal/StandardClasses.h"
#include "platform/ui/internal/WindowAccess.h"

namespace ui::internal {

namespace {

constexpr int kGripperWidth = 8;
constexpr int kTextGap = 4;
// Space on either side of a band's child across the row, and the etched
// line between rows.
constexpr int kBandPadding = 2;
constexpr int kRowBorder = 2;

// Positions along the rebar's length and across its rows: x and y, or y and
// x for a vertical rebar.
struct Axes {
  bool vertical = false;
  int Along(POINT p) const { return vertical ? p.y : p.x; }
  int Across(POINT p) const { return vertical ? p.x : p.y; }
  int AlongStart(const RECT& r) const { return vertical ? r.top : r.left; }
  int AlongEnd(const RECT& r) const { return vertical ? r.bottom : r.right; }
  int AcrossStart(const RECT& r) const { return vertical ? r.left : r.top; }
  int AcrossEnd(const RECT& r) const { return vertical ? r.right : r.bottom; }
  RECT Rect(int along_start, int across_start, int along_end, int across_end) const {
    return vertical ? RECT{across_start, along_start, across_end, along_end}
                    : RECT{along_start, across_start, along_end, across_end};
  }
};

Axes AxesOf(HWND hwnd) { return Axes{(StyleOf(hwnd) & CCS_VERT) != 0}; }

struct Band {
  REBARBANDINFO info;  // lpText unused: the text is kept below
  std::string text;
  RECT rect{};
  RECT child_rect{};  // where the child was last placed
  int header = 0;
};

// A band being dragged by its header.
struct Drag {
  int band = -1;
  int grab = 0;  // the mouse's distance along from the band's start
  bool changed = false;
};

struct RebarData : ControlData {
  std::vector<Band> bands;
  HWND notify = nullptr;
  int height = 0;  // the breadth of all rows
  Drag drag;
};

bool IsShown(const Band& band) { return !(band.info.fStyle & RBBS_HIDDEN); }

bool HasGripper(const RebarData& data, const Band& band) {
  if (band.info.fStyle & RBBS_NOGRIPPER) return false;
  return (band.info.fStyle & RBBS_GRIPPERALWAYS) || data.bands.size() > 1;
}

SIZE TextExtent(HWND hwnd, const std::string& text) {
  SIZE size{0, 0};
  if (text.empty()) return size;
  const HDC dc = GetDC(hwnd);
  const HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return size;
}

// The gripper and text ahead of the child, measured along the rebar; down a
// vertical rebar the text sits as one line under the gripper.
int HeaderLength(HWND hwnd, const RebarData& data, const Band& band) {
  if (band.info.fMask & RBBIM_HEADERSIZE) return static_cast<int>(band.info.cxHeader);
  const int grip = HasGripper(data, band) ? kGripperWidth : 0;
  const SIZE text_size = TextExtent(hwnd, band.text);
  const int text = AxesOf(hwnd).vertical ? text_size.cy : text_size.cx;
  return grip + (text ? text + kTextGap : 0) + ((grip || text) ? kTextGap / 2 : 0);
}

int MinimumLength(const Band& band) { return band.header + static_cast<int>(band.info.cxMinChild); }

int BandLength(const Band& band) { return std::max(MinimumLength(band), static_cast<int>(band.info.cx)); }

bool CanDrag(const RebarData& data, const Band& band) {
  return IsShown(band) && HasGripper(data, band) && !(band.info.fStyle & RBBS_FIXEDSIZE);
}

// The shown bands by row, as indices into `bands`.
std::vector<std::vector<std::size_t>> Rows(const RebarData& data) {
  std::vector<std::vector<std::size_t>> rows;
  for (std::size_t i = 0; i < data.bands.size(); ++i) {
    const Band& band = data.bands[i];
    if (!IsShown(band)) continue;
    if (rows.empty() || (band.info.fStyle & RBBS_BREAK)) rows.emplace_back();
    rows.back().push_back(i);
  }
  return rows;
}

// Where the rebar's notifications and its children's go: the window
// RB_SETPARENT named, else the parent.
HWND NotifyTarget(HWND hwnd, const RebarData& data) { return data.notify ? data.notify : ParentOf(hwnd); }

LRESULT SendNotify(HWND hwnd, const RebarData& data, NMHDR& header, UINT code) {
  return SendNotifyRecord(hwnd, NotifyTarget(hwnd, data), header, code);
}

// What a notification says of band `index`.
NMREBAR BandRecord(const RebarData& data, std::size_t index) {
  NMREBAR record;
  record.dwMask = RBNM_ID | RBNM_STYLE | RBNM_LPARAM;
  record.uBand = static_cast<UINT>(index);
  record.fStyle = data.bands[index].info.fStyle;
  record.wID = data.bands[index].info.wID;
  record.lParam = data.bands[index].info.lParam;
  return record;
}

LRESULT NotifyBand(HWND hwnd, const RebarData& data, UINT code, std::size_t index) {
  NMREBAR record = BandRecord(data, index);
  return SendNotify(hwnd, data, record.hdr, code);
}

// Puts a band's child where the band leaves room for it, telling the
// parent first (RBN_CHILDSIZE) whenever that place changes.
void PlaceChild(HWND hwnd, RebarData& data, std::size_t index, const Axes& axes) {
  Band& band = data.bands[index];
  const HWND child = band.info.hwndChild;
  if (!child || !IsWindow(child)) return;
  if (!IsShown(band)) {
    ShowWindow(child, SW_HIDE);
    return;
  }
  const int edge = (band.info.fStyle & RBBS_CHILDEDGE) ? kBandPadding : 0;
  const int breadth = static_cast<int>(band.info.cyMinChild);
  const int across = axes.AcrossStart(band.rect) + (axes.AcrossEnd(band.rect) - axes.AcrossStart(band.rect) - breadth) / 2;
  const int along = axes.AlongStart(band.rect) + band.header + edge;
  const int length = std::max(axes.AlongEnd(band.rect) - along - edge, 0);
  RECT place = axes.Rect(along, across, along + length, across + breadth);
  if (!EqualRect(&place, &band.child_rect)) {
    NMREBARCHILDSIZE record;
    record.uBand = static_cast<UINT>(index);
    record.wID = band.info.wID;
    record.rcChild = place;
    record.rcBand = band.rect;
    SendNotify(hwnd, data, record.hdr, RBN_CHILDSIZE);
    if (index >= data.bands.size() || data.bands[index].info.hwndChild != child || !IsWindow(child)) return;
    place = record.rcChild;
  }
  data.bands[index].child_rect = place;
  SetWindowPos(child, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// Places the bands in rows and their children in the bands; returns the
// breadth of the rows.
int Layout(HWND hwnd, RebarData& data) {
  const Axes axes = AxesOf(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  const int length = std::max(axes.AlongEnd(client) - axes.AlongStart(client), 0);
  for (Band& band : data.bands)
    if (IsShown(band)) band.header = HeaderLength(hwnd, data, band);
  const auto rows = Rows(data);
  int across = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r > 0) across += kRowBorder;
    int breadth = 0;
    for (const std::size_t i : rows[r]) breadth = std::max(breadth, static_cast<int>(data.bands[i].info.cyMinChild));
    breadth += 2 * kBandPadding;
    int along = 0;
    for (std::size_t k = 0; k < rows[r].size(); ++k) {
      Band& band = data.bands[rows[r][k]];
      const bool last = k + 1 == rows[r].size();
      const int end = last ? std::max(length, along + BandLength(band)) : along + BandLength(band);
      band.rect = axes.Rect(along, across, end, across + breadth);
      along = end;
    }
    across += breadth;
  }
  // A parent told of a child's move may change the bands; count afresh.
  for (std::size_t i = 0; i < data.bands.size(); ++i) PlaceChild(hwnd, data, i, axes);
  return across;
}

// Lays the bands out again and tells the parent when the rows' breadth
// changed (RBN_HEIGHTCHANGE).
void LayOutBands(HWND hwnd, RebarData& data) {
  const int old_height = data.height;
  data.height = Layout(hwnd, data);
  if (data.height != old_height) {
    NMHDR header;
    SendNotify(hwnd, data, header, RBN_HEIGHTCHANGE);
  }
}

// Keeps the rebar along its parent's edge, as long as the parent is, at the
// breadth of its rows.
void AlignToParent(HWND hwnd, const RebarData& data) {
  const DWORD style = StyleOf(hwnd);
  if (style & CCS_NORESIZE) return;
  const Axes axes = AxesOf(hwnd);
  const HWND parent = ParentOf(hwnd);
  RECT mine;
  GetWindowRect(hwnd, &mine);
  RECT client{0, 0, axes.vertical ? data.height : mine.right - mine.left,
              axes.vertical ? mine.bottom - mine.top : data.height};
  if (parent) GetClientRect(parent, &client);
  const bool far_edge = (style & CCS_BOTTOM) == CCS_BOTTOM;
  const int length = axes.AlongEnd(client);
  const int across = far_edge ? std::max(axes.AcrossEnd(client) - data.height, 0) : 0;
  const RECT want = axes.Rect(0, across, length, across + data.height);
  const bool keep_place = (style & CCS_NOPARENTALIGN) || !parent;
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (keep_place ? SWP_NOMOVE : 0);
  if (want.right - want.left == mine.right - mine.left && want.bottom - want.top == mine.bottom - mine.top)
    flags |= SWP_NOSIZE;
  if ((flags & SWP_NOSIZE) && (flags & SWP_NOMOVE)) return;
  SetWindowPos(hwnd, nullptr, want.left, want.top, want.right - want.left, want.bottom - want.top, flags);
}

void Relayout(HWND hwnd, RebarData& data) {
  LayOutBands(hwnd, data);
  AlignToParent(hwnd, data);
  InvalidateRect(hwnd, nullptr, FALSE);
}

void PaintBand(HDC hdc, const RebarData& data, const Band& band, const Axes& axes, bool borders) {
  const RECT& rect = band.rect;
  const int start = axes.AlongStart(rect);
  if (borders && start > 0) {
    const RECT line = axes.Rect(start, axes.AcrossStart(rect), start + 2, axes.AcrossEnd(rect));
    StylePainter::PaintEdge(hdc, line, EDGE_ETCHED, axes.vertical ? BF_TOP : BF_LEFT);
  }
  int along = start;
  if (HasGripper(data, band)) {
    const RECT grip = axes.Rect(along + 2, axes.AcrossStart(rect) + kBandPadding, along + kGripperWidth,
                                axes.AcrossEnd(rect) - kBandPadding);
    StylePainter::PaintGripper(hdc, grip, axes.vertical);
    along += kGripperWidth;
  }
  if (!band.text.empty()) {
    const RECT text = axes.Rect(along + kTextGap / 2, axes.AcrossStart(rect), start + band.header, axes.AcrossEnd(rect));
    const UINT flags = DT_SINGLELINE | DT_NOPREFIX | (axes.vertical ? DT_CENTER | DT_TOP : DT_LEFT | DT_VCENTER);
    StylePainter::PaintLabel(hdc, text, band.text, flags, true);
  }
}

void Paint(HWND hwnd, const RebarData& data) {
  ControlPaintScope scope(hwnd);
  if (!scope.dc()) return;
  const HDC hdc = scope.dc();
  const Axes axes = AxesOf(hwnd);
  StylePainter::FillSolid(hdc, scope.client(), GetSysColor(COLOR_3DFACE));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  const bool borders = (StyleOf(hwnd) & RBS_BANDBORDERS) != 0;
  const int length = axes.AlongEnd(scope.client());
  for (const Band& band : data.bands) {
    if (!IsShown(band)) continue;
    PaintBand(hdc, data, band, axes, borders);
    const int across = axes.AcrossStart(band.rect);
    if (borders && across > 0) {
      const RECT line = axes.Rect(0, across - kRowBorder, length, across);
      StylePainter::PaintEdge(hdc, line, EDGE_ETCHED, axes.vertical ? BF_LEFT : BF_TOP);
    }
  }
}

// Takes the members `info` names; a new child becomes the rebar's.
void ApplyInfo(HWND hwnd, Band& band, const REBARBANDINFO& info) {
  const UINT mask = info.fMask;
  if (mask & RBBIM_STYLE) band.info.fStyle = info.fStyle;
  if (mask & RBBIM_COLORS) {
    band.info.clrFore = info.clrFore;
    band.info.clrBack = info.clrBack;
  }
  if (mask & RBBIM_TEXT) band.text = info.lpText ? info.lpText : "";
  if (mask & RBBIM_IMAGE) band.info.iImage = info.iImage;
  if (mask & RBBIM_CHILD) {
    if (band.info.hwndChild && band.info.hwndChild != info.hwndChild && IsWindow(band.info.hwndChild))
      ShowWindow(band.info.hwndChild, SW_HIDE);
    if (band.info.hwndChild != info.hwndChild) band.child_rect = RECT{};
    band.info.hwndChild = info.hwndChild;
    if (info.hwndChild && IsWindow(info.hwndChild) && GetParent(info.hwndChild) != hwnd)
      SetParent(info.hwndChild, hwnd);
  }
  if (mask & RBBIM_CHILDSIZE) {
    band.info.cxMinChild = info.cxMinChild;
    band.info.cyMinChild = info.cyMinChild;
    band.info.cyChild = info.cyChild;
    band.info.cyMaxChild = info.cyMaxChild;
    band.info.cyIntegral = info.cyIntegral;
  }
  if (mask & RBBIM_SIZE) band.info.cx = info.cx;
  if (mask & RBBIM_BACKGROUND) band.info.hbmBack = info.hbmBack;
  if (mask & RBBIM_ID) band.info.wID = info.wID;
  if (mask & RBBIM_IDEALSIZE) band.info.cxIdeal = info.cxIdeal;
  if (mask & RBBIM_LPARAM) band.info.lParam = info.lParam;
  if (mask & RBBIM_HEADERSIZE) band.info.cxHeader = info.cxHeader;
  band.info.fMask |= mask & RBBIM_HEADERSIZE;
}

// Fills the members `out` asks for.
void ReadInfo(const Band& band, const Axes& axes, REBARBANDINFO& out) {
  const UINT mask = out.fMask;
  if (mask & RBBIM_STYLE) out.fStyle = band.info.fStyle;
  if (mask & RBBIM_COLORS) {
    out.clrFore = band.info.clrFore;
    out.clrBack = band.info.clrBack;
  }
  if ((mask & RBBIM_TEXT) && out.lpText && out.cch > 0) {
    const std::size_t count = std::min<std::size_t>(band.text.size(), out.cch - 1);
    std::memcpy(out.lpText, band.text.data(), count);
    out.lpText[count] = '\0';
  }
  if (mask & RBBIM_IMAGE) out.iImage = band.info.iImage;
  if (mask & RBBIM_CHILD) out.hwndChild = band.info.hwndChild;
  if (mask & RBBIM_CHILDSIZE) {
    out.cxMinChild = band.info.cxMinChild;
    out.cyMinChild = band.info.cyMinChild;
    out.cyChild = band.info.cyChild;
    out.cyMaxChild = band.info.cyMaxChild;
    out.cyIntegral = band.info.cyIntegral;
  }
  if (mask & RBBIM_SIZE) out.cx = static_cast<UINT>(axes.AlongEnd(band.rect) - axes.AlongStart(band.rect));
  if (mask & RBBIM_BACKGROUND) out.hbmBack = band.info.hbmBack;
  if (mask & RBBIM_ID) out.wID = band.info.wID;
  if (mask & RBBIM_IDEALSIZE) out.cxIdeal = band.info.cxIdeal;
  if (mask & RBBIM_LPARAM) out.lParam = band.info.lParam;
  if (mask & RBBIM_HEADERSIZE) out.cxHeader = static_cast<UINT>(band.header);
}

LRESULT InsertBand(HWND hwnd, RebarData& data, WPARAM index, LPARAM lParam) {
  const auto* info = reinterpret_cast<const REBARBANDINFO*>(lParam);
  if (!info) return FALSE;
  const std::size_t at = static_cast<INT_PTR>(index) < 0 ? data.bands.size() : std::min<std::size_t>(index, data.bands.size());
  Band band;
  band.info.fMask = 0;
  ApplyInfo(hwnd, band, *info);
  data.bands.insert(data.bands.begin() + static_cast<std::ptrdiff_t>(at), band);
  Relayout(hwnd, data);
  return TRUE;
}

// Lets go of a drag and of the mouse, without a word to the parent.
void ForgetDrag(HWND hwnd, RebarData& data) {
  if (data.drag.band < 0) return;
  data.drag = Drag{};
  if (GetCapture() == hwnd) ReleaseCapture();
}

LRESULT DeleteBand(HWND hwnd, RebarData& data, WPARAM index) {
  if (index >= data.bands.size()) return FALSE;
  NotifyBand(hwnd, data, RBN_DELETINGBAND, index);
  if (index >= data.bands.size()) return FALSE;  // the parent took it away itself
  NMREBAR gone = BandRecord(data, index);
  const HWND child = data.bands[index].info.hwndChild;
  ForgetDrag(hwnd, data);
  data.bands.erase(data.bands.begin() + static_cast<std::ptrdiff_t>(index));
  if (child && IsWindow(child)) ShowWindow(child, SW_HIDE);
  SendNotify(hwnd, data, gone.hdr, RBN_DELETEDBAND);
  Relayout(hwnd, data);
  return TRUE;
}

// --- Dragging a band by its header -----------------------------------------

// Where `band` stands: its row and its place in that row; row -1 for a
// band not shown.
struct RowPlace {
  int row = -1;
  std::size_t at = 0;
};

RowPlace PlaceOf(const std::vector<std::vector<std::size_t>>& rows, std::size_t band) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto found = std::find(rows[r].begin(), rows[r].end(), band);
    if (found != rows[r].end()) return RowPlace{static_cast<int>(r), static_cast<std::size_t>(found - rows[r].begin())};
  }
  return RowPlace{};
}

// The row under `across`: -1 before the first, rows.size() past the last.
int RowAt(const RebarData& data, const std::vector<std::vector<std::size_t>>& rows, const Axes& axes, int across) {
  if (across < 0) return -1;
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (across < axes.AcrossEnd(data.bands[rows[r].front()].rect)) return static_cast<int>(r);
  return static_cast<int>(rows.size());
}

void SetBreak(Band& band, bool on) {
  if (on) band.info.fStyle |= RBBS_BREAK;
  else band.info.fStyle &= ~RBBS_BREAK;
}

// Moves the edge between the dragged band and the one before it in its row
// to `start`, as far as both bands' minimum lengths let it go.
bool SlideWithinRow(RebarData& data, const std::vector<std::size_t>& row, std::size_t at, const Axes& axes,
                    int start) {
  if (at == 0) return false;
  Band& before = data.bands[row[at - 1]];
  Band& band = data.bands[row[at]];
  const bool last = at + 1 == row.size();
  const int low = axes.AlongStart(before.rect) + MinimumLength(before);
  const int end = axes.AlongEnd(band.rect);
  const int high = last ? std::max(end - MinimumLength(band), low) : end - MinimumLength(band);
  start = std::clamp(start, low, std::max(high, low));
  if (start == axes.AlongStart(band.rect)) return false;
  before.info.cx = static_cast<UINT>(start - axes.AlongStart(before.rect));
  band.info.cx = static_cast<UINT>(end - start);
  return true;
}

// With a fixed order a band only starts a row or rejoins the one before.
bool MoveInFixedOrder(RebarData& data, const std::vector<std::vector<std::size_t>>& rows, int from, int to,
                      std::size_t at) {
  Band& band = data.bands[rows[static_cast<std::size_t>(from)][at]];
  if (to < from && at == 0 && from > 0) {
    SetBreak(band, false);
    return true;
  }
  if (to > from && at > 0) {
    SetBreak(band, true);
    return true;
  }
  return false;
}

// Takes the dragged band out of its row and into row `to` (a new row when
// `to` is before the first or past the last), ahead of the first band whose
// middle lies past `along`.
void MoveToRow(RebarData& data, std::vector<std::vector<std::size_t>> rows, int from, int to, int along,
               const Axes& axes) {
  const std::size_t moving = static_cast<std::size_t>(data.drag.band);
  std::vector<std::size_t>& source = rows[static_cast<std::size_t>(from)];
  source.erase(std::find(source.begin(), source.end(), moving));
  if (to < 0 || to >= static_cast<int>(rows.size())) {
    rows.insert(to < 0 ? rows.begin() : rows.end(), std::vector<std::size_t>{moving});
  } else {
    std::vector<std::size_t>& target = rows[static_cast<std::size_t>(to)];
    auto place = std::find_if(target.begin(), target.end(), [&](std::size_t i) {
      const RECT& rect = data.bands[i].rect;
      return (axes.AlongStart(rect) + axes.AlongEnd(rect)) / 2 > along;
    });
    target.insert(place, moving);
  }
  // The bands in their new order: rows one after another, hidden bands
  // after the shown band they followed, the first of each row breaking.
  std::vector<Band> ordered;
  auto take_hidden_after = [&](std::size_t i) {
    for (std::size_t h = i + 1; h < data.bands.size() && !IsShown(data.bands[h]); ++h) ordered.push_back(data.bands[h]);
  };
  for (std::size_t h = 0; h < data.bands.size() && !IsShown(data.bands[h]); ++h) ordered.push_back(data.bands[h]);
  int new_index = -1;
  for (const auto& row : rows) {
    for (std::size_t k = 0; k < row.size(); ++k) {
      if (row[k] == moving) new_index = static_cast<int>(ordered.size());
      ordered.push_back(data.bands[row[k]]);
      SetBreak(ordered.back(), k == 0);
      if (row[k] == moving) ordered.back().info.cx = 0;  // it starts at its minimum in its new row
      take_hidden_after(row[k]);
    }
  }
  data.bands = std::move(ordered);
  data.drag.band = new_index;
}

// A band alone in the first row dragged before it, or in the last dragged
// past it, is where it would go already.
bool AloneAtItsEdge(const std::vector<std::vector<std::size_t>>& rows, int from, int to) {
  const int last = static_cast<int>(rows.size()) - 1;
  return rows[static_cast<std::size_t>(from)].size() == 1 && ((to < 0 && from == 0) || (to > last && from == last));
}

LRESULT OnButtonDown(HWND hwnd, RebarData& data, LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const Axes axes = AxesOf(hwnd);
  for (std::size_t i = 0; i < data.bands.size(); ++i) {
    const Band& band = data.bands[i];
    if (!CanDrag(data, band) || !PtInRect(&band.rect, point)) continue;
    const int grab = axes.Along(point) - axes.AlongStart(band.rect);
    if (grab >= band.header) return 0;  // on the child's side of the band
    if (NotifyBand(hwnd, data, RBN_BEGINDRAG, i)) return 0;
    if (i >= data.bands.size()) return 0;
    data.drag = Drag{static_cast<int>(i), grab, false};
    SetCapture(hwnd);
    return 0;
  }
  return 0;
}

LRESULT OnMouseMove(HWND hwnd, RebarData& data, LPARAM lParam) {
  if (data.drag.band < 0) return 0;
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const Axes axes = AxesOf(hwnd);
  const auto rows = Rows(data);
  const auto [from, at] = PlaceOf(rows, static_cast<std::size_t>(data.drag.band));
  if (from < 0) return 0;
  const auto& row = rows[static_cast<std::size_t>(from)];
  const int to = RowAt(data, rows, axes, axes.Across(point));
  const int start = axes.Along(point) - data.drag.grab;
  bool moved = false;
  if (to == from) moved = SlideWithinRow(data, row, at, axes, start);
  else if (StyleOf(hwnd) & RBS_FIXEDORDER) moved = MoveInFixedOrder(data, rows, from, to, at);
  else if (!AloneAtItsEdge(rows, from, to)) {
    MoveToRow(data, rows, from, to, axes.Along(point), axes);
    moved = true;
  }
  if (!moved) return 0;
  data.drag.changed = true;
  Relayout(hwnd, data);
  return 0;
}

// Ends the drag: the parent hears RBN_ENDDRAG, then RBN_LAYOUTCHANGED when
// the drag moved or sized a band.
void EndDrag(HWND hwnd, RebarData& data) {
  if (data.drag.band < 0) return;
  const Drag drag = data.drag;
  ForgetDrag(hwnd, data);
  if (static_cast<std::size_t>(drag.band) < data.bands.size())
    NotifyBand(hwnd, data, RBN_ENDDRAG, static_cast<std::size_t>(drag.band));
  if (drag.changed) {
    NMHDR header;
    SendNotify(hwnd, data, header, RBN_LAYOUTCHANGED);
  }
}

int RowCount(const RebarData& data) { return static_cast<int>(Rows(data).size()); }

}  // namespace

LRESULT RebarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto state = ControlState<RebarData>(hwnd);
  if (!state) return 0;
  RebarData& data = *state;
  switch (message) {
    case WM_CREATE: Relayout(hwnd, data); return 0;
    case WM_SIZE: LayOutBands(hwnd, data); return 0;
    case WM_PAINT: Paint(hwnd, data); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnButtonDown(hwnd, data, lParam);
    case WM_MOUSEMOVE: return OnMouseMove(hwnd, data, lParam);
    case WM_LBUTTONUP: EndDrag(hwnd, data); return 0;
    case WM_CANCELMODE: EndDrag(hwnd, data); return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != hwnd) EndDrag(hwnd, data);
      return 0;
    case RB_INSERTBAND: return InsertBand(hwnd, data, wParam, lParam);
    case RB_DELETEBAND: return DeleteBand(hwnd, data, wParam);
    case RB_GETBANDCOUNT: return static_cast<LRESULT>(data.bands.size());
    case RB_GETROWCOUNT: return RowCount(data);
    case RB_GETBARHEIGHT: return data.height;
    case RB_GETBANDINFO: {
      auto* out = reinterpret_cast<REBARBANDINFO*>(lParam);
      if (!out || wParam >= data.bands.size()) return FALSE;
      ReadInfo(data.bands[wParam], AxesOf(hwnd), *out);
      return TRUE;
    }
    case RB_SETBANDINFO: {
      const auto* info = reinterpret_cast<const REBARBANDINFO*>(lParam);
      if (!info || wParam >= data.bands.size()) return FALSE;
      ApplyInfo(hwnd, data.bands[wParam], *info);
      Relayout(hwnd, data);
      return TRUE;
    }
    case RB_GETRECT: {
      RECT* out = reinterpret_cast<RECT*>(lParam);
      if (!out || wParam >= data.bands.size()) return FALSE;
      *out = data.bands[wParam].rect;
      return TRUE;
    }
    case RB_GETROWHEIGHT: {
      if (wParam >= data.bands.size()) return 0;
      const Axes axes = AxesOf(hwnd);
      return axes.AcrossEnd(data.bands[wParam].rect) - axes.AcrossStart(data.bands[wParam].rect);
    }
    case RB_SETPARENT: {
      const HWND old = NotifyTarget(hwnd, data);
      data.notify = reinterpret_cast<HWND>(wParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_COMMAND:
    case WM_NOTIFY: {
      // What the bands' children say goes on to the rebar's parent.
      const HWND target = NotifyTarget(hwnd, data);
      return target ? SendMessage(target, message, wParam, lParam) : 0;
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ui::internal
