"""The villagers of the board: little cat folk, one pair for each kind of home.

A villager frame is W x H points and stands on its feet at the bottom centre (the game's anchor
0.5, 0). One parametric drawing makes every pose, so the frames of an animation line up with the
villager's standing picture. Picture numbers follow the board's table: the home's "character"
value 1 to 7 and a variant 0 or 1 give cha1 .. cha14.

Poses: standing "cha%i", startled "_y1".."_y6" (a jump with a fright mark), running "_r1".."_r8"
(a run cycle with a sweat drop), looking around "_s1".."_s4" and talking "_t1".."_t6".
"""
from dataclasses import dataclass
import math
from svg import INK, circle, ellipse, path, group, rect, text, f
import palette as P

W, H = 32.0, 52.0
CX = 16.0
GROUND = H - 1.5


@dataclass(frozen=True)
class Look:
    """Who a villager is: fur, clothes and what it wears on its head."""
    fur: tuple          # light, mid, dark
    cloth: tuple        # light, mid, dark
    hat: str            # straw, scarf, bucket, beanie, furcap, braids, crown, tiara, nemes,
                        # wrap, wizard, witch, monk, sage
    trim: str = P.GOLD[1]
    skirt: bool = False
    staff: bool = False
    beard: bool = False


@dataclass(frozen=True)
class Pose:
    lift: float = 0.0       # whole villager raised, points
    squash: float = 1.0     # body height factor (crouch < 1)
    legs: float = 0.0       # leg swing -1..1 (running)
    arms: float = 0.0       # arm swing -1..1 (running)
    arms_up: float = 0.0    # both arms raised 0..1 (fright)
    brow: int = 0           # a hand shading the eyes: -1 left, 1 right
    wave: float = -1.0      # talking hand: -1 down, 0..1 raised
    look: float = 0.0       # head turned -1 left .. 1 right
    tilt: float = 0.0       # head tilt, degrees
    eyes: str = "open"      # open, wide, happy, closed, dot
    mouth: str = "smile"    # smile, open, o, flat
    mark: str = ""          # "!" fright, "?" wonder, "sweat"
    lean: float = 0.0       # degrees


GREY = ("#e9e6ef", "#c3bfcf", "#8e8aa0")
BROWN = ("#e8c49a", "#c99a6a", "#97683f")
BLACK = ("#8a8496", "#5d586b", "#3b3747")
CREAM_FUR = ("#fff7e6", "#f3e2c2", "#d7bf93")
GINGER = P.CAT_ORANGE
SNOWY = P.CAT_WHITE

# Picture number to its look. Odd numbers are the variant 1 of their home, even ones variant 0.
LOOKS = {
    # huts: farmers
    2: Look(GINGER, P.LEAF[1:], "straw"),
    1: Look(CREAM_FUR, P.RED, "scarf", skirt=True),
    # tents: campers
    4: Look(BROWN, P.TEAL, "bucket"),
    3: Look(GREY, P.ORANGE, "beanie", skirt=True),
    # palaces: the royal household
    6: Look(SNOWY, P.PURPLE, "crown"),
    5: Look(GINGER, P.PINK, "tiara", skirt=True),
    # yurts: herders
    8: Look(BLACK, P.BLUE[1:], "furcap"),
    7: Look(BROWN, P.RED, "braids", skirt=True),
    # pyramids: desert folk
    10: Look(SNOWY, (P.CREAM[0], P.CREAM[1], P.SAND[2]), "nemes"),
    9: Look(CREAM_FUR, P.SAND[1:], "wrap", skirt=True),
    # towers: wizards
    12: Look(GREY, P.BLUE[1:], "wizard", trim=P.GOLD[0]),
    11: Look(BLACK, P.PURPLE, "witch", skirt=True),
    # mountains: monks and sages
    14: Look(GINGER, P.ORANGE, "monk"),
    13: Look(SNOWY, P.LEAF[1:], "sage", staff=True, beard=True),
}

# Frame numbers start at 1; the board plays them in the orders it names.
POSES = {
    "y": [Pose(eyes="wide", mouth="o", mark="!"),
          Pose(squash=0.86, eyes="wide", mouth="o", arms_up=0.3, mark="!"),
          Pose(lift=2.5, squash=1.05, eyes="wide", mouth="open", arms_up=0.8, mark="!"),
          Pose(lift=4.5, squash=1.08, eyes="closed", mouth="open", arms_up=1.0, mark="!"),
          Pose(lift=5, squash=1.05, eyes="wide", mouth="open", arms_up=1.0, lean=-4, mark="!"),
          Pose(lift=2, squash=0.92, eyes="wide", mouth="o", arms_up=0.6, lean=3, mark="!")],
    "r": [Pose(legs=math.sin(k * math.pi / 4), arms=-math.sin(k * math.pi / 4),
               lift=abs(math.cos(k * math.pi / 4)) * 1.5, eyes="wide" if k % 2 else "closed",
               mouth="open", lean=5, mark="sweat") for k in range(8)],
    "s": [Pose(),
          Pose(look=-1, brow=-1, eyes="dot", mouth="flat"),
          Pose(look=1, brow=1, eyes="dot", mouth="flat"),
          Pose(tilt=8, eyes="open", mouth="o", mark="?")],
    "t": [Pose(mouth="open", wave=0.2),
          Pose(mouth="smile", wave=0.5, tilt=-3),
          Pose(mouth="open", wave=0.9, tilt=-4, eyes="happy"),
          Pose(mouth="o", wave=0.6, tilt=-2),
          Pose(mouth="open", wave=0.3, eyes="happy"),
          Pose(mouth="smile", wave=0.0, tilt=2)],
}


def _ears(hx, hy, fur, tilt_ok=True):
    out = []
    for side in (-1, 1):
        bx = hx + side * 6.5
        d = "M%s,%s L%s,%s L%s,%s Z" % (f(bx - side * 3.5), f(hy - 5), f(bx + side * 1.5),
                                         f(hy - 13.5), f(bx + side * 3.8), f(hy - 3.5))
        inner = "M%s,%s L%s,%s L%s,%s Z" % (f(bx - side * 1.6), f(hy - 6), f(bx + side * 1.2),
                                             f(hy - 11), f(bx + side * 2.6), f(hy - 5))
        out.append(path(d, fur[1], INK, 1.2) + path(inner, P.CAT_PINK, None))
    return "".join(out)


def _face(hx, hy, pose):
    out = []
    ex = hx + pose.look * 2.2
    for side in (-1, 1):
        x, y = ex + side * 3.6, hy + 0.5
        if pose.eyes in ("open", "wide"):
            r = 1.8 if pose.eyes == "open" else 2.3
            out.append(ellipse(x, y, r * 0.85, r, P.CAT_EYE, None))
            out.append(circle(x + 0.6, y - 0.7, r * 0.38, P.WHITE, None))
        elif pose.eyes == "dot":
            out.append(circle(x + pose.look * 0.6, y, 1.2, P.CAT_EYE, None))
        elif pose.eyes == "happy":
            out.append(path("M%s,%s q%s,%s %s,0" % (f(x - 1.8), f(y + 0.8), f(1.8), f(-2.6),
                                                    f(3.6)), None, P.CAT_EYE, 1.1))
        else:  # closed
            out.append(path("M%s,%s q%s,%s %s,0" % (f(x - 1.8), f(y - 0.3), f(1.8), f(2.2),
                                                    f(3.6)), None, P.CAT_EYE, 1.1))
    out.append(ellipse(ex - 6.2, hy + 3.2, 1.6, 1.0, P.PINK[1], None, opacity=0.8))
    out.append(ellipse(ex + 6.2, hy + 3.2, 1.6, 1.0, P.PINK[1], None, opacity=0.8))
    mx, my = ex, hy + 3.4
    out.append(path("M%s,%s h%s l%s,%s Z" % (f(mx - 1), f(my - 1.2), f(2), f(-1), f(1.2)),
                    P.CAT_PINK, None))
    if pose.mouth == "smile":
        out.append(path("M%s,%s q%s,%s %s,0 q%s,%s %s,0" % (f(mx - 2.2), f(my + 0.4), f(1.1),
                                                           f(1.4), f(2.2), f(1.1), f(1.4), f(2.2)),
                        None, INK, 0.8))
    elif pose.mouth == "open":
        out.append(ellipse(mx, my + 1.8, 1.8, 1.9, "#a8344a", INK, 0.7))
    elif pose.mouth == "o":
        out.append(ellipse(mx, my + 1.6, 1.1, 1.3, "#a8344a", INK, 0.7))
    else:
        out.append(path("M%s,%s h%s" % (f(mx - 1.6), f(my + 1.2), f(3.2)), None, INK, 0.8))
    return "".join(out)


def _hat_back(look, hx, hy):
    """What hangs behind the head: braids, a cape of cloth, a nemes' lappets."""
    c = look.cloth
    if look.hat == "braids":
        return "".join(path("M%s,%s q%s,%s %s,%s" % (f(hx + s * 7), f(hy), f(s * 2.5), f(6),
                                                     f(s * 1), f(11)), None, INK, 3.6) +
                       path("M%s,%s q%s,%s %s,%s" % (f(hx + s * 7), f(hy), f(s * 2.5), f(6),
                                                     f(s * 1), f(11)), None, look.fur[2], 2.2)
                       for s in (-1, 1))
    if look.hat == "nemes":
        return "".join(path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (
            f(hx + s * 6), f(hy - 3), f(hx + s * 10.5), f(hy + 9), f(hx + s * 7), f(hy + 10),
            f(hx + s * 4), f(hy + 2)), P.GOLD[1], INK, 1.0) for s in (-1, 1))
    if look.hat in ("scarf", "wrap"):
        cloth = c[1] if look.hat == "scarf" else P.CREAM[0]
        return path("M%s,%s l%s,%s l%s,%s Z" % (f(hx + 6), f(hy + 2), f(5), f(5), f(-3.5), f(1.5)),
                    cloth, INK, 1.0)
    return ""


def _hat(look, hx, hy, defs):
    c, t = look.cloth, look.trim
    h = look.hat
    if h == "straw":
        return (ellipse(hx, hy - 6, 12.5, 3.2, P.THATCH[0], INK, 1.1) +
                path("M%s,%s q%s,%s %s,0 Z" % (f(hx - 6.5), f(hy - 6.5), f(6.5), f(-9), f(13)),
                     P.THATCH[1], INK, 1.1) +
                path("M%s,%s h%s" % (f(hx - 6.3), f(hy - 7.3), f(12.6)), None, P.RED[1], 1.6))
    if h == "scarf":
        return (path("M%s,%s q%s,%s %s,0 q%s,%s %s,%s Z" % (
            f(hx - 9), f(hy - 1), f(9), f(-15), f(18), f(-9), f(-4), f(-18), f(0)),
            c[1], INK, 1.1) +
            "".join(circle(hx + dx, hy + dy, 0.9, P.WHITE, None)
                    for dx, dy in ((-4.5, -5), (0, -7.5), (4.5, -5), (-2, -3.6), (2.5, -3.4))))
    if h == "bucket":
        return (path("M%s,%s q%s,%s %s,0 Z" % (f(hx - 7), f(hy - 4), f(7), f(-11), f(14)),
                     c[1], INK, 1.1) +
                ellipse(hx, hy - 4.2, 10.5, 2.4, c[0], INK, 1.1))
    if h == "beanie":
        return (path("M%s,%s q%s,%s %s,0 Z" % (f(hx - 8.5), f(hy - 3), f(8.5), f(-15), f(17)),
                     c[1], INK, 1.1) +
                rect(hx - 9, hy - 5, 18, 3.4, c[0], INK, 1.0, rx=1.5) +
                circle(hx, hy - 12.5, 2.4, P.WHITE, INK, 1.0))
    if h == "furcap":
        return (path("M%s,%s q%s,%s %s,0 Z" % (f(hx - 7), f(hy - 5), f(7), f(-10), f(14)),
                     c[1], INK, 1.1) +
                ellipse(hx, hy - 5, 10, 3.2, CREAM_FUR[1], INK, 1.1) +
                circle(hx, hy - 12.5, 1.6, P.RED[1], INK, 0.8))
    if h == "braids":
        return path("M%s,%s q%s,%s %s,0" % (f(hx - 8.5), f(hy - 4), f(8.5), f(-5), f(17)), None,
                    c[1], 2.4)
    if h == "crown":
        pts = "M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (
            f(hx - 6), f(hy - 6), f(hx - 7), f(hy - 13), f(hx - 3), f(hy - 10), f(hx), f(hy - 14.5),
            f(hx + 3), f(hy - 10), f(hx + 7), f(hy - 13), f(hx + 6), f(hy - 6))
        return (path(pts, P.GOLD[1], INK, 1.1) +
                circle(hx, hy - 8.3, 1.3, P.RED[1], None) +
                "".join(circle(hx + s * 7, hy - 13.2, 0.9, P.GOLD[0], None) for s in (-1, 1)))
    if h == "tiara":
        return (path("M%s,%s q%s,%s %s,0" % (f(hx - 6.5), f(hy - 7), f(6.5), f(-4), f(13)), None,
                     P.GOLD[2], 1.8) +
                path("M%s,%s l%s,%s l%s,%s Z" % (f(hx - 2), f(hy - 8.6), f(2), f(-4), f(2), f(4)),
                     P.GOLD[1], INK, 0.9) +
                circle(hx, hy - 10, 0.9, P.BLUE[0], None))
    if h == "nemes":
        return (path("M%s,%s q%s,%s %s,0 L%s,%s L%s,%s Z" % (
            f(hx - 9), f(hy - 1), f(9), f(-16), f(18), f(hx + 8), f(hy - 4), f(hx - 8), f(hy - 4)),
            P.GOLD[1], INK, 1.1) +
            "".join(path("M%s,%s q%s,%s %s,0" % (f(hx - 8.5), f(hy - 4 - k * 2.6), f(8.5),
                                                 f(-2.5), f(17)), None, P.BLUE[2], 1.0)
                    for k in range(1, 4)))
    if h == "wrap":
        return (path("M%s,%s q%s,%s %s,0 q%s,%s %s,%s Z" % (
            f(hx - 9), f(hy - 2), f(9), f(-14), f(18), f(-9), f(-3), f(-18), f(0)),
            P.CREAM[0], INK, 1.1) +
            path("M%s,%s q%s,%s %s,0" % (f(hx - 8.6), f(hy - 5), f(8.6), f(-3), f(17.2)), None,
                 P.GOLD[2], 1.6))
    if h in ("wizard", "witch"):
        tip = (hx + 6, hy - 21) if h == "wizard" else (hx - 7, hy - 19.5)
        cone = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            f(hx - 7), f(hy - 6), f(hx - 3), f(hy - 14), f(tip[0]), f(tip[1]), f(hx + 2),
            f(hy - 14), f(hx + 7), f(hy - 6))
        from svg import star_path
        return (ellipse(hx, hy - 5.8, 11.5, 2.6, c[2], INK, 1.1) + path(cone, c[1], INK, 1.1) +
                path(star_path(hx - 0.5, hy - 10.5, 2.4, 1.1), t, None))
    if h == "monk":
        return circle(hx, hy - 6.2, 1.0, P.RED[1], None)
    if h == "sage":
        return path("M%s,%s q%s,%s %s,0" % (f(hx - 7.5), f(hy - 5.5), f(7.5), f(-4.5), f(15)),
                    None, P.WHITE, 2.2)
    return ""


def _arm(sx, sy, hx, hy, cloth, fur):
    return (path("M%s,%s L%s,%s" % (f(sx), f(sy), f(hx), f(hy)), None, INK, 4.0) +
            path("M%s,%s L%s,%s" % (f(sx), f(sy), f(hx), f(hy)), None, cloth, 2.4) +
            circle(hx, hy, 1.9, fur[0], INK, 0.9))


def villager(defs, number, pose=Pose()):
    """The drawing of villager `number` in `pose`, as SVG text."""
    look = LOOKS[number]
    fur, c = look.fur, look.cloth
    out = [ellipse(CX, GROUND, 8.5 - pose.lift * 0.4, 2.2, P.SHADOW, None, opacity=0.25)]
    fig = []
    feet_y = GROUND - 0.8
    hip_y = feet_y - 5.0
    top_y = hip_y - 10.5 * pose.squash
    # tail
    fig.append(path("M%s,%s q%s,%s %s,%s" % (f(CX + 4), f(hip_y - 1), f(8), f(1), f(6.5),
                                             f(-9)), None, INK, 3.4))
    fig.append(path("M%s,%s q%s,%s %s,%s" % (f(CX + 4), f(hip_y - 1), f(8), f(1), f(6.5),
                                             f(-9)), None, fur[1], 2.0))
    # legs
    for side in (-1, 1):
        sw = pose.legs * side * 2.6
        lx = CX + side * 2.8
        fig.append(path("M%s,%s L%s,%s" % (f(lx), f(hip_y), f(lx + sw), f(feet_y - 1)), None,
                        INK, 4.0))
        fig.append(path("M%s,%s L%s,%s" % (f(lx), f(hip_y), f(lx + sw), f(feet_y - 1)), None,
                        fur[1], 2.4))
        fig.append(ellipse(lx + sw + side * 0.6, feet_y - 0.4, 2.4, 1.5, fur[0], INK, 0.9))
    # the staff stands behind the hand
    if look.staff:
        fig.append(path("M%s,%s L%s,%s" % (f(CX - 9), f(top_y - 9), f(CX - 9), f(feet_y)), None,
                        INK, 2.6))
        fig.append(path("M%s,%s L%s,%s" % (f(CX - 9), f(top_y - 9), f(CX - 9), f(feet_y)), None,
                        P.TRUNK[0], 1.2))
        fig.append(circle(CX - 9, top_y - 9.5, 1.8, P.TEAL[0], INK, 0.8))
    # body: a robe or a tunic
    hem = 7.2 if look.skirt else 6.0
    body = "M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(CX - 4.5), f(top_y), f(CX - 6), f(top_y + 3), f(CX - hem), f(hip_y + 1),
        f(CX + hem), f(hip_y + 1), f(CX + 6), f(top_y + 3), f(CX + 4.5), f(top_y))
    fig.append(path(body, c[1], INK, 1.2))
    fig.append(group(path("M%s,%s h%s v%s h%s Z" % (f(CX + 1.5), f(top_y), f(8), f(15), f(-8)),
                          c[2], None, opacity=0.35),
                     extra=defs.clip(path(body, "#000", None))))
    fig.append(path("M%s,%s h%s" % (f(CX - hem + 0.6), f(hip_y - 0.6), f(hem * 2 - 1.2)), None,
                    look.trim, 1.0))
    # arms
    sy = top_y + 2.2
    hands = []
    for side in (-1, 1):
        sx = CX + side * 4.6
        if pose.arms_up > 0:
            hx_, hy_ = sx + side * (2 + 3 * pose.arms_up), sy + 5 - 13 * pose.arms_up
        elif pose.brow == side:
            hx_, hy_ = CX + side * 2.5 + pose.look * 2, top_y - 7.5
        elif pose.wave >= 0 and side == -1:
            hx_, hy_ = sx - 3 - pose.wave * 1.5, sy + 5 - pose.wave * 9
        else:
            swing = pose.arms * side * 3
            hx_, hy_ = sx + side * 1.5 + swing, sy + 7
        hands.append((sx, sy, hx_, hy_, side))
    for sx, sy_, hx_, hy_, side in hands:
        if not (pose.brow == side):
            fig.append(_arm(sx, sy_, hx_, hy_, c[1], fur))
    # head
    hx, hy = CX, top_y - 7.5
    head = [_hat_back(look, hx, hy), _ears(hx, hy, fur)]
    head.append(circle(hx, hy, 8.8, fur[1], INK, 1.2))
    head.append(group(ellipse(hx + 3, hy + 3, 8, 7, fur[2], None, opacity=0.25),
                      extra=defs.clip(circle(hx, hy, 8.8, "#000", None))))
    head.append(ellipse(hx + pose.look * 2, hy + 3.5, 4.6, 3.2, fur[0], None))
    head.append(_face(hx, hy, pose))
    if look.beard:
        head.append(path("M%s,%s q%s,%s %s,0 q%s,%s %s,0 Z" % (
            f(hx - 4.5 + pose.look * 2), f(hy + 5.5), f(4.5), f(8), f(9), f(-4.5), f(-1.5), f(-9)),
            P.WHITE, INK, 0.9))
    head.append(_hat(look, hx, hy, defs))
    fig.append(group(head, transform="rotate(%s %s %s)" % (f(pose.tilt), f(hx), f(hy + 8))))
    # a hand shading the eyes goes over the face
    for sx, sy_, hx_, hy_, side in hands:
        if pose.brow == side:
            fig.append(_arm(sx, sy_, hx_, hy_, c[1], fur))
    t = "translate(0 %s) rotate(%s %s %s)" % (f(-pose.lift), f(pose.lean), f(CX), f(GROUND))
    out.append(group(fig, transform=t))
    # marks float beside the head, outside the figure's tilt
    if pose.mark == "!":
        out.append(text(CX + 11.5, GROUND - 29 - pose.lift, "!", 10, P.RED[1], P.WHITE, 2.0))
    elif pose.mark == "?":
        out.append(text(CX + 11.5, GROUND - 30, "?", 9, P.BLUE[2], P.WHITE, 2.0))
    elif pose.mark == "sweat":
        out.append(path("M%s,%s q%s,%s 0,%s q%s,%s 0,%s Z" % (
            f(CX - 11), f(GROUND - 32 - pose.lift), f(-2.4), f(3.6), f(5), f(2.4), f(-1.4), f(-5)),
            P.BLUE[0], INK, 0.8))
    return "".join(out)


def frames():
    """(frame name, drawing function) for every villager picture, in a fixed order."""
    out = []
    for n in range(1, 15):
        out.append(("cha%d.png" % n, lambda d, n=n: villager(d, n)))
        for kind in ("y", "r", "s", "t"):
            for k, pose in enumerate(POSES[kind], start=1):
                out.append(("cha%d_%s%d.png" % (n, kind, k),
                            lambda d, n=n, pose=pose: villager(d, n, pose)))
    return out


# ---- the speech bubble and what it holds ------------------------------------------------------

BW, BH = 42.0, 36.0       # the bubble; its picture sits at (24, 21) from its lower-left corner
PIC = 22.0                # the pictures inside it
BUBBLE_CX, BUBBLE_CY = 24.0, BH - 21.0


def bubble(defs):
    cx, cy = BUBBLE_CX, BUBBLE_CY
    body = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s "
            "Q%s,%s %s,%s Z" % (
                f(cx - 16), f(cy), f(cx - 16), f(cy - 18), f(cx + 16), f(cy - 18), f(cx + 16),
                f(cy), f(cx + 16), f(cy + 13), f(cx - 1), f(cy + 15), f(cx - 7), f(cy + 12),
                f(cx - 12), f(cy + 17), f(3), f(BH - 1.5), f(cx - 10), f(cy + 14),
                f(cx - 12), f(cy + 9), f(cx - 16), f(cy + 6), f(cx - 16), f(cy)))
    shade = defs.linear([(0, "#ffffff"), (1, "#eaf2ff")])
    return BW, BH, [path(body, shade, INK, 1.4),
                    ellipse(cx - 8, cy - 9, 4, 2, P.WHITE, None, opacity=0.9)]


def _heart(c, s):
    return path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        f(c), f(c + s * 0.75), f(c - s * 1.3), f(c - s * 0.1), f(c - s * 0.45), f(c - s * 1.05),
        f(c), f(c - s * 0.45), f(c + s * 0.45), f(c - s * 1.05), f(c + s * 1.3), f(c - s * 0.1),
        f(c), f(c + s * 0.75)), P.RED[1], INK, 1.1)


def _pic_heart(d):
    c = PIC / 2
    return [_heart(c, 8.5), ellipse(c - 3.6, c - 3.2, 1.8, 1.2, P.WHITE, None, opacity=0.8)]


def _pic_cake(d):
    """cha_bubble_cc: a slice of cake with a cherry (the villagers love a treat)."""
    return [path("M3,17 L19,17 L19,10 L3,13 Z", P.CREAM[1], INK, 1.1),
            path("M3,13 L19,10 L19,7.5 L3,10.5 Z", P.PINK[1], INK, 1.0),
            path("M3,15 L19,13", None, P.PINK[2], 1.0),
            circle(15, 5.5, 2.2, P.RED[1], INK, 0.9),
            path("M15,3.5 q1,-2 3,-2", None, P.LEAF[2], 0.9)]


def _pic(kind):
    c = PIC / 2
    from svg import star_path, sparkle
    if kind == 1:    # sunshine
        rays = "".join(path("M%s,%s L%s,%s" % (f(c + 6 * math.cos(a)), f(c + 6 * math.sin(a)),
                                               f(c + 9.5 * math.cos(a)), f(c + 9.5 * math.sin(a))),
                            None, P.ORANGE[1], 1.6) for a in [k * math.pi / 4 for k in range(8)])
        return [rays, circle(c, c, 5, P.GOLD[1], INK, 1.1)]
    if kind == 2:    # rain
        return [path("M4,12 q0,-5 5,-5 q2,-4 6,-1 q4,0 3,5 q0,1 -2,1 Z", P.WHITE, INK, 1.1)] + [
            path("M%s,15 l-1,3" % f(x), None, P.BLUE[1], 1.6) for x in (7, 11, 15)]
    if kind == 3:    # a fish
        return [path("M3,11 Q9,4 15,11 Q9,18 3,11 Z", P.BLUE[1], INK, 1.1),
                path("M15,11 L20,7 L20,15 Z", P.BLUE[2], INK, 1.0),
                circle(7, 10, 1, INK, None)]
    if kind == 4:    # a flower
        petals = "".join(circle(c + 4 * math.cos(a), c - 1 + 4 * math.sin(a), 3, P.PINK[1], INK,
                                0.9) for a in [k * 2 * math.pi / 5 for k in range(5)])
        return [path("M%s,%s v7" % (f(c), f(c + 2)), None, P.LEAF[2], 1.6), petals,
                circle(c, c - 1, 2.4, P.GOLD[1], INK, 0.8)]
    if kind == 5:    # a star
        return [path(star_path(c, c + 0.5, 9, 4), P.GOLD[1], INK, 1.1)]
    if kind == 6:    # a coin with the paw of the town's money
        return [circle(c, c, 8, P.GOLD[1], INK, 1.2), circle(c, c, 5.5, None, P.GOLD[3], 1.0),
                ellipse(c, c + 1.6, 2.2, 1.8, P.GOLD[3], None)] + [
                    circle(c + dx, c + dy, 1.0, P.GOLD[3], None)
                    for dx, dy in ((-2.6, -1.4), (-0.9, -2.9), (0.9, -2.9), (2.6, -1.4))]
    if kind == 7:    # the moon: bedtime
        return [path("M14,3 A8,8 0 1 0 19,15 A6.5,6.5 0 1 1 14,3 Z", P.GOLD[0], INK, 1.1),
                sparkle(6, 6, 2.4)]
    if kind == 8:    # a tree
        return [rect(c - 1.3, 13, 2.6, 6, P.TRUNK[1], INK, 0.9),
                circle(c, 9, 6.5, P.LEAF[1], INK, 1.1)]
    if kind == 9:    # a little house
        return [path("M4,11 L11,4 L18,11 Z", P.RED[1], INK, 1.1),
                rect(6, 11, 10, 7.5, P.CREAM[0], INK, 1.0), rect(9.5, 13.5, 3, 5, P.WOOD[2], None)]
    if kind == 10:   # the giant cat, to gossip about
        return [path("M4,8 L6,2 L10,6 Z M18,8 L16,2 L12,6 Z", P.CAT_ORANGE[1], INK, 1.0),
                circle(c, 12, 7.5, P.CAT_ORANGE[1], INK, 1.1),
                circle(c - 3, 11, 1.2, INK, None), circle(c + 3, 11, 1.2, INK, None),
                path("M%s,14 q1,1.2 2,0" % f(c - 1), None, INK, 0.8)]
    if kind == 11:   # a song
        return [path("M8,17 V5 L17,3 V15", None, INK, 1.6),
                ellipse(6.2, 17, 2.6, 2, INK, None), ellipse(15.2, 15, 2.6, 2, INK, None)]
    if kind == 12:   # a question
        return [text(c, c + 6, "?", 17, P.BLUE[2], weight="bold")]
    if kind == 13:   # news!
        return [text(c, c + 6, "!", 17, P.RED[1], weight="bold")]
    if kind == 14:   # an apple
        return [circle(c, c + 1.5, 7, P.RED[1], INK, 1.1),
                path("M%s,%s q1,-3 3,-4" % (f(c), f(c - 5)), None, P.TRUNK[2], 1.2),
                ellipse(c + 3.5, c - 5, 2.6, 1.3, P.LEAF[1], INK, 0.7)]
    # 15: a sleepy "zz"
    return [text(8, 18, "z", 10, P.BLUE[2], weight="bold"),
            text(15, 10, "z", 8, P.BLUE[1], weight="bold")]


def bubble_pictures():
    """(frame name, w, h, drawing) for the pictures a bubble can hold."""
    out = [("cha_bubble_rh.png", _pic_heart), ("cha_bubble_cc.png", _pic_cake)]
    for k in range(1, 16):
        out.append(("cha_bubble_%d.png" % k, lambda d, k=k: _pic(k)))
    return [(name, PIC, PIC, fn) for name, fn in out]

