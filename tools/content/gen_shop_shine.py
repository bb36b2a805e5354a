#!/usr/bin/env python3
"""Draws the shine that sweeps over the shop's featured buy button: a soft white band leaning to
the right, see-through at its edges. Plain Python (zlib only); the same file every run.

    python3 tools/content/gen_shop_shine.py
"""
import math
import os

import content_common as cc

W, H = 128, 128
LEAN = math.radians(20)  # the band's tilt from the vertical
CORE, GLOW = 7.0, 15.0   # widths of the bright core and the soft glow around it
EDGE = 18                # the picture fades out over this many texels at each side

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "Sprites", "shop_shine.png")


def alpha_at(x, y):
    # Distance from the centre line through the middle of the picture.
    dx, dy = x + 0.5 - W / 2, y + 0.5 - H / 2
    d = abs(dx * math.cos(LEAN) + dy * math.sin(LEAN))
    a = 0.62 * math.exp(-(d / CORE) ** 2) + 0.30 * math.exp(-(d / GLOW) ** 2)
    # Nothing left at the picture's borders, so no edge of it shows on the button.
    a *= fade(min(x + 0.5, W - x - 0.5)) * fade(min(y + 0.5, H - y - 0.5))
    return min(255, round(255 * a))


def fade(distance):
    t = max(0.0, min(1.0, distance / EDGE))
    return t * t * (3 - 2 * t)


def write_png(path):
    raw = bytearray()
    for y in range(H):
        raw.append(0)
        for x in range(W):
            raw.extend((255, 255, 255, alpha_at(x, y)))

    cc.write_png(path, W, H, raw)


if __name__ == "__main__":
    write_png(OUT)
    print(OUT)
