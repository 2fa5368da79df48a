#!/usr/bin/env python3
"""Headless screenshots of the item store, its question, the hints screen, every tip kind, the
unlock banner and the tutorial's store step, written to docs/screens/. Usage:

    tools/screens/store_tips.py [path/to/meowtown]

Each picture is one run of the game with a script that plays its way there as a player would
(the store's button or the menu key, offers by tag, taps on cells); the QA commands `put` and
`hand` only set up boards that would take long to play. Tips 5 and 6 wait for the first rainbow
star and flying cat the deal brings: the first seed that deals them in a few turns is used.
"""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "docs", "screens")

TUTORIAL = ["cell 5 2", "cell 5 2", "cell 4 3", "cell 4 3", "cell 5 3", "cell 5 3", "cell 1 1",
            "cell 1 1", "cell 1 1", "cell 1 1", "cell 0 0", "cell 2 2", "cell 2 2", "cell 0 0",
            "cell 3 0", "cell 3 0", "wait 0.6"]


def full_board(last_hand, chest=True):
    """Every cell but (4, 5) filled so that nothing merges; the last item placed fills it."""
    lines = []
    for y in range(6):
        for x in range(6):
            if (x, y) in ((0, 0), (4, 5)):
                continue
            item = 1010 if (x + y) % 2 else 1014
            if chest and (x, y) == (5, 5):
                item = 7001
            lines.append("put %d %d %d" % (x, y, item))
    return lines + ["hand %d" % last_hand, "cell 4 5", "cell 4 5", "wait 1.5"]


def shots():
    wall = ["wait 0.5"]
    return {
        "store-1.png": (1, "480x720", wall + ["button button_store.png", "wait 0.5"]),
        "store-6.png": (6, "480x854", wall + ["key menu", "wait 0.5"]),
        "store-question.png": (1, "480x720", wall + ["key menu", "item 510", "wait 0.5"]),
        "hints.png": (1, "480x854", wall + ["key menu", "item 509", "wait 0.5"]),
        "tip-1.png": (1, "480x720", wall + ["key menu", "item 505", "wait 0.5"]),
        "tip-2.png": (1, "480x720", wall + full_board(1018)),
        "tip-3.png": (1, "480x720", wall + ["hand 5001", "cell 0 0"] + full_board(1018, chest=False)),
        "tip-4.png": (0, "480x720", wall + TUTORIAL + [
            "button button_getit.png", "button button_store.png", "item 502",
            "button button_getit.png", "cell 5 2", "cell 5 2", "wait 0.5"]),
        "tip-7.png": (1, "480x720", wall + ["put 2 2 7001", "hand 1001", "cell 4 4", "cell 4 4",
                                           "wait 0.5"]),
        # Ending a fresh map with a low score opens map 8, and its banner shows.
        "tip-8.png": (1, "480x720", wall + ["key menu", "item 510", "button button_con.png",
                                           "wait 0.5"]),
        "tip-13.png": (0, "480x720", wall + ["key back", "wait 0.5"]),
        "tip-14.png": (1, "480x854", wall + ["key back", "wait 0.5"]),
        "tutorial-store.png": (0, "480x720", wall + TUTORIAL + [
            "button button_getit.png", "button button_store.png", "wait 0.7"]),
    }


def run(binary, tmp, m, window, lines, seed=3, shot=None, dump=None, stored=None):
    """One run of the game on a fresh store; `stored`: key -> (value, type) written into the
    store after a first placement on the map, for a player further on (first sights had
    already, placements made)."""
    script = os.path.join(tmp, "s.txt")
    body = list(lines)
    if shot:
        body.append("screenshot %s" % shot)
    if dump:
        body.append("dump %s" % dump)
    with open(script, "w") as fh:
        fh.write("\n".join(body) + "\n")
    store = os.path.join(tmp, "settings-%d.db" % seed)
    if os.path.exists(store):
        os.remove(store)
    if stored:
        with open(os.path.join(tmp, "w.txt"), "w") as fh:
            fh.write("wait 0.5\ncell 5 5\ncell 5 5\nwait 0.5\n")
        subprocess.run([binary, "--headless", "--start", "board:%d" % m, "--seed", str(seed),
                        "--store", store, "--script", os.path.join(tmp, "w.txt")],
                       capture_output=True, check=True)
        db = sqlite3.connect(store)
        for key, (value, kind) in stored.items():
            db.execute("INSERT INTO settings(key, value, type) VALUES(?, ?, ?) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value", (key, value, kind))
        db.commit()
        db.close()
    return subprocess.run([binary, "--headless", "--start", "board:%d" % m, "--seed", str(seed),
                           "--clock", "1700000000", "--window", window, "--store", store,
                           "--script", script], capture_output=True, text=True)


def first_sight(binary, tmp, m, kind, stored):
    """A seed whose deal shows tip `kind` within a few placements, with its script."""
    cells = [(x, y) for y in range(6) for x in range(6) if (x, y) != (0, 0)]
    lines = ["wait 0.5"]
    for x, y in cells[:30]:
        lines += ["cell %d %d" % (x, y), "cell %d %d" % (x, y)]
    lines.append("wait 0.5")
    dump = os.path.join(tmp, "d.json")
    for seed in range(1, 120):
        r = run(binary, tmp, m, "480x720", lines, seed, dump=dump, stored=stored)
        if r.returncode != 0:
            continue
        with open(dump) as fh:
            state = json.load(fh)
        if any(o.get("tag") == 11 for o in state.get("overlays", [])):
            hand = state.get("hand", {}).get("ID")
            if (kind == 5 and hand == 6001) or (kind == 6 and hand == 4002):
                return seed, lines
    return None, None


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "meowtown")
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, (m, window, lines) in shots().items():
            r = run(binary, tmp, m, window, lines, shot=os.path.join(OUT, name))
            if r.returncode != 0:
                sys.exit("%s: %s" % (name, r.stderr.strip()))
        # Flying cats are dealt after 499 placements on a map: the flying cat's tip is taken on
        # a store that far on, which has seen the rainbow star already (its tip would come first).
        further = {"isRainbow": ("true", "bool"), "map_%d_passedMoves" % 1: ("600", "string")}
        for kind, m, stored in ((5, 1, None), (6, 1, further)):
            seed, lines = first_sight(binary, tmp, m, kind, stored)
            if seed is None:
                sys.exit("tip %d: no seed dealt it" % kind)
            run(binary, tmp, m, "480x720", lines, seed, shot=os.path.join(OUT, "tip-%d.png" % kind),
                stored=stored)
    print("store_tips: pictures in %s" % OUT)


if __name__ == "__main__":
    main()
