#!/usr/bin/python3
"""Builds every sound effect of the game from the recipes in art/sounds/ into data/sounds/.

Each recipe renders samples with the synthesis kit (sounds_dsp, sounds_voice); this tool
levels them, writes 16-bit mono WAV, encodes Ogg Vorbis with oggenc under a serial number
derived from the name (so the same recipe always gives the same bytes), then measures every
encoded file with sox and fails when one is silent, clipped or too long.

Usage: sounds.py [--only NAME ...] [--jobs N]
Run standalone or from build.py (call main([]) or run the file).
"""

import argparse
import concurrent.futures
import importlib.util
import math
import os
import re
import subprocess
import sys
import tempfile
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RECIPES_DIR = os.path.join(ROOT, "art", "sounds")
OUT_DIR = os.path.join(ROOT, "data", "sounds")
sys.path.insert(0, HERE)

import sounds_dsp as dsp  # noqa: E402

# Every effect the game plays by number or preloads at start-up.
REQUIRED = (
    "se_click1", "se_buyitem", "se_screenshot", "se_drop", "se_faild", "se_dropdepot",
    "se_dropboom", "se_openchest", "se_group3", "se_group2", "se_chest", "se_frutex",
    "se_tree", "se_house", "se_popboom", "se_popstar", "se_popcat", "se_popsupercat",
    "se_gameover", "fx_rolling", "fx_rollinglight", "fx_unlock", "fx_logo1", "fx_logo3",
    "fx_enter", "BG_Amb_1", "BG_Amb_2", "BG_Amb_3", "BG_Amb_4", "BG_Amb_5",
    "se_charascream1", "se_charascream2", "se_charatalk1", "se_charatalk2",
    "se_cataction", "se_catnt", "se_catangry",
)

# Level and length rules per kind: (peak dBFS, loudest 50 ms RMS dBFS, shortest s,
# longest s, quietest whole-file RMS dBFS).
KINDS = {
    "effect": (-3.0, -11.0, 0.03, 2.0, -40.0),
    "ambience": (-10.0, -20.0, 3.0, 8.0, -45.0),
}
QUALITY = {"effect": "5", "ambience": "3"}


def load_recipes():
    """All recipes of art/sounds/*.py as name -> recipe dict (render, kind)."""
    recipes = {}
    for file in sorted(os.listdir(RECIPES_DIR)):
        if not file.endswith(".py") or file.startswith("_"):
            continue
        path = os.path.join(RECIPES_DIR, file)
        found = importlib.util.spec_from_file_location("recipes_" + file[:-3], path)
        module = importlib.util.module_from_spec(found)
        found.loader.exec_module(module)
        for name, recipe in module.SOUNDS.items():
            if name in recipes:
                raise SystemExit(f"sounds: {name} is defined twice (again in {file})")
            if recipe.get("kind", "effect") not in KINDS:
                raise SystemExit(f"sounds: {name} has unknown kind {recipe.get('kind')}")
            recipes[name] = recipe
    return recipes


def render(name):
    """Renders one recipe to levelled 16-bit samples (runs in a worker process)."""
    recipe = load_recipes()[name]
    kind = recipe.get("kind", "effect")
    sig = dsp.remove_dc(recipe["render"]())
    if kind == "effect":
        dsp.fade(sig, 0.0, 0.005)  # no recipe may end on a step
    sig = dsp.normalise(sig, KINDS[kind][0], KINDS[kind][1])
    pcm = bytearray()
    for x in sig:
        v = max(-32767, min(32767, int(round(x * 32767.0))))
        pcm += v.to_bytes(2, "little", signed=True)
    return name, kind, bytes(pcm)


def encode(name, kind, pcm, workdir):
    """Writes the WAV and encodes it; the serial number is fixed per name."""
    wav_path = os.path.join(workdir, name + ".wav")
    with wave.open(wav_path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(dsp.RATE)
        w.writeframes(pcm)
    out = os.path.join(OUT_DIR, name + ".ogg")
    serial = str(zlib.crc32(name.encode("utf-8")) & 0x7FFFFFFF)
    subprocess.run(["oggenc", "-Q", "-q", QUALITY[kind], "--serial", serial, "-o", out, wav_path],
                   check=True)
    return out


def measure(path):
    """sox's length (s), peak and RMS (0..1) of an encoded file."""
    res = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True, check=True)
    stats = {}
    for line in res.stderr.splitlines():
        m = re.match(r"^(.*?):\s+(-?[\d.]+)", line)
        if m:
            stats[m.group(1).strip()] = float(m.group(2))
    return stats["Length (seconds)"], stats["Maximum amplitude"], stats["RMS     amplitude"]


def db(x):
    return 20.0 * math.log10(x) if x > 0 else float("-inf")


def check(name, kind, path):
    """Returns (length, peak dB, rms dB, problems) of one encoded sound."""
    _, _, shortest, longest, quietest = KINDS[kind]
    length, top, rms = measure(path)
    problems = []
    if top >= 0.999:
        problems.append("clipped")
    if rms <= 0 or db(rms) < quietest:
        problems.append("silent or nearly so")
    if not shortest <= length <= longest:
        problems.append(f"length {length:.2f}s outside {shortest}-{longest}s")
    return length, db(top), db(rms), problems


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", nargs="*", default=[], help="build just these sounds")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args(argv)

    recipes = load_recipes()
    missing = [n for n in REQUIRED if n not in recipes]
    if missing:
        print("sounds: no recipe for " + ", ".join(missing), file=sys.stderr)
        return 1
    names = sorted(args.only or recipes)
    unknown = [n for n in names if n not in recipes]
    if unknown:
        print("sounds: unknown " + ", ".join(unknown), file=sys.stderr)
        return 1

    os.makedirs(OUT_DIR, exist_ok=True)
    failed = []
    with tempfile.TemporaryDirectory() as workdir, \
            concurrent.futures.ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for name, kind, pcm in pool.map(render, names):
            path = encode(name, kind, pcm, workdir)
            length, top, rms, problems = check(name, kind, path)
            flag = "  <-- " + "; ".join(problems) if problems else ""
            print(f"  {name + '.ogg':24s} {length:5.2f}s  peak {top:6.1f} dB  rms {rms:6.1f} dB{flag}")
            if problems:
                failed.append(name)

    if not args.only:
        for file in sorted(os.listdir(OUT_DIR)):
            if file.endswith(".ogg") and file[:-4] not in recipes:
                os.remove(os.path.join(OUT_DIR, file))
                print(f"  removed stale {file}")
    if failed:
        print("sounds: failed checks: " + ", ".join(failed), file=sys.stderr)
        return 1
    print(f"sounds: {len(names)} files in {os.path.relpath(OUT_DIR, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
