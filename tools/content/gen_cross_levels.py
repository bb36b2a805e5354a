#!/usr/bin/env python3
"""Writes the crossword-grid levels: "dailyChallengeLevels" (one puzzle a day) and the
constellation event's groups "Config/level_0" .. "Config/level_3" (each harder than the last).

Each level is a real crossword: the answers sit on a grid of at most MAX_GRID x MAX_GRID cells,
every answer crosses another, crossing cells share their letter, and every run of two or more
letters in a row or a column is an answer (so no two answers touch side by side). The wheel holds
the letters of its longest answer (5 to 7 letters) and every answer is spelled from them.

Words come from the committed answer list (answer_ranks.txt) under the main levels' frequency
floors, less the never-an-answer, blocked and bonus-only words. Standard library only; the same
seed gives the same files.

    tools/content/gen_cross_levels.py [--count N] [--constellation N] [--seed S]
"""

import argparse
import collections
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_common as cc  # noqa: E402

MAX_GRID = 8
MIN_WORD = 3
DAYS = 7
# Per day of the week (chapters of seven): wheel size, answers wanted, rank floor. The week
# starts easy and ends on the hardest puzzle.
WEEK = [
    (5, 4, 2500),
    (5, 5, 4000),
    (6, 5, 4000),
    (6, 6, 7000),
    (6, 6, 7000),
    (7, 6, 7000),
    (7, 7, 10000),
]
# Base forms of the common word lists count as known up to this rank, as in the main levels.
COMMON_RANK = 10000
DAILY_COUNT = 370
CONSTELLATION_COUNT = 30
CONSTELLATION_GROUPS = 4
# Group g numbers its levels from g * GROUP_ID_STEP + 1: the event remembers the ids it has drawn
# across all groups, so an id may stand for one level only.
GROUP_ID_STEP = 1000
TRIES_PER_WHEEL = 40


def load_vocabulary():
    """word -> (rank, kind) for the words that may be asked for."""
    banned = set()
    for name in ("never_answer.txt", "blocklist.txt", "bonus_only.txt", "sensitive_words.txt"):
        path = os.path.join(cc.TOOLS_DIR, name)
        if os.path.exists(path):
            banned |= cc.read_word_set(path)
    words = {}
    with open(os.path.join(cc.TOOLS_DIR, "answer_ranks.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            parts = line.split()
            word, rank = parts[0], int(parts[1])
            kind = parts[2] if len(parts) > 2 else ""
            if word in banned or not word.isalpha() or not word.isascii():
                continue
            if MIN_WORD <= len(word) <= 7:
                words[word] = (rank, kind)
    return words


def allowed(info, floor):
    rank, kind = info
    return rank <= floor or (kind == "common" and rank <= COMMON_RANK)


def spelled_from(word, pool):
    need = collections.Counter(word)
    return all(pool[c] >= n for c, n in need.items())


class Grid:
    def __init__(self):
        self.cells = {}      # (x, y) -> letter
        self.words = []      # (word, x, y, dir)

    def bounds(self, extra=()):
        xs = [p[0] for p in self.cells] + [p[0] for p in extra]
        ys = [p[1] for p in self.cells] + [p[1] for p in extra]
        return min(xs), min(ys), max(xs), max(ys)

    def fits(self, word, x, y, d):
        dx, dy = (1, 0) if d == "H" else (0, 1)
        px, py = dy, dx  # the perpendicular step
        if (x - dx, y - dy) in self.cells:
            return False
        if (x + dx * len(word), y + dy * len(word)) in self.cells:
            return False
        crossings = 0
        new = []
        for k, ch in enumerate(word):
            c = (x + dx * k, y + dy * k)
            have = self.cells.get(c)
            if have is not None:
                if have != ch:
                    return False
                crossings += 1
            else:
                if (c[0] + px, c[1] + py) in self.cells or (c[0] - px, c[1] - py) in self.cells:
                    return False
                new.append(c)
        if crossings == 0 and self.cells:
            return False
        if not new:
            return False
        x0, y0, x1, y1 = self.bounds(new)
        return x1 - x0 + 1 <= MAX_GRID and y1 - y0 + 1 <= MAX_GRID

    def place(self, word, x, y, d):
        dx, dy = (1, 0) if d == "H" else (0, 1)
        for k, ch in enumerate(word):
            self.cells[(x + dx * k, y + dy * k)] = ch
        self.words.append((word, x, y, d))

    def spots(self, word):
        out = []
        for (cx, cy), ch in sorted(self.cells.items()):
            for i, wc in enumerate(word):
                if wc != ch:
                    continue
                for d in ("H", "V"):
                    x, y = (cx - i, cy) if d == "H" else (cx, cy - i)
                    if self.fits(word, x, y, d):
                        out.append((x, y, d))
        return sorted(set(out))


def runs_are_answers(grid):
    """Every maximal run of two or more letters is a placed answer in that direction."""
    placed = {(w, x, y, d) for w, x, y, d in grid.words}
    for d, (dx, dy) in (("H", (1, 0)), ("V", (0, 1))):
        for (x, y) in grid.cells:
            if (x - dx, y - dy) in grid.cells:
                continue
            word = ""
            cx, cy = x, y
            while (cx, cy) in grid.cells:
                word += grid.cells[(cx, cy)]
                cx, cy = cx + dx, cy + dy
            if len(word) >= 2 and (word, x, y, d) not in placed:
                return False
    return True


def build(wheel_word, candidates, want, rng):
    """The grid with the most answers (up to want) from a few shuffled orders."""
    best = None
    for _ in range(TRIES_PER_WHEEL):
        grid = Grid()
        grid.place(wheel_word, 0, 0, rng.choice("HV"))
        order = list(candidates)
        rng.shuffle(order)
        # Longer words first keep the grid open for the short ones.
        order.sort(key=lambda w: -len(w) + rng.random() * 2.5)
        for word in order:
            if len(grid.words) >= want:
                break
            spots = grid.spots(word)
            if not spots:
                continue
            # Prefer spots that cross more than once and keep the grid square.
            def score(s):
                x, y, d = s
                dx, dy = (1, 0) if d == "H" else (0, 1)
                cells = [(x + dx * k, y + dy * k) for k in range(len(word))]
                crossings = sum(1 for c in cells if c in grid.cells)
                x0, y0, x1, y1 = grid.bounds(cells)
                return (-crossings, max(x1 - x0, y1 - y0), rng.random())
            x, y, d = min(spots, key=score)
            grid.place(word, x, y, d)
            if not runs_are_answers(grid):
                return None
        if best is None or len(grid.words) > len(best.words):
            best = grid
        if len(best.words) >= want:
            break
    return best


def to_node(level_id, grid, letters):
    x0, y0, x1, y1 = grid.bounds()
    answers = [{"word": w.upper(), "posX": x - x0, "posY": y - y0, "dir": d}
               for w, x, y, d in grid.words]
    return {"id": level_id, "is_guide_level": False, "letters": letters.upper(),
            "numX": x1 - x0 + 1, "numY": y1 - y0 + 1, "answers": answers}


def generate(count, vocab, rng, first_id, used_wheels, week=WEEK):
    levels = []
    uses = collections.Counter()
    for n in range(count):
        size, want, floor = week[n % len(week)]
        pool_words = [w for w, info in vocab.items() if allowed(info, floor)]
        wheels = sorted(w for w in pool_words if len(w) == size and w not in used_wheels
                        and len(set(w)) >= size - 1)
        rng.shuffle(wheels)
        made = None
        for wheel in wheels[:400]:
            pool = collections.Counter(wheel)
            subs = [w for w in pool_words if w != wheel and spelled_from(w, pool)
                    and uses[w] < 6]
            if len(subs) < want - 1:
                continue
            grid = build(wheel, subs, want, rng)
            if grid and len(grid.words) >= want:
                made = (wheel, grid)
                break
        if not made:
            cc.fail("no crossword for day %d (wheel %d, %d answers)" % (n + 1, size, want))
        wheel, grid = made
        used_wheels.add(wheel)
        for w, _, _, _ in grid.words:
            uses[w] += 1
        letters = list(wheel)
        rng.shuffle(letters)
        levels.append(to_node(first_id + n, grid, "".join(letters)))
    return levels


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--count", type=int, default=DAILY_COUNT, help="daily levels to write")
    ap.add_argument("--constellation", type=int, default=CONSTELLATION_COUNT, metavar="N",
                    help="levels in each of Config/level_0..3 (0: none)")
    ap.add_argument("--seed", type=int, default=31)
    args = ap.parse_args()
    vocab = load_vocabulary()
    rng = random.Random(args.seed)
    used = set()
    daily = generate(args.count, vocab, rng, 1, used)
    print(cc.write_encoded_json("dailyChallengeLevels", daily))
    if args.constellation > 0:
        for g in range(CONSTELLATION_GROUPS):
            # Each group is one step harder than the one before.
            week = WEEK[min(g * 2, len(WEEK) - 1):] or WEEK[-1:]
            group = generate(args.constellation, vocab, rng, g * GROUP_ID_STEP + 1, used, week)
            # The event reads its group from the "levels" key of one object.
            print(cc.write_encoded_json("Config/level_%d" % g, {"levels": group}))


if __name__ == "__main__":
    main()
