#pragma once
// What the main levels ask of the layers above them (the player records, the activity
// scheduler, the guides, the events, the social features and the parts the game puts on the main
// scene's pages). The game's start-up installs these (src/game/wiring/levels.cpp); each fallback
// is the answer until then.
#include <functional>
#include <string>
#include <string_view>

#include "engine/util/port.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {

class SceneObject;

// The stages of the level flow the guides follow; LeftPage: the player went home in the middle
// of the level (pause, back key).
enum class LevelStage { WillEnterLevel, DidEnterLevel, WillExitLevel, DidExitLevel, LeftPage };
// The feature gates the HUD asks about.
enum class HudFeature { Hint, BigHint, Elephant };

}  // namespace qv

namespace qv::levels {

namespace fallback {
void SetSkippedLevel(bool skipped);
}  // namespace fallback

struct Ports {
  // The player's records.
  Port<bool()> isFirstLaunch{"levels.isFirstLaunch"};
  Port<void()> setNewUserRewardsClaimed{"levels.setNewUserRewardsClaimed"};
  Port<bool(int level)> isShowRateUs{"levels.isShowRateUs"};
  Port<void()> recordExtraWord{"levels.recordExtraWord"};
  Port<void(bool finished)> recordLevelFinish{"levels.recordLevelFinish"};
  Port<bool(int level)> shouldShowInterstitial{"levels.shouldShowInterstitial"};
  Port<void()> recordInterstitialShowTime{"levels.recordInterstitialShowTime"};
  // Whether the level in play was reached by skipping; the fallback keeps it in the preferences.
  Port<void(bool skipped)> setSkippedLevel{"levels.setSkippedLevel", fallback::SetSkippedLevel};
  // The level the skip offer waits for; -1 for none.
  Port<int()> nextShowSkipLevel{"levels.nextShowSkipLevel", [] { return -1; }};
  Port<void(int level)> recordNextShowSkip{"levels.recordNextShowSkip"};
  Port<void()> recordChallengeEnableLevel{"levels.recordChallengeEnableLevel"};
  Port<void(bool enable)> recordEggRewardEnable{"levels.recordEggRewardEnable"};
  Port<bool()> subscriptionRewardDue{"levels.subscriptionRewardDue"};
  Port<bool(std::string_view entry)> isMainEntryClick{"levels.isMainEntryClick"};
  Port<void(std::string_view entry)> setMainEntryClick{"levels.setMainEntryClick"};
  // The level's coins spent, for the player's statistics.
  Port<void(int coins)> addLevelCostCoins{"levels.addLevelCostCoins"};

  // The guides: a stage of the level flow, and the look for a guide once a level has loaded.
  Port<void(LevelStage)> checkStage{"levels.checkStage"};
  Port<void()> triggerGuide{"levels.triggerGuide"};
  // Home's own guide (the daily challenge button's), offered once home has set up its entries.
  Port<void()> offerHomeGuide{"levels.offerHomeGuide"};
  // The title table.
  Port<void()> initTitles{"levels.initTitles"};

  // The activity scheduler's feature gates.
  Port<bool(HudFeature, int level)> isHudFeatureOn{"levels.isHudFeatureOn",
                                                   [](HudFeature, int) { return true; }};
  Port<bool(int level)> isGrowthEnabled{"levels.isGrowthEnabled"};
  Port<bool(int level)> isRankEnabled{"levels.isRankEnabled"};
  Port<bool(int level)> isTeamEnabled{"levels.isTeamEnabled"};
  Port<bool(int level)> shouldShowDiscountEntry{"levels.shouldShowDiscountEntry"};
  // The battle and collection activities as the player's level moves.
  Port<void(int level)> refreshActivities{"levels.refreshActivities"};
  Port<void()> triggerActivitiesByTime{"levels.triggerActivitiesByTime"};
  // The purchase guide's dialog name (its current style).
  Port<std::string()> iapGuideDialogType{
      "levels.iapGuideDialogType", [] { return std::string(DialogNames::IAPGuideDialogNew); }};
  // Starts the hour-long discount the purchase guide offers and marks the discounts' pop-ups
  // done.
  Port<void()> startGuideDiscount{"levels.startGuideDiscount"};

  // The launch checks: a launch link that points at an activity, then the rest of the link.
  Port<bool()> openedFromActivityLink{"levels.openedFromActivityLink"};
  Port<void()> tryLaunchCheck{"levels.tryLaunchCheck"};

  // The events: pop-ups of a level entry and of home (true when one showed), the entries on the
  // game page, home and the clear dialog.
  Port<void(int level)> popupLevelActivity{"levels.popupLevelActivity"};
  Port<bool(bool delayed)> popupHomeActivity{"levels.popupHomeActivity"};
  Port<void()> popupConstellation{"levels.popupConstellation"};
  Port<void()> setActivityEntryStatus{"levels.setActivityEntryStatus"};
  Port<void()> initEventEntries{"levels.initEventEntries"};
  Port<void()> pressWheelEntry{"levels.pressWheelEntry"};
  // The collection activity's pop-up after a clear: the action that opens its introduction (and
  // marks the pop-up done), or empty when it wants none.
  Port<std::function<void()>(int level)> clearActivityPopup{"levels.clearActivityPopup"};
  // Fills the clear dialog's left entry panel (drift bottles, constellation, discount entry).
  Port<void(SceneObject* panel, int level)> setupClearEntries{"levels.setupClearEntries"};
  // The daily cross challenge.
  Port<bool()> shouldShowDailyChallenge{"levels.shouldShowDailyChallenge"};
  Port<bool()> dailyChallengeContinues{"levels.dailyChallengeContinues"};
  // Unlocked by level and the activity gate, whether or not today's puzzle is done.
  Port<bool()> isDailyChallengeUnlocked{"levels.isDailyChallengeUnlocked"};
  // The game page's challenge entry, shown for a few levels after the challenge unlocks.
  Port<bool()> shouldShowChallengeEntry{"levels.shouldShowChallengeEntry"};

  // The club's mode guide: true when it shows; `next` runs once it is done.
  Port<bool(std::function<void()> next)> showModeGameGuide{"levels.showModeGameGuide"};
  // Stars for the drift bottles on a level's first pass (social).
  Port<void(int stars)> addDriftBottleStars{"levels.addDriftBottleStars"};

  // What the features above put on the main scene's pages as they are built (the shop's and the
  // offers' entries, the tutorials); each gets the page object.
  Port<void(SceneObject* page)> homePageParts{"levels.homePageParts"};
  Port<void(SceneObject* page)> gamePageParts{"levels.gamePageParts"};
};

Ports& ports();

}  // namespace qv::levels
