/*
 * Collects the settings store's reports. The constructor points the store's reporter at Add, which
 * prints each report to stderr and, under the mutex, keeps it until Take ends gathering and joins
 * what was kept into one message text. The destructor unhooks the reporter, so the store cannot
 * call into a destroyed object.
 */
#include "app/desktop/SettingsNotices.h"

#include <cstdio>

#include "platform/sys/SettingsStore.h"

namespace app {

SettingsNotices::SettingsNotices() {
  sys::SettingsStore::Default().SetReporter(
      [this](const std::string& file, const std::string& reason) { Add(file, reason); });
}

SettingsNotices::~SettingsNotices() { sys::SettingsStore::Default().SetReporter(nullptr); }

void SettingsNotices::Add(const std::string& file, const std::string& reason) {
  std::fprintf(stderr, "briven: %s: %s\n", file.c_str(), reason.c_str());
  std::lock_guard lock(mutex_);
  if (gathering_) reports_.push_back(file + ": " + reason);
}

std::string SettingsNotices::Take() {
  std::lock_guard lock(mutex_);
  gathering_ = false;
  if (reports_.empty()) return {};
  std::string text = "Not every setting could be read.";
  for (const std::string& report : reports_) text += "\n\n" + report;
  reports_.clear();
  return text;
}

}  // namespace app
