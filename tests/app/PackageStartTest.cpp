// An instrument package handed to the program: opened by the file manager
// (`briven X.hip`) the desktop shows its definitions in the instrument
// list, as a drop on the list would; given as the instrument of an
// unattended run it is refused as a package, naming the file, and nothing
// is written.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop/BrivenView.h"
#include "core/conversion/BrivenDoc.h"
#include "tests/app/DesktopProgramFixture.h"
#include "tests/app/PackageFile.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/ProgramRunFixture.h"

namespace {

namespace fs = std::filesystem;
using apptest::MakePackage;

const std::string kExamples = BRIVEN_EXAMPLES;

class PackageStart : public apptest::DesktopProgramFixture {
 protected:
  PackageStart() : DesktopProgramFixture({"binary_cast.raw", "NMBP0417.tdf"}) {}
  void SetUp() override {
    DesktopProgramFixture::SetUp();
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr) previous_cache_ = cache;
    had_cache_ = cache != nullptr;
    ::setenv("XDG_CACHE_HOME", folder_.Path("cache").c_str(), 1);
  }
  void TearDown() override {
    DesktopProgramFixture::TearDown();
    if (had_cache_)
      ::setenv("XDG_CACHE_HOME", previous_cache_.c_str(), 1);
    else
      ::unsetenv("XDG_CACHE_HOME");
  }
  std::string previous_cache_;
  bool had_cache_ = false;
};

TEST_F(PackageStart, APackageOpenedWithTheProgramIsShownInTheInstrumentList) {
  const std::string definition = apptest::ReadFile(kExamples + "/NMBP0417.tdf");
  const std::string package = folder_.Path("ctd.hip");
  MakePackage(package, {{"Properties.txt", "P\n"}, {"defs/NMBP0417.cal", definition}, {"other.tdf", definition}});
  const fs::path working_folder = fs::current_path();
  fs::current_path(folder_.path());
  StartWith({"ctd.hip"});  // relative to where the program started
  fs::current_path(working_folder);
  const CListProperties& instruments = view_->GetListSettings(CListProperties::kInstrumentList);
  EXPECT_EQ(instruments.m_bUseWorkingFolder, 0);
  EXPECT_EQ(instruments.m_strPackageFile, package);
  EXPECT_EQ(Shown(CListProperties::kInstrumentList), (std::vector<std::string>{"NMBP0417.cal", "other.tdf"}));
  EXPECT_EQ(view_->GetDocument()->GetInstrumentFileName(), folder_.Path("cache") + "/briven/package/NMBP0417.cal");
  // The log list is as it was: the package is no log.
  EXPECT_EQ(Shown(CListProperties::kLogList), std::vector<std::string>{"binary_cast.raw"});
  EXPECT_EQ(view_->GetDocument()->GetLogFileName(), data_ + "binary_cast.raw");
  EXPECT_TRUE(app_->m_pMainWnd->IsWindowVisible());
  EXPECT_EQ(notices_, std::vector<std::string>{});
  // The next start shows it again.
  Restart();
  EXPECT_EQ(Shown(CListProperties::kInstrumentList), (std::vector<std::string>{"NMBP0417.cal", "other.tdf"}));
}

class PackageRun : public apptest::ProgramRunTest {};

TEST_F(PackageRun, APackageGivenAsTheInstrumentIsRefusedAsOne) {
  const std::string package = Path("ctd.hip");
  MakePackage(package, {{"NMBP0417.cal", apptest::ReadFile(kExamples + "/NMBP0417.tdf")}});
  const std::string output = Path("out.dat");
  const apptest::ProgramRun run = Run({Example("binary_cast.raw"), output, package});
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_NE(run.err.find("Instrument File Name: \"" + package + "\". The file is an Instrument Package"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("packages are unpacked by the desktop program"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("Unexpected sensor definition line format"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("briven: Conversion aborted.\n"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(output));
}

}  // namespace
