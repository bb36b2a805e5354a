/*
 * Teaches the game page's board and letter-wheel features through small step machines. Stage
 * events from the guide bus, or application events, move a guide to a step, and its DoAction reads
 * StepId to decide what to show. Showing usually means lifting a piece of the page with
 * SetElements and opening a bubble whose callback moves the guide on; if the dialog cannot open,
 * the guide moves on by itself so that it does not stall. Some guides start only after another is
 * recorded as completed, which puts the tutorials in order. Delayed work and dialog callbacks hold
 * a Ref to the guide, because it may be destroyed before they run.
 */
#include "guides/level_feature_guides.h"

#include "core/events/event_names.h"
#include "core/events/event_system_switch.h"
#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/ui/button.h"
#include "engine/util/log.h"
#include "guides/guide_manager.h"
#include "guides/ports.h"
#include "levels/level_controller.h"
#include "levels/main_hud.h"
#include "levels/word_explain_manager.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/dialogs/dialog_contexts_guides.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "wordplay/letter_box.h"
#include "wordplay/letter_cell.h"
#include "wordplay/pan.h"
#include "wordplay/word_region.h"

namespace qv {
namespace {

std::shared_ptr<WordLevelInfo> CurrentLevel() {
  return LevelController::Instance().GetCurrentLevelInfo();
}

// A missing level counts as having no such letters, so the stage handlers can call this at any
// point of the level flow.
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
  // On a null result the caller has to advance its guide itself, since there is no open bubble to
  // run the callback.
  return DialogManager::ShowDialog(DialogNames::GuideTutorialDialog, context,
                                   DialogShowMode::kStack) != nullptr;
}

}  // namespace

void LevelStageGuide::Awake() {
  GuideObject::Awake();
  GuideManager::EventBus().AddEventListener(EventNames::GUIDE_PROGRESS, this,
                                            &LevelStageGuide::OnGuideProgress);
}

// The bus holds a listener bound to this object, so it has to go before the object does. A
// subclass that overrides OnDestroy must call this one too, or its listener stays registered.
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
  // LeftGamePage has returned above, so subclasses are never handed that stage and need no case
  // for it.
  OnStage(event.data());
}

// ---- the word clue ----

LetterCell* ExplainGuide::FindTarget() {
  WordRegion* board = WordRegion::instance();
  if (!board) return nullptr;
  const WordExplainManager& explains = WordExplainManager::Instance();
  // Answers are tried in board order and only their last cell counts: for a five-letter answer
  // that is cell 4. If that cell is already shown the answer is passed over, even when earlier
  // cells are still hidden.
  for (const auto& slot : board->GetWordAnswers()) {
    // An empty slot would otherwise ask for the cell at index -1.
    if (!slot || slot->NumLetters() <= 0) continue;
    if (!explains.GetExplainByWord(slot->word())) continue;
    LetterCell* last = slot->BoardCell(slot->NumLetters() - 1);
    if (last && !last->IsShown()) return last;
  }
  return nullptr;
}

// The guide may be destroyed between blocking the page and showing the clue; without this the
// block would outlive it.
void ExplainGuide::OnDestroy() {
  LevelStageGuide::OnDestroy();
  LiftBlock();
}

// blocking_ records that this guide itself called EventSystemSwitch::Show, so Hide is called once
// for that Show and repeated calls do nothing. Each way out of the waiting state comes through
// here.
void ExplainGuide::LiftBlock() {
  if (blocking_) EventSystemSwitch::Hide();
  blocking_ = false;
}

void ExplainGuide::WaitForLaterLevel(const char* why) {
  // Blocked as the level came in, then kept from showing: the page goes back to the player and
  // the clue to a later level.
  if (!blocking_) return;
  LiftBlock();
  targetCell.reset();
  Log::Info(std::string("explain guide: ") + why + "; the clue waits for a later level");
}

// Works in two passes per level while the step is still 0. WillEnterLevel looks for a target and
// blocks the page if there is one; DidEnterLevel looks again and moves to step 1, where DoAction
// lifts the block and opens the bubble.
void ExplainGuide::OnStage(GuideTriggerStage stage) {
  if (IsCompleted()) return;
  if (stage == GuideTriggerStage::WillExitLevel) {
    // Left while the clue was waiting on this level: it is not taught on a later one. A level
    // where another tutorial stood in the way keeps it for the next.
    if (StepId() == 0 && targetCell.alive()) MoveToEnd(false);
    LiftBlock();
    targetCell.reset();
    return;
  }
  // A cell kept from an earlier level would make the exit check above end the guide for a level
  // that had no clue waiting.
  if (stage == GuideTriggerStage::WillEnterLevel) targetCell.reset();
  if (stage != GuideTriggerStage::WillEnterLevel && stage != GuideTriggerStage::DidEnterLevel) {
    return;
  }
  if (StepId() != 0 || GuideManager::ExistsRunningGuide() ||
      !GuideManager::IsGuideCompleted("first_level")) {
    // By the second pass the first may have blocked the page, so giving up here must also release
    // it.
    if (stage == GuideTriggerStage::DidEnterLevel) WaitForLaterLevel("another tutorial runs");
    return;
  }
  const Ref<ExplainGuide> self(this);
  // The conditions above are tested again inside the callback, because a guide or dialog can come
  // up during the 0.2 seconds.
  DelayScheduler::Schedule(
      kFindDelay,
      [self, stage] {
        ExplainGuide* guide = self.get();
        if (!guide || guide->IsCompleted() || guide->StepId() != 0) return;
        // Not over another tutorial or a dialog (the back story as level 3 comes in, the rating
        // request of a later level).
        if (GuideManager::ExistsRunningGuide() || DialogManager::IsHasDialogShowing()) {
          guide->WaitForLaterLevel("a tutorial or a dialog came up");
          return;
        }
        LetterCell* cell = FindTarget();
        // Stored before step 1 starts, since WillExitLevel uses a live target to tell that a clue
        // was waiting. A null result clears the old one.
        guide->targetCell = Ref<LetterCell>(cell);
        if (!cell) {
          guide->WaitForLaterLevel("no hidden cell has a clue");
          return;
        }
        if (stage == GuideTriggerStage::WillEnterLevel) {
          // The board is laid out; nothing is touched until the clue is offered.
          if (!guide->blocking_) EventSystemSwitch::Show();
          guide->blocking_ = true;
        } else {
          guide->MoveToStep(1);
        }
      },
      Ref<Component>(this));
}

bool ExplainGuide::TryTriggerSelf() {
  // The level's stages drive this guide; an offer must not open its bubble a second time.
  return false;
}

// Acts on the cells under the target's parent, so the whole row lights up and not just the target.
// Does nothing once the target is gone.
void ExplainGuide::Highlight(bool on) {
  LetterCell* cell = targetCell.get();
  if (!cell || !cell->gameObject()->parent()) return;
  for (LetterCell* c : cell->gameObject()->parent()->GetComponentsInChildren<LetterCell>(true)) {
    c->SetHightlight(on);
  }
}

void ExplainGuide::DoAction() {
  GuideObject::DoAction();
  // The block has to go before the bubble opens, as the player must be able to tap the cell.
  LiftBlock();
  LetterCell* cell = targetCell.get();
  switch (StepId()) {
    case 1: {
      // The cell was found earlier and may have been destroyed or hidden since.
      if (!cell || !cell->gameObject()->activeInHierarchy()) {
        Log::Info("explain guide: the clue's cell is gone; the clue is not shown");
        MoveNext();
        return;
      }
      // Makes sure a poor player has coins when the clue is offered: a balance of 9 becomes 39,
      // while a balance of 10 stays as it is.
      if (UserItems::GetCredits() <= kPoorCoins) UserItems::AddCredits(kGrantCoins, true, true);
      SceneObject* row = cell->gameObject()->parent();
      // Lifts the whole row, or the cell alone if it has no parent.
      SetElements({row ? row : cell->gameObject()});
      SceneObject* target =
          cell->letterCellButton.alive() ? &cell->letterCellButton->object() : cell->gameObject();
      auto context = std::make_shared<GuideTutorialDialogContext>(
          GuideAttachableRef(this), target, kTip, true, 0.f, Vector3(0, kBubbleY, 0));
      context->playOpenSound = false;
      context->HideDialogImmediately = true;
      context->ExternalAreaNoClick = true;
      const Ref<GuideObject> self(this);
      context->Callback = [self] {
        if (self) self->MoveNext();
      };
      // Step 2 turns this off again; the failure path below moves there as well.
      Highlight(true);
      if (!DialogManager::ShowDialog(DialogNames::GuideTutorialDialog, context,
                                     DialogShowMode::kStack)) {
        Log::Warning("explain guide: the tutorial dialog cannot open; skipping it");
        MoveNext();
      }
      break;
    }
    case 2:
      DialogManager::ForceClose(DialogNames::GuideTutorialDialog);
      Highlight(false);
      MoveNext();
      break;
    default:
      break;
  }
}

// ---- the hint button ----

void HintGuide::Awake() {
  GuideObject::Awake();
  // Two sources feed this guide: the application dispatcher brings the request of a stuck player,
  // the guide bus brings the level stages that show or hide the step. Both are removed in
  // OnDestroy.
  AppGlobals::EventDispatcher().AddEventListener(EventNames::SHOW_HINT_GUIDE, this,
                                                 &HintGuide::OnShowHintGuide);
  GuideManager::EventBus().AddEventListener(EventNames::GUIDE_PROGRESS, this,
                                            &HintGuide::OnGuideProgress);
}

void HintGuide::OnDestroy() {
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::SHOW_HINT_GUIDE, this,
                                                    &HintGuide::OnShowHintGuide);
  GuideManager::EventBus().RemoveEventListener(EventNames::GUIDE_PROGRESS, this,
                                               &HintGuide::OnGuideProgress);
}

// Looks the button up again from the HUD once the remembered one has been destroyed. Null when
// there is no HUD.
Button* HintGuide::CurrentHintButton() {
  if (!hintButton.alive()) {
    if (MainHud* hud = MainHud::instance()) hintButton = hud->hintButton;
  }
  return hintButton.get();
}

// Returns false in all cases, so an offer never starts the guide; it can only hand out hints. Both
// numbers must be 3, so a player who replays level 3 with level 4 already open gets none.
bool HintGuide::TryTriggerSelf() {
  const LevelController& levels = LevelController::Instance();
  if (levels.MaxAvailableLevel() == kGiftLevel && levels.CurrentLevel == kGiftLevel) {
    UserItems::AddHints(kGiftHints, true, true);
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::UPDATE_PROPS);
  }
  return false;
}

void HintGuide::DoAction() {
  GuideObject::DoAction();
  // DidEnterLevel calls this again while the step is open, so showScheduled_ keeps calls within
  // the half second down to one pending show.
  if (StepId() != 1 || showScheduled_) return;
  showScheduled_ = true;
  const Ref<HintGuide> self(this);
  DelayScheduler::Schedule(
      kShowDelay,
      [self] {
        if (!self) return;
        // Cleared before ShowStep, which may return without a bubble; a later level can then
        // schedule the step again.
        self->showScheduled_ = false;
        self->ShowStep();
      },
      Ref<Component>(this));
}

void HintGuide::ShowStep() {
  // Checked again after the delay: the step may have moved on, or its bubble may already be up.
  if (StepId() != 1 || dialog.alive()) return;
  Button* button = CurrentHintButton();
  // No button at all ends the step, whereas a button that exists but is inactive leaves it open
  // for a later level.
  if (!button) {
    Log::Info("hint guide: the page has no hint button; the step ends");
    MoveNext();
    return;
  }
  // The first level's page shows no hint button: the step waits for a page that does.
  if (!button->gameObject()->activeInHierarchy()) return;
  SetElements({button->gameObject()});
  auto context = std::make_shared<GuideTutorialDialogContext>(GuideAttachableRef(this),
                                                              button->gameObject(), kTip, true);
  context->playOpenSound = false;
  context->HideOkButton = true;
  context->IsTrianglePosLeft = true;
  const Ref<GuideObject> self(this);
  context->Callback = [self] {
    if (self) self->MoveNext();
  };
  if (!DialogManager::ShowDialog(DialogNames::GuideTutorialDialog, context,
                                 DialogShowMode::kStack)) {
    Log::Warning("hint guide: the tutorial dialog cannot open; the step ends");
    // No bubble will come to go with the lifted button, so it is put back before moving on.
    DetachAllElements();
    MoveNext();
  }
}

void HintGuide::OnGuideProgress(GuideStageEvent& event) {
  if (!IsRunning()) return;
  switch (event.data()) {
    case GuideTriggerStage::DidEnterLevel:
      // Retries a step that found no visible button on an earlier level, or whose bubble was taken
      // down with it.
      DoAction();
      break;
    case GuideTriggerStage::WillExitLevel:
    case GuideTriggerStage::LeftGamePage:
      // The bubble goes with the level; the step stays and shows again on the next one.
      TakeDownProps();
      break;
    default:
      break;
  }
}

// Separate from the guide's steps: it neither reads nor changes StepId, and its bubble has no
// callback. The saved flag limits it to one grant of 3 hints.
void HintGuide::OnShowHintGuide(AppEventBase& /*event*/) {
  if (PrefsStore::GetBool(kGroupKey, false)) return;
  UserItems::AddHints(kStuckHints, true, true);
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::UPDATE_PROPS);
  const Ref<HintGuide> self(this);
  DelayScheduler::Schedule(
      kShowDelay,
      [self] {
        HintGuide* guide = self.get();
        Button* button = guide ? guide->CurrentHintButton() : nullptr;
        if (!button || !button->gameObject()->activeInHierarchy()) {
          Log::Info("hint guide: no hint button to point at; the stuck tip is not shown");
          return;
        }
        guide->SetElements({button->gameObject()});
        auto context = std::make_shared<GuideTutorialDialogContext>(
            GuideAttachableRef(guide), button->gameObject(), kTip, true);
        context->IsShowHandGuide = true;
        context->playOpenSound = false;
        context->ExternalAreaNoClick = true;
        context->IsTrianglePosLeft = true;
        if (!DialogManager::ShowDialog(DialogNames::GuideTutorialDialog, context,
                                       DialogShowMode::kStack)) {
          guide->DetachAllElements();
        }
      },
      Ref<Component>(this));
  // Set at once and not when the bubble opens, so a second event during the delay grants nothing
  // more.
  PrefsStore::SetBool(kGroupKey, true);
  PrefsStore::Save();
}

// ---- chained letters ----

void ChainLetterGuide::OnStage(GuideTriggerStage stage) {
  // WillExitLevel on a level with chained letters ends the guide whatever its step. Going home in
  // the middle of a step does not come through here; the base class restarts the step instead.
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
        // Takes the first frozen box in the pan's order as the example. With no pan or no frozen
        // box the step is passed over.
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
  // Without a guideRecord the guide counts as not completed, and IsCompleted is not asked.
  if (guideRecord && IsCompleted()) return;
  if (!LevelHasUselessLetters()) return;
  // Each stage is accepted only in its own step (0, 1, then kDialogStep), so one that arrives
  // early or twice changes nothing.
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
  // The tip opens even when there is no box to lift, since it is given no target to point at.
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

// Shared by the bubble's callback and the path where it cannot open, so the pan gets its
// AddRemovableLettersAnim call either way.
void IllusoryGuide::Finish() {
  MoveNext();
  if (Pan* pan = Pan::instance()) pan->AddRemovableLettersAnim(true);
}

// ---- the bomb on chained letters (record only) ----

void RemoveChainGuide::OnDestroy() {
  LevelStageGuide::OnDestroy();
  EventSystemSwitch::Hide();
}

// Has no DoAction of its own: it only moves its step, to 1 as a level comes in and onward once it
// is entered. This waits until the bomb is unlocked and the chained-letter guide is completed.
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

// ---- the bomb on useless letters ----

void RemoveUselessGuide::DoAction() {
  GuideObject::DoAction();
  // Only step 1 has something to show: the gift dialog for one bomb, whose callback ends the step.
  if (StepId() != 1) return;
  const Ref<GuideObject> self(this);
  auto context = std::make_shared<GiftPropDialogContext>(kGiftBombs, 0, 0, [self] {
    if (self) self->MoveNext();
  });
  context->playOpenSound = false;
  if (!DialogManager::ShowDialog(DialogNames::GiftPropDialog, context, DialogShowMode::kStack)) {
    Log::Warning("useless-letter bomb guide: the gift dialog cannot open; the step ends");
    MoveNext();
  }
}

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
  // The gift makes sense only after the player has learned what useless letters are, hence the
  // check on IllusoryGuide's record. MoveNext then takes a guide that has not started to step 1,
  // where DoAction opens the gift.
  if (GuideManager::IsGuideCompleted(IllusoryGuide::GUIDE_KEY) && !IsCompleted() &&
      LevelHasUselessLetters()) {
    MoveNext();
  }
}

}  // namespace qv
