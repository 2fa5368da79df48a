"""The lake goddess: a white cat in a flowing blue robe rising from the water with a lotus
crown, her changing looks, the bubbles the lake answers with, the speech frame and the three
grass answers.

The dialog stands her picture and her look 16 x 1.5 points apart (the look to the right, 3
points lower), so the look pictures are the size of her face and centred on it: her face's
centre is FACE_DX, FACE_DY from the middle of her picture.
"""
from svg import INK, circle, ellipse, path, rect, f, sparkle, group, text
from widgets import caption, GREEN, ORANGE, BLUE
import cats
import plants
import palette as P

W, H = 260.0, 330.0
FACE_DX, FACE_DY = 24.0, 3.0     # svg points: right and down of the picture's middle
HX, HY = W / 2 + FACE_DX, H / 2 + FACE_DY
HEAD_RX, HEAD_RY = 58.0, 48.0
LOOK_W, LOOK_H = 120.0, 96.0
COAT = P.CAT_WHITE


def _face_features(defs, eyes, mouth, blush=True):
    """Eyes, nose, mouth and whiskers round (0, 0) at the head's scale."""
    s = 2.4
    body = [cats._eyes(0, -3, eyes)]
    if blush:
        body.append(ellipse(-14, 5, 3.6, 2.2, P.PINK[1], None, opacity=0.8))
        body.append(ellipse(14, 5, 3.6, 2.2, P.PINK[1], None, opacity=0.8))
    body.append(cats._mouth(0, 5.5, mouth))
    body.append(cats._whiskers(0, 4))
    return group(body, transform="scale(%s)" % f(s))


def goddess(defs):
    """godness1.png."""
    w, h = W, H
    robe = defs.linear([(0, "#bfe6ff"), (0.6, P.BLUE[1]), (1, P.BLUE[2])])
    halo = defs.radial([(0, "#ffffff", 0.9), (0.6, "#fff4b0", 0.6), (1, "#fff4b0", 0.0)])
    water = defs.linear([(0, "#9fe0ff"), (1, "#3f9fe0")])
    out = [circle(HX, HY - 10, 118, halo, None)]
    # hair flowing down behind her, and the robe
    out.append(path("M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % (
        f(HX - 54), f(HY - 10), f(HX - 88), f(HY + 60), f(HX - 70), f(HY + 110),
        f(HX - 96), f(h - 40), f(HX + 96), f(h - 40), f(HX + 70), f(HY + 110),
        f(HX + 88), f(HY + 60), f(HX + 54), f(HY - 10)), "#e8f4ff", INK, 1.8))
    out.append(path("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(HX - 40), f(HY + 40), f(HX - 70), f(HY + 90), f(HX - 78), f(h - 40),
        f(HX + 78), f(h - 40), f(HX + 70), f(HY + 90), f(HX + 40), f(HY + 40)),
        robe, INK, 1.8))
    out.append(path("M%s,%s Q%s,%s %s,%s" % (f(HX - 34), f(HY + 50), f(HX), f(HY + 78),
                                            f(HX + 34), f(HY + 50)), None, P.GOLD[1], 4.0))
    out.append(circle(HX, HY + 70, 7, P.TEAL[1], INK, 1.3))
    # arms open in welcome
    for side in (-1, 1):
        out.append(path("M%s,%s Q%s,%s %s,%s" % (f(HX + side * 44), f(HY + 58),
                                                f(HX + side * 80), f(HY + 80),
                                                f(HX + side * 96), f(HY + 52)), None, INK, 15))
        out.append(path("M%s,%s Q%s,%s %s,%s" % (f(HX + side * 44), f(HY + 58),
                                                f(HX + side * 80), f(HY + 80),
                                                f(HX + side * 96), f(HY + 52)), None,
                        "#bfe6ff", 11))
        out.append(circle(HX + side * 97, HY + 50, 9, COAT[0], INK, 1.5))
    # the water she rises from
    out.append(path("M0,%s Q%s,%s %s,%s T%s,%s T%s,%s V%s H0 Z" % (
        f(h - 52), f(w / 6), f(h - 64), f(w / 3), f(h - 52), f(w * 2 / 3), f(h - 52), f(w),
        f(h - 52), f(h)), water, INK, 1.8))
    for x in (40, 130, 210):
        out.append(path("M%s,%s q10,-6 20,0" % (f(x), f(h - 30)), None, "#ffffff", 2.0,
                        opacity=0.8))
    # head: ears, a round white face, the neutral look
    out.append(cats._ear(HX - 40, HY - 30, -1, COAT, False).replace(
        '<path d="', '<path transform="translate(%s %s) scale(2.4) translate(%s %s)" d="' % (
            f(HX - 40), f(HY - 30), f(-(HX - 40)), f(-(HY - 30))), 2))
    out.append(cats._ear(HX + 40, HY - 30, 1, COAT, False).replace(
        '<path d="', '<path transform="translate(%s %s) scale(2.4) translate(%s %s)" d="' % (
            f(HX + 40), f(HY - 30), f(-(HX + 40)), f(-(HY - 30))), 2))
    out.append(ellipse(HX, HY, HEAD_RX, HEAD_RY, COAT[0], INK, 2.0))
    out.append(ellipse(HX + 14, HY + 14, HEAD_RX * 0.8, HEAD_RY * 0.7, COAT[2], None,
                       opacity=0.25))
    out.append(group(_face_features(defs, "open", "smile"),
                     transform="translate(%s %s)" % (f(HX), f(HY))))
    # the lotus crown
    for k, (dx, r) in enumerate(((-26, 12), (26, 12), (-12, 15), (12, 15), (0, 18))):
        out.append(ellipse(HX + dx, HY - HEAD_RY - 4 + abs(dx) * 0.3, r * 0.55, r, P.PINK[0],
                           INK, 1.4, extra=' transform="rotate(%s %s %s)"' % (
                               f(dx * 1.2), f(HX + dx), f(HY - HEAD_RY + 6))))
    out.append(circle(HX, HY - HEAD_RY + 2, 6, P.GOLD[1], INK, 1.3))
    out.append(sparkle(HX - 70, HY - 56, 8))
    out.append(sparkle(HX + 74, HY - 40, 6))
    out.append(sparkle(HX - 90, HY + 20, 5))
    return w, h, "".join(out)


def _look(eyes, mouth, extra):
    def draw(defs):
        w, h = LOOK_W, LOOK_H
        cx, cy = w / 2, h / 2
        # a patch of her white face over the neutral look, then the new one
        out = [ellipse(cx, cy + 4, 50, 34, COAT[0], None),
               group(_face_features(defs, eyes, mouth),
                     transform="translate(%s %s)" % (f(cx), f(cy)))]
        out.append(extra(cx, cy))
        return w, h, "".join(out)
    return draw


def _hearts(cx, cy):
    out = []
    for x, y, s in ((cx - 44, cy - 34, 1.0), (cx + 46, cy - 30, 0.8)):
        out.append(path("M%s,%s c-6,-8 -16,-2 -10,6 l10,9 l10,-9 c6,-8 -4,-14 -10,-6 Z" % (
            f(x), f(y)), P.PINK[2], INK, 1.3, extra=' transform="scale(1)"'))
    out.append(sparkle(cx + 30, cy - 40, 6))
    return "".join(out)


def _sweat(cx, cy):
    return (path("M%s,%s q-7,12 0,15 q7,-3 0,-15 Z" % (f(cx + 44), f(cy - 36)), "#bfe6ff",
                 INK, 1.3) +
            path("M%s,%s h16 M%s,%s h12" % (f(cx - 30), f(cy - 24), f(cx + 12), f(cy - 26)),
                 None, P.CAT_EYE, 2.4))


def _angry(cx, cy):
    x, y = cx + 40, cy - 32
    return "".join(path("M%s,%s q%s,%s %s,%s" % (f(x + dx), f(y + dy), f(qx), f(qy), f(ex),
                                                f(ey)), None, P.RED[2], 3.0)
                   for dx, dy, qx, qy, ex, ey in ((-8, -2, 4, 2, 5, 7), (8, -2, -4, 2, -5, 7),
                                                  (-8, 14, 4, -2, 5, -7),
                                                  (8, 14, -4, -2, -5, -7)))


LOOKS = {
    "godness2.png": _look("happy", "open", _hearts),
    "godness3.png": _look("closed", "lick", _sweat),
    "godness4.png": _look("angry", "hiss", _angry),
}


def lake_bubble(big):
    """nbu1.png (the big splash the goddess rises in) and nbu2.png (a lone gulp of air)."""
    def draw(defs):
        w, h = (130.0, 100.0) if big else (70.0, 70.0)
        out = []
        spots = ((40, 70, 22), (80, 56, 28), (104, 80, 14), (60, 34, 12), (96, 24, 9),
                 (26, 40, 8)) if big else ((30, 44, 20), (52, 18, 9), (14, 16, 6))
        for x, y, r in spots:
            out.append(circle(x, y, r, "#e6f7ff", "#3f9fe0", 2.0, opacity=0.9))
            out.append(ellipse(x - r * 0.35, y - r * 0.4, r * 0.35, r * 0.2, "#ffffff", None))
        if big:
            out.append(sparkle(112, 44, 7))
        return w, h, "".join(out)
    return draw


def speech_frame(defs):
    """buborder.png: the speech frame under her, white with a blue border and a tail up."""
    w, h = 420.0, 124.0
    sheet = defs.linear([(0, "#ffffff"), (1, "#eef8ff")])
    return w, h, (rect(4, 8, w - 8, h - 10, "#000", None, rx=26, opacity=0.18) +
                  path("M%s,14 l24,-14 l-4,14 Z" % f(w * 0.62), "#ffffff", INK, 2.0) +
                  rect(4, 12, w - 8, h - 16, sheet, INK, 2.2, rx=26) +
                  path("M%s,13.5 h18" % f(w * 0.62 + 1), None, "#ffffff", 3.0) +
                  rect(12, 19, w - 24, h - 30, None, P.BLUE[0], 2.0, rx=20))


def _grass_button(kind):
    tones = {1: (("#fff3b8", "#ffd23f", "#d9a020"), "金小草"),
             2: (("#f4f6fb", "#c9d0de", "#8b93a8"), "银小草"),
             3: (GREEN, "小草")}

    def draw(defs):
        w, h = 100.0, 62.0
        tone, label = tones[kind]
        light, face, lip = tone
        grad = defs.linear([(0, light), (0.6, face), (1, face)])
        out = [rect(3, 6, w - 6, h - 8, "#000", None, rx=20, opacity=0.2),
               rect(3, 4, w - 6, h - 8, lip, INK, 2.0, rx=20),
               rect(3, 2, w - 6, h - 11, grad, INK, 2.0, rx=20),
               ellipse(w / 2, h - 18, 34, 6, "#000", None, opacity=0.12)]
        body, _ = plants.grass(defs, P.MEADOW)
        if kind == 1:
            body = body.replace(P.GRASS[1], P.GOLD[1]).replace(P.GRASS[2], P.GOLD[2]) \
                .replace(P.GRASS[0], P.GOLD[0]).replace(P.GRASS[3], P.GOLD[3])
        elif kind == 2:
            body = body.replace(P.GRASS[1], P.STONE[0]).replace(P.GRASS[2], P.STONE[1]) \
                .replace(P.GRASS[0], "#ffffff").replace(P.GRASS[3], P.STONE[2])
        out.append('<svg x="24" y="-10" width="52" height="52" viewBox="0 30 75 90" '
                   'overflow="visible">%s</svg>' % body)
        if kind != 3:
            out.append(sparkle(78, 14, 5))
        out.append(caption(w / 2, h - 17, label, 17))
        return w, h, "".join(out)
    return draw


GRASS_BUTTONS = {"button_cgrass%d.png" % k: _grass_button(k) for k in (1, 2, 3)}
