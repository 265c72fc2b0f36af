// The frame's own caption is painted once per non-client paint: the system
// paints the frame around it (never under it, so the caption does not
// flash the system's look first), then the frame draws its caption; an
// update that misses the caption leaves it alone. The picture a full
// paint leaves is the one painting everything and the caption over it
// left.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docking/QVTFrameWnd.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/GdiObjects.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/StylePainter.h"
#include "platform/ui/SystemMetrics.h"
#include "tests/platform/afx/AfxFixture.h"

namespace docking::test {
namespace {

using namespace ui;
using namespace afx;

constexpr COLORREF kMarker = RGB(255, 0, 255);

// Notes, each time it draws its caption, what the pixels it is about to
// cover and a pixel of the frame's left border show.
class CaptionWatchingFrame : public QVTFrameWnd {
 public:
  struct Seen {
    COLORREF caption, border;
  };
  std::vector<Seen> seen;
  POINT caption_point{}, border_point{};
  void DrawCaption() override {
    HDC dc = GetWindowDC(m_hWnd);
    seen.push_back(Seen{GetPixel(dc, caption_point.x, caption_point.y) & 0xFFFFFF,
                        GetPixel(dc, border_point.x, border_point.y) & 0xFFFFFF});
    ReleaseDC(m_hWnd, dc);
    QVTFrameWnd::DrawCaption();
  }
  // The way the frame once painted: the whole frame, then the caption.
  void PaintEverythingThenTheCaption() {
    DefWindowProc(WM_NCPAINT, 1, 0);
    QVTFrameWnd::DrawCaption();
  }
  RECT CaptionRect() const { return CustomCaptionRect(); }
};

class FrameCaptionPaintTest : public afx::test::AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    frame = new CaptionWatchingFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Briven - run.log", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 60, 700, 460}));
    hwnd = frame->m_hWnd;
    SetActiveWindow(hwnd);
    frame->SetCustomCaption(TRUE);
    Pump();
    const RECT caption = frame->CaptionRect();
    frame->caption_point = POINT{(caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2};
    frame->border_point = POINT{1, 200};
    frame->seen.clear();
  }
  void TearDown() override {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    Pump();
    AfxFixture::TearDown();
  }
  static void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  void FillWindow(COLORREF colour) {
    RECT window;
    GetWindowRect(hwnd, &window);
    HDC dc = GetWindowDC(hwnd);
    StylePainter::FillSolid(dc, RECT{0, 0, window.right - window.left, window.bottom - window.top}, colour);
    ReleaseDC(hwnd, dc);
  }
  COLORREF PixelAt(POINT point) {
    HDC dc = GetWindowDC(hwnd);
    const COLORREF pixel = GetPixel(dc, point.x, point.y) & 0xFFFFFF;
    ReleaseDC(hwnd, dc);
    return pixel;
  }
  // A region in screen coordinates of the window's part `in_window`.
  HRGN ScreenRegion(RECT in_window) {
    RECT window;
    GetWindowRect(hwnd, &window);
    OffsetRect(&in_window, window.left, window.top);
    return CreateRectRgnIndirect(&in_window);
  }
  std::vector<std::uint32_t> Picture(const std::string& name) {
    const std::string path = std::string(BRIVEN_TEST_BINARY_DIR) + "/" + name;
    EXPECT_TRUE(GetHeadlessHost().DumpWindowPng(hwnd, path));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    std::vector<std::uint32_t> pixels;
    const int width = cairo_image_surface_get_width(png), height = cairo_image_surface_get_height(png);
    const int stride = cairo_image_surface_get_stride(png);
    const unsigned char* data = cairo_image_surface_get_data(png);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels.push_back(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x]);
    cairo_surface_destroy(png);
    return pixels;
  }

  CaptionWatchingFrame* frame = nullptr;
  HWND hwnd = nullptr;
};

TEST_F(FrameCaptionPaintTest, TheSystemPaintsTheFrameAroundTheCaptionAndTheCaptionIsDrawnOnce) {
  struct Case {
    const char* what;
    bool whole;           // WM_NCPAINT with 1
    RECT update;          // else this part of the window (window coordinates)
    size_t captions;      // DrawCaption calls
    bool border_painted;  // the left border pixel is the system's, not the marker
  };
  const RECT caption = frame->CaptionRect();
  const Case cases[] = {
      {"the whole frame", true, {}, 1, true},
      {"an update over the caption", false, {0, 0, 600, caption.bottom}, 1, false},
      {"an update over the left border only", false, {0, caption.bottom + 4, 4, 390}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillWindow(kMarker);
    frame->seen.clear();
    HRGN update = c.whole ? nullptr : ScreenRegion(c.update);
    frame->SendMessage(WM_NCPAINT, c.whole ? 1 : reinterpret_cast<WPARAM>(update), 0);
    if (update) DeleteObject(update);
    ASSERT_EQ(frame->seen.size(), c.captions);
    // When the caption is drawn, the system has not painted under it.
    if (c.captions) {
      EXPECT_EQ(frame->seen[0].caption, kMarker);
    }
    EXPECT_EQ(PixelAt(frame->border_point) != kMarker, c.border_painted);
    // The caption shows the frame's own drawing exactly when it was drawn.
    EXPECT_EQ(PixelAt(frame->caption_point) != kMarker, c.captions > 0);
  }
}

TEST_F(FrameCaptionPaintTest, AFullPaintLeavesThePictureThatPaintingEverythingThenTheCaptionLeft) {
  for (const BOOL active : {TRUE, FALSE}) {
    SCOPED_TRACE(active ? "active" : "inactive");
    frame->SendMessage(WM_NCACTIVATE, active, 0);
    FillWindow(kMarker);
    frame->PaintEverythingThenTheCaption();
    const std::vector<std::uint32_t> before = Picture(active ? "caption-old-active.png" : "caption-old-inactive.png");
    FillWindow(kMarker);
    frame->SendMessage(WM_NCPAINT, 1, 0);
    const std::vector<std::uint32_t> after = Picture(active ? "caption-new-active.png" : "caption-new-inactive.png");
    ASSERT_EQ(before.size(), after.size());
    size_t differ = 0;
    for (size_t i = 0; i < before.size(); ++i) differ += before[i] != after[i];
    EXPECT_EQ(differ, 0u);
  }
}

}  // namespace
}  // namespace docking::test
