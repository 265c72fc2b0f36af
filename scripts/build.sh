#!/usr/bin/env bash
# Configures and builds into a build folder.
#   scripts/build.sh [BUILD_DIR] [extra cmake options...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$top/build}
shift || true
# Under CI (CI=true) a build that would leave the desktop program out fails
# instead. The configuration's warnings and errors go to stderr, and stay.
required=()
[ "${CI:-}" = true ] && required=(-DBRIVEN_REQUIRE_DESKTOP=ON)
cmake -S "$top" -B "$dir" -G Ninja "${required[@]}" "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
