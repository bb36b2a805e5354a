#pragma once
// The piggy bank dialog: the bank's coins against the opening threshold and the maximum, and
// either the bank for sale (pay mode) or a rewarded video (video mode). A purchase of this
// bank's own product, or a watched video, swings the hammer and breaks the pig; "Claim" (or the
// close cross once broken) pays the coins out and empties the bank.
#include <memory>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "services/ads/video_controller.h"
#include "services/server/shop_item.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_economy.h"

namespace qv {

class Button;
class Image;
class SceneObject;
class Text;

class PigBankDialog : public DialogBaseT<PigBankDialogContext> {
 public:
  static constexpr const char* kName = "PigBankDialog";
  static constexpr const char* kFullTitle = "PIGGY BANK FULL";
  static constexpr int kBuyActionId = 8;
  static constexpr float kFullLayoutLift = 60;

  std::vector<std::string> buyButtonSprites;
  Ref<Button> buyButton;
  Ref<Button> closeButton;
  Ref<Text> coinCount;
  Ref<Text> coin2Text;
  Ref<Text> coin3Text;
  Ref<Text> desc;
  Ref<Text> btnText;
  Ref<Text> title;
  Ref<SceneObject> purchasedError;
  Ref<Image> pigImg;
  Ref<Image> hammer;
  Ref<Image> bankProgress;
  Ref<SceneObject> coinsBubble;
  Ref<Button> watchButton;
  Ref<SceneObject> loading;
  Ref<SceneObject> videoImage;
  Ref<Button> okButton;
  Ref<Text> okBtxText;
  Ref<SceneObject> fullTextImg;
  Ref<SceneObject> fullCoinContent;
  Ref<Text> fullCoinTextImg;
  Ref<SceneObject> fullInsertedCoinImg;
  Ref<SceneObject> progressGroup;
  std::vector<std::string> fullCoinTextSprites;
  bool isFull = false;
  ShopItem payableUnit;
  Sequence hammerSeq;
  Sequence idleSeq;
  Vector3 hammerPos;
  bool isCanBuy = false;
  bool mPayMode = false;
  bool isShownAdBtn = false;
  Sequence watchSeq;
  bool rewarded = false;
  // The bank picture shown, as the bank names it.
  std::string pigSpritePath;
  // The buy button's look (index into buyButtonSprites), -1 before the first refresh.
  int buyButtonLook = -1;
  bool broken = false;

  static DialogBase* ShowDialog(std::shared_ptr<PigBankDialogContext> context);

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;

  void RefreshView();
  void OnBuyClicked();
  void OnWatchClicked();
  void OnCloseClicked();
  void OnOkClicked();
  void OnClaimClicked();
  // The hammer's swings; the pig breaks at the end.
  void PlayHammerAnim();
  void OnBroken();
  float progress() const { return progress_; }

  // The bank's picture path drawn as one of the game's pig sprites.
  static std::string PigSprite(const std::string& bankPath);
  static void RegisterTemplate();

 private:
  void ShowVideoClaim(int coins);
  void RefreshWatchButton();
  void PlayBubbleIdle();
  void SetDesc(const std::string& text);
  void SetOnly(const Ref<Button>& button, void (PigBankDialog::*op)());
  void OnPaymentSucceed(AppEvent<ShopItem, std::string>& event);
  void OnPaymentFailed(AppEvent<ShopItem, std::string>& event);
  void OnVideoLoaded(AppEvent<VideoPosition>& event);
  void OnVideoRewarded(AppEvent<VideoPosition>& event);
  void OnVideoClosed(AppEvent<VideoPosition>& event);
  void RemoveListeners();
  void ShowPig(const std::string& bankPath);
  float progress_ = 0;
  bool listening_ = false;
};

}  // namespace qv
