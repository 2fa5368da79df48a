"""The end of a map: the end menu's two buttons and the results panel's pieces (title, score
caption, heading, the reward rows' icons and plus marks, their digit strips, the back button).

The results panel is the store's sheet ("bg_shop.png"); a plain one is drawn here for builds
whose store brings none.
"""
from svg import INK, circle, ellipse, path, rect, text, f, sparkle, star_path
from widgets import button, caption, card, ribbon, GREEN, ORANGE, BLUE, RED
from hud import coin
import palette as P


def _captioned(label, tone, w, h, size=None):
    def draw(defs):
        return w, h, button(defs, w, h, label, tone, size)
    return draw


BUTTONS = {
    "button_newgame.png": _captioned("再来一局", GREEN, 170, 66, 25),
    "button_backtobm.png": _captioned("返回地图", BLUE, 170, 66, 25),
    "button_backm.png": _captioned("确定", ORANGE, 170, 64),
}


def title(defs):
    """over_title.png: the ribbon over the panel's upper left."""
    w, h = 180.0, 56.0
    return w, h, ribbon(defs, w, h, "城镇建成", RED, 24)


def score_caption(defs):
    """over_score.png: 得分 before the score's digits, which start 27 points right of its
    centre."""
    w, h = 50.0, 36.0
    return w, h, text(w / 2, 26, "得分", 21, "#ffffff", INK, 4.6, weight="900")


def heading(defs):
    """gameover_text.png: 本局奖励 on a wooden plate with sparkles."""
    w, h = 340.0, 84.0
    wood = defs.linear([(0, "#f0c487"), (0.5, P.WOOD[0]), (1, P.WOOD[1])])
    out = [rect(8, 12, w - 16, h - 18, "#000", None, rx=28, opacity=0.2),
           rect(8, 8, w - 16, h - 18, wood, INK, 2.2, rx=28),
           rect(22, 12, w - 44, 6, "#ffffff", None, rx=3, opacity=0.35),
           caption(w / 2, (h - 10) / 2 + 3, "本局奖励", 34, P.GOLD[0])]
    for x, y, r in ((26, 18, 8), (w - 26, 20, 7), (w - 46, h - 14, 5)):
        out.append(sparkle(x, y, r))
    return w, h, "".join(out)


def level_icon(defs):
    """icon9.png: the settlement level's flag over a little town."""
    d = 69.0
    out = [circle(d / 2, d / 2 + 2, 30, "#ffe7a6", INK, 1.6),
           rect(16, 36, 16, 16, P.CREAM[0], INK, 1.3),
           path("M14,37 L24,27 L34,37 Z", P.RED[1], INK, 1.3),
           rect(34, 30, 20, 22, P.CREAM[0], INK, 1.3),
           path("M31,31 L44,19 L57,31 Z", P.BLUE[1], INK, 1.3),
           path("M44,19 V6", None, INK, 1.6),
           path("M44,6 L56,10 L44,14 Z", P.GOLD[1], INK, 1.2),
           rect(40, 40, 7, 12, P.WOOD[1], INK, 1.0)]
    return d, d, "".join(out)


def moves_icon(defs):
    """icon8.png: the hourglass of the years the town took to build."""
    d = 69.0
    out = [circle(d / 2, d / 2 + 2, 30, "#dff2ff", INK, 1.6),
           rect(20, 12, 29, 6, P.WOOD[1], INK, 1.3, rx=2),
           rect(20, 51, 29, 6, P.WOOD[1], INK, 1.3, rx=2),
           path("M24,18 Q24,30 34.5,35 Q24,40 24,51 H45 Q45,40 34.5,35 Q45,30 45,18 Z",
                "#ffffff", INK, 1.4),
           path("M27,21 H42 Q40,29 34.5,33 Q29,29 27,21 Z", P.SAND[1], None),
           path("M28,50 Q34.5,41 41,50 Z", P.SAND[1], None),
           path("M34.5,35 V46", None, P.SAND[2], 1.2)]
    return d, d, "".join(out)


def plus_coin(small):
    """over_iconadd1.png (a row's coin) and over_iconadd2.png (the total's, bigger)."""
    def draw(defs):
        d = 30.0 if small else 58.0
        return d, d, coin(d / 2, d / 2 - 1, d / 2 - 2.5)
    return draw


def digit_strip(cw, ch, size, fill):
    """Digits '0' to '9' in cells of cw x ch points."""
    def draw(defs):
        out = []
        for i in range(10):
            out.append(text(cw / 2 + i * cw, ch * 0.8, str(i), size, fill, INK, size * 0.16,
                            weight="900"))
        return cw * 10, ch, "".join(out)
    return draw


def shop_sheet(defs):
    """bg_shop.png as the results draw it when the store has none of its own."""
    w, h = 468.0, 710.0
    return w, h, card(defs, w, h)
