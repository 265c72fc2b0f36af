#!/usr/bin/env bash
# Clang's thread-safety check of the threaded core: the locks, the fields
# they guard and the functions that need them are annotated
# (platform/sys/ThreadSafety.h), and a clang build with -Wthread-safety
# turns every access the annotations do not allow into an error (-Werror).
# Builds the core libraries and their tests, and runs those tests once as
# built by clang. The lock's own tests are left out: they re-enter it and
# release it from the wrong thread on purpose, which is what the check
# forbids.
#   scripts/thread-safety.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$top/build-thread-safety}
# Clang is not among the ordinary build's packages.
"$top/scripts/deps.sh" clang-14
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_FLAGS=-Wthread-safety >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target \
  briven_sys briven_instrument briven_telemetry briven_conversion \
  instrument_tests telemetry_tests conversion_tests
for tests in core/instrument core/telemetry core/conversion; do
  (cd "$dir/tests/$tests" && "$top/scripts/ctest-checked.sh" --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 300)
done
