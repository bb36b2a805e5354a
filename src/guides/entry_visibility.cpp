#include "guides/entry_visibility.h"

#include "events/cross_data_manager.h"
#include "guides/activity_scheduler.h"
#include "levels/level_controller.h"

namespace qv {

bool EntryVisibility::ShouldShowDailyChallenge() {
  return CrossDataManager::Instance().CountinueToPlay() &&
         ActivityScheduler::ShouldFuncEnable(ActivityScheduler::ActivityKind::DailyChallenge,
                                             LevelController::Instance().MaxAvailableLevel());
}

}  // namespace qv
