#!/usr/bin/env python3
"""Writes the tutorial table "Guide/guide" and the job-title tables "Title/title_config",
"Title/title_config_hard", "Title/star" and "Title/star_hard".

Every guide group starts at step 0 (not started) and counts 1, 2, 3 from there; the guides act on
those ids. The first-level tutorial hands over to the hint tutorial, so a new player meets the
hint button right after learning to swipe.

Standard library only; the output is deterministic.
"""

import json

import content_common as cc


def group(key, kind, end, resets=None, next_key=None):
    """Steps 0..end, the last one the end step; resets maps a step to where a restart resumes."""
    resets = resets or {}
    steps = []
    for i in range(end + 1):
        step = {"id": i}
        if i in resets:
            step["reset_id"] = resets[i]
        if i == end:
            step["is_end"] = True
        steps.append(step)
    out = {"key": key, "type": kind, "steps": steps}
    if next_key:
        out["next_key"] = next_key
    return out


# "normal" tutorials count towards the all-tutorials-done flag; entry tutorials point at home
# screen features and do not.
GUIDES = {"groups": [
    # Blocking input (1) and the swipe demonstration (2) start over after a restart; the clean-up
    # (3) resumes at the end.
    group("first_level", "normal", 4, {1: 0, 2: 0, 3: 4}, next_key="hintGuide"),
    group("explain_guide", "normal", 3, {1: 0, 2: 3}),
    group("hintGuide", "normal", 2, {1: 1}),
    group("frozen_letter", "normal", 3, {1: 0, 2: 3}),
    group("illusory_letters", "normal", 3, {1: 0, 2: 0}),
    group("frozen_bomb", "normal", 2),
    group("bombGuide", "normal", 2),
    group("elephantGuide", "entry", 2, {1: 0}),
    group("onlineRewardGuide", "entry", 2, {1: 0}),
    group("removeAdsGuide", "entry", 2, {1: 0}),
    group("bigHintGuide", "entry", 2, {1: 0}),
    group("play_mode_guide", "entry", 2, {1: 0}),
    group("dailyChallengEntryGuide", "entry", 3, {1: 0, 2: 3}),
]}

# The ladder: short job levels early on, longer ones later. Rows of one name are the levels of
# one job; (name, job levels, main levels per job level, picture).
LADDER = [
    ("Letter Sorter", 3, 6, 1),
    ("Word Apprentice", 3, 10, 2),
    ("Spelling Clerk", 4, 14, 3),
    ("Vowel Wrangler", 4, 18, 4),
    ("Crossword Courier", 4, 22, 5),
    ("Anagram Analyst", 5, 26, 6),
    ("Syllable Surveyor", 5, 30, 7),
    ("Lexicon Librarian", 5, 34, 8),
    ("Puzzle Architect", 6, 38, 9),
    ("Grammar Guardian", 6, 42, 10),
    ("Dictionary Diver", 6, 46, 11),
    ("Riddle Professor", 7, 50, 12),
    ("Wordsmith Master", 7, 54, 13),
    ("Grand Lexicographer", 8, 60, 14),
]

# Stars a first pass of a main level brings: three on the normal set, four on the hard one. A
# job level fills exactly over its main levels.
STARS_PER_LEVEL = 3
STARS_PER_HARD_LEVEL = 4


def title_rows(per_level):
    rows = []
    for name, levels, count, picture in LADDER:
        for level in range(1, levels + 1):
            rows.append({"id": len(rows) + 1, "name": name, "level": level,
                         "star": count * per_level, "picture": str(picture),
                         "levelCount": count})
    return {"data": rows}


def star_table(titles, per_level):
    """Stars a player has when a main level is the highest passed one."""
    total_levels = sum(r["levelCount"] for r in titles["data"])
    return {str(level): level * per_level for level in range(1, total_levels + 1)}


TITLES = title_rows(STARS_PER_LEVEL)
TITLES_HARD = title_rows(STARS_PER_HARD_LEVEL)
STARS = star_table(TITLES, STARS_PER_LEVEL)
STARS_HARD = star_table(TITLES_HARD, STARS_PER_HARD_LEVEL)


def write(path, obj):
    cc.write_encoded_json(path, obj)
    # Round trip through the loader's decoding, so a table the game cannot read is never written.
    if json.loads(cc.decode_recontent(cc.read_text(path))) != obj:
        cc.fail("%s does not decode to its table" % path)
    print("wrote %s" % path)


def main():
    write("Guide/guide", GUIDES)
    write("Title/title_config", TITLES)
    write("Title/title_config_hard", TITLES_HARD)
    write("Title/star", STARS)
    write("Title/star_hard", STARS_HARD)


if __name__ == "__main__":
    main()
