/*
 * Settles the first-launch question once per run in EnsureSetUp, which the other accessors call
 * before they touch the store. The answer lives in memory, because the key is written as 0 during
 * the first launch itself and would already read as "not first" afterwards.
 */
#include "core/user_records.h"

#include <chrono>

#include "engine/clock.h"

namespace qv {
namespace {

struct RunState {
  bool set_up = false;
  bool first_launch = false;
};

RunState& State() {
  static RunState state;
  return state;
}

}  // namespace

void UserRecords::EnsureSetUp() {
  RunState& state = State();
  if (state.set_up) return;
  state.set_up = true;
  if (PrefsStore::HasKey(kFirstLaunchKey)) {
    // A key holding the 0 written below makes later runs answer false.
    state.first_launch = PrefsStore::GetInt(kFirstLaunchKey, 0) == 1;
    return;
  }
  state.first_launch = true;
  PrefsStore::SetInt(kFirstLaunchKey, 0);
  // The device clock, not the server's: this is when the player first opened the game here.
  PrefsStore::SetDateTime(
      kFirstLaunchTimeKey,
      PrefsStore::DateTime(std::chrono::seconds(DeviceClock::NowUnixSeconds())));
}

void UserRecords::Init() { EnsureSetUp(); }

bool UserRecords::IsFirstLaunch() {
  EnsureSetUp();
  return State().first_launch;
}

PrefsStore::DateTime UserRecords::GetFirstLaunchTime() {
  EnsureSetUp();
  return PrefsStore::GetDateTime(kFirstLaunchTimeKey);
}

bool UserRecords::IsNewUserRewardsClaimed() {
  EnsureSetUp();
  return PrefsStore::GetBool(KEY_IS_NEW_USER_REWARD_CLAIM, false);
}

void UserRecords::SetNewUserRewardsClaimed(bool claimed) {
  EnsureSetUp();
  PrefsStore::SetBool(KEY_IS_NEW_USER_REWARD_CLAIM, claimed);
  PrefsStore::Save();
}

// The next accessor runs the set-up again; with the key now stored, IsFirstLaunch turns false.
void UserRecords::ResetRunState() { State() = RunState(); }

}  // namespace qv
