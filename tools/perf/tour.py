#!/usr/bin/env python3
"""Writes the memory tour's script: the title, then every map from the world map and back."""
import sys

lines = ["# the title's start button shows after 2.9 s", "wait 3.5", "button button_title.png", "wait 2"]
for m in range(1, 9):
    lines += [f"item {m}", "wait 0.5", "button button_enterin.png", "wait 2.5",
              "button button_pause.png", "wait 2.5"]
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
