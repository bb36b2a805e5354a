#pragma once
// The ranges the player's progress is kept in. Stored numbers outside them (a damaged preferences
// file, a bad cloud copy) would lock the game: a level below 1 plays nothing, and amounts near the
// int limits wrap when the game adds to them. The game server checks uploads against the same
// ranges.
#include <climits>

namespace qv::progress_limits {

// Levels of the standard set, the larger of the game's two.
inline constexpr int kMaxLevel = 8829;
// Coins, hints and the other stock the game counts.
inline constexpr int kMaxAmount = 1'000'000'000;

struct KeyRange {
  const char* key;
  int min;
  int max;
};

// The preference keys of the progress, with their ranges.
inline constexpr KeyRange kPrefsRanges[] = {
    {"usr_max_passed_lvl", 0, kMaxLevel},   {"usr_lvl_order_offset", 0, kMaxLevel},
    {"usr_credit_amount", 0, kMaxAmount},   {"usr_star_amount", 0, kMaxAmount},
    {"usr_hint_amount", 0, kMaxAmount},     {"usr_bomb_amount", 0, kMaxAmount},
    {"usr_big_hint_amount", 0, kMaxAmount}, {"ticket_amount", 0, kMaxAmount},
    {"max_league_level", -1, kMaxAmount},   {"max_stars_of_week", -1, kMaxAmount},
};

// Declares kPrefsRanges to the preferences store (done once at start-up).
void InstallPrefsRanges();

}  // namespace qv::progress_limits
