// The settings commands as the view runs them: each dialog modal, its
// values handed back on OK and left alone on Cancel, and the overwrite
// question's answer from its dialog.
#include <filesystem>

#include "app/FileNaming.h"
#include "app/ListProperties.h"
#include "app/desktop/SettingsCommands.h"
#include "app/desktop/SettingsDlgIds.h"
#include "core/conversion/BrivenParameters.h"
#include "core/conversion/DocumentSettings.h"
#include "core/conversion/OverwriteQuestion.h"
#include "platform/ui/MessageLoop.h"
#include "tests/app/SettingsDialogFixture.h"

namespace {

using settingstest::SettingsDialogFixture;

// What a person does once the dialog is up: set a text, then press a button.
int g_button = 0;
// Dialog id of the edit box that gets g_text before the press; zero leaves every edit as it is.
int g_edit = 0;
const char* g_text = nullptr;

// Runs as a timer callback, which only fires once the Run function below is blocked in the
// dialog's modal loop, so the code can act on a dialog that is already up and then let that loop
// handle the click.
void ActOnTheDialog(ui::HWND, ui::UINT, ui::UINT_PTR id, ui::DWORD) {
  // The timer is killed first so it fires only once; otherwise a later tick would press the button
  // again, perhaps in the next dialog of the test.
  ui::KillTimer(nullptr, id);
  // The Run functions get a null parent, so the dialog just opened is found as the active window.
  const ui::HWND dialog = ui::GetActiveWindow();
  if (g_edit) ui::SetDlgItemText(dialog, g_edit, g_text);
  // The click is posted rather than sent, so it is handled inside the dialog's own modal loop,
  // which then ends the dialog and lets the Run call return.
  ui::PostMessage(dialog, ui::WM_COMMAND, ui::MAKEWPARAM(static_cast<unsigned>(g_button), ui::BN_CLICKED),
                  reinterpret_cast<ui::LPARAM>(ui::GetDlgItem(dialog, g_button)));
}

// Adds only the helper that schedules the press; the dialogs themselves are opened modally by the
// commands under test.
class SettingsCommandsTest : public SettingsDialogFixture {
 protected:
  // Must be called before the Run call, because that call does not return until a button ends the
  // dialog; 50 is the timer interval.
  static void WillPress(int button, int edit = 0, const char* text = nullptr) {
    g_button = button;
    g_edit = edit;
    g_text = text;
    ui::SetTimer(nullptr, 0, 50, &ActOnTheDialog);
  }
};

TEST_F(SettingsCommandsTest, OkHandsTheValuesBackAndCancelLeavesThemAlone) {
  CBrivenParameters parameters;
  WillPress(ui::IDOK, app::parameters::kLimitEdit, "250");
  EXPECT_TRUE(RunParametersDialog(nullptr, parameters, false));
  EXPECT_EQ(parameters.m_nProcessLimit, 250);
  // Text typed before Cancel is thrown away, so the limit keeps the 250 set by the earlier OK.
  WillPress(ui::IDCANCEL, app::parameters::kLimitEdit, "9");
  EXPECT_FALSE(RunParametersDialog(nullptr, parameters, false));
  EXPECT_EQ(parameters.m_nProcessLimit, 250);

  DocumentSettings settings;
  WillPress(ui::IDCANCEL);
  EXPECT_FALSE(RunProgramPropertiesDialog(nullptr, settings));

  // Page 1 is the page shown, so the extension typed goes to header, while instrument keeps its
  // own "dat".
  int page = 1;
  CFileNaming instrument, header;
  header.m_nMode = CFileNaming::kModeFileTitles;
  WillPress(ui::IDOK, app::naming::kExtensionEdit, "txt");
  EXPECT_TRUE(RunFileNamingDialog(nullptr, page, instrument, header));
  EXPECT_EQ(page, 1);
  EXPECT_EQ(header.m_strExtension, "txt");
  EXPECT_EQ(instrument.m_strExtension, "dat");

  CListProperties log, instruments, output;
  // Every list points at the fixture's private folder, which exists, so the folder checks pass and
  // only the filter typed changes anything.
  for (CListProperties* list : {&log, &instruments, &output}) list->m_strWorkingFolder = folder.path() + "/";
  WillPress(ui::IDOK, app::listprops::kOutputFilter, "*.txt");
  EXPECT_TRUE(RunListPropertiesDialog(nullptr, log, instruments, output));
  EXPECT_EQ(output.m_strFilter, "*.txt");
  EXPECT_EQ(log.m_strFilter, "*.*");
  // No check refused the values, so nothing reached the message box.
  EXPECT_TRUE(notices.empty());
}

TEST_F(SettingsCommandsTest, TheOverwriteQuestionIsADialogInAnInteractiveRun) {
  // Each Ask below opens the dialog modally and turns the button pressed into an OverwriteAnswer.
  const std::unique_ptr<OverwriteQuestion> question = CreateOverwriteDialog(nullptr);
  ASSERT_NE(question, nullptr);
  WillPress(app::overwrite::kYesToAll);
  EXPECT_EQ(question->Ask("The output file \"b.dat\" already exists.", true), OverwriteAnswer::kYesToAll);
  WillPress(app::overwrite::kNo);
  EXPECT_EQ(question->Ask("The output file \"b.dat\" already exists.", false), OverwriteAnswer::kNo);
  WillPress(ui::IDCANCEL);  // Escape
  // Escape ends the question as Cancel, not as No.
  EXPECT_EQ(question->Ask("The output file \"b.dat\" already exists.", true), OverwriteAnswer::kCancel);
  EXPECT_TRUE(notices.empty());  // nothing went to the message box
}

}  // namespace
