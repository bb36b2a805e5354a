#include "game/guide_wiring.h"

#include <string>

#include "core/player/user_items.h"
#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "guides/first_level_guide.h"
#include "guides/guide_manager.h"
#include "guides/guide_trigger.h"
#include "guides/guide_tutorial_dialog.h"
#include "guides/level_feature_guides.h"
#include "guides/operation_guide.h"
#include "guides/simple_guide_dialog.h"
#include "guides/title_manager.h"
#include "guides/upgrade_transition_dialog.h"
#include "wordplay/answer_slot.h"
#include "wordplay/pan.h"

namespace qv {

void RaiseGuideStage(int stageMask) { TriggerManager::Check(stageMask); }

void InstallGuideWiring() {
  UserItems::hooks.titleTotalStars = [] { return TitleManager::GetCurrentTotalStar(); };
  UserItems::hooks.updateTitles = [] { TitleManager::Update(); };
  AnswerSlot::onMatchAnswerFinished = [] {
    RaiseGuideStage(static_cast<int>(GuideTriggerStage::MatchAnswerFinished));
  };
  SimpleGuideDialog::RegisterTemplate();
  GuideTutorialDialog::RegisterTemplate();
  // The level flow opens these by name after a first pass from the third level on.
  UpgradeTransitionDialog::RegisterTemplate();
  NewJobTitleDialog::RegisterTemplate();
}

void BuildGuideParts(SceneObject* page) {
  if (Pan* pan = page->GetComponentInChildren<Pan>(true)) {
    // A tutorial with no guide in the scene cannot be shown, so the wheel need not wait.
    pan->hooks.isGuideCompleted = [](const std::string& key) {
      return !GuideManager::Get(key) || GuideManager::IsGuideCompleted(key);
    };
    pan->hooks.guideStage = [pan = Ref<Pan>(pan)](int stage) {
      RaiseGuideStage(stage);
      if (stage != static_cast<int>(GuideTriggerStage::IllusoryLettersWillShow)) return;
      // The useless-letter guide brings the letters in once its bubble is closed; when it
      // did not take the stage, the wheel must not wait for it.
      const auto record = GuideManager::GetGuideRecord(IllusoryGuide::GUIDE_KEY);
      if (!record || record->StepId != IllusoryGuide::kDialogStep) {
        Log::Warning("letter wheel: the useless-letter guide did not start; dealing the letters");
        if (pan) pan->AddRemovableLettersAnim(true);
      }
    };
  }
  // Beside the page rather than in it: the page is built hidden, and the tutorials must be
  // listening before the level flow reports that a level is about to be entered.
  SceneObject* guides = SceneObject::Create("Guides", page->parent() ? page->parent() : page);
  SceneObject::Create("GuideTrigger", guides)->AddComponent<GuideTrigger>();
  SceneObject::Create("FirstLevelGuide", guides)->AddComponent<FirstLevelGuide>();
  SceneObject::Create("OperationGuide", guides)->AddComponent<OperationGuide>();
  SceneObject::Create("ChainLetterGuide", guides)->AddComponent<ChainLetterGuide>();
  SceneObject::Create("IllusoryGuide", guides)->AddComponent<IllusoryGuide>();
  SceneObject::Create("RemoveChainGuide", guides)->AddComponent<RemoveChainGuide>();
  SceneObject::Create("RemoveUselessGuide", guides)->AddComponent<RemoveUselessGuide>();
}

}  // namespace qv
