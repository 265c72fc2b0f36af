// The status bar in a frame: its panes from the indicator strings, texts
// passed on only when they change, the message pane as the bar's window
// text answered by the window-text convention, and the size grip.
#include <cairo.h>

#include <cstdint>
#include <cstring>

#include "docking/QVTStatusBar.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/Resources.h"
#include "tests/docking/DockingFrameFixture.h"

namespace docking::test {
namespace {

using namespace ui;
using namespace afx;

constexpr UINT kHexIndicator = 0xE710;
constexpr UINT kConvertingIndicator = 0xE711;

// A frame whose update handler greys the converting indicator and gives
// the other one a text.
class IndicatorFrame : public QVTFrameWnd {
 public:
  void OnUpdateConverting(CCmdUI* state) { state->Enable(FALSE); }
  void OnUpdateHex(CCmdUI* state) { state->SetText(" D "); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(IndicatorFrame, QVTFrameWnd)
  ON_UPDATE_COMMAND_UI(kConvertingIndicator, OnUpdateConverting)
  ON_UPDATE_COMMAND_UI(kHexIndicator, OnUpdateHex)
END_MESSAGE_MAP()

// A status bar that keeps what it was asked to draw for its owner-drawn panes.
class RecordingStatusBar : public QVTStatusBar {
 public:
  void DrawItem(DRAWITEMSTRUCT* item) override { drawn.push_back(*item); }
  std::vector<DRAWITEMSTRUCT> drawn;
};

class QVTStatusBarTest : public afx::test::AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    RegisterStringResource(kHexIndicator, " H ");
    RegisterStringResource(kConvertingIndicator, " CONVERTING... ");
    frame = new IndicatorFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Status", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 60, 900, 660}));
    frame_hwnd = frame->m_hWnd;
    status = new RecordingStatusBar;
    status->m_bAutoDelete = TRUE;
    ASSERT_TRUE(status->Create(frame));
    const UINT indicators[] = {0, kHexIndicator, kConvertingIndicator};
    ASSERT_TRUE(status->SetIndicators(indicators, 3));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    frame->RecalcLayout();
    DockingFrameFixture_Pump();
  }
  void TearDown() override {
    if (IsWindow(frame_hwnd)) DestroyWindow(frame_hwnd);
    DockingFrameFixture_Pump();
    AfxFixture::TearDown();
  }
  static void DockingFrameFixture_Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  static int TextWidth(const std::string& text) {
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32(screen, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return size.cx;
  }

  QVTFrameWnd* frame = nullptr;
  HWND frame_hwnd = nullptr;
  RecordingStatusBar* status = nullptr;
};

TEST_F(QVTStatusBarTest, TheMessagePaneStretchesAndTheIndicatorsAreAsWideAsTheirStrings) {
  UINT id = 1, style = 0;
  int width = 0;
  status->GetPaneInfo(0, id, style, width);
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(style, QVTStatusPaneLayout::SBPS_NOBORDERS | QVTStatusPaneLayout::SBPS_STRETCH);
  status->GetPaneInfo(1, id, style, width);
  EXPECT_EQ(width, TextWidth(" H "));
  status->GetPaneInfo(2, id, style, width);
  EXPECT_EQ(width, TextWidth(" CONVERTING... "));
  EXPECT_EQ(status->GetPaneText(2), " CONVERTING... ");
  // The indicators keep their widths at the right, before the size grip.
  const std::vector<int>& edges = status->PartEdges();
  ASSERT_EQ(edges.size(), 3u);
  EXPECT_EQ(edges[2] - edges[1], TextWidth(" CONVERTING... ") + 6 + 2);
  RECT client;
  status->GetClientRect(&client);
  ASSERT_TRUE(status->HasSizeGrip());
  EXPECT_LE(edges[2], client.right - GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(QVTStatusBarTest, IdleUpdatesReachThePanesThroughTheFramesHandlers) {
  status->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_EQ(status->PartText(1), " D ");
  EXPECT_TRUE(status->GetPaneStyle(2) & QVTStatusPaneLayout::SBPS_DISABLED);
  EXPECT_EQ(status->PartText(2), "");  // a disabled pane shows no text
  EXPECT_EQ(status->GetPaneText(2), " CONVERTING... ");
}

TEST_F(QVTStatusBarTest, TheBarLiesAlongTheBottomOfTheClientArea) {
  RECT client, bar;
  frame->GetClientRect(&client);
  frame->ClientToScreen(&client);
  status->GetWindowRect(&bar);
  EXPECT_EQ(bar.bottom, client.bottom);
  EXPECT_EQ(bar.left, client.left);
  EXPECT_EQ(bar.right, client.right);
  EXPECT_GT(bar.bottom - bar.top, 10);
}

TEST_F(QVTStatusBarTest, TheSameTextTwiceIsPassedOnOnce) {
  const int before = status->TextsPassedOn();
  EXPECT_TRUE(status->SetPaneText(0, "Converting"));
  EXPECT_EQ(status->TextsPassedOn(), before + 1);
  EXPECT_TRUE(status->SetPaneText(0, "Converting"));
  EXPECT_EQ(status->TextsPassedOn(), before + 1);
  EXPECT_EQ(status->PartText(0), "Converting");
  // A text held back goes out with the next update of all panes.
  EXPECT_TRUE(status->SetPaneText(1, " X ", FALSE));
  EXPECT_EQ(status->TextsPassedOn(), before + 1);
  EXPECT_EQ(status->PartText(1), " H ");
  status->UpdateAllPanes(FALSE, TRUE);
  EXPECT_EQ(status->TextsPassedOn(), before + 2);
  EXPECT_EQ(status->PartText(1), " X ");
}

// Texts held back (SetPaneText without update) are shown by the next
// paint of the bar, whichever pane they are in and however many.
TEST_F(QVTStatusBarTest, TextsHeldBackAreShownWhenTheBarPaints) {
  const struct {
    int pane;
    const char* text;
  } held[] = {
      {0, "Converting"},
      {1, " X "},
      {2, " DONE "},
  };
  for (const auto& h : held) ASSERT_TRUE(status->SetPaneText(h.pane, h.text, FALSE));
  for (const auto& h : held) EXPECT_NE(status->PartText(h.pane), h.text) << "shown before the paint";
  ::ui::InvalidateRect(status->m_hWnd, nullptr, TRUE);
  ::ui::UpdateWindow(status->m_hWnd);
  for (const auto& h : held) EXPECT_EQ(status->PartText(h.pane), h.text) << "pane " << h.pane;
  // A second paint has nothing left to pass on.
  const int passed = status->TextsPassedOn();
  ::ui::InvalidateRect(status->m_hWnd, nullptr, TRUE);
  ::ui::UpdateWindow(status->m_hWnd);
  EXPECT_EQ(status->TextsPassedOn(), passed);
}

struct BorderCase {
  const char* name;
  DWORD borders;
  RECT taken;  // what the non-client area takes at each side
};

// A bar's border lines lie outside its client area, which shrinks by the
// inside margins but keeps the two pixels above the panes; a change of the
// border bits lays the frame out again at once.
TEST_F(QVTStatusBarTest, BorderLinesLieOutsideTheClientArea) {
  const BorderCase cases[] = {
      {"None", 0, {0, 0, 0, 0}},
      {"Top", CBRS_BORDER_TOP, {0, 1, 0, 0}},
      {"TopAndBottom", CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM, {0, 1, 0, 1}},
      {"All", CBRS_BORDER_ANY, {1, 1, 1, 1}},
  };
  for (const BorderCase& c : cases) {
    SCOPED_TRACE(c.name);
    status->SetBarStyle((status->GetBarStyle() & ~CBRS_BORDER_ANY) | c.borders);
    RECT window, client;
    status->GetWindowRect(&window);
    status->GetClientRect(&client);
    POINT origin{0, 0};
    ClientToScreen(status->m_hWnd, &origin);
    EXPECT_EQ(origin.x - window.left, c.taken.left);
    EXPECT_EQ(origin.y - window.top, c.taken.top);
    EXPECT_EQ(window.right - (origin.x + client.right), c.taken.right);
    EXPECT_EQ(window.bottom - (origin.y + client.bottom), c.taken.bottom);
  }
}

// An owner-drawn pane is drawn by the bar's DrawItem, reached through its
// parent's WM_DRAWITEM; the other panes are the bar's own.
TEST_F(QVTStatusBarTest, OwnerDrawnPanesReachDrawItem) {
  status->SetPaneStyle(1, status->GetPaneStyle(1) | SBT_OWNERDRAW);
  status->drawn.clear();
  ::ui::InvalidateRect(status->m_hWnd, nullptr, TRUE);
  ::ui::UpdateWindow(status->m_hWnd);
  ASSERT_EQ(status->drawn.size(), 1u);
  const DRAWITEMSTRUCT& item = status->drawn.front();
  EXPECT_EQ(item.itemID, 1u);
  EXPECT_EQ(item.hwndItem, status->m_hWnd);
  EXPECT_EQ(item.CtlID, static_cast<UINT>(AFX_IDW_STATUS_BAR));
  EXPECT_NE(item.hDC, nullptr);
  RECT part;
  status->GetItemRect(1, &part);
  RECT inside = part;
  InflateRect(&inside, -1, -1);
  EXPECT_TRUE(EqualRect(&item.rcItem, &inside));

  // Whoever sends the frame a drawing request for the bar reaches it too.
  status->drawn.clear();
  DRAWITEMSTRUCT request;
  request.CtlID = AFX_IDW_STATUS_BAR;
  request.itemID = 2;
  request.hwndItem = status->m_hWnd;
  EXPECT_EQ(frame->SendMessage(WM_DRAWITEM, AFX_IDW_STATUS_BAR, reinterpret_cast<LPARAM>(&request)), TRUE);
  ASSERT_EQ(status->drawn.size(), 1u);
  EXPECT_EQ(status->drawn.front().itemID, 2u);
}

struct GetTextCase {
  const char* name;
  std::size_t buffer;
  LRESULT answer;
  const char* copied;  // null: the buffer is not touched
};

// The case by its name: the test list and a failure show it, never the
// struct's raw bytes (which hold pointers and differ from build to build).
void PrintTo(const GetTextCase& c, std::ostream* os) { *os << c.name; }

// The message pane holds "Ready" (5 characters).
const GetTextCase kGetTextCases[] = {
    {"NoBuffer", 0, 0, nullptr},
    {"OneCharacter", 1, 0, ""},
    {"AsLongAsTheText", 5, 4, "Read"},
    {"OneLonger", 6, 5, "Ready"},
    {"Longer", 40, 5, "Ready"},
};

class StatusGetTextTest : public QVTStatusBarTest, public ::testing::WithParamInterface<GetTextCase> {};

TEST_P(StatusGetTextTest, CopiesByTheWindowTextConvention) {
  ASSERT_EQ(status->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Ready")), TRUE);
  char buffer[64];
  std::memset(buffer, 'x', sizeof buffer);
  const GetTextCase& c = GetParam();
  EXPECT_EQ(status->SendMessage(WM_GETTEXT, c.buffer, reinterpret_cast<LPARAM>(buffer)), c.answer);
  if (c.copied) EXPECT_STREQ(buffer, c.copied);
  else EXPECT_EQ(buffer[0], 'x');
  EXPECT_EQ(status->SendMessage(WM_GETTEXTLENGTH), 5);
}

INSTANTIATE_TEST_SUITE_P(Buffers, StatusGetTextTest, ::testing::ValuesIn(kGetTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QVTStatusBarTest, SettingTheWindowTextReportsWhetherAPaneTookIt) {
  EXPECT_TRUE(::ui::SetWindowText(status->m_hWnd, "Done"));
  EXPECT_EQ(status->GetPaneText(0), "Done");
  EXPECT_EQ(status->GetWindowTextString(), "Done");
  const UINT only_indicators[] = {kHexIndicator};
  ASSERT_TRUE(status->SetIndicators(only_indicators, 1));
  EXPECT_EQ(status->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Lost")), FALSE);
  EXPECT_FALSE(::ui::SetWindowText(status->m_hWnd, "Lost"));
  EXPECT_EQ(status->GetWindowTextString(), "");
}

TEST_F(QVTStatusBarTest, TheFramesMessageLineIsTheFirstPane) {
  frame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>("Press the Ctrl key to prevent docking."));
  EXPECT_EQ(status->GetPaneText(0), "Press the Ctrl key to prevent docking.");
  frame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
  EXPECT_EQ(status->GetPaneText(0), "Ready");
}

TEST_F(QVTStatusBarTest, OnlyTheSizeGripAnswersAsTheFramesCorner) {
  const RECT grip = status->GripRect();
  POINT corner{grip.right - 2, grip.bottom - 2};
  POINT pane{5, 5};
  ClientToScreen(status->m_hWnd, &corner);
  ClientToScreen(status->m_hWnd, &pane);
  EXPECT_EQ(status->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTBOTTOMRIGHT);
  EXPECT_EQ(status->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pane.x, pane.y)), HTCLIENT);
}

// The bar on the headless screen, for a person to look at: the message
// pane flat, the indicators sunken, the size grip in the corner. The
// probes hold the sunken frame of the first indicator and the face
// between the parts.
TEST_F(QVTStatusBarTest, TheBarIsDrawnForAPersonToLookAt) {
  ASSERT_TRUE(status->SetPaneText(0, "Ready"));
  ::ui::InvalidateRect(status->m_hWnd, nullptr, TRUE);
  DockingFrameFixture_Pump();
  const std::string path = std::string(BRIVEN_TEST_BINARY_DIR) + "/status_bar.png";
  ASSERT_TRUE(GetHeadlessHost().DumpScreenPng(path));
  cairo_surface_t* screen = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(screen), CAIRO_STATUS_SUCCESS);
  const unsigned char* data = cairo_image_surface_get_data(screen);
  const int stride = cairo_image_surface_get_stride(screen);
  const auto at = [&](POINT client) {
    ClientToScreen(status->m_hWnd, &client);
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(data + client.y * stride)[client.x];
    return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
  };
  RECT part;
  status->GetItemRect(1, &part);
  const COLORREF top_left = at(POINT{part.left, part.top});
  const COLORREF bottom_right = at(POINT{part.right - 1, part.bottom - 1});
  const COLORREF gap = at(POINT{part.left - 1, (part.top + part.bottom) / 2});
  cairo_surface_destroy(screen);
  EXPECT_EQ(top_left, GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(bottom_right, GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(gap, GetSysColor(COLOR_BTNFACE));
}

}  // namespace
}  // namespace docking::test
