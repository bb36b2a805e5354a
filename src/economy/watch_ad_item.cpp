/*
 * Drives a shop row whose state hangs on one saved flag, kFreeTakenKey. Build makes the node tree
 * and stores references to its widgets on the component; Init, run from Start, fills those widgets
 * from the flag and subscribes to the shop video events. While the flag is unset, a tap pays at
 * once and sets it. After that a tap hands over to VideoController, and payment waits for a
 * rewarded event followed by a closed event, with the member rewarded carrying the result between
 * the two. Dispose ends the subscriptions.
 */
#include "economy/watch_ad_item.h"

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "economy/add_credits_action.h"
#include "economy/ports.h"
#include "economy/purchase_data.h"
#include "economy/shop_dialog.h"
#include "economy/shop_free_coins_dialog.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/platform_bridge.h"
#include "services/account/feature_config.h"
#include "services/ads/ad_bridge.h"
#include "services/analytics/behavior_log.h"
#include "ui/audio/sound_helper.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

using VideoEvent = AppEvent<VideoPosition>;

// A missing ad bridge counts as no ad loaded.
bool AdReady() {
  AdBridge* ads = AdBridge::Instance();
  return ads && ads->IsAdLoadedWhenShow(AdPosition::ShopVideo);
}

void Report(const char* label) {
  if (const auto& api = AppGlobals::PlatformAPI) api->ReportEvent("shop_dialog", "watch", label);
}

}  // namespace

SceneObject* WatchAdItem::Build(SceneObject* parent) {
  constexpr float kWidth = 880, kHeight = 180;
  SceneObject* root = UiKit::Node("ShopWatchAdItem", parent, {kWidth, kHeight});
  auto* item = root->AddComponent<WatchAdItem>();
  Image* card = root->AddComponent<Image>();
  card->SetSpritePath("Sprites/card");
  card->SetType(Image::Type::kSliced);
  card->SetColor(Style::kSurfaceAlt);
  SceneObject* icon = UiKit::Node("Icon", root, {130, 120});
  // Offsets are worked out from the card's half width: -880 / 2 + 100 = -340.
  RectTransform::Of(*icon)->SetAnchoredPosition({-kWidth / 2 + 100, 0});
  Image* coins = icon->AddComponent<Image>();
  coins->SetSpritePath("Sprites/shop_coins");
  coins->SetRaycastTarget(false);
  Text* num = UiKit::Label(root, "Num", "0", TextStyle::kCount, {300, 84});
  num->SetAlignment(TextAnchor::kMiddleLeft);
  num->SetFontSize(Style::kFontHeading + 4);
  RectTransform::Of(*num->gameObject())->SetAnchoredPosition({-kWidth / 2 + 340, 22});
  item->numText = Ref<Text>(num);
  Text* caption = UiKit::Label(root, "Caption", "Free Coins", TextStyle::kCaption, {300, 50});
  caption->SetAlignment(TextAnchor::kMiddleLeft);
  caption->SetColor(Style::kSecondaryDark);
  caption->SetFontStyle(FontStyle::kBold);
  RectTransform::Of(*caption->gameObject())->SetAnchoredPosition({-kWidth / 2 + 340, -40});
  Button* watch =
      UiKit::MakeButton(root, "WatchButton", "Free", ButtonKind::kSecondary, {264, 112});
  // 132 is half the button's width of 264 and 32 is the margin: x = 440 - 132 - 32 = 276, so the
  // right edge falls at 276 + 132 = 408.
  RectTransform::Of(*watch->gameObject())->SetAnchoredPosition({kWidth / 2 - 132 - 32, 0});
  item->watchButton = Ref<Button>(watch);
  item->watchLabel = Ref<Text>(UiKit::ButtonLabel(*watch));
  SceneObject* video = UiKit::Node("VideoIcon", watch->gameObject(), {56, 56});
  RectTransform::Of(*video)->SetAnchoredPosition({-88, 4});
  Image* play = video->AddComponent<Image>();
  play->SetSpritePath("Sprites/icon_video");
  play->SetRaycastTarget(false);
  item->videoImage = Ref<SceneObject>(video);
  // SetLook picks by index: 0 is the enabled sprite, 1 the disabled one.
  item->buttonSprites[0] = "Sprites/btn_secondary";
  item->buttonSprites[1] = "Sprites/btn_disabled";
  return root;
}

// May run more than once: click listeners are cleared before one is added, and listening_ keeps
// the event subscriptions single. It does not check for a loaded ad; OnWatchClicked does that at
// the tap.
void WatchAdItem::Init() {
  // Both payouts use this stored amount, so the player gets the number shown on the row.
  RewardCredits = ShopAdReward::GetShopAdRewardCredits();
  if (Text* t = numText.get()) t->SetText(std::to_string(RewardCredits));
  const bool taken = PrefsStore::GetBool(kFreeTakenKey, false);
  if (Text* t = watchLabel.get()) t->SetText(taken ? "Watch" : "Free");
  if (SceneObject* v = videoImage.get()) v->SetActive(taken);
  if (Button* b = watchButton.get()) {
    b->onClick().RemoveAllListeners();
    // The handler holds a Ref and tests it on each click, rather than capturing a bare this.
    const Ref<WatchAdItem> self(this);
    b->onClick().AddListener([self] {
      if (WatchAdItem* w = self.get()) w->OnWatchClicked();
    });
  }
  if (!listening_) {
    auto& events = AppGlobals::EventDispatcher();
    events.AddEventListener(EventNames::SHOP_VIDEO_LOADED, this, &WatchAdItem::OnVideoLoaded);
    events.AddEventListener(EventNames::SHOP_VIDEO_REWARDED, this, &WatchAdItem::OnVideoRewarded);
    events.AddEventListener(EventNames::SHOP_VIDEO_CLOSED, this, &WatchAdItem::OnVideoClosed);
    listening_ = true;
  }
}

// The dispatcher was given this as a plain pointer, so the subscriptions must end before the
// component goes. The object and method pairs have to match those in Init; a second call finds
// listening_ false and stops there.
void WatchAdItem::Dispose() {
  if (Button* b = watchButton.get()) b->onClick().RemoveAllListeners();
  if (!listening_) return;
  listening_ = false;
  auto& events = AppGlobals::EventDispatcher();
  events.RemoveEventListener(EventNames::SHOP_VIDEO_LOADED, this, &WatchAdItem::OnVideoLoaded);
  events.RemoveEventListener(EventNames::SHOP_VIDEO_REWARDED, this, &WatchAdItem::OnVideoRewarded);
  events.RemoveEventListener(EventNames::SHOP_VIDEO_CLOSED, this, &WatchAdItem::OnVideoClosed);
}

void WatchAdItem::SetLook(bool active) {
  Button* b = watchButton.get();
  if (!b) return;
  b->SetInteractable(active);
  if (auto* image = b->GetComponent<Image>()) image->SetSpritePath(buttonSprites[active ? 0 : 1]);
}

// Despite their names these two leave visibility alone: they switch whether the button reacts and
// which sprite it wears.
void WatchAdItem::ShowButton() { SetLook(true); }
void WatchAdItem::HideButton() { SetLook(false); }

void WatchAdItem::OnWatchClicked() {
  SoundHelper::Button();
  // This switch is tested ahead of both the free and the video path.
  if (!FeatureConfig::IsVideoAdEnable()) return;
  if (PrefsStore::GetBool(kFreeTakenKey, false)) {
    if (!AdReady()) {
      if (const auto& api = AppGlobals::PlatformAPI) api->ShowToast(kNotReadyText);
      Report("no");
      return;
    }
    // Disabled before the video starts so that a second tap cannot ask for another one;
    // OnVideoLoaded or OnVideoClosed sets the look again.
    HideButton();
    Report("ok");
    if (VideoController* video = VideoController::Instance()) {
      video->TryLookVideo(VideoPosition::ShopPanel);
    }
    BehaviorLog::recordUserBehavior("Store_video_ad", "", "");
    return;
  }
  AddCreditsAction::AddCredits(RewardCredits, kFreeSource, nullptr, nullptr, false);
  // Saved straight away, so the next Init finds the flag and shows the row in its video state.
  PrefsStore::SetBool(kFreeTakenKey, true);
  PrefsStore::Save();
  if (Text* t = watchLabel.get()) t->SetText("Watch");
  if (SceneObject* v = videoImage.get()) v->SetActive(true);
  // From here on a tap needs an ad, so with none loaded the button goes dark until OnVideoLoaded.
  SetLook(AdReady());
  BehaviorLog::recordUserBehavior("Store_free_coins", "", "");
}

// Ignored before the free coins are taken, since that tap does not depend on an ad.
void WatchAdItem::OnVideoLoaded(VideoEvent& event) {
  if (event.data() == VideoPosition::ShopPanel && PrefsStore::GetBool(kFreeTakenKey, false)) {
    ShowButton();
  }
}

// Only notes the reward; OnVideoClosed pays it, so this event has to come before the close.
void WatchAdItem::OnVideoRewarded(VideoEvent& event) {
  if (event.data() == VideoPosition::ShopPanel) rewarded = true;
}

// Pays and counts the view only if a reward was noted. Videos of other positions are left alone,
// because their events arrive through the same dispatcher.
void WatchAdItem::OnVideoClosed(VideoEvent& event) {
  if (event.data() != VideoPosition::ShopPanel) return;
  if (rewarded) {
    AddCreditsAction::AddCredits(RewardCredits, kVideoSource, nullptr, nullptr, false);
    PurchaseData::AddVideoAdWactchCnt();
    FeatureConfig::RecordAdViewCountForLimit();
    economy::ports().recordVideoAdView();
  }
  // Cleared on each close: after a paid video, one that is closed without a reward pays nothing.
  rewarded = false;
  SetLook(AdReady());
}

}  // namespace qv
