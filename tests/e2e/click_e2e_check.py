#!/usr/bin/env python3
"""Checks the slides click_e2e.sh made.

  click_e2e_check.py TOUR INFO HOLE_X HOLE_Y CLICKS

CLICKS lists, for each click expected to make a slide, "X,Y,N": where it was pressed on
the screen and how many colour changes the other program's window had shown before it.
The tour must hold its first slide and one slide per click, in order, each with the pointer
at the click and nothing but that window's colour of the moment over the whole picture.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from capture_e2e_pictures import backgrounds, bmp_pixels  # noqa: E402

# Kept equal to the list in click_e2e_target.cpp.
COLOURS = [(40, 160, 40), (40, 40, 200), (200, 40, 40), (200, 200, 40), (160, 40, 160),
           (40, 180, 180), (240, 140, 20), (90, 90, 90)]


def check(tour, info_path, hx, hy, clicks):
    with open(info_path) as f:
        info = json.load(f)
    slides = info["slides"]
    if len(slides) != 1 + len(clicks):
        raise SystemExit("%d slides instead of %d" % (len(slides), 1 + len(clicks)))
    pictures = backgrounds(tour)
    problems = []
    for n, (slide, (x, y, changes)) in enumerate(zip(slides[1:], clicks), 2):
        cursor = slide["cursor"]
        if not cursor or not cursor["visible"]:
            problems.append("slide %d: no pointer" % n)
        elif (cursor["x"], cursor["y"]) != (x - hx, y - hy):
            problems.append("slide %d: pointer at (%d, %d), pressed at (%d, %d)"
                            % (n, cursor["x"], cursor["y"], x - hx, y - hy))
        if slide["key"] not in pictures:
            problems.append("slide %d has no background of its own" % n)
            continue
        _, _, rows = bmp_pixels(pictures[slide["key"]])
        expected = COLOURS[changes % len(COLOURS)]
        seen = {pixel for row in rows for pixel in row}
        if seen != {expected}:
            shown = [COLOURS.index(c) if c in COLOURS else c for c in sorted(seen)][:6]
            problems.append("slide %d shows %s, expected only colour %d (before the click)"
                            % (n, shown, changes % len(COLOURS)))
    if problems:
        raise SystemExit("\n".join(problems))


def main(args):
    if len(args) != 5:
        raise SystemExit(__doc__)
    clicks = [tuple(int(v) for v in c.split(",")) for c in args[4].split()]
    check(args[0], args[1], int(args[2]), int(args[3]), clicks)


if __name__ == "__main__":
    main(sys.argv[1:])
