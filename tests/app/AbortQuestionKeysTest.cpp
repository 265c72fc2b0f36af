// "Abort conversion?" answered from the keyboard, with the keys arriving at
// every moment a person's keys can: typed before the question has the
// focus, while it is being made, after it has gone, with Alt pressed in
// one window and released in another, and Alt released where no window of
// ours heard it (its window had gone). Whatever the moment, the main
// window answers afterwards as before: a click on View drops its menu, the
// toolbar's gripper pulls the toolbar afloat, and Ctrl+C reaches the
// frame's accelerator and converts.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop/BrivenView.h"
#include "app/desktop/ConversionDlg.h"
#include "app/desktop/MainFrame.h"
#include "app/resources/AppResources.h"
#include "core/conversion/BrivenDoc.h"
#include "platform/sys/Notify.h"
#include "docking/QVTCustomToolBar.h"
#include "docking/QVTMenuBar.h"
#include "docking/QVTToolBarManager.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/HeadlessInput.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBoxNotifier.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Window.h"
#include "tests/app/DesktopProgramFixture.h"
#include "tests/app/GeneratedLog.h"

namespace {

using Step = std::function<void()>;

struct Case {
  const char* what;
  // Script steps from the focused progress window of a running conversion
  // to the conversion stopped by a Yes; each runs when the loop is idle.
  std::vector<Step> steps;
  int questions;  // how many times "Abort conversion?" was asked
};

class AbortQuestionKeys : public apptest::DesktopProgramFixture {
 protected:
  AbortQuestionKeys() : DesktopProgramFixture({"NMBP0417.tdf", "binary_cast.raw"}) {}

  void SetUp() override {
    DesktopProgramFixture::SetUp();
    // Long enough to be converting still while the questions come and go.
    ASSERT_EQ(apptest::GenerateLog("fixed", 100, data_ + "long.raw"), 0);
  }
  void Pump(const std::function<bool()>& done) {
    while (!done() && app_->PumpMessage()) {
    }
  }
  // The app's own loop until the queue is empty and no step is left.
  void Settle() {
    ui::HeadlessHost& host = ui::GetHeadlessHost();
    bool idle = false;
    host.AddScriptStep([&idle] { idle = true; });
    Pump([&] { return idle && host.PendingScriptSteps() == 0; });
  }
  void Convert(const std::string& log, const std::string& output) {
    Select(CListProperties::kLogList, {log});
    Select(CListProperties::kInstrumentList, {"NMBP0417.tdf"});
    view_->SetDlgItemText(app::kNextOutputEdit, output);
  }
  // The box on top, when the active window is one ("Abort conversion?").
  static ui::HWND Box(ui::HWND progress) {
    const ui::HWND active = ui::GetActiveWindow();
    return active && active != progress && ui::GetWindow(active, ui::GW_OWNER) == progress ? active : nullptr;
  }
  ui::POINT ScreenCentre(afx::CWnd& window, const ui::RECT& client) const {
    ui::POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    ui::ClientToScreen(window.m_hWnd, &centre);
    return centre;
  }

  // After the questions: a click on View drops its menu and "t" there
  // hides the toolbar, the gripper drags the toolbar afloat, and Ctrl+C
  // converts.
  void ExpectTheMainWindowAnswers(const char* what) {
    SCOPED_TRACE(what);
    EXPECT_GE(ui::GetKeyState(static_cast<int>(ui::VK_MENU)), 0) << "Alt held";
    EXPECT_GE(ui::GetKeyState(static_cast<int>(ui::VK_CONTROL)), 0) << "Ctrl held";
    ui::HeadlessHost& host = ui::GetHeadlessHost();
    ui::SetActiveWindow(frame_->m_hWnd);
    view_->GetList(CListProperties::kLogList).SetFocus();
    Settle();

    docking::QVTMenuBar* menus = frame_->GetMenuBarOfFrame();
    ASSERT_NE(menus, nullptr);
    const int view_title = menus->FindMnemonic('V');
    ASSERT_GE(view_title, 0);
    ui::RECT title;
    menus->GetItemRect(view_title, &title);
    docking::QVTCustomToolBar* toolbar = frame_->GetToolBarManager()->GetToolBar(CMainFrame::kToolBarId);
    ASSERT_NE(toolbar, nullptr);
    // The popup under View's title, and "t" in it: Toolbar, which hides it.
    const ui::POINT on_view = ScreenCentre(*menus, title);
    const ui::POINT below{on_view.x + 10, on_view.y + (title.bottom - title.top) / 2 + 12};
    bool dropped = false;
    host.AddScriptStep([on_view] { ui::InjectClick(on_view); });
    host.AddScriptStep([&] {
      const ui::HWND under = ui::WindowFromPoint(below);
      dropped = under != nullptr && ui::GetClassName(under) == "#32768";
      ui::InjectKeyPress('T');
    });
    Settle();
    EXPECT_TRUE(dropped) << "a click on View dropped no menu";
    EXPECT_FALSE(toolbar->IsWindowVisible()) << "View > Toolbar (t) did not hide the toolbar";
    if (!toolbar->IsWindowVisible()) frame_->SendMessage(ui::WM_COMMAND, app::kCmdViewToolbar, 0);
    Settle();

    ui::RECT bar;
    toolbar->GetWindowRect(&bar);
    const ui::POINT grip{bar.left + 3, (bar.top + bar.bottom) / 2};
    host.AddScriptStep([grip] { ui::InjectDrag(grip, ui::POINT{grip.x + 150, grip.y + 250}, 8); });
    Settle();
    EXPECT_TRUE(toolbar->IsFloating()) << "the gripper did not drag the toolbar";
    if (toolbar->IsFloating()) frame_->DockControlBar(toolbar);

    Convert("binary_cast.raw", std::string("after") + std::to_string(++afterwards_));
    ui::SetActiveWindow(frame_->m_hWnd);
    view_->GetList(CListProperties::kLogList).SetFocus();
    // Ctrl with Alt taken for held would drop the Conversion menu instead.
    bool menu_dropped = false;
    host.AddScriptStep([] { ui::InjectKeyPress('C', ui::FCONTROL); });
    host.AddScriptStep([&menu_dropped] { menu_dropped = ui::EndMenu() != 0; });
    Settle();
    EXPECT_FALSE(menu_dropped) << "Ctrl+C dropped a menu";
    CConversionDlg* progress = view_->GetProgressWindow();
    EXPECT_NE(progress, nullptr) << "Ctrl+C did not convert";
    if (progress == nullptr) return;
    Pump([&] { return progress->GetItemText(1) == "OK"; });
    progress->SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
    Pump([&] { return view_->GetProgressWindow() == nullptr; });
  }

  int afterwards_ = 0;
};

TEST_F(AbortQuestionKeys, TheMainWindowAnswersWheneverTheKeysCame) {
  ui::HWND progress = nullptr;
  // Escape, then the whole Alt+letter answer from its press to its release.
  const auto esc = [] { ui::InjectKeyPress(ui::VK_ESCAPE); };
  const auto alt_yes = [] { ui::InjectKeyPress('Y', ui::FALT); };
  const Case cases[] = {
      {"N with Escape, as the question is made; Alt+N; Escape; Alt+Y",
       {[] {
          ui::InjectKeyPress(ui::VK_ESCAPE);
          ui::InjectKeyPress('N');
        },
        esc, alt_yes},
       2},
      {"N as the close box's message opens the question, before it has the focus; Escape; Alt+Y",
       {[&progress] {
          ui::PostMessage(progress, ui::WM_CLOSE, 0, 0);
          ui::InjectKeyPress('N');
        },
        esc, alt_yes},
       2},
      {"Alt+N; Escape; Alt+Y",
       {esc, [] { ui::InjectKeyPress('N', ui::FALT); }, esc, alt_yes},
       2},
      {"Alt+Y with Alt released after the question has gone",
       {esc,
        [] {
          ui::InjectKeyDown(ui::VK_MENU);
          ui::InjectKeyPress('Y');
        },
        [] { ui::InjectKeyUp(ui::VK_MENU); }},
       1},
      {"Alt pressed in the question and released in the progress window; Escape; Alt+Y",
       {esc,
        [] {
          ui::InjectKeyDown(ui::VK_MENU);
          ui::InjectKeyPress('N');
        },
        [] { ui::InjectKeyUp(ui::VK_MENU); }, esc, alt_yes},
       2},
      {"Alt+Y with Alt released where no window heard it (the question's window had gone)",
       {esc,
        [] {
          ui::InjectKeyDown(ui::VK_MENU);
          ui::InjectKeyPress('Y');
          ui::ReleaseKeyUnheard(ui::VK_MENU);
        }},
       1},
      {"Ctrl and Alt+Y released where no window heard them, then N on a question already gone",
       {esc,
        [] {
          ui::InjectKeyDown(ui::VK_CONTROL);
          ui::InjectKeyDown(ui::VK_MENU);
          ui::InjectKeyPress('Y');
          ui::ReleaseKeyUnheard(ui::VK_MENU);
          ui::ReleaseKeyUnheard(ui::VK_CONTROL);
          ui::InjectKeyPress('N');
        }},
       1},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++run;
    Start();
    // Real boxes, counted as they are asked.
    ui::MessageBoxNotifier boxes([] { return std::string("Briven"); });
    int questions = 0;
    sys::NoticeSink shown = sys::SetNoticeSink(nullptr);
    sys::SetNoticeSink([&](const sys::Notice& notice) {
      if (notice.text == "Abort conversion?") ++questions;
      return shown(notice);
    });
    view_->GetDocument()->SetProgramDirectory(std::string(BRIVEN_APP_SOURCE) + "/");
    Convert("long.raw", "long" + std::to_string(run));
    app_->m_pMainWnd->SendMessage(ui::WM_COMMAND, app::kCmdConvert, 0);
    Pump([&] { return view_->GetProgressWindow() != nullptr; });
    CConversionDlg* dialog = view_->GetProgressWindow();
    ASSERT_NE(dialog, nullptr);
    progress = dialog->m_hWnd;
    ui::HeadlessHost& host = ui::GetHeadlessHost();
    for (const Step& step : c.steps) host.AddScriptStep(step);
    // A question still open once every key has come was not answered; a
    // conversion still running was not stopped by the keys.
    bool left_open = false, running = false;
    host.AddScriptStep([&] {
      if (const ui::HWND box = Box(progress)) {
        left_open = true;
        ui::PostMessage(box, ui::WM_COMMAND, ui::IDYES, 0);
      } else if (!dialog->IsCancelled()) {
        running = true;
        ui::PostMessage(progress, ui::WM_COMMAND, ui::IDOK, 0);
      }
    });
    Pump([&] { return host.PendingScriptSteps() == 0 && dialog->IsCancelled(); });
    EXPECT_FALSE(left_open) << "a question was left unanswered";
    EXPECT_FALSE(running) << "the keys did not stop the conversion";
    EXPECT_EQ(questions, c.questions);
    // Closed from the keyboard once it says OK.
    Pump([&] { return dialog->GetItemText(1) == "OK"; });
    dialog->SetFocus();
    bool return_closed = true;
    host.AddScriptStep([] { ui::InjectKeyPress(ui::VK_RETURN); });
    host.AddScriptStep([&] {
      if (view_->GetProgressWindow() == nullptr) return;
      return_closed = false;
      ui::PostMessage(progress, ui::WM_COMMAND, ui::IDOK, 0);
    });
    Pump([&] { return host.PendingScriptSteps() == 0 && view_->GetProgressWindow() == nullptr; });
    EXPECT_TRUE(return_closed) << "Return did not close the progress window";
    ExpectTheMainWindowAnswers(c.what);
    sys::SetNoticeSink(shown);
    Close();
  }
}

}  // namespace
