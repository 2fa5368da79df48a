"""The settings and about screens: the wooden board they share, their title ribbons, the
settings sheet with its sound switch and about button, and the about sheet.

Positions the screens give inside a picture count y up from its lower edge (see up()).
"""
from svg import INK, circle, ellipse, path, rect, text, f, sparkle
from widgets import button, card, ribbon, up, GREEN, ORANGE, BLUE, RED
import palette as P
import cats

BOARD_W, BOARD_H = 480.0, 540.0
SHEET_W, SHEET_H = 420.0, 380.0
# The sheet sits at (240, 262.5) of the board: its lower left corner is here.
SHEET_X0, SHEET_Y0 = 240.0 - SHEET_W / 2, 262.5 - SHEET_H / 2
GREY = ("#e4e4e4", "#b9b9b9", "#8a8a8a")


def board(defs):
    """bg_setup.png: the board both screens stand on: a wooden frame, a cream sheet and a
    sleeping cat on its top edge, beside the title's place at (102, 477)."""
    w, h = BOARD_W, BOARD_H
    out = [card(defs, w, h)]
    cat, _ = cats.giant_cat(defs, cats.Pose(eyes="closed"))
    out.append('<svg x="%s" y="-6" width="78" height="125" viewBox="0 0 75 120">%s</svg>' % (
        f(w - 118), cat))
    out.append(sparkle(w - 30, 40, 5))
    out.append(sparkle(w - 140, 30, 4))
    return w, h, "".join(out)


def title(label, tone):
    def draw(defs):
        w, h = 190.0, 64.0
        return w, h, ribbon(defs, w, h, label, tone)
    return draw


def _sheet(defs):
    w, h = SHEET_W, SHEET_H
    paper = defs.linear([(0, "#ffffff"), (1, P.CREAM[0])])
    return rect(4, 4, w - 8, h - 8, paper, P.SAND[1], 1.6, rx=18)


def _speaker(cx, cy):
    body = "M%s,%s h9 l11,-10 v28 l-11,-10 h-9 Z" % (f(cx - 16), f(cy - 4))
    out = [path(body, P.BLUE[2], INK, 1.8)]
    for r in (8, 14):
        out.append(path("M%s,%s A%s,%s 0 0 1 %s,%s" % (
            f(cx + 8), f(cy - r), f(r), f(r), f(cx + 8), f(cy + r)), None, P.BLUE[2], 3.0))
    return "".join(out)


def setup_sheet(defs):
    """setup_t.png: the sound row (its switch stands at (255, 272.5) of the sheet) and the
    about button's bed at (210, 101.5)."""
    w, h = SHEET_W, SHEET_H
    out = [_sheet(defs)]
    row = up(272.5, h)
    out.append(rect(22, row - 42, w - 44, 84, P.CREAM[1], P.SAND[1], 1.2, rx=16))
    out.append(_speaker(62, row))
    out.append(text(128, row + 10, "音效", 28, P.INK, weight="bold"))
    out.append(path("M40,%s H%s" % (f(up(180, h)), f(w - 40)), None, P.SAND[1], 1.4,
                    opacity=0.8))
    out.append(text(w / 2, up(150, h), "轻点按钮，打开或关闭声音", 17, P.TRUNK[2], weight="normal"))
    return w, h, "".join(out)


ABOUT_LINES = (
    ("喵喵镇", 30, P.ORANGE[2]),
    ("在6×6的小地块上放下小草、灌木和大树，", 17, P.INK),
    ("三个一样的碰在一起，就合成更好的东西。", 17, P.INK),
    ("一步步把废村建成帝都！小心乱跑的巨猫，", 17, P.INK),
    ("把它们围住，就会变成墓碑。", 17, P.INK),
    ("这是一款单机益智小游戏，老少皆宜。", 17, P.INK),
    ("不用联网，进度只保存在你自己的设备上；", 17, P.INK),
    ("供每一位玩家免费游玩、分享给朋友。", 17, P.INK),
    ("谢谢你来镇上做客，喵～", 19, P.ORANGE[2]),
)


def about_sheet(defs):
    """about_t.png: what the game is and who may play it, in the town's own voice."""
    w, h = SHEET_W, SHEET_H
    out = [_sheet(defs)]
    y = 56.0
    for k, (s, size, colour) in enumerate(ABOUT_LINES):
        out.append(text(w / 2, y, s, size, colour, "#ffffff" if k == 0 else None,
                         4 if k == 0 else 0, weight="bold" if k in (0, len(ABOUT_LINES) - 1)
                         else "normal"))
        y += 40 if k == 0 else 34
    for x in (34, w - 34):
        out.append(sparkle(x, 46, 6))
    return w, h, "".join(out)


def _captioned(label, tone, w, h):
    def draw(defs):
        return w, h, button(defs, w, h, label, tone)
    return draw


def _switch(on):
    def draw(defs):
        w, h = 150.0, 64.0
        return w, h, button(defs, w, h, "开" if on else "关", GREEN if on else GREY, 28)
    return draw


BUTTONS = {
    "button_about.png": _captioned("关于游戏", ORANGE, 250, 64),
    "button_echoon.png": _switch(True),
    "button_echooff.png": _switch(False),
    "button_backlong.png": _captioned("返回", BLUE, 250, 64),
}
