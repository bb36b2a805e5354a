#include "guides/level_feature_guides.h"

#include "core/events/event_names.h"
#include "core/events/event_system_switch.h"
#include "core/util/app_globals.h"
#include "engine/util/log.h"
#include "guides/guide_manager.h"
#include "guides/ports.h"
#include "levels/level_controller.h"
#include "ui/dialogs/dialog_contexts_guides.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "wordplay/letter_box.h"
#include "wordplay/pan.h"

namespace qv {
namespace {

std::shared_ptr<WordLevelInfo> CurrentLevel() {
  return LevelController::Instance().GetCurrentLevelInfo();
}

bool LevelHasUselessLetters() {
  std::shared_ptr<WordLevelInfo> level = CurrentLevel();
  return level && level->HasIllusoryLetters();
}

bool LevelHasChainLetters() {
  std::shared_ptr<WordLevelInfo> level = CurrentLevel();
  return level && level->HasChainLetters();
}

// The tutorial bubble of a wheel guide; false when it could not open.
bool OpenTip(GuideObject* guide, SceneObject* target, const char* tip, bool hideAtOnce,
             DialogAction callback) {
  auto context = std::make_shared<GuideTutorialDialogContext>(GuideAttachableRef(guide), target,
                                                              tip, false, 0.f);
  context->playOpenSound = false;
  context->HideDialogImmediately = hideAtOnce;
  context->Callback = std::move(callback);
  return DialogManager::ShowDialog(DialogNames::GuideTutorialDialog, context,
                                   DialogShowMode::kStack) != nullptr;
}

}  // namespace

void LevelStageGuide::Awake() {
  GuideObject::Awake();
  GuideManager::EventBus().AddEventListener(EventNames::GUIDE_PROGRESS, this,
                                            &LevelStageGuide::OnGuideProgress);
}

void LevelStageGuide::OnDestroy() {
  GuideManager::EventBus().RemoveEventListener(EventNames::GUIDE_PROGRESS, this,
                                               &LevelStageGuide::OnGuideProgress);
}

void LevelStageGuide::OnGuideProgress(GuideStageEvent& event) {
  // Home in the middle of a step: its tip goes, and the step starts over with the level.
  if (event.data() == GuideTriggerStage::LeftGamePage) {
    if (IsRunning()) {
      TakeDownProps();
      RestartLater();
    }
    return;
  }
  OnStage(event.data());
}

// ---- chained letters ----

void ChainLetterGuide::OnStage(GuideTriggerStage stage) {
  if (IsCompleted() || !LevelHasChainLetters()) return;
  if (stage == GuideTriggerStage::WillExitLevel) {
    MoveToEnd(false);
  } else if (stage == GuideTriggerStage::DidEnterLevel) {
    MoveToStep(1);
  }
}

void ChainLetterGuide::DoAction() {
  GuideObject::DoAction();
  switch (StepId()) {
    case 1: {
      LetterBox* chained = nullptr;
      if (Pan* pan = Pan::instance()) {
        for (const Ref<LetterBox>& box : pan->letterBoxes) {
          if (box.alive() && box->IsFrozen) {
            chained = box.get();
            break;
          }
        }
      }
      if (!chained) {
        MoveNext();
        return;
      }
      SetElements({&chained->object()});
      const Ref<GuideObject> self(this);
      if (!OpenTip(this, &chained->object(), kTip, true, [self] {
            if (self) self->MoveNext();
          })) {
        Log::Warning("chained-letter guide: the tutorial dialog cannot open; skipping it");
        MoveNext();
      }
      break;
    }
    case 2:
      MoveNext();
      break;
    default:
      break;
  }
}

// ---- useless letters ----

void IllusoryGuide::OnDestroy() {
  LevelStageGuide::OnDestroy();
  EventSystemSwitch::Hide();
}

void IllusoryGuide::OnStage(GuideTriggerStage stage) {
  if (guideRecord && IsCompleted()) return;
  if (!LevelHasUselessLetters()) return;
  switch (stage) {
    case GuideTriggerStage::WillEnterLevel:
      if (StepId() == 0) MoveToStep(1);
      break;
    case GuideTriggerStage::IllusoryLettersWillShow:
      if (StepId() == 1) MoveNext();
      break;
    case GuideTriggerStage::DidEnterLevel:
      if (StepId() == kDialogStep) MoveNext();
      break;
    default:
      break;
  }
}

void IllusoryGuide::DoAction() {
  GuideObject::DoAction();
  if (StepId() != kDialogStep) return;
  Pan* pan = Pan::instance();
  if (pan && pan->GetRemoveableBoxRepresent().alive()) {
    SetElements({&pan->GetRemoveableBoxRepresent()->object()});
  }
  const Ref<IllusoryGuide> self(this);
  if (!OpenTip(this, nullptr, kTip, false, [self] {
        if (self) self->Finish();
      })) {
    Log::Warning("useless-letter guide: the tutorial dialog cannot open; skipping it");
    Finish();
  }
  EventSystemSwitch::Hide();
}

void IllusoryGuide::Finish() {
  MoveNext();
  if (Pan* pan = Pan::instance()) pan->AddRemovableLettersAnim(true);
}

// ---- the bomb on chained letters (record only) ----

void RemoveChainGuide::OnDestroy() {
  LevelStageGuide::OnDestroy();
  EventSystemSwitch::Hide();
}

void RemoveChainGuide::OnStage(GuideTriggerStage stage) {
  const bool locked = guides::ports().isBombLocked();
  if (locked || !GuideManager::IsGuideCompleted(ChainLetterGuide::GUIDE_KEY) || IsCompleted() ||
      !LevelHasChainLetters()) {
    return;
  }
  if (stage == GuideTriggerStage::DidEnterLevel) {
    MoveNext();
  } else if (stage == GuideTriggerStage::WillEnterLevel) {
    MoveToStep(1);
  }
}

// ---- the bomb on useless letters (record only) ----

void RemoveUselessGuide::Awake() {
  GuideObject::Awake();
  AppGlobals::EventDispatcher().AddEventListener(EventNames::SHOW_REMOVE_USELESS_GUIDE, this,
                                                 &RemoveUselessGuide::OnUselessShown);
}

void RemoveUselessGuide::OnDestroy() {
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::SHOW_REMOVE_USELESS_GUIDE, this,
                                                    &RemoveUselessGuide::OnUselessShown);
}

void RemoveUselessGuide::OnUselessShown(AppEventBase& /*event*/) {
  if (GuideManager::IsGuideCompleted(IllusoryGuide::GUIDE_KEY) && !IsCompleted() &&
      LevelHasUselessLetters()) {
    MoveNext();
  }
}

}  // namespace qv
