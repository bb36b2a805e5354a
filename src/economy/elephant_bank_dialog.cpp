/*
 * Runs a coin bank that the player breaks open by paying or by watching a video, and then claims.
 * RefreshView reads the bank and fixes the route in mPayMode; a payment or video event then leads
 * through PlayHammerAnim to Broken, which binds the buttons to OnClaimClicked, where the coins are
 * added and the bank is emptied. The flags broken, failed_, rewarded and claimed_ hold the state
 * between these callbacks and stop a late or repeated event from running a step again. Dispose
 * undoes the bindings and listeners and stops the animations.
 */
#include "economy/elephant_bank_dialog.h"

#include <cstdio>

#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "economy/add_credits_action.h"
#include "economy/bank_config.h"
#include "economy/payment_controller.h"
#include "economy/ports.h"
#include "economy/purchase_data.h"
#include "economy/shop_dialog.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/ads/ad_bridge.h"
#include "services/analytics/behavior_log.h"
#include "ui/dialogs/dialog_contexts_levels.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/tips_dialog.h"
#include "ui/kit/button_binding.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

using PaymentEvent = AppEvent<ShopItem, std::string>;
using VideoEvent = AppEvent<VideoPosition>;

// Switches the button's whole object on or off, while Active below leaves it in view and only
// changes whether it takes taps. Like the other helpers here, both do nothing on an empty
// reference.
void Show(const Ref<Button>& button, bool on) {
  if (Button* b = button.get()) b->gameObject()->SetActive(on);
}

void Active(const Ref<Button>& button, bool on) {
  if (Button* b = button.get()) b->SetInteractable(on);
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->SetText(value);
}

void SetProgress(const Ref<Image>& bar, float value) {
  if (Image* i = bar.get()) i->SetFillAmount(value);
}

// Without an ad bridge this answers false, so the watch button stays disabled with its spinner
// showing.
bool VideoReady() {
  AdBridge* ads = AdBridge::Instance();
  return ads && ads->IsAdLoadedWhenShow(AdPosition::Elephant);
}

void RequestVideo() {
  if (AdBridge* ads = AdBridge::Instance()) ads->LoadAd(AdPosition::Elephant);
}

// Gives the label with two decimals, so 4.99 becomes "Buy $4.99". OnBuyClicked cuts the first five
// characters off this text for its log, so a change to the prefix must be matched there.
std::string Price(double price) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "Buy $%.2f", price);
  return buffer;
}

}  // namespace

DialogBase* ElephantBankDialog::ShowDialog(std::shared_ptr<ElephantBankDialogContext> context) {
  // Opens as a toast when some dialog is already showing, and on the stack otherwise.
  const DialogShowMode mode =
      DialogManager::IsHasDialogShowing() ? DialogShowMode::kToast : DialogShowMode::kStack;
  return DialogManager::ShowDialog(kName, std::move(context), mode);
}

void ElephantBankDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<ElephantBankDialogContext>::SetContext(context);
  auto& events = AppGlobals::EventDispatcher();
  events.AddEventListener(EventNames::PAYMENT_SUCCEED, this, &ElephantBankDialog::OnPaymentSucceed);
  events.AddEventListener(EventNames::PAYMENT_FAILED, this, &ElephantBankDialog::OnPaymentFailed);
  // Dispose removes the payment listeners only when this is set, so a dialog that never received a
  // context has nothing to remove.
  listening_ = true;
  RefreshView();
  BindButton(buyButton, this, &ElephantBankDialog::OnBuyClicked);
  BindButton(watchButton, this, &ElephantBankDialog::OnWatchClicked);
  BindButton(closeButton, this, &ElephantBankDialog::OnCloseClicked);
  BindButton(extraWordEntry, this, &ElephantBankDialog::OnExtraWordEntryClicked);
  BindButton(okButton, this, &ElephantBankDialog::OnOkClicked);
  BehaviorLog::recordUserBehavior("elephant_show",
                                  std::to_string(BankConfig::GetElephantBankCoins()), "");
}

// Reads the bank's state into the view and into the members that the click handlers use later. In
// pay mode the buy button is the one shown; otherwise it is the watch button once the bank can be
// opened, and the OK button until then.
void ElephantBankDialog::RefreshView() {
  const int amount = BankConfig::GetElephantBankCoins();
  SetText(coinCount, std::to_string(amount));
  SetText(coin2Text, std::to_string(BankConfig::GetElephantBankCanBuyCoins()));
  SetText(coin3Text, std::to_string(BankConfig::GetElphantMaxBankCoins()));
  isFull = BankConfig::IsElephantBankFull();
  isCanBuy = BankConfig::IsElephantBankCanBuy();
  // Kept as a member so that the item sent to payment on a tap is the same one whose price stands
  // on the button.
  payableUnit = BankConfig::GetElephantBankSkuByBankCoins();
  SetText(btnText, Price(payableUnit.Price));
  // Stored rather than asked again, because Broken must set up the claim on the same button that
  // this route has shown.
  mPayMode = BankConfig::ShouldPayMode();
  SetText(bonusTipText,
          "1 bonus word = " + std::to_string(BankConfig::GetElephantRewardCoins()) + " coins");
  if (mPayMode) {
    buyPicture = isCanBuy ? 1 : 0;
    if (Button* b = buyButton.get()) {
      if (auto* img = b->gameObject()->GetComponent<Image>())
        img->SetSpritePath(kBuySprites[buyPicture]);
    }
    // The bar is full at 2000 coins here, so 500 coins fill a quarter of it. The video route
    // divides by 100 instead, where 50 coins already fill half.
    SetProgress(bankProgress, amount / 2000.f);
    // Full is tested first, so a bank that is both full and open to buying gets text 2. Text 3 is
    // left for Broken.
    SetText(desc, BankConfig::elephantBankTitle[isFull ? 2 : isCanBuy ? 1 : 0]);
    if (isCanBuy) PlayBubbleIdleAnim();
    Show(buyButton, true);
    Show(okButton, false);
  } else {
    Show(buyButton, false);
    if (isCanBuy) {
      ShowVideoClaim(amount);
      // Leaves early because the last line of this method hides the watch button that
      // ShowVideoClaim has just put up.
      return;
    }
    SetProgress(bankProgress, amount / 100.f);
    SetText(desc, BankConfig::elephantBankVdTitle[0]);
    Show(okButton, true);
  }
  Show(watchButton, false);
}

void ElephantBankDialog::PlayBubbleIdleAnim() {
  SceneObject* bubble = coinsBubble.get();
  // A sequence that is already running is left alone; a second one would take its rest height from
  // the middle of a swing and drift away from the first.
  if (!bubble || idleSeq.IsActive()) return;
  RectTransform* rt = RectTransform::Of(*bubble);
  const float y = rt->anchoredPosition().y;
  idleSeq = Sequence::Create();
  // From a rest height of 70 the bubble goes to 60, 70, 80 and back to 70, in 1.2 seconds. Ending
  // where it began lets the endless loop repeat without a jump.
  for (const float to : {y - 10, y, y + 10, y}) idleSeq.Append(DOAnchorPosY(*rt, to, 0.3f));
  idleSeq.SetLoops(-1);
}

void ElephantBankDialog::ShowVideoClaim(int amount) {
  Show(okButton, false);
  Show(watchButton, true);
  RefreshWatchButton();
  if (!VideoReady()) RequestVideo();
  SetProgress(bankProgress, amount / 100.f);
  SetText(desc, BankConfig::elephantBankVdTitle[isFull ? 2 : 1]);
  PlayBubbleIdleAnim();
  // Video listeners are added only on this route, and the flag keeps a second call from
  // registering them twice, which would deliver each event twice.
  if (!videoListening_) {
    auto& events = AppGlobals::EventDispatcher();
    events.AddEventListener(EventNames::ELEPHANT_RELIVE_VIDEO_LOADED, this,
                            &ElephantBankDialog::OnVideoLoaded);
    events.AddEventListener(EventNames::ELEPHANT_RELIVE_VIDEO_REWARDED, this,
                            &ElephantBankDialog::OnVideoRewarded);
    events.AddEventListener(EventNames::ELEPHANT_RELIVE_VIDEO_CLOSED, this,
                            &ElephantBankDialog::OnVideoClosed);
    videoListening_ = true;
  }
  isShownAdBtn = true;
}

// Shows either the video icon or the spinner, never both, and accepts taps only while a video is
// ready. It is called again on each load event, so it must stand being repeated.
void ElephantBankDialog::RefreshWatchButton() {
  const bool ready = VideoReady();
  if (SceneObject* v = videoImage.get()) v->SetActive(ready);
  if (SceneObject* l = loading.get()) l->SetActive(!ready);
  Active(watchButton, ready);
  // The pulse is started once, at the first ready state; without the flag, later load events would
  // build further sequences on the same transform.
  if (ready && !pulsing_) {
    pulsing_ = true;
    if (Button* b = watchButton.get()) {
      Transform& t = b->transform();
      watchSeq = Sequence::Create();
      // One round takes 1.3 seconds, of which the first 0.8 is rest, and it ends at scale 1 so
      // that the next round starts from normal size.
      watchSeq.AppendInterval(0.8f)
          .Append(DOScale(t, 1.1f, 0.2f))
          .Append(DOScale(t, 0.9f, 0.2f))
          .Append(DOScale(t, 1.f, 0.1f));
      watchSeq.SetLoops(-1);
    }
  }
}

// Asks for readiness again, since the ad may have gone since the button was enabled. In that case
// the tap requests a new one and shows the spinner.
void ElephantBankDialog::OnWatchClicked() {
  if (VideoReady()) {
    if (VideoController* video = VideoController::Instance()) {
      video->TryLookVideo(VideoPosition::Elephant);
    }
    BehaviorLog::recordUserBehavior("elephant_ad_clk_nfi", "", "");
  } else {
    RequestVideo();
    if (SceneObject* l = loading.get()) l->SetActive(true);
    BehaviorLog::recordUserBehavior("elephant_ad_clk", "", "");
  }
  // Blocks a second tap in both cases; after a request, OnVideoLoaded enables the button again
  // through RefreshWatchButton.
  Active(watchButton, false);
}

void ElephantBankDialog::OnVideoLoaded(VideoEvent&) {
  // The event's position is not looked at, because RefreshWatchButton asks about the elephant
  // video itself. Once the reward is earned or the bank is broken, the button must not come back
  // to life.
  if (!rewarded && !broken) RefreshWatchButton();
}

void ElephantBankDialog::OnVideoRewarded(VideoEvent& event) {
  // Only notes the reward. The hammer waits for the close event, so it does not swing while the
  // video is still open.
  if (event.data() == VideoPosition::Elephant) rewarded = true;
}

void ElephantBankDialog::OnVideoClosed(VideoEvent& event) {
  // A video closed without its reward opens nothing, and a repeated close event cannot start the
  // hammer again.
  if (event.data() != VideoPosition::Elephant || !rewarded || broken) return;
  PurchaseData::AddVideoAdWactchCnt();
  economy::ports().recordVideoAdView();
  PlayHammerAnim();
  Active(watchButton, false);
  Active(closeButton, false);
}

void ElephantBankDialog::OnBuyClicked() {
  // After a failed payment this same button reads "OK" and just closes the dialog.
  if (failed_) {
    Close(true, true);
    return;
  }
  if (isCanBuy) {
    const int page = selfContext ? selfContext->PageId : 0;
    if (PaymentController* pay = PaymentController::Instance()) {
      pay->GotoPayment(payableUnit, std::to_string(page) + "_10");
    }
    payableUnit.Credits = BankConfig::GetElephantBankCoins();
    // The price goes into the log without its prefix: "Buy $4.99" gives "4.99", followed by "@"
    // and the product id.
    BehaviorLog::LogPurchase("purchase_click", payableUnit.Credits, std::to_string(page) + "_8",
                             Price(payableUnit.Price).substr(5) + "@" + payableUnit.Sku);
  } else {
    TipsDialog::ShowDialog(BankConfig::elephantBankTips[0]);
  }
  BehaviorLog::recordUserBehavior("elephant_btn_clk", "", "");
}

void ElephantBankDialog::OnPaymentSucceed(PaymentEvent&) {
  if (broken || failed_) return;
  PlayHammerAnim();
  Active(buyButton, false);
  Active(closeButton, false);
  BehaviorLog::recordUserBehavior("elephant_pay_success", "", "");
}

void ElephantBankDialog::OnPaymentFailed(PaymentEvent&) {
  // Once the hammer has started, a failure event must not replace the claim view with the error
  // text.
  if (broken) return;
  failed_ = true;
  if (SceneObject* e = purchasedError.get()) e->SetActive(true);
  SetText(title, "Purchase canceled");
  SetText(desc, "Purchase error");
  if (Text* d = desc.get()) d->gameObject()->SetActive(false);
  SetText(btnText, "OK");
  BehaviorLog::recordUserBehavior("elephant_pay_error", "", "");
}

void ElephantBankDialog::PlayHammerAnim() {
  // Set before the animation is built, so that events arriving during the 0.47 seconds of the
  // swing are already turned away.
  broken = true;
  hammerSeq.Kill();
  hammerSeq = Sequence::Create();
  if (Image* h = hammer.get()) {
    h->gameObject()->SetActive(true);
    Transform& t = h->transform();
    hammerSeq.Append(DOLocalRotate(t, {0, 0, 30}, 0.2f))
        .Append(DOLocalRotate(t, {0, 0, -45}, 0.12f))
        .Append(DOLocalRotate(t, {0, 0, 0}, 0.15f));
  }
  // The callback runs after the swing, when the dialog may be gone, so it goes through a reference
  // that it checks instead of a bare pointer. With no hammer image the sequence holds only this
  // callback, and the bank still opens.
  const Ref<ElephantBankDialog> self(this);
  hammerSeq.AppendCallback([self] {
    if (ElephantBankDialog* d = self.get()) d->Broken();
  });
}

// Turns the dialog into its claim view after the swing. The route's own button, buy or OK, becomes
// the claim button, and no coins are added until it or the close button is tapped.
void ElephantBankDialog::Broken() {
  if (Image* h = hammer.get()) h->gameObject()->SetActive(false);
  if (Image* i = image.get()) {
    i->SetSpritePath("Sprites/pig_broken");
    i->SetNativeSize();
  }
  Ref<Button> payout;
  if (mPayMode) {
    SetText(desc, BankConfig::elephantBankTitle[3]);
    SetText(btnText, "Claim");
    Active(buyButton, true);
    payout = buyButton;
  } else {
    SetText(desc, BankConfig::elephantBankVdTitle[3]);
    SetText(okBtxText, "Claim");
    Show(okButton, true);
    Show(watchButton, false);
    payout = okButton;
  }
  BindButton(payout, this, &ElephantBankDialog::OnClaimClicked);
  Active(closeButton, true);
  // Leaving by the close button pays as well, so the player cannot lose the opened bank's coins by
  // dismissing the dialog that way.
  BindButton(closeButton, this, &ElephantBankDialog::OnClaimClicked);
  UnbindButton(extraWordEntry);
}

void ElephantBankDialog::OnClaimClicked() {
  // The bank pays once, whichever of the two buttons is tapped first.
  if (claimed_) return;
  claimed_ = true;
  // The amount is read from the bank, so the coins must be added before the bank is cleared.
  AddCreditsAction::AddCredits(BankConfig::GetElephantBankCoins(), false, nullptr, nullptr, false);
  BankConfig::ClearElephantBankCoins();
  Close(true, true);
}

void ElephantBankDialog::OnCloseClicked() {
  if (IsClosing()) return;
  Close(true, true);
  BehaviorLog::recordUserBehavior("elephant_bank_close", "", "");
}

void ElephantBankDialog::OnOkClicked() {
  if (IsClosing()) return;
  Close(true, true);
  BehaviorLog::recordUserBehavior("elephant_ok", "", "");
}

void ElephantBankDialog::OnExtraWordEntryClicked() {
  // Without a context both flags are false.
  const bool cross = selfContext && selfContext->IsCrossModeLevel;
  const bool temp = selfContext && selfContext->IsUseTempLevelProgress;
  DialogManager::ShowDialog(DialogNames::ExtraWordDialog,
                            std::make_shared<ExtraWordDialogContext>(cross, temp),
                            DialogShowMode::kToast);
  BehaviorLog::recordUserBehavior("elephant_bank_extra_word_click", "", "");
}

void ElephantBankDialog::Dispose() {
  UnbindButton(buyButton);
  UnbindButton(closeButton);
  UnbindButton(watchButton);
  UnbindButton(okButton);
  UnbindButton(extraWordEntry);
  auto& events = AppGlobals::EventDispatcher();
  if (listening_) {
    listening_ = false;
    events.RemoveEventListener(EventNames::PAYMENT_SUCCEED, this,
                               &ElephantBankDialog::OnPaymentSucceed);
    events.RemoveEventListener(EventNames::PAYMENT_FAILED, this,
                               &ElephantBankDialog::OnPaymentFailed);
  }
  if (videoListening_) {
    videoListening_ = false;
    events.RemoveEventListener(EventNames::ELEPHANT_RELIVE_VIDEO_LOADED, this,
                               &ElephantBankDialog::OnVideoLoaded);
    events.RemoveEventListener(EventNames::ELEPHANT_RELIVE_VIDEO_REWARDED, this,
                               &ElephantBankDialog::OnVideoRewarded);
    events.RemoveEventListener(EventNames::ELEPHANT_RELIVE_VIDEO_CLOSED, this,
                               &ElephantBankDialog::OnVideoClosed);
  }
  // The bubble and pulse loops have no end of their own, so they must be stopped here before the
  // dialog's objects go.
  idleSeq.Kill();
  hammerSeq.Kill();
  watchSeq.Kill();
  DialogBaseT<ElephantBankDialogContext>::Dispose();
}

void ElephantBankDialog::RegisterTemplate() {
  RegisterDialog<ElephantBankDialog>(
      kName, DialogOptions::Modal("Golden Elephant"),
      [](DialogFrame& frame, ElephantBankDialog& d) {
        d.closeButton = Ref<Button>(frame.closeButton());
        d.title = Ref<Text>(frame.title());
        SceneObject* art = frame.AddBlock("Elephant", 200);
        Image* elephant = UiKit::Node("Image", art, {200, 180})->AddComponent<Image>();
        // The bank shares the piggy's art, gilded.
        elephant->SetSpritePath("Sprites/pig");
        elephant->SetColor(Style::kCoinGold);
        elephant->SetRaycastTarget(false);
        d.image = Ref<Image>(elephant);
        SceneObject* hammerNode = UiKit::Node("Hammer", art, {90, 90});
        RectTransform::Of(*hammerNode)->SetAnchoredPosition({110, 60});
        Image* hammerImage = hammerNode->AddComponent<Image>();
        hammerImage->SetSpritePath("Sprites/hammer");
        hammerImage->SetRaycastTarget(false);
        // Stays hidden until PlayHammerAnim turns it on; Broken hides it again.
        hammerNode->SetActive(false);
        d.hammer = Ref<Image>(hammerImage);
        SceneObject* bubble = UiKit::Node("CoinsBubble", art, {160, 56});
        RectTransform::Of(*bubble)->SetAnchoredPosition({-110, 70});
        d.coinsBubble = Ref<SceneObject>(bubble);
        Text* count = UiKit::Node("Count", bubble, {160, 56})->AddComponent<Text>();
        count->SetColor(Style::kCoinGoldDark);
        d.coinCount = Ref<Text>(count);
        SceneObject* bar = frame.AddBlock("Progress", 40);
        Image* track = UiKit::Node("Track", bar, {480, 28})->AddComponent<Image>();
        track->SetSpritePath("Sprites/circle");
        track->SetColor(Color(0.1f, 0.07f, 0.25f, 0.35f));
        Image* fill = UiKit::Node("Fill", bar, {480, 28})->AddComponent<Image>();
        fill->SetSpritePath("Sprites/circle");
        fill->SetColor(Style::kCoinGold);
        // The fill amount set by SetProgress shows only on an image of the filled type.
        fill->SetType(Image::Type::kFilled);
        fill->SetFillMethod(FillMethod::kHorizontal);
        fill->SetFillAmount(0);
        d.bankProgress = Ref<Image>(fill);
        SceneObject* marks = frame.AddBlock("Marks", 40);
        Text* need = UiKit::Node("Need", marks, {160, 40})->AddComponent<Text>();
        // The bar is 480 wide and centred, so x = 0 puts this mark under its middle, and 220 puts
        // the maximum close to its right end at 240.
        RectTransform::Of(*need->gameObject())->SetAnchoredPosition({0, 0});
        d.coin2Text = Ref<Text>(need);
        Text* max = UiKit::Node("Max", marks, {160, 40})->AddComponent<Text>();
        RectTransform::Of(*max->gameObject())->SetAnchoredPosition({220, 0});
        d.coin3Text = Ref<Text>(max);
        d.desc = Ref<Text>(frame.AddText("", TextStyle::kBody, 130));
        d.bonusTipText = Ref<Text>(frame.AddText(""));
        SceneObject* error = frame.AddBlock("PurchaseError", 50);
        error->SetActive(false);
        d.purchasedError = Ref<SceneObject>(error);
        Button* buy = frame.AddButton("Buy");
        d.buyButton = Ref<Button>(buy);
        d.btnText = Ref<Text>(UiKit::ButtonLabel(*buy));
        Button* watch = frame.AddButton("Watch");
        d.watchButton = Ref<Button>(watch);
        SceneObject* play = UiKit::Node("VideoIcon", watch->gameObject(), {56, 56});
        RectTransform::Of(*play)->SetAnchoredPosition({-130, 4});
        Image* playImage = play->AddComponent<Image>();
        playImage->SetSpritePath("Sprites/icon_video");
        // The icon lies on top of the button, so it must let taps through to it; the spinner below
        // does the same.
        playImage->SetRaycastTarget(false);
        d.videoImage = Ref<SceneObject>(play);
        SceneObject* spin = UiKit::Node("Loading", watch->gameObject(), {64, 64});
        RectTransform::Of(*spin)->SetAnchoredPosition({-130, 4});
        Image* spinImage = spin->AddComponent<Image>();
        spinImage->SetSpritePath("Sprites/ring_highlight");
        spinImage->SetRaycastTarget(false);
        spin->SetActive(false);
        d.loading = Ref<SceneObject>(spin);
        Button* ok = frame.AddButton("OK");
        d.okButton = Ref<Button>(ok);
        d.okBtxText = Ref<Text>(UiKit::ButtonLabel(*ok));
        d.extraWordEntry = Ref<Button>(frame.AddButton("Bonus Words", ButtonKind::kSecondary));
      });
}

}  // namespace qv
