"""Shared pieces of the content generators: word sources, blocklist, WordNet glosses and the
packaged-text encoding that the game's loader reverses.

Standard library only. Everything here is deterministic: sets are sorted before use.
"""

import json
import os
import re
import sys

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
REPO_DIR = os.path.abspath(os.path.join(TOOLS_DIR, "..", ".."))
ASSETS_DIR = os.path.join(REPO_DIR, "assets")

SCOWL_DIR = "/usr/share/dict/scowl"
WAMERICAN = "/usr/share/dict/american-english"
WORDNET_DIR = "/usr/share/wordnet"

# File extension of every packaged text the generators write; the resource loader finds a path
# without extension by trying its known extensions.
TEXT_EXT = ".txt"

SCOWL_SIZES_ALL = [10, 20, 35, 40, 50, 55, 60, 70, 80, 95]
ANSWER_SIZES = [10, 20, 35]     # common words: the answers come from these
EXTRA_SIZES = [55, 60, 70]      # the larger list: accepted only as extra words
SCOWL_VARIETIES = ["english", "american"]

WORD_RE = re.compile(r"^[a-z]+$")


def fail(msg):
    sys.stderr.write("error: " + msg + "\n")
    sys.exit(1)


def check_sources():
    for p in (SCOWL_DIR, WAMERICAN, WORDNET_DIR):
        if not os.path.exists(p):
            fail("%s is missing; run tools/content/install_sources.sh" % p)


def _read_lines(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return [line.rstrip("\n") for line in f]


def scowl_words(sizes):
    """Lower-case a-z entries of the SCOWL word lists of the given sizes (both varieties)."""
    out = set()
    for size in sizes:
        for variety in SCOWL_VARIETIES:
            path = os.path.join(SCOWL_DIR, "%s-words.%d" % (variety, size))
            if os.path.exists(path):
                out.update(w for w in _read_lines(path) if WORD_RE.match(w))
    return out


def scowl_abbreviations():
    """Every abbreviation SCOWL lists, as written (some are lower case: "adj", "acct")."""
    out = set()
    for name in os.listdir(SCOWL_DIR):
        if "-abbreviations." in name or "-contractions." in name:
            out.update(_read_lines(os.path.join(SCOWL_DIR, name)))
    return out


def wamerican_words():
    return set(w for w in _read_lines(WAMERICAN) if WORD_RE.match(w))


# --- WordNet ------------------------------------------------------------------------------------

POS_FILES = [("n", "noun"), ("v", "verb"), ("a", "adj"), ("r", "adv")]

MORPH_RULES = {
    "n": [("s", ""), ("ses", "s"), ("xes", "x"), ("zes", "z"), ("ches", "ch"), ("shes", "sh"),
          ("men", "man"), ("ies", "y")],
    "v": [("s", ""), ("ies", "y"), ("es", "e"), ("es", ""), ("ed", "e"), ("ed", ""),
          ("ing", "e"), ("ing", "")],
    "a": [("er", ""), ("est", ""), ("er", "e"), ("est", "e")],
    "r": [],
}


class WordNet:
    """Index lemmas, exception lists and glosses of the WordNet database files."""

    def __init__(self):
        self.index = {}      # pos -> lemma -> (tagged sense count, [offsets])
        self.exc = {}        # pos -> inflected -> [bases]
        self.data = {}       # pos -> bytes of data file (glosses read by offset)
        for pos, name in POS_FILES:
            idx = {}
            for line in _read_lines(os.path.join(WORDNET_DIR, "index." + name)):
                if not line or line.startswith(" "):
                    continue
                parts = line.split()
                lemma = parts[0]
                p_cnt = int(parts[3])
                rest = parts[4 + p_cnt:]
                sense_cnt = int(rest[0])
                tagged = int(rest[1])
                offsets = [int(o) for o in rest[2:2 + sense_cnt]]
                idx[lemma] = (tagged, offsets)
            self.index[pos] = idx
            exc = {}
            exc_path = os.path.join(WORDNET_DIR, name + ".exc")
            if os.path.exists(exc_path):
                for line in _read_lines(exc_path):
                    parts = line.split()
                    if len(parts) >= 2:
                        exc.setdefault(parts[0], []).extend(parts[1:])
            self.exc[pos] = exc
            with open(os.path.join(WORDNET_DIR, "data." + name), "rb") as f:
                self.data[pos] = f.read()

    def gloss(self, pos, offset, lemma=None):
        """Gloss of a synset; "" when the lemma stands in it only as a proper noun ("Eta")."""
        data = self.data[pos]
        end = data.index(b"\n", offset)
        line = data[offset:end].decode("utf-8", errors="replace")
        bar = line.find(" | ")
        if bar < 0:
            return ""
        if lemma is not None:
            fields = line[:bar].split()
            count = int(fields[3], 16)
            forms = [re.sub(r"\(.*\)$", "", fields[4 + 2 * i]) for i in range(count)]
            if not any(f == lemma for f in forms):
                return ""
        return line[bar + 3:].strip()

    def bases(self, word):
        """(pos, lemma, inflected, from exception list) candidates for a word: the word itself
        first, then its base forms."""
        out = []
        for pos, _ in POS_FILES:
            if word in self.index[pos]:
                out.append((pos, word, False, False))
        for pos, _ in POS_FILES:
            for base in self.exc[pos].get(word, []):
                if base in self.index[pos] and base != word:
                    out.append((pos, base, True, True))
            for suffix, repl in MORPH_RULES[pos]:
                if word.endswith(suffix) and len(word) > len(suffix):
                    base = word[: len(word) - len(suffix)] + repl
                    if base != word and base in self.index[pos]:
                        out.append((pos, base, True, False))
        seen = set()
        uniq = []
        for item in out:
            if (item[0], item[1]) not in seen:
                seen.add((item[0], item[1]))
                uniq.append(item)
        return uniq


MAX_DEFINITION = 130
_TRAILING_STOPWORDS = {"a", "an", "and", "as", "at", "by", "for", "from", "in", "into", "of",
                       "on", "or", "that", "the", "to", "which", "with", "who", "whose", "its"}


# Dictionary phrasing a player would not use, in plainer words.
_PLAIN_WORDING = (("without specification", "no matter which"),)


def clean_gloss(gloss):
    """First definition of a gloss, without examples or markup, as one plain sentence."""
    text = gloss.split(";")[0]
    text = text.split(' "')[0]
    colon = text.find(":")
    if colon >= 12:                                   # "...no ability to roar: domestic cats"
        text = text[:colon]
    if text.rfind("(") > text.rfind(")"):             # the ";" cut an aside in two
        text = text[:text.rfind("(")]
    if "(" not in text:
        text = text.replace(")", "")
    text = text.replace("`", "'").replace('"', "")
    for formal, plain in _PLAIN_WORDING:
        text = text.replace(formal, plain)
    text = re.sub(r"^\([^)]*\)\s*", "", text)        # leading usage note: "(usually followed by 'to')"
    if len(text) > MAX_DEFINITION:
        text = re.sub(r"\s*\([^)]*\)", "", text)     # asides go first when it is long
    text = re.sub(r"\s+", " ", text).strip(" :,")
    if not text:
        return ""
    text = text[0].upper() + text[1:]
    if not text.endswith((".", "?", "!")):
        text += "."
    return text


def shorten(text):
    """Cut a long definition at a word boundary, preferably a comma, never ending on "and"."""
    if len(text) <= MAX_DEFINITION:
        return text
    cut = text[:MAX_DEFINITION].rsplit(" ", 1)[0]
    comma = cut.rfind(",")
    if comma >= MAX_DEFINITION // 2:
        cut = cut[:comma]
    if cut.rfind("(") > cut.rfind(")"):
        cut = cut[:cut.rfind("(")]
    words = cut.rstrip(",;: ").split(" ")
    while len(words) > 3 and words[-1].lower() in _TRAILING_STOPWORDS:
        words.pop()
    return " ".join(words).rstrip(",;: (") + "."


# --- blocklist ----------------------------------------------------------------------------------

class Blocklist:
    SUFFIXES = ["s", "es", "ed", "d", "ing", "er", "ers", "y", "ier", "iest", "ies", "ish", "ness"]

    def __init__(self, path=os.path.join(TOOLS_DIR, "blocklist.txt")):
        self.words = set(w.strip().lower() for w in _read_lines(path) if w.strip())

    def blocked(self, word, wordnet=None):
        w = word.lower()
        if w in self.words:
            return True
        for suf in self.SUFFIXES:
            if w.endswith(suf) and w[: -len(suf)] in self.words:
                return True
            # doubled final consonant: "shitting"
            if w.endswith(suf) and len(w) > len(suf) + 1 and w[-len(suf) - 1] == w[-len(suf) - 2] \
                    and w[: -len(suf) - 1] in self.words:
                return True
        if wordnet is not None:
            for _, base, _, _ in wordnet.bases(w):
                if base in self.words:
                    return True
        return False

    def text_blocked(self, text, wordnet=None):
        for token in re.findall(r"[a-zA-Z]+", text):
            if self.blocked(token, wordnet):
                return True
        return False


def definition_of(word, wordnet, blocklist, known_bases):
    """Short plain definition of a word from WordNet, or "" when none is clean.

    The word's own lemma is preferred; an inflected form gets its base form's sense, introduced by
    "Form of BASE:" so the player sees which word the meaning belongs to. A base form must be a
    word of known_bases, and a rule-made base 3+ letters, so that "its" is not read as a form of
    "it" (IT) while "went" still is a form of "go"."""
    candidates = wordnet.bases(word)
    # Own lemma before base forms; within each, the part of speech with most tagged senses.
    # A base form wins over an own lemma nobody uses ("are": a unit of area, vs. a form of "be").
    def rank(c):
        tagged = wordnet.index[c[0]][c[1]][0]
        return (0 if (not c[2] and tagged > 0) else 1, -tagged, c[2],
                [p for p, _ in POS_FILES].index(c[0]))
    candidates.sort(key=rank)
    for pos, lemma, inflected, listed in candidates:
        if inflected and (lemma not in known_bases or (len(lemma) < 3 and not listed)):
            continue
        senses = []
        for offset in wordnet.index[pos][lemma][1][:3]:
            text = clean_gloss(wordnet.gloss(pos, offset, lemma))
            if text and not blocklist.text_blocked(text, None):
                senses.append(text)
        if not senses:
            continue
        # The most used sense, unless it is too long and a later one of the first three fits.
        fitting = [t for t in senses if len(t) <= MAX_DEFINITION]
        text = fitting[0] if fitting and len(senses[0]) > MAX_DEFINITION else shorten(senses[0])
        if inflected:
            text = "Form of %s: %s" % (lemma, text[0].lower() + text[1:])
        return text
    return ""


# --- packaged text encoding ---------------------------------------------------------------------
#
# The loader takes a packaged text (trimmed), encodes it as UTF-16LE, drops the first byte when it
# is 1 and the first two bytes otherwise, and reads the rest as UTF-8. We store JSON (ASCII only)
# so that this yields it: the first code unit is 0x01 | byte0 << 8, then every following unit packs
# two JSON bytes. The JSON is padded with one trailing space to an odd byte count. Every unit is
# then in 0x2001..0x7F7F: no surrogates, no control characters, and neither end unit is white space.

_UNICODE_SPACE = set([0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2028, 0x2029,
                      0x202F, 0x205F, 0x3000] + list(range(0x2000, 0x200B)))


def encode_recontent(json_text):
    data = json_text.encode("utf-8")
    if any(b >= 0x80 or b < 0x20 for b in data):
        raise ValueError("packaged JSON must be printable ASCII")
    if len(data) % 2 == 0:
        data += b" "
    units = [0x01 | (data[0] << 8)]
    for i in range(1, len(data), 2):
        units.append(data[i] | (data[i + 1] << 8))
    if units[0] in _UNICODE_SPACE or units[-1] in _UNICODE_SPACE:
        raise ValueError("encoded text would be trimmed")
    return "".join(chr(u) for u in units)


def decode_recontent(text):
    t = text.strip("".join(chr(c) for c in _UNICODE_SPACE))
    raw = t.encode("utf-16-le", errors="surrogatepass")
    skip = 1 if raw and raw[0] == 1 else 2
    return raw[skip:].decode("utf-8", errors="replace")


def dumps_compact(obj):
    return json.dumps(obj, separators=(",", ":"), ensure_ascii=True)


def write_text(rel_path, text):
    path = os.path.join(ASSETS_DIR, rel_path + TEXT_EXT)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return path


def write_encoded_json(rel_path, obj):
    return write_text(rel_path, encode_recontent(dumps_compact(obj)))


def read_text(rel_path):
    path = os.path.join(ASSETS_DIR, rel_path + TEXT_EXT)
    with open(path, encoding="utf-8") as f:
        return f.read()
