/*
 * Writes a zip package from in-memory (name, bytes) entries, compressing each at level 9.
 */
#include "tests/app/PackageFile.h"

#include <gtest/gtest.h>

#include "zip/ZipArchive.h"
#include "zip/ZipMemoryFile.h"

namespace apptest {

std::string MakePackage(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  CZipArchive zip;
  zip.Open(path, CZipArchive::zipCreate);
  for (const auto& [name, data] : entries) {
    CZipMemoryFile source;
    source.Write(data.data(), static_cast<UINT>(data.size()));
    // EXPECT rather than ASSERT: a failed entry marks the test failed, and the remaining entries
    // are still added.
    EXPECT_TRUE(zip.AddNewFile(source, name, 9));
  }
  zip.Close();
  return path;
}

}  // namespace apptest
