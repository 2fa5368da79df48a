#!/usr/bin/env python3
"""Headless screenshots of the world map's overlays, written to docs/screens/: the raffle dial
spinning and stopped, the settings with the sound on and off, the about screen, and the panel
of every map for a new player (map 1 open, the rest locked) and for a player with every map
open, at 720 and 854 high. Usage:

    tools/screens/world_screens.py [path/to/meowtown]

Each picture is one run of the game with a script that presses the world map's buttons as a
player would; the stores are made by a first run and then edited with sqlite3 only to skip the
new player's notice or to open every map.
"""
import os
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "docs", "screens")


def make_store(binary, path, open_maps):
    """A store past the new player's notice; with `open_maps`, every map open."""
    if os.path.exists(path):
        os.remove(path)
    script = path + ".txt"
    with open(script, "w") as fh:
        fh.write("wait 0.2\n")
    subprocess.run([binary, "--headless", "--start", "world", "--store", path, "--script", script],
                   capture_output=True, check=True)
    db = sqlite3.connect(path)
    db.execute("UPDATE settings SET value = 'false' WHERE key = 'isRookie'")
    if open_maps:
        for m in range(1, 9):
            db.execute("INSERT INTO settings(key, value, type) VALUES(?, '1', 'string') "
                       "ON CONFLICT(key) DO UPDATE SET value = '1'", ("map_%d_unlock" % m,))
    db.commit()
    db.close()


def run(binary, tmp, store, lines, window="480x720"):
    script = os.path.join(tmp, "s.txt")
    with open(script, "w") as fh:
        fh.write("\n".join(lines) + "\n")
    r = subprocess.run([binary, "--headless", "--start", "world", "--seed", "3", "--clock",
                        "1700000000", "--window", window, "--store", store, "--script", script],
                       capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit("world_screens: %s" % r.stderr.strip())


def shot(name):
    return "screenshot %s" % os.path.join(OUT, name)


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "meowtown")
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        fresh, far = os.path.join(tmp, "fresh.db"), os.path.join(tmp, "far.db")
        make_store(binary, fresh, open_maps=False)
        run(binary, tmp, fresh, ["wait 0.3", "button button_j.png", "wait 1.2", shot("dial.png"),
                                 "button disk_start.png", "wait 1", shot("dial-spinning.png"),
                                 "button disk_stop.png", "wait 10", shot("dial-paid.png")])
        make_store(binary, fresh, open_maps=False)
        run(binary, tmp, fresh, ["wait 0.3", "button setup.png", "wait 0.5", shot("settings.png"),
                                 "button button_echoon.png", "wait 0.3", shot("settings-off.png"),
                                 "button button_about.png", "wait 0.5", shot("about.png")])
        for store, state in ((fresh, "new"), (far, "open")):
            make_store(binary, store, open_maps=state == "open")
            for m in range(1, 9):
                for window in ("480x720", "480x854"):
                    run(binary, tmp, store, ["wait 0.3", "item %d" % m, "wait 0.6",
                                             shot("panel-%d-%s-%s.png" % (m, state, window[4:]))],
                        window)
    print("world_screens: pictures in %s" % OUT)


if __name__ == "__main__":
    main()
