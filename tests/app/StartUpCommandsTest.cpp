// What the desktop program's start sets up besides its window: the list of
// recently used files, read from the settings (an unattended run reads and
// stores none), and the framework's New and Open commands, which a running
// conversion or series keeps away from the document it works on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/resources/AppResources.h"
#include "app/BrivenApp.h"
#include "app/desktop/ConversionDlg.h"
#include "core/conversion/BrivenDoc.h"
#include "platform/afx/CmdTarget.h"
#include "platform/ui/Messages.h"
#include "tests/app/DesktopProgramFixture.h"
#include "tests/app/ProgramRun.h"

namespace {

class StartUpCommands : public apptest::DesktopProgramFixture {
 protected:
  StartUpCommands() : DesktopProgramFixture({"binary_cast.raw", "NMBP0417.tdf"}) {}
  void Seed(sys::MemoryProfile& profile) override {
    profile.WriteString("Recent File List", "File1", "/logs/b.raw");
    profile.WriteString("Recent File List", "File2", "/logs/a.raw");
  }
  void Command(unsigned id) { app_->m_pMainWnd->SendMessage(ui::WM_COMMAND, id, 0); }
};

TEST_F(StartUpCommands, TheRecentFilesAreReadAtAnInteractiveStartOnly) {
  Start();
  EXPECT_EQ(app_->GetRecentFiles(), (std::vector<std::string>{"/logs/b.raw", "/logs/a.raw"}));
  Close();
  EXPECT_EQ(kept_.GetString("Recent File List", "File1", ""), "/logs/b.raw");

  app_ = std::make_unique<CBrivenApp>();
  ASSERT_TRUE(app_->Start({"briven", data_ + "binary_cast.raw", out_ + "unattended.dat", data_ + "NMBP0417.tdf"}));
  EXPECT_TRUE(app_->GetRecentFiles().empty());
  EXPECT_EQ(app_->Run(), 0);
}

TEST_F(StartUpCommands, NewAndOpenReachTheFrameworkUnlessAConversionRuns) {
  Start();
  for (const unsigned id : {app::kCmdFileNew, app::kCmdFileOpen}) {
    afx::AFX_CMDHANDLERINFO info{};
    EXPECT_TRUE(app_->OnCmdMsg(id, afx::CN_COMMAND, nullptr, &info)) << id;
  }
  CBrivenDoc* document = view_->GetDocument();
  // Idle, New makes the document new again.
  document->SetTitle("before");
  Command(app::kCmdFileNew);
  EXPECT_NE(document->GetTitle(), "before");

  // Converting, New changes nothing and the conversion ends whole.
  Select(CListProperties::kLogList, {"binary_cast.raw"});
  view_->SetDlgItemText(app::kNextOutputEdit, "during");
  Command(app::kCmdConvert);
  RunUntil([&] { return view_->GetProgressWindow() != nullptr; });
  ASSERT_TRUE(view_->IsConverting());
  document->SetTitle("converting");
  Command(app::kCmdFileNew);
  Command(app::kCmdFileOpen);
  EXPECT_EQ(document->GetTitle(), "converting");
  // The run ends as ever: OK on the progress window.
  RunUntil([&] {
    CConversionDlg* progress = view_->GetProgressWindow();
    return progress != nullptr && progress->GetItemText(1) == "OK";
  });
  view_->GetProgressWindow()->SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
  RunUntil([&] { return view_->GetProgressWindow() == nullptr; });
  EXPECT_FALSE(apptest::ReadFile(out_ + "during.dat").empty());
}

}  // namespace
