"""The round map badges "md_icon1.png" to "md_icon8.png": a little landscape of each map inside
a golden rim, 44 x 44 points. The top bar shows the badge of the map being played; the world
map's panel shows it beside the map's name.
"""
import math
from svg import INK, circle, ellipse, path, rect, group, poly, f, star_path, sparkle
import palette as P

SIZE = 44.0
C = SIZE / 2
R = 17.0   # the picture inside the rim


def _sky(defs, top, bottom):
    return rect(0, 0, SIZE, SIZE, defs.linear([(0, top), (1, bottom)]), None)


def _hill(y, tones, bump=6.0):
    return path("M0,%s Q%s,%s %s,%s T%s,%s V44 H0 Z" % (
        f(y), f(C * 0.5), f(y - bump), f(C), f(y), f(SIZE), f(y - 1)), tones, None)


def _tree(x, y, leaf, trunk=P.TRUNK[1], s=1.0):
    return (rect(x - 1.2 * s, y, 2.4 * s, 6 * s, trunk, INK, 0.7) +
            circle(x, y - 3 * s, 5.5 * s, leaf[1], INK, 0.9) +
            circle(x - 1.6 * s, y - 4.4 * s, 2.4 * s, leaf[0], None))


def _flower(x, y, petal, r=1.6):
    out = [circle(x + math.cos(math.radians(a)) * r, y + math.sin(math.radians(a)) * r, 1.3,
                  petal, None) for a in range(0, 360, 72)]
    return "".join(out) + circle(x, y, 0.9, P.GOLD[2], None)


def meadow(defs):
    out = [_sky(defs, "#8fd6ff", "#d8f2ff"), circle(31, 14, 4.5, P.GOLD[1], INK, 0.9)]
    out.append(_hill(27, P.GRASS[1]))
    out.append(path("M0,34 Q16,28 30,32 T44,31 V44 H0 Z", P.GRASS[0], None))
    out += [_flower(13, 35, P.WHITE), _flower(22, 38, "#ffd94a"), _flower(31, 36, P.PINK[1])]
    return out


def boardwalk(defs):
    out = [_sky(defs, "#9bdcff", "#e2f6ff"), rect(0, 27, SIZE, 17, P.BLUE[1], None)]
    out.append(path("M6,38 q3,-1.5 6,0 M26,41 q3,-1.5 6,0", None, "#cfeaff", 1.0))
    out.append(rect(0, 24, SIZE, 8, P.WOOD[0], INK, 1.0))
    for x in range(4, 44, 7):
        out.append(path("M%s,24 v8" % f(x), None, INK, 0.7))
    for x in (9, 35):
        out.append(rect(x - 1.5, 30, 3, 10, P.WOOD[2], INK, 0.7))
    out.append(circle(14, 13, 3.2, P.WHITE, None))
    out.append(circle(18, 12, 4, P.WHITE, None))
    return out


def rain(defs):
    out = [_sky(defs, "#9fb1c9", "#d7e2ee"), _hill(33, P.GRASS[2], 3)]
    for x, y, r in ((15, 16, 5.5), (21, 12, 7), (28, 15, 5.5)):
        out.append(circle(x, y, r, "#eef3fa", None))
    out.append(rect(11, 15, 21, 6, "#eef3fa", None, rx=3))
    for x, y in ((14, 25), (20, 28), (26, 24), (31, 28), (17, 33), (28, 33)):
        out.append(path("M%s,%s l-1.2,3.2" % (f(x), f(y)), None, P.BLUE[2], 1.5))
    return out


def night(defs):
    out = [_sky(defs, P.NIGHT[2], P.NIGHT[0])]
    out.append(path("M30,8 a7,7 0 1 0 6,10 a5.5,5.5 0 1 1 -6,-10 Z", "#fff2a8", None))
    for x, y, r in ((11, 10, 1.6), (20, 7, 1.1), (15, 18, 1.0), (37, 26, 1.0)):
        out.append(path(star_path(x, y, r * 1.8, r * 0.8), "#fff6c0", None))
    out.append(_hill(32, "#35785c", 4))
    # a cat peeking over the hill: two ears and two eyes
    out.append(path("M14,33 l2,-6 l3,4 h6 l3,-4 l2,6 Z", P.CAT_ORANGE[2], INK, 0.8))
    out.append(ellipse(22, 34, 8, 4.5, P.CAT_ORANGE[1], INK, 0.8))
    out.append(circle(19, 33, 1.1, "#fff6c0", None))
    out.append(circle(25, 33, 1.1, "#fff6c0", None))
    return out


def moonlake(defs):
    out = [_sky(defs, "#1d2850", "#3b4f8f"), circle(22, 13, 6, "#fff6c0", None),
           circle(20, 11.5, 1.3, "#f0e08a", None)]
    out.append(path("M0,26 Q22,22 44,26 V44 H0 Z", "#4a9870", None))
    out.append(ellipse(22, 34, 17, 6.5, "#2f4a96", INK, 0.9))
    out.append(ellipse(22, 33.5, 4.5, 1.6, "#fff6c0", None, opacity=0.85))
    out.append(path("M17,37 h10 M19,39.5 h6", None, "#fff6c0", 0.9, opacity=0.6))
    out.append(sparkle(34, 10, 2.6, "#fffbe6", "#c9d6ff", 0.5))
    return out


def autumn(defs):
    out = [_sky(defs, "#ffd9a0", "#fff1d6"), _hill(30, "#cdb74c", 5)]
    out.append(_tree(15, 24, ("#ffc54d", "#f59a35"), s=1.3))
    out.append(_tree(31, 26, ("#ff9f5e", "#d86b2b"), s=1.0))
    for x, y, c in ((23, 35, "#d86b2b"), (8, 37, "#f59a35"), (36, 36, "#ffc54d")):
        out.append(ellipse(x, y, 2.2, 1.2, c, None,
                           extra=' transform="rotate(30 %s %s)"' % (f(x), f(y))))
    return out


def plain(defs):
    out = [_sky(defs, "#a8e2ff", "#eaf9ff")]
    out.append(path("M0,28 Q22,24 44,28 V44 H0 Z", P.GRASS[1], None))
    for k in range(5):
        x = 4 + k * 9
        out.append(path("M%s,%s l1.2,-3 l1.2,3" % (f(x), f(36 + (k % 2) * 4)), None,
                        P.GRASS[3], 0.9))
    out.append(_tree(29, 22, P.LEAF, s=1.2))
    out.append(path("M3,33 H20 M3,36.5 H20", None, P.WOOD[2], 1.2))
    for x in (5, 11.5, 18):
        out.append(rect(x - 1, 30.5, 2, 8, P.WOOD[0], INK, 0.6))
    out.append(path("M4,14 q4,-3 8,0 q3,-2 6,0", P.WHITE, None))
    return out


def snow(defs):
    out = [_sky(defs, "#bcdcff", "#eef6ff"), _hill(30, P.SNOW[0], 5)]
    out.append(poly([(14, 14), (8, 27), (20, 27)], "#4fa883", INK, 0.9))
    out.append(poly([(14, 14), (11, 20), (17, 20)], P.SNOW[0], None))
    out.append(rect(13, 27, 2, 3, P.TRUNK[1], None))
    cx, cy = 30, 17
    arms = []
    for k in range(6):
        a = math.radians(k * 60)
        ex, ey = cx + math.cos(a) * 6.5, cy + math.sin(a) * 6.5
        arms.append("M%s,%s L%s,%s" % (f(cx), f(cy), f(ex), f(ey)))
        bx, by = cx + math.cos(a) * 4, cy + math.sin(a) * 4
        for s in (-1, 1):
            b = a + s * math.radians(40)
            arms.append("M%s,%s l%s,%s" % (f(bx), f(by), f(math.cos(b) * 2.2),
                                          f(math.sin(b) * 2.2)))
    out.append(path(" ".join(arms), None, P.BLUE[2], 1.3))
    out.append(path("M0,37 Q22,33 44,37", None, P.SNOW[2], 1.2))
    return out


# Badge number to its landscape: 1 meadow, 2 boardwalk, 3 rain, 4 night, 5 moonlit lake,
# 6 autumn, 7 plain, 8 snow.
SCENES = (meadow, boardwalk, rain, night, moonlake, autumn, plain, snow)


def badge(defs, number):
    scene = SCENES[number - 1](defs)
    clip = defs.clip(circle(C, C, R, "#000", None))
    rim = defs.linear([(0, P.GOLD[0]), (0.5, P.GOLD[1]), (1, P.GOLD[2])])
    out = [circle(C, C + 1.2, R + 4, "#000", None, opacity=0.2),
           circle(C, C, R + 4, rim, INK, 1.8),
           group(scene, extra=clip),
           circle(C, C, R, None, INK, 1.3),
           path("M%s,%s A%s,%s 0 0 1 %s,%s" % (f(C - R + 2.5), f(C - 5), f(R - 3), f(R - 3),
                                               f(C + 2), f(C - R + 2.2)),
                None, "#ffffff", 1.6, opacity=0.55)]
    return SIZE, SIZE, "".join(out)
