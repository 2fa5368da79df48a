"""Recipes: the five ambience loops, one mood each (meadow, night lake, autumn wind, snow,
village). Each is a bed of shaped noise with a few sparse living details. The bed breathes
once per loop and is quietest at the loop point, so the file can repeat without a seam and
also starts and ends softly when played once. The builder levels them well below effects.
"""

import math

import sounds_dsp as dsp
import sounds_instruments as ins

N = dsp.note
LENGTH = 5.5      # seconds of one loop
OVERLAP = 0.5     # seconds folded back onto the start


def breathe(sig, floor=0.25):
    """Periodic swell over the loop: `floor` at the loop point, full in the middle."""
    count = len(sig)
    return [x * (floor + (1.0 - floor) * math.sin(math.pi * i / count) ** 2)
            for i, x in enumerate(sig)]


def wind(dur, seed, low, high, rate, q=0.8):
    """Noise through a band-pass whose centre drifts between low and high Hz."""
    r = dsp.rng(seed)
    phase = r.uniform(0.0, dsp.TAU)
    centre = [low + (high - low) * (0.5 + 0.5 * math.sin(phase + dsp.TAU * rate * i / dsp.RATE))
              for i in range(dsp.samples(dur))]
    return dsp.bandpass(dsp.noise(dur, seed), centre, q)


def chirp(seed, low, high, notes=3):
    """A small bird: a few quick rising whistles."""
    r = dsp.rng(seed)
    out = []
    for k in range(notes):
        length = r.uniform(0.05, 0.08)
        pitch = dsp.contour([(0.0, low * r.uniform(0.95, 1.05)), (length, high)], length, "exp")
        tone = dsp.mul(dsp.osc(pitch, length), dsp.adsr(length, 0.008, 0.02, 0.7, 0.03))
        dsp.place(out, tone, k * r.uniform(0.09, 0.13), r.uniform(0.6, 1.0))
    return out


def finish(bed, details):
    """Folds the loop seamless, lets it breathe, and lays the details on top."""
    out = breathe(dsp.loop_seamless(bed, OVERLAP))
    length = len(out)
    for sig, at, gain in details:
        dsp.place(out, sig, at, gain)
    # A detail that rings past the loop point carries on at the start, as it would on repeat.
    for i, x in enumerate(out[length:]):
        out[i % length] += x
    return out[:length]


def meadow():
    dur = LENGTH + OVERLAP
    bed = dsp.lowpass(wind(dur, 6101, 300.0, 900.0, 0.23), 1500.0)
    birds = [(chirp(6102, 2800.0, 4200.0, 3), 0.8, 0.12), (chirp(6103, 3300.0, 4800.0, 2), 2.6, 0.09),
             (chirp(6104, 2600.0, 3600.0, 4), 4.0, 0.1)]
    return finish(bed, birds)


def night_lake():
    dur = LENGTH + OVERLAP
    # Water lapping: low band-passed noise under two slow, unrelated waves.
    water = dsp.bandpass(dsp.noise(dur, 6201), 420.0, 1.1)
    waves = [0.5 + 0.25 * math.sin(dsp.TAU * 0.55 * i / dsp.RATE)
             + 0.25 * math.sin(dsp.TAU * 0.9 * i / dsp.RATE + 1.0) for i in range(len(water))]
    bed = dsp.mul(water, waves)
    details = []
    # Crickets: a high tone chirring in short bursts.
    for k in range(5):
        burst = dsp.mul(dsp.osc(4400.0, 0.16), [abs(math.sin(dsp.TAU * 15.0 * i / dsp.RATE))
                                                for i in range(dsp.samples(0.16))])
        details.append((dsp.mul(burst, dsp.adsr(0.16, 0.02, 0.05, 0.8, 0.05)), 0.5 + 1.05 * k, 0.05))
    # A drop falling into the lake.
    plip_pitch = dsp.contour([(0.0, 900.0), (0.05, 1700.0)], 0.08, "exp")
    plip = dsp.mul(dsp.osc(plip_pitch, 0.08), dsp.perc(0.08, 0.002, 0.06))
    details.append((plip, 2.2, 0.12))
    details.append((plip, 3.9, 0.08))
    return finish(bed, details)


def autumn():
    dur = LENGTH + OVERLAP
    gusts = wind(dur, 6301, 500.0, 1400.0, 0.31, q=0.7)
    r = dsp.rng(6302)
    leaves = dsp.highpass(dsp.noise(dur, 6303), 3000.0)
    crackle = dsp.onepole([r.random() ** 6 for _ in range(len(leaves))], 60.0)
    bed = dsp.add(gusts, dsp.scale(dsp.mul(leaves, crackle), 2.0))
    chimes = [(ins.glock(N(n), 1.2, bright=0.4), at, 0.05)
              for n, at in (("E6", 1.0), ("G6", 1.35), ("D6", 3.2), ("A6", 3.5))]
    return finish(bed, chimes)


def snow():
    dur = LENGTH + OVERLAP
    bed = dsp.lowpass(wind(dur, 6401, 180.0, 450.0, 0.18, q=0.6), 700.0)
    tinkles = [(ins.celesta(N(n), 1.0), at, 0.05)
               for n, at in (("C7", 0.9), ("G6", 2.1), ("E7", 3.3), ("A6", 4.2))]
    return finish(bed, tinkles)


def village():
    dur = LENGTH + OVERLAP
    breeze = dsp.lowpass(wind(dur, 6501, 250.0, 700.0, 0.2), 1000.0)
    chord = ins.pad([N("C4"), N("E4"), N("G4"), N("B4")], dur, attack=0.01, release=0.01)
    bed = dsp.add(breeze, dsp.scale(chord, 0.25))
    birds = [(chirp(6502, 3000.0, 4000.0, 2), 1.4, 0.08), (chirp(6503, 2500.0, 3400.0, 3), 3.6, 0.08)]
    return finish(bed, birds)


SOUNDS = {
    "BG_Amb_1": {"render": meadow, "kind": "ambience"},
    "BG_Amb_2": {"render": night_lake, "kind": "ambience"},
    "BG_Amb_3": {"render": autumn, "kind": "ambience"},
    "BG_Amb_4": {"render": snow, "kind": "ambience"},
    "BG_Amb_5": {"render": village, "kind": "ambience"},
}
