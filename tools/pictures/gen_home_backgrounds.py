#!/usr/bin/env python3
"""Draws the home page's packaged background pictures in the game's flat look.

Writes assets/Scenes/Game/<kind>.png for each live wallpaper kind (three nights, leaves, rain,
the sea, snow, the desert); "Night1" is also the picture the home background falls back to.
Plain Python (zlib only); the same files every run.

    python3 tools/pictures/gen_home_backgrounds.py
"""
import math
import os
import random
import struct
import zlib

W, H = 540, 960  # half the reference screen; the page stretches it

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "Scenes", "Game")


def hex_rgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def write_png(path, pixels):
    raw = bytearray()
    for y in range(H):
        raw.append(0)
        for x in range(W):
            raw.extend(pixels[y * W + x])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Canvas:
    def __init__(self, top, bottom):
        top, bottom = hex_rgb(top), hex_rgb(bottom)
        self.px = [mix(top, bottom, y / (H - 1)) for y in range(H) for _ in range(W)]

    def blend(self, x, y, colour, cover):
        if cover > 0 and 0 <= x < W and 0 <= y < H:
            self.px[y * W + x] = mix(self.px[y * W + x], colour, min(1.0, cover))

    def disc(self, cx, cy, r, colour, alpha=1.0):
        colour = hex_rgb(colour) if isinstance(colour, str) else colour
        for y in range(max(0, int(cy - r - 1)), min(H, int(cy + r + 2))):
            for x in range(max(0, int(cx - r - 1)), min(W, int(cx + r + 2))):
                self.blend(x, y, colour, max(0.0, min(1.0, r - math.hypot(x - cx, y - cy) + 0.5)) * alpha)

    def hills(self, base, amp, freq, phase, colour):
        c = hex_rgb(colour)
        for x in range(W):
            ridge = H * base - amp * math.sin(x * freq + phase) - amp * 0.4 * math.sin(x * freq * 2.3)
            for y in range(max(0, int(ridge)), H):
                self.blend(x, y, c, y - ridge + 0.5)

    def rect(self, x0, y0, x1, y1, colour, alpha=1.0):
        c = hex_rgb(colour)
        for y in range(max(0, int(y0)), min(H, int(y1))):
            for x in range(max(0, int(x0)), min(W, int(x1))):
                self.blend(x, y, c, alpha)

    def triangle(self, cx, top, half, bottom, colour):
        c = hex_rgb(colour)
        for y in range(max(0, int(top)), min(H, int(bottom))):
            w = half * (y - top) / max(1, bottom - top)
            for x in range(max(0, int(cx - w)), min(W, int(cx + w) + 1)):
                self.blend(x, y, c, min(1.0, w - abs(x - cx) + 0.5))

    def stars(self, seed, n, upto, colour="#FFFFFF"):
        rng = random.Random(seed)
        for _ in range(n):
            self.disc(rng.uniform(0, W), rng.uniform(0, H * upto), rng.choice((1.0, 1.3, 1.8)),
                      colour, rng.uniform(0.5, 0.95))


def night1():
    c = Canvas("#1B1F5E", "#5A3FA8")  # a darker take on the screen gradient
    c.stars(7, 70, 0.55)
    for r, a in ((70, 0.06), (56, 0.08), (46, 0.1)):
        c.disc(400, 170, r, "#FFE38F", a)
    c.disc(400, 170, 36, "#FFE38F")
    c.disc(388, 160, 6, "#FFC83D", 0.6)
    c.disc(414, 182, 4, "#FFC83D", 0.6)
    c.hills(0.70, 36, 0.011, 0.4, "#3E4AB8")
    c.hills(0.78, 28, 0.016, 1.7, "#33358F")
    c.hills(0.87, 22, 0.021, 3.1, "#241F5C")
    return c.px


def night2():
    c = Canvas("#0F1A4A", "#3E4AB8")
    c.stars(11, 60, 0.5)
    c.disc(130, 190, 40, "#FFE38F")
    c.disc(148, 178, 36, (15, 26, 74))  # a crescent
    rng = random.Random(3)
    x = 0
    while x < W:  # a town's roofs
        w, h = rng.randint(40, 80), rng.randint(120, 300)
        c.rect(x, H * 0.8 - h, x + w - 4, H, "#1A1646")
        for wy in range(int(H * 0.8 - h + 20), int(H * 0.8), 34):
            for wx in range(x + 10, x + w - 14, 22):
                if rng.random() < 0.35:
                    c.rect(wx, wy, wx + 10, wy + 14, "#FFC83D", 0.8)
        x += w
    c.hills(0.86, 14, 0.02, 0.8, "#120E26")
    return c.px


def night3():
    c = Canvas("#2B2452", "#7B5BD6")
    c.stars(23, 90, 0.6, "#FFE38F")
    c.disc(270, 560, 90, "#FFAD70", 0.9)  # the setting moon over the sea
    c.rect(0, H * 0.62, W, H, "#3E4AB8")
    for i, y in enumerate(range(int(H * 0.64), H, 26)):
        c.rect(200 - i * 6, y, 340 + i * 6, y + 5, "#FFAD70", 0.35)
    return c.px


def leaf():
    c = Canvas("#FFAD70", "#FFE38F")
    c.disc(420, 220, 60, "#FFFFFF", 0.6)
    c.hills(0.72, 30, 0.012, 0.2, "#5CDB95")
    for cx, top in ((90, 430), (300, 480), (470, 410)):
        c.rect(cx - 8, top + 160, cx + 8, H * 0.8, "#7A4A2A")
        for dx, dy, r in ((0, 80, 70), (-40, 130, 50), (40, 130, 50)):
            c.disc(cx + dx, top + dy, r, "#FF8A3D")
    c.hills(0.84, 24, 0.018, 2.0, "#2FBF71")
    c.hills(0.92, 18, 0.025, 4.0, "#1F9457")
    return c.px


def rain():
    c = Canvas("#4D5A8F", "#9C97B3")
    for cx, cy, r in ((90, 200, 70), (170, 170, 90), (260, 210, 70), (380, 330, 60), (450, 300, 80)):
        c.disc(cx, cy, r, "#DCD6F0", 0.9)
    c.hills(0.74, 30, 0.013, 0.9, "#4D8DF7")
    c.hills(0.84, 24, 0.019, 2.4, "#336CD1")
    c.hills(0.92, 18, 0.026, 4.4, "#2B2452")
    return c.px


def fish():
    c = Canvas("#4D8DF7", "#1B1F5E")
    for i in range(6):
        c.rect(0, 60 + i * 40, W, 64 + i * 40, "#FFFFFF", 0.05)
    c.hills(0.90, 14, 0.02, 1.0, "#E0981C")
    for x in range(40, W, 90):
        for y in range(int(H * 0.62), int(H * 0.9), 16):
            c.disc(x + 10 * math.sin(y * 0.05), y, 10, "#2FBF71")
    return c.px


def snow():
    c = Canvas("#78A9FA", "#F3F0FB")
    c.hills(0.70, 30, 0.012, 0.5, "#FFFFFF")
    for cx, top, half in ((80, 560, 60), (190, 600, 50), (420, 540, 70), (500, 620, 45)):
        c.triangle(cx, top, half, top + 190, "#1F9457")
        c.triangle(cx, top + 10, half * 0.4, top + 60, "#FFFFFF")
    c.hills(0.86, 20, 0.02, 2.2, "#F3F0FB")
    return c.px


def desert():
    c = Canvas("#FF8A3D", "#FFE38F")
    c.disc(140, 300, 70, "#FFFFFF", 0.8)
    c.hills(0.68, 40, 0.009, 0.2, "#FFAD70")
    c.hills(0.80, 30, 0.013, 1.9, "#E0981C")
    c.hills(0.90, 22, 0.018, 3.7, "#D96A20")
    return c.px


PICTURES = {"Night1": night1, "Night2": night2, "Night3": night3, "Leaf": leaf, "Rain": rain,
            "Fish": fish, "Snow": snow, "Desert": desert}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, draw in PICTURES.items():
        write_png(os.path.join(OUT, name + ".png"), draw())


if __name__ == "__main__":
    main()
