/*
 * Collects the notices of left-out entries, and Messages then chooses how to tell them: each
 * notice's own text for up to three, and one gathered message for more.
 */
#include "app/desktop/PackageNotices.h"

#include <algorithm>

#include "platform/sys/Format.h"
#include "platform/sys/Notify.h"

void PackageNotices::Add(const std::string& name, const std::string& reason, const std::string& alone) {
  // Past what a message names, only the count grows: a package of millions
  // of entries must not hold millions of texts.
  if (m_notices.size() >= kNamesShown && m_notices.size() >= kToldSingly) {
    // An empty notice only adds to the count. Gathered names just the first five notices, and
    // those are always full ones.
    m_notices.push_back({});
    return;
  }
  m_notices.push_back({name, reason, alone});
}

std::vector<std::string> PackageNotices::Messages() const {
  if (m_notices.empty()) return {};
  // Four or more notices become one message; exactly three are still told one by one.
  if (m_notices.size() > kToldSingly) return {Gathered()};
  std::vector<std::string> messages;
  for (const Notice& notice : m_notices) messages.push_back(notice.alone);
  return messages;
}

std::string PackageNotices::Gathered() const {
  std::string text = sys::Format("%zu files of the Instrument Package file: %s \r\nwere left out:", m_notices.size(),
                                 m_strPackage.c_str());
  const std::size_t shown = std::min(m_notices.size(), kNamesShown);
  for (std::size_t i = 0; i < shown; ++i)
    sys::AppendFormat(text, "\r\n%s (%s)", m_notices[i].name.c_str(), m_notices[i].reason.c_str());
  // With eight notices the text reads "8 files ... were left out:", then five names, then "and 3
  // more.".
  if (m_notices.size() > shown) sys::AppendFormat(text, "\r\nand %zu more.", m_notices.size() - shown);
  return text;
}

void PackageNotices::Tell() const {
  for (const std::string& message : Messages()) sys::Notify(message);
}
