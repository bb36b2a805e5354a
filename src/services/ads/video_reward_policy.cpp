/*
 * Pays rewarded videos from remote rules keyed by level range, with built-in amounts where no
 * usable rule matches. Reward getters look rules up through a table that is refreshed from the
 * configuration text on demand, and they are not pure: a lookup may store the jackpot interval and
 * mark the jackpot as taken. The matching Record functions count watched videos against that
 * interval and clear the mark, so a getter has to run first for the count to have a period. Hint,
 * level-clear and car videos each keep their own count, interval and mark. The egg prizes use
 * fixed lists and random draws instead of the rules.
 */
#include "services/ads/video_reward_policy.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

#include "core/player/level_progress.h"
#include "core/player/pay_mode.h"
#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "core/util/random_util.h"
#include "engine/data/json_node.h"
#include "engine/util/log.h"
#include "services/account/feature_config.h"
#include "services/ports.h"

namespace qv {
namespace {

// Rules parsed so far together with the text they came from, held for the whole process.
struct RuleTable {
  // In the order read: the first matching range wins.
  std::vector<std::pair<LevelRange, std::vector<VideoRewardInfo>>> ranges;
  // Set only after a complete parse; comparing it with the current configuration avoids parsing
  // the same text on each lookup.
  std::string text;
};

RuleTable& Table() {
  static RuleTable table;
  return table;
}

// Accepts a text only if all of it is one decimal int: "12" and "-3" pass, while "", "+12", " 12",
// "12a" and values too large for int fail. On failure out may still have been written, as with
// "12a", so callers must go by the return value.
bool ParseInt(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// Keeps a missing or non-array list (nothing) apart from an empty array (an empty list).
// Non-numeric items are dropped without failing the rule.
std::optional<std::vector<int>> IntList(const JsonNode& rule, std::string_view key) {
  const JsonNode& node = rule[key];
  if (!node.IsArray()) return std::nullopt;
  std::vector<int> list;
  for (const JsonNode& item : node.Items()) {
    if (item.IsNumeric()) list.push_back(item.AsInt());
  }
  return list;
}

int Coins() { return UserItems::GetCredits(); }

// Adds one video to a jackpot period; the period ends (flag cleared) when the count reaches it.
void Count(int& count, int interval, bool& got) {
  // With an interval of 3 the count goes 1, 2, then back to 0 with the flag cleared, which makes
  // the next jackpot possible. While the interval is still 0, a call resets both at once.
  ++count;
  if (count >= interval) {
    count = 0;
    got = false;
  }
}

// Drops the fraction instead of rounding, so 37.5 coins become 37.
int Truncate(double value) { return static_cast<int>(value); }

}  // namespace

// Replacing the table also forgets the remembered text, so the next lookup reads the configuration
// again even if it has not changed.
void VideoRewardPolicy::ResetRunState() {
  Table() = RuleTable();
  VideoCntForJackpot = VideoIntervalForJackpot = 0;
  LFVideoCntForJackpot = LFVideoIntervalForJackpot = 0;
  CarCntForJackpot = CarIntervalForJackpot = 0;
  IsGotVideoJackpot = IsGotLFVideoJackpot = IsGotCarJackpot = false;
}

// Appends to the table without clearing it, so a caller that wants a fresh set must empty the
// ranges first. A bad range ends the parse, and the ranges before it stay in use.
bool VideoRewardPolicy::ParseRewardConfig(const std::string& text) {
  std::string error;
  const JsonNode root = JsonNode::Parse(text, &error);
  if (!root.IsObject()) {
    Log::Warning("reward configuration is not a JSON object" + (error.empty() ? "" : ": " + error));
    return false;
  }
  RuleTable& table = Table();
  for (const auto& member : root.Members()) {
    const std::string& name = member.first;
    const size_t sep = name.find('_');
    if (sep == std::string::npos) continue;  // fewer than two parts
    LevelRange range;
    // Only the part up to a second underscore counts as the end level: "31_60_x" gives 31 to 60.
    const std::string_view last = std::string_view(name).substr(sep + 1);
    if (!ParseInt(std::string_view(name).substr(0, sep), range.StartLevel) ||
        !ParseInt(last.substr(0, last.find('_')), range.EndLevel)) {
      Log::Warning("reward configuration range \"" + name + "\" is not decimal");
      return false;
    }
    if (!member.second.IsArray()) {
      Log::Warning("reward configuration range \"" + name + "\" holds no rule list");
      return false;
    }
    std::vector<VideoRewardInfo> rules;
    for (const JsonNode& item : member.second.Items()) {
      if (!item.IsObject()) continue;
      // These keys may be absent, but one that is present with a non-number rejects the rest of
      // the configuration.
      for (const char* key : {"type", "period", "condition", "reward", "multiple"}) {
        if (item.Has(key) && !item[key].IsNumeric()) {
          Log::Warning("reward configuration \"" + name + "\": \"" + key + "\" is not a number");
          return false;
        }
      }
      VideoRewardInfo info;
      info.Type = item["type"].AsInt();
      info.Period = item["period"].AsInt();
      info.Condition = item["condition"].AsInt();
      info.Reward = item["reward"].AsInt();
      info.Multiple = item["multiple"].AsFloat();
      info.LFValidLevels = IntList(item, "levelInterval");
      info.EggNormalRewardList = IntList(item, "rewardList");
      info.EggBigRewardList = IntList(item, "bigRewardList");
      rules.push_back(std::move(info));
    }
    // An empty range is left out because the first matching range wins; stored, it would hide a
    // later range that covers the same levels and does have rules.
    if (!rules.empty()) table.ranges.emplace_back(range, std::move(rules));
  }
  return true;
}

void VideoRewardPolicy::LoadRewardConfig() {
  const std::string text = FeatureConfig::GetRewardConfig();
  RuleTable& table = Table();
  // An empty configuration keeps whatever rules were loaded before.
  if (text.empty() || text == table.text) return;
  // Old ranges go first because parsing appends; left in place, they would match before the new
  // ones.
  table.ranges.clear();
  table.text.clear();
  // A failed parse is not remembered, so the next lookup tries again.
  if (ParseRewardConfig(text)) table.text = text;
}

// Both ends of a range are inclusive. The result is a copy, so it stays valid when a later lookup
// reloads the table.
std::optional<VideoRewardInfo> VideoRewardPolicy::GetRewardInfoByLevel(int level, int type) {
  LoadRewardConfig();
  for (const auto& [range, rules] : Table().ranges) {
    if (range.StartLevel > level || level > range.EndLevel) continue;
    for (const VideoRewardInfo& rule : rules) {
      if (rule.Type == type) return rule;
    }
    // The search ends at the first range holding the level, even if it has no rule of this type;
    // later overlapping ranges are not tried.
    return std::nullopt;
  }
  return std::nullopt;
}

int VideoRewardPolicy::GetVideoReward() {
  return GetVideoRewardByLevel(LevelProgress::Get().currentLevel);
}

// Calling this can use up the jackpot, so it should run once per payout and not just to display an
// amount. For a rule with reward 15, multiple 2.5 and condition 100, a player with 60 coins gets
// 37 on the first call and 15 on the next, until the recorded videos complete the period.
int VideoRewardPolicy::GetVideoRewardByLevel(int level) {
  if (pay_mode::Height() == 1) return 15;
  if (level > 29) {
    std::optional<VideoRewardInfo> rule = GetRewardInfoByLevel(level, 1);
    if (rule && rule->Period > 0 && rule->Reward > 0) {
      // Stored for RecordFreeHintVideoCnt, which has no level or rule of its own to take the
      // period from.
      VideoIntervalForJackpot = rule->Period;
      if (Coins() >= rule->Condition || IsGotVideoJackpot || rule->Period < VideoCntForJackpot) {
        return rule->Reward;
      }
      IsGotVideoJackpot = true;
      // A multiple of 0 counts as 1: the plain reward is paid, yet the jackpot is still marked as
      // taken.
      const float multiple = rule->Multiple == 0 ? 1.0f : rule->Multiple;
      return Truncate(static_cast<double>(multiple) * rule->Reward);
    }
  }
  return FeatureConfig::GetFreeHintRewardCoin();
}

void VideoRewardPolicy::RecordFreeHintVideoCnt() {
  Count(VideoCntForJackpot, VideoIntervalForJackpot, IsGotVideoJackpot);
}

void VideoRewardPolicy::RecordLFVideoCntForJacpot() {
  Count(LFVideoCntForJackpot, LFVideoIntervalForJackpot, IsGotLFVideoJackpot);
}

void VideoRewardPolicy::RecordCarCntForJackpot() {
  Count(CarCntForJackpot, CarIntervalForJackpot, IsGotCarJackpot);
}

// Levels 11 to 30 use fixed last digits, so 12, 14, 17 and 19 offer the video while 20 and 30 do
// not. Above 30 the rule's list is compared with the last digit, not the level: a list holding 7
// enables 37, 47 and so on.
bool VideoRewardPolicy::IsLevelFinishAdEnable(int level) {
  if (level <= 10 || pay_mode::Height() == 1) return false;
  const int digit = level % 10;
  if (level <= 30) return digit == 2 || digit == 4 || digit == 7 || digit == 9;
  std::optional<VideoRewardInfo> rule = GetRewardInfoByLevel(level, 3);
  if (!rule || !rule->LFValidLevels) return false;
  const std::vector<int>& digits = *rule->LFValidLevels;
  return std::find(digits.begin(), digits.end(), digit) != digits.end();
}

// Follows the same jackpot steps as the hint video, with its own state and rule type 3, and
// likewise changes that state when called.
std::array<int, 2> VideoRewardPolicy::GetLevelFinishReward(int level) {
  if (level > 30) {
    std::optional<VideoRewardInfo> rule = GetRewardInfoByLevel(level, 3);
    if (rule && rule->Period > 0 && rule->Reward > 0) {
      LFVideoIntervalForJackpot = rule->Period;
      if (Coins() >= rule->Condition || IsGotLFVideoJackpot ||
          rule->Period < LFVideoCntForJackpot) {
        return {rule->Reward, 0};
      }
      IsGotLFVideoJackpot = true;
      const float multiple = rule->Multiple == 0 ? 1.0f : rule->Multiple;
      // The coins use the exact multiple, while the reported multiplier is a whole number of at
      // least 2, so that it differs from the 0 of a plain reward. Reward 30 with multiple 1.5
      // gives {45, 2}.
      return {Truncate(static_cast<double>(multiple) * rule->Reward),
              std::max(Truncate(multiple), 2)};
    }
  }
  return {30, 0};
}

// The guide prize comes before any rule and leaves the jackpot state alone. Without a usable rule
// the result keeps 5 coins and the default type 3.
CarRewardResult VideoRewardPolicy::GetCarReward() {
  CarRewardResult result;
  result.coins = 5;
  const int level = LevelProgress::Get().currentLevel;
  const int mode = FeatureConfig::GetCarMiniGameGuideMode(level);
  const bool guideShown = services::ports().isCarMiniGameGuideShown();
  if (mode != 0 && !guideShown) {
    result.type = 5;
    result.coins = 0;
    result.miniGameMode = static_cast<PlayMode>(mode);
    return result;
  }
  result.miniGameMode = PlayMode::None;
  std::optional<VideoRewardInfo> rule = GetRewardInfoByLevel(level, 2);
  if (rule && rule->Period > 0 && rule->Reward > 0) {
    CarIntervalForJackpot = rule->Period;
    result.coins = rule->Reward;
    // Unlike the other two videos, a multiple of 0 rules the jackpot out here. Coins stay at the
    // plain reward even in a jackpot; the factor travels separately in result.multiple.
    if (Coins() < rule->Condition && !IsGotCarJackpot && rule->Period >= CarCntForJackpot &&
        rule->Multiple > 0) {
      IsGotCarJackpot = true;
      result.type = 4;
      result.multiple = Truncate(rule->Multiple);
    } else {
      result.type = 3;
      result.multiple = 0;
    }
  }
  return result;
}

std::vector<EggReward> VideoRewardPolicy::GetDefaultEggRewardList() {
  std::vector<EggReward> list;
  for (int coins : {15, 20, 25, 30, 35, 40}) list.push_back({0, coins, 0, EggRewardType::Coin});
  list.push_back({1, 0, 0, EggRewardType::Hint});
  list.push_back({1, 0, 0, EggRewardType::Hint});
  list.push_back({2, 0, 0, EggRewardType::Hint});
  const bool unlocked = services::ports().isWallpaperFunctionUnlocked();
  if (unlocked && Coins() > 300) {
    // The chip prize replaces the last hint entry, so the list stays at nine and GetEggReward can
    // recognise it by looking at the back.
    list.back() = {0, 0, RandomUtil::GetRandomInt(2, 5), EggRewardType::WallPaperChip};
  }
  return list;
}

std::vector<EggReward> VideoRewardPolicy::GetEggRewardList() { return GetDefaultEggRewardList(); }

// Without a chip prize, all nine entries are equally likely. The index draws rely on GetRandomInt
// leaving out its upper bound, since (0, 9) must give 0 to 8.
EggReward VideoRewardPolicy::GetEggReward() {
  const std::vector<EggReward> list = GetDefaultEggRewardList();
  const EggReward& ninth = list.back();
  if (ninth.type != EggRewardType::WallPaperChip) {
    return list[RandomUtil::GetRandomInt(0, static_cast<int>(list.size()))];
  }
  if (AppGlobals::isTestEvent) return ninth;
  const int r = RandomUtil::GetRandomInt(0, 100);
  // For r below 71 the draw covers the first eight entries only; size minus one keeps the chip
  // prize out, leaving it to the remaining values of r.
  if (r < 71) return list[RandomUtil::GetRandomInt(0, static_cast<int>(list.size()) - 1)];
  return ninth;
}

// The coin limit drops at level 30: a player with 120 coins counts as stuck at level 29 but not at
// level 30.
bool VideoRewardPolicy::IsStucked() {
  const int level = LevelProgress::Get().currentLevel;
  return Coins() < (level < 30 ? 150 : 100);
}

}  // namespace qv
