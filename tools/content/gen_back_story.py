#!/usr/bin/env python3
"""Draws the back story's pictures in the game's flat look: the young woman who tells it, in four
poses (greeting, talking, cheering, waving), and the office building of her first day. Plain
Python (zlib only), shapes filled with 3x3 supersampling; the same files every run.

    python3 tools/content/gen_back_story.py
"""
import math
import os

import content_common as cc

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "Sprites", "BackStory")
SS = 3  # samples per texel along each axis


def hexrgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


SKIN, SKIN_DARK = hexrgb("#F6C9A6"), hexrgb("#E3A985")
HAIR, HAIR_LIGHT = hexrgb("#5A3A2E"), hexrgb("#7A5142")
SHIRT, SHIRT_DARK = hexrgb("#FF8A3D"), hexrgb("#D96A20")
SKIRT, SHOE = hexrgb("#3E4AB8"), hexrgb("#2B2F6B")
WHITE, EYE, MOUTH = (255, 255, 255), hexrgb("#2B2F6B"), hexrgb("#C93652")


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def fill(self, inside, color, box):
        x0, y0, x1, y1 = box
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.w, int(x1) + 2), min(self.h, int(y1) + 2)
        for y in range(y0, y1):
            row = self.px[y]
            for x in range(x0, x1):
                n = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS):
                            n += 1
                if n:
                    row[x] = over(row[x], color, n / (SS * SS))

    def circle(self, cx, cy, r, color):
        self.ellipse(cx, cy, r, r, color)

    def ellipse(self, cx, cy, rx, ry, color, angle=0.0):
        c, s = math.cos(angle), math.sin(angle)

        def inside(x, y):
            dx, dy = x - cx, y - cy
            u, v = dx * c + dy * s, -dx * s + dy * c
            return (u / rx) ** 2 + (v / ry) ** 2 <= 1

        r = max(rx, ry)
        self.fill(inside, color, (cx - r, cy - r, cx + r, cy + r))

    def poly(self, pts, color):
        def inside(x, y):
            hit = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit

        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self.fill(inside, color, (min(xs), min(ys), max(xs), max(ys)))

    def limb(self, a, b, width, color):
        # A rounded bar from a to b.
        (ax, ay), (bx, by) = a, b
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy or 1

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            px, py = ax + t * dx, ay + t * dy
            return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2

        r = width / 2
        self.fill(inside, color, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))

    def rect(self, x0, y0, x1, y1, color, radius=0):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            cx, cy = min(max(x, x0 + radius), x1 - radius), min(max(y, y0 + radius), y1 - radius)
            return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius

        self.fill(inside, color, (x0, y0, x1, y1))

    def write(self, path):
        raw = bytearray()
        for row in self.px:
            raw.append(0)
            for p in row:
                raw.extend(p)

        cc.write_png(path, self.w, self.h, raw)


def over(dst, rgb, coverage):
    a = coverage
    da = dst[3] / 255
    oa = a + da * (1 - a)
    if oa <= 0:
        return (0, 0, 0, 0)
    mix = [round((rgb[i] * a + dst[i] * da * (1 - a)) / oa) for i in range(3)]
    return (mix[0], mix[1], mix[2], round(oa * 255))


# Arm angles (shoulder to elbow, elbow to hand) in degrees from straight down, per pose; the
# left arm is the picture's left.
POSES = {
    "1": {"left": (-20, -10), "right": (150, 170), "smile": 0.9},    # greeting: right hand up
    "2": {"left": (-15, -5), "right": (35, 70), "smile": 0.6},       # talking: hand open
    "3": {"left": (-150, -170), "right": (150, 170), "smile": 1.0},  # cheering: both up
    "4": {"left": (-15, -5), "right": (130, 100), "smile": 0.8},     # waving
}
W, H = 520, 760


def arm(c, shoulder, angles, sleeve):
    a1, a2 = (math.radians(a) for a in angles)
    elbow = (shoulder[0] + 95 * math.sin(a1), shoulder[1] + 95 * math.cos(a1))
    hand = (elbow[0] + 85 * math.sin(a2), elbow[1] + 85 * math.cos(a2))
    c.limb(shoulder, elbow, 44, sleeve)
    c.limb(elbow, hand, 34, SKIN)
    c.circle(hand[0], hand[1], 22, SKIN)


def woman(pose):
    c = Canvas(W, H)
    p = POSES[pose]
    cx = W / 2
    # Hair behind the head, then legs, body and the arms behind it.
    c.ellipse(cx, 150, 100, 125, HAIR)
    c.rect(cx - 95, 140, cx + 95, 300, HAIR, radius=40)
    c.limb((cx - 40, 560), (cx - 45, 715), 42, SKIN)
    c.limb((cx + 40, 560), (cx + 45, 715), 42, SKIN)
    c.ellipse(cx - 50, 725, 40, 20, SHOE)
    c.ellipse(cx + 50, 725, 40, 20, SHOE)
    c.poly([(cx - 85, 470), (cx + 85, 470), (cx + 125, 600), (cx - 125, 600)], SKIRT)
    c.rect(cx - 95, 270, cx + 95, 490, SHIRT, radius=45)
    c.poly([(cx - 30, 270), (cx + 30, 270), (cx, 320)], WHITE)
    arm(c, (cx - 80, 305), p["left"], SHIRT_DARK)
    arm(c, (cx + 80, 305), p["right"], SHIRT_DARK)
    c.rect(cx - 22, 230, cx + 22, 285, SKIN_DARK, radius=10)
    # Face, fringe, eyes, cheeks and mouth.
    c.ellipse(cx, 160, 82, 95, SKIN)
    c.ellipse(cx - 30, 85, 70, 38, HAIR, angle=-0.3)
    c.ellipse(cx + 40, 88, 60, 32, HAIR_LIGHT, angle=0.35)
    c.ellipse(cx - 30, 165, 9, 13, EYE)
    c.ellipse(cx + 30, 165, 9, 13, EYE)
    c.circle(cx - 27, 160, 3, WHITE)
    c.circle(cx + 33, 160, 3, WHITE)
    c.ellipse(cx - 52, 195, 16, 9, hexrgb("#F5A3A3"))
    c.ellipse(cx + 52, 195, 16, 9, hexrgb("#F5A3A3"))
    s = p["smile"]
    c.ellipse(cx, 210, 26, 8 + 10 * s, MOUTH)
    c.ellipse(cx, 203 - 2 * s, 28, 8, SKIN)
    return c


def building():
    bw, bh = 1080, 1500
    c = Canvas(bw, bh)
    sky_tower, glass, glass_light = hexrgb("#4D8DF7"), hexrgb("#BFD6FF"), hexrgb("#E6EFFF")
    c.rect(90, 60, 990, bh, hexrgb("#336CD1"), radius=24)
    c.rect(130, 100, 950, bh, sky_tower, radius=18)
    for row in range(9):
        for col in range(5):
            x0, y0 = 170 + col * 156, 150 + row * 128
            c.rect(x0, y0, x0 + 118, y0 + 88, glass, radius=10)
            c.poly([(x0 + 10, y0 + 80), (x0 + 60, y0 + 8), (x0 + 86, y0 + 8), (x0 + 36, y0 + 80)],
                   glass_light)
    # Sign and the entrance.
    c.rect(330, 1320, 750, 1390, hexrgb("#FFC83D"), radius=18)
    c.rect(410, 1400, 670, bh, hexrgb("#2B2F6B"), radius=12)
    c.rect(430, 1420, 535, bh, glass, radius=6)
    c.rect(545, 1420, 650, bh, glass, radius=6)
    return c


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for pose in POSES:
        path = os.path.join(OUT, "woman_%s.png" % pose)
        woman(pose).write(path)
        print(path)
    path = os.path.join(OUT, "building.png")
    building().write(path)
    print(path)
