#include "game/guide_wiring.h"

#include <functional>

#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/image.h"
#include "guides/back_story.h"
#include "guides/entry_guides.h"
#include "guides/first_level_guide.h"
#include "guides/guide_manager.h"
#include "guides/guide_trigger.h"
#include "guides/guide_tutorial_dialog.h"
#include "guides/how_play_dialog.h"
#include "guides/level_feature_guides.h"
#include "guides/operation_guide.h"
#include "guides/simple_guide_dialog.h"
#include "guides/upgrade_transition_dialog.h"
#include "levels/level_controller.h"
#include "minigames/play_mode_guide.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {

void RaiseGuideStage(int stageMask) { TriggerManager::Check(stageMask); }

void OfferPlayModeGuide() {
  if (LevelController::Instance().MaxAvailableLevel() != PlayModeGuide::kHomeLevel) return;
  if (GuideManager::ExistsShowingGuide()) return;
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::SHOW_PLAY_MODE_GUIDE,
                                                  std::function<void()>());
}

namespace {

// The pointing hand a tutorial bubble can put on its target: a soft white fingertip that pulses.
void RegisterHandGuide() {
  SceneManager::RegisterTemplate(GuideTutorialDialog::kHandTemplate, [](SceneObject* parent) {
    SceneObject* hand = UiKit::Node("HandGuide", parent, {110, 110});
    Image* tip = hand->AddComponent<Image>();
    tip->SetSpritePath("Sprites/circle");
    tip->SetColor(Style::kSurface.WithAlpha(0.85f));
    tip->SetRaycastTarget(false);
    UiKit::Picture(hand, "Ring", "Sprites/ring_highlight", {150, 150});
    DOScale(hand->transform(), 0.8f, 0.45f).SetLoops(-1, LoopType::kYoyo);
    return hand;
  });
}

}  // namespace

void InstallGuideWiring() {
  RegisterHandGuide();
  SimpleGuideDialog::RegisterTemplate();
  GuideTutorialDialog::RegisterTemplate();
  // The level flow opens these by name after a first pass from the third level on.
  UpgradeTransitionDialog::RegisterTemplate();
  NewJobTitleDialog::RegisterTemplate();
  HowPlayDialog::RegisterTemplate();
  // Level 2's clear dialog opens the prelude, which opens the back story.
  BackStoryPrelude::RegisterTemplate();
  BackStoryDialog::RegisterTemplate();
}

void BuildGuideParts(SceneObject* page) {
  // Beside the page rather than in it: the page is built hidden, and the tutorials must be
  // listening before the level flow reports that a level is about to be entered.
  SceneObject* guides = SceneObject::Create("Guides", page->parent() ? page->parent() : page);
  SceneObject::Create("GuideTrigger", guides)->AddComponent<GuideTrigger>();
  SceneObject::Create("FirstLevelGuide", guides)->AddComponent<FirstLevelGuide>();
  SceneObject::Create("OperationGuide", guides)->AddComponent<OperationGuide>();
  SceneObject::Create("ExplainGuide", guides)->AddComponent<ExplainGuide>();
  SceneObject::Create("HintGuide", guides)->AddComponent<HintGuide>();
  SceneObject::Create("ChainLetterGuide", guides)->AddComponent<ChainLetterGuide>();
  SceneObject::Create("IllusoryGuide", guides)->AddComponent<IllusoryGuide>();
  SceneObject::Create("RemoveChainGuide", guides)->AddComponent<RemoveChainGuide>();
  SceneObject::Create("RemoveUselessGuide", guides)->AddComponent<RemoveUselessGuide>();
  // The entries are found on the page when a guide shows, as the HUD is built after this.
  const auto entry = [&](auto* guide, const char* path) {
    guide->page = Ref<SceneObject>(page);
    guide->targetPath = path;
  };
  entry(SceneObject::Create("ElephantGuide", guides)->AddComponent<ElephantGuide>(),
        "Hud/BoosterButtons/ExtraButton");
  entry(SceneObject::Create("OnLineRewardGuide", guides)->AddComponent<OnLineRewardGuide>(),
        "OnlineReward");
  entry(SceneObject::Create("RemoveAdGuide", guides)->AddComponent<RemoveAdGuide>(),
        "Hud/TopBar/CoinCounter");
  entry(SceneObject::Create("BigHintGuide", guides)->AddComponent<BigHintGuide>(),
        "Hud/BoosterButtons/BigHintButton");
  // Home's daily challenge button; home offers this guide its start.
  if (SceneObject* root = page->parent()) {
    DailyChallengeGuide* daily =
        SceneObject::Create("DailyChallengeGuide", guides)->AddComponent<DailyChallengeGuide>();
    daily->page = Ref<SceneObject>(root);
    daily->targetPath = "HomePage/CrossChallengeButton";
  }
  // The club's entry on home (built before the game page) is the play modes' way in.
  PlayModeGuide* modes =
      SceneObject::Create("PlayModeGuide", guides)->AddComponent<PlayModeGuide>();
  if (SceneObject* root = page->parent()) {
    modes->playModeEntry = Ref<SceneObject>(root->FindPath("HomePage/MainEntry/ClubButton"));
  }
}

}  // namespace qv
