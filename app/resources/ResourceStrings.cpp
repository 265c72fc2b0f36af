// The string table: the document string, the status-bar pane texts, the
// application title and the command prompts (status text, then the tooltip
// after "\n").
#include <mutex>
#include <utility>
#include <vector>

#include "app/resources/AppResources.h"
#include "app/resources/ResourceRegistration.h"
#include "platform/ui/Resources.h"

namespace app {

// Command ids double as string ids, so a command's prompt is found under that command's id. For
// kCmdConvert, the status text is "Begin conversion" and the tooltip is "Begin Conversion
// (Ctrl+C)".
void RegisterStringResources() {
  // kMainResource is cast because the table's keys are unsigned, while the same constant is passed
  // elsewhere without a cast.
  const std::vector<std::pair<unsigned, const char*>> strings = {
      {static_cast<unsigned>(kMainResource), "Briven\n\nBriven\n\n\nBriven.Document\nBriven Document"},
      {kStringHeaderPane, " H "},
      {kStringConvertingPane, " CONVERTING... "},
      {kStringAppTitle, "Briven"},
      {kCmdViewProperties, "Choose the folders and filters of the file lists\nFile List Properties (Ctrl+O)"},
      {kCmdDocumentProperties, "Change the program settings\nProgram Properties"},
      {kCmdParameters, "Change the conversion parameters\nConversion Parameters (Ctrl+P)"},
      {kCmdFileNaming, "Choose how output files are named\nFile Naming (Ctrl+F)"},
      {kCmdConvert, "Begin conversion\nBegin Conversion (Ctrl+C)"},
      {kCmdRefresh, "Read the file lists again\nRefresh (Ctrl+R)"},
      {kCmdHeader, "Convert the header lines of log files\nHeader Conversion (Ctrl+H)"},
      {kCmdConversionLog, "Show or hide the conversion log output\nConversion Log"},
      {kCmdAppAbout, "Display program information, version number and copyright\nAbout"},
      {kCmdAppExit, "Quit the application\nExit"},
      {kCmdHelpFinder, "List Help topics\nHelp Topics (F1)"},
      {kCmdContextHelp, "Display help for clicked buttons, menus and windows\nHelp (Shift+F1)"},
      {kCmdViewToolbar, "Show or hide the toolbar\nToggle ToolBar"},
      {kCmdViewStatusBar, "Show or hide the status bar\nToggle StatusBar"},
  };
  for (const auto& [id, text] : strings) ui::RegisterStringResource(id, text);
}

// std::call_once runs the five registrations once, even when several threads load resources at the
// same moment. Icons and cursors are not part of it; they are registered by their own functions.
void RegisterResources() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterDialogResources();
    RegisterSettingsDialogResources();
    RegisterMenuResources();
    RegisterStringResources();
    RegisterImageResources();
  });
}

// Registers first, so a caller needs no setup before loading. A failed lookup clears text, so the
// caller gets an empty string rather than anything LoadStringResource may have left in it.
std::string LoadAppString(unsigned id) {
  RegisterResources();
  std::string text;
  if (!ui::LoadStringResource(id, text)) text.clear();
  return text;
}

// Registers first as well, then returns whatever FindDialogResource gives for the id, converted to
// UINT.
const ui::DialogTemplate* LoadAppDialog(int id) {
  RegisterResources();
  return ui::FindDialogResource(static_cast<ui::UINT>(id));
}

}  // namespace app
