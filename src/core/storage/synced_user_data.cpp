#include "core/storage/synced_user_data.h"

#include "core/storage/prefs_store.h"
#include "engine/util/log.h"

namespace qv {
namespace {

void ReadInt(const JsonNode& data, const char* name, int* field) {
  const JsonNode* node = data.Find(name);
  if (!node) return;
  if (node->IsNumeric()) {
    *field = node->AsInt();
  } else {
    Log::Warning(std::string("SyncedUserData: \"") + name + "\" is not a number; kept");
  }
}

// Either name; the shared (upload) name wins when both are present.
const JsonNode* FindEither(const JsonNode& data, const char* shared, const char* older) {
  if (const JsonNode* node = data.Find(shared)) return node;
  return data.Find(older);
}

}  // namespace

std::optional<SyncedUserData> SyncedUserData::Parse(const JsonNode& data) {
  return Parse(data, SyncedUserData());
}

std::optional<SyncedUserData> SyncedUserData::Parse(const JsonNode& data,
                                                    const SyncedUserData& base) {
  if (!data.IsObject()) return std::nullopt;
  SyncedUserData out = base;
  ReadInt(data, "coinCount", &out.coinCount);
  ReadInt(data, "hintCount", &out.hintCount);
  ReadInt(data, "hammerCount", &out.hammerCount);
  ReadInt(data, "bigHintCount", &out.bigHintCount);
  ReadInt(data, "currentLevel", &out.currentLevel);
  ReadInt(data, "levelOrderOffset", &out.levelOrderOffset);
  ReadInt(data, "starCount", &out.starCount);
  ReadInt(data, "cross_challenge_count", &out.crossChallengeCount);
  ReadInt(data, "max_league_level", &out.max_league_level);
  ReadInt(data, "max_stars_of_week", &out.max_stars_of_week);
  ReadInt(data, "joined_team", &out.joined_team);
  ReadInt(data, "claim_jointeam_reward", &out.claim_jointeam_reward);
  ReadInt(data, "expireLevel", &out.expiredLevel);

  if (const JsonNode* time = data.Find("cross_challenge_time"); time && time->IsString()) {
    if (auto parsed = PrefsStore::ParseDateTime(time->Value())) {
      out.crossChallengeLastTime = *parsed;
    } else {
      Log::Warning("SyncedUserData: unreadable \"cross_challenge_time\"; kept");
    }
  }
  if (const JsonNode* base_node = FindEither(data, "cur_difficulty_base", "curDifficulty")) {
    if (base_node->IsNumeric()) out.curDifficultyBase = base_node->AsFloat();
  }
  if (const JsonNode* infos = FindEither(data, "cached_level_infos", "curCachedLevelInfos")) {
    // Written as the array's text; older copies hold the array itself.
    if (infos->IsArray()) {
      out.curCachedLevelInfos = infos->ToString();
    } else if (infos->IsString()) {
      JsonNode array = JsonNode::Parse(infos->Value());
      if (array.IsArray()) {
        out.curCachedLevelInfos = array.ToString();
      } else if (infos->Value().empty()) {
        out.curCachedLevelInfos.clear();
      } else {
        Log::Warning("SyncedUserData: cached level infos are not an array; kept");
      }
    }
  }
  return out;
}

JsonNode SyncedUserData::ConvertToJson() const {
  JsonNode doc = JsonNode::Object();
  doc.Set("coinCount", coinCount);
  doc.Set("hintCount", hintCount);
  doc.Set("hammerCount", hammerCount);
  doc.Set("bigHintCount", bigHintCount);
  doc.Set("currentLevel", currentLevel);
  doc.Set("levelOrderOffset", levelOrderOffset);
  doc.Set("starCount", starCount);
  doc.Set("cross_challenge_count", crossChallengeCount);
  doc.Set("max_league_level", max_league_level);
  doc.Set("max_stars_of_week", max_stars_of_week);
  doc.Set("joined_team", joined_team);
  doc.Set("claim_jointeam_reward", claim_jointeam_reward);
  doc.Set("cross_challenge_time", PrefsStore::FormatDateTime(crossChallengeLastTime));
  doc.Set("cur_difficulty_base", curDifficultyBase);
  doc.Set("cached_level_infos", curCachedLevelInfos);
  return doc;
}

}  // namespace qv
