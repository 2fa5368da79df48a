"""Which frame goes into which atlas, and the standalone pictures, for the board screen.

Every other screen keeps its own list in a module named catalog_<screen>.py beside this one
(catalog_world: the title, the transition and the world map). Such a module has `atlases()`,
atlas name to the frames it adds there, and `standalone()`, its plain pictures; the modules
are read in the order of their file names, so adding one needs no change here.

Every map loads TexturePack and Layout, then its map kind's tile and object atlases; the lake
map also loads GameScene_godness. Item pictures on the board ("%i.png") change with the season,
so each object atlas holds the whole set; the small icons ("%i_s.png"), the score pop-ups
("%i_a.png") and the animations do not, and live once in TexturePack.
"""
from dataclasses import dataclass
from svg import Defs, document, circle, f
from shapes import CX, BASE
import palette as P
import plants
import homes
import monuments
import things
import cats
import villagers
import ground
import effects
import backdrops
import hud
import badges
import guides
import importlib
import pathlib

ITEM_W, ITEM_H = 75.0, 120.0
ICON = 69.0                # "%i_s.png": the heads-up display, the store and the tips
POP_W, POP_H = 75.0, 60.0  # "%i_a.png": score pop-ups; the score digits hang below the picture

ITEMS = {
    1001: plants.grass, 1002: plants.bush, 1003: plants.golden_bush, 1004: plants.tree,
    1005: plants.golden_tree, 1006: homes.hut, 1007: homes.golden_hut, 1008: homes.tent,
    1009: homes.golden_tent, 1010: homes.yurt, 1011: homes.golden_yurt,
    1012: monuments.palace, 1013: monuments.golden_palace, 1014: monuments.pyramid,
    1015: monuments.golden_pyramid, 1016: monuments.tower, 1017: monuments.golden_tower,
    1018: monuments.mountain, 1019: monuments.golden_mountain,
    2001: things.grave, 3001: things.stone, 3002: things.big_stone,
    4001: cats.board_cat, 4002: cats.flying_cat, 5001: things.bomb, 5002: things.lifter,
    6001: things.rainbow_star, 7001: things.chest, 7003: things.big_chest,
    8001: things.blocked,
}
# Icons exist for everything the player can hold or be told about; the blocked cell has none.
ICON_ITEMS = [i for i in sorted(ITEMS) if i != 8001]
POPUP_ITEMS = sorted(ITEMS)


@dataclass(frozen=True)
class Frame:
    name: str
    w: float      # points
    h: float
    svg: str
    extrude: bool = False   # ground tiles repeat edge to edge: extrude their border pixels


def _item_doc(number, season):
    d = Defs()
    body, _ = ITEMS[number](d, season)
    return document(ITEM_W, ITEM_H, body, d)


def _item_box(number, season, margin=3.0):
    """The square around an item's drawing, in frame points: (x, y, side)."""
    d = Defs()
    _, top = ITEMS[number](d, season)
    bottom = BASE + 8.5
    side = max(bottom - (top - margin), 60.0)
    return CX - side / 2, bottom - side, side


def icon_doc(number):
    s = P.MEADOW
    d = Defs()
    body, _ = ITEMS[number](d, s)
    x, y, side = _item_box(number, s)
    return document(ICON, ICON, body, d, view=(x, y, side, side))


def popup_doc(number):
    """A round sticker with the item on it, shown where an item scored."""
    s = P.MEADOW
    d = Defs()
    body, _ = ITEMS[number](d, s)
    x, y, side = _item_box(number, s, 1.0)
    face = d.radial([(0, "#ffffff"), (0.75, "#fff6d8"), (1, "#ffe7a6")], 0.45, 0.35, 0.7)
    r = 26.0
    cx, cy = POP_W / 2, POP_H / 2
    art = ['<svg x="%s" y="%s" width="%s" height="%s" viewBox="%s %s %s %s">%s</svg>' % (
        f(cx - r * 0.92), f(cy - r * 0.95), f(r * 1.84), f(r * 1.84), f(x), f(y), f(side),
        f(side), body)]
    out = [circle(cx, cy + 1.5, r + 1, "#000", None, opacity=0.18),
           circle(cx, cy, r, face, "#4a3326", 1.6),
           circle(cx, cy, r - 3, None, P.GOLD[1], 2.0)]
    out += art
    from svg import sparkle
    out.append(sparkle(cx - r + 1, cy - r + 7, 5.5))
    out.append(sparkle(cx + r - 2, cy - r + 11, 4))
    return document(POP_W, POP_H, out, d)


def _fx(name, result):
    w, h, body, d = result
    return Frame(name, w, h, document(w, h, body, d))


def _anim(fn, k, *args):
    d = Defs()
    w, h, body = fn(d, k, *args) if k is not None else fn(d, *args)
    return w, h, body, d


def texture_pack():
    frames = []
    for i in ICON_ITEMS:
        frames.append(Frame("%d_s.png" % i, ICON, ICON, icon_doc(i)))
    for i in POPUP_ITEMS:
        frames.append(Frame("%d_a.png" % i, POP_W, POP_H, popup_doc(i)))
    frames.append(Frame("null.png", ITEM_W, ITEM_H, document(ITEM_W, ITEM_H, "")))
    w, h, body = backdrops.depot(None)
    frames.append(Frame("depot.png", w, h, document(w, h, body)))
    frames.append(Frame("blank.png", 16, 16, document(16, 16, "")))
    for k in range(1, 21):
        name = ("bomb0%d.png" if k < 10 else "bomb%d.png") % k
        frames.append(_fx(name, _anim(effects.bomb_frame, k)))
    for kind, poses in sorted(cats.ANIMATIONS.items()):
        for k in range(1, len(poses) + 1):
            d = Defs()
            body, _ = cats.animation_frame(kind, k)(d)
            frames.append(Frame("4001_%s%d.png" % (kind, k), ITEM_W, ITEM_H,
                                document(ITEM_W, ITEM_H, body, d)))
    frames += villager_frames()
    frames.append(_fx("1016_light.png", _anim(effects.tower_light, None)))
    for k in range(1, 16):
        frames.append(_fx("1018_fx%d.png" % k, _anim(effects.mountain_fx_frame, k)))
    return frames


def villager_frames():
    """The villagers in every pose, the speech bubble and the pictures it holds."""
    out = []
    for name, draw in villagers.frames():
        d = Defs()
        out.append(Frame(name, villagers.W, villagers.H,
                         document(villagers.W, villagers.H, draw(d), d)))
    out.append(_picture("cha_bubble.png", villagers.bubble))
    for name, w, h, draw in villagers.bubble_pictures():
        d = Defs()
        out.append(Frame(name, w, h, document(w, h, draw(d), d)))
    return out


def layout():
    frames = [_fx("main_add.png", _anim(effects.preview_marker, None)),
              _fx("forbid.png", _anim(effects.forbid_mark, None))]
    for k in range(1, 10):
        frames.append(_fx("main_nowfx%d.png" % k, _anim(effects.nowfx_frame, k)))
    return frames + hud_frames()


def hud_frames():
    """The heads-up display, the video offer, the cloud and the tutorial's guides."""
    frames = [_picture(name, fn) for name, fn in (
        ("main_bar.png", hud.main_bar), ("infin.png", hud.infinity),
        ("button_pause.png", hud.pause_button), ("button_store.png", hud.store_button),
        ("bg_tips2.png", hud.tip_bar), ("jiet_btn_7.png", hud.video_button),
        ("bt_bs.png", hud.gift_button), ("jiet_3.png", hud.countdown_plate),
        ("fx_cl1.png", guides.cloud1), ("fx_cl2.png", guides.cloud2),
        ("help_border.png", guides.help_border), ("help_bordertop.png", guides.help_border_top),
        ("help_arrow.png", guides.help_arrow), ("help_bubble.png", guides.help_bubble))]
    for k in range(1, len(badges.SCENES) + 1):
        frames.append(_fx("md_icon%d.png" % k, _anim(badges.badge, k)))
    return frames


def objects(season):
    return [Frame("%d.png" % i, ITEM_W, ITEM_H, _item_doc(i, season)) for i in sorted(ITEMS)]


def tiles(g):
    out = []
    for name, draw in ground.frames(g):
        d = Defs()
        out.append(Frame(name, ground.T, ground.T, document(ground.T, ground.T, draw(d), d),
                         extrude=True))
    return out


def godness():
    return [_fx("bub%d.png" % k, _anim(effects.bubble_frame, k)) for k in range(1, 25)]


def _picture(name, fn):
    d = Defs()
    w, h, body = fn(d)
    return Frame(name, w, h, document(w, h, body, d))


def atlases():
    """Atlas name (without extension) to its frames, in a fixed order.

    The backgrounds are frames too, each in the atlas of the maps that show it: the screen's
    background in Layout, the boardwalk of the 6 x 5 map in tilec, the pond in the lake's atlas."""
    out = {"TexturePack": texture_pack(),
           "Layout": layout() + [_picture("bg_main.png", backdrops.main_background)],
           "GameScene_godness": godness() + [_picture("bg_moonlake.png", backdrops.moonlake)]}
    for s in P.SEASONS:
        out["object" + s.key] = objects(s)
    for g in ground.GROUNDS:
        out["tile" + g.key] = tiles(g)
    out["tilec"].append(_picture("bg_6x5.png", backdrops.boardwalk))
    for part in screen_catalogs():
        for name, frames in part.atlases().items():
            out.setdefault(name, []).extend(frames)
    return out


def screen_catalogs():
    """The other screens' catalog modules, in the order of their file names."""
    here = pathlib.Path(__file__).resolve().parent
    return [importlib.import_module(p.stem) for p in sorted(here.glob("catalog_*.py"))]


def standalone():
    """Pictures loaded as plain image files. The backgrounds are here as well as in their
    atlases, so either way of making their sprites finds them."""
    out = []
    for name, fn in (("bg_main.png", backdrops.main_background),
                     ("bg_6x5.png", backdrops.boardwalk),
                     ("bg_moonlake.png", backdrops.moonlake),
                     ("main_number1.png", backdrops.digits_strip),
                     ("main_number2.png", backdrops.recipe_strip)):
        out.append(_picture(name, fn))
    # "blank.png" is also cut to rectangles as large as the board's 480 x 720 space
    out.append(Frame("blank.png", 480, 854, document(480, 854, "")))
    for part in screen_catalogs():
        out += part.standalone()
    return out
