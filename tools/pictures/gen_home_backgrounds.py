#!/usr/bin/env python3
"""Draws the home page's packaged background pictures in the game's flat look.

Writes assets/Scenes/Game/Night1.png: a night sky over rolling hills, the picture the home
background falls back to. Plain Python (zlib only); the same file every run.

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


def night():
    top, bottom = hex_rgb("#1B1F5E"), hex_rgb("#5A3FA8")  # a darker take on the screen gradient
    px = [mix(top, bottom, y / (H - 1)) for y in range(H) for _ in range(W)]

    def disc(cx, cy, r, colour, alpha=1.0):
        for y in range(max(0, int(cy - r - 1)), min(H, int(cy + r + 2))):
            for x in range(max(0, int(cx - r - 1)), min(W, int(cx + r + 2))):
                d = math.hypot(x - cx, y - cy)
                cover = max(0.0, min(1.0, r - d + 0.5)) * alpha
                if cover > 0:
                    px[y * W + x] = mix(px[y * W + x], colour, cover)

    rng = random.Random(7)
    for _ in range(70):
        x, y = rng.uniform(0, W), rng.uniform(0, H * 0.55)
        disc(x, y, rng.choice((1.0, 1.3, 1.8)), (255, 255, 255), rng.uniform(0.5, 0.95))
    # The moon: a gold disc with a soft halo.
    for r, a in ((70, 0.06), (56, 0.08), (46, 0.1)):
        disc(400, 170, r, hex_rgb("#FFE38F"), a)
    disc(400, 170, 36, hex_rgb("#FFE38F"))
    disc(388, 160, 6, hex_rgb("#FFC83D"), 0.6)
    disc(414, 182, 4, hex_rgb("#FFC83D"), 0.6)

    # Three rows of hills, lighter at the back.
    hills = [(0.70, 36, 0.011, 0.4, "#3E4AB8"), (0.78, 28, 0.016, 1.7, "#33358F"),
             (0.87, 22, 0.021, 3.1, "#241F5C")]
    for base, amp, freq, phase, colour in hills:
        c = hex_rgb(colour)
        for x in range(W):
            ridge = H * base - amp * math.sin(x * freq + phase) - amp * 0.4 * math.sin(x * freq * 2.3)
            for y in range(max(0, int(ridge)), H):
                cover = max(0.0, min(1.0, y - ridge + 0.5))
                px[y * W + x] = mix(px[y * W + x], c, cover)
    return px


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "Night1.png"), night())


if __name__ == "__main__":
    main()
