/*
 * Plays the chain's animations by state name and returns it to rest after a lock or a shake. Init
 * must run before EventDispatcher yields anything, and Dispose takes the dispatcher back; Init can
 * then be called again. The frozen flag has three states, moved by Reset, CloseChain and
 * PlayBrokenAni.
 */
#include "wordplay/chain.h"

#include "core/time/delay_scheduler.h"
#include "engine/fx/animator.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"

namespace qv {

std::string_view Chain::StateName(ChainAnimation a) {
  switch (a) {
    case ChainAnimation::LetterChainLock:
      return "LetterChainLock";
    case ChainAnimation::LetterChainShake:
      return "LetterChainShake";
    case ChainAnimation::LetterChainBroken:
      return "LetterChainBroken";
    case ChainAnimation::LetterChainBrokenBig:
      return "LetterChainBrokenBig";
    case ChainAnimation::LetterChainIdel:
      return "LetterChainIdel";
    case ChainAnimation::IronLock:
      return "IronLock";
  }
  // Reached only by a value outside the enum, which then shows as IronLock.
  return "IronLock";
}

void Chain::Init() {
  if (!ani.alive()) ani = Ref<Animator>(GetComponent<Animator>());
  if (!event_dispatcher_) event_dispatcher_ = std::make_unique<AppEventDispatcher>();
}

void Chain::Dispose() {
  if (event_dispatcher_) {
    event_dispatcher_->Dispose();
    event_dispatcher_.reset();
  }
  // An object that is already going away is left alone; on a living one the pending return to rest
  // would still fire after disposal.
  if (gameObject() && !IsDestroyPending()) StopAllTasks();
}

void Chain::Reset() {
  frozen = false;
  object().SetActive(false);
}

void Chain::CloseChain() {
  frozen.reset();
  object().SetActive(false);
}

void Chain::PlayAni(ChainAnimation a) {
  if (Animator* animator = ani.get()) animator->Play(StateName(a));
}

void Chain::ScheduleIdle(float delay) {
  // Drops the earlier timer first. A shake 0.9 s after a lock would otherwise be cut short by the
  // lock's timer at 1.02 s, only 0.12 s into the shake's 0.37 s.
  StopAllTasks();
  DelayScheduler::Schedule(
      delay, [this] { PlayAni(ChainAnimation::IronLock); }, Ref<Component>(this));
}

void Chain::PlayLockAni() {
  PlayAni(ChainAnimation::LetterChainLock);
  SoundHelper::PlaySound(SoundNames::CHAIN_SHOW);
  ScheduleIdle(kLockToIdle);
}

void Chain::PlayShakeAni() {
  PlayAni(ChainAnimation::LetterChainShake);
  SoundHelper::PlaySound(SoundNames::CHAIN_SHAKE);
  ScheduleIdle(kShakeToIdle);
}

void Chain::PlayBrokenAni(bool flag) {
  frozen = flag;
  PlayAni(ChainAnimation::LetterChainBroken);
  SoundHelper::PlaySound(SoundNames::GAME_CHAIM_BREAK);
}

void Chain::PlayBigBrokenAni() { PlayAni(ChainAnimation::LetterChainBrokenBig); }

void Chain::PlayIdelAni() { PlayAni(ChainAnimation::IronLock); }

void Chain::OnCloned(const CloneMap& map) { ani = map.Map(ani); }

void Chain::OnDestroy() {
  if (event_dispatcher_) event_dispatcher_->Dispose();
  event_dispatcher_.reset();
}

}  // namespace qv
