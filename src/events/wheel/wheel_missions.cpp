/*
 * Keeps the mission's progress, stages, rewards and claims in the preferences and pays out stage
 * rewards. WheelMissionManager loads the mission on first use and sends matching match results to
 * AddProgress, which raises the count up to the last stage. ClaimStage compares a stage with that
 * count and with the claim record before paying. Stage numbers count from 1 throughout, while the
 * stage and reward lists are indexed from 0.
 */
#include "events/wheel/wheel_missions.h"

#include <algorithm>

#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"

namespace qv {
namespace {

std::vector<int> ReadList(const char* key) {
  return PrefsStore::GetIntList(key).value_or(std::vector<int>());
}

std::unique_ptr<WheelMissionManager>& Live() {
  // The static holds a pointer and not the manager itself, so ResetInstance can destroy it and a
  // later Instance() build a new one. References obtained before a reset must not be used after
  // it.
  static std::unique_ptr<WheelMissionManager> live;
  return live;
}

}  // namespace

const char* WheelMissionTypeName(WheelMissionType type) {
  return type == WheelMissionType::play ? "play" : "win";
}

void WheelMission::Load() {
  progress = PrefsStore::GetInt(kProgressKey, 0);
  // Anything stored other than "play" reads as win, the default for a missing key as well.
  missionType = PrefsStore::GetString(kTypeKey, "win") == "play" ? WheelMissionType::play
                                                                 : WheelMissionType::win;
  missionStage = ReadList(kStageKey);
  rewardCoins = ReadList(kCoinsKey);
  rewardStars = ReadList(kStarsKey);
  claimRecord = ReadList(kClaimKey);
  // The last gain is not stored, so a freshly loaded mission has none to replay on the bar.
  lastAppend = 0;
}

void WheelMission::Save() const {
  PrefsStore::SetInt(kProgressKey, progress);
  PrefsStore::SetString(kTypeKey, WheelMissionTypeName(missionType));
  PrefsStore::SetIntList(kStageKey, missionStage);
  PrefsStore::SetIntList(kCoinsKey, rewardCoins);
  PrefsStore::SetIntList(kStarsKey, rewardStars);
  PrefsStore::SetIntList(kClaimKey, claimRecord);
  PrefsStore::Save();
}

// Stages are running totals, not increments, and the last one is the goal: 3, 6, 10 means 10
// matches in all.
int WheelMission::targetCount() const { return missionStage.empty() ? 10 : missionStage.back(); }

// Counts the thresholds met, which gives the stage number only while the list is ascending. For 3,
// 6, 10 and progress 7 it is 2.
int WheelMission::stage() const {
  return static_cast<int>(std::count_if(missionStage.begin(), missionStage.end(),
                                        [&](int t) { return t <= progress; }));
}

bool WheelMission::IsClaimStageReward(int stage) const {
  return std::find(claimRecord.begin(), claimRecord.end(), stage) != claimRecord.end();
}

void WheelMission::RecordClaimReward(int stage) {
  // Adds without looking for a duplicate; ClaimStage checks that beforehand.
  claimRecord.push_back(stage);
  Save();
}

void WheelMission::AddProgress(int n) {
  if (progress < targetCount()) {
    lastAppend = n;
    // Progress stops at the goal, and once it is there further results change and save nothing.
    progress = std::min(progress + n, targetCount());
    Save();
  } else {
    lastAppend = 0;
  }
}

std::string WheelMission::ToString() const {
  const std::string count = std::to_string(targetCount());
  return missionType == WheelMissionType::win ? "Mission: Win " + count + " matches"
                                              : "Mission: Play " + count + " matches";
}

std::string WheelMission::ToUnReachString(int stage) const {
  const int index =
      std::clamp(stage - 1, 0, std::max(0, static_cast<int>(missionStage.size()) - 1));
  const std::string count = missionStage.empty() ? "0" : std::to_string(missionStage[index]);
  return missionType == WheelMissionType::win ? "Win " + count + " matches to get it"
                                              : "Play " + count + " matches to get it";
}

int WheelMission::FirstClaimableStage() const {
  const int reached = stage();
  // Goes upward, so the lowest open stage comes first: with 3 reached and only 1 claimed it
  // returns 2.
  for (int s = 1; s <= reached; ++s) {
    if (!IsClaimStageReward(s)) return s;
  }
  return 0;
}

WheelMissionManager::WheelMissionManager() : Mission(std::make_shared<WheelMission>()) {
  Mission->Load();
}

WheelMissionManager& WheelMissionManager::Instance() {
  auto& live = Live();
  if (!live) live.reset(new WheelMissionManager());
  return *live;
}

void WheelMissionManager::ResetInstance() { Live().reset(); }

void WheelMissionManager::SetMission(std::shared_ptr<WheelMission> mission) {
  // Mission is never left null here, and the new one replaces the stored values at once.
  Mission = mission ? std::move(mission) : std::make_shared<WheelMission>();
  Mission->Save();
}

void WheelMissionManager::PushMission(WheelMissionType type, int n) {
  if (Mission && Mission->missionType == type) Mission->AddProgress(n);
}

bool WheelMissionManager::ClaimStage(int stage) {
  if (!Mission || stage < 1 || stage > Mission->stage() || Mission->IsClaimStageReward(stage)) {
    return false;
  }
  // The record is saved before any payment, so an interruption between the two cannot lead to
  // paying twice.
  Mission->RecordClaimReward(stage);
  const size_t i = static_cast<size_t>(stage - 1);
  // Reward lists may be shorter than the stage list; a missing entry pays nothing.
  const int coins = i < Mission->rewardCoins.size() ? Mission->rewardCoins[i] : 0;
  const int stars = i < Mission->rewardStars.size() ? Mission->rewardStars[i] : 0;
  if (coins > 0) UserItems::AddCredits(coins, "wheel_mission", true, true);
  if (stars > 0) UserItems::AddStars(stars, true, true);
  return true;
}

}  // namespace qv
