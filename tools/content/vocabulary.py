"""The game's vocabularies, built from the word sources.

- answers: common words (SCOWL sizes 10, 20, 35) of 3..7 letters with a clean WordNet definition,
  each with its tier (1 = size 10, the most common; 2 = size 20; 3 = size 35);
- dictionary: every word the board accepts (wamerican plus the answers), 2..15 letters;
- extra_only: words of the larger SCOWL sizes (55..70) not in the dictionary, accepted only as
  extra words.
Every list drops abbreviations, contractions, words with capitals or apostrophes (proper nouns,
possessives) and blocked words.
"""

import re

import content_common as cc

MIN_ANSWER, MAX_ANSWER = 3, 7
MIN_LIST, MAX_LIST = 2, 15

ROMAN_RE = re.compile(r"^m{0,4}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})$")
LETTER_PLURAL_RE = re.compile(r"^[b-hj-tv-z]s$")     # "cs", "ms": plurals of letters


def _list_word_ok(word, common):
    """Whether a word may stand in the board's dictionary lists."""
    if len(word) == 2:
        return word in common and not LETTER_PLURAL_RE.match(word)
    if ROMAN_RE.match(word):
        return word in common
    return True


class Vocabulary:
    def __init__(self):
        cc.check_sources()
        self.blocklist = cc.Blocklist()
        self.wordnet = cc.WordNet()
        abbreviations = cc.scowl_abbreviations()
        self._def_cache = {}
        self._known_bases = cc.scowl_words(cc.ANSWER_SIZES)

        def clean(words):
            return set(w for w in words
                       if w not in abbreviations and not self.blocklist.blocked(w, self.wordnet))

        self.tier = {}
        for tier, size in enumerate(cc.ANSWER_SIZES, start=1):
            for w in sorted(clean(cc.scowl_words([size]))):
                if MIN_ANSWER <= len(w) <= MAX_ANSWER and w not in self.tier and self.definition(w):
                    self.tier[w] = tier
        self.answers = sorted(self.tier)

        common = clean(cc.scowl_words(cc.ANSWER_SIZES))
        dictionary = clean(cc.wamerican_words()) | common | set(self.answers)
        self.dictionary = sorted(w for w in dictionary
                                 if MIN_LIST <= len(w) <= MAX_LIST and _list_word_ok(w, common))
        dict_set = set(self.dictionary)
        extra = clean(cc.scowl_words(cc.EXTRA_SIZES))
        self.extra_only = sorted(w for w in extra
                                 if MIN_LIST <= len(w) <= MAX_LIST and w not in dict_set
                                 and len(w) > 2 and not ROMAN_RE.match(w))

    def definition(self, word):
        if word not in self._def_cache:
            self._def_cache[word] = cc.definition_of(word, self.wordnet, self.blocklist,
                                                     self._known_bases)
        return self._def_cache[word]
