// The dialog manager's keyboard driven as a user drives it: keys through
// the loop and IsDialogMessage, each behaviour as a table of steps with the
// state after each (focus, checks, default look, commands so far).
#include <cairo.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"

namespace ui::test {
namespace {

// Control ids shared by every fixture here. The three radio ids are consecutive, which both
// CheckRadioButton's first-to-last range and CheckedRadio's scan rely on; kApply and kOff are also
// reused by the page and WM_GETDLGCODE dialogs.
constexpr int kName = 100, kNameLabel = 200, kModeBox = 300, kFast = 301, kExact = 302, kRaw = 303, kLog = 304,
              kLines = 305, kApply = 306, kOff = 307;

// A label and an edit, a radio group in a group box, two check boxes that
// share a mnemonic, and push buttons, one disabled.
DialogTemplate OptionsDialog(DWORD extra_style = 0) {
  // Items are created in list order, which is also the Tab and arrow order. Each WS_GROUP starts a
  // new group, so the groups are: the edit; the group box alone; the three radios; the two check
  // boxes with the static after them; and the four push buttons. extra_style is ORed onto the
  // dialog style so callers can add WS_VISIBLE or DS_NOIDLEMSG.
  DialogTemplate dialog;
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | extra_style;
  dialog.cx = 240;
  dialog.cy = 150;
  dialog.caption = "Options";
  dialog.items = {
      {"Static", "&Name:", kNameLabel, WS_VISIBLE, 0, 8, 8, 40, 8},
      {"Edit", "", kName, WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_BORDER, 0, 50, 6, 100, 12},
      {"Button", "&Mode", kModeBox, WS_VISIBLE | WS_GROUP | BS_GROUPBOX, 0, 6, 24, 100, 56},
      {"Button", "&Fast", kFast, WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 0, 12, 34, 80, 10},
      {"Button", "&Exact", kExact, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 12, 48, 80, 10},
      {"Button", "&Raw", kRaw, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 12, 62, 80, 10},
      {"Button", "&Log", kLog, WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 120, 34, 80, 10},
      {"Button", "&Lines", kLines, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 120, 48, 80, 10},
      {"Static", "Both go to the log.", -1, WS_VISIBLE, 0, 120, 62, 100, 8},
      {"Button", "&Apply", kApply, WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON, 0, 6, 126, 50, 14},
      {"Button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 62, 126, 50, 14},
      {"Button", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 118, 126, 50, 14},
      {"Button", "&Disabled", kOff, WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, 0, 174, 126, 50, 14},
  };
  return dialog;
}

// Dialog procedures must be plain functions, so this global holds the current test's lambda. Every
// fixture in this file sets it and clears it when done; with none set, the procedure returns FALSE
// so the dialog manager does its own handling.
std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> keys_handler;
INT_PTR KeysDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return keys_handler ? keys_handler(hwnd, message, wParam, lParam) : FALSE;
}

// One key of a table and the dialog state expected after it. focus and radio hold control ids
// (radio is 0 when none is checked), ticks is Ticks()'s two-character string, and default_look is
// DefaultLook()'s result.
struct KeyStep {
  const char* what;
  WPARAM key;
  BYTE modifiers;
  int focus;
  int radio;
  const char* ticks;
  int default_look;
  std::vector<int> commands;  // every BN_CLICKED so far
};

class DialogKeysTest : public UiFixture {
 protected:
  // The procedure checks Exact at WM_INITDIALOG, so Tab enters the radio group there. It also logs
  // each BN_CLICKED id and copies each HELPINFO out of lParam rather than keeping the pointer.
  // Returning TRUE for WM_INITDIALOG lets the dialog manager focus the first tab stop, which the
  // first test asserts is the edit.
  void SetUp() override {
    UiFixture::SetUp();
    keys_handler = [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
      if (message == WM_INITDIALOG) CheckRadioButton(hwnd, kFast, kRaw, kExact);
      if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) commands.push_back(LOWORD(wParam));
      if (message == WM_HELP) helps.push_back(*reinterpret_cast<const HELPINFO*>(lParam));
      return message == WM_COMMAND || message == WM_INITDIALOG || message == WM_HELP;
    };
    const DialogTemplate dialog = OptionsDialog();
    // No owner, so the dialog is modeless and only runs when Pump drains the queue; the template
    // lacks WS_VISIBLE, hence the ShowWindow.
    hdlg = CreateDialogIndirectParam(&dialog, nullptr, KeysDialogProc, 0);
    ASSERT_TRUE(hdlg);
    ShowWindow(hdlg, SW_SHOW);
  }
  void TearDown() override {
    // A test may already have destroyed the dialog. The global is cleared because its lambda
    // captures this fixture, which is gone after TearDown.
    if (IsWindow(hdlg)) DestroyWindow(hdlg);
    keys_handler = nullptr;
    UiFixture::TearDown();
  }
  // Runs what the loop holds as a modeless dialog's loop does.
  void Pump() {
    MSG msg;
    // IsDialogMessage sees each message first, so Tab, arrows, Enter, Esc and mnemonics become
    // dialog actions before TranslateMessage could turn them into characters. The loop runs until
    // the queue is empty, including messages posted while earlier ones were handled.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (IsDialogMessage(hdlg, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  void Press(WPARAM key, BYTE modifiers = 0) {
    InjectKeyPress(key, modifiers);
    Pump();
  }
  // -1 when no window has the focus.
  int FocusId() const { return GetFocus() ? GetDlgCtrlID(GetFocus()) : -1; }
  // The first of the three radios that is checked, or 0 when none is.
  int CheckedRadio() const {
    for (int id : {kFast, kExact, kRaw})
      if (IsDlgButtonChecked(hdlg, id) == BST_CHECKED) return id;
    return 0;
  }
  // The push button drawn as the default one (0 for none, -1 for several).
  int DefaultLook() const {
    // found becomes the first default-styled id; any further one sets it to -1, and -1 then stays
    // because it is nonzero. Only the button type bits are compared, so other style flags do not
    // matter.
    int found = 0;
    for (int id : {kApply, IDOK, IDCANCEL, kOff}) {
      if ((GetWindowLongPtr(GetDlgItem(hdlg, id), GWL_STYLE) & BS_TYPEMASK) != BS_DEFPUSHBUTTON) continue;
      found = found ? -1 : id;
    }
    return found;
  }
  std::string Ticks() const {
    // The first character is for Log and the second for Lines, 'L' when ticked and '-' otherwise,
    // so "-L" means only Lines is ticked.
    return std::string(IsDlgButtonChecked(hdlg, kLog) ? "L" : "-") + (IsDlgButtonChecked(hdlg, kLines) ? "L" : "-");
  }

  // Presses each step's key and compares the dialog with the step.
  void Run(const std::vector<KeyStep>& steps) {
    // Steps share one dialog, so each step's expectations include everything earlier steps did.
    // EXPECT rather than ASSERT keeps later steps running after a mismatch, and step.what names
    // the failing step.
    for (const KeyStep& step : steps) {
      Press(step.key, step.modifiers);
      EXPECT_EQ(FocusId(), step.focus) << step.what;
      EXPECT_EQ(CheckedRadio(), step.radio) << step.what;
      EXPECT_EQ(Ticks(), step.ticks) << step.what;
      EXPECT_EQ(DefaultLook(), step.default_look) << step.what;
      EXPECT_EQ(commands, step.commands) << step.what;
    }
  }

  HWND hdlg = nullptr;
  // Every BN_CLICKED id since SetUp, in order; tests compare it whole, so it only grows unless a
  // test clears it.
  std::vector<int> commands;
  // Copies of each WM_HELP's HELPINFO, in arrival order.
  std::vector<HELPINFO> helps;
};


// Starts in the edit, with OK drawn as the default. Arrow moves between radios add that radio's id
// to the commands, while Tab into the group adds none. Steps with an empty description continue
// the one before. The default look follows a focused push button and returns to IDOK once the
// focus leaves the push buttons.
TEST_F(DialogKeysTest, TabArrowsEnterAndEscapeMoveThroughGroupsAndPressButtons) {
  ASSERT_EQ(FocusId(), kName);
  ASSERT_EQ(DefaultLook(), IDOK);
  const std::vector<KeyStep> steps = {
      {"tab enters the radio group at its checked button", VK_TAB, 0, kExact, kExact, "--", IDOK, {}},
      {"down moves to the next radio and checks it", VK_DOWN, 0, kRaw, kRaw, "--", IDOK, {kRaw}},
      {"down at the last wraps to the group's first", VK_DOWN, 0, kFast, kFast, "--", IDOK, {kRaw, kFast}},
      {"up wraps back to the last", VK_UP, 0, kRaw, kRaw, "--", IDOK, {kRaw, kFast, kRaw}},
      {"left goes back as up does", VK_LEFT, 0, kExact, kExact, "--", IDOK, {kRaw, kFast, kRaw, kExact}},
      {"tab leaves the group for the next tab stop", VK_TAB, 0, kLog, kExact, "--", IDOK, {kRaw, kFast, kRaw, kExact}},
      {"right moves within the check box group", VK_RIGHT, 0, kLines, kExact, "--", IDOK, {kRaw, kFast, kRaw, kExact}},
      {"space ticks the focused box", VK_SPACE, 0, kLines, kExact, "-L", IDOK, {kRaw, kFast, kRaw, kExact, kLines}},
      {"right stays inside the group's two boxes, past its label", VK_RIGHT, 0, kLog, kExact, "-L", IDOK,
       {kRaw, kFast, kRaw, kExact, kLines}},
      {"shift+tab goes back to the checked radio", VK_TAB, FSHIFT, kExact, kExact, "-L", IDOK,
       {kRaw, kFast, kRaw, kExact, kLines}},
      {"tab, tab reach a push button, which takes the default look", VK_TAB, 0, kLog, kExact, "-L", IDOK,
       {kRaw, kFast, kRaw, kExact, kLines}},
      {"", VK_TAB, 0, kLines, kExact, "-L", IDOK, {kRaw, kFast, kRaw, kExact, kLines}},
      {"", VK_TAB, 0, kApply, kExact, "-L", kApply, {kRaw, kFast, kRaw, kExact, kLines}},
      {"enter presses the focused push button", VK_RETURN, 0, kApply, kExact, "-L", kApply,
       {kRaw, kFast, kRaw, kExact, kLines, kApply}},
      {"tab to OK", VK_TAB, 0, IDOK, kExact, "-L", IDOK, {kRaw, kFast, kRaw, kExact, kLines, kApply}},
      {"tab to Cancel, which shows as the default", VK_TAB, 0, IDCANCEL, kExact, "-L", IDCANCEL,
       {kRaw, kFast, kRaw, kExact, kLines, kApply}},
      {"tab skips the disabled button and wraps to the edit; OK is the default again", VK_TAB, 0, kName, kExact, "-L",
       IDOK, {kRaw, kFast, kRaw, kExact, kLines, kApply}},
      {"arrows in the edit stay the edit's", VK_DOWN, 0, kName, kExact, "-L", IDOK,
       {kRaw, kFast, kRaw, kExact, kLines, kApply}},
      {"shift+tab wraps back to Cancel", VK_TAB, FSHIFT, IDCANCEL, kExact, "-L", IDCANCEL,
       {kRaw, kFast, kRaw, kExact, kLines, kApply}},
      {"enter on Cancel presses Cancel", VK_RETURN, 0, IDCANCEL, kExact, "-L", IDCANCEL,
       {kRaw, kFast, kRaw, kExact, kLines, kApply, IDCANCEL}},
      {"back in the edit", VK_TAB, 0, kName, kExact, "-L", IDOK, {kRaw, kFast, kRaw, kExact, kLines, kApply, IDCANCEL}},
      {"enter in the edit presses the default button", VK_RETURN, 0, kName, kExact, "-L", IDOK,
       {kRaw, kFast, kRaw, kExact, kLines, kApply, IDCANCEL, IDOK}},
      {"esc gives IDCANCEL", VK_ESCAPE, 0, kName, kExact, "-L", IDOK,
       {kRaw, kFast, kRaw, kExact, kLines, kApply, IDCANCEL, IDOK, IDCANCEL}},
  };
  Run(steps);
  EXPECT_TRUE(IsWindow(hdlg));  // the commands are the procedure's to act on
}

// Starts from the same SetUp state, with the edit focused and Exact checked. A mnemonic on a radio
// both focuses and clicks it; one on a push button clicks it and leaves the focus; a letter shared
// by two check boxes only moves the focus between them.
TEST_F(DialogKeysTest, MnemonicsFocusLabelledControlsAndPressButtons) {
  const std::vector<KeyStep> steps = {
      {"alt+N on a label focuses the edit after it", 'N', FALT, kName, kExact, "--", IDOK, {}},
      {"alt+R focuses and checks its radio", 'R', FALT, kRaw, kRaw, "--", IDOK, {kRaw}},
      {"a plain letter is a mnemonic where the focus takes no characters", 'F', 0, kFast, kFast, "--", IDOK,
       {kRaw, kFast}},
      {"alt+M on the group box leads to its checked radio", 'M', FALT, kFast, kFast, "--", IDOK, {kRaw, kFast}},
      {"alt+L shared by two boxes moves the focus without ticking", 'L', FALT, kLog, kFast, "--", IDOK, {kRaw, kFast}},
      {"alt+L again moves on to the other", 'L', FALT, kLines, kFast, "--", IDOK, {kRaw, kFast}},
      {"alt+A presses the push button and leaves the focus", 'A', FALT, kLines, kFast, "--", IDOK,
       {kRaw, kFast, kApply}},
      {"alt+D on a disabled button does nothing", 'D', FALT, kLines, kFast, "--", IDOK, {kRaw, kFast, kApply}},
      {"alt+E is the letter of a radio", 'E', FALT, kExact, kExact, "--", IDOK, {kRaw, kFast, kApply, kExact}},
      {"alt+N back to the edit", 'N', FALT, kName, kExact, "--", IDOK, {kRaw, kFast, kApply, kExact}},
      {"a plain letter in the edit is text, not a mnemonic", 'R', 0, kName, kExact, "--", IDOK,
       {kRaw, kFast, kApply, kExact}},
  };
  Run(steps);
  // The plain R typed in the edit arrives as lowercase text, since no Shift is held.
  EXPECT_EQ(GetDlgItemTextString(hdlg, kName), "r");
}

// Each step's act changes the focus or the default id, and its effects carry into later steps. The
// look and Enter follow a focused push button, and a DM_SETDEFID sent meanwhile only shows once
// the focus moves to a non-button control. Enter must then give exactly the one expected command.
TEST_F(DialogKeysTest, TheDefaultIdMovesTheDefaultLookAndEnter) {
  struct Step {
    const char* what;
    std::function<void()> act;
    int default_look;
    int enter_gives;
  };
  const std::vector<Step> steps = {
      {"the template's default push button is the default", [] {}, IDOK, IDOK},
      {"DM_SETDEFID moves the look", [this] { SendMessage(hdlg, DM_SETDEFID, kApply, 0); }, kApply, kApply},
      {"a focused push button holds the look for now", [this] { SetFocus(GetDlgItem(hdlg, IDCANCEL)); }, IDCANCEL,
       IDCANCEL},
      {"a new default id while a push button is focused waits", [this] { SendMessage(hdlg, DM_SETDEFID, IDOK, 0); },
       IDCANCEL, IDCANCEL},
      {"focus on a check box shows the default id again", [this] { SetFocus(GetDlgItem(hdlg, kLog)); }, IDOK, IDOK},
      {"a click's focus on a push button counts too", [this] { SetFocus(GetDlgItem(hdlg, kApply)); }, kApply, kApply},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(DefaultLook(), step.default_look) << step.what;
    const LRESULT defid = SendMessage(hdlg, DM_GETDEFID, 0, 0);
    // In every step, the high word of DM_GETDEFID's result must show that the dialog has a default
    // id.
    EXPECT_EQ(HIWORD(static_cast<std::uint64_t>(defid)), DC_HASDEFID) << step.what;
    // Cleared per step, unlike the KeyStep tables, so each step sees only its own Enter.
    commands.clear();
    Press(VK_RETURN);
    EXPECT_EQ(commands, std::vector<int>{step.enter_gives}) << step.what;
  }
}

// Context ids go on the edit and one check box only, so Apply's WM_HELP carries 0. Each case must
// yield exactly one WM_HELP that names the focused control as a window, with its id, handle,
// context and a full-size HELPINFO.
TEST_F(DialogKeysTest, F1SendsHelpWithTheFocusedControlsIdAndContext) {
  SetWindowContextHelpId(GetDlgItem(hdlg, kLog), 7001);
  SetWindowContextHelpId(GetDlgItem(hdlg, kName), 7002);
  struct Case {
    const char* what;
    int focus;
    int ctrl_id;
    DWORD context;
  };
  const Case cases[] = {
      {"the edit, with its context", kName, kName, 7002},
      {"a check box, passed on to the dialog by the control", kLog, kLog, 7001},
      {"a control without a context", kApply, kApply, 0},
  };
  for (const Case& c : cases) {
    // Cleared per case so the size check counts only this F1.
    helps.clear();
    SetFocus(GetDlgItem(hdlg, c.focus));
    Press(VK_F1);
    ASSERT_EQ(helps.size(), 1u) << c.what;
    EXPECT_EQ(helps[0].iContextType, HELPINFO_WINDOW) << c.what;
    EXPECT_EQ(helps[0].iCtrlId, c.ctrl_id) << c.what;
    EXPECT_EQ(helps[0].hItemHandle, GetDlgItem(hdlg, c.focus)) << c.what;
    EXPECT_EQ(helps[0].dwContextId, c.context) << c.what;
    EXPECT_EQ(helps[0].cbSize, sizeof(HELPINFO)) << c.what;
  }
  EXPECT_TRUE(commands.empty());  // F1 presses nothing
}

// Esc is tried twice on one dialog. With Cancel disabled it produces nothing; once Cancel is
// enabled again, the same key gives one IDCANCEL.
TEST_F(DialogKeysTest, EscapeWithADisabledCancelButtonDoesNothing) {
  EnableWindow(GetDlgItem(hdlg, IDCANCEL), FALSE);
  Press(VK_ESCAPE);
  EXPECT_TRUE(commands.empty());
  EnableWindow(GetDlgItem(hdlg, IDCANCEL), TRUE);
  Press(VK_ESCAPE);
  EXPECT_EQ(commands, std::vector<int>{IDCANCEL});
}

// A dialog with a page in it: a child dialog with WS_EX_CONTROLPARENT whose
// controls take the keys as the dialog's own, and a hidden page beside it.
// Each window logs the commands it hears.
std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> page_handler;
// Shared by both pages, so a command heard from either one is logged with the page prefix.
INT_PTR PageDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return page_handler ? page_handler(hwnd, message, wParam, lParam) : FALSE;
}

// The sheet holds OK, Cancel and a disabled button. The visible page and the hidden one are child
// dialogs of it, and all three log into one commands vector, so a step can tell which window heard
// a click.
class ControlParentKeysTest : public UiFixture {
 protected:
  // Ids used only by the hidden page's edit and by the visible page's own default push button.
  static constexpr int kHiddenEdit = 150, kOwn = 160;
  void SetUp() override {
    UiFixture::SetUp();
    keys_handler = [this](HWND, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
      // Sheet commands are logged as "sheet " plus Name, page commands as "page " plus Name.
      if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) commands.push_back("sheet " + Name(LOWORD(wParam)));
      return message == WM_COMMAND;
    };
    page_handler = [this](HWND, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
      if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) commands.push_back("page " + Name(LOWORD(wParam)));
      // Counts DM_GETDEFID reaching either page's procedure; the first test expects none, so Enter
      // in the page never asks the page for its default id.
      if (message == DM_GETDEFID) ++page_defid_asked;
      return message == WM_COMMAND;
    };
    DialogTemplate sheet;
    sheet.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE;
    sheet.cx = 240, sheet.cy = 150;
    sheet.caption = "Sheet";
    sheet.items = {
        {"Button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, 62, 126, 50, 14},
        {"Button", "&Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 118, 126, 50, 14},
        {"Button", "&Disabled", kOff, WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, 0, 174, 126, 50, 14},
    };
    hdlg = CreateDialogIndirectParam(&sheet, nullptr, KeysDialogProc, 0);
    ASSERT_TRUE(hdlg);
    DialogTemplate page;
    // DS_CONTROL and WS_EX_CONTROLPARENT let this child dialog's controls take part in the sheet's
    // Tab and mnemonic handling. Own is its only push button and carries BS_DEFPUSHBUTTON.
    page.style = WS_CHILD | DS_CONTROL | WS_VISIBLE;
    page.ex_style = WS_EX_CONTROLPARENT;
    page.cx = 230, page.cy = 110;
    page.items = {
        {"Static", "&Name:", kNameLabel, WS_VISIBLE, 0, 8, 8, 40, 8},
        {"Edit", "", kName, WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_BORDER, 0, 50, 6, 100, 12},
        {"Button", "&Fast", kFast, WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 0, 12, 34, 80, 10},
        {"Button", "&Exact", kExact, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 12, 48, 80, 10},
        {"Button", "&Log", kLog, WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 120, 34, 80, 10},
        {"Button", "Own", kOwn, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 120, 60, 50, 14},
    };
    shown = CreateDialogIndirectParam(&page, hdlg, PageDialogProc, 0);
    // The copy keeps DS_CONTROL and WS_EX_CONTROLPARENT but loses WS_VISIBLE and gets its own
    // items; its Hidden button reuses kApply's id.
    DialogTemplate other = page;
    other.style &= ~WS_VISIBLE;
    other.items = {{"Edit", "", kHiddenEdit, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 50, 6, 100, 12},
                   {"Button", "&Hidden", kApply, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 120, 60, 50, 14}};
    hidden = CreateDialogIndirectParam(&other, hdlg, PageDialogProc, 0);
    ASSERT_TRUE(shown && hidden);
    // Every test starts with the focus in the visible page's edit.
    SetFocus(GetDlgItem(shown, kName));
  }
  void TearDown() override {
    if (IsWindow(hdlg)) DestroyWindow(hdlg);
    keys_handler = nullptr;
    page_handler = nullptr;
    UiFixture::TearDown();
  }
  // Maps ids to the names the step tables use, and any id not listed falls back to its decimal
  // text. kApply reads as the hidden button because only the hidden page has that id here.
  static std::string Name(int id) {
    switch (id) {
      case IDOK: return "OK";
      case IDCANCEL: return "Cancel";
      case kName: return "name";
      case kFast: return "fast";
      case kExact: return "exact";
      case kLog: return "log";
      case kOwn: return "own";
      case kHiddenEdit: return "hidden edit";
      case kApply: return "hidden button";
    }
    return std::to_string(id);
  }
  // Each key goes to the innermost dialog's IsDialogMessage, as each
  // window's own pre-translation would hand it on.
  void Press(WPARAM key, BYTE modifiers) {
    InjectKeyPress(key, modifiers);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // IsChild is true for any descendant, so messages for the visible page's controls go to the
      // page's IsDialogMessage. Everything else, including the sheet's own buttons and the hidden
      // page, goes to the sheet's.
      const HWND dialog = IsChild(shown, msg.hwnd) ? shown : hdlg;
      if (IsDialogMessage(dialog, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  HWND hdlg = nullptr, shown = nullptr, hidden = nullptr;
  std::vector<std::string> commands;
  int page_defid_asked = 0;
};

// Unlike KeyStep, commands here are only those heard during this step, and focus is compared by
// Name. The Tab cycle the table walks is edit, Fast, Log, Own, OK, Cancel and back to the edit,
// passing over the disabled button and the hidden page.
TEST_F(ControlParentKeysTest, APagesControlsTakeItsPlaceInTheDialogsKeys) {
  struct Step {
    const char* what;
    WPARAM key;
    BYTE modifiers;
    const char* focus;
    std::vector<std::string> commands;  // heard since the step before
  };
  const Step steps[] = {
      {"tab moves within the page", VK_TAB, 0, "fast", {}},
      {"down stays in the page's radio group", VK_DOWN, 0, "exact", {"page exact"}},
      {"down wraps inside the group, never out of the page", VK_DOWN, 0, "fast", {"page fast"}},
      {"", VK_TAB, 0, "log", {}},
      {"", VK_TAB, 0, "own", {}},
      {"tab from the page's last control goes to the dialog's first; the hidden page takes no part", VK_TAB, 0, "OK",
       {}},
      {"", VK_TAB, 0, "Cancel", {}},
      {"the disabled button is passed over, back into the page", VK_TAB, 0, "name", {}},
      {"shift+tab leaves the page backwards", VK_TAB, FSHIFT, "Cancel", {}},
      {"", VK_TAB, FSHIFT, "OK", {}},
      {"shift+tab enters the page at its last control", VK_TAB, FSHIFT, "own", {}},
      {"enter on the page's push button presses it for the page", VK_RETURN, 0, "own", {"page own"}},
      {"alt+N from the page's button reaches its edit", 'N', FALT, "name", {}},
      {"enter in the page's edit presses the dialog's default button", VK_RETURN, 0, "name", {"sheet OK"}},
      {"esc in the page presses the dialog's Cancel", VK_ESCAPE, 0, "name", {"sheet Cancel"}},
      {"alt+C in the page presses the dialog's button", 'C', FALT, "name", {"sheet Cancel"}},
      {"alt+L in the page ticks its box", 'L', FALT, "log", {"page log"}},
      {"alt+H names a control of the hidden page: nothing", 'H', FALT, "log", {}},
      {"", VK_TAB, 0, "own", {}},
      {"", VK_TAB, 0, "OK", {}},
      {"alt+E from the dialog's button reaches the page's radio", 'E', FALT, "exact", {"page exact"}},
  };
  for (const Step& step : steps) {
    // Cleared before each key so the expected list holds only what this key caused.
    commands.clear();
    Press(step.key, step.modifiers);
    const HWND focus = GetFocus();
    // "none" when no window has the focus.
    EXPECT_EQ(focus ? Name(GetDlgCtrlID(focus)) : "none", step.focus) << step.what;
    EXPECT_EQ(commands, step.commands) << step.what;
  }
  EXPECT_EQ(page_defid_asked, 0);
}

// Moving the focus from the page's Own button to the page's edit moves the default look from Own
// back to the sheet's OK; in each state exactly one of the two is drawn as the default.
TEST_F(ControlParentKeysTest, TheDefaultLookFollowsTheFocusAcrossThePageAndTheDialog) {
  const auto default_look = [](HWND button) {
    return (GetWindowLongPtr(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  };
  const HWND ok = GetDlgItem(hdlg, IDOK), own = GetDlgItem(shown, kOwn);
  SetFocus(own);
  EXPECT_TRUE(default_look(own));
  EXPECT_FALSE(default_look(ok));  // Enter presses the focused button, not OK
  SetFocus(GetDlgItem(shown, kName));
  EXPECT_TRUE(default_look(ok));
  EXPECT_FALSE(default_look(own));
}

class DialogCodeTest : public UiFixture {};

// A control of the test class says through WM_GETDLGCODE which keys it
// keeps; the dialog manager acts on the others.
TEST_F(DialogCodeTest, TheKeysAControlAsksForReachItAndTheDialogActsOnTheRest) {
  // The test-class control comes first with WS_GROUP and the edit after it has none, so both form
  // one group and Down with no codes moves from one to the other.
  constexpr int kCustom = 400, kNext = 401;
  // Returned for every WM_GETDLGCODE; each case sets it before its key.
  LRESULT code = 0;
  std::vector<std::pair<UINT, WPARAM>> reached;
  // handler answers for the kTestClass control: it records keys and characters reaching it and
  // leaves everything else to default processing.
  handler = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message == WM_GETDLGCODE) return code;
    if (message == WM_KEYDOWN || message == WM_CHAR) reached.emplace_back(message, wParam);
    return kDefault;
  };
  std::vector<int> commands;
  keys_handler = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) commands.push_back(LOWORD(wParam));
    return message == WM_COMMAND;
  };
  DialogTemplate dialog;
  dialog.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE;
  dialog.cx = 200;
  dialog.cy = 80;
  dialog.caption = "Codes";
  dialog.items = {
      {kTestClass, "", kCustom, WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0, 6, 6, 80, 30},
      {"Edit", "", kNext, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 90, 6, 80, 12},
      {"Button", "&Apply", kApply, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, 0, 6, 60, 50, 14},
      {"Button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 62, 60, 50, 14},
      {"Button", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 118, 60, 50, 14},
  };
  const HWND hdlg = CreateDialogIndirectParam(&dialog, nullptr, KeysDialogProc, 0);
  ASSERT_TRUE(hdlg);
  const HWND custom = GetDlgItem(hdlg, kCustom);
  struct Case {
    const char* what;
    LRESULT code;
    WPARAM key;
    bool reaches;  // the control gets the key (a letter: its character)
    int focus;
    std::vector<int> commands;
  } cases[] = {
      {"Tab moves on", 0, VK_TAB, false, kNext, {}},
      {"DLGC_WANTTAB keeps Tab", DLGC_WANTTAB, VK_TAB, true, kCustom, {}},
      {"Down moves within the group", 0, VK_DOWN, false, kNext, {}},
      {"DLGC_WANTARROWS keeps Down", DLGC_WANTARROWS, VK_DOWN, true, kCustom, {}},
      {"Enter presses the default button", 0, VK_RETURN, false, kCustom, {IDOK}},
      {"Esc gives IDCANCEL", DLGC_WANTARROWS | DLGC_WANTTAB, VK_ESCAPE, false, kCustom, {IDCANCEL}},
      {"DLGC_WANTALLKEYS keeps Enter", DLGC_WANTALLKEYS, VK_RETURN, true, kCustom, {}},
      {"DLGC_WANTALLKEYS keeps Esc", DLGC_WANTALLKEYS, VK_ESCAPE, true, kCustom, {}},
      {"DLGC_WANTALLKEYS keeps Tab", DLGC_WANTALLKEYS, VK_TAB, true, kCustom, {}},
      {"a letter is a mnemonic", 0, 'A', false, kCustom, {kApply}},
      {"DLGC_WANTCHARS keeps the letter", DLGC_WANTCHARS, 'A', true, kCustom, {}},
      {"F1 is the dialog's even with DLGC_WANTALLKEYS", DLGC_WANTALLKEYS, VK_F1, false, kCustom, {}},
  };
  // Each case starts again with the focus on the custom control and empty logs; messages the
  // dialog does not take are dispatched without TranslateMessage.
  for (const Case& c : cases) {
    code = c.code;
    SetFocus(custom);
    reached.clear();
    commands.clear();
    InjectKeyPress(c.key);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
      if (!IsDialogMessage(hdlg, &msg)) DispatchMessage(&msg);
    // A letter counts as reaching the control only as WM_CHAR, and every other key only as
    // WM_KEYDOWN. For example, the DLGC_WANTCHARS case needs a WM_CHAR for 'A', while with code 0
    // the A becomes Apply's mnemonic and clicks it without moving the focus.
    const UINT kind = c.key == 'A' ? WM_CHAR : WM_KEYDOWN;
    const bool got = std::any_of(reached.begin(), reached.end(), [&](const auto& r) { return r.first == kind; });
    EXPECT_EQ(got, c.reaches) << c.what;
    EXPECT_EQ(GetFocus() ? GetDlgCtrlID(GetFocus()) : -1, c.focus) << c.what;
    EXPECT_EQ(commands, c.commands) << c.what;
  }
  // The dialog is local to this test, so it is destroyed here and the global handler cleared.
  DestroyWindow(hdlg);
  keys_handler = nullptr;
}

class DialogIdleTest : public UiFixture {};

// Each case runs a modal OptionsDialog owned by a fresh window. Without DS_NOIDLEMSG the owner's
// handler ends the dialog: the first WM_ENTERIDLE posts WM_USER+1 so the queue fills and empties
// again, and the second calls EndDialog, giving exactly two idles. With DS_NOIDLEMSG no idle
// arrives, so a 50 ms timer ends the dialog instead.
TEST_F(DialogIdleTest, TheOwnerHearsEnterIdleEachTimeTheModalQueueRunsEmpty) {
  struct Case {
    const char* what;
    DWORD style;
    int idle_messages;
  };
  const Case cases[] = {{"a plain modal dialog", 0, 2}, {"DS_NOIDLEMSG keeps it quiet", DS_NOIDLEMSG, 0}};
  for (const Case& c : cases) {
    std::vector<std::pair<WPARAM, HWND>> idles;
    HWND running = nullptr;
    handler = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (message != WM_ENTERIDLE) return kDefault;
      // WM_ENTERIDLE's lParam is the dialog and its wParam the reason, which is checked below
      // against MSGF_DIALOGBOX.
      const HWND dialog = reinterpret_cast<HWND>(lParam);
      idles.emplace_back(wParam, dialog);
      // The first idle sends the dialog something to do; the second ends it.
      if (idles.size() == 1) PostMessage(dialog, WM_USER + 1, 0, 0);
      else EndDialog(dialog, 7);
      return 0;
    };
    const HWND owner = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    keys_handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> INT_PTR {
      if (message == WM_INITDIALOG) {
        // Kept so the loop below can check that every idle names this dialog.
        running = hwnd;
        if (c.style & DS_NOIDLEMSG) SetTimer(hwnd, 1, 50, nullptr);
      }
      if (message == WM_TIMER) EndDialog(hwnd, 7);
      return FALSE;
    };
    const DialogTemplate dialog = OptionsDialog(c.style);
    EXPECT_EQ(DialogBoxIndirectParam(&dialog, owner, KeysDialogProc, 0), 7) << c.what;
    // ASSERT so a wrong count stops the test before the per-message checks.
    ASSERT_EQ(static_cast<int>(idles.size()), c.idle_messages) << c.what;
    for (const auto& [why, from] : idles) {
      EXPECT_EQ(why, static_cast<WPARAM>(MSGF_DIALOGBOX)) << c.what;
      EXPECT_EQ(from, running) << c.what;
    }
    DestroyWindow(owner);
    keys_handler = nullptr;
  }
}

class DialogColourTest : public UiFixture {};

// Each case creates a visible OptionsDialog, drains the queue so the dialog gets painted, and
// reads back one background pixel from the window's back buffer. With no answer to WM_CTLCOLORDLG
// the pixel must be the 3D face colour; with the brush it must be teal.
TEST_F(DialogColourTest, TheDialogsBackgroundIsTheBrushItsProcedureGives) {
  struct Case {
    const char* what;
    bool answer;
    COLORREF expected;
  };
  const COLORREF teal = RGB(0, 128, 128);
  // One brush serves both cases and is deleted only after the last dialog is gone.
  const HBRUSH brush = CreateSolidBrush(teal);
  const Case cases[] = {{"the face colour by default", false, GetSysColor(COLOR_3DFACE)},
                        {"the procedure's brush for WM_CTLCOLORDLG", true, teal}};
  for (const Case& c : cases) {
    keys_handler = [&](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR {
      // Returning the brush handle as the procedure's result is how WM_CTLCOLORDLG supplies the
      // background.
      if (message == WM_CTLCOLORDLG && c.answer) return reinterpret_cast<INT_PTR>(brush);
      return FALSE;
    };
    const DialogTemplate dialog = OptionsDialog(WS_VISIBLE);
    const HWND hdlg = CreateDialogIndirectParam(&dialog, nullptr, KeysDialogProc, 0);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    // A client point no control covers: right of the group box, above the buttons.
    POINT client{300, 150};
    // At 6/4 and 13/8 pixels per dialog unit, the point lies at 200 and about 92 units: right of
    // the group box, below the static that ends at 70 units, and above the buttons that start at
    // 126.
    ClientToScreen(hdlg, &client);
    RECT window;
    GetWindowRect(hdlg, &window);
    // The back buffer covers the whole window, so the point is taken relative to the window
    // rectangle rather than the client origin.
    cairo_surface_t* buffer = GetBackBuffer(hdlg);
    ASSERT_TRUE(buffer) << c.what;
    // cairo requires a flush before its image data is read directly.
    cairo_surface_flush(buffer);
    // Rows are stride bytes apart; within a row each pixel is one 32-bit word, indexed by x.
    const unsigned char* row =
        cairo_image_surface_get_data(buffer) + (client.y - window.top) * cairo_image_surface_get_stride(buffer);
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[client.x - window.left];
    // The word holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; RGB repacks them
    // for comparison with a COLORREF.
    EXPECT_EQ(RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF), c.expected) << c.what;
    DestroyWindow(hdlg);
    keys_handler = nullptr;
  }
  DeleteObject(brush);
}

}  // namespace
}  // namespace ui::test
