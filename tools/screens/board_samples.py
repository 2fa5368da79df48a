#!/usr/bin/env python3
"""Headless screenshots of every map's board holding a sample of every item.

Runs the built game once per map with `--start board:N` and a script that fills the free cells
with `put` (and puts a bomb in hand), then writes docs/screens/board-<N>.png. Usage:

    tools/screens/board_samples.py [path/to/meowtown]
"""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ITEMS = [1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014,
         1015, 1016, 1017, 1018, 1019, 2001, 3001, 3002, 4001, 4002, 7001, 7003]
# Cells that hold a depot, a blocked cell or the lake on each map take no item.
FIXED = {
    0: {(0, 0)}, 1: {(0, 0)}, 4: {(0, 0)}, 6: {(0, 0)}, 8: {(0, 0)}, 7: set(),
    2: {(x, 5) for x in range(6)},
    3: {(x, y) for x in range(6) for y in range(6) if x in (0, 5) or y in (0, 5)},
    5: {(2, 2), (3, 2), (2, 3), (3, 3)},
}


def script_for(m, out):
    free = [(x, y) for y in range(6) for x in range(6) if (x, y) not in FIXED[m]]
    lines = ["wait 0.5", "hand 5001"]
    placed = list(zip(free, ITEMS * 2))
    for (x, y), item in placed:
        lines.append("put %d %d %d" % (x, y, item))
    lines.append("wait 0.5")
    # The first chest seen brings its tip; the player reads it and closes it.
    if any(item in (7001, 7003) for _, item in placed):
        lines += ["button button_getit.png", "wait 0.5"]
    lines.append("screenshot %s" % out)
    return "\n".join(lines) + "\n"


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "meowtown")
    outdir = os.path.join(ROOT, "docs", "screens")
    os.makedirs(outdir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for m in range(9):
            out = os.path.join(outdir, "board-%d.png" % m)
            script = os.path.join(tmp, "map%d.txt" % m)
            with open(script, "w") as f:
                f.write(script_for(m, out))
            subprocess.run([binary, "--headless", "--seed", "1", "--clock", "1700000000",
                            "--store", os.path.join(tmp, "store%d.db" % m),
                            "--start", "board:%d" % m, "--script", script], check=True)
            print(out)


if __name__ == "__main__":
    main()
