"""Small synthesis kit for the game's sound recipes (standard library only).

A signal is a plain list of floats at RATE samples a second, nominally within -1..1.
Times and durations are seconds, frequencies Hz, gains linear. Every random choice goes
through a random.Random the caller seeds, so a recipe renders the same samples every run.
"""

import math
import random

RATE = 44100
TAU = 2.0 * math.pi


def samples(dur):
    """Number of samples in dur seconds."""
    return max(0, int(round(dur * RATE)))


def silence(dur):
    return [0.0] * samples(dur)


def rng(seed):
    """A seeded random source; recipes pass a fixed number per layer."""
    return random.Random(seed)


# --- contours and envelopes ------------------------------------------------------------

def contour(points, dur, curve="lin"):
    """Piecewise curve through (time, value) points, held flat past the ends.

    curve "exp" interpolates in the log domain (for pitch glides); values must be > 0 then.
    """
    count = samples(dur)
    out = [0.0] * count
    pts = sorted(points)
    seg = 0
    for i in range(count):
        t = i / RATE
        while seg + 1 < len(pts) and pts[seg + 1][0] <= t:
            seg += 1
        t0, v0 = pts[seg]
        if seg + 1 >= len(pts) or t <= t0:
            out[i] = v0
            continue
        t1, v1 = pts[seg + 1]
        u = (t - t0) / (t1 - t0)
        if curve == "exp":
            out[i] = v0 * (v1 / v0) ** u
        else:
            out[i] = v0 + (v1 - v0) * u
    return out


def perc(dur, attack=0.004, decay=0.2):
    """Percussive envelope: a short linear rise, then exponential fall (decay = time to -60 dB)."""
    count = samples(dur)
    a = max(1, samples(attack))
    k = math.log(1000.0) / max(decay * RATE, 1.0)
    out = [0.0] * count
    for i in range(count):
        out[i] = i / a if i < a else math.exp(-k * (i - a))
    return out


def adsr(dur, attack, decay, sustain, release):
    """Attack/decay/sustain/release envelope; release ends at dur."""
    count = samples(dur)
    a, d, r = samples(attack), samples(decay), samples(release)
    out = [0.0] * count
    rel_start = max(0, count - r)
    for i in range(count):
        if i < a:
            v = i / max(a, 1)
        elif i < a + d:
            v = 1.0 - (1.0 - sustain) * (i - a) / max(d, 1)
        else:
            v = sustain
        if i >= rel_start:
            v *= (count - i) / max(r, 1)
        out[i] = v
    return out


def fade(sig, fade_in=0.0, fade_out=0.0):
    """Raised-cosine fades at either end, in place; returns sig."""
    n_in, n_out = min(samples(fade_in), len(sig)), min(samples(fade_out), len(sig))
    for i in range(n_in):
        sig[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(n_out):
        sig[len(sig) - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return sig


# --- oscillators -----------------------------------------------------------------------

def _freqs(freq, count):
    if isinstance(freq, (int, float)):
        return None, float(freq)
    if len(freq) < count:
        freq = list(freq) + [freq[-1]] * (count - len(freq))
    return freq, 0.0


def _blep(t, dt):
    """Polynomial band-limited step correction (polyBLEP) around a wrap of the phase."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(freq, dur, shape="sine", phase=0.0):
    """Oscillator of a fixed frequency or a per-sample frequency list.

    shape: sine, tri, saw (band-limited), square (band-limited).
    """
    count = samples(dur)
    flist, fconst = _freqs(freq, count)
    out = [0.0] * count
    ph = phase % 1.0
    sin = math.sin
    for i in range(count):
        f = flist[i] if flist is not None else fconst
        dt = f / RATE
        if shape == "sine":
            v = sin(TAU * ph)
        elif shape == "tri":
            v = 4.0 * abs(ph - 0.5) - 1.0
        elif shape == "saw":
            v = 2.0 * ph - 1.0 - _blep(ph, dt)
        else:
            v = (1.0 if ph < 0.5 else -1.0) + _blep(ph, dt) - _blep((ph + 0.5) % 1.0, dt)
        out[i] = v
        ph += dt
        if ph >= 1.0:
            ph -= 1.0
    return out


def partials(freq, dur, layers, attack=0.003):
    """Additive tone: layers is a list of (ratio, gain, decay); decay is the partial's -60 dB time.

    freq may be a number or a per-sample list (the whole tone glides together). Partials above
    the Nyquist limit are left out.
    """
    count = samples(dur)
    flist, fconst = _freqs(freq, count)
    out = [0.0] * count
    a = max(1, samples(attack))
    sin, exp = math.sin, math.exp
    top = max(flist) if flist is not None else fconst
    for ratio, gain, decay in layers:
        if ratio * top >= RATE * 0.45:
            continue
        k = math.log(1000.0) / max(decay * RATE, 1.0)
        ph = 0.0
        for i in range(count):
            f = flist[i] if flist is not None else fconst
            env = (i / a if i < a else 1.0) * exp(-k * i)
            out[i] += gain * env * sin(ph)
            ph += TAU * ratio * f / RATE
    return out


def fm(freq, dur, ratio, index, decay=0.5, index_decay=None, attack=0.002):
    """Two-operator FM: a sine carrier at freq modulated at freq * ratio.

    index is the peak modulation index; it falls with index_decay (-60 dB time, default decay).
    """
    count = samples(dur)
    flist, fconst = _freqs(freq, count)
    out = [0.0] * count
    a = max(1, samples(attack))
    k = math.log(1000.0) / max(decay * RATE, 1.0)
    ki = math.log(1000.0) / max((index_decay or decay) * RATE, 1.0)
    sin, exp = math.sin, math.exp
    pc = pm = 0.0
    for i in range(count):
        f = flist[i] if flist is not None else fconst
        env = (i / a if i < a else 1.0) * exp(-k * i)
        out[i] = env * sin(pc + index * exp(-ki * i) * sin(pm))
        pc += TAU * f / RATE
        pm += TAU * f * ratio / RATE
    return out


def noise(dur, seed):
    """White noise, uniform in -1..1."""
    r = rng(seed)
    return [r.uniform(-1.0, 1.0) for _ in range(samples(dur))]


# --- filters ---------------------------------------------------------------------------

def _biquad_coeffs(kind, f, q):
    f = min(max(f, 10.0), RATE * 0.45)
    w = TAU * f / RATE
    cw, alpha = math.cos(w), math.sin(w) / (2.0 * q)
    if kind == "lp":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    elif kind == "hp":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    else:  # band-pass with 0 dB peak
        b0, b1, b2 = alpha, 0.0, -alpha
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    return b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0


def biquad(sig, kind, freq, q=0.707, block=32):
    """RBJ biquad: kind lp, hp or bp; freq a number or a per-sample list (updated per block)."""
    count = len(sig)
    flist, fconst = _freqs(freq, count)
    out = [0.0] * count
    x1 = x2 = y1 = y2 = 0.0
    b0, b1, b2, a1, a2 = _biquad_coeffs(kind, fconst if flist is None else flist[0], q)
    for i in range(count):
        if flist is not None and i % block == 0:
            b0, b1, b2, a1, a2 = _biquad_coeffs(kind, flist[i], q)
        x = sig[i]
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def lowpass(sig, freq, q=0.707):
    return biquad(sig, "lp", freq, q)


def highpass(sig, freq, q=0.707):
    return biquad(sig, "hp", freq, q)


def bandpass(sig, freq, q=2.0):
    return biquad(sig, "bp", freq, q)


def onepole(sig, freq):
    """Gentle 6 dB/octave low-pass."""
    k = 1.0 - math.exp(-TAU * freq / RATE)
    out, y = [0.0] * len(sig), 0.0
    for i, x in enumerate(sig):
        y += k * (x - y)
        out[i] = y
    return out


def reverb(sig, mix=0.2, room=0.7, damp=0.3, tail=0.6):
    """Small Schroeder room (four combs into two all-passes) so dry blips sit in a space.

    Adds tail seconds at the end; mix is the wet share.
    """
    dry = sig + [0.0] * samples(tail)
    count = len(dry)
    wet = [0.0] * count
    for delay_ms in (29.7, 37.1, 41.1, 43.7):
        d = samples(delay_ms / 1000.0)
        buf = [0.0] * d
        idx, lp = 0, 0.0
        for i in range(count):
            y = buf[idx]
            lp = y * (1.0 - damp) + lp * damp
            buf[idx] = dry[i] + lp * room
            idx = (idx + 1) % d
            wet[i] += y * 0.25
    for delay_ms, g in ((5.0, 0.7), (1.7, 0.7)):
        d = samples(delay_ms / 1000.0)
        buf = [0.0] * d
        idx = 0
        for i in range(count):
            b = buf[idx]
            x = wet[i]
            y = -g * x + b
            buf[idx] = x + g * y
            idx = (idx + 1) % d
            wet[i] = y
    out = [dry[i] * (1.0 - mix) + wet[i] * mix for i in range(count)]
    # The room rings longer than the tail kept; let it die away instead of stopping.
    return fade(out, 0.0, tail * 0.6)


# --- combining -------------------------------------------------------------------------

def mul(sig, env):
    """Sample-by-sample product; the shorter length wins."""
    return [a * b for a, b in zip(sig, env)]


def scale(sig, gain):
    return [x * gain for x in sig]


def add(*sigs):
    """Sum of signals of any lengths."""
    out = [0.0] * max((len(s) for s in sigs), default=0)
    for s in sigs:
        for i, x in enumerate(s):
            out[i] += x
    return out


def place(dest, src, at, gain=1.0):
    """Mix src into dest starting at `at` seconds, growing dest as needed; returns dest."""
    start = samples(at)
    end = start + len(src)
    if end > len(dest):
        dest.extend([0.0] * (end - len(dest)))
    for i, x in enumerate(src):
        dest[start + i] += x * gain
    return dest


def loop_seamless(sig, overlap):
    """Folds the last `overlap` seconds onto the start with an equal-power crossfade, so the
    result repeats without a seam; the result is that much shorter."""
    n = samples(overlap)
    body = sig[: len(sig) - n]
    tail = sig[len(sig) - n:]
    for i in range(n):
        u = i / n
        body[i] = body[i] * math.sin(0.5 * math.pi * u) + tail[i] * math.cos(0.5 * math.pi * u)
    return body


def note(name):
    """Frequency of a note name such as "A4", "C#5" or "Bb3" (equal temperament, A4 = 440)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 440.0 * 2.0 ** ((semis + 12 * (int(rest) - 4)) / 12.0)


def peak(sig):
    return max((abs(x) for x in sig), default=0.0)


def loudness(sig, window=0.05):
    """Short-term loudness: the highest RMS over any `window`-second stretch (hop 10 ms)."""
    w = max(1, samples(window))
    hop = max(1, samples(0.01))
    best = 0.0
    for start in range(0, max(1, len(sig) - w + 1), hop):
        seg = sig[start:start + w]
        best = max(best, sum(x * x for x in seg) / len(seg))
    return math.sqrt(best)


def normalise(sig, peak_db, loud_db=None):
    """Scales sig so its highest absolute sample sits at peak_db dBFS, or lower where that
    would make its short-term loudness exceed loud_db dBFS (so dense sounds do not stand
    out against sparse ones)."""
    top = peak(sig)
    if top <= 0.0:
        raise ValueError("silent signal")
    gain = 10.0 ** (peak_db / 20.0) / top
    if loud_db is not None:
        gain = min(gain, 10.0 ** (loud_db / 20.0) / loudness(sig))
    return [x * gain for x in sig]


def remove_dc(sig):
    """High-passes at 20 Hz so no recipe leaves an offset or sub-sonic rumble."""
    return highpass(sig, 20.0)
