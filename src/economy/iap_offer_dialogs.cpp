/*
 * Builds, fills and runs two modal purchase offers that share the same small helpers for labels,
 * rows, logging and product matching. RegisterTemplate lays out the widgets and stores references
 * to them; a popup or ShowDialog call then opens a dialog with a context, and SetContext turns its
 * item into texts, button bindings and a payment listener. A tap on buy only hands the item to
 * PaymentController; the result comes back as a PAYMENT_SUCCEED event, which closes the dialog.
 * Dispose takes back what SetContext bound. The countdown text comes from the offer activities
 * behind economy::ports(), not from the item.
 */
#include "economy/iap_offer_dialogs.h"

#include <cstdio>

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "core/util/string_util.h"
#include "economy/iap_discount_manager.h"
#include "economy/payment_controller.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "services/account/feature_config.h"
#include "services/analytics/behavior_log.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/kit/button_binding.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

using PaymentEvent = AppEvent<ShopItem, std::string>;

// Matched without regard to case in the guide dialog's Dispose, where it decides whether the close
// callback runs.
constexpr const char* kHomePage = "home_page";

// Does nothing for an unset reference, so callers need not know which layout they are in:
// titleText, for one, exists in only one of the discount layouts.
void SetText(const Ref<Text>& t, const std::string& s) {
  if (Text* x = t.get()) x->SetText(s);
}

void Show(const Ref<SceneObject>& o, bool on) {
  if (SceneObject* s = o.get()) s->SetActive(on);
}

// "%g" keeps six significant digits and drops trailing zeros: 4.99 stays "4.99", 4.50 becomes
// "4.5" and 5.00 becomes "5". The text goes into both the price labels and the purchase log, so a
// change of format alters both.
std::string Number(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", value);
  return buf;
}

std::string Dollars(double price) { return "$" + Number(price); }

void Record(std::string_view name, std::string_view ext = {}) {
  BehaviorLog::recordUserBehavior(name, ext, "");
}

void Post(const char* name) { AppGlobals::EventDispatcher().DispatchEvent(std::string_view(name)); }

// The purchase source of an offer: the page id of its scene.
std::string PageId(EntryScene scene) { return std::to_string(BehaviorLog::GetPageId(scene)); }

// The last argument joins price and product, so an item at 4.99 with Sku "abc" is logged as
// "4.99@abc".
void LogPurchaseClick(const ShopItem& item, const std::string& source) {
  BehaviorLog::LogPurchase("purchase_click", item.Credits, source,
                           Number(item.Price) + "@" + item.Sku);
}

// An empty Sku never matches, otherwise an item without a product would claim any success event
// whose Sku is empty too.
bool IsOwnProduct(const PaymentEvent& event, const std::shared_ptr<ShopItem>& item) {
  return item && !item->Sku.empty() && event.Value().Item1.Sku == item->Sku;
}

// An icon with its amount, in a row of the dialog's body.
SceneObject* RewardRow(DialogFrame& frame, const std::string& name, const char* icon,
                       Ref<Text>& amount) {
  SceneObject* row = frame.AddBlock(name, 110);
  SceneObject* pic = UiKit::Node("Icon", row, {96, 96});
  RectTransform::Of(*pic)->SetAnchoredPosition({-90, 0});
  Image* image = pic->AddComponent<Image>();
  image->SetSpritePath(icon);
  // Only decoration, so it must not catch touches.
  image->SetRaycastTarget(false);
  Text* count = UiKit::Label(row, "Count", "0", TextStyle::kCount, {220, 96});
  RectTransform::Of(*count->gameObject())->SetAnchoredPosition({70, 0});
  amount = Ref<Text>(count);
  return row;
}

Text* Line(DialogFrame& frame, const std::string& name, TextStyle style, float height) {
  SceneObject* block = frame.AddBlock(name, height);
  return UiKit::Label(block, "Text", "", style, {frame.contentWidth(), height});
}

// The offer's picture, which also buys.
Button* Picture(DialogFrame& frame, const std::string& sprite, Ref<Image>& image) {
  SceneObject* block = frame.AddBlock("Picture", 220);
  SceneObject* card = UiKit::Node("Card", block, {240, 210});
  Image* bg = card->AddComponent<Image>();
  bg->SetSpritePath("Sprites/shop_sale_card");
  bg->SetType(Image::Type::kSliced);
  Button* button = card->AddComponent<Button>();
  button->SetTargetGraphic(bg);
  SceneObject* pic = UiKit::Node("Image", card, {180, 170});
  Image* picture = pic->AddComponent<Image>();
  picture->SetSpritePath(sprite);
  // The picture lies on top of the card that carries the button, so it is kept out of hit testing
  // and the card's own background takes the tap.
  picture->SetRaycastTarget(false);
  image = Ref<Image>(picture);
  return button;
}

}  // namespace

const std::vector<IapDiscountSprite>& DefaultDiscountSprites() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const std::vector<IapDiscountSprite> sprites = {
      {DiscountType::Hints, "Sprites/icon_hint"},
      {DiscountType::Rainbows, "Sprites/icon_big_hint"},
      {DiscountType::HintsRainbows, "Sprites/shop_chest"},
  };
  return sprites;
}

std::shared_ptr<ActivityDetail> OngoingOffer(OfferActivity kind) {
  std::shared_ptr<ActivityDetail> record = economy::ports().offerActivity(kind);
  // A missing record and one that has run out both come back as null, so callers need a single
  // test.
  return record && record->IsOnGoing() ? record : nullptr;
}

// ---- IAPDiscountDialog ----

DialogBase* IAPDiscountDialog::ShowDialog(EntryScene scene, std::shared_ptr<ShopItem> item,
                                          bool autoPopup, const std::string& page, bool) {
  if (autoPopup) {
    // The draw is 0 or 1: 0 opens kName2, 1 opens kName. Every automatic opening draws again and
    // overwrites the remembered layout.
    const char* name = Random::Global().Range(0, 2) == 0 ? kName2 : kName;
    DialogBase* dialog = DialogManager::ShowDialog(
        name, std::make_shared<IAPDiscountDialogContext>(scene, std::move(item), true, page),
        DialogShowMode::kToast);
    PrefsStore::SetString(kLayoutKey, name);
    PrefsStore::Save();
    return dialog;
  }
  std::string name = PrefsStore::GetString(kLayoutKey, kName);
  // Only the two registered names may reach the DialogManager; a stored value that is neither
  // falls back to kName.
  if (name != kName && name != kName2) name = kName;
  return DialogManager::ShowDialog(
      name, std::make_shared<IAPDiscountDialogContext>(scene, std::move(item), false, page),
      DialogShowMode::kToast);
}

// Expects IapDiscountManager::ShouldNeedDiscount to have just returned true, since it passes on
// whatever PayableUnit holds. With a null pack the dialog would close itself in SetContext, yet
// the pop-up would still be marked done and the entries told to show.
DialogBase* IAPDiscountDialog::PopupOffer(EntryScene scene, const std::string& page) {
  DialogBase* dialog = ShowDialog(scene, IapDiscountManager::PayableUnit, true, page);
  economy::ports().setOfferPopupDone(OfferActivity::Discount2);
  Post(EventNames::SHOW_IAP_DISCOUNT_ENTRY);
  return dialog;
}

// Turns the template's list into a lookup by type. Clearing first makes it repeatable, and for a
// type listed twice the last picture wins.
void IAPDiscountDialog::Awake() {
  sprites_.clear();
  for (const IapDiscountSprite& s : discountSprites) sprites_[s.discountType] = s.discountSprite;
}

void IAPDiscountDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<IAPDiscountDialogContext>::SetContext(context);
  payableUnit = selfContext ? selfContext->PayableUnit : nullptr;
  const bool empty = !payableUnit || payableUnit->Sku.empty();
  // An offer without a product cannot be bought: it goes at once, its set-up still runs.
  if (empty) Close(true, true);
  // A default item stands in for a missing one, so the rest of the set-up can read its fields
  // without testing payableUnit again.
  const ShopItem item = payableUnit ? *payableUnit : ShopItem();
  BindButton(continueButton, this, &IAPDiscountDialog::OnPayClicked);
  BindButton(clickButton, this, &IAPDiscountDialog::OnPayClicked);
  BindButton(closeButton, this, &IAPDiscountDialog::OnCloseClicked);
  // Having a title reference marks the layout whose picture follows the pack; the other layout
  // keeps the chest set by the template. The picture is chosen by the manager's current type, not
  // by the item in the context, so the two must belong together.
  if (titleText) {
    const auto it = sprites_.find(IapDiscountManager::type);
    if (Image* picture = image.get(); picture && it != sprites_.end()) {
      picture->SetSpritePath(it->second);
      picture->SetNativeSize();
    }
  }
  SetText(priceText, Dollars(item.Price));
  SetText(oldPriceText, Dollars(item.OldPrice));
  SetText(offText, std::to_string(item.Off) + "%");
  // A row is hidden when its amount is below 1: a pack of 3 hints and 0 big hints shows the first
  // row with "3" and hides the second.
  Show(rewardRect1, item.Hints >= 1);
  if (item.Hints >= 1) SetText(rewardTxt1, std::to_string(item.Hints));
  Show(rewardRect2, item.BigHints >= 1);
  if (item.BigHints >= 1) SetText(rewardTxt2, std::to_string(item.BigHints));
  if (!item.Title.empty()) SetText(titleText, item.Title);
  // The flag keeps a repeated SetContext from adding a second listener, which would handle one
  // payment twice.
  if (!listening_) {
    listening_ = AppGlobals::EventDispatcher().AddEventListener(
        EventNames::PAYMENT_SUCCEED, this, &IAPDiscountDialog::OnPaymentSucceed);
  }
  Record("iap_discount_dialog_show_" + item.Sku);
  IapEventLogger::LogDiscountDialogShow();
  // Fetched once here and kept; FixedUpdate reads this record and does not ask the port again.
  activity = economy::ports().offerActivity(OfferActivity::Discount2);
  if (selfContext && selfContext->IsGuide) {
    Record("iap_discount_auto_popup_show", selfContext->Page);
  }
}

// Refreshes the time left on each fixed step. Once the activity is missing or over, the step posts
// the hide event for the entries instead and leaves the last time text standing; the dialog itself
// stays open.
void IAPDiscountDialog::FixedUpdate() {
  if (!activity || !activity->IsOnGoing()) {
    Post(EventNames::HIDE_IAP_DISCOUNT_ENTRY);
    return;
  }
  SetText(timeText, activity->GetLeftTime());
}

// Serves both the buy button and the picture. It does not close the dialog, which waits for
// OnPaymentSucceed, so an abandoned payment leaves the offer open for another try. The click is
// logged even when there is no PaymentController.
void IAPDiscountDialog::OnPayClicked() {
  if (IsClosing() || !payableUnit || !selfContext) return;
  const std::string source = PageId(selfContext->Scenes);
  if (PaymentController* payments = PaymentController::Instance()) {
    payments->GotoPayment(*payableUnit, source);
  }
  Record("iap_discount_purchase_" + payableUnit->Sku);
  IapEventLogger::LogDiscountPurchase();
  LogPurchaseClick(*payableUnit, source);
  if (selfContext->IsGuide) Record("iap_discount_auto_popup_click", selfContext->Page);
}

void IAPDiscountDialog::OnCloseClicked() {
  // Taps that arrive while the dialog is already closing are dropped, so they are not logged as
  // further closes.
  if (IsClosing()) return;
  Close(true, true);
  Record("iap_discount_close");
  IapEventLogger::LogDiscountDialogClose();
}

void IAPDiscountDialog::OnPaymentSucceed(PaymentEvent& event) {
  if (IsClosing() || !IsOwnProduct(event, payableUnit)) return;
  IapEventLogger::LogDiscountPurchaseSuccesss();
  Post(EventNames::HIDE_IAP_DISCOUNT_ENTRY);
  economy::ports().endOfferActivities();
  Close(true, true);
}

// The listener is removed with the same event, object and method it was added with; left in place,
// the dispatcher would go on calling a disposed dialog. The flag makes the removal happen once,
// and the base class is disposed last.
void IAPDiscountDialog::Dispose() {
  UnbindButton(continueButton);
  UnbindButton(clickButton);
  UnbindButton(closeButton);
  if (listening_) {
    AppGlobals::EventDispatcher().RemoveEventListener(EventNames::PAYMENT_SUCCEED, this,
                                                      &IAPDiscountDialog::OnPaymentSucceed);
    listening_ = false;
  }
  DialogBaseT<IAPDiscountDialogContext>::Dispose();
}

void IAPDiscountDialog::RegisterTemplate() {
  // Two layouts: the first shows the pack's own title and picture, the second a fixed heading.
  for (const bool titled : {true, false}) {
    // The lambda captures titled by value, so each registered builder keeps its own layout choice
    // after the loop has moved on.
    RegisterDialog<IAPDiscountDialog>(
        titled ? kName : kName2, DialogOptions::Modal(titled ? "Limited Offer" : "Discount"),
        [titled](DialogFrame& frame, IAPDiscountDialog& d) {
          d.discountSprites = DefaultDiscountSprites();
          // Called by hand once discountSprites is filled, because the lookup that SetContext uses
          // is made from that list.
          d.Awake();
          d.closeButton = Ref<Button>(frame.closeButton());
          if (titled) d.titleText = Ref<Text>(frame.title());
          d.clickButton = Ref<Button>(Picture(frame, "Sprites/shop_chest", d.image));
          Text* off = Line(frame, "Off", TextStyle::kTitle, 90);
          off->SetColor(Style::kAccent);
          d.offText = Ref<Text>(off);
          d.rewardRect1 =
              Ref<SceneObject>(RewardRow(frame, "Hints", "Sprites/icon_hint", d.rewardTxt1));
          d.rewardRect2 =
              Ref<SceneObject>(RewardRow(frame, "BigHints", "Sprites/icon_big_hint", d.rewardTxt2));
          Text* old = Line(frame, "OldPrice", TextStyle::kCaption, 60);
          d.oldPriceText = Ref<Text>(old);
          d.timeText = Ref<Text>(Line(frame, "Time", TextStyle::kHeading, 70));
          Button* buy = frame.AddButton("Buy");
          d.continueButton = Ref<Button>(buy);
          d.priceText = Ref<Text>(UiKit::ButtonLabel(*buy));
        });
  }
}

// ---- IAPGuideDialogNew ----

DialogBase* IAPGuideDialogNew::ShowDialog(std::shared_ptr<IAPGuideDialogContext> context) {
  std::string name = economy::ports().guideDialogName();
  // A name from the port that is neither of the two extra styles opens the default one, so an
  // unknown style still gives a dialog.
  if (name != kNameStyle1 && name != kNameStyle2) name = kName;
  return DialogManager::ShowDialog(name, std::move(context), DialogShowMode::kStack);
}

DialogBase* IAPGuideDialogNew::PopupGuide(EntryScene scene, const std::string& page,
                                          DialogAction closeCallback, bool startHomeOffer) {
  PurchaseData::RecordIAPGuideTriggerTimes();
  auto item = std::make_shared<ShopItem>(FeatureConfig::GetIAPGuidePayableUnit());
  // The context shares the item rather than taking it over: the context is moved into ShowDialog
  // below, while item->Off is still needed for the float button event.
  auto context = std::make_shared<IAPGuideDialogContext>(scene, item, true, page);
  context->closeCallback = std::move(closeCallback);
  economy::Ports& ports = economy::ports();
  if (startHomeOffer) {
    auto record = std::make_shared<ActivityDetail>();
    record->name = kHomeActivityName;
    // Started before the dialog opens, so that FixedUpdate has a Discount3 record to read the time
    // from when no Discount1 activity is running.
    ports.startOfferActivity(OfferActivity::Discount3, record, kHomeActivitySeconds);
  }
  DialogBase* dialog = ShowDialog(std::move(context));
  ports.setOfferPopupDone(OfferActivity::Discount1);
  ports.setOfferPopupDone(OfferActivity::Discount3);
  // Sends the item's raw Off, without the default that the dialog's own label falls back to.
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::SHOW_FLOAT_IAP_GUIDE, item->Off);
  PurchaseData::AddHillShowTimes();
  return dialog;
}

void IAPGuideDialogNew::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<IAPGuideDialogContext>::SetContext(context);
  payableUnit = selfContext ? selfContext->PayableUnit : nullptr;
  const bool empty = !payableUnit || payableUnit->Sku.empty();
  // An item without a product closes the dialog, but the method runs on: buttons are bound, the
  // show is counted and a default item becomes the current guide item.
  if (empty) Close(true, true);
  const ShopItem item = payableUnit ? *payableUnit : ShopItem();
  BindButton(continueButton, this, &IAPGuideDialogNew::OnPayClicked);
  BindButton(clickButton, this, &IAPGuideDialogNew::OnPayClicked);
  BindButton(closeButton, this, &IAPGuideDialogNew::OnCloseClicked);
  SetText(priceText, Dollars(item.Price));
  // The number is shown as a multiplier, not a percentage: an Off of 3 reads "3X", while 0 or a
  // negative value reads "150X".
  SetText(offText, std::to_string(item.Off < 1 ? kDefaultOff : item.Off) + "X");
  SetText(coinCntText, std::to_string(item.Credits));
  Show(hintContainer, item.Hints >= 1);
  if (item.Hints >= 1) SetText(hintCntText, std::to_string(item.Hints));
  // Without a title the label keeps the empty text it was built with.
  if (!item.Title.empty()) SetText(beginGuideSubText, item.Title);
  if (!listening_) {
    listening_ = AppGlobals::EventDispatcher().AddEventListener(
        EventNames::PAYMENT_SUCCEED, this, &IAPGuideDialogNew::OnPaymentSucceed);
  }
  Record("iap_guide_dialog_show_" + item.Sku);
  if (selfContext && selfContext->IsGuide) Record("iap_guide_auto_popup_show", selfContext->Page);
  PurchaseData::RecordHillShow();
  economy::ports().recordGuideShow(economy::ports().currentLevel());
  PurchaseData::SetCurrentGuideIap(item);
}

// Looks the activity up again on each step, so one started or ended while the dialog is open is
// noticed. Discount1 is asked first and Discount3 only when that is not running, so with both
// running the time shown is that of Discount1.
void IAPGuideDialogNew::FixedUpdate() {
  std::shared_ptr<ActivityDetail> current = OngoingOffer(OfferActivity::Discount1);
  if (!current) current = OngoingOffer(OfferActivity::Discount3);
  if (!current) {
    Post(EventNames::HIDE_FLOAT_IAP_GUIDE);
    return;
  }
  SetText(timeText, current->GetLeftTime());
}

void IAPGuideDialogNew::OnPayClicked() {
  if (IsClosing() || !payableUnit || !selfContext) return;
  // The suffix tells the two kinds of opening apart in the purchase source: page id 12 gives
  // "12_4" when IsGuide is set and "12_3" otherwise. The same string goes to the payment and to
  // the click log, so the two can be matched.
  const std::string source = PageId(selfContext->Scenes) + "_" + (selfContext->IsGuide ? "4" : "3");
  if (PaymentController* payments = PaymentController::Instance()) {
    payments->GotoPayment(*payableUnit, source);
  }
  Record("iap_guide_purchase_" + payableUnit->Sku);
  IapEventLogger::LogGuidePurchase();
  LogPurchaseClick(*payableUnit, source);
  if (selfContext->IsGuide) Record("iap_guide_auto_popup_click", selfContext->Page);
}

void IAPGuideDialogNew::OnCloseClicked() {
  if (IsClosing()) return;
  Close(true, true);
  Record("iap_guide_close");
  IapEventLogger::LogGuideDialogClose();
}

void IAPGuideDialogNew::OnPaymentSucceed(PaymentEvent& event) {
  // Another product's success (the shop opened over this offer) neither closes the offer nor
  // counts as its success.
  if (IsClosing() || !IsOwnProduct(event, payableUnit)) return;
  IapEventLogger::LogGuidePurchaseSuccesss();
  Post(EventNames::HIDE_FLOAT_IAP_GUIDE);
  economy::ports().endOfferActivities();
  Close(true, true);
  if (selfContext && selfContext->IsGuide) {
    Record("iap_guide_auto_popup_pay_success", selfContext->Page);
  }
}

void IAPGuideDialogNew::Dispose() {
  UnbindButton(continueButton);
  UnbindButton(clickButton);
  UnbindButton(closeButton);
  // The close callback runs only for a guide opened from the home page; for another page it is
  // never called from here. It runs however the dialog came to be disposed, whether by purchase,
  // by the close button or otherwise.
  if (selfContext && StringUtil::IsEqualToIgnoreCase(selfContext->Page, kHomePage) &&
      selfContext->closeCallback) {
    // Copied before the call, so the function stays alive even if what it does replaces the
    // context or its callback.
    DialogAction callback = selfContext->closeCallback;
    callback();
  }
  if (listening_) {
    AppGlobals::EventDispatcher().RemoveEventListener(EventNames::PAYMENT_SUCCEED, this,
                                                      &IAPGuideDialogNew::OnPaymentSucceed);
    listening_ = false;
  }
  DialogBaseT<IAPGuideDialogContext>::Dispose();
}

void IAPGuideDialogNew::RegisterTemplate() {
  // Three styles of one dialog: the same parts, each under its own heading.
  const struct {
    const char* name;
    const char* title;
  } kStyles[] = {{kName, "Special Offer"}, {kNameStyle1, "Super Deal"}, {kNameStyle2, "Hot Offer"}};
  for (const auto& style : kStyles) {
    RegisterDialog<IAPGuideDialogNew>(
        style.name, DialogOptions::Modal(style.title),
        [](DialogFrame& frame, IAPGuideDialogNew& d) {
          d.closeButton = Ref<Button>(frame.closeButton());
          d.beginGuideSubText = Ref<Text>(Line(frame, "SubText", TextStyle::kHeading, 70));
          // A local reference is enough, since the guide's picture stays the same whatever the
          // item is; the discount dialog keeps its own to swap the sprite.
          Ref<Image> picture;
          d.clickButton = Ref<Button>(Picture(frame, "Sprites/shop_chest_big", picture));
          Text* off = Line(frame, "Off", TextStyle::kTitle, 90);
          off->SetColor(Style::kAccent);
          d.offText = Ref<Text>(off);
          // The returned row is not kept because the coin amount is always shown; the hints row
          // below is kept so that SetContext can hide it.
          RewardRow(frame, "Coins", "Sprites/coin", d.coinCntText);
          d.hintContainer =
              Ref<SceneObject>(RewardRow(frame, "Hints", "Sprites/icon_hint", d.hintCntText));
          d.timeText = Ref<Text>(Line(frame, "Time", TextStyle::kHeading, 70));
          Button* buy = frame.AddButton("Buy");
          d.continueButton = Ref<Button>(buy);
          d.priceText = Ref<Text>(UiKit::ButtonLabel(*buy));
        });
  }
}

}  // namespace qv
