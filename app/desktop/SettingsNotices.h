// What the settings store reports while the desktop program starts (a
// damaged, over-size or unreadable settings file): held until the main
// window is up, then shown once in one message box, since a box before the
// window would stand alone and one box per report would bury the program.
// Every report still goes to stderr as it comes.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace app {

class SettingsNotices {
 public:
  // Installs itself as the store's reporter.
  SettingsNotices();
  // Gives the store back its stderr line.
  ~SettingsNotices();
  SettingsNotices(const SettingsNotices&) = delete;
  SettingsNotices& operator=(const SettingsNotices&) = delete;

  // The reports gathered so far as the text of one message box (empty when
  // there were none). Gathering stops here, so each is shown once; later
  // reports go to stderr only.
  std::string Take();

 private:
  void Add(const std::string& file, const std::string& reason);

  std::mutex mutex_;  // the store reports from whichever thread met the file
  std::vector<std::string> reports_;
  bool gathering_ = true;
};

}  // namespace app
