#pragma once
// The chain over a chained (frozen) letter box: locks when the level is ready, shakes when
// touched, breaks when the letter is freed. It carries a dispatcher of its own ("chainBroken"
// travels on it, not on the global one). Delayed steps run on the chain's object, so disposing or
// destroying it cancels them.
#include <memory>
#include <optional>
#include <string_view>

#include "core/events/app_event_dispatcher.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class Animator;

enum class ChainAnimation {
  LetterChainLock = 0,
  LetterChainShake = 1,
  LetterChainBroken = 2,
  LetterChainBrokenBig = 3,
  LetterChainIdel = 4,
  IronLock = 5,
};

class Chain : public Component {
 public:
  static constexpr float kLockToIdle = 1.02f;
  static constexpr float kShakeToIdle = 0.37f;
  static std::string_view StateName(ChainAnimation a);

  Ref<Animator> ani;  // the own object's when the template leaves it empty
  // Whether the last break froze the letter; unset while the chain is whole.
  std::optional<bool> frozen;

  Chain() = default;
  Chain(const Chain& other) : Component(other), ani(other.ani), frozen(other.frozen) {}

  // Binds the animator and gives the chain a private dispatcher, so its break events reach only
  // the letter it locks.
  void Init();
  // Disposes the dispatcher and forgets it; stops the pending steps.
  void Dispose();
  // nullptr before Init and after Dispose.
  AppEventDispatcher* EventDispatcher() const { return event_dispatcher_.get(); }

  void Reset();       // not frozen, hidden
  void CloseChain();  // no break flag, hidden
  void PlayAni(ChainAnimation a);
  void PlayLockAni();
  void PlayShakeAni();
  void PlayBrokenAni(bool flag);
  void PlayBigBrokenAni();
  void PlayIdelAni();

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;
  void OnDestroy() override;

 private:
  void ScheduleIdle(float delay);

  std::unique_ptr<AppEventDispatcher> event_dispatcher_;
};

}  // namespace qv
