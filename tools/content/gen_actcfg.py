#!/usr/bin/env python3
"""Writes the packaged activity configuration "Levels/actcfg": the level gates of the features
and the timed activities the game falls back to when the platform hands over no activity
configuration of its own.

Standard library only; the output is deterministic.
"""

import json

import content_common as cc

DAY = 86400
HOUR = 3600

# Entry pages: 1 home, 2 game page, 3 level-finish dialog.
HOME, GAME, FINISH = 1, 2, 3


def gate(level):
    """A feature that opens at one level and stays open."""
    return {"trigger_levels": [level]}


def steps(*rows):
    return [{"target": t, "coin": c, "star": s} for t, c, s in rows]


DETAILS = [
    {"id": 1, "name": "Wheel of Words", "picture": "", "topic": "Fortune1", "target_type": "win",
     "targets": steps((1, 50, 0), (3, 100, 0), (5, 200, 0))},
    {"id": 2, "name": "Boggle Battle", "picture": "", "topic": "Battle1", "target_type": "win",
     "targets": steps((2, 50, 0), (5, 120, 0), (10, 300, 0))},
    {"id": 3, "name": "Drift Bottle", "picture": "", "topic": "Sea1", "target_type": "collect",
     "targets": steps((3, 40, 0), (6, 80, 0), (10, 150, 0))},
    # Id 4 is also the activity a constellation launch link starts.
    {"id": 4, "name": "Constellation", "picture": "", "topic": "Zodiac1", "target_type": "star",
     "targets": steps((1, 20, 50), (2, 30, 100), (3, 50, 200))},
    {"id": 5, "name": "Starter Sale", "picture": "", "topic": "", "target_type": "", "targets": []},
    {"id": 6, "name": "Limited discount", "picture": "", "topic": "", "target_type": "",
     "targets": []},
    {"id": 7, "name": "Treasure Sale", "picture": "", "topic": "", "target_type": "", "targets": []},
    {"id": 8, "name": "Video Guess", "picture": "", "topic": "Movies1", "target_type": "collect",
     "targets": steps((5, 50, 0), (10, 100, 0))},
]

CONTROL = {
    # Timed events take turns every forty levels after the player has settled in; from level 40
    # on the time trigger also starts them between those levels.
    "battle": {"trigger_levels": [45, 85, 125, 165, 205, 245], "activities": [1, 2],
               "during_time": 2 * DAY, "entry_pos": [HOME], "popup": 1},
    "collection": {"trigger_levels": [65, 105, 145, 185, 225, 265], "activities": [4, 3],
                   "during_time": 2 * DAY, "entry_pos": [HOME], "popup": 1},
    # Purchase guide offers and the limited-time discount, an hour each.
    "discount1": {"trigger_levels": [22, 52, 92, 142], "activities": [5],
                  "during_time": HOUR, "entry_pos": [HOME, GAME], "popup": 1},
    "discount2": {"trigger_levels": [32, 72, 112, 162], "activities": [6],
                  "during_time": HOUR, "entry_pos": [GAME, FINISH], "popup": 1},
    "discount3": {"trigger_levels": [122, 202], "activities": [7],
                  "during_time": HOUR, "entry_pos": [HOME], "popup": 0},
    "guess": {"trigger_levels": [75, 155, 235], "activities": [8], "during_time": DAY,
              "entry_pos": [HOME], "popup": 0},
    # The rating prompt asks at a few milestones only.
    "rate": {"trigger_levels": [8, 25, 60, 120, 250]},
    "hint": gate(2),
    "growth": gate(4),
    "dychl": gate(10),
    "online_reward": gate(10),
    "wallpaper": gate(12),
    "freehint": gate(12),
    "pig": gate(15),
    "elephant": gate(20),
    "rank": gate(25),
    "bighint": gate(30),
    "team": gate(35),
}

CONFIG = {"details": DETAILS, "control": CONTROL}


def main():
    path = cc.write_encoded_json("Levels/actcfg", CONFIG)
    # Round trip through the loader's decoding, so a table the game cannot read is never written.
    back = json.loads(cc.decode_recontent(cc.read_text("Levels/actcfg")))
    if back != CONFIG:
        cc.fail("Levels/actcfg does not decode to its configuration")
    print("wrote %s" % path)


if __name__ == "__main__":
    main()
