"""Small SVG writing helpers shared by every drawing in art/.

All coordinates are points (the game's design units); y grows downwards as in SVG. A frame is
rasterised at 2 pixels per point by the content build.
"""
from dataclasses import dataclass, field
import math

# The one outline used by every drawing: a warm dark brown, never pure black.
INK = "#4a3326"
LINE = 1.5


def f(v):
    """Formats a number compactly and deterministically."""
    if isinstance(v, int):
        return str(v)
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def _style(fill, stroke, sw, opacity, extra):
    out = ' fill="%s"' % (fill or "none")
    if stroke:
        out += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
            stroke, f(sw))
    if opacity is not None and opacity < 1:
        out += ' opacity="%s"' % f(opacity)
    return out + extra


def path(d, fill, stroke=INK, sw=LINE, opacity=None, extra=""):
    return '<path d="%s"%s/>' % (d, _style(fill, stroke, sw, opacity, extra))


def circle(cx, cy, r, fill, stroke=INK, sw=LINE, opacity=None, extra=""):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (
        f(cx), f(cy), f(r), _style(fill, stroke, sw, opacity, extra))


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=LINE, opacity=None, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
        f(cx), f(cy), f(rx), f(ry), _style(fill, stroke, sw, opacity, extra))


def rect(x, y, w, h, fill, stroke=INK, sw=LINE, rx=0, opacity=None, extra=""):
    r = ' rx="%s"' % f(rx) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
        f(x), f(y), f(w), f(h), r, _style(fill, stroke, sw, opacity, extra))


def poly(points, fill, stroke=INK, sw=LINE, opacity=None, extra=""):
    return '<polygon points="%s"%s/>' % (pts(points), _style(fill, stroke, sw, opacity, extra))


def line(points, stroke=INK, sw=LINE, opacity=None):
    return '<polyline points="%s"%s/>' % (pts(points), _style(None, stroke, sw, opacity, ""))


def group(body, transform=None, opacity=None, extra=""):
    t = ' transform="%s"' % transform if transform else ""
    o = ' opacity="%s"' % f(opacity) if opacity is not None and opacity < 1 else ""
    return "<g%s%s%s>%s</g>" % (t, o, extra, "".join(body) if isinstance(body, list) else body)


def shadow(cx, cy, rx, ry=None, opacity=0.22):
    """The soft ground shadow every standing item casts."""
    return ellipse(cx, cy, rx, ry if ry is not None else rx * 0.3, "#2c4a1e", None,
                   opacity=opacity)


def star_path(cx, cy, r_out, r_in, n=5, rot=-90.0):
    p = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in p) + " Z"


def sparkle(cx, cy, r, fill="#fff7c2", stroke="#e6a817", sw=0.8):
    """A four-pointed twinkle: the mark of golden items and magic."""
    k = r * 0.28
    d = ("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f(cx), f(cy - r), f(cx + k), f(cy - k), f(cx + r), f(cy),
        f(cx + k), f(cy + k), f(cx), f(cy + r), f(cx - k), f(cy + k), f(cx - r), f(cy),
        f(cx - k), f(cy - k), f(cx), f(cy - r)))
    return path(d, fill, stroke, sw)


def text(x, y, s, size, fill, stroke=None, sw=0, weight="bold", anchor="middle",
         family="Noto Sans CJK SC", extra=""):
    st = ""
    if stroke:
        st = (' stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"'
              % (stroke, f(sw)))
    return ('<text x="%s" y="%s" font-family="%s" font-size="%s" font-weight="%s" '
            'text-anchor="%s" fill="%s"%s%s>%s</text>' % (
                f(x), f(y), family, f(size), weight, anchor, fill, st, extra, s))


@dataclass
class Defs:
    """Gradients and clip paths of one document, with ids unique inside it."""
    items: list = field(default_factory=list)
    count: int = 0
    prefix: str = ""

    def _id(self, kind):
        self.count += 1
        return "%s%s%d" % (self.prefix, kind, self.count)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        i = self._id("lg")
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(a)) if a < 1 else "") for o, c, a in _stops(stops))
        self.items.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s'
                          '</linearGradient>' % (i, f(x1), f(y1), f(x2), f(y2), s))
        return "url(#%s)" % i

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        i = self._id("rg")
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(a)) if a < 1 else "") for o, c, a in _stops(stops))
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        fxy = ""
        if fx is not None:
            fxy = ' fx="%s" fy="%s"' % (f(fx), f(fy))
        self.items.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s'
                          '</radialGradient>' % (i, f(cx), f(cy), f(r), fxy, units, s))
        return "url(#%s)" % i

    def clip(self, body):
        i = self._id("cp")
        self.items.append('<clipPath id="%s">%s</clipPath>' % (i, body))
        return ' clip-path="url(#%s)"' % i

    def filter_blur(self, sd):
        i = self._id("bl")
        self.items.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                          '<feGaussianBlur stdDeviation="%s"/></filter>' % (i, f(sd)))
        return ' filter="url(#%s)"' % i

    def svg(self):
        return "<defs>%s</defs>" % "".join(self.items) if self.items else ""


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], 1.0
        else:
            yield s


def document(w, h, body, defs=None, view=None):
    """A whole SVG document of w x h points (view: an optional viewBox x, y, w, h)."""
    vb = view or (0, 0, w, h)
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%s" height="%s" viewBox="%s">%s%s</svg>\n' % (
                f(w), f(h), " ".join(f(v) for v in vb), defs.svg() if defs else "",
                "".join(body) if isinstance(body, list) else body))
