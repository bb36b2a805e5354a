#!/usr/bin/env python3
"""Writes the word explanations and definitions from WordNet glosses:
- "Levels/explaininfo": a JSON array of {"word", "exp"} for every answer of the first 100 levels
  of both level sets, in order of first appearance;
- the "dicts" asset bundle (assets/AssetBundles/dicts/dicts): a JSON object from lower-case word to
  its definition, for every word of the answer vocabulary (so every answer has one) and the
  other common words a player may find as extra words.
Reads the levels that gen_levels.py wrote, so it runs after it."""

import json
import os
import sys
import time

import content_common as cc
import vocabulary

EXPLAIN_LEVELS = 100


def level_answers(index_path, limit=None):
    index = json.loads(cc.decode_recontent(cc.read_text(index_path)))
    if limit is not None:
        index = index[:limit]
    packs = {}
    for level_id, pack in index:
        if pack not in packs:
            packs[pack] = json.loads(cc.decode_recontent(cc.read_text("Travel/%d" % pack)))
        yield packs[pack][str(level_id)]["answers"]


def main():
    started = time.monotonic()
    vocab = vocabulary.Vocabulary()

    explain = []
    seen = set()
    for path in ("Travel/index", "Travel/index2"):
        for answers in level_answers(path, EXPLAIN_LEVELS):
            for word in answers:
                if word not in seen:
                    seen.add(word)
                    text = vocab.definition(word.lower())
                    if not text:
                        cc.fail("answer %s has no definition" % word)
                    explain.append({"word": word, "exp": text})
    cc.write_text("Levels/explaininfo", cc.dumps_compact(explain))

    answers = set()
    for path in ("Travel/index", "Travel/index2"):
        for words in level_answers(path):
            answers.update(w.lower() for w in words)
    left_out = cc.read_word_set(os.path.join(cc.TOOLS_DIR, "no_definition.txt"))
    defs = {}
    for word in sorted(answers | set(vocab.answers) | set(vocab.defined)):
        if word in left_out:
            if word in answers:
                cc.fail("answer %s is listed in no_definition.txt" % word)
            continue
        text = vocab.definition(word)
        if text:
            defs[word] = text
        elif word in answers:
            cc.fail("answer %s has no definition" % word)
    bundle = os.path.join(cc.ASSETS_DIR, "AssetBundles", "dicts")
    os.makedirs(bundle, exist_ok=True)
    cc.write_text("AssetBundles/dicts/dicts", cc.dumps_compact(defs))
    print("gen_definitions: %d explanations, %d definitions in %.2f s"
          % (len(explain), len(defs), time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
