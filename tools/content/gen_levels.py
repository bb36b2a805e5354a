#!/usr/bin/env python3
"""Generates the main-mode levels: "Travel/index", "Travel/index2" and the packs "Travel/{n}".

Each level is a wheel of letters taken from one well-known word (in the late band, when those
run short, from a word one letter shorter plus a letter more answers spell), with answers that
can all be formed from the wheel; up to level COMPLETE_UNTIL every word of the wheel that players know is an
answer. The ramp grows from 3 letters and 3 answers to 6-7 letters and up to 16 answers; each band of levels asks only for words within its frequency rank floor, the early
ones only for the most used words, and no word is asked for in more than one level in
VARIETY_SHARE. Seeded: the same sources give the same
files. Run tools/content/generate_all.sh rather than this alone (the definitions follow the
levels).
"""

import argparse
import math
import os
import random
import shutil
import sys
import time
from itertools import combinations

import content_common as cc
import vocabulary

STANDARD_TOTAL = 8829
ALTERNATIVE_TOTAL = 7985
PACK_SIZE = 20
STANDARD_PACK_BASE = 1       # packs 1..442
ALTERNATIVE_PACK_BASE = 1001  # packs 1001..1400
ALTERNATIVE_ID_BASE = 50000
REPEAT_WINDOW = 500
# A wheel (its letters) comes back no sooner than this many levels later; the wheel used longest
# ago is taken first, one never used before all the more.
WHEEL_REPEAT_WINDOW = 1000
# Common words (within the band's rank floor) a level may refuse: none up to this level, then
# at most LATE_REFUSALS.
NO_REFUSAL_UNTIL = 2000
LATE_REFUSALS = 1

# (first level, highest frequency rank an answer of the band may have)
RANK_FLOORS = [(1, 2500), (101, 4000), (501, 7000), (2001, 10000), (5001, 16000)]
# A base form of the common word lists is known to players however seldom it is spoken (era,
# veil, slot): it may be asked for up to this rank in every band.
COMMON_RANK = 10000
# Up to this level every word of the wheel that players know is an answer, so a word a new player
# finds is never only an extra word; the wheel is chosen so that their number fits the ramp.
COMPLETE_UNTIL = 100
# The whole-wheel word is one players know: a base form, or a form this common ("looked"), by
# band; later bands take the forms their players know too (started, players), which widens the
# pool of wheels.
WHEEL_FORM_RANKS = [3000, 3000, 7000, 10000, 10000]
VARIETY_SHARE = 40
# From this band on (the levels from 5001) a level meets a wheel no earlier level had, wherever
# the words allow: the known whole-word wheels are too few for so many levels, so the rest are
# built from a known wheel word one letter shorter plus the letter that spells the most answers
# with it. The band asks only for words with a hand-written definition.
FRESH_BAND = 4
# A built wheel's added letter spells at least this many more answers than the word alone; each
# base word offers its best few letters, every base's best before any base's second.
BUILT_MIN_GAIN = 2
BUILT_LETTERS = 3
# Some whole-word wheels never fit (their words used up): a level takes one as if only this
# share of those left would, so that they last to the end of the set.
WHOLE_FIT_SHARE = 0.7
# Past the row of every length, a three-letter word is taken as if this much rarer.
SHORT_WORD_COST = 0.4
# Three-letter words fit into most wheels; a tighter share keeps the same few from filling them.
SHORT_VARIETY_SHARE = 70

GUIDE_LEVELS = (1, 3, 8, 10, 18, 20, 30)
INTERFERENCE_START_LEVEL = 40
CHAIN_START_LEVEL = 60
BONUS_START_LEVEL = 15
STAR_START_LEVEL = 50

SUPPLY_LETTERS = "AEILNORSTUDG"     # random supply letters are drawn from these at play time
OBSTRUCT_POOL = "BCDFGHKMPWY"

# (first level, wheel letter counts with weights, answers min, answers max) of the first levels;
# then the three schedules below take over, each stepping at levels of its own so
# that letters, answers and the bands' rarity never all rise at once.
EARLY_RAMP = [
    (1, {3: 1}, 3, 3),
    (3, {4: 1}, 3, 3),
    (6, {4: 1}, 3, 4),
    (16, {4: 1}, 4, 4),
    (31, {4: 1, 5: 1}, 4, 5),
    (61, {5: 1}, 4, 6),
    (101, {5: 1}, 4, 7),
]
ALTERNATIVE_EARLY_RAMP = [
    (1, {3: 1}, 3, 3),
    (3, {4: 1}, 3, 3),
    (6, {4: 1}, 3, 4),
    (11, {4: 1}, 4, 4),
    (31, {4: 1, 5: 1}, 4, 6),
    (61, {5: 1}, 4, 7),
]
# (first level, wheel letter counts with weights)
LETTER_STEPS = [
    (301, {5: 3, 6: 1}), (451, {5: 1, 6: 1}), (601, {5: 1, 6: 2}), (801, {5: 1, 6: 4}),
    (1001, {6: 1}), (1201, {6: 9, 7: 1}), (1401, {6: 8, 7: 2}), (1651, {6: 7, 7: 3}),
    (1901, {6: 6, 7: 4}), (2251, {6: 5, 7: 5}), (2651, {6: 4, 7: 6}), (3151, {6: 7, 7: 13}),
    (3701, {6: 3, 7: 7}), (4451, {6: 1, 7: 3}), (5551, {6: 2, 7: 8}), (6651, {6: 3, 7: 17}),
    (7551, {6: 1, 7: 9}),
]
# (first level, fewest answers) and (first level, most answers)
MIN_ANSWER_STEPS = [(301, 5), (901, 6), (2301, 7), (4201, 8), (6801, 9)]
MAX_ANSWER_STEPS = [(301, 8), (701, 9), (1101, 10), (1751, 11), (2551, 12), (3351, 13),
                    (3951, 14), (4751, 15), (5751, 16)]


def build_ramp(early, speed):
    """Ramp rows of one level set: the early rows as they stand, then a row wherever one of the
    schedules steps; the alternative set runs the schedules faster (speed > 1)."""
    def at(n):
        return max(1, int(round((n - 1) / speed)) + 1)

    def value(steps, n):
        v = steps[0][1]
        for first, x in steps:
            if n >= at(first):
                v = x
        return v

    firsts = sorted(set(at(f) for steps in (LETTER_STEPS, MIN_ANSWER_STEPS, MAX_ANSWER_STEPS)
                        for f, _ in steps))
    rows = [r for r in early if r[0] < firsts[0]]
    for n in firsts:
        rows.append((n, value(LETTER_STEPS, n), value(MIN_ANSWER_STEPS, n),
                     value(MAX_ANSWER_STEPS, n)))
    return rows


STANDARD_RAMP = build_ramp(EARLY_RAMP, 1.0)
# The alternative set climbs faster.
ALTERNATIVE_RAMP = build_ramp(ALTERNATIVE_EARLY_RAMP, 5.0 / 3.0)


def letter_key(word):
    return "".join(sorted(word))


def band_of(n):
    band = 0
    for i, (first, _) in enumerate(RANK_FLOORS):
        if n >= first:
            band = i
    return band


def word_weight(rank):
    """1 for the most used words up to 3 for the rarest answers, for the level score."""
    return 1.0 + 2.0 * min(1.0, math.log10(max(rank, 1000) / 1000.0) / math.log10(20.0))


class Pools:
    """Wheel candidates by (band, letters, minimum answers), each with its formable answers."""

    def __init__(self, vocab, rng):
        self.vocab = vocab
        self.rng = rng
        self.by_key = {}          # band -> key -> answers of that key players know in the band
        for band, (_, floor) in enumerate(RANK_FLOORS):
            groups = {}
            for w in vocab.answers:
                if band >= FRESH_BAND and not vocab.hand_defined(w):
                    continue
                if vocab.rank[w] <= floor or (vocab.is_common(w) and vocab.rank[w] <= COMMON_RANK):
                    groups.setdefault(letter_key(w), []).append(w)
            self.by_key[band] = groups
        self._formable = {}
        self._pools = {}
        self.common_by_key = {}   # band -> key -> common words within the band's floor
        for band, (_, floor) in enumerate(RANK_FLOORS):
            groups = {}
            for w, r in sorted(vocab.common_ranks.items()):
                if r <= floor:
                    groups.setdefault(letter_key(w), []).append(w)
            self.common_by_key[band] = groups
        self._spelled = {}
        self._built = {}

    @staticmethod
    def sub_keys(key):
        subs = set()
        for k in range(vocabulary.MIN_ANSWER, len(key) + 1):
            for idx in combinations(range(len(key)), k):
                subs.add("".join(key[i] for i in idx))
        return subs

    def spelled_common(self, band, key):
        """Common words within the band's floor that the wheel spells, by length."""
        found = self._spelled.get((band, key))
        if found is None:
            groups = self.common_by_key[band]
            found = {}
            for sub in sorted(self.sub_keys(key)):
                for w in groups.get(sub, []):
                    found.setdefault(len(w), []).append(w)
            self._spelled[(band, key)] = found
        return found

    def wheel_words(self, band, key):
        return [w for w in self.by_key[band].get(key, [])
                if self.vocab.is_lemma(w) or self.vocab.rank[w] <= WHEEL_FORM_RANKS[band]]

    def formable(self, band, key):
        cache_key = (band, key)
        found = self._formable.get(cache_key)
        if found is None:
            groups = self.by_key[band]
            found = sorted(w for s in self.sub_keys(key) for w in groups.get(s, []))
            self._formable[cache_key] = found
        return found

    def built(self, band, length):
        """Wheels of `length` letters that no known word spells whole, each a known wheel word one
        letter shorter plus a letter that spells more answers with it: (key, base key) pairs, the
        letters spelling the most answers first, every base's best before any base's second, the
        bases in a seeded order."""
        found = self._built.get((band, length))
        if found is None:
            bases = sorted(k for k in self.by_key[band]
                           if len(k) == length - 1 and self.wheel_words(band, k))
            self.rng.shuffle(bases)
            ranked = []
            for base in bases:
                own = len(self.formable(band, base))
                options = []
                for c in "abcdefghijklmnopqrstuvwxyz":
                    key = letter_key(base + c)
                    if self.wheel_words(band, key):
                        continue
                    gain = len(self.formable(band, key)) - own
                    if gain >= BUILT_MIN_GAIN:
                        options.append((-gain, c, key))
                options.sort()
                ranked.append([(key, base) for _, _, key in options[:BUILT_LETTERS]])
            found = [r[i] for i in range(BUILT_LETTERS) for r in ranked if i < len(r)]
            self._built[(band, length)] = found
        return found

    def pool(self, band, length, min_answers):
        pk = (band, length, min_answers)
        p = self._pools.get(pk)
        if p is None:
            keys = sorted(k for k in self.by_key[band] if len(k) == length
                          and self.wheel_words(band, k)
                          and len(self.formable(band, k)) >= min_answers)
            self.rng.shuffle(keys)
            p = {"keys": keys, "cursor": 0}
            self._pools[pk] = p
        return p


def ramp_row(ramp, n):
    row = ramp[0]
    for r in ramp:
        if n >= r[0]:
            row = r
    return row


def spells(key, word):
    """Whether the letters of key spell word."""
    rest = list(key)
    for c in word:
        if c not in rest:
            return False
        rest.remove(c)
    return True


def weighted_choice(rng, weights):
    items = sorted(weights.items())
    total = sum(w for _, w in items)
    x = rng.random() * total
    for value, w in items:
        x -= w
        if x < 0:
            return value
    return items[-1][0]


class LevelSetGenerator:
    def __init__(self, vocab, pools, ramp, total, seed, id_base, pack_base, score_speed):
        self.vocab = vocab
        self.pools = pools
        self.ramp = ramp
        self.total = total
        self.rng = random.Random(seed)
        self.id_base = id_base
        self.pack_base = pack_base
        self.score_speed = score_speed
        self.last_used = {}      # letter key -> last order position
        self.uses = {}           # answer -> levels that ask for it
        self.cap = max(1, total // VARIETY_SHARE)
        self.short_cap = max(1, total // SHORT_VARIETY_SHARE)
        self.band = 0
        self.band_uses = {}      # answer -> levels of the current band that ask for it
        self.last_answers = {}   # letter key -> answers of the level that last used it
        self.built_base = {}     # built wheel's key -> the key of the word it was built from
        self._length_ahead = None

    def band_size(self, band):
        first = RANK_FLOORS[band][0]
        last = RANK_FLOORS[band + 1][0] - 1 if band + 1 < len(RANK_FLOORS) else self.total
        return min(last, self.total) - first + 1

    def word_cap(self, w):
        return self.short_cap if len(w) == 3 else self.cap

    def band_cap(self, w):
        """The same share within a band, so that no word crowds one stretch of the game. The
        first band is left to the all-words rule."""
        size = self.band_size(self.band)
        return max(1, size // (SHORT_VARIETY_SHARE if len(w) == 3 else VARIETY_SHARE))

    def is_open(self, w):
        if self.uses.get(w, 0) >= self.word_cap(w):
            return False
        return self.band == 0 or self.band_uses.get(w, 0) < self.band_cap(w)

    def open_words(self, words):
        return [w for w in words if self.is_open(w)]

    def use(self, words):
        for w in words:
            self.uses[w] = self.uses.get(w, 0) + 1
            self.band_uses[w] = self.band_uses.get(w, 0) + 1

    def allowed_refusals(self, n):
        return 0 if n <= NO_REFUSAL_UNTIL else LATE_REFUSALS

    def lengths_to_cover(self, n, band, key, open_formable):
        """Lengths the answers must cover (every length some open answer word has), or None
        when the wheel would refuse more common words than the level may."""
        lengths = set(len(w) for w in open_formable)
        refused = sum(len(words) for length, words in self.pools.spelled_common(band, key).items()
                      if length not in lengths)
        if refused > self.allowed_refusals(n):
            return None
        return lengths

    def pick_key(self, n, band, length, min_answers, max_answers):
        """The wheel (letter key) used longest ago, never used before first, that has not come
        back within WHEEL_REPEAT_WINDOW levels, whose words are not all used up and that refuses
        no more common words than the level may; relaxes the answer minimum when the pool runs
        dry, never the rank floor. In the late band a wheel no level had before comes first."""
        if band >= FRESH_BAND:
            key = self.pick_fresh_key(n, band, length, min_answers, max_answers)
            if key is not None:
                return key
        for need in range(min_answers, 1, -1):
            p = self.pools.pool(band, length, need)
            order = sorted(range(len(p["keys"])),
                           key=lambda i: (self.last_used.get(p["keys"][i], -10 ** 9), i))
            for i in order:
                key = p["keys"][i]
                last = self.last_used.get(key)
                if last is not None and n - last < WHEEL_REPEAT_WINDOW:
                    break
                if not self.open_words(self.pools.wheel_words(band, key)):
                    continue
                formable = self.open_words(self.pools.formable(band, key))
                if len(formable) < need:
                    continue
                lengths = self.lengths_to_cover(n, band, key, formable)
                if lengths is not None and len(lengths) <= max_answers:
                    return key
        raise RuntimeError("no wheel left for level %d (%d letters)" % (n, length))

    def fits(self, n, band, key, need, max_answers, base_key=None):
        """Whether a wheel no level had yet can carry this level: an open wheel word (of the base
        for a built wheel, whose added letter must spell an open answer too), enough open answers
        and no more common words refused than the level may."""
        if not self.open_words(self.pools.wheel_words(band, base_key or key)):
            return False
        formable = self.open_words(self.pools.formable(band, key))
        if len(formable) < need:
            return False
        if base_key and all(spells(base_key, w) for w in formable):
            return False
        lengths = self.lengths_to_cover(n, band, key, formable)
        return lengths is not None and len(lengths) <= max_answers

    def length_ahead(self, n, length):
        """Levels from n to the end expected to have wheels of this many letters."""
        if self._length_ahead is None:
            ahead = {}
            running = {}
            for m in range(self.total, 0, -1):
                weights = ramp_row(self.ramp, m)[1]
                total = float(sum(weights.values()))
                for k, w in weights.items():
                    running[k] = running.get(k, 0.0) + w / total
                ahead[m] = dict(running)
            self._length_ahead = ahead
        return self._length_ahead[n].get(length, 0.0)

    def pick_fresh_key(self, n, band, length, min_answers, max_answers):
        """A wheel no level had before: a whole-word one or a built one, mixed so that the
        whole-word wheels last to the end of the set; None when neither kind is left."""
        whole = [k for k in self.pools.pool(band, length, 2)["keys"] if k not in self.last_used]
        built = [kb for kb in self.pools.built(band, length) if kb[0] not in self.last_used]
        want_whole = (self.rng.random() * self.length_ahead(n, length)
                      < WHOLE_FIT_SHARE * len(whole))
        for need in range(min_answers, min_answers - 2, -1):
            tries = [(k, None) for k in whole]
            tries = tries + built if want_whole else built + tries
            for key, base_key in tries:
                if self.fits(n, band, key, need, max_answers, base_key):
                    if base_key:
                        self.built_base[key] = base_key
                    return key
        return None

    def choose_answers(self, n, key, band, count):
        formable = self.open_words(self.pools.formable(band, key))
        base_key = self.built_base.get(key)
        base = self.rng.choice(self.open_words(self.pools.wheel_words(band, base_key or key)))
        others = [w for w in formable if w != base]
        floor = RANK_FLOORS[band][1]
        previous = set(self.last_answers.get(key, ()))
        # Used words first, with some pull towards longer ones so big wheels are not all
        # three-letter answers (the few there are must last to the end of the game), and away
        # from words asked for often already or on this wheel's last level.
        def order(w):
            return (self.vocab.rank[w] / floor + self.rng.random() * 0.8 - 0.15 * (len(w) - 3)
                    + (SHORT_WORD_COST if len(w) == 3 else 0.0)
                    + 1.5 * self.uses.get(w, 0) / self.word_cap(w)
                    + (1.0 if w in previous else 0.0), w)
        ranked = sorted(others, key=order)
        # One answer of every length the open words have, so the board refuses no word for
        # want of a row of its length; then the best of the rest.
        chosen = [base]
        if base_key:
            # The added letter is no useless letter: an answer spells it.
            chosen.append(next(w for w in ranked if not spells(base_key, w)))
        for length in sorted(self.lengths_to_cover(n, band, key, formable)
                             - set(len(w) for w in chosen)):
            chosen.append(next(w for w in ranked if len(w) == length))
        chosen += [w for w in ranked if w not in chosen][:max(0, count - len(chosen))]
        chosen.sort(key=lambda w: (len(w), w))
        self.use(chosen)
        self.last_answers[key] = chosen
        return chosen

    def complete_answers(self, key, band):
        chosen = sorted(self.pools.formable(band, key), key=lambda w: (len(w), w))
        self.use(chosen)
        self.last_answers[key] = chosen
        return chosen

    def shuffle_letters(self, key, answers):
        letters = list(key)
        words = set(answers)
        for _ in range(20):
            self.rng.shuffle(letters)
            if "".join(letters) not in words:
                break
        return "".join(letters).upper()

    def score(self, n, answers, min_answers, frozen, illusory, given):
        ramp = 10.0 + 16.0 * math.log10(1.0 + n * self.score_speed / 50.0)
        avg_tier = sum(word_weight(self.vocab.rank[w]) for w in answers) / len(answers)
        s = ramp + 0.3 * (len(answers) - min_answers) + 0.8 * (avg_tier - 1.0)
        s += 1.5 if frozen else 0.0
        s += 1.0 if illusory else 0.0
        s -= 0.5 * given
        return round(s, 1)

    def pick_complete_key(self, n, band, length, amin, amax):
        """A wheel whose known words, all of them open, number between amin and amax: the aimed-for
        count first, then the wheel whose rarest word is used most (with some chance in it, so
        that the first levels ask for the words players use most); none when no wheel is left."""
        target = self.rng.randint(amin, amax)
        best, best_score = None, None
        for key in self.pools.pool(band, length, amin)["keys"]:
            last = self.last_used.get(key)
            if last is not None and n - last < REPEAT_WINDOW:
                continue
            words = self.pools.formable(band, key)
            if not amin <= len(words) <= amax or len(self.open_words(words)) != len(words):
                continue
            if self.lengths_to_cover(n, band, key, words) is None:
                continue
            rarest = max(self.vocab.rank[w] for w in words)
            score = (len(words) != target, rarest * (0.6 + 0.8 * self.rng.random()))
            if best_score is None or score < best_score:
                best, best_score = key, score
        return best

    def level(self, n):
        _, lengths, amin, amax = ramp_row(self.ramp, n)
        band = band_of(n)
        if band != self.band:
            self.band, self.band_uses = band, {}
        length = weighted_choice(self.rng, lengths)
        key = self.pick_complete_key(n, band, length, amin, amax) if n <= COMPLETE_UNTIL else None
        if key is not None:
            self.last_used[key] = n
            answers = self.complete_answers(key, band)
        else:
            if n <= COMPLETE_UNTIL:
                raise RuntimeError("no wheel whose known words fit level %d" % n)
            key = self.pick_key(n, band, length, amin, amax)
            self.last_used[key] = n
            available = len(self.open_words(self.pools.formable(band, key)))
            count = min(self.rng.randint(amin, amax), available)
            answers = self.choose_answers(n, key, band, count)
        letters = self.shuffle_letters(key, answers)
        upper = [w.upper() for w in answers]

        obj = {}
        guide = n in GUIDE_LEVELS
        if guide:
            obj["guide"] = True
        obj["letters"] = letters
        frozen = ""
        obstruct = ""
        random_count = 0
        if not guide:
            roll = self.rng.random()
            if n >= CHAIN_START_LEVEL and roll < 0.12:
                frozen = self.frozen_letter(letters, upper)
            elif n >= INTERFERENCE_START_LEVEL and roll < 0.20:
                obstruct = self.obstruct_letters(n, letters)
            elif n >= INTERFERENCE_START_LEVEL and roll < 0.28:
                if any(c not in letters for c in SUPPLY_LETTERS):
                    random_count = 1 if n < 1000 or self.rng.random() < 0.6 else 2
        if frozen:
            obj["frozen_letters"] = frozen
        if guide:
            words = [upper[0]] + ([upper[-1]] if upper[-1] != upper[0] else [])
            obj["guide_words"] = words
        obj["answers"] = upper
        bonus, given = ({}, 0) if guide else self.bonus(n, upper)
        if bonus:
            obj["bonus"] = bonus
        obj["score"] = self.score(n, answers, amin, frozen, obstruct or random_count, given)
        if random_count:
            obj["random_count"] = random_count
        if obstruct:
            obj["obstruct_letters"] = obstruct
        return obj

    def frozen_letter(self, letters, answers):
        """A wheel letter that at least two answers do without, so the chain holds for a while;
        only letters that occur once on the wheel, as a chain binds the first box of its letter."""
        best = None
        for c in sorted(set(letters)):
            if letters.count(c) != 1:
                continue
            without = sum(1 for a in answers if c not in a)
            if without >= 2 and (best is None or without > best[0]):
                best = (without, c)
        return best[1] if best else ""

    def obstruct_letters(self, n, letters):
        pool = [c for c in OBSTRUCT_POOL if c not in letters]
        count = 1 if n < 500 or self.rng.random() < 0.7 else 2
        return "".join(self.rng.sample(pool, min(count, len(pool))))

    def bonus(self, n, answers):
        """Given letters on some long answers and a collectable star on others."""
        bonus = {}
        given = 0
        if n >= BONUS_START_LEVEL and self.rng.random() < 0.2:
            long_words = [a for a in answers if len(a) >= 5]
            for a in long_words[-2:]:
                marks = [0] * len(a)
                marks[self.rng.randrange(len(a))] = 1
                bonus[a] = marks
                given += 1
        if n >= STAR_START_LEVEL and self.rng.random() < 0.1:
            free = [a for a in answers if a not in bonus]
            if free:
                a = self.rng.choice(free)
                marks = [0] * len(a)
                marks[self.rng.randrange(len(a))] = 2
                bonus[a] = marks
        return bonus, given

    def generate(self):
        index = []
        packs = {}
        for n in range(1, self.total + 1):
            level_id = self.id_base + n
            pack = self.pack_base + (n - 1) // PACK_SIZE
            index.append([level_id, pack])
            packs.setdefault(pack, {})[str(level_id)] = self.level(n)
        return index, packs


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=20240611)
    args = parser.parse_args()

    started = time.monotonic()
    vocab = vocabulary.Vocabulary()
    loaded = time.monotonic()

    travel = os.path.join(cc.ASSETS_DIR, "Travel")
    if os.path.isdir(travel):
        shutil.rmtree(travel)

    sets = [
        ("Travel/index", STANDARD_RAMP, STANDARD_TOTAL, args.seed, 0, STANDARD_PACK_BASE, 1.0),
        ("Travel/index2", ALTERNATIVE_RAMP, ALTERNATIVE_TOTAL, args.seed + 1, ALTERNATIVE_ID_BASE,
         ALTERNATIVE_PACK_BASE, 1.6),
    ]
    levels = 0
    for path, ramp, total, seed, id_base, pack_base, speed in sets:
        pools = Pools(vocab, random.Random(seed * 7 + 3))
        gen = LevelSetGenerator(vocab, pools, ramp, total, seed, id_base, pack_base, speed)
        index, packs = gen.generate()
        cc.write_encoded_json(path, index)
        for pack, content in sorted(packs.items()):
            cc.write_encoded_json("Travel/%d" % pack, content)
        levels += len(index)
    done = time.monotonic()
    print("gen_levels: %d levels (%d standard, %d alternative) in %.2f s (sources %.2f s, "
          "levels %.2f s)" % (levels, STANDARD_TOTAL, ALTERNATIVE_TOTAL, done - started,
                              loaded - started, done - loaded))
    return 0


if __name__ == "__main__":
    sys.exit(main())
