#!/usr/bin/env python3
"""Builds the weather particle systems: rain over the moonlit lake map, snow over the snow map.

Writes data/rain_iphone.plist and data/snow_iphone.plist (gravity-mode particle descriptions
the engine reads) and their small textures data/images/particle_rain.png and
particle_snow.png (2 pixels a point). Deterministic: the same run writes the same bytes.
"""
import math
import os
import struct
import sys
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "art", "particles"))
import weather  # noqa: E402  (the recipes live with the art)


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), all 0..255; y grows downwards."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(pixel(x, y)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def plist_value(v):
    if isinstance(v, bool):
        return "<true/>" if v else "<false/>"
    if isinstance(v, int):
        return "<integer>%d</integer>" % v
    if isinstance(v, float):
        return "<real>%s</real>" % repr(v)
    return "<string>%s</string>" % v


def write_plist(path, entries):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
    for key in sorted(entries):
        lines.append("\t<key>%s</key>" % key)
        lines.append("\t" + plist_value(entries[key]))
    lines += ["</dict>", "</plist>", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main():
    data = os.path.join(ROOT, "data")
    images = os.path.join(data, "images")
    os.makedirs(images, exist_ok=True)
    for system in weather.SYSTEMS:
        write_png(os.path.join(images, system["texture"]), system["width"], system["height"], system["pixel"])
        write_plist(os.path.join(data, system["plist"]), system["entries"])
    print("particles: %d systems" % len(weather.SYSTEMS))


if __name__ == "__main__":
    main()
