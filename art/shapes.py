"""Shared building blocks: leafy blobs, gold trim, sparkles, roofs with snow.

Item frames are 75 x 120 points. The cell's centre sits at (37.5, 90) in the frame (the game's
anchor 0.5, 0.25), and items stand on the line y = BASE, a quarter of a cell above the cell's
lower edge, rising above the cell where they are tall.
"""
from svg import INK, LINE, circle, ellipse, group, path, sparkle, f
import palette as P

W, H = 75.0, 120.0
CX = 37.5
BASE = 108.5


def blob(defs, circles, tones, snow=False, outline=True, shade=(2.5, 3.5)):
    """A leafy mass made of overlapping circles, outlined as one shape and shaded flat.

    circles: (cx, cy, r); tones: light, mid, dark colours."""
    light, mid, dark = tones[0], tones[1], tones[2]
    out = []
    if outline:
        out += [circle(x, y, r + LINE, INK, None) for x, y, r in circles]
    union = "".join(circle(x, y, r, "#000", None) for x, y, r in circles)
    clip = defs.clip(union)
    inner = [circle(x, y, r, dark, None) for x, y, r in circles]
    inner += [circle(x - shade[0], y - shade[1], r, mid, None) for x, y, r in circles]
    inner += [ellipse(x - r * 0.38, y - r * 0.42, r * 0.36, r * 0.24, light, None, opacity=0.9)
              for x, y, r in circles if r > 6]
    if snow:
        inner += [circle(x + r * 0.1, y - r * 1.5, r * 1.0, P.SNOW[0], None) for x, y, r in circles]
    out.append(group(inner, extra=clip))
    return "".join(out)


def gold_ring(cx, cy, rx, ry, sw=2.2):
    """The golden band that marks a golden variant."""
    return (ellipse(cx, cy, rx, ry, None, INK, sw + 2.4) +
            ellipse(cx, cy, rx, ry, None, P.GOLD[2], sw) +
            ellipse(cx, cy - 0.5, rx, ry, None, P.GOLD[1], sw * 0.45))


def gold_stroke(d, sw=2.4):
    """A golden trim line along a path (outlined in ink like every other line)."""
    return (path(d, None, INK, sw + 2.2) + path(d, None, P.GOLD[2], sw) +
            path(d, None, P.GOLD[0], sw * 0.35))


def sparkles(spots):
    """Twinkles around a golden item: (x, y, r)."""
    return "".join(sparkle(x, y, r) for x, y, r in spots)


def badge_star(cx, cy, r=6.0):
    """A little gold star medal, the second mark of a golden variant."""
    from svg import star_path
    return (path(star_path(cx, cy, r + 1.2, r * 0.5 + 0.6), INK, None) +
            path(star_path(cx, cy, r, r * 0.5), P.GOLD[1], None) +
            path(star_path(cx - 0.6, cy - 0.8, r * 0.55, r * 0.27), P.GOLD[0], None))


def snow_cap(d, defs, clip_shape):
    """Snow lying on top of a shape: d is the cap drawn inside clip_shape."""
    return group(path(d, P.SNOW[0], None), extra=defs.clip(clip_shape))


def window(x, y, w, h, lit=False, frame=None):
    glass = "#ffe9a0" if lit else "#8fd0ff"
    out = [path("M%s,%s h%s v%s h%s Z" % (f(x), f(y + h), f(w), f(-h * 0.6), f(-w)), glass,
                None)]
    out.append(path("M%s,%s v%s a%s,%s 0 0 1 %s,0 v%s Z" % (
        f(x), f(y + h), f(-h + w / 2), f(w / 2), f(w / 2), f(w), f(h - w / 2)),
        glass, frame or INK, 1.2))
    out.append(path("M%s,%s v%s" % (f(x + w / 2), f(y + h), f(-h + w / 2 - w / 2)), None,
                    frame or INK, 0.9))
    out.append(path("M%s,%s h%s" % (f(x), f(y + h * 0.55), f(w)), None, frame or INK, 0.9))
    return "".join(out)


def door(x, y, w, h, fill=None):
    fill = fill or P.WOOD[2]
    return (path("M%s,%s v%s a%s,%s 0 0 1 %s,0 v%s Z" % (
        f(x), f(y + h), f(-h + w / 2), f(w / 2), f(w / 2), f(w), f(h - w / 2)), fill, INK, 1.3) +
        circle(x + w * 0.75, y + h * 0.6, 0.9, P.GOLD[1], None))
