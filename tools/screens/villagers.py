#!/usr/bin/env python3
"""Headless screenshots of the villagers of map 1: walking, and startled by touches.

Puts huts, tents, yurts and the grander homes on map 1, lets the villagers come out and walk
for a while and takes docs/screens/villagers-walking.png with a dump of where they stand. A
second run of the same seeded game then touches every villager it found at that moment, the
way a finger does (a short drag that ends off the board, so no cell is played), and takes
docs/screens/villagers-startled.png as they jump with fright and villagers-running.png as
they run home. A third run finds the first talk between neighbours in the game's log and
takes villagers-talking.png while the first partner speaks. Usage:

    tools/screens/villagers.py [path/to/meowtown]
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
HOMES = [(1, 1, 1006), (3, 1, 1008), (4, 2, 1010), (1, 3, 1012), (3, 4, 1014), (5, 4, 1016),
         (0, 5, 1018), (2, 2, 1007), (5, 0, 1009), (2, 4, 1011), (4, 0, 1013)]
WALK = 14.0
HEIGHT = 720  # the headless window's design height: the board is not offset


PROBE = 180  # seconds searched for the first talk


def homes():
    return ["wait 0.5"] + ["put %d %d %d" % h for h in HOMES]


def set_up():
    return homes() + ["wait %g" % WALK]


def run(binary, tmp, name, lines, verbose=False):
    script = os.path.join(tmp, name + ".txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    r = subprocess.run([binary, "--headless", "--seed", "3", "--clock", "1700000000",
                        "--store", os.path.join(tmp, name + ".db"), "--start", "board:1",
                        "--script", script] + (["--verbose"] if verbose else []),
                       check=True, capture_output=verbose, text=True)
    return (r.stdout or "") + (r.stderr or "")


def first_talk(binary, tmp):
    """The second (counted from the homes' set-up) in which the first talk begins, or None."""
    log = run(binary, tmp, "probe", homes() + ["wait 1"] * PROBE, verbose=True)
    first_wait = len(homes()) + 1  # script lines count from 1
    seconds = 0
    for line in log.splitlines():
        if line.startswith("script ") and line.endswith(": wait"):
            if int(line.split()[1].rstrip(":")) >= first_wait:
                seconds += 1
        elif "moveCharacter type:3" in line and seconds:
            return seconds
    return None


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "meowtown")
    outdir = os.path.join(ROOT, "docs", "screens")
    os.makedirs(outdir, exist_ok=True)
    walking = os.path.join(outdir, "villagers-walking.png")
    startled = os.path.join(outdir, "villagers-startled.png")
    running = os.path.join(outdir, "villagers-running.png")
    talking = os.path.join(outdir, "villagers-talking.png")
    with tempfile.TemporaryDirectory() as tmp:
        dump = os.path.join(tmp, "walk.json")
        run(binary, tmp, "walk", set_up() + ["screenshot " + walking, "dump " + dump])
        with open(dump) as f:
            villagers = json.load(f)["villagers"]
        lines = set_up()
        for v in villagers:
            # The lattice point in window points, touched a little above the feet.
            x = 15 + 75 * v["x"]
            y = 532.5 - 75 * v["y"] + (HEIGHT - 720) / 2 + 10
            lines.append("drag %g %g %g %g" % (x, y, x, 20))
        lines += ["wait 0.15", "screenshot " + startled, "wait 0.6", "screenshot " + running]
        run(binary, tmp, "startle", lines)
        talk = first_talk(binary, tmp)
        if talk is None:
            sys.exit("villagers: nobody talked in %d s" % PROBE)
        run(binary, tmp, "talk", homes() + ["wait %g" % (talk + 0.5), "screenshot " + talking])
    print(walking)
    print(startled)
    print(running)
    print(talking)


if __name__ == "__main__":
    main()
