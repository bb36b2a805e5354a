/*
 * Runs a whack-a-mole word round in which the mole to hit is one whose word has IsAnswer false.
 * The controller takes a word set, the zone has its layout shuffle it over the moles, and
 * GAME_IS_READY then brings them up and, after round one, starts the clock. A pointer click or
 * RobotOperation sends MISC_ITEM_CLICKED to the zone, which judges it and sends ROUND_WILL_FINISH
 * for scoring, then ROUND_FINISHED for the next deal or the end of the game; a time-out ends in
 * the same two events. These steps are linked through the shared dispatcher, so Initialize has to
 * run before the first deal.
 */
#include "minigames/whac_a_mole.h"

#include <algorithm>
#include <utility>

#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/scenes/scene_navigator.h"
#include "core/storage/prefs_store.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/account/feature_config.h"
#include "services/analytics/behavior_log.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

void SetImageAlpha(const Ref<Image>& image, float alpha) {
  if (Image* i = image.get()) i->SetAlpha(alpha);
}

void Show(const Ref<Image>& image, bool shown) {
  if (Image* i = image.get()) i->gameObject()->SetActive(shown);
}

}  // namespace

// ---- Mole ----

void Mole::OnInit() {
  MonoPoolObject::OnInit();
  // Measured before a state change can alter the height, because Ready later grows the body back
  // to this size. Call OnInit while the body still stands at full height.
  if (Image* body = avatarImage.get())
    sourceSize = RectTransform::Of(*body->gameObject())->sizeDelta();
  // Set directly instead of through ChangeStateTo, so the idle wobble does not start before a word
  // is dealt.
  State = MoleState::Idle;
  if (!listening_) {
    listening_ = AppGlobals::EventDispatcher().AddEventListener(EventNames::MISC_ITEM_DISAPPEAR,
                                                                this, &Mole::OnDisappear);
  }
}

void Mole::OnDispose() {
  animTweener.Kill();
  if (listening_) {
    AppGlobals::EventDispatcher().RemoveEventListener(EventNames::MISC_ITEM_DISAPPEAR, this,
                                                      &Mole::OnDisappear);
    listening_ = false;
  }
  MonoPoolObject::OnDispose();
}

// Turns the references copied from the source mole into the clone's own parts. The clone has not
// registered with the dispatcher itself, so listening_ goes back to false; left true, OnInit would
// skip the registration and the clone would miss MISC_ITEM_DISAPPEAR.
void Mole::OnCloned(const CloneMap& map) {
  avatarImage = map.Map(avatarImage);
  errorImage = map.Map(errorImage);
  yesImage = map.Map(yesImage);
  wordText = map.Map(wordText);
  hammerImage = map.Map(hammerImage);
  hitImage = map.Map(hitImage);
  guideHammer = map.Map(guideHammer);
  listening_ = false;
}

void Mole::SetData(const CandidateWord& word) {
  AnswerInfo = word;
  if (Text* t = wordText.get()) t->SetText(word.Word);
  ShowYesMark(false);
  // Clicks stay off while the body sinks; ShowItems turns them on once GAME_IS_READY arrives.
  IsInteractable = false;
  ChangeStateTo(MoleState::Init);
}

void Mole::ShowYesMark(bool show) { Show(yesImage, show); }
void Mole::PauseAnimation() { animTweener.Pause(); }
void Mole::ResumeAnimation() { animTweener.Play(); }

void Mole::PerformSuccessAction(bool byUser) {
  SetHammerAlpha(byUser);
  // A taunting mole passes through Ready first to clear its old marks. The grow tween Ready starts
  // is killed at once by the change to Success, so just the cleared marks remain of it.
  if (State == MoleState::Taunt) ChangeStateTo(MoleState::Ready);
  ChangeStateTo(MoleState::Success);
}

void Mole::PerformFailedAction(bool byUser) {
  SetHammerAlpha(byUser);
  ChangeStateTo(MoleState::Failed);
}

void Mole::PerformQuitActionImmediately(bool raise) {
  ChangeStateTo(MoleState::Quit);
  if (raise) RaiseDisappear();
}

// A player's hit is drawn solid and a robot's at half strength. The alpha stays on the images
// until the next hit sets it again.
void Mole::SetHammerAlpha(bool byUser) {
  const float alpha = byUser ? 1.f : 0.5f;
  SetImageAlpha(hammerImage, alpha);
  SetImageAlpha(hitImage, alpha);
  SetImageAlpha(yesImage, alpha);
}

// The event carries no mole, so offline one call makes each listening mole shrink. Online
// OnDisappear ignores it, and the raising mole becomes Static instead, which keeps RobotOperation
// from picking it again as a wrong hit.
void Mole::RaiseDisappear() {
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::MISC_ITEM_DISAPPEAR);
  if (isOnlineMode) ChangeStateTo(MoleState::Static);
}

void Mole::OnPointerClick(PointerEventData& /*data*/) {
  if (!IsInteractable) return;
  // The true marks a hit by the player. RobotOperation sends the same event with false, so both
  // kinds of hit are judged in OnMoleClicked.
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::MISC_ITEM_CLICKED, this, true);
}

void Mole::SetBodyHeight(float h) {
  if (Image* body = avatarImage.get()) {
    RectTransform* rt = RectTransform::Of(*body->gameObject());
    rt->SetSizeDelta({rt->sizeDelta().x, h});
  }
}

void Mole::OnDisappear(AppEventBase& /*event*/) {
  if (isOnlineMode) return;
  animTweener.Kill();
  Image* body = avatarImage.get();
  if (!body) return;
  RectTransform* rt = RectTransform::Of(*body->gameObject());
  animTweener = Sequence::Create();
  animTweener.Append(DOSizeDelta(*rt, {rt->sizeDelta().x, 0}, 0.25f));
  // Copied now because State may have changed by the time the callback runs.
  const MoleState state = State;
  // Hides the error mark at 0.2 s, just before the 0.25 s shrink ends, so it does not hang over an
  // empty hole.
  animTweener.InsertCallback(0.2f, [self = Ref<Mole>(this), state] {
    if (!self) return;
    if (state == MoleState::Failed) Show(self->errorImage, false);
  });
  LinkTo(animTweener, *this);
}

void Mole::HideMarks() {
  Show(errorImage, false);
  Show(hammerImage, false);
  Show(hitImage, false);
  ShowYesMark(false);
}

void Mole::ShowGuide() {
  if (SceneObject* g = guideHammer.get()) g->SetActive(true);
}

// Kills the old tween before anything else, so callbacks of the previous state, such as a pending
// RaiseDisappear, cannot fire into the new one. State is set even when a missing image makes a
// case return early without a tween.
void Mole::ChangeStateTo(MoleState state) {
  animTweener.Kill();
  State = state;
  Image* body = avatarImage.get();
  RectTransform* rt = body ? RectTransform::Of(*body->gameObject()) : nullptr;
  Ref<Mole> self(this);
  switch (state) {
    case MoleState::Init:
      HideMarks();
      if (SceneObject* g = guideHammer.get()) g->SetActive(false);
      if (!rt) return;
      animTweener = Sequence::Create();
      animTweener.Append(DOSizeDelta(*rt, {rt->sizeDelta().x, 0}, 0.3f));
      animTweener.Join(DOLocalRotate(body->transform(), {0, 0, 0}, 0.3f));
      break;
    case MoleState::Appear:
      if (!rt) return;
      animTweener = Sequence::Create();
      animTweener.Append(DOSizeDelta(*rt, {rt->sizeDelta().x, kAppearHeight}, 0.3f));
      animTweener.AppendCallback([self] {
        // The state is checked again so that a finished rise does not pull a mole that has moved
        // on back into Idle.
        if (self && self->State == MoleState::Appear) self->ChangeStateTo(MoleState::Idle);
      });
      break;
    case MoleState::Idle: {
      if (!body) return;
      // Straightens the body first, since a success leaves it tilted by -8 degrees and the loop
      // should start upright.
      body->transform().SetLocalEulerAngles({0, 0, 0});
      animTweener = Sequence::Create();
      // Four turns of 0.2 s make a 0.8 s wobble. It ends at 0 degrees, where the next loop begins,
      // so there is no jump between loops.
      for (float z : {8.f, 1.f, -8.f, 0.f}) {
        animTweener.Append(DOLocalRotate(body->transform(), {0, 0, z}, 0.2f));
      }
      animTweener.SetLoops(-1);
      break;
    }
    case MoleState::Success:
    case MoleState::Failed: {
      const bool success = state == MoleState::Success;
      Image* hammer = hammerImage.get();
      Image* hit = hitImage.get();
      if (!hammer || !hit || !rt) return;
      RectTransform* hammerRect = RectTransform::Of(*hammer->gameObject());
      hammer->gameObject()->SetActive(true);
      // The hammer restarts from its raised place on each hit, because the last swing left it at
      // (75, 110).
      hammerRect->SetAnchoredPosition({125, 175});
      hit->gameObject()->SetActive(true);
      hit->transform().SetLocalScale({1, 1, 1});
      if (!success) {
        // The error mark starts at no size and no alpha, so the pop and the fade below have
        // something to grow from.
        errorImage.get() ? errorImage->transform().SetLocalScale({0, 0, 1}) : void();
        SetImageAlpha(errorImage, 0);
      }
      animTweener = Sequence::Create();
      animTweener.Append(DOScale(hit->transform(), 1.2f, 0.1f));
      animTweener.AppendCallback(
          [success] { success ? SoundHelper::Whacked() : SoundHelper::HammerMiss(); });
      animTweener.Append(DOScale(hit->transform(), 1.f, 0.5f));
      // The swing lands at 0.15 s, and the marks and the body's reaction are inserted at that same
      // moment so they look caused by the blow.
      animTweener.Insert(0, DOAnchorPos(*hammerRect, {75, 110}, 0.15f));
      if (success) {
        animTweener.InsertCallback(0.15f, [self] {
          if (self) self->ShowYesMark(true);
        });
        // Squashes the body to 255; for the 340 high body built in AttachScene that is three
        // quarters of its height.
        animTweener.Insert(0.15f, DOSizeDelta(*rt, {rt->sizeDelta().x, 255}, 0.25f));
        animTweener.Insert(0.15f, DOLocalRotate(body->transform(), {0, 0, -8}, 0.35f));
      } else if (Image* error = errorImage.get()) {
        animTweener.InsertCallback(0.15f, [self] { Show(self->errorImage, true); });
        animTweener.Insert(0.15f, DOFade(*error, 1, 0.1f));
        // The pop lasts 0.15 + 0.1 + 0.35 = 0.6 s from 0.15 s on, so it ends at 0.75 s, after the
        // hammer is hidden at 0.6 s.
        Sequence pop = Sequence::Create();
        pop.Append(DOScale(error->transform(), 1.3f, 0.15f));
        pop.Append(DOScale(error->transform(), 1.2f, 0.1f));
        pop.Append(DOScale(error->transform(), 1.f, 0.35f));
        animTweener.Insert(0.15f, pop);
      }
      // Timed from the hit image settling, not from the end of the longer error pop.
      constexpr float kSettled = 0.6f;
      animTweener.InsertCallback(kSettled, [self] {
        if (!self) return;
        Show(self->hammerImage, false);
        Show(self->hitImage, false);
      });
      // Fires at 1.6 s after a success and at 1.1 s after a failure. Offline, a failure's 0.25 s
      // shrink is thus over at about 1.35 s, before the zone reports ROUND_FINISHED at 1.5 s.
      animTweener.InsertCallback(kSettled + (success ? 1.f : 0.5f), [self] {
        if (self) self->RaiseDisappear();
      });
      break;
    }
    // A taunt has a sound but no tween. The kill above has already stopped the old motion, so the
    // body stays in the pose it had.
    case MoleState::Taunt:
      SoundHelper::MoleLaugh();
      return;
    case MoleState::Quit:
    case MoleState::Static:
      return;
    case MoleState::Ready:
      HideMarks();
      if (!rt) return;
      animTweener = Sequence::Create();
      // Returns to the size measured in OnInit, not to kAppearHeight as Appear does.
      animTweener.Append(DOSizeDelta(*rt, sourceSize, 0.3f));
      animTweener.AppendCallback([self] {
        if (self && self->State == MoleState::Ready) self->ChangeStateTo(MoleState::Idle);
      });
      break;
  }
  LinkTo(animTweener, *this);
}

// ---- MoleDisplayLayout ----

void MoleDisplayLayout::Initialize(const std::vector<Ref<Mole>>& all) {
  moles = all;
  for (const Ref<Mole>& m : moles) {
    if (m) m->OnInit();
  }
}

void MoleDisplayLayout::BuildAnswers() {
  if (!levelInfo) return;
  // Held by reference, so the shuffle and the swap below reorder the level's own list. Dealing the
  // same level again shuffles it anew.
  std::vector<CandidateWord>& words = levelInfo->GetAllAnswerInfos();
  ShuffleWords(words);
  const int n = std::min(levelInfo->NumberOfAnswers(), static_cast<int>(moles.size()));
  // Until the guide has been done, a word that has to be hit is moved to slot 3. With five words
  // and the odd one at index 1, the search passes 4, 3 and 2 and then swaps 1 with 3. If each word
  // is an answer, nothing moves.
  if (!PrefsStore::GetBool(Mole::kGuideKey, false) && n > 3 && words[3].IsAnswer) {
    for (int i = n - 1; i >= 0; --i) {
      if (!words[static_cast<size_t>(i)].IsAnswer) {
        std::swap(words[static_cast<size_t>(i)], words[3]);
        break;
      }
    }
  }
  for (int i = 0; i < static_cast<int>(moles.size()); ++i) {
    Mole* mole = moles[static_cast<size_t>(i)].get();
    if (!mole) continue;
    // Moles beyond the level's words stay down.
    mole->gameObject()->SetActive(i < n);
    if (i < n) mole->SetData(words[static_cast<size_t>(i)]);
  }
}

void MoleDisplayLayout::Dispose() {
  for (const Ref<Mole>& m : moles) {
    // Moles are disposed before the references are dropped, since OnDispose is what stops their
    // tweens and takes them off the dispatcher.
    if (m) m->OnDispose();
  }
  moles.clear();
  levelInfo.reset();
  itemsParent = Ref<SceneObject>();
}

// ---- MoleOperatingZone ----

void MoleOperatingZone::Later(float seconds, std::function<void()> action) {
  // The action runs only if the zone still exists, which is why callers may capture a plain this.
  // The handles are kept so that Deinitialize can stop what is still waiting.
  pending_.push_back(DelayScheduler::Schedule(
      seconds,
      [self = Ref<MoleOperatingZone>(this), action = std::move(action)] {
        if (self) action();
      },
      Ref<Component>(this)));
}

void MoleOperatingZone::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  displayLayout = std::make_unique<MoleDisplayLayout>();
  displayLayout->Initialize(moles);
  displayLayout->SetParent(itemsContainerTransform.get());
  AppGlobals::EventDispatcher().AddEventListener(EventNames::MISC_ITEM_CLICKED, this,
                                                 &MoleOperatingZone::OnMoleClicked);
}

void MoleOperatingZone::Deinitialize() {
  // The controller's Deinitialize and OnDestroy can both get here; the flag turns the second call
  // into a no-op.
  if (!initialized_) return;
  initialized_ = false;
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::MISC_ITEM_CLICKED, this,
                                                    &MoleOperatingZone::OnMoleClicked);
  if (displayLayout) displayLayout->Dispose();
  displayLayout.reset();
  for (TaskHandle& h : pending_) h.Stop();
  pending_.clear();
  allMoles.clear();
  levelInfo.reset();
}

void MoleOperatingZone::OnDestroy() { Deinitialize(); }

void MoleOperatingZone::SetData(std::shared_ptr<CandidateWordSet> level, bool immediate) {
  levelInfo = std::move(level);
  isHiding = false;
  isAnswerMatched = false;
  // Without a layout, before Initialize or after Deinitialize, the level is stored but nothing is
  // dealt and GAME_IS_READY is not sent.
  if (!displayLayout) return;
  displayLayout->SetLevelInfo(levelInfo);
  displayLayout->BuildAnswers();
  // Rebuilt after BuildAnswers, which switches off moles without a word, so the list holds just
  // the moles in play. It has to be filled before GAME_IS_READY goes out, because the handler
  // walks it through ShowItems.
  allMoles.clear();
  for (const Ref<Mole>& m : displayLayout->GetMoles()) {
    if (m && m->gameObject()->activeSelf()) allMoles.push_back(m);
  }
  auto ready = [] { AppGlobals::EventDispatcher().DispatchEvent(EventNames::GAME_IS_READY); };
  if (immediate) {
    ready();
  } else {
    // The wait matches the 0.3 s in which Init lowers the bodies, so they are down before they
    // rise.
    Later(0.3f, ready);
  }
}

void MoleOperatingZone::ShowItems() {
  for (const Ref<Mole>& m : allMoles) {
    if (!m) continue;
    m->IsInteractable = true;
    m->PlayAppearAnimation();
  }
}

void MoleOperatingZone::pauseItems() {
  for (const Ref<Mole>& m : allMoles) {
    if (!m) continue;
    m->IsInteractable = false;
    m->PauseAnimation();
  }
}

void MoleOperatingZone::resumeItems() {
  for (const Ref<Mole>& m : allMoles) {
    if (!m) continue;
    m->IsInteractable = true;
    m->ResumeAnimation();
  }
}

void MoleOperatingZone::MoleReady() {
  for (const Ref<Mole>& m : allMoles) {
    if (m) m->ChangeStateTo(MoleState::Ready);
  }
}

void MoleOperatingZone::ShowGuide() {
  for (const Ref<Mole>& m : allMoles) {
    if (m && !m->AnswerInfo.IsAnswer) {
      m->ShowGuide();
      return;
    }
  }
}

// A result of 1 strikes the first mole that is right to hit; any other value strikes the first
// answer mole that is not Static yet. If none fits, no event is sent.
void MoleOperatingZone::RobotOperation(int result) {
  Mole* target = nullptr;
  for (const Ref<Mole>& m : allMoles) {
    if (!m) continue;
    if (result == 1 ? !m->AnswerInfo.IsAnswer
                    : (m->AnswerInfo.IsAnswer && m->State != MoleState::Static)) {
      target = m.get();
      break;
    }
  }
  if (target)
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::MISC_ITEM_CLICKED, target, false);
}

void MoleOperatingZone::OperationWrongMoleLogic(Mole* mole, bool byUser) {
  mole->SetHammerAlpha(byUser);
  mole->ChangeStateTo(MoleState::Failed);
  for (const Ref<Mole>& m : allMoles) {
    if (!m) continue;
    // Set before the struck mole is skipped, so that one stops taking clicks too.
    m->IsInteractable = false;
    if (m.get() == mole) continue;
    // The mole that should have been hit laughs, while the other answer moles just quit.
    if (!m->AnswerInfo.IsAnswer) {
      m->PerformTauntAction();
    } else {
      m->PerformQuitAction();
    }
  }
}

void MoleOperatingZone::OnMoleClicked(AppEvent<Mole*, bool>& event) {
  Mole* mole = event.Value().Item1;
  const bool byUser = event.Value().Item2;
  // Moles that are not in the current deal are ignored, as are those of another zone.
  if (!mole || std::find(allMoles.begin(), allMoles.end(), Ref<Mole>(mole)) == allMoles.end())
    return;
  // The first hit, right or wrong, by player or robot, ends the guide for good. BuildAnswers and
  // OnGameIsReady read the same key.
  if (!PrefsStore::GetBool(Mole::kGuideKey, false)) {
    PrefsStore::SetBool(Mole::kGuideKey, true);
    if (SceneObject* g = mole->guideHammer.get()) g->SetActive(false);
    for (const Ref<Mole>& m : allMoles) {
      if (m && m->guideHammer) m->guideHammer->SetActive(false);
    }
  }
  auto& bus = AppGlobals::EventDispatcher();
  const bool right = !mole->AnswerInfo.IsAnswer;
  if (isHiding) {
    // Only a right hit counts once the time ran out.
    if (!right) return;
    isAnswerMatched = true;
    for (const Ref<Mole>& m : allMoles) {
      if (m) m->IsInteractable = false;
    }
    bus.DispatchEventWith(EventNames::ROUND_WILL_FINISH, true, byUser);
    mole->ShowYesMark(true);
    // No ROUND_FINISHED is queued here: HideItems has already scheduled one at 0.6 s, and it will
    // read the isAnswerMatched set above. Queuing another would finish the round twice.
    return;
  }
  if (!right) {
    isAnswerMatched = false;
    bus.DispatchEventWith(EventNames::ROUND_WILL_FINISH, false, byUser);
    OperationWrongMoleLogic(mole, byUser);
  } else {
    isAnswerMatched = true;
    bus.DispatchEventWith(EventNames::ROUND_WILL_FINISH, true, byUser);
    mole->PerformSuccessAction(byUser);
    for (const Ref<Mole>& m : allMoles) {
      if (!m) continue;
      m->IsInteractable = false;
      if (m.get() != mole) m->PerformQuitAction();
    }
  }
  // Leaves time for the hit animation before the next deal resets the moles.
  Later(1.5f, [this] {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ROUND_FINISHED, isAnswerMatched);
  });
}

// Ends a round whose clock ran out, unless a right hit has already won it. For the first 0.2 s a
// right hit can still turn it into a win; after that the loss is announced, and at 0.6 s the
// result is reported either way.
void MoleOperatingZone::HideItems() {
  if (isAnswerMatched) return;
  isHiding = true;
  for (const Ref<Mole>& m : allMoles) {
    if (m) m->PerformQuitAction();
  }
  // One mole raises the event for the whole group, since offline each listening mole shrinks on
  // it.
  if (!allMoles.empty() && allMoles.back()) allMoles.back()->RaiseDisappear();
  Later(0.2f, [this] {
    // A right hit in the short grace time has already sent its own ROUND_WILL_FINISH, so no loss
    // may follow it.
    if (isAnswerMatched) return;
    for (const Ref<Mole>& m : allMoles) {
      if (m) m->IsInteractable = false;
    }
    // A time-out is a lost round, told the way a hit is so that it costs a heart.
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ROUND_WILL_FINISH, false, true);
  });
  Later(0.6f, [this] {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ROUND_FINISHED, isAnswerMatched);
  });
}

// ---- WhacAMoleController ----

float WhacAMoleController::GetRoundDuration(int round) const {
  // The first round has no clock.
  static const std::vector<RoundStep> kSteps = {{1, 0.0f},  {4, 6.5f},  {9, 5.8f},  {14, 4.8f},
                                                {19, 4.0f}, {29, 3.2f}, {49, 2.9f}, {79, 2.7f},
                                                {99, 2.5f}, {149, 2.3f}};
  // The 0 s step for the first round goes with OnGameIsReady, which starts no timer until
  // roundLevel is above 1.
  return RoundDurationFrom(kSteps, 2.0f, round);
}

void WhacAMoleController::Initialize() {
  HookCommon();
  // Guards against registering twice, which could make one event score or finish a round more than
  // once.
  if (!listening_) {
    listening_ = true;
    auto& bus = AppGlobals::EventDispatcher();
    bus.AddEventListener(EventNames::GAME_IS_READY, this, &WhacAMoleController::OnGameIsReady);
    bus.AddEventListener(EventNames::ROUND_WILL_FINISH, this,
                         &WhacAMoleController::OnRoundWillFinish);
    bus.AddEventListener(EventNames::ROUND_FINISHED, this, &WhacAMoleController::OnRoundFinished);
  }
  if (MoleOperatingZone* zone = operatingZone.get()) zone->Initialize();
}

void WhacAMoleController::Deinitialize() {
  UnhookCommon();
  if (listening_) {
    listening_ = false;
    auto& bus = AppGlobals::EventDispatcher();
    bus.RemoveEventListener(EventNames::GAME_IS_READY, this, &WhacAMoleController::OnGameIsReady);
    bus.RemoveEventListener(EventNames::ROUND_WILL_FINISH, this,
                            &WhacAMoleController::OnRoundWillFinish);
    bus.RemoveEventListener(EventNames::ROUND_FINISHED, this,
                            &WhacAMoleController::OnRoundFinished);
  }
  if (MoleOperatingZone* zone = operatingZone.get()) zone->Deinitialize();
}

void WhacAMoleController::WillLoad() { ResetGame(); }

void WhacAMoleController::DidLoad() {
  if (!loadError.empty()) {
    ShowLoadError();
    return;
  }
  RefreshLevel(true);
}

void WhacAMoleController::OnHomeClicked() {
  if (DialogManager::IsHasDialogShowing()) return;
  SoundHelper::Button();
  // The moles freeze and stop taking clicks before the dialog opens; its callback wakes them. The
  // callback holds a Ref, so it does nothing if the zone is gone by then.
  if (MoleOperatingZone* zone = operatingZone.get()) zone->pauseItems();
  BehaviorLog::recordUserBehavior("pause_click", std::string_view{}, std::string_view{});
  auto context = std::make_shared<ModePauseDialogContext>(Mode());
  context->IsInTryMode = isInTryMode;
  context->isFromGame = selfContext && selfContext->IsFromGame;
  context->Callback = [zone = operatingZone] {
    if (zone) zone->resumeItems();
  };
  DialogManager::ShowDialog(DialogNames::ModePause, context, DialogShowMode::kReplaceCurrent);
}

// Starts over from round 1 with the current word set: RefreshLevel(false) keeps levelInfo and
// deals it in a new order. Being round 1 again, it has the 0.3 s lead-in and no clock.
void WhacAMoleController::ContinueLoad() {
  if (FrameTimer* timer = frameTimer.get()) timer->Stop();
  roundLevel = 1;
  remainingRounds = totalRounds;
  if (Text* t = guideText.get()) t->gameObject()->SetActive(false);
  RefreshHearts();
  if (SceneObject* mask = maskImage.get()) mask->SetActive(false);
  RefreshLevel(false);
}

void WhacAMoleController::RefreshLevel(bool next) {
  if (TimeProgress* bar = progressBar.get()) bar->Reset();
  if (Image* heart = heartInProgressBar.get()) heart->SetAlpha(1);
  // A new set is taken when asked for, or when there is none to repeat.
  if (next || !levelInfo) levelInfo = MiscLevelManager::GetNextLevel();
  if (!levelInfo) {
    loadError = "no word set to deal";
    ShowLoadError();
    return;
  }
  // From round 2 on the deal is immediate; round 1 waits for the moles to sink first.
  if (MoleOperatingZone* zone = operatingZone.get()) zone->SetData(levelInfo, roundLevel > 1);
  if (Text* t = guideText.get()) t->gameObject()->SetActive(roundLevel <= 1);
  if (SceneObject* mask = maskImage.get()) mask->SetActive(false);
}

void WhacAMoleController::OnGameIsReady(AppEventBase& /*event*/) {
  MoleOperatingZone* zone = operatingZone.get();
  if (!zone) return;
  zone->ShowItems();
  // The pointing hammer appears just while the guide is not done and the online moles are switched
  // off.
  if (!FeatureConfig::ShouldShowMoleOnline() && !PrefsStore::GetBool(Mole::kGuideKey, false)) {
    zone->ShowGuide();
  }
  if (roundLevel > 1) StartRoundTimer();
}

void WhacAMoleController::OnRoundTimeUp() {
  if (MoleOperatingZone* zone = operatingZone.get()) zone->HideItems();
}

void WhacAMoleController::OnRoundWillFinish(AppEvent<bool, bool>& event) {
  // Robot hits carry false as the second value and do not touch the score. They still end the
  // round, because OnRoundFinished does not look at who struck.
  if (!event.Value().Item2 || islocked) return;
  ScoreRound(event.Value().Item1);
}

void WhacAMoleController::OnRoundFinished(AppEvent<bool>& event) {
  // True from FinishRound means the game is over; otherwise the next set is dealt. A successful
  // try goes straight to the dialog without the zone's GameEnd.
  if (FinishRound(event.data())) {
    if (isInTryMode && isSuccessTry) {
      ShowGameOverDialog();
    } else {
      OnGameOver();
    }
    return;
  }
  RefreshLevel(true);
}

void WhacAMoleController::OnGameOver() {
  if (MoleOperatingZone* zone = operatingZone.get()) zone->GameEnd();
  ShowGameOverDialog();
}

// Builds the five mole slots and wires them to the zone. The zone and the moles come from the two
// callbacks, so a caller can attach its own derived components to the same layout.
void WhacAMoleController::AttachScene(
    WhacAMoleController* c, const ClubSceneParts& parts,
    const std::function<MoleOperatingZone*(SceneObject*)>& addZone,
    const std::function<Mole*(SceneObject*)>& addMole) {
  c->BindParts(parts);

  MoleOperatingZone* zone = addZone(parts.board);
  zone->itemsContainerTransform = Ref<SceneObject>(parts.board);
  // Three places above and two below. Index 3 is the lower left one, where BuildAnswers puts the
  // odd word while the guide is pending.
  const Vector2 places[] = {{-330, 260}, {0, 260}, {330, 260}, {-165, -200}, {165, -200}};
  for (int i = 0; i < 5; ++i) {
    SceneObject* slot = UiKit::Node("Mole" + std::to_string(i), parts.board, {300, 420});
    RectTransform::Of(*slot)->SetAnchoredPosition(places[i]);
    Image* hitArea = slot->AddComponent<Image>();
    // Alpha 0 keeps this image unseen while it covers the full 300 by 420 slot, more than the body
    // does.
    hitArea->SetColor(Color(1, 1, 1, 0));
    UiKit::Picture(slot, "Hole", "Sprites/circle", {280, 90}, {0, -170})
        ->SetColor(Color::FromBytes(0x3A, 0x2A, 0x5E));
    Image* body = UiKit::Picture(slot, "Body", "Sprites/rounded", {220, 340}, {0, -170});
    RectTransform* bodyRect = RectTransform::Of(*body->gameObject());
    // With the pivot on the bottom edge, height tweens move just the top, so the body rises out of
    // the hole and sinks back into it instead of shrinking towards its middle.
    bodyRect->SetPivot({0.5f, 0});
    body->SetColor(Color::FromBytes(0xB0, 0x7A, 0x4C));
    Text* word = UiKit::PlacedLabel(slot, "Word", TextStyle::kHeading, {280, 80}, {0, 40});
    word->SetColor(Style::kTextLight);
    Image* yes = UiKit::Picture(slot, "Yes", "Sprites/circle", {90, 90}, {100, 180});
    yes->SetColor(Style::kSuccess);
    Image* error = UiKit::Picture(slot, "Error", "Sprites/btn_close", {90, 90}, {100, 180});
    Image* hit = UiKit::Picture(slot, "Hit", "Sprites/circle", {160, 160}, {0, 120});
    hit->SetColor(Color(1, 1, 0.6f, 0.7f));
    Image* hammer = UiKit::Picture(slot, "Hammer", "Sprites/hammer", {150, 150}, {125, 175});
    Image* guide = UiKit::Picture(slot, "GuideHammer", "Sprites/hammer", {150, 150}, {110, 200});
    Mole* mole = addMole(slot);
    // The references are filled in after the component is added, so they cannot be used at that
    // point. OnInit, called later through the zone's Initialize, is where the body is first
    // measured.
    mole->avatarImage = Ref<Image>(body);
    mole->wordText = Ref<Text>(word);
    mole->yesImage = Ref<Image>(yes);
    mole->errorImage = Ref<Image>(error);
    mole->hitImage = Ref<Image>(hit);
    mole->hammerImage = Ref<Image>(hammer);
    mole->guideHammer = Ref<SceneObject>(guide->gameObject());
    for (SceneObject* o : {yes->gameObject(), error->gameObject(), hit->gameObject(),
                           hammer->gameObject(), guide->gameObject()}) {
      // Marks and hammers start hidden; ChangeStateTo and ShowGuide switch them on when needed.
      o->SetActive(false);
    }
    zone->moles.emplace_back(mole);
  }
  c->operatingZone = Ref<MoleOperatingZone>(zone);
}

void WhacAMoleController::RegisterScene() {
  SceneManager::RegisterScene(kSceneName, [] {
    ClubSceneParts parts = BuildClubScene(kSceneName, "Hit the mole whose word does not belong!");
    SceneObject* root = SceneObject::Create("WhacAMoleController");
    AttachScene(
        root->AddComponent<WhacAMoleController>(), parts,
        [](SceneObject* board) { return board->AddComponent<MoleOperatingZone>(); },
        [](SceneObject* slot) { return slot->AddComponent<Mole>(); });
  });
}

}  // namespace qv
