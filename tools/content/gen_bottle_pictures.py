#!/usr/bin/env python3
"""Draws the drift bottle pictures under "Sprites/Bottle/": "bottle_empty" and "bottle_full" (a
glass bottle with a cork, the full one glowing gold with a rolled note), "starfish" (what the sea
brings back when there is no new message), "ripple" (a ring on the water), "pointer" (the
arrow that points at the bottle the first time it shows) and "event_bottle_<i>" (the bottles of the
later events, listed in assets/BottleAssetManager.json). Flat shapes in the
palette of assets/Sprites/README.md, supersampled; plain Python (zlib only), the same files every
run.

    python3 tools/content/gen_bottle_pictures.py
"""
import math
import os

import content_common as cc

SS = 3
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "Sprites", "Bottle")

GLASS = (0x7F, 0xD3, 0xE8)
GLASS_RIM = (0x33, 0x6C, 0xD1)
CORK = (0xC9, 0x8A, 0x4B)
GOLD = (0xFF, 0xC8, 0x3D)
PAPER = (0xFF, 0xF6, 0xE0)
CORAL = (0xFF, 0x8A, 0x3D)
CORAL_DARK = (0xD9, 0x6A, 0x20)
WATER = (0xFF, 0xFF, 0xFF)
EVENT_BOTTLES = [
    ((0x8F, 0xE3, 0xB0), (0x1F, 0x9D, 0x5A), (0xFF, 0x8A, 0x3D)),  # sea glass, coral glow
    ((0xF7, 0xB2, 0xC8), (0xC9, 0x3B, 0x6E), (0xFF, 0xE0, 0x6B)),  # rose glass, sun glow
    ((0xC4, 0xB5, 0xF5), (0x6A, 0x4C, 0xD6), (0x7F, 0xD3, 0xE8)),  # violet glass, ice glow
]


def rounded_rect(x, y, x0, y0, x1, y1, r):
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def bottle(full, glass=None, rim=None, fill=None):
    glass = glass or GLASS
    rim = rim or GLASS_RIM
    fill = fill or GOLD

    def texel(x, y):
        # Neck and body of the bottle, cork on top (unit square, y down).
        if rounded_rect(x, y, 0.42, 0.04, 0.58, 0.16, 0.03):
            return CORK + (255,)
        body = rounded_rect(x, y, 0.22, 0.32, 0.78, 0.96, 0.16)
        neck = rounded_rect(x, y, 0.40, 0.14, 0.60, 0.40, 0.04)
        shoulder = (x - 0.5) ** 2 / 0.078 + (y - 0.40) ** 2 / 0.012 <= 1 and y > 0.30
        inner = rounded_rect(x, y, 0.27, 0.37, 0.73, 0.91, 0.12)
        if not (body or neck or shoulder):
            return (0, 0, 0, 0)
        if full and rounded_rect(x, y, 0.36, 0.50, 0.64, 0.80, 0.05):
            return PAPER + (255,)
        if full and inner:
            return fill + (235,)
        if inner or (neck and 0.44 < x < 0.56 and y > 0.18):
            # A light stripe suggests the shine of the glass.
            if 0.31 < x < 0.36 and 0.42 < y < 0.84:
                return (255, 255, 255, 230)
            return glass + (170,)
        return rim + (255,)
    return texel


def starfish(x, y):
    dx, dy = x - 0.5, y - 0.53
    r = math.hypot(dx, dy)
    a = math.atan2(dy, dx) + math.pi / 2
    arm = 0.5 + 0.5 * math.cos(5 * a)
    edge = 0.17 + 0.28 * arm ** 1.6
    if r > edge:
        return (0, 0, 0, 0)
    if r > edge - 0.05:
        return CORAL_DARK + (255,)
    # Dots along the arms.
    for k in range(5):
        ang = k * 2 * math.pi / 5 - math.pi / 2
        for d in (0.12, 0.24):
            if math.hypot(dx - d * math.cos(ang), dy - d * math.sin(ang)) < 0.025:
                return PAPER + (255,)
    return CORAL + (255,)


def ripple(x, y):
    r = math.hypot((x - 0.5) / 1.0, (y - 0.5) / 0.42)
    if 0.40 <= r <= 0.47:
        return WATER + (200,)
    if 0.26 <= r <= 0.30:
        return WATER + (140,)
    return (0, 0, 0, 0)


def pointer(x, y):
    # An arrow pointing right: a rounded shaft and a triangular head, with a darker rim.
    def inside(grow):
        shaft = rounded_rect(x, y, 0.06 - grow, 0.36 - grow, 0.62, 0.64 + grow, 0.08)
        head = x >= 0.50 - grow and x <= 0.96 + grow and abs(y - 0.5) <= (0.96 + grow - x) * 0.98
        return shaft or head
    if inside(0.0):
        return GOLD + (255,)
    if inside(0.05):
        return CORAL_DARK + (255,)
    return (0, 0, 0, 0)


def write_png(path, w, h, texel):
    raw = bytearray()
    for py in range(h):
        raw.append(0)
        for px in range(w):
            acc = [0, 0, 0, 0]
            for sy in range(SS):
                for sx in range(SS):
                    c = texel((px + (sx + 0.5) / SS) / w, (py + (sy + 0.5) / SS) / h)
                    a = c[3]
                    for i in range(3):
                        acc[i] += c[i] * a
                    acc[3] += a
            n = SS * SS
            alpha = acc[3] / n
            if acc[3] > 0:
                raw += bytes(int(acc[i] / acc[3] + 0.5) for i in range(3))
            else:
                raw += b"\0\0\0"
            raw.append(int(alpha + 0.5))

    cc.write_png(path, w, h, raw)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "bottle_empty.png"), 128, 160, bottle(False))
    write_png(os.path.join(OUT, "bottle_full.png"), 128, 160, bottle(True))
    write_png(os.path.join(OUT, "starfish.png"), 144, 144, starfish)
    write_png(os.path.join(OUT, "ripple.png"), 320, 140, ripple)
    write_png(os.path.join(OUT, "pointer.png"), 96, 72, pointer)
    # From the second event on, each event's bottle comes in a glass and a glow of its own.
    for i, (glass, rim, fill) in enumerate(EVENT_BOTTLES):
        write_png(os.path.join(OUT, "event_bottle_%d.png" % i), 128, 160, bottle(True, glass, rim, fill))


if __name__ == "__main__":
    main()
