"""Instruments built on the synthesis kit: the tuned and untuned voices the recipes play.

Every function returns a fresh signal (list of floats at dsp.RATE) starting at time 0.
"""

import sounds_dsp as dsp


def marimba(freq, dur=0.5, bright=1.0):
    """Struck wooden bar: partials near 1:4:10, the upper ones dying fast."""
    return dsp.partials(freq, dur, [
        (1.0, 1.0, 0.45 * dur / 0.5),
        (3.93, 0.35 * bright, 0.12),
        (9.66, 0.12 * bright, 0.04),
    ], attack=0.002)


def glock(freq, dur=0.8, bright=1.0):
    """Glockenspiel bar: clear fundamental, bright inharmonic shimmer."""
    return dsp.partials(freq, dur, [
        (1.0, 1.0, dur),
        (2.71, 0.3 * bright, 0.45 * dur),
        (5.15, 0.15 * bright, 0.2 * dur),
        (8.43, 0.06 * bright, 0.1 * dur),
    ], attack=0.001)


def celesta(freq, dur=0.9):
    """Soft music-box tone: fundamental, a quiet octave and twelfth."""
    return dsp.partials(freq, dur, [
        (1.0, 1.0, dur),
        (2.0, 0.25, 0.5 * dur),
        (3.0, 0.08, 0.25 * dur),
    ], attack=0.002)


def bell(freq, dur=1.2):
    """Small hand bell, FM-made (the 1:1.4 ratio gives the clangy partials)."""
    return dsp.add(
        dsp.fm(freq, dur, 1.4, 3.0, decay=dur, index_decay=0.5 * dur),
        dsp.scale(dsp.partials(freq, dur, [(1.0, 1.0, dur)]), 0.4),
    )


def pluck(freq, dur=0.4, tone=0.5):
    """Plucked string: a sawtooth through a closing low-pass, with a quick decay."""
    cutoff = dsp.contour([(0.0, freq * (4.0 + 12.0 * tone)), (dur, freq * 1.5)], dur, "exp")
    body = dsp.lowpass(dsp.osc(freq, dur, "saw"), cutoff, 0.9)
    return dsp.mul(body, dsp.perc(dur, 0.002, dur))


def brass(freq, dur=0.5, attack=0.04):
    """Soft horn: a sawtooth whose low-pass opens with the attack, held, then released."""
    env = dsp.adsr(dur, attack, 0.1, 0.75, min(0.2, dur * 0.4))
    cutoff = [min(6000.0, freq * (1.5 + 5.0 * e)) for e in env]
    body = dsp.lowpass(dsp.osc(freq * 1.003, dur, "saw"), cutoff, 1.1)
    body2 = dsp.lowpass(dsp.osc(freq * 0.997, dur, "saw"), cutoff, 1.1)
    return dsp.mul(dsp.add(body, body2), env)


def pad(freqs, dur, attack=0.6, release=0.8, shape="tri"):
    """Slow warm chord of soft oscillators, slightly detuned for movement."""
    out = []
    for k, f in enumerate(freqs):
        for detune in (0.998, 1.002):
            dsp.place(out, dsp.osc(f * detune, dur, shape, phase=0.13 * k), 0.0, 1.0 / len(freqs))
    return dsp.mul(dsp.lowpass(out, 1800.0), dsp.adsr(dur, attack, 0.2, 0.85, release))


def thump(dur=0.25, high=180.0, low=55.0, seed=3):
    """A soft body blow: a sine dropping in pitch, with a puff of low noise."""
    pitch = dsp.contour([(0.0, high), (dur * 0.5, low)], dur, "exp")
    body = dsp.mul(dsp.osc(pitch, dur), dsp.perc(dur, 0.002, dur * 0.8))
    puff = dsp.mul(dsp.lowpass(dsp.noise(dur, seed), 900.0), dsp.perc(dur, 0.001, dur * 0.3))
    return dsp.add(body, dsp.scale(puff, 0.35))


def whoosh(dur, low, high, seed, q=1.2):
    """Air rushing past: band-passed noise whose centre sweeps from low to high (Hz)."""
    centre = dsp.contour([(0.0, low), (dur, high)], dur, "exp")
    body = dsp.bandpass(dsp.noise(dur, seed), centre, q)
    env = dsp.contour([(0.0, 0.0), (dur * 0.6, 1.0), (dur, 0.0)], dur)
    return dsp.mul(body, env)


def click(dur=0.05, freq=1600.0, seed=5):
    """A short wooden tick: a falling high sine with a spit of noise."""
    pitch = dsp.contour([(0.0, freq * 1.4), (0.01, freq)], dur, "exp")
    tone = dsp.mul(dsp.osc(pitch, dur), dsp.perc(dur, 0.0005, dur * 0.7))
    tick = dsp.mul(dsp.highpass(dsp.noise(dur, seed), 3000.0), dsp.perc(dur, 0.0002, 0.006))
    return dsp.add(tone, dsp.scale(tick, 0.4))


def arpeggio(voice, freqs, step, gains=None, **kw):
    """Plays freqs one after another, `step` seconds apart, each with voice(freq, **kw)."""
    out = []
    for k, f in enumerate(freqs):
        g = gains[k] if gains else 1.0
        dsp.place(out, voice(f, **kw), k * step, g)
    return out


def sparkle(dur, seed, low=2200.0, high=5200.0, count=10, gain=0.3):
    """Glitter: short high pings scattered over dur seconds."""
    r = dsp.rng(seed)
    out = dsp.silence(dur)
    for _ in range(count):
        at = r.uniform(0.0, dur * 0.8)
        f = r.uniform(low, high)
        dsp.place(out, dsp.partials(f, 0.15, [(1.0, 1.0, 0.12), (2.0, 0.2, 0.05)]), at,
                  gain * r.uniform(0.4, 1.0))
    return out
