#!/usr/bin/python3
"""Rebuilds every picture of data/images from the drawings in art/, deterministically.

    /usr/bin/python3 tools/content/build.py

Steps: write each frame's SVG, rasterise it with rsvg-convert at 2 pixels a point, pack the
atlases with our packer (compiled here with g++), write the contact sheets (docs/contact/) and
the board previews (docs/board-*.png), then run the sound and font builders when present.
Same sources give the same bytes: no timestamps, fixed orders, no randomness.
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "art"))
sys.path.insert(0, str(Path(__file__).resolve().parent))

import catalog  # noqa: E402
import preview  # noqa: E402

IMAGES = ROOT / "data" / "images"
DOCS = ROOT / "docs"
PACKER_SRC = ROOT / "tools" / "content" / "packer"
LABEL_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
SCALE = 2  # pixels per point


def fail(message):
    sys.stderr.write("content: %s\n" % message)
    sys.exit(1)


def build_packer(tmp):
    """Compiles the packer into the temporary folder; returns its path."""
    out = tmp / "packer"
    objs = []
    for src in sorted(PACKER_SRC.glob("*.cpp")):
        obj = tmp / (src.stem + ".o")
        flags = ["-w"] if src.stem == "stb_impl" else ["-Wall", "-Wextra", "-Werror"]
        cmd = ["g++", "-std=c++20", "-O2", *flags, "-c", str(src), "-o", str(obj)]
        objs.append((cmd, obj))
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        results = list(pool.map(lambda c: subprocess.run(c[0], capture_output=True, text=True),
                                objs))
    for r in results:
        if r.returncode != 0:
            fail("packer does not compile:\n" + r.stderr)
    r = subprocess.run(["g++", *[str(o) for _, o in objs], "-o", str(out)], capture_output=True,
                       text=True)
    if r.returncode != 0:
        fail("packer does not link:\n" + r.stderr)
    return out


def rasterise(jobs):
    """jobs: (svg text, svg path, png path, width pt, height pt)."""
    def one(job):
        svg, svg_path, png_path, w, h = job
        svg_path.write_text(svg, encoding="utf-8")
        r = subprocess.run(["rsvg-convert", "-w", str(round(w * SCALE)), "-h",
                            str(round(h * SCALE)), str(svg_path), "-o", str(png_path)],
                           capture_output=True, text=True)
        return svg_path, r
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        for svg_path, r in pool.map(one, jobs):
            if r.returncode != 0:
                fail("%s: rsvg-convert failed: %s" % (svg_path.name, r.stderr.strip()))


def safe(name):
    return name.replace("/", "_")


def build_images(tmp, packer):
    atlases = catalog.atlases()
    jobs, job_lines = [], []
    (DOCS / "contact").mkdir(parents=True, exist_ok=True)
    for atlas, frames in atlases.items():
        folder = tmp / atlas
        folder.mkdir()
        names = set()
        job_lines.append("\t".join(["atlas", str(IMAGES / (atlas + ".png")),
                                    str(IMAGES / (atlas + ".plist")), atlas + ".png",
                                    str(DOCS / "contact" / (atlas + ".png")), LABEL_FONT]))
        for fr in frames:
            if fr.name in names:
                fail("%s: frame %s twice" % (atlas, fr.name))
            names.add(fr.name)
            png = folder / (safe(fr.name))
            jobs.append((fr.svg, folder / (safe(fr.name) + ".svg"), png, fr.w, fr.h))
            job_lines.append("\t".join(["frame", fr.name, str(png), "%g" % fr.w, "%g" % fr.h,
                                        "1" if fr.extrude else "0"]))
    loose = tmp / "standalone"
    loose.mkdir()
    for fr in catalog.standalone():
        jobs.append((fr.svg, loose / (fr.name + ".svg"), IMAGES / fr.name, fr.w, fr.h))
    rasterise(jobs)
    job_file = tmp / "atlases.job"
    job_file.write_text("\n".join(job_lines) + "\n", encoding="utf-8")
    r = subprocess.run([str(packer), str(job_file)], capture_output=True, text=True)
    if r.returncode != 0:
        fail("packer: " + r.stderr.strip())
    return sorted(atlases)


def run_builder(name):
    """The sounds, the font and the weather particles have builders of their own."""
    tool = ROOT / "tools" / "content" / name
    if tool.exists():
        r = subprocess.run(["/usr/bin/python3", str(tool)], cwd=str(ROOT))
        if r.returncode != 0:
            fail("%s failed" % name)


def main():
    for tool in ("rsvg-convert", "g++"):
        if shutil.which(tool) is None:
            fail("%s is missing; run ./scripts/deps.sh --content" % tool)
    if not Path(LABEL_FONT).exists():
        fail("%s is missing; run ./scripts/deps.sh --content" % LABEL_FONT)
    IMAGES.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="meowtown-content-") as t:
        tmp = Path(t)
        packer = build_packer(tmp)
        names = build_images(tmp, packer)
        preview.build_all(tmp, IMAGES, DOCS, SCALE)
    print("content: %d atlases, %d standalone pictures" % (len(names), len(catalog.standalone())))
    run_builder("sounds.py")
    run_builder("font.py")
    run_builder("particles.py")


if __name__ == "__main__":
    main()
