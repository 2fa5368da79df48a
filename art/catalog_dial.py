"""The raffle dial's atlas and pictures. DialLayer holds the wheel's shared pieces (base,
pointer, start and stop buttons, prize light), the dial's own face and its stand; the back and
video buttons, the waiting sign and the strip's digits are pictures of their own."""
from svg import Defs, document
import disks
import dial


def picture(name, fn):
    from catalog import Frame
    d = Defs()
    w, h, body = fn(d)
    return Frame(name, w, h, document(w, h, body, d))


def atlases():
    return {"DialLayer": [picture(name, fn) for name, fn in (
        ("disk1.png", disks.base), ("disk3.png", disks.light), ("disk4.png", disks.pointer),
        ("disk_start.png", disks.start_button), ("disk_stop.png", disks.stop_button),
        ("raffle_disk.png", dial.face), ("disk_bg.png", dial.stand),
        ("disk_bg_t.png", dial.counter_strip))]}


def standalone():
    return [picture(name, fn) for name, fn in (
        ("button_enterback.png", dial.back_button), ("bt_cj.png", dial.video_button),
        ("jiet_4.png", dial.waiting_sign), ("main_number3.png", dial.digits))]
