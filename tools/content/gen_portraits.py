#!/usr/bin/env python3
"""Draws the head portraits of the battle match screens, flat like the rest of the game's
pictures: a rounded square in a palette colour, a bust with a round face, hair of one of four
cuts, two eyes and a smile. Plain Python (zlib only), supersampled; the same files every run.

    python3 tools/content/gen_portraits.py

Writes assets/Portraits/default.png (a faceless grey bust for players without a picture),
assets/Portraits/1..8.png (the faces of the wheel match's spinning strip) and
server/portraits/1..12.png (the pictures the development server gives its generated guests).
"""
import os

import content_common as cc

SIZE = 160
SS = 3

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GAME_OUT = os.path.join(ROOT, "assets", "Portraits")
SERVER_OUT = os.path.join(ROOT, "server", "portraits")

# Backgrounds from the palette of assets/Sprites/README.md.
BACKS = [(0x4D, 0x8D, 0xF7), (0x2F, 0xBF, 0x71), (0xFF, 0x8A, 0x3D), (0x7B, 0x5B, 0xD6),
         (0xF0, 0x50, 0x6E), (0xFF, 0xC8, 0x3D), (0x3E, 0x4A, 0xB8), (0x3D, 0xD6, 0x8C)]
SKINS = [(0xF6, 0xD3, 0xB3), (0xE0, 0xAC, 0x83), (0xB9, 0x7A, 0x55), (0x8A, 0x5A, 0x3C)]
HAIRS = [(0x2B, 0x24, 0x52), (0x6B, 0x3E, 0x26), (0xE0, 0x98, 0x1C), (0x1A, 0x12, 0x20),
         (0xC9, 0x36, 0x52)]
SHIRTS = [(0xFF, 0xFF, 0xFF), (0x2B, 0x24, 0x52), (0xFF, 0xE3, 0x8F), (0xDC, 0xD6, 0xF0),
          (0x1F, 0x94, 0x57)]
EYE = (0x2B, 0x24, 0x52)


def inside_square(x, y, r=0.2):
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def disc(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def hair(cut, x, y):
    """Hair in front of the face's top (cap) and behind it (back)."""
    cap = disc(x, y, 0.5, 0.43, 0.205) and y < 0.37 + 0.06 * abs(x - 0.5) / 0.2
    if cut == 0:  # short
        return cap, False
    if cut == 1:  # long, down to the shoulders
        back = ellipse(x, y, 0.5, 0.5, 0.24, 0.27) and y < 0.72
        return cap, back
    if cut == 2:  # a bun on top
        return cap or disc(x, y, 0.5, 0.2, 0.085), False
    # cut 3: a side parting, lower on one side
    side = disc(x, y, 0.5, 0.43, 0.205) and y < 0.45 and x < 0.44
    return cap or side, False


def colour_at(face, x, y):
    back, skin, hair_colour, shirt, cut = face
    if not inside_square(x, y):
        return None
    front, behind = hair(cut, x, y)
    if front:
        return hair_colour
    if disc(x, y, 0.5, 0.45, 0.19):
        if disc(x, y, 0.43, 0.47, 0.02) or disc(x, y, 0.57, 0.47, 0.02):
            return EYE
        d = ((x - 0.5) ** 2 + (y - 0.5) ** 2) ** 0.5
        if y > 0.53 and 0.075 <= d <= 0.095:
            return EYE
        return skin
    if behind:
        return hair_colour
    if ellipse(x, y, 0.5, 1.02, 0.36, 0.32):
        return shirt
    if 0.44 < x < 0.56 and 0.6 < y < 0.75:
        return tuple(round(c * 0.9) for c in skin)
    return back


def texel(face, px, py):
    acc = [0.0, 0.0, 0.0]
    hits = 0
    for sy in range(SS):
        for sx in range(SS):
            x = (px + (sx + 0.5) / SS) / SIZE
            y = (py + (sy + 0.5) / SS) / SIZE
            c = colour_at(face, x, y) if face != "default" else colour_at_default(x, y)
            if c is None:
                continue
            hits += 1
            for i in range(3):
                acc[i] += c[i]
    if hits == 0:
        return (0, 0, 0, 0)
    return (round(acc[0] / hits), round(acc[1] / hits), round(acc[2] / hits),
            round(255 * hits / (SS * SS)))


def colour_at_default(x, y):
    if not inside_square(x, y):
        return None
    if disc(x, y, 0.5, 0.42, 0.19) or ellipse(x, y, 0.5, 1.0, 0.34, 0.3):
        return (0xF3, 0xF0, 0xFB)
    return (0xB9, 0xB4, 0xCC)


def write_png(path, face):
    raw = bytearray()
    for py in range(SIZE):
        raw.append(0)
        for px in range(SIZE):
            raw.extend(texel(face, px, py))

    cc.write_png(path, SIZE, SIZE, raw)
    print(path)


def face(n):
    """The n-th face: the lists' lengths are coprime-ish, so neighbours differ in every part."""
    return (BACKS[n % len(BACKS)], SKINS[(n * 3) % len(SKINS)], HAIRS[(n * 2) % len(HAIRS)],
            SHIRTS[(n * 3 + 1) % len(SHIRTS)], n % 4)


if __name__ == "__main__":
    os.makedirs(GAME_OUT, exist_ok=True)
    os.makedirs(SERVER_OUT, exist_ok=True)
    write_png(os.path.join(GAME_OUT, "default.png"), "default")
    for i in range(8):
        write_png(os.path.join(GAME_OUT, "%d.png" % (i + 1)), face(i))
    for i in range(12):
        write_png(os.path.join(SERVER_OUT, "%d.png" % (i + 1)), face(i + 5))
