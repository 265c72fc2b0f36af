// Menu 128 and accelerator table 128 of the main window.
#include "app/resources/AppResources.h"
#include "app/resources/ResourceRegistration.h"
#include "platform/ui/Resources.h"

namespace app {
namespace {

using ui::MenuItemTemplate;

// Key codes for the non-letter shortcuts; the Ctrl+letter shortcuts need none, because Control
// passes the letter itself as the key, so the table gives each letter in uppercase.
constexpr ui::WORD kKeyReturn = 0x0D;
constexpr ui::WORD kKeyF1 = 0x70;

// Each template is built in the field order {id, text, flags, children}. Only Popup carries
// children, and separators and popups take id 0 because they send no command.
MenuItemTemplate Item(const std::string& text, unsigned id) { return {id, text, ui::MF_STRING, {}}; }
MenuItemTemplate Separator() { return {0, "", ui::MF_SEPARATOR, {}}; }
MenuItemTemplate Popup(const std::string& text, std::vector<MenuItemTemplate> items) {
  return {0, text, ui::MF_POPUP, std::move(items)};
}

// The text after "\t" only shows a shortcut. The key works only through its entry in
// MainAccelerators, so a changed shortcut must be changed in both places: "&Parameters...\tCtrl+P"
// pairs with Control('P', kCmdParameters).
std::vector<MenuItemTemplate> MainMenu() {
  return {
      Popup("&Briven", {Item("&Properties...", kCmdDocumentProperties), Separator(), Item("E&xit", kCmdAppExit)}),
      Popup("&Conversion", {Item("&Parameters...\tCtrl+P", kCmdParameters),
                            Item("&File Naming...\tCtrl+F", kCmdFileNaming), Separator(),
                            Item("&Header\tCtrl+H", kCmdHeader), Item("&Convert\tCtrl+C", kCmdConvert)}),
      Popup("&View", {Item("Pr&operties...\tCtrl+O", kCmdViewProperties), Item("&Refresh\tCtrl+R", kCmdRefresh),
                      Item("Conversion &Log", kCmdConversionLog), Separator(), Item("&Toolbar", kCmdViewToolbar),
                      Item("&Status Bar", kCmdViewStatusBar)}),
      Popup("&Help", {Item("&Help Topics\tF1", kCmdHelpFinder), Separator(), Item("&About Briven...", kCmdAppAbout)}),
  };
}

// The flags are combined and then cast down to BYTE. The letter becomes the key code, and the
// command id is cut to a WORD, so command ids must fit in 16 bits.
ui::ACCEL Control(char letter, unsigned command) {
  return {static_cast<ui::BYTE>(ui::FVIRTKEY | ui::FCONTROL), static_cast<ui::WORD>(letter),
          static_cast<ui::WORD>(command)};
}

// Plain F1 and Shift+F1 are told apart only by FSHIFT. Return sends kCmdEnterConvert, which no
// menu item shows.
std::vector<ui::ACCEL> MainAccelerators() {
  return {
      Control('C', kCmdConvert),
      Control('F', kCmdFileNaming),
      Control('H', kCmdHeader),
      Control('O', kCmdViewProperties),
      Control('P', kCmdParameters),
      Control('R', kCmdRefresh),
      {ui::FVIRTKEY, kKeyF1, static_cast<ui::WORD>(kCmdHelpFinder)},
      {static_cast<ui::BYTE>(ui::FVIRTKEY | ui::FSHIFT), kKeyF1, static_cast<ui::WORD>(kCmdContextHelp)},
      {ui::FVIRTKEY, kKeyReturn, static_cast<ui::WORD>(kCmdEnterConvert)},
  };
}

}  // namespace

// The menu and the accelerator table share the id kMainResource, so the main window finds both
// under one number.
void RegisterMenuResources() {
  ui::RegisterMenuResource(kMainResource, MainMenu());
  ui::RegisterAcceleratorResource(kMainResource, MainAccelerators());
}

}  // namespace app
