#!/usr/bin/env python3
"""Draws the page backgrounds (one picture per live wallpaper kind) and the particles of their
animations.

Flat shapes in the game's palette (night skies, rain, autumn leaves, sea, snow, desert). The pictures
go to assets/Scenes/Game/<kind>.png, where both the home background and the packaged wallpaper themes
read them; the particles to assets/Sprites/. Standard library only; deterministic: the same seed
gives the same bytes.
"""
import math
import os
import random

import content_common as cc

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Sprites")
SCENES = os.path.join(ROOT, "assets", "Scenes", "Game")
W, H = 540, 960  # half the reference screen; the pages stretch it


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


class Canvas:
    def __init__(self, w, h, alpha=False):
        self.w, self.h, self.alpha = w, h, alpha
        self.px = [[(0, 0, 0, 0) if alpha else (0, 0, 0)] * w for _ in range(h)]

    def gradient(self, stops):
        """Vertical gradient through (position 0..1, colour) stops."""
        for y in range(self.h):
            t = y / (self.h - 1)
            for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
                if p0 <= t <= p1:
                    c = mix(hex_rgb(c0), hex_rgb(c1), (t - p0) / (p1 - p0))
                    break
            self.px[y] = [c] * self.w

    def blend(self, x, y, c, a):
        if 0 <= x < self.w and 0 <= y < self.h and a > 0:
            old = self.px[y][x]
            if self.alpha:
                oa = old[3] / 255
                na = a + oa * (1 - a)
                rgb = mix(old[:3], c, a / na if na else 0)
                self.px[y][x] = rgb + (int(round(na * 255)),)
            else:
                self.px[y][x] = mix(old, c, a)

    def disc(self, cx, cy, r, c, a=1.0):
        c = hex_rgb(c) if isinstance(c, str) else c
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                cover = max(0.0, min(1.0, r - d + 0.5))  # a soft pixel at the edge
                self.blend(x, y, c, a * cover)

    def crescent(self, cx, cy, r, bx, by, br, c, a=1.0):
        """The disc (cx, cy, r) less the disc (bx, by, br): only the lit part is painted, so the
        sky, its gradient and its stars show through where the moon is dark."""
        c = hex_rgb(c) if isinstance(c, str) else c
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                lit = max(0.0, min(1.0, r - math.hypot(x + 0.5 - cx, y + 0.5 - cy) + 0.5))
                dark = max(0.0, min(1.0, br - math.hypot(x + 0.5 - bx, y + 0.5 - by) + 0.5))
                self.blend(x, y, c, a * lit * (1 - dark))

    def ellipse(self, cx, cy, rx, ry, angle, c, a=1.0):
        c = hex_rgb(c) if isinstance(c, str) else c
        ca, sa = math.cos(angle), math.sin(angle)
        r = max(rx, ry)
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                u, v = dx * ca + dy * sa, -dx * sa + dy * ca
                d = math.hypot(u / rx, v / ry)
                cover = max(0.0, min(1.0, (1 - d) * min(rx, ry) + 0.5))
                self.blend(x, y, c, a * cover)

    def rect(self, x0, y0, x1, y1, c, a=1.0):
        c = hex_rgb(c) if isinstance(c, str) else c
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                self.blend(x, y, c, a)

    def ridge(self, heights, c, a=1.0):
        """Fills below a skyline given as one height (from the top) per column."""
        c = hex_rgb(c)
        for x, top in enumerate(heights):
            for y in range(max(0, int(top)), self.h):
                self.blend(x, y, c, a if y > top else a * (1 - (top - int(top))))

    def line(self, x0, y0, x1, y1, width, c, a=1.0):
        c = hex_rgb(c) if isinstance(c, str) else c
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(n):
            t = i / max(n - 1, 1)
            self.disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, c, a)

    def png(self, path):
        rows = []
        for row in self.px:
            rows.append(b"\x00" + bytes(v for p in row for v in p))
        # Filter "up" on every row: gradients and flat fills compress to almost nothing.
        raw = bytearray()
        prev = bytes(len(rows[0]) - 1)
        for r in rows:
            cur = r[1:]
            raw += b"\x02" + bytes((cur[i] - prev[i]) & 0xFF for i in range(len(cur)))
            prev = cur
        kind = 6 if self.alpha else 2

        cc.write_png(path, self.w, self.h, raw, kind)


def stars(cv, rng, count, top, bottom, colour="#FFFFFF"):
    for _ in range(count):
        x, y = rng.uniform(0, W), rng.uniform(top, bottom)
        r = rng.choice([0.8, 1.0, 1.2, 1.6, 2.2])
        cv.disc(x, y, r, colour, rng.uniform(0.5, 1.0))


def wave(rng, base, amp, periods):
    phases = [rng.uniform(0, 2 * math.pi) for _ in periods]
    return [base + sum(amp * math.sin(2 * math.pi * x / p + ph) / (i + 1)
                       for i, (p, ph) in enumerate(zip(periods, phases))) for x in range(W)]


def night1(rng):
    cv = Canvas(W, H)
    cv.gradient([(0, "#1B1F5E"), (0.55, "#3E4AB8"), (1, "#7B5BD6")])
    stars(cv, rng, 170, 0, H * 0.62)
    cv.crescent(400, 170, 54, 424, 152, 50, "#FFE38F")
    cv.ridge(wave(rng, H * 0.74, 26, [420, 180]), "#2B2470")
    cv.ridge(wave(rng, H * 0.83, 20, [300, 140]), "#1E1850")
    return cv


def night2(rng):
    cv = Canvas(W, H)
    cv.gradient([(0, "#0E1B3D"), (0.6, "#1F4E7A"), (1, "#2F8C9B")])
    stars(cv, rng, 120, 0, H * 0.5)
    cv.disc(150, 220, 120, "#FFFFFF", 0.06)
    cv.disc(150, 220, 74, "#F3F0FB")
    for cx, cy, r in [(130, 205, 12), (172, 238, 9), (150, 250, 6)]:
        cv.disc(cx, cy, r, "#DCD6F0")
    x = 0
    while x < W:  # a skyline of flat towers with lit windows
        w = rng.randint(42, 86)
        top = rng.uniform(H * 0.58, H * 0.78)
        cv.rect(x, top, x + w - 4, H, "#132541")
        for wy in range(int(top) + 16, H - 20, 26):
            for wx in range(x + 8, x + w - 14, 18):
                if rng.random() < 0.35:
                    cv.rect(wx, wy, wx + 8, wy + 12, "#FFC83D", 0.85)
        x += w
    return cv


def night3(rng):
    cv = Canvas(W, H)
    cv.gradient([(0, "#140B2E"), (0.5, "#4B237A"), (0.8, "#B04A8C"), (1, "#FF8A3D")])
    stars(cv, rng, 140, 0, H * 0.55)
    for i, colour in enumerate(["#3DD68C", "#4D8DF7"]):  # two soft aurora bands
        for x in range(W):
            y = H * (0.18 + 0.08 * i) + 40 * math.sin(x / 90 + i * 1.7)
            for dy in range(-26, 27):
                cv.blend(x, int(y + dy), hex_rgb(colour), 0.22 * (1 - abs(dy) / 27))
    cv.ridge(wave(rng, H * 0.66, 60, [260, 110]), "#3A1D5C")
    cv.ridge(wave(rng, H * 0.78, 40, [200, 90]), "#26123F")
    cv.ridge(wave(rng, H * 0.88, 16, [150, 70]), "#170A29")
    return cv


def rain(rng):
    cv = Canvas(W, H)
    cv.gradient([(0, "#38457A"), (0.6, "#5E6FA8"), (1, "#8A9BC7")])
    for cy, shade in [(120, "#5C6798"), (190, "#6F7AAB")]:
        for _ in range(9):
            cv.disc(rng.uniform(-40, W + 40), cy + rng.uniform(-30, 30), rng.uniform(60, 110),
                    shade)
    for _ in range(140):
        x, y = rng.uniform(0, W), rng.uniform(240, H * 0.85)
        cv.line(x, y, x - 6, y + 30, 2, "#DCE6FF", 0.45)
    cv.ridge(wave(rng, H * 0.86, 8, [260, 120]), "#2E3A66")
    for _ in range(6):
        cv.ellipse(rng.uniform(40, W - 40), rng.uniform(H * 0.9, H * 0.97), rng.uniform(40, 80),
                   7, 0, "#8A9BC7", 0.6)
    return cv


def leaf(rng):
    cv = Canvas(W, H)
    cv.gradient([(0, "#FFB36B"), (0.55, "#FF8A3D"), (1, "#C95A2A")])
    cv.disc(W * 0.72, H * 0.3, 90, "#FFE38F", 0.9)
    cv.ridge(wave(rng, H * 0.8, 22, [380, 160]), "#8C3B1E")
    for tx in [90, 270, 450]:  # trunks with round crowns of autumn leaves
        base = H * 0.82
        cv.rect(tx - 9, base - 210, tx + 9, base + 10, "#5A2A16")
        for _ in range(26):
            colour = rng.choice(["#E0981C", "#D96A20", "#F0506E", "#FFC83D"])
            cv.disc(tx + rng.uniform(-80, 80), base - 250 + rng.uniform(-70, 60),
                    rng.uniform(26, 44), colour, 0.92)
    for _ in range(40):
        cv.ellipse(rng.uniform(0, W), rng.uniform(0, H), 10, 5, rng.uniform(0, math.pi),
                   rng.choice(["#FFC83D", "#D96A20", "#F0506E"]), 0.9)
    cv.ridge([H * 0.93] * W, "#6B2C14")
    return cv


def fish(rng):
    cv = Canvas(W, H)
    cv.gradient([(0, "#4FC3E8"), (0.45, "#1E7FB8"), (1, "#0B3560")])
    for i in range(5):  # light shafts from the surface
        x = 60 + i * 110 + rng.uniform(-20, 20)
        for y in range(int(H * 0.6)):
            spread = 18 + y * 0.08
            for dx in range(int(-spread), int(spread)):
                cv.blend(int(x + dx + y * 0.12), y, (255, 255, 255),
                         0.06 * (1 - y / (H * 0.6)) * (1 - abs(dx) / spread))
    for _ in range(9):  # small flat fish: a body and a tail
        x, y = rng.uniform(50, W - 50), rng.uniform(H * 0.2, H * 0.7)
        colour = rng.choice(["#FFC83D", "#FF8A3D", "#F0506E", "#FFE38F"])
        size = rng.uniform(14, 26)
        facing = rng.choice([-1, 1])
        cv.ellipse(x, y, size, size * 0.55, 0, colour)
        cv.ellipse(x - facing * size * 1.05, y, size * 0.45, size * 0.4, 0, colour, 0.9)
        cv.disc(x + facing * size * 0.5, y - size * 0.12, size * 0.12, "#0B3560")
    for _ in range(30):
        cv.disc(rng.uniform(0, W), rng.uniform(0, H * 0.8), rng.uniform(2, 7), "#FFFFFF", 0.35)
    cv.ridge(wave(rng, H * 0.84, 18, [300, 130]), "#E8C98A")
    for _ in range(7):  # weeds over the sand
        x = rng.uniform(20, W - 20)
        top = H * 0.84 - rng.uniform(60, 150)
        for y in range(int(top), int(H * 0.86)):
            cv.disc(x + 8 * math.sin(y / 18), y, 5, "#2E9B5E", 0.9)
    cv.ridge(wave(rng, H * 0.92, 8, [200, 90]), "#C9A466")
    return cv


def snow(rng):
    cv = Canvas(W, H)
    cv.gradient([(0, "#7FA6D9"), (0.6, "#B9D2F0"), (1, "#E8F1FB")])
    cv.disc(W * 0.28, H * 0.22, 60, "#FFFFFF", 0.85)
    cv.ridge(wave(rng, H * 0.62, 70, [320, 140]), "#9DB7DC")
    for tx in [80, 200, 330, 470]:  # flat pines under snow
        base = H * 0.8 + rng.uniform(-20, 20)
        hgt = rng.uniform(170, 240)
        cv.rect(tx - 7, base - 10, tx + 7, base + 24, "#5A3A2A")
        for k in range(3):
            top = base - hgt + k * hgt * 0.28
            half = 40 + k * 22
            for y in range(int(top), int(top + hgt * 0.42)):
                w = half * (y - top) / (hgt * 0.42)
                cv.rect(tx - w, y, tx + w, y + 1, "#2F6B5A")
                if y < top + 10:
                    cv.rect(tx - w, y, tx + w, y + 1, "#FFFFFF", 0.9)
    cv.ridge(wave(rng, H * 0.84, 14, [260, 120]), "#FFFFFF")
    for _ in range(120):
        cv.disc(rng.uniform(0, W), rng.uniform(0, H * 0.84), rng.uniform(1.2, 3.4), "#FFFFFF",
                rng.uniform(0.5, 0.95))
    return cv


def desert(rng):
    cv = Canvas(W, H)
    cv.gradient([(0, "#FF9E5E"), (0.5, "#FFC98A"), (1, "#FFE3B0")])
    cv.disc(W * 0.66, H * 0.3, 80, "#FFF1C4", 0.95)
    cv.ridge(wave(rng, H * 0.66, 40, [380, 170]), "#E8A25C")
    cv.ridge(wave(rng, H * 0.76, 30, [300, 140]), "#D98A45")
    for cx in [120, 420]:  # two flat cacti
        base = H * 0.84
        cv.rect(cx - 12, base - 170, cx + 12, base + 10, "#4E8C4A")
        cv.disc(cx, base - 170, 12, "#4E8C4A")
        cv.rect(cx - 44, base - 110, cx - 12, base - 96, "#4E8C4A")
        cv.rect(cx - 50, base - 150, cx - 36, base - 96, "#4E8C4A")
        cv.disc(cx - 43, base - 150, 7, "#4E8C4A")
        cv.rect(cx + 12, base - 80, cx + 40, base - 66, "#4E8C4A")
        cv.rect(cx + 32, base - 120, cx + 46, base - 66, "#4E8C4A")
        cv.disc(cx + 39, base - 120, 7, "#4E8C4A")
    cv.ridge(wave(rng, H * 0.86, 16, [260, 110]), "#C9773A")
    for _ in range(60):
        cv.disc(rng.uniform(0, W), rng.uniform(H * 0.4, H), rng.uniform(1, 2.2), "#FFF1C4", 0.5)
    return cv


def drop_sprite():
    cv = Canvas(48, 48, alpha=True)
    cv.line(24, 4, 24, 44, 3.2, (255, 255, 255))
    return cv


def leaf_sprite():
    cv = Canvas(48, 48, alpha=True)
    cv.ellipse(24, 24, 20, 10, math.pi / 5, (255, 255, 255))
    cv.line(10, 34, 38, 14, 1.6, (200, 200, 200))
    return cv


def main():
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(SCENES, exist_ok=True)
    kinds = {"Night1": night1, "Rain": rain, "Night2": night2, "Leaf": leaf, "Night3": night3,
             "Fish": fish, "Snow": snow, "Desert": desert}
    for i, (name, draw) in enumerate(kinds.items()):
        draw(random.Random(1000 + i)).png(os.path.join(SCENES, name + ".png"))
    drop_sprite().png(os.path.join(OUT, "wallpaper_drop.png"))
    leaf_sprite().png(os.path.join(OUT, "wallpaper_leaf.png"))


if __name__ == "__main__":
    main()
