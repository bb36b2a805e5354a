/*
 * Pays coins for time spent with an entry on screen and lets the player collect them, directly or
 * through a dialog. Update turns elapsed time, plus a bonus for each longer word, into coins up to
 * kMaxCoins, and the count is kept in PrefsStore. A tap on a small sum credits it at once; a
 * larger one opens RewardCoinsDialog, where the player takes the plain sum, watches a video or
 * buys a pack. Each of these ends in Granted, whose callback empties the entry's counter, while
 * closing the dialog leaves the coins there.
 */
#include "economy/online_reward.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "economy/add_credits_action.h"
#include "economy/payment_controller.h"
#include "economy/ports.h"
#include "economy/purchase_data.h"
#include "economy/shop_dialog.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/platform_bridge.h"
#include "services/ads/ad_bridge.h"
#include "services/analytics/behavior_log.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

using WordEvent = AppEvent<std::string, std::vector<int>>;
using PaymentEvent = AppEvent<ShopItem, std::string>;
using VideoEvent = AppEvent<VideoPosition>;

// Without a platform object the answer is false, so OnButtonClicked falls back to the
// DISPLAY_AD_COIN limit.
bool HillFlag() {
  const auto& api = AppGlobals::PlatformAPI;
  return api && api->IsHill();
}

// The ring's rim is about 400 canvas pixels round.
constexpr double kRingSteps = 400;

}  // namespace

// Reads the stored count without needing an entry; the clamp keeps an out-of-range stored value
// from reaching the caller.
int OnlineRewardEntry::StoredCoins() {
  return std::clamp(PrefsStore::GetInt(ONLINE_REWARD_LAST_TIME_LEFT_COIN, 0), 0, kMaxCoins);
}

// The 96-unit coin lies over the 130-unit disc, so the radial fill shows as a rim 17 units wide.
// The click handler is not set here: the entry reacts to taps after Initialize.
OnlineRewardEntry* OnlineRewardEntry::Build(SceneObject* parent) {
  SceneObject* root = UiKit::Node("OnlineReward", parent, {150, 170});
  auto* entry = root->AddComponent<OnlineRewardEntry>();
  SceneObject* ring = UiKit::Node("Ring", root, {130, 130});
  RectTransform::Of(*ring)->SetAnchoredPosition({0, 14});
  Image* track = ring->AddComponent<Image>();
  track->SetSpritePath("Sprites/circle");
  track->SetColor(Color(0.1f, 0.07f, 0.25f, 0.45f));
  Button* button = ring->AddComponent<Button>();
  button->SetTargetGraphic(track);
  entry->eventButton = Ref<Button>(button);
  SceneObject* fill = UiKit::Node("Progress", ring, {130, 130});
  Image* fillImage = fill->AddComponent<Image>();
  fillImage->SetSpritePath("Sprites/circle");
  fillImage->SetColor(Style::kCoinGold);
  fillImage->SetType(Image::Type::kFilled);
  fillImage->SetFillMethod(FillMethod::kRadial360);
  fillImage->SetFillAmount(0);
  fillImage->SetRaycastTarget(false);
  entry->progressBar = Ref<Image>(fillImage);
  SceneObject* coin = UiKit::Node("Coin", ring, {96, 96});
  Image* coinImage = coin->AddComponent<Image>();
  coinImage->SetSpritePath("Sprites/coin");
  coinImage->SetRaycastTarget(false);
  SceneObject* pill = UiKit::Node("Count", root, {130, 52});
  RectTransform::Of(*pill)->SetAnchoredPosition({0, -62});
  Image* pillImage = pill->AddComponent<Image>();
  pillImage->SetSpritePath("Sprites/counter_bg");
  pillImage->SetType(Image::Type::kSliced);
  pillImage->SetRaycastTarget(false);
  Text* count = UiKit::Label(pill, "Text", "0", TextStyle::kOnDark, {124, 48});
  count->SetFontStyle(FontStyle::kBold);
  count->SetFontSize(Style::kFontCaption + 4);
  count->SetRaycastTarget(false);
  entry->coinNumText = Ref<Text>(count);
  SceneObject* full = UiKit::Node("FullFlag", root, {36, 36});
  RectTransform::Of(*full)->SetAnchoredPosition({54, 70});
  Image* dot = full->AddComponent<Image>();
  dot->SetSpritePath("Sprites/red_dot");
  dot->SetRaycastTarget(false);
  full->SetActive(false);
  entry->fullFlag = Ref<SceneObject>(full);
  return entry;
}

// Listening needs both Initialize and OnEnable. Each sets its own flag and checks the other's, so
// they may come in either order.
void OnlineRewardEntry::Initialize() {
  if (Button* b = eventButton.get()) {
    b->onClick().RemoveAllListeners();
    const Ref<OnlineRewardEntry> self(this);
    b->onClick().AddListener([self] {
      if (OnlineRewardEntry* e = self.get()) e->OnButtonClicked();
    });
  }
  initialized_ = true;
  if (enabled_) Listen(true);
}

void OnlineRewardEntry::Deinitialize() {
  if (Button* b = eventButton.get()) b->onClick().RemoveAllListeners();
  initialized_ = false;
  Listen(false);
}

// Words count only while the entry is shown, so a hidden entry does not listen at all (the
// wheel's stand-in output waits for the first real listener of the words).
void OnlineRewardEntry::Listen(bool on) {
  // Repeated calls with the same value do nothing, so the handler is registered at most once and
  // removed once.
  if (on == listening_) return;
  listening_ = on;
  auto& events = AppGlobals::EventDispatcher();
  if (on) {
    events.AddEventListener(EventNames::CHECK_ANSWER, this, &OnlineRewardEntry::OnCheckAnswer);
  } else {
    events.RemoveEventListener(EventNames::CHECK_ANSWER, this, &OnlineRewardEntry::OnCheckAnswer);
  }
}

// Switching the object on or off is what starts or stops earning: OnEnable loads the count and
// listens, OnDisable stores it and stops.
void OnlineRewardEntry::EntryLevel() {
  gameObject()->SetActive(economy::ports().onlineRewardEnabled());
}

void OnlineRewardEntry::OnCheckAnswer(WordEvent& event) {
  if (!gameObject()->activeInHierarchy()) return;
  // Letters, not bytes: the word is UTF-8.
  const std::string& word = event.Value().Item1;
  // In UTF-8 each byte after a character's first has the form 10xxxxxx, so leaving those out
  // counts characters. "né" has 3 bytes but counts as 2 and earns nothing; "été" has 5 bytes,
  // counts as 3 and adds kWordSeconds.
  const auto letters = std::count_if(word.begin(), word.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  if (letters > 2) time += kWordSeconds;
}

void OnlineRewardEntry::OnEnable() {
  enabled_ = true;
  if (initialized_) Listen(true);
  const int stored = PrefsStore::GetInt(ONLINE_REWARD_LAST_TIME_LEFT_COIN, 0);
  coinNum = std::clamp(stored, 0, kMaxCoins);
  // A full counter starts with a whole period on the clock, so the ring is drawn full from the
  // first frame; otherwise the period starts from zero.
  time = stored < kMaxCoins ? 0 : kPeriodSeconds;
}

// Save follows SetInt so that the count is written out at once, not left for a later save.
void OnlineRewardEntry::Store() const {
  PrefsStore::SetInt(ONLINE_REWARD_LAST_TIME_LEFT_COIN, coinNum);
  PrefsStore::Save();
}

// The coins are kept but the started period is not: after the next OnEnable the ring begins anew.
void OnlineRewardEntry::OnDisable() {
  enabled_ = false;
  Listen(false);
  Store();
  time = 0;
}

// The system may end a paused app without further notice, so the count is stored on the way into
// the pause.
void OnlineRewardEntry::OnApplicationPause(bool paused) {
  if (paused) Store();
}

void OnlineRewardEntry::Update() {
  time += Time::deltaTime();
  const double p = time / kPeriodSeconds;
  // The ring fills in steps of about a pixel at its rim, a dozen a second, rather than a
  // fraction of one every frame that redraws it for nothing.
  const double shown = std::floor(std::min(p, 1.0) * kRingSteps) / kRingSteps;
  if (Image* bar = progressBar.get()) bar->SetFillAmount(static_cast<float>(shown));
  if (Text* t = coinNumText.get()) t->SetText(std::to_string(coinNum));
  if (p >= 1 && coinNum < kMaxCoins) {
    // Several periods can be due at once after a word bonus or a long frame: at p = 2.5 two coins
    // are added. Setting time to 0 drops the remaining half period.
    const int n = coinNum + static_cast<int>(std::floor(p));
    if (n < kMaxCoins) {
      coinNum = n;
      time = 0;
    } else {
      // At the limit the count is cut to kMaxCoins and time is set to one full period, so the ring
      // stays full until the coins are claimed.
      coinNum = kMaxCoins;
      time = kPeriodSeconds;
    }
  }
  if (SceneObject* f = fullFlag.get()) f->SetActive(coinNum >= kMaxCoins);
}

// Restarts the period along with the count, so time gathered before the claim earns nothing
// afterwards.
void OnlineRewardEntry::ResetClaimed() {
  time = 0;
  coinNum = 0;
  // Stored at once, so a claimed reward cannot be claimed again after a restart.
  Store();
}

void OnlineRewardEntry::OnButtonClicked() {
  SoundHelper::Button();
  // The count is copied once, so the credit, the dialog and the log entries all work with the same
  // number even after ResetClaimed has set coinNum to 0.
  const int c = coinNum;
  const bool hill = HillFlag();
  const bool direct = hill ? c < DISPLAY_PAY_COIN : c < DISPLAY_AD_COIN;
  if (direct) {
    // An empty counter ends the tap here, after the button sound but before any credit, event or
    // log entry.
    if (c < 1) return;
    AddCreditsAction::AddCredits(c, false, nullptr, nullptr, false);
    ResetClaimed();
    BehaviorLog::recordUserBehavior("online_reward_entry_claim", c);
  } else {
    // The counter is not reset on opening; the dialog's callback does that after a grant. It goes
    // through a Ref because the entry may be gone by the time the dialog pays out.
    const Ref<OnlineRewardEntry> self(this);
    DialogManager::ShowDialog(
        RewardCoinsDialog::kName,
        std::make_shared<RewardCoinsDialogContext>(c,
                                                   [self] {
                                                     if (OnlineRewardEntry* e = self.get())
                                                       e->ResetClaimed();
                                                   }),
        DialogShowMode::kStack);
  }
  if (const auto& api = AppGlobals::PlatformAPI)
    api->ReportEvent("online_reward", "click_entry", "");
  BehaviorLog::recordUserBehavior("online_reward_clickEntry", c);
}

// Deinitialize also drops the event registration, which must not outlive the entry.
void OnlineRewardEntry::OnDestroy() { Deinitialize(); }

// ---- RewardCoinsDialog ----

void RewardCoinsDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<RewardCoinsDialogContext>::SetContext(context);
  const Ref<RewardCoinsDialog> self(this);
  // Replaces a button's click handlers with one method. The lambda keeps a Ref to the dialog, so a
  // click after its end does nothing, and a button missing from the template is skipped.
  auto bind = [&self](const Ref<Button>& button, void (RewardCoinsDialog::*op)()) {
    Button* b = button.get();
    if (!b) return;
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self, op] {
      if (RewardCoinsDialog* d = self.get()) (d->*op)();
    });
  };
  bind(watchButton, &RewardCoinsDialog::OnWatchClicked);
  bind(claimBtn, &RewardCoinsDialog::OnClaimClicked);
  bind(payBtn, &RewardCoinsDialog::OnPayClicked);
  bind(closeButton, &RewardCoinsDialog::OnCloseClicked);
  auto& events = AppGlobals::EventDispatcher();
  events.AddEventListener(EventNames::PAYMENT_SUCCEED, this, &RewardCoinsDialog::OnPaymentSucceed);
  events.AddEventListener(EventNames::RewardCoins_VIDEO_LOADED, this,
                          &RewardCoinsDialog::OnVideoLoaded);
  events.AddEventListener(EventNames::RewardCoins_VIDEO_REWARDED, this,
                          &RewardCoinsDialog::OnVideoRewarded);
  events.AddEventListener(EventNames::RewardCoins_VIDEO_CLOSED, this,
                          &RewardCoinsDialog::OnVideoClosed);
  // Tells Dispose that there are registrations to remove.
  listening_ = true;

  rewardCoins = selfContext ? selfContext->Coins : 0;
  if (Text* t = coinsText.get()) t->SetText("+ " + std::to_string(rewardCoins));
  // Needs rewardCoins from the lines above and sets multiple, which the next line prints, so the
  // order matters.
  CreatePayableUnit();
  if (Text* t = payRewardMultiple.get()) t->SetText("x" + std::to_string(multiple));
  // The pay and watch buttons share one place, so exactly one of them is switched on: up to 99
  // coins the video, from 100 the purchase.
  isShowPayBtn = rewardCoins > 99;
  if (Button* b = payBtn.get()) b->gameObject()->SetActive(isShowPayBtn);
  if (Button* b = watchButton.get()) b->gameObject()->SetActive(!isShowPayBtn);
  if (Button* b = claimBtn.get()) {
    if (auto* group = b->GetComponent<CanvasGroup>()) {
      // The claim button starts transparent, stays so for 3 seconds and then fades in over half a
      // second, which leaves the other offer alone on view at first. This relies on the
      // CanvasGroup added in RegisterTemplate; without one the button shows at once.
      group->SetAlpha(0);
      claimSeq = Sequence::Create();
      claimSeq.AppendInterval(3);
      claimSeq.Append(DOFade(*group, 1, 0.5f));
    }
  }
  // Requested on opening, so that the video has a chance to be ready when the watch button is
  // tapped.
  if (AdBridge* ads = AdBridge::Instance()) ads->LoadAd(AdPosition::RewardCoins);
  events.DispatchEvent(EventNames::PAUSE_CLOCK);
  BehaviorLog::recordUserBehavior("onlinereward_dlg_show", "", "");
}

void RewardCoinsDialog::CreatePayableUnit() {
  // The step at 100 has to match the one for isShowPayBtn. With 99 coins the multiple is 2 and the
  // video pays 198; with 100 it is 8 and the pack holds 800.
  multiple = rewardCoins < 100 ? 2 : 8;
  payableUnit = ShopItem::Create(PurchaseData::GetSkuByPlatform(kSku), kPrice,
                                 multiple * rewardCoins, true, "", "", 0, 0, 0, 0);
}

void RewardCoinsDialog::CloseDialog() {
  // Several paths lead here, such as a grant and a tap on close. The test lets the first one
  // through, so the clock paused in SetContext is resumed once.
  if (IsClosing()) return;
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::RESUME_CLOCK);
  Close(true, true);
}

// Marks the reward as paid and has the entry empty its counter. It adds no coins itself, so
// callers that owe credits add them first.
void RewardCoinsDialog::Granted() {
  done_ = true;
  if (selfContext && selfContext->AddCoinCallback) {
    // Called through a copy, so the function object stays alive even if the call lets go of the
    // context.
    DialogAction callback = selfContext->AddCoinCallback;
    callback();
  }
}

void RewardCoinsDialog::OnWatchClicked() {
  AdBridge* ads = AdBridge::Instance();
  if (ads && ads->IsAdLoadedWhenShow(AdPosition::RewardCoins)) {
    if (VideoController* video = VideoController::Instance()) {
      video->TryLookVideo(VideoPosition::RewardCoins);
    }
    BehaviorLog::recordUserBehavior("Play_onlinereward_ad", "", "");
    economy::ports().recordWatchVideo();
  } else {
    // No video is ready: ask for one, lock the button and show the spinner in place of its label.
    // canAutoShowAd then lets OnVideoLoaded start the video without a second tap.
    if (ads) ads->LoadAd(AdPosition::RewardCoins);
    if (Button* b = watchButton.get()) b->SetInteractable(false);
    if (SceneObject* l = loading.get()) l->SetActive(true);
    if (Text* t = buttonText.get()) t->gameObject()->SetActive(false);
    canAutoShowAd = true;
    BehaviorLog::recordUserBehavior("Play_onlinereward_noad", "", "");
  }
}

void RewardCoinsDialog::OnVideoLoaded(VideoEvent&) {
  // A video that loads without the player waiting for it, such as the one requested on opening,
  // must not start by itself.
  if (!canAutoShowAd) return;
  if (VideoController* video = VideoController::Instance()) {
    video->TryLookVideo(VideoPosition::RewardCoins);
  }
  if (Button* b = watchButton.get()) b->SetInteractable(true);
  if (SceneObject* l = loading.get()) l->SetActive(false);
  if (Text* t = buttonText.get()) t->gameObject()->SetActive(true);
  canAutoShowAd = false;
}

// Notes the reward but pays nothing yet; OnVideoClosed does that once the player is back in the
// dialog. The reward event therefore has to arrive before the close event, or the video counts as
// not watched.
void RewardCoinsDialog::OnVideoRewarded(VideoEvent& event) {
  if (event.data() != VideoPosition::RewardCoins) return;
  isAdRewarded = true;
  PurchaseData::AddVideoAdWactchCnt();
}

void RewardCoinsDialog::OnVideoClosed(VideoEvent& event) {
  if (event.data() != VideoPosition::RewardCoins) return;
  // done_ keeps a sum that was already claimed or bought from being paid again. With 40 coins and
  // a multiple of 2 this credits 80.
  if (isAdRewarded && !done_) {
    AddCreditsAction::AddCredits(rewardCoins * multiple, false, nullptr, nullptr, false);
    Granted();
    economy::ports().recordVideoAdView();
    // This branch is for a video closed without a reward: the dialog stays open for another try,
    // and the notice is not stacked twice.
    CloseDialog();
  } else if (!isAdRewarded && !DialogManager::IsDialogShowing(DialogNames::FreeCoinsFailedDialog)) {
    DialogManager::ShowDialog(DialogNames::FreeCoinsFailedDialog, nullptr, DialogShowMode::kStack);
  }
  // Cleared after each video, so the next one has to earn its own reward.
  isAdRewarded = false;
}

// Pays the plain sum without the multiple: 40 coins give 40. A second tap finds done_ set and does
// nothing.
void RewardCoinsDialog::OnClaimClicked() {
  if (done_) return;
  AddCreditsAction::AddCredits(rewardCoins, false, nullptr, nullptr, false);
  Granted();
  CloseDialog();
  BehaviorLog::recordUserBehavior("onlinereward_claim", rewardCoins);
}

// Starts the payment and leaves the dialog open; OnPaymentSucceed ends it. A cancelled or failed
// purchase therefore leaves the coins and the other choices as they were.
void RewardCoinsDialog::OnPayClicked() {
  if (PaymentController* payment = PaymentController::Instance()) {
    payment->GotoPayment(payableUnit, kSource);
  }
  BehaviorLog::recordUserBehavior("onlinereward_purchase_" + payableUnit.Sku, "", "");
  char price[32];
  // %g drops trailing zeros: 3.99 is logged as "3.99", 4.0 as "4".
  std::snprintf(price, sizeof price, "%g", payableUnit.Price);
  BehaviorLog::LogPurchase("purchase_click", payableUnit.Credits, kSource,
                           std::string(price) + "@" + payableUnit.Sku);
}

void RewardCoinsDialog::OnPaymentSucceed(PaymentEvent& event) {
  // Purchases made elsewhere raise the same event, so the Sku has to match this dialog's pack. No
  // credits are added here; the method empties the counter through Granted and closes.
  if (done_ || event.Value().Item1.Sku != payableUnit.Sku) return;
  IapEventLogger::LogDiscountPurchaseSuccesss();
  Granted();
  CloseDialog();
}

void RewardCoinsDialog::OnCloseClicked() {
  CloseDialog();
  BehaviorLog::recordUserBehavior("onlinereward_close", "", "");
}

void RewardCoinsDialog::Dispose() {
  DialogBaseT<RewardCoinsDialogContext>::Dispose();
  // The fade works on the claim button's group, so it must not run on after the dialog is gone.
  claimSeq.Kill();
  for (const Ref<Button>* b : {&watchButton, &claimBtn, &payBtn, &closeButton}) {
    if (Button* x = b->get()) x->onClick().RemoveAllListeners();
  }
  // Lets Dispose run again, or before SetContext, without removing registrations that do not
  // exist.
  if (!listening_) return;
  listening_ = false;
  auto& events = AppGlobals::EventDispatcher();
  events.RemoveEventListener(EventNames::PAYMENT_SUCCEED, this,
                             &RewardCoinsDialog::OnPaymentSucceed);
  events.RemoveEventListener(EventNames::RewardCoins_VIDEO_LOADED, this,
                             &RewardCoinsDialog::OnVideoLoaded);
  events.RemoveEventListener(EventNames::RewardCoins_VIDEO_REWARDED, this,
                             &RewardCoinsDialog::OnVideoRewarded);
  events.RemoveEventListener(EventNames::RewardCoins_VIDEO_CLOSED, this,
                             &RewardCoinsDialog::OnVideoClosed);
}

// The builder creates the widgets and stores them in the dialog's Refs; SetContext later binds the
// clicks and replaces the "+ 0" and "x2" texts with real values.
void RewardCoinsDialog::RegisterTemplate() {
  RegisterDialog<RewardCoinsDialog>(
      kName, DialogOptions::Modal("Online Reward"), [](DialogFrame& frame, RewardCoinsDialog& d) {
        d.closeButton = Ref<Button>(frame.closeButton());
        SceneObject* art = frame.AddBlock("Coins", 170);
        SceneObject* heap = UiKit::Node("Heap", art, {170, 156});
        Image* heapImage = heap->AddComponent<Image>();
        heapImage->SetSpritePath("Sprites/shop_coins");
        heapImage->SetRaycastTarget(false);
        Text* coins = frame.AddText("+ 0", TextStyle::kTitle, 100);
        coins->SetColor(Style::kCoinGoldDark);
        d.coinsText = Ref<Text>(coins);
        Text* multipleText = frame.AddText("x2", TextStyle::kHeading, 70);
        multipleText->SetColor(Style::kAccentDark);
        d.payRewardMultiple = Ref<Text>(multipleText);

        // Both offers take the same place; only one shows.
        SceneObject* offer = frame.AddBlock("Offer", Style::kButtonHeightMedium);
        frame.AddSpace(Style::kSpaceM);
        Button* watch = UiKit::MakeButton(offer, "Watch", "Watch", ButtonKind::kAccent);
        d.watchButton = Ref<Button>(watch);
        d.buttonText = Ref<Text>(UiKit::ButtonLabel(*watch));
        SceneObject* spinner = UiKit::Node("Loading", watch->gameObject(), {60, 60});
        spinner->AddComponent<Image>()->SetSpritePath("Sprites/ring_highlight");
        // Hidden until OnWatchClicked finds no video ready; OnVideoLoaded hides it again.
        spinner->SetActive(false);
        d.loading = Ref<SceneObject>(spinner);
        SceneObject* watchIcon = UiKit::Node("VideoIcon", watch->gameObject(), {56, 56});
        RectTransform::Of(*watchIcon)->SetAnchoredPosition({-140, 4});
        watchIcon->AddComponent<Image>()->SetSpritePath("Sprites/icon_video");

        // The label is a fixed text that does not follow kPrice, so a change of price has to be
        // made in both places.
        Button* pay = UiKit::MakeButton(offer, "Pay", "Buy $3.99", ButtonKind::kPrimary);
        d.payBtn = Ref<Button>(pay);
        Button* claim = frame.AddButton("No, thanks", ButtonKind::kSecondary);
        // SetContext looks for this group to hide the button and fade it in.
        claim->gameObject()->AddComponent<CanvasGroup>();
        d.claimBtn = Ref<Button>(claim);
      });
}

}  // namespace qv
