#!/usr/bin/env python3
"""Checks the tour of wayland_capture_e2e.sh: after its first slide, three captures of
the known picture under the region at (X, Y), sharing one background, without pointer.

  wayland_capture_check.py TOUR INFO X Y
"""
import json
import sys

from capture_e2e_pictures import backgrounds, bmp_pixels, color


def main(tour, info_path, rx, ry):
    with open(info_path) as f:
        info = json.load(f)
    w, h = info["SizeX"], info["SizeY"]
    slides = info["slides"]
    if len(slides) != 4:
        raise SystemExit("%d slides instead of 4" % len(slides))
    problems = []
    captures = slides[1:]
    for n, s in enumerate(captures, 2):
        if s["cursor"] is not None or s["hasCursor"]:
            problems.append("slide %d has a pointer: %s" % (n, s["cursor"]))
    pictures = backgrounds(tour)
    shared = captures[0]["key"]
    expected = [[color(rx + x, ry + y) for x in range(w)] for y in range(h)]
    for n, s in enumerate(captures, 2):
        if s["bkImageRef"] != shared or shared not in pictures:
            problems.append("slide %d does not show the first capture's background" % n)
            continue
    if shared in pictures:
        pw, ph, rows = bmp_pixels(pictures[shared])
        if (pw, ph) != (w, h):
            problems.append("picture of %d x %d" % (pw, ph))
        elif rows != expected:
            bad = next((x, y) for y in range(h) for x in range(w) if rows[y][x] != expected[y][x])
            problems.append("pixel %s is %s, the screen showed %s"
                            % (bad, rows[bad[1]][bad[0]], expected[bad[1]][bad[0]]))
    if problems:
        raise SystemExit("\n".join(problems))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
