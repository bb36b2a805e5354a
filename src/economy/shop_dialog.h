#pragma once
// The coin shop, opened by name ("ShopDialog") with a ShopDialogContext from anywhere that sells
// coins. Each opening builds the catalogue afresh and lists it as item views in a vertical
// scroll; a tap on an item hands it to the payment controller, whose success the application's
// listener grants. A player who leaves without buying, from the fourth opening on, is offered
// free coins for a video on the way out.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "engine/scene/ref.h"
#include "services/server/shop_item.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_economy.h"

namespace qv {

class Button;
class SceneObject;
class ScrollRect;
class ShopAddMoreItem;
class ShopBuyItem;
class ShopPackageItem;
class WatchAdItem;

class ShopDialog : public DialogBaseT<ShopDialogContext> {
 public:
  static constexpr const char* kOpenCountKey = "Open_shop_count";
  // Openings before the one that first offers free coins on closing.
  static constexpr int kFreeCoinsAfterOpenings = 2;
  static constexpr float kListSpacing = 24;

  Ref<SceneObject> panel;
  std::string shopBuyItemPrefab;
  std::string shopVipItemPrefab;
  std::string shopPackageItemPrefab;
  std::string shopFirstItemPrefab;
  Ref<ScrollRect> scrollRect;
  Ref<SceneObject> content;
  Ref<Button> closeButton;
  std::string addMoreItemPrefab;
  std::string needCoinsTextPrefab;
  std::vector<Ref<ShopBuyItem>> shopBuyItems;
  std::vector<Ref<ShopPackageItem>> shopPackageItems;
  Ref<SceneObject> vipItem;
  Ref<SceneObject> needCoinsItem;
  std::vector<ShopItem> purchaseProps;
  std::string watchAdPrefab;
  Ref<WatchAdItem> watchAd;
  Ref<ShopBuyItem> removeAdItem;
  Ref<ShopPackageItem> shopBeginnerItem;
  Ref<ShopAddMoreItem> addMoreItem;
  int64_t statLogTime = 0;
  bool isShowVideoOnClose = false;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override;
  void Dispose() override;
  Sequence GetShowAnimation() override { return Sequence(); }
  Sequence GetHideAnimation() override;

  void OnItemClicked(const ShopItem& item);
  void VipItemClick();
  void OnCloseClicked();
  void RunCloseAction();
  void ShowAllItems();
  void InitItem();
  // Stacks the shown views from the top of the list and sizes the list to them.
  void Relayout();
  std::string SourceTag() const;

  // "${0:F2}".
  static std::string DollarText(double price);
  static void RegisterTemplate();

 private:
  void OnShowAll(AppEventBase& event);
  void OnPaymentSucceed(AppEvent<ShopItem, std::string>& event);
  void RemoveListeners();
  bool listening_ = false;
};

}  // namespace qv
