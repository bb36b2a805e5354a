#pragma once
// Offered when a player leaves the shop without buying: a few coins for a rewarded video. A tap
// waits a short moment, then plays the shop video or says none is available (by chance as well
// as by fill); a video that reported its reward grants the coins when it closes.
#include <memory>

#include "core/events/app_event.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "services/ads/video_controller.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_economy.h"

namespace qv {

class Button;
class SceneObject;
class Text;

class ShopAdReward {
 public:
  static int GetShopAdRewardCredits() { return 25; }
};

class ShopFreeCoinsDialog : public DialogBaseT<ShopFreeCoinsDialogContext> {
 public:
  static constexpr const char* kSource = "shop_video_ad";
  static constexpr const char* kNoVideoText = "Sorry, a video isn't available at this time.";
  static constexpr float kPayerVideoChance = 0.2f;
  static constexpr float kVideoChance = 0.3f;

  Ref<Button> watchButton;
  Ref<Button> closeButton;
  Ref<SceneObject> loading;
  Ref<SceneObject> videoImg;
  Ref<Text> msg;
  int rewardCoins = 15;
  bool rewarded = false;
  Sequence showLoadingSeq;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override;
  void Dispose() override;
  Sequence GetHideAnimation() override { return Sequence(); }

  void OnWatchClicked();
  void OnCloseClicked();
  void OnVideoLoaded(AppEvent<VideoPosition>& event);
  void OnVideoRewarded(AppEvent<VideoPosition>& event);
  void OnVideoClosed(AppEvent<VideoPosition>& event);
  // 1 to 3 whole seconds.
  static int GetRandomDelay();

  static void RegisterTemplate();

 private:
  void ShowLoadingBeforeAd(std::function<void()> action, float pause);
  void RunCloseAction();
  bool listening_ = false;
};

}  // namespace qv
