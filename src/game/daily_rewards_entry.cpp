/*
 * Registers the templates of the daily bonus, VIP, VIP daily reward, gift prop and gift box
 * dialogs in one call.
 */
#include "game/daily_rewards_entry.h"

#include "economy/daily_bouns_dialog.h"
#include "economy/gift_box_dialog.h"
#include "economy/gift_prop_dialog.h"
#include "economy/vip_dialogs.h"

namespace qv {

void DailyRewardsEntry::Install() {
  DailyBounsDialog::RegisterTemplate();
  VIPDialog::RegisterTemplate();
  VIPDailyRewardDialog::RegisterTemplate();
  GiftPropDialog::RegisterTemplate();
  GiftBoxDialog::RegisterTemplate();
}

}  // namespace qv
