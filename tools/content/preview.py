"""Board previews: each map kind's board drawn from the built atlases the way the board screen
draws it (ground tiles with their edge and corner pieces, items on their cells with anchor
0.5, 0.25, rows in front of the rows above them), written to docs/board-<kind>.png; and the
same boards with the heads-up display over them, written to docs/contact/screen-<kind>.png. The
tutorial's board is drawn on the shortest screen, 720 points high, the others on the tallest,
854.
"""
import re
import shutil
import subprocess

from preview_hud import Hud

SCREEN_W, SCREEN_H = 480.0, 854.0
BOARD_H = 720.0  # the board's 480 x 720 space is centred on the screen


# Item kinds by number, as the items dictionary gives them.
def item_type(n):
    if 1001 <= n <= 1019:
        return 1
    return {2001: 2, 3001: 3, 3002: 3, 4001: 4, 4002: 4, 5001: 5, 5002: 5, 6001: 6, 7001: 7,
            7003: 7, 8001: 8, 9001: 9, 99: 99}[n]


# Sample boards, one string a row from the top; "D" depot (with what it holds after ":"),
# "X" blocked, "L" lake, "." empty, numbers items.
BOARDS = {
    "tutorial": dict(map=0, tiles="tilea", objects="objecta", screen=720.0, hand=1001, rows=[
        "D . 1002 . . 1002",
        "1004 . 1002 2001 2001 .",
        ". 3001 . 1001 1001 .",
        ". 1001 . 1004 . 1002",
        ". . . . . 1006",
        ". . . . . ."]),
    "meadow": dict(map=1, tiles="tilea", objects="objecta", offer="buttons", rows=[
        "D:5001 1001 1002 1003 . .",
        "1004 1005 . 1006 1007 .",
        ". 1008 1009 . 4001 .",
        "1010 1011 . 1012 1013 .",
        ". . 1014 1015 . 1016",
        "1017 . 1018 . 1019 6001"]),
    "moonlake": dict(map=5, tiles="tileb", objects="objectb", offer="04:59", rows=[
        "1001 1002 . . 4001 .",
        "1004 . 3001 1006 . 7001",
        ". 4002 D:1002 X . .",
        "2001 . X L . 1016",
        ". . 1010 . 4001 .",
        "3002 1008 . 5002 . 7003"]),
    "autumn": dict(map=2, tiles="tilec", objects="objectc", rows=[
        "1004 1005 . 1002 1001 .",
        ". 1006 . . 2001 2001",
        "1008 . 4001 . 3001 .",
        ". . 1012 1013 . .",
        "7001 1010 . . 1014 6001",
        "D:1004 D X X X X"]),
    "snow": dict(map=8, tiles="tiled", objects="objectd", rows=[
        "D 1002 1003 . 1004 .",
        "1006 . . 4002 . 1005",
        ". 1008 1009 . 3002 .",
        "1012 . 1014 . . 1018",
        ". 1016 . 7003 1011 .",
        "1019 . 1015 . 1017 6001"]),
    "rain": dict(map=3, tiles="tilea4x4", objects="objecta", rows=[
        "D:1001 X X X X X",
        "X 1002 . 1004 . X",
        "X . 4001 . 1006 X",
        "X 1001 . . 3001 X",
        "X . 1008 5001 . X",
        "X X X X X X"]),
}

EDGE = {(0, 0, 0, 1): "tile16", (0, 0, 1, 0): "tile18", (0, 0, 1, 1): "tile14",
        (0, 1, 0, 0): "tile15", (0, 1, 0, 1): "tile9", (0, 1, 1, 0): "tile13",
        (0, 1, 1, 1): "tile7", (1, 0, 0, 0): "tile17", (1, 0, 0, 1): "tile12",
        (1, 0, 1, 0): "tile10", (1, 0, 1, 1): "tile6", (1, 1, 0, 0): "tile11",
        (1, 1, 0, 1): "tile8", (1, 1, 1, 0): "tile5", (1, 1, 1, 1): "tile3"}


def read_atlas(plist):
    """Frame name to ((x, y, w, h) pixels, (w, h) points) from one of our atlas plists."""
    text = plist.read_text(encoding="utf-8")
    out = {}
    pat = re.compile(r"<key>([^<]+)</key>\s*<dict>\s*<key>frame</key><string>\{\{(\d+),(\d+)\},"
                     r"\{(\d+),(\d+)\}\}</string>\s*<key>sourceSize</key><string>\{([\d.]+),"
                     r"([\d.]+)\}</string>")
    for m in pat.finditer(text):
        out[m.group(1)] = (tuple(int(m.group(i)) for i in range(2, 6)),
                           (float(m.group(6)), float(m.group(7))))
    size = re.search(r"<key>size</key><string>\{(\d+),(\d+)\}</string>", text)
    return out, (int(size.group(1)), int(size.group(2)))


class Canvas:
    """Collects sprites as SVG, in drawing order, in screen points with y up like the game."""

    def __init__(self, atlases, screen_h=SCREEN_H):
        self.atlases = atlases  # atlas png name -> (frames, size)
        self.parts = []
        self.screen_h = screen_h

    def find(self, frame):
        # later atlases win, as the map kind's atlases are loaded after the common ones
        for png, (frames, size) in reversed(list(self.atlases.items())):
            if frame in frames:
                return png, frames[frame], size
        raise KeyError("no frame " + frame)

    def sprite(self, frame, x, y, ax=0.5, ay=0.5, sx=1.0, sy=1.0, opacity=1.0):
        png, ((fx, fy, fw, fh), (wp, hp)), (aw, ah) = self.find(frame)
        self.image(png, (fx, fy, fw, fh), (aw, ah), wp, hp, x, y, ax, ay, sx, sy, opacity)

    def image(self, png, rect, size, wp, hp, x, y, ax, ay, sx, sy, opacity=1.0):
        fx, fy, fw, fh = rect
        aw, ah = size
        sy_ = self.screen_h - (y + (self.screen_h - BOARD_H) / 2)
        op = ' opacity="%g"' % opacity if opacity < 1 else ""
        self.parts.append(
            '<g transform="translate(%g %g) scale(%g %g)"%s><svg x="%g" y="%g" width="%g" '
            'height="%g" viewBox="%d %d %d %d">'
            '<image href="%s" width="%d" height="%d"/></svg></g>' % (
                x, sy_, sx, sy, op, -ax * wp, -(1 - ay) * hp, wp, hp, fx, fy, fw, fh, png, aw, ah))

    def picture(self, png, w, h, x, y, ax=0.5, ay=0.5):
        """A standalone picture of w x h points."""
        self.image(png, (0, 0, int(w * 2), int(h * 2)), (int(w * 2), int(h * 2)), w, h, x, y,
                   ax, ay, 1, 1)

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" '
                'viewBox="0 0 %g %g">%s</svg>\n' % (SCREEN_W, self.screen_h, SCREEN_W,
                                                    self.screen_h, "".join(self.parts)))


def parse_board(rows):
    cells = {}
    for y, row in enumerate(rows):
        for x, tok in enumerate(row.split()):
            held = 0
            if tok.startswith("D"):
                n, held = 99, int(tok[2:]) if ":" in tok else 0
            elif tok == "X":
                n = 8001
            elif tok == "L":
                n = 9001
            elif tok == ".":
                n = 0
            else:
                n = int(tok)
            cells[(x, y)] = (n, item_type(n) if n else 0, held)
    return cells


def point(x, y):
    return 52.5 + 75 * x, 502.5 - 75 * y


def draw_board(canvas, plan, board_picture):
    cells = parse_board(plan["rows"])
    m = plan["map"]

    def occupied(x, y):
        if not (0 <= x < 6 and 0 <= y < 6):
            return None
        return cells[(x, y)][1] not in (0, 4)

    # ground tiles (z 2), with their pieces as children
    for y in range(6):
        for x in range(6):
            n, t, _ = cells[(x, y)]
            px, py = point(x, y)
            plain = t in (0, 4, 8, 9) or (t == 99 and m in (2, 3))
            canvas.sprite("tile1.png" if plain else "tile2.png", px, py, sx=1.03, sy=1.03)
            if t not in (0, 4):
                continue

            def closed(dx, dy):
                o = occupied(x + dx, y + dy)
                return 1 if o is None or o else 0
            u, l, d, r = closed(0, -1), closed(-1, 0), closed(0, 1), closed(1, 0)
            if (u, l, d, r) != (0, 0, 0, 0):
                canvas.sprite(EDGE[(u, l, d, r)] + ".png", px, py, sx=1.03, sy=1.03)
            for dx, dy, a, b, mx, my in ((-1, -1, u, l, 1, 1), (1, -1, u, r, -1, 1),
                                         (-1, 1, d, l, 1, -1), (1, 1, d, r, -1, -1)):
                if occupied(x + dx, y + dy) and not a and not b:
                    canvas.sprite("tile19.png", px, py, sx=1.03 * mx, sy=1.03 * my)
    if board_picture:
        canvas.picture(*board_picture)
    # cells by rows, lower rows in front
    for y in range(6):
        for x in range(6):
            n, t, held = cells[(x, y)]
            px, py = point(x, y)
            if n == 0:
                continue
            if n == 99:
                canvas.sprite("depot.png", px, py, 0.5, 0.25)
                if held:
                    canvas.sprite("%d.png" % held, px, py - 15, 0.5, 0.0, 0.8, 0.8)
                continue
            if n == 9001:
                canvas.sprite("bub7.png", px, py, 0.5, 0.25)
                continue
            canvas.sprite("%d.png" % n, px, py, 0.5, 0.25)
            if n == 1016:
                canvas.sprite("1016_light.png", px, py + 82.5, sx=0.9, sy=0.9)
            if n == 1018:
                canvas.sprite("1018_fx4.png", px, py + 45)


def draw_hud(canvas, plan):
    hud = Hud(canvas)
    m = plan["map"]
    bar = hud.top_bar(m, 350 if m else 150, 12345 if m else 0, plan.get("hand", 5001))
    hud.tip("合成更高级的建筑，可以获得更多分数。")
    offer = plan.get("offer")
    if offer == "buttons":
        hud.video_offer()
    elif offer:
        hud.countdown(offer)
    if m == 0:
        hud.tutorial(bar, point(5, 2), "点击空地，放下当前物品。")
    else:
        hud.cloud(60 + 40 * m)


def _render(svg_text, svg, out, scale):
    svg.write_text(svg_text, encoding="utf-8")
    r = subprocess.run(["rsvg-convert", "-z", str(scale), str(svg), "-o", str(out)],
                       capture_output=True, text=True)
    if r.returncode != 0:
        raise SystemExit("content: preview %s: %s" % (svg.stem, r.stderr.strip()))


def build_all(tmp, images, docs, scale):
    """docs/board-<kind>.png shows the board alone on the tallest screen; docs/contact/
    screen-<kind>.png the whole board screen with its heads-up display."""
    work = tmp / "preview"
    work.mkdir()
    for png in images.glob("*.png"):
        shutil.copyfile(png, work / png.name)
    common = ["TexturePack", "Layout"]
    for kind, plan in BOARDS.items():
        atlases = {}
        extra = ["GameScene_godness"] if plan["map"] == 5 else []
        for a in common + [plan["tiles"], plan["objects"]] + extra:
            frames, size = read_atlas(images / (a + ".plist"))
            atlases[a + ".png"] = (frames, size)
        board_picture = None
        if plan["map"] == 2:
            board_picture = ("bg_6x5.png", 480, 84, 240, 165, 0.5, 1.0)
        elif plan["map"] == 5:
            board_picture = ("bg_moonlake.png", 170, 170, 240, 315)
        for with_hud in (False, True):
            if not with_hud and "screen" in plan:
                continue
            c = Canvas(atlases, plan.get("screen", SCREEN_H) if with_hud else SCREEN_H)
            c.picture("bg_main.png", 480, 854, 240, BOARD_H / 2)
            draw_board(c, plan, board_picture)
            if with_hud:
                draw_hud(c, plan)
                _render(c.svg(), work / ("screen-%s.svg" % kind),
                        docs / "contact" / ("screen-%s.png" % kind), scale)
            else:
                _render(c.svg(), work / ("board-%s.svg" % kind), docs / ("board-%s.png" % kind),
                        scale)
