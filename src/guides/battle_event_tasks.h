#pragma once
// The win task of the current battle activity: battles counted toward its target and the claimed
// rewards, kept in the preferences per activity id ("task_progress_<id>", "task_reward_<id>").
// Without a current battle activity nothing is counted or stored.
#include <memory>
#include <vector>

#include "services/server/activity_detail.h"

namespace qv {

class BattleEventTasks {
 public:
  static constexpr const char* kProgressKey = "task_progress";
  static constexpr const char* kRewardKey = "task_reward";

  static BattleEventTasks& Instance();
  // Forgets the instance; the next Instance() takes the current activity and its records again.
  static void ResetInstance();

  BattleEventTasks();

  std::shared_ptr<ActivityDetail> currentActivityDetail;
  std::vector<int> claimedReward;
  int currentProgress = 0;

  // Takes the current battle activity again; when its id changed, its own records are read.
  void GetCurrentBoggleInfo();
  bool IsClaimed(int target) const;
  void SetClaimed(int target);
  void EventFinish(bool won);
  void AddTaskProgress();
  void ClearAllTaskProgress();
  int TaskTarget() const;

 private:
  void Load();
};

}  // namespace qv
