#pragma once
// The player's progress snapshot kept on the game server, with its JSON form.
//
// Upload and download use one set of member names. The reader also takes the older download
// names ("curDifficulty", "curCachedLevelInfos" as an array, "expireLevel"), and a member the
// cloud copy lacks keeps the value of the record it is read over.
#include <optional>
#include <string>

#include "core/storage/prefs_store.h"
#include "engine/data/json_node.h"

namespace qv {

class SyncedUserData {
 public:
  using Time = PrefsStore::DateTime;
  // 0001-01-01 00:00:00, the "never" of the cross challenge.
  static constexpr Time kEarliest{std::chrono::seconds(-62135596800)};

  int coinCount = -1;
  int hintCount = -1;
  int hammerCount = -1;
  int bigHintCount = -1;
  int currentLevel = -1;
  int levelOrderOffset = 0;
  int starCount = -1;
  float curDifficultyBase = -1.0f;
  std::string curCachedLevelInfos;  // the text of a JSON array, or empty
  int expiredLevel = 0;
  int crossChallengeCount = 0;
  Time crossChallengeLastTime = kEarliest;
  int max_league_level = -1;
  int max_stars_of_week = -1;
  int joined_team = 0;
  int claim_jointeam_reward = 0;

  // Reads a cloud copy over `base`. No object gives nothing.
  static std::optional<SyncedUserData> Parse(const JsonNode& data, const SyncedUserData& base);
  // Reads a cloud copy over a fresh record.
  static std::optional<SyncedUserData> Parse(const JsonNode& data);
  // The upload document; "expireLevel" is not part of it.
  JsonNode ConvertToJson() const;
};

}  // namespace qv
