/*
 * Shows the result of a cleared level and leads the player on to the next level or home.
 * SetContext fills the dialog and settles whether the video offer and the bank appear;
 * GetShowAnimation depends on both choices and starts the side sequences for strip, bank, chest
 * and buttons. Next, claim, home and a rewarded video all lead through BeforeClose to Finish,
 * which runs the chosen action once. Rewards paid during an animation carry flags, so Dispose can
 * settle the bank's coins if the dialog goes first.
 */
#include "levels/level_clear_dialog.h"

#include <algorithm>
#include <string>

#include "core/events/event_names.h"
#include "core/player/user_behavior_stats.h"
#include "core/player/user_items.h"
#include "core/scenes/scenes_controller.h"
#include "core/storage/prefs_store.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "economy/add_credits_action.h"
#include "economy/bank_config.h"
#include "economy/iap_discount_manager.h"
#include "economy/iap_offer_dialogs.h"
#include "economy/pig_bank.h"
#include "economy/purchase_data.h"
#include "economy/wallpaper_manager.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "levels/game_controller.h"
#include "levels/level_clear_box.h"
#include "levels/level_controller.h"
#include "levels/play_stats_recorder.h"
#include "levels/ports.h"
#include "services/account/feature_config.h"
#include "services/account/user_session.h"
#include "services/ads/ad_bridge.h"
#include "services/ads/ad_service.h"
#include "services/ads/video_reward_policy.h"
#include "services/analytics/behavior_log.h"
#include "services/server/level_api.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"

namespace qv {
namespace {

using VideoEvent = AppEvent<VideoPosition>;

// Places and sizes of the strip's circles from left to right: the previous level, the cleared one,
// the next, and one waiting unseen at the right. ShowCircleAnim moves each circle one place left,
// so a scale here is also the size at which its right neighbour arrives.
constexpr Vector2 kCircleSpots[4] = {{-260, 0}, {0, 0}, {240, 0}, {420, 0}};
constexpr float kCircleScales[4] = {0.8088f, 1.236f, 1.f, 1.f};
constexpr float kCircleSize = 150;

// Counts as not ready when there is no ad bridge, so the offer stays away instead of failing.
bool LevelFinishVideoReady() {
  AdBridge* ads = AdBridge::Instance();
  return ads && ads->IsAdLoadedWhenShow(AdPosition::LevelFinish);
}

void LoadLevelFinishVideo() {
  if (AdBridge* ads = AdBridge::Instance()) ads->LoadAd(AdPosition::LevelFinish);
}

void SetActive(const Ref<SceneObject>& o, bool on) {
  if (SceneObject* s = o.get()) s->SetActive(on);
}

// Switches the whole object the component sits on, not the component alone. A missing reference is
// ignored.
template <class C>
void SetActive(const Ref<C>& c, bool on) {
  if (C* x = c.get()) x->gameObject()->SetActive(on);
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->SetText(value);
}

Tween FadeGroup(CanvasGroup& g, float to, float seconds) { return DOFade(g, to, seconds); }

constexpr int kLoadingPanelOrder = 10;

std::string NextLabel(int level) { return "Level " + std::to_string(level); }

}  // namespace

// Shows the loading panel at once, runs open after `before` seconds and keeps the panel for
// `after` seconds more. The caller gets the sequence and can cut it short; the panel still goes
// away, because hiding it belongs to the kill handler.
Sequence LoadingBeforeDialog(Component& host, std::function<void()> open, float before,
                             float after) {
  ScenesController* scenes = ScenesController::Instance();
  if (scenes) scenes->ShowLoadingPanel(false);
  // Records whether this run really showed the panel. It is shared with the kill handler and
  // cleared on the first hide, so a second kill cannot hide a panel that someone else has shown
  // since.
  auto shown = std::make_shared<bool>(scenes != nullptr);
  Sequence s = Sequence::Create();
  s.AppendInterval(before);
  s.AppendCallback([open = std::move(open)] {
    if (open) open();
    // Set after open has run, since the panel is to keep its place relative to the dialog that has
    // just appeared.
    if (ScenesController* c = ScenesController::Instance())
      c->SetLoadingPanelOrder(kLoadingPanelOrder);
  });
  s.AppendInterval(after);
  s.OnKill([shown] {
    if (!*shown) return;
    *shown = false;
    if (ScenesController* c = ScenesController::Instance()) c->HideLoadingPanel();
  });
  LinkTo(s, host);
  return s;
}

// ---------------------------------------------------------------- LevelProgressUpdate

LevelProgressUpdate* LevelProgressUpdate::Build(SceneObject* parent) {
  // Builds the strip as it looks before it moves on, with the cleared level large in the middle.
  // The colours kept in circleBgs and circleSprite are used again by ShowCircleAnim when the
  // circles change roles.
  SceneObject* root = UiKit::Node("LevelStrip", parent, {900, 220});
  auto* strip = root->AddComponent<LevelProgressUpdate>();
  strip->circleBgs[0] = Style::kPrimary;
  strip->circleBgs[1] = Style::kCoinGold;
  strip->circleSprite = Style::kPrimaryLight;
  const Vector2 points[3] = {{-130, 0}, {120, 0}, {330, 0}};
  Ref<Image>* pointRefs[3] = {&strip->Point1, &strip->Point2, &strip->Point3};
  for (int i = 0; i < 3; ++i) {
    SceneObject* p = UiKit::Node("Point" + std::to_string(i + 1), root, {36, 36});
    RectTransform::Of(*p)->SetAnchoredPosition(points[i]);
    Image* dot = p->AddComponent<Image>();
    dot->SetSpritePath("Sprites/circle");
    dot->SetColor(i == 0 ? strip->circleSprite : Style::kOutline);
    dot->SetRaycastTarget(false);
    *pointRefs[i] = Ref<Image>(dot);
  }
  // The third dot and the fourth circle are the pieces that come in during the move, so they start
  // invisible.
  strip->Point3->SetAlpha(0);
  Ref<CanvasGroup>* circles[4] = {&strip->circle1, &strip->circle2, &strip->circle3,
                                  &strip->circle4};
  const Color faces[4] = {strip->circleBgs[0], strip->circleBgs[1], Style::kSurfaceAlt,
                          Style::kSurfaceAlt};
  const Color texts[4] = {Style::kTextLight.WithAlpha(0.4f), Style::kTextLight, Style::kTextMuted,
                          Style::kTextMuted};
  for (int i = 0; i < 4; ++i) {
    SceneObject* c =
        UiKit::Node("Circle" + std::to_string(i + 1), root, {kCircleSize, kCircleSize});
    RectTransform::Of(*c)->SetAnchoredPosition(kCircleSpots[i]);
    c->transform().SetLocalScale({kCircleScales[i], kCircleScales[i], 1});
    auto* group = c->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    Image* face = c->AddComponent<Image>();
    face->SetSpritePath("Sprites/circle");
    face->SetColor(faces[i]);
    face->SetRaycastTarget(false);
    Text* label =
        UiKit::Label(c, "Text", "", TextStyle::kButton, {kCircleSize, kCircleSize * 0.6f});
    label->SetResizeTextMaxSize(Style::kFontHeading);
    label->SetFontSize(Style::kFontHeading);
    label->SetColor(texts[i]);
    label->SetRaycastTarget(false);
    // The order of the labels must match the order of the circles: SetData counts levels along it,
    // and ShowCircleAnim picks entries 1 and 2.
    strip->levelText.push_back(Ref<Text>(label));
    *circles[i] = Ref<CanvasGroup>(group);
  }
  strip->circle4->SetAlpha(0);
  strip->circle4->transform().SetLocalScale({0, 0, 1});
  return strip;
}

// Numbers the circles from one level below the cleared one: level 12 gives 11, 12, 13 and 14.
// Level 1 has no predecessor, so the first circle, which would read 0, is switched off together
// with its dot.
void LevelProgressUpdate::SetData(int level) {
  if (level == 1) {
    if (CanvasGroup* c = circle1.get()) c->gameObject()->SetActive(false);
    if (Image* p = Point1.get()) p->gameObject()->SetActive(false);
  }
  for (size_t k = 0; k < levelText.size(); ++k) {
    if (Text* t = levelText[k].get()) t->SetText(std::to_string(level + static_cast<int>(k) - 1));
  }
}

// Moves the strip on by one level. Each circle and dot slides to where its left neighbour stood
// and takes over that neighbour's look; the first pair fades out and the last pair fades in.
void LevelProgressUpdate::ShowCircleAnim() {
  _sequence.Kill();
  SoundHelper::PlaySound(SoundNames::CLEAR_LEVEL_UPDATE, 0.5f);
  _sequence = Sequence::Create();
  constexpr float d = kDuration;
  auto place = [](const Ref<CanvasGroup>& c) {
    return c ? c->transform().localPosition() : Vector3();
  };
  auto placeOf = [](const Ref<Image>& p) { return p ? p->transform().localPosition() : Vector3(); };
  // All places are read before any tween is made, because each piece needs the starting place of
  // another one, not the place that one is moving to.
  const Vector3 c1 = place(circle1), c2 = place(circle2), c3 = place(circle3);
  const Vector3 p1 = placeOf(Point1), p2 = placeOf(Point2);
  if (CanvasGroup* c = circle1.get()) {
    // Nothing stands further left, so the first circle goes one circle width outwards: from x -260
    // to -410.
    _sequence.Insert(0, DOLocalMove(c->transform(), c1 - Vector3(kCircleSize, 0, 0), d));
    _sequence.Insert(0, DOScale(c->transform(), 0.f, d));
    _sequence.Insert(0, DOFade(*c, 0, d));
  }
  if (Image* p = Point1.get()) {
    // The first dot slides into the place of the leaving circle and vanishes there.
    _sequence.Insert(0, DOLocalMove(p->transform(), c1, d));
    _sequence.Insert(0, DOFade(*p, 0, d));
  }
  if (CanvasGroup* c = circle2.get()) {
    _sequence.Insert(0, DOLocalMove(c->transform(), c1, d));
    _sequence.Insert(0, DOScale(c->transform(), kCircleScales[0], d));
  }
  if (levelText.size() > 1 && levelText[1]) {
    // The cleared level's number fades to the pale tone that the previous level had.
    _sequence.Insert(0, DOColor(*levelText[1], Style::kTextLight.WithAlpha(0.4f), d));
  }
  if (Image* p = Point2.get()) _sequence.Insert(0, DOLocalMove(p->transform(), p1, d));
  if (CanvasGroup* c = circle3.get()) {
    _sequence.Insert(0, DOLocalMove(c->transform(), c2, d));
    _sequence.Insert(0, DOScale(c->transform(), kCircleScales[1], d));
  }
  if (levelText.size() > 2 && levelText[2]) {
    _sequence.Insert(0, DOColor(*levelText[2], Style::kTextLight, d));
  }
  if (Image* p = Point3.get()) {
    _sequence.Insert(0, DOLocalMove(p->transform(), p2, d));
    _sequence.Insert(0, DOFade(*p, 1, d));
  }
  if (CanvasGroup* c = circle4.get()) {
    _sequence.Insert(0, DOLocalMove(c->transform(), c3, d));
    _sequence.Insert(0, DOScale(c->transform(), 1.f, d));
    _sequence.Insert(0, DOFade(*c, 1, d));
  }
  const Ref<LevelProgressUpdate> self(this);
  // The fills switch in one step just after the start, while the pieces are already moving: the
  // second circle becomes a passed level, the third becomes the current one, and the dot between
  // them lights up.
  _sequence.InsertCallback(0.05f, [self] {
    if (!self) return;
    if (Image* p = self->Point2.get()) p->SetColor(self->circleSprite);
    if (CanvasGroup* c = self->circle2.get()) {
      if (Image* i = c->gameObject()->GetComponent<Image>()) i->SetColor(self->circleBgs[0]);
    }
    if (CanvasGroup* c = self->circle3.get()) {
      if (Image* i = c->gameObject()->GetComponent<Image>()) i->SetColor(self->circleBgs[1]);
    }
  });
  _sequence.SetLink([self] { return self.alive(); });
}

// ---------------------------------------------------------------- LevelClearDialog

void LevelClearDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  // Fills selfContext, on which everything below rests. With a context of another kind or none the
  // dialog stays unfilled.
  DialogBaseT<LevelClearDialogContext>::SetContext(context);
  if (!selfContext) return;
  const LevelClearDialogContext& c = *selfContext;
  levelOrder = c.LevelOrder;

  SoundHelper::BackgroundMusicFadeDown(kMusicVolume);
  if (Button* b = nextButton.get()) {
    b->transform().SetLocalScale({0, 0, 1});
    // Next stays inactive until ShowEntryAndButtons brings it in, and with a video offer it does
    // not come in at all.
    b->gameObject()->SetActive(false);
  }
  if (PigBank* p = pigBank.get()) {
    // The bank cannot be pressed while its coins are still flying; PigFlyAnim enables it again.
    if (p->btn) p->btn->SetInteractable(false);
  }
  bankCoins = BankConfig::GetBankRewardByFloor();

  SetText(titleText, "Level " + std::to_string(levelOrder) + " clear!");
  SetText(starsText, "+" + std::to_string(c.StarCount) + " stars");
  if (LevelProgressUpdate* strip = levelProgress.get()) strip->SetData(levelOrder);
  // The button names where it leads: the level after the one just cleared.
  SetText(nextButtonText, NextLabel(levelOrder + 1));
  const Ref<LevelClearDialog> self(this);
  // Old listeners are removed first, so a second context does not make one press count twice. The
  // handlers hold a weak reference and do nothing once the dialog is gone.
  auto bind = [self](const Ref<Button>& button, void (LevelClearDialog::*op)()) {
    if (Button* b = button.get()) {
      b->onClick().RemoveAllListeners();
      b->onClick().AddListener([self, op] {
        if (LevelClearDialog* d = self.get()) (d->*op)();
      });
    }
  };
  bind(nextButton, &LevelClearDialog::OnNextClicked);
  bind(homeButton, &LevelClearDialog::OnBackClicked);
  bind(claimButton, &LevelClearDialog::OnClaimClicked);
  bind(videoButton, &LevelClearDialog::OnAdClicked);
  bind(dictButton, &LevelClearDialog::OnDictClicked);
  SetActive(dictButton, levelOrder >= kDictFromLevel);

  // Settled once for the life of the dialog. The popup choice and the entrance read it later, so
  // it must stand before PopupActivityDialog is called, and a video that loads afterwards does not
  // bring the offer up.
  isShowVideoContent = c.IsShowVideoAd && LevelFinishVideoReady();
  SetActive(adContent, isShowVideoContent);
  // The bank takes part on a first pass only; replaying a level shows the strip straight away.
  showBank = BankConfig::ShouldShowBank() && c.IsFirstPassed;
  SetActive(pigBank, showBank);
  if (isShowVideoContent) SetupVideoReward();
  UploadResult();
  PopupActivityDialog();

  BehaviorLog::recordUserBehavior("Finish_show", "", "");
  BehaviorLog::recordUserBehavior(c.ShowFailure ? "Interview_fail" : "Interview_success", "", "");
  PurchaseData::AddPlayedLevelDay();
}

// The policy gives the coins first and the multiple second. A multiple above 1 selects the block
// that names it, otherwise the plain block is shown; the two blocks stand in the same place.
void LevelClearDialog::SetupVideoReward() {
  const std::array<int, 2> reward = VideoRewardPolicy::GetLevelFinishReward(levelOrder);
  rewardCoins = reward[0];
  // Whole-number division: 25 coins become 12.
  if (PurchaseData::GetHillHeight() == 1) rewardCoins /= 2;
  const bool multiple = reward[1] > 1;
  SetActive(multipleBlock, multiple);
  SetActive(normalBlock, !multiple);
  if (multiple) {
    SetText(multipleText, "Get " + std::to_string(reward[1]) + "X with video");
    SetText(multipleRewardCoinText, std::to_string(rewardCoins));
  } else {
    SetText(normalRewardCoinText, std::to_string(rewardCoins));
  }
  if (!LevelFinishVideoReady()) LoadLevelFinishVideo();
  SetText(rewardText, "");
  SetActive(rewardText, false);

  // With the chest to open, the offer and its way on wait for it (ShowVideoOffer).
  offerHeld_ = selfContext && selfContext->IsLevelUp;
  if (offerHeld_) {
    SetActive(adContent, false);
  } else {
    StartClaimButton(1.5f);
  }
  if (Button* video = videoButton.get()) {
    video->transform().SetLocalScale({0, 0, 1});
    const Ref<LevelClearDialog> self(this);
    // The button grows in first and is then refreshed again, because the pulse needs it at full
    // size. The direct call further down finds scale 0, so it sets the loading text and the touch
    // state but starts no pulse.
    DOScale(video->transform(), 1.f, 0.2f).OnComplete([self] {
      if (self) self->RefreshAdButton();
    });
  }
  RefreshAdButton();
  auto& events = AppGlobals::EventDispatcher();
  events.AddEventListener(EventNames::LEVEL_FINISH_VIDEO_LOADED, this,
                          &LevelClearDialog::OnVideoLoaded);
  events.AddEventListener(EventNames::LEVEL_FINISH_VIDEO_REWARDED, this,
                          &LevelClearDialog::OnVideoRewarded);
  events.AddEventListener(EventNames::LEVEL_FINISH_VIDEO_CLOSED, this,
                          &LevelClearDialog::OnVideoClosed);
  // Tells Dispose that there are listeners to take back; without an offer none were added.
  videoListening_ = true;
  BehaviorLog::recordUserBehavior("Level_finish_ad_show", "", "");
  VideoRewardPolicy::RecordLFVideoCntForJacpot();
}

// Brings the video button in line with the ad. The pulse starts once at most and waits until the
// button is full size, or it would fight the growing tween over the same scale. One round takes
// 0.8 + 0.2 + 0.2 + 0.1 = 1.3 s.
void LevelClearDialog::RefreshAdButton() {
  const bool ready = LevelFinishVideoReady();
  Button* video = videoButton.get();
  if (ready && !pulsing_ && video && video->transform().localScale().x >= 1.f) {
    pulsing_ = true;
    Transform& t = video->transform();
    lightSeq.Kill();
    lightSeq = Sequence::Create();
    lightSeq.AppendInterval(0.8f)
        .Append(DOScale(t, 1.1f, 0.2f))
        .Append(DOScale(t, 0.9f, 0.2f))
        .Append(DOScale(t, 1.f, 0.1f));
    lightSeq.SetLoops(-1);
    LinkTo(lightSeq, *this);
  }
  SetActive(loading, !ready);
  if (video) video->SetInteractable(ready && !isClicked);
}

void LevelClearDialog::OnAdClicked() {
  // The first press latches isClicked, so quick repeated presses do not start a second video or
  // log twice.
  if (isClicked) return;
  if (LevelFinishVideoReady()) {
    if (VideoController* v = VideoController::Instance())
      v->TryLookVideo(VideoPosition::LevelFinish);
    SetActive(videoButton, false);
    PlayStatsRecorder::Instance().RecordWacthVideoCnt(levelOrder, PlayStatsGameType::Main);
  } else {
    LoadLevelFinishVideo();
  }
  isClicked = true;
  if (Button* v = videoButton.get()) v->SetInteractable(false);
  BehaviorLog::recordUserBehavior("Level_finish_ad_click", "", "");
}

void LevelClearDialog::OnVideoLoaded(VideoEvent&) {
  if (!isClicked) RefreshAdButton();
}

void LevelClearDialog::OnVideoRewarded(VideoEvent& event) {
  // Videos from other places send the same event; the position tells them apart.
  if (event.data() != VideoPosition::LevelFinish) return;
  // Only remembered here. The coins are paid when the video closes, so they fly while the dialog
  // can be seen again. This needs the reward event to arrive before the close event.
  isVideoRewarded = true;
  PurchaseData::AddVideoAdWactchCnt();
}

void LevelClearDialog::OnVideoClosed(VideoEvent& event) {
  if (event.data() != VideoPosition::LevelFinish) return;
  // Closed without a reward, the video pays nothing and the dialog stays as it is.
  if (isVideoRewarded) {
    const Ref<LevelClearDialog> self(this);
    AddCreditsAction::AddCredits(
        rewardCoins, "level_finish_ad", nullptr,
        [self] {
          // When the credit action reports back, the dialog goes on as if Next had been pressed.
          if (self) self->OnNextClicked();
        },
        false);
    const std::string info =
        std::to_string(LevelController::Instance().CurrentLevel) + "@" +
        std::to_string(UserItems::GetCredits() + rewardCoins) + "@" +
        std::to_string(UserItems::GetStars()) + "@" + std::to_string(UserItems::GetHints()) + "@" +
        std::to_string(UserItems::GetBigHints()) + "@" + std::to_string(UserItems::GetBombs());
    BehaviorLog::SendEvent("Ad_reward", "{\"info\":\"" + info + "\"}");
    if (UserBehaviorStats* stats = PlayStatsRecorder::Instance().Stats())
      stats->RecordVidoeAdView();
    isClicked = true;
    // The way on is now the callback above, so the refusal button is taken away.
    SetActive(claimButton, false);
    // The block keeps saying what the video paid while the coins fly.
    SetActive(rewardText, true);
    SetText(rewardText, "+" + std::to_string(rewardCoins) + " coins");
  }
  // Used up here, so another close event cannot pay the same reward again.
  isVideoRewarded = false;
}

void LevelClearDialog::UploadResult() {
  std::shared_ptr<LoginUserInfo> user = UserSession::GetLoginUserInfo();
  // Without a user, or with a login of another type, nothing is uploaded.
  if (!user || (user->AuthType != LoginType::Guest && user->AuthType != LoginType::Facebook))
    return;
  // The request outlives the dialog on the kept host when there is one.
  Component* host = DelayScheduler::FallbackHost();
  LevelDataUploadApi api(host ? host->gameObject() : gameObject());
  api.OnSuccess = [](const std::string&) { Log::Info("success"); };
  api.OnError = [](const std::string& message, int) { Log::Info("upload score error:" + message); };
  const int stars = selfContext ? selfContext->StarCount : 0;
  // A first pass has credited its stars before the dialog opens: the total is the player's now.
  api.Request(stars, LevelController::Instance().MaxPassedLevel, UserItems::GetStars());
}

void LevelClearDialog::ShowLoadingBeforeDialog(std::function<void()> action) {
  // Killing the earlier run first lets its handler hide the panel before the new run shows it. The
  // other way round, the new panel would be hidden at once.
  loadingSeq.Kill();
  loadingSeq = LoadingBeforeDialog(*this, std::move(action), kLoadingBefore, kLoadingAfter);
}

// Picks at most one interruption, in a fixed order: the discount offer, then an activity dialog,
// then the full-screen ad. popupShown records the choice as 1, 2 or 3. Each is scheduled with the
// dialog as owner, so that it does not appear over whatever follows.
void LevelClearDialog::PopupActivityDialog() {
  const Ref<LevelClearDialog> self(this);
  if (IapDiscountManager::ShouldNeedDiscount(levelOrder)) {
    popupShown = 1;
    DelayScheduler::Schedule(
        kPopupDelay,
        [self] {
          // The offer's own opening also tells the discount entries to show.
          if (self) IAPDiscountDialog::PopupOffer(EntryScene::Game, kFinishPage);
        },
        Ref<Component>(this));
    return;
  }
  if (std::function<void()> open = levels::ports().clearActivityPopup(levelOrder)) {
    popupShown = 2;
    DelayScheduler::Schedule(
        kActivityDelay,
        [self, open] {
          // The activity opens behind the loading panel, which covers the change from one dialog
          // to the other.
          if (self) self->ShowLoadingBeforeDialog(open);
        },
        Ref<Component>(this));
    return;
  }
  TryShowInterstitialAd();
}

// Tries the full-screen ad as the last choice. Up to the level limit a video offer rules it out,
// so the player does not meet both; then the port decides.
void LevelClearDialog::TryShowInterstitialAd() {
  if (isShowVideoContent && levelOrder < kInterstitialWithVideoFrom) return;
  if (!levels::ports().shouldShowInterstitial(levelOrder)) return;
  if (!AdService::IsAdLoadedWhenShow(AdPosition::Interstitial)) {
    // An ad that is not ready is requested for a later time; this dialog goes on without one.
    AdService::LoadAd(AdPosition::Interstitial);
    return;
  }
  popupShown = 3;
  DelayScheduler::Schedule(
      kPopupDelay,
      [] {
        AdService::ShowAd(AdPosition::Interstitial);
        AppGlobals::IsShowInterstitialAd = true;
        levels::ports().recordInterstitialShowTime();
      },
      Ref<Component>(this));
}

// Returns the entrance alone, which lasts 0.55 s. The longer parts run in tweener and showBtnsSeq,
// so they do not hold back whoever waits for the returned sequence. It needs the choices made in
// SetContext.
Sequence LevelClearDialog::GetShowAnimation() {
  const Ref<LevelClearDialog> self(this);
  Sequence seq = Sequence::Create();
  if (SceneObject* view = viewTransform.get()) {
    if (CanvasGroup* g = view->GetComponent<CanvasGroup>()) {
      g->SetAlpha(0);
      seq.Insert(0, FadeGroup(*g, 1, 0.2f).SetEase(Ease::kOutQuad));
    }
  }
  // The bank makes the entrance when it is shown, otherwise the strip; with neither, only the view
  // fades in.
  SceneObject* focus = showBank && pigBank ? pigBank->gameObject()
                       : levelProgress     ? levelProgress->gameObject()
                                           : nullptr;
  if (focus) {
    Transform& t = focus->transform();
    t.SetLocalScale({0, 0, 1});
    CanvasGroup* g = focus->GetComponent<CanvasGroup>();
    // The built strip has no group of its own, so one is added on first use; without it the fade
    // would have nothing to act on.
    if (!g) g = focus->AddComponent<CanvasGroup>();
    g->SetAlpha(0);
    // Grows a little past full size by 0.4 s and settles at 1 by 0.55 s.
    seq.Insert(0, DOScale(t, 1.05f, 0.4f).SetEase(Ease::kOutQuad));
    seq.Insert(0, FadeGroup(*g, 1, 0.1f).SetEase(Ease::kInQuad));
    seq.Insert(0.4f, DOScale(t, 1.f, 0.15f).SetEase(Ease::kInQuad));
  }
  if (showBank) {
    // The strip waits, hidden, while the bank has the stage.
    if (LevelProgressUpdate* strip = levelProgress.get()) {
      strip->transform().SetLocalScale({0, 0, 1});
      CanvasGroup* g = strip->gameObject()->GetComponent<CanvasGroup>();
      if (!g) g = strip->gameObject()->AddComponent<CanvasGroup>();
      g->SetAlpha(0);
    }
  }
  // The star is never drawn during the entrance, but its place still serves as the point from
  // which the bank's coins fly.
  SetActive(starImg, false);
  if (playAudio) SoundHelper::PlaySoundEffect(SoundNames::GAME_CLEAR_SHOW);

  // The bank's coins, the strip and the chest run beside the entrance, which ends at 0.55 s.
  tweener.Kill();
  tweener = Sequence::Create();
  // The chest opens 1.05 s after the start, or at 0.85 s when the bank is shown.
  float chestAt = 1.05f;
  if (showBank) {
    chestAt = 0.85f;
    tweener.InsertCallback(0.4f, [self] {
      LevelClearDialog* d = self.get();
      if (!d || !d->pigBank) return;
      const Vector3 from =
          d->starImg ? d->starImg->transform().position() : d->transform().position();
      d->pigBank->TryDoAddCoins(from, d->bankCoins, [self] {
        LevelClearDialog* e = self.get();
        if (!e) return;
        e->PigFlyAnim();
        // The coins are credited when the flight reports back. The flag is shared with Dispose,
        // which pays them if the dialog closes earlier, so they are counted once either way.
        if (!e->bankPaid_) {
          e->bankPaid_ = true;
          BankConfig::AddBankCoins(e->bankCoins, false);
        }
        e->bankCoins = 0;
      });
    });
  } else {
    // Without the bank the strip moves on by itself; with it, PigFlyAnim starts the strip once the
    // bank has left the middle.
    tweener.InsertCallback(kStripAt, [self] {
      if (self && self->levelProgress) self->levelProgress->ShowCircleAnim();
    });
  }
  if (selfContext && selfContext->IsLevelUp) {
    tweener.InsertCallback(chestAt, [self] {
      if (self) self->OpenChest();
    });
  }
  // Runs on real time, so a paused or slowed game clock does not hold the rewards back.
  tweener.SetUpdate(UpdateType::kUnscaled);
  LinkTo(tweener, *this);
  ShowEntryAndButtons();

  seq.SetUpdate(UpdateType::kUnscaled);
  LinkTo(seq, *this);
  return seq;
}

// Pays the reward for a new job title. The chest needs the wallpaper feature unlocked and its
// template registered; failing either, the same coins go straight to the counter. Both ways end in
// ShowVideoOffer, since SetupVideoReward has held the offer back and nothing else releases it.
void LevelClearDialog::OpenChest() {
  const int coins = FeatureConfig::GetLevelFinishStarReward();
  if (WallpaperManager::Instance().IsFunctionUnlock()) {
    if (LevelClearBox* box = LevelClearBox::Create(gameObject())) {
      clearBox = Ref<LevelClearBox>(box);
      // Comes before OpenBox, which flies the cards to the places recorded here.
      box->Init();
      const Ref<LevelClearBox> boxRef(box);
      const Ref<LevelClearDialog> self(this);
      box->OpenBox(coins, false, [boxRef, self] {
        // Hidden, not destroyed: the box is still a child of the dialog and has already paid its
        // coins at this point.
        if (LevelClearBox* b = boxRef.get()) b->gameObject()->SetActive(false);
        if (self) self->ShowVideoOffer();
      });
      return;
    }
  }
  AddCreditsAction::AddCredits(coins, false, nullptr, nullptr, false);
  ShowVideoOffer();
}

void LevelClearDialog::ShowVideoOffer() {
  // The chest's cards land where the offer stands: the offer waits for the chest to close.
  if (!isShowVideoContent || !offerHeld_) return;
  // Cleared on the first call, so a second one cannot replay the entrance of the offer.
  offerHeld_ = false;
  SceneObject* block = adContent.get();
  if (!block) return;
  offerSeq.Kill();
  offerSeq = Sequence::Create();
  // The chest's coins fly to the counter first.
  offerSeq.AppendInterval(kOfferAfterChest);
  offerSeq.AppendCallback([b = Ref<SceneObject>(block)] {
    if (!b) return;
    // Scale zero is set before the block becomes active, so it does not flash at full size for a
    // moment before it grows.
    b->transform().SetLocalScale({0, 0, 1});
    b->SetActive(true);
  });
  offerSeq.Append(DOScale(block->transform(), 1.f, 0.3f).SetEase(Ease::kOutBack));
  offerSeq.SetUpdate(UpdateType::kUnscaled);
  LinkTo(offerSeq, *this);
  // The block is full size 0.3 s after the wait, so the way past the offer follows half a second
  // later.
  StartClaimButton(kOfferAfterChest + 0.8f);
}

// Brings the claim button in after a delay. It is used by the plain offer at once and by the held
// offer after the chest, so it resets size and opacity itself and replaces a run still in
// progress.
void LevelClearDialog::StartClaimButton(float delay) {
  Button* claim = claimButton.get();
  if (!claim) return;
  Transform& t = claim->transform();
  t.SetLocalScale({0, 0, 1});
  CanvasGroup* g = claim->gameObject()->GetComponent<CanvasGroup>();
  if (g) g->SetAlpha(0);
  watchSeq.Kill();
  watchSeq = Sequence::Create();
  watchSeq.Insert(delay, DOScale(t, 1.f, 0.5f).SetEase(Ease::kOutBack));
  if (g) watchSeq.Insert(delay, DOFade(*g, 1, 0.5f).SetEase(Ease::kInQuad));
  LinkTo(watchSeq, *this);
}

// Moves the bank out of the way once its coins are in. It waits 0.3 s, shrinks, rests and flies to
// pigEndPos, arriving after 1.3 s; then the strip grows in its place and moves on at 1.9 s.
void LevelClearDialog::PigFlyAnim() {
  PigBank* pig = pigBank.get();
  if (!pig) return;
  if (pig->btn) pig->btn->SetInteractable(true);
  Transform& t = pig->transform();
  const Ref<LevelClearDialog> self(this);
  // The sequence is replaced as a whole, so two flights cannot pull at the same bank.
  pigSeq.Kill();
  pigSeq = Sequence::Create();
  pigSeq.AppendInterval(0.3f);
  pigSeq.Append(DOScale(t, 0.5f, 0.4f));
  pigSeq.AppendInterval(0.2f);
  pigSeq.Append(DOLocalMove(t, pigEndPos, 0.4f));
  pigSeq.AppendCallback([self] {
    LevelClearDialog* d = self.get();
    if (!d) return;
    if (d->pigBank) d->pigBank->UpgradePig(nullptr);
    if (LevelProgressUpdate* strip = d->levelProgress.get()) {
      Transform& st = strip->transform();
      // The second part takes over the same handle, so Dispose reaches whichever part is running.
      d->pigSeq = Sequence::Create();
      d->pigSeq.Append(DOScale(st, 1.f, 0.4f).SetEase(Ease::kOutBack));
      if (CanvasGroup* g = strip->gameObject()->GetComponent<CanvasGroup>()) {
        d->pigSeq.Join(DOFade(*g, 1, 0.1f));
      }
      d->pigSeq.AppendInterval(0.2f);
      d->pigSeq.AppendCallback([self] {
        if (self && self->levelProgress) self->levelProgress->ShowCircleAnim();
      });
      LinkTo(d->pigSeq, *d);
    }
  });
  LinkTo(pigSeq, *this);
}

// Brings in the side entries and, when there is no video offer, the Next button. With the bank on
// stage everything starts later.
void LevelClearDialog::ShowEntryAndButtons() {
  const float t = showBank ? kButtonsAfterBank : kButtonsAfter;
  const Ref<LevelClearDialog> self(this);
  showBtnsSeq.Kill();
  showBtnsSeq = Sequence::Create();
  if (SceneObject* left = leftEventRect.get()) {
    RectTransform* rt = RectTransform::Of(*left);
    // The column is built off the left edge at x -120, so the negated value, 120, is its place
    // inside the screen. The value is read now, before the tween moves anything.
    showBtnsSeq.Insert(t,
                       DOAnchorPosX(*rt, -rt->anchoredPosition().x, 0.4f).SetEase(Ease::kOutBack));
  }
  showBtnsSeq.InsertCallback(t, [self] {
    if (self && self->leftEventRect) {
      levels::ports().setupClearEntries(self->leftEventRect.get(), self->levelOrder);
    }
  });
  // With a video offer Next stays away, and the claim button standing in the same place leads on.
  if (!isShowVideoContent) {
    if (Button* next = nextButton.get()) {
      Transform& nt = next->transform();
      // Next grows in while the strip moves on; it works from the moment it shows.
      const float in = t + kNextIn;
      showBtnsSeq.InsertCallback(in, [self] {
        if (self && self->nextButton) self->nextButton->gameObject()->SetActive(true);
      });
      showBtnsSeq.Insert(in, DOScale(nt, 1.f, 0.3f).SetEase(Ease::kOutBack));
      // A short dip to 0.85 and back, after the button has stood for half a second. It ends at in
      // + 1.07, where sound, sparks and light join in.
      showBtnsSeq.Insert(in + 0.8f, DOScale(nt, 0.85f, 0.12f).SetEase(Ease::kOutSine));
      showBtnsSeq.Insert(in + 0.92f, DOScale(nt, 1.f, 0.15f).SetEase(Ease::kInSine));
      showBtnsSeq.InsertCallback(in + 1.07f, [self] {
        LevelClearDialog* d = self.get();
        if (!d) return;
        SoundHelper::Button();
        if (ParticleSystem* p = d->nextParticles.get()) p->Play();
        if (Image* light = d->breathingLight.get()) {
          light->gameObject()->SetActive(true);
          light->SetAlpha(0.2f);
          d->nextSeq.Kill();
          d->nextSeq = Sequence::Create();
          // The light swings between 0.2 and 0.8, one round in 1.6 s, until the dialog goes.
          d->nextSeq.Append(DOFade(*light, 0.8f, 0.8f).SetEase(Ease::kInOutSine));
          d->nextSeq.Append(DOFade(*light, 0.2f, 0.8f).SetEase(Ease::kInOutSine));
          d->nextSeq.SetLoops(-1);
          LinkTo(d->nextSeq, *d);
        }
      });
    }
  }
  showBtnsSeq.SetUpdate(UpdateType::kUnscaled);
  LinkTo(showBtnsSeq, *this);
}

void LevelClearDialog::OnNextClicked() {
  if (leaving_ || !selfContext) return;
  // Set at once and never taken back, so neither a second press nor the home button can start
  // another way out during the short delay.
  leaving_ = true;
  playAudio = false;
  const Ref<LevelClearDialog> self(this);
  DelayScheduler::Schedule(
      0.2f,
      [self] {
        LevelClearDialog* d = self.get();
        if (!d) return;
        auto next = [self] {
          if (self) self->GoOn();
        };
        // When the port returns true a guide is showing and it holds the callback that leads on;
        // when it returns false, the dialog goes on directly.
        if (!levels::ports().showModeGameGuide(next)) d->GoOn();
      },
      Ref<Component>(this));
}

void LevelClearDialog::OnClaimClicked() {
  // Checked here as well, so a repeated press is not logged a second time.
  if (leaving_) return;
  BehaviorLog::recordUserBehavior("Level_finish_ad_continue", "", "");
  OnNextClicked();
}

void LevelClearDialog::GoOn() {
  // The guide's callback may arrive late or twice; once a close is under way or done it changes
  // nothing.
  if (finished_ || closeSeq.IsActive()) return;
  isGoHome = false;
  BeforeClose();
}

void LevelClearDialog::OnBackClicked() {
  // One way out per dialog: a back press after Next (or the reverse) changes nothing.
  if (finished_ || leaving_ || !selfContext) return;
  leaving_ = true;
  isGoHome = true;
  BeforeClose();
}

bool LevelClearDialog::IgnoreEscape() const {
  // The escape key acts as a press of the home button, with the same guard against leaving twice.
  // The cast is needed because this query is const while leaving changes the dialog.
  const_cast<LevelClearDialog*>(this)->OnBackClicked();
  return true;
}

void LevelClearDialog::OnDictClicked() {
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::CLICK_DICT);
}

// Leads to Finish by one of two routes: after the story prelude, when one is due and opens, or
// after the view has faded out.
void LevelClearDialog::BeforeClose() {
  if (finished_ || closeSeq.IsActive()) return;
  const Ref<LevelClearDialog> self(this);
  // A missing setting counts as true, so the prelude is due until it has been shown once.
  const bool prelude =
      levelOrder == kBackStoryLevel && PrefsStore::GetBool(kShowBackStoryKey, true);
  // Only a prelude that opened leads on; otherwise level 2 leaves as any other would.
  if (prelude && DialogManager::ShowDialog(DialogNames::BackStoryPrelude,
                                           std::make_shared<BackStoryPreludeContext>([self] {
                                             if (self) self->Finish();
                                           }),
                                           DialogShowMode::kToast)) {
    // Written only after the dialog did open, so a failed attempt leaves the prelude due for the
    // next time.
    PrefsStore::SetBool(kShowBackStoryKey, false);
    PrefsStore::Save();
    return;
  }
  if (prelude) {
    Log::Once("level-clear:no-prelude",
              "level clear: \"BackStoryPrelude\" did not open; level 2 goes on without it");
  }
  closeSeq = Sequence::Create();
  if (SceneObject* view = viewTransform.get()) {
    if (CanvasGroup* g = view->GetComponent<CanvasGroup>()) closeSeq.Append(FadeGroup(*g, 0, 0.5f));
  }
  closeSeq.AppendInterval(0);
  closeSeq.AppendCallback([self] {
    // Finish is a step of the sequence, so it also runs when there is no view or group to fade; it
    // then simply comes at once.
    if (self) self->Finish();
  });
  closeSeq.SetUpdate(UpdateType::kUnscaled);
  LinkTo(closeSeq, *this);
}

void LevelClearDialog::Finish() {
  if (finished_ || !selfContext) return;
  // Set before the action runs, so an action that leads back here does not start a second round.
  finished_ = true;
  DialogAction action = isGoHome ? selfContext->GoHomeAction : selfContext->NextAction;
  // The action runs while the dialog still exists, and the dialog closes after it. An empty action
  // just closes.
  if (action) action();
  Close(false, true);
}

void LevelClearDialog::Dispose() {
  // Every sequence stops before anything is taken apart, so no callback works on a half-released
  // dialog. Killing loadingSeq also hides its loading panel.
  for (Sequence* s : {&watchSeq, &showBtnsSeq, &tweener, &pigSeq, &nextSeq, &lightSeq, &closeSeq,
                      &loadingSeq, &offerSeq})
    s->Kill();
  StopAllTasks();
  // Covers a dialog left before the coin flight reported back: with 20 coins still pending, the 20
  // are credited here. After a finished flight bankCoins is 0 and the flag is set, so nothing is
  // added.
  if (showBank && bankCoins > 0 && !bankPaid_) {
    bankPaid_ = true;
    BankConfig::AddBankCoins(bankCoins, true);
    bankCoins = 0;
  }
  for (Button* b : {nextButton.get(), homeButton.get(), claimButton.get(), videoButton.get(),
                    dictButton.get()}) {
    if (b) b->onClick().RemoveAllListeners();
  }
  if (videoListening_) {
    videoListening_ = false;
    auto& events = AppGlobals::EventDispatcher();
    // Each removal names the same event, object and method as its registration in
    // SetupVideoReward; a listener added there needs its counterpart here.
    events.RemoveEventListener(EventNames::LEVEL_FINISH_VIDEO_LOADED, this,
                               &LevelClearDialog::OnVideoLoaded);
    events.RemoveEventListener(EventNames::LEVEL_FINISH_VIDEO_REWARDED, this,
                               &LevelClearDialog::OnVideoRewarded);
    events.RemoveEventListener(EventNames::LEVEL_FINISH_VIDEO_CLOSED, this,
                               &LevelClearDialog::OnVideoClosed);
  }
  // Last, because the steps above still use the dialog's own state.
  DialogBaseT<LevelClearDialogContext>::Dispose();
}

}  // namespace qv

namespace qv {
namespace {

// Returns the object it was given, so a node can be made and placed in one expression.
SceneObject* At(SceneObject* o, Vector2 at) {
  RectTransform::Of(*o)->SetAnchoredPosition(at);
  return o;
}

// A text drawn at `size` (best fit would hold it at its style's size).
void Big(Text* t, int size) {
  t->SetResizeTextMaxSize(size);
  t->SetFontSize(size);
}

// Makes a coin icon with a number and returns the number alone, the part SetupVideoReward fills in
// later.
Text* CoinLine(SceneObject* parent, const char* name, Vector2 at) {
  IconCount coins = UiKit::MakeIconCount(parent, name, "Sprites/coin", 0, 88);
  At(coins.root, at);
  return coins.count;
}

// Builds the offer under one block, so that hiding adContent takes the video button, the texts and
// the claim button away together.
void BuildVideoBlock(SceneObject* view, LevelClearDialog& d) {
  Image* panel = UiKit::Panel(view, "VideoBlock", {780, 500});
  SceneObject* block = At(panel->gameObject(), {0, -260});
  d.adContent = Ref<SceneObject>(block);

  SceneObject* multiple = UiKit::Node("Multiple", block, {740, 220});
  At(multiple, {0, 110});
  Text* offer = UiKit::Label(multiple, "Text", "", TextStyle::kHeading, {720, 80});
  At(offer->gameObject(), {0, 50});
  offer->SetColor(Style::kAccent);
  d.multipleText = Ref<Text>(offer);
  d.multipleRewardCoinText = Ref<Text>(CoinLine(multiple, "Coins", {0, -50}));
  d.multipleBlock = Ref<SceneObject>(multiple);

  // Same place as the block above. SetupVideoReward switches one on and the other off, so they do
  // not overlap on screen.
  SceneObject* normal = UiKit::Node("Normal", block, {740, 220});
  At(normal, {0, 110});
  Text* caption = UiKit::Label(normal, "Text", "Watch a video for", TextStyle::kBody, {720, 64});
  At(caption->gameObject(), {0, 50});
  d.normalRewardCoinText = Ref<Text>(CoinLine(normal, "Coins", {0, -40}));
  d.normalBlock = Ref<SceneObject>(normal);

  Button* video = UiKit::MakeButton(block, "VideoButton", "Watch", ButtonKind::kAccent,
                                    {Style::kButtonWidthLarge, Style::kButtonHeightLarge});
  At(video->gameObject(), {0, -100});
  Image* icon = UiKit::Node("Icon", video->gameObject(), {84, 84})->AddComponent<Image>();
  At(icon->gameObject(), {-190, 4});
  icon->SetSpritePath("Sprites/icon_video");
  icon->SetRaycastTarget(false);
  Text* wait =
      UiKit::Label(video->gameObject(), "Loading", "Loading...", TextStyle::kCaption, {300, 40});
  At(wait->gameObject(), {0, -100});
  wait->SetColor(Style::kTextMuted);
  // A child of the video button, so it vanishes with it; RefreshAdButton shows it while no ad is
  // ready.
  d.loading = Ref<SceneObject>(wait->gameObject());
  d.videoButton = Ref<Button>(video);

  Text* reward = UiKit::Label(block, "RewardText", "", TextStyle::kCount, {600, 60});
  At(reward->gameObject(), {0, -210});
  d.rewardText = Ref<Text>(reward);

  // Where the next button stands without the video: the claim leads on in its place.
  Button* claim = UiKit::MakeButton(block, "ClaimButton", "No, thanks", ButtonKind::kSecondary,
                                    {Style::kButtonWidthLarge, Style::kButtonHeightLarge});
  // Relative to the block at (0, -260) this gives (140, -700) in the view, exactly where Next
  // stands. Moving the block or the button row means adjusting this one too.
  At(claim->gameObject(), {140, -440});
  // StartClaimButton fades this group in and skips the fade if it is missing.
  claim->gameObject()->AddComponent<CanvasGroup>();
  d.claimButton = Ref<Button>(claim);
}

// One burst of 20 stars with no steady flow. It does not play by itself; ShowEntryAndButtons
// starts it when Next has settled.
ParticleSystem* ButtonSparks(SceneObject* parent) {
  SceneObject* o = UiKit::Node("Sparks", parent, {0, 0});
  ParticleSystem* p = o->AddComponent<ParticleSystem>();
  p->SetPlayOnAwake(false);
  p->SetLoop(false);
  p->SetDuration(0.3f);
  p->SetStartLifetime({0.4f, 0.8f});
  p->SetStartSpeed({2.f, 5.f});
  p->SetStartSize({0.1f, 0.25f});
  p->SetStartColor(Style::kCoinGold, Style::kSurface);
  p->SetColorOverLifetime(Style::kCoinGold, Style::kSurface.WithAlpha(0));
  p->SetRateOverTime(0);
  p->AddBurst(0, 20);
  p->SetShape(ParticleShape::kCircle);
  p->SetShapeRadius(1.5f);
  p->SetSpritePath("Sprites/star");
  p->SetSortingOrder(25);
  return p;
}

}  // namespace

// Registers how the dialog is built. The builder creates the objects and hands their references to
// the dialog, while texts left empty here are filled by SetContext for the level at hand.
void LevelClearDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Bare();
  options.dim = true;
  RegisterDialog<LevelClearDialog>(
      DialogNames::LevelClear, options, [](DialogFrame& frame, LevelClearDialog& d) {
        SceneObject* view = frame.body();
        Text* title = UiKit::Label(view, "Title", "", TextStyle::kOnDark, {1000, 150});
        At(title->gameObject(), {0, 640});
        Big(title, Style::kFontDisplay * 3 / 4);
        title->SetFontStyle(FontStyle::kBold);
        d.titleText = Ref<Text>(title);
        Text* stars = UiKit::Label(view, "Stars", "", TextStyle::kOnDark, {600, 80});
        At(stars->gameObject(), {0, 530});
        Big(stars, Style::kFontHeading);
        stars->SetFontStyle(FontStyle::kBold);
        stars->SetColor(Style::kCoinGold);
        d.starsText = Ref<Text>(stars);

        LevelProgressUpdate* strip = LevelProgressUpdate::Build(view);
        At(strip->gameObject(), {0, 160});
        d.levelProgress = Ref<LevelProgressUpdate>(strip);

        PigBank* pig = PigBank::Build(view, PigBankScene::LevelFinish, true);
        // Same place as the strip. They take turns there: the strip waits hidden until the bank
        // has flown to pigEndPos.
        At(pig->gameObject(), {0, 160});
        d.pigBank = Ref<PigBank>(pig);
        d.pigEndPos = Vector3(-380, 760, 0);
        SceneObject* star = UiKit::Node("StarImg", view, {120, 120});
        At(star, {0, 470});
        Image* starImage = star->AddComponent<Image>();
        starImage->SetSpritePath("Sprites/star");
        starImage->SetColor(Style::kCoinGold);
        starImage->SetRaycastTarget(false);
        d.starImg = Ref<SceneObject>(star);

        BuildVideoBlock(view, d);

        Button* dict = UiKit::MakeButton(view, "DictButton", "Dictionary", ButtonKind::kSecondary,
                                         {320, Style::kButtonHeightSmall});
        At(dict->gameObject(), {340, 800});
        d.dictButton = Ref<Button>(dict);

        SceneObject* left = UiKit::Node("LeftEvents", view, {200, 420});
        RectTransform* leftRect = RectTransform::Of(*left);
        leftRect->SetAnchors({0, 0.5f}, {0, 0.5f});
        // Anchored to the left edge and placed beyond it. ShowEntryAndButtons slides it in to the
        // mirrored position, so this number also sets where it ends up.
        leftRect->SetAnchoredPosition({-120, 0});
        d.leftEventRect = Ref<SceneObject>(left);

        SceneObject* row = UiKit::Node("Buttons", view, {900, Style::kButtonHeightLarge});
        At(row, {0, -700});
        // 48 units larger than Next in both directions and centred on it, which leaves a rim of 24
        // on each side.
        Image* light = UiKit::Node("Light", row,
                                   {Style::kButtonWidthLarge + 48, Style::kButtonHeightLarge + 48})
                           ->AddComponent<Image>();
        At(light->gameObject(), {140, 0});
        light->SetSpritePath("Sprites/rounded");
        light->SetType(Image::Type::kSliced);
        light->SetColor(Style::kCoinGoldLight);
        light->SetRaycastTarget(false);
        // Stays off until Next has finished its entrance, and so does not appear at all when the
        // video offer takes that place.
        light->gameObject()->SetActive(false);
        d.breathingLight = Ref<Image>(light);
        Button* home = UiKit::MakeButton(row, "Home", "Home", ButtonKind::kSecondary,
                                         {280, Style::kButtonHeightLarge});
        At(home->gameObject(), {-320, 0});
        d.homeButton = Ref<Button>(home);
        Button* next = UiKit::MakeButton(row, "Next", "Next", ButtonKind::kPrimary,
                                         {Style::kButtonWidthLarge, Style::kButtonHeightLarge});
        At(next->gameObject(), {140, 0});
        d.nextButton = Ref<Button>(next);
        d.nextButtonText = Ref<Text>(UiKit::ButtonLabel(*next));
        d.nextParticles = Ref<ParticleSystem>(ButtonSparks(next->gameObject()));
      });
}

}  // namespace qv
