/*
 * Defines the functions over the static state of AppGlobals: the dispatcher created on demand, the
 * flag reset, and small string and level helpers.
 */
#include "core/app_globals.h"

namespace qv {

AppEventDispatcher& AppGlobals::EventDispatcher() {
  static AppEventDispatcher* dispatcher = new AppEventDispatcher();  // lives to the end of the run
  return *dispatcher;
}

// These values repeat the initialisers in the class, so a change must be made in both places; a
// new per-run flag also needs a line here, or the reset leaves it as it was.
void AppGlobals::ResetRunFlags() {
  isTestEvent = false;
  IsDailyChallengeNotifyShow = false;
  IsInstantWakeNotifyShow = false;
  isShowDailyBounsDialog = false;
  ShouldShowEggReward = true;
  IsFirstEnterHomePage = true;
  LoginGameLevel = 1;
  MainPageClgClicked = false;
  GamePageClgAnim = true;
  IsDailyChallengeClicked = false;
  FreeHintRewardCoin = 25;
  IsAddFbLoginFreeCoins = false;
  IsLoginFromSync = false;
  IsShowInterstitialAd = false;
  IsNOAdFree = false;
  isShowFreeCoinsDialog = false;
  MiniGameRetryTimes = 1;
  UsedHintConstellation = 0;
  dailyEggBonusNum = 0;
  boggleTimeEnd = false;
  IphoneXTop = 90;
  IphoneXBottom = 44;
}

std::string AppGlobals::GetJavaClassName(std::string_view short_name) {
  return PackageName + "." + std::string(short_name);
}

// Adds no slash: the default Domain ends in one, so a path that starts with a slash would double
// it.
std::string AppGlobals::GetUrl(std::string_view path) { return Domain + std::string(path); }

bool AppGlobals::IsGuideLevel(int level) {
  switch (level) {
    case 1:
    case 3:
    case 8:
    case 10:
    case 18:
    case 20:
    case 30:
      return true;
    default:
      return false;
  }
}

int AppGlobals::GetFixedLevelId(int level, float /*unused*/) { return level == 1 ? 1 : -1; }

}  // namespace qv
