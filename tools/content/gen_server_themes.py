#!/usr/bin/env python3
"""Draws the wallpaper themes the development game server lists and serves (server/themes): a few
full-page pictures in the game's flat look, each with a thumbnail a third its size, and the
themes.json manifest the server reads (id, pieces to collect, file names).

Standard library only (the drawing helpers of gen_wallpapers.py); the same bytes every run.

    python3 tools/content/gen_server_themes.py
"""
import json
import math
import os
import random

import gen_wallpapers as gw

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "server", "themes")
W, H = gw.W, gw.H
THUMB = 3  # the thumbnail is the picture averaged over 3x3 blocks


def meadow(rng):
    cv = gw.Canvas(W, H)
    cv.gradient([(0, "#7FC8F8"), (0.55, "#BDE6FF"), (1, "#E8F7FF")])
    cv.disc(W * 0.74, H * 0.16, 64, "#FFE38F")
    for cx, cy in [(110, 150), (300, 230)]:  # flat clouds of three discs
        for dx, r in [(-38, 30), (0, 42), (40, 32)]:
            cv.disc(cx + dx, cy, r, "#FFFFFF", 0.95)
    cv.ridge(gw.wave(rng, H * 0.58, 40, [420, 190]), "#8CD47E")
    cv.ridge(gw.wave(rng, H * 0.7, 30, [330, 150]), "#5CB85C")
    cv.ridge(gw.wave(rng, H * 0.82, 18, [260, 120]), "#3E9B4F")
    for _ in range(70):  # flowers: a centre and a soft halo of petals
        x, y = rng.uniform(0, W), rng.uniform(H * 0.72, H)
        colour = rng.choice(["#FFFFFF", "#FFC83D", "#F0506E", "#B57CF2"])
        cv.disc(x, y, rng.uniform(4, 7), colour, 0.95)
        cv.disc(x, y, 2, "#FFE38F")
    return cv


def harbour(rng):
    cv = gw.Canvas(W, H)
    cv.gradient([(0, "#FF7E5F"), (0.42, "#FFB36B"), (0.55, "#FFD9A0"), (1, "#1E5F8C")])
    cv.disc(W * 0.5, H * 0.5, 90, "#FFF1C4", 0.95)
    cv.rect(0, H * 0.55, W, H, "#2A6F9E")
    for i in range(30):  # the sun's path on the water
        y = H * 0.56 + i * 14
        half = 70 - i * 1.6
        cv.rect(W * 0.5 - half, y, W * 0.5 + half, y + 4, "#FFE38F", 0.5 * (1 - i / 30))
    for bx, by, s in [(120, H * 0.66, 1.0), (390, H * 0.72, 1.3)]:  # sailing boats
        cv.rect(bx - 50 * s, by, bx + 50 * s, by + 16 * s, "#3A2452")
        cv.line(bx, by, bx, by - 110 * s, 4 * s, "#3A2452")
        for k in range(int(90 * s)):
            w = k * 0.6
            cv.rect(bx + 4, by - 100 * s + k, bx + 4 + w, by - 99 * s + k, "#FFFFFF", 0.95)
    cv.ridge(gw.wave(rng, H * 0.9, 10, [220, 100]), "#174A70")
    return cv


def blossom(rng):
    cv = gw.Canvas(W, H)
    cv.gradient([(0, "#FDE2F3"), (0.6, "#F9C5E0"), (1, "#C7E9B0")])
    cv.ridge(gw.wave(rng, H * 0.8, 16, [300, 140]), "#9BD18B")
    for tx, base, spread in [(130, H * 0.84, 120), (410, H * 0.8, 140)]:  # two cherry trees
        cv.line(tx, base, tx + 10, base - 260, 22, "#6B3F2A")
        cv.line(tx + 6, base - 170, tx - 70, base - 250, 10, "#6B3F2A")
        cv.line(tx + 8, base - 200, tx + 80, base - 280, 10, "#6B3F2A")
        for _ in range(60):
            cv.disc(tx + rng.uniform(-spread, spread), base - 300 + rng.uniform(-90, 80),
                    rng.uniform(16, 30), rng.choice(["#F7A8CF", "#F48FB1", "#FFD1E6"]), 0.9)
    for _ in range(50):  # falling petals
        cv.ellipse(rng.uniform(0, W), rng.uniform(0, H), 6, 3.5, rng.uniform(0, math.pi),
                   "#F48FB1", 0.85)
    return cv


THEMES = [  # id, name, pieces to collect, drawing
    (101, "meadow", 10, meadow),
    (102, "harbour", 12, harbour),
    (103, "blossom", 15, blossom),
]


def thumbnail(cv):
    small = gw.Canvas(cv.w // THUMB, cv.h // THUMB)
    for y in range(small.h):
        for x in range(small.w):
            block = [cv.px[y * THUMB + j][x * THUMB + i] for j in range(THUMB) for i in range(THUMB)]
            small.px[y][x] = tuple(int(round(sum(p[k] for p in block) / len(block)))
                                   for k in range(3))
    return small


def main():
    os.makedirs(OUT, exist_ok=True)
    manifest = []
    for i, (theme_id, name, pieces, draw) in enumerate(THEMES):
        cv = draw(random.Random(2000 + i))
        cv.png(os.path.join(OUT, name + ".png"))
        thumbnail(cv).png(os.path.join(OUT, name + "_thumb.png"))
        manifest.append({"id": theme_id, "tatterCount": pieces, "image": name + ".png",
                         "thumbnail": name + "_thumb.png"})
    with open(os.path.join(OUT, "themes.json"), "w") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
