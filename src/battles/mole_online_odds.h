#pragma once
// The robots of the online whac-a-mole battle: a skill option tells a robot when it hits and
// whether the hit is right, and the player's win record picks how strong the robots are. The
// skills are the packaged table "Config/robot_capacity_config_beta".
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "battles/battle_player_info.h"

namespace qv {

class JsonNode;

struct RobotCapacity {
  int robotClass = 0;
  std::vector<float> thinkTime_beta;
  std::vector<int> operationResult_beta;

  static RobotCapacity BetaParse(const JsonNode& node);
  // Seconds before operation n (the list repeats); a robot without times waits a long while.
  float GetBetaThinkTime(int n) const;
  // 1 right; past the list's end every operation is right.
  int GetBetaOperation(int n) const;
};

class RobotBattleInfo : public BattlePlayerInfo {
 public:
  // Without think times a robot never acts in a battle.
  static constexpr float kNoThinkTime = 1e6f;

  using BattlePlayerInfo::BattlePlayerInfo;
  float pendingThinkTime = 0;
  float lastOperationTime = 0;
  bool operationResult = false;
  int operationCount = 0;
  RobotCapacity capacity;

  void Setup(const RobotCapacity& option, float now);
  // Drops the pending operation and schedules the next one from now.
  void RefreshOperation(float now);
  // Performs the pending operation once its time has come; false when nothing happened.
  bool Seek(float now, bool& correct);
};

class MoleOnlineOdds {
 public:
  static constexpr const char* kWinKey = "mole_win_levels";
  static constexpr const char* kTotalKey = "mole_total_levels";
  static constexpr const char* kTablePath = "Config/robot_capacity_config_beta";

  static MoleOnlineOdds& Instance();
  // Reads the record and the table again (tests, a new data folder).
  static void ResetInstance();

  int winLevelCount = 0;
  int TotalLevelCount = 0;
  std::map<int, std::vector<RobotCapacity>> capacityOptions;

  // Wins over finished battles, in single precision as the record keeps them.
  float Odds() const;
  // Once as many battles are finished as there are robot classes.
  bool IsOpenDynamicCal() const;
  void LevelFinish(bool win);
  void Save() const;
  // An option of the class, clamped to the table's classes.
  RobotCapacity GetRandomCapacity(int robotClass) const;
  // Replaces the table by the text's; false (and the table left empty) when it is unusable.
  bool ParseTable(std::string_view text);

 private:
  MoleOnlineOdds();
};

}  // namespace qv
