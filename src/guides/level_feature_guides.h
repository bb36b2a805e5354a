#pragma once
// Guides of the game page that explain a letter-wheel feature the first time a level has it:
// chained letters, useless letters, and the two record-only guides that follow them (the bomb's
// part in each). Each lives beside the game page, reacts to the level flow's stages on the guide
// bus (or to an application event), and shows its step with the tutorial dialog.
#include <functional>
#include <memory>
#include <string>

#include "core/events/app_event.h"
#include "guides/guide_object.h"
#include "guides/guide_trigger.h"

namespace qv {

using GuideStageEvent = AppEvent<GuideTriggerStage>;

// A guide driven by the level stages: listens on the guide bus while it exists.
class LevelStageGuide : public GuideObject {
 public:
  void Awake() override;
  void OnDestroy() override;
  virtual void OnStage(GuideTriggerStage stage) = 0;

 private:
  void OnGuideProgress(GuideStageEvent& event);
};

class ChainLetterGuide : public LevelStageGuide {
 public:
  static constexpr const char* GUIDE_KEY = "frozen_letter";
  static constexpr const char* kTip =
      "Find enough answers to free <color=#16BA64>chained letter</color>.";
  std::string GroupKey() const override { return GUIDE_KEY; }
  void OnStage(GuideTriggerStage stage) override;
  void DoAction() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class IllusoryGuide : public LevelStageGuide {
 public:
  static constexpr const char* GUIDE_KEY = "illusory_letters";
  static constexpr int kDialogStep = 2;
  static constexpr const char* kTip =
      "Useless letter <color=#16BA64>can't make up</color> the answer!";
  std::string GroupKey() const override { return GUIDE_KEY; }
  void OnDestroy() override;
  void OnStage(GuideTriggerStage stage) override;
  void DoAction() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void Finish();
};

class RemoveChainGuide : public LevelStageGuide {
 public:
  static constexpr const char* kGroupKey = "frozen_bomb";
  std::string GroupKey() const override { return kGroupKey; }
  void OnDestroy() override;
  void OnStage(GuideTriggerStage stage) override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class RemoveUselessGuide : public GuideObject {
 public:
  static constexpr const char* kGroupKey = "bombGuide";
  std::string GroupKey() const override { return kGroupKey; }
  void Awake() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void OnUselessShown(AppEventBase& event);
};

}  // namespace qv
