// The workbook on the headless screen: sheets register and leave, the tab
// width follows the client and the visible sheets, a click on a tab
// activates its sheet and activating a sheet raises its tab, and the strip
// is dumped for a person to look at.
#include "docking/QVTWorkbook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "docking/QVTControlBar.h"
#include "docking/QVTControlBarWorksheet.h"
#include "docking/QVTWorkbookClient.h"
#include "docking/QVTWorksheet.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/HeadlessInput.h"
#include "platform/ui/ImageResources.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Resources.h"
#include "tests/platform/afx/AfxFixture.h"

namespace docking::test {
namespace {

using namespace ui;
using namespace afx;

constexpr UINT kSheetResource = 0x7A10;

class QVTWorkbookTest : public afx::test::AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    RegisterStringResource(kSheetResource, "Sheet\nSheet");
    RegisterIconResource(kSheetResource, LoadIcon(IDI_APPLICATION));
    workbook = new QVTWorkbook;
    ASSERT_TRUE(workbook->Create(nullptr, "Workbook", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{40, 40, 640, 480}));
    hwnd = workbook->m_hWnd;
    workbook->ShowTabs(TRUE);
    Pump();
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
  QVTWorksheet* AddSheet(const std::string& title, bool show = true) {
    auto* sheet = new QVTWorksheet;
    EXPECT_TRUE(sheet->LoadFrame(kSheetResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, workbook));
    sheet->SetTitle(title);
    sheet->OnUpdateFrameTitle(TRUE);
    if (show) sheet->ActivateFrame();
    Pump();
    return sheet;
  }
  RECT ClientInFrame() const {
    RECT rect;
    GetWindowRect(workbook->m_hWndMDIClient, &rect);
    workbook->ScreenToClient(&rect);
    return rect;
  }
  // Resizes the frame so that the MDI client is `width` wide.
  void SetClientWidth(int width) {
    RECT frame;
    workbook->GetWindowRect(&frame);
    const int grow = width - (ClientInFrame().right - ClientInFrame().left);
    SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left + grow, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    ASSERT_EQ(ClientInFrame().right - ClientInFrame().left, width);
  }
  std::vector<POINT> Tab(QVTSheet* sheet) {
    POINT points[QVTWorkbookTabLayout::kPolygonPoints];
    int count = 0;
    workbook->GetTabPolygon(sheet, points, &count);
    return std::vector<POINT>(points, points + count);
  }
  // The middle of a sheet's tab, on the screen.
  POINT TabCentreOnScreen(QVTWorksheet* sheet) {
    const std::vector<POINT> tab = Tab(sheet);
    POINT point{(tab[0].x + tab[5].x) / 2, tab[0].y + 10};
    ClientToScreen(hwnd, &point);
    return point;
  }
  QVTWorksheet* Active() const { return dynamic_cast<QVTWorksheet*>(workbook->MDIGetActive()); }

  QVTWorkbook* workbook = nullptr;
  HWND hwnd = nullptr;
};

TEST_F(QVTWorkbookTest, TheClientKeepsItsMarginForTheTabsOnlyWhileTheyAreShown) {
  RECT frame_client;
  workbook->GetClientRect(&frame_client);
  const RECT shown = ClientInFrame();
  EXPECT_EQ(shown.left - frame_client.left, 13);
  EXPECT_EQ(shown.top - frame_client.top, 13);
  EXPECT_EQ(frame_client.right - shown.right, 13);
  EXPECT_EQ(frame_client.bottom - shown.bottom, 33);
  RECT strip;
  workbook->GetTabStripRect(&strip);
  EXPECT_EQ(strip, frame_client);
  workbook->ShowTabs(FALSE);
  EXPECT_EQ(ClientInFrame(), frame_client);
}

TEST_F(QVTWorkbookTest, TabsShareTheClientWidthUpToTheirCap) {
  std::vector<QVTWorksheet*> sheets;
  for (int i = 0; i < 3; ++i) sheets.push_back(AddSheet("Sheet " + std::to_string(i)));
  SetClientWidth(305);
  EXPECT_EQ(workbook->GetTabWidth(), 90);
  for (int i = 3; i < 5; ++i) sheets.push_back(AddSheet("Sheet " + std::to_string(i)));
  EXPECT_EQ(workbook->GetTabWidth(), 62);
  // Tabs sit side by side from the client's left edge.
  const RECT client = ClientInFrame();
  EXPECT_EQ(Tab(sheets[1])[0].x, client.left + 62);
  EXPECT_EQ(Tab(sheets[1])[0].y, client.bottom + 4);
  SetClientWidth(600);
  EXPECT_EQ(workbook->GetTabWidth(), 90);
}

TEST_F(QVTWorkbookTest, SheetsRegisterInOrderAndRemovingTheLastOneLeavesAnEmptyStrip) {
  QVTWorksheet* first = AddSheet("First");
  QVTWorksheet* second = AddSheet("Second");
  ASSERT_EQ(workbook->GetSheetCount(), 2);
  EXPECT_EQ(workbook->GetSheet(0), first);
  EXPECT_EQ(second->GetIndex(), 1);
  first->DestroyWindow();
  Pump();
  ASSERT_EQ(workbook->GetSheetCount(), 1);
  EXPECT_EQ(second->GetIndex(), 0);  // renumbered
  second->DestroyWindow();
  Pump();
  EXPECT_EQ(workbook->GetSheetCount(), 0);
  EXPECT_EQ(workbook->GetTabWidth(), QVTWorkbookTabLayout::kMaxTabWidth);
  UpdateWindow(hwnd);  // an empty strip paints
  // And the workbook takes sheets again.
  QVTWorksheet* again = AddSheet("Again");
  EXPECT_EQ(again->GetIndex(), 0);
  EXPECT_EQ(Tab(again).size(), 7u);
}

TEST_F(QVTWorkbookTest, AHiddenSheetHasNoTabAndTakesNoWidth) {
  QVTWorksheet* first = AddSheet("First");
  QVTWorksheet* hidden = AddSheet("Hidden");
  QVTWorksheet* third = AddSheet("Third");
  SetClientWidth(175);  // (175 + 5) / 3 = 60, but only two tabs show: 90
  hidden->ShowWindow(SW_HIDE);
  Pump();
  EXPECT_EQ(workbook->GetTabWidth(), 90);
  EXPECT_TRUE(Tab(hidden).empty());
  const RECT client = ClientInFrame();
  EXPECT_EQ(Tab(first)[0].x, client.left - (Active() == first ? 2 : 0));
  EXPECT_EQ(Tab(third)[0].x, client.left + 90 - (Active() == third ? 2 : 0));  // closed up
  hidden->ShowWindow(SW_SHOW);
  Pump();
  EXPECT_EQ(workbook->GetTabWidth(), 60);
  EXPECT_EQ(Tab(hidden).size(), 7u);
}

TEST_F(QVTWorkbookTest, ClickingATabActivatesItsSheetAndActivatingASheetRaisesItsTab) {
  QVTWorksheet* first = AddSheet("First");
  QVTWorksheet* second = AddSheet("Second");
  QVTWorksheet* third = AddSheet("Third");
  ASSERT_EQ(Active(), third);
  InjectClick(TabCentreOnScreen(first));
  Pump();
  EXPECT_EQ(Active(), first);
  EXPECT_FALSE(first->IsPressed());  // the release lets go of it
  // Clicking the active tab changes nothing.
  InjectClick(TabCentreOnScreen(first));
  Pump();
  EXPECT_EQ(Active(), first);
  // The other way: the active sheet's tab stands out 2 pixels either side.
  const RECT client = ClientInFrame();
  second->MDIActivate();
  Pump();
  EXPECT_EQ(Tab(second)[0].x, client.left + workbook->GetTabWidth() - 2);
  EXPECT_EQ(Tab(first)[0].x, client.left);
  EXPECT_EQ(Tab(second)[3].y, client.bottom + 4 + 23 + 2);
}

TEST_F(QVTWorkbookTest, OnlyATabThatCutsItsTitleOffersATip) {
  QVTWorksheet* short_title = AddSheet("Log");
  QVTWorksheet* long_title = AddSheet("A title far too long for any tab of ninety pixels");
  const std::vector<POINT> short_tab = Tab(short_title);
  const std::vector<POINT> long_tab = Tab(long_title);
  EXPECT_TRUE(workbook->TextFitsTab(short_title));
  EXPECT_FALSE(workbook->TextFitsTab(long_title));
  TOOLINFO info;
  EXPECT_EQ(workbook->OnToolHitTest(POINT{short_tab[0].x + 20, short_tab[0].y + 10}, &info), -1);
  EXPECT_EQ(workbook->OnToolHitTest(POINT{long_tab[0].x + 20, long_tab[0].y + 10}, &info), 2);
  EXPECT_EQ(info.rect.left, long_tab[0].x);
}

// The first sheet makes the tip control and switches the frame's tips on;
// a tab then shows its tip under the mouse until the tips are switched off.
TEST_F(QVTWorkbookTest, TheFirstSheetSwitchesTheFramesTipsOn) {
  EXPECT_FALSE(workbook->AreToolTipsEnabled());
  EXPECT_EQ(workbook->GetToolTip(), nullptr);
  QVTWorksheet* sheet = AddSheet("A title far too long for any tab of ninety pixels");
  EXPECT_TRUE(workbook->AreToolTipsEnabled());
  CToolTipCtrl* tip = workbook->GetToolTip();
  ASSERT_NE(tip, nullptr);
  const std::vector<POINT> tab = Tab(sheet);
  const LPARAM on_tab = MAKELPARAM(tab[0].x + 20, tab[0].y + 10);
  const LPARAM off_tabs = MAKELPARAM(tab[0].x + 20, 5);
  workbook->SendMessage(WM_MOUSEMOVE, 0, on_tab);
  EXPECT_EQ(tip->GetToolCount(), 1);
  EXPECT_EQ(tip->GetText(workbook, 1), "A title far too long for any tab of ninety pixels");
  workbook->SendMessage(WM_MOUSEMOVE, 0, off_tabs);
  EXPECT_EQ(tip->GetToolCount(), 0);
  workbook->EnableToolTips(FALSE);
  workbook->SendMessage(WM_MOUSEMOVE, 0, on_tab);
  EXPECT_EQ(tip->GetToolCount(), 0);
  // A second sheet leaves the choice as it is.
  AddSheet("Second");
  EXPECT_FALSE(workbook->AreToolTipsEnabled());
}

// Showing or hiding the tabs is the program's choice as well as the
// frame's: the last workbook to choose sets it.
TEST_F(QVTWorkbookTest, ShowingTheTabsSetsTheProgramsChoice) {
  EXPECT_TRUE(QVTWorkbook::ProgramShowsTabs());
  workbook->ShowTabs(FALSE);
  EXPECT_FALSE(QVTWorkbook::ProgramShowsTabs());
  auto* other = new QVTWorkbook;
  ASSERT_TRUE(other->Create(nullptr, "Other", WS_OVERLAPPEDWINDOW, RECT{60, 60, 400, 300}));
  EXPECT_FALSE(other->AreTabsShown());
  other->ToggleTabs();
  EXPECT_TRUE(QVTWorkbook::ProgramShowsTabs());
  EXPECT_FALSE(workbook->AreTabsShown());
  workbook->ToggleTabs();
  workbook->ToggleTabs();
  EXPECT_FALSE(QVTWorkbook::ProgramShowsTabs());
  DestroyWindow(other->m_hWnd);
  Pump();
}

TEST_F(QVTWorkbookTest, ABarFloatedIntoTheClientBecomesASheetWithTheBarsTitle) {
  AddSheet("Output");
  workbook->EnableDocking(CBRS_ALIGN_ANY);
  auto* tools = new QVTControlBar;
  tools->m_bAutoDelete = TRUE;
  ASSERT_TRUE(tools->Create(workbook, "Tools", WS_CHILD | WS_VISIBLE | CBRS_TOP, 0, 0xE830));
  tools->m_szHorz = tools->m_szFloat = SIZE{200, 28};
  tools->m_szVert = SIZE{28, 200};
  tools->EnableDocking(CBRS_ALIGN_ANY);
  workbook->DockControlBar(tools);
  workbook->FloatControlBarAsMDIChild(tools);
  Pump();
  ASSERT_EQ(workbook->GetSheetCount(), 2);
  auto* sheet = dynamic_cast<QVTControlBarWorksheet*>(workbook->GetSheet(1));
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->GetHostedBar(), tools);
  EXPECT_EQ(workbook->GetTabText(sheet), "Tools");
  EXPECT_TRUE(workbook->GetSheetIcon(sheet));  // the system's window icon: the bar has none
  EXPECT_EQ(Tab(sheet).size(), 7u);
  // Closing it hides the bar, and its tab goes with it.
  sheet->SendMessage(WM_CLOSE);
  Pump();
  EXPECT_TRUE(Tab(sheet).empty());
  EXPECT_EQ(workbook->GetSheetCount(), 2);
}

// The client moved without drawing itself again (as under a layout that
// holds its redraw back): the workbook's next paint has every child window
// draw anew, since what they showed lies where the client was.
TEST_F(QVTWorkbookTest, APaintAfterTheClientMovedRedrawsEveryChild) {
  QVTWorksheet* sheet = AddSheet("First");
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(moved ? "the client moved" : "the client in place");
    RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_FALSE(GetUpdateRect(sheet->m_hWnd, nullptr, FALSE));
    if (moved) {
      const RECT client = ClientInFrame();
      SetWindowPos(workbook->m_hWndMDIClient, nullptr, client.left + 4, client.top, client.right - client.left - 4,
                   client.bottom - client.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
      ASSERT_FALSE(GetUpdateRect(sheet->m_hWnd, nullptr, FALSE));
    }
    // Some of the strip below the client, clear of every child, is due.
    const RECT client = ClientInFrame();
    const RECT below{client.left, client.bottom + 30, client.left + 20, client.bottom + 32};
    InvalidateRect(hwnd, &below, FALSE);
    UpdateWindow(hwnd);
    EXPECT_EQ(GetUpdateRect(sheet->m_hWnd, nullptr, FALSE) != FALSE, moved);
    EXPECT_EQ(GetUpdateRect(workbook->m_hWndMDIClient, nullptr, FALSE) != FALSE, moved);
    Pump();
  }
}

// With erase-inside set, the background erase fills the tab strip alone
// and asks for the strip to be painted once more; the paints then end.
TEST_F(QVTWorkbookTest, ErasingInsideFillsTheStripAndAsksForItsPaint) {
  AddSheet("First");
  for (const bool inside : {false, true}) {
    SCOPED_TRACE(inside ? "erase inside" : "whole erase");
    workbook->SetEraseInside(inside);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    UpdateWindow(hwnd);
    RECT due{};
    EXPECT_EQ(GetUpdateRect(hwnd, &due, FALSE) != FALSE, inside);
    if (inside) {
      RECT strip;
      workbook->GetTabStripRect(&strip);
      EXPECT_EQ(due, strip);
    }
    Pump();
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));
    // The strip beside the tabs shows the face colour either way.
    const RECT client = ClientInFrame();
    const HDC dc = GetDC(hwnd);
    EXPECT_EQ(GetPixel(dc, client.right - 4, client.bottom + 20) & 0xFFFFFF, GetSysColor(COLOR_3DFACE) & 0xFFFFFF);
    ReleaseDC(hwnd, dc);
  }
}

// A pixel of the active caption's blue, as against the inactive greys and
// the sheets' white.
bool InActiveCaptionColours(COLORREF colour) { return GetBValue(colour) > GetRValue(colour) + 64; }

TEST_F(QVTWorkbookTest, TheTabStripIsDrawnForAPersonToLookAt) {
  AddSheet("Conversion log");
  QVTWorksheet* active = AddSheet("Output");
  AddSheet("A rather long instrument name");
  SetClientWidth(305);  // the sheets now reach past the client's right edge
  active->MDIActivate();
  Pump();
  // Every sheet has its icon; a workbook that hides icons shows none.
  for (int i = 0; i < workbook->GetSheetCount(); ++i) EXPECT_TRUE(workbook->GetSheetIcon(workbook->GetSheet(i)));
  workbook->ShowIcons(FALSE);
  EXPECT_FALSE(workbook->GetSheetIcon(active));
  workbook->ShowIcons(TRUE);
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  const std::string path = std::string(BRIVEN_TEST_BINARY_DIR) + "/workbook_tabs.png";
  ASSERT_TRUE(GetHeadlessHost().DumpWindowPng(hwnd, path));
  EXPECT_GT(std::filesystem::file_size(path), 0u);

  // What the picture shows, read back in screen coordinates.
  RECT window, client_area, active_frame, active_client;
  GetWindowRect(hwnd, &window);
  GetWindowRect(workbook->m_hWndMDIClient, &client_area);  // its sunken edge too
  active->GetWindowRect(&active_frame);
  active->GetClientRect(&active_client);
  active->ClientToScreen(&active_client);
  const HDC dc = GetWindowDC(hwnd);
  const auto shown = [&](int x, int y) { return GetPixel(dc, x - window.left, y - window.top) & 0xFFFFFF; };
  // One caption looks active, the active sheet's: no other caption, and no
  // stale piece of one on the client's edge, shows its colours.
  int active_caption_pixels = 0, stray_caption_pixels = 0;
  const RECT caption{active_frame.left, active_frame.top, active_frame.right, active_client.top};
  for (int y = client_area.top; y < client_area.bottom; ++y) {
    for (int x = client_area.left; x < client_area.right; ++x) {
      if (!InActiveCaptionColours(shown(x, y))) continue;
      if (PtInRect(&caption, POINT{x, y})) ++active_caption_pixels;
      else ++stray_caption_pixels;
    }
  }
  EXPECT_GT(active_caption_pixels, 100);
  EXPECT_EQ(stray_caption_pixels, 0);
  // A sheet without a view is a blank page: nothing of the sheets behind
  // it shows through its client area.
  RECT inside;
  ASSERT_TRUE(IntersectRect(&inside, &active_client, &client_area));
  InflateRect(&inside, -2, -2);  // clear of the client's edge
  int other_pixels = 0;
  for (int y = inside.top; y < inside.bottom; ++y)
    for (int x = inside.left; x < inside.right; ++x) other_pixels += shown(x, y) != (GetSysColor(COLOR_WINDOW) & 0xFFFFFF);
  EXPECT_EQ(other_pixels, 0);
  // The active tab's lower edge lies 2 pixels below the others'.
  const auto lower_edge = [&](QVTSheet* sheet) {
    const std::vector<POINT> tab = Tab(sheet);
    POINT middle{(tab[2].x + tab[3].x) / 2, tab[0].y};
    ClientToScreen(hwnd, &middle);
    int edge = -1;
    for (int y = middle.y; y < middle.y + 23 + 4; ++y)  // the tab's height and a little
      if (shown(middle.x, y) == 0) edge = y;  // the black pen
    return edge;
  };
  const int first_edge = lower_edge(workbook->GetSheet(0));
  EXPECT_GT(first_edge, 0);
  EXPECT_EQ(lower_edge(workbook->GetSheet(2)), first_edge);
  EXPECT_EQ(lower_edge(active), first_edge + 2);
  ReleaseDC(hwnd, dc);
}

}  // namespace
}  // namespace docking::test
