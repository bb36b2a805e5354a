/*
 * Decides when the egg bonus is due and pays a bonus that was left for the game page. RecordShown
 * writes the date that ShouldShowEggRewardDialog reads. A pending bonus lives in dailyEggBonus and
 * AppGlobals::dailyEggBonusNum, and the number doubles as the sign that something is owed.
 */
#include "economy/daily_bonus.h"

#include <chrono>
#include <memory>

#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "economy/add_credits_action.h"
#include "economy/add_landing_reward_action.h"
#include "economy/ports.h"
#include "economy/wallpaper_manager.h"
#include "engine/data/json_node.h"
#include "services/analytics/behavior_log.h"
#include "services/server/sync_data.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {
namespace {

// The default when no date is stored: year 1 is far more than six hours ago, so the first offer is
// due.
PrefsStore::DateTime Earliest() {
  using namespace std::chrono;
  return PrefsStore::DateTime(sys_days(year(1) / January / 1));
}

}  // namespace

bool DailyBonus::ShouldShowEggRewardDialog() {
  const PrefsStore::DateTime last = PrefsStore::GetDateTime(kLandingShowKey, Earliest());
  // The cast cuts off part hours: 5 h 59 min counts as 5 and is not yet due. A stored date ahead
  // of server time gives a value of zero or less, which is not due either.
  const auto whole_hours =
      std::chrono::duration_cast<std::chrono::hours>(SyncData::ServerTime() - last).count();
  if (whole_hours < kOfferEveryHours) return false;
  return AppGlobals::ShouldShowEggReward;
}

void DailyBonus::RecordShown() {
  PrefsStore::SetDateTime(kLandingShowKey, SyncData::ServerTime());
  PrefsStore::Save();
}

std::optional<WallpaperProgress> DailyBonus::RewardWallPaper() {
  const auto info = WallpaperManager::Instance().GetRewardWallPaper();
  if (!info) return std::nullopt;
  return WallpaperProgress{info->id, info->currentProgress(), info->maxProgress,
                           info->thumbnailUrl};
}

void DailyBonus::CollectChip(int wallpaperId, int chips) {
  WallpaperManager::Instance().CollectChip(wallpaperId, chips);
}

bool DailyBonus::TryOpenFromPlayButton(std::function<void()> goOn) {
  const bool first_launch = economy::ports().isFirstLaunch();
  if (first_launch || AppGlobals::isShowDailyBounsDialog || !ShouldShowEggRewardDialog()) {
    return false;
  }
  DialogBase* dialog = DialogManager::ShowDialog(
      DialogNames::DailyBouns,
      std::make_shared<DailyBounsDialogContext>(kFromPlayButton, std::move(goOn)),
      DialogShowMode::kStack);
  return dialog != nullptr;
}

std::string DailyBonus::BuildClaimInfo(int coins) {
  // Call this before paying: with 100 credits and a claim of 50 it writes 150, but once the
  // credits already hold the 50 it would write 200.
  const std::string info =
      std::to_string(BehaviorLog::CurrentLevel()) + "@" +
      std::to_string(UserItems::GetCredits() + coins) + "@" +
      std::to_string(UserItems::GetStars()) + "@" + std::to_string(UserItems::GetHints()) + "@" +
      std::to_string(UserItems::GetBigHints()) + "@" + std::to_string(UserItems::GetBombs());
  JsonNode payload = JsonNode::Object();
  payload.Set("info", info);
  return payload.ToString();
}

void DailyBonus::PayPendingBonus(Ref<Component> host, std::optional<Vector3> hintTarget) {
  if (AppGlobals::dailyEggBonusNum <= 0) return;
  DelayScheduler::Schedule(
      kPayDelay,
      [hintTarget] {
        // Cleared only once paid: a page left before the delay keeps the bonus for the next one.
        const int amount = AppGlobals::dailyEggBonusNum;
        // Two calls can both be waiting. The number is read again here, so the one that runs
        // second finds 0 and stops.
        if (amount <= 0) return;
        // Zeroed before the payment, so nothing the payment sets off can find the bonus still
        // pending.
        AppGlobals::dailyEggBonusNum = 0;
        if (dailyEggBonus.type == EggRewardType::Coin) {
          const std::string info = BuildClaimInfo(amount);
          AddCreditsAction::AddCredits(amount, false, nullptr, nullptr, false);
          BehaviorLog::SendEvent("daily_egg_claim", info);
        } else if (dailyEggBonus.type == EggRewardType::Hint) {
          AddLandingRewardAction::AddItem(amount, Vector3(0, 0, 0), RewardItemType::Hint, nullptr,
                                          nullptr, false, hintTarget);
          BehaviorLog::recordUserBehavior("daily_egg_claim", "", "");
        }
      },
      host);
}

}  // namespace qv
