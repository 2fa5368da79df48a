"""The board screen's heads-up display drawn over a board preview, where the board screen puts
it: the top bar with its labels, badge, buttons and the item in hand, the hint line, the
video offer or its countdown, the cloud, and on the tutorial board the guides.

Layout points (a, b) are the game's reference-screen points: (1.5 a, 1.5 b H / 720) on a
screen H points high. Children of a sprite stand in its own points, from its lower left.
"""

SCREEN_W = 480.0
DIGITS = ("main_number1.png", 15.0, 30.0, "0")
TEXT_FONT = "Noto Sans CJK SC"


def layout(a, b, screen_h):
    return a * 1.5, b * 1.5 * screen_h / 720.0


class Hud:
    def __init__(self, canvas):
        self.c = canvas
        self.h = canvas.screen_h
        self.off = (self.h - 720.0) / 2

    def frame_size(self, frame):
        _, (_, (w, h)), _ = self.c.find(frame)
        return w, h

    def screen(self, frame, x, y, ax=0.5, ay=0.5, sx=1.0, sy=1.0, opacity=1.0):
        """A sprite on the screen itself (the canvas draws in the board's space)."""
        self.c.sprite(frame, x, y - self.off, ax, ay, sx, sy, opacity)

    def child(self, parent, x, y):
        """Screen point of (x, y) in a centred parent sprite's own points."""
        frame, px, py = parent
        w, h = self.frame_size(frame)
        return px - w / 2 + x, py - h / 2 + y

    def digits(self, s, x, y, ax):
        strip, cw, ch, first = DIGITS
        left = x - ax * cw * len(s)
        for i, char in enumerate(s):
            k = ord(char) - ord(first)
            self.c.image(strip, (int(k * cw * 2), 0, int(cw * 2), int(ch * 2)),
                         (int(cw * 2 * 10), int(ch * 2)), cw, ch, left + cw * (i + 0.5),
                         y - self.off, 0.5, 0.5, 1, 1)

    def text(self, s, x, y, size, fill, anchor="middle"):
        self.c.parts.append(
            '<text x="%g" y="%g" font-family="%s" font-size="%g" fill="%s" text-anchor="%s" '
            'dominant-baseline="central">%s</text>' % (x, self.h - y, TEXT_FONT, size, fill,
                                                       anchor, s))

    def top_bar(self, map_number, coins, score, hand):
        bar = ("main_bar.png",) + layout(160, 434, self.h)
        self.screen(bar[0], bar[1], bar[2])
        self.digits(str(coins), *self.child(bar, 351, 75), 0)
        self.digits(str(score), *self.child(bar, 144, 75), 1)
        self.screen("infin.png", *self.child(bar, 121.5, 27))
        if map_number:
            self.screen("md_icon%d.png" % map_number, *self.child(bar, 48, 27))
        self.screen("button_pause.png", *self.child(bar, *layout(299, 18, self.h)))
        self.screen("button_store.png", *self.child(bar, *layout(240, 18, self.h)))
        self.screen("%d_s.png" % hand, bar[1], bar[2])
        return bar

    def tip(self, s):
        x, y = layout(160, 60, self.h)
        self.screen("bg_tips2.png", x, y)
        self.text(s, x, y, 21, "#4a3326")

    def cloud(self, x):
        self.screen("fx_cl1.png", x, self.h / 2, 0.0, 0.5, 4, 4, 150 / 255.0)

    def video_offer(self):
        self.screen("jiet_btn_7.png", *layout(250, 374, self.h))
        self.screen("bt_bs.png", *layout(155, 374, self.h))

    def countdown(self, s):
        plate = ("jiet_3.png",) + layout(230, 374, self.h)
        self.screen(*plate)
        self.text(s, *self.child(plate, *layout(110, 20, self.h)), 21, "#ffffff")

    def tutorial(self, bar, cell_point, say):
        """The guides of the tutorial's first step; cell_point is in the board's space."""
        bx, by = cell_point
        self.c.sprite("help_border.png", bx, by)
        self.c.sprite("help_arrow.png", bx, by + 50, sx=-1, sy=-1)
        self.screen("help_bordertop.png", bar[1], bar[2])
        bubble = ("help_bubble.png",) + layout(160, 70, self.h)
        self.screen(*bubble)
        # the text box hangs from (240, 165) of the bubble, left aligned, 264 points wide
        x, y = self.child(bubble, 240 - 132, 165)
        lines, rest = [], say
        while rest:
            # eleven characters fill the box; no line starts with closing punctuation
            n = 10 if rest[11:12] in ("，", "。", "！", "？") else 11
            lines.append(rest[:n])
            rest = rest[n:]
        for i, line in enumerate(lines):
            self.text(line, x, y - 14 - 30 * i, 24, "#000000", "start")
