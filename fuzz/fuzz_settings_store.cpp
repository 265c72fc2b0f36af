// The settings store's file parser on hostile text. A text that parses must
// survive the round trip the store makes on every write: written back and
// read again it gives the same tree (every key, value type and byte), and
// writing that tree gives the same text. Whatever the text, what the store
// keeps of a damaged file (every line that reads) makes the same round trip,
// and a text that parses whole is kept whole.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/FuzzScratch.h"
#include "platform/sys/SettingsStoreKey.h"
#include "platform/sys/SettingsStoreText.h"

namespace {

bool SameTree(const sys::SettingsKey& a, const sys::SettingsKey& b) {
  if (a.Name() != b.Name() || a.Values().size() != b.Values().size() || a.Subkeys().size() != b.Subkeys().size())
    return false;
  for (std::size_t i = 0; i < a.Values().size(); ++i) {
    const sys::SettingsValue& x = a.Values()[i];
    const sys::SettingsValue& y = b.Values()[i];
    if (x.name != y.name || x.type != y.type || x.data != y.data) return false;
  }
  for (std::size_t i = 0; i < a.Subkeys().size(); ++i)
    if (!SameTree(*a.Subkeys()[i], *b.Subkeys()[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  sys::SettingsKey kept;
  const sys::SettingsDamage damage = sys::ParseSettingsKeepingGood(text, kept);
  const std::string kept_text = sys::SerializeSettings(kept);
  sys::SettingsKey kept_again;
  std::string error;
  if (!sys::ParseSettings(kept_text, kept_again, error)) fuzz::Fail("the store cannot read what it kept", error);
  if (!SameTree(kept, kept_again)) fuzz::Fail("the round trip changed what was kept", kept_text);

  sys::SettingsKey first;
  if (!sys::ParseSettings(text, first, error)) {
    if (error.empty()) fuzz::Fail("a refused text without a reason");
    if (damage.empty()) fuzz::Fail("a refused text kept without damage", error);
    return 0;
  }
  if (!damage.empty()) fuzz::Fail("damage in a text that parses", damage.front().why);
  if (!SameTree(first, kept)) fuzz::Fail("a sound text was kept otherwise");
  const std::string written = sys::SerializeSettings(first);
  sys::SettingsKey second;
  if (!sys::ParseSettings(written, second, error)) fuzz::Fail("the store cannot read what it wrote", error);
  if (!SameTree(first, second)) fuzz::Fail("the round trip changed the tree", written);
  if (sys::SerializeSettings(second) != written) fuzz::Fail("writing the tree again gives another text", written);
  return 0;
}
