"""Which frame goes into which atlas for the end of a map, the chests' choice, the lake goddess
and the board's prize wheel.

The chest bubble, the end menu and the results come with TexturePack, which every board loads;
the goddess's frames go in GameScene_godness (loaded on the lake map only); the wheel's in
GameScene_rolling, which the wheel loads when it opens.
"""
from svg import Defs, document
import chests
import disks
import goddess
import results
import wheels


def picture(name, fn):
    from catalog import Frame
    d = Defs()
    w, h, body = fn(d)
    return Frame(name, w, h, document(w, h, body, d))


def texture_pack():
    frames = [picture(name, fn) for name, fn in (
        ("icon_board.png", chests.bubble), ("icon_arrow.png", chests.arrow),
        ("icon_coin.png", chests.coin_icon), ("icon_rolling.png", chests.wheel_icon),
        ("chestopen1.png", chests.opening(False)), ("chestopen2.png", chests.opening(True)),
        ("add1.png", chests.coin_pop(50)), ("add2.png", chests.coin_pop(150)),
        ("over_title.png", results.title), ("over_score.png", results.score_caption),
        ("gameover_text.png", results.heading), ("icon9.png", results.level_icon),
        ("icon8.png", results.moves_icon), ("over_iconadd1.png", results.plus_coin(True)),
        ("over_iconadd2.png", results.plus_coin(False)),
        ("over_iconaddnumber.png", results.digit_strip(15, 30, 21, "#ffe066")),
        ("title_score.png", results.digit_strip(27, 54, 40, "#ffe066")))]
    frames += [picture(name, fn) for name, fn in sorted(results.BUTTONS.items())]
    if not _provided_elsewhere("bg_shop.png"):
        frames.append(picture("bg_shop.png", results.shop_sheet))
    return frames


def godness():
    frames = [picture("godness1.png", goddess.goddess),
              picture("nbu1.png", goddess.lake_bubble(True)),
              picture("nbu2.png", goddess.lake_bubble(False)),
              picture("buborder.png", goddess.speech_frame)]
    frames += [picture(name, fn) for name, fn in sorted(goddess.LOOKS.items())]
    frames += [picture(name, fn) for name, fn in sorted(goddess.GRASS_BUTTONS.items())]
    return frames


def rolling():
    frames = [picture(name, fn) for name, fn in (
        ("disk1.png", disks.base), ("disk3.png", disks.light), ("disk4.png", disks.pointer),
        ("disk_start.png", disks.start_button), ("disk_stop.png", disks.stop_button))]
    frames += [picture(name, wheels.face(name)) for name in sorted(wheels.FACES)]
    return frames


def _provided_elsewhere(name):
    """True when another screen's catalog already puts a frame of this name in an atlas."""
    import catalog
    for part in catalog.screen_catalogs():
        if part.__name__ == __name__:
            continue
        for frames in part.atlases().values():
            if any(fr.name == name for fr in frames):
                return True
    return False


def atlases():
    return {"TexturePack": texture_pack(), "GameScene_godness": godness(),
            "GameScene_rolling": rolling()}


def standalone():
    return []
