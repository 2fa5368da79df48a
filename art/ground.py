"""Ground tiles of the board, per map kind: the lawn of an empty cell ("tile1"), the paved yard
under an item ("tile2"), the fifteen edge pieces that rim the lawn where it meets a yard or the
board's border, and the inner corner piece "tile19".

A rim is drawn on the lawn's side of the boundary, so its outer strip (a bank of soil) meets the
neighbouring yard. Every rim layer is a fixed distance from the boundary; convex corners are
rounded about one centre and the inner corner piece is a quarter disc about the cell's corner,
so neighbouring pieces join without seams.
"""
from dataclasses import dataclass
from svg import circle, ellipse, path, rect, f
import palette as P

T = 75.0
# Layers of the rim, outermost first: (distance of its inner side from the boundary, role).
RIM = ((4.0, "soil"), (6.5, "dark"), (9.0, "light"))
CORNER_CENTRE = 19.0

# The piece names by the closed sides (up, left, down, right), as the board asks for them.
EDGE_PIECES = {
    (0, 0, 0, 1): "tile16", (0, 0, 1, 0): "tile18", (0, 0, 1, 1): "tile14",
    (0, 1, 0, 0): "tile15", (0, 1, 0, 1): "tile9", (0, 1, 1, 0): "tile13",
    (0, 1, 1, 1): "tile7", (1, 0, 0, 0): "tile17", (1, 0, 0, 1): "tile12",
    (1, 0, 1, 0): "tile10", (1, 0, 1, 1): "tile6", (1, 1, 0, 0): "tile11",
    (1, 1, 0, 1): "tile8", (1, 1, 1, 0): "tile5", (1, 1, 1, 1): "tile3",
}


@dataclass(frozen=True)
class Ground:
    key: str          # atlas name suffix: a, b, c, d, a4x4
    lawn: tuple       # light, mid, dark, darkest
    yard: tuple       # light, mid, dark
    soil: str
    flower: tuple
    leaves: bool = False
    snow: bool = False
    puddles: bool = False
    fireflies: bool = False


GROUNDS = (
    Ground("a", P.GRASS, ("#f8e4b0", "#ecd091", "#d4b274"), "#c08a52", P.MEADOW.flower),
    Ground("b", P.MOONLAKE.grass, ("#d5dcf0", "#b9c3e2", "#96a2cc"), "#7a82ad",
           P.MOONLAKE.flower, fireflies=True),
    Ground("c", P.AUTUMN.grass, ("#f2c9a0", "#e2ab7c", "#c68a5c"), "#a36a3e",
           P.AUTUMN.flower, leaves=True),
    Ground("d", P.WINTER.grass, ("#c9d8ee", "#adc0e0", "#8fa6cc"), "#7f92bb",
           P.WINTER.flower, snow=True),
    Ground("a4x4", ("#98d65a", "#6cb63e", "#4e9a30", "#377a24"), ("#e6d8b4", "#d2c092", "#b6a274"),
           "#9b7a50", ("#ffffff", "#9fd4ff"), puddles=True),
)


def _rng(seed):
    """A tiny fixed pseudo-random sequence, so every build draws the same tufts."""
    x = seed
    while True:
        x = (x * 1103515245 + 12345) & 0x7FFFFFFF
        yield (x >> 8) / float(1 << 23)


def lawn(defs, g):
    out = [rect(0, 0, T, T, g.lawn[1], None)]
    r = _rng(7)
    # mottled patches, kept off the border so tiles join invisibly
    for _ in range(5):
        x, y = 14 + next(r) * 47, 14 + next(r) * 47
        out.append(ellipse(x, y, 7 + next(r) * 4, 4 + next(r) * 2, g.lawn[0], None, opacity=0.45))
    for _ in range(7):
        x, y = 12 + next(r) * 51, 12 + next(r) * 51
        if g.snow:
            out.append(path("M%s,%s q2,-3 4,0" % (f(x), f(y)), None, g.lawn[2], 1.1))
        else:
            out.append(path("M%s,%s l1.5,-4 l1.5,4 l1.5,-3 l1,3" % (f(x), f(y)), None,
                            g.lawn[2], 1.1))
    if g.snow:
        for _ in range(4):
            x, y = 14 + next(r) * 47, 14 + next(r) * 47
            out.append(circle(x, y, 0.9, "#9fc0ea", None))
    elif g.leaves:
        for _ in range(3):
            x, y = 16 + next(r) * 43, 16 + next(r) * 43
            a = int(next(r) * 180)
            out.append(ellipse(x, y, 3.2, 1.8, P.ORANGE[1] if next(r) < 0.5 else P.RED[1], None,
                               extra=' transform="rotate(%d %s %s)"' % (a, f(x), f(y))))
    else:
        for k in range(2):
            x, y = 18 + next(r) * 39, 18 + next(r) * 39
            out.append(circle(x, y, 1.5, g.flower[k % 2], None))
    if g.fireflies:
        x, y = 20 + next(r) * 35, 20 + next(r) * 35
        out.append(circle(x, y, 2.6, "#fff7a8", None, opacity=0.35))
        out.append(circle(x, y, 1.0, "#fffbd6", None))
    if g.puddles:
        out.append(ellipse(50, 24, 8, 3.4, "#9fd4ff", None, opacity=0.55))
        out.append(ellipse(48, 23, 3, 1, "#ffffff", None, opacity=0.6))
    return "".join(out)


def yard(defs, g):
    out = [rect(0, 0, T, T, g.yard[1], None)]
    r = _rng(11)
    for _ in range(6):
        x, y = 12 + next(r) * 51, 12 + next(r) * 51
        out.append(ellipse(x, y, 5 + next(r) * 3, 3 + next(r) * 1.5, g.yard[0], None,
                           opacity=0.7))
    for _ in range(8):
        x, y = 10 + next(r) * 55, 10 + next(r) * 55
        out.append(ellipse(x, y, 1.6 + next(r), 1.1, g.yard[2], None, opacity=0.8))
    if g.puddles:
        out.append(ellipse(26, 48, 10, 4, "#9fd4ff", None, opacity=0.5))
    return "".join(out)


def _interior(closed, d):
    """The lawn left inside a rim layer d from every closed side, as a path."""
    u, l, dn, rt = closed
    x0 = d if l else -3
    y0 = d if u else -3
    x1 = T - d if rt else T + 3
    y1 = T - d if dn else T + 3
    rad = CORNER_CENTRE - d

    def corner(on):
        return rad if on else 0.0
    tl, tr = corner(u and l), corner(u and rt)
    br, bl = corner(dn and rt), corner(dn and l)
    d_ = "M%s,%s H%s" % (f(x0 + tl), f(y0), f(x1 - tr))
    if tr:
        d_ += " A%s,%s 0 0 1 %s,%s" % (f(tr), f(tr), f(x1), f(y0 + tr))
    d_ += " V%s" % f(y1 - br)
    if br:
        d_ += " A%s,%s 0 0 1 %s,%s" % (f(br), f(br), f(x1 - br), f(y1))
    d_ += " H%s" % f(x0 + bl)
    if bl:
        d_ += " A%s,%s 0 0 1 %s,%s" % (f(bl), f(bl), f(x0), f(y1 - bl))
    d_ += " V%s" % f(y0 + tl)
    if tl:
        d_ += " A%s,%s 0 0 1 %s,%s" % (f(tl), f(tl), f(x0 + tl), f(y0))
    return d_ + " Z"


def _colour(g, role):
    return {"soil": g.soil, "dark": g.lawn[3], "light": g.lawn[0]}[role]


def edge(defs, g, closed):
    out = []
    square = "M0,0 H%s V%s H0 Z" % (f(T), f(T))
    for d, role in reversed(RIM):
        out.append(path(square + " " + _interior(closed, d), _colour(g, role), None,
                        extra=' fill-rule="evenodd"'))
    # a soft shadow the rim casts onto the lawn
    out.append(path(square + " " + _interior(closed, 11.5), "#000", None, opacity=0.08,
                    extra=' fill-rule="evenodd"'))
    if g.snow:
        out.append(path(_interior(closed, 9.0), None, "#ffffff", 1.2, opacity=0.9))
    return "".join(out)


def inner_corner(defs, g):
    """The quarter disc that closes the rim at a lawn cell's top-left corner."""
    out = [circle(0, 0, 11.5, "#000", None, opacity=0.08)]
    for d, role in reversed(RIM):
        out.append(circle(0, 0, d, _colour(g, role), None))
    return "".join(out)


def frames(g):
    """(name, drawing) for every ground frame of one kind; drawing(defs) -> svg body."""
    out = [("tile1.png", lambda defs: lawn(defs, g)), ("tile2.png", lambda defs: yard(defs, g))]
    for closed, name in sorted(EDGE_PIECES.items(), key=lambda kv: int(kv[1][4:])):
        out.append((name + ".png", (lambda c: lambda defs: edge(defs, g, c))(closed)))
    out.append(("tile19.png", lambda defs: inner_corner(defs, g)))
    return out
