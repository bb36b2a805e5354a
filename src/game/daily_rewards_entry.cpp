#include "game/daily_rewards_entry.h"

#include <optional>

#include "economy/daily_bonus.h"
#include "economy/daily_bouns_dialog.h"
#include "economy/gift_box_dialog.h"
#include "economy/gift_prop_dialog.h"
#include "economy/vip_dialogs.h"
#include "economy/wallpaper_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "game/user_records.h"
#include "levels/main_controller.h"
#include "levels/main_hud.h"

namespace qv {

void DailyRewardsEntry::Install() {
  DailyBounsDialog::RegisterTemplate();
  VIPDialog::RegisterTemplate();
  VIPDailyRewardDialog::RegisterTemplate();
  GiftPropDialog::RegisterTemplate();
  GiftBoxDialog::RegisterTemplate();

  DailyBonus::hooks.isFirstLaunch = [] { return UserRecords::IsFirstLaunch(); };
  DailyBonus::hooks.recordEggRewardDisabled = [] { UserRecords::RecordEggRewardEnable(false); };
  // Chips go to the wallpaper manager's reward theme.
  DailyBonus::hooks.getRewardWallPaper = []() -> std::optional<WallpaperProgress> {
    const auto info = WallpaperManager::Instance().GetRewardWallPaper();
    if (!info) return std::nullopt;
    return WallpaperProgress{info->id, info->currentProgress(), info->maxProgress,
                             info->thumbnailUrl};
  };
  DailyBonus::hooks.collectChip = [](int id, int chips) {
    WallpaperManager::Instance().CollectChip(id, chips);
  };
  MemberReward::hooks.isRewardDue = [] {
    return UserRecords::IsSubscriptionRewardDiamondsEnabel();
  };
  MemberReward::hooks.recordRewardTime = [] { UserRecords::RecordRewardDiamondsGotTime(); };

  // A bonus won from the play button is paid as the level comes up, hints flying to the hint
  // button.
  MainController::hooks.hudTryShowDailyBonus = [] {
    MainHud* hud = MainHud::instance();
    if (!hud) return;
    std::optional<Vector3> target;
    if (Button* hint = hud->hintButton.get()) target = hint->transform().position();
    DailyBonus::PayPendingBonus(Ref<Component>(hud), target);
  };
}

}  // namespace qv
