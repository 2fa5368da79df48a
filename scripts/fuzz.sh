#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build folder for SECONDS each, starting from the committed
# seeds; fails on any finding (the crashing input is kept in FOLDER/findings).
# Usage: scripts/fuzz.sh FOLDER SECONDS
set -uo pipefail
folder=$1
seconds=$2
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$folder/findings"
status=0
for target in plist atlas profile script png; do
  work="$folder/corpus/$target"
  mkdir -p "$work"
  # New inputs go to a corpus of the build folder; the committed seeds are only read.
  "$folder/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 \
    -rss_limit_mb=4096 -artifact_prefix="$folder/findings/$target-" \
    "$work" "$root/tests/fuzz/corpus/$target" >"$folder/fuzz_$target.log" 2>&1
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$folder/fuzz_$target.log" | grep -o '[0-9]*$')
  if [ $rc -ne 0 ]; then
    echo "fuzz $target: FINDING after ${runs:-?} executions, see $folder/fuzz_$target.log"
    grep -m 3 -E 'ERROR|runtime error|Test unit written' "$folder/fuzz_$target.log"
    status=1
  else
    echo "fuzz $target: ${runs:-0} executions in ${seconds} s, no findings"
  fi
done
exit $status
