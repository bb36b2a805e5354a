/*
 * Looks up named settings in one JSON object supplied by the platform and turns them into flags,
 * numbers and weights. GetTrigger does the lookup; Flag, Int, Member and TimeTrigger convert the
 * node it returns and differ in what they treat as absent. The one-line getters bind a key and a
 * default to one of these. No state is kept between calls, so two getters called in a row can see
 * different configurations.
 */
#include "services/account/remote_switches.h"

#include <optional>
#include <string>

#include "core/util/app_globals.h"
#include "platform/platform_bridge.h"

namespace qv {

JsonNode RemoteSwitches::GetTrigger(std::string_view key) {
  // Until the platform bridge is set, every key counts as missing, so the getters can already be
  // called and give their defaults.
  if (!AppGlobals::PlatformAPI) return JsonNode();
  std::optional<std::string> text = AppGlobals::PlatformAPI->GetConfigString(false);
  if (!text || text->empty()) return JsonNode();
  JsonNode config = JsonNode::Parse(*text);
  // Text that parses to something other than an object, such as an array, is treated like a
  // missing key. The node is returned by value because config, which value points into, ends with
  // this call.
  const JsonNode* value = config.IsObject() ? config.Find(key) : nullptr;
  return value ? *value : JsonNode();
}

bool RemoteSwitches::Flag(std::string_view key, bool fallback) {
  JsonNode value = GetTrigger(key);
  // The fallback stands in only for an absent key. A present value must read as exactly 1: with a
  // fallback of true, a configured 0 or 2 still gives false.
  return value.Exists() ? value.AsInt() == 1 : fallback;
}

int RemoteSwitches::Int(std::string_view key, int fallback) {
  JsonNode value = GetTrigger(key);
  return value.Exists() ? value.AsInt() : fallback;
}

int RemoteSwitches::Member(std::string_view key, std::string_view member, int fallback) {
  JsonNode value = GetTrigger(key);
  return value.Exists() ? value[member].AsInt() : fallback;
}

int RemoteSwitches::TimeTrigger(std::string_view member, int fallback) {
  JsonNode value = GetTrigger("time_trigger");
  if (!value.Exists()) return fallback;
  const JsonNode& m = value[member];
  // Stricter than Member: {"install_time": null} gives the fallback of 72000 here, where Member
  // would convert the null with AsInt.
  return m.IsNull() ? fallback : m.AsInt();
}

int RemoteSwitches::GetLevelGroupB() {
  const int group = Int("level_group", 0);
  // A group outside the range is folded into 0, the same answer as a missing key: 3 stays 3, but 4
  // and -1 become 0.
  return group >= 1 && group <= 3 ? group : 0;
}

int RemoteSwitches::GetChainLevelSwitch() { return Int("chain_level", 0); }
bool RemoteSwitches::IsTeamChallengeEnable() { return Flag("team_challenge", true); }
bool RemoteSwitches::IsHDLLevelEnable() { return Flag("hdlvl6_enable", false); }
int RemoteSwitches::GetInterstialInterval() { return Member("interstial", "interval", 60); }

int RemoteSwitches::GetInterstialIntervalEnable() {
  return Member("interstial", "interval_enable", 1);
}

int RemoteSwitches::GetFreeHintInstallHour() { return Member("free_hint", "install_time", 20); }

std::array<int, 4> RemoteSwitches::GetAddFreeHintCountPb() {
  std::array<int, 4> weights{3, 3, 7, 8};
  JsonNode value = GetTrigger("free_hint");
  if (!value.Exists()) return weights;
  // The four weights are taken as a set and never mixed with the defaults. A configuration with
  // only "low_pb": 5 gives [5, 0, 0, 0], not [5, 3, 7, 8].
  const std::array<int, 4> configured{value["low_pb"].AsInt(), value["high_pb"].AsInt(),
                                      value["upg_low_pb"].AsInt(), value["upg_high_pb"].AsInt()};
  for (int w : configured) {
    if (w >= 1) return configured;
  }
  return weights;
}

bool RemoteSwitches::ShouldExtraBeAnswer() { return Flag("ext_anw", false); }
int RemoteSwitches::GetHomeIapInterval() { return Int("hmip_itvl", 21600); }
int RemoteSwitches::GetHomeActPopupInterval() { return Int("hmactpup_itvl", 43200); }
int RemoteSwitches::GetTimeTriggerInstallTime() { return TimeTrigger("install_time", 72000); }
int RemoteSwitches::GetTimeTriggerActivityGap() { return TimeTrigger("activity_time_gap", 21600); }
int RemoteSwitches::GetTimeTriggerDuringTime() { return TimeTrigger("during_time", 10800); }

bool RemoteSwitches::IsInDebugMode() { return Flag("debug_mode", false); }
bool RemoteSwitches::IsBoggleModeEnabled() { return Flag("boggle_mode", false); }
bool RemoteSwitches::IsJackpotModeEnabled() { return Flag("jackpot_mode", false); }
bool RemoteSwitches::IsCrownModeEnabled() { return Flag("crown_mode", false); }
bool RemoteSwitches::IsMiniGameEnable() { return Flag("minigame_mode", false); }
bool RemoteSwitches::IsCrossEnable() { return Flag("cross_mode", false); }
bool RemoteSwitches::IsLittleMissonEnable() { return Flag("mission_mode", false); }
bool RemoteSwitches::IsFilterEasyLevelEnable() { return Flag("filter_easy_level", false); }
bool RemoteSwitches::ShouldShowBank() { return Flag("bank", false); }
bool RemoteSwitches::ShouldShowWheelFortune() { return Flag("wheel", false); }
bool RemoteSwitches::ShouldShowDriftBottle() { return Flag("dribot", false); }
bool RemoteSwitches::ShouldShowWallpaper() { return Flag("wlpap", false); }
bool RemoteSwitches::ShouldShowMoleOnline() { return Flag("mlebtl", false); }
bool RemoteSwitches::ShouldUseHDLevels() { return Flag("hd_lvl", false); }
int RemoteSwitches::GetVideoRewardCoins() { return Int("video_reward_coins", 25); }

}  // namespace qv
