/*
 * Fills the economy layer's ports with small functions that forward to the activity scheduler, the
 * level controller, the user records, the statistics and the home page's scene objects. The
 * economy code calls through its port table and so needs no include of these. Nothing is captured:
 * singletons and scene objects are looked up when a port is called, so they need not exist yet at
 * install time. Offers arrive as OfferActivity and pass through KindOf before they reach the
 * scheduler.
 */
#include <memory>
#include <string>

#include "core/player/user_behavior_stats.h"
#include "economy/ports.h"
#include "engine/scene/scene_object.h"
#include "game/game_master.h"
#include "game/user_records.h"
#include "game/wiring/wiring.h"
#include "guides/activity_scheduler.h"
#include "guides/get_end_postion.h"
#include "guides/title_manager.h"
#include "levels/level_controller.h"
#include "levels/main_page_controller.h"
#include "levels/play_stats_recorder.h"

namespace qv {
namespace {

using Kind = ActivityScheduler::ActivityKind;

// Discount3 breaks out of the switch and shares the last return with any value that has no case,
// so each path gives a kind.
Kind KindOf(OfferActivity offer) {
  switch (offer) {
    case OfferActivity::Discount1:
      return Kind::Discount1;
    case OfferActivity::Discount2:
      return Kind::Discount2;
    case OfferActivity::Discount3:
      break;
  }
  return Kind::Discount3;
}

int MaxAvailableLevel() { return LevelController::Instance().MaxAvailableLevel(); }

}  // namespace

void InstallEconomyPorts() {
  economy::Ports& p = economy::ports();
  p.maxAvailableLevel.Install(MaxAvailableLevel);
  p.currentLevel.Install([] { return LevelController::Instance().CurrentLevel; });

  // This port and bankEnabled take no level and are judged at the highest available level, not the
  // one being played; wallpaperEnabled lets its caller choose the level.
  p.onlineRewardEnabled.Install(
      [] { return ActivityScheduler::ShouldFuncEnable(Kind::OnlineReward, MaxAvailableLevel()); });
  p.bankEnabled.Install(
      [] { return ActivityScheduler::ShouldFuncEnable(Kind::PigBank, MaxAvailableLevel()); });
  p.wallpaperEnabled.Install(
      [](int level) { return ActivityScheduler::ShouldFuncEnable(Kind::Wallpager, level); });

  p.offerActivity.Install(
      [](OfferActivity offer) { return ActivityScheduler::GetCurrentActivity(KindOf(offer)); });
  p.shouldPopupOffer.Install([](OfferActivity offer, int level) {
    return ActivityScheduler::ShouldPopupDialog(KindOf(offer), level);
  });
  p.setOfferPopupDone.Install(
      [](OfferActivity offer) { ActivityScheduler::SetDonePopupDialog(KindOf(offer)); });
  p.startOfferActivity.Install(
      [](OfferActivity offer, std::shared_ptr<ActivityDetail> record, int64_t seconds) {
        ActivityScheduler::SetCurrentActivity(KindOf(offer), std::move(record), seconds);
      });
  p.endOfferActivities.Install([] { ActivityScheduler::PaySucceedDiscountActivity(); });
  p.guideDialogName.Install([] { return ActivityScheduler::GetIAPGuideDialogType(); });

  p.isFirstLaunch.Install([] { return UserRecords::IsFirstLaunch(); });
  // The view is counted under the level being played at the moment of the call, as part of the
  // main game.
  p.recordWatchVideo.Install([] {
    PlayStatsRecorder::Instance().RecordWacthVideoCnt(LevelController::Instance().CurrentLevel,
                                                      PlayStatsGameType::Main);
  });
  // With no user data present the view goes uncounted; recordVideoAdView does the same.
  p.recordShopView.Install([] {
    if (UserBehaviorStats* stats = GameMaster::userData()) stats->RecordShopViewCount();
  });
  p.recordVideoAdView.Install([] {
    if (UserBehaviorStats* stats = GameMaster::userData()) stats->RecordVidoeAdView();
  });
  p.recordEggRewardDisabled.Install([] { UserRecords::RecordEggRewardEnable(false); });
  p.memberRewardDue.Install([] { return UserRecords::IsSubscriptionRewardDiamondsEnabel(); });
  p.recordMemberRewardTime.Install([] { UserRecords::RecordRewardDiamondsGotTime(); });
  p.recordGuideShow.Install([](int level) {
    UserRecords::RecordIAPGuideShowTimes();
    UserRecords::RecordLastIAPGuideShowLevel(level);
  });

  // A player without a title reads as level 0.
  p.currentTitleLevel.Install([] {
    auto title = TitleManager::CurrentTitle();
    return title ? title->Level : 0;
  });

  // Items land on the home page's play button while the home page is up.
  p.homePlayButton.Install([]() -> Transform* {
    // Looked up on each call, so no pointer outlives the scene; a hidden button gives null just as
    // a missing one does.
    SceneObject* play = SceneObject::Find("Canvas/HomePage/PlayButton");
    return play && play->activeInHierarchy() ? &play->transform() : nullptr;
  });
  // Medals fly to the growth entry, marked on first use.
  p.growthPosition.Install([](Vector3 from) {
    // Once the marked transform is gone, for example with its scene, the entry is searched for
    // again. The GetComponent test keeps a second marker off an entry that has one.
    if (!GetEndPostion::growthTransform.alive()) {
      if (SceneObject* entry = SceneObject::Find("Canvas/HomePage/MainEntry/JobButton")) {
        if (!entry->GetComponent<GetEndPostion>()) entry->AddComponent<GetEndPostion>();
      }
    }
    // With no growth entry to aim at, the medal's own start position is the target.
    return GetEndPostion::GetGrowthPostion().value_or(from);
  });
  p.mainScenePage.Install([] {
    MainPageController* pages = MainPageController::instance();
    return pages ? pages->currentPage : 0;
  });
}

}  // namespace qv
