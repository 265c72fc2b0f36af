// The toolbar manager of a frame: default toolbars made from their
// definitions on the shared store, new user toolbars with the lowest free
// id, "WM_BARNOTIFY" to the windows that listen, settings reaching every
// bar once, the configuration mode disabling the frame's other windows, the
// class its bars are made of, and definitions and bars from toolbar resources.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "docking/QVTCustomToolBar.h"
#include "docking/QVTFrameWnd.h"
#include "docking/QVTPTNFactory.h"
#include "docking/QVTPersistentTreeNode.h"
#include "docking/QVTToolBarManager.h"
#include "platform/afx/MessageMap.h"
#include "platform/ui/ImageResources.h"
#include "tests/platform/afx/AfxFixture.h"

namespace docking::test {

using namespace ui;

// A window that logs the bar notifications it hears.
class BarListener : public afx::CWnd {
 public:
  // Each entry keeps the notification's wParam and lParam in the order they arrived, so a test can
  // compare the whole sequence with one expected list.
  std::vector<std::pair<UINT, UINT>> heard;  // bar id, code
  // Only the manager's registered notification is logged and answered with 0; every other message
  // goes on to the base window procedure, so the listener still behaves as an ordinary window.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == QVTToolBarManager::BarNotifyMessage()) {
      heard.emplace_back(static_cast<UINT>(wParam), static_cast<UINT>(lParam));
      return 0;
    }
    return afx::CWnd::WindowProc(message, wParam, lParam);
  }
};

namespace {

// The 0 stands as a separator among three button ids; the tests pass all four entries, separator
// included, as a bar's buttons.
constexpr UINT kButtons[] = {100, 101, 0, 102};

// Each test starts with a visible frame that accepts docking on any side, a manager holding one
// default definition, and a popup listener registered for bar notifications.
class QVTToolBarManagerTest : public afx::test::AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    frame = new QVTFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Manager", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 60, 900, 660}));
    frame_hwnd = frame->m_hWnd;
    frame->EnableDocking(afx::CBRS_ALIGN_ANY);
    manager = std::make_unique<QVTToolBarManager>(frame);
    manager->AddDefaultToolBarDefinition(0xE800, "Main", 4, kButtons, afx::CBRS_ALIGN_ANY, afx::AFX_IDW_DOCKBAR_TOP, 0,
                                         TRUE, TRUE);
    ASSERT_TRUE(listener.CreateEx(0, nullptr, "listener", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    manager->AddNotifyWnd(&listener);
  }
  // The manager goes first because it holds both the frame and the listener as its notify window;
  // the listener and the frame follow.
  void TearDown() override {
    manager.reset();
    listener.DestroyWindow();
    if (IsWindow(frame_hwnd)) DestroyWindow(frame_hwnd);
    AfxFixture::TearDown();
  }
  QVTFrameWnd* frame = nullptr;
  HWND frame_hwnd = nullptr;
  std::unique_ptr<QVTToolBarManager> manager;
  BarListener listener;
};

TEST_F(QVTToolBarManagerTest, DefaultToolBarsAreMadeOnceWithTheSharedStoreAndStyles) {
  // With no saved state under this section, loading makes the bars from the default definitions.
  manager->LoadState("Control Bars");  // nothing saved: the defaults come
  QVTCustomToolBar* bar = manager->GetToolBar(0xE800);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetButtonCount(), 4);
  EXPECT_EQ(bar->GetBmpMgr(), manager->GetBmpMgr());
  EXPECT_EQ(bar->GetManager(), manager.get());
  EXPECT_FALSE(bar->IsFloating());
  EXPECT_EQ(bar->GetBarStyle() & 0x30u, 0x30u);  // tooltips and fly-by
  EXPECT_EQ(GetWindowTextString(bar->m_hWnd), "Main");
  manager->AttachToolBars();  // bars exist: none made again
  EXPECT_EQ(manager->GetToolBars().size(), 1u);
}

TEST_F(QVTToolBarManagerTest, AManagerMadeForAnOwnerGivesEveryBarItMakesThatOwner) {
  const struct {
    const char* what;
    bool with_owner;
  } cases[] = {{"an owner", true}, {"no owner", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    manager.reset();
    // A fresh manager on the same frame lists the bars left from the previous round so they can be
    // destroyed; otherwise the count of two below would include leftovers.
    for (QVTCustomToolBar* left : QVTToolBarManager(frame).GetToolBars()) left->DestroyWindow();
    manager = std::make_unique<QVTToolBarManager>(frame, c.with_owner ? &listener : nullptr);
    manager->AddDefaultToolBarDefinition(0xE800, "Main", 4, kButtons, afx::CBRS_ALIGN_ANY, afx::AFX_IDW_DOCKBAR_TOP,
                                         0, TRUE, TRUE);
    manager->LoadState("Control Bars");
    QVTCustomToolBar* made = manager->CreateNewToolBar(nullptr);
    ASSERT_NE(made, nullptr);
    // Two bars: the default "Main" and the new bar just made.
    ASSERT_EQ(manager->GetToolBars().size(), 2u);
    for (QVTCustomToolBar* bar : manager->GetToolBars()) {
      ASSERT_NE(bar->GetOwner(), nullptr);
      // Without an owner of the manager's, the frame the bar was made in
      // (docking makes the parent of that moment the owner).
      EXPECT_EQ(bar->GetOwner()->m_hWnd, c.with_owner ? listener.m_hWnd : frame->m_hWnd)
          << GetWindowTextString(bar->m_hWnd);
    }
  }
}

TEST_F(QVTToolBarManagerTest, NewToolBarsTakeTheLowestFreeIdAndAreHeardOf) {
  QVTCustomToolBar* first = manager->CreateNewToolBar(nullptr);
  QVTCustomToolBar* second = manager->CreateNewToolBar("Mine");
  ASSERT_TRUE(first && second);
  // User bars are numbered from 0xE820 upward, and a null name gives the default name checked
  // below.
  EXPECT_EQ(first->GetDlgCtrlID(), 0xE820);
  EXPECT_EQ(second->GetDlgCtrlID(), 0xE821);
  EXPECT_EQ(GetWindowTextString(first->m_hWnd), "ToolBar1");
  first->DestroyWindow();
  // Once the first bar is destroyed its id is free again, so the lowest free id goes to the next
  // bar.
  QVTCustomToolBar* third = manager->CreateNewToolBar(nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->GetDlgCtrlID(), 0xE820);
  // A visible bar is shown while it is made, before it is reported made.
  constexpr UINT kShown = QVTToolBarManager::kShown, kCreated = QVTToolBarManager::kCreated;
  // Each creation sends kShown and then kCreated for the same id; the destroyed bar sends
  // kDestroyed before its id is reused.
  const std::vector<std::pair<UINT, UINT>> expected = {
      {0xE820, kShown}, {0xE820, kCreated}, {0xE821, kShown}, {0xE821, kCreated},
      {0xE820, QVTToolBarManager::kDestroyed}, {0xE820, kShown}, {0xE820, kCreated}};
  EXPECT_EQ(listener.heard, expected);
}

TEST_F(QVTToolBarManagerTest, SettingsReachEveryBarOnlyWhenTheyChange) {
  // The defaults are made directly here, without going through LoadState.
  manager->CreateDefaultToolBars();
  QVTCustomToolBar* bar = manager->GetToolBar(0xE800);
  ASSERT_NE(bar, nullptr);
  manager->SetCoolLook(TRUE);
  // The cool look shows both in the extended style bits and in IsCoolLook; turning tooltips off
  // clears the tooltip bit of the pair checked in the defaults test.
  EXPECT_EQ(bar->GetBarStyleEx() & 0x300u, 0x300u);
  EXPECT_TRUE(bar->IsCoolLook());
  manager->SetToolTips(FALSE);
  EXPECT_EQ(bar->GetBarStyle() & 0x10u, 0u);
  manager->SetCoolLook(FALSE);
  EXPECT_FALSE(bar->IsCoolLook());
  manager->SetLargeButtons(TRUE);
  // Large buttons are a setting of the shared image store, so they show on the manager's bitmap
  // manager rather than on the bar.
  EXPECT_FALSE(manager->GetBmpMgr()->GetUseNormalImages());
}

TEST_F(QVTToolBarManagerTest, ConfigurationModeDisablesTheOtherWindowsOnceAndGivesThemBack) {
  const HWND view = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame_hwnd, nullptr, nullptr);
  manager->EnterConfigMode();
  // Entering twice must not disable anything twice: a single exit gives the view back.
  manager->EnterConfigMode();
  EXPECT_FALSE(IsWindowEnabled(view));
  // Only the frame's other windows are disabled, never the frame itself.
  EXPECT_TRUE(IsWindowEnabled(frame_hwnd));
  manager->ExitConfigMode();
  EXPECT_TRUE(IsWindowEnabled(view));
  manager->ExitConfigMode();  // already out: nothing
  EXPECT_TRUE(IsWindowEnabled(view));
  // The frame is enabled again so that teardown finds it in a usable state.
  EnableWindow(frame_hwnd, TRUE);
}

TEST_F(QVTToolBarManagerTest, ARectangleFindsTheFloatingBarOverTheDockedOne) {
  manager->CreateDefaultToolBars();
  QVTCustomToolBar* docked = manager->GetToolBar(0xE800);
  QVTCustomToolBar* floating = manager->CreateNewToolBar("Floating");
  ASSERT_TRUE(docked && floating);
  floating->SetButtons(kButtons, 4);
  frame->RecalcLayout();
  RECT over;
  GetWindowRect(docked->m_hWnd, &over);
  // The new bar floats at the docked bar's top-left corner, so both cover the same area and
  // BarFromRect must prefer the floating one.
  frame->FloatControlBar(floating, POINT{over.left, over.top});
  EXPECT_EQ(manager->BarFromRect(over), floating);
  const RECT nowhere{2, 2, 4, 4};
  EXPECT_EQ(manager->BarFromRect(nowhere), nullptr);
  const RECT below_docked{over.left + 300, over.top + 1, over.left + 301, over.top + 2};
  // The point lies 300 pixels right of the docked bar's left edge; it hits the docked bar only if
  // that bar is wider than 300, and otherwise nothing.
  EXPECT_EQ(manager->BarFromRect(below_docked), over.right > over.left + 300 ? docked : nullptr);
}

TEST_F(QVTToolBarManagerTest, SettingsRoundTripThroughASettingsTree) {
  QVTPTNFactory factory;
  QVTPersistentTreeNode* root = factory.CreateNode("Frame", nullptr);
  manager->SetCoolLook(TRUE);
  manager->SetLargeButtons(TRUE);
  // The settings go into a node of the tree and are read back by a second manager on the same
  // frame.
  ASSERT_TRUE(manager->SaveState(nullptr, root));
  QVTToolBarManager loaded(frame);
  EXPECT_TRUE(loaded.LoadState(root));
  EXPECT_TRUE(loaded.GetCoolLook());
  EXPECT_TRUE(loaded.GetLargeButtons());
  // Without a node to write into, saving reports failure.
  EXPECT_FALSE(manager->SaveState(nullptr, nullptr));
}

TEST_F(QVTToolBarManagerTest, AFloatingBarHidesAtOnceWhileTheToolbarsDialogIsUp) {
  QVTCustomToolBar* bar = manager->CreateNewToolBar("Floating");
  ASSERT_NE(bar, nullptr);
  bar->SetButtons(kButtons, 4);
  frame->FloatControlBar(bar, POINT{300, 300});
  manager->EnterConfigMode();
  manager->SetCustomizeMode(TRUE);
  bar->DelayShow(FALSE);
  bar->DelayShow(FALSE);  // posted once
  // The pump dispatches the one posted delayed show, which hides the floating bar at once.
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  EXPECT_FALSE(bar->IsVisible());
  // Customize mode and configuration mode are left in reverse order, and the frame is enabled
  // again for teardown.
  manager->SetCustomizeMode(FALSE);
  manager->ExitConfigMode();
  EnableWindow(frame_hwnd, TRUE);
}

// A toolbar class of the application's own, made by the manager.
class OwnToolBar : public QVTCustomToolBar {
  // The dynamic-creation macros let the manager build this class from its runtime class.
  DECLARE_DYNCREATE(OwnToolBar)
};
IMPLEMENT_DYNCREATE(OwnToolBar, QVTCustomToolBar)

TEST_F(QVTToolBarManagerTest, TheToolbarClassMakesTheBarsAndAClassThatIsNoToolbarMakesNone) {
  EXPECT_EQ(manager->GetToolBarClass(), RUNTIME_CLASS(QVTCustomToolBar));
  manager->SetToolBarClass(RUNTIME_CLASS(OwnToolBar));
  EXPECT_NE(dynamic_cast<OwnToolBar*>(manager->CreateNewToolBar("Own")), nullptr);
  // A class that is no toolbar is accepted as the toolbar class, but creation then yields null and
  // adds no bar, so only the "Own" bar is counted.
  manager->SetToolBarClass(RUNTIME_CLASS(afx::CWnd));
  EXPECT_EQ(manager->CreateNewToolBar("Not a toolbar"), nullptr);
  EXPECT_EQ(manager->GetToolBars().size(), 1u);
}

TEST_F(QVTToolBarManagerTest, AToolbarResourceGivesADefinitionItsIdsAndABarItsButtonsWithTheCallersBitmap) {
  constexpr UINT kResource = 0x7A01, kMissing = 0x7A02;
  ToolbarResource toolbar;
  toolbar.items = {100, 0, 101};
  RegisterToolbarResource(kResource, toolbar);
  const std::size_t before = manager->GetDefinitions().size();
  // An unregistered resource id gives FALSE and leaves the definition list as it was.
  EXPECT_FALSE(manager->AddDefaultToolBarDefinition(0xE801, "None", kMissing, afx::CBRS_ALIGN_ANY,
                                                    afx::AFX_IDW_DOCKBAR_TOP, 0, TRUE, TRUE));
  EXPECT_EQ(manager->GetDefinitions().size(), before);
  ASSERT_TRUE(manager->AddDefaultToolBarDefinition(0xE801, "Resource", kResource, afx::CBRS_ALIGN_ANY,
                                                   afx::AFX_IDW_DOCKBAR_TOP, 0, TRUE, TRUE));
  // The definition takes the resource's items in order, separator included.
  EXPECT_EQ(manager->GetDefinitions().back().ids, (std::vector<UINT>{100, 0, 101}));

  HBITMAP bitmap = CreateBitmap(32, 15, 1, 32, nullptr);  // two images of 16
  QVTCustomToolBar* bar = manager->CreateNewToolBar("Loaded");
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->LoadToolBar(kMissing, bitmap));
  // Loading from the missing resource fails; the registered one gives three buttons, the separator
  // counted among them.
  ASSERT_TRUE(bar->LoadToolBar(kResource, bitmap));
  EXPECT_EQ(bar->GetButtonCount(), 3);
  HBITMAP shown = nullptr;
  int index = -1;
  ASSERT_TRUE(manager->GetBmpMgr()->GetImage(101, &shown, &index));
  EXPECT_EQ(index, 1);  // the separator takes no image
  manager.reset();
  DestroyWindow(frame_hwnd);
  // Even after the manager and the frame are gone, the bitmap is still a valid object, so deleting
  // it stays with the caller.
  EXPECT_EQ(GetObjectType(bitmap), OBJ_BITMAP);  // still the caller's
  DeleteObject(bitmap);
}

}  // namespace
}  // namespace docking::test
