"""Large pictures behind the board (standalone images) and the depot's tray.

bg_main: the whole screen, 480 x 854 points, centred; the board's 450 x 450 field lies at
x 15..465 and, counted from the top, y 247..697 of it.
bg_6x5: the boardwalk under the blocked bottom row of the 6 x 5 map, hung from its top edge.
bg_moonlake: the pond that fills the lake map's middle 2 x 2 cells but the depot's corner.
"""
import math
from svg import INK, circle, ellipse, path, rect, group, f, text, sparkle
from shapes import blob
import palette as P


def main_background(defs):
    w, h = 480.0, 854.0
    sky = defs.linear([(0, "#7fd0ff"), (0.3, "#bfe9ff"), (0.36, "#e9f8ff")])
    meadow = defs.linear([(0, "#a6e05a"), (1, "#6cbf3e")])
    out = [rect(0, 0, w, h, sky, None)]
    # clouds in the sky
    tones = ("#ffffff", "#ffffff", "#e3f1fb")
    for cx, cy, s in ((70, 60, 1.0), (330, 40, 0.8), (420, 130, 0.7), (190, 150, 0.6)):
        out.append(blob(defs, [(cx - 22 * s, cy, 16 * s), (cx, cy - 10 * s, 22 * s),
                               (cx + 24 * s, cy, 15 * s), (cx + 4 * s, cy + 6 * s, 16 * s)],
                        tones, outline=False, shade=(0, 2)))
    # far hills and near meadow
    out.append(path("M0,230 Q80,170 170,205 Q260,160 350,200 Q420,175 480,195 V854 H0 Z",
                    "#8fd36a", None))
    out.append(path("M0,250 Q120,205 240,235 Q360,200 480,232 V854 H0 Z", meadow, None))
    # little trees on the hills
    for x, y in ((40, 218), (96, 200), (300, 206), (452, 200)):
        out.append(rect(x - 2, y, 4, 10, P.TRUNK[1], None))
        out.append(circle(x, y - 4, 9, P.LEAF[2], None))
        out.append(circle(x - 2, y - 6, 6, P.LEAF[1], None))
    # the bed the board lies in
    out.append(rect(6, 238, 468, 470, "#000", None, rx=20, opacity=0.12))
    out.append(rect(8, 240, 464, 464, "#b98656", INK, 2.0, rx=18))
    out.append(rect(13, 245, 454, 454, "#8f6240", None, rx=14))
    # flowers along the bottom
    r = 5
    for i in range(14):
        x = 18 + i * 33 + (i % 3) * 5
        y = 740 + (i * 37) % 90
        col = ("#ffffff", "#ffd94a", "#ff9fb6")[i % 3]
        for k in range(5):
            a = math.radians(k * 72)
            out.append(circle(x + math.cos(a) * r, y + math.sin(a) * r, 3.4, col, None))
        out.append(circle(x, y, 2.6, P.GOLD[2], None))
    for i in range(20):
        x = 10 + i * 24
        y = 720 + (i * 53) % 120
        out.append(path("M%s,%s l2,-6 l2,6 l2,-4 l1.5,4" % (f(x), f(y)), None, "#4e9a30", 1.4))
    return w, h, "".join(out)


def boardwalk(defs):
    w, h = 480.0, 84.0
    out = [rect(0, 4, w, h - 4, P.WOOD[1], None)]
    for k in range(5):
        y = 10 + k * 15
        out.append(rect(0, y, w, 13.5, P.WOOD[0] if k % 2 == 0 else "#d89c5e", INK, 1.0))
        for j in range(9):
            x = ((j * 61 + k * 23) % 480)
            out.append(path("M%s,%s v13.5" % (f(x), f(y)), None, INK, 1.0))
            out.append(circle(x + 3, y + 4, 0.9, P.WOOD[2], None))
            out.append(circle(x + 3, y + 10, 0.9, P.WOOD[2], None))
    # the rail along the top edge and its shadow
    out.append(rect(0, 9, w, 5, "#000", None, opacity=0.15))
    out.append(rect(0, 0, w, 9, P.WOOD[2], INK, 1.4))
    for x in range(15, 480, 75):
        out.append(rect(x - 3, 0, 6, 9, P.WOOD[0], INK, 1.0))
    return w, h, "".join(out)


def moonlake(defs):
    """A moonlit pond filling three cells of the 2 x 2 middle block; the depot keeps its corner."""
    w = h = 170.0
    # cell squares in the picture: the block spans 10..160; top-left cell stays dry
    water_d = ("M92,12 H150 Q160,12 160,24 V150 Q160,160 148,160 H24 Q12,160 12,148 V96 "
               "Q12,86 24,86 H74 Q86,86 86,74 V24 Q86,12 98,12 Z")
    out = [path(water_d, "#c9a46a", INK, 2.0, extra=' transform="translate(0 2)"')]
    out.append(path(water_d, "#e6c98f", INK, 2.0))
    deep = defs.radial([(0, "#4b6fc2"), (0.7, "#2f4a96"), (1, "#233a7c")], 0.62, 0.62, 0.7)
    inner = ("M98,20 H146 Q152,20 152,28 V146 Q152,152 144,152 H28 Q20,152 20,146 V100 "
             "Q20,94 28,94 H78 Q94,94 94,78 V28 Q94,20 98,20 Z")
    out.append(path(inner, deep, INK, 1.6))
    clip = defs.clip(path(inner, "#000", None))
    ripples = []
    for k in range(5):
        y = 40 + k * 24
        ripples.append(path("M%s,%s q8,-3 16,0 t16,0" % (f(100 - (k % 2) * 60), f(y + 60 * (k > 1))),
                            None, "#7f9ee6", 1.3, opacity=0.7))
    # the moon's reflection
    ripples.append(ellipse(122, 118, 16, 6, "#fff6c0", None, opacity=0.55))
    ripples.append(ellipse(122, 118, 9, 3, "#fffbe6", None, opacity=0.9))
    ripples.append(path("M104,130 h36 M110,138 h24", None, "#fff6c0", 1.4, opacity=0.6))
    out.append(group(ripples, extra=clip))
    for x, y, r in ((132, 40, 4.5), (44, 128, 3.5), (140, 148, 3)):
        out.append(sparkle(x, y, r, "#fffbe6", "#c9d6ff", 0.7))
    # pebbles on the shore
    for x, y in ((96, 10), (158, 60), (10, 120), (60, 160), (160, 120), (90, 88)):
        out.append(ellipse(x, y, 4.5, 3, "#b5bccb", INK, 1.0))
    # a little pier where the depot stands
    out.append(rect(70, 60, 24, 10, P.WOOD[1], INK, 1.2))
    out.append(path("M78,60 v10 M86,60 v10", None, INK, 0.9))
    return w, h, "".join(out)


def depot(defs):
    """The depot's tray (75 x 120 like an item); the held item stands on its floor at y 96."""
    w, h = 75.0, 120.0
    out = [ellipse(37.5, 108, 33, 7, P.SHADOW, None, opacity=0.25)]
    out.append(rect(5, 78, 65, 34, P.WOOD[2], INK, 1.6, rx=9))
    out.append(rect(9, 81, 57, 24, "#f3dcb0", INK, 1.2, rx=7))
    out.append(rect(9, 81, 57, 6, "#000", None, rx=4, opacity=0.1))
    for x in (16, 26, 36, 46, 56):
        out.append(path("M%s,84 v18" % f(x + 2), None, "#e2c48f", 1.0))
    # the front lip with its sign
    out.append(rect(4, 100, 67, 13, P.WOOD[1], INK, 1.6, rx=5))
    out.append(rect(22, 101.5, 31, 10, P.CREAM[0], INK, 1.1, rx=3))
    out.append(text(37.5, 109.8, "仓库", 8.2, "#7a4a28"))
    for x in (10, 65):
        out.append(circle(x, 106.5, 1.4, P.GOLD[1], INK, 0.7))
    return w, h, "".join(out)


def digits_strip(defs):
    """main_number1.png: '0' to '9' in cells of 15 x 30 points."""
    w, h = 150.0, 30.0
    out = []
    for i in range(10):
        out.append(text(7.5 + i * 15, 24.5, str(i), 25, "#ffffff", INK, 4.2, weight="900"))
    return w, h, "".join(out)


def recipe_strip(defs):
    """main_number2.png: cells of 20 x 36 points from '1' to 's'. '1'..'9' count the items a
    merge needs, ':' stands for more than nine, ';' is the plus between items, '<' the arrow to
    the result; 's' is an empty cell under each small item picture."""
    first, last = ord("1"), ord("s")
    cw, ch = 20.0, 36.0
    n = last - first + 1
    out = []
    for i in range(n):
        c = chr(first + i)
        x = i * cw
        if "1" <= c <= "9":
            out.append(text(x + 10, 29, c, 29, P.GOLD[1], INK, 4.4, weight="900"))
        elif c == ":":
            out.append(text(x + 8.5, 27, "9", 22, P.GOLD[1], INK, 4.0, weight="900"))
            out.append(text(x + 16, 17, "+", 14, P.GOLD[1], INK, 3.4, weight="900"))
        elif c == ";":
            d = "M%s,18 h12 M%s,12 v12" % (f(x + 4), f(x + 10))
            out.append(path(d, None, INK, 7))
            out.append(path(d, None, "#ffffff", 3.4))
        elif c == "<":
            d = "M%s,18 h11 M%s,12 l6,6 l-6,6" % (f(x + 3), f(x + 9))
            out.append(path(d, None, INK, 7))
            out.append(path(d, None, "#ffffff", 3.4))
    return n * cw, ch, "".join(out)
