"""Recipes: merges, chests and the next-item announcements.

Merges climb with the item they make: a bush is a two-note pluck, a tree three notes with a
rustle, a hut four knocks, the big buildings (and graves) a chord run, the grand buildings a
fanfare. Each step starts higher than the last, so a chain of merges sounds like progress.
"""

import sounds_dsp as dsp
import sounds_instruments as ins
import sounds_voice as voice

N = dsp.note


def frutex():
    # Grass into bush and bush variants: a light two-note marimba "bloop".
    out = ins.arpeggio(ins.marimba, [N("C5"), N("G5")], 0.07, dur=0.35)
    return dsp.reverb(out, mix=0.15, tail=0.2)


def tree():
    # A tree grows: three rising marimba notes over a short leafy rustle.
    rustle = dsp.mul(dsp.bandpass(dsp.noise(0.3, 205), 3500.0, 0.9),
                     dsp.contour([(0.0, 0.0), (0.05, 1.0), (0.3, 0.0)], 0.3))
    out = dsp.scale(rustle, 0.25)
    dsp.place(out, ins.arpeggio(ins.marimba, [N("E5"), N("G5"), N("B5")], 0.07, dur=0.4), 0.0)
    return dsp.reverb(out, mix=0.15, tail=0.22)


def house():
    # A hut or tent goes up: four quick notes, the first two with a hammer knock.
    out = ins.arpeggio(ins.marimba, [N("G5"), N("B5"), N("D6"), N("G6")], 0.065, dur=0.45)
    for k in range(2):
        dsp.place(out, ins.click(0.05, 700.0, seed=2060 + k), 0.065 * k, 0.5)
    return dsp.reverb(out, mix=0.16, tail=0.25)


def group3():
    # Bigger buildings and grave groups: a glockenspiel run over a soft chord.
    notes = [N(n) for n in ("C6", "E6", "G6", "C7")]
    out = ins.arpeggio(ins.glock, notes, 0.06, dur=0.6, bright=0.8)
    dsp.place(out, ins.pad([N("C5"), N("G5")], 0.5, attack=0.02, release=0.35), 0.0, 0.35)
    return dsp.reverb(out, mix=0.2, tail=0.3)


def group2():
    # The grand buildings: a bright horn fanfare with bells and glitter on top.
    out = []
    for name, at, length in (("A5", 0.0, 0.12), ("C#6", 0.1, 0.12), ("E6", 0.2, 0.12),
                             ("A6", 0.3, 0.6)):
        dsp.place(out, ins.brass(N(name), length), at, 0.5)
    for name in ("C#6", "E6"):
        dsp.place(out, ins.brass(N(name), 0.6, attack=0.06), 0.3, 0.25)
    notes = [N(n) for n in ("A6", "C#7", "E7", "A7")]
    dsp.place(out, ins.arpeggio(ins.glock, notes, 0.05, dur=0.6, bright=0.6), 0.3, 0.3)
    dsp.place(out, ins.sparkle(0.6, 2021, count=14, gain=0.15), 0.3)
    return dsp.reverb(out, mix=0.22, tail=0.35)


def chest():
    # Stones merging into a chest: coins tumbling together, then a bright little chord.
    r = dsp.rng(2031)
    out = []
    for k in range(9):
        at = 0.03 * k + r.uniform(0.0, 0.02)
        dsp.place(out, ins.glock(r.uniform(2600.0, 4200.0), 0.18, bright=0.4), at,
                  r.uniform(0.2, 0.4))
    for name in ("D6", "F#6", "A6"):
        dsp.place(out, ins.bell(N(name), 0.5), 0.28, 0.3)
    return dsp.reverb(out, mix=0.2, tail=0.3)


def openchest():
    # Opening a chest: a creak of the lid, then treasure twinkles upward.
    dur = 0.25
    creak_pitch = dsp.contour([(0.0, 140.0), (dur, 210.0)], dur, "exp")
    creak = dsp.bandpass(dsp.osc(creak_pitch, dur, "saw"), 900.0, 2.0)
    wobble = [0.6 + 0.4 * abs(x) for x in dsp.osc(31.0, dur)]
    out = dsp.mul(dsp.mul(creak, wobble), dsp.adsr(dur, 0.02, 0.05, 0.8, 0.08))
    notes = [N(n) for n in ("C6", "E6", "G6", "C7", "E7")]
    dsp.place(out, ins.arpeggio(ins.glock, notes, 0.055, dur=0.5), 0.2, 0.5)
    dsp.place(out, ins.sparkle(0.5, 1081, count=10, gain=0.18), 0.3)
    return dsp.reverb(out, mix=0.2, tail=0.3)


def popboom():
    # A bomb comes next: a fizzing fuse, then a small cartoon pop.
    fuse = dsp.mul(dsp.bandpass(dsp.noise(0.3, 301), 6000.0, 1.0),
                   dsp.contour([(0.0, 0.0), (0.04, 0.6), (0.26, 0.6), (0.3, 0.0)], 0.3))
    flicker = dsp.rng(3011)
    fuse = [x * flicker.uniform(0.4, 1.0) for x in fuse]
    out = dsp.scale(fuse, 0.5)
    pop_pitch = dsp.contour([(0.0, 900.0), (0.05, 300.0)], 0.12, "exp")
    pop = dsp.mul(dsp.osc(pop_pitch, 0.12), dsp.perc(0.12, 0.001, 0.1))
    dsp.place(out, pop, 0.28, 1.0)
    return dsp.reverb(out, mix=0.12, tail=0.15)


def popstar():
    # A rainbow star comes next: a quick magic run up the pentatonic scale, shimmering.
    notes = [N(n) for n in ("C6", "D6", "E6", "G6", "A6", "C7", "D7")]
    out = ins.arpeggio(ins.celesta, notes, 0.035, dur=0.45)
    dsp.place(out, ins.sparkle(0.45, 3021, 3000.0, 8000.0, count=14, gain=0.2), 0.05)
    return dsp.reverb(out, mix=0.25, tail=0.35)


def popcat():
    # A giant cat comes next: a round, friendly "mrrp?" that lifts at the end.
    call = voice.meow(0.32, 380.0, 560.0, vowels=[(0.0, "m"), (0.1, "o"), (0.25, "a")],
                      size=1.3, seed=303)
    return dsp.reverb(call, mix=0.12, tail=0.15)


def popsupercat():
    # A flying cat comes next: a high, bright "mew!" riding an upward swish.
    out = ins.whoosh(0.3, 500.0, 3000.0, seed=304)
    out = dsp.scale(out, 0.4)
    dsp.place(out, voice.meow(0.3, 700.0, 1000.0, size=1.6, seed=3041), 0.08)
    dsp.place(out, ins.sparkle(0.3, 3042, count=6, gain=0.12), 0.15)
    return dsp.reverb(out, mix=0.15, tail=0.2)


SOUNDS = {
    "se_frutex": {"render": frutex},
    "se_tree": {"render": tree},
    "se_house": {"render": house},
    "se_group3": {"render": group3},
    "se_group2": {"render": group2},
    "se_chest": {"render": chest},
    "se_openchest": {"render": openchest},
    "se_popboom": {"render": popboom},
    "se_popstar": {"render": popstar},
    "se_popcat": {"render": popcat},
    "se_popsupercat": {"render": popsupercat},
}
