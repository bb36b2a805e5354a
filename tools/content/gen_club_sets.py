#!/usr/bin/env python3
"""Word sets of the club's quick games: Misc/mole_levels, Misc/nail_levels, Misc/tooth_levels.

A set is a few words of one category a player knows (fruit, animals, colours, tools...) plus words
of a far-away category. The categories are written out here by hand, WordNet-style groups of
everyday nouns, and every word is checked against the game's word lists (Word/L_n), the answer
ranks of gen_words.py (common words only) and the never-an-answer and sensitive lists, so a player
meets the same kind of words as in the main levels. Seeded and deterministic; run with --check to
validate the committed files only (the tests do the same).

- mole: `answers` are four words of one category, `wrong` one word of another: the mole to hit is
  the odd one.
- nail: `answers` is the one word to hammer, `wrong` three words of one other category, so the
  answer is the nail that does not belong with the rest; `easy_levels` use the most distant
  categories.
- tooth: as mole (three of a kind, one odd word).
"""

import json
import os
import random
import sys

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(TOOLS_DIR))
ASSETS = os.path.join(ROOT, "assets")
SEED = 9108
SETS_PER_POOL = 320
EASY_NAIL_SETS = 40
MAX_RANK = 12000  # spoken-English rank floor; "common" words of the base lists pass too

# Categories with the family they belong to; a wrong word always comes from another family.
CATEGORIES = {
    "fruit": ("food", "apple pear plum peach grape lemon lime mango melon cherry banana orange "
                      "berry kiwi"),
    "vegetable": ("food", "carrot potato onion bean pea corn cabbage lettuce pepper tomato "
                          "garlic celery pumpkin radish"),
    "drink": ("food", "water milk tea coffee juice soda wine beer cocoa"),
    "sweet": ("food", "cake candy cookie pie honey sugar jam toffee muffin"),
    "animal": ("animal", "dog cat horse cow pig sheep goat lion tiger bear wolf fox rabbit "
                         "mouse deer monkey zebra camel"),
    "bird": ("animal", "eagle owl duck goose swan crow robin parrot pigeon hawk chicken turkey"),
    "fish": ("animal", "shark salmon trout tuna cod whale dolphin seal crab"),
    "insect": ("animal", "ant bee wasp fly moth beetle spider flea butterfly"),
    "colour": ("colour", "red blue green yellow black white pink purple brown gray orange"),
    "tool": ("object", "hammer saw drill wrench axe shovel rake nail screw ladder chisel"),
    "furniture": ("object", "chair table bed sofa desk shelf stool bench couch dresser"),
    "kitchen": ("object", "pot pan knife fork spoon plate bowl cup kettle oven"),
    "clothing": ("object", "shirt coat hat sock shoe dress skirt jacket scarf glove boot belt"),
    "vehicle": ("object", "car bus truck train bike boat ship plane taxi van tractor"),
    "instrument": ("object", "piano guitar drum violin flute trumpet harp organ"),
    "body": ("body", "arm leg hand foot head nose ear eye mouth knee elbow finger toe neck "
                     "shoulder chin"),
    "weather": ("nature", "rain snow wind storm fog hail cloud frost thunder sunshine"),
    "landscape": ("nature", "hill river lake mountain forest valley beach island desert ocean "
                            "field"),
    "tree": ("nature", "oak pine maple elm birch willow palm cedar"),
    "flower": ("nature", "rose daisy lily tulip orchid poppy violet"),
    "sport": ("activity", "tennis golf soccer hockey boxing rugby cricket baseball skiing "
                          "football"),
    "job": ("people", "doctor nurse teacher farmer pilot baker chef judge lawyer soldier "
                      "dentist"),
    "family": ("people", "mother father sister brother aunt uncle cousin niece nephew"),
    "building": ("place", "house school church castle hospital museum library hotel barn "
                          "tower"),
    "room": ("place", "kitchen bedroom bathroom garage attic cellar hall office"),
    "shape": ("abstract", "circle square triangle oval cube sphere star heart"),
    "number": ("abstract", "one two three four five six seven eight nine ten"),
    "time": ("abstract", "second minute hour day week month year"),
    "metal": ("matter", "gold silver iron copper steel tin lead zinc"),
}


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def banned_words():
    banned = set()
    for name in ("never_answer.txt", "blocklist.txt", "sensitive_words.txt"):
        for line in read_lines(os.path.join(TOOLS_DIR, name)):
            banned.update(w.lower() for w in line.split())
    return banned


def accepted_words():
    words = set()
    folder = os.path.join(ASSETS, "Word")
    for name in os.listdir(folder):
        if name.startswith("L_"):
            words.update(w.lower() for w in read_lines(os.path.join(folder, name)))
    return words


def common_words():
    common = set()
    for line in read_lines(os.path.join(TOOLS_DIR, "answer_ranks.txt")):
        parts = line.split()
        if len(parts) >= 2 and (int(parts[1]) <= MAX_RANK or "common" in parts[2:]):
            common.add(parts[0])
    return common


def word_ok(word, accepted, common, banned):
    return word in accepted and word in common and word not in banned


def categories(accepted, common, banned):
    """Category -> (family, words) with only the words that pass; a word of two categories is
    kept in neither (an orange is a fruit and a colour)."""
    seen = {}
    for name, (_, words) in CATEGORIES.items():
        for w in words.split():
            seen.setdefault(w, set()).add(name)
    result = {}
    for name, (family, words) in CATEGORIES.items():
        kept = [w for w in words.split()
                if len(seen[w]) == 1 and word_ok(w, accepted, common, banned)]
        if len(kept) >= 5:
            result[name] = (family, kept)
    return result


def odd_one_sets(rng, cats, count, answers_per_set):
    names = sorted(cats)
    sets, keys = [], set()
    while len(sets) < count:
        cat = rng.choice(names)
        family, words = cats[cat]
        others = [n for n in names if cats[n][0] != family]
        odd_cat = rng.choice(others)
        answers = rng.sample(words, answers_per_set)
        wrong = [rng.choice(cats[odd_cat][1])]
        key = (tuple(sorted(answers)), wrong[0])
        if key in keys:
            continue
        keys.add(key)
        sets.append({"answers": answers, "wrong": wrong})
    return sets


def nail_sets(rng, cats, count, easy):
    names = sorted(cats)
    sets, keys = [], set()
    # Easy sets pair far families only (a word of food among animals, never a bird among fish).
    far = {"food": "object", "animal": "object", "object": "animal", "colour": "animal",
           "body": "food", "nature": "object", "people": "food", "place": "animal",
           "activity": "food", "abstract": "animal", "matter": "animal"}
    while len(sets) < count:
        group = rng.choice(names)
        family, words = cats[group]
        if easy:
            others = [n for n in names if cats[n][0] == far.get(family)]
        else:
            others = [n for n in names if cats[n][0] != family]
        odd = rng.choice(others)
        answer = rng.choice(cats[odd][1])
        wrong = rng.sample(words, 3)
        key = (answer, tuple(sorted(wrong)))
        if key in keys:
            continue
        keys.add(key)
        sets.append({"answers": [answer], "wrong": wrong})
    return sets


def generate():
    accepted, common, banned = accepted_words(), common_words(), banned_words()
    cats = categories(accepted, common, banned)
    rng = random.Random(SEED)
    mole = {"levels": odd_one_sets(rng, cats, SETS_PER_POOL, 4)}
    nail = {"easy_levels": nail_sets(rng, cats, EASY_NAIL_SETS, True),
            "levels": nail_sets(rng, cats, SETS_PER_POOL, False)}
    tooth = {"levels": odd_one_sets(rng, cats, SETS_PER_POOL, 3)}
    return {"mole_levels": mole, "nail_levels": nail, "tooth_levels": tooth}


def category_of(word):
    return {name for name, (_, words) in CATEGORIES.items() if word in words.split()}


def family_of(word):
    return {CATEGORIES[c][0] for c in category_of(word)}


def validate(name, data, accepted, common, banned):
    """Problems of one packaged pool, as text lines (empty when it is sound)."""
    problems = []
    arrays = ["easy_levels", "levels"] if name == "nail_levels" else ["levels"]
    for key in arrays:
        items = data.get(key)
        if not isinstance(items, list):
            problems.append(f"{name}: no {key} list")
            continue
        minimum = EASY_NAIL_SETS if key == "easy_levels" else 300
        if len(items) < minimum:
            problems.append(f"{name}.{key}: {len(items)} sets, fewer than {minimum}")
        for i, item in enumerate(items):
            answers, wrong = item.get("answers", []), item.get("wrong", [])
            where = f"{name}.{key}[{i}]"
            if not answers or not wrong:
                problems.append(f"{where}: empty answers or wrong words")
                continue
            if set(answers) & set(wrong):
                problems.append(f"{where}: a word in both lists")
            for w in answers + wrong:
                if not word_ok(w, accepted, common, banned):
                    problems.append(f"{where}: '{w}' is not a common accepted word")
            # The words that make the group share a category; the odd words share its family with
            # none of them.
            group = answers if name != "nail_levels" else wrong
            odd = wrong if name != "nail_levels" else answers
            shared = set.intersection(*(category_of(w) for w in group))
            if not shared:
                problems.append(f"{where}: {group} have no category in common")
            for w in odd:
                if family_of(w) & set.union(*(family_of(g) for g in group)):
                    problems.append(f"{where}: '{w}' is of the same family as {group}")
    return problems


def main():
    accepted, common, banned = accepted_words(), common_words(), banned_words()
    check_only = "--check" in sys.argv
    pools = {}
    if check_only:
        for name in ("mole_levels", "nail_levels", "tooth_levels"):
            with open(os.path.join(ASSETS, "Misc", name + ".json"), encoding="utf-8") as f:
                pools[name] = json.load(f)
    else:
        pools = generate()
        os.makedirs(os.path.join(ASSETS, "Misc"), exist_ok=True)
        for name, data in pools.items():
            with open(os.path.join(ASSETS, "Misc", name + ".json"), "w", encoding="utf-8") as f:
                json.dump(data, f, separators=(",", ":"))
                f.write("\n")
    problems = []
    for name, data in pools.items():
        problems += validate(name, data, accepted, common, banned)
    for p in problems[:50]:
        print(p, file=sys.stderr)
    if problems:
        sys.exit(1)
    print("club word sets: ok")


if __name__ == "__main__":
    main()
