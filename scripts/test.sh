#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   scripts/test.sh [BUILD_DIR] [extra cmake options...]
# Under CI (CI=true) a test that ctest reports as skipped fails the run: CI
# must not pass by leaving something untested.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
dir=${1:-$top/build}
shift || true
"$top/scripts/build.sh" "$dir" "$@"
cd "$dir"
log=$(mktemp "${TMPDIR:-/tmp}/briven-ctest.XXXXXX")
trap 'rm -f "$log"' EXIT
status=0
env -u DISPLAY ctest --output-on-failure -j "$(nproc)" --timeout 300 | tee "$log" || status=$?
if [ "${CI:-}" = true ] && grep -q '(Skipped)$' "$log"; then
  echo "test.sh: skipped under CI (CI=true), which counts as failed:" >&2
  grep '(Skipped)$' "$log" >&2
  [ $status -ne 0 ] || status=1
fi
exit $status
