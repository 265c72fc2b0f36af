// The file lists: which files a folder gives (filters without case, plain
// files only, linked folders never entered), their stable order, the
// selection a list keeps, and what a dropped file does to each list.
#include <locale.h>
#include <sys/stat.h>

#include <clocale>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop/FileListBox.h"
#include "app/FileListing.h"
#include "app/desktop/ConversionLogDlg.h"
#include "platform/sys/Notify.h"
#include "platform/ui/Clock.h"
#include "platform/ui/ControlMessages.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowStyles.h"
#include "tests/app/AppTestFolder.h"
#include "tests/app/ListedNames.h"
#include "tests/app/PackageFile.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;
using apptest::MakePackage;

// Keeps only the names, in the listing's own order, so the cases compare plain strings; an empty
// listing gives an empty vector.
std::vector<std::string> Names(const std::vector<app::ListedFile>& files) {
  std::vector<std::string> names;
  for (const app::ListedFile& file : files) names.push_back(file.name);
  return names;
}

// The tree holds four files at the top, two of them raw in different cases, and two more raw files
// under sub and sub/deep, reached only when the listing is recursive.
TEST(FileListing, FiltersIgnoreCaseAndLinkedFoldersAreNotEntered) {
  apptest::TempFolder folder;
  for (const char* name : {"a.RAW", "b.raw", "c.txt", "noext", "sub/d.raw", "sub/deep/e.Raw"}) {
    fs::create_directories(fs::path(folder.Path(name)).parent_path());
    // Each file's text is its own name, so b.raw holds five bytes, which the size check at the end
    // relies on.
    apptest::WriteFile(folder.Path(name), name);
  }
  // The link gives a second path to sub/d.raw and sub/deep/e.Raw; the recursive case expects
  // exactly four names, so following it would add linked/d.raw and linked/deep/e.Raw and fail.
  fs::create_directory_symlink(folder.Path("sub"), folder.Path("linked"));
  fs::create_directory(folder.Path("folder.raw"));  // a folder is no file, whatever its name
  struct Case {
    const char* filter;
    bool recursive;
    std::vector<std::string> names;
  };
  // "*.*" also takes noext, which has no dot, while folder.raw is never listed, even under
  // "*.raw".
  const Case cases[] = {
      {"*.raw", false, {"a.RAW", "b.raw"}},
      {"*.RAW", false, {"a.RAW", "b.raw"}},
      {"*.raw", true, {"a.RAW", "b.raw", "sub/d.raw", "sub/deep/e.Raw"}},
      {"*.*", false, {"a.RAW", "b.raw", "c.txt", "noext"}},
      {"?.txt", false, {"c.txt"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names = Names(app::ListFolderFiles(folder.path(), c.filter, c.recursive));
    // Only which files come back is checked here, not their order, so the names are sorted first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.names) << c.filter << (c.recursive ? " recursive" : "");
  }
  // A folder that does not exist gives an empty listing.
  EXPECT_TRUE(app::ListFolderFiles(folder.Path("missing"), "*.*", false).empty());
  // Each file's size and time come with the listing.
  const std::vector<app::ListedFile> files = app::ListFolderFiles(folder.path(), "b.raw", false);
  ASSERT_EQ(files.size(), 1u);
  // Five is the length of "b.raw", the text written into it.
  EXPECT_EQ(files[0].size, 5);
  EXPECT_TRUE(files[0].modified_known);
}

TEST(FileListing, SortsAreStable) {
  auto file = [](const char* name, std::int64_t size, std::int64_t time) {
    app::ListedFile f;
    f.name = name;
    f.size = size;
    f.modified_ns = time;
    f.modified_known = true;
    return f;
  };
  // c and b share size 30 and a and b share time 100, and the listing puts c before b and a before
  // b, so each tie shows whether the sort kept the listing's order.
  const std::vector<app::ListedFile> listing = {file("c.raw", 30, 200), file("a.raw", 10, 100),
                                                file("b.raw", 30, 100), file("d.raw", 20, 300)};
  struct Case {
    int type, direction;
    std::vector<std::string> order;
  };
  // Type 0 sorts by name, 1 by time and 2 by size, as the expected orders show; direction 1
  // reverses the keys but not the ties, so {2, 1} still gives c before b.
  const Case cases[] = {
      {0, 0, {"a.raw", "b.raw", "c.raw", "d.raw"}},
      {0, 1, {"d.raw", "c.raw", "b.raw", "a.raw"}},
      {1, 0, {"a.raw", "b.raw", "c.raw", "d.raw"}},  // equal times keep the listing's order
      {1, 1, {"d.raw", "c.raw", "a.raw", "b.raw"}},  // newest first, the equal pair still in order
      {2, 0, {"a.raw", "d.raw", "c.raw", "b.raw"}},
      {2, 1, {"c.raw", "b.raw", "d.raw", "a.raw"}},
      {7, 0, {"c.raw", "a.raw", "b.raw", "d.raw"}},  // no such sort: the listing's order
  };
  for (const Case& c : cases) {
    // Each case sorts a fresh copy, so no case inherits the order left by the one before.
    std::vector<app::ListedFile> files = listing;
    app::SortListedFiles(files, c.type, c.direction);
    EXPECT_EQ(Names(files), c.order) << c.type << "/" << c.direction;
  }
  // A size that could not be read compares equal to any.
  app::ListedFile unknown = file("x", -1, 0);
  // Under the size sort (type 2), the unreadable -1 against c.raw's 30 gives 0, neither before nor
  // after.
  EXPECT_EQ(app::CompareListedFiles(unknown, listing[0], 2, 0), 0);
}

// Names sort as the user's language orders them (LC_ALL, LC_COLLATE or
// LANG), capitals among their small letters where the language says so;
// the program's own locale, which writes the numbers, stays as it was.
TEST(FileListing, NamesSortByTheUsersCollation) {
  struct Case {
    const char* locale;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", {"alpha", "Äpfel", "beta", "Zeta"}},
      {"C.UTF-8", {"Zeta", "alpha", "beta", "Äpfel"}},
      {"no_SUCH.locale", {"Zeta", "alpha", "beta", "Äpfel"}},  // bytes, as in the C locale
  };
  // Kept so the last check can show that steering collation through the environment left the
  // program's own locale unchanged.
  const std::string program_locale = std::setlocale(LC_ALL, nullptr);
  // LC_ALL starts as C and is pointed at each case's locale with Set.
  testsupport::ScopedEnvironment collation("LC_ALL", "C");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    // newlocale only probes whether the locale is installed, and the handle is freed at once; the
    // unknown name is expected to be missing and is still run, to show the fallback to byte order.
    if (locale_t installed = ::newlocale(LC_COLLATE_MASK, c.locale, static_cast<locale_t>(0))) {
      ::freelocale(installed);
    } else if (std::string(c.locale) != "no_SUCH.locale") {
      // The skip ends the whole test, so the cases after it are not run either.
      GTEST_SKIP() << c.locale << " is not installed (scripts/deps.sh sets it up)";
    }
    collation.Set(c.locale);
    std::vector<app::ListedFile> files;
    // The names start in an order that matches none of the expected ones, so each result comes
    // from the sort.
    for (const char* name : {"beta", "Zeta", "Äpfel", "alpha"}) files.push_back(app::ListedFile{.name = name});
    // Type 0 with direction 0 is ascending by name.
    app::SortListedFiles(files, 0, 0);
    EXPECT_EQ(Names(files), c.order);
  }
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), program_locale);
}

class FileListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::SetClock(&clock_);
    // Every notice the lists raise is kept as one line while the default answer is still returned,
    // so a case can count and show its notices; the earlier sink is put back in TearDown.
    previous_sink_ = sys::SetNoticeSink([this](const sys::Notice& notice) {
      notices_.push_back(sys::FoldToOneLine(notice.text));
      return sys::DefaultAnswer(notice);
    });
    // The hidden popup is the parent of every list box made in Make, and the window the drop at
    // the end is delivered to.
    parent_ = ui::CreateWindowEx(0, "Static", "", ui::WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr);
    for (const char* name : {"logs/a.raw", "logs/b.raw", "logs/c.raw", "cal/a.CAL", "cal/b.cal", "cal/notes.txt",
                             "logs/NOEXT"}) {
      fs::create_directories(fs::path(folder_.Path(name)).parent_path());
      apptest::WriteFile(folder_.Path(name), name);
    }
  }
  void TearDown() override {
    // Each list is released from its control before the parent goes; a list never made has no
    // m_hWnd and is skipped.
    for (CFileListBox* list : {&log_, &instruments_})
      if (list->m_hWnd) list->UnsubclassWindow();
    ui::DestroyWindow(parent_);
    sys::SetNoticeSink(previous_sink_);
    ui::SetClock(nullptr);
  }
  // A list of `kind` over a headless list box control.
  void Make(CFileListBox& list, int kind, CListProperties& settings) {
    // Extended selection lets several items be selected at once, which the multiple selection
    // checks need.
    const ui::HWND control = ui::CreateWindowEx(0, "ListBox", "", ui::WS_CHILD | ui::LBS_NOTIFY | ui::LBS_EXTENDEDSEL |
                                                    ui::LBS_HASSTRINGS, 0, 0, 100, 200, parent_, nullptr, nullptr);
    ASSERT_TRUE(list.SubclassWindow(control));
    // package_ is the folder a dropped package's files are listed from, as the package case shows.
    list.SetKind(kind, package_);
    list.SetSettings(&settings);
  }
  std::vector<std::string> Selected(CFileListBox& list) { return apptest::SelectedNames(list); }

  apptest::TempFolder folder_;
  // It ends with a slash, the form ListedFolder reports in the drop cases.
  std::string package_ = folder_.Path("cache/package") + "/";
  ui::VirtualClock clock_;
  ui::HWND parent_ = nullptr;
  CFileListBox log_, instruments_;
  CListProperties log_settings_, instrument_settings_;
  std::vector<std::string> notices_;
  sys::NoticeSink previous_sink_;
  // The orders below are those of the bytes, whatever the user's language.
  testsupport::ScopedEnvironment collation_{"LC_ALL", "C"};
};

TEST_F(FileListBoxTest, TheSelectionKeptFollowsTheRules) {
  Make(log_, CListProperties::kLogList, log_settings_);
  // The logs folder holds a.raw, b.raw, c.raw and NOEXT; the filter leaves the three raw files.
  log_settings_.m_strWorkingFolder = folder_.Path("logs") + "/";
  log_settings_.m_strFilter = "*.raw";
  struct Case {
    const char* name;
    std::string remembered;
    std::vector<std::string> selected;
    std::string file_selected;
  };
  // A remembered name is matched without case, yet its own spelling is kept; a name no longer
  // listed selects nothing but is not forgotten.
  const Case cases[] = {
      {"nothing remembered: the first", "", {"a.raw"}, "a.raw"},
      {"remembered in another case", "B.RAW", {"b.raw"}, "B.RAW"},
      {"remembered but gone: none, the name kept", "gone.raw", {}, "gone.raw"},
  };
  for (const Case& c : cases) {
    log_settings_.m_strFileSelected = c.remembered;
    // The selection is cleared first so the previous case's choice cannot carry into this Refill.
    log_.SetSel(-1, ui::FALSE);
    log_.Refill();
    EXPECT_EQ(Selected(log_), c.selected) << c.name;
    EXPECT_EQ(log_settings_.m_strFileSelected, c.file_selected) << c.name;
  }
  // Several selected: kept only when the list may keep several.
  log_.SetSel(0, ui::TRUE);
  log_.SetSel(2, ui::TRUE);
  log_.SendMessage(ui::LB_SETCARETINDEX, 2, 0);
  log_.SetMulti(true);
  // In multiple mode both names and a count of 2 are stored, with the first selected as the single
  // name.
  log_.StoreSelection();
  EXPECT_EQ(log_settings_.m_nSelectionCount, 2);
  EXPECT_EQ(log_settings_.m_selectedNames, (std::vector<std::string>{"a.raw", "c.raw"}));
  EXPECT_EQ(log_settings_.m_strFileSelected, "a.raw");
  log_.SetMulti(false);
  // In single mode the selection shrinks to the caret's item, c.raw.
  log_.StoreSelection();
  EXPECT_EQ(Selected(log_), std::vector<std::string>{"c.raw"});  // the item the user is on
  EXPECT_EQ(log_settings_.m_strFileSelected, "c.raw");
  // An empty list forgets the name.
  log_settings_.m_strFilter = "*.none";
  // "*.none" matches nothing, so Refill leaves the list empty.
  log_.Refill();
  EXPECT_EQ(log_settings_.m_strFileSelected, "");
}

TEST_F(FileListBoxTest, DroppedFilesSetTheListsFolderNameAndFilter) {
  Make(log_, CListProperties::kLogList, log_settings_);
  Make(instruments_, CListProperties::kInstrumentList, instrument_settings_);
  const std::string good = MakePackage(folder_.Path("ctd.hip"), {{"Properties.txt", "P\n"}, {"defs/x.cal", "X\n"},
                                                                 {"y.tdf", "Y\n"}});
  std::string varied;
  // The lines are built until the text passes 20000 bytes, making big.cal large enough that the 64
  // bytes flipped from the package's middle below fall well inside the file.
  for (int i = 0; varied.size() < 20000; ++i) varied += std::to_string(i * 2654435761u) + "\n";
  const std::string damaged = MakePackage(folder_.Path("damaged.hip"), {{"z.cal", "Z\n"}, {"big.cal", varied}});
  std::string bytes = apptest::ReadFile(damaged);
  for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
  apptest::WriteFile(damaged, bytes);
  bool converting = false;
  // Each drop reads the guard; while it returns true the drop is refused without a notice, as the
  // busy case shows.
  for (CFileListBox* list : {&log_, &instruments_}) list->SetDropGuard([&] { return converting; });
  struct Case {
    const char* name;
    CFileListBox* list;
    std::string path;
    bool busy;
    bool taken;
    std::string folder, filter, selected;  // the list's settings after
    std::vector<std::string> shown;
    int notices;
  };
  const std::string cal = folder_.Path("cal") + "/", logs = folder_.Path("logs") + "/";
  // The cases run in order on shared lists: the damaged package and the bad extension are refused
  // with one notice each and leave the good package still shown, and the busy drop finds the log
  // list never filled, at "/" and "*.*".
  const Case cases[] = {
      {"a.CAL on the instruments", &instruments_, cal + "a.CAL", false, true, cal, "*.cal", "a.CAL",
       {"a.CAL", "b.cal"}, 0},
      {"a package", &instruments_, good, false, true, package_, "*.cal", "x.cal", {"x.cal", "y.tdf"}, 0},
      {"a damaged package keeps the last one", &instruments_, damaged, false, false, package_, "*.cal", "x.cal",
       {"x.cal", "y.tdf"}, 1},
      {"a bad extension", &instruments_, cal + "notes.txt", false, false, package_, "*.cal", "x.cal",
       {"x.cal", "y.tdf"}, 1},
      {"during a conversion", &log_, logs + "b.raw", true, false, "/", "*.*", "", {}, 0},
      {"a log", &log_, logs + "b.raw", false, true, logs, "*.raw", "b.raw", {"a.raw", "b.raw", "c.raw"}, 0},
      {"a log without extension", &log_, logs + "NOEXT", false, true, logs, "*.*", "NOEXT",
       {"NOEXT", "a.raw", "b.raw", "c.raw"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notices_.clear();
    converting = c.busy;
    EXPECT_EQ(c.list->DropFile(c.path), c.taken);
    EXPECT_EQ(c.list->ListedFolder(), c.folder);
    EXPECT_EQ(c.list->GetSettings()->m_strFilter, c.filter);
    EXPECT_EQ(c.list->GetSettings()->m_strFileSelected, c.selected);
    // Only a drop that was taken is checked for its file being selected in the list.
    if (c.taken) {
      EXPECT_EQ(Selected(*c.list), std::vector<std::string>{c.selected});
    }
    EXPECT_EQ(c.list->GetNames(), c.shown);
    EXPECT_EQ(static_cast<int>(notices_.size()), c.notices) << (notices_.empty() ? "" : notices_[0]);
  }
  // The good package stays recorded after the refused drops, and listing from it turns the working
  // folder off.
  EXPECT_EQ(instrument_settings_.m_strPackageFile, good);
  EXPECT_EQ(instrument_settings_.m_bUseWorkingFolder, 0);
  // Dropped through the window system, as the host delivers a drop.
  converting = false;
  // The list must accept drops and both windows must be shown for the point 20,20 to land in the
  // list, which covers 100 by 200 at the parent's origin.
  ui::DragAcceptFiles(log_.m_hWnd, ui::TRUE);
  ui::ShowWindow(parent_, ui::SW_SHOWNA);
  ui::ShowWindow(log_.m_hWnd, ui::SW_SHOWNA);
  ASSERT_TRUE(ui::DeliverFileDrop(parent_, ui::POINT{20, 20}, {logs + "c.raw"}));
  ui::MSG msg;
  while (ui::PeekMessage(&msg, nullptr, 0, 0, ui::PM_REMOVE)) ui::DispatchMessage(&msg);
  EXPECT_EQ(log_settings_.m_strFileSelected, "c.raw");
}

TEST(ConversionLogWindow, TheShownTextNeverReachesTheLimit) {
  ui::VirtualClock clock;
  ui::SetClock(&clock);
  CConversionLogDlg log;
  ASSERT_TRUE(log.CreateWindowFor(nullptr));
  ASSERT_TRUE(log.HasWindow());
  // With the leading digit, each line is 1 + 97 + 2 = 100 bytes, so 1200 lines append 120000 bytes
  // in all.
  const std::string line = std::string(97, 'x') + "\r\n";
  std::size_t longest = 0;
  for (int i = 0; i < 1200; ++i) {
    log.AppendText(std::to_string(i % 10) + line);
    // The largest length seen at any point is tracked, so trimming must happen as lines arrive,
    // not only at the end.
    longest = std::max(longest, log.GetShownText().size());
  }
  EXPECT_LT(longest, CConversionLogDlg::kTextLimit);
  EXPECT_EQ(log.GetShownText(), log.GetText());
  // The last line is number 1199 and starts with 1199 % 10 = 9, so a '9' exactly 100 bytes from
  // the end means that line is last and whole.
  EXPECT_EQ(log.GetText().substr(log.GetLength() - 100, 1), "9");  // the newest line last, whole
  log.DestroyWindow();
  ui::SetClock(nullptr);
}

}  // namespace
