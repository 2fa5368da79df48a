"""The world map picture, its drifting cloud strip and the light behind the tutorial island.

bg_worldmap is 480 x 854 points, centred on the screen; the world map's 480 x 720 area of
buttons is centred on it too, so a button at (x, y) of that area (y up) stands on the picture
at SVG (x, 787 - y). Each of the eight lands is drawn round the spot its button takes on the
map list, the tutorial island at the middle (262.5, 363):

    1 meadow (85.5, 570)     2 boardwalk (240, 574.5)   3 rain (400.5, 559.5)
    8 snow (79.5, 394.5)     0 tutorial (262.5, 363)    4 night (405, 364.5)
    7 plain (85.5, 210)      6 autumn (240, 150)        5 moonlit lake (400.5, 175.5)

Under each button the land is kept calm (no props) where the stars and the name plate go.
"""
import math
from svg import INK, circle, ellipse, path, rect, group, poly, f, sparkle, star_path
from shapes import blob
import palette as P

W, H = 480.0, 854.0
AREA_TOP = 787.0   # SVG y of the map area's y = 0

# Map number to its button's spot in the 480 x 720 area (y up).
SPOTS = {0: (262.5, 363.0), 1: (85.5, 570.0), 2: (240.0, 574.5), 3: (400.5, 559.5),
         4: (405.0, 364.5), 5: (400.5, 175.5), 6: (240.0, 150.0), 7: (85.5, 210.0),
         8: (79.5, 394.5)}


def spot(k):
    x, y = SPOTS[k]
    return x, AREA_TOP - y


# The colour of each land: light, mid, dark.
LANDS = {1: P.GRASS[:3], 2: (P.SAND[0], P.SAND[1], P.SAND[2]),
         3: ("#b9e3d0", "#8fcbb4", "#6aa993"), 4: ("#6d7fc0", "#4f62a6", "#3b4f8f"),
         5: ("#8fb8f0", "#5b86d0", "#3f62a8"), 6: ("#ffd27a", "#f5ab45", "#d9842f"),
         7: ("#e4ef8e", "#c9dc62", "#a6bb45"), 8: (P.SNOW[0], P.SNOW[1], P.SNOW[2])}


def _land(defs, k, r):
    x, y = spot(k)
    puffs = [(x, y, r), (x - r * 0.55, y + r * 0.3, r * 0.75), (x + r * 0.5, y + r * 0.35,
                                                                  r * 0.7),
             (x + r * 0.1, y - r * 0.45, r * 0.7)]
    return blob(defs, puffs, LANDS[k], shade=(0, -3))


def _pine(x, y, s, snow=False):
    out = [rect(x - 1.5 * s, y - 4 * s, 3 * s, 5 * s, P.TRUNK[1], INK, 1.0)]
    for k in range(3):
        yy = y - 4 * s - k * 6 * s
        out.append(poly([(x - (10 - k * 2.5) * s, yy), (x, yy - 11 * s),
                         (x + (10 - k * 2.5) * s, yy)], P.LEAF[3] if not snow else "#4fa883",
                        INK, 1.2))
        if snow:
            out.append(poly([(x - 3.5 * s, yy - 7 * s), (x, yy - 11 * s), (x + 3.5 * s,
                                                                           yy - 7 * s)],
                            "#ffffff", None))
    return "".join(out)


def _round_tree(x, y, s, leaf):
    return (rect(x - 1.8 * s, y - 6 * s, 3.6 * s, 7 * s, P.TRUNK[1], INK, 1.0) +
            circle(x, y - 12 * s, 9 * s, leaf[1], INK, 1.3) +
            circle(x - 2.5 * s, y - 14.5 * s, 4 * s, leaf[0], None))


def _flower(x, y, c):
    return "".join(circle(x + 2.6 * math.cos(math.radians(a)), y + 2.6 * math.sin(
        math.radians(a)), 2.0, c, None) for a in range(0, 360, 72)) + circle(x, y, 1.4,
                                                                            P.GOLD[2], None)


def _house(x, y, roof):
    return (rect(x - 7, y - 9, 14, 9, P.CREAM[1], INK, 1.1) +
            poly([(x - 10, y - 8), (x, y - 17), (x + 10, y - 8)], roof, INK, 1.1) +
            rect(x - 2, y - 6, 4, 6, P.WOOD[2], None))


def _rain_cloud(x, y):
    out = [circle(x - 12, y, 10, "#c9d3e3", INK, 1.2), circle(x + 2, y - 6, 13, "#c9d3e3", INK,
                                                             1.2),
           circle(x + 15, y, 9, "#c9d3e3", INK, 1.2),
           rect(x - 20, y - 2, 42, 10, "#c9d3e3", None, rx=5)]
    for k in range(5):
        out.append(path("M%s,%s l-3,9" % (f(x - 14 + k * 7), f(y + 13)), None, P.BLUE[1], 2.0))
    return "".join(out)


def _props():
    """Little things standing on each land, kept off the buttons and their stars."""
    out = []
    # 1 meadow: flowers and round trees
    for x, y in ((20, 150), (150, 160), (30, 300), (150, 290), (140, 230)):
        out.append(_round_tree(x, y, 1.0, P.LEAF))
    for i in range(12):
        out.append(_flower(14 + (i * 37) % 150, 140 + (i * 53) % 170,
                           ("#ffffff", "#ffd94a", "#ff9fb6")[i % 3]))
    # 2 boardwalk: a pier into the sea at the top, a boat
    out.append(rect(214, 110, 52, 34, P.WOOD[1], INK, 1.4))
    for k in range(4):
        out.append(path("M%s,110 v34" % f(221 + k * 12), None, P.WOOD[2], 1.0))
    for x in (216, 264):
        out.append(rect(x - 2.5, 138, 5, 16, P.WOOD[2], INK, 1.0))
    out.append(path("M168,118 q12,10 26,0 z", P.RED[1], INK, 1.3))
    out.append(path("M181,116 v-18 l10,12 z", "#ffffff", INK, 1.1))
    # 3 rain: a rain cloud and puddles
    out.append(_rain_cloud(442, 140))
    for x, y in ((340, 300), (455, 300)):
        out.append(ellipse(x, y, 12, 4, P.BLUE[0], INK, 1.0))
    out.append(_house(340, 160, P.BLUE[2]))
    # 4 night: stars and a crescent over the land, lit windows
    out.append(circle(455, 345, 13, P.GOLD[0], INK, 1.3))
    out.append(circle(461, 340, 11, "#4f62a6", None))
    for x, y, r in ((340, 350, 3.5), (360, 490, 3), (460, 480, 3.5), (345, 420, 2.5)):
        out.append(path(star_path(x, y, r * 1.6, r * 0.7), P.GOLD[0], None))
    out.append(_house(455, 420, P.PURPLE[2]))
    out.append(rect(452, 411, 6, 4, "#ffe9a0", None))
    # 5 moonlit lake: the land is the lake itself, the moon shining on it, pines on the shore
    out.append(ellipse(452, 560, 11, 4, "#ffffff", None, opacity=0.5))
    out.append(circle(452, 556, 7, P.GOLD[0], INK, 1.1))
    for x, y in ((352, 700), (448, 700), (330, 560)):
        out.append(_pine(x, y, 0.9))
    for x, y in ((350, 640), (458, 620), (410, 536)):
        out.append(path("M%s,%s q6,-4 12,0" % (f(x), f(y)), None, "#ffffff", 1.5,
                        opacity=0.7))
    # 6 autumn: orange and red round trees, falling leaves
    for x, y, c in ((180, 590, P.ORANGE), (300, 600, P.RED), (186, 716, P.RED),
                    (296, 718, P.ORANGE)):
        out.append(_round_tree(x, y, 1.0, c))
    # 7 plain: rows of wheat and a windmill
    for k in range(3):
        out.append(path("M%s,%s h40" % (f(24 + (k % 2) * 90), f(702 + k * 12)), None,
                        "#a6bb45", 2.4))
    out.append(rect(145, 520, 10, 26, P.CREAM[1], INK, 1.2))
    for a in (20, 110, 200, 290):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        out.append(path("M150,520 L%s,%s" % (f(150 + 16 * ca), f(520 + 16 * sa)), None, INK,
                        4.2))
        out.append(path("M150,520 L%s,%s" % (f(150 + 16 * ca), f(520 + 16 * sa)), None,
                        "#ffffff", 2.2))
    # 8 snow: snowy pines and a snowman
    for x, y in ((20, 345), (150, 350), (25, 490), (150, 480)):
        out.append(_pine(x, y, 1.0, snow=True))
    out.append(circle(140, 420, 7, "#ffffff", INK, 1.2))
    out.append(circle(140, 408, 5, "#ffffff", INK, 1.2))
    out.append(path("M140,408 l5,1.5", None, P.ORANGE[2], 1.6))
    return "".join(out)


def _trail():
    """Dotted paths from the tutorial island out to every land."""
    cx, cy = spot(0)
    out = []
    for k in range(1, 9):
        x, y = spot(k)
        mx, my = (cx + x) / 2 + (y - cy) * 0.15, (cy + y) / 2 - (x - cx) * 0.15
        out.append(path("M%s,%s Q%s,%s %s,%s" % (f(cx), f(cy), f(mx), f(my), f(x), f(y)),
                        None, "#fff4d6", 4.0, extra=' stroke-dasharray="1 9"'))
    return "".join(out)


def world_map(defs):
    sea = defs.linear([(0, "#7fd0ff"), (1, "#4ea6f0")])
    out = [rect(0, 0, W, H, sea, None)]
    # waves on the sea
    for i in range(22):
        x, y = (i * 97) % 470 + 5, (i * 181) % 840 + 8
        out.append(path("M%s,%s q5,-4 10,0 q5,-4 10,0" % (f(x), f(y)), None, "#ffffff", 1.6,
                        opacity=0.6))
    # the big island everything stands on
    out.append(path("M20,150 Q10,110 60,108 Q240,84 420,108 Q472,112 466,160 Q484,420 468,700 "
                    "Q470,752 420,758 Q240,780 60,758 Q8,752 12,700 Q-4,420 20,150 Z",
                    P.SAND[0], INK, 2.2))
    inner = ("M34,160 Q30,124 70,122 Q240,100 410,122 Q452,126 450,170 Q466,420 452,690 "
             "Q452,736 410,740 Q240,762 70,740 Q28,736 28,690 Q14,420 34,160 Z")
    out.append(path(inner, P.GRASS[1], None))
    # the eight lands, cut to the island's lawn so the beach rings them all
    lands = [_land(defs, k, 86) for k in (1, 2, 3, 8, 4, 7, 6, 5)]
    out.append(group(lands, extra=defs.clip(path(inner, "#000", None))))
    out.append(path(inner, None, INK, 1.8))
    out.append(_trail())
    # the tutorial island in the middle: a pink lawn ringed by water
    tx, ty = spot(0)
    out.append(ellipse(tx, ty + 8, 78, 70, "#8fd0ff", INK, 1.8))
    out.append(ellipse(tx, ty + 4, 64, 56, "#ffd0dc", INK, 1.8))
    out.append(ellipse(tx - 14, ty - 20, 30, 10, "#ffffff", None, opacity=0.35))
    out.append(_props())
    for x, y, r in ((120, 90, 6), (380, 80, 5), (460, 790, 6), (30, 800, 5)):
        out.append(sparkle(x, y, r))
    return W, H, "".join(out)


def cloud_strip(defs):
    """A loose band of white clouds drifting over the map (anchored by its left edge at the
    screen's middle height); light enough that the buttons show through."""
    w, h = 640.0, 260.0
    blur = defs.filter_blur(2.0)
    out = []
    for cx, cy, s in ((70, 60, 1.0), (250, 190, 1.2), (420, 80, 0.9), (570, 200, 1.0)):
        puffs = [(cx - 26 * s, cy, 18 * s), (cx, cy - 12 * s, 26 * s), (cx + 28 * s, cy, 18 * s),
                 (cx + 4 * s, cy + 8 * s, 20 * s)]
        out += [circle(x, y + 3, r, "#dbe9f6", None) for x, y, r in puffs]
        out += [circle(x, y, r * 0.94, "#ffffff", None) for x, y, r in puffs]
    return w, h, group(out, opacity=0.55, extra=blur)


def rookie_light(defs):
    """Golden rays that turn behind the tutorial island's button."""
    d = 220.0
    c = d / 2
    glow = defs.radial([(0, "#fff6b0"), (0.5, "#ffe27a", 0.6), (1, "#ffd23f", 0)])
    out = [circle(c, c, c, glow, None)]
    for k in range(12):
        a0, a1 = math.radians(k * 30 - 6), math.radians(k * 30 + 6)
        out.append(poly([(c, c), (c + c * math.cos(a0), c + c * math.sin(a0)),
                         (c + c * math.cos(a1), c + c * math.sin(a1))], "#fff3a8", None,
                        opacity=0.55))
    return d, d, "".join(out)
