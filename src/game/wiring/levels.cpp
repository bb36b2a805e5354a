/*
 * Fills the level layer's ports, in groups for records, activities and events, followed by the
 * guide, start-up and page-building ones. The level flow reports its stages and asks its questions
 * through these ports, and the answers come from the scheduler, the user records and the event
 * managers at call time. Two ports depend on each other: homePageParts builds the home entries and
 * stores the constellation one, and initEventEntries later initialises what was stored. A clear
 * popup is handed back as a function for the caller to run, not shown at once.
 */
#include <memory>
#include <string>
#include <string_view>

#include "battles/boggle_dialogs.h"
#include "core/player/user_behavior_stats.h"
#include "core/scenes/scene_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "events/constellation/constellation_dialogs.h"
#include "events/constellation/constellation_manager.h"
#include "events/cross_data_manager.h"
#include "events/wheel/wheel_entry.h"
#include "game/application_start.h"
#include "game/game_master.h"
#include "game/guide_wiring.h"
#include "game/offers_entry.h"
#include "game/setting_dialog.h"
#include "game/shop_entry.h"
#include "game/user_records.h"
#include "game/wallpaper_entry.h"
#include "game/wiring/wiring.h"
#include "guides/activity_popup.h"
#include "guides/activity_scheduler.h"
#include "guides/entry_guides.h"
#include "guides/entry_visibility.h"
#include "guides/guide_manager.h"
#include "guides/guide_trigger.h"
#include "guides/title_manager.h"
#include "levels/home_controller_new.h"
#include "levels/ports.h"
#include "services/server/activity_detail.h"
#include "social/bottle_ui.h"

namespace qv {
namespace {

using Kind = ActivityScheduler::ActivityKind;
using Page = ActivityScheduler::EntryPage;

// Maps by name, so the two enums may number their stages differently; checkStage casts the result
// to int only after this step. LeftPage becomes LeftGamePage, the one pair whose names differ. The
// return after the switch covers a value with no case.
GuideTriggerStage TriggerStageOf(LevelStage stage) {
  switch (stage) {
    case LevelStage::WillEnterLevel:
      return GuideTriggerStage::WillEnterLevel;
    case LevelStage::DidEnterLevel:
      return GuideTriggerStage::DidEnterLevel;
    case LevelStage::WillExitLevel:
      return GuideTriggerStage::WillExitLevel;
    case LevelStage::DidExitLevel:
      return GuideTriggerStage::DidExitLevel;
    case LevelStage::LeftPage:
      return GuideTriggerStage::LeftGamePage;
  }
  return GuideTriggerStage::WillEnterLevel;
}

void InstallRecords(levels::Ports& p) {
  p.isFirstLaunch.Install([] { return UserRecords::IsFirstLaunch(); });
  p.setNewUserRewardsClaimed.Install([] { UserRecords::SetNewUserRewardsClaimed(true); });
  p.isShowRateUs.Install([](int level) { return UserRecords::IsShowRateUs(level); });
  p.recordExtraWord.Install([] { UserRecords::RecordExtraWordsCount(); });
  p.recordLevelFinish.Install([](bool finished) { UserRecords::RecordLevelFinish(finished); });
  p.shouldShowInterstitial.Install(
      [](int level) { return UserRecords::ShouldShowInterstialAd(level); });
  p.recordInterstitialShowTime.Install([] { UserRecords::RecordInterstialShowTime(); });
  p.setSkippedLevel.Install([](bool skipped) { UserRecords::SetSkippedLevel(skipped); });
  p.nextShowSkipLevel.Install([] { return UserRecords::GetNextShowSkipLevel(); });
  p.recordNextShowSkip.Install([](int level) { UserRecords::RecordNextShowSkip(level); });
  p.recordChallengeEnableLevel.Install([] { UserRecords::RecordChallengeEnableLevel(); });
  p.recordEggRewardEnable.Install([](bool enable) { UserRecords::RecordEggRewardEnable(enable); });
  p.subscriptionRewardDue.Install([] { return UserRecords::IsSubscriptionRewardDiamondsEnabel(); });
  p.isMainEntryClick.Install(
      [](std::string_view name) { return UserRecords::IsMainEntryClick(name); });
  p.setMainEntryClick.Install([](std::string_view name) { UserRecords::SetMainEntryClick(name); });
  // Without user data the coins spent are simply not added to the statistics.
  p.addLevelCostCoins.Install([](int coins) {
    if (UserBehaviorStats* stats = GameMaster::userData()) stats->AddLevelCostCoins(coins);
  });
}

void InstallActivities(levels::Ports& p) {
  p.isHudFeatureOn.Install([](HudFeature feature, int level) {
    // Any feature other than Hint and BigHint counts as Elephant, so a new HudFeature value needs
    // its own branch here.
    const Kind kind = feature == HudFeature::Hint      ? Kind::Hint
                      : feature == HudFeature::BigHint ? Kind::BigHint
                                                       : Kind::Elephant;
    return ActivityScheduler::ShouldFuncEnable(kind, level);
  });
  p.isGrowthEnabled.Install(
      [](int level) { return ActivityScheduler::ShouldFuncEnable(Kind::Growth, level); });
  p.isRankEnabled.Install(
      [](int level) { return ActivityScheduler::ShouldFuncEnable(Kind::Rank, level); });
  p.isTeamEnabled.Install(
      [](int level) { return ActivityScheduler::ShouldFuncEnable(Kind::Team, level); });
  // One entry stands for both offers: it shows if either qualifies on the home page. Discount3 is
  // asked only when Discount1 says no.
  p.shouldShowDiscountEntry.Install([](int level) {
    return ActivityScheduler::ShouldShowEntry(Kind::Discount1, level, Page::HomePage, false) ||
           ActivityScheduler::ShouldShowEntry(Kind::Discount3, level, Page::HomePage, true);
  });
  p.refreshActivities.Install(
      [](int level) { ActivityScheduler::RefreshBattleAndCollectionActivity(level); });
  p.triggerActivitiesByTime.Install([] { ActivityScheduler::TryTriggerActivityByTime(); });
  p.iapGuideDialogType.Install([] { return ActivityScheduler::GetIAPGuideDialogType(); });
  // Starts the third discount locally with a fresh record that has just its name filled in here;
  // the running time is passed beside it. The popups of both Discount1 and Discount3 are then
  // marked as done.
  p.startGuideDiscount.Install([] {
    auto discount = std::make_shared<ActivityDetail>();
    discount->name = "discount3";
    ActivityScheduler::SetCurrentActivity(Kind::Discount3, discount,
                                          HomeControllerNew::kDiscount3Seconds);
    ActivityScheduler::SetDonePopupDialog(Kind::Discount1);
    ActivityScheduler::SetDonePopupDialog(Kind::Discount3);
  });
  // The daily challenge shows only where its scene exists.
  p.shouldShowDailyChallenge.Install([] {
    // The scene test comes first, so a build without that scene answers no before the visibility
    // rules are asked. The challenge entry and the unlock port repeat the test, while
    // dailyChallengeContinues goes straight to the data manager.
    return SceneManager::HasScene(CrossChallengeSceneContext::kBuildName) &&
           EntryVisibility::ShouldShowDailyChallenge();
  });
  p.dailyChallengeContinues.Install([] { return CrossDataManager::Instance().CountinueToPlay(); });
  p.shouldShowChallengeEntry.Install([] {
    return SceneManager::HasScene(CrossChallengeSceneContext::kBuildName) &&
           EntryVisibility::ShouldShowChallengeEntry();
  });
  p.isDailyChallengeUnlocked.Install([] {
    return SceneManager::HasScene(CrossChallengeSceneContext::kBuildName) &&
           CrossDataManager::Instance().IsDailyUnlock();
  });
}

// Home's constellation entry, built with the page.
Ref<ConstellationEventEntry>& HomeConstellationEntry() {
  // Created on first use and shared by homePageParts, which sets it, and initEventEntries, which
  // reads it. It is empty until a home page has been built, so readers must test get() for null.
  static Ref<ConstellationEventEntry> entry;
  return entry;
}

void InstallEvents(levels::Ports& p) {
  // Entries that do not exist are skipped, so this may run before the home page is built, but it
  // then initialises neither the constellation nor the wheel entry.
  p.initEventEntries.Install([] {
    if (ConstellationEventEntry* entry = HomeConstellationEntry().get()) entry->Init();
    BoggleEventEntry::InitAll();
    if (WheelEventEntry* wheel = WheelEventEntry::HomeEntry()) wheel->Init(nullptr);
  });
  p.popupConstellation.Install([] { ActivityPopup::PopupConstellation(true, false, nullptr); });
  p.popupHomeActivity.Install([](bool delayed) {
    return ActivityPopup::ShouldPopupActivityDialog(delayed, false, nullptr);
  });
  // Returns the popup to run after a clear, or nullptr when there is none, so the caller must test
  // the result before calling it.
  p.clearActivityPopup.Install([](int level) -> std::function<void()> {
    std::shared_ptr<ActivityDetail> record =
        ActivityScheduler::GetCurrentActivity(Kind::Collection);
    // The null test has to stay first, since the next one reads the record. An activity that is
    // over, or whose popup is not due at this level, gives no popup.
    if (!record || !record->IsOnGoing() ||
        !ActivityScheduler::ShouldPopupDialog(Kind::Collection, level)) {
      return nullptr;
    }
    if (record->GetSubType() == ActivitySubType::DriftBottle) {
      // The closure holds its own share of the record, which keeps it alive until the popup runs,
      // even if the scheduler moves on to another activity.
      return [record] {
        bottle_ui::PopupGuide(record, "finish_page");
        ActivityScheduler::SetDonePopupDialog(Kind::Collection);
      };
    }
    if (record->GetSubType() != ActivitySubType::Constellation) return nullptr;
    // The manager needs the record before HasEvent is asked, as the answer is about the event it
    // holds. The record stays set there even when no popup follows.
    ConstellationManager::Instance().SetEventDetail(record);
    if (!ConstellationManager::Instance().HasEvent()) return nullptr;
    // The popup is marked as done when this function runs, not when it is returned, so an offer
    // the caller drops is not counted as shown.
    return [] {
      auto context = std::make_shared<ConstellationIntroduceDialogContext>();
      context->IsGuide = true;
      context->Page = "finish_page";
      ConstellationIntroduceDialog::ShowDialog(context);
      ActivityScheduler::SetDonePopupDialog(Kind::Collection);
    };
  });
  p.setupClearEntries.Install([](SceneObject* panel, int /*level*/) {
    if (!panel) return;
    // The panel can be set up more than once: an entry already on it is found and initialised
    // again, and a new one is built only if none is there. The bottle below follows the same
    // pattern.
    ConstellationEventEntry* entry = ConstellationEventEntry::Find(panel);
    if (!entry) entry = ConstellationEventEntry::Build(panel);
    entry->Init();
    // The drift bottle shows the stars of this clear filling in.
    SceneObject* old = panel->FindPath("DriftBottleCollector");
    DriftBottleCollector* bottle = old ? old->GetComponent<DriftBottleCollector>() : nullptr;
    if (!bottle) bottle = DriftBottleCollector::Build(panel, "finish_page");
    // Turned off before Init, because the setup is driven by hand here: Setup runs first, and
    // DoubleSetup follows only if it returns true.
    bottle->isAutoSetting = false;
    bottle->Init();
    if (bottle->Setup(false)) bottle->DoubleSetup();
  });
}

}  // namespace

void InstallLevelsPorts() {
  levels::Ports& p = levels::ports();
  InstallRecords(p);
  InstallActivities(p);
  InstallEvents(p);
  // The level flow reports its stages and asks for the guides once a level has loaded.
  p.checkStage.Install(
      [](LevelStage stage) { RaiseGuideStage(static_cast<int>(TriggerStageOf(stage))); });
  p.triggerGuide.Install([] { GuideManager::TriggerGuide(); });
  // The daily challenge guide gets the first try, if it is registered. The play mode guide is
  // offered afterwards whatever came of that try.
  p.offerHomeGuide.Install([] {
    if (GuideObject* guide = GuideManager::Get(DailyChallengeGuide::kGroupKey)) {
      guide->TryTriggerSelf();
    }
    OfferPlayModeGuide();
  });
  p.initTitles.Install([] { TitleManager::Init(); });
  // With no ApplicationStart alive the answer is no.
  p.openedFromActivityLink.Install([] {
    ApplicationStart* start = ApplicationStart::Instance();
    return start && start->CheckActFromDPL();
  });
  p.tryLaunchCheck.Install([] {
    if (ApplicationStart* start = ApplicationStart::Instance()) start->TryCheck();
  });
  // In this order on each page: later parts sit above the earlier ones.
  p.homePageParts.Install([](SceneObject* page) {
    ShopEntry::BuildHomeButton(page);
    ShopEntry::BuildHomePiggy(page);
    OffersEntry::BuildHomeEntries(page);
    WallpaperEntry::BuildHomeButton(page);
    BoggleEventEntry::Build(page);
    BoggleEntry::Build(page);
    WheelEventEntry::Build(page);
    ConstellationEventEntry* entry = ConstellationEventEntry::Build(page);
    RectTransform* rt = RectTransform::Of(*entry->gameObject());
    // Anchored to the middle of the left edge: the entry sits 120 to the right of that edge and 60
    // below half height, whatever the page's size.
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    rt->SetAnchoredPosition({120, -60});
    // Stored so that initEventEntries can reach it; a home page built again replaces the earlier
    // reference.
    HomeConstellationEntry() = Ref<ConstellationEventEntry>(entry);
    bottle_ui::BuildHomeWidget(page);
  });
  p.pressWheelEntry.Install([] { WheelEventEntry::PressHomeEntry(); });
  p.gamePageParts.Install([](SceneObject* page) {
    ShopEntry::BuildOnlineReward(page);
    ShopEntry::BuildFreeCoins(page);
    BuildPreferButton(page);
    BuildGuideParts(page);
  });
}

}  // namespace qv
