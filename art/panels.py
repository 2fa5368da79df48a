"""The world map's bar, buttons and dialogs: the top bar, the raffle dial button and its badge,
the settings button, the map panels (open and locked), the new player's notice and the quit
question, with their buttons.

Positions the world map gives inside a picture count y up from its lower edge (see up()).
"""
import math
from svg import INK, circle, ellipse, path, rect, text, f, sparkle, star_path, group
from widgets import button, card, padlock, round_button, up, GREEN, ORANGE, BLUE, RED
from hud import coin
import cats
import palette as P

BAR_W, BAR_H = 290.0, 48.0     # centred at x 180 of the screen: x 35..325
BAR_LEFT = 180.0 - BAR_W / 2
INFIN_X = 121.5 - BAR_LEFT     # the move counter's sign, in the bar's own points
COINS_X = 231.0 - BAR_LEFT     # the coin digits start here and grow to the right


def main_bar(defs):
    """Moves on the left, coins on the right, on a plank with rounded ends."""
    w, h = BAR_W, BAR_H
    wood = defs.linear([(0, "#f0c487"), (0.5, P.WOOD[0]), (1, P.WOOD[1])])
    out = [rect(3, 5, w - 6, h - 6, "#000", None, rx=20, opacity=0.18),
           rect(2, 2, w - 4, h - 6, wood, INK, 2.0, rx=20),
           rect(14, 5, w - 28, 4, "#ffffff", None, rx=2, opacity=0.35)]
    cy = (h - 4) / 2
    # moves: a paw print, then the pill where the infinity sign sits
    out.append(rect(INFIN_X - 30, cy - 14, 60, 28, "#6e4328", INK, 1.4, rx=14))
    px, py = INFIN_X - 48, cy
    out.append(ellipse(px, py + 3, 6.5, 5.5, P.CREAM[0], INK, 1.3))
    for dx, dy in ((-6, -4), (-2, -8), (2.5, -8), (6.5, -4)):
        out.append(circle(px + dx, py + dy, 2.4, P.CREAM[0], INK, 1.0))
    # coins: the coin, then the pill the digits run along
    out.append(rect(COINS_X - 8, cy - 14, w - COINS_X - 6, 28, "#6e4328", INK, 1.4, rx=14))
    out.append(coin(COINS_X - 20, cy, 13))
    out.append(rect(COINS_X - 4, cy - 12, w - COINS_X - 14, 4, "#000", None, rx=2, opacity=0.2))
    return w, h, "".join(out)


def _wheel(cx, cy, r):
    colours = (P.RED[1], P.GOLD[1], P.BLUE[1], P.LEAF[1], P.PINK[1],
               P.ORANGE[1])
    out = [circle(cx, cy, r + 2, P.GOLD[2], INK, 1.6)]
    for k, c in enumerate(colours):
        a0, a1 = math.radians(k * 60 - 90), math.radians(k * 60 - 30)
        out.append(path("M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s Z" % (
            f(cx), f(cy), f(cx + r * math.cos(a0)), f(cy + r * math.sin(a0)), f(r), f(r),
            f(cx + r * math.cos(a1)), f(cy + r * math.sin(a1))), c, INK, 0.9))
    out.append(circle(cx, cy, 4, P.GOLD[0], INK, 1.2))
    out.append(path("M%s,%s l-4,-7 h8 Z" % (f(cx), f(cy - r + 3)), P.RED[2], INK, 1.1))
    return "".join(out)


def dial_button(defs):
    """The raffle dial's button: a little prize wheel and 转盘. Its badge of spins sits on the
    upper right, at (105, 43.5)."""
    w, h = 120.0, 60.0
    out = [button(defs, w - 8, h - 4, "转盘", ORANGE, 21, icon=_wheel(24, 24, 15))]
    return w, h, "".join(out)


def badge(defs):
    """The red badge counting the spins to be had; the number is drawn on it by the screen."""
    d = 36.0
    return d, d, (circle(18, 19.5, 15.5, "#000", None, opacity=0.2) +
                  circle(18, 18, 15.5, P.RED[1], INK, 2.0) +
                  circle(18, 18, 12.5, None, "#ffffff", 1.6) +
                  ellipse(13, 11.5, 5, 2.8, "#ffffff", None, opacity=0.55))


def setup_button(defs):
    """The settings button: a white cog on a round blue button."""
    d = 72.0
    cx, cy = d / 2, d / 2 - 0.5
    teeth = []
    for k in range(16):
        a = math.radians(k * 22.5)
        r = 21 if k % 2 == 0 else 16
        teeth.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    cog = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in teeth) + " Z"
    out = [round_button(defs, d, BLUE), path(cog, "#ffffff", INK, 1.8),
           circle(cx, cy, 7, P.BLUE[1], INK, 1.5)]
    return d, d, "".join(out)


def _captioned(label, tone, w, h):
    def draw(defs):
        return w, h, button(defs, w, h, label, tone)
    return draw


BUTTONS = {
    "notice_later.png": _captioned("稍后", ORANGE, 150, 62),
    "notice_enter.png": _captioned("进入", GREEN, 150, 62),
    "notice_ok.png": _captioned("确定", GREEN, 150, 62),
    "quit_n.png": _captioned("取消", BLUE, 150, 62),
    "quit_y.png": _captioned("退出", RED, 150, 62),
    "button_enterback.png": _captioned("返回", BLUE, 170, 64),
    "button_enterin.png": _captioned("进入", GREEN, 170, 64),
    "button_backlong_world.png": _captioned("返回", BLUE, 250, 64),
}


def enter_panel(defs):
    """The panel of an open map. From its lower left: the badge at (60, 324), the name banner
    at (162, 327), the best score from (330, 325.5) on, the settlement at (84, 213), the
    description from (159, 270) down to y 120, the second line at (240, 108), the buttons at
    y 52.5."""
    w, h = 456.0, 372.0
    out = [card(defs, w, h)]
    # header band
    out.append(path("M13,33 Q13,15 31,15 H%s Q%s,15 %s,33 V%s H13 Z" % (
        f(w - 31), f(w - 13), f(w - 13), f(up(296, h))), "#ffe7a6", None))
    out.append(path("M13,%s H%s" % (f(up(296, h)), f(w - 13)), None, P.SAND[2], 1.4))
    out.append(circle(60, up(324, h), 27, P.WOOD[1], INK, 1.5))
    out.append(rect(296, up(325.5, h) - 16, 150, 32, "#6e4328", INK, 1.4, rx=16))
    out.append(path(star_path(314, up(325.5, h), 11, 5.2), P.GOLD[1], INK, 1.4))
    # the settlement's lawn and the description's sheet
    out.append(ellipse(84, up(213, h) + 26, 62, 20, "#d8efb0", None, opacity=0.9))
    out.append(circle(84, up(213, h) - 6, 64, "#ffffff", None, opacity=0.5))
    out.append(rect(150, up(274, h), w - 163 - 4, 160, "#ffffff", P.SAND[1], 1.3, rx=12))
    for y in range(1, 5):
        yy = up(274, h) + y * 32
        out.append(path("M162,%s H%s" % (f(yy), f(w - 30)), None, P.SAND[0], 1.1))
    out.append(path("M60,%s H%s" % (f(up(86, h)), f(w - 60)), None, P.SAND[1], 1.4,
                    opacity=0.8))
    out.append(sparkle(w - 28, up(296, h) + 10, 4))
    return w, h, "".join(out)


def lock_panel(defs):
    """The panel of a locked map: a big padlock on the left; the name banner at (228, 195),
    the text from (153, 166.5) down to y 91.5, the long back button at (192, 52.5)."""
    w, h = 384.0, 250.0
    out = [card(defs, w, h)]
    out.append(circle(82, up(140, h), 52, "#e6ecf7", P.STONE[1], 1.4))
    for x, y, r in ((56, 110, 14), (100, 104, 16), (80, 96, 13)):
        out.append(circle(x, up(y, h), r, "#ffffff", None, opacity=0.9))
    out.append(padlock(82, up(150, h), 1.6))
    out.append(rect(146, up(170, h), 208, 84, "#ffffff", P.SAND[1], 1.3, rx=10))
    return w, h, "".join(out)


def notice_panel(defs):
    """The dialog of the new player's notice and of the quit question: a card with a cat
    peeking over it. The text goes round (210, 153) (the quit question round (210, 180)), the
    buttons on y 51 at x 120, 210 and 300."""
    w, h = 420.0, 350.0
    top = 90.0
    body = card(defs, w, h - top)
    out = []
    cat, _ = cats.giant_cat(defs, cats.Pose(eyes="happy", paw=0.3))
    # only the head and paws show above the card's top edge
    out.append('<svg x="%s" y="-30" width="105" height="168" viewBox="0 0 75 120">%s</svg>' % (
        f(w / 2 - 52.5), cat))
    out.append(group(body, transform="translate(0 %s)" % f(top)))
    for side in (-1, 1):
        out.append(ellipse(w / 2 + side * 15, top + 3, 9, 6, P.CAT_ORANGE[0], INK, 1.5))
    out.append(sparkle(36, top + 36, 5))
    out.append(sparkle(w - 38, top + 30, 4))
    return w, h, "".join(out)


def notice_text(lines):
    def draw(defs):
        w, h = 372.0, 120.0
        out = []
        n = len(lines)
        for k, s in enumerate(lines):
            y = h / 2 + (k - (n - 1) / 2) * 38 + 9
            out.append(text(w / 2, y, s, 27, P.INK, "#ffffff", 5, weight="bold"))
        return w, h, "".join(out)
    return draw


# The notice first asks; after "later" it tells where the tutorial waits.
NOTICE_ASK = ("欢迎来到喵喵镇！", "先去教学岛学一学怎么玩吧？")
NOTICE_LATER = ("想学的时候，随时点一点", "地图中间的教学岛就好啦！")
