/*
 * Counts finished battles toward the current battle activity's target and remembers which rewards
 * were claimed. One lazily built instance holds the activity, its count and its claims in memory,
 * and each change is written to the preferences under keys ending in the activity's id.
 * EventFinish decides whether a battle counts and leaves the counting to AddTaskProgress; a newly
 * started activity is noticed when GetCurrentBoggleInfo runs.
 */
#include "guides/battle_event_tasks.h"

#include <algorithm>
#include <string>

#include "core/storage/prefs_store.h"
#include "guides/activity_scheduler.h"

namespace qv {

namespace {

std::unique_ptr<BattleEventTasks>& Slot() {
  static std::unique_ptr<BattleEventTasks> instance;
  return instance;
}

std::string KeyOf(const char* prefix, const ActivityDetail& activity) {
  return std::string(prefix) + "_" + std::to_string(activity.id);
}

}  // namespace

BattleEventTasks& BattleEventTasks::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<BattleEventTasks>();
  return *slot;
}

void BattleEventTasks::ResetInstance() { Slot().reset(); }

BattleEventTasks::BattleEventTasks() {
  currentActivityDetail =
      ActivityScheduler::GetCurrentActivity(ActivityScheduler::ActivityKind::Battle);
  Load();
}

void BattleEventTasks::Load() {
  // Cleared before the activity check, so neither a missing activity nor one without a stored list
  // keeps the previous one's claims.
  claimedReward.clear();
  currentProgress = 0;
  if (!currentActivityDetail) return;
  currentProgress = PrefsStore::GetInt(KeyOf(kProgressKey, *currentActivityDetail), 0);
  if (auto list = PrefsStore::GetIntList(KeyOf(kRewardKey, *currentActivityDetail)))
    claimedReward = *list;
}

void BattleEventTasks::GetCurrentBoggleInfo() {
  auto current = ActivityScheduler::GetCurrentActivity(ActivityScheduler::ActivityKind::Battle);
  // Another activity keeps its own progress: switching reloads it.
  const bool switched =
      (current ? current->id : -1) != (currentActivityDetail ? currentActivityDetail->id : -1);
  // Replaced even when the id is the same, so changed details take effect while the count in
  // memory stays. The ids must be compared before this move empties current.
  currentActivityDetail = std::move(current);
  if (switched) Load();
}

bool BattleEventTasks::IsClaimed(int target) const {
  return std::find(claimedReward.begin(), claimedReward.end(), target) != claimedReward.end();
}

void BattleEventTasks::SetClaimed(int target) {
  if (!currentActivityDetail || IsClaimed(target)) return;
  claimedReward.push_back(target);
  PrefsStore::SetIntList(KeyOf(kRewardKey, *currentActivityDetail), claimedReward);
  PrefsStore::Save();
}

int BattleEventTasks::TaskTarget() const {
  return currentActivityDetail ? currentActivityDetail->taskTarget() : 10;
}

void BattleEventTasks::EventFinish(bool won) {
  if (!currentActivityDetail) return;
  // A "collect" activity counts lost battles too; other types need a win.
  if (currentActivityDetail->targetType == "collect" || won) AddTaskProgress();
}

void BattleEventTasks::AddTaskProgress() {
  // The count stops at the target: with a target of 10, the tenth battle stores 10 and an eleventh
  // changes nothing.
  if (!currentActivityDetail || currentProgress >= TaskTarget()) return;
  currentProgress += 1;
  PrefsStore::SetInt(KeyOf(kProgressKey, *currentActivityDetail), currentProgress);
  PrefsStore::Save();
}

void BattleEventTasks::ClearAllTaskProgress() {
  currentProgress = 0;
  claimedReward.clear();
  if (!currentActivityDetail) return;
  PrefsStore::SetInt(KeyOf(kProgressKey, *currentActivityDetail), 0);
  PrefsStore::DeleteKey(KeyOf(kRewardKey, *currentActivityDetail));
  PrefsStore::Save();
}

}  // namespace qv
