#!/usr/bin/env python3
"""The online whac-a-mole battle's robot skills: Config/robot_capacity_config_beta (JSON,
{"robots": [{"class": c, "options": [...]}]}).

Each option is one way a robot of its class plays: the seconds it thinks before each hit
("thinkTime_beta", counted from the start of a round or from its previous hit) and whether each
hit is right ("operationResult_beta", 1 right). The first entry of the results is never used and
a robot that has used its list up is always right, so every list runs past a battle's length.
Class 1 is a new player's match (slow, often wrong); class 9 plays like a quick, sure reader, and
even it waits over a second before it hits. Seeded and deterministic; --check validates the
committed file only (the tests do the same).
"""

import json
import os
import random
import sys

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(TOOLS_DIR))
OUT = os.path.join(ROOT, "assets", "Config", "robot_capacity_config_beta.json")
SEED = 10107
CLASSES = 9
OPTIONS = 3
HITS = 24
# Per class: (mean think seconds, share of right hits).
SKILL = {c: (4.6 - 0.35 * c, 0.45 + 0.05 * c) for c in range(1, CLASSES + 1)}
FASTEST = 1.1


def option(rng, cls):
    mean, right = SKILL[cls]
    think = [round(max(FASTEST, rng.gauss(mean, mean * 0.25)), 2) for _ in range(HITS)]
    results = [1 if rng.random() < right else 0 for _ in range(HITS)]
    return {"class": cls, "thinkTime_beta": think, "operationResult_beta": results}


def build():
    rng = random.Random(SEED)
    return {"robots": [{"class": c, "options": [option(rng, c) for _ in range(OPTIONS)]}
                       for c in range(1, CLASSES + 1)]}


def check(data):
    classes = [entry["class"] for entry in data["robots"]]
    if classes != list(range(1, len(classes) + 1)):
        raise ValueError("classes must run 1..N: %s" % classes)
    for entry in data["robots"]:
        for opt in entry["options"]:
            if not opt["thinkTime_beta"] or min(opt["thinkTime_beta"]) < FASTEST:
                raise ValueError("class %d thinks too fast" % entry["class"])
            if len(opt["operationResult_beta"]) < 2:
                raise ValueError("class %d has no results" % entry["class"])


def main():
    if "--check" in sys.argv:
        with open(OUT, encoding="utf-8") as f:
            check(json.load(f))
        print("gen_robot_capacity: %s is valid" % os.path.relpath(OUT, ROOT))
        return 0
    data = build()
    check(data)
    with open(OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(data, separators=(",", ":")) + "\n")
    print("gen_robot_capacity: %d classes of %d options" % (CLASSES, OPTIONS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
