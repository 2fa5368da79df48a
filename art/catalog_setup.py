"""The settings and about screens' atlases. Both load Layout and SetupLayer (the board they
share, the long back button); the about screen adds AboutLayer with its title and sheet."""
from svg import Defs, document
import settings


def picture(name, fn):
    from catalog import Frame
    d = Defs()
    w, h, body = fn(d)
    return Frame(name, w, h, document(w, h, body, d))


def atlases():
    setup = [picture("bg_setup.png", settings.board),
             picture("setup_t.png", settings.setup_sheet),
             picture("setup_title.png", settings.title("设置", settings.GREEN))]
    setup += [picture(name, fn) for name, fn in sorted(settings.BUTTONS.items())]
    about = [picture("about_title.png", settings.title("关于", settings.ORANGE)),
             picture("about_t.png", settings.about_sheet)]
    return {"SetupLayer": setup, "AboutLayer": about}


def standalone():
    return []
