/*
 * Collects command ids from the file the environment variable names: a line counts only when it
 * parses wholly as a decimal id from 1 to 65535, and the file is deleted once read.
 */
#include "app/desktop/CommandFile.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace app {

std::string CommandFilePath() {
  const char* path = std::getenv("BRIVEN_COMMAND_FILE");
  return path ? path : "";
}

std::vector<unsigned> TakeCommands(const std::string& path) {
  std::vector<unsigned> commands;
  if (path.empty()) return commands;
  std::ifstream file(path);
  if (!file) return commands;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    unsigned id = 0;
    const char* end = line.data() + line.size();
    const auto [stop, error] = std::from_chars(line.data(), end, id);
    // stop == end rejects trailing text, so "12x" or "12 " is skipped; a "12\r" line from a CRLF
    // file counts because the CR was removed above.
    if (error == std::errc() && stop == end && id >= 1 && id <= 0xFFFF) commands.push_back(id);
  }
  file.close();
  std::remove(path.c_str());
  return commands;
}

}  // namespace app
