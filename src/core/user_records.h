#pragma once
// The player's small per-install flags and counters that belong to no one feature. The first use
// of the class in a run settles whether this run is the install's first launch.
//
// Only the records start-up and the level controller need so far; the pacing, rate-us, star-unlock
// and other counters join with their features.
#include "core/prefs_store.h"

namespace qv {

class UserRecords {
 public:
  static constexpr const char* kFirstLaunchKey = "us_first_launch";
  static constexpr const char* kFirstLaunchTimeKey = "us_first_launch_time";
  static constexpr const char* KEY_IS_NEW_USER_REWARD_CLAIM = "is_new_user_reward_claim";

  // Makes sure the first-launch set-up has run (start-up calls it).
  static void Init();
  // True only in the run in which the install was first started.
  static bool IsFirstLaunch();
  static PrefsStore::DateTime GetFirstLaunchTime();

  static bool IsNewUserRewardsClaimed();
  static void SetNewUserRewardsClaimed(bool claimed);

  // Forgets this run's first-launch answer, as a new process would (tests of several launches).
  static void ResetRunState();

 private:
  static void EnsureSetUp();
};

}  // namespace qv
