// A new user who starts the desktop program in the examples' folder, with
// no settings yet, finds the example logs and instruments in the lists the
// first window shows: the instrument list's first filter is "*.cal", and
// the example instruments are there under that extension too, the same
// definitions as their .tdf files.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop/BrivenView.h"
#include "core/conversion/BrivenDoc.h"
#include "tests/app/DesktopProgramFixture.h"
#include "tests/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

const std::string kExamples = BRIVEN_EXAMPLES;

class FirstWindow : public apptest::DesktopProgramFixture {
 protected:
  FirstWindow() : DesktopProgramFixture({}) {}
  void SetUp() override {
    DesktopProgramFixture::SetUp();
    kept_ = sys::MemoryProfile();  // a user who never ran it
    kept_.WriteInt("Settings", "Conversion Log", 0);
  }
};

TEST_F(FirstWindow, StartedInTheExamplesFolderItListsTheExampleInstruments) {
  // A copy of the folder: the program may write outputs beside it.
  const std::string examples = folder_.Path("examples");
  fs::copy(kExamples, examples);
  const fs::path working_folder = fs::current_path();
  fs::current_path(examples);
  Start();
  fs::current_path(working_folder);
  EXPECT_EQ(view_->GetListSettings(CListProperties::kInstrumentList).m_strFilter, "*.cal");
  EXPECT_EQ(Shown(CListProperties::kInstrumentList), (std::vector<std::string>{"NMAC0093.cal", "NMBP0417.cal"}));
  EXPECT_EQ(Shown(CListProperties::kLogList),
            (std::vector<std::string>{"ascii_cast.raw", "binary_cast.raw", "header_cast.raw"}));
  EXPECT_EQ(view_->GetDocument()->GetInstrumentFileName(), examples + "/NMAC0093.cal");
  EXPECT_EQ(notices_, std::vector<std::string>{});
}

TEST(ExampleInstrumentsAsCal, AreTheTdfDefinitionsByteForByte) {
  for (const char* name : {"NMAC0093", "NMBP0417"}) {
    SCOPED_TRACE(name);
    const std::string cal = apptest::ReadFile(kExamples + "/" + name + ".cal");
    ASSERT_FALSE(cal.empty());
    EXPECT_EQ(cal, apptest::ReadFile(kExamples + "/" + name + ".tdf"));
  }
}

}  // namespace
