#!/usr/bin/env python3
"""Writes the board's word lists: "Word/L_2" .. "Word/L_15" (every accepted word, by length) and
"Word/extra" (rarer words accepted only as extra words). Upper case A-Z, one word per line."""

import os
import sys
import time

import content_common as cc
import vocabulary


def write_list(rel, words):
    cc.write_text(rel, "".join(w.upper() + "\n" for w in words))


def main():
    started = time.monotonic()
    vocab = vocabulary.Vocabulary()
    word_dir = os.path.join(cc.ASSETS_DIR, "Word")
    os.makedirs(word_dir, exist_ok=True)
    for name in os.listdir(word_dir):
        os.remove(os.path.join(word_dir, name))
    by_len = {}
    for w in vocab.dictionary:
        by_len.setdefault(len(w), []).append(w)
    for length in range(vocabulary.MIN_LIST, vocabulary.MAX_LIST + 1):
        write_list("Word/L_%d" % length, sorted(by_len.get(length, [])))
    write_list("Word/extra", vocab.extra_only)
    print("gen_words: %d dictionary words, %d extra-only words in %.2f s"
          % (len(vocab.dictionary), len(vocab.extra_only), time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
