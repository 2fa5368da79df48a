"""The item store, its question before ending the map, the tips, the unlock banner and the
hints screen with its recipe chart.

Each function returns (width, height, body) in points, y down as in SVG. Positions the board
screen gives inside a picture count y up from its lower edge: up(y, h) converts them.
"""
import math
import plistlib
from pathlib import Path
from svg import INK, circle, ellipse, path, rect, group, text, f, sparkle, star_path
from widgets import button, card, ribbon, up, GREEN, ORANGE, BLUE, RED
from hud import coin
import palette as P

SHEET_W, SHEET_H = 480.0, 720.0
OFFER_W, OFFER_H = 210.0, 84.0
ITEMS_PLIST = Path(__file__).resolve().parents[1] / "data" / "items.plist"


def item_icon(number, cx, cy, side):
    """An item's own drawing in a square of `side` points centred on (cx, cy)."""
    import catalog
    from svg import Defs
    d = Defs(prefix="i%d_%d_%d" % (number, int(cx), int(cy)))
    body, _ = catalog.ITEMS[number](d, P.MEADOW)
    x, y, s = catalog._item_box(number, P.MEADOW)
    return d.svg() + '<svg x="%s" y="%s" width="%s" height="%s" viewBox="%s %s %s %s">%s</svg>' % (
        f(cx - side / 2), f(cy - side / 2), f(side), f(side), f(x), f(y), f(s), f(s), body)


# --- the store's sheet -------------------------------------------------------------------

def shop_background(defs):
    """The store's sheet over the whole board: a wooden frame round a cream sheet, a header
    band for the title (103.5, 669) and the coins (348, 669), the close button's corner
    (412.5, 51). The middle stays plain: the hints' chart and the results' rows stand on it
    as well as the store's offers."""
    w, h = SHEET_W, SHEET_H
    out = [card(defs, w, h)]
    band = defs.linear([(0, "#ffe7a6"), (1, P.SAND[1])])
    out.append(path("M13,33 Q13,15 31,15 H%s Q%s,15 %s,33 V%s H13 Z" % (
        f(w - 31), f(w - 13), f(w - 13), f(up(628, h))), band, None))
    out.append(path("M13,%s H%s" % (f(up(628, h)), f(w - 13)), None, P.SAND[2], 1.6))
    # the footer with paw prints
    out.append(path("M13,%s H%s" % (f(up(96, h)), f(w - 13)), None, P.SAND[1], 1.4))
    for k, x in enumerate((40, 80, 120, 160, 200)):
        y = up(50, h) + (4 if k % 2 else -4)
        out.append(ellipse(x, y + 3, 6, 5, P.SAND[1], None, opacity=0.8))
        for dx, dy in ((-5, -4), (-1.8, -7.5), (1.8, -7.5), (5, -4)):
            out.append(circle(x + dx, y + dy, 2, P.SAND[1], None, opacity=0.8))
    out.append(sparkle(w - 30, up(640, h), 5))
    out.append(sparkle(28, up(110, h), 4))
    return w, h, "".join(out)


def shop_title(defs):
    return 190.0, 58.0, ribbon(defs, 190, 58, "猫咪商店", ORANGE, 27)


def coin_panel(defs):
    """The coins' plate: the coin on its left, the digits from x 31 on (294 on the sheet)."""
    w, h = 170.0, 42.0
    out = [rect(2, 3, w - 4, h - 4, "#000", None, rx=(h - 4) / 2, opacity=0.2),
           rect(2, 1.5, w - 4, h - 5, "#6e4328", INK, 1.6, rx=(h - 5) / 2),
           rect(10, 4, w - 20, 4, "#ffffff", None, rx=2, opacity=0.25),
           coin(17, h / 2 - 1, 14)]
    return w, h, "".join(out)


def _offer_face(defs, tones):
    light, face, rim = tones
    w, h = OFFER_W, OFFER_H
    grad = defs.linear([(0, light), (1, face)])
    return "".join([rect(3, 5, w - 6, h - 7, "#000", None, rx=16, opacity=0.2),
                    rect(3, 2, w - 6, h - 7, grad, INK, 2.0, rx=16),
                    rect(12, 6, w - 24, 6, "#ffffff", None, rx=3, opacity=0.5),
                    rect(6, 6, 58, h - 15, "#ffffff", rim, 1.2, rx=12, opacity=0.85),
                    # the price's pill: the coin stands before the digits at x 127.5
                    rect(96, up(30, h) - 15, w - 106, 30, "#6e4328", INK, 1.3, rx=15)])


def offer_button(tone):
    def draw(defs):
        return OFFER_W, OFFER_H, _offer_face(defs, tone)
    return draw


SB_NORMAL = ("#fffdf4", "#ffe9b8", P.SAND[1])
SB_PRESSED = ("#fff0c2", "#ffcf6e", P.SAND[2])
SB_DISABLED = ("#eeeeee", "#c9c9c9", "#a8a8a8")


def _offer(number=None, label="", stock=False, glyph=None):
    """An offer's picture over its button: the item (or a sign) on the left, its name on the
    right, the coin before the price (digits from (127.5, 30)); for stock-limited offers the
    word 剩 before the stock digits at (51, 27)."""
    def draw(defs):
        w, h = OFFER_W, OFFER_H
        out = []
        icon_cy = 30 if stock else h / 2 - 2
        side = 54 if stock else 58
        if number:
            out.append(item_icon(number, 35, icon_cy, side))
        elif glyph:
            out.append(glyph(defs, 35, icon_cy, side))
        size = 21 if len(label) <= 4 else 18
        out.append(text(145, 34, label, size, P.INK, "#ffffff", 4, weight="900"))
        out.append(coin(114, up(30, h), 10.5))
        if stock:
            # wide enough for two digits from x 51
            out.append(rect(8, up(27, h) - 12, 84, 24, P.RED[1], INK, 1.2, rx=12))
            out.append(text(30, up(27, h) + 6.5, "剩", 17, "#ffffff", INK, 3, weight="900"))
        return w, h, "".join(out)
    return draw


def _coins_glyph(defs, cx, cy, side):
    s = side / 58
    return "".join(coin(cx + dx * s, cy + dy * s, 12 * s) for dx, dy in (
        (-10, 10), (10, 10), (0, 8), (-4, -6), (8, -4), (0, -18)))


def _book_glyph(defs, cx, cy, side):
    s = side / 58
    out = [rect(cx - 22 * s, cy - 20 * s, 44 * s, 40 * s, P.BLUE[2], INK, 1.6, rx=5 * s),
           rect(cx - 18 * s, cy - 16 * s, 36 * s, 32 * s, P.CREAM[0], INK, 1.0, rx=3 * s),
           path("M%s,%s V%s" % (f(cx), f(cy - 16 * s), f(cy + 16 * s)), None, INK, 1.2)]
    for k in range(3):
        y = cy - 8 * s + k * 8 * s
        out.append(path("M%s,%s h%s M%s,%s h%s" % (f(cx - 14 * s), f(y), f(10 * s),
                                                   f(cx + 4 * s), f(y), f(10 * s)),
                        None, P.SAND[2], 1.6))
    out.append(sparkle(cx + 18 * s, cy - 20 * s, 7 * s))
    return "".join(out)


def _undo_glyph(defs, cx, cy, side):
    s = side / 58
    r = 16 * s
    arc = "M%s,%s A%s,%s 0 1 1 %s,%s" % (f(cx - r), f(cy), f(r), f(r), f(cx), f(cy + r))
    out = [circle(cx, cy, 25 * s, P.TEAL[0], INK, 1.6),
           path(arc, None, INK, 8 * s), path(arc, None, "#ffffff", 4.4 * s),
           path("M%s,%s l%s,%s l%s,%s Z" % (f(cx - r - 8 * s), f(cy - 2 * s), f(8 * s),
                                            f(10 * s), f(8 * s), f(-10 * s)),
                "#ffffff", INK, 1.4)]
    return "".join(out)


def _flag_glyph(defs, cx, cy, side):
    s = side / 58
    out = [path("M%s,%s V%s" % (f(cx - 12 * s), f(cy - 24 * s), f(cy + 24 * s)), None, INK, 3.4 * s),
           path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s V%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
               f(cx - 12 * s), f(cy - 22 * s), f(cx), f(cy - 28 * s), f(cx + 8 * s), f(cy - 22 * s),
               f(cx + 16 * s), f(cy - 16 * s), f(cx + 22 * s), f(cy - 20 * s), f(cy - 2 * s),
               f(cx + 16 * s), f(cy + 2 * s), f(cx + 8 * s), f(cy - 4 * s), f(cx), f(cy - 10 * s),
               f(cx - 12 * s), f(cy - 4 * s)), P.RED[1], INK, 1.5),
           ellipse(cx - 12 * s, cy + 24 * s, 10 * s, 3.5 * s, P.GRASS[2], None)]
    for k in range(3):
        out.append(path(star_path(cx + (k - 1) * 7 * s + 4 * s, cy - 13 * s, 3 * s, 1.4 * s),
                        "#ffffff", None))
    return "".join(out)


OFFERS = {
    "shop1.png": _offer(label="猫币礼包", glyph=_coins_glyph),
    "shop10.png": _offer(label="合成秘籍", glyph=_book_glyph),
    "shop3.png": _offer(6001, "彩虹星", stock=True),
    "shop4.png": _offer(5001, "炸弹", stock=True),
    "shop5.png": _offer(1001, "小草", stock=True),
    "shop6.png": _offer(1002, "灌木", stock=True),
    "shop7.png": _offer(1004, "大树", stock=True),
    "shop8.png": _offer(1006, "茅屋", stock=True),
    "shop2.png": _offer(label="撤销一步", glyph=_undo_glyph),
    "shop9.png": _offer(label="结束本局", glyph=_flag_glyph),
    "shop11.png": _offer(1008, "帐篷", stock=True),
    "shop12.png": _offer(5002, "吊车", stock=True),
}


def stock_digits(defs):
    """numberl.png: '0' to '9' in cells of 18 x 27 points, white on the red tag."""
    w, h = 180.0, 27.0
    return w, h, "".join(text(9 + i * 18, 21.5, str(i), 21, "#ffffff", INK, 3.6, weight="900")
                         for i in range(10))


# --- dialogs -----------------------------------------------------------------------------

def _lines(cx, cy, lines, size, fill=P.INK):
    out = []
    n = len(lines)
    for k, s in enumerate(lines):
        out.append(text(cx, cy + (k - (n - 1) / 2) * size * 1.35 + size * 0.36, s, size, fill,
                        "#ffffff", 4, weight="bold"))
    return "".join(out)


def end_question(defs):
    """restartbg.png: the question before ending the map at a price; its buttons on y 51 at
    x 108 and 300."""
    w, h = 408.0, 250.0
    out = [card(defs, w, h)]
    out.append(item_icon(3002, 68, 92, 70))
    out.append(_lines(240, 92, ("花费50猫币", "立即结束本局？"), 26))
    out.append(coin(150, 46, 11))
    out.append(sparkle(w - 30, 30, 5))
    return w, h, "".join(out)


def tips_background(defs):
    """bg_tips.png: a tip's card. The icon stands at (64.5, 177), the text's box of
    277.5 x 150 round (252, 135), the buttons on y 50 at x 108, 210 and 300."""
    w, h = 420.0, 258.0
    out = [card(defs, w, h)]
    out.append(circle(64.5, up(177, h), 42, "#ffffff", P.SAND[1], 1.6))
    out.append(circle(64.5, up(177, h), 36, "#fff3cf", None))
    out.append(rect(108, up(212, h), 288, 156, "#ffffff", P.SAND[1], 1.2, rx=12, opacity=0.7))
    out.append(sparkle(28, up(225, h), 5))
    out.append(sparkle(w - 26, up(236, h), 4))
    return w, h, "".join(out)


def _captioned(label, tone, w, h, size=None):
    def draw(defs):
        return w, h, button(defs, w, h, label, tone, size)
    return draw


BUTTONS = {
    "button_sb1.png": offer_button(SB_NORMAL),
    "button_sb2.png": offer_button(SB_PRESSED),
    "button_sb3.png": offer_button(SB_DISABLED),
    "button_back.png": _captioned("返回", BLUE, 130, 60),
    "button_con.png": _captioned("确定", GREEN, 150, 62),
    "button_enterback_l.png": _captioned("返回", BLUE, 150, 62),
    "button_getit.png": _captioned("知道了", GREEN, 170, 62),
    "button_cancel.png": _captioned("取消", BLUE, 150, 62),
    "button_backlong.png": _captioned("返回", BLUE, 250, 64),
}


def shine(defs):
    """fx.png: golden rays behind the unlock banner (turned by the screen)."""
    w = h = 300.0
    c = w / 2
    glow = defs.radial([(0, "#fff6b0"), (0.55, "#ffe066", 0.7), (1, "#ffd23f", 0.0)])
    out = [circle(c, c, c, glow, None)]
    for k in range(12):
        a0 = math.radians(k * 30 - 6)
        a1 = math.radians(k * 30 + 6)
        out.append(path("M%s,%s L%s,%s L%s,%s Z" % (
            f(c), f(c), f(c + c * math.cos(a0)), f(c + c * math.sin(a0)),
            f(c + c * math.cos(a1)), f(c + c * math.sin(a1))), "#fff3a0", None, opacity=0.55))
    return w, h, "".join(out)


def unlock_sign(defs):
    """unlock.png: the banner's sign under the map's name."""
    w, h = 320.0, 120.0
    out = ['<g transform="translate(0 50)">%s</g>' % ribbon(defs, w, 64, "新地图解锁！", RED, 30)]
    for x, y, r in ((30, 34, 7), (w - 34, 30, 8), (w / 2, 14, 6)):
        out.append(sparkle(x, y, r))
    return w, h, "".join(out)


# --- the hints screen --------------------------------------------------------------------

def hints_title(defs):
    return 190.0, 58.0, ribbon(defs, 190, 58, "合成秘籍", BLUE, 27)


def hints_badge(defs):
    """fuck.png: the framed paw seal beside the title."""
    w, h = 150.0, 50.0
    out = [rect(2, 3, w - 4, h - 4, "#000", None, rx=14, opacity=0.2),
           rect(2, 1.5, w - 4, h - 5, P.GOLD[1], INK, 1.8, rx=14),
           rect(7, 6, w - 14, h - 15, None, P.GOLD[3], 1.4, rx=10),
           text(w / 2 + 10, h / 2 + 6, "三合一", 20, "#ffffff", INK, 4, weight="900")]
    px, py = 24, h / 2 - 1
    out.append(ellipse(px, py + 3, 6, 5, "#ffffff", INK, 1.1))
    for dx, dy in ((-5, -4), (-1.8, -7.5), (1.8, -7.5), (5, -4)):
        out.append(circle(px + dx, py + dy, 2.1, "#ffffff", INK, 0.8))
    return w, h, "".join(out)


CHAIN = (1001, 1002, 1004, 1006, 1008, 1010, 1012, 1014, 1016, 1018)


def _needs():
    with open(ITEMS_PLIST, "rb") as fh:
        items = plistlib.load(fh)
    return {int(k): int(v.get("groupneed", "0") or 0) for k, v in items.items()}


def recipe_chart(defs):
    """formule.png: the merge chain, each link as 'N x item = next item', then the rules of
    the cats and the rainbow star."""
    w, h = 440.0, 520.0
    needs = _needs()
    out = [rect(0, 0, w, h, "#fffdf4", P.SAND[1], 1.6, rx=18)]
    rows = list(zip(CHAIN, CHAIN[1:]))
    top, step = 30.0, 42.0
    for k, (a, b) in enumerate(rows):
        cy = top + k * step
        if k % 2 == 0:
            out.append(rect(10, cy - step / 2 + 2, w - 20, step - 4, P.CREAM[1], None, rx=10,
                            opacity=0.6))
        out.append(item_icon(a, 60, cy, 38))
        out.append(text(112, cy + 8, "×%d" % needs.get(a, 3), 22, P.INK, "#ffffff", 3,
                        weight="900"))
        out.append(path("M150,%s h34 M176,%s l8,8 l-8,8" % (f(cy), f(cy - 8)), None, INK, 6))
        out.append(path("M150,%s h34 M176,%s l8,8 l-8,8" % (f(cy), f(cy - 8)), None,
                        P.GOLD[1], 3))
        out.append(item_icon(b, 226, cy, 38))
        out.append(text(330, cy + 7, NAMES.get(b, ""), 19, P.INK, "#ffffff", 3, weight="900"))
    y = top + len(rows) * step + 6
    out.append(item_icon(4001, 50, y + 16, 40))
    out.append(text(250, y + 10, "巨猫被围住就变成墓碑，", 17, P.INK, None, weight="bold"))
    out.append(text(250, y + 32, "墓碑也能合成。", 17, P.INK, None, weight="bold"))
    out.append(item_icon(6001, 50, y + 64, 40))
    out.append(text(250, y + 70, "彩虹星能替代任何物品。", 17, P.INK, None, weight="bold"))
    return w, h, "".join(out)


NAMES = {1002: "灌木", 1004: "大树", 1006: "茅屋", 1008: "帐篷", 1010: "毡房", 1012: "宫殿",
         1014: "金字塔", 1016: "光之塔", 1018: "圣山"}
