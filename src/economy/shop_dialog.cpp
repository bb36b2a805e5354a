/*
 * Runs the shop window, from building its list of products to handing a choice to payment and
 * cleaning up on close. RegisterTemplate() must have prepared the frame before SetContext()
 * fetches the catalogue, subscribes to events and calls InitItem() to create the views. Visibility
 * then changes through payment and show-all events, and each change ends in Relayout(), because
 * positions are computed by hand. Closing goes through RunCloseAction(), which decides what
 * follows the shop, and Dispose() undoes the subscriptions and reports the time spent.
 */
#include "economy/shop_dialog.h"

#include <cstdio>

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/time/time_util.h"
#include "core/util/app_globals.h"
#include "economy/payment_controller.h"
#include "economy/ports.h"
#include "economy/purchase_data.h"
#include "economy/shop_items.h"
#include "economy/watch_ad_item.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "platform/platform_bridge.h"
#include "services/ads/ad_bridge.h"
#include "services/analytics/behavior_log.h"
#include "services/analytics/strategy_event_logger.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/dialog_template_cache.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

using PaymentEvent = AppEvent<ShopItem, std::string>;

constexpr float kDialogWidth = 1000;
constexpr float kListHeight = 1380;
constexpr float kListPadding = 16;

std::shared_ptr<PlatformBridge> Api() { return AppGlobals::PlatformAPI; }

// Returns null when the template cannot be instantiated or lacks the component, so callers test
// the result and leave that row out.
template <class T>
T* NewView(const std::string& templ, SceneObject* parent) {
  // Covers a shop opened before its item templates were registered.
  if (!SceneManager::HasTemplate(templ)) RegisterShopItemTemplates();
  SceneObject* object = SceneManager::InstantiateTemplate(templ, parent);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

std::string ShopDialog::DollarText(double price) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "$%.2f", price);
  return buf;
}

// Names where the shop was opened, as page and action: page 3 with action 2 gives "3_2", and no
// context gives "0_1".
std::string ShopDialog::SourceTag() const {
  const int page = selfContext ? selfContext->PageId : 0;
  const int action = selfContext ? selfContext->ActionId : 1;
  return std::to_string(page) + "_" + std::to_string(action);
}

void ShopDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<ShopDialogContext>::SetContext(context);
  // Taken once per context; InitItem() builds the views from this snapshot, so later catalogue
  // changes do not reach an open shop.
  purchaseProps = PurchaseData::GetShopOrderList();

  // Callbacks hold a Ref and test it when they run, so one that outlives the dialog does nothing.
  const Ref<ShopDialog> self(this);
  if (Button* close = closeButton.get()) {
    // Clears earlier handlers first, or a repeated SetContext() would make one tap run several.
    close->onClick().RemoveAllListeners();
    close->onClick().AddListener([self] {
      if (ShopDialog* d = self.get()) d->OnCloseClicked();
    });
  }
  auto& events = AppGlobals::EventDispatcher();
  events.AddEventListener(EventNames::SHOW_ALL_BUY_ITEM, this, &ShopDialog::OnShowAll);
  events.AddEventListener(EventNames::PAYMENT_SUCCEED, this, &ShopDialog::OnPaymentSucceed);
  // Tells RemoveListeners() that there is something to undo.
  listening_ = true;

  InitItem();
  AppGlobals::isShowFreeCoinsDialog = true;
  BehaviorLog::recordUserBehavior("Store_show", "", "");
  // Only a context with a log name starts the stay timer; Dispose() applies the same test before
  // reporting.
  if (selfContext && !selfContext->LogName.empty()) {
    statLogTime = TimeUtil::GetCurrentUnixTimeStamp();
  }
  economy::ports().recordShopView();

  const int openings = PrefsStore::GetInt(kOpenCountKey, 0);
  PrefsStore::SetInt(kOpenCountKey, openings + 1);
  // Compares the count before this opening was added. With a limit of 3, the fifth opening would
  // be the first to pass, as four are stored by then.
  if (openings > kFreeCoinsAfterOpenings) {
    isShowVideoOnClose = true;
    if (CacheManager* cache = CacheManager::Instance()) {
      cache->PreloadDialogPrefab(DialogNames::ShopFreeCoinsDialog);
    }
  }
  // Loads the video early because the free-coins dialog is offered only when the shop closes.
  if (isShowVideoOnClose) {
    if (AdBridge* ads = AdBridge::Instance()) ads->LoadAd(AdPosition::ShopVideo);
  }
}

// Creates one view per product in catalogue order. A product skipped with continue gets no view at
// all, so ShowAllItems() cannot bring it back, unlike one that is merely inactive.
void ShopDialog::InitItem() {
  SceneObject* list = content.get();
  if (!list) return;
  const auto api = Api();

  // Store prices are used only when the store knows every product; a mix of store and dollar
  // texts would show prices in two currencies.
  std::vector<std::string> prices;
  bool allPrices = api != nullptr;
  for (const ShopItem& item : purchaseProps) {
    std::optional<std::string> price = api ? api->GetSkuPrice(item.Sku) : std::nullopt;
    if (!price || price->empty()) {
      allPrices = false;
      break;
    }
    prices.push_back(*price);
  }
  // The index into prices is valid only when allPrices holds, since the loop above stops at the
  // first gap and leaves the list short.
  auto priceOf = [&](size_t i) {
    return allPrices ? prices[i] : DollarText(purchaseProps[i].Price);
  };

  if (selfContext && selfContext->NeedCoins > 0) {
    if (auto* need = NewView<ShopNeedCoinsItem>(needCoinsTextPrefab, list)) {
      need->SetCoins(selfContext->NeedCoins);
      needCoinsItem = Ref<SceneObject>(need->gameObject());
    }
  }

  const bool subscribed = api && api->IsSubscriptionAvailable();
  const bool adFree = api && api->IsAdFreeUser();
  const Ref<ShopDialog> self(this);
  for (size_t i = 0; i < purchaseProps.size(); ++i) {
    // A copy, captured by value below, because Dispose() clears purchaseProps while a click
    // handler may still exist.
    const ShopItem item = purchaseProps[i];
    auto click = [self, item] {
      if (ShopDialog* d = self.get()) d->OnItemClicked(item);
    };
    SceneObject* view = nullptr;
    if (!item.IsPackUnit()) {
      if (item.Sku == "vip_membership") {
        if (subscribed) continue;
        auto* vip = NewView<ShopVIPItem>(shopVipItemPrefab, list);
        if (!vip) continue;
        vip->SetData(item, [self] {
          if (ShopDialog* d = self.get()) d->VipItemClick();
        });
        view = vip->gameObject();
        vipItem = Ref<SceneObject>(view);
      } else {
        // A subscription also makes the ad-removal product pointless, so either state drops it.
        if (item.IsNoAdUnit() && (adFree || subscribed)) continue;
        auto* buy = NewView<ShopBuyItem>(shopBuyItemPrefab, list);
        if (!buy) continue;
        buy->SetData(item, priceOf(i), click);
        if (item.IsNoAdUnit()) removeAdItem = Ref<ShopBuyItem>(buy);
        shopBuyItems.emplace_back(buy);
        view = buy->gameObject();
      }
    } else {
      if (item.IsBeginnerUnit() && PurchaseData::IsBeginnerPackItemPurchased()) continue;
      auto* pack = NewView<ShopPackageItem>(
          item.IsFirstOrderUnit() ? shopFirstItemPrefab : shopPackageItemPrefab, list);
      if (!pack) continue;
      pack->SetData(item, priceOf(i), click);
      shopPackageItems.emplace_back(pack);
      // Kept apart so that OnPaymentSucceed() can hide this view directly.
      if (item.IsBeginnerUnit()) shopBeginnerItem = Ref<ShopPackageItem>(pack);
      view = pack->gameObject();
    }
    view->SetName("Item_" + item.Sku);
    // Hidden products are built too, which lets ShowAllItems() reveal them without creating
    // anything.
    view->SetActive(item.IsEnterShow);
  }

  // The biggest coin pack sparkles.
  ShopBuyItem* biggest = nullptr;
  // Hidden views compete as well. On equal credits the earlier one wins; among the standard coin
  // rows, 13500 beats 6240.
  for (const Ref<ShopBuyItem>& ref : shopBuyItems) {
    ShopBuyItem* view = ref.get();
    if (!view || !view->payableUnit.IsCoinUnit()) continue;
    if (!biggest || view->payableUnit.Credits > biggest->payableUnit.Credits) biggest = view;
  }
  if (biggest) biggest->SetSparkle(true);

  // Added after the products because Relayout() follows child order, which puts these rows at the
  // bottom.
  if (auto* watch = NewView<WatchAdItem>(watchAdPrefab, list)) watchAd = Ref<WatchAdItem>(watch);
  // The hill catalogue starts with all its rows shown, so it gets no button for revealing more.
  if (!(api && api->IsHill())) {
    if (auto* more = NewView<ShopAddMoreItem>(addMoreItemPrefab, list)) {
      addMoreItem = Ref<ShopAddMoreItem>(more);
    }
  }
  Relayout();
}

// Stacks the active children from the top and sizes the list to fit. Call it after any change of
// visibility, or gaps and a wrong scroll height remain.
void ShopDialog::Relayout() {
  SceneObject* list = content.get();
  if (!list) return;
  float y = kListPadding;
  for (int i = 0; i < list->childCount(); ++i) {
    SceneObject* child = list->GetChild(i);
    // An inactive row takes up neither height nor spacing.
    if (!child || !child->activeSelf()) continue;
    RectTransform* rt = RectTransform::Of(*child);
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, -y});
    y += rt->sizeDelta().y + kListSpacing;
  }
  RectTransform* rt = RectTransform::Of(*list);
  // Takes back the spacing added after the last row, then adds the bottom padding: a single row of
  // height 200 gives 16 + 200 + 16 = 232. The width is left as it was.
  rt->SetSizeDelta({rt->sizeDelta().x, y - kListSpacing + kListPadding});
}

void ShopDialog::OnItemClicked(const ShopItem& item) {
  const std::string source = SourceTag();
  if (PaymentController* payment = PaymentController::Instance()) {
    payment->GotoPayment(item, source);
  }
  // Outside the check above, so the click is logged even when no payment controller exists.
  StrategyEventLogger::LogSkuClick(item.Sku, item.Price, item.Credits, source);
}

// Opens the VIP dialog stacked on the shop and gives it a callback that closes the shop. That
// callback does not call RunCloseAction(), so it does not trigger the free-coins offer or the
// caller's close action itself.
void ShopDialog::VipItemClick() {
  const Ref<ShopDialog> self(this);
  DialogManager::ShowDialog(DialogNames::VIPDialog,
                            std::make_shared<VIPDialogContext>(SourceTag(),
                                                               [self] {
                                                                 if (ShopDialog* d = self.get()) {
                                                                   d->Close(true, true);
                                                                 }
                                                               }),
                            DialogShowMode::kStack);
}

void ShopDialog::OnCloseClicked() {
  // A second tap during closing would otherwise run the close action twice.
  if (IsClosing()) return;
  Close(true, true);
  RunCloseAction();
  BehaviorLog::recordUserBehavior("Store_close", "", "");
}

// Despite being a const query, this performs the close itself, which is why it casts const away.
// It answers true whether or not a close was already under way.
bool ShopDialog::IgnoreEscape() const {
  auto* self = const_cast<ShopDialog*>(this);
  if (!self->IsClosing()) {
    self->Close(true, true);
    self->RunCloseAction();
  }
  return true;
}

// Picks exactly one follow-up: the free-coins dialog, the caller's action, or resuming the timer.
void ShopDialog::RunCloseAction() {
  DialogAction closeAction = selfContext ? selfContext->CloseAction : DialogAction();
  if (isShowVideoOnClose) {
    DialogManager::ShowDialog(DialogNames::ShopFreeCoinsDialog,
                              std::make_shared<ShopFreeCoinsDialogContext>(closeAction),
                              DialogShowMode::kToast);
  } else if (closeAction) {
    closeAction();
  } else {
    // With no action to take over, the event restarts the countdown.
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::RESUME_TIMER_COUNTDOWN);
  }
}

// Hides the views of one-time products once they are paid for. Other products stay on sale.
void ShopDialog::OnPaymentSucceed(PaymentEvent& event) {
  const ShopItem& item = event.Value().Item1;
  if (item.IsNoAdUnit()) {
    AppGlobals::IsNOAdFree = true;
    if (ShopBuyItem* view = removeAdItem.get()) view->gameObject()->SetActive(false);
    if (const auto api = Api()) api->ReportRealTimeEvent("no_ad", "shop", "success");
  } else if (item.IsBeginnerUnit()) {
    if (ShopPackageItem* view = shopBeginnerItem.get()) view->gameObject()->SetActive(false);
  }
  // After a purchase, closing skips the free-coins offer and goes straight to the caller's action
  // or the timer event.
  isShowVideoOnClose = false;
  Relayout();
}

void ShopDialog::OnShowAll(AppEventBase&) { ShowAllItems(); }

void ShopDialog::ShowAllItems() {
  for (const Ref<ShopBuyItem>& view : shopBuyItems) {
    if (ShopBuyItem* v = view.get()) v->gameObject()->SetActive(true);
  }
  for (const Ref<ShopPackageItem>& view : shopPackageItems) {
    if (ShopPackageItem* v = view.get()) v->gameObject()->SetActive(true);
  }
  // Nothing is left to reveal, so the button leaves the list before the layout is redone.
  if (ShopAddMoreItem* more = addMoreItem.get()) more->gameObject()->SetActive(false);
  Relayout();
}

void ShopDialog::RemoveListeners() {
  // Makes a repeated call, or one before SetContext(), do nothing.
  if (!listening_) return;
  listening_ = false;
  auto& events = AppGlobals::EventDispatcher();
  // The dispatcher was given a plain this pointer, so both subscriptions must end before the
  // dialog is destroyed.
  events.RemoveEventListener(EventNames::SHOW_ALL_BUY_ITEM, this, &ShopDialog::OnShowAll);
  events.RemoveEventListener(EventNames::PAYMENT_SUCCEED, this, &ShopDialog::OnPaymentSucceed);
  if (Button* close = closeButton.get()) close->onClick().RemoveAllListeners();
}

void ShopDialog::Dispose() {
  RemoveListeners();
  if (selfContext && !selfContext->LogName.empty()) {
    // A start time that was never set reports 0 instead of the whole Unix time as the stay.
    const int64_t stay = statLogTime < 1 ? 0 : TimeUtil::GetCurrentUnixTimeStamp() - statLogTime;
    if (const auto api = Api()) {
      api->ReportRealTimeEvent("shop_stay_time", selfContext->LogName, std::to_string(stay));
    }
  }
  for (const Ref<ShopBuyItem>& view : shopBuyItems) {
    if (ShopBuyItem* v = view.get()) v->Dispose();
  }
  for (const Ref<ShopPackageItem>& view : shopPackageItems) {
    if (ShopPackageItem* v = view.get()) v->Dispose();
  }
  shopBuyItems.clear();
  shopPackageItems.clear();
  purchaseProps.clear();
  // The base comes last, after the context has been read for the report.
  DialogBaseT<ShopDialogContext>::Dispose();
}

Sequence ShopDialog::GetHideAnimation() {
  Sequence seq = GetFullHideAnimation();
  const Ref<ShopDialog> self(this);
  // Placed at time 0, so the list and close button vanish when the hide animation starts, not when
  // the sequence is built.
  seq.InsertCallback(0, [self] {
    ShopDialog* d = self.get();
    if (!d) return;
    if (ScrollRect* s = d->scrollRect.get()) s->gameObject()->SetActive(false);
    if (Button* b = d->closeButton.get()) b->gameObject()->SetActive(false);
  });
  return seq;
}

void ShopDialog::RegisterTemplate() {
  RegisterShopItemTemplates();
  DialogOptions options = DialogOptions::Modal("Shop");
  options.width = kDialogWidth;
  // The callback wires a dialog to its frame: it stores the template names NewView() needs and
  // builds the scroll area that InitItem() fills through content.
  RegisterDialog<ShopDialog>(
      DialogNames::Shop, options, [](DialogFrame& frame, ShopDialog& dialog) {
        dialog.panel = Ref<SceneObject>(frame.body());
        dialog.closeButton = Ref<Button>(frame.closeButton());
        if (Text* title = frame.title()) {
          title->SetColor(Style::kCoinGoldDark);
          title->SetFontSize(Style::kFontTitle + 8);
        }
        dialog.shopBuyItemPrefab = ShopBuyItem::kTemplate;
        dialog.shopVipItemPrefab = ShopVIPItem::kTemplate;
        dialog.shopPackageItemPrefab = ShopPackageItem::kTemplate;
        dialog.shopFirstItemPrefab = ShopPackageItem::kFirstTemplate;
        dialog.addMoreItemPrefab = ShopAddMoreItem::kTemplate;
        dialog.needCoinsTextPrefab = ShopNeedCoinsItem::kTemplate;
        dialog.watchAdPrefab = WatchAdItem::kTemplate;

        SceneObject* scroll = frame.AddBlock("Scroll", kListHeight);
        RectTransform::Of(*scroll)->SetSizeDelta({kDialogWidth - 2 * 32, kListHeight});
        SceneObject* viewport = UiKit::Node("Viewport", scroll);
        UiKit::Stretch(viewport);
        viewport->AddComponent<RectMask2D>();
        // The viewport catches drags between the items.
        Image* catcher = viewport->AddComponent<Image>();
        // Zero alpha keeps the catcher invisible.
        catcher->SetColor(Color(1, 1, 1, 0));
        SceneObject* list = UiKit::Node("Content", viewport, {kDialogWidth - 2 * 32, 0});
        RectTransform* listRect = RectTransform::Of(*list);
        // Anchored along the viewport's top edge, so the list follows its width and grows
        // downwards as Relayout() sets the height.
        listRect->SetAnchors({0, 1}, {1, 1});
        listRect->SetPivot({0.5f, 1});
        listRect->SetAnchoredPosition({0, 0});
        // Between stretched anchors a width delta of 0 means exactly the viewport's width; it
        // replaces the size given at creation.
        listRect->SetSizeDelta({0, 0});
        ScrollRect* scrollRect = scroll->AddComponent<ScrollRect>();
        scrollRect->SetViewport(RectTransform::Of(*viewport));
        scrollRect->SetContent(listRect);
        scrollRect->SetHorizontal(false);
        scrollRect->SetVertical(true);
        scrollRect->SetMovementType(ScrollMovementType::kElastic);
        dialog.scrollRect = Ref<ScrollRect>(scrollRect);
        dialog.content = Ref<SceneObject>(list);
      });
}

}  // namespace qv
