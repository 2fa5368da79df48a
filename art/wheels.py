"""The faces of the board's three prize wheels: the goddess's (disk2.png) and the two chests'
(disk7001.png, disk7003.png). Each face is drawn from its prize table in data/, so a sector
always shows the prize the wheel pays there.
"""
import pathlib
import plistlib
from svg import INK, circle, path, text, f, group
from hud import coin
import catalog
import disks
import palette as P

DATA = pathlib.Path(__file__).resolve().parent.parent / "data"

FACES = {"disk2.png": ("rolling_godness.plist",
                       (P.PURPLE[0], "#dff6ff", P.PINK[0], "#e9fbd9")),
         "disk7001.png": ("rolling_chest1.plist",
                          (P.GOLD[0], "#ffe2c4", P.CREAM[0], "#fff0c0")),
         "disk7003.png": ("rolling_chest2.plist",
                          (P.PURPLE[0], P.GOLD[0], "#f7e2ff", P.PINK[0]))}


def table(name):
    with open(DATA / name, "rb") as fh:
        d = plistlib.load(fh)
    return [d[str(k)] for k in range(len(d))]


def _currency(kind, num, x, y):
    if kind == "gold":
        mark = coin(x, y - 14, 13)
    else:
        # moves: the paw print of the top bar's move counter
        mark = (circle(x, y - 11, 7, P.CREAM[0], INK, 1.3) +
                "".join(circle(x + dx, y - 11 + dy, 2.8, P.CREAM[0], INK, 1.0)
                        for dx, dy in ((-7, -5), (-2.5, -10), (2.5, -10), (7, -5))))
    return mark + text(x, y + 16, "%d" % num, 17, "#ffffff", INK, 3.6, weight="900")


def _item(number, x, y, defs):
    """The item's board drawing framed as its icon, in a 40 point square on the sector."""
    body, _ = catalog.ITEMS[number](defs, P.MEADOW)
    bx, by, side = catalog._item_box(number, P.MEADOW)
    return '<svg x="%s" y="%s" width="40" height="40" viewBox="%s %s %s %s">%s</svg>' % (
        f(x - 20), f(y - 22), f(bx), f(by), f(side), f(side), body)


def face(name):
    plist, tones = FACES[name]
    entries = table(plist)

    def draw(defs):
        sectors = [(int(e["range"]), tones[k % len(tones)]) for k, e in enumerate(entries)]

        def prize(k, x, y, phi):
            e = entries[k]
            if str(e.get("type")) == "1":
                return _item(int(e["ID"]), x, y, defs)
            return _currency(e["ID"], int(e["num"]), x, y)
        return disks.face(defs, sectors, prize)
    return draw
