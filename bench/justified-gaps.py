#!/usr/bin/env python3
"""Inter-word gaps of justified lines in a PDF, as pdftotext -bbox-layout
places the words.

For every line of a block that is not the block's last line and reaches the
block's right edge (a justified line), the widest gap between two words is
compared with a normal space: the median gap of the blocks' last lines,
which are set with natural spacing. Prints the share of justified lines
whose widest gap is at most LIMIT normal spaces, and every place where a
number ends a line and its unit begins the next.

  justified-gaps.py FILE.pdf [--limit 2.5] [--require 95]

With --require P, exits 1 when fewer than P percent of the lines keep the
limit or a number stands apart from its unit.
"""
import argparse
import re
import statistics
import subprocess
import sys
import xml.etree.ElementTree as ET

UNITS = {"mm", "cm", "dm", "m", "km", "m²", "m³", "%", "€", "EUR", "kWh", "MWh", "kW", "W",
         "W/(m²K)", "W/m²K", "°C", "K", "kWh/a", "kWh/(m²a)", "kg", "Pa"}
NUMBER = re.compile(r"^[(~≈]?\d[\d.,–-]*\d?$")


def lines_of(pdf):
    out = subprocess.run(["pdftotext", "-bbox-layout", pdf, "-"], check=True,
                         capture_output=True).stdout.decode("utf-8")
    out = re.sub(r"<!DOCTYPE[^>]*>", "", out)
    out = re.sub(r'xmlns="[^"]*"', "", out)
    root = ET.fromstring(out)
    blocks = []
    for block in root.iter("block"):
        lines = []
        for line in block.iter("line"):
            words = [(float(w.get("xMin")), float(w.get("xMax")), float(w.get("yMax")) - float(w.get("yMin")),
                      w.text or "") for w in line.iter("word")]
            if words:
                lines.append(words)
        if lines:
            blocks.append(lines)
    return blocks


def gaps(words):
    return [b[0] - a[1] for a, b in zip(words, words[1:])]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pdf")
    parser.add_argument("--limit", type=float, default=2.5)
    parser.add_argument("--require", type=float)
    args = parser.parse_args()

    blocks = lines_of(args.pdf)
    natural = [g / words[0][2] for lines in blocks for words in lines[-1:] for g in gaps(words) if g > 0]
    if not natural:
        print("no text")
        return 1
    space = statistics.median(natural)  # a normal space, per unit of word height
    justified = []
    separated = []
    for lines in blocks:
        right = max(words[-1][1] for words in lines)
        for i, words in enumerate(lines):
            if i + 1 < len(lines):
                nxt = lines[i + 1][0][3]
                if NUMBER.match(words[-1][3]) and nxt.rstrip(".,;:)") in UNITS:
                    separated.append(f"{words[-1][3]} / {nxt}")
            if i + 1 == len(lines) or len(words) < 2 or right - words[-1][1] > 1.0:
                continue
            widest = max(gaps(words)) / words[0][2]
            justified.append((widest / space, " ".join(w[3] for w in words)))
    within = sum(1 for ratio, _ in justified if ratio <= args.limit)
    share = 100.0 * within / len(justified) if justified else 100.0
    print(f"{len(justified)} justified lines; widest gap <= {args.limit} normal spaces in {share:.1f} %")
    for ratio, text in sorted(justified, reverse=True)[:5]:
        print(f"  {ratio:4.1f}x  {text}")
    print(f"numbers apart from their unit at a line end: {len(separated)}")
    for place in separated[:10]:
        print(f"  {place}")
    if args.require is not None and (share < args.require or separated):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
