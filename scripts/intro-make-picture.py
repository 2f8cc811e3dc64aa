#!/usr/bin/env python3
"""Writes intro/bump2.bmp, the picture intro shows as a relief.  Run once; the output is
committed.

The pixel bytes are heights 0..63 (intro multiplies them by 4): a gently rolling ground,
the bevelled letters "VORN" standing out of it, a row of domes in a sunken panel of height
0 (zero areas light in their own colour ramp), and a band of waves above the panel.  The
file is an 8-bit BMP with a grey colour table, stored top row first (negative height) so
that image viewers show it the way intro reads it: 1078 header bytes, then 64000 pixels.
The letters are the 8x8 shapes of cp850-8x8.psf.gz (Debian's console-data), scaled up.

usage: scripts/intro-make-picture.py [OUTPUT.bmp]
"""
import gzip
import math
import os
import struct
import sys

W, H = 320, 200
FONT = "/usr/share/consolefonts/cp850-8x8.psf.gz"


def glyph(code):
    with gzip.open(FONT, "rb") as f:
        data = f.read()
    return data[4 + code * 8:4 + code * 8 + 8]


def distance_inside(inside):
    """Chamfer distance (in pixels, 3-4 metric / 3) from each inside pixel to the outside."""
    big = 10 ** 6
    d = [0 if not inside[i] else big for i in range(W * H)]
    for y in range(H):
        for x in range(W):
            i = y * W + x
            if d[i] == 0:
                continue
            best = d[i]
            for dx, dy, c in ((-1, 0, 3), (0, -1, 3), (-1, -1, 4), (1, -1, 4)):
                nx, ny = x + dx, y + dy
                v = d[ny * W + nx] + c if 0 <= nx < W and 0 <= ny < H else c
                best = min(best, v)
            d[i] = best
    for y in range(H - 1, -1, -1):
        for x in range(W - 1, -1, -1):
            i = y * W + x
            if d[i] == 0:
                continue
            best = d[i]
            for dx, dy, c in ((1, 0, 3), (0, 1, 3), (1, 1, 4), (-1, 1, 4)):
                nx, ny = x + dx, y + dy
                v = d[ny * W + nx] + c if 0 <= nx < W and 0 <= ny < H else c
                best = min(best, v)
            d[i] = best
    return [v / 3.0 for v in d]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "intro", "bump2.bmp")

    # Rolling ground, heights 8..20.
    height = [0.0] * (W * H)
    for y in range(H):
        for x in range(W):
            g = 14 + 3.0 * math.sin(x / 23.0) * math.cos(y / 17.0) + 2.0 * math.sin((x + 2 * y) / 41.0)
            height[y * W + x] = g

    # The letters "VORN", each 8x8 shape scaled to 56x56, bevelled 7 pixels deep.
    scale, gap = 7, 12
    word = "VORN"
    left = (W - (len(word) * 8 * scale + (len(word) - 1) * gap)) // 2
    top = 18
    letters = [False] * (W * H)
    for n, ch in enumerate(word):
        shape = glyph(ord(ch))
        x0 = left + n * (8 * scale + gap)
        for gy in range(8):
            for gx in range(8):
                if shape[gy] & (0x80 >> gx):
                    for y in range(top + gy * scale, top + (gy + 1) * scale):
                        for x in range(x0 + gx * scale, x0 + (gx + 1) * scale):
                            letters[y * W + x] = True
    dist = distance_inside(letters)
    for i in range(W * H):
        if letters[i]:
            height[i] = 22 + 5.0 * min(dist[i], 7.0)

    # A band of ripples across the picture above the panel.
    for y in range(84, 128):
        for x in range(W):
            fade = math.sin(math.pi * (y - 84) / 44.0)
            height[y * W + x] += 5.0 * fade * math.sin(x / 5.0 + y / 9.0)

    # The sunken panel of height 0 with rounded corners, and domes standing in it.
    px0, py0, px1, py1, radius = 16, 136, 303, 189, 10
    for y in range(py0, py1 + 1):
        for x in range(px0, px1 + 1):
            cx = min(max(x, px0 + radius), px1 - radius)
            cy = min(max(y, py0 + radius), py1 - radius)
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                height[y * W + x] = 0.0
    domes = 7
    for k in range(domes):
        cx = px0 + (px1 - px0) * (k + 0.5) / domes
        cy = (py0 + py1) / 2.0
        r = 17.0 if k % 2 == 0 else 12.0
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                dd = (x - cx) ** 2 + (y - cy) ** 2
                if dd < r * r:
                    height[y * W + x] = 4 + 36.0 * math.sqrt(1.0 - dd / (r * r))

    pixels = bytes(max(0, min(63, int(round(v)))) for v in height)

    palette = b"".join(bytes((v * 4, v * 4, v * 4, 0)) for v in range(64)) + bytes(4 * 192)
    info = struct.pack("<IiiHHIIiiII", 40, W, -H, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    offset = 14 + len(info) + len(palette)
    assert offset == 1078
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(out, "wb") as f:
        f.write(header + info + palette + pixels)


if __name__ == "__main__":
    main()
