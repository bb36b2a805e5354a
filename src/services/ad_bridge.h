#pragma once
// The game's side of the platform's ad class: load, show and ask about the ad of a position.
// Lives on an object named "AdBridge" (where the platform sends the ad messages) kept across
// scene loads. Without the Java ad class loads and shows do nothing and nothing is ever loaded.
//
// Only loading, showing and the readiness queries so far; the per-position callbacks and the
// messages join with the rewarded videos.
#include <memory>

#include "core/mono_singleton.h"

namespace qv {

class JavaClass;

enum class AdPosition {
  Interstitial = 2,
  FreeCoins = 4,
  CarReward = 5,
  LevelFinish = 6,
  LevelChest = 7,
  ShopVideo = 8,
  RewardCoins = 9,
  ConstellationRevive = 10,
  Elephant = 11,
  PigBank = 12,
  NewModeRevive = 17,
  NewModeReward = 18,
};

class AdBridge : public MonoSingleton<AdBridge> {
 public:
  void Awake() override;

  void LoadAd(AdPosition position);
  void ShowAd(AdPosition position);
  bool IsAdLoaded(AdPosition position);
  bool IsAdLoadedWhenShow(AdPosition position);

  // A paying player only gets the shop and reward-coin videos (and the free-hint video when its
  // limit function is on).
  static bool PassesPayModeRule(AdPosition position);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  std::shared_ptr<const JavaClass> ad_class_;
};

}  // namespace qv
