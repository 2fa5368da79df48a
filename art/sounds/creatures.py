"""Recipes: the giant cats' calls and the villagers' voices.

Cats are cute and big: their calls sit lower than a kitten's but keep a cartoon brightness.
Villagers are tiny people who speak in made-up syllables; the two screams and two chats
differ in voice and melody so repeats do not grate.
"""

import sounds_dsp as dsp
import sounds_voice as voice


def cataction():
    # The cat stretches and plays: a chirpy "mrrow?" that climbs, then a little trill.
    call = voice.meow(0.42, 330.0, 620.0, size=1.35, seed=503)
    trill_pitch = [(0.0, 520.0), (0.12, 600.0)]
    trill = voice.voiced(trill_pitch, 0.12, [(0.0, "m"), (0.12, "e")], size=1.4, seed=5031,
                         vibrato=(1.2, 28.0))
    trill = dsp.mul(trill, dsp.adsr(0.12, 0.02, 0.03, 0.8, 0.05))
    out = list(call)
    dsp.place(out, trill, 0.45, 0.7)
    return dsp.reverb(out, mix=0.12, tail=0.15)


def catnt():
    # The cat idles: a contented purr with a sleepy, falling little "mew" on top.
    out = dsp.scale(voice.purr(0.9, rate=23.0, seed=504), 0.8)
    mew = voice.meow(0.3, 520.0, 600.0, vowels=[(0.0, "m"), (0.08, "e"), (0.3, "u")],
                     size=1.45, seed=5041, breath=0.12)
    dsp.place(out, mew, 0.5, 0.45)
    return dsp.fade(out, 0.03, 0.12)


def catangry():
    # The cat is cross: a hiss that swells, under a short grumbling growl. Fierce, not scary.
    out = dsp.scale(voice.hiss(0.55, seed=505), 0.45)
    dsp.place(out, dsp.scale(voice.growl(0.45, freq=120.0, seed=5051), 1.6), 0.12)
    return dsp.fade(dsp.reverb(out, mix=0.08, tail=0.1), 0.0, 0.05)


def scream(high, vowel, seed, shape):
    """A startled villager: a quick gasp up to `high` Hz, held with a wobble, falling away."""
    dur = 0.48
    pitch = [(0.0, high * 0.6), (0.06, high), (0.3, high * shape), (dur, high * 0.7)]
    cry = voice.voiced(pitch, dur, [(0.0, "e"), (0.05, vowel), (dur, vowel)], size=1.5,
                       breath=0.08, seed=seed, vibrato=(0.6, 9.0))
    return dsp.reverb(dsp.mul(cry, dsp.adsr(dur, 0.015, 0.1, 0.8, 0.22)), mix=0.12, tail=0.15)


def scream1():
    return scream(760.0, "i", 5011, 0.96)   # "eek!"


def scream2():
    return scream(620.0, "a", 5012, 1.08)   # "waah!"


def talk1():
    # One villager chatters a question.
    syllables = [("a", 0.09, 1.0), ("e", 0.07, 1.1), ("o", 0.1, 0.95), ("i", 0.08, 1.05),
                 ("a", 0.14, 1.25)]
    return dsp.reverb(voice.babble(syllables, seed=5021, pitch=400.0), mix=0.1, tail=0.12)


def talk2():
    # Two villagers: a low voice remarks, a high one answers.
    first = voice.babble([("o", 0.1, 1.0), ("a", 0.08, 0.95), ("u", 0.12, 0.85)], seed=5022,
                         pitch=300.0, size=1.25)
    second = voice.babble([("i", 0.07, 1.1), ("e", 0.08, 1.2), ("a", 0.13, 1.0)], seed=5023,
                          pitch=520.0, size=1.55)
    out = list(first)
    dsp.place(out, second, len(first) / dsp.RATE + 0.08, 0.9)
    return dsp.reverb(out, mix=0.1, tail=0.12)


SOUNDS = {
    "se_cataction": {"render": cataction},
    "se_catnt": {"render": catnt},
    "se_catangry": {"render": catangry},
    "se_charascream1": {"render": scream1},
    "se_charascream2": {"render": scream2},
    "se_charatalk1": {"render": talk1},
    "se_charatalk2": {"render": talk2},
}
