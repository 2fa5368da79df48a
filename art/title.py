"""The title screen and the transition picture.

bg_title fills the whole 480 x 854 screen, centred. The title puts the three logos at about
SVG y 199..235 of it (their layout height changes with the screen), the start button near
SVG y 490..502 and the other-games button near SVG y 631..669, all on the middle line, so the
sky above and the lawn in the middle are kept open and the cats sit to the sides.
"""
import math
from svg import INK, circle, ellipse, path, rect, group, text, f, sparkle
from shapes import blob
from widgets import button, place, GREEN, ORANGE
import palette as P
import cats
import homes
import monuments
import plants

W, H = 480.0, 854.0


def _cat(pose, coat):
    return lambda defs, s: cats.giant_cat(defs, pose, coat)


def title_background(defs):
    sky = defs.linear([(0, "#7fd0ff"), (0.45, "#bfe9ff"), (0.6, "#e9f8ff")])
    lawn = defs.linear([(0, P.GRASS[0]), (1, P.GRASS[2])])
    s = P.MEADOW
    out = [rect(0, 0, W, H, sky, None)]
    # sun and clouds
    out.append(circle(420, 70, 34, P.GOLD[0], None, opacity=0.6))
    out.append(circle(420, 70, 24, P.GOLD[1], INK, 1.6))
    tones = ("#ffffff", "#ffffff", "#e3f1fb")
    for cx, cy, k in ((70, 80, 1.0), (250, 60, 0.7), (330, 130, 0.8), (60, 300, 0.6)):
        out.append(blob(defs, [(cx - 22 * k, cy, 16 * k), (cx, cy - 10 * k, 22 * k),
                               (cx + 24 * k, cy, 15 * k), (cx + 4 * k, cy + 6 * k, 16 * k)],
                        tones, outline=False, shade=(0, 2)))
    # far hills with the town's great buildings on the skyline
    out.append(path("M0,380 Q90,320 190,352 Q300,300 400,345 Q450,330 480,340 V854 H0 Z",
                    "#8fd36a", INK, 1.6))
    out.append(place(monuments.mountain, defs, s, 410, 372, 1.3))
    out.append(place(monuments.tower, defs, s, 60, 380, 1.1))
    out.append(place(monuments.palace, defs, s, 240, 395, 1.2))
    out.append(path("M0,420 Q120,385 240,410 Q360,380 480,405 V854 H0 Z", lawn, INK, 1.8))
    # houses of the town along the lawn, clear of the start button in the middle
    for fn, x, y, k in ((homes.yurt, 52, 470, 1.1), (plants.tree, 130, 455, 0.9),
                        (homes.hut, 420, 468, 1.1), (homes.tent, 350, 452, 0.9),
                        (plants.bush, 170, 470, 0.7), (plants.golden_tree, 298, 450, 0.75)):
        out.append(place(fn, defs, s, x, y, k))
    # a path winding down to the front
    out.append(path("M210,420 Q170,560 240,640 Q320,730 250,854 H350 Q420,730 320,640 "
                    "Q260,560 270,420 Z", P.SAND[0], INK, 1.6))
    for i in range(16):
        x, y = 20 + (i * 67) % 440, 560 + (i * 41) % 280
        if 190 < x < 330:
            continue
        c = ("#ffffff", "#ffd94a", "#ff9fb6")[i % 3]
        for a in range(0, 360, 72):
            out.append(circle(x + 4.5 * math.cos(math.radians(a)), y + 4.5 *
                              math.sin(math.radians(a)), 3.2, c, None))
        out.append(circle(x, y, 2.4, P.GOLD[2], None))
    # the cats: an orange one waving at the front left, a white one on the right, a little
    # one in between, and a winged one in the sky
    out.append(place(_cat(cats.Pose(paw=0.9, eyes="happy", mouth="open"), P.CAT_ORANGE
                          ), defs, s, 95, 800, 2.2))
    out.append(place(_cat(cats.Pose(head_tilt=-6, eyes="happy", tail=-10), P.CAT_WHITE),
                     defs, s, 400, 770, 1.9))
    out.append(place(_cat(cats.Pose(eyes="open", lean=4), P.CAT_ORANGE), defs, s, 170, 610,
                     1.0))
    out.append(place(lambda d, _s: cats.flying_cat(d), defs, s, 165, 372, 0.9))
    for x, y, r in ((40, 560, 6), (450, 600, 5), (150, 250, 4), (370, 240, 5)):
        out.append(sparkle(x, y, r))
    return W, H, "".join(out)


# The three logos spell 喵 喵 镇: colour, tilt and what sits on each.
LOGOS = ((u"喵", (P.ORANGE[0], P.ORANGE[1]), -7, "ears"),
         (u"喵", (P.PINK[0], P.PINK[2]), 6, "ears"),
         (u"镇", (P.BLUE[0], P.BLUE[1]), -4, "roof"))


def logo(k):
    """One big letter of the name on a puffy cream cloud."""
    char, (light, face), tilt, hat = LOGOS[k - 1]

    def draw(defs):
        w, h = 150.0, 150.0
        c = w / 2
        fill = defs.linear([(0, light), (1, face)])
        out = []
        if hat == "ears":
            for side in (-1, 1):
                x = c + side * 38
                out.append(path("M%s,52 L%s,14 L%s,46 Z" % (f(x - 16), f(x + side * 4),
                                                           f(x + 16)), face, INK, 2.2))
                out.append(path("M%s,46 L%s,24 L%s,44 Z" % (f(x - 7), f(x + side * 3),
                                                           f(x + 8)), P.CAT_PINK, None))
        else:
            out.append(path("M30,52 L75,12 L120,52 Z", P.RED[1], INK, 2.2))
            out.append(rect(98, 18, 10, 22, P.STONE[2], INK, 1.5))
        cloud = [(c, c + 8, 52), (c - 40, c + 20, 30), (c + 40, c + 20, 30), (c - 30, c - 16,
                                                                              28),
                 (c + 30, c - 16, 28)]
        out.append(blob(defs, cloud, ("#ffffff", "#fff8ea", "#f7e6c6"), shade=(0, -2)))
        letter = [text(c, c + 36, char, 100, INK, INK, 16, weight="bold"),
                  text(c, c + 33, char, 100, "#ffffff", "#ffffff", 9, weight="bold"),
                  text(c, c + 33, char, 100, fill, INK, 2.4, weight="bold")]
        out.append(group(letter, transform="rotate(%d %s %s)" % (tilt, f(c), f(c))))
        out.append(sparkle(w - 22, 40, 7))
        return w, h, "".join(out)
    return draw


def start_button(defs):
    w, h = 220.0, 84.0
    paw = (ellipse(36, 42, 9, 7.5, "#ffffff", INK, 1.5) +
           "".join(circle(36 + dx, 42 + dy, 3.4, "#ffffff", INK, 1.2)
                   for dx, dy in ((-9, -7), (-3.5, -12.5), (3.5, -12.5), (9, -7))))
    return w, h, button(defs, w, h, "开始游戏", GREEN, 34, icon=paw)


def more_games_button(defs):
    w, h = 180.0, 60.0
    return w, h, button(defs, w, h, "更多游戏", ORANGE, 25)


def transition(defs):
    """Shown for a moment while one screen gives way to the next: paw prints on warm orange
    round a sleeping cat."""
    bg = defs.radial([(0, "#fff1cf"), (0.6, "#ffd28a"), (1, "#ffa53f")], 0.5, 0.5, 0.75)
    out = [rect(0, 0, W, H, bg, None)]
    for i in range(18):
        x, y = 30 + (i * 131) % 420, 40 + (i * 223) % 780
        a = (i * 47) % 360
        paw = (ellipse(0, 4, 9, 7.5, "#ffffff", None) +
               "".join(circle(dx, dy, 3.4, "#ffffff", None)
                       for dx, dy in ((-9, -7), (-3.5, -12.5), (3.5, -12.5), (9, -7))))
        out.append(group(paw, transform="translate(%s %s) rotate(%d)" % (f(x), f(y), a),
                         opacity=0.5))
    out.append(circle(240, 440, 96, "#ffffff", INK, 2.0, opacity=0.9))
    out.append(place(_cat(cats.Pose(eyes="closed", mouth="smile"), P.CAT_ORANGE), defs,
                     P.MEADOW, 240, 500, 2.0))
    for x, y, s in ((300, 330, 18), (326, 300, 14), (346, 276, 11)):
        out.append(text(x, y, "z", s, "#ffffff", INK, 3, weight="bold"))
    return W, H, "".join(out)
