#pragma once
// The online reward: an entry on the game page whose ring fills over each kPeriodSeconds of play
// and adds a coin per full ring, up to kMaxCoins; each submitted word of three letters or more
// moves the clock on by kWordSeconds, so playing earns faster than idling. A tap claims small
// amounts at once; larger ones open RewardCoinsDialog, which offers more for a video or a
// purchase. The collected coins are kept in the preferences; a claim stores 0 at once.
//
//   OnlineRewardEntry* entry = OnlineRewardEntry::Build(hud);  entry->Initialize();
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "services/ads/video_controller.h"
#include "services/server/shop_item.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_economy.h"

namespace qv {

class Button;
class CanvasGroup;
class Image;
class SceneObject;
class Text;

class OnlineRewardEntry : public Component {
 public:
  static constexpr const char* ONLINE_REWARD_LAST_TIME_LEFT_COIN =
      "online_reward_last_time_left_coin";
  static constexpr double kPeriodSeconds = 30;
  static constexpr int kMaxCoins = 200;
  static constexpr double kWordSeconds = 3;
  static constexpr int DISPLAY_AD_COIN = 16;
  static constexpr int DISPLAY_PAY_COIN = 100;

  Ref<Button> eventButton;
  Ref<Image> progressBar;
  Ref<Text> coinNumText;
  Ref<SceneObject> fullFlag;
  double time = 0;
  int coinNum = 0;

  // An entry under `parent`, its object named "OnlineReward".
  static OnlineRewardEntry* Build(SceneObject* parent);
  static int StoredCoins();

  virtual void Initialize();
  virtual void Deinitialize();
  virtual void OnCheckAnswer(AppEvent<std::string, std::vector<int>>& event);
  // Shows the entry exactly when its feature is open.
  void EntryLevel();
  void OnButtonClicked();
  void Store() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void ResetClaimed();
  void Listen(bool on);
  bool initialized_ = false;
  bool enabled_ = false;  // between OnEnable and OnDisable
  bool listening_ = false;
};

class RewardCoinsDialog : public DialogBaseT<RewardCoinsDialogContext> {
 public:
  static constexpr const char* kName = "RewardCoinsDialog";
  static constexpr const char* kSku = "online_reward_new";
  static constexpr double kPrice = 3.99;
  static constexpr const char* kSource = "reward_coins_dlg";

  Ref<Button> watchButton;
  Ref<Button> closeButton;
  Ref<SceneObject> loading;
  Ref<Text> buttonText;
  Ref<Text> coinsText;
  Ref<Button> claimBtn;
  Ref<Button> payBtn;
  Ref<Text> payRewardMultiple;
  bool canAutoShowAd = false;
  bool isAdRewarded = false;
  int rewardCoins = 0;
  ShopItem payableUnit;
  int multiple = 2;
  bool isShowPayBtn = false;
  Sequence claimSeq;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  Sequence GetHideAnimation() override { return Sequence(); }

  void OnWatchClicked();
  void OnClaimClicked();
  void OnPayClicked();
  void OnCloseClicked();
  void CloseDialog();

  static void RegisterTemplate();

 private:
  void CreatePayableUnit();
  void Granted();
  void OnPaymentSucceed(AppEvent<ShopItem, std::string>& event);
  void OnVideoLoaded(AppEvent<VideoPosition>& event);
  void OnVideoRewarded(AppEvent<VideoPosition>& event);
  void OnVideoClosed(AppEvent<VideoPosition>& event);
  bool listening_ = false;
  bool done_ = false;
};

}  // namespace qv
