/*
 * Turns a cloud JSON document into a progress record and back. Parse begins with a copy of a base
 * record and overwrites just the members it can read, so a damaged member costs only itself and
 * not the whole copy. Numbers out of range are pulled to the nearest bound, and the cached level
 * infos are brought to one text form. ConvertToJson writes the fields as they are, without
 * applying those ranges.
 */
#include "core/storage/synced_user_data.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/player/progress_limits.h"
#include "core/storage/prefs_store.h"
#include "engine/util/log.h"

namespace qv {
namespace {

using progress_limits::kMaxAmount;
using progress_limits::kMaxLevel;

// A number the game can hold is brought into [min, max] with a log line; one it cannot read
// keeps the field as it was.
void ReadInt(const JsonNode& data, const char* name, int* field, int min = INT_MIN,
             int max = INT_MAX) {
  // An absent member is normal and leaves the field alone without a log line.
  const JsonNode* node = data.Find(name);
  if (!node) return;
  // Infinity and NaN are refused before the conversion to an integer, which has no meaningful
  // result for them.
  if (!node->IsNumeric() || !std::isfinite(node->AsDouble())) {
    Log::Warning(std::string("SyncedUserData: \"") + name + "\" is not a number; kept");
    return;
  }
  const int64_t v = node->AsLong();
  // The range is applied while the value is still 64 bits wide, so 3000000000 becomes at most
  // 2147483647 instead of wrapping to a negative int. min must not exceed max.
  const int64_t clamped = std::clamp<int64_t>(v, min, max);
  if (clamped != v) {
    Log::Warning(std::string("SyncedUserData: \"") + name + "\" " + std::to_string(v) +
                 " is out of " + std::to_string(min) + ".." + std::to_string(max) + "; read as " +
                 std::to_string(clamped));
  }
  *field = static_cast<int>(clamped);
}

// Either name; the shared (upload) name wins when both are present.
const JsonNode* FindEither(const JsonNode& data, const char* shared, const char* older) {
  // Presence alone decides: a shared member with an unusable value still hides the older one, and
  // the field then keeps its base value.
  if (const JsonNode* node = data.Find(shared)) return node;
  return data.Find(older);
}

}  // namespace

std::optional<SyncedUserData> SyncedUserData::Parse(const JsonNode& data) {
  // Members missing from the document end up with the defaults of a new record, such as -1 for
  // coinCount.
  return Parse(data, SyncedUserData());
}

std::optional<SyncedUserData> SyncedUserData::Parse(const JsonNode& data,
                                                    const SyncedUserData& base) {
  // A non-object is the only input that gives nothing; bad members inside an object never fail the
  // parse.
  if (!data.IsObject()) return std::nullopt;
  SyncedUserData out = base;
  ReadInt(data, "coinCount", &out.coinCount, 0, kMaxAmount);
  ReadInt(data, "hintCount", &out.hintCount, 0, kMaxAmount);
  ReadInt(data, "hammerCount", &out.hammerCount, 0, kMaxAmount);
  ReadInt(data, "bigHintCount", &out.bigHintCount, 0, kMaxAmount);
  // The highest level open to play: one past the last passed.
  ReadInt(data, "currentLevel", &out.currentLevel, 1, kMaxLevel + 1);
  ReadInt(data, "levelOrderOffset", &out.levelOrderOffset, 0, kMaxLevel);
  ReadInt(data, "starCount", &out.starCount, 0, kMaxAmount);
  ReadInt(data, "cross_challenge_count", &out.crossChallengeCount, 0, kMaxAmount);
  // The lower bound of -1 lets this field's default survive a round trip. The coin count has the
  // bound 0, so a -1 uploaded from a fresh record comes back as 0.
  ReadInt(data, "max_league_level", &out.max_league_level, -1, kMaxAmount);
  ReadInt(data, "max_stars_of_week", &out.max_stars_of_week, -1, kMaxAmount);
  ReadInt(data, "joined_team", &out.joined_team, 0, INT_MAX);
  ReadInt(data, "claim_jointeam_reward", &out.claim_jointeam_reward, 0, INT_MAX);
  ReadInt(data, "expireLevel", &out.expiredLevel, 0, kMaxLevel + 1);

  if (const JsonNode* time = data.Find("cross_challenge_time"); time && time->IsString()) {
    // The uploaded form names no zone, so it is read as local time of the device doing the
    // reading.
    if (auto parsed = PrefsStore::ParseDateTime(time->Value())) {
      out.crossChallengeLastTime = *parsed;
    } else {
      Log::Warning("SyncedUserData: unreadable \"cross_challenge_time\"; kept");
    }
  }
  if (const JsonNode* base_node = FindEither(data, "cur_difficulty_base", "curDifficulty")) {
    // Tested as a float, the type that is stored, so a number that is not finite in that type is
    // ignored and the base value stays.
    if (base_node->IsNumeric() && std::isfinite(base_node->AsFloat())) {
      out.curDifficultyBase = base_node->AsFloat();
    }
  }
  if (const JsonNode* infos = FindEither(data, "cached_level_infos", "curCachedLevelInfos")) {
    // Written as the array's text; older copies hold the array itself.
    if (infos->IsArray()) {
      out.curCachedLevelInfos = infos->ToString();
    } else if (infos->IsString()) {
      // The text is parsed and written again, so what gets stored is known to be a JSON array.
      JsonNode array = JsonNode::Parse(infos->Value());
      if (array.IsArray()) {
        out.curCachedLevelInfos = array.ToString();
      } else if (infos->Value().empty()) {
        // An empty text clears the infos on purpose, unlike other text that is no array, which
        // keeps them.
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
  // Set as a string holding the array's text, not as a nested array; Parse accepts both.
  doc.Set("cached_level_infos", curCachedLevelInfos);
  return doc;
}

}  // namespace qv
