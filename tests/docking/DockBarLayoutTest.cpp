// The framework's dock bars laying out their rows in an 800 x 600 docking
// frame: a bar docked without a place starts its row whatever place its
// window had before, and a layout repaints only what it changed.
#include <cairo.h>

#include <cstdint>
#include <string>

#include "platform/ui/HeadlessHost.h"
#include "tests/docking/DockingFrameFixture.h"

namespace docking::test {
namespace {

using namespace ui;
using namespace afx;

class DockBarLayoutTest : public DockingFrameFixture {
 protected:
  // The bar's left edge in its dock bar.
  static int LeftInDockBar(const CControlBar* bar) {
    return ScreenRect(bar).left - ScreenRect(bar->m_pDockBar).left;
  }
  static bool HasUpdate(const CWnd* wnd) { return GetUpdateRect(wnd->m_hWnd, nullptr, FALSE) != FALSE; }
};

// A toolbar keeps a place along its row that the user gave it; a bar
// docked without a place, or docked again by the frame without one, has
// none, and starts its row.
TEST_F(DockBarLayoutTest, ABarDockedWithoutAPlaceStartsItsRow) {
  const struct {
    const char* name;
    bool again;  // docked again (as a saved layout does) rather than docked
  } cases[] = {{"Docked", false}, {"DockedAgain", true}};
  const int row_start = LeftInDockBar(tools);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Along the bottom, well to the right where it is put.
    const RECT bottom = ScreenRect(DockBar(AFX_IDW_DOCKBAR_BOTTOM));
    const RECT far_right{bottom.left + 400, bottom.top, bottom.left + 600, bottom.top + 28};
    frame->DockControlBar(tools, AFX_IDW_DOCKBAR_BOTTOM, &far_right);
    frame->RecalcLayout();
    ASSERT_GE(LeftInDockBar(tools), 390) << "the bottom row keeps the place it was given";
    if (c.again) frame->ReDockControlBar(tools, DockBar(AFX_IDW_DOCKBAR_TOP), nullptr);
    else frame->DockControlBar(tools, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    ASSERT_EQ(tools->m_pDockBar, DockBar(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(LeftInDockBar(tools), row_start);
  }
}

// A layout that moves and sizes nothing leaves the dock bars as painted;
// one that resizes a bar repaints its dock bar (its splitters and edges)
// and the bar.
TEST_F(DockBarLayoutTest, ALayoutRepaintsOnlyWhatItChanged) {
  Pump();
  QVTDockBar* bottom = DockBar(AFX_IDW_DOCKBAR_BOTTOM);
  QVTDockBar* right = DockBar(AFX_IDW_DOCKBAR_RIGHT);
  ASSERT_FALSE(HasUpdate(bottom));
  frame->RecalcLayout();
  EXPECT_FALSE(HasUpdate(bottom));
  EXPECT_FALSE(HasUpdate(right));
  EXPECT_FALSE(HasUpdate(output));

  // A wider frame: the bottom row's bar grows, and it and its dock bar
  // repaint.
  const RECT before = ScreenRect(frame);
  frame->SetWindowPos(nullptr, 0, 0, before.right - before.left + 100, before.bottom - before.top,
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  frame->RecalcLayout();
  EXPECT_TRUE(HasUpdate(bottom));
  EXPECT_TRUE(HasUpdate(output));
  Pump();
  EXPECT_FALSE(HasUpdate(bottom));
  EXPECT_FALSE(HasUpdate(output));
}

// The frame on the headless screen, for a person to look at: the output
// row at the bottom with its splitter toward the client area, the files
// bar at the right, the tools bar at the top. The probes hold the lines of
// the bottom row's splitter and the face just inside the dock bar's edge.
TEST_F(DockBarLayoutTest, TheDockBarsAreDrawnForAPersonToLookAt) {
  RedrawWindow(frame_hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  Pump();
  const std::string path = std::string(BRIVEN_TEST_BINARY_DIR) + "/dock_bars.png";
  ASSERT_TRUE(GetHeadlessHost().DumpScreenPng(path));
  cairo_surface_t* screen = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(screen), CAIRO_STATUS_SUCCESS);
  const unsigned char* data = cairo_image_surface_get_data(screen);
  const int stride = cairo_image_surface_get_stride(screen);
  const auto at = [&](POINT p) {
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(data + p.y * stride)[p.x];
    return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
  };
  QVTDockBar* bottom = DockBar(AFX_IDW_DOCKBAR_BOTTOM);
  RECT splitter{};
  for (const QVTDockRowLayout::Splitter& s : bottom->LastLayout().splitters)
    if (s.kind == QVTDockRowLayout::kRowToClient) splitter = s.rect;
  bottom->ClientToScreen(&splitter);
  const int x = (splitter.left + splitter.right) / 2;
  const COLORREF top = at(POINT{x, splitter.top});
  const COLORREF face = at(POINT{x, splitter.top + 2});
  const COLORREF shadow = at(POINT{x, splitter.bottom - 2});
  const COLORREF frame_line = at(POINT{x, splitter.bottom - 1});
  cairo_surface_destroy(screen);
  EXPECT_EQ(top, GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(face, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(shadow, GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(frame_line, GetSysColor(COLOR_WINDOWFRAME));
}

}  // namespace
}  // namespace docking::test
