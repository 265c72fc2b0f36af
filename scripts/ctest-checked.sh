#!/usr/bin/env bash
# Runs ctest in the current build folder and tells what did not run.
#   scripts/ctest-checked.sh [ctest options...]
# After ctest's own summary (which says "100% tests passed" with entries
# skipped) it prints one line counting the entries that did not run. Under
# CI (CI=true) an entry that did not run fails the run: one skipped (ctest's
# "(Skipped)"), one disabled ("Not Run (Disabled)", a DISABLED_ case) or one
# in which no case ran at all (a filter that matches nothing; the entries
# say so through their FAIL_REGULAR_EXPRESSION and the x11 entry's main, so
# ctest fails them everywhere). CI must not pass by leaving something
# untested.
set -uo pipefail
log=$(mktemp "${TMPDIR:-/tmp}/briven-ctest.XXXXXX")
trap 'rm -f "$log"' EXIT
env -u DISPLAY ctest "$@" | tee "$log"
status=${PIPESTATUS[0]}
skipped=$(grep -c '(Skipped)$' "$log")
disabled=$(grep -c 'Not Run (Disabled)' "$log")
echo "ctest-checked: $skipped skipped, $disabled disabled (entries that did not run)"
if [ "${CI:-}" = true ] && [ $((skipped + disabled)) -gt 0 ]; then
  echo "ctest-checked: entries that did not run under CI (CI=true), which counts as failed:" >&2
  grep -E '\(Skipped\)$|Not Run \(Disabled\)' "$log" >&2
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
