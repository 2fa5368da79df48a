"""The world map's buttons: the settlement on each map, growing with its score from one hut on
a bare island (level 7) to a shining city (level 1); the island of a map not yet begun; the
locked map's padlock; the stars under a button; the name plates of the maps.

A button is 120 x 126 points: the world map cuts a locked button from 120 x 126 of blank and
puts the padlock at (60, 48), and hangs the map's name plate at (60, 3) of the picture, so the
plate straddles its lower edge. Stars are drawn by the screen 90 points below the button's
centre, clear of the plate.
"""
from svg import INK, circle, ellipse, path, rect, f, sparkle, star_path
from widgets import place, plate, padlock, ribbon, ORANGE, BLUE, GREEN, PINK
import palette as P
import plants
import homes
import monuments

W, H = 120.0, 126.0
GROUND = 96.0          # where buildings stand on the island (SVG y)
STAR_CELL = (30.0, 31.0)

# Map number to its name: 0 the tutorial island, then the eight maps.
NAMES = ("教学岛", "花草原", "海边栈道", "细雨镇", "星夜镇", "月光湖", "金秋谷", "大平原",
         "雪国")
# The plate colour of each map, echoing its land on the world picture.
TONES = (PINK, GREEN, ORANGE, BLUE, BLUE, BLUE, ORANGE, GREEN, BLUE)


def island(defs, grass=P.GRASS):
    """A round floating lawn with an earth skirt: the plot every settlement stands on."""
    top = defs.linear([(0, grass[0]), (1, grass[1])])
    out = [ellipse(60, 110, 50, 7, "#000", None, opacity=0.15),
           path("M8,94 Q10,112 60,114 Q110,112 112,94 Z", P.SAND[2], INK, 1.8),
           path("M14,99 Q30,109 60,110 Q90,109 106,99", None, P.SAND[3], 1.2, opacity=0.6),
           ellipse(60, 92, 53, 19, top, INK, 1.8),
           ellipse(48, 85, 28, 7, "#ffffff", None, opacity=0.25)]
    for x, y in ((22, 96), (96, 97), (70, 103)):
        out.append(path("M%s,%s l2,-5 l2,5 l2,-4 l1.5,4" % (f(x), f(y)), None, grass[3], 1.2))
    return "".join(out)


def _level(layout):
    """layout: (drawing, x, ground y, scale) back to front."""
    def draw(defs):
        s = P.MEADOW
        out = [island(defs)]
        for fn, x, y, k in layout:
            out.append(place(fn, defs, s, x, y, k))
        return W, H, "".join(out)
    return draw


def _city(defs):
    s = P.MEADOW
    out = [island(defs)]
    out.append(place(monuments.tower, defs, s, 94, 86, 0.6))
    out.append(place(monuments.golden_palace, defs, s, 56, 88, 0.72))
    out.append(place(monuments.golden_pyramid, defs, s, 24, 96, 0.48))
    out.append(place(homes.golden_yurt, defs, s, 86, 104, 0.5))
    out.append(place(plants.golden_tree, defs, s, 36, 106, 0.38))
    for x, y, r in ((12, 30, 5), (108, 22, 6), (70, 12, 4.5), (30, 60, 3.5)):
        out.append(sparkle(x, y, r))
    return W, H, "".join(out)


def _begun(defs):
    """A map opened but not played yet: a bare island, a sign-post and a flag."""
    out = [island(defs)]
    out.append(place(plants.grass, defs, P.MEADOW, 34, 99, 0.55))
    out.append(place(plants.grass, defs, P.MEADOW, 88, 101, 0.5))
    out.append(rect(57, 38, 4, 58, P.TRUNK[1], INK, 1.3))
    out.append(path("M61,40 Q78,36 92,44 Q78,50 61,54 Z", P.RED[1], INK, 1.5))
    out.append(path("M63,43 Q74,41 82,45", None, "#ffffff", 1.4, opacity=0.6))
    out.append(circle(59, 37, 3.2, P.GOLD[1], INK, 1.2))
    out.append(ellipse(59, 96, 9, 3, P.SHADOW, None, opacity=0.25))
    for x, y, r in ((30, 56, 5), (98, 64, 4)):
        out.append(sparkle(x, y, r))
    return W, H, "".join(out)


LEVELS = {
    7: _level([(plants.bush, 86, 94, 0.55), (homes.hut, 54, 100, 0.85)]),
    6: _level([(plants.tree, 90, 92, 0.62), (homes.hut, 48, 100, 0.85),
               (plants.grass, 86, 106, 0.5)]),
    5: _level([(homes.hut, 34, 92, 0.68), (plants.tree, 92, 90, 0.58),
               (homes.tent, 64, 104, 0.8)]),
    4: _level([(homes.tent, 30, 92, 0.66), (plants.tree, 96, 90, 0.55),
               (homes.yurt, 64, 104, 0.82)]),
    3: _level([(homes.yurt, 96, 96, 0.55), (monuments.palace, 52, 100, 0.8),
               (plants.golden_bush, 96, 108, 0.42)]),
    2: _level([(monuments.tower, 94, 92, 0.62), (monuments.palace, 50, 96, 0.74),
               (homes.golden_yurt, 88, 106, 0.48), (plants.golden_tree, 20, 104, 0.42)]),
    1: _city,
}


def level_frames():
    out = [("main_blevel%d.png" % k, LEVELS[k]) for k in sorted(LEVELS)]
    out.append(("main_blevelunlock.png", _begun))
    return out


def lock(defs):
    """The padlock on a locked map's button; the world picture shows round it."""
    w, h = 64.0, 64.0
    out = [ellipse(32, 52, 28, 8, "#000", None, opacity=0.15),
           padlock(32, 36, 1.2)]
    return w, h, "".join(out)


def star_strip(defs):
    """The digit strip of the stars: cell '0' an empty star, cell '1' a full gold one."""
    cw, ch = STAR_CELL
    out = []
    for k in range(2):
        cx, cy = cw * k + cw / 2, ch / 2 + 0.5
        d = star_path(cx, cy, 13.5, 6.6)
        out.append(path(star_path(cx, cy + 1.2, 13.5, 6.6), "#000", None, opacity=0.2))
        if k == 0:
            out.append(path(d, "#8b93a8", INK, 1.6, opacity=0.85))
            out.append(path(star_path(cx, cy + 0.5, 8.5, 4.2), "#666f88", None, opacity=0.6))
        else:
            out.append(path(d, P.GOLD[1], INK, 1.6))
            out.append(path(star_path(cx - 1, cy - 1.2, 7.5, 3.7), P.GOLD[0], None))
    return cw * 2, ch, "".join(out)


def name_plate(k):
    def draw(defs):
        w, h = 104.0, 26.0
        return w, h, plate(defs, w, h, NAMES[k])
    return draw


def title_ribbon(k):
    """The bigger name banner of a map's panel and of the tips."""
    def draw(defs):
        w, h = 180.0, 46.0
        return w, h, ribbon(defs, w, h, NAMES[k], TONES[k])
    return draw

