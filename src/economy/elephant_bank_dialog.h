#pragma once
// The golden elephant: a bank filled by extra words. A payer buys it with all its coins once it
// holds enough, everyone else opens it with a rewarded video; breaking it pays every coin out and
// empties it, through the claim button or the close button.
#include <memory>
#include <string>

#include "core/events/app_event.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "services/ads/video_controller.h"
#include "services/server/shop_item.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_economy.h"

namespace qv {

class Button;
class Image;
class SceneObject;
class Text;

class ElephantBankDialog : public DialogBaseT<ElephantBankDialogContext> {
 public:
  static constexpr const char* kName = "ElephantBankDialog";
  static constexpr const char* kBuySprites[2] = {"Sprites/btn_secondary", "Sprites/btn_primary"};

  Ref<Button> buyButton;
  Ref<Button> closeButton;
  Ref<Button> watchButton;
  Ref<Button> okButton;
  Ref<Button> extraWordEntry;
  Ref<Text> coinCount;
  Ref<Text> desc;
  Ref<Text> btnText;
  Ref<Text> title;
  Ref<Text> coin2Text;
  Ref<Text> coin3Text;
  Ref<Text> okBtxText;
  Ref<Text> bonusTipText;
  Ref<Image> image;
  Ref<Image> hammer;
  Ref<Image> bankProgress;
  Ref<SceneObject> coinsBubble;
  Ref<SceneObject> purchasedError;
  Ref<SceneObject> loading;
  Ref<SceneObject> videoImage;
  // Which of kBuySprites the buy button shows.
  int buyPicture = 0;
  bool isFull = false;
  bool isCanBuy = false;
  bool mPayMode = false;
  bool isShownAdBtn = false;
  bool rewarded = false;
  bool broken = false;
  ShopItem payableUnit;
  Sequence hammerSeq;
  Sequence idleSeq;
  Sequence watchSeq;

  // Opened as a toast over another dialog, else stacked.
  static DialogBase* ShowDialog(std::shared_ptr<ElephantBankDialogContext> context);

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void RefreshView();
  void ShowVideoClaim(int amount);
  void RefreshWatchButton();
  void OnBuyClicked();
  void OnWatchClicked();
  void OnCloseClicked();
  void OnOkClicked();
  void OnExtraWordEntryClicked();
  void OnClaimClicked();
  void PlayHammerAnim();
  static void RegisterTemplate();

 private:
  void OnPaymentSucceed(AppEvent<ShopItem, std::string>& event);
  void OnPaymentFailed(AppEvent<ShopItem, std::string>& event);
  void OnVideoLoaded(AppEvent<VideoPosition>& event);
  void OnVideoRewarded(AppEvent<VideoPosition>& event);
  void OnVideoClosed(AppEvent<VideoPosition>& event);
  void PlayBubbleIdleAnim();
  void Broken();
  bool listening_ = false;
  bool videoListening_ = false;
  bool pulsing_ = false;
  bool failed_ = false;
  bool claimed_ = false;
};

}  // namespace qv
