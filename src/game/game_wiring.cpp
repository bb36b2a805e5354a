#include "game/game_wiring.h"

#include <string>
#include <string_view>

#include "core/player/user_behavior_stats.h"
#include "economy/credit_canvas.h"
#include "economy/iap_discount_manager.h"
#include "economy/iap_offer_dialogs.h"
#include "economy/wallpaper_manager.h"
#include "engine/util/log.h"
#include "game/application_start.h"
#include "game/game_master.h"
#include "game/home_wiring.h"
#include "game/user_records.h"
#include "guides/activity_scheduler.h"
#include "levels/game_controller.h"
#include "levels/home_controller_new.h"
#include "levels/level_clear_box.h"
#include "levels/level_clear_dialog.h"
#include "levels/main_controller.h"
#include "levels/main_hud.h"
#include "levels/main_page_controller.h"
#include "levels/skip_level_dialog.h"
#include "ui/kit/style.h"

namespace qv {

void InstallGameWiring() {
  // Rich text and sprite styles name the palette; it is in place before anything is drawn.
  Style::RegisterPalette();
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
  InstallHudLinks();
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
      {"ApplicationStart::activityLinks.start", static_cast<bool>(activity.start),
       "the activity starter"},
      {"ApplicationStart::activityLinks.retire", static_cast<bool>(activity.retire),
       "the activity starter"},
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
