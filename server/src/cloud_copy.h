#pragma once
// What the server accepts as a cloud copy: the members the game reads, each of its own kind and
// within the ranges the game itself keeps (a copy out of range would lock the next device that
// downloads it). Other members are kept as they come, for newer versions of the game.
#include <cstdint>
#include <optional>
#include <string>

#include "json_text.h"

namespace qvs {

struct CloudCopyField {
  const char* name;
  int64_t min;
  int64_t max;
};

// The game's standard level set, the larger of its two.
constexpr int64_t kCloudMaxLevel = 8829;
// Coins, hints and other stock the game counts.
constexpr int64_t kCloudMaxAmount = 1'000'000'000;

// Whole-number members. currentLevel is the highest level open to play: one past the last passed.
inline constexpr CloudCopyField kCloudCopyFields[] = {
    {"coinCount", 0, kCloudMaxAmount},
    {"hintCount", 0, kCloudMaxAmount},
    {"hammerCount", 0, kCloudMaxAmount},
    {"bigHintCount", 0, kCloudMaxAmount},
    {"currentLevel", 1, kCloudMaxLevel + 1},
    {"levelOrderOffset", 0, kCloudMaxLevel},
    {"starCount", 0, kCloudMaxAmount},
    {"expireLevel", 0, kCloudMaxLevel + 1},
    {"cross_challenge_count", 0, kCloudMaxAmount},
    {"max_league_level", -1, kCloudMaxAmount},
    {"max_stars_of_week", -1, kCloudMaxAmount},
    {"joined_team", 0, INT32_MAX},
    {"claim_jointeam_reward", 0, INT32_MAX},
};

// nullopt when the copy is fit to store; otherwise why not, naming the member.
std::optional<std::string> CheckCloudCopy(const Json& data);

}  // namespace qvs
