/*
 * Runs one timed level of the event on top of the shared crossword game. WillLoadLevel prepares
 * the board and clock behind a mask, OnDidLoad plays the intro, and the intro's end starts the
 * clock, directly or through the first-time guide. From then on FixedUpdate steps the clock and
 * turns its events into lost stars or the continue dialog, while found words feed time back
 * through AddTime. A win leaves through OnGameDidFinish with the stars still held, and giving up
 * or quitting leaves through BackToMap. The stars, the wheel and the popup reset or remove
 * themselves, so the controller mainly decides when each one acts.
 */
#include "events/constellation/constellation_level.h"

#include <algorithm>
#include <cmath>

#include "core/events/event_names.h"
#include "core/scenes/scene_context.h"
#include "core/storage/prefs_store.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/constellation/constellation_dialogs_level.h"
#include "events/constellation/constellation_home.h"
#include "events/constellation/constellation_manager.h"
#include "events/constellation/constellation_scene.h"
#include "events/cross_data_manager.h"
#include "events/ports.h"
#include "levels/level_controller.h"
#include "levels/main_hud.h"
#include "levels/user_stat_tracker.h"
#include "services/ads/ad_service.h"
#include "services/ads/hint_ad_counter.h"
#include "ui/audio/sound_names.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/dialogs/dialog_contexts_guides.h"
#include "ui/dialogs/dialog_contexts_levels.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"
#include "wordplay/letter_box.h"
#include "wordplay/mono_util.h"

namespace qv {
namespace {

// Counted from OnDidLoad, so the track changes while the intro is still playing.
constexpr float kMusicDelay = 0.7f;
// The clock's place below the top bar, and the strip of the board it takes.
constexpr float kClockTop = 320;
constexpr float kClockStrip = 140;
constexpr const char* kGuideTip =
    "Each level has a limited time to complete. Beat the clock to earn stars and unlock rewards!";

// Also handed to SetUpLevel as a function, so the board setup reaches the same temporary record
// that WillLoadLevel has just cleared.
GameProgressInfo& TempRecord() { return CrossDataManager::Instance().GetTempLevelProgress(); }

int TopLevel() { return LevelController::Instance().MaxAvailableLevel(); }

std::string SecondsText(int seconds) { return std::to_string(seconds) + "S"; }

}  // namespace

// --- stars ---

void ConstellationGameStar::Awake() { originScale = transform().localScale(); }

// Undoes what LoseStar did: the flag, the image's alpha and the scale. OnDidLoad relies on this by
// switching each star off and on again, so originScale must already have been captured in Awake.
void ConstellationGameStar::OnEnable() {
  hasStar = true;
  if (Image* img = starImg.get()) img->SetAlpha(1);
  transform().SetLocalScale(originScale);
}

// Killing the sequence here means that a star switched off halfway through its loss runs neither
// its callback nor its own later deactivation.
void ConstellationGameStar::OnDisable() {
  hasStar = false;
  sequence_.Kill();
}

// Does nothing for a star that is already lost, and then `action` is not run either. A caller that
// depends on the action must check HasStar() first, as GiveUp does.
void ConstellationGameStar::LoseStar(std::function<void()> action) {
  if (!hasStar) return;
  // Cleared before the animation, so GetStarFinishCount stops counting the star at once and not
  // when the fade ends.
  hasStar = false;
  sequence_.Kill();
  sequence_ = Sequence::Create();
  if (ParticleSystem* p = particle.get()) p->Play();
  if (Image* img = starImg.get()) sequence_.Append(DOFade(*img, 0, 0.5f));
  if (SceneObject* rt = selfRect.get()) sequence_.Join(DOScale(rt->transform(), 0.f, 0.5f));
  sequence_.AppendInterval(1);
  // With the half-second fade and the one-second interval, the action comes about 1.5 seconds
  // after the call.
  sequence_.AppendCallback([action] {
    if (action) action();
  });
  // The star's object stays active for one more second after the action and only then switches
  // itself off. The Ref covers a star destroyed in the meantime.
  sequence_.AppendInterval(1);
  const Ref<ConstellationGameStar> self(this);
  sequence_.AppendCallback([self] {
    if (self) self->gameObject()->SetActive(false);
  });
  LinkTo(sequence_, object());
}

// --- added seconds ---

void ConstellationAddTime::Awake() {
  if (CanvasGroup* g = addTimeCanvasGroup.get()) g->SetAlpha(0);
}

// Moves the popup for two seconds. The fade-in covers 0 to 0.5 and the fade-out 1.5 to 2, so both
// end with the move, and completion destroys the object. Call it on a copy, because the template
// would be destroyed as well.
void ConstellationAddTime::ShowAddTime(int seconds) {
  addTimeSequence_.Kill();
  if (Text* t = addTimeTxt.get()) t->SetText("+" + SecondsText(seconds));
  addTimeSequence_ = Sequence::Create();
  addTimeSequence_.Append(DOLocalMoveY(transform(), 100, 2));
  if (CanvasGroup* g = addTimeCanvasGroup.get()) {
    g->SetAlpha(0);
    addTimeSequence_.Insert(0, DOFade(*g, 1, 0.5f));
    addTimeSequence_.Insert(1.5f, DOFade(*g, 0, 0.5f));
  }
  const Ref<ConstellationAddTime> self(this);
  addTimeSequence_.OnComplete([self] {
    if (self) SceneObject::Destroy(self->gameObject());
  });
  LinkTo(addTimeSequence_, object());
}

// --- wheel ---

void ConstellationPan::OnLetterStateChanged(int position, bool selected) {
  // A position outside the wheel's letters is ignored, and so is a slot whose box no longer
  // exists.
  if (position < 0 || position >= static_cast<int>(letterBoxes.size())) return;
  if (LetterBox* box = letterBoxes[static_cast<size_t>(position)].get()) box->SetSelected(selected);
}

// --- board services ---

GameProgressInfo& ConstellationBoardServices::Record() const { return TempRecord(); }

// --- controller ---

std::shared_ptr<BoardServices> ConstellationController::MakeBoardServices(
    std::shared_ptr<BoardServices> main) {
  return std::make_shared<ConstellationBoardServices>(std::move(main));
}

// May be called repeatedly: both WillLoad and WillLoadLevel go through it, and the guard keeps the
// clock listeners from being registered twice.
void ConstellationController::Initialize() {
  if (IsInitialized()) return;
  instance_ = Ref<ConstellationController>(this);
  gameType = PlayStatsGameType::Constellation;
  CrossGameController::Initialize();
  ConstellationManager::Instance().SaveCurrentConstellation();
  AppEventDispatcher& bus = AppGlobals::EventDispatcher();
  bus.AddEventListener(EventNames::PAUSE_CLOCK, this, &ConstellationController::OnPauseClock);
  bus.AddEventListener(EventNames::RESUME_CLOCK, this, &ConstellationController::OnResumeClock);
  if (AppGlobals::PlatformAPI) {
    AppGlobals::PlatformAPI->ReportEvent(
        "cross_page", "enter",
        std::to_string(TopLevel()) + "_" +
            std::to_string(CrossDataManager::Instance().GetChallengeCount()));
  }
}

// Mirrors Initialize: the two clock listeners come off the bus, the button listeners are removed
// and both sequences are stopped, so none of them calls into a controller that is shut down.
void ConstellationController::Deinitialize() {
  if (!IsInitialized()) return;
  AppEventDispatcher& bus = AppGlobals::EventDispatcher();
  bus.RemoveEventListener(EventNames::PAUSE_CLOCK, this, &ConstellationController::OnPauseClock);
  bus.RemoveEventListener(EventNames::RESUME_CLOCK, this, &ConstellationController::OnResumeClock);
  CrossGameController::Deinitialize();
  if (Button* b = pauseButton.get()) b->onClick().RemoveAllListeners();
  introSeq_.Kill();
  fadeSeq_.Kill();
  // Cleared only if it still points here, so a late shutdown of one controller does not wipe out
  // another that has since registered itself.
  if (instance_.get() == this) instance_.reset();
}

// With a map, the context is passed on as a ConstellationSceneContext, and a context of another
// type arrives there as null. Without a map, the hook gets it unchanged.
void ConstellationController::SetContext(const std::shared_ptr<SceneContext>& context) {
  CrossGameController::SetContext(context);
  if (ConstellationHome* home = constellationHome.get()) {
    home->SetSelfContext(std::dynamic_pointer_cast<ConstellationSceneContext>(context));
  } else if (onContext) {
    onContext(context);
  }
}

// Draws a random level on each call, so it is no way to look up the level in play; read
// gameLevelInfo for that.
std::shared_ptr<CrossLevelInfo> ConstellationController::GetLevelInfo() {
  gameType = PlayStatsGameType::Constellation;
  return ConstellationManager::Instance().GetRandomLevel();
}

// Returns false when no constellation is current or when the drawn level has no answers; callers
// must then not go on to OnDidLoad. On success the board is set up and the clock is full but
// stopped.
bool ConstellationController::WillLoadLevel() {
  Initialize();
  ConstellationManager& manager = ConstellationManager::Instance();
  const std::shared_ptr<ConstellationInfo> info = manager.CurrentInfo();
  if (!info) {
    Log::Warning("constellation: no constellation is being filled; no level to play");
    return false;
  }
  if (MainHud* hud = MainHud::instance()) {
    if (Button* b = hud->dictButton.get()) b->gameObject()->SetActive(false);
    if (Button* b = hud->howPlayButton.get()) b->gameObject()->SetActive(false);
  }
  // Stays up from here until the intro completes, so the player cannot act on a board whose clock
  // has not started.
  if (SceneObject* m = maskPanel2.get()) m->SetActive(true);
  // The generic preparation draws the level (one draw per play) and sets the level's counters.
  GameController::WillLoad();
  // A button assigned beforehand is kept; otherwise the HUD's own is taken, after the generic
  // preparation has run.
  if (!pauseButton) {
    if (MainHud* hud = MainHud::instance()) pauseButton = hud->pauseButton;
  }
  if (Button* b = pauseButton.get()) {
    // Preparation runs once per play on the same button, so without this a second level would open
    // the pause dialog twice for one click.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &ConstellationController::OnPauseClicked);
  }
  canPopQuitDialog = false;
  if (!gameLevelInfo || gameLevelInfo->NumAnswers() == 0) {
    Log::Error("constellation: the level group of this stage is empty or unreadable");
    // Dropping the empty level also makes StartClock refuse to run, since it requires
    // gameLevelInfo.
    gameLevelInfo.reset();
    ShowMask(false);
    return false;
  }
  UserStatTracker::Instance().Check(currentLevelOrdinal, nullptr, gameLevelInfo.get());
  GameProgressInfo& record = TempRecord();
  record.Check();
  // The temporary record is shared by all plays of the event, so what the last level left in it
  // must go before the board is set up from it.
  record.Clear();
  currentProgressInfo = &record;
  currentLevelOrdinal = record.currentLevel;
  SetUpLevel(TempRecord);
  if (MainHud* hud = MainHud::instance()) {
    hud->SetLevelClearShowStatus(false);
    hud->EnterLevel(TopLevel());
    // The label carries the constellation's name, although the HUD was entered with the player's
    // top level number.
    if (Text* t = hud->levelText.get()) t->SetText(info->name);
  }
  if (PurchaseData::GetHillHeight() == 0 && FreeHintRules::ShouldShowFreeHint(TopLevel())) {
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::SHOW_FREECOINS_BTN_ANIM);
  }
  // Starting pose for the intro: the big clock is shrunk and transparent, and the wheel is full
  // size but transparent. OnDidLoad animates from exactly these values.
  if (SceneObject* rt = startClockRect.get()) rt->transform().SetLocalScale({0, 0, 1});
  if (CanvasGroup* g = startClockCanvasGroup.get()) g->SetAlpha(0);
  if (SceneObject* rt = panRect.get()) rt->transform().SetLocalScale({1, 1, 1});
  if (CanvasGroup* g = panCanvasGroup.get()) g->SetAlpha(0);
  CountDownTime = info->timeLimit();
  // Must come before ShowClock, which reads both the number and the bar from the clock. With a
  // limit of 60, the big clock reads "60S" and the small one "60".
  clock_.Reset(CountDownTime);
  if (Text* t = startClockText.get()) t->SetText(SecondsText(CountDownTime));
  ShowClock();
  if (!GetShowAnswers().empty()) {
    if (MainHud* hud = MainHud::instance()) hud->ActiveDicButton();
  }
  AdService::LoadAd(AdPosition::ConstellationRevive);
  BehaviorLog::recordUserBehavior("Daily_challenge_show", std::string_view{});
  return true;
}

// Starts the visible part of the level and must follow a successful WillLoadLevel. It may run once
// per play on the same objects, so it replaces the coin button's listener and kills the previous
// intro first.
void ConstellationController::OnDidLoad() {
  if (Button* b = coinsButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &ConstellationController::OnCoinsClicked);
  }
  for (const Ref<ConstellationGameStar>& star : starList) {
    if (ConstellationGameStar* s = star.get()) {
      // Off and on again triggers OnDisable and then OnEnable, which stops a loss still playing
      // and restores stars lost in an earlier level.
      s->gameObject()->SetActive(false);
      s->gameObject()->SetActive(true);
    }
  }
  KeepTask(DelayScheduler::Schedule(
      kMusicDelay, [] { SoundHelper::ChangeBackgroundMusic(SoundNames::CURRENT_GAME_BGM); },
      Ref<Component>(this)));
  events::ports().triggerGuide();
  if (CrossChallengePan* p = pan.get()) p->AnimBoxes();
  if (CrossChallengeWordRegion* b = board.get()) b->CheckRevealedAnswers();

  introSeq_.Kill();
  // Timeline in seconds: wait until 0.3, big clock grows until 0.6 and holds until 2.1, then the
  // wheel grows as the clock shrinks until 2.4. Only then do the mask fall and the countdown
  // begin.
  introSeq_ = Sequence::Create();
  introSeq_.AppendInterval(0.3f);
  if (SceneObject* rt = startClockRect.get()) {
    introSeq_.Append(DOScale(rt->transform(), 1.f, 0.3f).SetEase(Ease::kOutBack));
  }
  if (CanvasGroup* g = startClockCanvasGroup.get()) introSeq_.Join(DOFade(*g, 1, 0.3f));
  introSeq_.AppendInterval(1.5f);
  const Ref<ConstellationController> self(this);
  // The wheel keeps its full size until this moment and is collapsed just before its growth
  // starts, so the scale tween has somewhere to grow from.
  introSeq_.AppendCallback([self] {
    if (self && self->panRect) self->panRect->transform().SetLocalScale({0, 0, 1});
  });
  if (SceneObject* rt = panRect.get()) {
    introSeq_.Append(DOScale(rt->transform(), 1.f, 0.3f).SetEase(Ease::kOutBack));
  }
  if (CanvasGroup* g = panCanvasGroup.get()) introSeq_.Join(DOFade(*g, 1, 0.3f));
  if (SceneObject* rt = startClockRect.get()) introSeq_.Join(DOScale(rt->transform(), 0.f, 0.3f));
  if (CanvasGroup* g = startClockCanvasGroup.get()) introSeq_.Join(DOFade(*g, 0, 0.3f));
  introSeq_.OnComplete([self] {
    if (!self) return;
    if (SceneObject* m = self->maskPanel2.get()) m->SetActive(false);
    // When the guide is due, its callback starts the clock instead, so no time is lost while the
    // tip is being read.
    if (!self->ShouleShowGuide()) self->StartClock();
  });
  LinkTo(introSeq_, object());
  // Reset per level because OnGameDidFinish reports it as the hints used in this one.
  AppGlobals::UsedHintConstellation = 0;
  BehaviorLog::recordUserBehavior("constellation_gameStart", std::string_view{});
}

// Prepares first and shows the page only if that worked, so a failed draw returns false without
// activating anything. With a canvas group, OnDidLoad waits for the one-second fade; without one,
// it runs immediately.
bool ConstellationController::PlayLevel() {
  ConstellationController* c = Instance();
  if (!c || !c->WillLoadLevel()) return false;
  c->gameObject()->SetActive(true);
  if (CanvasGroup* g = c->gameCanvasGroup.get()) {
    g->SetAlpha(0);
    c->fadeSeq_.Kill();
    c->fadeSeq_ = Sequence::Create();
    c->fadeSeq_.Append(DOFade(*g, 1, kFadeSeconds));
    const Ref<ConstellationController> self(c);
    c->fadeSeq_.OnComplete([self] {
      if (self) self->OnDidLoad();
    });
    LinkTo(c->fadeSeq_, c->object());
  } else {
    c->OnDidLoad();
  }
  return true;
}

// More than a question: when the guide has not been shown yet, it also schedules it. True means
// the clock start now belongs to the guide, so the caller must not start it as well.
bool ConstellationController::ShouleShowGuide() {
  if (PrefsStore::GetBool(kGuideKey, false)) return false;
  const Ref<ConstellationController> self(this);
  KeepTask(DelayScheduler::Schedule(
      0.1f,
      [self] {
        auto context =
            std::make_shared<GuideTutorialDialogContext>(GuideAttachableRef{}, nullptr, kGuideTip);
        context->WaitTime = 0.5f;
        context->playOpenSound = false;
        context->Callback = [self] {
          if (self) self->StartClock();
        };
        // If the dialog does not open, its callback cannot be counted on, so the clock is started
        // here; otherwise the level would stay frozen.
        if (!DialogManager::ShowDialog(DialogNames::GuideTutorialDialog, context,
                                       DialogShowMode::kStack)) {
          if (self) self->StartClock();
        }
        // Written once the attempt is made, whether or not the dialog opened, so later levels go
        // straight to the clock.
        PrefsStore::SetBool(kGuideKey, true);
        PrefsStore::Save();
      },
      Ref<Component>(this)));
  return true;
}

// Reached from delayed callbacks of the intro, the guide and the continue dialog, so it checks
// again that a level is loaded and that it is not already completing.
void ConstellationController::StartClock() {
  if (!gameLevelInfo || isGameCompleting) return;
  clock_.Start();
}

void ConstellationController::ShowClock() {
  if (Text* t = countDownTxt.get()) t->SetText(std::to_string(clock_.countDown()));
  if (Image* img = progressImg.get()) img->SetFillAmount(clock_.fill());
}

void ConstellationController::FixedUpdate() {
  // Running and held are separate states: Stop and Start end and resume the countdown, while a
  // hold suspends it under a shop or preference dialog without losing the running state.
  if (!clock_.running() || clock_.held()) return;
  const ConstellationLevelClock::Event event = clock_.Step(Time::fixedDeltaTime());
  ShowClock();
  // Tolerates a short list or a missing star. A repeated event for a star already gone is
  // harmless, because LoseStar returns early.
  const auto lose = [this](size_t i, std::function<void()> action = nullptr) {
    if (i < starList.size()) {
      if (ConstellationGameStar* s = starList[i].get()) s->LoseStar(std::move(action));
    }
  };
  switch (event) {
    case ConstellationLevelClock::Event::LoseFirstStar:
      lose(0);
      break;
    case ConstellationLevelClock::Event::LoseSecondStar:
      lose(1);
      break;
    case ConstellationLevelClock::Event::OutOfTime:
      // The third star is not taken here: the player can still buy time, and only GiveUp removes
      // it.
      OpenContinue(false);
      break;
    case ConstellationLevelClock::Event::None:
      break;
  }
}

// Stops the clock first, then lets the dialog's answer decide. Paused, the player can quit to the
// map, take 15 seconds or simply resume. Out of time, the choices are to give up or take the
// seconds, with no plain resume.
void ConstellationController::OpenContinue(bool isPause) {
  clock_.Stop();
  const Ref<ConstellationController> self(this);
  auto addTime = [self] {
    if (!self) return;
    self->AddTime(kAddTimeSeconds);
    self->StartClock();
  };
  if (isPause) {
    ConstellationContinueDialog::ShowDialog(
        [self] {
          if (self) self->BackToMap();
        },
        addTime,
        [self] {
          if (self) self->StartClock();
        },
        true);
  } else {
    ConstellationContinueDialog::ShowDialog(
        [self] {
          if (self) self->GiveUp();
        },
        addTime, nullptr, false);
  }
}

void ConstellationController::OnPauseClicked() {
  // A stopped clock means the intro, an ended level or a continue dialog already open, so the
  // click is ignored and a second dialog cannot stack on the first.
  if (!clock_.running()) return;
  OpenContinue(true);
}

void ConstellationController::HoldClock(bool held) { clock_.Hold(held); }
void ConstellationController::OnPauseClock(AppEventBase& /*event*/) { HoldClock(true); }
void ConstellationController::OnResumeClock(AppEventBase& /*event*/) { HoldClock(false); }

void ConstellationController::OnPreferClick() {
  // Held, not stopped, so closing the dialog only has to release it. A clock that was not running
  // beforehand is not started by that release.
  HoldClock(true);
  auto context = std::make_shared<PreferDialogContext>();
  context->LevelIdStr = "constellation_" + std::to_string(gameLevelInfo ? gameLevelInfo->id : 0);
  const Ref<ConstellationController> self(this);
  context->CloseAction = [self] {
    if (self) self->HoldClock(false);
  };
  DialogManager::ShowDialog(DialogNames::PreferDialog, context, DialogShowMode::kStack);
}

void ConstellationController::OnCoinsClicked() {
  HoldClock(true);
  auto context = std::make_shared<ShopDialogContext>(8, 11, "cross_coin");
  const Ref<ConstellationController> self(this);
  context->CloseAction = [self] {
    if (self) self->HoldClock(false);
  };
  DialogManager::ShowDialog(DialogNames::Shop, context, DialogShowMode::kToast);
}

// A found word earns one second per unit of its size: a word of size 5 adds 5 seconds, with the
// same popup as bought time.
void ConstellationController::OnFindYesWord(WordObjectEvent& event) {
  if (MainHud* hud = MainHud::instance()) hud->ActiveDicButton();
  AddTime(static_cast<int>(event.Value().Item2.size()));
}

void ConstellationController::OnFindExtraWord(WordObjectEvent& event) {
  AnimateBonus(event.Value().Item1.get());
  AddTime(static_cast<int>(event.Value().Item2.size()));
  if (gameType == PlayStatsGameType::Constellation) events::ports().recordDailyChallengeExtraWord();
}

// Each call makes its own popup, so words found in quick succession show separate popups that do
// not interrupt each other. The clock is extended even when the popup's template or container is
// missing.
void ConstellationController::AddTime(int seconds) {
  ConstellationAddTime* prefab = addTimePrefab.get();
  SceneObject* container = addTimeContainer.get();
  if (prefab && container) {
    if (SceneObject* copy = SceneObject::Instantiate(prefab->object(), container)) {
      // The template is kept inactive, so the copy has to be switched on before it can animate.
      copy->SetActive(true);
      if (auto* popup = copy->GetComponent<ConstellationAddTime>()) popup->ShowAddTime(seconds);
    }
  }
  clock_.Extend(seconds);
  ShowClock();
}

void ConstellationController::GiveUp() {
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::GAME_WILL_FAILURE, miss);
  const Ref<ConstellationController> self(this);
  auto back = [self] {
    if (self) self->BackToMap();
  };
  // The return to the map waits for the last star's loss animation. If that star is missing or
  // already lost, LoseStar would never run the callback, so it is called directly.
  if (starList.size() > 2 && starList[2] && starList[2]->HasStar()) {
    starList[2]->LoseStar(back);
  } else {
    back();
  }
}

void ConstellationController::BackToMap() {
  clock_.Stop();
  // Otherwise the intro's last step could start the clock on a level that has already been left.
  introSeq_.Kill();
  if (ConstellationHome* home = constellationHome.get()) {
    home->BackFromLevel();
  } else if (onBackToMap) {
    onBackToMap();
  }
}

void ConstellationController::OnGameCompletionBefore() {
  CrossGameController::OnGameCompletionBefore();
  // Stopped before the completion effects, so the time cannot run out and open the continue dialog
  // over a solved board.
  clock_.Stop();
}

void ConstellationController::OnGameCompletionAfter() {
  CrossGameController::OnGameCompletionAfter();
  const int level = TopLevel();
  // For top level 12 and level id 345 this gives "L12_345"; the id is 0 when no level is loaded.
  const std::string label =
      "L" + std::to_string(level) + "_" + std::to_string(gameLevelInfo ? gameLevelInfo->id : 0);
  PlayStatsRecorder& stats = PlayStatsRecorder::Instance();
  // Left empty when there is no platform interface, and in that case the assembled text is not
  // sent either.
  const std::string group = AppGlobals::PlatformAPI ? AppGlobals::PlatformAPI->GetTestGroup() : "";
  const std::string text =
      std::to_string(stats.GetIllegalCount(level, PlayStatsGameType::Main)) + "@" +
      std::to_string(stats.GetUseHintCount(level, PlayStatsGameType::Main)) + "@" +
      std::to_string(UserItems::GetCredits()) + "@" +
      std::to_string(stats.GetShuffleCount(level, PlayStatsGameType::Main)) + "@" + group;
  if (AppGlobals::PlatformAPI) {
    AppGlobals::PlatformAPI->ReportRealTimeEvent("daily_challenge_level_finish", label, text);
  }
  BehaviorLog::recordUserBehavior("daily_challenge_level_finish", std::string_view{});
}

int ConstellationController::GetStarFinishCount() const {
  int n = 0;
  for (const Ref<ConstellationGameStar>& s : starList) {
    if (s && s->HasStar()) ++n;
  }
  return n;
}

void ConstellationController::OnGameDidFinish() {
  CrossGameController::OnGameDidFinish();
  // Stars are counted and the report text is built before the manager takes the stars, so the text
  // describes the constellation as it was during play.
  const int stars = GetStarFinishCount();
  ConstellationManager& manager = ConstellationManager::Instance();
  const std::shared_ptr<ConstellationInfo> info = manager.CurrentInfo();
  const std::string text = std::to_string(gameLevelInfo ? gameLevelInfo->id : 0) + "@" +
                           (info ? info->name : std::string()) + "@" + std::to_string(stars) + "@" +
                           std::to_string(AppGlobals::UsedHintConstellation);
  manager.AddStar(stars);
  manager.SaveFinishedFirst();
  clock_.Stop();
  // The map object, if there is one, gets the stars itself; the hook is only for a view built
  // without a map.
  if (ConstellationHome* home = constellationHome.get()) {
    home->AddStar(stars);
  } else if (onLevelWon) {
    onLevelWon(stars);
  }
  BehaviorLog::recordUserBehavior("constellation_gameWin", text);
}

bool ConstellationController::OnBackKey() {
  CanvasGroup* g = gameCanvasGroup.get();
  // The level counts as shown only when fully faded in. During the cross-fade the alpha is below
  // 1, so the key is not taken here.
  const bool shown =
      gameObject()->activeInHierarchy() && (!g || std::fabs(g->alpha() - 1) < 0.001f);
  if (!shown) return false;
  if (clock_.running()) OnPauseClicked();
  // Taken even when the clock is stopped, so pressing back during the intro does nothing rather
  // than leaving the map underneath.
  return true;
}

// Offers the key from the top down: an open dialog first, then the level, then the map. The map
// takes it only while visible, with no clock running and no play in progress.
void ConstellationController::OnEscape() {
  if (DialogManager::ProcessEscapeRequest()) return;
  if (OnBackKey()) return;
  ConstellationHome* home = constellationHome.get();
  if (home && home->gameObject()->activeInHierarchy() && !clock_.running() && !home->isPlaying) {
    home->OnBackClick();
  } else if (!home && onMapBack) {
    onMapBack();
  }
}

// --- the level layer ---

ConstellationController* ConstellationController::BuildLevelView(SceneObject* canvas,
                                                                 ConstellationHome* home) {
  SceneObject* page = UiKit::Node("ConstellationGame", canvas);
  UiKit::Stretch(page);
  CanvasGroup* group = page->AddComponent<CanvasGroup>();
  group->SetAlpha(0);
  auto* controller = page->AddComponent<ConstellationController>();
  controller->gameCanvasGroup = Ref<CanvasGroup>(group);
  controller->constellationHome = Ref<ConstellationHome>(home);
  page->AddComponent<MonoUtil>();
  BuildPlayArea(page, controller,
                [](SceneObject* disc) { return disc->AddComponent<ConstellationPan>(); });
  if (CrossChallengeWordRegion* b = controller->board.get()) {
    b->gameType = PlayStatsGameType::Constellation;
  }
  // The wheel gets its own canvas group so the intro can fade it separately from the page, reusing
  // one if it is already there.
  if (SceneObject* wheel = page->FindPath("Wheel")) {
    controller->panRect = Ref<SceneObject>(wheel);
    CanvasGroup* g = wheel->GetComponent<CanvasGroup>();
    if (!g) g = wheel->AddComponent<CanvasGroup>();
    controller->panCanvasGroup = Ref<CanvasGroup>(g);
  }
  // The board gives the clock a strip of its top.
  for (const char* path : {"BoardArea/Viewport", "BoardArea/Viewport/Container",
                           "BoardArea/Viewport/Container/Board"}) {
    RectTransform* rt = page->FindPath(path) ? RectTransform::Of(*page->FindPath(path)) : nullptr;
    if (!rt) continue;
    const Vector2 size = rt->sizeDelta();
    rt->SetSizeDelta({size.x, size.y - kClockStrip});
    // All three nested rects lose 140 in height, but only the outermost moves down; the inner ones
    // are its descendants and move with it.
    if (std::string_view(path) == "BoardArea/Viewport") {
      const Vector2 at = rt->anchoredPosition();
      rt->SetAnchoredPosition({at.x, at.y - kClockStrip});
    }
  }

  // The clock under the top bar: the seconds left, the bar and the three stars over it.
  SceneObject* clock = UiKit::Node("Clock", page, {900, 150});
  RectTransform* clockRt = RectTransform::Of(*clock);
  clockRt->SetAnchors({0.5f, 1}, {0.5f, 1});
  clockRt->SetAnchoredPosition({0, -kClockTop});
  Image* track = UiKit::Panel(clock, "Bar", {700, 44}, "Sprites/btn_disabled");
  track->SetRaycastTarget(false);
  RectTransform::Of(*track)->SetAnchoredPosition({40, 0});
  Image* fill = UiKit::Panel(track->gameObject(), "Fill", {700, 44}, "Sprites/btn_primary");
  fill->SetRaycastTarget(false);
  fill->SetType(ImageType::kFilled);
  fill->SetFillMethod(FillMethod::kHorizontal);
  fill->SetFillAmount(1);
  controller->progressImg = Ref<Image>(fill);
  Image* dial = UiKit::Picture(clock, "Dial", "Sprites/circle", {110, 110}, {-380, 0});
  dial->SetColor(Style::kAccent);
  Text* time = UiKit::Label(clock, "Time", "60", TextStyle::kButton, {110, 110});
  RectTransform::Of(*time)->SetAnchoredPosition({-380, 0});
  controller->countDownTxt = Ref<Text>(time);
  SceneObject* stars = UiKit::Node("Stars", clock, {700, 80});
  RectTransform::Of(*stars)->SetAnchoredPosition({40, 0});
  // On the bar at the two thirds and one third marks and at its end, lost in that order.
  const float marks[] = {2.f / 3.f, 1.f / 3.f, 0.f};
  for (int i = 0; i < 3; ++i) {
    const float x = -350 + 700 * marks[i] + (i == 2 ? 40.f : 0.f);
    // Drawn as a separate picture at the same spot, so an empty star remains when the full one
    // fades.
    Image* empty =
        UiKit::Picture(stars, "Slot" + std::to_string(i), "Sprites/star_empty", {72, 72}, {x, 0});
    empty->SetRaycastTarget(false);
    Image* img =
        UiKit::Picture(stars, "Star" + std::to_string(i), "Sprites/star", {72, 72}, {x, 0});
    img->SetRaycastTarget(false);
    auto* star = img->gameObject()->AddComponent<ConstellationGameStar>();
    star->selfRect = Ref<SceneObject>(img->gameObject());
    star->starImg = Ref<Image>(img);
    auto* particle = img->gameObject()->AddComponent<ParticleSystem>();
    particle->SetPlayOnAwake(false);
    particle->SetLoop(false);
    particle->SetStartColor(Style::kAccent);
    star->particle = Ref<ParticleSystem>(particle);
    // The order is a rule: FixedUpdate takes indices 0 and 1 on the clock's events, and GiveUp
    // takes index 2.
    controller->starList.emplace_back(star);
  }
  SceneObject* container = UiKit::Node("AddTime", clock, {200, 80});
  RectTransform::Of(*container)->SetAnchoredPosition({-380, -90});
  controller->addTimeContainer = Ref<SceneObject>(container);
  SceneObject* popup = UiKit::Node("AddTimePopup", container, {200, 80});
  Text* popupText = UiKit::Label(popup, "Text", "", TextStyle::kButton, {200, 80});
  popupText->SetColor(Style::kAccent);
  auto* add = popup->AddComponent<ConstellationAddTime>();
  add->addTimeCanvasGroup = Ref<CanvasGroup>(popup->AddComponent<CanvasGroup>());
  add->addTimeTxt = Ref<Text>(popupText);
  // Called by hand once the canvas group is assigned, because Awake can set the alpha to zero only
  // through that reference.
  add->Awake();
  // This object serves purely as the template that AddTime copies, so it stays hidden and is never
  // animated itself.
  popup->SetActive(false);
  controller->addTimePrefab = Ref<ConstellationAddTime>(add);

  // The big clock shown before play.
  SceneObject* start = UiKit::Node("StartClock", page, {420, 420});
  RectTransform* startRt = RectTransform::Of(*start);
  startRt->SetAnchoredPosition({0, -520});
  Image* face = UiKit::Picture(start, "Face", "Sprites/circle", {420, 420});
  face->SetColor(Style::kAccent);
  Text* startText = UiKit::Label(start, "Text", "60S", TextStyle::kButton, {420, 200});
  startText->SetFontSize(Style::kFontDisplay);
  controller->startClockRect = Ref<SceneObject>(start);
  controller->startClockCanvasGroup = Ref<CanvasGroup>(start->AddComponent<CanvasGroup>());
  controller->startClockText = Ref<Text>(startText);
  startRt->SetLocalScale({0, 0, 1});

  SceneObject* mask2 = UiKit::Node("IntroMask", page);
  UiKit::Stretch(mask2);
  Image* block = mask2->AddComponent<Image>();
  block->SetColor({0, 0, 0, 0});
  // Fully transparent yet still a raycast target: it swallows touches during the intro without
  // darkening the view.
  block->SetRaycastTarget(true);
  mask2->SetActive(false);
  controller->maskPanel2 = Ref<SceneObject>(mask2);
  return controller;
}

void ConstellationController::Register() {
  // The hooks hold a Ref and check it, so if the level view is destroyed they do nothing, and
  // Prepare and OnBackKey answer false.
  ConstellationScene::SetLevelBuilder([](SceneObject* canvas, ConstellationHome* home) {
    ConstellationController* c = BuildLevelView(canvas, home);
    const Ref<ConstellationController> self(c);
    ConstellationLevelLayer out;
    out.controller = c;
    out.canvasGroup = c->gameCanvasGroup.get();
    // No level to play (an empty group) keeps the map as it is.
    out.Prepare = [self] {
      if (!self) return false;
      // The page is activated before preparation here, whereas PlayLevel does it afterwards; it is
      // built with alpha 0, so it does not show before the scene fades it in.
      self->gameObject()->SetActive(true);
      return self->WillLoadLevel();
    };
    out.OnDidLoad = [self] {
      if (self) self->OnDidLoad();
    };
    out.OnBackKey = [self] { return self && self->OnBackKey(); };
    return out;
  });
  ConstellationContinueDialog::RegisterTemplate();
  ConstellationFailDialog::RegisterTemplate();
}

}  // namespace qv
