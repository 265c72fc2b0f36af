// A frame's bar layout saved to the profile and put back onto a new frame:
// bars return to their sides, rows, places along their rows and floating places, a user toolbar the
// new frame lacks is made again with its title and buttons, and a record
// whose bar cannot be had is dropped while the others are placed.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "docking/QVTControlBar.h"
#include "docking/QVTCustomToolBar.h"
#include "docking/QVTDockBar.h"
#include "docking/QVTDockState.h"
#include "docking/QVTFrameWnd.h"
#include "docking/QVTToolBarManager.h"
#include "platform/afx/DockContext.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/HeadlessInput.h"
#include "tests/platform/afx/AfxFixture.h"

namespace docking::test {
namespace {

using namespace ui;

constexpr UINT kToolBarId = 0xE800, kEditBarId = 0xE806, kPanelId = 0xE805;
constexpr UINT kButtons[] = {100, 0, 101};

std::string ToLower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A point on a floating frame's caption.
POINT CaptionPoint(HWND floating) {
  RECT window;
  GetWindowRect(floating, &window);
  POINT origin{0, 0};
  ClientToScreen(floating, &origin);
  return POINT{(window.left + window.right) / 2, (window.top + origin.y) / 2 + 1};
}

class DockStateFrameTest : public afx::test::AfxFixture {
 protected:
  // A frame with a toolbar at the top and a sizable panel at the bottom;
  // asked for, a second toolbar "Edit" in a row of its own below the first.
  QVTFrameWnd* MakeFrame(bool edit_bar = false) { return MakeFrameOf(new QVTFrameWnd, edit_bar); }
  QVTFrameWnd* MakeFrameOf(QVTFrameWnd* frame, bool edit_bar = false) {
    EXPECT_TRUE(frame->Create(nullptr, "Layout", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 60, 900, 660}));
    frame->EnableDocking(afx::CBRS_ALIGN_ANY);
    manager = std::make_unique<QVTToolBarManager>(frame);
    manager->AddDefaultToolBarDefinition(kToolBarId, "Main", 3, kButtons, afx::CBRS_ALIGN_ANY, kDockBarTop, 0, TRUE,
                                         TRUE);
    if (edit_bar)
      manager->AddDefaultToolBarDefinition(kEditBarId, "Edit", 3, kButtons, afx::CBRS_ALIGN_ANY, kDockBarTop, 0, TRUE,
                                           TRUE);
    manager->CreateDefaultToolBars();
    auto* panel = new QVTControlBar;
    panel->m_bAutoDelete = TRUE;
    EXPECT_TRUE(panel->Create(frame, "Panel", WS_CHILD | WS_VISIBLE | afx::CBRS_BOTTOM | afx::CBRS_SIZE_DYNAMIC,
                              QVT_BARSTYLE_SIZABLE, kPanelId));
    panel->EnableDocking(afx::CBRS_ALIGN_ANY);
    frame->DockControlBar(panel);
    frame->RecalcLayout();
    Pump();
    return frame;
  }
  void Save(QVTFrameWnd* frame) {
    QVTDockState state(manager.get());
    ASSERT_TRUE(state.GetDockState(frame));
    state.CleanUpBarLists();
    ASSERT_TRUE(state.SaveState("Layout"));
  }
  void Load(QVTFrameWnd* frame) {
    QVTDockState state(manager.get());
    state.SetObjectList(&objects);
    ASSERT_TRUE(state.LoadState("Layout"));
    ASSERT_TRUE(state.SetDockState(frame));
    Pump();
  }
  void Close(QVTFrameWnd* frame) {
    manager.reset();
    DestroyWindow(frame->m_hWnd);
    Pump();
  }
  static void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  // Every button dragged off the bar with Alt held, onto the desk.
  static void DragEveryButtonOff(QVTCustomToolBar* bar) {
    const POINT desk{1000, 740};
    for (int left = bar->GetButtonCount(); left > 0; --left) {
      int index = 0;
      while (index < bar->GetButtonCount() && bar->GetButton(index)->IsSeparator()) ++index;
      if (index == bar->GetButtonCount()) break;
      RECT rect = bar->GetButton(index)->GetRect();
      bar->ClientToScreen(&rect);
      const POINT from{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
      InjectKeyDown(VK_MENU);
      InjectButtonDown(from);
      InjectMouseMove(POINT{(from.x + desk.x) / 2, (from.y + desk.y) / 2});
      InjectMouseMove(desk);
      InjectButtonUp(desk);
      InjectKeyUp(VK_MENU);
      Pump();
    }
  }
  // The rows of a dock bar by their bars' titles: "Main Edit / Panel".
  static std::string RowsOf(afx::CFrameWnd* frame, UINT dock_bar_id) {
    auto* dock_bar = dynamic_cast<QVTDockBar*>(frame->GetControlBar(dock_bar_id));
    if (!dock_bar) return "no dock bar";
    std::string rows, row;
    for (const QVTDockArray::Entry& entry : dock_bar->Array().Entries()) {
      if (entry.IsBar()) {
        row += (row.empty() ? "" : " ") + GetWindowTextString(static_cast<afx::CControlBar*>(entry.bar)->m_hWnd);
      } else if (entry.IsRowEnd() && !row.empty()) {
        rows += (rows.empty() ? "" : " / ") + row;
        row.clear();
      }
    }
    return rows;
  }
  static UINT SideOf(const afx::CControlBar* bar) {
    return bar->m_pDockBar ? static_cast<UINT>(bar->m_pDockBar->GetDlgCtrlID()) : 0;
  }
  std::unique_ptr<QVTToolBarManager> manager;
  std::vector<std::unique_ptr<afx::CObject>> objects;
};

// A frame class that notes the layouts applied to it and taken from it,
// and can refuse to give its own.
class StateNotingFrame : public QVTFrameWnd {
 public:
  std::vector<std::string> calls;
  BOOL refuse_to_give = FALSE;
  BOOL SetDockState(QVTDockState& state) override {
    calls.push_back("set");
    return QVTFrameWnd::SetDockState(state);
  }
  BOOL GetDockState(QVTDockState& state) override {
    calls.push_back("get");
    return refuse_to_give ? FALSE : QVTFrameWnd::GetDockState(state);
  }
};

TEST_F(DockStateFrameTest, TheBarLayoutGoesThroughTheFramesOwnDockStateOperations) {
  struct Case {
    const char* what;
    BOOL refuse_to_give;
    BOOL saved;
    UINT panel_side;  // after loading: the side saved last
  };
  const Case cases[] = {
      {"the frame gives its layout", FALSE, TRUE, kDockBarLeft},
      {"the frame refuses: nothing is written", TRUE, FALSE, kDockBarBottom},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* frame = new StateNotingFrame;
    MakeFrameOf(frame);
    const std::string name = "Noted Layout " + std::to_string(++run);
    ASSERT_TRUE(frame->SaveBarState(name));  // the panel at the bottom
    frame->DockControlBar(frame->GetControlBar(kPanelId), kDockBarLeft);
    frame->refuse_to_give = c.refuse_to_give;
    EXPECT_EQ(frame->SaveBarState(name), c.saved);
    frame->DockControlBar(frame->GetControlBar(kPanelId), kDockBarRight);
    ASSERT_TRUE(frame->LoadBarState(name));
    EXPECT_EQ(SideOf(frame->GetControlBar(kPanelId)), c.panel_side);
    EXPECT_EQ(frame->calls, (std::vector<std::string>{"get", "get", "set"}));
    Close(frame);
  }
}

TEST_F(DockStateFrameTest, BarsComeBackToTheirSidesAndFloatingPlaces) {
  QVTFrameWnd* first = MakeFrame();
  afx::CControlBar* panel = first->GetControlBar(kPanelId);
  first->DockControlBar(panel, kDockBarLeft);
  first->FloatControlBar(first->GetControlBar(kToolBarId), POINT{300, 320});
  first->RecalcLayout();
  Pump();
  ASSERT_TRUE(first->SaveBarState("Layout"));
  Close(first);

  QVTFrameWnd* second = MakeFrame();
  EXPECT_EQ(SideOf(second->GetControlBar(kPanelId)), kDockBarBottom);  // the frame's own layout
  ASSERT_TRUE(second->LoadBarState("Layout"));
  Pump();
  EXPECT_EQ(SideOf(second->GetControlBar(kPanelId)), kDockBarLeft);
  afx::CControlBar* toolbar = second->GetControlBar(kToolBarId);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_TRUE(toolbar->IsFloating());
  RECT floating;
  GetWindowRect(GetAncestor(toolbar->m_hWnd, GA_ROOT), &floating);
  EXPECT_EQ(floating.left, 300);
  EXPECT_EQ(floating.top, 320);
  Close(second);
}

// The frame saves the screen's size with its layout, and a layout saved on
// a screen of another size comes back scaled to this one: a floating bar
// saved at (300, 320) of 1024 x 768 floats at (600, 640) of 2048 x 1536.
TEST_F(DockStateFrameTest, ALayoutSavedOnAnotherScreenSizeIsScaledToThisOne) {
  struct ScreenSizeBack {
    ~ScreenSizeBack() { GetHeadlessHost().SetScreenSize(1024, 768); }
  } back;
  QVTFrameWnd* first = MakeFrame();
  first->FloatControlBar(first->GetControlBar(kToolBarId), POINT{300, 320});
  first->RecalcLayout();
  Pump();
  ASSERT_TRUE(first->SaveBarState("Layout"));
  Close(first);
  EXPECT_EQ(profile.GetInt("Layout-Summary", "ScreenCX", 0), 1024);
  EXPECT_EQ(profile.GetInt("Layout-Summary", "ScreenCY", 0), 768);

  GetHeadlessHost().SetScreenSize(2048, 1536);
  QVTFrameWnd* second = MakeFrame();
  ASSERT_TRUE(second->LoadBarState("Layout"));
  Pump();
  afx::CControlBar* toolbar = second->GetControlBar(kToolBarId);
  ASSERT_NE(toolbar, nullptr);
  ASSERT_TRUE(toolbar->IsFloating());
  RECT floating;
  GetWindowRect(GetAncestor(toolbar->m_hWnd, GA_ROOT), &floating);
  EXPECT_EQ(floating.left, 600);
  EXPECT_EQ(floating.top, 640);
  // Saved again on this screen, the layout names this screen's size.
  ASSERT_TRUE(second->SaveBarState("Layout"));
  EXPECT_EQ(profile.GetInt("Layout-Summary", "ScreenCX", 0), 2048);
  Close(second);
}

TEST_F(DockStateFrameTest, AToolBarLeftPartWayAlongItsRowComesBackThere) {
  QVTFrameWnd* first = MakeFrame();
  afx::CControlBar* toolbar = first->GetControlBar(kToolBarId);
  toolbar->SetWindowPos(nullptr, 150, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  first->RecalcLayout();
  RECT before;
  GetWindowRect(toolbar->m_hWnd, &before);
  ASSERT_GT(before.left, 100 + 150 - 10);  // the row keeps it where it was put
  ASSERT_TRUE(first->SaveBarState("Layout"));
  Close(first);

  QVTFrameWnd* second = MakeFrame();
  ASSERT_TRUE(second->LoadBarState("Layout"));
  Pump();
  RECT after;
  GetWindowRect(second->GetControlBar(kToolBarId)->m_hWnd, &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  Close(second);
}

TEST_F(DockStateFrameTest, AUserToolBarTheFrameLacksIsMadeAgainWithItsButtons) {
  QVTFrameWnd* first = MakeFrame();
  QVTCustomToolBar* mine = manager->CreateNewToolBar("Mine");
  ASSERT_NE(mine, nullptr);
  const UINT ids[] = {101, 102};
  mine->SetButtons(ids, 2);
  first->DockControlBar(mine, kDockBarRight);
  first->RecalcLayout();
  Save(first);
  Close(first);

  QVTFrameWnd* second = MakeFrame();
  ASSERT_EQ(second->GetControlBar(0xE820), nullptr);
  Load(second);
  auto* again = dynamic_cast<QVTCustomToolBar*>(second->GetControlBar(0xE820));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(GetWindowTextString(again->m_hWnd), "Mine");
  ASSERT_EQ(again->GetButtonCount(), 2);
  EXPECT_EQ(again->GetButtonID(1), 102u);
  EXPECT_EQ(SideOf(again), kDockBarRight);
  Close(second);
}

TEST_F(DockStateFrameTest, ARecordWhoseBarCannotBeHadIsDroppedAndTheRestArePlaced) {
  QVTFrameWnd* first = MakeFrame();
  first->DockControlBar(first->GetControlBar(kPanelId), kDockBarRight);
  first->RecalcLayout();
  Save(first);
  Close(first);
  // A stored bar of a class nobody can make, with an id no frame has.
  profile.WriteInt("Layout-Summary", "Bars", profile.GetInt("Layout-Summary", "Bars", 0) + 1);
  const std::string extra = "Layout-Bar" + std::to_string(profile.GetInt("Layout-Summary", "Bars", 0) - 1);
  profile.WriteInt(extra, "BarID", 0xE877);
  profile.WriteString(extra, "ClassName", "NoSuchBar");

  QVTFrameWnd* second = MakeFrame();
  Load(second);
  EXPECT_EQ(second->GetControlBar(0xE877), nullptr);
  EXPECT_EQ(SideOf(second->GetControlBar(kPanelId)), kDockBarRight);
  Close(second);
}

// The section of the saved layout that holds a bar's record.
std::string BarSection(sys::MemoryProfile& profile, UINT bar_id) {
  const int bars = profile.GetInt("Layout-Summary", "Bars", 0);
  for (int index = 0; index < bars; ++index) {
    const std::string section = "Layout-Bar" + std::to_string(index);
    if (profile.GetInt(section, "BarID", 0) == static_cast<int>(bar_id)) return section;
  }
  return {};
}

// A section as an earlier version wrote it: the same values without `key`.
void DropKey(sys::MemoryProfile& profile, const std::string& section, const std::string& key) {
  struct Kept {
    std::string name;
    bool is_int;
    int number;
    std::vector<unsigned char> bytes;
  };
  std::vector<Kept> kept;
  for (const std::string& name : profile.KeyNames(section)) {
    if (name == ToLower(key)) continue;
    Kept value{name, profile.GetInt(section, name, INT_MIN) != INT_MIN, profile.GetInt(section, name, 0), {}};
    if (!value.is_int) profile.GetBinary(section, name, value.bytes);
    kept.push_back(std::move(value));
  }
  profile.DeleteSection(section);
  for (const Kept& value : kept) {
    if (value.is_int) profile.WriteInt(section, value.name, value.number);
    else profile.WriteBinary(section, value.name, value.bytes);
  }
}

// A state made without a manager (as a caller outside the frame makes one)
// uses the frame's: saved, its toolbar records keep their type, so a
// toolbar the next frame lacks is made again with its buttons; applied,
// a toolbar the frame lacks is made by the manager and joins it.
TEST_F(DockStateFrameTest, AStateMadeWithoutAManagerUsesTheFrames) {
  struct Case {
    const char* what;
    bool save_with_manager;
    bool load_with_manager;
    bool extension_read;  // the toolbar's title and buttons come back
  };
  const Case cases[] = {
      {"saved without a manager", false, true, true},
      // Read without a manager, a record has no extension to read into.
      {"loaded and applied without a manager", true, false, false},
      {"saved and applied without a manager", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile = sys::MemoryProfile();
    QVTFrameWnd* first = MakeFrame();
    QVTCustomToolBar* mine = manager->CreateNewToolBar("Mine");
    ASSERT_NE(mine, nullptr);
    const UINT ids[] = {101, 102};
    mine->SetButtons(ids, 2);
    first->DockControlBar(mine, kDockBarRight);
    first->RecalcLayout();
    {
      QVTDockState state(c.save_with_manager ? manager.get() : nullptr);
      ASSERT_TRUE(state.GetDockState(first));
      EXPECT_EQ(state.GetManager(), manager.get());
      state.CleanUpBarLists();
      ASSERT_TRUE(state.SaveState("Layout"));
    }
    Close(first);
    EXPECT_EQ(profile.GetInt(BarSection(profile, 0xE820), "TypeID", 0), 14946);

    QVTFrameWnd* second = MakeFrame();
    {
      QVTDockState state(c.load_with_manager ? manager.get() : nullptr);
      state.SetObjectList(&objects);
      ASSERT_TRUE(state.LoadState("Layout"));
      ASSERT_TRUE(state.SetDockState(second));
      EXPECT_EQ(state.GetManager(), manager.get());
    }
    Pump();
    auto* again = dynamic_cast<QVTCustomToolBar*>(second->GetControlBar(0xE820));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetManager(), manager.get());
    if (c.extension_read) {
      EXPECT_EQ(GetWindowTextString(again->m_hWnd), "Mine");
      ASSERT_EQ(again->GetButtonCount(), 2);
      EXPECT_EQ(again->GetButtonID(1), 102u);
    }
    EXPECT_EQ(SideOf(again), kDockBarRight);
    Close(second);
    objects.clear();
  }
}

// A bar floated out of its row keeps its place there across a restart: a
// double click on its floating frame's caption in the next run docks it
// back where it was, not in a row of its own.
TEST_F(DockStateFrameTest, ABarFloatingWhenSavedDocksBackToItsPlaceInItsRow) {
  struct Case {
    const char* what;
    int row;     // where "Edit" is docked before it floats
    int column;  // in the top dock bar (row -1: a new first row)
    const char* rows;  // the top dock bar then, and after the dock back
  };
  const Case cases[] = {
      {"second in a row of two", 0, 1, "Main Edit"},
      {"first in a row of two", 0, 0, "Edit Main"},
      {"alone in the row above another", -1, 0, "Edit / Main"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile = sys::MemoryProfile();
    QVTFrameWnd* first = MakeFrame(true);
    ASSERT_EQ(RowsOf(first, kDockBarTop), "Main / Edit");  // the frame's own layout
    auto* edit = dynamic_cast<QVTControlBar*>(first->GetControlBar(kEditBarId));
    ASSERT_NE(edit, nullptr);
    first->DockControlBarAt(edit, kDockBarTop, c.row, c.column, 1.0F, edit->m_szHorz.cy);
    first->RecalcLayout();
    Pump();
    ASSERT_EQ(RowsOf(first, kDockBarTop), c.rows);
    edit->m_pDockContext->ToggleDocking();
    first->RecalcLayout();
    Pump();
    ASSERT_TRUE(edit->IsFloating());
    ASSERT_TRUE(first->SaveBarState("Layout"));
    Close(first);

    QVTFrameWnd* second = MakeFrame(true);
    ASSERT_TRUE(second->LoadBarState("Layout"));
    Pump();
    edit = dynamic_cast<QVTControlBar*>(second->GetControlBar(kEditBarId));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->IsFloating());
    EXPECT_EQ(RowsOf(second, kDockBarTop), "Main");
    clock.Advance(1000);
    InjectDoubleClick(CaptionPoint(GetAncestor(edit->m_hWnd, GA_ROOT)));
    Pump();
    ASSERT_FALSE(edit->IsFloating());
    EXPECT_EQ(RowsOf(second, kDockBarTop), c.rows);
    Close(second);
  }
}

struct EmptiedBarCase {
  const char* what;
  bool emptied;  // every button taken off before the close
  // What is done to the toolbar's saved section between close and start.
  void (*change)(sys::MemoryProfile& profile, const std::string& section);
  int buttons_after;  // at the next start, and at the one after
};

// The main toolbar the user emptied stays empty across starts; an empty or
// unreadable list that was not saved so (a damaged value, or a layout
// saved before the count was kept) gives the toolbar its defined buttons.
TEST_F(DockStateFrameTest, AToolBarEmptiedByTheUserStaysEmptyAndADamagedListIsRefilled) {
  using Profile = sys::MemoryProfile;
  const std::vector<EmptiedBarCase> cases = {
      {"emptied by the user", true, [](Profile&, const std::string&) {}, 0},
      {"emptied, saved before the count was kept", true,
       [](Profile& p, const std::string& s) { DropKey(p, s, "ButtonCount"); }, 3},
      {"emptied, count damaged", true, [](Profile& p, const std::string& s) { p.WriteInt(s, "ButtonCount", 3); }, 3},
      {"full, list damaged to nothing", false, [](Profile& p, const std::string& s) { p.WriteBinary(s, "Buttons", {}); },
       3},
      {"full, count damaged to 0", false,
       [](Profile& p, const std::string& s) {
         p.WriteBinary(s, "Buttons", {0xff, 0xff, 0xff, 0xff, 0});
         p.WriteInt(s, "ButtonCount", 0);
       },
       3},
  };
  const auto start = [this] {
    QVTFrameWnd* frame = MakeFrame();
    EXPECT_TRUE(frame->LoadBarState("Layout"));
    EXPECT_TRUE(manager->LoadState("Layout"));  // attaches the bars the layout gave
    Pump();
    return frame;
  };
  const auto close = [this](QVTFrameWnd* frame) {
    EXPECT_TRUE(frame->SaveBarState("Layout"));
    EXPECT_TRUE(manager->SaveState("Layout"));
    Close(frame);
  };
  for (const EmptiedBarCase& c : cases) {
    SCOPED_TRACE(c.what);
    profile = sys::MemoryProfile();
    QVTFrameWnd* first = MakeFrame();
    auto* toolbar = dynamic_cast<QVTCustomToolBar*>(first->GetControlBar(kToolBarId));
    ASSERT_NE(toolbar, nullptr);
    if (c.emptied) {
      DragEveryButtonOff(toolbar);
      ASSERT_EQ(toolbar->GetButtonCount(), 0);
    }
    close(first);
    const std::string section = BarSection(profile, kToolBarId);
    ASSERT_FALSE(section.empty());
    c.change(profile, section);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round == 0 ? "next start" : "the start after");
      QVTFrameWnd* frame = start();
      toolbar = dynamic_cast<QVTCustomToolBar*>(frame->GetControlBar(kToolBarId));
      ASSERT_NE(toolbar, nullptr);
      EXPECT_EQ(toolbar->GetButtonCount(), c.buttons_after);
      close(frame);
    }
  }
}

}  // namespace
}  // namespace docking::test
