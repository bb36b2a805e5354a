#pragma once
// The two dialogs of a constellation level. The continue dialog serves the pause ("Are you
// sure?": quit the level or play on) and the end of the clock ("OUT OF TIME!": 15 more seconds
// for 50 coins or a video, or give up). Quitting and giving up cost a heart; a rewarded video gives
// one back besides the time. The fail dialog (stars vanishing in turn, back and play again) is
// opened by no flow of the game yet.
//
// Objects: ConstellationContinueDialog/View/Title, .../View/Refill (coins), .../View/Video,
// .../View/GiveUp, .../View/PauseLayout/Quit and .../PauseLayout/Continue, .../View/CloseButton;
// ConstellationFailDialog/View/Stars/Star0..2, .../View/Buttons/Back and .../Buttons/Play.
#include <memory>
#include <vector>

#include "core/events/app_event.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_events.h"

namespace qv {

class Button;
class ConstellationGameStar;
class RectTransform;
class SceneObject;
class Text;

class ConstellationContinueDialog : public DialogBaseT<ConstellationContinueDialogContext> {
 public:
  static constexpr float kOutOfTimeHeight = 750;
  static constexpr float kHillHeight = 650;
  static constexpr float kPauseHeight = 500;
  static constexpr float kPauseLayoutTop = 330;
  static constexpr float kButtonWidth = 560;

  Ref<SceneObject> normalPanel;
  Ref<Text> title;
  Ref<Text> message;
  Ref<SceneObject> pauseLayout;
  Ref<Button> refillButton;
  Ref<Button> adButton;
  Ref<Button> cancleButton;
  Ref<Button> quitButton;
  Ref<Button> closeButton;
  bool isHill = false;
  bool isRewarded = false;
  bool isClickVideoBtn = false;

  static void ShowDialog(DialogAction cancel, DialogAction addTime, DialogAction onContinue,
                         bool isPause);

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override;
  void Dispose() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  void OnRefillClicked();
  void OnVideoClicked();
  void OnCancelClicked();
  void OnQuitClicked();
  void OnCloseClicked();

  static void RegisterTemplate();

 private:
  bool IsPause() const { return selfContext && selfContext->IsPause; }
  void Run(const DialogAction& action) const;
  void OnVideoRewarded(AppEventBase& event);
  void OnVideoLoaded(AppEventBase& event);
  void OnVideoClosed(AppEventBase& event);
  void RefreshVideoButton();

  bool listening_ = false;
  bool answered_ = false;
};

class ConstellationFailDialog : public DialogBaseT<ConstellationFailDialogContext> {
 public:
  static constexpr const char* kFailDialog = "ConstellationFailDialog";

  Ref<Button> backButton;
  Ref<Button> playButton;
  std::vector<Ref<ConstellationGameStar>> starList;
  Vector3 originBtnScale = Vector3::one();

  static void ShowDialog(DialogAction back, DialogAction play);

  void Awake() override;
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override;
  void Dispose() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  static void RegisterTemplate();

 private:
  void Answer(bool play);
  Sequence sequence_;
  bool answered_ = false;
};

}  // namespace qv
