"""The great buildings: palace 宫殿, pyramid 金字塔, tower of light 光之塔 and holy mountain 圣山."""
from svg import INK, circle, ellipse, path, rect, poly, group, f, star_path
from shapes import CX, BASE, gold_stroke, sparkles, badge_star, window, door, blob
import palette as P


def _snow_top(defs, clip_d, below):
    waves = "M0,0 H75 V%s" % f(below)
    for k in range(8):
        x = 75 - k * 9.4
        waves += " Q%s,%s %s,%s" % (f(x - 4.7), f(below + (4 if k % 2 else -1)), f(x - 9.4),
                                    f(below))
    waves += " Z"
    return group(path(waves, P.SNOW[0], None), extra=defs.clip(path(clip_d, "#000", None)))


def _cone_roof(defs, s, x, y, w, h, fill, gold):
    d = "M%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(x - w / 2 - 2), f(y), f(x), f(y - h), f(x + w / 2 + 2), f(y), f(x), f(y + 3),
        f(x - w / 2 - 2), f(y))
    out = [path(d, fill, INK, 1.4)]
    out.append(group(poly([(x, y - h), (x + w / 2 + 3, y), (x + w / 2 + 3, y + 4), (x, y + 4)],
                          "#000", None, opacity=0.14), extra=defs.clip(path(d, "#000", None))))
    if s.snow:
        out.append(_snow_top(defs, d, y - h * 0.55))
    out.append(path(d, None, INK, 1.4))
    out.append(circle(x, y - h - 1.5, 2.2, gold, INK, 1.0))
    return "".join(out)


def _tower(defs, s, x, top, w, roof, golden):
    out = [rect(x - w / 2, top, w, BASE - 4 - top, P.CREAM[1], INK, 1.4)]
    out.append(rect(x + w / 2 - w * 0.3, top + 1, w * 0.3 - 0.7, BASE - 5 - top, "#000", None,
                    opacity=0.08))
    out.append(window(x - 2.5, top + 6, 5, 7, lit=s.night))
    out.append(_cone_roof(defs, s, x, top + 1, w, 18, roof, P.GOLD[1]))
    return "".join(out)


def palace(defs, s, golden=False):
    roof = P.BLUE[1] if not golden else P.PURPLE[1]
    out = [ellipse(CX, BASE, 35, 9, P.SHADOW, None, opacity=0.26)]
    # terrace
    out.append(rect(CX - 33, BASE - 8, 66, 10, P.STONE[1], INK, 1.4, rx=2))
    out.append(rect(CX - 33, BASE - 8, 66, 3, P.STONE[0], None))
    # side towers
    out.append(_tower(defs, s, CX - 24, BASE - 50, 13, roof, golden))
    out.append(_tower(defs, s, CX + 24, BASE - 50, 13, roof, golden))
    # main hall
    out.append(rect(CX - 18, BASE - 44, 36, 38, P.CREAM[0], INK, 1.5))
    out.append(rect(CX + 8, BASE - 43, 9.2, 36, "#000", None, opacity=0.07))
    for k in range(5):
        out.append(rect(CX - 18 + k * 7.5 - 1.5, BASE - 48, 5, 5, P.CREAM[0], INK, 1.2))
    out.append(door(CX - 6, BASE - 24, 12, 18, P.BLUE[3] if not golden else P.GOLD[3]))
    out.append(window(CX - 15, BASE - 36, 6, 9, lit=s.night))
    out.append(window(CX + 9, BASE - 36, 6, 9, lit=s.night))
    # central keep with its big roof and flag
    out.append(rect(CX - 10, BASE - 66, 20, 20, P.CREAM[0], INK, 1.4))
    out.append(window(CX - 3, BASE - 62, 6, 10, lit=s.night))
    out.append(_cone_roof(defs, s, CX, BASE - 65, 22, 26, roof, P.GOLD[1]))
    out.append(path("M%s,%s V%s" % (f(CX), f(BASE - 93), f(BASE - 104)), None, INK, 1.4))
    out.append(path("M%s,%s L%s,%s L%s,%s Z" % (f(CX + 0.5), f(BASE - 104), f(CX + 12),
                                               f(BASE - 101), f(CX + 0.5), f(BASE - 98)),
                    P.RED[1] if not golden else P.GOLD[1], INK, 1.0))
    # gold band across the hall
    out.append(rect(CX - 18, BASE - 42, 36, 3, P.GOLD[1], INK, 0.9))
    if golden:
        out.append(gold_stroke("M%s,%s H%s" % (f(CX - 32), f(BASE - 8), f(CX + 32)), 2.0))
        out.append(badge_star(CX, BASE - 30, 6.5))
        out.append(sparkles([(CX - 31, BASE - 84, 5.5), (CX + 30, BASE - 88, 5),
                             (CX - 14, BASE - 104, 3.5)]))
    return "".join(out), BASE - 106


def pyramid(defs, s, golden=False):
    out = [ellipse(CX, BASE, 36, 9, P.SHADOW, None, opacity=0.27)]
    apex = BASE - 78
    body = "M%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(CX - 36), f(BASE - 2), f(CX), f(apex), f(CX + 36), f(BASE - 2), f(CX), f(BASE + 4),
        f(CX - 36), f(BASE - 2))
    out.append(path(body, P.SAND[1], INK, 1.6))
    inner = [poly([(CX, apex), (CX + 37, BASE - 2), (CX + 37, BASE + 5), (CX + 4, BASE + 5)],
                  P.SAND[2], None)]
    for k in range(1, 7):
        y = apex + k * 11.5
        inner.append(path("M%s,%s Q%s,%s %s,%s" % (f(CX - 40), f(y + 2), f(CX), f(y + 6),
                                                  f(CX + 40), f(y + 2)),
                          None, P.SAND[3], 1.0, opacity=0.8))
    for k in range(6):
        y = apex + 6 + k * 11.5
        inner.append(path("M%s,%s V%s" % (f(CX - 14 + (k % 2) * 9), f(y + 2), f(y + 7)),
                          None, P.SAND[3], 0.9, opacity=0.6))
    if s.snow:
        inner.append(_snow_top(defs, body, apex + 20))
    out.append(group(inner, extra=defs.clip(path(body, "#000", None))))
    out.append(path(body, None, INK, 1.6))
    # golden capstone
    cap = "M%s,%s L%s,%s L%s,%s Z" % (f(CX - 9), f(apex + 13), f(CX), f(apex), f(CX + 9),
                                      f(apex + 13))
    out.append(path(cap, P.GOLD[1], INK, 1.3))
    out.append(path("M%s,%s L%s,%s L%s,%s Z" % (f(CX), f(apex + 1), f(CX + 8), f(apex + 12.5),
                                               f(CX), f(apex + 13)), P.GOLD[2], None))
    # entrance
    out.append(path("M%s,%s V%s L%s,%s L%s,%s V%s Z" % (
        f(CX - 7), f(BASE + 2), f(BASE - 13), f(CX), f(BASE - 20), f(CX + 7), f(BASE - 13),
        f(BASE + 2)), "#7a4d2a", INK, 1.3))
    out.append(path("M%s,%s L%s,%s L%s,%s" % (f(CX - 9), f(BASE - 13), f(CX), f(BASE - 22),
                                             f(CX + 9), f(BASE - 13)), None, P.SAND[0], 1.6))
    # a golden sun disc above the door
    out.append(circle(CX, BASE - 34, 4.2, P.GOLD[1], INK, 1.1))
    out.append(circle(CX - 1, BASE - 35, 1.4, P.GOLD[0], None))
    if golden:
        out.append(gold_stroke("M%s,%s L%s,%s L%s,%s" % (f(CX - 35), f(BASE - 2), f(CX),
                                                        f(apex), f(CX + 35), f(BASE - 2)), 1.8))
        out.append(badge_star(CX, BASE - 52, 6.5))
        out.append(sparkles([(CX - 26, apex + 6, 5.5), (CX + 25, apex - 2, 5),
                             (CX, apex - 10, 4)]))
        return "".join(out), apex - 15
    return "".join(out), apex - 3


def tower(defs, s, golden=False):
    """A lighthouse of white stone; the game adds its turning light at the lantern."""
    out = [ellipse(CX, BASE, 33, 8.5, P.SHADOW, None, opacity=0.27)]
    # stepped plinth
    out.append(rect(CX - 31, BASE - 9, 62, 11, P.STONE[1], INK, 1.4, rx=3))
    out.append(rect(CX - 31, BASE - 9, 62, 3.5, P.STONE[0], None, rx=2))
    out.append(rect(CX - 23, BASE - 17, 46, 9, P.STONE[0], INK, 1.4, rx=2))
    # tapering shaft with bands
    top = 26.0
    shaft = "M%s,%s L%s,%s L%s,%s L%s,%s Z" % (f(CX - 16), f(BASE - 16), f(CX - 9), f(top),
                                               f(CX + 9), f(top), f(CX + 16), f(BASE - 16))
    out.append(path(shaft, P.CREAM[0], INK, 1.5))
    inner = [poly([(CX + 3, top), (CX + 10, top), (CX + 17, BASE - 15), (CX + 6, BASE - 15)],
                  "#000", None, opacity=0.08)]
    band = P.BLUE[1] if not golden else P.GOLD[1]
    for y in (BASE - 34, BASE - 56):
        inner.append(rect(CX - 20, y, 40, 7, band, None))
    out.append(group(inner, extra=defs.clip(path(shaft, "#000", None))))
    out.append(path(shaft, None, INK, 1.5))
    out.append(door(CX - 5, BASE - 30, 10, 14, P.BLUE[3]))
    out.append(window(CX - 2.5, BASE - 50, 5, 8, lit=True))
    # gallery, lantern and dome (the lantern's centre is at y = 7.5)
    out.append(rect(CX - 13, top - 4, 26, 5, P.STONE[1], INK, 1.3, rx=1.5))
    out.append(rect(CX - 8, 4, 16, top - 8 - 1, "#fff6b0", INK, 1.3))
    out.append(circle(CX, 11.5, 5, P.GOLD[0], None))
    out.append(circle(CX, 11.5, 2.6, P.WHITE, None))
    for x in (CX - 3, CX + 3):
        out.append(path("M%s,%s V%s" % (f(x), f(5), f(top - 5)), None, INK, 0.9))
    dome = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (f(CX - 10), f(5.5), f(CX - 9), f(1.2), f(CX),
                                                   f(0.9), f(CX + 9), f(1.2), f(CX + 10), f(5.5))
    out.append(path(dome, band if not golden else P.GOLD[1], INK, 1.3))
    if s.snow:
        out.append(_snow_top(defs, dome, 0))
        out.append(path(dome, None, INK, 1.3))
    if golden:
        out.append(gold_stroke("M%s,%s L%s,%s" % (f(CX - 16), f(BASE - 16), f(CX + 16),
                                                 f(BASE - 16)), 1.8))
        out.append(badge_star(CX, BASE - 42, 6))
        out.append(sparkles([(CX - 25, 30, 5.5), (CX + 25, 24, 5), (CX - 20, 62, 3.5)]))
    return "".join(out), 0


def mountain(defs, s, golden=False):
    """The holy mountain: a peak of lilac stone with a shrine, a waterfall and clouds."""
    out = [ellipse(CX, BASE, 37, 9.5, P.SHADOW, None, opacity=0.28)]
    if golden:
        out.append(circle(CX - 3, 30, 19, None, INK, 5.2))
        out.append(circle(CX - 3, 30, 19, None, P.GOLD[2], 3.0))
        out.append(circle(CX - 3, 30, 19, None, P.GOLD[0], 1.0))
    rock = ("#b6b7e4", "#9696d0", "#7676b4", "#5a5a96")
    peak = 12.0
    body = ("M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(CX - 37), f(BASE), f(CX - 25), f(BASE - 40), f(CX - 17), f(BASE - 46), f(CX - 6),
        f(peak), f(CX + 4), f(peak + 4), f(CX + 19), f(BASE - 54), f(CX + 26), f(BASE - 44),
        f(CX + 37), f(BASE), f(CX), f(BASE + 5), f(CX - 37), f(BASE)))
    out.append(path(body, rock[1], INK, 1.6))
    inner = [poly([(CX - 6, peak), (CX + 4, peak + 4), (CX + 19, BASE - 54), (CX + 26, BASE - 44),
                   (CX + 40, BASE + 6), (CX + 2, BASE + 6), (CX - 2, BASE - 40)], rock[2], None),
             poly([(CX - 25, BASE - 40), (CX - 17, BASE - 46), (CX - 12, BASE - 30),
                   (CX - 20, BASE - 10), (CX - 38, BASE + 2)], rock[0], None, opacity=0.8)]
    # snowy summit (snow even in summer: it is holy)
    inner.append(path("M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (
        f(CX - 12), f(BASE - 72), f(CX - 6), f(peak), f(CX + 4), f(peak + 4), f(CX + 11),
        f(BASE - 76), f(CX + 6), f(BASE - 70), f(CX + 1), f(BASE - 76), f(CX - 4), f(BASE - 68),
        f(CX - 8), f(BASE - 74)), P.SNOW[0], None))
    # waterfall
    inner.append(path("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(CX + 8), f(BASE - 48), f(CX + 5), f(BASE - 24), f(CX + 7), f(BASE + 2), f(CX + 15),
        f(BASE + 2), f(CX + 12), f(BASE - 24), f(CX + 12), f(BASE - 50)), P.BLUE[0], None))
    inner.append(path("M%s,%s Q%s,%s %s,%s" % (f(CX + 10), f(BASE - 46), f(CX + 8), f(BASE - 24),
                                              f(CX + 10), f(BASE)), None, P.WHITE, 1.2))
    out.append(group(inner, extra=defs.clip(path(body, "#000", None))))
    out.append(path(body, None, INK, 1.6))
    # the shrine on a ledge
    out.append(rect(CX - 22, BASE - 34, 14, 9, P.RED[1], INK, 1.2))
    out.append(path("M%s,%s L%s,%s L%s,%s Z" % (f(CX - 25), f(BASE - 33), f(CX - 15),
                                               f(BASE - 41), f(CX - 5), f(BASE - 33)),
                    P.GOLD[1], INK, 1.2))
    out.append(rect(CX - 17, BASE - 31, 4, 6, "#6b3d2a", None))
    # clouds at its feet
    tones = (P.WHITE, "#f4f6ff", "#d5dcf5")
    out.append(blob(defs, [(CX - 26, BASE - 6, 8), (CX - 16, BASE - 4, 9), (CX - 31, BASE - 1, 6)],
                    tones, outline=True, shade=(1, 2)))
    out.append(blob(defs, [(CX + 25, BASE - 12, 7.5), (CX + 33, BASE - 8, 6), (CX + 17, BASE - 8, 6)],
                    tones, outline=True, shade=(1, 2)))
    if golden:
        out.append(badge_star(CX - 2, BASE - 56, 6.5))
        out.append(sparkles([(CX - 27, 26, 6), (CX + 24, 22, 5), (CX + 28, 52, 3.5),
                             (CX - 30, 56, 4)]))
    return "".join(out), peak - 4


def golden_palace(defs, s):
    return palace(defs, s, True)


def golden_pyramid(defs, s):
    return pyramid(defs, s, True)


def golden_tower(defs, s):
    return tower(defs, s, True)


def golden_mountain(defs, s):
    return mountain(defs, s, True)
