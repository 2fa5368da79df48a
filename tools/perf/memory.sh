#!/usr/bin/env bash
# Peak resident memory of a play from the title through every map screen and back to the world
# map, headless and in a window under Xvfb. Usage: tools/perf/memory.sh [BUILD]
set -euo pipefail
build="${1:-build}"
game="$build/meowtown"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
/usr/bin/python3 tools/perf/tour.py "$tmp/tour.txt"

# A profile with every map open, so that the tour can enter each of them as a player would.
fresh_store() {
  rm -rf "$tmp/saves" && mkdir -p "$tmp/saves"
  "$game" --headless --store "$tmp/saves/settings.db" --start world --dump-state "$tmp/first.json" >/dev/null 2>&1
  /usr/bin/python3 - "$tmp/saves/settings.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for m in range(1, 9):
    db.execute("INSERT INTO settings(key, value, type) VALUES(?, '1', 'string') "
               "ON CONFLICT(key) DO UPDATE SET value = '1'", (f"map_{m}_unlock",))
# The tutorial's notice over the world map is for a new player; this one has played.
db.execute("UPDATE settings SET value = 'false' WHERE key = 'isRookie'")
# It has met the rainbow star, the flying cat and a chest too: no first-sight tip holds a board.
for flag in ("isRainbow", "isSupercat", "isChest"):
    db.execute("INSERT INTO settings(key, value, type) VALUES(?, 'true', 'bool') "
               "ON CONFLICT(key) DO UPDATE SET value = 'true'", (flag,))
db.commit()
PY
}

peak() {  # prints the peak RSS in MB of the command
  /usr/bin/time -f "%M" -o "$tmp/rss" "$@" >"$tmp/out" 2>&1 || { cat "$tmp/out" >&2; return 1; }
  echo "$(( $(cat "$tmp/rss") / 1024 ))"
}

fresh_store
headless=$(peak "$game" --headless --store "$tmp/saves/settings.db" --seed 1 --script "$tmp/tour.txt" \
  --dump-state "$tmp/end.json")
grep -q '"scene": "WorldScene"' "$tmp/end.json" || { echo "memory: the headless tour did not end on the world map" >&2; exit 1; }
echo "peak resident memory, headless tour: ${headless} MB (goal < 100 MB)"

if command -v xvfb-run >/dev/null; then
  fresh_store
  # A window runs on after its script: the tour's length in real time, then an interrupt
  # (which the game takes as the window closing); the tour takes about 50 s. The peak is the game's own, not Xvfb's.
  xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/time -f "%M" -o "$tmp/rss" \
    timeout -s INT 60 "$game" --store "$tmp/saves/settings.db" --seed 1 --script "$tmp/tour.txt" \
    --dump-state "$tmp/end-window.json" >"$tmp/out" 2>&1 || true
  grep -q '"scene": "WorldScene"' "$tmp/end-window.json" ||
    { cat "$tmp/out" >&2; echo "memory: the tour in a window did not end on the world map" >&2; exit 1; }
  window=$(( $(tail -1 "$tmp/rss") / 1024 ))
  echo "peak resident memory, tour in a window under Xvfb: ${window} MB (goal < 150 MB)"
fi
