"""The chest's choice bubble and its two answers (coins or a spin of the wheel), the chests
opening, and the coin pop-ups they pay with.

The bubble is ICON_BOARD_W x ICON_BOARD_H; its buttons sit at (37.5, 37.5) and (112.5, 37.5)
from its lower left, and its pointer hangs from the middle of its lower edge.
"""
import math
from svg import INK, circle, ellipse, path, rect, f, sparkle, group, text
from hud import coin
from shapes import CX, BASE
import things
import palette as P

ICON_BOARD_W, ICON_BOARD_H = 150.0, 75.0
ICON_D = 64.0


def bubble(defs):
    """icon_board.png: a cream speech bubble with room for two round buttons."""
    w, h = ICON_BOARD_W, ICON_BOARD_H
    sheet = defs.linear([(0, "#ffffff"), (1, P.CREAM[1])])
    return w, h, (rect(2, 4, w - 4, h - 5, "#000", None, rx=22, opacity=0.18) +
                  rect(2, 1.5, w - 4, h - 5, sheet, INK, 2.0, rx=22) +
                  rect(14, 5, w - 28, 5, "#ffffff", None, rx=2.5, opacity=0.8) +
                  path("M%s,8 V%s" % (f(w / 2), f(h - 10)), None, P.SAND[1], 1.4,
                       opacity=0.7))


def arrow(defs):
    """icon_arrow.png: the bubble's pointer, hanging under it towards the chest."""
    w, h = 26.0, 16.0
    return w, h, (path("M2,0 L%s,%s L%s,0" % (f(w / 2), f(h - 2), f(w - 2)), P.CREAM[1], None) +
                  path("M2,0.5 L%s,%s L%s,0.5" % (f(w / 2), f(h - 2), f(w - 2)), None, INK,
                       2.0))


def _round(defs, tone):
    d = ICON_D
    light, face, lip = tone
    r = d / 2 - 3
    grad = defs.radial([(0, light), (0.75, face), (1, face)], 0.4, 0.3, 0.8)
    return (circle(d / 2, d / 2 + 2.5, r, lip, INK, 1.8) +
            circle(d / 2, d / 2, r - 1, grad, INK, 1.6) +
            ellipse(d / 2 - r * 0.3, d / 2 - r * 0.5, r * 0.36, r * 0.18, "#ffffff", None,
                    opacity=0.55))


def coin_icon(defs):
    """icon_coin.png: a stack of coins on a round yellow button."""
    d = ICON_D
    out = [_round(defs, ("#fff3b8", "#ffd86a", "#e0a52a"))]
    for k, (x, y) in enumerate(((24, 40), (40, 40), (32, 30))):
        out.append(coin(x, y, 11))
    return d, d, "".join(out)


def _mini_wheel(cx, cy, r):
    cols = (P.RED[1], P.GOLD[1], P.BLUE[1], P.LEAF[1], P.PINK[1], P.PURPLE[1])
    out = [circle(cx, cy, r + 2.5, P.WOOD[1], INK, 1.4)]
    for k, c in enumerate(cols):
        a0, a1 = math.radians(k * 60 - 120), math.radians(k * 60 - 60)
        out.append(path("M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s Z" % (
            f(cx), f(cy), f(cx + r * math.cos(a0)), f(cy + r * math.sin(a0)), f(r), f(r),
            f(cx + r * math.cos(a1)), f(cy + r * math.sin(a1))), c, INK, 0.9))
    out.append(circle(cx, cy, 4, P.GOLD[1], INK, 1.1))
    out.append(path("M%s,%s l-5,-9 h10 Z" % (f(cx), f(cy - r + 5)), P.RED[2], INK, 1.1))
    return "".join(out)


def wheel_icon(defs):
    """icon_rolling.png: a little prize wheel on a round blue button."""
    d = ICON_D
    return d, d, _round(defs, ("#c9ecff", "#7cc4f5", "#3f86c9")) + _mini_wheel(d / 2, d / 2 + 1,
                                                                               19)


def opening(big):
    """chestopen1.png / chestopen2.png: the chest thrown open, light pouring out of it."""
    def draw(defs):
        w, h = 75.0, 120.0
        body, _ = things.chest(defs, None, big)
        glow = defs.radial([(0, "#ffffff"), (0.5, P.GOLD[0], 0.8), (1, P.GOLD[1], 0.0)])
        top = BASE - (26 if big else 22)
        out = [ellipse(CX, top - 14, 34, 30, glow, None)]
        # the body without its lid: the chest drawing clipped below the lid's line
        out.append(group(body, extra=defs.clip(rect(0, top + 1, w, h, "#000", None))))
        out.append(path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (
            f(CX - 28), f(top + 1), f(CX - 20), f(top - 34), f(CX + 20), f(top - 34),
            f(CX + 28), f(top + 1)), "#fff7c2", None, opacity=0.55))
        wood = P.WOOD if not big else ("#d27cf0", "#a95ad0", "#7d3ea8")
        out.append(path("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
            f(CX - 30), f(top - 2), f(CX), f(top - 32), f(CX + 30), f(top - 2),
            f(CX + 26), f(top - 14), f(CX), f(top - 40), f(CX - 26), f(top - 14)),
            wood[0], INK, 1.6))
        for x, y in ((CX - 12, top - 6), (CX + 4, top - 10), (CX + 14, top - 4)):
            out.append(coin(x, y, 6))
        out.append(sparkle(CX - 22, top - 34, 6))
        out.append(sparkle(CX + 24, top - 40, 5))
        return w, h, "".join(out)
    return draw


def coin_pop(amount):
    """add1.png / add2.png: a coin and the amount the chest paid, floating up."""
    def draw(defs):
        w, h = 110.0, 46.0
        return w, h, (coin(22, h / 2, 16) +
                      text(70, h / 2 + 9, "+%d" % amount, 26, P.GOLD[1], INK, 5.0,
                           weight="900"))
    return draw
