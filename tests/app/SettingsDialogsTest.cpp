// The program properties, file list properties and file naming dialogs
// and the overwrite question: refusals with their focus, enabling, the
// choosers and what OK hands back.
#include <filesystem>
#include <functional>

#include "app/desktop/AppSettingsDlg.h"
#include "app/desktop/FileNamingDlg.h"
#include "app/desktop/ListPropertiesDlg.h"
#include "app/desktop/OverwriteDlg.h"
#include "app/desktop/SettingsDlgIds.h"
#include "core/conversion/DocumentSettings.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/GdiObjects.h"
#include "tests/app/SettingsDialogFixture.h"

namespace {

using settingstest::SettingsDialogFixture;

// Choosers that answer with a fixed path and record what they were asked.
class FakeChoosers : public ui::FileChooserService {
 public:
  // Records the title and start folder, then hands back answer; an empty answer makes the choice
  // return false, as if the person cancelled, though chosen is still overwritten.
  bool ChooseFolder(const ui::FolderChoice& choice, std::string& chosen) override {
    titles.push_back(choice.title);
    starts.push_back(choice.start_folder);
    chosen = answer;
    return !answer.empty();
  }
  // Records the title and the wildcard, so a test can tell which file types the dialog offered.
  bool ChooseFile(const ui::FileChoice& choice, std::string& chosen) override {
    titles.push_back(choice.title);
    wildcards.push_back(choice.wildcard);
    chosen = answer;
    return !answer.empty();
  }
  // Path given to every chooser call; empty means the chooser is cancelled.
  std::string answer;
  std::vector<std::string> titles, starts, wildcards;
};

class SettingsDialogsTest : public SettingsDialogFixture {
 protected:
  // The base set-up runs first (settings home, clock, message sink), then the fake choosers are
  // installed and the logs folder is made for the choosers to return. TearDown undoes these steps
  // in reverse order.
  void SetUp() override {
    SettingsDialogFixture::SetUp();
    ui::SetFileChooserService(&choosers);
    std::filesystem::create_directories(folder / "logs");
  }
  void TearDown() override {
    ui::SetFileChooserService(nullptr);
    SettingsDialogFixture::TearDown();
  }
  FakeChoosers choosers;
};

// ---- program properties

TEST_F(SettingsDialogsTest, ProgramPropertiesCheckTheLogFolderOnlyWhileLogging) {
  using namespace app::appsettings;
  // Logging starts off, so the log folder edit and its chooser start disabled even though the
  // folder does not exist.
  DocumentSettings settings;
  settings.conversion_log = 0;
  settings.conversion_log_folder = "/nowhere/at/all/";
  CAppSettingsDlg dialog;
  dialog.LoadFrom(settings);
  Open(dialog, app::kAppSettingsDialog);
  EXPECT_FALSE(Enabled(dialog, kLogFolderEdit));
  EXPECT_FALSE(Enabled(dialog, kLogFolderChooser));
  Click(dialog, kConversionLog);
  EXPECT_TRUE(Enabled(dialog, kLogFolderEdit));
  EXPECT_TRUE(Enabled(dialog, kLogFolderChooser));

  // An absolute path that does not exist, an empty text, and the relative texts "logs" and "x" are
  // all refused with one message, and focus goes back to the edit each time. "x" is left in the
  // edit, which is why the chooser below starts there.
  for (const char* bad : {"/nowhere/at/all/", "", "logs", "x"}) {
    SCOPED_TRACE(bad);
    notices.clear();
    dialog.SetDlgItemText(kLogFolderEdit, bad);
    Press(dialog, ui::IDOK);
    EXPECT_TRUE(StillOpen(dialog));
    EXPECT_EQ(notices, std::vector<std::string>{"The Conversion Log File directory is invalid or does not exist."});
    EXPECT_EQ(FocusId(dialog), kLogFolderEdit);
  }
  // The chosen path has no trailing separator; the value stored after OK gains one.
  choosers.answer = folder / "logs";
  Press(dialog, kLogFolderChooser);
  EXPECT_EQ(choosers.titles, std::vector<std::string>{"Select Conversion Log File Path:"});
  EXPECT_EQ(choosers.starts, std::vector<std::string>{"x"});
  EXPECT_EQ(dialog.GetDlgItemText(kLogFolderEdit), folder / "logs");
  // Click toggles the box, and save_settings is expected to come back as 0.
  Click(dialog, kSaveSettings);
  Press(dialog, ui::IDOK);
  ASSERT_FALSE(StillOpen(dialog));
  // StoreInto is called after OK has closed the dialog, so the values it stores are the ones
  // accepted on OK.
  dialog.StoreInto(settings);
  EXPECT_EQ(settings.conversion_log, 1);
  EXPECT_EQ(settings.save_settings, 0);
  EXPECT_EQ(settings.conversion_log_folder, folder / "logs/");  // with its separator
}

// ---- file list properties

struct ListCase {
  const char* what;
  // Applied to the opened dialog just before OK is pressed.
  std::function<void(CListPropertiesDlg&)> change;
  const char* message;  // nullptr: accepted
  // Dialog id expected to hold the focus after a refusal; unused when the case is accepted.
  int focus;
};

TEST_F(SettingsDialogsTest, ListPropertiesRefuseInTheirOrder) {
  using namespace app::listprops;
  // The private folder without a trailing separator; the lists themselves get one added.
  const std::string good = folder.path();
  // Returns a change that writes value into control id; id and value are copied into the inner
  // lambda, so it outlives the call that built it.
  const auto text = [](int id, std::string value) { return [=](CListPropertiesDlg& d) { d.SetDlgItemText(id, value); }; };
  // Each case breaks one field of an otherwise valid dialog, in the order the checks run, so the
  // message shown is that field's. With the package source picked, the bad instrument folder is
  // not checked; the root folder and a folder without its last separator are accepted.
  const ListCase cases[] = {
      {"no sort type", [](CListPropertiesDlg& d) { ui::SendDlgItemMessage(d.m_hWnd, kSortCombo, ui::CB_SETCURSEL, static_cast<ui::WPARAM>(-1), 0); }, "Please specify a Sort By type.", kSortCombo},
      {"no sort order", [](CListPropertiesDlg& d) { ui::CheckDlgButton(d.m_hWnd, kAscending, 0); }, "Please specify a sort order (Ascending/Descending).", kAscending},
      {"log folder missing", text(kLogFolder, good + "/missing"), "The specified Log Files Working Directory is invalid or does not exist.", kLogFolder},
      {"log folder relative", text(kLogFolder, "logs"), "The specified Log Files Working Directory is invalid or does not exist.", kLogFolder},
      {"log filter empty", text(kLogFilter, ""), "No Log File Filter has been specified.", kLogFilter},
      {"instrument folder missing", text(kInstrumentFolder, "/no/such"), "The specified Instrument Files Working Directory is invalid or does not exist.", kInstrumentFolder},
      {"instrument filter empty", text(kInstrumentFilter, ""), "No Instrument File Filter has been specified.", kInstrumentFilter},
      {"package source skips the folder", [](CListPropertiesDlg& d) { d.SetDlgItemText(kInstrumentFolder, "/no/such"); Click(d, kFromPackage); }, nullptr, 0},
      {"output folder a file", text(kOutputFolder, folder.Write("file.txt", "x")), "The specified Output Files Working Directory is invalid or does not exist.", kOutputFolder},
      {"output filter empty", text(kOutputFilter, ""), "No Output File Filter has been specified.", kOutputFilter},
      {"the root folder", text(kLogFolder, "/"), nullptr, 0},
      {"a folder without its last separator", text(kOutputFolder, good), nullptr, 0},
      {"all good", [](CListPropertiesDlg&) {}, nullptr, 0},
  };
  // Every case gets a new dialog with all three lists in the existing folder, so only the case's
  // change can cause a refusal.
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.what);
    CListProperties list;
    list.m_strWorkingFolder = good + "/";
    CListPropertiesDlg d;
    for (int index = 0; index < 3; ++index) d.SetList(list, index);
    Open(d, app::kListPropertiesDialog);
    // Notices are cleared after Open, so only messages raised by OK are compared.
    notices.clear();
    c.change(d);
    Press(d, ui::IDOK);
    if (c.message == nullptr) {
      EXPECT_FALSE(StillOpen(d));
      EXPECT_TRUE(notices.empty());
    } else {
      EXPECT_TRUE(StillOpen(d));
      EXPECT_EQ(notices, std::vector<std::string>{c.message});
      EXPECT_EQ(FocusId(d), c.focus);
    }
    d.DestroyWindow();
  }
}

// Sort type and direction are one setting shown from the last list given (output) and written back
// to all three lists on OK; a zero m_bUseWorkingFolder selects the package file as the instrument
// source.
TEST_F(SettingsDialogsTest, ListPropertiesShareOneSortAndChooseTheInstrumentSource) {
  using namespace app::listprops;
  CListProperties log, instruments, output;
  log.m_strWorkingFolder = folder.path() + "/";
  instruments.m_nSortType = CListProperties::kSortBySize;  // the last list given wins
  output.m_strWorkingFolder = folder.path() + "/";
  output.m_nSortType = CListProperties::kSortByDate;
  output.m_nSortDirection = CListProperties::kDescending;
  // Picks the package source, so the package radio is checked and the instrument folder controls
  // are disabled when the dialog opens.
  instruments.m_bUseWorkingFolder = 0;
  instruments.m_strPackageFile = "/packs/a.hip";
  CListPropertiesDlg dialog;
  dialog.SetList(log, 0);
  dialog.SetList(instruments, 1);
  dialog.SetList(output, 2);
  // Only indexes 0 to 2 exist; index 3 is refused and changes nothing.
  EXPECT_FALSE(dialog.SetList(log, 3));
  Open(dialog, app::kListPropertiesDialog);
  EXPECT_EQ(Selection(dialog, kSortCombo), CListProperties::kSortByDate);
  EXPECT_TRUE(Checked(dialog, kDescending));
  EXPECT_TRUE(Checked(dialog, kFromPackage));
  EXPECT_TRUE(Enabled(dialog, kPackageEdit));
  EXPECT_FALSE(Enabled(dialog, kInstrumentFolder));
  EXPECT_FALSE(Enabled(dialog, kInstrumentChooser));
  EXPECT_EQ(dialog.GetDlgItemText(kPackageEdit), "/packs/a.hip");

  // Only ChooseFile records a wildcard, so the package chooser alone fills wildcards, with the
  // .hip filter.
  choosers.answer = folder / "pack.hip";
  Press(dialog, kPackageChooser);
  choosers.answer = folder / "logs";
  Press(dialog, kLogChooser);
  EXPECT_EQ(choosers.titles, (std::vector<std::string>{"Select Instrument Package File:", "Select Log File Path:"}));
  EXPECT_EQ(choosers.wildcards, std::vector<std::string>{"Instrument Package Files (*.hip)|*.hip|"});
  Select(dialog, kSortCombo, CListProperties::kSortByName);
  Click(dialog, kAscending);
  // Subfolders is set for the log list alone: back[0] comes back recursive, back[2] does not.
  Click(dialog, kLogSubfolders);
  Press(dialog, ui::IDOK);
  ASSERT_FALSE(StillOpen(dialog));
  CListProperties back[3];
  for (int index = 0; index < 3; ++index) {
    ASSERT_TRUE(dialog.GetList(back[index], index));
    EXPECT_EQ(back[index].m_nSortType, CListProperties::kSortByName) << index;
    EXPECT_EQ(back[index].m_nSortDirection, CListProperties::kAscending) << index;
  }
  // The folder chosen without a separator is stored with one.
  EXPECT_EQ(back[0].m_strWorkingFolder, folder / "logs/");
  EXPECT_EQ(back[0].m_bRecursive, 1);
  EXPECT_EQ(back[2].m_bRecursive, 0);
  EXPECT_EQ(back[1].m_bUseWorkingFolder, 0);
  EXPECT_EQ(back[1].m_strPackageFile, folder / "pack.hip");
}

// With no list given, every list starts in HOME with a separator added, and neither constructing,
// opening nor cancelling the dialog makes that folder.
TEST_F(SettingsDialogsTest, AListNotGivenStartsInTheHomeFolderAndNothingIsCreated) {
  using namespace app::listprops;
  // The home folder lies inside the private folder and is never created, so the existence checks
  // show whether the dialog made it.
  const std::string home = folder / "home";
  ::setenv("HOME", home.c_str(), 1);
  // HOME is set before construction because the default folder is already filled in by the time
  // the object exists.
  CListPropertiesDlg dialog;
  EXPECT_EQ(dialog.m_strDefaultFolder, home + "/");
  EXPECT_FALSE(std::filesystem::exists(home));
  Open(dialog, app::kListPropertiesDialog);
  // The output list shows the default folder, the "*.*" filter and, for instruments, the files
  // source.
  EXPECT_EQ(dialog.GetDlgItemText(kOutputFolder), home + "/");
  EXPECT_EQ(dialog.GetDlgItemText(kOutputFilter), "*.*");
  EXPECT_TRUE(Checked(dialog, kFromFiles));
  Press(dialog, ui::IDCANCEL);
  EXPECT_FALSE(std::filesystem::exists(home));
}

// ---- file naming

struct NamingCase {
  const char* what;
  int mode_radio;  // 0: none checked
  int type;        // -1: none selected
  // Text put straight into the increment edit, bypassing the character filter.
  const char* increment;
  const char* message;  // nullptr: accepted
  int focus;
  // Increment expected in the naming after OK; unused when the case is refused.
  const char* stored_increment;
  int stored_type;
};

// Each case sets the mode radios, the increment type and the text directly, then presses OK. The
// increment is checked only for auto increment; other modes store the type's first value, "A" for
// letters and "0" for numbers, and a missing type is stored as letters.
TEST_F(SettingsDialogsTest, FileNamingChecksThePageItLeaves) {
  using namespace app::naming;
  // Refusals come in order: no mode, then an increment that does not fit its type, then no type.
  // Accepted values are normalised: "b" is stored as "B" and "007" as "7".
  const NamingCase cases[] = {
      {"no convention", 0, 0, "A", "Please specify a File Naming Convention.", kUserDefined, "", 0},
      {"two letters", kAutoIncrement, 0, "AB", "Please specify a single character increment value.", kIncrementEdit, "", 0},
      {"a digit as letter", kAutoIncrement, 0, "7", "Please specify a single character increment value.", kIncrementEdit, "", 0},
      {"1000", kAutoIncrement, 1, "1000", "Please specify an increment value from 0 to 999.", kIncrementEdit, "", 0},
      {"empty number", kAutoIncrement, 1, "", "Please specify an increment value from 0 to 999.", kIncrementEdit, "", 0},
      {"no type", kAutoIncrement, -1, "A", "Please specify an Increment type.", kIncrementTypeCombo, "", 0},
      {"small letter", kAutoIncrement, 0, "b", nullptr, 0, "B", 0},
      {"number normalised", kAutoIncrement, 1, "007", nullptr, 0, "7", 1},
      {"letters ignored when typed", kUserDefined, 0, "xyz", nullptr, 0, "A", 0},
      {"number ignored with titles", kFileTitles, 1, "5000", nullptr, 0, "0", 1},
      {"no type with titles", kFileTitles, -1, "", nullptr, 0, "A", 0},
  };
  for (const NamingCase& c : cases) {
    SCOPED_TRACE(c.what);
    CFileNamingDlg d;
    d.SetNaming(CFileNaming{}, CFileNamingDlg::kInstrumentPage);
    Open(d, app::kFileNamingDialog);
    notices.clear();
    for (int radio : {kUserDefined, kFileTitles, kAutoIncrement}) ui::CheckDlgButton(d.m_hWnd, radio, radio == c.mode_radio);
    // An index of -1 clears the selection, which the "no type" cases need.
    ui::SendDlgItemMessage(d.m_hWnd, kIncrementTypeCombo, ui::CB_SETCURSEL, static_cast<ui::WPARAM>(c.type), 0);
    d.SetDlgItemText(kIncrementEdit, c.increment);
    Press(d, ui::IDOK);
    if (c.message) {
      EXPECT_TRUE(StillOpen(d));
      EXPECT_EQ(notices, std::vector<std::string>{c.message});
      EXPECT_EQ(FocusId(d), c.focus);
    } else {
      EXPECT_FALSE(StillOpen(d));
      EXPECT_TRUE(notices.empty());
      CFileNaming back;
      ASSERT_TRUE(d.GetNaming(back, 0));
      EXPECT_EQ(back.m_strIncrement, c.stored_increment);
      EXPECT_EQ(back.m_nIncrementType, c.stored_type);
    }
    d.DestroyWindow();
  }
}

// Two pages, each with its own naming; the page combo switches between them only when the page
// being left passes its check.
TEST_F(SettingsDialogsTest, FileNamingPagesEnablingAndTheIncrementFilter) {
  using namespace app::naming;
  CFileNaming instrument, header;
  instrument.m_nMode = CFileNaming::kModeAutoIncrement;
  instrument.m_strBase = "CAST";
  header.m_nMode = CFileNaming::kModeFileTitles;
  header.m_strExtension = "txt";
  CFileNamingDlg dialog;
  dialog.SetNaming(instrument, 0);
  dialog.SetNaming(header, 1);
  // There are only two pages, so index 2 is refused.
  EXPECT_FALSE(dialog.SetNaming(header, 2));
  Open(dialog, app::kFileNamingDialog);
  EXPECT_TRUE(Checked(dialog, kAutoIncrement));
  EXPECT_TRUE(Enabled(dialog, kBaseEdit));
  EXPECT_EQ(dialog.GetDlgItemText(kBaseEdit), "CAST");

  // Typing: a small letter shows as a capital, a digit is refused while
  // the increment counts in letters, letters while it counts in numbers.
  const ui::HWND increment = ui::GetDlgItem(dialog.m_hWnd, kIncrementEdit);
  dialog.SetDlgItemText(kIncrementEdit, "");
  // WM_CHAR goes straight to the edit so the filter sees each character: 'q' is entered as 'Q',
  // and '7' is dropped while counting in letters.
  for (char c : std::string("q7")) ui::SendMessage(increment, ui::WM_CHAR, static_cast<ui::WPARAM>(c), 1);
  EXPECT_EQ(dialog.GetDlgItemText(kIncrementEdit), "Q");
  // Changing the type resets the text to that type's first value, "0" for numbers and "A" for
  // letters.
  Select(dialog, kIncrementTypeCombo, CFileNaming::kIncrementNumeric);
  EXPECT_EQ(dialog.GetDlgItemText(kIncrementEdit), "0");
  dialog.SetDlgItemText(kIncrementEdit, "");
  // While typing, 'x' is dropped and "05" keeps its leading zero; normalising happens only when a
  // page is checked.
  for (char c : std::string("x05")) ui::SendMessage(increment, ui::WM_CHAR, static_cast<ui::WPARAM>(c), 1);
  EXPECT_EQ(dialog.GetDlgItemText(kIncrementEdit), "05");
  Select(dialog, kIncrementTypeCombo, CFileNaming::kIncrementAlphabetic);
  EXPECT_EQ(dialog.GetDlgItemText(kIncrementEdit), "A");

  // User defined disables the base, increment and type controls; auto increment enables them
  // again.
  Click(dialog, kUserDefined);
  EXPECT_FALSE(Enabled(dialog, kBaseEdit));
  EXPECT_FALSE(Enabled(dialog, kIncrementEdit));
  EXPECT_FALSE(Enabled(dialog, kIncrementTypeCombo));
  Click(dialog, kAutoIncrement);
  EXPECT_TRUE(Enabled(dialog, kIncrementTypeCombo));

  // A page that fails its check stays the page shown.
  dialog.SetDlgItemText(kIncrementEdit, "AB");
  // The switch goes through a selection change; the failing check shows its message, moves focus
  // to the increment and puts the combo back on the page being left.
  Select(dialog, kPageCombo, CFileNamingDlg::kHeaderPage);
  EXPECT_EQ(notices, std::vector<std::string>{"Please specify a single character increment value."});
  EXPECT_EQ(Selection(dialog, kPageCombo), CFileNamingDlg::kInstrumentPage);
  EXPECT_EQ(FocusId(dialog), kIncrementEdit);
  dialog.SetDlgItemText(kIncrementEdit, "C");
  // With a valid value the switch goes through and the header page shows its own mode and
  // extension, with the base disabled for file titles.
  Select(dialog, kPageCombo, CFileNamingDlg::kHeaderPage);
  EXPECT_TRUE(Checked(dialog, kFileTitles));
  EXPECT_EQ(dialog.GetDlgItemText(kExtensionEdit), "txt");
  EXPECT_FALSE(Enabled(dialog, kBaseEdit));
  Press(dialog, ui::IDOK);
  ASSERT_FALSE(StillOpen(dialog));
  // m_nPage records the page shown when OK was pressed.
  EXPECT_EQ(dialog.m_nPage, CFileNamingDlg::kHeaderPage);
  CFileNaming back;
  // Page 0 keeps the values it had when it was left, "C" and "CAST".
  dialog.GetNaming(back, 0);
  EXPECT_EQ(back.m_strIncrement, "C");
  EXPECT_EQ(back.m_strBase, "CAST");
  dialog.GetNaming(back, 1);
  EXPECT_EQ(back.m_nMode, CFileNaming::kModeFileTitles);
}

// ---- the overwrite question

TEST_F(SettingsDialogsTest, OverwriteAnswersAndYesToAllOnlyInASeries) {
  using namespace app::overwrite;
  struct Case {
    int button;
    bool series;
    OverwriteAnswer answer;
  };
  // Yes to All appears only in a series case, since it is enabled only there.
  const Case cases[] = {
      {kYes, false, OverwriteAnswer::kYes},         {kNo, false, OverwriteAnswer::kNo},
      {kCancel, false, OverwriteAnswer::kCancel},   {kYesToAll, true, OverwriteAnswer::kYesToAll},
      {ui::IDCANCEL, true, OverwriteAnswer::kCancel},  // Escape stops, it does not skip
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    COverwriteDlg d;
    d.m_strQuestion = "The output file \"/data/b.dat\" already exists. Do you wish to overwrite this file and continue the conversion?";
    d.m_bSeries = c.series;
    Open(d, app::kOverwriteDialog);
    // Yes to All is enabled exactly when the question is part of a series.
    EXPECT_EQ(Enabled(d, kYesToAll), c.series);
    EXPECT_EQ(d.GetDlgItemText(kQuestionText), d.m_strQuestion);
    // Without a system menu the title bar has no close box, so the dialog ends only through its
    // buttons or Escape.
    EXPECT_EQ(d.GetStyle() & ui::WS_SYSMENU, 0u);
    // The question and the answers are in bold.
    for (int id : {kQuestionText, kYes, kCancel}) {
      ui::LOGFONT font{};
      // WM_GETFONT gives each control's font, GetObject reads its LOGFONT, and a weight of 700 is
      // bold.
      const auto handle = reinterpret_cast<ui::HGDIOBJ>(ui::SendDlgItemMessage(d.m_hWnd, id, ui::WM_GETFONT, 0, 0));
      ASSERT_NE(handle, nullptr) << id;
      ASSERT_GT(ui::GetObject(handle, sizeof font, &font), 0) << id;
      EXPECT_EQ(font.lfWeight, 700) << id;
    }
    Press(d, c.button);
    EXPECT_FALSE(StillOpen(d));
    // The modal result alone is IDOK for Yes and Yes to All and IDCANCEL otherwise, yet Answer
    // still tells Yes from Yes to All and No from Cancel, so the dialog has to remember which
    // button ended it.
    const afx::INT_PTR result = c.button == kYes || c.button == kYesToAll ? afx::IDOK : afx::IDCANCEL;
    EXPECT_EQ(d.Answer(result), c.answer);
    d.DestroyWindow();
  }
}

}  // namespace
