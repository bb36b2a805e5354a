/*
 * Runs the main-mode game page from loading a level to leaving it for the next. WillLoad resets
 * the state and fills board, wheel and HUD; DidLoad then starts music, guides, ads and statistics.
 * A win is recorded and flushed first, then the logo and the board's own ending run side by side,
 * and when both are over either the skip offer or the clear dialog opens. Its next or closed
 * action leads back to loading. The flags reset in WillLoad and the counter levelEnd_ tie delayed
 * callbacks to the level that started them.
 */
#include "levels/main_controller.h"

#include <cstdio>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/scenes/scene_context.h"
#include "core/scenes/transition_base.h"
#include "core/storage/prefs_store.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "economy/bank_config.h"
#include "economy/daily_bonus.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/util/dev_flags.h"
#include "engine/util/log.h"
#include "levels/level_clear_dialog.h"
#include "levels/level_complete_anim.h"
#include "levels/level_controller.h"
#include "levels/main_hud.h"
#include "levels/main_page_controller.h"
#include "levels/ports.h"
#include "levels/user_stat_tracker.h"
#include "services/account/feature_config.h"
#include "services/ads/hint_ad_counter.h"
#include "services/analytics/conversion_event_trigger.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/transitions/trans_controller.h"
#include "wordplay/pan.h"
#include "wordplay/word_region.h"

namespace qv {
namespace {

// The progress record of the level in play, read afresh on every question: the board and the
// boosters change it while the level runs.
class LevelProgressView : public IPanProgress {
 public:
  int currentLevel() const override {
    const GameProgressInfo* p = LevelController::Instance().GetLevelProgress();
    // Without a record the level controller's own current level stands in, so the wheel still gets
    // a number.
    return p ? p->currentLevel : LevelController::Instance().CurrentLevel;
  }
  std::string removedLetters() const override {
    const GameProgressInfo* p = LevelController::Instance().GetLevelProgress();
    return p ? p->removedLetters : std::string();
  }
  std::string unfrozenLetters() const override {
    const GameProgressInfo* p = LevelController::Instance().GetLevelProgress();
    return p ? p->unfrozenLetters : std::string();
  }
};

// Tells beforehand whether a dialog can be built, so that callers can choose another way on
// instead of failing to open it.
bool TemplateRegistered(const char* dialogName) {
  return SceneManager::HasTemplate(DialogManager::TemplatePath(dialogName));
}

void Stage(LevelStage stage) { levels::ports().checkStage(stage); }

}  // namespace

// Connects the wheel's stored letter order to the level controller. The hooks capture nothing, so
// they do not depend on this page staying alive. Initialize sets them before it calls the wheel's
// own Initialize.
void InstallPanProgress(Pan& pan) {
  pan.indexStore.restore = [](int level) {
    return LevelController::Instance().TryRestorePanWordIndexes(level);
  };
  pan.indexStore.save = [](const std::vector<int>& indexes, int level) {
    LevelController::Instance().SavePanWordIndexes(indexes, level);
  };
}

void MainController::Initialize() {
  // WillLoad calls this for every level; without the check the listeners below would be added
  // again each time.
  if (IsInitialized()) return;
  GameController::Initialize();
  AppEventDispatcher& bus = AppGlobals::EventDispatcher();
  bus.AddEventListener(EventNames::OUT_GAME_PAGE, this, &MainController::OnOutGamePage);
  bus.AddEventListener(EventNames::CLICK_DICT, this, &MainController::OnShowDict);
  bus.AddEventListener(EventNames::CLEAR_DIALOG_CLOSED, this, &MainController::OnClearDialogClosed);
  if (Pan* p = pan.get()) {
    InstallPanProgress(*p);
    p->Initialize();
  }
  if (WordRegion* b = board.get()) b->Initialize();
}

// Mirrors Initialize: a listener added there has to be removed here as well, or the bus keeps
// pointing at this controller. The base class goes last, after the parts that were set up on top
// of it.
void MainController::Deinitialize() {
  if (!IsInitialized()) return;
  AppEventDispatcher& bus = AppGlobals::EventDispatcher();
  bus.RemoveEventListener(EventNames::OUT_GAME_PAGE, this, &MainController::OnOutGamePage);
  bus.RemoveEventListener(EventNames::CLICK_DICT, this, &MainController::OnShowDict);
  bus.RemoveEventListener(EventNames::CLEAR_DIALOG_CLOSED, this,
                          &MainController::OnClearDialogClosed);
  if (Pan* p = pan.get()) p->Deinitialize();
  if (WordRegion* b = board.get()) b->Deinitialize();
  GameController::Deinitialize();
}

void MainController::SetContext(const std::shared_ptr<SceneContext>& context) {
  MainPageController* pages = MainPageController::instance();
  if (!pages) return;
  auto game = std::dynamic_pointer_cast<GameSceneContext>(context);
  // Home shows only for a game context that carries a home context. A null context or one of
  // another type fails the cast and leads to the game page.
  if (game && game->homeNewContext) {
    pages->ShowHome(game->homeNewContext);
  } else {
    pages->SetGameShow();
  }
}

int MainController::CurrentLevelNumber() { return LevelController::Instance().CurrentLevel; }

std::shared_ptr<WordLevelInfo> MainController::GetLevelInfo() {
  gameType = PlayStatsGameType::Main;
  std::shared_ptr<WordLevelInfo> level = LevelController::Instance().GetCurrentLevelInfo();
  // The level controller may have fallen back to an earlier level that can be played.
  currentLevelOrdinal = LevelController::Instance().CurrentLevel;
  return level;
}

// Chooses the record the level is played on. With 40 the highest available level, 40 updates the
// regular record, while a replay of 12 gets a temporary one, which MainBoardServices::BeginLevel
// later recognises by the level id and leaves alone. The id is 0 when no level was found.
void MainController::CheckProgress() {
  LevelController& levels = LevelController::Instance();
  const int id = gameLevelInfo ? gameLevelInfo->id : 0;
  if (currentLevelOrdinal != levels.MaxAvailableLevel()) {
    levels.BeginTemporaryProgress(currentLevelOrdinal, id);
  } else {
    levels.TryUpdateLevelProgress(currentLevelOrdinal, id);
  }
}

void MainController::UpdateHintLabel() {
  // A missing guide flag reads as true, so a new player who reaches level 4 gets the free chance.
  // The guide flag itself is not changed here.
  if (PrefsStore::GetBool(kHintFreeGuideKey, true) && currentLevelOrdinal == 4) {
    PrefsStore::SetBool(kHintFreeChanceKey, true);
    PrefsStore::Save();
  }
}

void MainController::WillLoad() {
  Initialize();
  MainPageController* pages = MainPageController::instance();
  // The stage is announced only when the game page is the one showing; a level loaded behind home
  // stays quiet.
  if (pages && pages->currentPage == MainPageController::kGamePage) {
    Stage(LevelStage::WillEnterLevel);
  }
  isShowLevelClear = false;
  // Makes callbacks of the previous level stale: each one keeps the number it started with and
  // does nothing once the two differ. If a win waits with 7 and the next level loads, the counter
  // is 8 and the old logo does not appear.
  ++levelEnd_;
  logoStarted_ = logoGone_ = boardCleared_ = leftLevel_ = false;
  // The base call comes before the test of gameLevelInfo, and everything after the test needs a
  // level.
  GameController::WillLoad();
  if (!gameLevelInfo) {
    Log::Error("game page: no level can be played at level " + std::to_string(currentLevelOrdinal));
    return;
  }
  // The same level seen through its base type, as board and wheel take it; ownership is shared,
  // not copied.
  std::shared_ptr<LevelInfo<AnswerInfo>> level = gameLevelInfo;
  if (WordRegion* b = board.get()) b->Init(level, currentLevelOrdinal);
  if (Pan* p = pan.get()) p->SetInfo(std::make_shared<LevelProgressView>(), level, false);
  if (MainHud* hud = MainHud::instance()) {
    hud->Initialize();
    hud->SetLevelClearShowStatus(false);
    hud->EnterLevel(currentLevelOrdinal);
  }
  UserStatTracker::Instance().Check(currentLevelOrdinal, gameLevelInfo.get(), nullptr);
  if (AppGlobals::PlatformAPI) AppGlobals::PlatformAPI->HidePlatformSplash();
}

void MainController::DidLoad() {
  // Comes before the level test, so the music plays even when no level could be loaded.
  SoundHelper::PlayFdeInGameBGM(SoundNames::CURRENT_GAME_BGM, 1);
  if (!gameLevelInfo) return;
  if (Pan* p = pan.get()) p->AnimBoxes();
  levels::ports().setActivityEntryStatus();
  levels::ports().popupLevelActivity(currentLevelOrdinal);
  levels::ports().triggerGuide();
  TryShowRateUs();
  // A bonus won from the play button is paid as the level comes up, hints flying to the hint
  // button.
  if (MainHud* hud = MainHud::instance()) {
    // Stays empty when the HUD has no hint button; the bonus is still paid, just without a place
    // to fly to.
    std::optional<Vector3> target;
    if (Button* hint = hud->hintButton.get()) target = hint->transform().position();
    DailyBonus::PayPendingBonus(Ref<Component>(hud), target);
  }
  PreloadAds();
  UserStatTracker::Instance().Check(currentLevelOrdinal, gameLevelInfo.get(), nullptr);
  // Marks the level as begun but not finished; OnGameCompletionAfter makes the same call with
  // true.
  levels::ports().recordLevelFinish(false);
  PlayStatsRecorder::Instance().RecordWordLength(currentLevelOrdinal, gameLevelInfo.get(),
                                                 PlayStatsGameType::Main);
  // Asked at this one level only, with the two history totals as the basis for the platform's
  // answer.
  if (currentLevelOrdinal == kUserGroupLevel && AppGlobals::PlatformAPI) {
    const std::array<int, 2> totals =
        LevelController::Instance().userTolerance.GetHistoryDateForUserGroup();
    AppGlobals::PlatformAPI->QureyUserGroup(kUserGroupLevel, totals[0], totals[1]);
  }
}

// Lists the positions worth loading for this level, each under its own condition, so the list may
// be empty or hold several. The coins test is strict: a stored count equal to kRewardCoinsAdAbove
// adds nothing, and a missing count reads as 0. Pay mode leaves out both bank positions.
std::vector<AdPosition> MainController::AdsToPreload() const {
  std::vector<AdPosition> out;
  if (FreeHintRules::ShouldShowFreeHint(currentLevelOrdinal)) out.push_back(AdPosition::FreeCoins);
  if (levels::ports().shouldShowInterstitial(currentLevelOrdinal)) {
    out.push_back(AdPosition::Interstitial);
  }
  if (PrefsStore::GetInt(kRewardCoinsLeftKey, 0) > kRewardCoinsAdAbove) {
    out.push_back(AdPosition::RewardCoins);
  }
  if (!BankConfig::ShouldPayMode()) {
    if (BankConfig::IsBankCanBuy()) out.push_back(AdPosition::PigBank);
    if (BankConfig::IsElephantBankCanBuy()) out.push_back(AdPosition::Elephant);
  }
  return out;
}

void MainController::PreloadAds() {
  AdBridge* ads = AdBridge::Instance();
  for (AdPosition position : AdsToPreload()) {
    // Interstitials go through AdService and so do not need the bridge; the other positions are
    // skipped while there is no bridge.
    if (position == AdPosition::Interstitial) {
      AdService::LoadAd(position);
    } else if (ads) {
      ads->LoadAd(position);
    }
  }
}

void MainController::OnAllReady() {
  GameController::OnAllReady();
  if (WordRegion* b = board.get()) b->ShowSwipeToFormAWord();
  Stage(LevelStage::DidEnterLevel);
}

void MainController::OnGameCompletionBefore() {
  // From here the back key no longer leaves the page (see OnEscape), and the delayed logo is
  // allowed to show.
  isShowLevelClear = true;
  Stage(LevelStage::WillExitLevel);
}

// Joins the level's figures with "@" in a fixed order: wrong words, hints, big hints, bombs,
// stars, credits, shuffles, test group. Two wrong words, one hint, three stars, 250 credits, four
// shuffles and group B give "2@1@0@0@3@250@4@B". Without a platform the last field is empty but
// its "@" stays, so the positions never shift.
std::string MainController::LevelFinishPayload() const {
  const PlayStatsRecorder& stats = PlayStatsRecorder::Instance();
  const int n = currentLevelOrdinal;
  constexpr PlayStatsGameType kMain = PlayStatsGameType::Main;
  const std::string group = AppGlobals::PlatformAPI ? AppGlobals::PlatformAPI->GetTestGroup() : "";
  return std::to_string(stats.GetIllegalCount(n, kMain)) + "@" +
         std::to_string(stats.GetUseHintCount(n, kMain)) + "@" +
         std::to_string(stats.GetUseBigHintCount(n, kMain)) + "@" +
         std::to_string(stats.GetUseBombCount(n, kMain)) + "@" + std::to_string(starsInThisLevel) +
         "@" + std::to_string(UserItems::GetCredits()) + "@" +
         std::to_string(stats.GetShuffleCount(n, kMain)) + "@" + group;
}

// Books the win. currentLevelOrdinal names the level just won all the way through, while
// levels.CurrentLevel is read for the activities only after FinishLevel has run.
void MainController::OnGameCompletionAfter() {
  Stage(LevelStage::DidExitLevel);
  LevelController& levels = LevelController::Instance();
  const std::string name = LevelController::GetLevelName(currentLevelOrdinal, gameLevelInfo.get());
  levels.userTolerance.SaveUserToleranceRecord(currentLevelOrdinal, gameLevelInfo.get(), true,
                                               starsInThisLevel);
  levels.FinishLevel(currentLevelOrdinal, gameLevelInfo.get());
  const std::string payload = LevelFinishPayload();
  if (AppGlobals::PlatformAPI) {
    AppGlobals::PlatformAPI->ReportRealTimeEvent("level_finish", name, payload);
  }
  BehaviorLog::recordUserBehavior("level_finish", "", "");
  ConversionActionLog::OnLevelFinish(currentLevelOrdinal);
  levels::ports().recordLevelFinish(true);
  // Counted before the chapter event below, so the event includes this win: in chapter 2 with four
  // levels done before, it sends "2_5", and for level 17 with three stars "17_3".
  PrefsStore::SetInt(kLevelInChapterKey, PrefsStore::GetInt(kLevelInChapterKey, 0) + 1);
  PrefsStore::Save();
  // The win is on the disk before the clear dialog can show: a kill from here on keeps it.
  PrefsStore::Flush();
  if (AppGlobals::PlatformAPI) {
    AppGlobals::PlatformAPI->ReportRealTimeEvent(
        "chapter_progress",
        std::to_string(PrefsStore::GetInt(kChapterKey, 0)) + "_" +
            std::to_string(PrefsStore::GetInt(kLevelInChapterKey, 0)),
        std::to_string(currentLevelOrdinal) + "_" + std::to_string(starsInThisLevel));
  }
  levels::ports().refreshActivities(levels.CurrentLevel);
  // The logo comes with the win sound, while the wheel is still clearing.
  const Ref<MainController> self(this);
  // When the delay ends, the logo shows only if the page still exists, no other level has been
  // loaded and the win is still being shown. ShowLevelCompleteLogo itself ignores a second start.
  DelayScheduler::Schedule(
      kLogoAfterLastWord,
      [self, end = levelEnd_] {
        if (self && self->levelEnd_ == end && self->isShowLevelClear) self->ShowLevelCompleteLogo();
      },
      Ref<Component>(this));
}

void MainController::OnGameDidFinish() {
  GameController::OnGameDidFinish();
  boardCleared_ = true;
  // A board that finishes before the delay is over starts the logo at once, so the player does not
  // wait for the timer.
  if (!logoStarted_) ShowLevelCompleteLogo();
  LeaveLevelWhenDone();
}

void MainController::ShowLevelCompleteLogo() {
  if (logoStarted_) return;
  logoStarted_ = true;
  const Ref<MainController> self(this);
  // Runs when the logo is over. It may come after the page is destroyed or another level is
  // loaded, and then must not set the new level's flags.
  auto after = [self, end = levelEnd_] {
    MainController* c = self.get();
    if (!c || c->levelEnd_ != end) return;
    c->logoGone_ = true;
    c->LeaveLevelWhenDone();
  };
  // Built on the first win and reused after that, under the effect layer if there is one,
  // otherwise under the page's own object.
  if (!completeAnim) {
    SceneObject* parent = effectLayer ? effectLayer.get() : gameObject();
    completeAnim = Ref<LevelCompleteAnim>(LevelCompleteAnim::Build(parent));
  }
  completeAnim->Show(std::move(after));
}

// Called from both endings; the one that comes last gets through. If the logo ends first,
// boardCleared_ is still false and the call returns; OnGameDidFinish then calls again and goes on.
// leftLevel_ keeps a further call from opening a second dialog.
void MainController::LeaveLevelWhenDone() {
  // Both the board's own ending and the logo have to be over.
  if (!logoGone_ || !boardCleared_ || leftLevel_) return;
  leftLevel_ = true;
  const Ref<MainController> self(this);
  auto proceed = [self] {
    if (self) self->ProceedToClearDialog();
  };
  // When the offer opens, the clear dialog waits: refusing runs proceed, accepting goes straight
  // on to the next level.
  if (TryShowSkipLevelDialog(proceed)) {
    levels::ports().setSkippedLevel(false);
  } else {
    ProceedToClearDialog();
  }
}

// Returns true only when the offer is open. On false cancelAction has not been run, so the caller
// has to go on by itself. The level must be a multiple of kSkipOfferEvery, no higher than
// kSkipOfferUpTo and equal to the level the port names; the player's tolerance record decides
// last.
bool MainController::TryShowSkipLevelDialog(std::function<void()> cancelAction) {
  const int n = currentLevelOrdinal;
  if (n > kSkipOfferUpTo || n % kSkipOfferEvery != 0 || n != levels::ports().nextShowSkipLevel()) {
    return false;
  }
  if (!LevelController::Instance().userTolerance.ShouldSkipLevel()) return false;
  if (!TemplateRegistered(DialogNames::SkipLevelDialog)) {
    Log::Once("game-page:no-skip-level",
              "game page: no \"SkipLevelDialog\" yet; the clear dialog follows");
    return false;
  }
  const Ref<MainController> self(this);
  auto context =
      std::make_shared<SkipLevelDialogContext>(n + kSkipJump, std::move(cancelAction), [self] {
        if (!self) return;
        // The handler is called directly with an event made up for it, not sent over the bus, so
        // other listeners do not hear of a closed clear dialog.
        AppEventBase none(EventNames::CLEAR_DIALOG_CLOSED);
        self->OnClearDialogClosed(none);
      });
  // The offer is built in place: nothing to load, so no loading panel in front of it.
  if (!DialogManager::ShowDialog(DialogNames::SkipLevelDialog, context, DialogShowMode::kStack)) {
    return false;
  }
  return true;
}

// The steps after ShowClearDialog do not wait for the player to close the dialog.
void MainController::ProceedToClearDialog() {
  ShowClearDialog();
  if (currentLevelOrdinal == 1) FeatureConfig::SetChapterUnlockTestEnable(false);
  if (currentLevelOrdinal == 3 && AppGlobals::PlatformAPI) AppGlobals::PlatformAPI->RequeryRf();
  levels::ports().recordChallengeEnableLevel();
}

void MainController::ShowClearDialog() {
  // True when the level just won is the furthest one passed. A replay of 12 with MaxPassedLevel at
  // 40 gives false, and neither the stored star total nor the drift bottle gets its stars.
  const bool firstPass = currentLevelOrdinal == LevelController::Instance().MaxPassedLevel;
  if (firstPass) {
    if (starsInThisLevel >= 1) {
      // Stores the new total directly: 120 stars and 3 won give 123. Crediting through
      // UserItems::AddStars is left to AddLevelStars.
      PrefsStore::SetInt(kStarsKey, UserItems::GetStars() + starsInThisLevel);
    }
    levels::ports().addDriftBottleStars(starsInThisLevel);
  }
  // A purchaser gets no video offer. The flag serves one dialog: the context takes its value and
  // the end of this method clears it.
  isShowLFVideoAd = isShowLFVideoAd && !PurchaseData::GetIsPurchased();
  auto context = std::make_shared<LevelClearDialogContext>(
      firstPass, currentLevelOrdinal, gameLevelInfo, starsInThisLevel, 0, isShowLFVideoAd, 0);
  context->playOpenSound = false;
  context->ShowFailure = false;
  context->AnswerCount = gameLevelInfo ? gameLevelInfo->NumAnswers() : 0;
  context->NextAction = [this] { OnClearDialogNext(); };
  context->GoHomeAction = [] {
    if (MainPageController* pages = MainPageController::instance()) pages->GoHome();
  };
  MainPageController* pages = mainPageController.get();
  if (!pages) pages = MainPageController::instance();
  if (pages) {
    // The page controller decides when the dialog opens, by running the callback; without one it
    // opens at once.
    pages->ShowClearDialog(0, [this, firstPass, context] { OpenClearDialog(firstPass, context); });
  } else {
    OpenClearDialog(firstPass, context);
  }
  isShowLFVideoAd = false;
}

void MainController::OpenClearDialog(bool firstPass,
                                     std::shared_ptr<LevelClearDialogContext> context) {
  // The first-pass transition dialog belongs to the guides; without its template the plain clear
  // dialog shows.
  const char* name = DialogNames::LevelClear;
  // Three things are needed for the transition dialog: a first pass, a level of at least
  // kUpgradeTransitionFrom and a registered template.
  if (firstPass && currentLevelOrdinal >= kUpgradeTransitionFrom &&
      TemplateRegistered(DialogNames::UpgradeTransitionDialog)) {
    name = DialogNames::UpgradeTransitionDialog;
  }
  // The title card credits the stars it shows; without it they are the player's here, so that
  // the next card counts on from every level before it.
  if (firstPass && name == DialogNames::LevelClear) AddLevelStars();
  if (!DialogManager::ShowDialog(name, context, DialogShowMode::kReplaceCurrent)) {
    Log::Warning(std::string("game page: \"") + name +
                 "\" cannot open; going on to the next level");
    // A dialog that fails to open must not strand the player on a finished level, so the same step
    // as its next button follows. The HUD hears of the dialog only if it did open.
    OnClearDialogNext();
    return;
  }
  if (MainHud* hud = MainHud::instance()) hud->SetLevelClearShowStatus(true);
}

// Clears the flag first, so the back key works again, then leaves loading to the page controller.
// Without one the level is loaded here, WillLoad before DidLoad.
void MainController::OnClearDialogNext() {
  isShowLevelClear = false;
  MainPageController* pages = mainPageController.get();
  if (!pages) pages = MainPageController::instance();
  if (pages) {
    pages->AfterCloseClearDialog();
  } else {
    WillLoad();
    DidLoad();
  }
}

// The stars are credited even while the page is hidden; only the move to the next level needs it
// to be active.
void MainController::OnClearDialogClosed(AppEventBase& /*event*/) {
  AddLevelStars();
  if (gameObject() && object().activeInHierarchy()) DoTransition();
}

void MainController::AddLevelStars() {
  LevelController& levels = LevelController::Instance();
  // Nothing is credited once the current level has reached the total: with 500 levels, 499 still
  // credits and 500 does not.
  if (starsInThisLevel >= 1 && levels.CurrentLevel < levels.GetTotalLevels()) {
    UserItems::AddStars(starsInThisLevel, true, true);
  }
}

// Loads the next level when the transition reports that it has entered, or immediately when there
// is no transition to be had.
void MainController::DoTransition() {
  TransController* trans = TransController::Instance();
  TransitionBase* t = trans ? trans->OnTransition(TransEffectType::Blind) : nullptr;
  if (!t) {
    WillLoad();
    DidLoad();
    return;
  }
  Ref<MainController> self(this);
  t->OnEnterCallback = [self](TransitionBase* e) {
    if (self) {
      self->WillLoad();
      self->DidLoad();
    }
    // Called even if the page is gone by then; otherwise the transition would never be told to
    // end. Its exit callback then removes it.
    e->OnExit();
  };
  t->OnExitCallback = [](TransitionBase* e) { e->DestroySelf(); };
}

// The back key is offered in order: away from the game page to the base class, then to the open
// dialogs, then to nobody while a win is being shown, and last it leaves the game page through the
// event that OnOutGamePage listens for.
void MainController::OnEscape() {
  MainPageController* pages = MainPageController::instance();
  if (!pages || pages->currentPage != MainPageController::kGamePage) {
    BaseController::OnEscape();
    return;
  }
  // A tutorial bubble the player plays under does not hold the back key.
  DialogBase* top = DialogManager::GetTopDialog();
  if ((!top || !top->LetsInputThrough()) && DialogManager::ProcessEscapeRequest()) return;
  if (isShowLevelClear) return;
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::OUT_GAME_PAGE, false);
}

void MainController::OnOutGamePage(AppEvent<bool>& event) {
  if (!gameObject() || !object().activeInHierarchy()) return;
  // The tutorials take their bubbles and lifted objects down before home shows.
  Stage(LevelStage::LeftPage);
  if (MainPageController* pages = MainPageController::instance()) pages->GoHome();
  // Leaving with false in the event, as the back key does, after three or more wrong words turns
  // the egg reward on; two wrong words do not.
  if (!event.data() && PlayStatsRecorder::Instance().GetIllegalCntBeforeQuit(
                           currentLevelOrdinal, PlayStatsGameType::Main) >= 3) {
    levels::ports().recordEggRewardEnable(true);
  }
  StopTasks();
  if (WordRegion* b = board.get()) b->ReportCurrentMiss();
}

// Collects the words already uncovered on the board, in slot order. Empty slots are passed over,
// and without a board or layout the list is empty.
std::vector<std::string> MainController::GetShowAnswers() const {
  std::vector<std::string> words;
  const WordRegion* b = board.get();
  if (!b || !b->Layout()) return words;
  for (const auto& slot : b->Layout()->GetAnswers()) {
    if (slot && slot->IsShown()) words.push_back(slot->word());
  }
  return words;
}

void MainController::OnShowDict(AppEventBase& /*event*/) {
  if (!gameObject() || !object().activeInHierarchy()) return;
  std::vector<std::string> words = GetShowAnswers();
  // With no word uncovered there is nothing to look up, so no dialog opens.
  if (words.empty()) return;
  DialogManager::ShowDialog(DialogNames::DictionaryDialog,
                            std::make_shared<DictionaryDialogContext>(std::move(words)),
                            DialogShowMode::kToast);
}

void MainController::OnApplicationPause(bool paused) {
  if (!paused) return;
  // The game may not come back from the background, so the unfinished level is recorded now, as
  // not won and with 0 stars. A win makes the same call with true and its stars.
  LevelController::Instance().userTolerance.SaveUserToleranceRecord(currentLevelOrdinal,
                                                                    gameLevelInfo.get(), false, 0);
}

void MainController::Update() {
  // A developer's shortcut to the clear dialog.
  if (DevFlags::devKeys() && Input::GetKeyDown("a") && gameLevelInfo) ShowClearDialog();
}

}  // namespace qv
