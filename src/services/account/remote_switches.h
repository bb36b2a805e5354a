#pragma once
// Typed getters over the remote configuration that the platform layer keeps for the game. Each
// read asks the bridge for the configuration text and parses it afresh (it may change while the
// game runs); no text, bad JSON or a missing key gives the getter's default.
#include <array>
#include <string_view>

#include "engine/data/json_node.h"

namespace qv {

class RemoteSwitches {
 public:
  // The member of the configuration object, or a missing node.
  static JsonNode GetTrigger(std::string_view key);

  // 1, 2 or 3 from "level_group"; anything else 0.
  static int GetLevelGroupB();
  // "chain_level" as an int; 0 when missing.
  static int GetChainLevelSwitch();
  // Missing: true. Present: reads as 1.
  static bool IsTeamChallengeEnable();
  // "hdlvl6_enable" reads as 1; false when missing.
  static bool IsHDLLevelEnable();
  // "interstial" members "interval" (60) and "interval_enable" (1); a present object without the
  // member reads 0.
  static int GetInterstialInterval();
  static int GetInterstialIntervalEnable();
  // "free_hint" member "install_time" (20 hours).
  static int GetFreeHintInstallHour();
  // "free_hint" weights low, high, upgraded low, upgraded high; [3, 3, 7, 8] unless at least
  // one of them is 1 or more.
  static std::array<int, 4> GetAddFreeHintCountPb();
  static bool ShouldExtraBeAnswer();
  static int GetHomeIapInterval();
  static int GetHomeActPopupInterval();
  // "time_trigger" members; the default also when the member is JSON null.
  static int GetTimeTriggerInstallTime();
  static int GetTimeTriggerActivityGap();
  static int GetTimeTriggerDuringTime();

  static bool IsInDebugMode();
  static bool IsBoggleModeEnabled();
  static bool IsJackpotModeEnabled();
  static bool IsCrownModeEnabled();
  static bool IsMiniGameEnable();
  static bool IsCrossEnable();
  static bool IsLittleMissonEnable();
  static bool IsFilterEasyLevelEnable();
  static bool ShouldShowBank();
  static bool ShouldShowWheelFortune();
  static bool ShouldShowDriftBottle();
  static bool ShouldShowWallpaper();
  static bool ShouldShowMoleOnline();
  static bool ShouldUseHDLevels();
  static int GetVideoRewardCoins();

 private:
  static bool Flag(std::string_view key, bool fallback);
  static int Int(std::string_view key, int fallback);
  static int Member(std::string_view key, std::string_view member, int fallback);
  static int TimeTrigger(std::string_view member, int fallback);
};

}  // namespace qv
