"""Recipes: buttons, placing items, the wheel, the title and the end of a map.

Each entry of SOUNDS names the file stem; render() returns the samples, which the builder
levels (effects peak at -3 dBFS). Keys are C major / A minor throughout so sounds that
follow one another never clash.
"""

import sounds_dsp as dsp
import sounds_instruments as ins

N = dsp.note


def click1():
    # Buttons and dialogs: a soft, round wooden tock, short enough for rapid taps.
    body = ins.click(0.07, 1250.0, seed=101)
    low = dsp.mul(dsp.osc(N("E5"), 0.07), dsp.perc(0.07, 0.001, 0.05))
    return dsp.reverb(dsp.add(body, dsp.scale(low, 0.5)), mix=0.08, tail=0.08)


def buyitem():
    # Coins changing hands: "ka-ching", two bright bells a fifth apart over a coin rattle.
    out = []
    dsp.place(out, ins.click(0.04, 2400.0, seed=102), 0.0, 0.6)
    dsp.place(out, ins.glock(N("E6"), 0.35), 0.03, 0.7)
    dsp.place(out, ins.glock(N("B6"), 0.45), 0.1, 0.8)
    dsp.place(out, ins.sparkle(0.3, 1021, 3500.0, 6500.0, count=6, gain=0.25), 0.08)
    return dsp.reverb(out, mix=0.15, tail=0.25)


def screenshot():
    # A camera shutter: two dry clacks of filtered noise a moment apart.
    out = []
    for k, at in enumerate((0.0, 0.11)):
        clack = dsp.bandpass(dsp.noise(0.06, 103 + k), 2600.0 - 700.0 * k, 1.5)
        clack = dsp.mul(clack, dsp.perc(0.06, 0.0005, 0.035))
        dsp.place(out, clack, at, 1.0)
        dsp.place(out, ins.click(0.03, 900.0 + 300.0 * k, seed=1030 + k), at, 0.5)
    return dsp.reverb(out, mix=0.1, tail=0.12)


def drop():
    # An item set down on the grass: a soft low thud with a little knock on top.
    out = ins.thump(0.18, high=240.0, low=110.0, seed=104)
    knock = dsp.mul(ins.marimba(N("G4"), 0.18, bright=0.5), dsp.perc(0.18, 0.001, 0.12))
    dsp.place(out, knock, 0.0, 0.45)
    return dsp.reverb(out, mix=0.08, tail=0.1)


def faild():
    # A refused tap: two low, muted notes stepping down ("uh-uh"), never harsh.
    out = []
    for k, (name, length) in enumerate((("E4", 0.11), ("C4", 0.17))):
        tone = dsp.lowpass(dsp.osc(N(name), length, "square"), 900.0)
        tone = dsp.mul(tone, dsp.adsr(length, 0.006, 0.04, 0.6, 0.06))
        dsp.place(out, tone, 0.13 * k)
    return dsp.reverb(out, mix=0.1, tail=0.1)


def dropdepot():
    # Into the tray: a quick swish, then the item settles with a hollow knock.
    out = ins.whoosh(0.16, 600.0, 2400.0, seed=106)
    dsp.place(out, ins.marimba(N("C5"), 0.25, bright=0.6), 0.12, 0.9)
    dsp.place(out, ins.marimba(N("G5"), 0.2, bright=0.4), 0.16, 0.35)
    return dsp.reverb(out, mix=0.12, tail=0.15)


def dropboom():
    # The bomb: a cartoon boom, a deep falling thump inside a burst of noise that darkens.
    dur = 0.85
    burst = dsp.noise(dur, 107)
    cutoff = dsp.contour([(0.0, 5000.0), (0.08, 1800.0), (dur, 200.0)], dur, "exp")
    burst = dsp.mul(dsp.lowpass(burst, cutoff, 0.8), dsp.perc(dur, 0.003, 0.7))
    body = ins.thump(dur, high=130.0, low=38.0, seed=1070)
    crackle = dsp.mul(dsp.highpass(dsp.noise(dur, 1071), 2500.0), dsp.perc(dur, 0.001, 0.12))
    return dsp.add(dsp.scale(burst, 0.8), body, dsp.scale(crackle, 0.25))


def rolling():
    # One tick of the prize wheel passing a peg: very short so fast spins stay clean.
    tick = ins.click(0.035, 2100.0, seed=402)
    body = dsp.mul(dsp.osc(N("A5"), 0.035, "tri"), dsp.perc(0.035, 0.0005, 0.025))
    return dsp.add(tick, dsp.scale(body, 0.4))


def rollinglight():
    # The wheel stops and its prize lights up: a bright bell chord and glitter.
    out = []
    for k, name in enumerate(("C6", "E6", "G6")):
        dsp.place(out, ins.bell(N(name), 0.8), 0.015 * k, 0.5)
    dsp.place(out, ins.sparkle(0.5, 4031, count=12, gain=0.2), 0.02)
    return dsp.reverb(out, mix=0.2, tail=0.3)


def unlock():
    # Something new unlocked: a short horn fanfare, up the major triad to a held octave.
    out = []
    steps = (("C5", 0.0, 0.13), ("E5", 0.12, 0.13), ("G5", 0.24, 0.13), ("C6", 0.36, 0.7))
    for name, at, length in steps:
        dsp.place(out, ins.brass(N(name), length), at, 0.6)
    for name in ("E5", "G5"):
        dsp.place(out, ins.brass(N(name), 0.7, attack=0.08), 0.36, 0.3)
    dsp.place(out, ins.glock(N("C7"), 0.8), 0.36, 0.25)
    dsp.place(out, ins.sparkle(0.6, 4041, count=10, gain=0.15), 0.4)
    return dsp.reverb(out, mix=0.2, tail=0.35)


def logo1():
    # Each title logo landing: a quick "bling", a high bell with a rising glint.
    out = ins.glock(N("E6"), 0.35)
    dsp.place(out, ins.glock(N("B6"), 0.3, bright=0.6), 0.04, 0.5)
    dsp.place(out, ins.sparkle(0.25, 4051, 4000.0, 7000.0, count=5, gain=0.2), 0.03)
    return dsp.reverb(out, mix=0.18, tail=0.25)


def logo3():
    # The start button: an upward swish into a full, cheerful chord.
    out = ins.whoosh(0.25, 400.0, 4000.0, seed=406)
    dsp.place(out, ins.arpeggio(ins.glock, [N(n) for n in ("C6", "E6", "G6", "C7")], 0.04,
                                dur=0.6), 0.2, 0.5)
    dsp.place(out, ins.pad([N("C4"), N("G4"), N("E5")], 0.6, attack=0.03, release=0.4), 0.2, 0.5)
    return dsp.reverb(out, mix=0.2, tail=0.3)


def enter():
    # Entering a map: a soft swish and a two-note welcome on the marimba.
    out = ins.whoosh(0.3, 300.0, 1500.0, seed=407)
    dsp.place(out, ins.marimba(N("G5"), 0.4), 0.2, 0.7)
    dsp.place(out, ins.marimba(N("C6"), 0.5), 0.32, 0.8)
    return dsp.reverb(out, mix=0.18, tail=0.25)


def gameover():
    # The map is complete: a gentle falling phrase that lands on a warm, settled chord,
    # closing the chapter rather than punishing the player.
    out = []
    for k, name in enumerate(("G5", "E5", "D5", "C5")):
        dsp.place(out, ins.celesta(N(name), 0.7), 0.18 * k, 0.7)
    dsp.place(out, ins.pad([N("C4"), N("E4"), N("G4"), N("C5")], 1.0, attack=0.15, release=0.6),
              0.55, 0.6)
    dsp.place(out, ins.glock(N("C6"), 0.9, bright=0.5), 0.58, 0.35)
    return dsp.reverb(out, mix=0.25, tail=0.3)


SOUNDS = {
    "se_click1": {"render": click1},
    "se_buyitem": {"render": buyitem},
    "se_screenshot": {"render": screenshot},
    "se_drop": {"render": drop},
    "se_faild": {"render": faild},
    "se_dropdepot": {"render": dropdepot},
    "se_dropboom": {"render": dropboom},
    "se_gameover": {"render": gameover},
    "fx_rolling": {"render": rolling},
    "fx_rollinglight": {"render": rollinglight},
    "fx_unlock": {"render": unlock},
    "fx_logo1": {"render": logo1},
    "fx_logo3": {"render": logo3},
    "fx_enter": {"render": enter},
}
