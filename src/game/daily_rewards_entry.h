#pragma once
// Start-up of the daily rewards: the egg bonus, the membership dialogs and the booster gift,
// with their hooks into the player's records and the game page's HUD.
namespace qv {

class DailyRewardsEntry {
 public:
  static void Install();
};

}  // namespace qv
