/*
 * Drives the piggy bank popup from opening to payout, with the bank's figures read from BankConfig
 * and the widgets reached through refs that RegisterTemplate fills. SetContext takes a snapshot
 * through RefreshView, hooks the payment events and binds the buttons; video events are hooked
 * when the watch button is first offered. A matching payment, or a rewarded video once closed,
 * runs PlayHammerAnim, whose end calls OnBroken, which rebinds the buttons to OnClaimClicked. The
 * coins stay in the bank until that claim. isCanBuy, mPayMode and payableUnit keep their values
 * from the refresh, so later handlers act on what the player was shown.
 */
#include "economy/pig_bank_dialog.h"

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
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/tips_dialog.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

using PaymentEvent = AppEvent<ShopItem, std::string>;
using VideoEvent = AppEvent<VideoPosition>;

// Like the helpers below it, does nothing when the ref is empty, so callers need no null checks of
// their own.
void Show(const Ref<SceneObject>& o, bool on) {
  if (SceneObject* s = o.get()) s->SetActive(on);
}
template <class T>
void ShowC(const Ref<T>& c, bool on) {
  if (T* t = c.get()) t->gameObject()->SetActive(on);
}
void SetText(const Ref<Text>& t, const std::string& s) {
  if (Text* x = t.get()) x->SetText(s);
}
void Tappable(const Ref<Button>& b, bool on) {
  if (Button* x = b.get()) x->SetInteractable(on);
}
// Moves relative to the current position, so calls add up: two lifts of 60 raise the button by
// 120.
void Lift(const Ref<Button>& b, float dy) {
  if (Button* x = b.get()) {
    RectTransform* rt = RectTransform::Of(*x->gameObject());
    rt->SetAnchoredPosition(rt->anchoredPosition() + Vector2(0, dy));
  }
}
// "%g" drops trailing zeros and keeps six significant digits: 4.99 gives "4.99", 4.5 gives "4.5"
// and 5.0 gives "5".
std::string PriceNumber(double price) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", price);
  return buf;
}
void Record(const char* name, const std::string& ext = "") {
  BehaviorLog::recordUserBehavior(name, ext, "");
}

}  // namespace

// Tells the pictures apart by name length alone: "Evt/Pg/pg111" leaves "pg111", five characters,
// so the broken pig; "pg1" and "pg11" are shorter and give the whole one. The level digit makes no
// difference to the sprite.
std::string PigBankDialog::PigSprite(const std::string& bankPath) {
  // "Evt/Pg/pgN" (entry), "pgNN" (picture), "pgNNN" (broken): the level is the digit.
  const size_t slash = bankPath.find_last_of('/');
  const std::string name = slash == std::string::npos ? bankPath : bankPath.substr(slash + 1);
  if (name.size() >= 5) return "Sprites/pig_broken";
  return "Sprites/pig";
}

// The show mode depends on the moment of the call: kToast if another dialog is already up, kStack
// otherwise.
DialogBase* PigBankDialog::ShowDialog(std::shared_ptr<PigBankDialogContext> context) {
  return DialogManager::ShowDialog(
      kName, std::move(context),
      DialogManager::IsHasDialogShowing() ? DialogShowMode::kToast : DialogShowMode::kStack);
}

void PigBankDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<PigBankDialogContext>::SetContext(context);
  // Runs before the payment listeners are added, so payableUnit already holds the Sku that the
  // handlers compare against. It also reads selfContext, which is why the base call comes first.
  RefreshView();
  auto& events = AppGlobals::EventDispatcher();
  events.AddEventListener(EventNames::PAYMENT_SUCCEED, this, &PigBankDialog::OnPaymentSucceed);
  events.AddEventListener(EventNames::PAYMENT_FAILED, this, &PigBankDialog::OnPaymentFailed);
  listening_ = true;
  SetOnly(buyButton, &PigBankDialog::OnBuyClicked);
  SetOnly(watchButton, &PigBankDialog::OnWatchClicked);
  SetOnly(closeButton, &PigBankDialog::OnCloseClicked);
  SetOnly(okButton, &PigBankDialog::OnOkClicked);
  if (selfContext && selfContext->AutoPopup) Record("pig_auto_popup_show", selfContext->Page);
  Record("pig_show", std::to_string(BankConfig::GetBankCoins()));
}

// Replaces whatever the button did before, so a tap runs exactly one operation. The dialog relies
// on this to turn the same button from buying into claiming or closing. The listener holds a ref
// instead of `this` and does nothing if the dialog is gone by the time of the tap.
void PigBankDialog::SetOnly(const Ref<Button>& button, void (PigBankDialog::*op)()) {
  Button* b = button.get();
  if (!b) return;
  b->onClick().RemoveAllListeners();
  const Ref<PigBankDialog> self(this);
  b->onClick().AddListener([self, op] {
    if (PigBankDialog* d = self.get()) (d->*op)();
  });
}

void PigBankDialog::SetDesc(const std::string& text) { SetText(desc, text); }

// Keeps the bank's own path in pigSpritePath while the image gets the sprite that PigSprite maps
// it to.
void PigBankDialog::ShowPig(const std::string& bankPath) {
  pigSpritePath = bankPath;
  if (Image* pig = pigImg.get()) pig->SetSpritePath(PigSprite(bankPath));
}

void PigBankDialog::RefreshView() {
  const int coins = BankConfig::GetBankCoins();
  const int max = BankConfig::GetMaxBankCoins();
  SetText(coinCount, std::to_string(coins));
  SetText(coin2Text, std::to_string(BankConfig::GetPigBankCanBuyCoins()));
  SetText(coin3Text, std::to_string(max));
  isFull = BankConfig::IsBankFull();
  payableUnit = BankConfig::GetBankSkuByBankCoins();
  isCanBuy = BankConfig::IsBankCanBuy();
  SetText(btnText, "Buy $" + PriceNumber(payableUnit.Price));
  mPayMode = BankConfig::ShouldPayMode();
  // Share of the maximum for the fill bar: 450 coins of 1500 give 0.3. A maximum of zero gives an
  // empty bar instead of a division by zero.
  progress_ = max > 0 ? static_cast<float>(coins) / static_cast<float>(max) : 0;
  if (Image* bar = bankProgress.get()) bar->SetFillAmount(progress_);

  // Each path below leaves one of the buy, watch and OK buttons visible. They share the same spot
  // in the template, so a new state has to switch the other two off.
  if (mPayMode) {
    if (Button* b = buyButton.get(); b && buyButtonSprites.size() >= 2) {
      if (auto* image = b->GetComponent<Image>()) {
        // Index 1 is the primary look, 0 the disabled one. The change is to the picture alone: the
        // button still takes taps, and OnBuyClicked answers a tap on a bank that can't be bought
        // yet with a tip.
        buyButtonLook = isCanBuy ? 1 : 0;
        image->SetSpritePath(buyButtonSprites[static_cast<size_t>(buyButtonLook)]);
      }
    }
    if (isCanBuy) {
      // Titles by state: 0 while the bank can't be bought, 1 once it can, 2 when it is full.
      // OnBroken uses 3, and the full layout below uses 4.
      SetDesc(BankConfig::pigBankTitle[isFull ? 2 : 1]);
      PlayBubbleIdle();
    } else {
      SetDesc(BankConfig::pigBankTitle[0]);
    }
    ShowC(buyButton, true);
    ShowC(okButton, false);
    ShowC(watchButton, false);
  } else {
    ShowC(buyButton, false);
    if (isCanBuy) {
      ShowVideoClaim(coins);
    } else {
      SetDesc(BankConfig::pigBankVdTitle[0]);
      ShowC(okButton, true);
      ShowC(watchButton, false);
    }
  }

  // The special layout needs both a full bank and an automatic popup; a full bank opened by a tap
  // keeps the progress bar. It comes after the mode branches because its description replaces the
  // one they set.
  const bool fullLayout = isFull && selfContext && selfContext->AutoPopup;
  if (fullLayout) {
    Lift(watchButton, kFullLayoutLift);
    Lift(buyButton, kFullLayoutLift);
    Lift(okButton, kFullLayoutLift);
    if (fullCoinTextSprites.size() >= 2) {
      SetText(fullCoinTextImg, fullCoinTextSprites[mPayMode ? 0 : 1]);
    }
    SetDesc(BankConfig::pigBankTitle[4]);
    SetText(title, kFullTitle);
  }
  // The bar and the counter give way to the full-bank text and the inserted coin; the two groups
  // are never shown together.
  Show(progressGroup, !fullLayout);
  ShowC(coinCount, !fullLayout);
  Show(fullCoinContent, fullLayout);
  Show(fullTextImg, fullLayout);
  Show(fullInsertedCoinImg, fullLayout);
  ShowPig(BankConfig::GetPigBankImageSprite());
}

void PigBankDialog::PlayBubbleIdle() {
  SceneObject* bubble = coinsBubble.get();
  if (!bubble) return;
  // Stops an earlier bob first, so two loops never move the same bubble.
  idleSeq.Kill();
  Transform& t = bubble->transform();
  const float y0 = t.localPosition().y;
  idleSeq = Sequence::Create();
  // One bob takes 1.2 seconds and ends where it began, so the endless loop has no jump: from y0 =
  // 140 it goes to 130, 140, 150 and back to 140.
  idleSeq.Append(DOLocalMoveY(t, y0 - 10, 0.3f));
  idleSeq.Append(DOLocalMoveY(t, y0, 0.3f));
  idleSeq.Append(DOLocalMoveY(t, y0 + 10, 0.3f));
  idleSeq.Append(DOLocalMoveY(t, y0, 0.3f));
  idleSeq.SetLoops(-1);
}

void PigBankDialog::ShowVideoClaim(int coins) {
  ShowC(okButton, false);
  ShowC(watchButton, true);
  AdBridge* ads = AdBridge::Instance();
  const bool ready = ads && ads->IsAdLoadedWhenShow(AdPosition::PigBank);
  RefreshWatchButton();
  // With no ad ready, a load is requested here; PIGBANK_VIDEO_LOADED then brings the button to
  // life through OnVideoLoaded.
  if (!ready && ads) ads->LoadAd(AdPosition::PigBank);
  const int max = BankConfig::GetMaxBankCoins();
  progress_ = max > 0 ? static_cast<float>(coins) / static_cast<float>(max) : 0;
  if (Image* bar = bankProgress.get()) bar->SetFillAmount(progress_);
  SetDesc(BankConfig::pigBankVdTitle[BankConfig::IsBankFull() ? 2 : 1]);
  PlayBubbleIdle();
  // The flag keeps a repeated refresh from adding the video listeners twice, and tells
  // RemoveListeners whether there are any to take off.
  if (!isShownAdBtn) {
    auto& events = AppGlobals::EventDispatcher();
    events.AddEventListener(EventNames::PIGBANK_VIDEO_LOADED, this, &PigBankDialog::OnVideoLoaded);
    events.AddEventListener(EventNames::PIGBANK_VIDEO_REWARDED, this,
                            &PigBankDialog::OnVideoRewarded);
    events.AddEventListener(EventNames::PIGBANK_VIDEO_CLOSED, this, &PigBankDialog::OnVideoClosed);
    isShownAdBtn = true;
  }
}

// Matches the watch button to the ad's state: tappable with the video icon when an ad is ready,
// otherwise disabled with the loading picture. A missing AdBridge counts as not ready.
void PigBankDialog::RefreshWatchButton() {
  AdBridge* ads = AdBridge::Instance();
  const bool ready = ads && ads->IsAdLoadedWhenShow(AdPosition::PigBank);
  // The pulse loops forever, so it is started only if none is active. A cycle lasts 1.3 seconds: a
  // 0.8 second pause, then 0.5 seconds of scaling that ends back at 1.
  if (ready && !watchSeq.IsActive()) {
    if (Button* b = watchButton.get()) {
      Transform& t = b->transform();
      watchSeq = Sequence::Create();
      watchSeq.AppendInterval(0.8f);
      watchSeq.Append(DOScale(t, 1.1f, 0.2f));
      watchSeq.Append(DOScale(t, 0.9f, 0.2f));
      watchSeq.Append(DOScale(t, 1.f, 0.1f));
      watchSeq.SetLoops(-1);
    }
  }
  Show(loading, !ready);
  Show(videoImage, ready);
  Tappable(watchButton, ready);
}

void PigBankDialog::OnWatchClicked() {
  AdBridge* ads = AdBridge::Instance();
  // Asked again at the tap, since the ad may have gone since the button was last refreshed; in
  // that case a new load is requested.
  const bool ready = ads && ads->IsAdLoadedWhenShow(AdPosition::PigBank);
  if (ready) {
    if (VideoController* video = VideoController::Instance()) {
      video->TryLookVideo(VideoPosition::PigBank);
    }
    Record("pig_ad_clk_nfi");
  } else {
    if (ads) ads->LoadAd(AdPosition::PigBank);
    Show(loading, true);
    Record("pig_ad_clk");
  }
  // Off in both cases, which stops a second tap from starting another request. RefreshWatchButton
  // turns it on again when a loaded event finds an ad ready.
  Tappable(watchButton, false);
}

void PigBankDialog::OnVideoLoaded(VideoEvent& event) {
  // Once the reward is earned, a newly loaded ad must not wake the watch button while the pig is
  // being broken.
  if (event.data() != VideoPosition::PigBank || rewarded) return;
  RefreshWatchButton();
}

// Just notes the reward; the hammer waits for OnVideoClosed, so the swing isn't played while the
// video is still up.
void PigBankDialog::OnVideoRewarded(VideoEvent& event) {
  if (event.data() == VideoPosition::PigBank) rewarded = true;
}

void PigBankDialog::OnVideoClosed(VideoEvent& event) {
  // A video closed without a reward stops here, so it is neither counted nor breaks the pig. The
  // rewarded event therefore has to arrive before the closed one.
  if (event.data() != VideoPosition::PigBank || !rewarded) return;
  PurchaseData::AddVideoAdWactchCnt();
  economy::ports().recordVideoAdView();
  PlayHammerAnim();
  Tappable(watchButton, false);
  Tappable(closeButton, false);
}

void PigBankDialog::OnBuyClicked() {
  const int page = selfContext ? selfContext->PageId : 0;
  if (isCanBuy) {
    // Page id and action id joined: page 2 gives "2_8", and a dialog without a context gives
    // "0_8".
    const std::string source = std::to_string(page) + "_" + std::to_string(kBuyActionId);
    if (PaymentController* payment = PaymentController::Instance()) {
      payment->GotoPayment(payableUnit, source);
    }
    // Puts the bank's present coins into the unit, so the purchase log reports what the player
    // would receive. The Sku is untouched, and the payment handlers still match on it.
    payableUnit.Credits = BankConfig::GetBankCoins();
    char price[32];
    std::snprintf(price, sizeof price, "%g", payableUnit.Price);
    BehaviorLog::LogPurchase("purchase_click", payableUnit.Credits, source,
                             std::string(price) + "@" + payableUnit.Sku);
  } else {
    TipsDialog::ShowDialog(BankConfig::pigBankTips[0]);
  }
  if (selfContext && selfContext->AutoPopup) Record("pig_auto_popup_click", selfContext->Page);
  Record("pig_btn_clk");
}

void PigBankDialog::OnPaymentSucceed(PaymentEvent& event) {
  // Only this bank's own product breaks the pig.
  if (broken || event.Value().Item1.Sku != payableUnit.Sku) return;
  PlayHammerAnim();
  Tappable(buyButton, false);
  Tappable(closeButton, false);
  Record("pig_pay_success");
  if (selfContext && selfContext->AutoPopup)
    Record("pig_auto_popup_pay_success", selfContext->Page);
}

void PigBankDialog::OnPaymentFailed(PaymentEvent& event) {
  // Payment events are shared across the app, so a failure of some other product, or one arriving
  // after the pig broke, leaves the dialog as it is.
  if (broken || event.Value().Item1.Sku != payableUnit.Sku) return;
  Show(purchasedError, true);
  SetText(title, "Purchase canceled");
  SetDesc("Purchase error");
  SetText(btnText, "OK");
  // The buy button becomes a plain way out: it now closes the dialog, leaving the coins in the
  // bank. Buying again takes a newly opened dialog.
  SetOnly(buyButton, &PigBankDialog::OnCloseClicked);
  Record("pig_pay_error");
}

// Two swings, the second with the wider wind-up, over 2 seconds in all: 0.6 + 0.25 + 0.15 + 0.75 +
// 0.25. Each Join turns the hammer during the move appended just before it.
void PigBankDialog::PlayHammerAnim() {
  Image* h = hammer.get();
  // Without a hammer picture there is nothing to animate, so the pig breaks at once.
  if (!h) {
    OnBroken();
    return;
  }
  Transform& t = h->transform();
  hammerPos = t.localPosition();
  h->gameObject()->SetActive(true);
  hammerSeq.Kill();
  hammerSeq = Sequence::Create();
  // Targets are absolute, worked out from the resting place: from (-200, 40) the wind-ups reach
  // (-135, 125) and (25, 270), and both strikes land back on (-200, 40).
  const Vector3 rest = hammerPos;
  hammerSeq.Append(DOLocalMove(t, rest + Vector3(65, 85, 0), 0.6f).SetEase(Ease::kInBack));
  hammerSeq.Join(DOLocalRotate(t, {0, 0, -100}, 0.6f).SetEase(Ease::kInBack));
  hammerSeq.Append(DOLocalMove(t, rest, 0.25f).SetEase(Ease::kOutQuad));
  hammerSeq.Join(DOLocalRotate(t, {0, 0, -40}, 0.25f).SetEase(Ease::kOutQuad));
  hammerSeq.AppendInterval(0.15f);
  hammerSeq.Append(DOLocalMove(t, rest + Vector3(225, 230, 0), 0.75f).SetEase(Ease::kInBack));
  hammerSeq.Join(DOLocalRotate(t, {0, 0, -145}, 0.75f).SetEase(Ease::kInBack));
  // Sounds 1.75 seconds in, as the second strike starts down, not when it lands.
  hammerSeq.AppendCallback([] { SoundHelper::DailyBonusHammerWave(); });
  hammerSeq.Append(DOLocalMove(t, rest, 0.25f).SetEase(Ease::kOutBack));
  hammerSeq.Join(DOLocalRotate(t, {0, 0, -40}, 0.25f).SetEase(Ease::kOutBack));
  const Ref<PigBankDialog> self(this);
  hammerSeq.AppendCallback([self] {
    if (PigBankDialog* d = self.get()) d->OnBroken();
  });
}

void PigBankDialog::OnBroken() {
  // From here on the payment handlers ignore further events.
  broken = true;
  ShowC(hammer, false);
  Show(fullInsertedCoinImg, false);
  Show(fullCoinContent, false);
  ShowPig(BankConfig::GetPigBankSuccessImageSprite());
  // Uses the mode stored at the last refresh, so the button that turns into "Claim" belongs to the
  // layout on screen. In video mode the OK button takes over from the watch button.
  if (mPayMode) {
    SetDesc(BankConfig::pigBankTitle[3]);
    SetText(btnText, "Claim");
    Tappable(buyButton, true);
    SetOnly(buyButton, &PigBankDialog::OnClaimClicked);
  } else {
    SetDesc(BankConfig::pigBankVdTitle[3]);
    SetText(okBtxText, "Claim");
    ShowC(okButton, true);
    ShowC(watchButton, false);
    SetOnly(okButton, &PigBankDialog::OnClaimClicked);
  }
  Tappable(closeButton, true);
  // The close button is rebound too, so leaving by it pays out instead of dropping coins already
  // bought or earned.
  SetOnly(closeButton, &PigBankDialog::OnClaimClicked);
}

void PigBankDialog::OnClaimClicked() {
  // Two buttons lead here, and a second tap while the dialog is closing would otherwise pay again.
  if (IsClosing()) return;
  // The order matters: the amount is read before the bank is cleared, and the update event goes
  // out after, so its listeners see the emptied bank.
  AddCreditsAction::AddCredits(BankConfig::GetBankCoins(), false, nullptr, nullptr, false);
  BankConfig::ClearBankCoins();
  AppGlobals::EventDispatcher().DispatchEvent(BankConfig::PIGGY_BANK_UPDATED);
  Close(true, true);
}

void PigBankDialog::OnOkClicked() {
  Close(true, true);
  Record("pig_ok");
}

// Also serves the buy button after a failed payment, so that exit is logged as "pig_close" as
// well.
void PigBankDialog::OnCloseClicked() {
  Close(true, true);
  Record("pig_close");
}

void PigBankDialog::RemoveListeners() {
  // Makes a repeated call harmless, and skips the work if SetContext never added the listeners.
  if (!listening_) return;
  listening_ = false;
  auto& events = AppGlobals::EventDispatcher();
  events.RemoveEventListener(EventNames::PAYMENT_SUCCEED, this, &PigBankDialog::OnPaymentSucceed);
  events.RemoveEventListener(EventNames::PAYMENT_FAILED, this, &PigBankDialog::OnPaymentFailed);
  if (isShownAdBtn) {
    events.RemoveEventListener(EventNames::PIGBANK_VIDEO_LOADED, this,
                               &PigBankDialog::OnVideoLoaded);
    events.RemoveEventListener(EventNames::PIGBANK_VIDEO_REWARDED, this,
                               &PigBankDialog::OnVideoRewarded);
    events.RemoveEventListener(EventNames::PIGBANK_VIDEO_CLOSED, this,
                               &PigBankDialog::OnVideoClosed);
  }
}

void PigBankDialog::Dispose() {
  for (const Ref<Button>* b : {&buyButton, &watchButton, &closeButton, &okButton}) {
    if (Button* x = b->get()) x->onClick().RemoveAllListeners();
  }
  RemoveListeners();
  // The idle and watch loops have no end of their own, and the hammer sequence ends in OnBroken,
  // so all three are stopped before the dialog goes.
  idleSeq.Kill();
  hammerSeq.Kill();
  watchSeq.Kill();
  if (selfContext && selfContext->CloseCallback) {
    // Called through a local copy, so the function stays alive even if it replaces or clears the
    // one in the context. It runs before the base class disposes of its part.
    DialogAction done = selfContext->CloseCallback;
    done();
  }
  DialogBaseT<PigBankDialogContext>::Dispose();
}

void PigBankDialog::RegisterTemplate() {
  RegisterDialog<PigBankDialog>(
      kName, DialogOptions::Modal("Piggy Bank"), [](DialogFrame& frame, PigBankDialog& d) {
        d.title = Ref<Text>(frame.title());
        d.closeButton = Ref<Button>(frame.closeButton());
        // The order is fixed by RefreshView, which picks index 0 for a bank that can't be bought
        // and 1 for one that can.
        d.buyButtonSprites = {"Sprites/btn_disabled", "Sprites/btn_primary"};
        // Despite the member's name these are sentences, not sprite paths: index 0 for pay mode, 1
        // for video mode.
        d.fullCoinTextSprites = {"Break it now for all the coins!", "Watch a video to break it!"};

        SceneObject* stage = frame.AddBlock("Stage", 400);
        SceneObject* pig = UiKit::Node("Pig", stage, {300, 260});
        RectTransform::Of(*pig)->SetAnchoredPosition({0, -40});
        Image* pigImage = pig->AddComponent<Image>();
        pigImage->SetSpritePath("Sprites/pig");
        pigImage->SetRaycastTarget(false);
        d.pigImg = Ref<Image>(pigImage);

        SceneObject* bubble = UiKit::Node("CoinsBubble", stage, {280, 96});
        RectTransform::Of(*bubble)->SetAnchoredPosition({0, 140});
        Image* pill = bubble->AddComponent<Image>();
        pill->SetSpritePath("Sprites/counter_bg");
        pill->SetType(Image::Type::kSliced);
        pill->SetRaycastTarget(false);
        SceneObject* coin = UiKit::Node("Coin", bubble, {72, 72});
        RectTransform::Of(*coin)->SetAnchoredPosition({-90, 0});
        coin->AddComponent<Image>()->SetSpritePath("Sprites/coin");
        Text* count = UiKit::Label(bubble, "CoinCount", "0", TextStyle::kOnDark, {170, 80});
        count->SetFontStyle(FontStyle::kBold);
        RectTransform::Of(*count->gameObject())->SetAnchoredPosition({30, 0});
        d.coinCount = Ref<Text>(count);
        d.coinsBubble = Ref<SceneObject>(bubble);

        SceneObject* hammerObject = UiKit::Node("Hammer", stage, {150, 150});
        RectTransform::Of(*hammerObject)->SetAnchoredPosition({-200, 40});
        Image* hammerImage = hammerObject->AddComponent<Image>();
        hammerImage->SetSpritePath("Sprites/hammer");
        hammerImage->SetRaycastTarget(false);
        // Hidden until PlayHammerAnim switches it on; OnBroken hides it again.
        hammerObject->SetActive(false);
        d.hammer = Ref<Image>(hammerImage);

        SceneObject* full = UiKit::Node("FullCoins", stage, {360, 80});
        RectTransform::Of(*full)->SetAnchoredPosition({0, 150});
        Text* fullText = UiKit::Label(full, "Text", "", TextStyle::kHeading, {700, 80});
        fullText->SetColor(Style::kCoinGoldDark);
        d.fullCoinTextImg = Ref<Text>(fullText);
        d.fullCoinContent = Ref<SceneObject>(full);
        d.fullTextImg = Ref<SceneObject>(fullText->gameObject());
        SceneObject* inserted = UiKit::Node("InsertedCoin", stage, {80, 80});
        RectTransform::Of(*inserted)->SetAnchoredPosition({0, 80});
        inserted->AddComponent<Image>()->SetSpritePath("Sprites/coin");
        d.fullInsertedCoinImg = Ref<SceneObject>(inserted);

        SceneObject* bar = frame.AddBlock("Progress", 110);
        // The block holds the track and both captions, so the full layout hides them in one step.
        // The coin counter sits in the bubble and has to be hidden separately.
        d.progressGroup = Ref<SceneObject>(bar);
        SceneObject* track = UiKit::Node("Track", bar, {frame.contentWidth() - 40, 44});
        RectTransform::Of(*track)->SetAnchoredPosition({0, 20});
        Image* trackImage = track->AddComponent<Image>();
        trackImage->SetSpritePath("Sprites/progress_bg");
        trackImage->SetType(Image::Type::kSliced);
        // As large as the track it lies in; SetFillAmount decides how much of it is drawn, so the
        // node is never resized.
        SceneObject* fill = UiKit::Node("Fill", track, {frame.contentWidth() - 40, 44});
        Image* fillImage = fill->AddComponent<Image>();
        fillImage->SetSpritePath("Sprites/progress_fill");
        fillImage->SetType(Image::Type::kFilled);
        fillImage->SetFillMethod(FillMethod::kHorizontal);
        d.bankProgress = Ref<Image>(fillImage);
        Text* can = UiKit::Label(bar, "CanBuy", "", TextStyle::kCaption, {200, 44});
        RectTransform::Of(*can->gameObject())->SetAnchoredPosition({0, -30});
        d.coin2Text = Ref<Text>(can);
        Text* max = UiKit::Label(bar, "Max", "", TextStyle::kCaption, {200, 44});
        // Lines the 200-wide caption up with the right edge: at a content width of 800 its centre
        // is at 300, so it ends at 400, half the width.
        RectTransform::Of(*max->gameObject())
            ->SetAnchoredPosition({frame.contentWidth() / 2 - 100, -30});
        d.coin3Text = Ref<Text>(max);

        d.desc = Ref<Text>(frame.AddText("", TextStyle::kBody, 170));
        SceneObject* error = frame.AddText("Purchase error", TextStyle::kCaption, 50)->gameObject();
        error->GetComponent<Text>()->SetColor(Style::kDanger);
        // Stays hidden unless OnPaymentFailed shows it.
        error->SetActive(false);
        d.purchasedError = Ref<SceneObject>(error);

        SceneObject* buttons = frame.AddBlock("Buttons", Style::kButtonHeightMedium);
        Button* buy = UiKit::MakeButton(buttons, "BuyButton", "Buy", ButtonKind::kPrimary,
                                        {Style::kButtonWidthLarge, Style::kButtonHeightMedium});
        d.buyButton = Ref<Button>(buy);
        d.btnText = Ref<Text>(UiKit::ButtonLabel(*buy));
        Button* watch = UiKit::MakeButton(buttons, "WatchButton", "Watch", ButtonKind::kAccent,
                                          {Style::kButtonWidthLarge, Style::kButtonHeightMedium});
        d.watchButton = Ref<Button>(watch);
        SceneObject* spinner = UiKit::Node("Loading", watch->gameObject(), {60, 60});
        RectTransform::Of(*spinner)->SetAnchoredPosition({-160, 4});
        spinner->AddComponent<Image>()->SetSpritePath("Sprites/ring_highlight");
        d.loading = Ref<SceneObject>(spinner);
        // Sits exactly where the loading picture does, so RefreshWatchButton must show one and
        // hide the other.
        SceneObject* video = UiKit::Node("VideoImage", watch->gameObject(), {56, 56});
        RectTransform::Of(*video)->SetAnchoredPosition({-160, 4});
        video->AddComponent<Image>()->SetSpritePath("Sprites/icon_video");
        d.videoImage = Ref<SceneObject>(video);
        Button* ok = UiKit::MakeButton(buttons, "OkButton", "OK", ButtonKind::kSecondary,
                                       {Style::kButtonWidthLarge, Style::kButtonHeightMedium});
        d.okButton = Ref<Button>(ok);
        // The label is kept because OnBroken rewrites it to "Claim" in video mode.
        d.okBtxText = Ref<Text>(UiKit::ButtonLabel(*ok));
        frame.AddSpace(Style::kSpaceM);
      });
}

}  // namespace qv
