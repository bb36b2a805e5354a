#include "game/game_wiring.h"

#include <functional>
#include <string>
#include <string_view>

#include "battles/mole_online_match_dialog.h"
#include "core/player/play_mode.h"
#include "core/player/user_behavior_stats.h"
#include "core/player/user_items.h"
#include "core/scenes/scene_navigator.h"
#include "economy/bank_config.h"
#include "game/synchronize_scr.h"
#include "game/user_records.h"
#include "guides/activity_scheduler.h"
#include "guides/entry_visibility.h"
#include "guides/job_list_dialog.h"
#include "guides/level_list_dialog.h"
#include "levels/level_controller.h"
#include "services/account/feature_config.h"
#include "services/account/user_session.h"
#include "services/ads/ad_bridge.h"
#include "services/ads/ad_config.h"
#include "services/ads/ad_service.h"
#include "services/ads/hint_ad_counter.h"
#include "services/ads/video_reward_policy.h"
#include "services/analytics/behavior_log.h"
#include "services/analytics/conversion_event_trigger.h"
#include "services/analytics/strategy_event_logger.h"
#include "ui/audio/audio_controller.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/quit_dialog.h"
#include "ui/dialogs/test_config_dialog.h"
#include "ui/kit/style.h"
#include "ui/transitions/scene_change_ui.h"
#include "wordplay/board_services.h"

namespace qv {

void InstallGameWiring() {
  // Rich text and sprite styles name the palette; it is in place before anything is drawn.
  Style::RegisterPalette();
  InstallSceneChangeUi();
  UserItems::hooks.hintsSpent = [] { ConversionActionLog::LogHintCount(); };
  UserItems::hooks.bigHintsSpent = [] { ConversionActionLog::LogBigHintCount(); };
  SceneNavigator::SetMoleOnlineEntry([](bool isBackHome, std::function<void()>& cancelAction) {
    if (!FeatureConfig::ShouldShowMoleOnline()) return false;
    MoleOnlineMatchDialog::ShowDialog(isBackHome, PlayMode::Mole, std::move(cancelAction));
    return true;
  });
  // A Facebook player's progress goes up before the game ends (not on the last level, where
  // there is nothing new to keep).
  QuitDialog::uploadBeforeQuit = [](std::function<void()> done) {
    LevelController& levels = LevelController::Instance();
    SynchronizeScr* sync = SynchronizeScr::Instance();
    if (!sync || !UserSession::IsLoggedIn(LoginType::Facebook) ||
        levels.CurrentLevel >= levels.GetTotalLevels()) {
      return false;
    }
    sync->PostLocalData(std::move(done));
    return true;
  };
  // The home page's job and level list dialogs.
  JobListDialog::RegisterTemplate();
  LevelListDialog::RegisterTemplate();
  InstallServiceLinks();
  InstallBoardLinks();
}

void InstallServiceLinks() {
  UserBehaviorStats::hooks.recordAdViewCountForLimit = [] {
    FeatureConfig::RecordAdViewCountForLimit();
  };
  BehaviorLog::bankCoins = [] { return BankConfig::GetBankCoins(); };
  AdConfig::isFirstLaunch = [] { return UserRecords::IsFirstLaunch(); };
  FreeHintRules::freeHintActivityOn = [](int level) {
    return ActivityScheduler::ShouldFuncEnable(ActivityScheduler::ActivityKind::FreeHint, level);
  };
  StrategyEventLogger::difficultyBase = [] {
    return LevelController::Instance().userTolerance.GetCurrentLevelDifficultyBase();
  };
  AdBridge::links.videoPlaying = [](bool playing) {
    AudioController* audio = AudioController::Instance();
    if (!audio) return;
    if (playing) {
      audio->PauseBackgroundMusic();
    } else {
      audio->ResumeBackgroundMusic();
    }
  };
  AdBridge::links.showDailyBonus = [] {
    DialogManager::ShowDialog(DialogNames::DailyBouns, nullptr, DialogShowMode::kStack);
  };
  AdBridge::links.isDailyChallengeShown = [] {
    return EntryVisibility::ShouldShowDailyChallenge();
  };
}

void InstallBoardLinks() {
  BoardServices::RecordLinks& records = BoardServices::records;
  records.addWordError = [] { UserRecords::RecordWordErrorCnt(); };
  records.wordErrors = [] { return UserRecords::GetWordErrorCnt(); };
  records.resetWordErrors = [] { UserRecords::ResetWordErrorCnt(); };
  records.isHintLocked = [] { return UserRecords::IsLockHint(); };
}

}  // namespace qv
