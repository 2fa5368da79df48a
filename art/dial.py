"""The raffle dial of the world map: its face (drawn from the prize table itself, so the face
always shows what the dial pays), the stand under the wheel with its counter strip, the
strip's digits, the video button, the waiting sign and the dial's own back button.

The dial's pictures are shown at one and a half times their size (its whole board is scaled),
so the pieces here are drawn two thirds as big as they look. Positions the dial gives inside a
picture count y up from its lower edge (see up()).
"""
import pathlib
import plistlib
from svg import INK, circle, path, rect, text, f, sparkle
from widgets import button, card, BLUE, PINK
from hud import coin
import disks
import palette as P

TABLE = pathlib.Path(__file__).resolve().parent.parent / "data" / "rolling_raffle.plist"
SECTOR_FILLS = ("#ffe37a", "#ffb3c4", "#9fdcff", "#b9ef8f")
BIG_FILL = "#ff9f43"


def prize_table():
    """[(range, coins), ...] in key order "0", "1", ..."""
    with open(TABLE, "rb") as fh:
        table = plistlib.load(fh)
    out = []
    k = 0
    while str(k) in table:
        entry = table[str(k)]
        out.append((int(entry["range"]), int(entry["num"])))
        k += 1
    return out


def face(defs):
    """raffle_disk.png: one sector per prize with its coins; the largest prize glows orange."""
    table = prize_table()
    top = max(n for _, n in table)
    sectors = [(bound, BIG_FILL if n == top else SECTOR_FILLS[k % len(SECTOR_FILLS)])
               for k, (bound, n) in enumerate(table)]

    def prize(k, cx, cy, phi):
        # Drawn upright along the sector's middle, "up" pointing out of the face: the coins
        # stand near the rim, above the pointer's tip, so the prize under it can be read.
        n = table[k][1]
        big = n == top
        out = [coin(cx, cy + 4, 12 if big else 10.5)]
        out.append(text(cx, cy - 19, str(n), 21 if big else 19, "#ffffff", INK, 4.2,
                        weight="900"))
        if big:
            out.append(sparkle(cx + 20, cy - 30, 4.5))
        return "".join(out)

    return disks.face(defs, sectors, prize)


STAND_W, STAND_H = 300.0, 200.0


def stand(defs):
    """disk_bg.png: what the wheel stands on: a post rising behind the wheel's lower rim and a
    signboard under it. The counter strip crosses the board at y 74.5; the back button stands
    at (75, 39), the video button or the waiting sign at (222, 39)."""
    w, h = STAND_W, STAND_H
    board_h = 122.0
    wood = defs.linear([(0, P.WOOD[0]), (1, P.WOOD[2])], 0, 0, 1, 0)
    out = [rect(w / 2 - 34, 0, 68, h - board_h + 20, wood, INK, 2.0, rx=8),
           rect(w / 2 - 22, 4, 8, h - board_h + 8, "#ffffff", None, rx=4, opacity=0.3)]
    out.append('<g transform="translate(0 %s)">%s</g>' % (f(h - board_h), card(defs, w, board_h)))
    for x in (40, w - 40):
        out.append(circle(x, h - board_h + 22, 3, P.WOOD[2], INK, 0.8))
    return w, h, "".join(out)


STRIP_W, STRIP_H = 276.0, 27.0


def _clock(cx, cy, r):
    return (circle(cx, cy, r, "#ffffff", INK, 1.4) +
            path("M%s,%s V%s H%s" % (f(cx), f(cy - r * 0.6), f(cy), f(cx + r * 0.5)), None, INK,
                 1.4))


def counter_strip(defs):
    """disk_bg_t.png: the free spin's countdown ends at x 129 ("后免费" after it), the spins
    left end at x 256.5 ("次数" before them)."""
    w, h = STRIP_W, STRIP_H
    out = [rect(1, 1, w - 2, h - 2, "#6e4328", INK, 1.4, rx=h / 2 - 1),
           rect(8, 4, w - 16, 3, "#ffffff", None, rx=1.5, opacity=0.25)]
    out.append(_clock(20, h / 2, 8))
    out.append(text(154, h / 2 + 4.5, "后免费", 12.5, P.GOLD[0], weight="bold"))
    out.append(text(200, h / 2 + 4.5, "次数", 12.5, P.GOLD[0], weight="bold"))
    return w, h, "".join(out)


def digits(defs):
    """main_number3.png: '0' to '9' and ':' in cells of 10 x 30 points."""
    w, h = 110.0, 30.0
    out = []
    for i in range(10):
        out.append(text(5 + i * 10, 21, str(i), 17, "#ffffff", INK, 2.6, weight="900"))
    out.append(text(105, 20, ":", 17, "#ffffff", INK, 2.6, weight="900"))
    return w, h, "".join(out)


def _film(cx, cy):
    out = [rect(cx - 11, cy - 8, 22, 16, "#ffffff", INK, 1.3, rx=3),
           path("M%s,%s l7,4 l-7,4 Z" % (f(cx - 3), f(cy - 4)), P.RED[1], None)]
    return "".join(out)


def video_button(defs):
    """bt_cj.png: watch a video for one more spin."""
    w, h = 140.0, 42.0
    return w, h, button(defs, w, h, "看视频+1", PINK, 15, icon=_film(20, 17))


def waiting_sign(defs):
    """jiet_4.png: shown at 0.6 while the next video must wait; the time sits at (213, 34.5)."""
    w, h = 280.0, 69.0
    out = [rect(3, 6, w - 6, h - 9, "#000", None, rx=28, opacity=0.18),
           rect(3, 3, w - 6, h - 9, "#f3e1c0", INK, 2.2, rx=28),
           _clock(40, h / 2 - 2, 20),
           text(96, h / 2 + 6, "稍等", 24, P.TRUNK[2], weight="bold"),
           rect(146, 12, 126, 44, "#6e4328", INK, 1.6, rx=20)]
    return w, h, "".join(out)


def back_button(defs):
    """button_enterback.png as the dial's own picture: the map panel's back button at two
    thirds, since the dial shows it half as big again."""
    w, h = 110.0, 42.0
    return w, h, button(defs, w, h, "返回", BLUE, 18)
