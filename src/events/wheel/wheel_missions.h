#pragma once
// The wheel event's mission: win (or play) a number of wheel matches, with stages along the way,
// kept in the preferences from one event to the next.
#include <memory>
#include <string>
#include <vector>

namespace qv {

enum class WheelMissionType { win = 0, play = 1 };

const char* WheelMissionTypeName(WheelMissionType type);

class WheelMission {
 public:
  static constexpr const char* kProgressKey = "wheel_mission_progress";
  static constexpr const char* kTypeKey = "wheel_mission_type";
  static constexpr const char* kStageKey = "wheel_mission_stage";
  static constexpr const char* kCoinsKey = "wheel_mission_rewardCoins";
  static constexpr const char* kStarsKey = "wheel_mission_rewardStars";
  static constexpr const char* kClaimKey = "wheel_mission_claimRecord";

  WheelMissionType missionType = WheelMissionType::win;
  int progress = 0;
  int lastAppend = 0;
  std::vector<int> missionStage;
  std::vector<int> rewardCoins;
  std::vector<int> rewardStars;
  std::vector<int> claimRecord;

  void Load();
  void Save() const;
  bool IsReady() const { return !missionStage.empty(); }
  int targetCount() const;
  int stage() const;
  bool IsComplete() const { return progress >= targetCount(); }
  bool IsClaimStageReward(int stage) const;
  void RecordClaimReward(int stage);
  void AddProgress(int n);
  std::string ToString() const;
  std::string ToUnReachString(int stage) const;
  // A reached stage whose reward was not claimed yet (from 1), or 0.
  int FirstClaimableStage() const;
};

class WheelMissionManager {
 public:
  static WheelMissionManager& Instance();
  // Forgets the live mission (a new data folder, a test); the next Instance() loads it again.
  static void ResetInstance();

  std::shared_ptr<WheelMission> Mission;

  bool IsReady() const { return Mission && Mission->IsReady(); }
  void SetMission(std::shared_ptr<WheelMission> mission);
  void PushMission(WheelMissionType type, int n);
  // Pays a reached, unclaimed stage's coins and stars once (records the claim first, so a second
  // tap pays nothing); false when the stage cannot be claimed.
  bool ClaimStage(int stage);

 private:
  WheelMissionManager();
};

}  // namespace qv
