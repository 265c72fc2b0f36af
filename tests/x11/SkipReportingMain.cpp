// The X11 tests run as one ctest entry, so a case that skipped would vanish
// inside a passed entry. This main tells ctest instead: when no case failed
// but some were skipped or disabled, it exits with the skip status (77, the
// entry's SKIP_RETURN_CODE, as scripts/x11-run.sh uses for a server that
// cannot start), and ctest counts the entry as skipped, not passed. An
// entry whose filter matches no case at all fails.
#include <gtest/gtest.h>

#include <cstdio>

namespace {

constexpr int kSkippedStatus = 77;

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
  if (run.test_to_run_count() == 0) {
    std::fprintf(stderr, "x11_tests: no case matched: reported as failed\n");
    return 1;
  }
  const int left_out = run.skipped_test_count() + run.reportable_disabled_test_count();
  if (status == 0 && left_out > 0) {
    std::fprintf(stderr, "x11_tests: %d skipped and %d disabled of %d cases: reported as skipped\n",
                 run.skipped_test_count(), run.reportable_disabled_test_count(), run.test_to_run_count());
    return kSkippedStatus;
  }
  return status;
}
