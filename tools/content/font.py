#!/usr/bin/python3
"""Builds the game's font: a subset of Noto Sans CJK SC Regular (SIL Open Font License)
holding printable ASCII, the characters of art/font/charset.txt and the level-1 hanzi of
GB2312, renamed to "Meowtown Sans" as the licence asks of modified versions, and written
with its licence text to data/fonts/.

The game uses the one face for regular and bold text (the engine thickens it for bold).
Output is deterministic: the subset keeps the source font's dates and is written in a fixed
order, so the same source and charset always give the same bytes.

Usage: font.py [--source TTC]    (standalone, or called from build.py as main([]))
"""

import argparse
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CHARSET = os.path.join(ROOT, "art", "font", "charset.txt")
OUT_DIR = os.path.join(ROOT, "data", "fonts")
OUT_FONT = os.path.join(OUT_DIR, "meowtown.otf")
OUT_LICENSE = os.path.join(OUT_DIR, "LICENSE-OFL.txt")

SOURCE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
SOURCE_FAMILY = "Noto Sans CJK SC"
DEBIAN_COPYRIGHT = "/usr/share/doc/fonts-noto-cjk/copyright"

FAMILY = "Meowtown Sans"
POSTSCRIPT = "MeowtownSans-Regular"


def gb2312_level1():
    """The 3755 most common hanzi: GB2312 rows 16-55 (bytes 0xB0A1 to 0xD7F9)."""
    chars = []
    for hi in range(0xB0, 0xD8):
        for lo in range(0xA1, 0xFF):
            try:
                chars.append(ord(bytes([hi, lo]).decode("gb2312")))
            except UnicodeDecodeError:
                pass  # the last row ends at 0xD7F9
    return chars


def read_charset(path):
    """Code points of a charset file: every character outside '#' note lines, except
    ASCII blanks."""
    points = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if line.startswith("#"):
                continue
            points.update(ord(c) for c in line if c not in " \t")
    return points


def wanted_points():
    points = set(range(0x20, 0x7F))
    points.update(read_charset(CHARSET))
    points.update(gb2312_level1())
    return sorted(points)


def open_source(path):
    """The Simplified Chinese face of the Noto CJK collection, found by its family name."""
    collection = TTCollection(path, lazy=True)
    for index, face in enumerate(collection.fonts):
        if face["name"].getDebugName(1) == SOURCE_FAMILY:
            return TTFont(path, fontNumber=index, recalcTimestamp=False, recalcBBoxes=True)
    raise SystemExit(f"font: no face named {SOURCE_FAMILY!r} in {path}")


def rename(font):
    """Gives the modified font its own name (the licence keeps the original's names for the
    original) and says where it comes from; copyright, licence and credits stay."""
    name = font["name"]
    version = name.getDebugName(5) or "Version 1.0"
    source_copyright = name.getDebugName(0) or ""
    keep = {0, 5, 7, 8, 9, 11, 12, 13, 14}
    name.names = [rec for rec in name.names if rec.nameID in keep]
    texts = {
        1: FAMILY,
        2: "Regular",
        3: f"{version.replace('Version ', '')};{POSTSCRIPT}",
        4: f"{FAMILY} Regular",
        6: POSTSCRIPT,
        10: "Subset of Noto Sans CJK SC Regular for the game Meowtown.",
    }
    for name_id, text in texts.items():
        name.setName(text, name_id, 3, 1, 0x409)
        name.setName(text, name_id, 1, 0, 0)
    name.names.sort(key=lambda r: (r.platformID, r.platEncID, r.langID, r.nameID))
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [POSTSCRIPT]
        top = cff.topDictIndex[0]
        for key, text in (("FullName", f"{FAMILY} Regular"), ("FamilyName", FAMILY)):
            if hasattr(top, key):
                setattr(top, key, text)
        if hasattr(top, "CIDFontName"):
            top.CIDFontName = POSTSCRIPT
    return source_copyright


def licence_text(source_copyright):
    """The OFL 1.1 text as Debian's fonts-noto-cjk package states it, under the notices."""
    with open(DEBIAN_COPYRIGHT, encoding="utf-8") as f:
        lines = f.read().splitlines()
    # The licence's own paragraph is the one that follows a blank line (the file stanzas
    # name it too).
    starts = [i for i, line in enumerate(lines)
              if line == "License: SIL-1.1" and (i == 0 or not lines[i - 1].strip())]
    if not starts:
        raise SystemExit(f"font: no SIL-1.1 licence paragraph in {DEBIAN_COPYRIGHT}")
    start = starts[0] + 1
    body = []
    for line in lines[start:]:
        if not line.startswith(" "):
            break
        body.append("" if line.strip() == "." else line[1:])
    if not body:
        raise SystemExit(f"font: no SIL-1.1 licence text in {DEBIAN_COPYRIGHT}")
    header = [
        f"{FAMILY} (data/fonts/{os.path.basename(OUT_FONT)}) is a subset of Noto Sans CJK SC",
        "Regular, taken from Debian's fonts-noto-cjk package and renamed.",
        "",
        f"Copyright: {source_copyright}",
        "Copyright: 2010-2012, Google Corporation",
        "",
        "It is licensed under the SIL Open Font License, Version 1.1:",
        "",
    ]
    return "\n".join(header + body) + "\n"


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=SOURCE, help="the Noto Sans CJK Regular collection")
    args = parser.parse_args(argv)

    font = open_source(args.source)
    points = wanted_points()
    cmap = font.getBestCmap()
    missing = [p for p in points if p not in cmap]
    if missing:
        shown = " ".join(f"U+{p:04X}" for p in missing[:40])
        print(f"font: the source font lacks {len(missing)} wanted characters: {shown}",
              file=sys.stderr)
        return 1

    options = subset.Options()
    options.recalc_timestamp = False
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    # Labels are laid out horizontally; the vertical-writing tables only add weight.
    options.drop_tables += ["VORG", "vhea", "vmtx"]
    # The face's own forms are the Simplified Chinese ones; its other languages' local forms
    # (locl) would double the glyph count for nothing.
    options.layout_features = ["kern", "liga", "ccmp"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=points)
    subsetter.subset(font)

    source_copyright = rename(font)
    os.makedirs(OUT_DIR, exist_ok=True)
    font.save(OUT_FONT, reorderTables=True)
    with open(OUT_LICENSE, "w", encoding="utf-8") as f:
        f.write(licence_text(source_copyright))

    built = TTFont(OUT_FONT)
    glyphs = len(built.getGlyphOrder())
    size = os.path.getsize(OUT_FONT)
    print(f"font: {os.path.relpath(OUT_FONT, ROOT)}: {len(points)} characters, "
          f"{glyphs} glyphs, {size / 1024 / 1024:.2f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
