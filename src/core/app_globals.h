#pragma once
// Application-wide state: the global event dispatcher, the platform bridge and per-run flags that
// several screens share.
#include <memory>
#include <string>
#include <string_view>

#include "core/app_event_dispatcher.h"

namespace qv {

class PlatformBridge;

class AppGlobals {
 public:
  // Created on first use, never disposed.
  static AppEventDispatcher& EventDispatcher();

  // The bridge to the platform layer. Start-up installs the real one; until then it is empty and
  // callers must treat that as "platform missing".
  static inline std::shared_ptr<PlatformBridge> PlatformAPI;

  // Settings: server base address (the shell's --server) and the platform package name.
  static inline std::string Domain = "http://127.0.0.1:8080/";
  static inline std::string PackageName = "com.quorvel.game";

  // Per-run flags.
  static inline bool isTestEvent = false;
  static inline bool IsDailyChallengeNotifyShow = false;
  static inline bool IsInstantWakeNotifyShow = false;
  static inline bool isShowDailyBounsDialog = false;
  static inline bool ShouldShowEggReward = true;
  static inline bool IsFirstEnterHomePage = true;
  static inline int LoginGameLevel = 1;
  static inline bool MainPageClgClicked = false;
  static inline bool GamePageClgAnim = true;
  static inline bool IsDailyChallengeClicked = false;
  static inline int FreeHintRewardCoin = 25;
  static inline bool IsAddFbLoginFreeCoins = false;
  static inline bool IsLoginFromSync = false;
  static inline bool IsShowInterstitialAd = false;
  // Set by a no-ads purchase the store reports; ads stay off for the run.
  static inline bool IsNOAdFree = false;
  // Set when the shop opens, cleared by a successful purchase.
  static inline bool isShowFreeCoinsDialog = false;
  static inline int MiniGameRetryTimes = 1;
  static inline int UsedHintConstellation = 0;
  static inline int dailyEggBonusNum = 0;
  static inline bool boggleTimeEnd = false;
  static inline float IphoneXTop = 90;
  static inline float IphoneXBottom = 44;

  // Puts every per-run flag back to its start value (a fresh run; tests). The dispatcher, bridge
  // and settings are left alone.
  static void ResetRunFlags();

  // "<package>.<short name>", the address of a platform class.
  static std::string GetJavaClassName(std::string_view short_name);
  // Server base address followed directly by the path.
  static std::string GetUrl(std::string_view path);
  // Levels that carry a tutorial: 1, 3, 8, 10, 18, 20 and 30.
  static bool IsGuideLevel(int level);
  // 1 for level 1, otherwise -1; the second argument is not used.
  static int GetFixedLevelId(int level, float unused = 0);
};

}  // namespace qv
