#!/usr/bin/env python3
"""The Boggle battle's robot profiles: Config/boggle_config (JSON, {"robots": [...]}).

Each profile has a strength "class" (1 weakest .. 8), an id "kid", the seconds a robot thinks
before each successive word ("thinkTime") and the length it asks for each word ("wordLength").
The classes are made to play like people over the battle's 60 seconds: the weakest finds about
four short words, slow and steady; the strongest about a dozen, with a few longer ones, and even
it waits at least 3 s between words. Two profiles per class, seeded and deterministic; run with
--check to validate the committed file only (the tests do the same).
"""

import json
import os
import random
import sys

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(TOOLS_DIR))
OUT = os.path.join(ROOT, "assets", "Config", "boggle_config.json")
SEED = 10103
BATTLE_SECONDS = 60
CLASSES = 8
PER_CLASS = 2
# Per class: (first word after seconds, words aimed for in 60 s, longest length asked for); the
# mean gap between words follows from them.
PACE = {
    1: (9.0, 4, 4),
    2: (8.0, 5, 4),
    3: (7.0, 6, 5),
    4: (6.5, 7, 5),
    5: (6.0, 8, 6),
    6: (5.5, 9, 6),
    7: (5.0, 11, 7),
    8: (4.5, 12, 7),
}
MIN_GAP = 3.0
WORDS_TOLERANCE = 2  # words in 60 s may stray this far from the aim


def make_profile(rng, cls, kid):
    first, words, longest = PACE[cls]
    gap = (BATTLE_SECONDS - first) / (words - 0.5)
    think, lengths = [], []
    t = 0.0
    while len(think) < words + 3:  # a few spare steps past the battle's end
        step = first if not think else gap * rng.uniform(0.8, 1.2)
        step = round(max(MIN_GAP, step), 1)
        think.append(step)
        t += step
        # Mostly short words; longer ones more often in stronger classes.
        roll = rng.random()
        if roll < 0.62 - 0.04 * cls:
            length = 3
        elif roll < 0.9 - 0.02 * cls:
            length = 4
        else:
            length = rng.randint(5, longest) if longest >= 5 else 4
        lengths.append(length)
    return {"class": cls, "kid": kid, "thinkTime": think, "wordLength": lengths}


def build():
    rng = random.Random(SEED)
    robots = []
    kid = 1
    for cls in range(1, CLASSES + 1):
        for _ in range(PER_CLASS):
            robots.append(make_profile(rng, cls, kid))
            kid += 1
    return {"robots": robots}


def words_in_battle(profile):
    t, n = 0.0, 0
    for step in profile["thinkTime"]:
        t += step
        if t > BATTLE_SECONDS:
            break
        n += 1
    return min(n, len(profile["wordLength"]))


def check(table):
    errors = []
    robots = table.get("robots") if isinstance(table, dict) else None
    if not isinstance(robots, list) or not robots:
        return ["\"robots\" is not a non-empty list"]
    classes, kids = set(), set()
    for i, p in enumerate(robots):
        where = "profile %d" % i
        if not isinstance(p, dict):
            errors.append(where + " is not an object")
            continue
        for key, kind in (("class", int), ("kid", int), ("thinkTime", list), ("wordLength", list)):
            if not isinstance(p.get(key), kind):
                errors.append("%s: \"%s\" missing or of the wrong type" % (where, key))
        if errors:
            continue
        cls = p["class"]
        classes.add(cls)
        if p["kid"] in kids:
            errors.append("%s: kid %d used twice" % (where, p["kid"]))
        kids.add(p["kid"])
        if any(not isinstance(s, (int, float)) or s < MIN_GAP for s in p["thinkTime"]):
            errors.append("%s: a think time below %.1f s" % (where, MIN_GAP))
        if any(not isinstance(n, int) or n < 3 or n > 8 for n in p["wordLength"]):
            errors.append("%s: a word length outside 3..8" % where)
        if cls in PACE:
            aim = PACE[cls][1]
            got = words_in_battle(p)
            if abs(got - aim) > WORDS_TOLERANCE:
                errors.append("%s: %d words in a battle, class %d aims for %d" % (where, got, cls, aim))
    if classes != set(range(1, max(classes) + 1)):
        errors.append("classes are not 1..N without gaps: %s" % sorted(classes))
    return errors


def main():
    if "--check" in sys.argv[1:]:
        with open(OUT, encoding="utf-8") as f:
            table = json.load(f)
        errors = check(table)
        if table != build():
            errors.append("the committed table differs from what the generator writes")
        for e in errors:
            print("gen_boggle_config: " + e, file=sys.stderr)
        return 1 if errors else 0
    table = build()
    errors = check(table)
    if errors:
        for e in errors:
            print("gen_boggle_config: " + e, file=sys.stderr)
        return 1
    with open(OUT, "w", encoding="utf-8", newline="\n") as f:
        json.dump(table, f, separators=(",", ":"))
        f.write("\n")
    print("gen_boggle_config: %d profiles" % len(table["robots"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
