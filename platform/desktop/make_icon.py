#!/usr/bin/env python3
"""Draws the desktop icon (meowtown.png, 128 x 128): a cat's face on a warm rounded square.
Standard library only; run it again after changing the drawing."""
import math
import struct
import zlib
from pathlib import Path

SIZE = 128
BG = (244, 206, 140)
FACE = (255, 250, 240)
INK = (120, 62, 28)
PINK = (236, 130, 140)


def inside_rounded(x, y, r=24):
    cx = min(max(x, r), SIZE - 1 - r)
    cy = min(max(y, r), SIZE - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_triangle(p, a, b, c):
    def side(p1, p2, p3):
        return (p1[0] - p3[0]) * (p2[1] - p3[1]) - (p2[0] - p3[0]) * (p1[1] - p3[1])
    d1, d2, d3 = side(p, a, b), side(p, b, c), side(p, c, a)
    neg = d1 < 0 or d2 < 0 or d3 < 0
    pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (neg and pos)


def pixel(x, y):
    if not inside_rounded(x, y):
        return (0, 0, 0, 0)
    colour = BG
    head = ((x - 64) / 44) ** 2 + ((y - 72) / 38) ** 2 <= 1
    ears = in_triangle((x, y), (24, 56), (34, 14), (58, 40)) or in_triangle((x, y), (104, 56), (94, 14), (70, 40))
    if head or ears:
        colour = FACE
    if in_triangle((x, y), (32, 48), (37, 24), (50, 40)) or in_triangle((x, y), (96, 48), (91, 24), (78, 40)):
        colour = PINK
    for ex in (46, 82):
        if (x - ex) ** 2 + ((y - 68) * 1.4) ** 2 <= 36:
            colour = INK
    if in_triangle((x, y), (58, 80), (70, 80), (64, 87)):
        colour = PINK
    for side in (-1, 1):
        for k in (-6, 2):
            x0, y0 = 64 + side * 22, 86 + k * 0.5
            x1, y1 = 64 + side * 48, 80 + k * 1.5
            t = ((x - x0) * (x1 - x0) + (y - y0) * (y1 - y0)) / ((x1 - x0) ** 2 + (y1 - y0) ** 2)
            if 0 <= t <= 1 and math.hypot(x - (x0 + t * (x1 - x0)), y - (y0 + t * (y1 - y0))) < 1.2:
                colour = INK
    return colour + (255,)


def write_png(path):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(SIZE)) for y in range(SIZE))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    Path(path).write_bytes(png)


if __name__ == "__main__":
    write_png(Path(__file__).with_name("meowtown.png"))
