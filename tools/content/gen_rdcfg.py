#!/usr/bin/env python3
"""Writes the packaged feature configuration "Levels/rdcfg": the tunable numbers and experiment
switches the game falls back to when the platform hands over no A/B test configuration.

Standard library only; the output is deterministic.
"""

import json

import content_common as cc

# Experiment switches ship off (1 switches a flag on); the tunable numbers are the game's own
# defaults, so a build without a platform layer plays the reference configuration.
CONFIG = {
    "mlebtl": 0,
    "bgfb": 0,
    "fhl_func": 0,
    "free_hint_coin": 25,
    "free_hint_limit_coin": 200,
    "lf_star_reward": 100,
    "hint_pos": 0,
    # Level ranges "first_last" -> skip ratio of the adaptive difficulty.
    "skip_config": {
        "skip_trigger": {
            "1_50": 1.2,
            "51_300": 1.4,
            "301_1000": 1.5,
            "1001_99999": 1.6,
        }
    },
    # Levels whose car reward introduces the picture-to-word ("line") or association ("vantor")
    # mini-game.
    "car_config": {
        "line": [36, 66],
        "vantor": [46, 86],
    },
    # Rewarded-video rules by level range: type 1 free-hint video, 2 car reward, 3 level-clear
    # video; "levelInterval" lists the last digits of the levels that offer the level-clear video.
    "reward_config": {
        "30_200": [
            {"type": 1, "period": 5, "condition": 300, "reward": 25, "multiple": 2},
            {"type": 2, "period": 6, "condition": 300, "reward": 10, "multiple": 3},
            {"type": 3, "period": 5, "condition": 300, "reward": 30, "multiple": 2,
             "levelInterval": [2, 4, 7, 9]},
        ],
        "201_99999": [
            {"type": 1, "period": 8, "condition": 500, "reward": 25, "multiple": 2},
            {"type": 2, "period": 8, "condition": 500, "reward": 10, "multiple": 2},
            {"type": 3, "period": 8, "condition": 500, "reward": 30, "multiple": 2,
             "levelInterval": [3, 7]},
        ],
    },
    "chapter_test_mode": 0,
    "lv_skip_chlg_test": 0,
    "lf_mode": 0,
    "home_chest": 0,
    "infinite_hint": 5,
    "building_mode": 1,
    "bank": 1,
    "wheel": 1,
    "wlpap": 1,
    "dribot": 1,
    "hd_lvl": 0,
    "work_sleep": 0,
    "sh_cl_ad_cnt": 4,
}


def main():
    path = cc.write_encoded_json("Levels/rdcfg", CONFIG)
    # Round trip through the loader's decoding, so a table the game cannot read is never written.
    back = json.loads(cc.decode_recontent(cc.read_text("Levels/rdcfg")))
    if back != CONFIG:
        cc.fail("Levels/rdcfg does not decode to its configuration")
    print("wrote %s" % path)


if __name__ == "__main__":
    main()
