#!/usr/bin/env python3
"""Prints a table per level band of the committed levels: levels that refuse a common word a
player could swipe, distinct wheels, levels that replay an earlier wheel and the most used
answer; "replays" counts levels whose wheel an earlier level had, "shared on replay" the median
share of their answers that the wheel's previous level asked for too. Reads only the assets and tools/content/common_words.txt (no word sources needed).

A word is refused when it is no answer and the board turns it away: it is in no word list, or
the level has no answer of its length (the board judges such a word wrong before it looks it up).
"""

import argparse
import json
import os
import sys
from collections import Counter

import content_common as cc

BANDS = [(1, 100), (101, 500), (501, 2000), (2001, 5000), (5001, 10 ** 6)]
RANK_FLOORS = [(1, 2500), (101, 4000), (501, 7000), (2001, 10000), (5001, 16000)]
COMMON_WORDS = os.path.join(cc.TOOLS_DIR, "common_words.txt")


def floor_of(n):
    floor = RANK_FLOORS[0][1]
    for first, f in RANK_FLOORS:
        if n >= first:
            floor = f
    return floor


def read_common(path=COMMON_WORDS):
    """word -> rank of common_words.txt ("word rank" lines, "#" comments)."""
    out = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#")[0].split()
            if len(line) >= 2:
                out[line[0]] = int(line[1])
    return out


def accepted_words():
    words = set()
    for length in range(2, 16):
        words.update(w.lower() for w in cc.read_text("Word/L_%d" % length).split())
    words.update(w.lower() for w in cc.read_text("Word/extra").split())
    return words


def letter_counts(word):
    return Counter(word)


def formable(wheel, word):
    c = Counter(word)
    return all(wheel[ch] >= k for ch, k in c.items())


class RefusalCounter:
    """Common words within a rank floor that a wheel spells, and which of them a level refuses."""

    def __init__(self, common, accepted):
        self.common = common
        self.accepted = accepted
        self.by_letters = {}
        for w, r in common.items():
            self.by_letters.setdefault("".join(sorted(w)), []).append((w, r))

    def spelled(self, key, floor):
        """Common words within the floor that the letters of key spell, 3 letters or more."""
        from itertools import combinations
        subs = set()
        for k in range(3, len(key) + 1):
            for idx in combinations(range(len(key)), k):
                subs.add("".join(key[i] for i in idx))
        return sorted(w for s in subs for w, r in self.by_letters.get(s, []) if r <= floor)

    def refused(self, key, floor, answers):
        lengths = set(len(a) for a in answers)
        answers = set(answers)
        return [w for w in self.spelled(key, floor) if w not in answers
                and (len(w) not in lengths or w not in self.accepted)]


def levels_of(index_path):
    index = json.loads(cc.decode_recontent(cc.read_text(index_path)))
    packs = {}
    for n, (level_id, pack) in enumerate(index, start=1):
        if pack not in packs:
            packs[pack] = json.loads(cc.decode_recontent(cc.read_text("Travel/%d" % pack)))
        level = packs[pack][str(level_id)]
        yield n, level["letters"].lower(), [a.lower() for a in level["answers"]]


def band_rows(counter, index_path):
    rows = []
    seen_keys = set()
    last_answers = {}
    stats = {}
    for n, letters, answers in levels_of(index_path):
        b = next(i for i, (lo, hi) in enumerate(BANDS) if lo <= n <= hi)
        s = stats.setdefault(b, {"levels": 0, "refusing": 0, "refused": 0, "keys": set(),
                                 "replays": 0, "uses": Counter(), "shared": []})
        key = "".join(sorted(letters))
        s["levels"] += 1
        refused = counter.refused(key, floor_of(n), answers)
        s["refusing"] += bool(refused)
        s["refused"] += len(refused)
        s["replays"] += key in seen_keys
        if key in last_answers:
            s["shared"].append(len(set(answers) & last_answers[key]) / len(answers))
        last_answers[key] = set(answers)
        seen_keys.add(key)
        s["keys"].add(key)
        s["uses"].update(answers)
    for b in sorted(stats):
        s = stats[b]
        lo, hi = BANDS[b]
        word, uses = sorted(s["uses"].items(), key=lambda kv: (-kv[1], kv[0]))[0]
        shared = sorted(s["shared"])
        median = "%d%%" % round(100 * shared[len(shared) // 2]) if shared else "-"
        rows.append(("%d-%s" % (lo, hi if hi < 10 ** 6 else "end"), s["levels"], s["refusing"],
                     s["refused"], len(s["keys"]), s["replays"], median,
                     "%s %d" % (word.upper(), uses)))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.parse_args()
    counter = RefusalCounter(read_common(), accepted_words())
    head = ("levels", "count", "refusing", "refused words", "distinct wheels", "replays",
            "shared on replay", "most used answer")
    for name, path in (("standard", "Travel/index"), ("alternative", "Travel/index2")):
        print("%s set" % name)
        print("| " + " | ".join(head) + " |")
        print("|" + "---|" * len(head))
        for row in band_rows(counter, path):
            print("| " + " | ".join(str(c) for c in row) + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
