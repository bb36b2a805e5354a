/*
 * Decides from the unlock state, the highest available level and this run's globals whether the
 * daily challenge entries show; nothing is stored here, so each call reflects the current values.
 */
#include "guides/entry_visibility.h"

#include <algorithm>

#include "core/util/app_globals.h"
#include "events/cross_data_manager.h"
#include "guides/activity_scheduler.h"
#include "levels/level_controller.h"

namespace qv {

bool EntryVisibility::ShouldShowDailyChallenge() {
  return CrossDataManager::Instance().CountinueToPlay() &&
         ActivityScheduler::ShouldFuncEnable(ActivityScheduler::ActivityKind::DailyChallenge,
                                             LevelController::Instance().MaxAvailableLevel());
}

bool EntryVisibility::ShouldShowChallengeEntry() {
  constexpr int kLevelsShown = 5;
  CrossDataManager& data = CrossDataManager::Instance();
  const int level = LevelController::Instance().MaxAvailableLevel();
  const auto kind = ActivityScheduler::ActivityKind::DailyChallenge;
  if (!data.IsDailyUnlock() || !ActivityScheduler::ShouldFuncEnable(kind, level) ||
      !data.CountinueToPlay()) {
    return false;
  }
  // The later of the two limits wins, and it is inclusive: login at level 20 with the trigger at
  // 10 gives max(25, 15), so the entry can show through level 25.
  const int until = std::max(AppGlobals::LoginGameLevel + kLevelsShown,
                             ActivityScheduler::GetTriggerLevel(kind) + kLevelsShown);
  return level <= until && !AppGlobals::MainPageClgClicked;
}

}  // namespace qv
