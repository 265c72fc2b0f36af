// The progress bar's arithmetic, its stepping timer, and its painting: the
// percentage drawn in the background's colour over the filled part and in
// the bar's colour over the rest.
#include <cairo.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "docking/QVTProgressCtrl.h"
#include "platform/ui/Host.h"
#include "platform/ui/Clock.h"
#include "platform/ui/ControlMessages.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowStyles.h"

namespace {

struct PercentCase {
  std::int64_t lower, upper, position;
  double percent;
  const char* text;
};

TEST(ProgressBar, PercentIsClampedToTheRange) {
  const PercentCase cases[] = {
      {0, 100, 50, 50.0, "50 %"},
      {0, 0, 0, 0.0, "0 %"},            // equal bounds: no division by zero
      {0, 100, 250, 100.0, "100 %"},    // beyond the upper bound: full
      {0, 100, -5, 0.0, "0 %"},         // below the lower bound: empty
      {10, 20, 15, 50.0, "50 %"},
      {0, 200, 1, 0.5, "1 %"},          // rounded half up
      {0, 6000000000LL, 4500000000LL, 75.0, "75 %"},  // a log beyond 4 GiB
  };
  for (const PercentCase& c : cases) {
    QVTProgressCtrl bar;
    bar.SetRange(c.lower, c.upper);
    bar.SetPos(c.position, false);
    EXPECT_DOUBLE_EQ(bar.GetPercent(), c.percent) << c.position;
    EXPECT_EQ(bar.DisplayText(bar.GetPercent()), c.text) << c.position;
  }
}

TEST(ProgressBar, StylesChooseTheTextAndTheFilledSide) {
  QVTProgressCtrl bar;
  bar.SetText("custom");
  bar.SetDisplayStyle(QVTProgressCtrl::kShowText);
  EXPECT_EQ(bar.DisplayText(30), "custom");
  bar.SetDisplayStyle(0);
  EXPECT_EQ(bar.DisplayText(30), "");

  const ui::RECT client{0, 0, 200, 20};
  struct Case {
    ui::DWORD style;
    ui::RECT bar, background;
  };
  const Case cases[] = {
      {QVTProgressCtrl::kDefaultStyle, {0, 0, 50, 20}, {50, 0, 200, 20}},
      {QVTProgressCtrl::kFromRight, {150, 0, 200, 20}, {0, 0, 150, 20}},
      {QVTProgressCtrl::kVertical, {0, 15, 200, 20}, {0, 0, 200, 15}},
      {QVTProgressCtrl::kVertical | QVTProgressCtrl::kFromTop, {0, 0, 200, 5}, {0, 5, 200, 20}},
  };
  for (const Case& c : cases) {
    bar.SetDisplayStyle(c.style);
    ui::RECT filled, empty;
    bar.CalcRects(25.0, client, filled, empty);
    EXPECT_EQ(filled, c.bar) << c.style;
    EXPECT_EQ(empty, c.background) << c.style;
  }
}

TEST(ProgressBar, ARangeWithItsLowerBoundAboveTheUpperIsRefused) {
  QVTProgressCtrl bar;
  ASSERT_TRUE(bar.SetRange(10, 20));
  EXPECT_FALSE(bar.SetRange(30, 20));
  EXPECT_EQ(bar.GetLower(), 10);
  EXPECT_EQ(bar.GetUpper(), 20);
  EXPECT_TRUE(bar.SetRange(5, 5));  // equal bounds are a bar, if an empty one
}

TEST(ProgressBar, StepsByItsStepAndResetsToTheLowerBound) {
  QVTProgressCtrl bar;
  bar.SetRange(5, 40);
  EXPECT_EQ(bar.SetStep(15), 10);
  bar.SetPos(5, false);
  EXPECT_EQ(bar.StepIt(false), 5);
  EXPECT_EQ(bar.OffsetPos(20, false), 20);
  EXPECT_FALSE(bar.CanStep());  // at the upper bound a stepping timer stops
  bar.Reset();
  EXPECT_EQ(bar.GetPos(), 5);
}

TEST(ProgressBar, TheSteppingTimerFillsTheBarThenStops) {
  ui::VirtualClock clock;
  ui::SetClock(&clock);
  ui::GetHeadlessHost().SetStallLimit(5000);
  const ui::HWND window =
      ui::CreateWindowEx(0, "msctls_progress32", "", ui::WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  QVTProgressCtrl bar;
  ASSERT_TRUE(bar.Attach(window));
  bar.SetRange(0, 30);
  ASSERT_TRUE(bar.SetTimer(50));
  // The window's timer messages reach the bar until it is full; a timer
  // left running would stall this loop.
  int ticks = 0;
  ui::MSG msg;
  while (bar.CanStep() && ui::GetMessage(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == ui::WM_TIMER) ++ticks;
    ui::DispatchMessage(&msg);
  }
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(bar.GetPos(), 30);
  clock.Advance(200);
  EXPECT_FALSE(ui::PeekMessage(&msg, nullptr, ui::WM_TIMER, ui::WM_TIMER, ui::PM_REMOVE));
  // A full bar starts nothing.
  EXPECT_FALSE(bar.SetTimer(50));
  bar.Reset();
  EXPECT_TRUE(bar.SetTimer(0));
  bar.Detach();
  ui::DestroyWindow(window);
  ui::SetClock(nullptr);
}

// The colours of the pixels in `rect` of the window's back buffer: exactly
// navy or white, and (text is smoothed at its edges) near either.
struct ColourCount {
  int navy = 0, white = 0, light = 0, dark = 0;
};

ColourCount CountColours(cairo_surface_t* buffer, const ui::RECT& rect) {
  ColourCount count;
  cairo_surface_flush(buffer);
  const unsigned char* data = cairo_image_surface_get_data(buffer);
  const int stride = cairo_image_surface_get_stride(buffer);
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
      const unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF;
      if (pixel == 0x000080) ++count.navy;
      if (pixel == 0xFFFFFF) ++count.white;
      if (r > 0xB0 && g > 0xB0) ++count.light;
      if (r < 0x90 && g < 0x90) ++count.dark;
    }
  }
  return count;
}

TEST(ProgressBar, AtHalfTheTextIsWhiteOverTheBarAndNavyOverTheRest) {
  ui::VirtualClock clock;
  ui::SetClock(&clock);
  const ui::HWND window = ui::CreateWindowEx(0, "msctls_progress32", "", ui::WS_POPUP | ui::WS_VISIBLE, 20, 20, 200,
                                             24, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  QVTProgressCtrl bar;
  ASSERT_TRUE(bar.Attach(window));
  ASSERT_TRUE(bar.SetRange(0, 1000));
  bar.SetPos(500, true);
  ui::UpdateWindow(window);
  cairo_surface_t* buffer = ui::GetBackBuffer(window);
  ASSERT_NE(buffer, nullptr);
  const std::string path = std::string(BRIVEN_TEST_BINARY_DIR) + "/progress_half.png";
  EXPECT_TRUE(ui::GetHeadlessHost().DumpWindowPng(window, path));
  // The filled half is navy with the text's left part in white; the empty
  // half white with the rest of the text in navy. "50 %" is centred, so
  // each half holds some of it.
  const ColourCount filled = CountColours(buffer, ui::RECT{0, 0, 100, 24});
  const ColourCount empty = CountColours(buffer, ui::RECT{100, 0, 200, 24});
  EXPECT_GT(filled.navy, filled.light * 3) << "mostly bar";
  EXPECT_GT(filled.light, 5) << "text over the bar";
  EXPECT_GT(empty.white, empty.dark * 3) << "mostly background";
  EXPECT_GT(empty.dark, 5) << "text over the background";
  // Away from the text each half is its plain colour.
  EXPECT_EQ(CountColours(buffer, ui::RECT{2, 2, 30, 22}).navy, 28 * 20);
  EXPECT_EQ(CountColours(buffer, ui::RECT{170, 2, 198, 22}).white, 28 * 20);
  bar.Detach();
  ui::DestroyWindow(window);
  ui::SetClock(nullptr);
}

TEST(ProgressBar, MadeWithItsDisplayStyleItsStepReachesTheControl) {
  ui::VirtualClock clock;
  ui::SetClock(&clock);
  const ui::HWND dialog =
      ui::CreateWindowEx(0, "Static", "", ui::WS_POPUP, 0, 0, 200, 60, nullptr, nullptr, nullptr);
  afx::CWnd* parent = afx::CWnd::FromHandle(dialog);
  QVTProgressCtrl bar;
  ASSERT_TRUE(bar.Create(ui::WS_VISIBLE, ui::RECT{0, 0, 100, 20}, parent, 1000, QVTProgressCtrl::kNative));
  EXPECT_EQ(bar.GetDisplayStyle(), QVTProgressCtrl::kNative);
  EXPECT_EQ(ui::GetDlgItem(dialog, 1000), bar.m_hWnd);
  EXPECT_FALSE(bar.Create(ui::WS_VISIBLE, ui::RECT{0, 0, 100, 20}, parent, 1000, 0));  // attached already
  EXPECT_EQ(bar.GetDisplayStyle(), QVTProgressCtrl::kNative);
  EXPECT_EQ(bar.SetStep(25), 10);
  // The control steps by the same step when it is told to step itself.
  ui::SendMessage(bar.m_hWnd, ui::PBM_STEPIT, 0, 0);
  ui::SendMessage(bar.m_hWnd, ui::PBM_STEPIT, 0, 0);
  EXPECT_EQ(ui::SendMessage(bar.m_hWnd, ui::PBM_GETPOS, 0, 0), 50);
  bar.DestroyWindow();
  ui::DestroyWindow(dialog);
  ui::SetClock(nullptr);
}

// Notes each step of the painting and draws the bar green.
class PaintNotingBar : public QVTProgressCtrl {
 public:
  std::vector<std::string> calls;

 protected:
  afx::BOOL UpdateClientRect() override {
    calls.push_back("UpdateClientRect");
    return QVTProgressCtrl::UpdateClientRect();
  }
  void PaintOffscreen(afx::CDC& dc, double percent, const ui::RECT& bar, const ui::RECT& background) override {
    calls.push_back("PaintOffscreen");
    QVTProgressCtrl::PaintOffscreen(dc, percent, bar, background);
  }
  void DrawBackground(afx::CDC& dc, const ui::RECT& rect) override {
    calls.push_back("DrawBackground");
    QVTProgressCtrl::DrawBackground(dc, rect);
  }
  void DrawBar(afx::CDC& dc, const ui::RECT& rect) override {
    calls.push_back("DrawBar");
    dc.FillSolidRect(&rect, kGreen);
  }
  void DrawText(afx::CDC& dc, double percent, const ui::RECT& background, const ui::RECT& bar) override {
    calls.push_back("DrawText");
    QVTProgressCtrl::DrawText(dc, percent, background, bar);
  }

 public:
  static constexpr ui::COLORREF kGreen = 0x008000;
};

int CountPixels(cairo_surface_t* buffer, const ui::RECT& rect, std::uint32_t rgb) {
  cairo_surface_flush(buffer);
  const unsigned char* data = cairo_image_surface_get_data(buffer);
  const int stride = cairo_image_surface_get_stride(buffer);
  int count = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      if ((reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFF) == rgb) ++count;
  return count;
}

// A derived bar takes over any step of the painting: the client rectangle
// is taken when the bar is attached and when the window is resized, and a
// paint draws off screen the background, then the bar, then the text.
TEST(ProgressBar, EachStepOfThePaintingIsADerivedBarsToChange) {
  ui::VirtualClock clock;
  ui::SetClock(&clock);
  const ui::HWND window = ui::CreateWindowEx(0, "msctls_progress32", "", ui::WS_POPUP | ui::WS_VISIBLE, 20, 20, 200,
                                             24, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  PaintNotingBar bar;
  ASSERT_TRUE(bar.Attach(window));
  ASSERT_TRUE(bar.SetRange(0, 1000));
  bar.SetPos(500, true);
  ui::UpdateWindow(window);
  EXPECT_EQ(bar.calls, (std::vector<std::string>{"UpdateClientRect", "PaintOffscreen", "DrawBackground", "DrawBar",
                                                  "DrawText"}));
  cairo_surface_t* buffer = ui::GetBackBuffer(window);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(CountPixels(buffer, ui::RECT{2, 2, 30, 22}, 0x008000), 28 * 20);  // the derived bar's green

  // A wider window: the client rectangle is taken again and the filled
  // half follows.
  bar.calls.clear();
  ui::SetWindowPos(window, nullptr, 0, 0, 300, 24, ui::SWP_NOMOVE | ui::SWP_NOZORDER | ui::SWP_NOACTIVATE);
  ui::UpdateWindow(window);
  ASSERT_FALSE(bar.calls.empty());
  EXPECT_EQ(bar.calls.front(), "UpdateClientRect");
  buffer = ui::GetBackBuffer(window);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(CountPixels(buffer, ui::RECT{105, 2, 125, 22}, 0x008000), 20 * 20);  // white before
  bar.Detach();
  ui::DestroyWindow(window);
  ui::SetClock(nullptr);
}

// Notes the progress messages that reach the control window.
class MessageNotingBar : public QVTProgressCtrl {
 public:
  std::vector<ui::UINT> messages;
  afx::LRESULT WindowProc(ui::UINT message, afx::WPARAM wParam, afx::LPARAM lParam) override {
    if (message >= ui::PBM_SETRANGE && message <= ui::PBM_GETPOS) messages.push_back(message);
    return QVTProgressCtrl::WindowProc(message, wParam, lParam);
  }
};

struct NativeCase {
  const char* name;
  std::int64_t (*move)(QVTProgressCtrl&);
  ui::UINT message;      // what the control is told
  std::int64_t position;  // where the bar's own position is afterwards
  int control;           // where the control is afterwards
};

// In native mode the control keeps the position: each move is passed on
// as its own message and the control's answer (its previous position)
// comes back, even when the control has moved on its own meanwhile.
TEST(ProgressBar, InNativeModeEachMoveIsTheControlsOwnAndItsAnswerComesBack) {
  const NativeCase cases[] = {
      {"SetPos", [](QVTProgressCtrl& bar) { return bar.SetPos(40, false); }, ui::PBM_SETPOS, 40, 40},
      {"OffsetPos", [](QVTProgressCtrl& bar) { return bar.OffsetPos(15, false); }, ui::PBM_DELTAPOS, 15, 25},
      {"StepIt", [](QVTProgressCtrl& bar) { return bar.StepIt(false); }, ui::PBM_STEPIT, 10, 20},
  };
  ui::VirtualClock clock;
  ui::SetClock(&clock);
  for (const NativeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ui::HWND window =
        ui::CreateWindowEx(0, "msctls_progress32", "", ui::WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    MessageNotingBar bar;
    ASSERT_TRUE(bar.Attach(window));
    bar.SetDisplayStyle(QVTProgressCtrl::kNative);
    bar.SetRange(0, 100);
    // The control steps once by itself: it is at 10, the bar still at 0.
    ui::SendMessage(window, ui::PBM_STEPIT, 0, 0);
    bar.messages.clear();
    EXPECT_EQ(c.move(bar), 10) << "the control's previous position";
    EXPECT_EQ(bar.messages, std::vector<ui::UINT>{c.message});
    EXPECT_EQ(bar.GetPos(), c.position);
    EXPECT_EQ(ui::SendMessage(window, ui::PBM_GETPOS, 0, 0), c.control);
    bar.Detach();
    ui::DestroyWindow(window);
  }
  ui::SetClock(nullptr);
}

// Takes the text away before it is drawn, noting what it was.
class SilentBar : public QVTProgressCtrl {
 public:
  std::vector<std::string> seen;

 protected:
  void AdjustText(std::string& text) override {
    seen.push_back(text);
    text.clear();
  }
};

TEST(ProgressBar, ADerivedBarMayChangeTheTextBeforeItIsDrawn) {
  ui::VirtualClock clock;
  ui::SetClock(&clock);
  const ui::HWND window = ui::CreateWindowEx(0, "msctls_progress32", "", ui::WS_POPUP | ui::WS_VISIBLE, 20, 20, 200,
                                             24, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  SilentBar bar;
  ASSERT_TRUE(bar.Attach(window));
  ASSERT_TRUE(bar.SetRange(0, 1000));
  bar.SetPos(500, true);
  ui::UpdateWindow(window);
  EXPECT_EQ(bar.seen, std::vector<std::string>{"50 %"});
  cairo_surface_t* buffer = ui::GetBackBuffer(window);
  ASSERT_NE(buffer, nullptr);
  // No text: each half is its plain colour throughout.
  EXPECT_EQ(CountColours(buffer, ui::RECT{0, 0, 100, 24}).navy, 100 * 24);
  EXPECT_EQ(CountColours(buffer, ui::RECT{100, 0, 200, 24}).white, 100 * 24);
  bar.Detach();
  ui::DestroyWindow(window);
  ui::SetClock(nullptr);
}

}  // namespace
