#include <string>

#include "game/guide_wiring.h"
#include "game/user_records.h"
#include "game/wiring/wiring.h"
#include "guides/guide_manager.h"
#include "guides/guide_trigger.h"
#include "guides/level_feature_guides.h"
#include "levels/main_hud.h"
#include "wordplay/ports.h"

namespace qv {

void InstallWordplayPorts() {
  wordplay::Ports& ports = wordplay::ports();
  ports.addWordError.Install([] { UserRecords::RecordWordErrorCnt(); });
  ports.wordErrors.Install([] { return UserRecords::GetWordErrorCnt(); });
  ports.resetWordErrors.Install([] { UserRecords::ResetWordErrorCnt(); });
  ports.isHintLocked.Install([] { return UserRecords::IsLockHint(); });

  ports.hammerHintComplete.Install([] {
    if (MainHud* hud = MainHud::instance()) hud->HammerHintComplete();
  });

  ports.matchAnswerFinished.Install(
      [] { RaiseGuideStage(static_cast<int>(GuideTriggerStage::MatchAnswerFinished)); });
  // A tutorial with no guide in the scene cannot be shown, so the wheel need not wait.
  ports.isGuideCompleted.Install([](const std::string& key) {
    return !GuideManager::Get(key) || GuideManager::IsGuideCompleted(key);
  });
  ports.guideStage.Install([](int stage) {
    RaiseGuideStage(stage);
    if (stage != static_cast<int>(GuideTriggerStage::IllusoryLettersWillShow)) return true;
    // The useless-letter guide brings the letters in once its bubble is closed; when it did not
    // take the stage, the wheel must not wait for it.
    const auto record = GuideManager::GetGuideRecord(IllusoryGuide::GUIDE_KEY);
    return record && record->StepId == IllusoryGuide::kDialogStep;
  });
}

}  // namespace qv
