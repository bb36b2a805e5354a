/*
 * Declares the free-coins button and its two dialogs, which hold no references to one another: the
 * members tying them together are event handlers, shared keys and VideoPosition payloads. The
 * button is a scene component driven by Start, Update and OnDestroy, while the dialogs receive
 * their data through SetContext and end in Dispose. Each of the three keeps its own flags for what
 * has already happened, so that state belongs to one instance and starts afresh with a new one.
 */
#pragma once
// Coins for rewarded videos on the game page: the free-coins button, the dialog a tap opens until
// the player switches it off (the very first one pays without a video) and the success dialog that
// pays once a video reported its reward. The button also carries the tap and video-end flow.
#include <functional>
#include <memory>
#include <string>

#include "core/events/app_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "services/ads/video_controller.h"
#include "ui/dialogs/dialog_base.h"

namespace qv {

class Button;
class Image;
class SceneObject;
class Text;
class Toggle;

// Kept in one place so that users of a key share its spelling. The text itself is the identity:
// changing a value cuts off whatever was stored or sent under the old one.
struct FreeCoinsKeys {
  static constexpr const char* kDialogOn = "is_clue_free_coin_show";
  static constexpr const char* kFirstShow = "is_first_clue_free_coin_show";
  static constexpr const char* kShowButton = "show_freecoins_btn_anim";
  static constexpr const char* kHideButton = "hide_freecoins_btn_anim";
};

class FreeCoinsDialog : public DialogBase {
 public:
  Ref<Button> watchButton;
  Ref<Button> closeButton;
  Ref<SceneObject> loading;
  Ref<Text> buttonText;
  Ref<Text> coinsText;
  Ref<Toggle> toggle;
  Ref<Text> summary;
  // These start on the cautious side: no automatic ad, zero coins and no first show until
  // something sets them.
  bool canAutoShowAd = false;
  int rewardCoins = 0;
  bool isFirstShow = false;
  bool isFreeHintLimitFuncEnable = false;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  // An empty sequence stands in for the base class's hide animation, so this dialog adds no tween
  // when it closes.
  Sequence GetHideAnimation() override { return Sequence(); }
  // The limit wins over the first show: with both flags true the result is false. Both default to
  // false, so a dialog not yet set up is no claim either.
  bool IsClaim() const { return isFirstShow && !isFreeHintLimitFuncEnable; }
  void OnWatchClicked();
  void OnCloseClicked();
  void OnVideoLoaded(AppEvent<VideoPosition>& event);
  static void RegisterTemplate();

 private:
  void StoreToggle();
  void Grant();
  void PlayVideo();
  bool listening_ = false;
  bool done_ = false;
};

class FreeCoinsSuccessDialog : public DialogBase {
 public:
  static constexpr const char* kSource = "free_hint";
  Ref<Button> collectButton;
  Ref<Button> closeButton;
  Ref<Text> coinsText;
  // Only a starting value; the field is public and can be overwritten before the coins are
  // granted.
  int rewardCoin = 25;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void OnCollectClicked();
  void OnCloseClicked();
  void GrantReward();
  static void RegisterTemplate();

 private:
  bool granted_ = false;
};

enum class PageScene { Game = 0, LevelFinish = 1 };

class FreeHintButton : public Component {
 public:
  static constexpr const char* kComeBackText = "Come back later for more coins!";
  static constexpr int kCoinsInFlight = 5;

  Ref<Button> button;
  Ref<Image> lightImage;
  Ref<Image> doubleRewardMark;
  Ref<Text> leftTimeText;
  Ref<Text> adCountText;
  Ref<SceneObject> timeBg;
  Ref<SceneObject> adCountBg;
  Ref<Image> coinImage;
  Ref<SceneObject> loadingBg;
  PageScene scenes = PageScene::Game;
  bool isAdLimit = false;
  int originAdCount = 0;
  bool isLoading = false;
  float timeCount = 0;
  float initFreeCoinsBtnX = -90;
  // Separate handles, so a slide can be stopped or replaced without touching the video sequence.
  Sequence videoSequence;
  Sequence slideSequence;

  // A button under `parent`, its object named "FreeCoinsButton", off screen until shown.
  static FreeHintButton* Build(SceneObject* parent);

  void RefreshCounter();
  void ShowFreeCoinsBtn();
  void HideFreeCoinsBtn();
  void ShowFreeCoinsAnim(float delay);
  // The callback is taken by value and may run after the delay, so it must not capture the
  // caller's locals by reference.
  void HideFreeCoinsAnim(float delay, std::function<void()> done);
  bool IsFreeCoinButtonInScreen() const;
  void ShowLoading();
  void HideLoading();
  void OnHintAdNoFill();
  void OnHintAdCountdownRemind();
  Sequence ShakeCoin();
  void AddFreeHint(int coins, float delay, std::function<void()> done);
  // The tap: the dialog, the countdown reminder or the video.
  void OnClicked();

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void OnCountChange(AppEvent<int>& event);
  void OnShowEvent(AppEventBase& event);
  void OnHideEvent(AppEventBase& event);
  void OnNoFillEvent(AppEventBase& event);
  void OnReminderEvent(AppEventBase& event);
  void OnVideoLoaded(AppEvent<VideoPosition>& event);
  void OnVideoRewarded(AppEvent<VideoPosition>& event);
  void OnVideoClosed(AppEvent<VideoPosition>& event);
  void SetX(float x);
  float OffScreenX() const;
  bool listening_ = false;
  bool rewarded_ = false;
  Sequence loadingDelay_;
};

}  // namespace qv
