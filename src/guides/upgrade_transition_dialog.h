#pragma once
// The level-up transition after a first pass of a main level (from the third on): the level's
// stars burst out, fly into the job-title bar and fill it; a full bar plays the level-up badge,
// and a new job name hands over to the new-title dialog. The level-clear dialog always follows,
// with the same context. A tap speeds up what is left.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "guides/title_manager.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_levels.h"

namespace qv {

class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;

class UpgradeTransitionDialog : public DialogBaseT<LevelClearDialogContext> {
 public:
  static constexpr int kMaxStars = 10;
  static constexpr float kStarAppearSpeedUp = 5;
  static constexpr float kMainSpeedUp = 3;
  static constexpr float kQuitSpeedUp = 2;
  static constexpr float kNewTitleDelay = 1.5f;

  Ref<Button> fullScreenBtn;
  Ref<SceneObject> bottomContainer;
  Ref<Image> bgWoman;
  Ref<SceneObject> levelBox;
  Ref<Text> jobTitleText;
  Ref<Text> starProgressText;
  Ref<Slider> starProgressSlider;
  Ref<Text> jobLevelText;
  Ref<SceneObject> starPrefab;
  Ref<Text> starCountText;
  Ref<SceneObject> starAnimContainer;
  Ref<SceneObject> starEndPos;
  Ref<SceneObject> container;
  Ref<CanvasGroup> containerCanvasGroup;
  Ref<SceneObject> light;
  Ref<SceneObject> arrow;
  Ref<SceneObject> levelUpEndPos;
  Ref<Text> levelText;

  int currentJobLevel = 0;
  std::string currentJobTitle;
  std::shared_ptr<TitleInfo> currentTitleItem;
  bool isClickedSpeed = false;
  Sequence tweener;
  Sequence quitSequence;
  Sequence starAppearSequence;
  float progressExcess = 0;
  // When each star of the burst starts (seconds into the burst), for the record of the show.
  std::vector<float> starStartTimes;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  Sequence GetShowAnimation() override { return Sequence(); }
  Sequence GetHideAnimation() override { return Sequence(); }
  bool IgnoreEscape() const override { return true; }
  void Dispose() override;

  void SpeedUp();
  static void RegisterTemplate();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void InitView();
  void ShowAnim();
  void AddStarsAnim();
  void StarFlyAnim(std::vector<Ref<SceneObject>> stars);
  void ShowLevelUpAnim();
  void CheckNewTitle(bool immediate);
  void EndAnim();
  void HandOver(const char* dialogName);
  void SetProgress(float value, int shownMax, int total, float fillOf);
  Sequence Fresh(float speedUp);
};

class NewJobTitleDialog : public IpadAdaptedDialogBaseT<LevelClearDialogContext> {
 public:
  Ref<Text> jobTitle;
  Ref<Image> woman;
  Ref<Button> okBtn;
  Ref<SceneObject> swipeLight;
  Sequence lightSeq;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  Sequence GetHideAnimation() override { return Sequence(); }
  bool IgnoreEscape() const override { return true; }
  void Dispose() override;
  void OnOk();

  static void RegisterTemplate();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void PlayLightAnim();
};

}  // namespace qv
