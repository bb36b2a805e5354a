/*
 * Turns a tap on the watch button into either a shop video or a notice that none is available, and
 * pays the coins once the video has closed. RegisterTemplate builds the frame and fills the Refs,
 * SetContext wires the buttons and the video events, and OnWatchClicked draws the outcome before
 * ShowLoadingBeforeAd delays it. The rest arrives as events: loaded makes the button usable again,
 * rewarded sets a flag, closed pays if that flag is set. Both ways of leaving run the context's
 * CloseAction, and Dispose takes off the listeners and the pending wait.
 */
#include "economy/shop_free_coins_dialog.h"

#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "economy/add_credits_action.h"
#include "economy/ports.h"
#include "economy/purchase_data.h"
#include "economy/shop_dialog.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "services/account/feature_config.h"
#include "services/ads/ad_bridge.h"
#include "services/analytics/behavior_log.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

using VideoEvent = AppEvent<VideoPosition>;

void SetButtonOn(const Ref<Button>& button, bool on) {
  if (Button* b = button.get()) b->SetInteractable(on);
}

}  // namespace

// The upper bound of the integer range is exclusive, so 4 is never drawn.
int ShopFreeCoinsDialog::GetRandomDelay() { return Random::Global().Range(1, 4); }

void ShopFreeCoinsDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<ShopFreeCoinsDialogContext>::SetContext(context);
  const Ref<ShopFreeCoinsDialog> self(this);
  if (Button* b = watchButton.get()) {
    // Clearing first keeps a second SetContext from leaving two handlers on the button, which
    // would run OnWatchClicked twice per tap.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self] {
      if (auto* d = self.get()) d->OnWatchClicked();
    });
  }
  if (Button* b = closeButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self] {
      if (auto* d = self.get()) d->OnCloseClicked();
    });
  }
  auto& events = AppGlobals::EventDispatcher();
  events.AddEventListener(EventNames::SHOP_VIDEO_LOADED, this, &ShopFreeCoinsDialog::OnVideoLoaded);
  events.AddEventListener(EventNames::SHOP_VIDEO_REWARDED, this,
                          &ShopFreeCoinsDialog::OnVideoRewarded);
  events.AddEventListener(EventNames::SHOP_VIDEO_CLOSED, this, &ShopFreeCoinsDialog::OnVideoClosed);
  listening_ = true;
  // The template leaves this text empty. The amount comes from rewardCoins, the field
  // OnVideoClosed pays from, so promise and payment agree.
  if (Text* t = msg.get()) {
    t->SetText("Watch a quick video to\nreceive <color=#3D15E7>" + std::to_string(rewardCoins) +
               " FREE COINS!</color>");
  }
  BehaviorLog::recordUserBehavior("Shop_freecoins_show", "", "");
}

void ShopFreeCoinsDialog::OnWatchClicked() {
  const float chance = PurchaseData::GetHillHeight() >= 1 ? kPayerVideoChance : kVideoChance;
  // One draw decides the whole tap before the wait starts. A draw of 0.25 is below 0.3 and gets a
  // video, but with the 0.2 that applies from a hill height of 1 up it ends in the notice.
  const bool offered = Random::Global().Value01() < chance;
  const float pause = offered ? 1.f : static_cast<float>(GetRandomDelay());
  const Ref<ShopFreeCoinsDialog> self(this);
  ShowLoadingBeforeAd(
      [self, offered] {
        ShopFreeCoinsDialog* d = self.get();
        if (!d) return;
        AdBridge* ads = AdBridge::Instance();
        // Readiness is asked after the wait, not at the tap, so a video that finished loading
        // meanwhile can still be played.
        const bool ready = ads && ads->IsAdLoadedWhenShow(AdPosition::ShopVideo);
        if (offered) {
          if (ready) {
            if (VideoController* video = VideoController::Instance()) {
              video->TryLookVideo(VideoPosition::ShopPanel);
            }
            BehaviorLog::recordUserBehavior("Shop_freecoins_watch_ad", "", "");
          } else {
            // ShowLoadingBeforeAd has just hidden the spinner; it comes back in place of the video
            // icon until OnVideoLoaded swaps them again. The loaded event does not start the
            // video: the player taps once more, and that tap makes a new draw.
            if (SceneObject* l = d->loading.get()) l->SetActive(true);
            if (SceneObject* v = d->videoImg.get()) v->SetActive(false);
            if (ads) ads->LoadAd(AdPosition::ShopVideo);
            BehaviorLog::recordUserBehavior("Shop_freecoins_load_and_watch_ad", "", "");
          }
          // Off whether a video plays or is being fetched; OnVideoLoaded turns it back on.
          SetButtonOn(d->watchButton, false);
        } else {
          if (TipController* tips = TipController::Instance()) tips->ShowTip(kNoVideoText);
          // A refusal still requests a video when none is ready, so a later tap may find one. The
          // button stays usable in this branch.
          if (!ready && ads) ads->LoadAd(AdPosition::ShopVideo);
          BehaviorLog::recordUserBehavior("Shop_freecoins_watch_no_ad", "", "");
        }
      },
      pause);
}

void ShopFreeCoinsDialog::ShowLoadingBeforeAd(std::function<void()> action, float pause) {
  // The button accepts taps during the wait. Killing the earlier sequence means that only the
  // latest tap's action runs.
  showLoadingSeq.Kill();
  showLoadingSeq = Sequence::Create();
  if (SceneObject* l = loading.get()) l->SetActive(true);
  const Ref<ShopFreeCoinsDialog> self(this);
  showLoadingSeq.AppendInterval(pause);
  // The spinner goes off before the action runs, because the action may turn it on again for a
  // video that has yet to load; the other order would hide it at once.
  showLoadingSeq.AppendCallback([action, self] {
    if (auto* d = self.get()) {
      if (SceneObject* l = d->loading.get()) l->SetActive(false);
    }
    if (action) action();
  });
}

void ShopFreeCoinsDialog::OnVideoLoaded(VideoEvent& event) {
  if (rewarded || event.data() != VideoPosition::ShopPanel) return;
  SetButtonOn(watchButton, true);
  if (SceneObject* l = loading.get()) l->SetActive(false);
  if (SceneObject* v = videoImg.get()) v->SetActive(true);
}

void ShopFreeCoinsDialog::OnVideoRewarded(VideoEvent& event) {
  if (event.data() == VideoPosition::ShopPanel) rewarded = true;
}

void ShopFreeCoinsDialog::OnVideoClosed(VideoEvent& event) {
  if (event.data() != VideoPosition::ShopPanel) return;
  if (rewarded) {
    AddCreditsAction::AddCredits(rewardCoins, kSource, nullptr, nullptr, false);
    PurchaseData::AddVideoAdWactchCnt();
    FeatureConfig::RecordAdViewCountForLimit();
    economy::ports().recordVideoAdView();
  }
  // Cleared on each close of the shop video, so one reward pays once, and a video closed early,
  // with the flag still false, pays nothing.
  rewarded = false;
}

void ShopFreeCoinsDialog::RunCloseAction() {
  if (selfContext && selfContext->CloseAction) {
    // The call goes through a copy, so the callable stays alive even if running it releases the
    // context that holds it.
    DialogAction action = selfContext->CloseAction;
    action();
  }
}

void ShopFreeCoinsDialog::OnCloseClicked() {
  if (IsClosing()) return;
  Close(true, true);
  RunCloseAction();
  BehaviorLog::recordUserBehavior("Shop_freecoins_close", "", "");
}

// Escape is handled as a side effect of this question: the dialog closes as the close button
// would, but without the log entry. The IsClosing test keeps repeated calls from running
// CloseAction twice.
bool ShopFreeCoinsDialog::IgnoreEscape() const {
  auto* self = const_cast<ShopFreeCoinsDialog*>(this);
  if (!self->IsClosing()) {
    self->Close(true, true);
    self->RunCloseAction();
  }
  return true;
}

void ShopFreeCoinsDialog::Dispose() {
  DialogBaseT<ShopFreeCoinsDialogContext>::Dispose();
  // A wait still running would otherwise call its action on a disposed dialog for as long as the
  // Ref resolves.
  showLoadingSeq.Kill();
  if (Button* b = watchButton.get()) b->onClick().RemoveAllListeners();
  if (Button* b = closeButton.get()) b->onClick().RemoveAllListeners();
  // A second Dispose, or one before SetContext, stops here and leaves the dispatcher alone.
  if (!listening_) return;
  listening_ = false;
  auto& events = AppGlobals::EventDispatcher();
  events.RemoveEventListener(EventNames::SHOP_VIDEO_LOADED, this,
                             &ShopFreeCoinsDialog::OnVideoLoaded);
  events.RemoveEventListener(EventNames::SHOP_VIDEO_REWARDED, this,
                             &ShopFreeCoinsDialog::OnVideoRewarded);
  events.RemoveEventListener(EventNames::SHOP_VIDEO_CLOSED, this,
                             &ShopFreeCoinsDialog::OnVideoClosed);
}

void ShopFreeCoinsDialog::RegisterTemplate() {
  RegisterDialog<ShopFreeCoinsDialog>(
      DialogNames::ShopFreeCoinsDialog, DialogOptions::Modal("Free Coins"),
      [](DialogFrame& frame, ShopFreeCoinsDialog& dialog) {
        dialog.closeButton = Ref<Button>(frame.closeButton());
        SceneObject* art = frame.AddBlock("Coins", 160);
        SceneObject* coin = UiKit::Node("Coin", art, {150, 140});
        Image* image = coin->AddComponent<Image>();
        image->SetSpritePath("Sprites/shop_coins");
        image->SetRaycastTarget(false);
        Text* text = frame.AddText("", TextStyle::kBody, 130);
        text->SetSupportRichText(true);
        dialog.msg = Ref<Text>(text);
        Button* watch = frame.AddButton("Watch");
        dialog.watchButton = Ref<Button>(watch);
        SceneObject* icon = UiKit::Node("VideoIcon", watch->gameObject(), {56, 56});
        RectTransform::Of(*icon)->SetAnchoredPosition({-130, 4});
        Image* play = icon->AddComponent<Image>();
        play->SetSpritePath("Sprites/icon_video");
        play->SetRaycastTarget(false);
        dialog.videoImg = Ref<SceneObject>(icon);
        SceneObject* spinner = UiKit::Node("Loading", watch->gameObject(), {64, 64});
        // Lies exactly over the video icon, whose place it takes while a video loads.
        RectTransform::Of(*spinner)->SetAnchoredPosition({-130, 4});
        Image* ring = spinner->AddComponent<Image>();
        ring->SetSpritePath("Sprites/ring_highlight");
        ring->SetRaycastTarget(false);
        spinner->SetActive(false);
        dialog.loading = Ref<SceneObject>(spinner);
      });
}

}  // namespace qv
