// Logs too large to keep among the examples, made for a test by the
// benchmark log generator.
#pragma once

#include <string>

namespace apptest {

// Writes a log of `kind` (as the generator names them) and `megabytes` at
// path, with the generator's further switches (e.g. "--garbage"); returns
// the generator's wait status, 0 when it made the log.
int GenerateLog(const std::string& kind, int megabytes, const std::string& path, const std::string& switches = "");

}  // namespace apptest
