#pragma once
// Guides of the game page that explain a board or letter-wheel feature the first time a level has
// it: the word clue, the hint button, chained letters, useless letters, and the two guides that
// follow the last two (the bomb's part in each). Each lives beside the game page, reacts to the
// level flow's stages on the guide bus (or to an application event), and shows its step with the
// tutorial dialog.
#include <functional>
#include <memory>
#include <string>

#include "core/events/app_event.h"
#include "core/time/delay_scheduler.h"
#include "guides/guide_object.h"
#include "guides/guide_trigger.h"

namespace qv {

class Button;
class LetterCell;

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

// Tap a hidden cell of an explained word for its clue. Waits for a level where no other tutorial
// runs and no dialog is up, so it never shows on top of the first level's, the hint button's or
// the back story.
class ExplainGuide : public LevelStageGuide {
 public:
  static constexpr const char* kGroupKey = "explain_guide";
  static constexpr const char* kTip = "Click to get the word clue";
  static constexpr float kFindDelay = 0.2f;
  static constexpr int kPoorCoins = 9;
  static constexpr int kGrantCoins = 30;
  static constexpr float kBubbleY = 3;
  Ref<LetterCell> targetCell;

  std::string GroupKey() const override { return kGroupKey; }
  void OnDestroy() override;
  void OnStage(GuideTriggerStage stage) override;
  bool TryTriggerSelf() override;
  void DoAction() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  // The last cell of the first explained answer whose last cell is still hidden.
  static LetterCell* FindTarget();

 private:
  void Highlight(bool on);
  void LiftBlock();
  void WaitForLaterLevel(const char* why);
  bool blocking_ = false;
};

// Points at the hint button: handed over by the first level, it shows as soon as the page has a
// hint button to lift (the first level's page has none). Also gives hints to a player who is
// stuck on a level ("show_hint_guide").
class HintGuide : public GuideObject {
 public:
  static constexpr const char* kGroupKey = "hintGuide";
  static constexpr const char* kTip = "Use hint to get an  <color=#67cc15>answer</color> letter.";
  static constexpr float kShowDelay = 0.5f;
  static constexpr int kGiftLevel = 3;
  static constexpr int kGiftHints = 2;
  static constexpr int kStuckHints = 3;
  Ref<Button> hintButton;

  std::string GroupKey() const override { return kGroupKey; }
  void Awake() override;
  void OnDestroy() override;
  bool TryTriggerSelf() override;
  void DoAction() override;
  // Not while its step waits for a page with a hint button.
  bool IsShowing() const override { return showScheduled_ || dialog.alive(); }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  Button* CurrentHintButton();
  void ShowStep();
  void OnGuideProgress(GuideStageEvent& event);
  void OnShowHintGuide(AppEventBase& event);
  bool showScheduled_ = false;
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

// Gives the player a bomb for useless letters, once they have been shown what those are.
class RemoveUselessGuide : public GuideObject {
 public:
  static constexpr const char* kGroupKey = "bombGuide";
  static constexpr int kGiftBombs = 1;
  void DoAction() override;
  std::string GroupKey() const override { return kGroupKey; }
  void Awake() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void OnUselessShown(AppEventBase& event);
};

}  // namespace qv
