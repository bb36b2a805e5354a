#!/usr/bin/env python3
"""Draws the team badges "Teams/Icon/<n>" (n = 1..8): a rounded shield in one of the game's
palette colours with a lighter rim, a soft lower shade and a white emblem (star, heart, leaf,
diamond, peaks, moon, bolt, crown). Flat, like the rest of the game's pictures. Plain Python (zlib
only), supersampled for smooth edges; the same files every run.

    python3 tools/content/gen_team_icons.py
"""
import math
import os

import content_common as cc

SIZE = 128
SS = 3  # samples per texel along each axis

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "Teams", "Icon")

# (body, rim) from the palette of assets/Sprites/README.md.
COLOURS = [
    ((0x2F, 0xBF, 0x71), (0x1F, 0x94, 0x57)),  # primary
    ((0x4D, 0x8D, 0xF7), (0x33, 0x6C, 0xD1)),  # secondary
    ((0xFF, 0x8A, 0x3D), (0xD9, 0x6A, 0x20)),  # accent
    ((0xFF, 0xC8, 0x3D), (0xE0, 0x98, 0x1C)),  # coin gold
    ((0xF0, 0x50, 0x6E), (0xC9, 0x36, 0x52)),  # danger
    ((0x7B, 0x5B, 0xD6), (0x3E, 0x4A, 0xB8)),  # violet
    ((0x3D, 0xD6, 0x8C), (0x1F, 0x94, 0x57)),  # success
    ((0x3E, 0x4A, 0xB8), (0x2B, 0x24, 0x52)),  # indigo
]
WHITE = (255, 255, 255)


def shield(x, y):
    """Signed inside test of the shield in unit coordinates (0..1, y down)."""
    # Top: a rounded rectangle band; bottom: two arcs meeting in a point.
    if y < 0.1 or y > 0.95 or x < 0.1 or x > 0.9:
        return False
    if y < 0.55:
        # Rounded top corners.
        r = 0.12
        cx = min(max(x, 0.1 + r), 0.9 - r)
        cy = max(y, 0.1 + r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    # Lower part narrows to the point at (0.5, 0.95).
    t = (y - 0.55) / 0.40
    half = 0.40 * math.cos(t * math.pi / 2) ** 0.8
    return abs(x - 0.5) <= half


def polygon(points, x, y):
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def star_points(cx, cy, outer, inner, n=5):
    pts = []
    for k in range(2 * n):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


STAR = star_points(0.5, 0.49, 0.22, 0.095)
DIAMOND = [(0.5, 0.26), (0.69, 0.48), (0.5, 0.72), (0.31, 0.48)]
PEAKS = [(0.27, 0.66), (0.42, 0.36), (0.51, 0.50), (0.59, 0.40), (0.74, 0.66)]
BOLT = [(0.55, 0.24), (0.33, 0.52), (0.48, 0.52), (0.42, 0.74), (0.67, 0.43), (0.52, 0.43),
        (0.60, 0.24)]
CROWN = [(0.28, 0.64), (0.28, 0.36), (0.39, 0.48), (0.5, 0.30), (0.61, 0.48), (0.72, 0.36),
         (0.72, 0.64)]


def emblem(kind, x, y):
    if kind == 0:
        return polygon(STAR, x, y)
    if kind == 1:  # heart: two circles and a point
        if (x - 0.41) ** 2 + (y - 0.42) ** 2 <= 0.105 ** 2:
            return True
        if (x - 0.59) ** 2 + (y - 0.42) ** 2 <= 0.105 ** 2:
            return True
        return polygon([(0.31, 0.46), (0.69, 0.46), (0.5, 0.70)], x, y)
    if kind == 2:  # leaf: the overlap of two circles, with a stem line left clear
        a = (x - 0.40) ** 2 + (y - 0.40) ** 2 <= 0.25 ** 2
        b = (x - 0.60) ** 2 + (y - 0.60) ** 2 <= 0.25 ** 2
        vein = abs((x - 0.5) - (y - 0.5)) < 0.018 and 0.33 < x < 0.67
        return a and b and not vein
    if kind == 3:
        return polygon(DIAMOND, x, y)
    if kind == 4:
        return polygon(PEAKS, x, y)
    if kind == 5:  # moon: a disc minus a shifted disc
        full = (x - 0.5) ** 2 + (y - 0.49) ** 2 <= 0.21 ** 2
        bite = (x - 0.59) ** 2 + (y - 0.43) ** 2 <= 0.17 ** 2
        return full and not bite
    if kind == 6:
        return polygon(BOLT, x, y)
    return polygon(CROWN, x, y)


def shade(body, factor):
    return tuple(min(255, round(c * factor)) for c in body)


def texel(index, px, py):
    body, rim = COLOURS[index]
    acc = [0.0, 0.0, 0.0, 0.0]
    for sy in range(SS):
        for sx in range(SS):
            x = (px + (sx + 0.5) / SS) / SIZE
            y = (py + (sy + 0.5) / SS) / SIZE
            if not shield(x, y):
                continue
            # The rim is the band between the outline and a shrunken copy of it.
            ix = 0.5 + (x - 0.5) / 0.86
            iy = 0.52 + (y - 0.52) / 0.86
            if not shield(ix, iy):
                colour = rim
            elif emblem(index, x, y):
                colour = WHITE
            elif y > 0.62:
                colour = shade(body, 0.92)
            else:
                colour = body
            acc[0] += colour[0]
            acc[1] += colour[1]
            acc[2] += colour[2]
            acc[3] += 255
    n = SS * SS
    covered = acc[3] / 255
    if covered == 0:
        return (0, 0, 0, 0)
    return (round(acc[0] / covered), round(acc[1] / covered), round(acc[2] / covered),
            round(acc[3] / n))


def write_png(path, index):
    raw = bytearray()
    for py in range(SIZE):
        raw.append(0)
        for px in range(SIZE):
            raw.extend(texel(index, px, py))

    cc.write_png(path, SIZE, SIZE, raw)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for i in range(len(COLOURS)):
        path = os.path.join(OUT, "%d.png" % (i + 1))
        write_png(path, i)
        print(path)
