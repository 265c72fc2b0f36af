// An instrument package (.hip, a zip archive) written for a test.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace apptest {

// Writes a package at path holding the entries (name, bytes); returns path.
std::string MakePackage(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace apptest
