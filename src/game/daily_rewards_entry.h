#pragma once
// Start-up of the daily rewards: the dialogs of the egg bonus, the membership and the booster
// gift.
namespace qv {

class DailyRewardsEntry {
 public:
  static void Install();
};

}  // namespace qv
