#!/usr/bin/env bash
# Runs every benchmark program of a build folder (default: build), one after another.
#
#   scripts/bench.sh [--brief] [BUILD]
#
# --brief gives each benchmark the least time it accepts (those with a fixed iteration count
# keep it): enough to show that every program still builds, runs and measures, not to measure.
# A program fails the run when it exits non-zero, runs no benchmark, or a benchmark reports an
# error (Google Benchmark itself still exits 0 then).
set -euo pipefail
brief=0
if [ "${1:-}" = "--brief" ]; then
  brief=1
  shift
fi
build="${1:-build}"
shopt -s nullglob
programs=("$build"/bench/bench_*)
if [ ${#programs[@]} -eq 0 ]; then
  echo "bench: no bench_* programs in $build/bench (configure with MEOWTOWN_BENCH=ON)" >&2
  exit 1
fi
args=()
[ $brief -eq 1 ] && args+=(--benchmark_min_time=0.01)
out=$(mktemp -d "${TMPDIR:-/tmp}/meowtown-bench-XXXXXX")
trap 'rm -rf "$out"' EXIT

status=0
ran=0
for p in "${programs[@]}"; do
  [ -f "$p" ] && [ -x "$p" ] || continue
  name=$(basename "$p")
  json="$out/$name.json"
  echo "== $name"
  ran=$((ran + 1))
  if ! "$p" "${args[@]}" --benchmark_out="$json" --benchmark_out_format=json; then
    echo "bench: $name exited with an error" >&2
    status=1
  elif ! grep -q '"name":' "$json"; then
    echo "bench: $name ran no benchmark" >&2
    status=1
  elif grep -q '"error_occurred": true' "$json"; then
    echo "bench: $name: a benchmark reported an error:" >&2
    grep '"error_message"' "$json" | sed 's/^ */  /' >&2
    status=1
  fi
done
if [ $ran -eq 0 ]; then
  echo "bench: nothing runnable in $build/bench" >&2
  exit 1
fi
exit $status
