// What a control bar paints for its borders and its background: the line
// colour a bar's row asks for (dark among toolbars, the face colour among
// sizable bars) on both border paths, the rectangle left inside the lines,
// and the inner margins erased in the face colour around an inside area
// left to the children.
#include <string>

#include "platform/afx/Dc.h"
#include "tests/docking/DockingFrameFixture.h"

namespace docking::test {
namespace {

using namespace ui;
using namespace afx;

// The canvas starts filled with this colour, so any probed pixel that still reads kRed was not
// painted by the code under test.
constexpr COLORREF kRed = RGB(255, 0, 0);

// A 60 x 40 memory bitmap filled red, selected into its own DC.
class Canvas {
 public:
  // The bitmap is 32 bits per pixel on one plane, so GetPixel gives back the exact colours
  // written. It is selected into a memory DC made compatible with the screen, and the object it
  // replaces is kept for the destructor.
  Canvas() : bitmap_(CreateBitmap(60, 40, 1, 32, nullptr)), dc_(CreateCompatibleDC(nullptr)) {
    before_ = SelectObject(dc_, bitmap_);
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT all{0, 0, 60, 40};
    // The brush is passed only to FillRect and is never selected into the DC, so it can be deleted
    // right after the fill.
    FillRect(dc_, &all, red);
    DeleteObject(red);
  }
  // The DC's original object is selected back first, so the bitmap is no longer selected into any
  // DC when it is deleted. The DC is deleted before the bitmap.
  ~Canvas() {
    SelectObject(dc_, before_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  HDC dc() const { return dc_; }
  // The result is a COLORREF, so it compares directly with GetSysColor values and with kRed.
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HBITMAP bitmap_;
  HDC dc_;
  // The object the DC held before the bitmap was selected; the destructor restores it.
  HGDIOBJ before_ = nullptr;
};

struct BorderCase {
  const char* name;
  // The extended style the bar gets. QVT_BARSTYLE_OWN_BORDERS picks the bar's own border path, and
  // QVT_BARSTYLE_DARK_BORDERS picks the toolbar-row line colour.
  DWORD exStyle;
  int lineColour;  // system colour of the left and top lines
};

// gtest prints a parameter through this overload, so a case shows up by its name.
void PrintTo(const BorderCase& c, std::ostream* os) { *os << c.name; }

// Each border path is paired with each kind of row. Across the four cases the dark bit alone
// decides the expected colour: COLOR_BTNSHADOW with it and COLOR_BTNFACE without it.
const BorderCase kBorderCases[] = {
    {"MfcBordersAmongSizableBars", 0, COLOR_BTNFACE},
    {"MfcBordersAmongToolbars", QVT_BARSTYLE_DARK_BORDERS, COLOR_BTNSHADOW},
    {"OwnBordersAmongSizableBars", QVT_BARSTYLE_OWN_BORDERS, COLOR_BTNFACE},
    {"OwnBordersAmongToolbars", QVT_BARSTYLE_OWN_BORDERS | QVT_BARSTYLE_DARK_BORDERS, COLOR_BTNSHADOW},
};

class ControlBarBorderTest : public DockingFrameFixture, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(ControlBarBorderTest, LinesInTheRowsColourAndTheRectangleLeftInsideThem) {
  // The bar is made in the fixture's frame with three sizes. Only its style bits matter to this
  // test.
  QVTControlBar* bar = MakeBar("Lines", kNotesBarId, CBRS_TOP, 0, SIZE{200, 30}, SIZE{30, 200}, SIZE{200, 30});
  // Every border bit is cleared before left and top are set, so exactly two lines should be drawn
  // and the right and bottom edges stay red.
  bar->SetBarStyle((bar->GetBarStyle() & ~CBRS_BORDER_ANY) | CBRS_BORDER_LEFT | CBRS_BORDER_TOP);
  // The case's extended style replaces the bar's extended style, which selects the border path and
  // the row colour.
  bar->SetBarStyleEx(GetParam().exStyle, FALSE);
  Canvas canvas;
  // The wrapper borrows the canvas's DC, and the Canvas still owns it and frees it.
  CDC* dc = CDC::FromHandle(canvas.dc());
  RECT rect{0, 0, 60, 40};
  // DrawBorders takes the rectangle by reference and narrows it by the lines it drew.
  bar->DrawBorders(dc, rect);
  // (0, 20) lies on the left line and (30, 0) on the top line, both clear of the corner.
  EXPECT_EQ(canvas.At(0, 20), GetSysColor(GetParam().lineColour));
  EXPECT_EQ(canvas.At(30, 0), GetSysColor(GetParam().lineColour));
  EXPECT_EQ(canvas.At(59, 39), kRed) << "no line on the sides without a border bit";
  // The one-pixel lines on the left and top shrink {0, 0, 60, 40} to {1, 1, 60, 40}. The right and
  // bottom edges keep 60 and 40 because they have no border bit.
  EXPECT_EQ(rect.left, 1);
  EXPECT_EQ(rect.top, 1);
  EXPECT_EQ(rect.right, 60);
  EXPECT_EQ(rect.bottom, 40);
}

// Each instantiated test is named after its case, which is why the names must be valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(Borders, ControlBarBorderTest, ::testing::ValuesIn(kBorderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The border lines of a 60 x 40 bar with all four borders, probed pixel by
// pixel: a horizontal bar's lines run the full length; a vertical bar's
// side lines and the highlight beside the left one run the whole length
// while its top and bottom lines start two pixels in.
enum class Pixel { kLine, kHighlight, kUntouched };

struct BorderPixelCase {
  const char* name;
  // Replaces the bar's alignment, border and 3D bits, so one bar created with CBRS_TOP can be
  // tested as a left- or right-aligned bar.
  DWORD style;    // alignment and border bits
  DWORD exStyle;  // which border path
  // A point on the 60 x 40 canvas, read after DrawBorders.
  POINT probe;
  Pixel want;
};

void PrintTo(const BorderPixelCase& c, std::ostream* os) { *os << c.name; }

constexpr DWORD kAllBorders = CBRS_BORDER_ANY;
// CBRS_BORDER_3D adds the highlight lines drawn inside the dark ones, which the kHighlight cases
// probe.
constexpr DWORD kRaised = CBRS_BORDER_ANY | CBRS_BORDER_3D;
constexpr DWORD kClassic = QVT_BARSTYLE_DARK_BORDERS;
// kClassic keeps the framework's border path and kOwn switches to the bar's own path, both with
// dark lines. The last case contrasts them: on the own path a vertical bar's top line already
// covers (1, 0).
constexpr DWORD kOwn = QVT_BARSTYLE_OWN_BORDERS | QVT_BARSTYLE_DARK_BORDERS;

// For example, a vertical bar with all borders on the classic path leaves (1, 0) red and paints
// (2, 0), because its top line starts two pixels in. With no left border bit, the top line reaches
// (0, 0).
const BorderPixelCase kBorderPixelCases[] = {
    {"HorizontalTopLineFromTheLeftCorner", CBRS_ALIGN_TOP | kAllBorders, kClassic, {1, 0}, Pixel::kLine},
    {"HorizontalBottomLineFromTheLeftCorner", CBRS_ALIGN_TOP | kAllBorders, kClassic, {1, 39}, Pixel::kLine},
    {"HorizontalTopLineToTheRightCorner", CBRS_ALIGN_TOP | kAllBorders, kClassic, {58, 0}, Pixel::kLine},
    {"HorizontalRaisedTopHighlightFromTheLeftEdge", CBRS_ALIGN_TOP | kRaised, kClassic, {0, 1}, Pixel::kHighlight},
    {"HorizontalRaisedLeftHighlight", CBRS_ALIGN_TOP | kRaised, kClassic, {1, 20}, Pixel::kHighlight},
    {"HorizontalRaisedInsideUntouched", CBRS_ALIGN_TOP | kRaised, kClassic, {2, 2}, Pixel::kUntouched},
    {"VerticalLeftLineFromTheTopCorner", CBRS_ALIGN_LEFT | kAllBorders, kClassic, {0, 0}, Pixel::kLine},
    {"VerticalLeftLineToTheBottomCorner", CBRS_ALIGN_LEFT | kAllBorders, kClassic, {0, 39}, Pixel::kLine},
    {"VerticalRightLineFromTheTopCorner", CBRS_ALIGN_LEFT | kAllBorders, kClassic, {59, 0}, Pixel::kLine},
    {"VerticalTopLineNotInItsFirstTwoPixels", CBRS_ALIGN_LEFT | kAllBorders, kClassic, {1, 0}, Pixel::kUntouched},
    {"VerticalTopLineTwoPixelsIn", CBRS_ALIGN_LEFT | kAllBorders, kClassic, {2, 0}, Pixel::kLine},
    {"VerticalTopLineToTheRightCorner", CBRS_ALIGN_LEFT | kAllBorders, kClassic, {58, 0}, Pixel::kLine},
    {"VerticalBottomLineNotInItsFirstTwoPixels", CBRS_ALIGN_LEFT | kAllBorders, kClassic, {1, 39},
     Pixel::kUntouched},
    {"VerticalBottomLineTwoPixelsIn", CBRS_ALIGN_RIGHT | kAllBorders, kClassic, {2, 39}, Pixel::kLine},
    {"VerticalRaisedLeftLineUnbrokenByTheTopHighlight", CBRS_ALIGN_LEFT | kRaised, kClassic, {0, 1}, Pixel::kLine},
    {"VerticalRaisedLeftHighlightFromTheTopCorner", CBRS_ALIGN_LEFT | kRaised, kClassic, {1, 0},
     Pixel::kHighlight},
    {"VerticalRaisedLeftHighlightToTheBottomCorner", CBRS_ALIGN_LEFT | kRaised, kClassic, {1, 39},
     Pixel::kHighlight},
    {"VerticalRaisedTopHighlightTwoPixelsIn", CBRS_ALIGN_LEFT | kRaised, kClassic, {2, 1}, Pixel::kHighlight},
    {"VerticalWithoutALeftLineTopLineFromTheEdge", CBRS_ALIGN_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_RIGHT, kClassic,
     {0, 0}, Pixel::kLine},
    {"VerticalOwnBordersTopLineFromTheLeftCorner", CBRS_ALIGN_LEFT | kAllBorders, kOwn, {1, 0}, Pixel::kLine},
};

class ControlBarBorderPixelTest : public DockingFrameFixture, public ::testing::WithParamInterface<BorderPixelCase> {};

TEST_P(ControlBarBorderPixelTest, BorderLinePixel) {
  const BorderPixelCase& c = GetParam();
  QVTControlBar* bar = MakeBar("Lines", kNotesBarId, CBRS_TOP, 0, SIZE{200, 30}, SIZE{30, 200}, SIZE{200, 30});
  // Alignment, border and 3D bits are all cleared first, so no bit from the bar's creation style
  // leaks into the case.
  bar->SetBarStyle((bar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_BORDER_3D)) | c.style);
  bar->SetBarStyleEx(c.exStyle, FALSE);
  Canvas canvas;
  RECT rect{0, 0, 60, 40};
  bar->DrawBorders(CDC::FromHandle(canvas.dc()), rect);
  // Every case here uses dark lines, so a line pixel is COLOR_BTNSHADOW and a highlight pixel is
  // COLOR_BTNHIGHLIGHT.
  const COLORREF want = c.want == Pixel::kLine        ? GetSysColor(COLOR_BTNSHADOW)
                        : c.want == Pixel::kHighlight ? GetSysColor(COLOR_BTNHIGHLIGHT)
                                                      : kRed;
  EXPECT_EQ(canvas.At(c.probe.x, c.probe.y), want);
}

INSTANTIATE_TEST_SUITE_P(Pixels, ControlBarBorderPixelTest, ::testing::ValuesIn(kBorderPixelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DockingFrameFixture, TheInnerMarginsAreErasedInTheFaceColourAndTheInsideIsLeftToTheChildren) {
  QVTControlBar* bar = MakeBar("Margins", kNotesBarId, CBRS_TOP, QVT_BARSTYLE_INNER_MARGINS, SIZE{60, 40},
                               SIZE{40, 60}, SIZE{60, 40});
  // The margins are 5 on the left, 6 on the top, 7 on the right and 8 on the bottom. The frame is
  // laid out again before the client rectangle is read.
  bar->m_rectInnerMargins = RECT{5, 6, 7, 8};
  frame->RecalcLayout();
  RECT client;
  bar->GetClientRect(&client);
  // These bounds keep the probes on distinct pixels. For example, with a 30 x 20 client the
  // right-margin probe at x 23 and the inside's far corner at x 22 still lie right of the 5-pixel
  // left margin.
  ASSERT_GE(client.right, 30);
  ASSERT_GE(client.bottom, 20);
  Canvas canvas;
  // The canvas's DC goes in wParam, so the bar erases its background onto the red canvas.
  bar->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.dc()), 0);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // x 4 is the last pixel of the 5-wide left margin, and y 5 is the last pixel of the 6-wide top
  // margin.
  EXPECT_EQ(canvas.At(4, client.bottom / 2), face);                  // left margin
  EXPECT_EQ(canvas.At(client.right / 2, 5), face);                   // top margin
  // client.right - 7 is the first pixel of the right margin, and client.bottom - 8 is the first
  // pixel of the bottom margin.
  EXPECT_EQ(canvas.At(client.right - 7, client.bottom / 2), face);   // right margin
  EXPECT_EQ(canvas.At(client.right / 2, client.bottom - 8), face);   // bottom margin
  // The inside runs from (5, 6) to (right - 8, bottom - 9). For a 60 x 40 client that is x 5 to 52
  // and y 6 to 31, and both corners must stay red.
  EXPECT_EQ(canvas.At(5, 6), kRed);                                  // the inside's corner
  EXPECT_EQ(canvas.At(client.right - 8, client.bottom - 9), kRed);   // and its far corner
}

TEST_F(DockingFrameFixture, WithoutInnerMarginsTheWholeBarIsErased) {
  Canvas canvas;
  // The fixture's tools bar erases onto the canvas, and (20, 10) must come out in the face colour.
  tools->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.dc()), 0);
  EXPECT_EQ(canvas.At(20, 10), GetSysColor(COLOR_BTNFACE));
}

// A bar that records what it hears of docking and floating, and adds an
// item of its own to its context menu.
class HookedBar : public QVTControlBar {
 public:
  // Each hook appends its word, so the string records the order of the calls.
  std::string heard;
  void OnBarDockHook() override { heard += "dock "; }
  void OnBarEndDock() override { heard += "docked "; }
  void OnBarFloatHook() override { heard += "float "; }
  void OnBarEndFloat() override { heard += "floated "; }
  // The own item goes after whatever the base class put in the menu, which the test checks as the
  // last entry.
  void OnExtendContextMenu(HMENU menu) override { AppendMenu(menu, MF_STRING, 1234, "Own item"); }
};

TEST_F(DockingFrameFixture, ADerivedBarHearsOfDockingAndFloatingAndExtendsItsContextMenu) {
  // With m_bAutoDelete set, the bar object is freed when its window is destroyed, so the test does
  // not delete it.
  auto* bar = new HookedBar;
  bar->m_bAutoDelete = TRUE;
  // QVT_BARSTYLE_CONTEXTMENU is what lets WM_CONTEXTMENU open a menu later in this test.
  ASSERT_TRUE(bar->Create(frame, "Hooked", WS_CHILD | WS_VISIBLE | CBRS_SIZE_DYNAMIC | CBRS_TOP,
                          QVT_BARSTYLE_CONTEXTMENU, kNotesBarId));
  bar->EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(bar);
  frame->FloatControlBar(bar, POINT{300, 300}, CBRS_ALIGN_TOP);
  // Docking and then floating gives a begin hook followed by an end hook for each move, in that
  // order.
  EXPECT_EQ(bar->heard, "dock docked float floated ");
  std::string items;
  // The tracker stands in for showing the menu. It lists every item ID and returns 0, so no
  // command runs.
  QVTControlBar::SetMenuTracker([&](HMENU menu, POINT, CWnd*) -> UINT {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) items += std::to_string(GetMenuItemID(menu, i)) + " ";
    return 0;
  });
  // (310, 310) lies just inside the floating frame placed at (300, 300).
  bar->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar->m_hWnd), MAKELPARAM(310, 310));
  // Two items come before the one the bar added, which comes last.
  EXPECT_EQ(items, "43040 43041 1234 ");
}

}  // namespace
}  // namespace docking::test
