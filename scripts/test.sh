#!/usr/bin/env bash
# Runs every test of a build folder with ctest.
#
#   scripts/test.sh [--strict] [BUILD [JOBS]]
#
# A folder with no tests at all is an error. With --strict (CI) every registered test must also
# run: a test that skipped itself (GTEST_SKIP, say for a missing tool) or is disabled fails the
# run, named with its reason.
set -euo pipefail
strict=0
if [ "${1:-}" = "--strict" ]; then
  strict=1
  shift
fi
build="${1:-build}"
jobs="${2:-$(nproc)}"
[ -d "$build" ] || {
  echo "test: no build folder $build" >&2
  exit 1
}
results="$(cd "$build" && pwd)/Testing/results.xml"
mkdir -p "$(dirname "$results")"
rm -f "$results"

status=0
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" --output-junit "$results" || status=$?
[ $strict -eq 1 ] || exit $status

if [ ! -s "$results" ]; then
  echo "test: ctest wrote no results to $results" >&2
  exit 1
fi
# The tests that did not run, each with the lines its skip printed (gtest: "file:line: Skipped"
# up to "[  SKIPPED ]").
not_run=$(awk '
  /<testcase / {
    name = $0; sub(/.*<testcase name="/, "", name); sub(/".*/, "", name)
    state = $0; sub(/.*status="/, "", state); sub(/".*/, "", state)
    if (state == "notrun" || state == "disabled") { print "  " name " (" state ")"; skipping = 1 }
    else skipping = 0
    reason = 0
    next
  }
  skipping && /: Skipped$/ { reason = 1; next }
  skipping && /^\[  SKIPPED \]/ { reason = 0 }
  skipping && reason { print "      " $0 }
' "$results")
if [ -n "$not_run" ]; then
  echo "test: strict run: these tests did not run, which counts as a failure:" >&2
  echo "$not_run" >&2
  exit 1
fi
exit $status
