#include "game/guide_wiring.h"

#include "engine/scene/scene_object.h"
#include "guides/first_level_guide.h"
#include "guides/guide_manager.h"
#include "guides/guide_trigger.h"
#include "guides/guide_tutorial_dialog.h"
#include "guides/level_feature_guides.h"
#include "guides/operation_guide.h"
#include "guides/simple_guide_dialog.h"
#include "guides/upgrade_transition_dialog.h"
#include "minigames/play_mode_guide.h"

namespace qv {

void RaiseGuideStage(int stageMask) { TriggerManager::Check(stageMask); }

void InstallGuideWiring() {
  SimpleGuideDialog::RegisterTemplate();
  GuideTutorialDialog::RegisterTemplate();
  // The level flow opens these by name after a first pass from the third level on.
  UpgradeTransitionDialog::RegisterTemplate();
  NewJobTitleDialog::RegisterTemplate();
}

void BuildGuideParts(SceneObject* page) {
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
  // The club's entry on home (built before the game page) is the play modes' way in.
  PlayModeGuide* modes =
      SceneObject::Create("PlayModeGuide", guides)->AddComponent<PlayModeGuide>();
  if (SceneObject* root = page->parent()) {
    modes->playModeEntry = Ref<SceneObject>(root->FindPath("HomePage/MainEntry/ClubButton"));
  }
}

}  // namespace qv
