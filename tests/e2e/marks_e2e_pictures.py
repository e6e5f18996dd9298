#!/usr/bin/env python3
"""Helpers of marks_e2e.sh.

  pictures DIR          writes first.png (640 x 400, light grey, a checkerboard of single
                        pixels of two colours used nowhere else at CHECKERBOARD) and
                        second.png (640 x 400, plain blue)
  checkerboard PICTURE  prints "count pairs x0 y0 x1 y1": how many pixels of either
                        checkerboard colour the picture (PNG, or a screenshot) holds, how
                        many of them have a horizontal neighbour of the other colour, and
                        the box round them ("0 0" alone when there are none)
  tools SHOT            prints "x y x y": the centres of the "Ajouter un cadre" and "Ajouter
                        un lien" buttons in the screenshot, found by their icons (the
                        picture's pale blue frame, then the blue chain just below it)
  slide SHOT            prints "x y": the top-left corner of the box round the pixels of
                        slide 1's grey, where playback (no thumbnails) shows the slide
  pixel PICTURE X Y     prints the pixel at (X, Y) as "R G B"
  differ A B X0 Y0 X1 Y1
                        prints how many pixels of the box (X1, Y1 included) differ between
                        the screenshots A and B
"""
import subprocess
import sys

from png_writer import write_png

SIZE = (640, 400)
# Two colours no widget style, icon or font uses; their mean is neither.
LIGHT = (201, 17, 143)
DARK = (23, 187, 61)
GREY = (200, 200, 200)
BLUE = (30, 60, 150)
# Left, top, right, bottom (excluded), in slide pixels. Below the slide's centre, where
# the hidden area added in the middle has to be dragged to cover it.
CHECKERBOARD = (270, 305, 370, 325)


def first(x, y):
    left, top, right, bottom = CHECKERBOARD
    if left <= x < right and top <= y < bottom:
        return LIGHT if (x + y) % 2 == 0 else DARK
    return GREY


def pictures(folder):
    write_png(f"{folder}/first.png", *SIZE, first)
    write_png(f"{folder}/second.png", *SIZE, lambda x, y: BLUE)


def read(picture):
    """(width, height, rows of RGB bytes) of any picture ImageMagick reads."""
    ppm = subprocess.run(["convert", picture, "-depth", "8", "ppm:-"], check=True,
                         capture_output=True).stdout
    # Binary PPM: "P6", width, height, maximum, each followed by one white space.
    fields, pos = [], 0
    while len(fields) < 4:
        while ppm[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not ppm[pos:pos + 1].isspace():
            pos += 1
        fields.append(ppm[start:pos])
    pos += 1
    w, h = int(fields[1]), int(fields[2])
    return w, h, [ppm[pos + y * w * 3:pos + (y + 1) * w * 3] for y in range(h)]


def checkerboard(picture):
    w, h, rows = read(picture)
    wanted = {bytes(LIGHT): bytes(DARK), bytes(DARK): bytes(LIGHT)}
    count = pairs = 0
    xs, ys = [], []
    for y, row in enumerate(rows):
        for colour, other in wanted.items():
            at = row.find(colour)
            while at >= 0:
                if at % 3 == 0:
                    count += 1
                    xs.append(at // 3)
                    ys.append(y)
                    if row[at + 3:at + 6] == other:
                        pairs += 1
                at = row.find(colour, at + 1)
    if count:
        print(count, pairs, min(xs), min(ys), max(xs), max(ys))
    else:
        print(0, 0)


def patches(points):
    """The 4-connected patches of a set of points, largest first."""
    found, result = set(points), []
    while found:
        patch, todo = [], [found.pop()]
        while todo:
            x, y = todo.pop()
            patch.append((x, y))
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if n in found:
                    found.remove(n)
                    todo.append(n)
        result.append(patch)
    return sorted(result, key=len, reverse=True)


def centre(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return (min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2, max(ys)


def tools(shot):
    w, h, rows = read(shot)
    # share/icons/image.svg: a frame filled with #dff1ff (the export button's globe has a
    # little of it too, fewer pixels).
    pale = bytes((0xDF, 0xF1, 0xFF))
    points = []
    for y, row in enumerate(rows):
        at = row.find(pale)
        while at >= 0:
            if at % 3 == 0:
                points.append((at // 3, y))
            at = row.find(pale, at + 1)
    if not points:
        sys.exit("no \"Ajouter un cadre\" button on the screen")
    frame_x, frame_y, frame_bottom = centre(patches(points)[0])
    # share/icons/link.svg: two rings stroked #2a4d8f, the next button down.
    chain = []
    for y in range(frame_bottom + 4, min(h, frame_bottom + 50)):
        for x in range(max(0, frame_x - 12), min(w, frame_x + 13)):
            r, g, b = rows[y][x * 3:x * 3 + 3]
            if abs(r - 0x2A) + abs(g - 0x4D) + abs(b - 0x8F) < 60:
                chain.append((x, y))
    if not chain:
        sys.exit("no \"Ajouter un lien\" button under \"Ajouter un cadre\"")
    link_x, link_y, _ = centre(patches(chain)[0])
    print(frame_x, frame_y, link_x, link_y)


def slide(shot):
    _, _, rows = read(shot)
    # A long run of it: a greyed menu's letters may have that colour too.
    grey = bytes(GREY) * 100
    xs, ys = [], []
    for y, row in enumerate(rows):
        at = row.find(grey)
        while at >= 0 and at % 3:
            at = row.find(grey, at + 1)
        if at >= 0:
            xs.append(at // 3)
            ys.append(y)
    if not xs:
        sys.exit("slide 1 is not on the screen")
    print(min(xs), min(ys))


def pixel(picture, x, y):
    _, _, rows = read(picture)
    print(*rows[y][x * 3:x * 3 + 3])


def differ(a, b, x0, y0, x1, y1):
    _, _, rows_a = read(a)
    _, _, rows_b = read(b)
    print(sum(1 for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)
              if rows_a[y][x * 3:x * 3 + 3] != rows_b[y][x * 3:x * 3 + 3]))


if __name__ == "__main__":
    command, args = sys.argv[1], sys.argv[2:]
    if command == "pictures":
        pictures(*args)
    elif command == "checkerboard":
        checkerboard(*args)
    elif command == "tools":
        tools(*args)
    elif command == "slide":
        slide(*args)
    elif command == "pixel":
        pixel(args[0], int(args[1]), int(args[2]))
    elif command == "differ":
        differ(args[0], args[1], *(int(v) for v in args[2:]))
    else:
        sys.exit(__doc__)
