#pragma once
// Application-wide state: the global event dispatcher, the platform bridge and per-run flags that
// several screens share.
#include <memory>
#include <string>
#include <string_view>

#include "core/events/app_event_dispatcher.h"

namespace qv {

class PlatformBridge;

// Per-run flags, with their start values; ResetRunFlags puts them all back.
struct AppRunFlags {
  bool isTestEvent = false;
  bool IsDailyChallengeNotifyShow = false;
  bool IsInstantWakeNotifyShow = false;
  bool isShowDailyBounsDialog = false;
  bool ShouldShowEggReward = true;
  bool IsFirstEnterHomePage = true;
  int LoginGameLevel = 1;
  bool MainPageClgClicked = false;
  bool GamePageClgAnim = true;
  bool IsDailyChallengeClicked = false;
  int FreeHintRewardCoin = 25;
  bool IsAddFbLoginFreeCoins = false;
  bool IsLoginFromSync = false;
  bool IsShowInterstitialAd = false;
  // Set by a no-ads purchase the store reports; ads stay off for the run.
  bool IsNOAdFree = false;
  // Raised as the shop opens; a purchase lowers it again.
  bool isShowFreeCoinsDialog = false;
  int MiniGameRetryTimes = 1;
  int UsedHintConstellation = 0;
  int dailyEggBonusNum = 0;
  bool boggleTimeEnd = false;
  float IphoneXTop = 90;
  float IphoneXBottom = 44;
};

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

  using RunFlags = AppRunFlags;
  static inline RunFlags runFlags;
  // The flags by their usual names.
  static inline bool& isTestEvent = runFlags.isTestEvent;
  static inline bool& IsDailyChallengeNotifyShow = runFlags.IsDailyChallengeNotifyShow;
  static inline bool& IsInstantWakeNotifyShow = runFlags.IsInstantWakeNotifyShow;
  static inline bool& isShowDailyBounsDialog = runFlags.isShowDailyBounsDialog;
  static inline bool& ShouldShowEggReward = runFlags.ShouldShowEggReward;
  static inline bool& IsFirstEnterHomePage = runFlags.IsFirstEnterHomePage;
  static inline int& LoginGameLevel = runFlags.LoginGameLevel;
  static inline bool& MainPageClgClicked = runFlags.MainPageClgClicked;
  static inline bool& GamePageClgAnim = runFlags.GamePageClgAnim;
  static inline bool& IsDailyChallengeClicked = runFlags.IsDailyChallengeClicked;
  static inline int& FreeHintRewardCoin = runFlags.FreeHintRewardCoin;
  static inline bool& IsAddFbLoginFreeCoins = runFlags.IsAddFbLoginFreeCoins;
  static inline bool& IsLoginFromSync = runFlags.IsLoginFromSync;
  static inline bool& IsShowInterstitialAd = runFlags.IsShowInterstitialAd;
  static inline bool& IsNOAdFree = runFlags.IsNOAdFree;
  static inline bool& isShowFreeCoinsDialog = runFlags.isShowFreeCoinsDialog;
  static inline int& MiniGameRetryTimes = runFlags.MiniGameRetryTimes;
  static inline int& UsedHintConstellation = runFlags.UsedHintConstellation;
  static inline int& dailyEggBonusNum = runFlags.dailyEggBonusNum;
  static inline bool& boggleTimeEnd = runFlags.boggleTimeEnd;
  static inline float& IphoneXTop = runFlags.IphoneXTop;
  static inline float& IphoneXBottom = runFlags.IphoneXBottom;
  // A fresh run (tests): every per-run flag back to its start value. The dispatcher, bridge and
  // settings are left alone.
  static void ResetRunFlags();

  // "<package>.<short name>", the address of a platform class.
  static std::string GetJavaClassName(std::string_view short_name);
  // Server base address followed directly by the path.
  static std::string GetUrl(std::string_view path);
  // Whether the level opens with a tutorial of its own.
  static bool IsGuideLevel(int level);
  // 1 for level 1, otherwise -1; the second argument is not used.
  static int GetFixedLevelId(int level, float unused = 0);
};

}  // namespace qv
