"""Buttons, cards and plates of the title and the world map, and a way to stand the board's own
drawings (items, cats) in a bigger picture, so the menus show the same town as the board.

Sizes are points, y down as in SVG. Positions the screens give inside a picture count y up from
its lower edge: up(y, h) converts them.
"""
from svg import INK, circle, ellipse, group, path, rect, text, f, sparkle
import palette as P

# Button colours: face light, face, lip (the darker bottom edge).
GREEN = ("#b6ef7a", "#6fcf3f", "#3f9a2a")
ORANGE = ("#ffd28a", "#ffa53f", "#d9731f")
BLUE = ("#a8dcff", "#4ea6f0", "#2f6fbf")
RED = ("#ffab9e", "#ec5547", "#b03229")
PINK = ("#ffd0dc", "#ff8fab", "#d25c7c")


def up(y, h):
    return h - y


def place(fn, defs, season, cx, base, scale=1.0):
    """A board drawing (75 x 120 points, standing on y = 108.5 at x = 37.5) stood at (cx, base)
    of the picture, scaled."""
    body, _ = fn(defs, season)
    w, h = 75.0 * scale, 120.0 * scale
    return '<svg x="%s" y="%s" width="%s" height="%s" viewBox="0 0 75 120" overflow="visible">' \
        '%s</svg>' % (f(cx - 37.5 * scale), f(base - 108.5 * scale), f(w), f(h), body)


def caption(cx, cy, s, size, fill="#ffffff", sw=None):
    """White lettering with a thick ink rim, as on every button of the game."""
    return text(cx, cy + size * 0.36, s, size, fill, INK, sw or size * 0.22, weight="900")


def button(defs, w, h, label, tone, size=None, icon=""):
    """A round-cornered candy button: ink outline, glossy face, a darker lip below, a caption.
    The picture is w x h; the button fills it but a thin margin for its shadow."""
    light, face, lip = tone
    r = (h - 8) / 2
    grad = defs.linear([(0, light), (0.55, face), (1, face)])
    out = [rect(3, 6, w - 6, h - 8, "#000", None, rx=r, opacity=0.2),
           rect(3, 4, w - 6, h - 8, lip, INK, 2.0, rx=r),
           rect(3, 2, w - 6, h - 11, grad, INK, 2.0, rx=r),
           rect(3 + r * 0.6, 5, w - 6 - r * 1.2, (h - 11) * 0.32, "#ffffff", None, rx=4,
                opacity=0.45)]
    out.append(icon)
    size = size or min(h * 0.42, (w - 24) / max(1, len(label)) * 0.95)
    if label:
        out.append(caption(w / 2 + (h * 0.22 if icon else 0), (h - 9) / 2 + 2, label, size))
    return "".join(out)


def card(defs, w, h, inner=True):
    """The world map's dialog card: a wooden frame round a cream sheet."""
    wood = defs.linear([(0, "#f0c487"), (0.5, P.WOOD[0]), (1, P.WOOD[1])])
    sheet = defs.linear([(0, "#fffdf6"), (1, P.CREAM[1])])
    out = [rect(4, 7, w - 8, h - 8, "#000", None, rx=26, opacity=0.2),
           rect(3, 3, w - 6, h - 8, wood, INK, 2.2, rx=26),
           rect(10, 8, w - 20, 5, "#ffffff", None, rx=2.5, opacity=0.35)]
    if inner:
        out.append(rect(13, 15, w - 26, h - 32, sheet, INK, 1.5, rx=18))
    for x, y in ((14, 10), (w - 14, 10), (14, h - 10), (w - 14, h - 10)):
        out.append(circle(x, y - 1, 2.4, P.WOOD[2], INK, 0.8))
    return "".join(out)


def ribbon(defs, w, h, label, tone=RED, size=None):
    """A banner with folded tails holding a name."""
    light, face, lip = tone
    tail = h * 0.42
    body_h = h - 6
    grad = defs.linear([(0, light), (0.5, face), (1, face)])
    out = []
    for side in (-1, 1):
        x = 2 if side < 0 else w - 2
        inner = x - side * tail * 1.3
        out.append(path("M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (
            f(x), f(8), f(inner), f(8), f(inner), f(h - 2), f(x), f(h - 2),
            f(x - side * tail * 0.5), f((h + 6) / 2)), lip, INK, 1.5))
    out.append(rect(tail * 0.8, 2, w - tail * 1.6, body_h, grad, INK, 1.8, rx=5))
    out.append(rect(tail * 0.8 + 5, 5, w - tail * 1.6 - 10, body_h * 0.26, "#ffffff", None,
                    rx=3, opacity=0.4))
    size = size or min(body_h * 0.62, (w - tail * 2) / max(1, len(label)) * 0.92)
    out.append(caption(w / 2, 2 + body_h / 2, label, size))
    return "".join(out)


def plate(defs, w, h, label):
    """A small wooden sign under a map button, its name in white."""
    wood = defs.linear([(0, "#f3c98e"), (1, P.WOOD[1])])
    out = [rect(2, 3, w - 4, h - 4, "#000", None, rx=(h - 4) / 2, opacity=0.2),
           rect(2, 1.5, w - 4, h - 4, wood, INK, 1.6, rx=(h - 4) / 2),
           rect(8, 4, w - 16, 3, "#ffffff", None, rx=1.5, opacity=0.4)]
    size = min((h - 4) * 0.62, (w - 14) / max(1, len(label)) * 0.95)
    out.append(caption(w / 2, (h - 1) / 2, label, size))
    return "".join(out)


def padlock(cx, cy, s=1.0):
    """A fat golden padlock, its shackle above."""
    out = [path("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s" % (
        f(cx - 11 * s), f(cy - 4 * s), f(cy - 13 * s), f(11 * s), f(11 * s), f(cx + 11 * s),
        f(cy - 13 * s), f(cy - 4 * s)), None, INK, 9 * s),
        path("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s" % (
            f(cx - 11 * s), f(cy - 4 * s), f(cy - 13 * s), f(11 * s), f(11 * s),
            f(cx + 11 * s), f(cy - 13 * s), f(cy - 4 * s)), None, P.STONE[1], 5.5 * s),
        rect(cx - 18 * s, cy - 6 * s, 36 * s, 28 * s, P.GOLD[2], INK, 2.0, rx=6 * s),
        rect(cx - 15 * s, cy - 4 * s, 30 * s, 10 * s, P.GOLD[1], None, rx=4 * s),
        circle(cx, cy + 5 * s, 4 * s, INK, None),
        path("M%s,%s v%s" % (f(cx), f(cy + 6 * s), f(8 * s)), None, INK, 3.2 * s),
        sparkle(cx + 14 * s, cy - 6 * s, 4 * s)]
    return "".join(out)


def round_button(defs, d, tone):
    """A round button of diameter d with nothing on it yet."""
    light, face, lip = tone
    r = d / 2 - 3
    grad = defs.radial([(0, light), (0.7, face), (1, face)], 0.4, 0.3, 0.8)
    return (circle(d / 2, d / 2 + 3, r, "#000", None, opacity=0.2) +
            circle(d / 2, d / 2 + 1.5, r, lip, INK, 2.0) +
            circle(d / 2, d / 2 - 0.5, r - 1.5, grad, INK, 1.6) +
            ellipse(d / 2 - r * 0.3, d / 2 - r * 0.5, r * 0.4, r * 0.22, "#ffffff", None,
                    opacity=0.5))

