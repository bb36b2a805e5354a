#!/usr/bin/env python3
"""Pictures and levels of the club's picture games: Misc/pic2word_levels, Misc/vantor_levels,
Misc/find_levels, the word pictures under WordPictures/ and the find-words scenes under FindPictures/.

Every picture is an emoji of the open @twemoji/svg set (graphics CC-BY 4.0, see
assets/LICENSES/twemoji.txt) rendered with rsvg-convert; install both with install_emoji.sh. A
word picture is named by the word it shows, and each word has one picture. Scenes put five word
pictures on one panel; a find-words level asks about words its scene shows and words it plainly
does not (taken from other families). Seeded and deterministic; --check validates the committed
files only (the tests run it), --levels-only writes the levels without rendering.
"""

import json
import os
import random
import re
import subprocess
import sys

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(TOOLS_DIR))
ASSETS = os.path.join(ROOT, "assets")
SEED = 9113
PIECE_SIZE = 200
SCENE_W, SCENE_H = 720, 480
PIC2WORD_LEVELS = 240
VANTOR_ROUNDS_PER_THEME = 5
FIND_SCENES = 60
FIND_LEVELS_PER_SCENE = 3

# word, emoji code point(s) (the svg's file name), family. A family groups words a player could
# take for one another's kind; distractors and wrong words always come from other families.
WORDS = [
    ("apple", "1f34e", "fruit"),
    ("banana", "1f34c", "fruit"),
    ("grapes", "1f347", "fruit"),
    ("lemon", "1f34b", "fruit"),
    ("pear", "1f350", "fruit"),
    ("peach", "1f351", "fruit"),
    ("cherry", "1f352", "fruit"),
    ("strawberry", "1f353", "fruit"),
    ("watermelon", "1f349", "fruit"),
    ("pineapple", "1f34d", "fruit"),
    ("kiwi", "1f95d", "fruit"),
    ("coconut", "1f965", "fruit"),
    ("tomato", "1f345", "vegetable"),
    ("carrot", "1f955", "vegetable"),
    ("corn", "1f33d", "vegetable"),
    ("potato", "1f954", "vegetable"),
    ("broccoli", "1f966", "vegetable"),
    ("onion", "1f9c5", "vegetable"),
    ("garlic", "1f9c4", "vegetable"),
    ("pepper", "1fad1", "vegetable"),
    ("cucumber", "1f952", "vegetable"),
    ("avocado", "1f951", "vegetable"),
    ("eggplant", "1f346", "vegetable"),
    ("mushroom", "1f344", "vegetable"),
    ("bread", "1f35e", "food"),
    ("cheese", "1f9c0", "food"),
    ("egg", "1f95a", "food"),
    ("pizza", "1f355", "food"),
    ("burger", "1f354", "food"),
    ("fries", "1f35f", "food"),
    ("hotdog", "1f32d", "food"),
    ("taco", "1f32e", "food"),
    ("pancakes", "1f95e", "food"),
    ("bacon", "1f953", "food"),
    ("sandwich", "1f96a", "food"),
    ("croissant", "1f950", "food"),
    ("pretzel", "1f968", "food"),
    ("rice", "1f35a", "food"),
    ("butter", "1f9c8", "food"),
    ("salt", "1f9c2", "food"),
    ("cake", "1f382", "sweet"),
    ("cookie", "1f36a", "sweet"),
    ("donut", "1f369", "sweet"),
    ("candy", "1f36c", "sweet"),
    ("lollipop", "1f36d", "sweet"),
    ("popcorn", "1f37f", "sweet"),
    ("honey", "1f36f", "sweet"),
    ("chocolate", "1f36b", "sweet"),
    ("pie", "1f967", "sweet"),
    ("milk", "1f95b", "drink"),
    ("coffee", "2615", "drink"),
    ("teapot", "1fad6", "kitchen"),
    ("dog", "1f415", "pet"),
    ("cat", "1f408", "pet"),
    ("rabbit", "1f407", "pet"),
    ("mouse", "1f401", "pet"),
    ("cow", "1f404", "farm"),
    ("pig", "1f416", "farm"),
    ("horse", "1f40e", "farm"),
    ("sheep", "1f411", "farm"),
    ("goat", "1f410", "farm"),
    ("chicken", "1f414", "farm"),
    ("duck", "1f986", "farm"),
    ("elephant", "1f418", "wild"),
    ("tiger", "1f405", "wild"),
    ("monkey", "1f412", "wild"),
    ("giraffe", "1f992", "wild"),
    ("zebra", "1f993", "wild"),
    ("camel", "1f42a", "wild"),
    ("snake", "1f40d", "wild"),
    ("kangaroo", "1f998", "wild"),
    ("deer", "1f98c", "wild"),
    ("hedgehog", "1f994", "wild"),
    ("bat", "1f987", "wild"),
    ("turtle", "1f422", "wild"),
    ("lion", "1f981", "wild"),
    ("fish", "1f41f", "sea"),
    ("whale", "1f40b", "sea"),
    ("dolphin", "1f42c", "sea"),
    ("shark", "1f988", "sea"),
    ("octopus", "1f419", "sea"),
    ("crab", "1f980", "sea"),
    ("bee", "1f41d", "bug"),
    ("butterfly", "1f98b", "bug"),
    ("snail", "1f40c", "bug"),
    ("spider", "1f577", "bug"),
    ("ant", "1f41c", "bug"),
    ("ladybug", "1f41e", "bug"),
    ("owl", "1f989", "bird"),
    ("penguin", "1f427", "bird"),
    ("eagle", "1f985", "bird"),
    ("parrot", "1f99c", "bird"),
    ("car", "1f697", "vehicle"),
    ("bus", "1f68c", "vehicle"),
    ("bicycle", "1f6b2", "vehicle"),
    ("train", "1f686", "vehicle"),
    ("airplane", "2708", "vehicle"),
    ("rocket", "1f680", "vehicle"),
    ("ship", "1f6a2", "vehicle"),
    ("truck", "1f69a", "vehicle"),
    ("tractor", "1f69c", "vehicle"),
    ("helicopter", "1f681", "vehicle"),
    ("taxi", "1f695", "vehicle"),
    ("ambulance", "1f691", "vehicle"),
    ("motorcycle", "1f3cd", "vehicle"),
    ("house", "1f3e0", "building"),
    ("tent", "26fa", "building"),
    ("castle", "1f3f0", "building"),
    ("book", "1f4d5", "school"),
    ("pencil", "270f", "school"),
    ("scissors", "2702", "school"),
    ("ruler", "1f4cf", "school"),
    ("backpack", "1f392", "school"),
    ("paperclip", "1f4ce", "school"),
    ("crayon", "1f58d", "school"),
    ("key", "1f511", "thing"),
    ("lock", "1f512", "thing"),
    ("clock", "23f0", "thing"),
    ("bell", "1f514", "thing"),
    ("umbrella", "2602", "thing"),
    ("candle", "1f56f", "thing"),
    ("anchor", "2693", "thing"),
    ("crown", "1f451", "thing"),
    ("ring", "1f48d", "thing"),
    ("magnet", "1f9f2", "thing"),
    ("telescope", "1f52d", "thing"),
    ("compass", "1f9ed", "thing"),
    ("map", "1f5fa", "thing"),
    ("envelope", "2709", "thing"),
    ("phone", "1f4f1", "tech"),
    ("laptop", "1f4bb", "tech"),
    ("camera", "1f4f7", "tech"),
    ("television", "1f4fa", "tech"),
    ("battery", "1f50b", "tech"),
    ("lightbulb", "1f4a1", "tech"),
    ("glasses", "1f453", "clothing"),
    ("hat", "1f3a9", "clothing"),
    ("cap", "1f9e2", "clothing"),
    ("shoe", "1f45f", "clothing"),
    ("boot", "1f462", "clothing"),
    ("socks", "1f9e6", "clothing"),
    ("shirt", "1f455", "clothing"),
    ("dress", "1f457", "clothing"),
    ("gloves", "1f9e4", "clothing"),
    ("scarf", "1f9e3", "clothing"),
    ("jeans", "1f456", "clothing"),
    ("gift", "1f381", "party"),
    ("balloon", "1f388", "party"),
    ("kite", "1fa81", "party"),
    ("guitar", "1f3b8", "music"),
    ("drum", "1f941", "music"),
    ("violin", "1f3bb", "music"),
    ("trumpet", "1f3ba", "music"),
    ("microphone", "1f3a4", "music"),
    ("hammer", "1f528", "tool"),
    ("wrench", "1f527", "tool"),
    ("saw", "1fa9a", "tool"),
    ("axe", "1fa93", "tool"),
    ("ladder", "1fa9c", "tool"),
    ("broom", "1f9f9", "home"),
    ("soap", "1f9fc", "bath"),
    ("toothbrush", "1faa5", "bath"),
    ("sponge", "1f9fd", "bath"),
    ("toilet", "1f6bd", "bath"),
    ("bathtub", "1f6c1", "bath"),
    ("chair", "1fa91", "home"),
    ("bed", "1f6cf", "home"),
    ("door", "1f6aa", "home"),
    ("window", "1fa9f", "home"),
    ("bucket", "1faa3", "home"),
    ("basket", "1f9fa", "home"),
    ("knife", "1f52a", "kitchen"),
    ("spoon", "1f944", "kitchen"),
    ("sun", "2600", "sky"),
    ("moon", "1f319", "sky"),
    ("star", "2b50", "sky"),
    ("cloud", "2601", "sky"),
    ("rainbow", "1f308", "sky"),
    ("snowflake", "2744", "weather"),
    ("snowman", "26c4", "weather"),
    ("fire", "1f525", "weather"),
    ("tree", "1f333", "plant"),
    ("cactus", "1f335", "plant"),
    ("rose", "1f339", "plant"),
    ("tulip", "1f337", "plant"),
    ("sunflower", "1f33b", "plant"),
    ("leaf", "1f341", "plant"),
    ("mountain", "26f0", "place"),
    ("volcano", "1f30b", "place"),
    ("island", "1f3dd", "place"),
    ("eye", "1f441", "body"),
    ("ear", "1f442", "body"),
    ("nose", "1f443", "body"),
    ("hand", "270b", "body"),
    ("foot", "1f9b6", "body"),
    ("tooth", "1f9b7", "body"),
    ("brain", "1f9e0", "body"),
    ("bone", "1f9b4", "body"),
    ("basketball", "1f3c0", "sport"),
    ("tennis", "1f3be", "sport"),
    ("ball", "26bd", "sport"),
    ("trophy", "1f3c6", "sport"),
    ("medal", "1f3c5", "sport"),
    ("dice", "1f3b2", "game"),
    ("puzzle", "1f9e9", "game"),
    ("robot", "1f916", "game"),
    ("ghost", "1f47b", "game"),
    ("pumpkin", "1f383", "game"),
]
WORD_CODE = {w: c for w, c, _ in WORDS}
FAMILY = {w: f for w, _, f in WORDS}

# Picture-to-word pairs that show a kind with two of its pictures.
KIND_PAIRS = [
    ("fruit", ["apple", "banana"]),
    ("fruit", ["pear", "cherry"]),
    ("insects", ["bee", "ladybug"]),
    ("music", ["guitar", "drum"]),
    ("weather", ["sun", "cloud"]),
    ("tools", ["hammer", "wrench"]),
    ("sweets", ["candy", "lollipop"]),
    ("clothes", ["shirt", "jeans"]),
]

# Association themes: the word, the pictures that belong, and the families whose words may stand
# beside them as pieces that plainly do not.
THEMES = [
    ("farm", "cow pig sheep horse goat chicken duck tractor", "music school tech bath sky sport"),
    ("sea", "fish whale dolphin shark octopus crab ship anchor", "farm school tech clothing tool"),
    ("breakfast", "egg bacon pancakes coffee croissant milk bread butter",
     "vehicle tool wild school music"),
    ("fruit", "apple banana grapes pear cherry strawberry peach lemon watermelon pineapple",
     "vehicle tool school tech clothing"),
    ("vegetables", "carrot broccoli corn potato tomato onion garlic cucumber eggplant pepper",
     "vehicle tool school music sky"),
    ("zoo", "elephant tiger monkey giraffe zebra kangaroo camel lion", "kitchen school tech bath"),
    ("music", "guitar drum violin trumpet microphone", "fruit vegetable farm bath tool"),
    ("school", "book pencil ruler backpack scissors paperclip crayon", "farm sea fruit sweet"),
    ("winter", "snowman snowflake scarf gloves boot", "fruit sea bug sweet"),
    ("sky", "sun moon star cloud rainbow airplane rocket helicopter", "kitchen bath food school"),
    ("garden", "bee butterfly ladybug snail tulip rose sunflower tree", "tech vehicle kitchen"),
    ("bathroom", "soap toothbrush sponge toilet bathtub", "farm wild fruit vehicle sport"),
    ("party", "balloon gift cake candle", "tool bath vehicle sea"),
    ("tools", "hammer wrench saw axe ladder", "fruit sweet sea bird"),
    ("clothes", "shirt dress jeans socks shoe hat gloves scarf", "fruit farm sea tool"),
    ("road", "car bus taxi truck bicycle motorcycle ambulance", "fruit sea bath sweet"),
    ("sweets", "cake cookie donut candy lollipop chocolate pie", "tool vehicle school tech"),
    ("lunch", "pizza burger fries hotdog taco sandwich", "tool vehicle school music"),
    ("sport", "ball basketball tennis trophy medal", "fruit kitchen bath farm"),
    ("camping", "tent fire compass map backpack", "bath kitchen sweet tech"),
    ("face", "eye ear nose tooth", "vehicle fruit tool sea"),
]

# Places inside the 720 x 560 target area (its word takes the top 100) for up to five right
# pieces, with a turn and a size each.
ANSWER_SPOTS = [(-210, 70, 8, 0.85), (20, 90, -6, 0.8), (230, 50, 10, 0.8),
                (-110, -160, -10, 0.85), (150, -170, 5, 0.85)]
# Where the pieces wait on the board (board units; the target area is above them).
PIECE_SPOTS = [(-340, -240), (0, -240), (340, -240), (-340, -480), (0, -480), (340, -480)]

# Five spots on a scene (scene pixels from its top-left) and the size of each picture.
SCENE_SPOTS = [(150, 140), (360, 120), (570, 150), (240, 340), (480, 350)]
SCENE_ITEM = 150
SCENE_COLORS = ["#FFF4E0", "#E6F4FF", "#EAF8E6", "#FDEBF3", "#F1ECFF"]


def piece_path(word):
    return os.path.join(ASSETS, "WordPictures", word + ".png")


def scene_path(name):
    return os.path.join(ASSETS, "FindPictures", name + ".png")


def pic2word_levels(rng):
    singles = [w for w, _, _ in WORDS]
    levels = []
    while len(levels) < PIC2WORD_LEVELS:
        n = 2 if rng.random() < 0.25 else 3
        items, used_families = [], set()
        if rng.random() < 0.2:
            word, pics = rng.choice(KIND_PAIRS)
            items.append({"images": list(pics), "word": word})
            used_families.update(FAMILY[p] for p in pics)
        while len(items) < n:
            w = rng.choice(singles)
            if FAMILY[w] in used_families:
                continue
            used_families.add(FAMILY[w])
            items.append({"images": [w], "word": w})
        rng.shuffle(items)
        levels.append({"items": items})
    return {"levels": levels}


def vantor_levels(rng):
    levels = []
    # The first level is the guide's: three right pieces, three plain distractors.
    for round_no in range(VANTOR_ROUNDS_PER_THEME):
        for word, members, foreign in THEMES:
            members = members.split()
            foreign = set(foreign.split())
            k = 3 if round_no == 0 else rng.choice([3, 4, 4, 5])
            k = min(k, len(members), 5)
            right = rng.sample(members, k)
            pool = [w for w, _, f in WORDS if f in foreign and w not in members]
            wrong = rng.sample(pool, 6 - k if k < 5 else 1)
            spots = ANSWER_SPOTS[:]
            rng.shuffle(spots)
            answers = []
            for w, (x, y, r, s) in zip(right, spots):
                answers.append({"image": w, "x": x, "y": y, "rotation": r, "scale": s, "unDrag": 0})
            cards = right + wrong
            rng.shuffle(cards)
            pieces = []
            for w, (x, y) in zip(cards, PIECE_SPOTS):
                turn = rng.choice([-14, -8, 0, 8, 14])
                pieces.append({"image": w, "x": x, "y": y, "rotation": turn, "scale": 0.8,
                               "unDrag": 0})
            levels.append({"word": word, "answers": answers, "pieces": pieces})
    return {"levels": levels}


def find_scenes(rng):
    scenes = []
    words = [w for w, _, _ in WORDS]
    for i in range(FIND_SCENES):
        shown, families = [], set()
        while len(shown) < len(SCENE_SPOTS):
            w = rng.choice(words)
            if FAMILY[w] in families:
                continue
            families.add(FAMILY[w])
            shown.append(w)
        scenes.append({"name": "scene_%02d" % (i + 1), "words": shown, "families": families,
                       "color": SCENE_COLORS[i % len(SCENE_COLORS)]})
    return scenes


def find_levels(rng, scenes):
    words = [w for w, _, _ in WORDS]
    levels = []
    next_id = 1
    for scene in scenes:
        absent = [w for w in words if FAMILY[w] not in scene["families"]]
        for k in range(FIND_LEVELS_PER_SCENE):
            kind = 1 if k == 1 else 2
            right = rng.sample(scene["words"], 2 if kind == 2 else 2)
            wrong = rng.sample(absent, 2)
            answer_images = []
            for w in right:
                x, y = SCENE_SPOTS[scene["words"].index(w)]
                answer_images.append({"name": w, "image": w, "x": x - SCENE_W // 2,
                                      "y": SCENE_H // 2 - y})
            level = {"id": next_id, "image": scene["name"], "type": kind,
                     "answers": {"all": right + wrong if kind == 1 else [], "right": right,
                                 "wrong": wrong, "answerImages": answer_images}}
            levels.append(level)
            next_id += 1
    return {"levels": levels}


def svg_inner(code, svg_dir):
    text = open(os.path.join(svg_dir, code + ".svg"), encoding="utf-8").read()
    start = text.index(">", text.index("<svg")) + 1
    return text[start:text.rindex("</svg>")]


def render(svg_text, out, width, height):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", out],
                   input=svg_text.encode("utf-8"), check=True)


def render_all(svg_dir, used_words, scenes):
    for w in sorted(used_words):
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36">%s</svg>'
               % svg_inner(WORD_CODE[w], svg_dir))
        render(svg, piece_path(w), PIECE_SIZE, PIECE_SIZE)
    for scene in scenes:
        parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (SCENE_W,
                                                                                  SCENE_H),
                 '<rect x="4" y="4" width="%d" height="%d" rx="36" fill="%s" stroke="#D9CFC0" '
                 'stroke-width="6"/>' % (SCENE_W - 8, SCENE_H - 8, scene["color"])]
        for w, (x, y) in zip(scene["words"], SCENE_SPOTS):
            h = SCENE_ITEM // 2
            parts.append('<ellipse cx="%d" cy="%d" rx="%d" ry="12" fill="#000" opacity="0.08"/>'
                         % (x, y + h - 4, h - 16))
            parts.append('<svg x="%d" y="%d" width="%d" height="%d" viewBox="0 0 36 36">%s</svg>'
                         % (x - h, y - h, SCENE_ITEM, SCENE_ITEM,
                            svg_inner(WORD_CODE[w], svg_dir)))
        parts.append("</svg>")
        render("".join(parts), scene_path(scene["name"]), SCENE_W, SCENE_H)


def write_json(name, data):
    with open(os.path.join(ASSETS, "Misc", name + ".json"), "w", encoding="utf-8") as f:
        json.dump(data, f, separators=(",", ":"))
        f.write("\n")


def load(name):
    with open(os.path.join(ASSETS, "Misc", name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def check():
    """Every level parses, names pictures that exist, and is playable as its game needs."""
    errors = []
    pic = load("pic2word_levels")["levels"]
    if len(pic) < 200:
        errors.append("pic2word: %d levels, at least 200 wanted" % len(pic))
    for i, level in enumerate(pic):
        items = level.get("items", [])
        if not 1 <= len(items) <= 3:
            errors.append("pic2word %d: %d pairs" % (i, len(items)))
        words = [it["word"] for it in items]
        if len(set(words)) != len(words):
            errors.append("pic2word %d: a word twice" % i)
        for it in items:
            if not it["images"]:
                errors.append("pic2word %d: %s has no picture" % (i, it["word"]))
            for name in it["images"]:
                if not os.path.isfile(piece_path(name)):
                    errors.append("pic2word %d: no picture %s" % (i, name))
    van = load("vantor_levels")["levels"]
    if len(van) < 100:
        errors.append("vantor: %d levels, at least 100 wanted" % len(van))
    for i, level in enumerate(van):
        if not level.get("word") or not level.get("answers"):
            errors.append("vantor %d: no word or no answers" % i)
        names = [p["image"] for p in level["pieces"]]
        for a in level["answers"]:
            if names.count(a["image"]) < 1:
                errors.append("vantor %d: answer %s has no piece" % (i, a["image"]))
            if not (-360 <= a["x"] <= 360 and -260 <= a["y"] <= 260):
                errors.append("vantor %d: %s placed outside the target" % (i, a["image"]))
        for name in names:
            if not os.path.isfile(piece_path(name)):
                errors.append("vantor %d: no picture %s" % (i, name))
    find = load("find_levels")["levels"]
    if len(find) < 150:
        errors.append("find: %d levels, at least 150 wanted" % len(find))
    if not any(level["id"] == 15 for level in find):
        errors.append("find: no level 15")
    for level in find:
        a = level["answers"]
        if not os.path.isfile(scene_path(level["image"])):
            errors.append("find %d: no picture %s" % (level["id"], level["image"]))
        if set(a["right"]) & set(a["wrong"]):
            errors.append("find %d: a word both right and wrong" % level["id"])
        if level["type"] == 1 and not a["all"]:
            errors.append("find %d: a question without words" % level["id"])
        if level["type"] != 1 and (len(a["right"]) < 2 or len(a["wrong"]) < 2):
            errors.append("find %d: fewer than two right and two wrong words" % level["id"])
        for img in a["answerImages"]:
            if not os.path.isfile(piece_path(img["image"])):
                errors.append("find %d: no picture %s" % (level["id"], img["image"]))
    pictures = sorted(f[:-4] for f in os.listdir(os.path.join(ASSETS, "WordPictures")))
    if len(set(WORD_CODE[w] for w in pictures if w in WORD_CODE)) != len(pictures):
        errors.append("WordPictures: a picture that is no word's, or two words of one picture")
    for e in errors:
        print(e, file=sys.stderr)
    return not errors


def main():
    if "--check" in sys.argv:
        ok = check()
        print("picture levels: " + ("ok" if ok else "FAILED"))
        return 0 if ok else 1
    rng = random.Random(SEED)
    pic = pic2word_levels(rng)
    van = vantor_levels(rng)
    scenes = find_scenes(rng)
    find = find_levels(rng, scenes)
    used = set()
    for level in pic["levels"]:
        for it in level["items"]:
            used.update(it["images"])
    for level in van["levels"]:
        used.update(p["image"] for p in level["pieces"])
    for level in find["levels"]:
        used.update(i["image"] for i in level["answers"]["answerImages"])
    if "--levels-only" not in sys.argv:
        svg_dir = subprocess.run([os.path.join(TOOLS_DIR, "install_emoji.sh")], check=True,
                                 capture_output=True, text=True).stdout.strip()
        for folder in ("WordPictures", "FindPictures"):
            d = os.path.join(ASSETS, folder)
            if os.path.isdir(d):
                for f in os.listdir(d):
                    if f.endswith(".png"):
                        os.remove(os.path.join(d, f))
        render_all(svg_dir, used, scenes)
    write_json("pic2word_levels", pic)
    write_json("vantor_levels", van)
    write_json("find_levels", find)
    print("pictures: %d words, %d scenes" % (len(used), len(scenes)))
    return 0 if check() else 1


if __name__ == "__main__":
    sys.exit(main())
