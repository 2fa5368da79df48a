#!/usr/bin/env python3
"""Draws the final-score distribution of simulator runs (meowtown-sim --csv) as an SVG, with
the settlement levels' lower bounds marked. Several CSV files draw as several series."""
import argparse
import csv
import math
import sys

LEVELS = [(0, "废村"), (20000, "营地"), (50000, "农场"), (100000, "定居点"), (300000, "村庄"),
          (600000, "小镇"), (1000000, "城镇"), (1500000, "城市"), (2000000, "大城市"),
          (3000000, "超级城市"), (5000000, "帝都！")]


def read_scores(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    if not rows:
        raise ValueError(f"{path}: no games")
    label = f"map {rows[0]['map']}, {rows[0]['strategy']} ({len(rows)} games)"
    return label, [max(1, int(r["score"])) for r in rows]


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True, help="the SVG to write")
    ap.add_argument("--title", default="final scores")
    ap.add_argument("csv", nargs="+", help="meowtown-sim --csv files")
    args = ap.parse_args()
    try:
        import matplotlib
        matplotlib.use("svg")
        import matplotlib.pyplot as plt
        from matplotlib import font_manager
    except ImportError:
        print("chart: matplotlib is missing (scripts/deps.sh --sim installs it)", file=sys.stderr)
        return 1
    for name in ("Noto Sans CJK SC", "Noto Sans CJK JP", "WenQuanYi Zen Hei"):
        if any(f.name == name for f in font_manager.fontManager.ttflist):
            plt.rcParams["font.family"] = name
            break
    plt.rcParams["svg.hashsalt"] = "meowtown"  # the same figures draw the same file

    series = []
    try:
        series = [read_scores(p) for p in args.csv]
    except (OSError, ValueError, KeyError) as e:
        print(f"chart: {e}", file=sys.stderr)
        return 1
    top = max(max(s) for _, s in series)
    bins = [10 ** (x / 10) for x in range(20, int(10 * math.log10(max(top, 6000000))) + 2)]
    fig, ax = plt.subplots(figsize=(10, 5))
    for label, scores in series:
        ax.hist(scores, bins=bins, alpha=0.55, label=label)
    ax.set_xscale("log")
    for bound, name in LEVELS[1:]:
        ax.axvline(bound, color="#555", linestyle=":", linewidth=0.8)
        ax.text(bound * 1.04, ax.get_ylim()[1] * 0.97, name, rotation=90, va="top", fontsize=8, color="#333")
    ax.set_xlabel("final score (log scale); dotted lines: where each settlement level begins")
    ax.set_ylabel("games")
    ax.set_title(args.title)
    ax.legend(loc="upper left", fontsize=8)
    fig.tight_layout()
    fig.savefig(args.out, metadata={"Date": None})
    return 0


if __name__ == "__main__":
    sys.exit(main())
