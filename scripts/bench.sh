#!/usr/bin/env bash
# Runs every benchmark program of a build folder (default: build), one after another.
set -euo pipefail
build="${1:-build}"
shopt -s nullglob
programs=("$build"/bench/bench_*)
if [ ${#programs[@]} -eq 0 ]; then
  echo "bench: no bench_* programs in $build/bench (configure with MEOWTOWN_BENCH=ON)" >&2
  exit 1
fi
status=0
for p in "${programs[@]}"; do
  [ -x "$p" ] || continue
  echo "== $(basename "$p")"
  "$p" || status=1
done
exit $status
