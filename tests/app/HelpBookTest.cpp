// The help book against the program: every context the program asks for
// has an entry in the book's contents whose page and anchor exist, every
// control with a topic is in its dialog, and F1, the Help button and the
// main window's numbers reach the viewer as the right contexts.
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "app/desktop/AppSettingsDlg.h"
#include "app/desktop/FileNamingDlg.h"
#include "app/desktop/HelpBook.h"
#include "app/desktop/ListPropertiesDlg.h"
#include "app/desktop/ParametersDlg.h"
#include "app/desktop/SettingsDlgIds.h"
#include "core/conversion/BrivenParameters.h"
#include "platform/ui/HelpViewer.h"
#include "tests/app/SettingsDialogFixture.h"

namespace {

using settingstest::SettingsDialogFixture;

// The book's source folder, with its trailing slash so that file names can be appended directly.
const std::string kBookSource = std::string(BRIVEN_APP_SOURCE) + "/help/";

// Reads the whole file as bytes; a file that cannot be opened gives an empty text, which the tests
// assert against before using it.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Context number -> the page (with its anchor) of the contents file.
std::multimap<unsigned long, std::string> ContentsEntries(const std::string& contents) {
  std::multimap<unsigned long, std::string> entries;
  // Matches only a Local parameter followed directly by its ID parameter, e.g.
  // value="page.htm#limit"> then value="131207"> gives 131207 -> "page.htm#limit"; a multimap
  // keeps a context listed twice, so count can see it.
  const std::regex entry(R"re(<param name="Local" value="([^"]+)"><param name="ID" value="(\d+)">)re");
  for (std::sregex_iterator it(contents.begin(), contents.end(), entry), end; it != end; ++it)
    entries.emplace(std::stoul((*it)[2]), (*it)[1]);
  return entries;
}

// Stands in for the help viewer: it keeps every book and context in call order and reports each as
// shown.
class RecordingViewer : public ui::HelpViewerService {
 public:
  bool ShowHelp(ui::HWND, const std::string& book, unsigned long context) override {
    books.push_back(book);
    contexts.push_back(context);
    return true;
  }
  std::vector<std::string> books;
  std::vector<unsigned long> contexts;
};

class HelpBookTest : public SettingsDialogFixture {
 protected:
  void SetUp() override {
    SettingsDialogFixture::SetUp();
    // Installed for each test and removed in TearDown before the fixture's own teardown, so no
    // later call reaches this test's viewer once it is gone.
    ui::SetHelpViewerService(&viewer);
  }
  void TearDown() override {
    ui::SetHelpViewerService(nullptr);
    SettingsDialogFixture::TearDown();
  }
  // F1 as the dialog's loop hands it over with the focus on `control`.
  static void PressF1(afx::CDialog& dialog, int control) {
    // The message names the control's window, so the dialog looks up that control's topic;
    // PreTranslateMessage must report the key as handled.
    ui::MSG msg{};
    msg.hwnd = ui::GetDlgItem(dialog.m_hWnd, control);
    msg.message = ui::WM_KEYDOWN;
    msg.wParam = ui::VK_F1;
    EXPECT_TRUE(dialog.PreTranslateMessage(&msg)) << control;
  }
  RecordingViewer viewer;
};

TEST_F(HelpBookTest, EveryContextInUseHasOneEntryWhosePageAndAnchorExist) {
  const std::string contents = Read(kBookSource + "briven.hhc");
  const std::string project = Read(kBookSource + "briven.hhp");
  ASSERT_FALSE(contents.empty());
  // The project must name this contents file, or the entries checked here would not be the ones
  // the book uses.
  ASSERT_NE(project.find("Contents file=briven.hhc"), std::string::npos);
  const auto entries = ContentsEntries(contents);
  const std::vector<unsigned long> in_use = app::HelpContextsInUse();
  // A set smaller than the list means the program asks for some context twice.
  EXPECT_EQ(std::set<unsigned long>(in_use.begin(), in_use.end()).size(), in_use.size()) << "a context twice";
  for (unsigned long context : in_use) {
    SCOPED_TRACE(::testing::Message() << "context 0x" << std::hex << context);
    // Exactly one entry: with none the topic cannot be found, and with two the choice between them
    // is unclear.
    ASSERT_EQ(entries.count(context), 1u);
    const std::string local = entries.find(context)->second;
    // The page is everything before '#', e.g. "x.htm#a" gives "x.htm"; without '#' it is the whole
    // value.
    const std::string page = local.substr(0, local.find('#'));
    // The project lists each file on a line of its own, hence the newline on both sides.
    EXPECT_NE(project.find("\n" + page + "\n"), std::string::npos) << page << " is not in the project's files";
    const std::string html = Read(kBookSource + page);
    ASSERT_FALSE(html.empty()) << page;
    if (local.find('#') != std::string::npos) {
      const std::string anchor = local.substr(local.find('#') + 1);
      // The anchor must appear in exactly this form in the page's text.
      EXPECT_NE(html.find("<a name=\"" + anchor + "\">"), std::string::npos) << local;
    }
  }
  // And the book promises nothing the program never asks for.
  for (const auto& [context, local] : entries)
    EXPECT_NE(std::find(in_use.begin(), in_use.end(), context), in_use.end()) << context << " " << local;
}

TEST_F(HelpBookTest, EveryControlWithATopicIsInItsDialogAndTheContextsFollowTheRule) {
  // Every listed control must exist in its dialog's template and carry the derived context.
  for (int dialog : {app::kParametersDialog, app::kAppSettingsDialog, app::kListPropertiesDialog, app::kFileNamingDialog}) {
    const ui::DialogTemplate* t = app::LoadAppDialog(dialog);
    ASSERT_NE(t, nullptr) << dialog;
    std::set<int> ids;
    for (const auto& item : t->items) ids.insert(item.id);
    ASSERT_FALSE(app::HelpControlsOf(dialog).empty()) << dialog;
    for (int control : app::HelpControlsOf(dialog)) {
      EXPECT_TRUE(ids.count(control)) << dialog << ": " << control;
      // A control's context is the control id times 65536 plus the dialog id, e.g. control 1003 in
      // dialog 135 gives 65732608 + 135 = 65732743.
      EXPECT_EQ(app::ControlHelpContextOrNone(dialog, control),
                static_cast<unsigned long>(control) * 65536 + static_cast<unsigned long>(dialog));
    }
  }
  // The dialogs' own contexts are pinned as exact numbers, since the contents file carries these
  // same numbers.
  EXPECT_EQ(app::DialogHelpContext(app::kParametersDialog), 0x20087u);
  EXPECT_EQ(app::DialogHelpContext(app::kListPropertiesDialog), 0x20086u);
  EXPECT_EQ(app::DialogHelpContext(app::kAppSettingsDialog), 0x20092u);
  EXPECT_EQ(app::DialogHelpContext(app::kFileNamingDialog), 0x2008Fu);
  // The naming dialog's box around the conventions has no topic.
  EXPECT_EQ(app::ControlHelpContextOrNone(app::kFileNamingDialog, app::naming::kConventionGroup), 0u);
}

TEST_F(HelpBookTest, TheMainWindowsNumbersMapToTheBarsTopics) {
  // The pairs fix the mapping: the first four numbers and the menu bar's 0x50000 plus its id
  // become the bars' topics, while the other numbers come back unchanged.
  constexpr unsigned kMenuBarId = 0xE803;
  const std::pair<unsigned long, unsigned long> cases[] = {
      {0x80010001, 0x10066}, {0x80010002, 0x10067}, {0x80010003, 0x10068}, {0x80010004, 0x10069},
      {0x50000 + kMenuBarId, 0x1006A}, {0x80010005, 0x80010005}, {0x20080, 0x20080}, {0x20087, 0x20087}};
  for (const auto& [data, context] : cases) EXPECT_EQ(app::MapFrameHelpContext(data, kMenuBarId), context) << data;
}

TEST_F(HelpBookTest, F1OnAControlAndTheHelpButtonOpenTheirTopicsAndALabelOpensNothing) {
  CParametersDlg parameters;
  // Default parameters are enough to open the dialog; only its controls matter here.
  parameters.LoadFrom(CBrivenParameters{}, false);
  Open(parameters, app::kParametersDialog);
  PressF1(parameters, app::parameters::kLimitEdit);
  PressF1(parameters, app::parameters::kDelimiterCombo);
  Press(parameters, app::kHelpButton);
  // Two control contexts for dialog 135 in the order pressed, then the Help button's dialog
  // context, which is 0x20000 plus 0x87, that is 135.
  EXPECT_EQ(viewer.contexts, (std::vector<unsigned long>{1003 * 65536 + 135, 1020 * 65536 + 135, 0x20087}));
  ASSERT_FALSE(viewer.books.empty());
  EXPECT_EQ(viewer.books[0], app::HelpBookPath());
  // The book handed to the viewer is the installed project file, not the source one.
  EXPECT_NE(viewer.books[0].find("share/briven/help/briven.hhp"), std::string::npos) << viewer.books[0];

  CFileNamingDlg naming;
  Open(naming, app::kFileNamingDialog);
  // Cleared so that only this dialog's presses are compared.
  viewer.contexts.clear();
  ui::MSG msg{};
  msg.hwnd = ui::GetDlgItem(naming.m_hWnd, app::naming::kConventionGroup);
  msg.message = ui::WM_KEYDOWN;
  msg.wParam = ui::VK_F1;
  // F1 on the group box is still taken as handled, yet it must reach no viewer.
  EXPECT_TRUE(naming.PreTranslateMessage(&msg));
  EXPECT_TRUE(viewer.contexts.empty());
  PressF1(naming, app::naming::kIncrementEdit);
  EXPECT_EQ(viewer.contexts, std::vector<unsigned long>{1041 * 65536 + 143});
  EXPECT_TRUE(notices.empty());
}

TEST_F(HelpBookTest, WithoutAViewerTheUserIsTold) {
  ui::SetHelpViewerService(nullptr);
  // With no viewer the call fails and the user gets one notice instead.
  EXPECT_FALSE(app::ShowHelpContext(nullptr, app::kHelpMainWindow));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("No help could be shown"), std::string::npos) << notices[0];
}

}  // namespace

namespace {

// A plain function is passed by address and cannot capture, so the window it recognises is kept
// here.
ui::HWND g_labelled = nullptr;
// The labelled window has its own topic; any other window gives 0, after which the main window's
// topic is expected.
unsigned long ContextOfClicked(ui::HWND clicked) { return clicked == g_labelled ? 0x203EF : 0; }

TEST_F(HelpBookTest, HelpModeShowsTheTopicOfTheWindowClickedAndEscapeLeavesIt) {
  const ui::HWND top = ui::CreateWindowEx(0, "Static", "main", ui::WS_POPUP | ui::WS_VISIBLE, 0, 0, 300, 200,
                                          nullptr, nullptr, nullptr);
  ASSERT_NE(top, nullptr);
  g_labelled = ui::CreateWindowEx(0, "Static", "list", ui::WS_CHILD | ui::WS_VISIBLE, 10, 10, 100, 100, top,
                                  nullptr, nullptr);
  // Posted before the call, so help mode's loop finds the event already queued; each call handles
  // one event.
  ui::PostMessage(g_labelled, ui::WM_LBUTTONDOWN, 0, ui::MAKELPARAM(5, 5));
  EXPECT_TRUE(app::RunHelpMode(top, &ContextOfClicked));
  // The point (200, 150) lies outside the child at 10..110, so the click reaches the main window
  // itself.
  ui::PostMessage(top, ui::WM_LBUTTONDOWN, 0, ui::MAKELPARAM(200, 150));
  EXPECT_TRUE(app::RunHelpMode(top, &ContextOfClicked));
  ui::PostMessage(top, ui::WM_KEYDOWN, ui::VK_ESCAPE, 0);
  // Escape ends help mode, which returns false and shows nothing.
  EXPECT_FALSE(app::RunHelpMode(top, &ContextOfClicked));
  // The form's control, then the main window's own topic for the rest.
  EXPECT_EQ(viewer.contexts, (std::vector<unsigned long>{0x203EF, app::kHelpMainWindow}));
  ui::DestroyWindow(top);
}

TEST_F(HelpBookTest, AClickOnTheFormIsTheTopicOfItsControl) {
  app::RegisterResources();
  ui::DialogTemplate form = *app::LoadAppDialog(app::kFormView);
  // Turned from a child into a popup so the form can be created without a parent window.
  form.style = (form.style & ~ui::WS_CHILD) | ui::WS_POPUP;
  const ui::HWND view = ui::CreateDialogIndirectParam(&form, nullptr, nullptr, 0);
  ASSERT_NE(view, nullptr);
  // Each form control's context is 0x20000 plus its id, e.g. 0x20000 + 1007 for the log list.
  const std::pair<int, unsigned long> cases[] = {
      {app::kLogList, 0x20000 + 1007}, {app::kInstrumentList, 0x20000 + 1008},
      {app::kOutputList, 0x20000 + 1009}, {app::kNextOutputEdit, 0x20000 + 1017}};
  for (const auto& [id, context] : cases)
    EXPECT_EQ(app::HelpContextOfFormControl(view, ui::GetDlgItem(view, id)), context) << id;
  // The form itself and a null window have no topic.
  EXPECT_EQ(app::HelpContextOfFormControl(view, view), 0u);
  EXPECT_EQ(app::HelpContextOfFormControl(view, nullptr), 0u);
  // The headings have no id.
  const ui::HWND heading = ui::GetWindow(view, ui::GW_CHILD);
  EXPECT_EQ(app::HelpContextOfFormControl(view, heading), 0u);
  ui::DestroyWindow(view);
}

}  // namespace
