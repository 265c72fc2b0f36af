/*
 * Asks through a Yes/No message box; any answer but Yes skips the file in a series and cancels a
 * single conversion.
 */
#include "app/desktop/OverwriteMessageBox.h"

#include "platform/sys/Notify.h"

OverwriteAnswer OverwriteMessageBox::Ask(const std::string& question, bool series) {
  const int answer = sys::Notify(question, sys::NoticeIcon::exclamation, sys::NoticeButtons::yesNo);
  if (answer == sys::kAnswerYes) return OverwriteAnswer::kYes;
  return series ? OverwriteAnswer::kNo : OverwriteAnswer::kCancel;
}
