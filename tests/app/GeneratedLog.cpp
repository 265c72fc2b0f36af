/*
 * Builds one shell command that runs the log generator, quoting both paths and discarding its
 * output, and returns what std::system reports.
 */
#include "tests/app/GeneratedLog.h"

#include <cstdlib>

namespace apptest {

int GenerateLog(const std::string& kind, int megabytes, const std::string& path, const std::string& switches) {
  const std::string command = std::string("'") + BRIVEN_GENERATE_LOG + "' " + kind + " " + std::to_string(megabytes) +
                              " '" + path + "' " + switches + " >/dev/null";
  return std::system(command.c_str());
}

}  // namespace apptest
