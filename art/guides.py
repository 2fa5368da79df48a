"""The tutorial's guides and the drifting cloud of the board screen.

help_border: a glowing frame on one 75 x 75 cell. help_bordertop: a glowing ring around the
top bar's slot of the current item. help_arrow: a pointer drawn pointing up (the board turns it
180 degrees to point down at a cell). help_bubble: the cat's speech bubble, whose text box of
264 x 150 points hangs from (240, 165) of the picture (y up), so the picture is 480 wide with
the box centred and the speaking cat on the left. fx_cl1 and fx_cl2: small soft clouds that
the board draws four times larger, half transparent, over the board.

Each function returns (width, height, body) in points, y down as in SVG.
"""
from svg import INK, circle, ellipse, path, rect, group, f, sparkle
from shapes import CX
import palette as P
import cats

GLOW = "#ffb21f"


def help_border(defs):
    w = h = 75.0
    blur = defs.filter_blur(2.2)
    inner = defs.radial([(0, "#fff6c0", 0.0), (0.72, "#fff6c0", 0.0), (1, "#ffe27a", 0.5)])
    out = [rect(5, 5, 65, 65, inner, None, rx=11),
           rect(5, 5, 65, 65, None, GLOW, 5.5, rx=11, opacity=0.85, extra=blur),
           rect(5.5, 5.5, 64, 64, None, INK, 5.2, rx=10.5),
           rect(5.5, 5.5, 64, 64, None, P.GOLD[1], 3.4, rx=10.5),
           rect(5.5, 5.5, 64, 64, None, "#fffbe0", 1.0, rx=10.5, opacity=0.9)]
    for x, y in ((6, 6), (69, 6), (6, 69), (69, 69)):
        out.append(sparkle(x, y, 5.2))
    return w, h, "".join(out)


def help_border_top(defs):
    """A ring just outside the slot's golden rim (the slot's radius is 44 + 3.5 points)."""
    w = h = 112.0
    c = w / 2
    r = 52.0
    blur = defs.filter_blur(2.0)
    out = [circle(c, c, r, None, GLOW, 6, opacity=0.85, extra=blur),
           circle(c, c, r, None, INK, 5.2),
           circle(c, c, r, None, P.GOLD[1], 3.4),
           circle(c, c, r, None, "#fffbe0", 1.0, opacity=0.9)]
    for x, y, s in ((c - 37, c - 37, 6.5), (c + 38, c + 36, 5.5), (c + 39, c - 36, 4.5)):
        out.append(sparkle(x, y, s))
    return w, h, "".join(out)


def help_arrow(defs):
    """A fat arrow pointing up, its tip at the top edge."""
    w, h = 40.0, 50.0
    face = defs.linear([(0, P.ORANGE[0]), (1, P.RED[1])])
    d = "M20,2 L37.5,22 H27.5 V46 Q27.5,48 25.5,48 H14.5 Q12.5,48 12.5,46 V22 H2.5 Z"
    out = [path(d, "#000", None, opacity=0.18, extra=' transform="translate(1 1.5)"'),
           path(d, face, INK, 2.0),
           path("M20,7.5 L31,20", None, "#ffffff", 2.2, opacity=0.6),
           path("M16.5,25 V43", None, "#ffffff", 2.4, opacity=0.5)]
    return w, h, "".join(out)


BUBBLE_W, BUBBLE_H = 480.0, 190.0
# The text box in the picture's own points, y up: 264 x 150 hanging from (240, 165).
TEXT_BOX = (108.0, 15.0, 264.0, 150.0)


def help_bubble(defs):
    w, h = BUBBLE_W, BUBBLE_H
    bx, by_up, bw, bh = TEXT_BOX
    top = h - (by_up + bh)             # the box in SVG coordinates
    x0, y0 = bx - 16, top - 13
    x1, y1 = bx + bw + 16, h - by_up + 8
    body = "M%s,%s H%s Q%s,%s %s,%s V%s Q%s,%s %s,%s H%s Q%s,%s %s,%s V%s L%s,%s L%s,%s V%s " \
           "Q%s,%s %s,%s Z" % (
               f(x0 + 24), f(y0), f(x1 - 24), f(x1), f(y0), f(x1), f(y0 + 24), f(y1 - 24),
               f(x1), f(y1), f(x1 - 24), f(y1), f(x0 + 24), f(x0), f(y1), f(x0), f(y1 - 24),
               f(y1 - 34), f(x0 - 20), f(y1 - 44), f(x0), f(y1 - 62), f(y0 + 24), f(x0), f(y0),
               f(x0 + 24), f(y0))
    face = defs.linear([(0, "#ffffff"), (1, "#fff6e2")])
    out = [path(body, "#000", None, opacity=0.16, extra=' transform="translate(0 3)"'),
           path(body, face, INK, 2.2),
           rect(x0 + 14, y0 + 5, x1 - x0 - 28, 6, P.CREAM[1], None, rx=3, opacity=0.6)]
    for x, y, s in ((x1 - 10, y0 + 10, 6), (x1 - 24, y0 + 4, 3.5)):
        out.append(sparkle(x, y, s))
    # the guide cat, waving from the left, in a 75 x 120 item frame scaled down
    pose = cats.Pose(eyes="happy", mouth="open", head_tilt=4, tail=-10)
    cat, _ = cats.giant_cat(defs, pose)
    scale = 1.0
    out.append(group(cat, transform="translate(%s %s) scale(%s)" % (
        f(46 - CX * scale), f(h - 120 * scale - 2), f(scale))))
    return w, h, "".join(out)


def _cloud(defs, puffs, w, h):
    blur = defs.filter_blur(1.3)
    under = [circle(x, y + 2, r, "#dbe9f6", None) for x, y, r in puffs]
    over = [circle(x, y, r * 0.92, "#ffffff", None) for x, y, r in puffs]
    shine = [ellipse(x - r * 0.3, y - r * 0.4, r * 0.4, r * 0.22, "#ffffff", None)
             for x, y, r in puffs if r > 7]
    return w, h, group(under + over + shine, opacity=0.92, extra=blur)


def cloud1(defs):
    return _cloud(defs, ((14, 19, 7), (24, 14, 9), (36, 13, 8.5), (46, 18, 7), (30, 20, 8)),
                  60.0, 30.0)


def cloud2(defs):
    return _cloud(defs, ((12, 18, 6), (22, 15, 7.5), (33, 12, 9), (44, 16, 7), (51, 20, 4.5),
                         (30, 20, 7)), 60.0, 30.0)
