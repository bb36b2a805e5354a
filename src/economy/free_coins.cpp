/*
 * Runs the free-coins offer: an edge button that slides in, a dialog that pays at once or plays a
 * rewarded video, and a success dialog that pays after the video. The button and the offer dialog
 * don't call each other; they meet through dispatcher events that show or hide the button, and
 * through the stored kDialogOn flag, which decides whether a tap opens the dialog or goes on to
 * the video. A rewarded event must reach the button before the closed event, because the closed
 * handler picks the success or the failed dialog from it. The reward for lower levels travels from
 * the button to the success dialog in AppGlobals::FreeHintRewardCoin.
 */
#include "economy/free_coins.h"

#include <algorithm>
#include <string>

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/time/time_util.h"
#include "core/util/app_globals.h"
#include "economy/add_credits_action.h"
#include "economy/ports.h"
#include "economy/shop_dialog.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "platform/platform_bridge.h"
#include "services/account/feature_config.h"
#include "services/ads/ad_bridge.h"
#include "services/ads/hint_ad_counter.h"
#include "services/ads/video_reward_policy.h"
#include "services/analytics/behavior_log.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/kit/button_binding.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

using VideoEvent = AppEvent<VideoPosition>;

// An empty Ref is ignored, so callers may pass handles whose widget was not built or is already
// gone.
void SetActive(const Ref<SceneObject>& object, bool on) {
  if (SceneObject* o = object.get()) o->SetActive(on);
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->SetText(value);
}

// Counts as not ready when there is no ad bridge, so callers take their loading path instead of
// trying to play.
bool VideoReady() {
  AdBridge* ads = AdBridge::Instance();
  return ads && ads->IsAdLoadedWhenShow(AdPosition::FreeCoins);
}

void PlayFreeCoinsVideo() {
  if (VideoController* video = VideoController::Instance()) {
    video->TryLookVideo(VideoPosition::FreeCoins);
  }
}

void Post(const char* name) { AppGlobals::EventDispatcher().DispatchEvent(name); }

// The event is dropped when the platform API is not set, so reporting never blocks the action it
// describes.
void Report(const char* action, const std::string& label) {
  if (auto platform = AppGlobals::PlatformAPI)
    platform->ReportRealTimeEvent("game_page", action, label);
}

// Builds a decorative sprite node. Raycasts are off so that it does not swallow taps meant for a
// button beneath it; a caller that needs a touchable icon turns them back on, as the toggle box
// and the button face do.
SceneObject* Icon(SceneObject* parent, const char* name, const char* sprite, Vector2 size) {
  SceneObject* node = UiKit::Node(name, parent, size);
  Image* image = node->AddComponent<Image>();
  image->SetSpritePath(sprite);
  image->SetRaycastTarget(false);
  return node;
}

}  // namespace

// ---- FreeCoinsDialog ----

void FreeCoinsDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  // The base class takes the context first, then the buttons and the loaded event are wired, and
  // last the texts and reward are chosen. Dispose undoes the wiring.
  DialogBase::SetContext(context);
  BindButton(watchButton, this, &FreeCoinsDialog::OnWatchClicked);
  BindButton(closeButton, this, &FreeCoinsDialog::OnCloseClicked);
  AppGlobals::EventDispatcher().AddEventListener(EventNames::FREECOINS_VIDEO_LOADED, this,
                                                 &FreeCoinsDialog::OnVideoLoaded);
  // Remembers that the listener is registered, so Dispose removes it once and posts the show event
  // only for a dialog that was really set up.
  listening_ = true;
  isFreeHintLimitFuncEnable = FeatureConfig::IsFreeHintLimitFuncEnable();
  // Must be read before the write of false further down; the other way round, no opening would
  // ever count as the first. A player with no stored value gets true.
  isFirstShow = PrefsStore::GetBool(FreeCoinsKeys::kFirstShow, true);
  if (IsClaim()) {
    SetText(buttonText, "Claim");
    SetText(summary, "Next time need to watch a video\nto earn  bonus coins!");
    // The claim variant pays twice the configured coin reward without a video: a configured 10
    // shows "+ 20" and pays 20. The watch variant takes its amount from the reward policy.
    rewardCoins = 2 * FeatureConfig::GetFreeHintRewardCoin();
  } else {
    SetText(buttonText, "Watch");
    SetText(summary, "Watch a video to earn\nbonus coins!");
    rewardCoins = VideoRewardPolicy::GetVideoReward();
  }
  SetText(coinsText, "+ " + std::to_string(rewardCoins));
  BehaviorLog::recordUserBehavior("freecoins_show", "", "");
  // Written as on while the dialog is open, so if it goes away without StoreToggle running, the
  // next tap on the button opens the dialog again.
  PrefsStore::SetBool(FreeCoinsKeys::kDialogOn, true);
  PrefsStore::SetBool(FreeCoinsKeys::kFirstShow, false);
  PrefsStore::Save();
}

// Stores the inverse of the checkbox: ticking "Don't show again" writes false, and
// FreeHintButton::OnClicked then skips the dialog. A missing toggle counts as unticked and keeps
// the dialog on.
void FreeCoinsDialog::StoreToggle() {
  const Toggle* t = toggle.get();
  PrefsStore::SetBool(FreeCoinsKeys::kDialogOn, !(t && t->isOn()));
  PrefsStore::Save();
}

// Pays the same rewardCoins that SetContext put on screen, so the sum shown and the sum paid
// cannot differ.
void FreeCoinsDialog::Grant() {
  AddCreditsAction::AddCredits(rewardCoins, false, nullptr, nullptr, false);
}

// Shared by a tap with a video ready and by a video that finishes loading later. In ad-limit mode
// it also asks the button to hide.
void FreeCoinsDialog::PlayVideo() {
  PlayFreeCoinsVideo();
  if (FeatureConfig::IsAdLimitMode()) Post(FreeCoinsKeys::kHideButton);
}

void FreeCoinsDialog::OnWatchClicked() {
  // One answer per dialog: a second tap while it closes must not pay or play twice.
  if (done_ || IsClosing()) return;
  // The claim variant needs no ad: the checkbox is stored, the dialog starts closing, then the
  // coins are paid. It returns before the hide event at the end of the method.
  if (IsClaim()) {
    done_ = true;
    StoreToggle();
    Close(true, true);
    Grant();
    return;
  }
  const int level = economy::ports().currentLevel();
  if (VideoReady()) {
    // Set before the video starts, so neither another tap nor the close button can act on this
    // dialog again.
    done_ = true;
    PlayVideo();
    Close(true, true);
    Report("freecoins_watch", std::to_string(level));
    BehaviorLog::recordUserBehavior("Play_freehint_watch_ad", "", "");
    BehaviorLog::recordUserBehavior("free_hint_ad_click", "", "");
    StoreToggle();
    FreeHintRules::RecordFreeHintAdVideoCnt();
    economy::ports().recordWatchVideo();
  } else {
    // No video yet: request one and wait in the open dialog. done_ stays false here on purpose of
    // the flow, since the player may still close the dialog and OnVideoLoaded may still finish it.
    if (AdBridge* ads = AdBridge::Instance()) ads->LoadAd(AdPosition::FreeCoins);
    // Blocks further load requests from taps while the spinner stands in for the label;
    // OnVideoLoaded reverts all three changes.
    if (Button* b = watchButton.get()) b->SetInteractable(false);
    SetActive(loading, true);
    if (Text* t = buttonText.get()) t->gameObject()->SetActive(false);
    // Arms OnVideoLoaded. Without this flag a video that loads while the player is still reading
    // the offer would start by itself.
    canAutoShowAd = true;
    Report("freecoins_videoload", std::to_string(level));
    BehaviorLog::recordUserBehavior("Play_freehint_no_ad", "", "");
  }
  Post(FreeCoinsKeys::kHideButton);
}

void FreeCoinsDialog::OnVideoLoaded(VideoEvent&) {
  // Loads that nobody asked for through this dialog are ignored, as are loads that arrive while it
  // is closing.
  if (!canAutoShowAd || IsClosing()) return;
  // Cleared before playing, so a second loaded event cannot start another video.
  canAutoShowAd = false;
  done_ = true;
  PlayVideo();
  if (Button* b = watchButton.get()) b->SetInteractable(true);
  SetActive(loading, false);
  if (Text* t = buttonText.get()) t->gameObject()->SetActive(true);
  Close(true, true);
  BehaviorLog::recordUserBehavior("free_hint_ad_click", "", "");
}

void FreeCoinsDialog::OnCloseClicked() {
  if (done_ || IsClosing()) return;
  done_ = true;
  // Disarms the pending auto-play, so a load that completes after the player gave up does not
  // start a video.
  canAutoShowAd = false;
  // With the free-hint limit off, closing pays rewardCoins as well; with it on, closing pays
  // nothing.
  if (!isFreeHintLimitFuncEnable) Grant();
  StoreToggle();
  Close(true, true);
  BehaviorLog::recordUserBehavior("Play_freehint_close", "", "");
}

// Buttons are unbound even if SetContext never ran. The rest runs once, because listening_ is
// cleared on the first pass.
void FreeCoinsDialog::Dispose() {
  DialogBase::Dispose();
  UnbindButton(watchButton);
  UnbindButton(closeButton);
  if (!listening_) return;
  listening_ = false;
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::FREECOINS_VIDEO_LOADED, this,
                                                    &FreeCoinsDialog::OnVideoLoaded);
  // Brings the edge button back once the dialog is gone, whichever way it was closed.
  // FreeHintButton hears this in OnShowEvent.
  Post(FreeCoinsKeys::kShowButton);
}

void FreeCoinsDialog::RegisterTemplate() {
  RegisterDialog<FreeCoinsDialog>(
      DialogNames::FreeCoinsDialog, DialogOptions::Modal("Free Coins"),
      [](DialogFrame& frame, FreeCoinsDialog& d) {
        d.closeButton = Ref<Button>(frame.closeButton());
        SceneObject* art = frame.AddBlock("Coins", 160);
        Icon(art, "Heap", "Sprites/shop_coins", {150, 140});
        Text* coins = frame.AddText("", TextStyle::kTitle, 90);
        coins->SetColor(Style::kCoinGoldDark);
        d.coinsText = Ref<Text>(coins);
        d.summary = Ref<Text>(frame.AddText("", TextStyle::kBody, 110));
        Button* watch = frame.AddButton("Watch");
        d.watchButton = Ref<Button>(watch);
        d.buttonText = Ref<Text>(UiKit::ButtonLabel(*watch));
        SceneObject* spinner =
            Icon(watch->gameObject(), "Loading", "Sprites/ring_highlight", {64, 64});
        spinner->SetActive(false);
        d.loading = Ref<SceneObject>(spinner);
        SceneObject* row = frame.AddBlock("DontShow", 70);
        SceneObject* box = Icon(row, "Toggle", "Sprites/circle", {56, 56});
        RectTransform::Of(*box)->SetAnchoredPosition({-170, 0});
        Image* boxImage = box->GetComponent<Image>();
        // Icon switched raycasts off, but this image is the toggle's touch area and must receive
        // taps.
        boxImage->SetRaycastTarget(true);
        Toggle* t = box->AddComponent<Toggle>();
        t->SetTargetGraphic(boxImage);
        SceneObject* check = Icon(box, "Check", "Sprites/coin", {40, 40});
        t->SetGraphic(check->GetComponent<Image>());
        // Starts unticked without firing a change callback, so building the template does not look
        // like a player's choice.
        t->SetIsOnWithoutNotify(false);
        d.toggle = Ref<Toggle>(t);
        Text* label = UiKit::Node("Label", row, {320, 60})->AddComponent<Text>();
        RectTransform::Of(*label->gameObject())->SetAnchoredPosition({40, 0});
        label->SetText("Don't show again");
      });
}

// ---- FreeCoinsSuccessDialog ----

void FreeCoinsSuccessDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBase::SetContext(context);
  BindButton(collectButton, this, &FreeCoinsSuccessDialog::OnCollectClicked);
  BindButton(closeButton, this, &FreeCoinsSuccessDialog::OnCloseClicked);
  // Level 30 is the first to use the reward policy. Up to level 29 the amount is the one
  // FreeHintButton::ShowFreeCoinsBtn left in the global, including any doubling.
  rewardCoin = economy::ports().maxAvailableLevel() > 29 ? VideoRewardPolicy::GetVideoReward()
                                                         : AppGlobals::FreeHintRewardCoin;
  SetText(coinsText, "+" + std::to_string(rewardCoin));
  BehaviorLog::recordUserBehavior("freecoins_suceess_show", "", "");
  economy::ports().recordVideoAdView();
}

// Closing starts first, so a second tap is turned away by IsClosing, and GrantReward has its own
// guard besides.
void FreeCoinsSuccessDialog::OnCollectClicked() {
  if (IsClosing()) return;
  Close(true, true);
  GrantReward();
  Report("freecoins_collect", std::to_string(economy::ports().currentLevel()));
}

// Closing counts as collecting: the video was already watched, so the player must not lose the
// coins by using the other button.
void FreeCoinsSuccessDialog::OnCloseClicked() { OnCollectClicked(); }

// Pays at most once per dialog. The flag is set before the call, so a re-entrant call during
// AddCredits finds it already set.
void FreeCoinsSuccessDialog::GrantReward() {
  if (granted_) return;
  granted_ = true;
  AddCreditsAction::AddCredits(
      rewardCoin, kSource, nullptr,
      [] { BehaviorLog::recordUserBehavior("Free_coins_claim", "", ""); }, false);
}

void FreeCoinsSuccessDialog::Dispose() {
  DialogBase::Dispose();
  UnbindButton(collectButton);
  UnbindButton(closeButton);
}

void FreeCoinsSuccessDialog::RegisterTemplate() {
  RegisterDialog<FreeCoinsSuccessDialog>(
      DialogNames::FreeCoinsSuccessDialog, DialogOptions::Modal("Well Done!"),
      [](DialogFrame& frame, FreeCoinsSuccessDialog& d) {
        d.closeButton = Ref<Button>(frame.closeButton());
        SceneObject* art = frame.AddBlock("Coins", 160);
        Icon(art, "Heap", "Sprites/shop_coins", {150, 140});
        Text* coins = frame.AddText("", TextStyle::kTitle, 100);
        coins->SetColor(Style::kCoinGoldDark);
        d.coinsText = Ref<Text>(coins);
        frame.AddText("Thanks for watching! Your coins are here.");
        d.collectButton = Ref<Button>(frame.AddButton("Collect"));
      });
}

// ---- FreeHintButton ----

FreeHintButton* FreeHintButton::Build(SceneObject* parent) {
  SceneObject* root = UiKit::Node("FreeCoinsButton", parent, {150, 150});
  auto* b = root->AddComponent<FreeHintButton>();
  SceneObject* light = Icon(root, "Light", "Sprites/ring_highlight", {170, 170});
  light->SetActive(false);
  b->lightImage = Ref<Image>(light->GetComponent<Image>());
  SceneObject* face = Icon(root, "Face", "Sprites/circle", {130, 130});
  Image* faceImage = face->GetComponent<Image>();
  faceImage->SetColor(Color(0.1f, 0.07f, 0.25f, 0.55f));
  // The face, not the root, takes the taps, so it needs the raycasts that Icon turned off.
  faceImage->SetRaycastTarget(true);
  Button* button = face->AddComponent<Button>();
  button->SetTargetGraphic(faceImage);
  b->button = Ref<Button>(button);
  b->coinImage = Ref<Image>(Icon(face, "Coin", "Sprites/coin", {90, 90})->GetComponent<Image>());
  SceneObject* badge = Icon(root, "Double", "Sprites/icon_video", {56, 56});
  RectTransform::Of(*badge)->SetAnchoredPosition({48, 48});
  b->doubleRewardMark = Ref<Image>(badge->GetComponent<Image>());
  badge->SetActive(false);
  SceneObject* countBg = Icon(root, "CountBg", "Sprites/circle", {52, 52});
  RectTransform::Of(*countBg)->SetAnchoredPosition({-48, 48});
  b->adCountBg = Ref<SceneObject>(countBg);
  Text* count = UiKit::Node("Count", countBg, {52, 52})->AddComponent<Text>();
  b->adCountText = Ref<Text>(count);
  SceneObject* timeBg = Icon(root, "TimeBg", "Sprites/circle", {150, 44});
  RectTransform::Of(*timeBg)->SetAnchoredPosition({0, -70});
  b->timeBg = Ref<SceneObject>(timeBg);
  b->leftTimeText = Ref<Text>(UiKit::Node("Time", timeBg, {150, 44})->AddComponent<Text>());
  SceneObject* spinner = Icon(root, "Loading", "Sprites/ring_highlight", {90, 90});
  spinner->SetActive(false);
  b->loadingBg = Ref<SceneObject>(spinner);
  // The click handler holds a Ref rather than the raw pointer and checks it on every tap, as the
  // component may be destroyed before the listener is dropped.
  const Ref<FreeHintButton> self(b);
  button->onClick().AddListener([self] {
    if (FreeHintButton* fb = self.get()) fb->OnClicked();
  });
  // Read once and kept: Update, RefreshCounter and the show and hide paths follow this copy, so a
  // later change of the feature setting does not reach a button already built.
  b->isAdLimit = FeatureConfig::IsFreeHintLimitFuncEnable();
  if (b->isAdLimit) b->originAdCount = HintAdCounter::Instance().AdCount();
  // Needs the root's size, which was set when the node was created: 150 wide gives x = 75.
  b->SetX(b->OffScreenX());
  b->RefreshCounter();
  return b;
}

// Subscribes once, guarded by listening_, and then decides on the first appearance. Each listener
// added here has its matching removal in OnDestroy; keep the two lists in step.
void FreeHintButton::Start() {
  if (listening_) return;
  listening_ = true;
  auto& events = AppGlobals::EventDispatcher();
  events.AddEventListener(HintAdCounter::kCountChangeEvent, this, &FreeHintButton::OnCountChange);
  events.AddEventListener(FreeCoinsKeys::kShowButton, this, &FreeHintButton::OnShowEvent);
  events.AddEventListener(FreeCoinsKeys::kHideButton, this, &FreeHintButton::OnHideEvent);
  events.AddEventListener(HintAdCounter::kNoFillEvent, this, &FreeHintButton::OnNoFillEvent);
  events.AddEventListener(HintAdCounter::kCountDownReminderEvent, this,
                          &FreeHintButton::OnReminderEvent);
  events.AddEventListener(EventNames::FREECOINS_VIDEO_LOADED, this, &FreeHintButton::OnVideoLoaded);
  events.AddEventListener(EventNames::FREECOINS_VIDEO_REWARDED, this,
                          &FreeHintButton::OnVideoRewarded);
  events.AddEventListener(EventNames::FREECOINS_VIDEO_CLOSED, this, &FreeHintButton::OnVideoClosed);
  // The level decides whether the button comes in at all.
  if (FreeHintRules::ShouldShowFreeHint(economy::ports().maxAvailableLevel()) &&
      (VideoReady() || (AppGlobals::PlatformAPI && AppGlobals::PlatformAPI->IsHill()))) {
    ShowFreeCoinsBtn();
  }
}

// Sequences are killed even if Start never ran, since they could otherwise go on animating a
// destroyed object.
void FreeHintButton::OnDestroy() {
  videoSequence.Kill();
  slideSequence.Kill();
  loadingDelay_.Kill();
  if (!listening_) return;
  listening_ = false;
  auto& events = AppGlobals::EventDispatcher();
  events.RemoveEventListener(HintAdCounter::kCountChangeEvent, this,
                             &FreeHintButton::OnCountChange);
  events.RemoveEventListener(FreeCoinsKeys::kShowButton, this, &FreeHintButton::OnShowEvent);
  events.RemoveEventListener(FreeCoinsKeys::kHideButton, this, &FreeHintButton::OnHideEvent);
  events.RemoveEventListener(HintAdCounter::kNoFillEvent, this, &FreeHintButton::OnNoFillEvent);
  events.RemoveEventListener(HintAdCounter::kCountDownReminderEvent, this,
                             &FreeHintButton::OnReminderEvent);
  events.RemoveEventListener(EventNames::FREECOINS_VIDEO_LOADED, this,
                             &FreeHintButton::OnVideoLoaded);
  events.RemoveEventListener(EventNames::FREECOINS_VIDEO_REWARDED, this,
                             &FreeHintButton::OnVideoRewarded);
  events.RemoveEventListener(EventNames::FREECOINS_VIDEO_CLOSED, this,
                             &FreeHintButton::OnVideoClosed);
}

// Half the button's width, to the positive side of its anchor. The fallback of 75 equals half of
// the 150 that Build uses.
float FreeHintButton::OffScreenX() const {
  const RectTransform* rt = RectTransform::Of(*this);
  return rt ? rt->sizeDelta().x / 2 : 75;
}

void FreeHintButton::SetX(float x) {
  if (RectTransform* rt = RectTransform::Of(*this)) {
    rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
  }
}

// Goes by the sign of x: the parked position is positive, so this works only while
// initFreeCoinsBtnX stays negative. A button in mid-slide can count as either.
bool FreeHintButton::IsFreeCoinButtonInScreen() const {
  const RectTransform* rt = RectTransform::Of(*this);
  return rt && rt->anchoredPosition().x < 0;
}

// Picks what the badges show. On the level-finish page the count is always visible; without the
// limit both badges are hidden; with it, a count of 2 shows the number and the light, while 0
// shows the countdown instead.
void FreeHintButton::RefreshCounter() {
  const int left = HintAdCounter::Instance().AdCount();
  if (scenes == PageScene::LevelFinish) {
    SetActive(adCountBg, true);
    SetText(adCountText, std::to_string(left));
    return;
  }
  if (!isAdLimit) {
    SetActive(timeBg, false);
    SetActive(adCountBg, false);
    return;
  }
  SetText(adCountText, std::to_string(left));
  SetActive(timeBg, left < 1);
  SetActive(adCountBg, left >= 1);
  if (Image* light = lightImage.get()) light->gameObject()->SetActive(left >= 1);
  if (left < 1) {
    const int64_t seconds = HintAdCounter::Instance().GetHintADCountingTimeLeft();
    // Below one second the text is left blank rather than showing a zero time.
    SetText(leftTimeText, seconds < 1 ? std::string()
                                      : TimeUtil::TimeFormatInHrsMinSec(static_cast<int>(seconds)));
  }
}

// In limit mode the button jumps straight to its place and refreshes its count. Otherwise it
// slides in after two seconds and sets the reward for the coming video.
void FreeHintButton::ShowFreeCoinsBtn() {
  if (isAdLimit) {
    gameObject()->SetActive(true);
    SetX(initFreeCoinsBtnX);
    RefreshCounter();
    return;
  }
  ShowFreeCoinsAnim(2.f);
  // The reward doubles only for players who switched the dialog off, and only if the configuration
  // allows it. With a base of 10 they get 20 and see the badge; the others get 10.
  const bool doubled = !PrefsStore::GetBool(FreeCoinsKeys::kDialogOn, true) &&
                       FeatureConfig::ShouldDoubleFreeHintReward();
  if (Image* mark = doubleRewardMark.get()) mark->gameObject()->SetActive(doubled);
  AppGlobals::FreeHintRewardCoin = FeatureConfig::GetFreeHintRewardCoin() * (doubled ? 2 : 1);
}

// Does nothing in limit mode, where the button stays on screen to show its count or countdown, so
// hide events may be posted without checking the mode.
void FreeHintButton::HideFreeCoinsBtn() {
  if (!isAdLimit) HideFreeCoinsAnim(1.f, nullptr);
}

void FreeHintButton::ShowFreeCoinsAnim(float delay) {
  SetX(OffScreenX());
  // Show and hide share slideSequence, so starting one cancels the other and they never pull x in
  // opposite directions. It always restarts from off screen, even if the button was visible.
  slideSequence.Kill();
  slideSequence = Sequence::Create();
  slideSequence.AppendInterval(delay);
  if (RectTransform* rt = RectTransform::Of(*this)) {
    slideSequence.Append(DOAnchorPosX(*rt, initFreeCoinsBtnX, 0.35f).SetEase(Ease::kOutBack));
  }
  const Ref<FreeHintButton> self(this);
  // The light comes on only after the slide has finished; the hide animation turns it off at its
  // own end.
  slideSequence.AppendCallback([self] {
    if (FreeHintButton* b = self.get()) {
      if (Image* light = b->lightImage.get()) light->gameObject()->SetActive(true);
    }
  });
}

void FreeHintButton::HideFreeCoinsAnim(float delay, std::function<void()> done) {
  slideSequence.Kill();
  slideSequence = Sequence::Create();
  slideSequence.AppendInterval(delay);
  if (RectTransform* rt = RectTransform::Of(*this)) {
    slideSequence.Append(DOAnchorPosX(*rt, OffScreenX(), 0.35f).SetEase(Ease::kInBack));
  }
  const Ref<FreeHintButton> self(this);
  slideSequence.AppendCallback([self, done] {
    if (FreeHintButton* b = self.get()) {
      if (Image* light = b->lightImage.get()) light->gameObject()->SetActive(false);
    }
    // Runs even if the button is gone by then, so the caller's follow-up does not depend on it.
    if (done) done();
  });
  // Uses unscaled time, so the button still leaves while the game's time scale is zero.
  slideSequence.SetUpdate(UpdateType::kUnscaled);
}

// Without a spinner isLoading stays false; otherwise nothing could clear it, as HideLoading
// returns early when the spinner is missing.
void FreeHintButton::ShowLoading() {
  if (!loadingBg.get()) return;
  SetActive(loadingBg, true);
  isLoading = true;
}

void FreeHintButton::HideLoading() {
  SceneObject* bg = loadingBg.get();
  if (!bg || !bg->activeSelf()) return;
  bg->SetActive(false);
  isLoading = false;
}

// Shows the spinner for two seconds. Repeated no-fill events during that time are ignored and do
// not extend it.
void FreeHintButton::OnHintAdNoFill() {
  if (isLoading) return;
  ShowLoading();
  loadingDelay_.Kill();
  loadingDelay_ = Sequence::Create();
  const Ref<FreeHintButton> self(this);
  loadingDelay_.AppendInterval(2.f).AppendCallback([self] {
    if (FreeHintButton* b = self.get()) b->HideLoading();
  });
}

void FreeHintButton::OnHintAdCountdownRemind() {
  ShakeCoin();
  if (TipController* tips = TipController::Instance()) tips->ShowTip(kComeBackText);
}

Sequence FreeHintButton::ShakeCoin() {
  Sequence s = Sequence::Create();
  Image* coin = coinImage.get();
  if (!coin) return s;
  // A swing that dies out: five turns of 0.1 s each, half a second in total. The last angle must
  // be 0, or the coin would stay tilted.
  for (const float z : {36.f, -27.f, 18.f, -9.f, 0.f}) {
    s.Append(DOLocalRotate(coin->transform(), {0, 0, z}, 0.1f));
  }
  return s;
}

// Plays the reward animation: coins fly to the icon, then the number counts up. It changes only
// what is displayed, not the stored ad count.
void FreeHintButton::AddFreeHint(int coins, float delay, std::function<void()> done) {
  videoSequence.Kill();
  videoSequence = Sequence::Create();
  Image* coin = coinImage.get();
  if (coin) {
    const Vector3 target = coin->transform().position();
    for (int i = 0; i < kCoinsInFlight; ++i) {
      SceneObject* flyer = Icon(gameObject(), "FlyCoin", "Sprites/coin", {60, 60});
      flyer->SetActive(false);
      // Coins start 0.13 s apart, fly for 1 s and become visible 0.4 s into the flight. With a
      // delay of 0.5, the third coin (i = 2) starts at 0.76, appears at 1.16 and is destroyed on
      // landing at 1.76.
      const float at = delay + 0.13f * i;
      videoSequence.Insert(at, DOMove(flyer->transform(), target, 1.f).SetEase(Ease::kInOutQuad));
      const Ref<SceneObject> f(flyer);
      videoSequence.InsertCallback(at + 0.4f, [f] {
        if (SceneObject* o = f.get()) o->SetActive(true);
      });
      const Ref<Image> c(coin);
      videoSequence.InsertCallback(delay + 1.f + 0.13f * i, [f, c] {
        if (SceneObject* o = f.get()) SceneObject::Destroy(o);
        if (Image* img = c.get()) {
          // Two yoyo loops scale the icon up to 1.2 and back, 0.2 s each way, as a small bump for
          // each landing.
          DOScale(img->transform(), 1.2f, 0.2f).SetLoops(2, LoopType::kYoyo);
        }
      });
    }
  }
  if (originAdCount < HintAdCounter::MaxAdCount) {
    const int from = originAdCount;
    // Capped, so the display never counts past the maximum however many coins are passed.
    const int to = std::min(originAdCount + coins, HintAdCounter::MaxAdCount);
    const Ref<Text> text = adCountText;
    // The count ticks up over 0.8 s once the coins have landed.
    const int steps = std::max(1, to - from);
    for (int k = 1; k <= steps; ++k) {
      const int shown = from + (to - from) * k / steps;
      videoSequence.InsertCallback(delay + 1.f + 0.8f * k / steps, [text, shown] {
        if (Text* t = text.get()) t->SetText(std::to_string(shown));
      });
    }
  } else {
    // Already at the maximum there is nothing to count up, so the coin shakes at the moment the
    // number would have started.
    videoSequence.Insert(delay + 1.f, ShakeCoin());
  }
  if (done) videoSequence.AppendCallback(std::move(done));
}

// Tries the cases in order: the dialog if it is still switched on, then the countdown reminder,
// then a ready video, and last a load request. A missing preference counts as switched on.
void FreeHintButton::OnClicked() {
  if (PrefsStore::GetBool(FreeCoinsKeys::kDialogOn, true)) {
    DialogManager::ShowDialog(DialogNames::FreeCoinsDialog, nullptr, DialogShowMode::kStack);
  } else if (isAdLimit && HintAdCounter::Instance().AdCount() < 1) {
    Post(HintAdCounter::kCountDownReminderEvent);
    // Returns before the hide event, as the reminder shakes this button's own coin.
    return;
  } else if (VideoReady()) {
    PlayFreeCoinsVideo();
    if (FeatureConfig::IsAdLimitMode()) Post(FreeCoinsKeys::kHideButton);
  } else {
    if (isAdLimit) Post(HintAdCounter::kNoFillEvent);
    // When the load completes, OnVideoLoaded brings the button back; the video itself waits for
    // another tap.
    if (AdBridge* ads = AdBridge::Instance()) ads->LoadAd(AdPosition::FreeCoins);
  }
  Post(FreeCoinsKeys::kHideButton);
}

// Refreshes about once a second, which is enough for a countdown in seconds. Dropping the
// remainder does no harm: at 0.4 s per frame it fires at 1.2 s, but the time shown is read from
// HintAdCounter and so does not drift.
void FreeHintButton::Update() {
  if (!isAdLimit || scenes == PageScene::LevelFinish) return;
  timeCount += Time::deltaTime();
  if (timeCount < 1.f) return;
  timeCount = 0;
  RefreshCounter();
}

void FreeHintButton::OnCountChange(AppEvent<int>&) { RefreshCounter(); }
void FreeHintButton::OnShowEvent(AppEventBase&) { ShowFreeCoinsBtn(); }
void FreeHintButton::OnHideEvent(AppEventBase&) { HideFreeCoinsBtn(); }
void FreeHintButton::OnNoFillEvent(AppEventBase&) { OnHintAdNoFill(); }
void FreeHintButton::OnReminderEvent(AppEventBase&) { OnHintAdCountdownRemind(); }

void FreeHintButton::OnVideoLoaded(VideoEvent&) {
  if (!FreeHintRules::ShouldShowFreeHint(economy::ports().maxAvailableLevel())) return;
  gameObject()->SetActive(true);
  if (IsFreeCoinButtonInScreen()) return;
  if (isAdLimit) HideLoading();
  // Goes through the event rather than a direct call; this object's own OnShowEvent then does the
  // showing.
  Post(FreeCoinsKeys::kShowButton);
}

void FreeHintButton::OnVideoRewarded(VideoEvent& event) {
  // Only notes the reward. The dialog waits for the closed event, so it does not open while the
  // video is still up.
  if (event.data() == VideoPosition::FreeCoins) rewarded_ = true;
}

void FreeHintButton::OnVideoClosed(VideoEvent& event) {
  if (event.data() != VideoPosition::FreeCoins) return;
  // Copied and cleared before anything else, so a reward from this video cannot count for the next
  // one.
  const bool rewarded = rewarded_;
  rewarded_ = false;
  if (!rewarded) {
    if (!DialogManager::IsDialogShowing(DialogNames::FreeCoinsFailedDialog)) {
      DialogManager::ShowDialog(DialogNames::FreeCoinsFailedDialog, nullptr,
                                DialogShowMode::kStack);
    }
    return;
  }
  // Avoids stacking a second success dialog, which would pay again. The dialog grants the coins;
  // this handler only records the view and, in limit mode, uses up one ad.
  if (!DialogManager::IsDialogShowing(DialogNames::FreeCoinsSuccessDialog)) {
    DialogManager::ShowDialog(DialogNames::FreeCoinsSuccessDialog, nullptr, DialogShowMode::kStack);
  }
  VideoRewardPolicy::RecordFreeHintVideoCnt();
  if (isAdLimit) HintAdCounter::Instance().ConsumeAdCount();
}

}  // namespace qv
