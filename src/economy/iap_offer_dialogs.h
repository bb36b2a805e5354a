#pragma once
// The two purchase offers' dialogs. The discount dialog sells the discount manager's booster pack
// while the discount activity runs; the guide dialog sells a coin pack with a multiplier label
// while a guide activity runs. Each closes itself, ends the offer activities and hides the
// offer's entries when a purchase of its own product succeeds; a success for another product
// leaves it open.
//
//   IAPDiscountDialog::ShowDialog(EntryScene::Game, IapDiscountManager::PayableUnit, true,
//                                 "finish_page");
//   IAPGuideDialogNew::ShowDialog(std::make_shared<IAPGuideDialogContext>(...));
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "economy/ports.h"
#include "economy/purchase_data.h"
#include "engine/scene/ref.h"
#include "services/server/activity_detail.h"
#include "services/server/entry_scene.h"
#include "services/server/shop_item.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_economy.h"

namespace qv {

class Button;
class Image;
class SceneObject;
class Text;

// One picture of a discount type (template data of the discount dialog and entry).
struct IapDiscountSprite {
  DiscountType discountType = DiscountType::None;
  std::string discountSprite;
};

// The pictures of the three packs, as the game's templates give them.
const std::vector<IapDiscountSprite>& DefaultDiscountSprites();

// The offer's activity when it runs now; none otherwise.
std::shared_ptr<ActivityDetail> OngoingOffer(OfferActivity kind);

class IAPDiscountDialog : public DialogBaseT<IAPDiscountDialogContext> {
 public:
  static constexpr const char* kName = "IAPDiscountDialog";
  static constexpr const char* kName2 = "IAPDiscountDialog2";
  // The layout the first automatic opening chose; later manual openings keep it.
  static constexpr const char* kLayoutKey = "pop_discount_dialog";

  Ref<Image> image;
  Ref<Text> titleText;  // only in the layout with a title
  Ref<Text> timeText;
  Ref<SceneObject> rewardRect1;
  Ref<Text> rewardTxt1;
  Ref<SceneObject> rewardRect2;
  Ref<Text> rewardTxt2;
  Ref<Text> priceText;
  Ref<Text> oldPriceText;
  Ref<Text> offText;
  Ref<Button> continueButton;
  Ref<Button> clickButton;
  Ref<Button> closeButton;
  std::vector<IapDiscountSprite> discountSprites;
  std::shared_ptr<ShopItem> payableUnit;
  std::shared_ptr<ActivityDetail> activity;

  // An automatic opening draws one of the two layouts and remembers it; a manual one opens the
  // remembered layout. The last flag is not read.
  static DialogBase* ShowDialog(EntryScene scene, std::shared_ptr<ShopItem> item, bool autoPopup,
                                const std::string& page, bool unused = false);
  // The level-clear offer: the manager's chosen pack pops up automatically, the discount
  // activity's pop-up is marked done and the discount entries are told to show.
  static DialogBase* PopupOffer(EntryScene scene, const std::string& page);

  void Awake() override;
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void FixedUpdate() override;
  void Dispose() override;

  void OnPayClicked();
  void OnCloseClicked();
  void OnPaymentSucceed(AppEvent<ShopItem, std::string>& event);

  static void RegisterTemplate();

 private:
  std::map<DiscountType, std::string> sprites_;
  bool listening_ = false;
};

class IAPGuideDialogNew : public DialogBaseT<IAPGuideDialogContext> {
 public:
  static constexpr const char* kName = "IAPGuideDialogNew";
  static constexpr const char* kNameStyle1 = "IAPGuideStyle1Dialog";
  static constexpr const char* kNameStyle2 = "IAPGuideStyle2Dialog";
  // The multiplier shown when the item carries none.
  static constexpr int kDefaultOff = 150;

  Ref<Text> beginGuideSubText;
  Ref<Text> timeText;
  Ref<Text> coinCntText;
  Ref<Text> hintCntText;
  Ref<SceneObject> hintContainer;
  Ref<Text> priceText;
  Ref<Text> offText;
  Ref<Button> continueButton;
  Ref<Button> clickButton;
  Ref<Button> closeButton;
  std::shared_ptr<ShopItem> payableUnit;

  static constexpr const char* kHomeActivityName = "discount3";
  static constexpr int kHomeActivitySeconds = 3600;

  // Opens, in stack mode, under the name of the guide's current style.
  static DialogBase* ShowDialog(std::shared_ptr<IAPGuideDialogContext> context);
  // The automatic guide of a page: counts the trigger, opens the guide pack of this level and
  // purchase history, marks both guide pop-ups done, tells the float buttons to show and counts
  // the show. From home (`startHomeOffer`) the home guide's hour-long activity starts first.
  static DialogBase* PopupGuide(EntryScene scene, const std::string& page,
                                DialogAction closeCallback, bool startHomeOffer);

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void FixedUpdate() override;
  void Dispose() override;

  void OnPayClicked();
  void OnCloseClicked();
  void OnPaymentSucceed(AppEvent<ShopItem, std::string>& event);

  static void RegisterTemplate();

 private:
  bool listening_ = false;
};

}  // namespace qv
