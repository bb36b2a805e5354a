#!/usr/bin/env python3
"""Draws the league emblems "Leagues/Icon/<n>" (n = 1..5: Iron, Bronze, Silver, Golden, Diamond)
as the team badges' shield in the league's metal with a white star, and the place medals
"Leagues/Medal/<n>" (n = 1..4: first, second, third, fourth to hundredth) as round discs with a
white star. Flat like the rest of the game's pictures; the same files every run.

    python3 tools/content/gen_league_icons.py
"""
import math
import os

import gen_team_icons as badge

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "Leagues")

LEAGUES = [
    ((0x8A, 0x93, 0x9E), (0x5E, 0x66, 0x70)),  # iron
    ((0xCD, 0x7F, 0x32), (0x9A, 0x5A, 0x1E)),  # bronze
    ((0xC9, 0xD1, 0xDB), (0x94, 0x9E, 0xAB)),  # silver
    ((0xFF, 0xC8, 0x3D), (0xE0, 0x98, 0x1C)),  # gold
    ((0x5C, 0xC8, 0xF5), (0x2E, 0x8B, 0xD1)),  # diamond
]
MEDALS = [
    ((0xFF, 0xC8, 0x3D), (0xE0, 0x98, 0x1C)),
    ((0xC9, 0xD1, 0xDB), (0x94, 0x9E, 0xAB)),
    ((0xCD, 0x7F, 0x32), (0x9A, 0x5A, 0x1E)),
    ((0x4D, 0x8D, 0xF7), (0x33, 0x6C, 0xD1)),
]


def disc(x, y):
    return (x - 0.5) ** 2 + (y - 0.5) ** 2 <= 0.42 ** 2


def medal_disc_rim(x, y):
    return (x - 0.5) ** 2 + (y - 0.5) ** 2 > 0.35 ** 2


def draw(path, colours, outline, rim_test):
    body, rim = colours
    size, ss = badge.SIZE, badge.SS
    star = badge.star_points(0.5, 0.5 if outline is disc else 0.49, 0.22, 0.095)
    raw = bytearray()
    for py in range(size):
        raw.append(0)
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    x = (px + (sx + 0.5) / ss) / size
                    y = (py + (sy + 0.5) / ss) / size
                    if not outline(x, y):
                        continue
                    if rim_test(x, y):
                        colour = rim
                    elif badge.polygon(star, x, y):
                        colour = badge.WHITE
                    elif y > 0.62:
                        colour = badge.shade(body, 0.92)
                    else:
                        colour = body
                    for k in range(3):
                        acc[k] += colour[k]
                    acc[3] += 255
            covered = acc[3] / 255
            if covered == 0:
                raw.extend((0, 0, 0, 0))
            else:
                raw.extend((round(acc[0] / covered), round(acc[1] / covered),
                            round(acc[2] / covered), round(acc[3] / (ss * ss))))
    write(path, bytes(raw), size)


def write(path, raw, size):
    import struct
    import zlib

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def shield_rim(x, y):
    return not badge.shield(0.5 + (x - 0.5) / 0.86, 0.52 + (y - 0.52) / 0.86)


if __name__ == "__main__":
    for folder in ("Icon", "Medal"):
        os.makedirs(os.path.join(OUT, folder), exist_ok=True)
    for i, colours in enumerate(LEAGUES):
        path = os.path.join(OUT, "Icon", "%d.png" % (i + 1))
        draw(path, colours, badge.shield, shield_rim)
        print(path)
    for i, colours in enumerate(MEDALS):
        path = os.path.join(OUT, "Medal", "%d.png" % (i + 1))
        draw(path, colours, disc, medal_disc_rim)
        print(path)
