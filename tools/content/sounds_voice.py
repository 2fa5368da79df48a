"""Voices for the recipes: a formant voice for villagers and cats, purrs and hisses.

A voiced sound is a band-limited sawtooth (the glottis) through three resonances whose
centres glide between vowels; the ear hears the resonances as the vowel and the sawtooth's
pitch as the voice. Vowel shapes are scaled up for small, cartoonish speakers.
"""

import math

import sounds_dsp as dsp

# First three resonances (Hz) and their relative gains for a grown voice.
VOWELS = {
    "a": (800.0, 1250.0, 2600.0),
    "e": (480.0, 1900.0, 2650.0),
    "i": (310.0, 2300.0, 3000.0),
    "o": (500.0, 880.0, 2500.0),
    "u": (350.0, 700.0, 2400.0),
    "m": (260.0, 1000.0, 2300.0),  # closed mouth: a hum before or after a vowel
}
FORMANT_GAINS = (1.0, 0.55, 0.25)


def _vowel_tracks(vowels, dur, size):
    """Per-sample formant centres for a list of (time, vowel) points."""
    tracks = []
    for k in range(3):
        points = [(t, VOWELS[v][k] * size) for t, v in vowels]
        tracks.append(dsp.contour(points, dur, curve="exp"))
    return tracks


def voiced(pitch, dur, vowels, size=1.3, breath=0.04, seed=1, vibrato=(0.0, 5.5)):
    """A voiced sound.

    pitch: (time, Hz) points, glided exponentially; vowels: (time, vowel) points;
    size: formant scale (1 a grown voice, 1.3-1.6 a small cartoon one); breath: share of
    noise in the source; vibrato: (depth in semitones, rate Hz).
    """
    depth, rate = vibrato
    f0 = dsp.contour(pitch, dur, curve="exp")
    if depth:
        f0 = [f * 2.0 ** (depth / 12.0 * math.sin(dsp.TAU * rate * i / dsp.RATE))
              for i, f in enumerate(f0)]
    source = dsp.osc(f0, dur, "saw")
    if breath:
        hiss = dsp.noise(dur, seed)
        source = [s * (1.0 - breath) + h * breath for s, h in zip(source, hiss)]
    tracks = _vowel_tracks(vowels, dur, size)
    out = [0.0] * len(source)
    for k, track in enumerate(tracks):
        q = 5.0 + 2.0 * k
        band = dsp.bandpass(source, track, q)
        gain = FORMANT_GAINS[k]
        for i, x in enumerate(band):
            out[i] += x * gain
    # Soften the buzz above the third resonance; small voices should sound round, not reedy.
    return dsp.lowpass(out, 6500.0 * size / 1.3)


def meow(dur, low, high, vowels=None, size=1.5, seed=1, breath=0.05):
    """A cat's call: the pitch climbs from low to high and sinks back while the mouth opens
    from a hum through "e" to "a" and closes on "u" (m-e-o-w)."""
    vowels = vowels or [(0.0, "m"), (0.12 * dur, "e"), (0.45 * dur, "a"), (0.85 * dur, "u")]
    pitch = [(0.0, low), (0.35 * dur, high), (0.7 * dur, high * 0.92), (dur, low * 0.85)]
    body = voiced(pitch, dur, vowels, size=size, breath=breath, seed=seed, vibrato=(0.15, 6.0))
    env = dsp.adsr(dur, 0.04, 0.2 * dur, 0.8, 0.35 * dur)
    return dsp.mul(body, env)


def purr(dur, rate=24.0, seed=7):
    """A purr: a low rumble pulsed at `rate` Hz, louder on the in-breath half of each cycle."""
    base = dsp.add(dsp.scale(dsp.osc(95.0, dur, "saw"), 0.6), dsp.noise(dur, seed))
    rumble = dsp.lowpass(base, 420.0, 0.9)
    breaths = 2.0 / dur
    out = []
    for i, x in enumerate(rumble):
        t = i / dsp.RATE
        pulse = max(0.0, math.sin(dsp.TAU * rate * t)) ** 2
        breath = 0.55 + 0.45 * math.sin(dsp.TAU * breaths * t - math.pi / 2) ** 2
        out.append(x * pulse * breath)
    return out


def hiss(dur, seed=11, centre=5200.0):
    """An angry cat's hiss: bright noise with a fast rise and a slow fade."""
    body = dsp.bandpass(dsp.noise(dur, seed), centre, 0.8)
    return dsp.mul(body, dsp.adsr(dur, 0.03, 0.1, 0.7, 0.5 * dur))


def growl(dur, freq=85.0, seed=13):
    """A throaty growl: a low voice whose loudness flutters irregularly."""
    r = dsp.rng(seed)
    body = voiced([(0.0, freq), (dur, freq * 0.9)], dur, [(0.0, "o"), (dur, "u")], size=1.0,
                  breath=0.2, seed=seed)
    flutter = dsp.onepole([r.uniform(0.3, 1.0) for _ in range(len(body))], 40.0)
    return dsp.mul(dsp.mul(body, flutter), dsp.adsr(dur, 0.04, 0.1, 0.8, 0.3 * dur))


def babble(syllables, seed, pitch=420.0, size=1.45, gap=0.035):
    """Made-up speech: syllables of a plosive tick and a short vowel with a pitch that rises
    and falls like a sentence. syllables: list of (vowel, length seconds, pitch factor)."""
    r = dsp.rng(seed)
    out = []
    t = 0.0
    for index, (vowel, length, lift) in enumerate(syllables):
        f = pitch * lift
        onset = dsp.mul(dsp.bandpass(dsp.noise(0.012, seed * 31 + index), 2500.0, 3.0),
                        dsp.perc(0.012, 0.001, 0.012))
        body = voiced([(0.0, f * 1.06), (length, f * r.uniform(0.85, 0.97))], length,
                      [(0.0, "m" if r.random() < 0.3 else vowel), (0.35 * length, vowel)],
                      size=size, breath=0.05, seed=seed * 17 + index)
        body = dsp.mul(body, dsp.adsr(length, 0.012, 0.3 * length, 0.7, 0.4 * length))
        dsp.place(out, onset, t, 0.12)
        dsp.place(out, body, t + 0.006)
        t += length + gap * r.uniform(0.6, 1.4)
    return out
