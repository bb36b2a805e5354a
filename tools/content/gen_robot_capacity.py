#!/usr/bin/env python3
"""Writes the skill table of the online whac-a-mole battle's robots,
assets/Config/robot_capacity_config_beta.json: classes 1 to 6, four options each. An option lists
the seconds a robot thinks before each hit and whether each hit is right (1) or wrong (0); higher
classes think faster and miss less, so the battle can match stronger robots to a stronger player.
Seeded: the same file every run.

    python3 tools/content/gen_robot_capacity.py
"""
import json
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "Config", "robot_capacity_config_beta.json")

CLASSES = 6
OPTIONS = 4
THINKS = 12   # think times per option (used round and round)
RESULTS = 20  # hits with a verdict; every later hit is right

# (slowest, fastest) think time and the share of right hits, for class 1 and class 6; the
# classes between are spaced evenly.
SLOW = (2.4, 1.1)
FAST = (1.6, 0.7)
RIGHT = (0.62, 0.95)


def lerp(a, b, t):
    return a + (b - a) * t


def option(rng, cls):
    t = (cls - 1) / (CLASSES - 1)
    hi = lerp(SLOW[0], SLOW[1], t)
    lo = lerp(FAST[0], FAST[1], t)
    right = lerp(RIGHT[0], RIGHT[1], t)
    thinks = [round(rng.uniform(lo, hi), 2) for _ in range(THINKS)]
    wrong = round((1 - right) * RESULTS)
    results = [0] * wrong + [1] * (RESULTS - wrong)
    rng.shuffle(results)
    return {"class": cls, "thinkTime_beta": thinks, "operationResult_beta": results}


def main():
    rng = random.Random(20260107)
    robots = []
    for cls in range(1, CLASSES + 1):
        robots.append({"class": cls, "options": [option(rng, cls) for _ in range(OPTIONS)]})
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    # One option a line, so a change to the table reads well in a diff.
    lines = ['{"robots": [']
    for i, entry in enumerate(robots):
        lines.append('  {"class": %d, "options": [' % entry["class"])
        for k, opt in enumerate(entry["options"]):
            comma = "," if k + 1 < len(entry["options"]) else ""
            lines.append("    " + json.dumps(opt) + comma)
        lines.append("  ]}" + ("," if i + 1 < len(robots) else ""))
    lines.append("]}")
    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")
    print(OUT)


if __name__ == "__main__":
    main()
