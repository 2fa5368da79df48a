#!/usr/bin/env bash
# Rebuilds the balance figures of docs/balance.md: every map with both players, a summary JSON
# per run and one score chart per map (both players on it). Usage: tools/sim/balance.sh [BUILD]
set -euo pipefail
build="${1:-build}"
games="${GAMES:-500}"
out=docs/balance
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
for map in 1 2 3 4 5 6 7 8; do
  for strategy in greedy random; do
    "$build/meowtown-sim" --map "$map" --games "$games" --strategy "$strategy" --seed 1 \
      --csv "$tmp/map$map-$strategy.csv" --json "$out/map$map-$strategy.json" > "$out/map$map-$strategy.txt"
  done
  /usr/bin/python3 tools/sim/chart.py --out "$out/map$map.svg" --title "map $map, $games games per player" \
    "$tmp/map$map-greedy.csv" "$tmp/map$map-random.csv"
done
echo "balance: figures in $out"
