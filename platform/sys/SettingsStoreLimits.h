// The limits of the registry these settings stand in for. Callers size
// their name buffers by them, and a store file or a caller that goes beyond
// them is refused rather than followed: a key path's text grows with the
// square of its depth, so one hostile line could otherwise make gigabytes.
// Names are counted in bytes, as every size the store hands out is.
#pragma once

#include <cstddef>

namespace sys {

constexpr std::size_t kMaxSettingsKeyDepth = 512;     // levels of keys below a root
constexpr std::size_t kMaxSettingsKeyName = 255;      // one key's own name
constexpr std::size_t kMaxSettingsValueName = 16383;  // a value's name

// The largest store or profile file that is read. The program's own
// settings are a few kilobytes; a file beyond this is no settings file the
// program wrote, and reading it whole would hold it in memory twice (text
// and tree) on every start.
constexpr std::size_t kMaxSettingsFileSize = 16 * 1024 * 1024;

}  // namespace sys
