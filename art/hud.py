"""The board screen's heads-up display: the top bar, the infinity sign, the pause and store
buttons, the hint line's bar, the two video-offer buttons and the countdown plate.

Each function returns (width, height, body) in points, y down as in SVG. Positions that the
board screen gives in a picture's own points count y up from its lower edge; the constants
below convert them (SVG y = height - y).
"""
import math
from svg import INK, circle, ellipse, path, rect, group, poly, text, f, star_path, sparkle
import palette as P

BAR_W, BAR_H = 480.0, 100.0
# Where the board screen puts the bar's children, in the bar's own points (y up).
SCORE_AT = (144.0, 75.0)     # right aligned, grows to the left
COINS_AT = (351.0, 75.0)     # left aligned, grows to the right
INFIN_AT = (121.5, 27.0)
BADGE_AT = (48.0, 27.0)
SLOT_R = 44.0                # the round slot of the current item, at the bar's centre


def _up(y, h=BAR_H):
    return h - y


def coin(cx, cy, r):
    """A gold coin stamped with a paw print: the town's money."""
    out = [circle(cx, cy + 1, r, "#000", None, opacity=0.2),
           circle(cx, cy, r, P.GOLD[2], INK, 1.6),
           circle(cx - 0.6, cy - 0.8, r - 2.2, P.GOLD[1], None),
           circle(cx, cy, r - 3.4, None, P.GOLD[3], 1.0, opacity=0.7)]
    s = r / 12.0
    out.append(ellipse(cx, cy + 2.4 * s, 3.6 * s, 3.0 * s, P.GOLD[3], None))
    for dx, dy in ((-4.2, -2.0), (-1.5, -4.8), (1.5, -4.8), (4.2, -2.0)):
        out.append(circle(cx + dx * s, cy + dy * s, 1.35 * s, P.GOLD[3], None))
    out.append(ellipse(cx - r * 0.45, cy - r * 0.5, r * 0.28, r * 0.16, P.GOLD[0], None,
                       opacity=0.9, extra=' transform="rotate(-35 %s %s)"' % (
                           f(cx - r * 0.45), f(cy - r * 0.5))))
    return "".join(out)


def score_star(cx, cy, r):
    """The score's star, gold with a shine."""
    return (path(star_path(cx, cy + 1.2, r, r * 0.5), "#000", None, opacity=0.2) +
            path(star_path(cx, cy, r, r * 0.5), P.GOLD[1], INK, 1.6) +
            path(star_path(cx - 0.8, cy - 1, r * 0.55, r * 0.27), P.GOLD[0], None) +
            sparkle(cx + r * 0.8, cy - r * 0.75, 3.2))


def _pill(x0, x1, cy, h=28.0):
    """A dark inset behind white digits."""
    return (rect(x0, cy - h / 2, x1 - x0, h, "#6e4328", INK, 1.4, rx=h / 2) +
            rect(x0 + 2, cy - h / 2 + 1.5, x1 - x0 - 4, 5, "#000", None, rx=2.5, opacity=0.2) +
            path("M%s,%s h%s" % (f(x0 + h / 2), f(cy + h / 2 - 2.5), f(x1 - x0 - h)), None,
                 "#a8764a", 1.2, opacity=0.8))


def main_bar(defs):
    """The top bar: score on the upper left, coins on the upper right, the map badge and the
    move count below the score, the round slot of the current item in the middle. The pause and
    store buttons sit on the lower right of the bar, which is left plain for them."""
    w, h = BAR_W, BAR_H
    cx, cy = w / 2, h / 2
    wood = defs.linear([(0, "#f0c487"), (0.5, P.WOOD[0]), (1, P.WOOD[1])])
    out = [rect(5, 8, w - 10, h - 11, "#000", None, rx=28, opacity=0.16),
           rect(4, 5, w - 8, h - 10, wood, INK, 2.0, rx=28),
           rect(16, 9, w - 32, 6, "#ffffff", None, rx=3, opacity=0.35)]
    # planks: a faint seam between the two rows, stopping short of the middle slot
    out.append(path("M80,47 H186 M294,47 H460", None, P.WOOD[2], 1.0, opacity=0.35))
    for x, y in ((16, 50), (464, 50)):
        out.append(circle(x, y, 2.2, P.WOOD[2], INK, 0.8))
    # score row (upper left) and the star
    sy = _up(SCORE_AT[1])
    out.append(_pill(12, SCORE_AT[0] + 10, sy))
    out.append(score_star(27, sy, 13.5))
    # coin row (upper right) and the coin
    out.append(_pill(COINS_AT[0] - 28, 466, sy))
    out.append(coin(COINS_AT[0] - 14, sy, 12.5))
    # lower left: the badge's socket and the move count, showing the infinity sign
    by = _up(BADGE_AT[1])
    out.append(circle(BADGE_AT[0], by, 22.5, "#8f6240", INK, 1.4))
    out.append(circle(BADGE_AT[0], by + 1, 20.5, "#000", None, opacity=0.18))
    out.append(_pill(76, SCORE_AT[0] + 10, _up(INFIN_AT[1]), 26))
    # the slot: a golden ring around a light dish
    dish = defs.radial([(0, "#ffffff"), (0.6, "#fff8e4"), (1, "#f3dfb4")], 0.5, 0.42, 0.62)
    ring = defs.linear([(0, P.GOLD[0]), (0.45, P.GOLD[1]), (1, P.GOLD[2])])
    out.append(circle(cx, cy + 1.5, SLOT_R + 3.5, "#000", None, opacity=0.18))
    out.append(circle(cx, cy, SLOT_R + 3.5, ring, INK, 2.0))
    out.append(circle(cx, cy, SLOT_R - 2.5, dish, INK, 1.4))
    out.append(path("M%s,%s A%s,%s 0 0 1 %s,%s" % (
        f(cx - SLOT_R + 5), f(cy - 4), f(SLOT_R - 5), f(SLOT_R - 5), f(cx + SLOT_R - 5),
        f(cy - 4)), None, "#e8cf9a", 2.0, opacity=0.7))
    for k in range(12):
        a = math.radians(k * 30 + 15)
        out.append(circle(cx + math.cos(a) * (SLOT_R + 0.5), cy + math.sin(a) * (SLOT_R + 0.5),
                          1.1, P.GOLD[3], None))
    # leaves tucked behind the ring, one each side
    for side in (-1, 1):
        x = cx + side * (SLOT_R + 9)
        out.append(group([
            ellipse(x, 9, 8, 4.2, P.LEAF[1], INK, 1.2),
            path("M%s,9 h%s" % (f(x - 6), f(12)), None, P.LEAF[3], 0.9)],
            transform="rotate(%d %s 9)" % (-25 * side, f(x))))
    out.append(sparkle(cx + 30, cy - 30, 4.5))
    out.append(sparkle(cx - 33, cy + 27, 3.5))
    return w, h, "".join(out)


def infinity(defs):
    """The endless moves: a white figure of eight on its side, outlined in ink."""
    w, h = 30.0, 20.0
    pts_ = []
    for i in range(73):
        t = 2 * math.pi * i / 72
        d = 1 + math.sin(t) ** 2
        pts_.append((15 + 12 * math.cos(t) / d, 10 + 11.5 * math.sin(t) * math.cos(t) / d))
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts_) + " Z"
    return w, h, (path(d, None, INK, 6.4) + path(d, None, P.WHITE, 3.2) +
                  path(d, None, P.GOLD[0], 1.0, opacity=0.6))


def _round_button(defs, cx, cy, r, tones):
    face = defs.linear([(0, tones[0]), (1, tones[2])])
    return (circle(cx, cy + 2, r, "#000", None, opacity=0.22) +
            circle(cx, cy, r, face, INK, 2.0) +
            circle(cx, cy, r - 3.5, None, tones[1], 1.6, opacity=0.8) +
            ellipse(cx - r * 0.3, cy - r * 0.55, r * 0.42, r * 0.2, "#ffffff", None, opacity=0.45))


def pause_button(defs):
    w = h = 52.0
    c = w / 2
    out = [_round_button(defs, c, c - 1, 23, P.BLUE)]
    for dx in (-6.5, 6.5):
        out.append(rect(c + dx - 4, c - 12, 8, 22, P.WHITE, INK, 1.6, rx=3))
    return w, h, "".join(out)


def store_button(defs):
    """A little shop front under a striped awning, with the caption 商店."""
    w = h = 52.0
    c = w / 2
    out = [_round_button(defs, c, c - 1, 23, P.ORANGE)]
    # the shop: counter, door and awning
    out.append(rect(c - 11, 13, 22, 14, P.CREAM[0], INK, 1.3, rx=1.5))
    out.append(rect(c - 3.5, 17, 7, 10, P.WOOD[1], INK, 1.0, rx=1))
    awning = "M%s,15 L%s,7 H%s L%s,15 Z" % (f(c - 14), f(c - 11), f(c + 11), f(c + 14))
    out.append(path(awning, P.RED[1], INK, 1.3))
    for k in range(4):
        x0 = c - 11 + k * 5.5 + 2.75
        out.append(path("M%s,7.6 L%s,14.4" % (f(x0 - 0.3), f(x0 - 0.8)), None, P.WHITE, 2.4))
    for k in range(5):
        out.append(circle(c - 14 + k * 7, 15.5, 1.9, P.RED[1] if k % 2 == 0 else P.WHITE, INK, 0.8))
    out.append(text(c, 42, "商店", 12.5, P.WHITE, INK, 3.2, weight="900"))
    return w, h, "".join(out)


def tip_bar(defs):
    """The hint line's bar: light, so the dark hint text on it reads; plain in the middle."""
    w, h = 440.0, 44.0
    face = defs.linear([(0, "#fffdf4"), (1, P.CREAM[1])])
    out = [rect(3, 5, w - 6, h - 7, "#000", None, rx=18.5, opacity=0.16),
           rect(3, 3, w - 6, h - 7, face, INK, 1.8, rx=18.5),
           rect(9, 6, w - 18, 5, "#ffffff", None, rx=2.5, opacity=0.8),
           rect(7, 7, w - 14, h - 15, None, P.CREAM[2], 1.0, rx=15, opacity=0.7)]
    for x in (14, w - 14):
        out.append(circle(x, h / 2 - 1.5, 2.4, P.GOLD[1], INK, 0.8))
    return w, h, "".join(out)


def _caption(cx, y, s, size=11.5):
    return text(cx, y, s, size, P.WHITE, INK, 3.2, weight="900")


def video_button(defs):
    """The video offer: a clapperboard with a play sign, captioned 看视频."""
    w = h = 60.0
    c = 30.0
    out = [_round_button(defs, c, 28, 26, P.PURPLE)]
    # clapperboard
    out.append(rect(c - 14, 19, 28, 18, "#3b3050", INK, 1.5, rx=2.5))
    out.append(group([rect(c - 14, 11, 28, 7, P.WHITE, INK, 1.4, rx=1.5)] +
                     [path("M%s,11.4 l-3,6.2 h3.6 l3,-6.2 Z" % f(c - 10 + k * 7.5), "#3b3050",
                           None) for k in range(4)],
                     transform="rotate(-12 %s 18)" % f(c - 14)))
    out.append(poly([(c - 4, 22.5), (c + 6, 28), (c - 4, 33.5)], P.GOLD[1], INK, 1.1))
    out.append(_caption(c, 50, "看视频"))
    return w, h, "".join(out)


def gift_button(defs):
    """The second video offer: a gift box with a play badge, captioned 领礼物."""
    w = h = 60.0
    c = 30.0
    out = [_round_button(defs, c, 28, 26, P.PINK)]
    out.append(rect(c - 13, 20, 26, 17, P.RED[1], INK, 1.5, rx=2))
    out.append(rect(c - 15, 15, 30, 7, P.RED[0], INK, 1.5, rx=2))
    out.append(rect(c - 3, 15, 6, 22, P.GOLD[1], INK, 1.2))
    for side in (-1, 1):
        out.append(path("M%s,15 C%s,6 %s,7 %s,15" % (f(c), f(c + side * 11), f(c + side * 3),
                                                    f(c)), P.GOLD[1], INK, 1.3))
    out.append(circle(c + 13, 32, 6.5, P.WHITE, INK, 1.2))
    out.append(poly([(c + 11, 29), (c + 16.5, 32), (c + 11, 35)], P.PURPLE[2], None))
    out.append(_caption(c, 50, "领礼物"))
    return w, h, "".join(out)


# The countdown's text stands at (165, 30) of the plate (y up) on a 720-point screen and at
# (165, 35.6) on an 854-point one; the plate's window is centred between the two.
CD_W, CD_H = 224.0, 60.0
CD_TEXT = (165.0, 30.0)


def countdown_plate(defs):
    """The plate under the video offer's countdown: a clock on the left, a dark window on the
    right where the white time text reads."""
    w, h = CD_W, CD_H
    face = defs.linear([(0, P.PURPLE[0]), (1, P.PURPLE[1])])
    out = [rect(3, 6, w - 6, h - 9, "#000", None, rx=20, opacity=0.18),
           rect(3, 4, w - 6, h - 9, face, INK, 1.8, rx=20),
           rect(12, 7, w - 24, 5, "#ffffff", None, rx=2.5, opacity=0.4)]
    # the window spans the text's height on every screen from 720 to 854 points
    tx, ty = CD_TEXT[0], _up(CD_TEXT[1] + 2.8, h)
    out.append(rect(tx - 46, ty - 19, 92, 38, "#3b2d5c", INK, 1.5, rx=15))
    out.append(rect(tx - 41, ty - 16, 82, 4, "#000", None, rx=2, opacity=0.25))
    # the clock, with a little play sign: the next video is on its way
    kx, ky = 34.0, 28.0
    out.append(circle(kx, ky, 17, P.WHITE, INK, 1.8))
    out.append(circle(kx, ky, 13.5, None, P.PURPLE[1], 1.4))
    for k in range(12):
        a = math.radians(k * 30)
        r0 = 10.5 if k % 3 == 0 else 11.8
        out.append(path("M%s,%s L%s,%s" % (f(kx + math.cos(a) * r0), f(ky + math.sin(a) * r0),
                                          f(kx + math.cos(a) * 12.8), f(ky + math.sin(a) * 12.8)),
                        None, INK, 1.0))
    out.append(path("M%s,%s V%s L%s,%s" % (f(kx), f(ky - 8.5), f(ky), f(kx + 6), f(ky + 3.5)),
                    None, INK, 1.8))
    out.append(circle(kx, ky, 1.6, P.RED[1], None))
    out.append(circle(kx + 13, ky - 12, 6.5, P.GOLD[1], INK, 1.2))
    out.append(poly([(kx + 10.8, ky - 15), (kx + 16.3, ky - 12), (kx + 10.8, ky - 9)], INK, None))
    out.append(text(80, 33, "下一个", 12, P.WHITE, INK, 3.0, weight="900"))
    return w, h, "".join(out)
