// Splitters of the framework's dock bars dragged with the mouse: between
// two bars every bar keeps at least 24 pixels; against the client area the
// client keeps at least 19; Esc and the right button leave everything as it
// was; the cursor over a splitter shows which way it moves.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "docking/QVTDockBarCursors.h"
#include "platform/afx/Dc.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ImageResources.h"
#include "tests/docking/DockingFrameFixture.h"

namespace docking::test {
namespace {

using namespace ui;
using namespace afx;

class DockBarSplitterTest : public DockingFrameFixture {
 protected:
  void SetUp() override {
    DockingFrameFixture::SetUp();
    // A second sizable bar in the right dock bar's row, after the files bar.
    notes = new QVTControlBar;
    notes->m_bAutoDelete = TRUE;
    ASSERT_TRUE(notes->Create(frame, "Notes", WS_CHILD | WS_VISIBLE | CBRS_SIZE_DYNAMIC | CBRS_RIGHT,
                              QVT_BARSTYLE_SIZABLE, kNotesBarId));
    // This size is the one the bar takes in a vertical row such as the right dock bar's.
    notes->m_szVert = SIZE{150, 300};
    notes->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBarAt(notes, AFX_IDW_DOCKBAR_RIGHT, 0, 1, 0.5f, 300);
    frame->RecalcLayout();
    Pump();
    // Read only after the layout and Pump, so the splitter rectangles from LastLayout match what
    // is on screen.
    right = DockBar(AFX_IDW_DOCKBAR_RIGHT);
  }
  // The splitter of that kind on the screen.
  RECT SplitterOnScreen(QVTDockRowLayout::SplitterKind kind) const {
    // Returns the first splitter of that kind from the last layout, turned from the dock bar's
    // client coordinates into screen coordinates. If there is none, the test fails but carries on
    // with an empty rectangle.
    for (const QVTDockRowLayout::Splitter& splitter : right->LastLayout().splitters) {
      if (splitter.kind != kind) continue;
      RECT rect = splitter.rect;
      right->ClientToScreen(&rect);
      return rect;
    }
    ADD_FAILURE() << "no splitter of that kind";
    return RECT{};
  }
  int Height(const CWnd* wnd) const {
    const RECT r = ScreenRect(wnd);
    return r.bottom - r.top;
  }

  QVTControlBar* notes = nullptr;
  QVTDockBar* right = nullptr;
};

TEST_F(DockBarSplitterTest, TwoBarsShareTheRowWithOneSplitterBetweenThem) {
  const RECT a = ScreenRect(files), b = ScreenRect(notes);
  const RECT split = SplitterOnScreen(QVTDockRowLayout::kBetweenBars);
  EXPECT_EQ(split.top, a.bottom);
  // The splitter is 6 pixels tall and fills exactly the gap between the two bars. Their heights
  // may differ by one pixel when the row's length is odd.
  EXPECT_EQ(split.bottom - split.top, 6);
  EXPECT_EQ(b.top, split.bottom);
  EXPECT_LE(std::abs((a.bottom - a.top) - (b.bottom - b.top)), 1);
}

struct SplitterDrag {
  const char* name;
  int to_y;  // screen
  bool files_keeps_minimum;  // else notes does
};

// The case by its name: the test list and a failure show it, never the
// struct's raw bytes (which hold pointers and differ from build to build).
void PrintTo(const SplitterDrag& c, std::ostream* os) { *os << c.name; }

// FarUp and JustAboveTheRow drag past the top of the files bar, so files is held at the minimum.
// FarDown drags below the frame, so notes is held there instead.
const SplitterDrag kBetweenBarDrags[] = {
    {"FarUp", 0, true},
    {"JustAboveTheRow", 100, true},
    {"FarDown", 760, false},
};

class BetweenBarsSplitterTest : public DockBarSplitterTest, public ::testing::WithParamInterface<SplitterDrag> {};

TEST_P(BetweenBarsSplitterTest, EveryBarKeepsAtLeast24Pixels) {
  const RECT split = SplitterOnScreen(QVTDockRowLayout::kBetweenBars);
  const int total = Height(files) + Height(notes);
  const POINT grab = Centre(split);
  InjectDrag(grab, POINT{grab.x, GetParam().to_y}, 8);
  Pump();
  // The drag must release the mouse capture when it ends.
  EXPECT_EQ(GetCapture(), nullptr);
  const int kept = GetParam().files_keeps_minimum ? Height(files) : Height(notes);
  EXPECT_GE(kept, 24);
  // The 24 to 25 range allows one pixel of rounding in the clamp.
  EXPECT_LE(kept, 25);
  // A splitter between bars only moves length from one bar to the other, so the sum of their
  // heights stays the same.
  EXPECT_EQ(Height(files) + Height(notes), total);  // the row keeps its length
}

INSTANTIATE_TEST_SUITE_P(Drag, BetweenBarsSplitterTest, ::testing::ValuesIn(kBetweenBarDrags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DockBarSplitterTest, TheRowSplitterLeavesTheClientAreaAtLeast19Pixels) {
  const RECT split = SplitterOnScreen(QVTDockRowLayout::kRowToClient);
  const POINT grab = Centre(split);
  // Dragging to x 0 pulls the row splitter as far toward the client area as possible.
  InjectDrag(grab, POINT{0, grab.y}, 8);
  Pump();
  const RECT& client = frame->GetRememberedClientRect();
  EXPECT_GE(client.right - client.left, 19);
  // The upper bound allows up to one splitter width (6) beyond the 19-pixel minimum.
  EXPECT_LE(client.right - client.left, 19 + 6);
  // The files bar must actually have grown past the 150 it started with.
  EXPECT_GT(ScreenRect(files).right - ScreenRect(files).left, 150);
}

TEST_F(DockBarSplitterTest, EscapeAndTheRightButtonLeaveTheSplitterWhereItWas) {
  const RECT a = ScreenRect(files), b = ScreenRect(notes);
  const POINT grab = Centre(SplitterOnScreen(QVTDockRowLayout::kBetweenBars));
  InjectButtonDown(grab);
  // Esc arrives in the middle of a drag, and the release that follows must not apply the move.
  InjectMouseMove(POINT{grab.x, grab.y - 80});
  InjectKeyPress(VK_ESCAPE);
  InjectButtonUp(POINT{grab.x, grab.y - 80});
  Pump();
  // The clock moves on so the second press is apart in time from the first.
  clock.Advance(1000);
  InjectButtonDown(grab);
  InjectMouseMove(POINT{grab.x, grab.y + 80});
  // A right-button press and release during the drag cancels it, and the left release afterwards
  // changes nothing.
  InjectButtonDown(POINT{grab.x, grab.y + 80}, MouseButton::kRight);
  InjectButtonUp(POINT{grab.x, grab.y + 80}, MouseButton::kRight);
  InjectButtonUp(POINT{grab.x, grab.y + 80});
  Pump();
  EXPECT_EQ(ScreenRect(files), a);
  EXPECT_EQ(ScreenRect(notes), b);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DockBarSplitterTest, NoDragStartsWhileAnotherWindowHasTheMouse) {
  // Another window holds the capture, so DragSplitter must return 0 and start nothing. The capture
  // is released at the end so no later step inherits it.
  SetCapture(frame_hwnd);
  // The rectangle is used in the dock bar's client coordinates as it is, with no conversion to
  // screen coordinates.
  POINT client = Centre(right->LastLayout().splitters.front().rect);
  EXPECT_EQ(right->DragSplitter(0, client), 0);
  ReleaseCapture();
}

TEST_F(DockBarSplitterTest, TheCursorOverASplitterShowsItsDirection) {
  const struct {
    QVTDockRowLayout::SplitterKind kind;
    UINT cursor;
  } cases[] = {{QVTDockRowLayout::kBetweenBars, QVTDockBarCursors::kUpDown},
               {QVTDockRowLayout::kRowToClient, QVTDockBarCursors::kSideways}};
  for (const auto& c : cases) {
    InjectMouseMove(Centre(SplitterOnScreen(c.kind)));
    Pump();
    // This assert keeps the comparison below from passing just because both cursors are null.
    ASSERT_NE(LoadCursor(c.cursor), nullptr);
    EXPECT_EQ(GetCursor(), LoadCursor(c.cursor)) << c.kind;
  }
  // Off the splitters, the arrow.
  InjectMouseMove(Centre(ScreenRect(files)));
  Pump();
  EXPECT_EQ(GetCursor(), LoadCursor(IDC_ARROW));
}

// A bar that draws its own close button (a red square) and notes which
// parts of its gripper are drawn and for which direction of row.
class OwnGripperBar : public QVTControlBar {
 public:
  using QVTControlBar::AddGripperSize;
  // The names of the gripper parts drawn, in drawing order.
  std::vector<std::string> drawn;
  // The direction passed on each expand-state update; the test checks the last one.
  std::vector<BOOL> directions;

 protected:
  // The base class is not called, so only this red square is drawn where the close button sits,
  // and the screen dump probes for it.
  void DrawCloseButton(CDC* dc) override {
    drawn.push_back("close");
    dc->FillSolidRect(&m_rectCloseButton, RGB(255, 0, 0));
  }
  void DrawExpandButton(CDC* dc) override {
    drawn.push_back("expand");
    // Calling the base keeps the usual expand button drawn after the close button has been
    // recorded.
    QVTControlBar::DrawExpandButton(dc);
  }
  void UpdateExpandState(BOOL horizontal) override {
    directions.push_back(horizontal);
    QVTControlBar::UpdateExpandState(horizontal);
  }
};

// Each part of a gripper is a derived bar's to draw: the close button
// where the click finds it, the expand button after it, in a row of
// either direction.
TEST_F(DockBarSplitterTest, EachPartOfTheGripperIsADerivedBarsToDraw) {
  const struct {
    const char* name;
    UINT dock_bar;
    BOOL horizontal;
  } cases[] = {{"Bottom", AFX_IDW_DOCKBAR_BOTTOM, TRUE}, {"Right", AFX_IDW_DOCKBAR_RIGHT, FALSE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* bar = new OwnGripperBar;
    bar->m_bAutoDelete = TRUE;
    ASSERT_TRUE(bar->Create(frame, "Own", WS_CHILD | WS_VISIBLE | CBRS_SIZE_DYNAMIC | CBRS_RIGHT,
                            QVT_BARSTYLE_SIZABLE | QVT_BARSTYLE_OWN_BORDERS | QVT_BARSTYLE_GRIPPER |
                                QVT_BARSTYLE_CLOSE_BUTTON | QVT_BARSTYLE_EXPAND_BUTTON,
                            kNotesBarId + 1));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar, c.dock_bar);
    frame->RecalcLayout();
    // RDW_FRAME repaints the non-client area as well, so the gripper is drawn again before Pump
    // runs the paint.
    RedrawWindow(bar->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    Pump();
    EXPECT_EQ(bar->drawn, (std::vector<std::string>{"close", "expand"}));
    ASSERT_FALSE(bar->directions.empty());
    EXPECT_EQ(bar->directions.back(), c.horizontal);
    const std::string path = std::string(BRIVEN_TEST_BINARY_DIR) + "/own_gripper.png";
    ASSERT_TRUE(GetHeadlessHost().DumpScreenPng(path));
    cairo_surface_t* screen = cairo_image_surface_create_from_png(path.c_str());
    POINT at = Centre(bar->CloseButtonRect());
    ClientToScreen(bar->m_hWnd, &at);
    // A cairo ARGB32 pixel is a 32-bit word with alpha in the top byte, so masking with 0xFFFFFF
    // leaves red in the 0xFF0000 bits.
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(screen) +
                                                                       at.y * cairo_image_surface_get_stride(screen))[at.x];
    cairo_surface_destroy(screen);
    EXPECT_EQ(pixel & 0xFFFFFF, 0xFF0000u) << "the red square where the close button is";
    RECT room{0, 0, 100, 100};
    // The gripper's 17 pixels go on the side the row runs from. For example, {0, 0, 100, 100} gets
    // left 17 in the bottom row and top 17 in the right row.
    EXPECT_EQ(bar->AddGripperSize(room, c.horizontal).left, c.horizontal ? 17 : 0);
    EXPECT_EQ(room.top, c.horizontal ? 0 : 17);
    // Each case's bar is destroyed before the next one is docked. m_bAutoDelete frees the object.
    bar->DestroyWindow();
    Pump();
  }
  const QVTGripperInfo gripper;
  EXPECT_EQ(gripper.GetHorizontalWidth(), 17);
  EXPECT_EQ(gripper.GetVerticalHeight(), 17);
  // The default close tip matches the text the files bar gives for its close-button tool.
  EXPECT_EQ(gripper.m_strCloseTip, files->GripperToolTipText(kCloseButtonTool));
}

}  // namespace
}  // namespace docking::test

namespace docking::test {
namespace {

using namespace ui;

class ExpandButtonTest : public DockBarSplitterTest {
 protected:
  void SetUp() override {
    DockBarSplitterTest::SetUp();
    // ModifyBarStyleEx with nothing to remove adds the gripper and both buttons to the files bar,
    // and the layout after it places the button rectangles.
    files->ModifyBarStyleEx(0, QVT_BARSTYLE_OWN_BORDERS | QVT_BARSTYLE_GRIPPER | QVT_BARSTYLE_CLOSE_BUTTON |
                                   QVT_BARSTYLE_EXPAND_BUTTON);
    frame->RecalcLayout();
    Pump();
  }
  void ClickExpand() {
    // Button rectangles are in the bar's client coordinates and are turned into screen coordinates
    // before the click.
    RECT button = files->ExpandButtonRect();
    ASSERT_FALSE(IsRectEmpty(&button));
    POINT at = Centre(button);
    ClientToScreen(files->m_hWnd, &at);
    clock.Advance(1000);
    InjectClick(at);
    Pump();
  }
};

TEST_F(ExpandButtonTest, ExpandGivesTheBarItsRowAndContractSharesItEqually) {
  // The expand state is updated before it is read, so IsExpandEnabled and OffersExpand reflect the
  // current row.
  files->UpdateExpandState();
  EXPECT_TRUE(files->IsExpandEnabled());
  EXPECT_TRUE(files->OffersExpand());
  ClickExpand();
  EXPECT_TRUE(right->IsBarExpanded(files));
  // Expanded, the files bar takes most of the row, while the notes bar keeps at least 18 pixels.
  EXPECT_GT(Height(files), 300);
  EXPECT_GE(Height(notes), 18);
  files->UpdateExpandState();
  // Once the bar is expanded the same button contracts, and the second click gives both bars equal
  // shares again, to within a pixel.
  EXPECT_FALSE(files->OffersExpand());
  ClickExpand();
  EXPECT_FALSE(right->IsBarExpanded(files));
  EXPECT_LE(std::abs(Height(files) - Height(notes)), 1);
}

TEST_F(ExpandButtonTest, ABarAloneInItsRowHasNothingToExpandOver) {
  // With the notes bar hidden, the files bar is alone in its row, so the expand button is disabled
  // and a click on it must change nothing and leave no capture.
  frame->ShowControlBar(notes, FALSE, FALSE);
  const int before = Height(files);
  files->UpdateExpandState();
  EXPECT_FALSE(files->IsExpandEnabled());
  ClickExpand();
  EXPECT_EQ(Height(files), before);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ExpandButtonTest, TheCloseButtonHidesADockedBarOnlyWhenReleasedOverIt) {
  const RECT button = files->CloseButtonRect();
  ASSERT_FALSE(IsRectEmpty(&button));
  POINT on = Centre(button);
  ClientToScreen(files->m_hWnd, &on);
  // Pressed, then released away from it: the bar stays.
  clock.Advance(1000);
  InjectButtonDown(on);
  Pump();
  // The press alone takes the capture, which lets the bar decide on release whether the pointer is
  // still over the button.
  EXPECT_EQ(GetCapture(), files->m_hWnd);
  InjectMouseMove(POINT{on.x - 60, on.y + 60});
  InjectButtonUp(POINT{on.x - 60, on.y + 60});
  Pump();
  EXPECT_TRUE(files->IsVisible());
  EXPECT_EQ(GetCapture(), nullptr);
  // Released over it: hidden.
  clock.Advance(1000);
  InjectClick(on);
  Pump();
  EXPECT_FALSE(files->IsVisible());
}

// The grippers on the headless screen, for a person to look at: the files
// bar's at the top of the right row, the output bar's at the left of the
// bottom row, each with its close and expand buttons; then each button
// held down. The probes hold the dark cross of each close button.
TEST_F(ExpandButtonTest, TheGrippersAreDrawnForAPersonToLookAt) {
  output->ModifyBarStyleEx(0, QVT_BARSTYLE_OWN_BORDERS | QVT_BARSTYLE_GRIPPER | QVT_BARSTYLE_CLOSE_BUTTON |
                                  QVT_BARSTYLE_EXPAND_BUTTON);
  frame->RecalcLayout();
  // Repaints the whole frame and writes the headless screen to a PNG under the test binary
  // directory, returning its path for probing.
  const auto dump = [&](const char* name) {
    RedrawWindow(frame_hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    Pump();
    const std::string path = std::string(BRIVEN_TEST_BINARY_DIR) + "/" + name;
    EXPECT_TRUE(GetHeadlessHost().DumpScreenPng(path));
    return path;
  };
  // Counts pure-black pixels inside the button, with the rectangle turned into screen coordinates.
  // More than 8 means the cross is there.
  const auto dark_pixels = [](const std::string& path, const CWnd* bar, RECT button) {
    cairo_surface_t* screen = cairo_image_surface_create_from_png(path.c_str());
    const unsigned char* data = cairo_image_surface_get_data(screen);
    const int stride = cairo_image_surface_get_stride(screen);
    bar->ClientToScreen(&button);
    int dark = 0;
    for (int y = button.top; y < button.bottom; ++y)
      for (int x = button.left; x < button.right; ++x)
        if ((reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFF) == 0) ++dark;
    cairo_surface_destroy(screen);
    return dark;
  };
  const std::string shown = dump("grippers.png");
  EXPECT_GT(dark_pixels(shown, files, files->CloseButtonRect()), 8);
  EXPECT_GT(dark_pixels(shown, output, output->CloseButtonRect()), 8);
  const struct {
    const char* name;
    QVTControlBar* bar;
    bool close;
  } presses[] = {{"grippers-close-held.png", output, true}, {"grippers-expand-held.png", files, false}};
  for (const auto& press : presses) {
    SCOPED_TRACE(press.name);
    const RECT button = press.close ? press.bar->CloseButtonRect() : press.bar->ExpandButtonRect();
    POINT on = Centre(button);
    ClientToScreen(press.bar->m_hWnd, &on);
    clock.Advance(1000);
    InjectButtonDown(on);
    Pump();
    ASSERT_EQ(GetCapture(), press.bar->m_hWnd);
    dump(press.name);
    InjectMouseMove(POINT{on.x + 200, on.y - 200});
    InjectButtonUp(POINT{on.x + 200, on.y - 200});
    Pump();
  }
}

TEST_F(ExpandButtonTest, AFloatingBarHasNoGripperButtonsToPress) {
  frame->FloatControlBar(files, POINT{300, 200});
  Pump();
  ASSERT_TRUE(files->IsFloating());
  // A floating bar has no gripper, so both button rectangles are empty.
  const RECT close = files->CloseButtonRect(), expand = files->ExpandButtonRect();
  EXPECT_TRUE(IsRectEmpty(&close));
  EXPECT_TRUE(IsRectEmpty(&expand));
  // A click where the close button sat when docked leaves the bar shown.
  POINT corner{6, 6};
  ClientToScreen(files->m_hWnd, &corner);
  clock.Advance(1000);
  InjectClick(corner);
  Pump();
  EXPECT_TRUE(files->IsVisible());
  EXPECT_TRUE(files->IsFloating());
}

TEST_F(ExpandButtonTest, TheGripperButtonsTellWhatTheyDoInTheirTips) {
  const RECT close = files->CloseButtonRect(), expand = files->ExpandButtonRect();
  const POINT on_close = Centre(close), on_expand = Centre(expand);
  // Without CBRS_TOOLTIPS the buttons are no tools.
  EXPECT_EQ(files->OnToolHitTest(on_close), -1);
  files->SetBarStyle(files->GetBarStyle() | CBRS_TOOLTIPS);
  EXPECT_EQ(files->OnToolHitTest(on_close), static_cast<INT_PTR>(kCloseButtonTool));
  EXPECT_EQ(files->OnToolHitTest(on_expand), static_cast<INT_PTR>(kExpandButtonTool));
  // A point 40 pixels past the close button's far corner lies on neither button.
  EXPECT_EQ(files->OnToolHitTest(POINT{close.right + 40, close.bottom + 40}), -1);
  // Rests the pointer on a client point and advances the clock by the tip's initial delay so the
  // tip can show. It returns the tip's text for the tool under the point, or "(no tip)" or
  // "(hidden)".
  const auto rest_on = [&](POINT client) {
    POINT screen = client;
    ClientToScreen(files->m_hWnd, &screen);
    InjectMouseMove(screen);
    Pump();
    afx::CToolTipCtrl* tip = files->GetGripperToolTip();
    if (!tip) return std::string("(no tip)");
    clock.Advance(tip->GetDelayTime(TTDT_INITIAL));
    Pump();
    return tip->IsWindowVisible() ? tip->GetText(files, static_cast<UINT_PTR>(files->OnToolHitTest(client)))
                                  : std::string("(hidden)");
  };
  EXPECT_EQ(rest_on(on_close), "Hide docked window");
  EXPECT_EQ(rest_on(on_expand), "Expand docked window");
  // After the click has expanded the bar, the expand button's tip names the opposite action while
  // the close tip stays the same.
  ClickExpand();
  EXPECT_EQ(rest_on(on_close), "Hide docked window");
  EXPECT_EQ(rest_on(on_expand), "Contract docked window");
}

}  // namespace
}  // namespace docking::test
