#!/usr/bin/python3
"""Draws the two glyphs of the image-based star rating into resources/images:
zrstart_background.png (an empty, grey star) and zrstart_foreground.png (a filled,
golden star). Plain Python: a star polygon sampled 4 x 4 per pixel into an RGBA PNG.
    tools/make_rating_images.py
"""

import os
import struct
import zlib

from shapes import star

SIZE = 30  # pixels; the rating stretches each glyph over its slot


def inside(x, y, poly):
    hit = False
    for i, (x0, y0) in enumerate(poly):
        x1, y1 = poly[i - 1]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def coverage(poly):
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            hits = sum(inside(px + (sx + 0.5) / 4, py + (sy + 0.5) / 4, poly)
                       for sx in range(4) for sy in range(4))
            row.append(hits / 16)
        rows.append(row)
    return rows


def write_png(path, rows, rgb):
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *rgb, round(255 * a)) for a in row)
                   for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "images")
    shape = coverage(star(SIZE / 2, SIZE / 2 + 1.2, SIZE * 0.47, SIZE * 0.19))
    write_png(os.path.join(out, "zrstart_background.png"), shape, (214, 214, 214))
    write_png(os.path.join(out, "zrstart_foreground.png"), shape, (255, 178, 0))
    print("wrote zrstart_background.png and zrstart_foreground.png")
