/*
 * Connects the home page to the records, the activity scheduler, the daily challenge and the
 * launch checks through a static table of callbacks, HomeControllerNew::links. InstallHomeWiring
 * fills slots with lambdas that hold no state and look up their source at each call, so the
 * answers follow the current data. ReportUnsetHomeLinks reads the same table and logs chosen slots
 * that are still empty, so it belongs after everything that fills them.
 */
#include "game/home_wiring.h"

#include <memory>
#include <string>

#include "core/scenes/scene_context.h"
#include "economy/daily_bonus.h"
#include "engine/scene/scene_manager.h"
#include "engine/util/log.h"
#include "events/cross_data_manager.h"
#include "game/application_start.h"
#include "game/user_records.h"
#include "guides/activity_scheduler.h"
#include "guides/entry_visibility.h"
#include "guides/job_list_dialog.h"
#include "guides/level_list_dialog.h"
#include "levels/home_controller_new.h"
#include "services/server/activity_detail.h"

namespace qv {

void InstallHomeWiring() {
  using Kind = ActivityScheduler::ActivityKind;
  using Page = ActivityScheduler::EntryPage;
  // A reference to the shared static table: each assignment takes effect for the home page
  // directly and replaces whatever the slot held before.
  HomeControllerNew::Links& links = HomeControllerNew::links;
  links.isFirstLaunch = [] { return UserRecords::IsFirstLaunch(); };
  links.subscriptionRewardDue = [] { return UserRecords::IsSubscriptionRewardDiamondsEnabel(); };
  links.shouldShowEggRewardDialog = [] { return DailyBonus::ShouldShowEggRewardDialog(); };
  // The daily challenge shows only where its scene exists.
  links.shouldShowDailyChallenge = [] {
    // The scene is looked up at each call, not when the link is installed, so a scene registered
    // after this function has run still counts. Without the scene the visibility rule is not
    // consulted.
    return SceneManager::HasScene(CrossChallengeSceneContext::kBuildName) &&
           EntryVisibility::ShouldShowDailyChallenge();
  };
  // Copies the function just assigned, so this line must stay below that assignment; higher up it
  // would copy whatever the slot held before. Replacing one link later does not change the other.
  links.dailyChallengeUnlocked = links.shouldShowDailyChallenge;
  links.dailyChallengeContinues = [] { return CrossDataManager::Instance().CountinueToPlay(); };
  links.recordChallengeEnableLevel = [] { UserRecords::RecordChallengeEnableLevel(); };
  links.isMainEntryClick = [](std::string_view name) {
    return UserRecords::IsMainEntryClick(name);
  };
  links.setMainEntryClick = [](std::string_view name) { UserRecords::SetMainEntryClick(name); };
  links.triggerActivitiesByTime = [] { ActivityScheduler::TryTriggerActivityByTime(); };
  links.openedFromActivityLink = [] {
    ApplicationStart* start = ApplicationStart::Instance();
    // Before the launch object exists the answer is no, rather than an error.
    return start && start->CheckActFromDPL();
  };
  links.tryLaunchCheck = [] {
    if (ApplicationStart* start = ApplicationStart::Instance()) start->TryCheck();
  };
  links.shouldShowDiscountEntry = [](int level) {
    // One entry serves two discounts. Discount3 is asked only when Discount1 says no, and the two
    // calls differ in their last argument, so they cannot be folded into one loop over the kinds.
    return ActivityScheduler::ShouldShowEntry(Kind::Discount1, level, Page::HomePage, false) ||
           ActivityScheduler::ShouldShowEntry(Kind::Discount3, level, Page::HomePage, true);
  };
  links.isGrowthEnabled = [](int level) {
    return ActivityScheduler::ShouldFuncEnable(Kind::Growth, level);
  };
  links.isRankEnabled = [](int level) {
    return ActivityScheduler::ShouldFuncEnable(Kind::Rank, level);
  };
  links.isTeamEnabled = [](int level) {
    return ActivityScheduler::ShouldFuncEnable(Kind::Team, level);
  };
  links.iapGuideDialogType = [] { return ActivityScheduler::GetIAPGuideDialogType(); };
  links.startGuideDiscount = [] {
    // The discount is started from a record made on the spot that sets only its name. It runs for
    // kDiscount3Seconds, and the pop-ups of both Discount1 and Discount3 are then marked as done,
    // not just that of the one started.
    auto discount = std::make_shared<ActivityDetail>();
    discount->name = "discount3";
    ActivityScheduler::SetCurrentActivity(Kind::Discount3, discount,
                                          HomeControllerNew::kDiscount3Seconds);
    ActivityScheduler::SetDonePopupDialog(Kind::Discount1);
    ActivityScheduler::SetDonePopupDialog(Kind::Discount3);
  };
  JobListDialog::RegisterTemplate();
  LevelListDialog::RegisterTemplate();
}

void ReportUnsetHomeLinks() {
  const HomeControllerNew::Links& links = HomeControllerNew::links;
  struct Open {
    const char* name;
    bool installed;
    const char* waitsFor;
  };
  // Each flag is taken when this table is built, from whether the slot holds a function. The list
  // is kept by hand: a link that is not named here is not reported when it is empty.
  const Open open[] = {
      {"HomeControllerNew::links.shouldShowEggRewardDialog",
       static_cast<bool>(links.shouldShowEggRewardDialog), "the daily bonus"},
      {"HomeControllerNew::links.popupConstellation", static_cast<bool>(links.popupConstellation),
       "the activity pop-ups"},
      {"HomeControllerNew::links.popupActivityDialog", static_cast<bool>(links.popupActivityDialog),
       "the activity pop-ups"},
      {"HomeControllerNew::links.initEventEntries", static_cast<bool>(links.initEventEntries),
       "the event entries"},
      {"HomeControllerNew::links.pressWheelEntry", static_cast<bool>(links.pressWheelEntry),
       "the wheel event"},
  };
  for (const Open& hook : open) {
    if (hook.installed) continue;
    // The slot's name is part of the key, so each empty slot gets a message of its own. For the
    // last entry the text reads "start-up: HomeControllerNew::links.pressWheelEntry is not
    // installed (waits for the wheel event); it answers no".
    Log::Once(std::string("unset-hook:") + hook.name, std::string("start-up: ") + hook.name +
                                                          " is not installed (waits for " +
                                                          hook.waitsFor + "); it answers no");
  }
}

}  // namespace qv
