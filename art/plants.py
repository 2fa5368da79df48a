"""The first links of the chain: grass 小草, bush 灌木 and tree 大树, with their golden variants."""
from svg import INK, circle, ellipse, path, group, f
from shapes import CX, BASE, blob, gold_stroke, sparkles, badge_star
import palette as P


def _blade(x, base, h, lean, w, fill):
    tip_x = x + lean
    d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f(x - w), f(base), f(x - w * 0.6 + lean * 0.3), f(base - h * 0.6), f(tip_x), f(base - h),
        f(x + w * 0.7 + lean * 0.5), f(base - h * 0.5), f(x + w), f(base))
    return path(d, fill, INK, 1.3)


def _flower(x, y, r, petal, heart=None):
    heart = heart or P.GOLD[2]
    out = [circle(x + r * dx, y + r * dy, r * 0.62, petal, INK, 0.9)
           for dx, dy in ((0, -1), (0.95, -0.3), (0.6, 0.8), (-0.6, 0.8), (-0.95, -0.3))]
    out.append(circle(x, y, r * 0.55, heart, INK, 0.8))
    return "".join(out)


def grass(defs, s):
    g = s.grass if not s.snow else P.GRASS
    out = [ellipse(CX, BASE, 19, 5.5, P.SHADOW, None, opacity=0.22)]
    blades = [(-11, 20, -6, 4.2, g[2]), (11, 21, 7, 4.2, g[2]), (-5, 31, -3, 4.8, g[1]),
              (6, 29, 4, 4.8, g[1]), (0, 36, 1, 5.2, g[0]), (-15, 13, -6, 3.6, g[1]),
              (15, 14, 6, 3.6, g[1])]
    for dx, h, lean, w, col in blades:
        out.append(_blade(CX + dx, BASE + 1, h, lean, w, col))
    # light vein on the biggest blades
    out.append(path("M%s,%s Q%s,%s %s,%s" % (f(CX), f(BASE - 2), f(CX - 1), f(BASE - 20),
                                            f(CX + 1), f(BASE - 32)), None, g[0], 1.1))
    out.append(_flower(CX - 10, BASE - 24, 3.6, s.flower[0]))
    out.append(_flower(CX + 12, BASE - 20, 3.0, s.flower[1], "#ff8a3d"))
    if s.snow:
        out.append(ellipse(CX, BASE - 34, 4, 2, P.SNOW[0], INK, 0.9))
    return "".join(out), BASE - 40


def _bush_circles():
    return [(CX - 14, BASE - 14, 12.5), (CX + 14, BASE - 14, 12.5), (CX, BASE - 26, 15),
            (CX - 5, BASE - 12, 13), (CX + 7, BASE - 11, 12)]


def bush(defs, s):
    out = [ellipse(CX, BASE, 28, 7, P.SHADOW, None, opacity=0.24)]
    out.append(blob(defs, _bush_circles(), s.leaf, snow=s.snow))
    for x, y in ((CX - 15, BASE - 17), (CX + 2, BASE - 32), (CX + 15, BASE - 13)):
        out.append(_flower(x, y, 2.8, s.flower[0], s.flower[1]))
    return "".join(out), BASE - 44


def golden_bush(defs, s):
    out = [ellipse(CX, BASE, 29, 7, P.SHADOW, None, opacity=0.24)]
    out.append(blob(defs, _bush_circles(), s.leaf, snow=s.snow))
    # golden ribbon around the bush and golden berries
    out.append(gold_stroke("M%s,%s Q%s,%s %s,%s" % (f(CX - 25), f(BASE - 16), f(CX),
                                                   f(BASE - 4), f(CX + 25), f(BASE - 16))))
    for x, y in ((CX - 13, BASE - 24), (CX + 3, BASE - 33), (CX + 14, BASE - 22),
                 (CX - 3, BASE - 19), (CX + 8, BASE - 27)):
        out.append(circle(x, y, 3.0, P.GOLD[1], INK, 1.0))
        out.append(circle(x - 0.9, y - 1, 1.0, P.GOLD[0], None))
    out.append(badge_star(CX, BASE - 8, 5.5))
    out.append(sparkles([(CX - 27, BASE - 38, 5), (CX + 26, BASE - 42, 4), (CX + 4, BASE - 50, 3.5)]))
    return "".join(out), BASE - 54


def _trunk(x, top, base, w):
    d = "M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % (
        f(x - w * 0.5), f(base), f(x - w * 0.35), f(base - 10), f(x - w * 0.3), f(top + 6),
        f(x - w * 0.25), f(top), f(x + w * 0.25), f(top), f(x + w * 0.3), f(top + 6),
        f(x + w * 0.35), f(base - 10), f(x + w * 0.5), f(base))
    return (path(d, P.TRUNK[1], INK, 1.5) +
            path("M%s,%s L%s,%s" % (f(x + w * 0.12), f(base - 3), f(x + w * 0.1), f(top + 4)),
                 None, P.TRUNK[2], 1.4))


def _tree_circles():
    return [(CX - 17, BASE - 40, 14), (CX + 17, BASE - 40, 14), (CX - 9, BASE - 58, 15),
            (CX + 10, BASE - 60, 15), (CX, BASE - 44, 16), (CX, BASE - 72, 11)]


def tree(defs, s):
    out = [ellipse(CX, BASE, 26, 7, P.SHADOW, None, opacity=0.25)]
    out.append(_trunk(CX, BASE - 34, BASE + 1, 12))
    out.append(blob(defs, _tree_circles(), s.leaf, snow=s.snow))
    if not s.snow:
        for x, y in ((CX - 16, BASE - 44), (CX + 12, BASE - 52), (CX - 2, BASE - 66),
                     (CX + 18, BASE - 38)):
            out.append(circle(x, y, 2.8, P.RED[1], INK, 0.9))
            out.append(circle(x - 0.8, y - 0.9, 0.9, P.RED[0], None))
    return "".join(out), BASE - 86


def golden_tree(defs, s):
    out = [ellipse(CX, BASE, 28, 7.5, P.SHADOW, None, opacity=0.25)]
    out.append(_trunk(CX, BASE - 34, BASE + 1, 13))
    out.append(blob(defs, _tree_circles(), s.leaf, snow=s.snow))
    # golden fruit and a golden garland: the golden tree of the village
    out.append(gold_stroke("M%s,%s Q%s,%s %s,%s" % (f(CX - 28), f(BASE - 48), f(CX),
                                                   f(BASE - 32), f(CX + 28), f(BASE - 48)), 2.2))
    for x, y in ((CX - 16, BASE - 56), (CX + 13, BASE - 62), (CX - 3, BASE - 72),
                 (CX + 19, BASE - 45), (CX - 20, BASE - 40), (CX + 3, BASE - 50)):
        out.append(circle(x, y, 3.6, P.GOLD[1], INK, 1.0))
        out.append(circle(x - 1, y - 1.2, 1.2, P.GOLD[0], None))
    out.append(badge_star(CX, BASE - 14, 6))
    out.append(sparkles([(CX - 30, BASE - 72, 5.5), (CX + 29, BASE - 78, 4.5),
                         (CX + 2, BASE - 94, 4)]))
    return "".join(out), BASE - 98
