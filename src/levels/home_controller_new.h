#pragma once
// The home page's controller in the main scene "Main_New". It receives the HomeNewContext that the
// navigation carried (where the player comes from, whether to reopen the mini-game list).
//
// On every entry it shows the highest available level, the daily-challenge button, and pops the
// dialogs that are due in a fixed order: the member's daily reward or the instant-wake bonus, the
// purchase pop-up (piggy bank or purchase guide, behind a short loading panel), then, once that
// closed, the club list, the battle info, the wheel, an activity dialog, or the wallpaper notice.
//
// What it needs from the layers above (records, scheduler, events) comes through the levels' ports,
// which start-up installs; an open one answers "no" and does nothing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/app_event.h"
#include "core/scenes/base_controller.h"
#include "core/scenes/scene_context.h"
#include "engine/scene/ref.h"
#include "engine/scene/task.h"
#include "engine/tween/tween_sequence.h"

namespace qv {

class Button;
class HomeBackground;
class Image;
class SceneObject;
class Text;
class MainPageController;

class HomeControllerNew : public BaseControllerT<HomeNewContext> {
 public:
  static constexpr int kVipRewardCoins = 500;
  static constexpr int kVipRewardHints = 5;
  static constexpr float kIapDialogDelay = 0.3f;
  static constexpr float kLoadingBefore = 1.0f;
  static constexpr float kLoadingAfter = 0.5f;
  static constexpr int kLoadingOrder = 10;
  static constexpr float kFloatGuideCheckDelay = 0.5f;
  static constexpr int kDiscount3Seconds = 3600;

  // Set on the page template.
  Ref<Text> title;
  Ref<Button> playButton;
  Ref<Button> settingButton;
  Ref<Button> crossChallengeButton;
  Ref<SceneObject> crossChallengeNewImg;
  Ref<Text> levelText;
  Ref<Text> showLevelText;
  Ref<SceneObject> specialOffEntry;
  Ref<SceneObject> wallpaperShopEntry;
  Ref<SceneObject> pigBankEntry;
  Ref<HomeBackground> background;

  int maxAvialiveLevel = 1;
  bool isDoingTransition = false;

  // Home is one page of the main scene; it takes the home part of the main scene's context.
  std::shared_ptr<SceneContext> ContextFrom(std::shared_ptr<SceneContext> sceneContext) override {
    if (auto game = std::dynamic_pointer_cast<GameSceneContext>(sceneContext)) {
      return game->homeNewContext;
    }
    return sceneContext;
  }

  bool CanPopQuitDialog() override { return true; }
  void WillLoad() override;
  void DidLoad() override;
  // On the game page the back key belongs to the game page.
  void OnEscape() override;
  void Update() override;
  void OnDestroy() override;

  void OnPlayClicked();
  void OnSettingClicked();
  void OnCrossChallengeClicked();
  void GotoTargetLevel(int level);
  void ShowFloatIAPGuide(int off);
  // The dialogs that follow the purchase pop-up.
  void PopupHomeDialogs(bool delayed);

  // The page switcher's reach to the page's own set-up and clean-up.
  void PageInitialize() { Initialize(); }
  void PageDeInitialize() { Deinitialize(); }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  void SetLevelText();
  void ShowInstantWakeNotify();
  void InitEntries();
  void ShowIapDialog();
  void ShowLoadingBeforeDialog(float before, float after, std::function<void()> action);
  void OpenDailyBonus();
  void ScheduleSwitch(bool skipFirst, int level);
  void OnGotoTargetLevelEvent(AppEvent<int>& event);
  void OnShowFloatIAPGuideEvent(AppEvent<int>& event);
  void KeepTask(TaskHandle handle);
  void StopTasks();

  bool initialized_ = false;
  Sequence showFinishGuideSeq;
  std::vector<TaskHandle> tasks_;
};

}  // namespace qv
