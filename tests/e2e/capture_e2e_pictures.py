#!/usr/bin/env python3
"""Helpers of capture_e2e.sh.

  pattern FILE W H      writes the known picture (binary PPM) of W x H pixels
  pixel X Y             prints the picture's pixel at (X, Y) as ImageMagick writes it
  hold KEY              holds KEY on the root window, as another program would, until killed
  check TOUR INFO X Y CX CY
                        checks the tour's last three slides: captures of the picture at
                        (X, Y), the first two with the pointer at (CX, CY) and one shared
                        cursor image, the third without pointer
"""
import ctypes
import json
import struct
import sys
import time
import zlib


def color(x, y):
    """Every pixel differs from its neighbours, so that an area off by one shows."""
    return ((x * 7 + y) & 255, (y * 5 + x // 3) & 255, (x ^ y) & 255)


def write_pattern(path, w, h):
    data = bytearray()
    for y in range(h):
        for x in range(w):
            data += bytes(color(x, y))
    with open(path, "wb") as f:
        f.write(b"P6 %d %d 255\n" % (w, h))
        f.write(data)


def hold(key):
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XStringToKeysym.restype = ctypes.c_ulong
    x.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x.XKeysymToKeycode.restype = ctypes.c_ubyte
    x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XGrabKey.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_uint, ctypes.c_ulong,
                           ctypes.c_int, ctypes.c_int, ctypes.c_int]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("no display")
    code = x.XKeysymToKeycode(display, x.XStringToKeysym(key.encode()))
    x.XGrabKey(display, code, 0, x.XDefaultRootWindow(display), 1, 1, 1)
    x.XSync(display, 0)  # a refused grab ends the program here
    print("held", key, code, flush=True)
    while True:
        time.sleep(60)


class Reader:
    """The untagged little-endian values of one stream."""

    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, n):
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def int32(self):
        return struct.unpack("<i", self.take(4))[0]

    def int16(self):
        return struct.unpack("<h", self.take(2))[0]

    def text(self):
        n = self.int32()
        return self.take(2 * n).decode("utf-16-le") if n > 0 else ""


def backgrounds(tour):
    import olefile

    pictures = {}
    with olefile.OleFileIO(tour) as ole:
        count = Reader(ole.openstream(["bkgImgs", "length"]).read()).int32()
        for i in range(1, count + 1):
            r = Reader(ole.openstream(["bkgImgs", " %d" % i, "data"]).read())
            key = r.text()
            compressed, original = r.int32(), r.int32()
            r.int32(), r.int32(), r.int16()  # thumbnail sizes, reference count
            bmp = zlib.decompress(r.take(compressed))
            if len(bmp) != original:
                raise SystemExit("background %s: %d bytes, %d stored" % (key, len(bmp), original))
            pictures[key] = bmp
    return pictures


def bmp_pixels(bmp):
    """(width, height, rows of (r, g, b)) of a 24- or 32-bit bitmap file."""
    if bmp[:2] != b"BM":
        raise SystemExit("not a bitmap file")
    offset = struct.unpack_from("<I", bmp, 10)[0]
    width, height = struct.unpack_from("<ii", bmp, 18)
    bpp = struct.unpack_from("<H", bmp, 28)[0]
    if bpp not in (24, 32):
        raise SystemExit("bitmap of %d bits a pixel" % bpp)
    step = bpp // 8
    stride = (width * step + 3) & ~3
    rows = []
    for row in range(abs(height)):
        line = offset + row * stride
        rows.append([(bmp[line + x * step + 2], bmp[line + x * step + 1], bmp[line + x * step])
                     for x in range(width)])
    if height > 0:
        rows.reverse()  # bottom-up
    return width, abs(height), rows


def check(tour, info_path, hx, hy, cx, cy):
    with open(info_path) as f:
        info = json.load(f)
    w, h = info["SizeX"], info["SizeY"]
    slides = info["slides"]
    problems = []
    if (w, h) != (320, 200):
        problems.append("tour of %d x %d" % (w, h))
    if len(slides) != 4:
        raise SystemExit("%d slides instead of 4" % len(slides))
    first, second, third = slides[1:]

    cursors = [s["cursor"] for s in (first, second)]
    if not all(cursors) or third["cursor"] is not None or third["hasCursor"]:
        problems.append("cursors: %s" % [s["cursor"] for s in slides[1:]])
    else:
        key = cursors[0]["cursorKey"]
        if cursors[1]["cursorKey"] != key:
            problems.append("two cursor keys for one pointer: %s" % cursors)
        if not key.isdigit() or int(key) <= 0 or int(key) >= 2 ** 63:
            problems.append("cursor key %r" % key)
        for c in cursors:
            if (c["x"], c["y"]) != (cx, cy) or not c["visible"]:
                problems.append("cursor at (%d, %d)" % (c["x"], c["y"]))
        stored = [c for c in info["curImgs"] if c["key"] == key]
        if len(stored) != 1 or stored[0]["refCount"] != 2:
            problems.append("cursor images %s" % info["curImgs"])

    pictures = backgrounds(tour)
    expected = [[color(hx + x, hy + y) for x in range(w)] for y in range(h)]
    # The screen did not change between the captures: the first stores it, the others
    # share that background.
    shared = first["key"]
    for n, s in enumerate(slides[1:], 2):
        if s["bkImageRef"] != shared or shared not in pictures:
            problems.append("slide %d does not show the first capture's background" % n)
            continue
        pw, ph, rows = bmp_pixels(pictures[shared])
        if (pw, ph) != (w, h):
            problems.append("slide %d: picture of %d x %d" % (n, pw, ph))
        elif rows != expected:
            bad = next((x, y) for y in range(h) for x in range(w) if rows[y][x] != expected[y][x])
            problems.append("slide %d: pixel %s is %s, the screen showed %s"
                            % (n, bad, rows[bad[1]][bad[0]], expected[bad[1]][bad[0]]))
    counts = [b["refCount"] for b in info["bkgImgs"] if b["key"] == shared]
    if counts != [3]:
        problems.append("background of the captures counted %s" % counts)
    if problems:
        raise SystemExit("\n".join(problems))


def main(args):
    if args[0] == "pattern":
        write_pattern(args[1], int(args[2]), int(args[3]))
    elif args[0] == "pixel":
        print("srgb(%d,%d,%d)" % color(int(args[1]), int(args[2])))
    elif args[0] == "hold":
        hold(args[1])
    elif args[0] == "check":
        check(args[1], args[2], *map(int, args[3:7]))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
