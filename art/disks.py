"""The prize wheel's shared pieces: the wooden base with its ring of bulbs, the pointer, the
round start and stop buttons and the light that blinks over the prize. The board's rolling
wheel and the world map's raffle dial stand them the same way: the face turns on the base's
centre, the pointer's picture sits PIN_UP points above that centre, the buttons on the centre.

A face is drawn with face(): its sectors run counterclockwise from the top, sector 0 centred
on the top, so a face resting at rotation r (clockwise) shows under the pointer the sector
whose bound is the first at or above r + half a sector, as the wheels read their prize tables.
"""
import math
from svg import INK, circle, ellipse, path, group, f, sparkle, star_path
from widgets import caption, GREEN, RED
import palette as P

BASE_D = 310.0   # the base's picture, a square
FACE_R = 126.0   # the face's radius: faces are FACE_D x FACE_D pictures
FACE_D = FACE_R * 2 + 4
PIN_UP = 15.0    # the pointer's picture centre above the wheel's centre
PIN_W, PIN_H = 74.0, 176.0
HUB = PIN_H / 2 + PIN_UP   # the hub's centre in the pointer's picture, from its top
BUTTON_D = 86.0
LIGHT_W, LIGHT_H = 120.0, 110.0

BULBS = 20


def base(defs):
    """disk1.png: a round wooden frame with a gold rim and bulbs all round, the face's bed."""
    d = BASE_D
    c = d / 2
    wood = defs.radial([(0, P.WOOD[0]), (0.8, P.WOOD[1]), (1, P.WOOD[2])])
    gold = defs.linear([(0, P.GOLD[0]), (0.5, P.GOLD[1]), (1, P.GOLD[2])])
    out = [circle(c, c + 5, c - 4, "#000", None, opacity=0.22),
           circle(c, c, c - 4, wood, INK, 2.4),
           circle(c, c, c - 15, gold, INK, 1.8),
           circle(c, c, FACE_R + 5, P.WOOD[2], INK, 1.6),
           circle(c, c, FACE_R + 1, "#fff6dc", None)]
    # the rim's shine, on its upper left
    out.append(path("M%s,%s A%s,%s 0 0 1 %s,%s" % (
        f(c - (c - 9) * math.cos(math.radians(35))), f(c - (c - 9) * math.sin(math.radians(35))),
        f(c - 9), f(c - 9), f(c + (c - 9) * math.cos(math.radians(60))),
        f(c - (c - 9) * math.sin(math.radians(60)))), None, "#ffffff", 3.0, opacity=0.45))
    rb = c - 9.5
    for k in range(BULBS):
        a = math.radians(k * 360.0 / BULBS - 90)
        x, y = c + rb * math.cos(a), c + rb * math.sin(a)
        lit = k % 2 == 0
        out.append(circle(x, y, 5.2, P.GOLD[0] if lit else "#fff8e0", INK, 1.1))
        out.append(circle(x - 1.4, y - 1.6, 1.6, "#ffffff", None, opacity=0.9))
        if lit:
            out.append(circle(x, y, 8, P.GOLD[0], None, opacity=0.35))
    return d, d, "".join(out)


def pointer(defs):
    """disk4.png: a red arrow pointing up from a round golden hub on the wheel's centre."""
    w, h = PIN_W, PIN_H
    cx, hy = w / 2, HUB
    red = defs.linear([(0, P.RED[0]), (0.6, P.RED[1]), (1, P.RED[2])], 0, 0, 1, 0)
    tip = 6.0
    arrow = "M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(cx), f(tip), f(cx + 20), f(hy - 36), f(cx + 30), f(hy - 14), f(cx), f(hy),
        f(cx), f(hy), f(cx - 30), f(hy - 14), f(cx - 20), f(hy - 36))
    out = [path(arrow, "#000", None, opacity=0.2, extra=' transform="translate(2,4)"'),
           path(arrow, red, INK, 2.2),
           path("M%s,%s L%s,%s" % (f(cx - 3), f(tip + 14), f(cx - 12), f(hy - 40)), None,
                "#ffffff", 3.0, opacity=0.55),
           circle(cx, hy, 33, "#000", None, opacity=0.2),
           circle(cx, hy - 1, 32, P.GOLD[2], INK, 2.2),
           circle(cx, hy - 2, 27, P.GOLD[1], INK, 1.2),
           ellipse(cx - 9, hy - 14, 10, 5, "#ffffff", None, opacity=0.5),
           sparkle(cx + 16, hy - 22, 5)]
    return w, h, "".join(out)


def _hub_button(defs, label, tone):
    d = BUTTON_D
    light, face, lip = tone
    r = d / 2 - 4
    grad = defs.radial([(0, light), (0.7, face), (1, face)], 0.4, 0.3, 0.8)
    out = [circle(d / 2, d / 2 + 3, r, "#000", None, opacity=0.22),
           circle(d / 2, d / 2 + 1.5, r, lip, INK, 2.2),
           circle(d / 2, d / 2 - 0.5, r - 2, grad, INK, 1.8),
           circle(d / 2, d / 2 - 0.5, r - 7, None, "#ffffff", 1.6, opacity=0.55),
           ellipse(d / 2 - r * 0.3, d / 2 - r * 0.52, r * 0.38, r * 0.2, "#ffffff", None,
                   opacity=0.5),
           caption(d / 2, d / 2 - 1, label, 22)]
    return d, d, "".join(out)


def start_button(defs):
    """disk_start.png: the green 开始 button on the hub."""
    return _hub_button(defs, "开始", GREEN)


def stop_button(defs):
    """disk_stop.png: the red 停止 button on the hub."""
    return _hub_button(defs, "停止", RED)


def light(defs):
    """disk3.png: the glow that blinks over the prize: a warm halo, rays and twinkles."""
    w, h = LIGHT_W, LIGHT_H
    cx, cy = w / 2, h / 2
    glow = defs.radial([(0, "#ffffff"), (0.35, P.GOLD[0], 0.95), (1, P.GOLD[1], 0.0)])
    out = [ellipse(cx, cy, w / 2, h / 2, glow, None)]
    for k in range(12):
        a = math.radians(k * 30)
        r0, r1 = 18, (h / 2 - 4) if k % 2 == 0 else (h / 2 - 16)
        out.append(path("M%s,%s L%s,%s" % (
            f(cx + r0 * math.cos(a)), f(cy + r0 * math.sin(a)),
            f(cx + r1 * math.cos(a)), f(cy + r1 * math.sin(a))), None, "#fff7c2", 3.0,
            opacity=0.8))
    out.append(path(star_path(cx, cy, 17, 8), "#fffbe0", P.GOLD[2], 1.4))
    for x, y, r in ((18, 22, 6), (w - 20, 26, 7), (24, h - 22, 5), (w - 22, h - 20, 6)):
        out.append(sparkle(x, y, r))
    return w, h, "".join(out)


def _at(h, phi, r):
    """The point r from the face's centre at phi degrees counterclockwise from the top."""
    a = math.radians(phi)
    c = FACE_D / 2
    return c - r * math.sin(a), c - r * math.cos(a)


def face(defs, sectors, draw_prize):
    """A face of FACE_D x FACE_D points. sectors: the prize table's bounds with a colour each,
    [(bound, fill), ...] in table order, the last bound 360. draw_prize(k, cx, cy, phi) draws
    sector k's prize centred on (cx, cy), phi degrees counterclockwise from the top; it is
    drawn upright along the sector's middle."""
    n = len(sectors)
    h = 180 // n if n else 0
    c = FACE_D / 2
    out = [circle(c, c, FACE_R, "#fff6dc", INK, 1.8)]
    lo = 0
    mids = []
    for k, (bound, fill) in enumerate(sectors):
        a0, a1 = lo - h, bound - h
        x0, y0 = _at(h, a0, FACE_R)
        x1, y1 = _at(h, a1, FACE_R)
        large = 1 if a1 - a0 > 180 else 0
        # counterclockwise on screen is the SVG's negative sweep
        out.append(path("M%s,%s L%s,%s A%s,%s 0 %d 0 %s,%s Z" % (
            f(c), f(c), f(x0), f(y0), f(FACE_R), f(FACE_R), large, f(x1), f(y1)),
            fill, INK, 1.2))
        mids.append((a0 + a1) / 2.0)
        lo = bound
    for k, phi in enumerate(mids):
        x, y = _at(h, phi, FACE_R * 0.66)
        out.append(group(draw_prize(k, x, y, phi),
                         "rotate(%s %s %s)" % (f(-phi), f(x), f(y))))
    out.append(circle(c, c, FACE_R, None, INK, 2.4))
    out.append(circle(c, c, FACE_R - 5, None, "#ffffff", 1.4, opacity=0.5))
    return FACE_D, FACE_D, "".join(out)
