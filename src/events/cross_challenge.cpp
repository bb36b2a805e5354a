/*
 * Runs the daily challenge from loading its level to opening the win dialog. BuildScene creates
 * the page with its controller; WillLoad fetches the level and its saved progress from
 * CrossDataManager and sets up the board and HUD, and DidLoad starts what needs the scene to be
 * showing. Without a level, WillLoad leaves gameLevelInfo null and DidLoad goes back to the home
 * scene. When the puzzle is finished, statistics are reported and the win dialog is stacked on
 * top.
 */
#include "events/cross_challenge.h"

#include "core/events/event_names.h"
#include "core/scenes/scene_context.h"
#include "core/scenes/scene_navigator.h"
#include "core/storage/prefs_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/cross_board_layout.h"
#include "events/cross_challenge_dialogs.h"
#include "events/cross_data_manager.h"
#include "events/ports.h"
#include "levels/level_controller.h"
#include "levels/main_hud.h"
#include "levels/main_new_scene.h"
#include "levels/user_stat_tracker.h"
#include "services/ads/hint_ad_counter.h"
#include "ui/audio/sound_names.h"
#include "ui/dialogs/dialog_contexts_levels.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"
#include "wordplay/board_feedback.h"
#include "wordplay/main_board_builder.h"
#include "wordplay/mono_util.h"
#include "wordplay/wheel_templates.h"

namespace qv {
namespace {

constexpr const char* kPage = "cross_page";
constexpr float kMusicDelay = 0.7f;
constexpr int kRewardCoinsAdAbove = 50;

// Returns a reference, so whoever receives this function from SetUpLevel works on the manager's
// own progress object and not on a copy.
GameProgressInfo& Saved() { return CrossDataManager::Instance().ProgressInfo(); }

void ReportEvent(std::string_view action, std::string_view label) {
  if (AppGlobals::PlatformAPI) AppGlobals::PlatformAPI->ReportEvent(kPage, action, label);
}

}  // namespace

// --- controller ---

void CrossChallengeController::Initialize() {
  if (IsInitialized()) return;
  // Set before the base call, so code reached from there already finds this controller through
  // Instance().
  instance_ = Ref<CrossChallengeController>(this);
  CrossGameController::Initialize();
  CrossDataManager& data = CrossDataManager::Instance();
  ReportEvent("enter", std::to_string(LevelController::Instance().MaxAvailableLevel()) + "_" +
                           std::to_string(data.GetChallengeCount()));
}

void CrossChallengeController::Deinitialize() {
  if (!IsInitialized()) return;
  CrossGameController::Deinitialize();
  // Clears the pointer only when it is still this controller's, so a newer controller that has
  // registered itself stays reachable.
  if (instance_.get() == this) instance_.reset();
}

std::shared_ptr<BoardServices> CrossChallengeController::MakeBoardServices(
    std::shared_ptr<BoardServices> main) {
  return std::make_shared<CrossBoardServices>(std::move(main));
}

void CrossChallengeController::OnEscape() {
  // An open dialog gets the back key first; the scene is left only when no dialog took it.
  if (DialogManager::ProcessEscapeRequest()) return;
  SceneNavigator::GotoHomeScene(true, false);
}

std::shared_ptr<CrossLevelInfo> CrossChallengeController::GetLevelInfo() {
  // Fetching the level also sets the game type, which OnFindExtraWord checks later.
  gameType = PlayStatsGameType::CrossChallenge;
  return CrossDataManager::Instance().GetAvailableLevelInfo();
}

void CrossChallengeController::WillLoad() {
  Initialize();
  canPopQuitDialog = false;
  ShowMask(true);
  gameLevelInfo = GetLevelInfo();
  if (!gameLevelInfo || gameLevelInfo->NumAnswers() == 0) {
    Log::Error("cross challenge: no level to play today (the table is empty or unreadable)");
    // The null level is the signal for DidLoad to leave. The mask has to come off here, because
    // the rest of the set-up is skipped.
    gameLevelInfo.reset();
    ShowMask(false);
    return;
  }
  UserStatTracker::Instance().Check(currentLevelOrdinal, nullptr, gameLevelInfo.get());
  CrossDataManager& data = CrossDataManager::Instance();
  data.SetLevelId(gameLevelInfo->id);
  currentProgressInfo = data.GetLevelProgress();
  // Without saved progress the level's own id serves as the ordinal.
  currentLevelOrdinal = currentProgressInfo ? currentProgressInfo->currentLevel : gameLevelInfo->id;
  SetUpLevel(Saved);
  if (MainHud* hud = MainHud::instance()) {
    hud->SetLevelClearShowStatus(false);
    hud->EnterLevel(LevelController::Instance().MaxAvailableLevel());
    // Written after EnterLevel, which is given the main mode's level, so that this title is the
    // text left in the label.
    if (Text* t = hud->levelText.get()) t->SetText("Daily Challenge");
  }
  const int top = LevelController::Instance().MaxAvailableLevel();
  AppEventDispatcher& bus = AppGlobals::EventDispatcher();
  if (PurchaseData::GetHillHeight() == 0 && FreeHintRules::ShouldShowFreeHint(top)) {
    bus.DispatchEvent(EventNames::SHOW_FREECOINS_BTN_ANIM);
  }
  if (!GetShowAnswers().empty()) {
    if (MainHud* hud = MainHud::instance()) hud->ActiveDicButton();
  }
  if (FreeHintRules::ShouldShowFreeHint(currentLevelOrdinal))
    AdService::LoadAd(AdPosition::FreeCoins);
  BehaviorLog::recordUserBehavior("Daily_challenge_show", std::string_view{});
}

void CrossChallengeController::DidLoad() {
  // Scheduled ahead of the level check, so the music change is queued even when the scene is about
  // to be left.
  KeepTask(DelayScheduler::Schedule(
      kMusicDelay, [] { SoundHelper::ChangeBackgroundMusic(SoundNames::CURRENT_GAME_BGM); },
      Ref<Component>(this)));
  if (!gameLevelInfo) {
    SceneNavigator::GotoHomeScene(true, false);
    return;
  }
  events::ports().triggerGuide();
  if (CrossChallengePan* p = pan.get()) p->AnimBoxes();
  if (CrossChallengeWordRegion* b = board.get()) b->CheckRevealedAnswers();
  // A missing key counts as 0 and loads nothing; 51 is the first value that does.
  if (PrefsStore::GetInt("online_reward_last_time_left_coin", 0) > kRewardCoinsAdAbove) {
    AdService::LoadAd(AdPosition::RewardCoins);
  }
}

void CrossChallengeController::OnGameCompletionAfter() {
  GameController::OnGameCompletionAfter();
  const int level = LevelController::Instance().CurrentLevel;
  // Main level 120 with challenge 7 gives "L120_7"; a missing challenge gives 0 as the second
  // number.
  const std::string label =
      "L" + std::to_string(level) + "_" + std::to_string(gameLevelInfo ? gameLevelInfo->id : 0);
  PlayStatsRecorder& stats = PlayStatsRecorder::Instance();
  const std::string group = AppGlobals::PlatformAPI ? AppGlobals::PlatformAPI->GetTestGroup() : "";
  // Five fields joined by "@": illegal words, hints used, credits, shuffles and test group, for
  // example "2@1@350@0@B". Their order is all that tells them apart.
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

void CrossChallengeController::OnGameDidFinish() {
  GameController::OnGameDidFinish();
  DialogManager::ShowDialog(DialogNames::CrossChallengeWinDialog, nullptr, DialogShowMode::kStack);
}

void CrossChallengeController::OnFindExtraWord(WordObjectEvent& event) {
  AnimateBonus(event.Value().Item1.get());
  if (gameType == PlayStatsGameType::CrossChallenge)
    events::ports().recordDailyChallengeExtraWord();
}

void CrossChallengeController::OnPreferClick() {
  auto context = std::make_shared<PreferDialogContext>();
  // The prefix marks the number as a challenge id and not a main level, for example "challenge_7".
  context->LevelIdStr = "challenge_" + std::to_string(gameLevelInfo ? gameLevelInfo->id : 0);
  DialogManager::ShowDialog(DialogNames::PreferDialog, context, DialogShowMode::kStack);
}

// --- the scene ---

void CrossChallengeController::BuildScene() {
  SceneObject* canvas = MainNewScene::BuildBackdrop();
  SceneObject* page = UiKit::Node("CrossPage", canvas);
  UiKit::Stretch(page);
  CrossChallengeController* controller = page->AddComponent<CrossChallengeController>();
  // Holds the cell pool that CrossBoardLayout draws from; with no MonoUtil in place the board
  // would get no cells.
  page->AddComponent<MonoUtil>();

  BuildPlayArea(page, controller);
}

void CrossChallengeController::Register() {
  SceneManager::RegisterScene(CrossChallengeSceneContext::kBuildName, [] { BuildScene(); });
  // The dialogs are opened by name, so their templates must be registered before a puzzle can end.
  CrossChallengeWinDialog::RegisterTemplate();
  CrossChallengeRewardDialog::RegisterTemplate();
}

}  // namespace qv
