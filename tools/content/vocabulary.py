"""The game's vocabularies, built from the word sources.

- answers: words of 3..7 letters from the SCOWL lists that players use (spoken-English frequency
  rank within MAX_ANSWER_RANK) with a clean definition; each has its rank, and the level
  generator takes from them by a rank floor per level band;
- dictionary: every word the board accepts (wamerican plus the answers), 2..15 letters;
- extra_only: words of the larger SCOWL sizes (55..70) not in the dictionary, accepted only as
  extra words.
Every list drops abbreviations, contractions, words with capitals or apostrophes (proper nouns,
possessives), blocked words and the words that are never an answer. Bonus-only words (British,
archaic, crossword filler, odd inflections) stay in the lists but are never asked for.
"""

import os
import re

import content_common as cc

MIN_ANSWER, MAX_ANSWER = 3, 7
MIN_LIST, MAX_LIST = 2, 15
ANSWER_SOURCE_SIZES = [10, 20, 35, 40, 50]
MAX_ANSWER_RANK = 20000
MAX_EXTRA_DEFINED = 9         # a wheel and its supply letters hold at most this many
# A form of another word (plural, past tense) is asked for only when players use it this often;
# comparatives and superlatives only when tighter still.
MAX_INFLECTION_RANK = 10000
MAX_COMPARATIVE_RANK = 5000

ROMAN_RE = re.compile(r"^m{0,4}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})$")
LETTER_PLURAL_RE = re.compile(r"^[b-hj-tv-z]s$")     # "cs", "ms": plurals of letters


def _list_word_ok(word, common):
    """Whether a word may stand in the board's dictionary lists."""
    if len(word) == 2:
        return word in common and not LETTER_PLURAL_RE.match(word)
    if ROMAN_RE.match(word):
        return word in common
    return True


def read_overrides(path=os.path.join(cc.TOOLS_DIR, "definition_overrides.txt")):
    """Hand-written definitions: "WORD  text" lines, "#" comments."""
    out = {}
    for line in cc._read_lines(path):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        word, text = line.split(None, 1)
        out[word.lower()] = text.strip()
    return out


class Vocabulary:
    def __init__(self):
        cc.check_sources()
        self.blocklist = cc.Blocklist()
        self.wordnet = cc.WordNet()
        self.ranks = cc.frequency_ranks()
        # Two lists: words never accepted (slurs, sexual slang, the sensitive list) and words
        # never asked for that the board still takes as extra words, with no definition shown.
        self.never_answer = cc.read_word_set(os.path.join(cc.TOOLS_DIR, "never_answer.txt"))
        self.sensitive = (cc.read_word_set(os.path.join(cc.TOOLS_DIR, "never_accepted.txt"))
                          | cc.offensive_words()) - self.never_answer
        self.bonus_only = cc.read_word_set(os.path.join(cc.TOOLS_DIR, "bonus_only.txt"))
        self.overrides = read_overrides()
        self._hand_defined = frozenset(self.overrides)
        abbreviations = cc.scowl_abbreviations()
        self._def_cache = {}
        self._known_bases = cc.scowl_words(cc.ANSWER_SIZES)

        def accepted(words):
            return set(w for w in words if w not in abbreviations and w not in self.sensitive
                       and (w in self.never_answer or not self.blocklist.blocked(w)))

        def clean(words):
            return set(w for w in accepted(words) if w not in self.never_answer)

        common = clean(cc.scowl_words(cc.ANSWER_SIZES))
        self.common = common
        self.rank = {}
        for w in sorted(clean(cc.scowl_words(ANSWER_SOURCE_SIZES))):
            if self.answer_ok(w) and self.definition(w):
                self.rank[w] = self.ranks[w]
        self.answers = sorted(self.rank)

        source = clean(cc.scowl_words(ANSWER_SOURCE_SIZES))
        dictionary = clean(cc.wamerican_words()) | source | set(self.answers)
        self.dictionary = sorted(w for w in dictionary
                                 if MIN_LIST <= len(w) <= MAX_LIST and _list_word_ok(w, common))
        dict_set = set(self.dictionary)
        # Words the definitions bundle explains when a player finds them as extra words.
        self.defined = sorted(w for w in common
                              if w in dict_set and MIN_ANSWER <= len(w) <= MAX_EXTRA_DEFINED)
        extra = clean(cc.scowl_words(cc.EXTRA_SIZES))
        # The never-an-answer words that are real words stand with the extra-only words: the
        # board takes them as extra words and never lets them fill an answer's row.
        real = cc.scowl_words(cc.SCOWL_SIZES_ALL) | cc.wamerican_words()
        kept = accepted(w for w in self.never_answer if w in real)
        self.extra_only = sorted(w for w in extra | kept
                                 if MIN_LIST <= len(w) <= MAX_LIST and w not in dict_set
                                 and len(w) > 2 and not ROMAN_RE.match(w))
        # Words a player knows and may swipe: what the levels must never refuse within a band's
        # rank floor. Only the hand lists of refused words are left out, not the fetched
        # offensive-word list, so an everyday word that list would refuse shows here unaccepted
        # until it is judged (never_answer.txt or never_accepted.txt).
        refused = (self.blocklist.words | cc.read_word_set(
            os.path.join(cc.TOOLS_DIR, "never_accepted.txt"))) - self.never_answer
        self.common_ranks = {}
        for w in sorted(cc.scowl_words(ANSWER_SOURCE_SIZES)):
            rank = self.ranks.get(w)
            if MIN_ANSWER <= len(w) <= MAX_ANSWER and rank is not None \
                    and rank <= MAX_ANSWER_RANK and w not in abbreviations and w not in refused:
                self.common_ranks[w] = rank
        self.unjudged = sorted(w for w in self.common_ranks
                               if w not in dict_set and w not in set(self.extra_only))

    def answer_ok(self, w):
        if not MIN_ANSWER <= len(w) <= MAX_ANSWER or w in self.bonus_only \
                or w in self.never_answer:
            return False
        rank = self.ranks.get(w)
        if rank is None or rank > MAX_ANSWER_RANK:
            return False
        if not self.wordnet.is_lemma(w):
            kinds = [cc.inflection_kind(w, pos, base) for pos, base, inflected, _
                     in self.wordnet.bases(w) if inflected]
            if any(k in ("more", "most") for k in kinds) and rank > MAX_COMPARATIVE_RANK:
                return False
            if rank > MAX_INFLECTION_RANK:
                return False
        return True

    def is_lemma(self, w):
        return self.wordnet.is_lemma(w)

    def hand_defined(self, w):
        """Whether the word reads a hand-written definition: its own, or its base word's after
        the lead ("Plural of X.")."""
        text = self.definition(w)
        if text and text == self.overrides.get(w):
            return True
        m = re.match(r"^(Plural of|Past tense of|Past participle of|Present tense of|"
                     r"Present participle of|More|Most) ([a-z]+)\. ", text)
        return bool(m) and text[m.end():] == self.overrides.get(m.group(2))

    def is_common(self, w):
        """A base form of the common SCOWL sizes: a word every player knows, however seldom it is
        spoken (era, veil, slot)."""
        return w in self.common and self.is_lemma(w)

    def definition(self, word):
        if word not in self._def_cache:
            text = self.overrides.get(word) or self._with_base_override(cc.definition_of(
                word, self.wordnet, self.blocklist, self._known_bases, self.ranks,
                self._hand_defined))
            self._def_cache[word] = self._unless_hollow(word, text)
        return self._def_cache[word]

    def _unless_hollow(self, word, text):
        """Dictionary text that names only a form of the word ("Someone who abuses") is dropped;
        the gate let it through for a hand-defined base whose text it did not take."""
        m = re.match(r"^(Plural of|Past tense of|Past participle of|Present tense of|"
                     r"Present participle of|More|Most) ([a-z]+)\. ", text)
        base, body = (m.group(2), text[m.end():]) if m else ("", text)
        if text == self.overrides.get(word) or (base and body == self.overrides.get(base)):
            return text
        return "" if cc.hollow_gloss({word, base} - {""}, body) else text

    def _with_base_override(self, text):
        """An inflection of a hand-defined word takes that definition when it is of the same
        kind: a thing for a plural ("A ..."), an action for a verb form ("To ...")."""
        m = re.match(r"^(Plural of|Past tense of|Past participle of|Present tense of|"
                     r"Present participle of) "
                     r"([a-z]+)\. ", text)
        if not m or m.group(2) not in self.overrides:
            return text
        base = self.overrides[m.group(2)]
        if re.match(r"^(Plural of|Past tense of|Past participle of|Present tense of)", base):
            return text
        thing = base.startswith(("A ", "An ", "The ", "One of "))
        if (m.group(1) == "Plural of") == thing and (thing or base.startswith("To ")):
            return m.group(0) + base
        return text
