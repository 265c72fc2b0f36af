// What went wrong with the entries of one instrument package, told once the
// unpacking is over. A few are told one by one, as they always were; more
// (a package with thousands of entries of one name) are gathered into one
// message with their count and the first names, so that one bad package
// cannot bury the desktop under modal boxes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class PackageNotices {
 public:
  // Up to this many notices are told one by one.
  static constexpr std::size_t kToldSingly = 3;
  // A gathered message names this many entries.
  static constexpr std::size_t kNamesShown = 5;

  explicit PackageNotices(std::string package) : m_strPackage(std::move(package)) {}

  // An entry left out: its name, why (a short phrase), and the text that
  // tells it on its own.
  void Add(const std::string& name, const std::string& reason, const std::string& alone);
  std::size_t Count() const { return m_notices.size(); }
  // The messages to show: none, each notice's own text, or one gathered.
  std::vector<std::string> Messages() const;
  // Shows Messages() through sys::Notify.
  void Tell() const;

 private:
  struct Notice {
    std::string name;
    std::string reason;
    std::string alone;
  };
  std::string Gathered() const;

  std::string m_strPackage;
  std::vector<Notice> m_notices;
};
