"""Animated effects and markers of the board: the bomb's explosion, the flash behind a newly
dealt item, the tower's turning light, the holy mountain's aura, the lake's bubbles, the
placement preview marker and the refusal mark.

Each function returns (width, height, body) for frame k of its animation (k from 1).
"""
import math
from svg import INK, circle, ellipse, path, rect, group, f, star_path, sparkle
import palette as P


def _burst(cx, cy, r_out, r_in, n, rot, fill, stroke=None, sw=0):
    return path(star_path(cx, cy, r_out, r_in, n, rot), fill, stroke, sw)


def bomb_frame(defs, k, total=20):
    """Flash, fireball, smoke puffs that drift and fade: 150 x 150 points around the cell."""
    w = h = 150.0
    c = 75.0
    t = (k - 1) / float(total - 1)
    out = []
    if k <= 3:
        r = 18 + k * 14
        out.append(circle(c, c, r * 1.2, "#fff7c0", None, opacity=0.6))
        out.append(_burst(c, c, r * 1.15, r * 0.6, 10, k * 9, "#ffe24a", INK, 1.8))
        out.append(_burst(c, c, r * 0.8, r * 0.45, 10, k * 9 + 18, P.WHITE))
    else:
        # fireball shrinking into smoke
        fire = max(0.0, 1.0 - (k - 4) / 8.0)
        puffs = 8
        spread = 26 + 34 * math.sqrt(t)
        for i in range(puffs):
            a = math.radians(i * 360.0 / puffs + 12)
            px = c + math.cos(a) * spread
            py = c + math.sin(a) * spread * 0.8 - t * 10
            pr = 15 + 6 * math.sin(i * 1.7) - t * 4
            tone = "#ffb347" if fire > 0.45 else ("#c8c3cf" if fire > 0 else "#dcd8e2")
            out.append(circle(px, py, pr, tone, INK, 1.6, opacity=min(1.0, 1.25 - t)))
            out.append(circle(px - pr * 0.3, py - pr * 0.3, pr * 0.4, P.WHITE, None,
                              opacity=0.5 * (1.1 - t)))
        if fire > 0:
            out.append(_burst(c, c, 34 * fire + 8, 22 * fire + 5, 8, k * 11, "#ff8a2a", INK, 1.6))
            out.append(circle(c, c, 18 * fire + 4, "#ffe24a", None))
        # sparks flying out
        for i in range(6):
            a = math.radians(i * 60 + 30)
            d = 30 + t * 40
            out.append(sparkle(c + math.cos(a) * d, c + math.sin(a) * d, 7 * (1 - t) + 1))
    return w, h, group(out, opacity=1.0 if k < 14 else max(0.05, (total - k + 1) / 7.0))


def nowfx_frame(defs, k, total=9):
    """The flash behind a newly dealt item: a ring of light that swells and fades."""
    w = h = 120.0
    c = 60.0
    t = (k - 1) / float(total - 1)
    glow = defs.radial([(0, "#fffbe0", 0.95), (0.55, "#ffe98a", 0.6), (1, "#ffd23f", 0)])
    out = [circle(c, c, 22 + 36 * t, glow, None, opacity=1.0 - t * 0.85)]
    out.append(circle(c, c, 20 + 36 * t, None, "#ffffff", 5 * (1 - t) + 0.6, opacity=1.0 - t))
    for i in range(8):
        a = math.radians(i * 45 + t * 40)
        d = 18 + 38 * t
        out.append(sparkle(c + math.cos(a) * d, c + math.sin(a) * d, 6 * (1 - t) + 1.5,
                           "#fffbe0", "#f2a81c", 0.7))
    return w, h, "".join(out)


def tower_light(defs):
    """Rays of the tower of light; the board turns and pulses it over the lantern."""
    w = h = 110.0
    c = 55.0
    glow = defs.radial([(0, "#ffffff", 1), (0.25, "#fff6b0", 0.9), (1, "#ffe066", 0)])
    ray = defs.linear([(0, "#fff6b0", 0.85), (1, "#fff6b0", 0)], 0, 0, 1, 0)
    out = []
    for i in range(12):
        a = i * 30
        long = 52 if i % 2 == 0 else 38
        out.append(path("M%s,%s L%s,%s L%s,%s Z" % (f(c), f(c - 3.5), f(c + long), f(c - 0.6),
                                                   f(c + long), f(c + 0.6)) + " M%s,%s L%s,%s Z" %
                        (f(c), f(c + 3.5), f(c + long), f(c + 0.6)), ray, None,
                        extra=' transform="rotate(%d %s %s)"' % (a, f(c), f(c))))
    out.append(circle(c, c, 22, glow, None))
    return w, h, "".join(out)


def mountain_fx_frame(defs, k, total=15):
    """Golden motes circling the holy mountain's summit; three-fold, so 15 frames loop."""
    w = h = 100.0
    c = 50.0
    t = (k - 1) / float(total)
    out = []
    halo = defs.radial([(0, "#fff6c0", 0.0), (0.6, "#fff1a0", 0.0), (0.8, "#ffe27a", 0.35),
                        (1, "#ffe27a", 0)])
    out.append(circle(c, c, 46, halo, None, opacity=0.7 + 0.3 * math.sin(t * 6.283)))
    for i in range(3):
        a = math.radians(t * 120 + i * 120)
        x, y = c + math.cos(a) * 38, c + math.sin(a) * 20
        front = math.sin(a) > 0
        out.append(sparkle(x, y, 6.5 if front else 4.5))
        for j in (1, 2):
            b = a - math.radians(j * 14)
            out.append(circle(c + math.cos(b) * 38, c + math.sin(b) * 20, 2.2 - j * 0.6,
                              "#fff6b0", None, opacity=0.8 - j * 0.25))
    for i in range(5):
        # motes rising and fading on a loop
        p = (t + i / 5.0) % 1.0
        x = c - 28 + i * 14
        y = c + 30 - p * 60
        out.append(circle(x, y, 1.8, "#fffbd6", None, opacity=math.sin(p * math.pi) * 0.9))
    return w, h, "".join(out)


def bubble_frame(defs, k, total=24):
    """The lake when the goddess is near: ripples spread and bubbles rise, on a 24-frame loop.

    Drawn like an item (75 x 120, cell centre at y = 90) because the lake cell shows it."""
    w, h = 75.0, 120.0
    t = (k - 1) / float(total)
    out = []
    cx, cy = 37.5, 92.0
    for i in range(3):
        p = (t + i / 3.0) % 1.0
        out.append(ellipse(cx, cy, 6 + p * 24, 2.5 + p * 9, None, "#e9f4ff", 1.6 * (1 - p) + 0.4,
                           opacity=(1 - p) * 0.9))
    for i, (bx, phase, size) in enumerate(((30, 0.0, 3.2), (44, 0.35, 2.4), (37, 0.65, 2.8),
                                           (25, 0.5, 1.8), (50, 0.15, 2.0))):
        p = (t + phase) % 1.0
        y = cy - p * 34
        x = bx + math.sin((p + i) * 6.283) * 2
        r = size * (0.6 + p * 0.6)
        op = 0.95 if p < 0.85 else (1 - p) / 0.15
        out.append(circle(x, y, r, "#cfe6ff", "#ffffff", 0.9, opacity=op * 0.8))
        out.append(circle(x - r * 0.35, y - r * 0.35, r * 0.3, "#ffffff", None, opacity=op))
    glow = defs.radial([(0, "#fff6d0", 0.55), (1, "#fff6d0", 0)])
    out.append(ellipse(cx, cy - 4, 22, 14, glow, None, opacity=0.6 + 0.4 * math.sin(t * 6.283)))
    return w, h, "".join(out)


def preview_marker(defs):
    """Where the item in hand would go: a glowing frame with rounded corners on the cell."""
    w = h = 75.0
    glow = defs.radial([(0, "#ffffff", 0.0), (0.7, "#ffffff", 0.05), (1, "#fffbe0", 0.45)])
    out = [rect(3, 3, 69, 69, glow, None, rx=12)]
    out.append(rect(4, 4, 67, 67, None, "#ffffff", 3.2, rx=11, opacity=0.9,
                    extra=' stroke-dasharray="10 6"'))
    for x, y, rot in ((4, 4, 0), (71, 4, 90), (71, 71, 180), (4, 71, 270)):
        out.append(path("M%s,%s v12 M%s,%s h12" % (f(x), f(y), f(x), f(y)), None, P.GOLD[1], 4.4,
                        extra=' transform="rotate(%d %s %s)"' % (rot, f(x), f(y))))
    return w, h, "".join(out)


def forbid_mark(defs):
    w = h = 60.0
    out = [circle(30, 30, 24, "#ffffff", INK, 2.0, opacity=0.9),
           circle(30, 30, 20, None, P.RED[1], 6),
           path("M16,16 L44,44", None, P.RED[1], 6)]
    return w, h, "".join(out)


def transparent(defs, w, h):
    return w, h, ""
