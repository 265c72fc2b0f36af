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
#include "platform/ui/FileChooser.h"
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

// The file chooser as the host offers it, answering from a script and
// recording what it was asked.
class ScriptedFileChooser : public ui::FileChooserService {
 public:
  bool ChooseFolder(const ui::FolderChoice&, std::string&) override { return false; }
  bool ChooseFile(const ui::FileChoice& choice, std::string& chosen) override {
    asked.push_back(choice);
    chosen = answer;
    return !answer.empty();
  }
  std::string answer;  // empty: the user cancels
  std::vector<ui::FileChoice> asked;
};

// Open asks for a file through the host's chooser, over the main window,
// and opens what was chosen as the document: its name, its title and the
// first place in the recent files. Cancelled, or a file that cannot be
// read, the document stays as it was.
TEST_F(StartUpCommands, OpenAsksTheHostsChooserAndOpensTheChosenFile) {
  struct Case {
    const char* name;
    std::string answer;
    bool opens;
    std::size_t notices;
  };
  const std::vector<Case> cases = {
      {"cancelled", "", false, 0},
      {"a log file", data_ + "binary_cast.raw", true, 0},
      {"a file that is not there", data_ + "missing.raw", false, 1},
  };
  Start();
  ScriptedFileChooser chooser;
  ui::SetFileChooserService(&chooser);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBrivenDoc* document = view_->GetDocument();
    document->SetTitle("before");
    const std::vector<std::string> recent = app_->GetRecentFiles();
    const std::size_t notices = notices_.size();
    chooser.answer = c.answer;
    chooser.asked.clear();
    Command(app::kCmdFileOpen);
    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(chooser.asked[0].owner, app_->m_pMainWnd->m_hWnd);
    EXPECT_EQ(chooser.asked[0].title, "Open");
    EXPECT_EQ(chooser.asked[0].wildcard, "All Files (*.*)|*|");
    EXPECT_EQ(notices_.size() - notices, c.notices);
    ASSERT_EQ(view_->GetDocument(), document);
    if (c.opens) {
      EXPECT_EQ(document->GetPathName(), c.answer);
      EXPECT_EQ(document->GetTitle(), "binary_cast.raw");
      ASSERT_FALSE(app_->GetRecentFiles().empty());
      EXPECT_EQ(app_->GetRecentFiles().front(), c.answer);
    } else {
      EXPECT_EQ(document->GetTitle(), "before");
      EXPECT_EQ(app_->GetRecentFiles(), recent);
    }
  }
  ui::SetFileChooserService(nullptr);
}

}  // namespace
