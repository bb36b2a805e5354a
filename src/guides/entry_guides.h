#pragma once
// Guides that point once at a feature's entry the first time it matters: on the game page the
// extra-word bank, the online reward, ad removal in the shop and the big hint; on home the daily
// challenge. Each starts when the guide manager (or home) offers, guarded by its own condition and
// a stored flag, and shows one tutorial bubble over its entry; a missing or hidden entry ends the
// step.
#include <memory>
#include <string>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "guides/guide_object.h"

namespace qv {

class EntryGuide : public GuideObject {
 public:
  static constexpr float kShowDelay = 0.5f;
  static constexpr int kShowStep = 1;
  static constexpr int kClosedStep = 2;

  // The entry: set by the page's builder, or found under `page` by `targetPath`.
  Ref<SceneObject> target;
  Ref<SceneObject> page;
  std::string targetPath;

  bool TryTriggerSelf() override;
  void DoAction() override;

  virtual bool ShouldStart() const = 0;
  virtual const char* Tip() const = 0;
  virtual float WaitTime() const { return kShowDelay; }
  // From the step's start to the bubble.
  virtual float PointerDelay() const { return kShowDelay; }
  // Where the bubble stands (world units) when it is not beside the entry.
  virtual bool TargetArea() const { return true; }
  SceneObject* Target();

 protected:
  virtual void Customise(class GuideTutorialDialogContext& /*context*/) {}

 private:
  void Show();
};

class ElephantGuide : public EntryGuide {
 public:
  static constexpr const char* kGroupKey = "elephantGuide";
  static constexpr const char* kTip = "Here you can claim the rewards for extra words!";
  std::string GroupKey() const override { return kGroupKey; }
  bool ShouldStart() const override;
  const char* Tip() const override { return kTip; }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class OnLineRewardGuide : public EntryGuide {
 public:
  static constexpr const char* kGroupKey = "onlineRewardGuide";
  static constexpr const char* kTip =
      "We've collected free coins for you here and you can claim them at any time.";
  static constexpr int kAfterLevel = 9;
  std::string GroupKey() const override { return kGroupKey; }
  bool ShouldStart() const override;
  const char* Tip() const override { return kTip; }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class RemoveAdGuide : public EntryGuide {
 public:
  static constexpr const char* kGroupKey = "removeAdsGuide";
  static constexpr const char* kTip = "You can remove ads in the shop";
  static constexpr float kBubbleY = 6;
  std::string GroupKey() const override { return kGroupKey; }
  bool ShouldStart() const override;
  const char* Tip() const override { return kTip; }
  float WaitTime() const override { return 0; }
  bool TargetArea() const override { return false; }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 protected:
  void Customise(GuideTutorialDialogContext& context) override;
};

class BigHintGuide : public EntryGuide {
 public:
  static constexpr const char* kGroupKey = "bigHintGuide";
  static constexpr const char* kTip = "Rainbow Ball reveal 3 letters at once!";
  static constexpr int kFirstLevel = 30;
  std::string GroupKey() const override { return kGroupKey; }
  bool ShouldStart() const override;
  const char* Tip() const override { return kTip; }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

// Home's daily challenge button, on the level the challenge unlocks at. Only home offers it a
// start (the button is hidden on the game page); the tap that passes it opens the challenge.
class DailyChallengeGuide : public EntryGuide {
 public:
  static constexpr const char* kGroupKey = "dailyChallengEntryGuide";
  static constexpr const char* kTip = "Play a new puzzle each day and earn the rewards!";
  static constexpr int kFirstLevel = 10;
  static constexpr float kPointerDelay = 2.2f;
  std::string GroupKey() const override { return kGroupKey; }
  bool TryTriggerSelf() override;
  bool ShouldStart() const override;
  const char* Tip() const override { return kTip; }
  float PointerDelay() const override { return kPointerDelay; }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
