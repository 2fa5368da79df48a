"""Everything on the board that is not a building or a cat: graves, stones, tools, the rainbow
star, chests and the blocked cell of each season."""
from svg import INK, circle, ellipse, path, rect, group, f, star_path
from shapes import CX, BASE, blob, sparkles, badge_star
import palette as P


def grave(defs, s=None):
    """A rounded headstone with cat ears and a paw print: where a boxed-in cat rests."""
    out = [ellipse(CX, BASE, 22, 6, P.SHADOW, None, opacity=0.25)]
    out.append(ellipse(CX, BASE - 2, 20, 5, "#8a6a45", INK, 1.3))
    pts_ = [("M", CX - 14, BASE - 2), ("V", BASE - 32), ("Q", CX - 14, BASE - 45, CX - 9, BASE - 46),
            ("L", CX - 11, BASE - 55), ("L", CX - 3, BASE - 48), ("L", CX + 3, BASE - 48),
            ("L", CX + 11, BASE - 55), ("L", CX + 9, BASE - 46),
            ("Q", CX + 14, BASE - 45, CX + 14, BASE - 32), ("V", BASE - 2)]
    stone = " ".join(p[0] + ",".join(f(v) for v in p[1:]) for p in pts_) + " Z"
    out.append(path(stone, STONE_T[1], INK, 1.6))
    out.append(group([path("M%s,%s V%s H%s V%s Z" % (f(CX + 6), f(BASE), f(BASE - 56), f(CX + 16),
                                                     f(BASE)), STONE_T[2], None)],
                     extra=defs.clip(path(stone, "#000", None))))
    out.append(path(stone, None, INK, 1.6))
    # paw print
    out.append(ellipse(CX, BASE - 22, 4.6, 3.8, STONE_T[3], None))
    for dx, dy in ((-5, -28), (-1.8, -31), (1.8, -31), (5, -28)):
        out.append(circle(CX + dx, BASE + dy, 1.7, STONE_T[3], None))
    # a little flower laid in front
    out.append(path("M%s,%s q2,-6 5,-8" % (f(CX - 16), f(BASE - 2)), None, LEAF_T, 1.4))
    out.append(circle(CX - 11, BASE - 10, 2.6, P.PINK[1], INK, 0.9))
    if s is not None and s.snow:
        out.append(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % (f(CX - 13), f(BASE - 42), f(CX),
                                                            f(BASE - 50), f(CX + 13), f(BASE - 42),
                                                            f(CX), f(BASE - 44), f(CX - 13),
                                                            f(BASE - 42)), P.SNOW[0], INK, 1.0))
    return "".join(out), BASE - 56


STONE_T = ("#e4e7ee", "#c3c8d6", "#9da4b8", "#7b839b")
LEAF_T = "#55a632"


def _rock(defs, pts_, tone, snow=False):
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts_) + " Z"
    xs = [x for x, _ in pts_]
    ys = [y for _, y in pts_]
    midx = (min(xs) + max(xs)) / 2
    out = [path(d, tone[1], INK, 1.6)]
    inner = [rect(midx + (max(xs) - midx) * 0.25, min(ys) - 1, max(xs), max(ys), tone[2], None),
             ellipse(midx - (midx - min(xs)) * 0.35, min(ys) + (max(ys) - min(ys)) * 0.3,
                     (midx - min(xs)) * 0.35, (max(ys) - min(ys)) * 0.15, tone[0], None)]
    if snow:
        inner.append(ellipse(midx, min(ys) - 2, (max(xs) - min(xs)) * 0.6,
                             (max(ys) - min(ys)) * 0.3, P.SNOW[0], None))
    out.append(group(inner, extra=defs.clip(path(d, "#000", None))))
    out.append(path(d, None, INK, 1.6))
    return "".join(out)


def stone(defs, s):
    out = [ellipse(CX, BASE, 22, 6, P.SHADOW, None, opacity=0.25)]
    out.append(_rock(defs, [(CX - 19, BASE), (CX - 17, BASE - 14), (CX - 8, BASE - 26),
                            (CX + 6, BASE - 27), (CX + 17, BASE - 16), (CX + 20, BASE)],
                     STONE_T, s.snow))
    out.append(path("M%s,%s l5,4 l4,-2" % (f(CX - 4), f(BASE - 14)), None, STONE_T[3], 1.2))
    out.append(path("M%s,%s q3,-5 6,-6" % (f(CX - 22), f(BASE)), None, LEAF_T, 1.5))
    return "".join(out), BASE - 30


def big_stone(defs, s):
    out = [ellipse(CX, BASE, 33, 8, P.SHADOW, None, opacity=0.27)]
    out.append(_rock(defs, [(CX - 32, BASE), (CX - 30, BASE - 18), (CX - 20, BASE - 36),
                            (CX - 4, BASE - 48), (CX + 12, BASE - 44), (CX + 24, BASE - 30),
                            (CX + 30, BASE - 10), (CX + 28, BASE)], STONE_T, s.snow))
    out.append(_rock(defs, [(CX + 10, BASE + 1), (CX + 12, BASE - 12), (CX + 22, BASE - 18),
                            (CX + 32, BASE - 12), (CX + 34, BASE + 1)], STONE_T, s.snow))
    out.append(path("M%s,%s l7,6 l6,-3 l5,5" % (f(CX - 16), f(BASE - 26)), None, STONE_T[3], 1.3))
    out.append(path("M%s,%s q4,-6 8,-7 M%s,%s q2,-5 5,-7" % (f(CX - 34), f(BASE), f(CX - 28),
                                                            f(BASE + 1)), None, LEAF_T, 1.5))
    return "".join(out), BASE - 52


def bomb(defs, s=None):
    out = [ellipse(CX, BASE, 20, 5.5, P.SHADOW, None, opacity=0.25)]
    cy = BASE - 21
    out.append(circle(CX, cy, 19, "#4b4f6b", INK, 1.6))
    out.append(group([circle(CX + 6, cy + 6, 18, "#343852", None),
                      ellipse(CX - 7, cy - 8, 6, 4, "#8a90b8", None)],
                     extra=defs.clip(circle(CX, cy, 19, "#000", None))))
    out.append(rect(CX + 6, cy - 24, 10, 8, "#8a90b8", INK, 1.4, rx=1.5,
                    extra=' transform="rotate(30 %s %s)"' % (f(CX + 11), f(cy - 20))))
    out.append(path("M%s,%s Q%s,%s %s,%s" % (f(CX + 14), f(cy - 24), f(CX + 18), f(cy - 36),
                                            f(CX + 26), f(cy - 34)), None, "#c99a5a", 2.2))
    out.append(sparkles([(CX + 27, cy - 35, 6)]))
    out.append(circle(CX + 27, cy - 35, 2.2, "#ff7a2a", None))
    # cheeky face
    out.append(ellipse(CX - 6, cy + 1, 2.3, 3, P.WHITE, None))
    out.append(ellipse(CX + 5, cy + 1, 2.3, 3, P.WHITE, None))
    out.append(path("M%s,%s q4,3 8,0" % (f(CX - 4.5), f(cy + 8)), None, P.WHITE, 1.4))
    return "".join(out), cy - 42


def lifter(defs, s=None):
    """A claw on a rope under a little balloon: it lifts an item back into hand."""
    out = [ellipse(CX, BASE, 14, 4, P.SHADOW, None, opacity=0.2)]
    # balloon
    out.append(ellipse(CX, BASE - 74, 15, 17, P.PINK[1], INK, 1.6))
    out.append(group([ellipse(CX + 6, BASE - 70, 14, 17, P.PINK[2], None, opacity=0.6),
                      ellipse(CX - 6, BASE - 81, 4, 6, P.PINK[0], None)],
                     extra=defs.clip(ellipse(CX, BASE - 74, 15, 17, "#000", None))))
    out.append(path("M%s,%s l-2.5,4 h5 Z" % (f(CX), f(BASE - 57)), P.PINK[2], INK, 1.0))
    out.append(path("M%s,%s V%s" % (f(CX), f(BASE - 53), f(BASE - 36)), None, INK, 1.3))
    # claw body
    out.append(rect(CX - 9, BASE - 37, 18, 9, P.GOLD[1], INK, 1.4, rx=3))
    out.append(circle(CX, BASE - 32.5, 2.2, P.GOLD[3], None))
    for side in (-1, 1):
        out.append(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % (
            f(CX + side * 6), f(BASE - 29), f(CX + side * 16), f(BASE - 20), f(CX + side * 11),
            f(BASE - 8), f(CX + side * 8), f(BASE - 11), f(CX + side * 5), f(BASE - 11)),
            None, INK, 5.2))
        out.append(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % (
            f(CX + side * 6), f(BASE - 29), f(CX + side * 16), f(BASE - 20), f(CX + side * 11),
            f(BASE - 8), f(CX + side * 8), f(BASE - 11), f(CX + side * 5), f(BASE - 11)),
            None, STONE_T[0], 2.6))
    out.append(path("M%s,%s l3,-3 M%s,%s l3,3" % (f(CX + 12), f(BASE - 80), f(CX + 12),
                                                 f(BASE - 70)), None, P.WHITE, 1.4))
    return "".join(out), BASE - 93


def rainbow_star(defs, s=None):
    out = [ellipse(CX, BASE, 18, 5, P.SHADOW, None, opacity=0.2)]
    cy = BASE - 30
    d = star_path(CX, cy, 25, 12, 5)
    out.append(path(d, "#fff", INK, 1.7))
    bands = ["#ff6b6b", "#ffa94d", "#ffe066", "#69db7c", "#4dabf7", "#9775fa"]
    inner = [rect(CX - 30, cy - 30 + k * 10, 60, 10.5, c, None) for k, c in enumerate(bands)]
    inner.append(path(star_path(CX - 2, cy - 3, 16, 7, 5), P.WHITE, None, opacity=0.35))
    out.append(group(inner, extra=defs.clip(path(d, "#000", None))))
    out.append(path(d, None, INK, 1.7))
    out.append(ellipse(CX - 5, cy + 1, 2, 2.8, INK, None))
    out.append(ellipse(CX + 5, cy + 1, 2, 2.8, INK, None))
    out.append(circle(CX - 4.4, cy - 0.2, 0.8, P.WHITE, None))
    out.append(circle(CX + 5.6, cy - 0.2, 0.8, P.WHITE, None))
    out.append(path("M%s,%s q3,3 6,0" % (f(CX - 3), f(cy + 6)), None, INK, 1.3))
    out.append(sparkles([(CX - 26, cy - 20, 5), (CX + 26, cy - 24, 4.5), (CX + 24, cy + 14, 3.5)]))
    return "".join(out), cy - 30


def chest(defs, s=None, big=False):
    w = 26 if not big else 31
    body_top = BASE - (22 if not big else 26)
    wood = P.WOOD if not big else ("#d27cf0", "#a95ad0", "#7d3ea8")
    metal = P.GOLD[1] if not big else P.GOLD[1]
    out = [ellipse(CX, BASE, w + 4, 6.5, P.SHADOW, None, opacity=0.26)]
    out.append(rect(CX - w, body_top, w * 2, BASE - body_top, wood[1], INK, 1.6, rx=2))
    out.append(rect(CX + w * 0.45, body_top + 1, w * 0.5, BASE - body_top - 2, wood[2], None))
    lid_h = 16 if not big else 19
    lid = "M%s,%s V%s Q%s,%s %s,%s V%s Z" % (f(CX - w - 1), f(body_top + 2), f(body_top - 4),
                                             f(CX), f(body_top - lid_h - 8), f(CX + w + 1),
                                             f(body_top - 4), f(body_top + 2))
    out.append(path(lid, wood[0], INK, 1.6))
    out.append(group([path("M%s,%s V%s H%s V%s Z" % (f(CX + w * 0.45), f(body_top + 4),
                                                     f(body_top - 30), f(CX + w + 3),
                                                     f(body_top + 4)), wood[1], None)],
                     extra=defs.clip(path(lid, "#000", None))))
    out.append(path(lid, None, INK, 1.6))
    for x in (CX - w * 0.62, CX + w * 0.62):
        out.append(rect(x - 3, body_top - lid_h + 1, 6, BASE - body_top + lid_h - 1, metal,
                        INK, 1.2))
    out.append(rect(CX - 5.5, body_top - 5, 11, 12, metal, INK, 1.3, rx=2))
    out.append(circle(CX, body_top, 1.8, INK, None))
    out.append(path("M%s,%s v3" % (f(CX), f(body_top + 1)), None, INK, 1.4))
    if big:
        out.append(badge_star(CX, body_top - lid_h + 2, 5.5))
        out.append(sparkles([(CX - w - 2, body_top - 18, 5), (CX + w + 1, body_top - 22, 4.5),
                             (CX + 6, body_top - 36, 3.5)]))
    else:
        out.append(sparkles([(CX + w - 2, body_top - 14, 4)]))
    for k in range(3):
        out.append(circle(CX - 10 + k * 10, BASE - 4, 1.3, P.GOLD[0], None))
    return "".join(out), body_top - lid_h - 14


def big_chest(defs, s=None):
    return chest(defs, s, True)


def blocked(defs, s):
    """The blocked cell: a hedge of the season's foliage, with rocks, that nothing passes."""
    out = []
    if s.key == "b":
        # on the moonlit lake: reeds and lily pads in the water
        out.append(ellipse(CX, BASE - 2, 30, 9, "#2d4f8f", None, opacity=0.35))
        for x, y, r in ((CX - 15, BASE - 6, 9), (CX + 13, BASE - 2, 10), (CX + 2, BASE - 16, 7)):
            out.append(ellipse(x, y, r, r * 0.55, "#5bb67e", INK, 1.3))
            out.append(path("M%s,%s L%s,%s L%s,%s Z" % (f(x), f(y), f(x + r * 0.9), f(y - r * 0.35),
                                                       f(x + r * 0.95), f(y + r * 0.05)),
                            "#2d4f8f", None))
            out.append(ellipse(x - r * 0.3, y - r * 0.15, r * 0.35, r * 0.15, "#86d39a", None))
        for dx, h in ((-24, 34), (-20, 44), (-15, 38), (20, 40), (25, 30)):
            out.append(path("M%s,%s q%s,%s %s,%s" % (f(CX + dx), f(BASE), f(dx * 0.05), f(-h / 2),
                                                    f(dx * 0.12), f(-h)), None, "#3f9268", 2.2))
            out.append(ellipse(CX + dx + dx * 0.12, BASE - h + 5, 2.2, 5.5, "#9a6a3a", INK, 1.0))
        out.append(circle(CX + 14, BASE - 7, 3.2, "#ffd0e8", INK, 1.0))
        out.append(circle(CX + 14, BASE - 7, 1.4, P.GOLD[1], None))
        return "".join(out), BASE - 50
    if s.key == "c":
        # autumn: hay bales and a pumpkin
        out.append(ellipse(CX, BASE, 33, 8, P.SHADOW, None, opacity=0.25))
        for x, y, w, h in ((CX - 30, BASE - 22, 34, 22), (CX - 4, BASE - 26, 34, 26),
                           (CX - 18, BASE - 44, 32, 20)):
            out.append(rect(x, y, w, h, P.THATCH[1], INK, 1.5, rx=4))
            out.append(rect(x + w - 8, y + 1, 7, h - 2, P.THATCH[2], None, rx=2))
            for k in range(1, 4):
                out.append(path("M%s,%s h%s" % (f(x + 3), f(y + k * h / 4), f(w - 12)), None,
                                P.THATCH[2], 0.9))
            out.append(path("M%s,%s v%s" % (f(x + w * 0.4), f(y), f(h)), None, "#a0522d", 1.6))
        out.append(ellipse(CX + 22, BASE - 8, 10, 8, P.ORANGE[1], INK, 1.4))
        out.append(path("M%s,%s v%s M%s,%s v%s" % (f(CX + 18), f(BASE - 15), f(14), f(CX + 26),
                                                  f(BASE - 15), f(14)), None, P.ORANGE[2], 1.2))
        out.append(path("M%s,%s q1,-5 4,-6" % (f(CX + 22), f(BASE - 15)), None, "#5a7a2a", 2.2))
        return "".join(out), BASE - 48
    # meadow and snow: a clipped hedge with rocks in front
    out.append(ellipse(CX, BASE, 35, 8.5, P.SHADOW, None, opacity=0.26))
    circles = [(CX - 22, BASE - 22, 14), (CX, BASE - 28, 17), (CX + 22, BASE - 22, 14),
               (CX - 12, BASE - 40, 12), (CX + 12, BASE - 40, 12), (CX - 25, BASE - 10, 9.5),
               (CX + 25, BASE - 10, 9.5), (CX, BASE - 12, 14)]
    out.append(blob(defs, circles, s.leaf, snow=s.snow))
    out.append(_rock(defs, [(CX - 30, BASE + 1), (CX - 28, BASE - 8), (CX - 19, BASE - 13),
                            (CX - 10, BASE - 8), (CX - 9, BASE + 1)], STONE_T, s.snow))
    out.append(_rock(defs, [(CX + 4, BASE + 2), (CX + 6, BASE - 6), (CX + 14, BASE - 10),
                            (CX + 23, BASE - 5), (CX + 24, BASE + 2)], STONE_T, s.snow))
    if not s.snow:
        for x, y in ((CX - 14, BASE - 34), (CX + 10, BASE - 44), (CX + 20, BASE - 22)):
            out.append(circle(x, y, 2.6, s.flower[1], INK, 0.8))
    return "".join(out), BASE - 54


