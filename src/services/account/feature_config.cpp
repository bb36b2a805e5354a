/*
 * Answers most feature questions by reading and parsing the configuration text afresh and reducing
 * one member to a flag, number or text. ReadConfig picks the source, GetConfig the member, and
 * Flag, PositiveInt and Int differ in how they treat missing or odd values. The ad limit lives in
 * preferences instead: views are counted up to the platform's limit, then an end time is stored
 * that IsVideoAdEnable checks. The experiment registry keeps static flags and variants in step,
 * and Check must have run before TryEnter can admit LevelGroup.
 */
#include "services/account/feature_config.h"

#include <charconv>
#include <optional>
#include <string>

#include "core/player/level_progress.h"
#include "core/player/pay_mode.h"
#include "core/player/user_items.h"
#include "core/storage/packaged_text.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "platform/platform_bridge.h"
#include "services/account/remote_switches.h"
#include "services/ports.h"
#include "services/server/sync_data.h"

namespace qv {
namespace {

int CurrentLevel() { return LevelProgress::Get().currentLevel; }

// A whole decimal integer, nothing else; nothing when the text is not one.
std::optional<int> ParseLevel(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12a" leaves ptr short of the end
  // and is refused. A number too large for int sets ec, and "-5" is accepted.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

bool Lists(const JsonNode& list, int level) {
  for (const JsonNode& item : list.Items()) {
    // Entries that do not count as numeric are passed over, so one of them does not hide a later
    // match.
    if (item.IsNumeric() && item.AsInt() == level) return true;
  }
  return false;
}

std::string LevelTitle(int level) {
  std::string title = "{0} Level Club";
  // The 3 is the length of "{0}"; level 200 gives "200 Level Club".
  title.replace(title.find("{0}"), 3, std::to_string(level));
  return title;
}

// Which of a purchase-guide group's three offers (0-based) the trigger count shows; the counts
// go round in sixes, so a player who keeps declining sees the offers come back.
int OfferIndexByTriggers(int triggers) {
  // The second modulo brings negative counts into 0..5 as well: -1 becomes 5. Counts 1 and 2 give
  // index 2, 3 and 4 give 1, 5 and 6 give 0.
  const int t = ((triggers % 6) + 6) % 6;
  if (t == 0 || t == 5) return 0;
  if (t == 3 || t == 4) return 1;
  return 2;
}

}  // namespace

JsonNode FeatureConfig::ReadConfig() {
  std::string text;
  if (const auto& api = AppGlobals::PlatformAPI) text = api->GetTestConfig();
  // Only an empty platform text leads to the packaged table. A platform text that does not parse
  // is still the one used, and its keys then read as missing.
  if (text.empty()) text = ReadPackagedConfig();
  if (text.empty()) return JsonNode();
  return JsonNode::Parse(text);
}

std::string FeatureConfig::ReadPackagedConfig() {
  std::optional<std::string> packaged = packaged_text::Load(kPackagedConfig);
  return packaged.value_or(std::string());
}

// Goes straight to the packaged table, past the platform's text, so GetRewardConfig can find a
// reward there when the live configuration has none.
std::string FeatureConfig::ReadPackagedRewardConfig() {
  const std::string text = ReadPackagedConfig();
  if (text.empty()) return {};
  const JsonNode config = JsonNode::Parse(text);
  const JsonNode* reward = config.IsObject() ? config.Find("reward_config") : nullptr;
  return reward ? reward->ToString() : std::string();
}

JsonNode FeatureConfig::GetConfig(std::string_view key) {
  const JsonNode config = ReadConfig();
  const JsonNode* value = config.IsObject() ? config.Find(key) : nullptr;
  return value ? *value : JsonNode();
}

bool FeatureConfig::Flag(std::string_view key) {
  const JsonNode value = GetConfig(key);
  // A present value other than 1, such as 2, counts as off.
  return value.Exists() && value.AsInt() == 1;
}

int FeatureConfig::PositiveInt(std::string_view key, int fallback) {
  const int value = GetConfig(key).AsInt();
  // A configured 0 or negative number gives the fallback here, whereas Int returns it unchanged.
  return value > 0 ? value : fallback;
}

int FeatureConfig::Int(std::string_view key, int fallback) {
  const JsonNode value = GetConfig(key);
  return value.Exists() ? value.AsInt() : fallback;
}

// The test-event switch turns these two features on without reading the configuration.
bool FeatureConfig::ShouldShowMoleOnline() { return AppGlobals::isTestEvent || Flag("mlebtl"); }
bool FeatureConfig::ShouldShowNewBoggle() { return AppGlobals::isTestEvent || Flag("bgfb"); }

bool FeatureConfig::IsFreeHintLimitFuncEnable() {
  const auto& api = AppGlobals::PlatformAPI;
  return Flag("fhl_func") && api && api->IsHill();
}

int FeatureConfig::GetFreeHintRewardCoin() { return PositiveInt("free_hint_coin", 25); }

int FeatureConfig::GetDoubleFreeHintRewardLimitCoin() {
  return PositiveInt("free_hint_limit_coin", 200);
}

int FeatureConfig::GetLevelFinishStarReward() { return PositiveInt("lf_star_reward", 100); }
bool FeatureConfig::IsChangeHintPos() { return Flag("hint_pos"); }

float FeatureConfig::GetSkipLevelRatio(int level) {
  const JsonNode config = GetConfig("skip_config");
  const JsonNode* trigger = config.IsObject() ? config.Find("skip_trigger") : nullptr;
  if (!trigger || !trigger->IsObject()) return kDefaultSkipRatio;
  // Ranges are tried in the order Members gives them; where two overlap, the first one that holds
  // the level decides.
  for (const auto& [range, ratio] : trigger->Members()) {
    const size_t sep = range.find('_');
    if (sep == std::string::npos) continue;
    // A second underscore ends the upper level, so "10_20_x" reads as 10 to 20 and the rest is
    // ignored.
    const size_t sep2 = range.find('_', sep + 1);
    const std::string_view name(range);
    const std::optional<int> from = ParseLevel(name.substr(0, sep));
    const std::optional<int> to = ParseLevel(
        name.substr(sep + 1, sep2 == std::string::npos ? std::string_view::npos : sep2 - sep - 1));
    if (!from || !to) {
      // A range we cannot read is left out rather than guessed at.
      Log::Once("rdcfg.skip_trigger." + range,
                "FeatureConfig: skip_trigger range \"" + range + "\" is not two levels; skipped");
      continue;
    }
    // Both ends belong to the range: "10_20" covers level 10 and level 20.
    if (*from <= level && level <= *to) return ratio.AsFloat();
  }
  return kDefaultSkipRatio;
}

int FeatureConfig::GetCarMiniGameGuideMode(int level) {
  const JsonNode config = GetConfig("car_config");
  if (!config.Exists()) return 0;
  // "line" is looked at first, so a level listed under both names gives 3.
  if (Lists(config["line"], level)) return 3;
  if (Lists(config["vantor"], level)) return 4;
  return 0;
}

std::string FeatureConfig::GetRewardConfig() {
  // Level 30 is the first with rewards; below it the answer is empty and no configuration is read.
  if (CurrentLevel() < 30) return {};
  const JsonNode reward = GetConfig("reward_config");
  if (reward.Exists()) return reward.ToString();
  return ReadPackagedRewardConfig();
}

bool FeatureConfig::IsTestChapterUnlock() {
  // Needs both the mark stored by OnUserGroupUpdate and the flag in the present configuration. The
  // mark stays stored, yet switching the flag off still ends the test.
  return PrefsStore::GetInt(kChapterTestUpdatedKey, 0) == 1 && Flag("chapter_test_mode");
}

// Judges the group text handed in, not the configuration, and ignores the stored mark.
bool FeatureConfig::IsTestChapterUnlock(std::string_view groupText) {
  const JsonNode group = JsonNode::Parse(groupText);
  const JsonNode* mode = group.IsObject() ? group.Find("chapter_test_mode") : nullptr;
  return mode && mode->AsInt() == 1;
}

int FeatureConfig::SkipOrChallengeTest() { return Int("lv_skip_chlg_test", 0); }
bool FeatureConfig::ShouldShowChallengeGuide() { return Flag("lf_mode"); }
bool FeatureConfig::IsHideHomeChestFunc() { return Flag("home_chest"); }
int FeatureConfig::GetInfiniteHintTime() { return Int("infinite_hint", 5); }

bool FeatureConfig::ShouldShowBuilding() {
  const JsonNode value = GetConfig("building_mode");
  // Unlike Flag, a missing key means shown; only a present value other than 1 hides the building.
  return !value.Exists() || value.AsInt() == 1;
}

bool FeatureConfig::ShouldShowBank() { return Flag("bank"); }
bool FeatureConfig::ShouldShowWheelFortune() { return Flag("wheel"); }
bool FeatureConfig::ShouldWallPaperShop() { return Flag("wlpap"); }
bool FeatureConfig::ShouldShowDriftBottle() { return Flag("dribot"); }
bool FeatureConfig::ShouldUseHDLevels() { return Flag("hd_lvl"); }
bool FeatureConfig::ShouldOffWork() { return Flag("work_sleep"); }
int FeatureConfig::GetShClAdCnt() { return Int("sh_cl_ad_cnt", 4); }

int FeatureConfig::GetIapGuideTestMode() {
  const auto& api = AppGlobals::PlatformAPI;
  // Without a platform, a temporary base PlatformBridge supplies the default answer.
  return api ? api->GetIAPGuideTestType() : PlatformBridge().GetIAPGuideTestType();
}

std::string FeatureConfig::GetLastPurchaseSku() {
  return PrefsStore::GetString(kLastPurchasedSkuKey, "");
}

bool FeatureConfig::IsNoExtra() { return RemoteSwitches::ShouldExtraBeAnswer(); }

bool FeatureConfig::ShouldDoubleFreeHintReward() {
  if (CurrentLevel() > 29) return false;
  return UserItems::GetCredits() < GetDoubleFreeHintRewardLimitCoin();
}

bool FeatureConfig::ShouldShowGameIAPGuide() {
  if (!services::ports().shouldShowHillGuide()) return false;
  return services::ports().shouldPopupDiscount3(CurrentLevel());
}

ShopItem FeatureConfig::GetIAPGuidePayableUnit() {
  const int level = CurrentLevel();
  // The level > 0 test is needed because 0 % 100 is also 0 and would give index -1 below.
  if (level > 0 && level % 100 == 0) {
    // Level 100 gives index 0, 200 gives 1 and 300 gives 2. From 400 on the pick is random, so two
    // calls at the same level may return different offers.
    const int pick = level <= 300 ? level / 100 - 1 : Random::Global().Range(0, 3);
    static const struct {
      const char* sku;
      double price;
      int credits, hints;
    } kHundred[] = {{"word_master_club", 19.99, 8000, 20},
                    {"word_master_club1", 29.99, 10000, 80},
                    {"word_master_club2", 69.99, 24000, 80}};
    const auto& o = kHundred[pick];
    return ShopItem(o.sku, o.price, o.credits, o.hints, 1, 2, LevelTitle(level));
  }
  // At other levels the trigger count decides. Both tables below rise in price, so counts 1 and 2
  // show the dearest offer, 3 and 4 the middle one, 5 and 6 the cheapest.
  const int index = OfferIndexByTriggers(PrefsStore::GetInt(kIapGuideTriggerTimesKey, 0));
  if (pay_mode::IsPurchased()) {
    static const ShopItem kPayer[] = {
        ShopItem("crazy_sale", 19.99, 10800, 40, 1, 2, "Crazy Sale"),
        ShopItem("incredible_sale", 29.99, 16200, 50, 1, 2, "Incredible Sale"),
        ShopItem("insane_sale", 49.99, 27000, 90, 1, 2, "Insane Sale")};
    return kPayer[index];
  }
  static const ShopItem kBeginner[] = {
      ShopItem("amazing_deal", 9.99, 5500, 40, 1, 3, "Amazing Deal"),
      ShopItem("epic_deal", 19.99, 13500, 60, 1, 3, "Epic Deal"),
      ShopItem("legendary_deal", 29.99, 20000, 90, 1, 3, "Legendary Deal")};
  return kBeginner[index];
}

bool FeatureConfig::IsAdLimitMode() {
  const auto& api = AppGlobals::PlatformAPI;
  return api && api->GetAdLimitTestType() == 2;
}

bool FeatureConfig::IsVideoAdEnable() {
  // Videos are held back only when all three hold: level 20 or more is passed, the limit mode is
  // on and the window is open.
  return LevelProgress::Get().maxPassedLevel <= 19 || !IsAdLimitMode() || !IsInAdLimitEnableTime();
}

// With a server time of 1000 and a limit time of 600, stored ends from 1001 to 1600 count as open,
// while 1000 and 1601 do not.
bool FeatureConfig::IsInAdLimitEnableTime() {
  const int64_t end = GetAdLimitEndTime();
  const int64_t now = SyncData::GetServerTimestamp();
  const auto& api = AppGlobals::PlatformAPI;
  const int64_t limitTime = api ? api->GetAdLimitTime() : PlatformBridge().GetAdLimitTime();
  // An end further away than one limit time is not a window we opened (the clock moved back).
  // One exactly a limit time away is the window just opened, so it counts as open.
  return now < end && end - now <= limitTime;
}

int FeatureConfig::GetAdLimitEndTime() { return PrefsStore::GetInt(kAdLimitEndTimeKey, 0); }

void FeatureConfig::RecordAdViewCountForLimit() {
  // Views during an open window are not counted, so they neither extend it nor add to the next
  // count.
  if (!IsAdLimitMode() || IsInAdLimitEnableTime()) return;
  const int count = PrefsStore::GetInt(kAdLimitCountKey, 0) + 1;
  // The platform pointer needs no check here because IsAdLimitMode is true only with a platform.
  // With a limit of 3, the first two views store 1 and 2, and the third opens the window without
  // storing 3.
  if (count >= AppGlobals::PlatformAPI->GetAdLimitCount()) {
    RecordInfiniteHintEndTime();
    return;
  }
  PrefsStore::SetInt(kAdLimitCountKey, count);
  PrefsStore::Save();
}

// Opens the ad-limit window from the current server time. The count returns to 0 in the same save,
// so the next window needs a full count again.
void FeatureConfig::RecordInfiniteHintEndTime() {
  const auto& api = AppGlobals::PlatformAPI;
  const int64_t limitTime = api ? api->GetAdLimitTime() : PlatformBridge().GetAdLimitTime();
  PrefsStore::SetInt(kAdLimitEndTimeKey,
                     static_cast<int>(SyncData::GetServerTimestamp() + limitTime));
  PrefsStore::SetInt(kAdLimitCountKey, 0);
  PrefsStore::Save();
}

void FeatureConfig::RecordPurchasedAction(std::string_view productId) {
  PrefsStore::SetString(kLastPurchasedSkuKey, productId);
  PrefsStore::Save();
}

void FeatureConfig::SetChapterUnlockTestEnable(bool on) {
  // Read only by OnUserGroupUpdate: switching it off stops later group texts from setting the
  // mark, but does not remove a mark already stored.
  PrefsStore::SetInt(kChapterTestEnableKey, on ? 1 : 0);
  PrefsStore::Save();
}

void FeatureConfig::OnUserGroupUpdate(std::string_view groupText) {
  // A preference that was never written counts as enabled.
  if (PrefsStore::GetInt(kChapterTestEnableKey, 1) != 1) return;
  // A group text without the mode set to 1 changes nothing, so an earlier mark survives it.
  if (!IsTestChapterUnlock(groupText)) return;
  PrefsStore::SetInt(kChapterTestUpdatedKey, 1);
  PrefsStore::Save();
}

uint32_t& AbTestRegistry::Flags() {
  static uint32_t flags = 0;
  return flags;
}

std::map<AbTestKind, AbTestVariant>& AbTestRegistry::Variants() {
  static std::map<AbTestKind, AbTestVariant> variants{
      {AbTestKind::None, AbTestVariant::None}, {AbTestKind::LevelGroup, AbTestVariant::None}};
  return variants;
}

void AbTestRegistry::Check(AbTestKind kind) {
  // LevelGroup is the only kind with a rule; for others the call does nothing.
  if (kind != AbTestKind::LevelGroup) return;
  const uint32_t bit = static_cast<uint32_t>(AbTestKind::LevelGroup);
  if (RemoteSwitches::GetLevelGroupB() != 0) {
    // The bit and the variant change together, since TryEnter tests the one and returns the other.
    // A later Check that finds group 0 takes the player out again.
    Flags() |= bit;
    Variants()[kind] = AbTestVariant::B;
  } else {
    Flags() &= ~bit;
    Variants()[kind] = AbTestVariant::None;
  }
}

bool AbTestRegistry::TryEnter(AbTestKind kind, AbTestVariant& variant) {
  const uint32_t bits = static_cast<uint32_t>(kind);
  // With no flags set, 0 & 1 is 0, so LevelGroup is refused. None has no bits, so 0 equals 0 and
  // it passes.
  if ((Flags() & bits) != bits) {
    variant = AbTestVariant::None;
    return false;
  }
  variant = Variants()[kind];
  return true;
}

void AbTestRegistry::Reset() {
  Flags() = 0;
  for (auto& [kind, variant] : Variants()) variant = AbTestVariant::None;
}

}  // namespace qv
