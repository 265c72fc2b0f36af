#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   scripts/test.sh [BUILD_DIR] [extra cmake options...]
# Under CI (CI=true) a test that did not run fails the run
# (scripts/ctest-checked.sh): CI must not pass by leaving something untested.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
dir=${1:-$top/build}
shift || true
"$top/scripts/build.sh" "$dir" "$@"
cd "$dir"
"$top/scripts/ctest-checked.sh" --output-on-failure -j "$(nproc)" --timeout 300
