#!/usr/bin/env python3
"""Helpers of small_screen_e2e.sh.

  pictures DIR          writes wide.png (1280 x 800, grey, a cyan square in the top-left
                        corner and a magenta one in the bottom-right corner), small.png
                        (640 x 400, yellow with a blue band) and small-copy.png, the same
                        pixels under another name
  find COLOUR SHOT      prints "x0 y0 x1 y1" of the largest patch of COLOUR (cyan or
                        magenta) in the screenshot SHOT, or nothing when it has no patch
                        of at least 6 x 6 pixels (a thumbnail's few pixels do not count)
"""
import subprocess
import sys

from png_writer import write_png

COLOURS = {"cyan": (0, 255, 255), "magenta": (255, 0, 255)}
MARK = 24


def wide(x, y):
    if x < MARK and y < MARK:
        return COLOURS["cyan"]
    if x >= 1280 - MARK and y >= 800 - MARK:
        return COLOURS["magenta"]
    return (128, 128, 128)


def small(x, y):
    return (40, 40, 200) if 150 <= y < 250 else (250, 220, 40)


def pictures(folder):
    write_png(f"{folder}/wide.png", 1280, 800, wide)
    write_png(f"{folder}/small.png", 640, 400, small)
    write_png(f"{folder}/small-copy.png", 640, 400, small)


def find(colour, shot):
    ppm = subprocess.run(["convert", shot, "ppm:-"], check=True, capture_output=True).stdout
    # Binary PPM: "P6", width, height, maximum, each followed by one white space.
    fields, pos = [], 0
    while len(fields) < 4:
        while ppm[pos : pos + 1].isspace():
            pos += 1
        start = pos
        while not ppm[pos : pos + 1].isspace():
            pos += 1
        fields.append(ppm[start:pos])
    pos += 1
    w, h = int(fields[1]), int(fields[2])
    want = bytes(COLOURS[colour])
    found = set()
    for y in range(h):
        row = ppm[pos + y * w * 3 : pos + (y + 1) * w * 3]
        at = row.find(want)
        while at >= 0:
            if at % 3 == 0:
                found.add((at // 3, y))
            at = row.find(want, at + 1)
    best = []
    while found:
        patch, todo = [], [found.pop()]
        while todo:
            x, y = todo.pop()
            patch.append((x, y))
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if n in found:
                    found.remove(n)
                    todo.append(n)
        if len(patch) > len(best):
            best = patch
    if len(best) >= 36:
        xs, ys = [p[0] for p in best], [p[1] for p in best]
        print(min(xs), min(ys), max(xs), max(ys))


if __name__ == "__main__":
    if sys.argv[1] == "pictures":
        pictures(sys.argv[2])
    elif sys.argv[1] == "find":
        find(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
