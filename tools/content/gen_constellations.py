#!/usr/bin/env python3
"""Writes the constellation event's table "Config/constellation_config" and draws its pictures in
the game's flat style: stars on a night sky, joined by the constellation's lines.

  assets/Config/constellation_config.txt          the table: id, name, nodeCount, message and the
                                                   nodes' places ("nodes", fractions of the
                                                   picture, in lighting order), "default" rewards
  assets/Textures/Event/<name>.png                 the introduction's round picture
  assets/Textures/Pattern/<name>_0.png, _1.png     the map's picture: open (dim lines) / complete
  assets/Sprites/<name>_0.png, _1.png              the progress bar's marks: open / collected
  assets/Sprites/constellation_heart.png           a heart of the event's lives

The shapes are the constellations' well-known star patterns, placed by eye. Pictures are SVG
rendered by rsvg-convert (Debian librsvg2-bin); the same files every run.

    python3 tools/content/gen_constellations.py          # write
    python3 tools/content/gen_constellations.py --check  # validate the committed files
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
TABLE = os.path.join(ASSETS, "Config", "constellation_config.txt")

# Night-sky palette, close to the home background's first night sky.
SKY_TOP = "#1B1F4A"
SKY_BOTTOM = "#3E4AB8"
LINE_OPEN = "#8FA0E8"
LINE_DONE = "#FFC83D"
STAR = "#FFFFFF"
STAR_GLOW = "#FFE58A"

# name, message, nodes (x, y in 0..1, lighting order), lines (pairs of node indexes).
CONSTELLATIONS = [
    ("Cassiopeia", "The queen on her throne: five bright stars drawn as a W.",
     [(0.08, 0.36), (0.30, 0.66), (0.50, 0.42), (0.70, 0.70), (0.92, 0.30)],
     [(0, 1), (1, 2), (2, 3), (3, 4)]),
    ("Aquila", "The eagle, carrying bright Altair between two fainter stars.",
     [(0.40, 0.30), (0.50, 0.42), (0.60, 0.53), (0.12, 0.58), (0.88, 0.20), (0.38, 0.90)],
     [(0, 1), (1, 2), (1, 3), (1, 4), (1, 5)]),
    ("Orion", "The hunter of winter nights, with three stars in a row on his belt.",
     [(0.30, 0.14), (0.70, 0.20), (0.42, 0.52), (0.50, 0.49), (0.58, 0.46), (0.34, 0.86),
      (0.74, 0.82)],
     [(0, 1), (0, 2), (1, 4), (2, 3), (3, 4), (2, 5), (4, 6), (5, 6)]),
    ("Lyra", "The small harp, led by Vega, one of the brightest stars of summer.",
     [(0.48, 0.10), (0.72, 0.20), (0.40, 0.42), (0.64, 0.48), (0.36, 0.84), (0.62, 0.90)],
     [(0, 1), (0, 2), (2, 3), (2, 4), (3, 5), (4, 5), (1, 3)]),
    ("Cygnus", "The swan flying down the Milky Way, also called the northern cross.",
     [(0.50, 0.08), (0.50, 0.40), (0.18, 0.52), (0.84, 0.30), (0.50, 0.64), (0.50, 0.92)],
     [(0, 1), (1, 4), (4, 5), (2, 1), (1, 3)]),
    ("Leo", "The lion of spring, with a sickle of stars for his mane.",
     [(0.70, 0.78), (0.66, 0.58), (0.72, 0.40), (0.86, 0.28), (0.82, 0.10), (0.62, 0.14),
      (0.36, 0.46), (0.08, 0.62), (0.38, 0.74)],
     [(0, 1), (1, 2), (2, 3), (3, 4), (4, 5), (2, 6), (6, 7), (7, 8), (8, 0), (6, 8)]),
]

DEFAULT_REWARDS = [(100, 10), (200, 20), (400, 40)]


def stem(name):
    return name.lower()


def table():
    rows = []
    for i, (name, message, nodes, _lines) in enumerate(CONSTELLATIONS):
        rows.append({"id": i + 1, "name": name, "nodeCount": len(nodes), "message": message,
                     "nodes": [[x, y] for x, y in nodes]})
    default = [{"id": -1, "rewardCoins": c, "rewardStars": s} for c, s in DEFAULT_REWARDS]
    return {"constellations": rows, "default": default}


def star_path(cx, cy, r):
    """A four-pointed sparkle."""
    k = r * 0.28
    return ("M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f "
            "Q %.1f %.1f %.1f %.1f Z" % (cx, cy - r, cx + k, cy - k, cx + r, cy, cx + k, cy + k,
                                         cx, cy + r, cx - k, cy + k, cx - r, cy, cx - k, cy - k,
                                         cx, cy - r))


def background_stars(size, seed, count):
    # A small fixed generator, so every run draws the same sky.
    state = seed * 2654435761 % 4294967296
    out = []
    for _ in range(count):
        state = (state * 1103515245 + 12345) % 2147483648
        x = state % size
        state = (state * 1103515245 + 12345) % 2147483648
        y = state % size
        state = (state * 1103515245 + 12345) % 2147483648
        r = 1.0 + (state % 100) / 60.0
        out.append((x, y, r))
    return out


def figure(nodes, lines, size, margin, line_colour, lit, width):
    inner = size - 2 * margin
    pts = [(margin + x * inner, margin + y * inner) for x, y in nodes]
    parts = []
    for a, b in lines:
        (x1, y1), (x2, y2) = pts[a], pts[b]
        parts.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" '
                     'stroke-width="%.1f" stroke-linecap="round" opacity="%.2f"/>'
                     % (x1, y1, x2, y2, line_colour, width, 0.95 if lit else 0.55))
    r = size * 0.035
    for x, y in pts:
        if lit:
            parts.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="0.55"/>'
                         % (x, y, r * 1.7, STAR_GLOW))
        parts.append('<path d="%s" fill="%s" opacity="%.2f"/>'
                     % (star_path(x, y, r * 1.3), STAR if lit else LINE_OPEN, 1 if lit else 0.8))
    return "".join(parts)


def sky_defs():
    return ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient></defs>' % (SKY_TOP, SKY_BOTTOM))


def event_svg(index):
    name, _m, nodes, lines = CONSTELLATIONS[index]
    size = 320
    dots = "".join('<circle cx="%d" cy="%d" r="%.1f" fill="#FFFFFF" opacity="0.5"/>' % s
                   for s in background_stars(size, index + 11, 28))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="240" height="240" '
            'viewBox="0 0 %d %d">%s'
            '<clipPath id="c"><circle cx="160" cy="160" r="150"/></clipPath>'
            '<circle cx="160" cy="160" r="156" fill="#FFC83D"/>'
            '<g clip-path="url(#c)"><rect width="320" height="320" fill="url(#sky)"/>%s%s</g>'
            '</svg>' % (size, size, sky_defs(), dots,
                        figure(nodes, lines, size, 62, LINE_DONE, True, 5)))


def pattern_svg(index, done):
    _n, _m, nodes, lines = CONSTELLATIONS[index]
    size = 760
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>'
            % (size, size, figure(nodes, lines, size, 70, LINE_DONE if done else LINE_OPEN,
                                  done, 7 if done else 5)))


def mark_svg(index, done):
    _n, _m, nodes, lines = CONSTELLATIONS[index]
    size = 96
    ring = "#FFC83D" if done else "#5A64B8"
    body = figure(nodes, lines, size, 20, LINE_DONE if done else LINE_OPEN, done, 2.5)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s'
            '<circle cx="48" cy="48" r="44" fill="url(#sky)" stroke="%s" stroke-width="6"/>%s'
            '</svg>' % (size, size, sky_defs(), ring, body))


HEART = ('<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96">'
         '<path d="M48 84 C20 64 8 48 8 32 C8 18 19 10 30 10 C38 10 44 14 48 21 '
         'C52 14 58 10 66 10 C77 10 88 18 88 32 C88 48 76 64 48 84 Z" fill="#F0506E"/>'
         '<path d="M26 24 C30 19 36 19 39 23" stroke="#FFFFFF" stroke-width="5" '
         'stroke-linecap="round" fill="none" opacity="0.7"/></svg>')


def pictures():
    out = {os.path.join("Sprites", "constellation_heart.png"): HEART}
    for i, (name, _m, _n, _l) in enumerate(CONSTELLATIONS):
        s = stem(name)
        out[os.path.join("Textures", "Event", s + ".png")] = event_svg(i)
        for done in (0, 1):
            out[os.path.join("Textures", "Pattern", "%s_%d.png" % (s, done))] = pattern_svg(i, done)
            out[os.path.join("Sprites", "%s_%d.png" % (s, done))] = mark_svg(i, done)
    return out


def render(svg, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
        name = f.name
    try:
        subprocess.run(["rsvg-convert", "-o", path, name], check=True)
    finally:
        os.unlink(name)


def check():
    problems = []
    try:
        with open(TABLE) as f:
            doc = json.load(f)
    except (OSError, ValueError) as e:
        return ["table unreadable: %s" % e]
    rows = doc.get("constellations", [])
    if len(rows) < 3:
        problems.append("fewer than three constellations")
    ids = [r.get("id") for r in rows]
    if len(set(ids)) != len(ids):
        problems.append("duplicate ids")
    for r in rows:
        if len(r.get("nodes", [])) != r.get("nodeCount"):
            problems.append("%s: nodes and nodeCount differ" % r.get("name"))
        for x, y in r.get("nodes", []):
            if not (0 <= x <= 1 and 0 <= y <= 1):
                problems.append("%s: a node off the picture" % r.get("name"))
    if len(doc.get("default", [])) != 3:
        problems.append("\"default\" must hold three rewards")
    for rel in pictures():
        if not os.path.isfile(os.path.join(ASSETS, rel)):
            problems.append("missing " + rel)
    return problems


def main():
    if "--check" in sys.argv:
        problems = check()
        for p in problems:
            print(p, file=sys.stderr)
        return 1 if problems else 0
    os.makedirs(os.path.dirname(TABLE), exist_ok=True)
    doc = table()
    rows = ",\n".join("  " + json.dumps(r) for r in doc["constellations"])
    rewards = ",\n".join("  " + json.dumps(r) for r in doc["default"])
    with open(TABLE, "w") as f:
        f.write('{"constellations": [\n%s\n ],\n "default": [\n%s\n ]}\n' % (rows, rewards))
    for rel, svg in pictures().items():
        render(svg, os.path.join(ASSETS, rel))
    return 0


if __name__ == "__main__":
    sys.exit(main())
