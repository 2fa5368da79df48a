"""Which frame goes into which atlas, and the standalone pictures, for the title, the
transition and the world map.

The title loads TitlePack; the world map loads Layout and WorldScene, and Rookie while the
new player's notice is up. The map names' banners ("nameb%i.png") go in Layout, since the board
screen's tips show them as well as the world map's panels. Pictures the screens open as image
files (the world picture, the dial and settings buttons, the badge, the star strip, the
transition, the other-games button) are standalone.
"""
from svg import Defs, document
import title
import worldmap
import settlements
import panels


def picture(name, fn):
    from catalog import Frame
    d = Defs()
    w, h, body = fn(d)
    return Frame(name, w, h, document(w, h, body, d))


def atlases():
    return {"Layout": banners(), "TitlePack": title_pack(), "WorldScene": world_scene(),
            "Rookie": rookie()}


def title_pack():
    frames = [picture("bg_title.png", title.title_background),
              picture("button_title.png", title.start_button)]
    frames += [picture("logo%d.png" % k, title.logo(k)) for k in (1, 2, 3)]
    return frames


def world_scene():
    frames = [picture(name, fn) for name, fn in settlements.level_frames()]
    frames += [picture("name%d.png" % k, settlements.name_plate(k)) for k in range(9)]
    frames += [picture(name, fn) for name, fn in (
        ("lock1.png", settlements.lock), ("bg_main_bar.png", panels.main_bar),
        ("bg_main_cloud.png", worldmap.cloud_strip), ("bg_enter.png", panels.enter_panel),
        ("bg_lock.png", panels.lock_panel), ("noticebg.png", panels.notice_panel))]
    frames += [picture(name, fn) for name, fn in sorted(panels.BUTTONS.items())]
    return frames


def rookie():
    return [picture("rookielight.png", worldmap.rookie_light),
            picture("noticetext1.png", panels.notice_text(panels.NOTICE_LATER)),
            picture("noticetext2.png", panels.notice_text(panels.NOTICE_ASK))]


def banners():
    return [picture("nameb%d.png" % k, settlements.title_ribbon(k)) for k in range(1, 9)]


def standalone():
    return [picture(name, fn) for name, fn in (
        ("bg_worldmap.png", worldmap.world_map), ("button_j.png", panels.dial_button),
        ("setup.png", panels.setup_button), ("cj_bg_n.png", panels.badge),
        ("star.png", settlements.star_strip), ("cscene.png", title.transition),
        ("main_btn_moregame.png", title.more_games_button))]
