"""The cats: the giant cat 巨猫 with its four idle animations, and the flying cat 飞天猫.

One parametric drawing makes every pose, so the animation frames line up exactly with the cat's
board picture (frame 1 of every animation is the board picture).
"""
from dataclasses import dataclass
from svg import INK, circle, ellipse, path, group, f
from shapes import CX, BASE
import palette as P


@dataclass(frozen=True)
class Pose:
    lift: float = 0.0        # whole cat raised above the ground, points
    squash: float = 1.0      # vertical scale of the body (crouch < 1 < stretch)
    lean: float = 0.0        # degrees, positive leans right
    head_tilt: float = 0.0
    eyes: str = "open"       # open, happy, closed, angry, wide
    mouth: str = "smile"     # smile, open, lick, hiss
    paw: float = -1.0        # raised right paw: -1 down, 0..1 from chest to face
    paw_x: float = 0.0       # sideways sweep of the raised paw
    ears_back: bool = False
    puff: float = 0.0        # angry bristling 0..1
    shake: float = 0.0       # sideways jitter, points
    tail: float = 0.0        # tail swing, degrees
    blush: bool = True


def _ear(x, y, side, coat, back):
    tip_x = x + side * (10 if back else 6)
    tip_y = y - (7 if back else 15)
    d = "M%s,%s L%s,%s L%s,%s Z" % (f(x - side * 2), f(y + 2), f(tip_x), f(tip_y),
                                     f(x + side * 11), f(y - 2))
    inner = "M%s,%s L%s,%s L%s,%s Z" % (f(x + side * 1.5), f(y), f(tip_x - side * 0.5),
                                         f(tip_y + 4.5), f(x + side * 8), f(y - 2))
    return path(d, coat[1], INK, 1.5) + path(inner, P.CAT_PINK, None)


def _eyes(x, y, kind):
    out = []
    for side in (-1, 1):
        ex = x + side * 8
        if kind == "open" or kind == "wide":
            r = 4.2 if kind == "open" else 5.0
            out.append(ellipse(ex, y, r * 0.85, r, P.CAT_EYE, None))
            out.append(circle(ex + 1.3, y - 1.6, r * 0.36, P.WHITE, None))
            out.append(circle(ex - 1.2, y + 1.6, r * 0.16, P.WHITE, None))
        elif kind == "happy":
            out.append(path("M%s,%s Q%s,%s %s,%s" % (f(ex - 4), f(y + 1.5), f(ex), f(y - 4),
                                                    f(ex + 4), f(y + 1.5)), None, P.CAT_EYE, 1.8))
        elif kind == "closed":
            out.append(path("M%s,%s Q%s,%s %s,%s" % (f(ex - 4), f(y - 0.5), f(ex), f(y + 3.5),
                                                    f(ex + 4), f(y - 0.5)), None, P.CAT_EYE, 1.8))
        elif kind == "angry":
            out.append(ellipse(ex, y + 0.8, 3.4, 3.2, P.CAT_EYE, None))
            out.append(circle(ex + 1, y - 0.2, 1.1, P.WHITE, None))
            out.append(path("M%s,%s L%s,%s" % (f(ex + side * 5), f(y - 7), f(ex - side * 3.5),
                                              f(y - 3.2)), None, P.CAT_EYE, 2.0))
    return "".join(out)


def _mouth(x, y, kind):
    nose = path("M%s,%s h%s l%s,%s Z" % (f(x - 2.2), f(y - 2.5), f(4.4), f(-2.2), f(2.6)),
                P.CAT_PINK, INK, 0.9)
    if kind == "smile":
        m = path("M%s,%s q%s,%s %s,0 q%s,%s %s,0" % (f(x - 4.5), f(y + 0.5), f(2.25), f(2.8),
                                                    f(4.5), f(2.25), f(2.8), f(4.5)),
                 None, INK, 1.3)
    elif kind == "lick":
        m = (path("M%s,%s q%s,%s %s,0 q%s,%s %s,0" % (f(x - 4), f(y + 0.5), f(2), f(2.4), f(4),
                                                     f(2), f(2.4), f(4)), None, INK, 1.2) +
             ellipse(x + 1.2, y + 3.6, 2.2, 2.6, "#ff7a8f", INK, 0.9))
    elif kind == "open":
        m = ellipse(x, y + 3, 3.6, 4.2, "#a8344a", INK, 1.2) + ellipse(x, y + 5, 2.2, 1.6,
                                                                       "#ff8aa0", None)
    else:  # hiss: wide mouth with two little fangs
        m = (path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (f(x - 6), f(y + 1), f(x), f(y - 1),
                                                         f(x + 6), f(y + 1), f(x), f(y + 9),
                                                         f(x - 6), f(y + 1)), "#a8344a", INK, 1.2) +
             path("M%s,%s l1.2,3 l1.2,-3 Z M%s,%s l1.2,3 l1.2,-3 Z" % (
                 f(x - 4.2), f(y + 0.6), f(x + 1.8), f(y + 0.6)), P.WHITE, None))
    return nose + m


def _whiskers(x, y):
    out = []
    for side in (-1, 1):
        for dy, k in ((-1.5, -1.5), (1.5, 1.2)):
            out.append(path("M%s,%s q%s,%s %s,%s" % (f(x + side * 10), f(y + dy), f(side * 5),
                                                    f(k * 0.5), f(side * 10), f(k)), None, INK, 0.9))
    return "".join(out)


def _stripes(x, y, coat):
    return "".join(path("M%s,%s q%s,%s %s,%s" % (f(x + dx), f(y), f(1.5), f(3), f(0), f(6)),
                        None, coat[2], 2.2) for dx in (-4, 0, 4))


def giant_cat(defs, pose=Pose(), coat=P.CAT_ORANGE):
    out = []
    gy = BASE  # ground line
    lift = pose.lift
    sh = max(0.55, 1.0 - lift / 40.0)
    out.append(ellipse(CX, gy, 29 * sh, 7.5 * sh, P.SHADOW, None, opacity=0.25))
    body = []
    # tail behind the body
    tail = group(path("M%s,%s C%s,%s %s,%s %s,%s" % (f(CX + 18), f(gy - 8), f(CX + 38),
                                                     f(gy - 8), f(CX + 36), f(gy - 34),
                                                     f(CX + 28), f(gy - 40)),
                      None, INK, 9.5 + pose.puff * 4) +
                 path("M%s,%s C%s,%s %s,%s %s,%s" % (f(CX + 18), f(gy - 8), f(CX + 38),
                                                     f(gy - 8), f(CX + 36), f(gy - 34),
                                                     f(CX + 28), f(gy - 40)),
                      None, coat[1], 6.5 + pose.puff * 4) +
                 circle(CX + 28, gy - 40, 3.2 + pose.puff * 2, coat[0], None),
                 transform="rotate(%s %s %s)" % (f(pose.tail), f(CX + 18), f(gy - 8)))
    body.append(tail)
    # round body, bristling when angry
    bw, bh = 26 + pose.puff * 3, 25 * pose.squash + pose.puff * 2
    by = gy - bh
    body.append(ellipse(CX, by + 2, bw, bh, coat[1], INK, 1.6))
    body.append(group([ellipse(CX + 9, by + 8, bw * 0.8, bh, coat[2], None, opacity=0.45),
                       ellipse(CX - 2, by + bh * 0.45, bw * 0.55, bh * 0.62, coat[0] if coat is
                               P.CAT_WHITE else P.CREAM[0], None)],
                      extra=defs.clip(ellipse(CX, by + 2, bw, bh, "#000", None))))
    if pose.puff > 0:
        for k in range(9):
            ax = CX - bw + k * bw / 4
            body.append(path("M%s,%s l%s,%s l%s,%s" % (f(ax - 2), f(by + 4 + abs(k - 4) * 2.5),
                                                      f(2), f(-4 * pose.puff), f(2),
                                                      f(4 * pose.puff)), coat[1], INK, 1.0))
    # feet
    for side in (-1, 1):
        body.append(ellipse(CX + side * 11, gy - 1.5, 7.5, 4.5, coat[0], INK, 1.4))
        body.append(path("M%s,%s v2 M%s,%s v2" % (f(CX + side * 11 - 2), f(gy - 3),
                                                 f(CX + side * 11 + 2), f(gy - 3)), None, INK, 0.8))
    # head
    hx, hy = CX + pose.lean * 0.05, by - 8
    head = []
    head.append(_ear(hx - 15, hy - 12, -1, coat, pose.ears_back))
    head.append(_ear(hx + 15, hy - 12, 1, coat, pose.ears_back))
    head.append(ellipse(hx, hy, 22, 18, coat[1], INK, 1.6))
    head.append(group([ellipse(hx + 8, hy + 5, 20, 17, coat[2], None, opacity=0.3),
                       ellipse(hx, hy + 7, 11, 8, P.CREAM[0] if coat is not P.CAT_WHITE
                               else P.WHITE, None)],
                      extra=defs.clip(ellipse(hx, hy, 22, 18, "#000", None))))
    if coat is P.CAT_ORANGE:
        head.append(_stripes(hx, hy - 17.5, coat))
    head.append(_eyes(hx, hy - 1, pose.eyes))
    if pose.blush:
        head.append(ellipse(hx - 14, hy + 5, 3.6, 2.2, P.PINK[1], None, opacity=0.75))
        head.append(ellipse(hx + 14, hy + 5, 3.6, 2.2, P.PINK[1], None, opacity=0.75))
    head.append(_mouth(hx, hy + 5.5, pose.mouth))
    head.append(_whiskers(hx, hy + 4))
    body.append(group(head, transform="rotate(%s %s %s)" % (f(pose.head_tilt), f(hx), f(hy + 14))))
    # the raised paw
    if pose.paw >= 0:
        px = CX - 10 + pose.paw_x
        py = by + 14 - pose.paw * 20
        body.append(path("M%s,%s Q%s,%s %s,%s" % (f(CX - 14), f(by + 18), f(px - 6), f(py + 8),
                                                 f(px), f(py)), None, INK, 9.5))
        body.append(path("M%s,%s Q%s,%s %s,%s" % (f(CX - 14), f(by + 18), f(px - 6), f(py + 8),
                                                 f(px), f(py)), None, coat[1], 6.5))
        body.append(circle(px, py, 5, coat[0], INK, 1.3))
        body.append(circle(px, py + 0.8, 1.7, P.CAT_PINK, None))
    t = "translate(%s %s) rotate(%s %s %s)" % (f(pose.shake), f(-lift), f(pose.lean), f(CX),
                                               f(gy))
    out.append(group(body, transform=t))
    return "".join(out), gy - 2 * 25 - 28 - lift


def _wing(x, y, side, flap):
    d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        f(x), f(y), f(x + side * 8), f(y - 13 - flap), f(x + side * 17), f(y - 15 - flap),
        f(x + side * 20), f(y - 11 - flap), f(x + side * 18), f(y - 6), f(x + side * 16),
        f(y - 4), f(x + side * 13), f(y - 2), f(x + side * 10), f(y + 4), f(x + side * 5),
        f(y + 3), f(x), f(y))
    return (path(d, P.WHITE, INK, 1.4) +
            path("M%s,%s q%s,%s %s,%s" % (f(x + side * 8), f(y - 4), f(side * 6), f(-4),
                                         f(side * 13), f(-5)), None, "#c8d6f5", 1.2))


def flying_cat(defs, s=None, flap=0.0):
    """A white cat with little wings and a halo, hovering above its cell."""
    lift = 10.0
    out = []
    gy = BASE
    out.append(ellipse(CX, gy, 18, 4.5, P.SHADOW, None, opacity=0.2))
    art = [_wing(CX - 14, gy - 34, -1, flap), _wing(CX + 14, gy - 34, 1, flap)]
    cat, top = giant_cat(defs, Pose(lift=0, squash=0.86, eyes="happy"), P.CAT_WHITE)
    # the giant cat drawing includes its own shadow first: drop it for the floating cat
    cat = cat[cat.index("/>") + 2:]
    art.append(group(cat, transform="translate(%s %s) scale(0.86)" % (f(CX * 0.14),
                                                                       f(gy * 0.14))))
    halo_y = gy - 52
    art.append(ellipse(CX, halo_y, 11, 3.4, None, INK, 4.2))
    art.append(ellipse(CX, halo_y, 11, 3.4, None, P.GOLD[1], 2.4))
    out.append(group(art, transform="translate(0 %s)" % f(-lift)))
    return "".join(out), halo_y - lift - 5


def board_cat(defs, s=None):
    return giant_cat(defs, Pose())


# The idle animations the board plays on giant cats. Frame numbers start at 1.
ANIMATIONS = {
    "nt": [Pose(),
           Pose(paw=0.3, eyes="open"),
           Pose(paw=0.75, eyes="closed", mouth="lick", head_tilt=-4),
           Pose(paw=1.0, paw_x=-2, eyes="closed", mouth="lick", head_tilt=-6),
           Pose(paw=1.15, paw_x=3, eyes="closed", mouth="smile", head_tilt=-8),
           Pose(paw=1.35, paw_x=7, eyes="closed", mouth="smile", head_tilt=-10),
           Pose(paw=1.1, paw_x=2, eyes="closed", mouth="lick", head_tilt=-7)],
    "yh": [Pose(),
           Pose(lean=-3, eyes="happy", tail=-4),
           Pose(lean=-5.5, eyes="happy", head_tilt=-4, tail=-8),
           Pose(lean=-8, eyes="happy", head_tilt=-7, tail=-12, mouth="open"),
           Pose(lean=3, eyes="happy", tail=-2),
           Pose(lean=5.5, eyes="happy", head_tilt=4, tail=-4),
           Pose(lean=8, eyes="happy", head_tilt=7, tail=-6, mouth="open")],
    "ag": [Pose(),
           Pose(eyes="angry", ears_back=True, mouth="open", tail=-10, blush=False),
           Pose(eyes="angry", ears_back=True, mouth="hiss", puff=1.0, shake=-1.5, tail=-24,
                blush=False),
           Pose(eyes="angry", ears_back=True, mouth="hiss", puff=1.0, shake=1.5, tail=-18,
                squash=1.04, blush=False)],
    "ty": [Pose(),
           Pose(squash=0.86, eyes="happy"),
           Pose(squash=1.06, lift=3, eyes="open"),
           Pose(squash=1.1, lift=7, eyes="wide", mouth="open"),
           Pose(squash=1.08, lift=11, eyes="wide", mouth="open", tail=-10),
           Pose(squash=1.04, lift=14, eyes="happy", mouth="open", tail=-16),
           Pose(squash=1.0, lift=16, eyes="happy", mouth="open", tail=-20)],
}


def animation_frame(kind, index):
    """Frame index (from 1) of an idle animation, as a drawing function."""
    pose = ANIMATIONS[kind][index - 1]

    def draw(defs, s=None):
        return giant_cat(defs, pose)
    return draw
