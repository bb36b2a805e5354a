#!/usr/bin/env python3
"""Phrase levels and configuration of the wheel game: "wheel_levels_first", "wheel_levels" (lists
by topic), "wheel_config" (hint and vowel prices, the robot's AI levels), and the game server's
newer lists (server/wheel/wheel_levels.json).

Phrases are WordNet's multi-word entries grouped by their lexicographer file (noun.food,
noun.animal, noun.artifact...): lower-case entries only (so no names of people, brands or
places), two to four words, every word common (the SCOWL base lists and the spoken-English
ranks) and on none of the blocked, offensive or sensitive lists, with a few heavy subjects kept
out by hand. Each must fit the puzzle's four lines of thirteen characters as the game lays it out.
Within a topic the most familiar entries (tagged most often, then made of the most used words)
come first. Seeded and deterministic; --check validates the committed files only.
"""

import argparse
import json
import os
import random
import sys

import content_common as cc

SEED = 8180
SERVER_VID = 5
PACKAGED_PER_TOPIC = 64
SERVER_PER_TOPIC = 96
MIN_PHRASES = 600
MIN_TOPICS = 12
LINE = 13
ROWS = 4

# (topic shown above the puzzle, WordNet part of speech, lexicographer file numbers, rank floor of
# every word, needs a tagged use in WordNet, the last word must itself be of the topic's files)
TOPICS = [
    ("Food and Drink", "noun", [13], 9000, False, True),
    ("Animals", "noun", [5], 9000, False, True),
    ("Plants", "noun", [20], 7000, False, True),
    ("Things People Make", "noun", [6], 3000, True, True),
    ("Places", "noun", [15], 6000, False, True),
    ("The Body", "noun", [8], 8000, False, True),
    ("Nature", "noun", [17, 19], 7000, False, True),
    ("Materials", "noun", [27], 6000, False, True),
    ("Time", "noun", [28], 6000, False, False),
    ("Events", "noun", [11], 7000, False, False),
    ("Words and Talk", "noun", [10], 4000, True, False),
    ("Activities", "noun", [4], 4000, True, False),
    ("Feelings", "noun", [12, 26], 5000, False, False),
    ("Groups", "noun", [14], 4000, True, False),
    ("Everyday Phrases", "verb", list(range(29, 44)), 3000, True, False),
    ("Sayings", "adv", [2], 4000, False, False),
]

# Heavy or unpleasant subjects a casual puzzle should not bring up.
AVOID = set("""
death dead die dying kill killing killer murder war warfare weapon gun guns bomb bombs bullet
rifle pistol sin sins hell drug drugs dope punishment prison jail slave slavery sex sexual trash
blood bloody corpse grave suicide crime criminal poison torture execution cancer disease sick
drunk beer wine whiskey liquor vodka gin rum alcohol cocktail tobacco cigarette cigar smoke
god devil church religious bible race racial black white fat ugly stupid idiot fool crazy mad
ass butt breast naked nude military army navy soldier combat battle enemy attack terror
weapons tumor virus waste amen bombing shooting wound wounds injury toxic
""".split())

POS_CODE = {"noun": "n", "verb": "v", "adv": "r", "adj": "a"}


def lay_out(text):
    """The game's layout of a phrase: the four rows (None where empty), or None when rejected."""
    text = text.strip().upper()
    words = text.split(" ")
    if any(len(w) > LINE for w in words):
        return None
    n = len(text)
    rows = [None] * ROWS
    placed = [0]

    def next_line():
        line = ""
        while placed[0] < len(words):
            w = words[placed[0]]
            if line and len(line) + 1 + len(w) > LINE:
                break
            line = w if not line else line + " " + w
            placed[0] += 1
        return line

    if n <= LINE:
        rows[1] = text
        placed[0] = len(words)
    elif n <= 2 * LINE:
        rows[1], rows[2] = next_line(), next_line()
        if placed[0] < len(words):
            rows[0], rows[1], rows[2] = rows[1], rows[2], next_line()
    elif n <= 3 * LINE:
        rows[0], rows[1], rows[2] = next_line(), next_line(), next_line()
        if placed[0] < len(words):
            rows[3] = next_line()
    elif n <= ROWS * LINE:
        rows = [next_line() for _ in range(ROWS)]
    else:
        return None
    return rows, placed[0] == len(words)


def fits(text):
    laid = lay_out(text)
    return laid is not None and laid[1] and all(r is None or len(r) <= LINE for r in laid[0])


def wordnet_entries(pos):
    """lexicographer file -> set of multi-word lemmas (as written in the data file)."""
    out = {}
    path = os.path.join(cc.WORDNET_DIR, "data." + pos)
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith(" "):
                continue
            p = line.split()
            lex = int(p[1])
            count = int(p[3], 16)
            for i in range(count):
                w = p[4 + 2 * i]
                if "(" in w:
                    w = w[:w.index("(")]
                if "_" in w:
                    out.setdefault(lex, set()).add(w)
    return out


def build_topics():
    cc.check_sources()
    common = cc.scowl_words(cc.ANSWER_SIZES)
    ranks = cc.frequency_ranks()
    unsafe = cc.offensive_words() | cc.read_word_set(os.path.join(cc.TOOLS_DIR,
                                                                  "sensitive_words.txt"))
    block = cc.Blocklist()
    wn = cc.WordNet()
    by_pos = {}
    used = set()
    topics = []
    def head_files(word):
        entry = wn.index["n"].get(word)
        if not entry:
            return set()
        data = wn.data["n"]
        files = set()
        for offset in entry[1]:
            end = data.index(b" ", data.index(b" ", offset) + 1)
            files.add(int(data[data.index(b" ", offset) + 1:end]))
        return files

    for name, pos, lexes, floor, tagged, headed in TOPICS:
        if pos not in by_pos:
            by_pos[pos] = wordnet_entries(pos)
        scored = []
        for lex in lexes:
            for lemma in sorted(by_pos[pos].get(lex, ())):
                parts = lemma.split("_")
                if not 2 <= len(parts) <= 4 or lemma != lemma.lower():
                    continue
                if any(not cc.WORD_RE.match(w) for w in parts):
                    continue
                if any(w not in common or w in unsafe or w in AVOID or block.blocked(w)
                       for w in parts):
                    continue
                if any(ranks.get(w, 10 ** 9) > floor for w in parts if len(w) > 2):
                    continue
                if headed and not head_files(parts[-1]) & set(lexes):
                    continue
                uses = wn.use_count(POS_CODE[pos], lemma)
                if tagged and uses < 1:
                    continue
                text = " ".join(parts)
                if text in used or not fits(text):
                    continue
                worst = max(ranks.get(w, 10 ** 9) for w in parts)
                scored.append((-uses, worst, text))
        scored.sort()
        phrases = []
        for _, _, text in scored:
            if text not in used:
                used.add(text)
                phrases.append(text)
        topics.append((name, phrases))
    return topics


def levels_of(topic, phrases, first_id):
    return [{"id": first_id + i, "text": p, "guide": topic} for i, p in enumerate(phrases)]


def ai_levels():
    # English letter frequencies (per mille), the weights of a robot's random pick.
    freq = {"A": 82, "B": 15, "C": 28, "D": 43, "E": 127, "F": 22, "G": 20, "H": 61, "I": 70,
            "J": 2, "K": 8, "L": 40, "M": 24, "N": 67, "O": 75, "P": 19, "Q": 1, "R": 60,
            "S": 63, "T": 91, "U": 28, "V": 10, "W": 24, "X": 2, "Y": 20, "Z": 1}
    vowels = "AEIOU"
    out = []
    for level in range(1, 6):
        step = (level - 1) / 4.0
        out.append({
            "id": level,
            "weight": 6 - level,
            "letters": [{"letter": c, "weight": max(1, freq[c] // 4)}
                        for c in sorted(freq) if c not in vowels],
            "vowels": [{"letter": c, "weight": max(1, freq[c] // 4)} for c in vowels],
            "first_select_vowel": round(0.2 + 0.2 * step, 2),
            "force_letter_right": round(0.35 + 0.45 * step, 2),
            "select_vowel": round(0.2 + 0.2 * step, 2),
            "force_vowel_right": round(0.5 + 0.4 * step, 2),
            "start_solve_rate": round(0.2 + 0.25 * step, 2),
            "select_solve_rate": round(0.35 + 0.5 * step, 2),
            "correct_solve_rate": round(0.5 + 0.45 * step, 2),
        })
    return out


def config():
    prices = {"A": 30, "E": 30, "I": 25, "O": 25, "U": 20}
    return {"hint_price": 50,
            "vowels": [{"letter": c, "weight": 1, "price": prices[c]} for c in "AEIOU"],
            "ai_levels": ai_levels()}


SERVER_FILE = os.path.join(cc.REPO_DIR, "server", "wheel", "wheel_levels.json")


def generate():
    topics = build_topics()
    rng = random.Random(SEED)
    packaged, server = [], []
    next_id = 1001
    for name, phrases in topics:
        mine = phrases[:PACKAGED_PER_TOPIC]
        more = phrases[:SERVER_PER_TOPIC]
        packaged.append({"topic": name, "levels": levels_of(name, mine, next_id)})
        server.append({"topic": name, "levels": levels_of(name, more, next_id)})
        next_id += 1000
    # New players start on short, plain phrases of the friendliest topics.
    first_pool = [p for name, phrases in topics[:3] for p in phrases[:20] if len(p) <= 13]
    rng.shuffle(first_pool)
    first = [{"id": 1 + i, "text": p, "guide": next(n for n, ps in topics if p in ps)}
             for i, p in enumerate(first_pool[:8])]
    cc.write_encoded_json("wheel_levels_first", {"levels": first})
    cc.write_encoded_json("wheel_levels", {"lists": packaged})
    cc.write_encoded_json("wheel_config", config())
    os.makedirs(os.path.dirname(SERVER_FILE), exist_ok=True)
    with open(SERVER_FILE, "w", encoding="utf-8", newline="\n") as f:
        json.dump({"vid": SERVER_VID, "lists": server}, f, separators=(",", ":"))
        f.write("\n")
    for name, phrases in topics:
        print("%-18s %3d of %3d" % (name, min(len(phrases), PACKAGED_PER_TOPIC), len(phrases)))


def check():
    levels = json.loads(cc.decode_recontent(cc.read_text("wheel_levels")))
    first = json.loads(cc.decode_recontent(cc.read_text("wheel_levels_first")))
    conf = json.loads(cc.decode_recontent(cc.read_text("wheel_config")))
    with open(SERVER_FILE, encoding="utf-8") as f:
        served = json.load(f)
    problems = []
    total = 0
    topics = set()
    for lists in (levels["lists"], served["lists"]):
        for theme in lists:
            if not theme["levels"]:
                problems.append("empty topic " + theme["topic"])
            for level in theme["levels"]:
                if not fits(level["text"]) or not all(c.isalpha() or c == " "
                                                      for c in level["text"]):
                    problems.append("does not fit: " + level["text"])
    for theme in levels["lists"]:
        topics.add(theme["topic"].upper())
        total += len(theme["levels"])
    for level in first["levels"]:
        if not fits(level["text"]):
            problems.append("first level does not fit: " + level["text"])
    if total < MIN_PHRASES or len(topics) < MIN_TOPICS:
        problems.append("%d phrases in %d topics" % (total, len(topics)))
    if sorted(v["letter"] for v in conf["vowels"]) != list("AEIOU"):
        problems.append("vowels are not A, E, I, O, U once each")
    ids = sorted(a["id"] for a in conf["ai_levels"])
    if ids != list(range(1, len(ids) + 1)) or len(ids) < 2:
        problems.append("AI levels are not numbered 1..N")
    if served["vid"] < 5:
        problems.append("the server's lists have a version below 5")
    for p in problems:
        sys.stderr.write("wheel levels: " + p + "\n")
    print("wheel levels: %d phrases in %d topics" % (total, len(topics)))
    return 1 if problems else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="validate the committed files")
    args = parser.parse_args()
    if not args.check:
        generate()
    sys.exit(check())


if __name__ == "__main__":
    main()
