#!/usr/bin/env python3
"""Draws the job titles' pictures: one card per title picture of Title/title_config (and the default
picture the game falls back to), in the game's flat look: a rounded card in the title's colours, a
medallion and a simple emblem of the job. Two sizes: Title/<picture>.png for the level-end card and
Title/Upgrade/<picture>.png, with a gold rim and sparkles, for the new-title dialog.

Shapes are signed distance functions; a pixel an edge crosses is the mean of 4x4 samples, so edges
are smooth. Standard library only; the same files every run.

    python3 tools/content/gen_titles.py
"""
import json
import math
import os

import content_common as cc

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Title")
DEFAULT_PICTURE = "18"  # TitleManager::DefaultPictureId
SIZES = {"": (260, 360), "Upgrade": (320, 420)}  # the boxes the dialogs draw them in
SAMPLES = 4


def rgb(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)


WHITE, INK, MUTED = rgb("#FFFFFF"), rgb("#2B2452"), rgb("#7C76A3")
GOLD, GOLD_DARK, GOLD_LIGHT = rgb("#FFC83D"), rgb("#E0981C"), rgb("#FFE38F")
SURFACE_ALT, OUTLINE = rgb("#F3F0FB"), rgb("#DCD6F0")
GREEN, RED, BLUE = rgb("#2FBF71"), rgb("#F0506E"), rgb("#4D8DF7")
WOOD, WOOD_DARK, STEEL, STEEL_DARK = rgb("#C98A3A"), rgb("#8A5222"), rgb("#B9B4CC"), rgb("#7C76A3")

# Card colours per picture, top to bottom.
CARDS = {
    "1": ("#78A9FA", "#336CD1"), "2": ("#5CDB95", "#1F9457"), "3": ("#FFAD70", "#D96A20"),
    "4": ("#A58BEE", "#5B3FC0"), "5": ("#62D2E0", "#2A8FB0"), "6": ("#FF8FA6", "#C93652"),
    "7": ("#8796F2", "#3E4AB8"), "8": ("#F0B860", "#B8773A"), "9": ("#6FE0B0", "#1F9470"),
    "10": ("#93AADA", "#4A5F9A"), "11": ("#5AB8F5", "#1F5FB0"), "12": ("#C58BE3", "#7A3AA8"),
    "13": ("#FF9A6B", "#B84A2A"), "14": ("#FFD36B", "#D9871C"), "18": ("#B9B4CC", "#7C76A3"),
}


# ---- signed distances (negative inside), in pixels ----

def sd_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def sd_ring(cx, cy, r, t):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - (r - t / 2)) - t / 2


def sd_box(cx, cy, hw, hh, r=0.0, angle=0.0):
    r = min(r, hw, hh)
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def f(x, y):
        dx, dy = x - cx, y - cy
        u, v = abs(dx * ca + dy * sa), abs(-dx * sa + dy * ca)
        qx, qy = u - (hw - r), v - (hh - r)
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return f


def sd_segment(ax, ay, bx, by, w):
    def f(x, y):
        px, py, ex, ey = x - ax, y - ay, bx - ax, by - ay
        ll = ex * ex + ey * ey
        t = max(0.0, min(1.0, (px * ex + py * ey) / ll)) if ll else 0.0
        return math.hypot(px - ex * t, py - ey * t) - w / 2
    return f


def sd_polygon(points, rounding=0.0):
    def f(x, y):
        d = (x - points[0][0]) ** 2 + (y - points[0][1]) ** 2
        s = 1
        j = len(points) - 1
        for i in range(len(points)):
            (xi, yi), (xj, yj) = points[i], points[j]
            ex, ey, wx, wy = xj - xi, yj - yi, x - xi, y - yi
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            d = min(d, (wx - ex * t) ** 2 + (wy - ey * t) ** 2)
            c0, c1, c2 = y >= yi, y < yj, ex * wy > ey * wx
            if (c0 and c1 and c2) or (not c0 and not c1 and not c2):
                s = -s
            j = i
        return s * math.sqrt(d) - rounding
    return f


def star_points(cx, cy, outer, ratio=0.5, n=5, turn=0.0):
    pts = []
    for i in range(2 * n):
        a = -math.pi / 2 + turn + i * math.pi / n
        r = outer if i % 2 == 0 else outer * ratio
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


class Picture:
    """Layers of (distance, colour, bounds); colour is an RGBA tuple or a function of y."""

    def __init__(self, w, h):
        self.w, self.h, self.layers = w, h, []

    def add(self, sd, colour, bounds):
        x0, y0, x1, y1 = bounds
        self.layers.append((sd, colour, (max(0, int(x0) - 2), max(0, int(y0) - 2),
                                          min(self.w, int(x1) + 3), min(self.h, int(y1) + 3))))

    def circle(self, cx, cy, r, colour):
        self.add(sd_circle(cx, cy, r), colour, (cx - r, cy - r, cx + r, cy + r))

    def ring(self, cx, cy, r, t, colour):
        self.add(sd_ring(cx, cy, r, t), colour, (cx - r, cy - r, cx + r, cy + r))

    def box(self, cx, cy, hw, hh, colour, r=0.0, angle=0.0):
        e = math.hypot(hw, hh)
        self.add(sd_box(cx, cy, hw, hh, r, angle), colour, (cx - e, cy - e, cx + e, cy + e))

    def segment(self, ax, ay, bx, by, w, colour):
        self.add(sd_segment(ax, ay, bx, by, w), colour,
                 (min(ax, bx) - w, min(ay, by) - w, max(ax, bx) + w, max(ay, by) + w))

    def polygon(self, points, colour, rounding=0.0):
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.add(sd_polygon(points, rounding), colour,
                 (min(xs) - rounding, min(ys) - rounding, max(xs) + rounding, max(ys) + rounding))

    def render(self):
        w, h = self.w, self.h
        px = [[(0.0, 0.0, 0.0, 0.0)] * w for _ in range(h)]
        active = [[[] for _ in range(w)] for _ in range(h)]
        for index, (sd, colour, (x0, y0, x1, y1)) in enumerate(self.layers):
            for y in range(y0, y1):
                row = active[y]
                for x in range(x0, x1):
                    row[x].append(index)
        offsets = [(i + 0.5) / SAMPLES for i in range(SAMPLES)]
        for y in range(h):
            for x in range(w):
                layers = active[y][x]
                if not layers:
                    continue
                cx, cy = x + 0.5, y + 0.5
                state = []  # per layer: 1 inside, 0 outside, None crossed
                for i in layers:
                    d = self.layers[i][0](cx, cy)
                    state.append(None if abs(d) < 0.75 else (1 if d < 0 else 0))
                colours = [self.colour(i, cy) for i in layers]
                if None not in state:
                    px[y][x] = over_all([c for c, s in zip(colours, state) if s])
                    continue
                acc = [0.0, 0.0, 0.0, 0.0]
                for oy in offsets:
                    for ox in offsets:
                        inside = []
                        for i, s, c in zip(layers, state, colours):
                            if s is None:
                                s = 1 if self.layers[i][0](x + ox, y + oy) < 0 else 0
                            if s:
                                inside.append(c)
                        r, g, b, a = over_all(inside, premultiplied=True)
                        acc[0] += r
                        acc[1] += g
                        acc[2] += b
                        acc[3] += a
                n = SAMPLES * SAMPLES
                a = acc[3] / n
                px[y][x] = (acc[0] / n / a, acc[1] / n / a, acc[2] / n / a, a) if a > 0 else \
                    (0.0, 0.0, 0.0, 0.0)
        return px

    def colour(self, i, y):
        c = self.layers[i][1]
        return c(y) if callable(c) else c


def over_all(colours, premultiplied=False):
    """Source-over of straight colours, bottom first; straight result unless premultiplied."""
    r = g = b = a = 0.0
    for cr, cg, cb, ca in colours:
        k = 1 - ca
        r, g, b, a = cr * ca + r * k, cg * ca + g * k, cb * ca + b * k, ca + a * k
    if premultiplied:
        return r, g, b, a
    return (r / a, g / a, b / a, a) if a > 0 else (0.0, 0.0, 0.0, 0.0)


def gradient(top, bottom, y0, y1):
    a, b = rgb(top), rgb(bottom)

    def f(y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))
    return f


# ---- a tiny stroke alphabet for letter tiles: strokes in a unit box, y down ----
LETTERS = {
    "A": [((0.1, 1), (0.5, 0)), ((0.5, 0), (0.9, 1)), ((0.27, 0.62), (0.73, 0.62))],
    "E": [((0.15, 0), (0.15, 1)), ((0.15, 0), (0.85, 0)), ((0.15, 0.5), (0.7, 0.5)),
          ((0.15, 1), (0.85, 1))],
    "T": [((0.1, 0), (0.9, 0)), ((0.5, 0), (0.5, 1))],
    "Z": [((0.12, 0), (0.88, 0)), ((0.88, 0), (0.12, 1)), ((0.12, 1), (0.88, 1))],
    "W": [((0.05, 0), (0.27, 1)), ((0.27, 1), (0.5, 0.35)), ((0.5, 0.35), (0.73, 1)),
          ((0.73, 1), (0.95, 0))],
}


def letter(p, ch, cx, cy, size, width, colour):
    for (ax, ay), (bx, by) in LETTERS[ch]:
        p.segment(cx + (ax - 0.5) * size, cy + (ay - 0.5) * size, cx + (bx - 0.5) * size,
                  cy + (by - 0.5) * size, width, colour)


def tile(p, cx, cy, half, ch, angle=0.0):
    p.box(cx, cy + half * 0.12, half, half, rgb("#1A1240", 0.25), half * 0.3, angle)
    p.box(cx, cy, half, half, WHITE, half * 0.3, angle)
    letter(p, ch, cx, cy, half * 1.05, half * 0.22, INK)


# ---- the emblems: c is the medallion's centre, u its radius ----

def emblem_1(p, cx, cy, u):  # Letter Sorter: tiles in a rising row
    for i, ch in enumerate("ATZ"):
        tile(p, cx + (i - 1) * u * 0.62, cy + (1 - i) * u * 0.34, u * 0.28, ch)


def emblem_2(p, cx, cy, u):  # Word Apprentice: a pencil over a line of writing
    p.segment(cx - u * 0.7, cy + u * 0.62, cx + u * 0.55, cy + u * 0.62, u * 0.08, WHITE)
    ang = -45.0
    dx, dy = math.cos(math.radians(ang)), math.sin(math.radians(ang))
    body = u * 0.9

    def at(t):
        return cx + dx * t, cy + dy * t
    bx, by = at(0)
    p.box(bx, by, body / 2, u * 0.17, GOLD, u * 0.04, ang)
    p.box(bx, by, body / 2, u * 0.05, GOLD_DARK, 0, ang)
    ex, ey = at(body / 2 + u * 0.1)
    p.box(ex, ey, u * 0.1, u * 0.17, rgb("#FF8FA6"), u * 0.06, ang)
    fx, fy = at(body / 2 - u * 0.02)
    p.box(fx, fy, u * 0.05, u * 0.18, STEEL, 0, ang)
    nx, ny = -dy, dx  # across the pencil
    tx, ty = at(-body / 2)
    tipx, tipy = at(-body / 2 - u * 0.38)
    p.polygon([(tx + nx * u * 0.17, ty + ny * u * 0.17), (tipx, tipy),
               (tx - nx * u * 0.17, ty - ny * u * 0.17)], rgb("#F6D7A7"))
    lx, ly = at(-body / 2 - u * 0.25)
    p.polygon([(lx + nx * u * 0.06, ly + ny * u * 0.06), (tipx, tipy),
               (lx - nx * u * 0.06, ly - ny * u * 0.06)], INK)


def emblem_3(p, cx, cy, u):  # Spelling Clerk: a clipboard with a tick
    p.box(cx, cy + u * 0.05, u * 0.52, u * 0.68, WOOD, u * 0.1)
    p.box(cx, cy + u * 0.1, u * 0.42, u * 0.55, WHITE, u * 0.06)
    p.box(cx, cy - u * 0.6, u * 0.22, u * 0.1, STEEL_DARK, u * 0.05)
    for i in range(3):
        y = cy - u * 0.22 + i * u * 0.24
        p.segment(cx - u * 0.26, y, cx + u * 0.26, y, u * 0.07, OUTLINE)
    p.segment(cx - u * 0.12, cy + u * 0.38, cx + u * 0.0, cy + u * 0.5, u * 0.11, GREEN)
    p.segment(cx + u * 0.0, cy + u * 0.5, cx + u * 0.28, cy + u * 0.18, u * 0.11, GREEN)


def emblem_4(p, cx, cy, u):  # Vowel Wrangler: a lasso round a vowel
    tile(p, cx - u * 0.05, cy + u * 0.12, u * 0.34, "A")
    rope = rgb("#F6D7A7")
    p.ring(cx - u * 0.05, cy + u * 0.1, u * 0.62, u * 0.09, rope)
    p.segment(cx + u * 0.38, cy - u * 0.38, cx + u * 0.72, cy - u * 0.72, u * 0.09, rope)
    p.circle(cx + u * 0.4, cy - u * 0.4, u * 0.08, WOOD)


def emblem_5(p, cx, cy, u):  # Crossword Courier: a letter with a crossword stamp
    p.box(cx, cy + u * 0.06, u * 0.72, u * 0.48, rgb("#1A1240", 0.2), u * 0.08)
    p.box(cx, cy, u * 0.72, u * 0.48, WHITE, u * 0.08)
    p.segment(cx - u * 0.64, cy - u * 0.4, cx, cy + u * 0.08, u * 0.07, OUTLINE)
    p.segment(cx + u * 0.64, cy - u * 0.4, cx, cy + u * 0.08, u * 0.07, OUTLINE)
    sx, sy, c = cx + u * 0.34, cy - u * 0.16, u * 0.11
    p.box(sx, sy, c * 2.3, c * 2.3, RED, c * 0.3)
    for i in range(2):
        for j in range(2):
            filled = (i + j) % 2 == 0
            p.box(sx + (i - 0.5) * c * 2, sy + (j - 0.5) * c * 2, c * 0.85, c * 0.85,
                  WHITE if filled else rgb("#FFFFFF", 0.35), c * 0.2)


def emblem_6(p, cx, cy, u):  # Anagram Analyst: a magnifying glass over mixed tiles
    tile(p, cx - u * 0.42, cy + u * 0.38, u * 0.22, "T", -12)
    tile(p, cx + u * 0.36, cy + u * 0.5, u * 0.22, "E", 10)
    p.segment(cx + u * 0.18, cy + u * 0.16, cx + u * 0.62, cy + u * 0.6, u * 0.2, WOOD_DARK)
    p.circle(cx - u * 0.1, cy - u * 0.14, u * 0.42, rgb("#DFF1FF", 0.7))
    p.ring(cx - u * 0.1, cy - u * 0.14, u * 0.46, u * 0.1, INK)
    p.segment(cx - u * 0.3, cy - u * 0.3, cx - u * 0.2, cy - u * 0.4, u * 0.07, rgb("#FFFFFF", 0.9))


def emblem_7(p, cx, cy, u):  # Syllable Surveyor: the beats of a word as bars
    heights = [0.32, 0.62, 0.95, 0.55, 0.78, 0.38]
    for i, hgt in enumerate(heights):
        x = cx + (i - 2.5) * u * 0.24
        p.segment(x, cy + u * 0.5, x, cy + u * 0.5 - hgt * u, u * 0.15,
                  GOLD if i == 2 else WHITE)
    p.segment(cx - u * 0.72, cy + u * 0.66, cx + u * 0.72, cy + u * 0.66, u * 0.07, WHITE)


def emblem_8(p, cx, cy, u):  # Lexicon Librarian: a stack of books
    books = [("#F0506E", 0.62, 0.5), ("#4D8DF7", 0.54, 0.2), ("#2FBF71", 0.6, -0.1)]
    for colour, half, y in books:
        p.box(cx, cy + y * u, half * u, u * 0.14, rgb(colour), u * 0.05)
        p.box(cx + u * 0.06, cy + y * u, (half - 0.12) * u, u * 0.08, SURFACE_ALT, u * 0.02)
    p.box(cx + u * 0.2, cy - u * 0.52, u * 0.13, u * 0.3, rgb("#FF8A3D"), u * 0.05, 12)
    p.box(cx - u * 0.12, cy - u * 0.5, u * 0.13, u * 0.28, rgb("#9C7BEA"), u * 0.05, -6)


def emblem_9(p, cx, cy, u):  # Puzzle Architect: a puzzle piece and a set square
    piece = GOLD
    p.box(cx - u * 0.1, cy + u * 0.1, u * 0.42, u * 0.42, piece, u * 0.08)
    p.circle(cx - u * 0.1, cy - u * 0.38, u * 0.16, piece)
    p.circle(cx + u * 0.38, cy + u * 0.1, u * 0.16, piece)
    p.circle(cx - u * 0.1, cy + u * 0.1, u * 0.1, GOLD_LIGHT)
    p.polygon([(cx + u * 0.2, cy - u * 0.72), (cx + u * 0.2, cy - u * 0.2),
               (cx + u * 0.72, cy - u * 0.2)], rgb("#FFFFFF", 0.9), u * 0.03)


def emblem_10(p, cx, cy, u):  # Grammar Guardian: a shield with a tick
    shield = [(cx - u * 0.58, cy - u * 0.6), (cx + u * 0.58, cy - u * 0.6),
              (cx + u * 0.52, cy + u * 0.1), (cx, cy + u * 0.72), (cx - u * 0.52, cy + u * 0.1)]
    p.polygon(shield, WHITE, u * 0.06)
    inner = [(x * 0.78 + cx * 0.22, y * 0.78 + (cy - u * 0.02) * 0.22) for x, y in shield]
    p.polygon(inner, BLUE, u * 0.04)
    p.segment(cx - u * 0.24, cy - u * 0.02, cx - u * 0.04, cy + u * 0.18, u * 0.13, WHITE)
    p.segment(cx - u * 0.04, cy + u * 0.18, cx + u * 0.3, cy - u * 0.22, u * 0.13, WHITE)


def emblem_11(p, cx, cy, u):  # Dictionary Diver: an open book and rising bubbles
    p.polygon([(cx, cy + u * 0.2), (cx - u * 0.7, cy), (cx - u * 0.7, cy + u * 0.56),
               (cx, cy + u * 0.72)], WHITE, u * 0.03)
    p.polygon([(cx, cy + u * 0.2), (cx + u * 0.7, cy), (cx + u * 0.7, cy + u * 0.56),
               (cx, cy + u * 0.72)], SURFACE_ALT, u * 0.03)
    for i in range(3):
        y = cy + u * (0.2 + i * 0.13)
        p.segment(cx - u * 0.56, y - u * 0.08, cx - u * 0.14, y + u * 0.04, u * 0.05, OUTLINE)
        p.segment(cx + u * 0.14, y + u * 0.04, cx + u * 0.56, y - u * 0.08, u * 0.05, OUTLINE)
    for bx, by, r in ((-0.1, -0.22, 0.13), (0.2, -0.45, 0.1), (-0.04, -0.66, 0.07)):
        p.ring(cx + bx * u, cy + by * u, r * u, u * 0.045, WHITE)


def emblem_12(p, cx, cy, u):  # Riddle Professor: a mortarboard with its tassel
    p.box(cx, cy + u * 0.22, u * 0.4, u * 0.22, INK, u * 0.08)
    p.polygon([(cx - u * 0.78, cy - u * 0.1), (cx, cy - u * 0.46), (cx + u * 0.78, cy - u * 0.1),
               (cx, cy + u * 0.24)], rgb("#3A3168"), u * 0.03)
    p.circle(cx, cy - u * 0.1, u * 0.06, GOLD)
    p.segment(cx, cy - u * 0.1, cx + u * 0.52, cy + u * 0.08, u * 0.05, GOLD)
    p.segment(cx + u * 0.52, cy + u * 0.08, cx + u * 0.52, cy + u * 0.46, u * 0.05, GOLD)
    p.box(cx + u * 0.52, cy + u * 0.54, u * 0.07, u * 0.12, GOLD_DARK, u * 0.03)


def emblem_13(p, cx, cy, u):  # Wordsmith Master: hammer over an anvil
    p.polygon([(cx - u * 0.7, cy + u * 0.12), (cx + u * 0.56, cy + u * 0.12),
               (cx + u * 0.38, cy + u * 0.34), (cx + u * 0.22, cy + u * 0.34),
               (cx + u * 0.32, cy + u * 0.64), (cx - u * 0.42, cy + u * 0.64),
               (cx - u * 0.28, cy + u * 0.34), (cx - u * 0.46, cy + u * 0.3)], INK, u * 0.03)
    p.segment(cx - u * 0.36, cy - u * 0.62, cx + u * 0.3, cy - u * 0.0, u * 0.12, WOOD)
    p.box(cx - u * 0.34, cy - u * 0.52, u * 0.3, u * 0.14, STEEL, u * 0.04, -45)
    for a in (-60, -20, 20):
        r0, r1 = u * 0.14, u * 0.3
        sx = cx + u * 0.3 + math.cos(math.radians(a - 90)) * r0
        sy = cy + u * 0.08 + math.sin(math.radians(a - 90)) * r0
        p.segment(sx, sy, cx + u * 0.3 + math.cos(math.radians(a - 90)) * r1,
                  cy + u * 0.08 + math.sin(math.radians(a - 90)) * r1, u * 0.06, GOLD_LIGHT)


def emblem_14(p, cx, cy, u):  # Grand Lexicographer: a crown of words
    base = cy + u * 0.36
    crown = [(cx - u * 0.66, base), (cx - u * 0.72, cy - u * 0.38), (cx - u * 0.34, cy - u * 0.02),
             (cx, cy - u * 0.56), (cx + u * 0.34, cy - u * 0.02), (cx + u * 0.72, cy - u * 0.38),
             (cx + u * 0.66, base)]
    p.polygon(crown, GOLD_DARK, u * 0.04)
    p.polygon([(x, y - u * 0.05) for x, y in crown], GOLD, u * 0.02)
    p.box(cx, base + u * 0.1, u * 0.7, u * 0.12, GOLD_DARK, u * 0.05)
    for x, y in ((-0.72, -0.38), (0, -0.56), (0.72, -0.38)):
        p.circle(cx + x * u, cy + y * u - u * 0.06, u * 0.1, WHITE)
    for i, colour in enumerate(("#F0506E", "#4D8DF7", "#2FBF71")):
        p.circle(cx + (i - 1) * u * 0.36, cy + u * 0.18, u * 0.09, rgb(colour))


def emblem_18(p, cx, cy, u):  # any other title: a star
    p.polygon(star_points(cx, cy + u * 0.08, u * 0.72), GOLD_DARK, u * 0.06)
    p.polygon(star_points(cx, cy + u * 0.02, u * 0.68), GOLD, u * 0.05)


EMBLEMS = {name[len("emblem_"):]: f for name, f in globals().items() if name.startswith("emblem_")}


def card(picture, w, h, upgrade):
    p = Picture(w, h)
    top, bottom = CARDS[picture]
    radius = w * 0.11
    if upgrade:
        p.box(w / 2, h / 2, w / 2, h / 2, gradient("#FFE38F", "#E0981C", 0, h), radius)
        p.box(w / 2, h / 2, w / 2 - w * 0.035, h / 2 - w * 0.035, gradient(top, bottom, 0, h),
              radius - w * 0.035)
    else:
        p.box(w / 2, h / 2, w / 2, h / 2, gradient(top, bottom, 0, h), radius)
    cx, cy, u = w / 2, h * 0.42, w * 0.36
    p.circle(cx, cy, u * 1.12, rgb("#FFFFFF", 0.14))
    p.ring(cx, cy, u * 1.12, w * 0.022, rgb("#FFFFFF", 0.55) if not upgrade else GOLD_LIGHT)
    EMBLEMS[picture](p, cx, cy, u)
    # The pedestal the emblem stands on.
    p.box(cx, h * 0.86, w * 0.3, h * 0.035, rgb("#1A1240", 0.22), h * 0.035)
    p.box(cx, h * 0.855, w * 0.22, h * 0.012, rgb("#FFFFFF", 0.6), h * 0.012)
    if upgrade:
        for sx, sy, s in ((0.16, 0.13, 0.07), (0.86, 0.2, 0.055), (0.12, 0.66, 0.045),
                          (0.88, 0.7, 0.065)):
            p.polygon(star_points(w * sx, h * sy, w * s, 0.38, 4), WHITE, w * 0.004)
    return p.render()


def write_png(path, px):
    h, w = len(px), len(px[0])
    # Clear pixels carry the colour beside them, so a filtered edge never turns grey.
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            r, g, b, a = px[y][x]
            if a <= 0:
                r, g, b = neighbour_colour(px, x, y)
            raw.extend((round(r * 255), round(g * 255), round(b * 255), round(a * 255)))

    os.makedirs(os.path.dirname(path), exist_ok=True)
    cc.write_png(path, w, h, raw)


def neighbour_colour(px, x, y):
    h, w = len(px), len(px[0])
    for reach in (1, 2, 3):
        acc, total = [0.0, 0.0, 0.0], 0.0
        for yy in range(max(0, y - reach), min(h, y + reach + 1)):
            for xx in range(max(0, x - reach), min(w, x + reach + 1)):
                r, g, b, a = px[yy][xx]
                if a > 0:
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    total += a
        if total > 0:
            return acc[0] / total, acc[1] / total, acc[2] / total
    return 0.0, 0.0, 0.0


def pictures():
    """The picture names of both title tables, plus the default one."""
    names = {DEFAULT_PICTURE}
    for table in ("title_config", "title_config_hard"):
        with open(os.path.join(OUT, table + cc.TEXT_EXT), encoding="utf-8") as f:
            text = f.read()
        stripped = text.strip()
        data = json.loads(stripped if stripped[:1] in "[{" else cc.decode_recontent(text))
        names.update(str(row["picture"]) for row in data["data"])
    return sorted(names, key=int)


def main():
    for picture in pictures():
        if picture not in EMBLEMS or picture not in CARDS:
            cc.fail("title picture %s has no emblem: add one to gen_titles.py" % picture)
        for folder, (w, h) in SIZES.items():
            path = os.path.join(OUT, folder, picture + ".png")
            write_png(path, card(picture, w, h, folder == "Upgrade"))
            print(os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
