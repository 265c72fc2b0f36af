// The progress window goes on taking keys after a message box over it:
// Esc while a conversion runs asks "Abort conversion?" in a real box;
// answered No, the focus is back on the progress window's button, and Esc
// there asks again (answered Yes, the conversion stops).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/resources/AppResources.h"
#include "app/desktop/BrivenView.h"
#include "app/desktop/ConversionDlg.h"
#include "core/conversion/BrivenDoc.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/HeadlessInput.h"
#include "platform/ui/MessageBoxNotifier.h"
#include "platform/ui/Window.h"
#include "tests/app/DesktopProgramFixture.h"
#include "tests/app/GeneratedLog.h"

namespace {

class ProgressWindowFocus : public apptest::DesktopProgramFixture {
 protected:
  ProgressWindowFocus() : DesktopProgramFixture({"NMBP0417.tdf"}) {}

  // A log long enough to be converting still while the boxes come and go.
  void MakeLongLog() {
    ASSERT_EQ(apptest::GenerateLog("fixed", 100, data_ + "long.raw"), 0);
  }
  // The application's own loop, which hands a modeless window its keys.
  void Pump(const std::function<bool()>& done) {
    while (!done() && app_->PumpMessage()) {
    }
  }
  // The box on top: its text, and the window it was shown over.
  struct Box {
    std::string text;
    bool over_progress = false;
  };
  static Box Look(ui::HWND progress) {
    const ui::HWND box = ui::GetActiveWindow();
    return Box{ui::GetDlgItemTextString(box, 0xFFFF), box != progress && ui::GetWindow(box, ui::GW_OWNER) == progress};
  }
};

TEST_F(ProgressWindowFocus, AfterAMessageBoxEscReachesTheProgressWindowAgain) {
  MakeLongLog();
  Start();
  view_->GetDocument()->SetProgramDirectory(std::string(BRIVEN_APP_SOURCE) + "/");
  ui::MessageBoxNotifier boxes([] { return std::string("Briven"); });
  Select(CListProperties::kLogList, {"long.raw"});
  Select(CListProperties::kInstrumentList, {"NMBP0417.tdf"});
  view_->SetDlgItemText(app::kNextOutputEdit, "long");
  app_->m_pMainWnd->SendMessage(ui::WM_COMMAND, app::kCmdConvert, 0);
  Pump([&] { return view_->GetProgressWindow() != nullptr; });
  CConversionDlg* progress = view_->GetProgressWindow();
  ASSERT_NE(progress, nullptr);
  const ui::HWND button = progress->GetDlgItem(ui::IDOK)->m_hWnd;
  ASSERT_EQ(ui::GetFocus(), button);

  std::vector<Box> seen;
  ui::HWND focus_after_no = nullptr;
  ui::HeadlessHost& host = ui::GetHeadlessHost();
  host.AddScriptStep([] { ui::PostKeyPress(ui::VK_ESCAPE); });
  host.AddScriptStep([&] {
    seen.push_back(Look(progress->m_hWnd));
    ui::PostKeyPress('N');
  });
  host.AddScriptStep([&] {
    focus_after_no = ui::GetFocus();
    ui::PostKeyPress(ui::VK_ESCAPE);
  });
  host.AddScriptStep([&] {
    seen.push_back(Look(progress->m_hWnd));
    ui::PostKeyPress('Y');
  });
  Pump([&] { return host.PendingScriptSteps() == 0 && progress->IsCancelled(); });
  ASSERT_EQ(seen.size(), 2u) << "the conversion ended before the second question";
  for (const Box& box : seen) {
    EXPECT_EQ(box.text, "Abort conversion?");
    EXPECT_TRUE(box.over_progress);
  }
  EXPECT_EQ(focus_after_no, button);
  EXPECT_TRUE(progress->IsCancelled());
  Pump([&] { return progress->GetItemText(1) == "OK"; });
  // The cancelled conversion's window is dismissed from the keyboard too.
  EXPECT_EQ(ui::GetFocus(), button);
  host.AddScriptStep([] { ui::PostKeyPress(ui::VK_RETURN); });
  Pump([&] { return view_->GetProgressWindow() == nullptr; });
}

}  // namespace
