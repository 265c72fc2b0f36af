// After a conversion from the form the output list shows the file just
// written, selected, without a refresh; in auto increment mode the next
// name is composed at once, so the next Convert writes a new file rather
// than the one just made.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/resources/AppResources.h"
#include "app/desktop/BrivenView.h"
#include "app/desktop/ConversionDlg.h"
#include "core/conversion/BrivenDoc.h"
#include "platform/afx/WinApp.h"
#include "platform/ui/Messages.h"
#include "tests/app/DesktopProgramFixture.h"
#include "tests/app/ListedNames.h"
#include "tests/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

class OutputListing : public apptest::DesktopProgramFixture {
 protected:
  OutputListing() : DesktopProgramFixture({"binary_cast.raw", "ascii_cast.raw", "NMBP0417.tdf"}) {}

  void StartWithNaming(int mode) {
    Start();
    ASSERT_NE(view_, nullptr);
    view_->GetDocument()->SetProgramDirectory(std::string(BRIVEN_APP_SOURCE) + "/");
    CFileNaming& naming = view_->GetInstrumentNaming();
    naming.m_nMode = mode;
    naming.m_strBase = "CAST";
    naming.m_strIncrement = "7";
    naming.m_nIncrementType = CFileNaming::kIncrementNumeric;
    view_->UpdateSelectionModes();
    Select(CListProperties::kLogList, {"binary_cast.raw"});
    Select(CListProperties::kInstrumentList, {"NMBP0417.tdf"});
  }
  bool ProgressShowsOk() {
    CConversionDlg* progress = view_->GetProgressWindow();
    return progress != nullptr && progress->GetItemText(1) == "OK";
  }
  // Convert, then OK in the progress window.
  void Convert() {
    app_->m_pMainWnd->SendMessage(ui::WM_COMMAND, app::kCmdConvert, 0);
    RunUntil([&] { return !view_->IsSeries() && ProgressShowsOk(); });
    view_->GetProgressWindow()->SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
    RunUntil([&] { return view_->GetProgressWindow() == nullptr; });
  }
  std::vector<std::string> Listed() { return Shown(CListProperties::kOutputList); }
  std::vector<std::string> Selected() { return apptest::SelectedNames(view_->GetList(CListProperties::kOutputList)); }
};

TEST_F(OutputListing, TheNewOutputIsListedAndSelectedInEveryNamingMode) {
  struct Case {
    int mode;
    std::string written;
    std::string next;  // what the "Next" box offers afterwards
  };
  const Case cases[] = {
      {CFileNaming::kModeUserDefined, "typed.dat", "typed.dat"},
      {CFileNaming::kModeFileTitles, "binary_cast-NMBP0417.dat", "binary_cast-NMBP0417.dat"},
      {CFileNaming::kModeAutoIncrement, "CAST007.dat", "CAST008.dat"},
  };
  apptest::WriteFile(out_ + "older.dat", "an earlier output\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    StartWithNaming(c.mode);
    if (c.mode == CFileNaming::kModeUserDefined) view_->SetDlgItemText(app::kNextOutputEdit, "typed");
    EXPECT_EQ(Listed(), std::vector<std::string>{"older.dat"});
    Convert();
    EXPECT_TRUE(fs::exists(out_ + c.written));
    std::vector<std::string> listed = Listed();
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> expected = {"older.dat", c.written};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(Selected(), std::vector<std::string>{c.written});
    EXPECT_EQ(view_->GetListSettings(CListProperties::kOutputList).m_strFileSelected, c.written);
    EXPECT_EQ(view_->GetNextOutputText(), c.next);
    Close();
    fs::remove(out_ + c.written);
  }
  EXPECT_EQ(notices_, std::vector<std::string>{});
}

TEST_F(OutputListing, TwoConversionsInARowWriteTwoIncrementedNames) {
  StartWithNaming(CFileNaming::kModeAutoIncrement);
  EXPECT_EQ(view_->GetNextOutputText(), "CAST007.dat");
  Convert();
  EXPECT_EQ(view_->GetDocument()->GetOutputFileName(), out_ + "CAST008.dat");
  Convert();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"CAST007.dat", "CAST008.dat"}));
  EXPECT_EQ(Selected(), std::vector<std::string>{"CAST008.dat"});
  EXPECT_EQ(view_->GetNextOutputText(), "CAST009.dat");
  // Both are whole conversions of the same log, not one written twice.
  const std::string first = apptest::ReadFile(out_ + "CAST007.dat");
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(apptest::ReadFile(out_ + "CAST008.dat"), first);
  EXPECT_EQ(view_->GetInstrumentNaming().m_strIncrement, "9");
  EXPECT_EQ(notices_, std::vector<std::string>{});
}

// A series lists each output as it is written and, once over, offers the
// name after its last.
TEST_F(OutputListing, ASeriesListsEachOutputAndOffersTheNextName) {
  StartWithNaming(CFileNaming::kModeAutoIncrement);
  Select(CListProperties::kLogList, {"ascii_cast.raw", "binary_cast.raw"});
  std::vector<std::vector<std::string>> listed_while_running;
  view_->SetProgressObserver([&](int) {
    if (listed_while_running.empty() || listed_while_running.back() != Listed())
      listed_while_running.push_back(Listed());
  });
  Convert();
  EXPECT_EQ(view_->GetTotal(), 0);  // over
  EXPECT_EQ(Listed(), (std::vector<std::string>{"CAST007.dat", "CAST008.dat"}));
  EXPECT_EQ(Selected(), std::vector<std::string>{"CAST008.dat"});
  EXPECT_EQ(view_->GetNextOutputText(), "CAST009.dat");
  // The first output was listed before the second conversion ended.
  ASSERT_FALSE(listed_while_running.empty());
  EXPECT_NE(std::find(listed_while_running.begin(), listed_while_running.end(),
                      std::vector<std::string>{"CAST007.dat"}),
            listed_while_running.end());
  EXPECT_EQ(notices_, std::vector<std::string>{});
}

}  // namespace
