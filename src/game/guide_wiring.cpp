#include "game/guide_wiring.h"

#include "engine/scene/scene_object.h"
#include "game/user_records.h"
#include "guides/first_level_guide.h"
#include "guides/guide_manager.h"
#include "guides/guide_trigger.h"
#include "guides/guide_tutorial_dialog.h"
#include "guides/level_feature_guides.h"
#include "guides/operation_guide.h"
#include "guides/simple_guide_dialog.h"
#include "guides/upgrade_transition_dialog.h"
#include "levels/main_controller.h"
#include "levels/main_new_scene.h"

namespace qv {

void RaiseGuideStage(int stageMask) { TriggerManager::Check(stageMask); }

void InstallGuideWiring() {
  GuideManager::hooks.isFirstLaunch = [] { return UserRecords::IsFirstLaunch(); };
  // The level flow reports its stages and asks for the guides once a level has loaded.
  MainController::hooks.checkStage = [](MainController::LevelStage stage) {
    using Stage = MainController::LevelStage;
    GuideTriggerStage mask = GuideTriggerStage::WillEnterLevel;
    switch (stage) {
      case Stage::WillEnterLevel:
        mask = GuideTriggerStage::WillEnterLevel;
        break;
      case Stage::DidEnterLevel:
        mask = GuideTriggerStage::DidEnterLevel;
        break;
      case Stage::WillExitLevel:
        mask = GuideTriggerStage::WillExitLevel;
        break;
      case Stage::DidExitLevel:
        mask = GuideTriggerStage::DidExitLevel;
        break;
      case Stage::LeftPage:
        mask = GuideTriggerStage::LeftGamePage;
        break;
    }
    RaiseGuideStage(static_cast<int>(mask));
  };
  MainController::hooks.triggerGuide = [] { GuideManager::TriggerGuide(); };
  SimpleGuideDialog::RegisterTemplate();
  GuideTutorialDialog::RegisterTemplate();
  // The level flow opens these by name after a first pass from the third level on.
  UpgradeTransitionDialog::RegisterTemplate();
  NewJobTitleDialog::RegisterTemplate();
  RemoveChainGuide::hooks.isBombLocked = [] { return UserRecords::IsLockBomb(); };
  UpgradeTransitionDialog::hooks.creditStars = [](int stars) {
    UserRecords::AddLevelClearProgressStar(stars);
  };
  // The scene is built after this runs; each build of the game page gets its tutorial objects.
  static const bool installed = [] {
    MainNewScene::GamePageParts().push_back([](SceneObject* page) {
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
    });
    return true;
  }();
  (void)installed;
}

}  // namespace qv
