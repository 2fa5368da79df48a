"""Homes of the chain: thatched hut 茅屋, tent 帐篷 and yurt 毡房, with their golden variants."""
from svg import INK, circle, ellipse, path, rect, poly, f
from shapes import CX, BASE, gold_stroke, sparkles, badge_star, window, door
import palette as P


def _snow_on(d, defs, below):
    """Snow lying on the top of a roof d (a closed path) down to about y = below."""
    from svg import group
    waves = "M0,0 H75 V%s" % f(below)
    for k in range(8):
        x = 75 - k * 9.4
        waves += " Q%s,%s %s,%s" % (f(x - 4.7), f(below + (4 if k % 2 else -1)), f(x - 9.4),
                                    f(below))
    waves += " Z"
    return (group(path(waves, P.SNOW[0], None), extra=defs.clip(path(d, "#000", None))) +
            group(path(waves, None, P.SNOW[2], 1.0), extra=defs.clip(path(d, "#000", None))))


def hut(defs, s, golden=False):
    out = [ellipse(CX, BASE, 27, 7, P.SHADOW, None, opacity=0.25)]
    # walls: front and shaded side
    out.append(path("M%s,%s V%s H%s V%s Z" % (f(CX - 18), f(BASE), f(BASE - 24), f(CX + 12),
                                             f(BASE)), P.CREAM[1], INK, 1.5))
    out.append(path("M%s,%s V%s L%s,%s V%s Z" % (f(CX + 12), f(BASE), f(BASE - 24), f(CX + 21),
                                                f(BASE - 28), f(BASE - 3)), P.CREAM[2], INK, 1.5))
    out.append(door(CX - 9, BASE - 17, 9, 17))
    out.append(window(CX + 1, BASE - 19, 7, 8, lit=s.night))
    # thatched roof, rounded like a haystack
    roof = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(CX - 24), f(BASE - 21), f(CX - 14), f(BASE - 50), f(CX + 2), f(BASE - 52),
        f(CX + 18), f(BASE - 50), f(CX + 26), f(BASE - 26), f(CX + 17), f(BASE - 22),
        f(CX - 4), f(BASE - 17), f(CX - 24), f(BASE - 21))
    out.append(path(roof, P.THATCH[1], INK, 1.6))
    for k in range(5):
        x = CX - 16 + k * 8
        out.append(path("M%s,%s Q%s,%s %s,%s" % (f(x), f(BASE - 44 + abs(k - 2) * 3), f(x - 2),
                                                f(BASE - 32), f(x - 1), f(BASE - 21)),
                        None, P.THATCH[2], 1.2))
    out.append(path("M%s,%s Q%s,%s %s,%s" % (f(CX - 12), f(BASE - 45), f(CX + 2), f(BASE - 51),
                                            f(CX + 14), f(BASE - 45)), None, P.THATCH[0], 2.0))
    if s.snow:
        out.append(_snow_on(roof, defs, BASE - 42))
    # chimney smoke puff
    out.append(rect(CX + 9, BASE - 56, 6, 9, P.STONE[2], INK, 1.3))
    if golden:
        out.append(gold_stroke("M%s,%s Q%s,%s %s,%s" % (f(CX - 23), f(BASE - 22), f(CX - 4),
                                                       f(BASE - 16), f(CX + 25), f(BASE - 26))))
        out.append(badge_star(CX + 2, BASE - 40, 6))
        out.append(sparkles([(CX - 27, BASE - 50, 5), (CX + 27, BASE - 55, 4.5),
                             (CX - 4, BASE - 64, 3.5)]))
        return "".join(out), BASE - 68
    return "".join(out), BASE - 58


def tent(defs, s, golden=False):
    out = [ellipse(CX, BASE, 31, 8, P.SHADOW, None, opacity=0.25)]
    top = BASE - 62
    body = "M%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(CX - 28), f(BASE - 2), f(CX), f(top), f(CX + 28), f(BASE - 2), f(CX), f(BASE + 3),
        f(CX - 28), f(BASE - 2))
    out.append(path(body, P.CREAM[0], INK, 1.6))
    # red stripes fanning from the top
    from svg import group
    stripes = []
    for k in (-3, -1, 1, 3):
        x0 = CX + k * 7
        stripes.append(poly([(CX, top), (x0 - 3.5, BASE + 4), (x0 + 3.5, BASE + 4)],
                            P.RED[1] if not golden else P.BLUE[1], None))
    stripes.append(poly([(CX, top), (CX + 28, BASE - 2), (CX + 28, BASE + 4), (CX + 12, BASE + 4)],
                        "#000", None, opacity=0.12))
    out.append(group(stripes, extra=defs.clip(path(body, "#000", None))))
    out.append(path(body, None, INK, 1.6))
    # scalloped valance
    for k in range(7):
        x = CX - 21 + k * 7
        y = BASE - 33 + abs(k - 3) * -0.0 + abs(k - 3) * 4.2
        out.append(path("M%s,%s a3.5,3.5 0 0 0 7,0 Z" % (f(x - 3.5), f(y)),
                        P.GOLD[1] if golden else P.RED[1], INK, 1.0))
    # the entrance flaps
    out.append(path("M%s,%s L%s,%s Q%s,%s %s,%s Z" % (f(CX), f(BASE - 28), f(CX - 8), f(BASE + 1),
                                                     f(CX), f(BASE + 3), f(CX + 8), f(BASE + 1)),
                    "#6b3d2a", INK, 1.3))
    out.append(path("M%s,%s L%s,%s L%s,%s Z" % (f(CX), f(BASE - 28), f(CX - 8), f(BASE + 1),
                                               f(CX - 11), f(BASE)), P.CREAM[1], INK, 1.1))
    if s.snow:
        out.append(_snow_on(body, defs, top + 16))
    # pole and pennant
    out.append(path("M%s,%s V%s" % (f(CX), f(top + 1), f(top - 14)), None, INK, 1.6))
    flag = P.GOLD[1] if golden else P.BLUE[1]
    out.append(path("M%s,%s L%s,%s L%s,%s Z" % (f(CX + 0.5), f(top - 14), f(CX + 13),
                                               f(top - 10.5), f(CX + 0.5), f(top - 7)), flag, INK, 1.1))
    if golden:
        out.append(gold_stroke("M%s,%s Q%s,%s %s,%s" % (f(CX - 27), f(BASE - 3), f(CX),
                                                       f(BASE + 5), f(CX + 27), f(BASE - 3))))
        out.append(badge_star(CX, top + 14, 6))
        out.append(sparkles([(CX - 27, top + 6, 5), (CX + 24, top - 2, 4.5), (CX - 12, top - 10, 3.5)]))
        return "".join(out), top - 16
    return "".join(out), top - 16


def yurt(defs, s, golden=False):
    out = [ellipse(CX, BASE, 33, 8.5, P.SHADOW, None, opacity=0.26)]
    wall_top = BASE - 30
    # round felt wall
    wall = "M%s,%s V%s Q%s,%s %s,%s V%s Q%s,%s %s,%s Z" % (
        f(CX - 30), f(BASE - 4), f(wall_top), f(CX), f(wall_top + 7), f(CX + 30), f(wall_top),
        f(BASE - 4), f(CX), f(BASE + 4), f(CX - 30), f(BASE - 4))
    out.append(path(wall, P.CREAM[0], INK, 1.6))
    from svg import group
    band = P.GOLD[1] if golden else P.BLUE[2]
    out.append(group([
        path("M%s,%s Q%s,%s %s,%s" % (f(CX - 31), f(BASE - 13), f(CX), f(BASE - 5), f(CX + 31),
                                     f(BASE - 13)), None, band, 4.5),
        path("M%s,%s Q%s,%s %s,%s" % (f(CX - 31), f(BASE - 13), f(CX), f(BASE - 5), f(CX + 31),
                                     f(BASE - 13)), None, P.WHITE, 1.0, extra=' stroke-dasharray="2 3"'),
        path("M%s,%s V%s H%s V%s Z" % (f(CX + 14), f(BASE + 6), f(wall_top - 2), f(CX + 32),
                                       f(BASE + 6)), "#000", None, opacity=0.1)],
        extra=defs.clip(path(wall, "#000", None))))
    out.append(path(wall, None, INK, 1.6))
    # domed roof
    roof = "M%s,%s Q%s,%s %s,%s L%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f(CX - 34), f(wall_top + 2), f(CX - 22), f(wall_top - 20), f(CX - 7), f(BASE - 62),
        f(CX - 5), f(BASE - 64), f(CX + 7), f(BASE - 62), f(CX + 22), f(wall_top - 20),
        f(CX + 34), f(wall_top + 2), f(CX), f(wall_top + 10), f(CX - 34), f(wall_top + 2))
    out.append(path(roof, P.RED[1] if not golden else P.RED[1], INK, 1.6))
    out.append(group([
        path("M%s,%s Q%s,%s %s,%s" % (f(CX - 30), f(wall_top - 4), f(CX), f(wall_top + 4),
                                     f(CX + 30), f(wall_top - 4)), None, P.GOLD[1], 2.2),
        path("M%s,%s Q%s,%s %s,%s" % (f(CX + 4), f(BASE - 62), f(CX + 20), f(wall_top - 14),
                                     f(CX + 36), f(wall_top + 4)), None, "#000", 10,
             opacity=0.12)],
        extra=defs.clip(path(roof, "#000", None))))
    for k in (-2, -1, 0, 1, 2):
        out.append(path("M%s,%s Q%s,%s %s,%s" % (f(CX + k * 2.5), f(BASE - 61), f(CX + k * 9),
                                                f(wall_top - 10), f(CX + k * 14), f(wall_top + 6 - abs(k) * 1.5)),
                        None, P.RED[2], 1.0))
    if s.snow:
        out.append(_snow_on(roof, defs, BASE - 52))
    out.append(path(roof, None, INK, 1.6))
    # crown ring and door
    out.append(ellipse(CX, BASE - 63, 7, 2.8, P.WOOD[1], INK, 1.3))
    out.append(door(CX - 6, BASE - 20, 12, 22, P.BLUE[2] if not golden else P.GOLD[2]))
    out.append(path("M%s,%s h%s" % (f(CX - 8), f(BASE - 19), f(16)), None, P.WOOD[2], 2.2))
    # banner pole
    out.append(path("M%s,%s V%s" % (f(CX + 24), f(BASE - 2), f(BASE - 52)), None, INK, 1.5))
    out.append(path("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(CX + 24), f(BASE - 52), f(CX + 29), f(BASE - 50), f(CX + 35), f(BASE - 52),
        f(CX + 32), f(BASE - 45), f(CX + 28), f(BASE - 44), f(CX + 24), f(BASE - 46)),
        P.GOLD[1] if golden else P.TEAL[1], INK, 1.1))
    if golden:
        out.append(gold_stroke("M%s,%s Q%s,%s %s,%s" % (f(CX - 33), f(wall_top + 2), f(CX),
                                                       f(wall_top + 11), f(CX + 33), f(wall_top + 2))))
        out.append(badge_star(CX, BASE - 48, 6.5))
        out.append(sparkles([(CX - 30, BASE - 60, 5.5), (CX + 20, BASE - 74, 4.5),
                             (CX - 10, BASE - 78, 3.5)]))
        return "".join(out), BASE - 82
    return "".join(out), BASE - 68


def golden_hut(defs, s):
    return hut(defs, s, True)


def golden_tent(defs, s):
    return tent(defs, s, True)


def golden_yurt(defs, s):
    return yurt(defs, s, True)
