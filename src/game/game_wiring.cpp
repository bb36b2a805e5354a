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
#include "economy/credit_canvas.h"
#include "economy/iap_discount_manager.h"
#include "economy/iap_offer_dialogs.h"
#include "economy/wallpaper_manager.h"
#include "engine/util/log.h"
#include "game/application_start.h"
#include "game/game_master.h"
#include "game/home_wiring.h"
#include "game/synchronize_scr.h"
#include "game/user_records.h"
#include "guides/activity_scheduler.h"
#include "guides/entry_visibility.h"
#include "levels/game_controller.h"
#include "levels/home_controller_new.h"
#include "levels/level_clear_box.h"
#include "levels/level_clear_dialog.h"
#include "levels/level_controller.h"
#include "levels/main_controller.h"
#include "levels/main_hud.h"
#include "levels/main_page_controller.h"
#include "levels/skip_level_dialog.h"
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
  // The game page's controller walks the HUD through each level and the clear dialog.
  MainController::hooks.hudEnterLevel = [](int level) {
    if (MainHud* hud = MainHud::instance()) {
      hud->Initialize();
      hud->SetLevelClearShowStatus(false);
      hud->EnterLevel(level);
    }
  };
  MainController::hooks.hudClearDialogShown = [] {
    if (MainHud* hud = MainHud::instance()) hud->SetLevelClearShowStatus(true);
  };
  PlayerRecordLinks& records = PlayerRecordLinks::Get();
  records.isShowRateUs = [](int level) { return UserRecords::IsShowRateUs(level); };
  records.recordExtraWord = [] { UserRecords::RecordExtraWordsCount(); };
  records.recordLevelFinish = [](bool finished) { UserRecords::RecordLevelFinish(finished); };
  records.shouldShowInterstitial = [](int level) {
    return UserRecords::ShouldShowInterstialAd(level);
  };
  records.setSkippedLevel = [](bool skipped) { UserRecords::SetSkippedLevel(skipped); };
  records.nextShowSkipLevel = [] { return UserRecords::GetNextShowSkipLevel(); };
  records.recordChallengeEnableLevel = [] { UserRecords::RecordChallengeEnableLevel(); };
  records.recordEggRewardEnable = [](bool enable) { UserRecords::RecordEggRewardEnable(enable); };
  SkipLevelDialog::hooks.recordNextShowSkip = [](int level) {
    UserRecords::RecordNextShowSkip(level);
  };
  LevelClearDialog::hooks.recordInterstitialShowTime = [] {
    UserRecords::RecordInterstialShowTime();
  };
  LevelClearDialog::hooks.shouldNeedDiscount = [](int level) {
    return IapDiscountManager::ShouldNeedDiscount(level);
  };
  LevelClearDialog::hooks.showDiscountDialog = [] {
    IAPDiscountDialog::PopupOffer(EntryScene::Game, LevelClearDialog::kFinishPage);
  };
  LevelClearBox::links.getRewardWallPaper = []() -> std::optional<ChestWallpaper> {
    std::shared_ptr<WallPaperInfo> paper = WallpaperManager::Instance().GetRewardWallPaper();
    if (!paper) return std::nullopt;
    return ChestWallpaper{paper->id, paper->currentProgress(), paper->maxProgress,
                          paper->thumbnailUrl};
  };
  LevelClearBox::links.collectChip = [](int id, int count) {
    WallpaperManager::Instance().CollectChip(id, count);
  };
  InstallHomeWiring();
  InstallServiceLinks();
  InstallBoardLinks();
  InstallHudLinks();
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

void InstallHudLinks() {
  CreditCanvas::hooks.mainScenePage = [] {
    MainPageController* pages = MainPageController::instance();
    return pages ? pages->currentPage : 0;
  };
  MainHud::links.isFeatureOn = [](HudFeature feature, int level) {
    using Kind = ActivityScheduler::ActivityKind;
    const Kind kind = feature == HudFeature::Hint      ? Kind::Hint
                      : feature == HudFeature::BigHint ? Kind::BigHint
                                                       : Kind::Elephant;
    return ActivityScheduler::ShouldFuncEnable(kind, level);
  };
  MainHud::links.addLevelCostCoins = [](int coins) {
    if (UserBehaviorStats* stats = GameMaster::userData()) stats->AddLevelCostCoins(coins);
  };
}

}  // namespace qv

namespace qv {

void ReportUnsetHooks() {
  struct OpenHook {
    const char* name;
    bool installed;
    const char* waitsFor;
  };
  const ApplicationStart::ActivityLinks& activity = ApplicationStart::activityLinks();
  const OpenHook hooks[] = {
      {"FeatureConfig::hooks.shouldShowHillGuide",
       static_cast<bool>(FeatureConfig::hooks.shouldShowHillGuide), "the shop"},
      {"FeatureConfig::hooks.shouldPopupDiscount3",
       static_cast<bool>(FeatureConfig::hooks.shouldPopupDiscount3), "the shop's discounts"},
      {"AdService::links.isPurchasedOrderAbovePrice",
       static_cast<bool>(AdService::links.isPurchasedOrderAbovePrice), "the purchase history"},
      {"AdService::links.isPurchasedOrderContainSku",
       static_cast<bool>(AdService::links.isPurchasedOrderContainSku), "the purchase history"},
      {"UserItems::hooks.titleTotalStars", static_cast<bool>(UserItems::hooks.titleTotalStars),
       "the titles"},
      {"UserItems::hooks.updateTitles", static_cast<bool>(UserItems::hooks.updateTitles),
       "the titles"},
      {"VideoRewardPolicy::links.isCarMiniGameGuideShown",
       static_cast<bool>(VideoRewardPolicy::links.isCarMiniGameGuideShown), "the club's guides"},
      {"VideoRewardPolicy::links.isWallpaperFunctionUnlocked",
       static_cast<bool>(VideoRewardPolicy::links.isWallpaperFunctionUnlocked), "the wallpapers"},
      {"ApplicationStart::activityLinks.start", static_cast<bool>(activity.start),
       "the activity starter"},
      {"ApplicationStart::activityLinks.retire", static_cast<bool>(activity.retire),
       "the activity starter"},
      {"LoginGate::SetJoinedTeamStore", LoginGate::HasJoinedTeamStore(), "the teams"},
      {"MainController::hooks.checkStage", static_cast<bool>(MainController::hooks.checkStage),
       "the guides' level stages"},
      {"MainController::hooks.triggerGuide", static_cast<bool>(MainController::hooks.triggerGuide),
       "the guides"},
      {"MainController::hooks.popupActivityDialog",
       static_cast<bool>(MainController::hooks.popupActivityDialog), "the activity pop-ups"},
      {"MainController::hooks.hudEnterLevel",
       static_cast<bool>(MainController::hooks.hudEnterLevel), "the game page's HUD"},
      {"LevelClearDialog::hooks.activityPopup",
       static_cast<bool>(LevelClearDialog::hooks.activityPopup),
       "the constellation and drift-bottle introductions"},
      {"LevelClearDialog::hooks.showModeGameGuide",
       static_cast<bool>(LevelClearDialog::hooks.showModeGameGuide), "the club's mode guides"},
      {"LevelClearDialog::hooks.setupEntries",
       static_cast<bool>(LevelClearDialog::hooks.setupEntries),
       "the drift bottles, the constellation and the discount entry"},
      {"MainController::hooks.addDriftBottleStars",
       static_cast<bool>(MainController::hooks.addDriftBottleStars), "the drift bottles"},
      {"TestConfigDialog::links.topicNames", static_cast<bool>(TestConfigDialog::links.topicNames),
       "the wheel event"},
  };
  for (const OpenHook& hook : hooks) {
    if (hook.installed) continue;
    Log::Once(std::string("unset-hook:") + hook.name, std::string("start-up: ") + hook.name +
                                                          " is not installed (waits for " +
                                                          hook.waitsFor + "); it answers no");
  }
  ReportUnsetHomeLinks();
}

}  // namespace qv
