/*
 * Connects the events layer's ports to the scheduler, the user records, the guides and the
 * activity popups. Each port forwards a single call and keeps no state of its own.
 */
#include "core/storage/prefs_store.h"
#include "events/ports.h"
#include "game/setting_dialog.h"
#include "game/user_records.h"
#include "game/wiring/wiring.h"
#include "guides/activity_popup.h"
#include "guides/activity_scheduler.h"
#include "guides/guide_manager.h"

namespace qv {

void InstallEventsPorts() {
  events::Ports& p = events::ports();
  p.isDailyChallengeEnabled.Install([](int level) {
    return ActivityScheduler::ShouldFuncEnable(ActivityScheduler::ActivityKind::DailyChallenge,
                                               level);
  });
  p.recordDailyChallengeExtraWord.Install(
      [] { UserRecords::RecordDailyChallengeExtraWordsCount(); });
  p.triggerGuide.Install([] { GuideManager::TriggerGuide(); });
  p.buildPreferButton.Install([](SceneObject* page) { return MakePreferButton(page); });
  // The scheduler is asked on each call, so a caller sees the battle activity current at that time
  // and not the one at install; the collection port below works alike.
  p.currentBattleActivity.Install([] {
    return ActivityScheduler::GetCurrentActivity(ActivityScheduler::ActivityKind::Battle);
  });
  p.currentCollectionActivity.Install([] {
    return ActivityScheduler::GetCurrentActivity(ActivityScheduler::ActivityKind::Collection);
  });
  p.recordActivityPopupTime.Install([] { ActivityPopup::RecordLastActPopupTime(); });
}

}  // namespace qv
