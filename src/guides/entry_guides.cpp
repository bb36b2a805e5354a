/*
 * Runs the one-time guides that point at a feature's entry. An offer reaches TryTriggerSelf, which
 * starts the guide if its own condition holds and its stored flag is unset; DoAction then acts on
 * the current step, and after a delay Show opens the tutorial bubble, whose callback moves the
 * guide on. The subclasses supply the start condition and, where needed, adjust the bubble.
 */
#include "guides/entry_guides.h"

#include "core/storage/prefs_store.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "engine/util/log.h"
#include "guides/activity_scheduler.h"
#include "guides/entry_visibility.h"
#include "guides/guide_manager.h"
#include "levels/level_controller.h"
#include "ui/dialogs/dialog_contexts_guides.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {
namespace {

using Kind = ActivityScheduler::ActivityKind;

int MaxLevel() { return LevelController::Instance().MaxAvailableLevel(); }
int PlayedLevel() { return LevelController::Instance().CurrentLevel; }

}  // namespace

SceneObject* EntryGuide::Target() {
  // Looked up again once the cached entry has died, for example after the page was rebuilt; an
  // entry set directly needs no path.
  if (!target.alive() && page.alive() && !targetPath.empty()) {
    target = Ref<SceneObject>(page->FindPath(targetPath));
  }
  return target.get();
}

bool EntryGuide::TryTriggerSelf() {
  // The group key doubles as the flag: set when the guide starts, so it starts once.
  if (ShouldStart() && !PrefsStore::GetBool(GroupKey(), false)) {
    PrefsStore::SetBool(GroupKey(), true);
    MoveNext();
    return true;
  }
  // An offer that starts nothing still runs the current step's action, so a guide waiting at the
  // show step schedules its bubble again.
  DoAction();
  return false;
}

void EntryGuide::DoAction() {
  GuideObject::DoAction();
  switch (StepId()) {
    case kClosedStep:
      MoveNext();
      break;
    case kShowStep: {
      const Ref<EntryGuide> self(this);
      DelayScheduler::Schedule(
          PointerDelay(),
          [self] {
            // Checked again after the delay: the guide may be gone, past this step, or already
            // showing its dialog because DoAction ran twice.
            if (self && self->StepId() == kShowStep && !self->dialog.alive()) self->Show();
          },
          Ref<Component>(this));
      break;
    }
    default:
      break;
  }
}

void EntryGuide::Show() {
  SceneObject* entry = Target();
  if (!entry || !entry->activeInHierarchy()) {
    Log::Info(GroupKey() + ": its entry is not on the page; the step ends");
    MoveNext();
    return;
  }
  SetElements({entry});
  auto context = std::make_shared<GuideTutorialDialogContext>(GuideAttachableRef(this), entry,
                                                              Tip(), true, WaitTime());
  context->playOpenSound = false;
  context->ExternalAreaNoClick = true;
  if (!TargetArea()) context->TargetObjectArea = Ref<SceneObject>();
  const Ref<GuideObject> self(this);
  context->Callback = [self] {
    if (self) self->MoveNext();
  };
  // Runs after the defaults are set, so a subclass can override any of them before the dialog
  // opens.
  Customise(*context);
  if (!DialogManager::ShowDialog(DialogNames::GuideTutorialDialog, context,
                                 DialogShowMode::kStack)) {
    Log::Warning(GroupKey() + ": the tutorial dialog cannot open; the step ends");
    // The entry was handed to SetElements above, so it is detached again before the step ends
    // without a dialog.
    DetachAllElements();
    MoveNext();
  }
}

bool ElephantGuide::ShouldStart() const {
  return PlayedLevel() == ActivityScheduler::GetTriggerLevel(Kind::Elephant);
}

bool OnLineRewardGuide::ShouldStart() const {
  const int max = MaxLevel();
  // Needs the newest level to be the one played: with the trigger at 12, replaying level 5 does
  // not start it. A trigger level of 9 or lower never does.
  return max > kAfterLevel && PlayedLevel() == max &&
         max == ActivityScheduler::GetTriggerLevel(Kind::OnlineReward);
}

bool RemoveAdGuide::ShouldStart() const {
  return !GuideManager::ExistsRunningGuide() && AppGlobals::IsShowInterstitialAd;
}

void RemoveAdGuide::Customise(GuideTutorialDialogContext& context) {
  context.Pos = Vector3(0, kBubbleY, 0);
  context.IsHideTriangle = true;
}

bool BigHintGuide::ShouldStart() const {
  const int max = MaxLevel();
  return max >= kFirstLevel && max == ActivityScheduler::GetTriggerLevel(Kind::BigHint);
}

bool DailyChallengeGuide::TryTriggerSelf() {
  // Offered while the game page is up (home and its button hidden), it waits for home.
  SceneObject* entry = Target();
  // The base would set the flag at once, and Show would then end the step on the hidden button,
  // using up the guide without a bubble. Returning here leaves the flag unset for a later offer.
  if (!entry || !entry->activeInHierarchy()) {
    DoAction();
    return false;
  }
  return EntryGuide::TryTriggerSelf();
}

bool DailyChallengeGuide::ShouldStart() const {
  const int max = MaxLevel();
  return max >= kFirstLevel && max == ActivityScheduler::GetTriggerLevel(Kind::DailyChallenge) &&
         EntryVisibility::ShouldShowChallengeEntry();
}

}  // namespace qv
