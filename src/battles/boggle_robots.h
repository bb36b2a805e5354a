#pragma once
// The Boggle battle's robots: the packaged profiles "Config/boggle_config" (how long a robot thinks
// before each word and how long each word is), the player's Boggle record that picks the line-up,
// and the robot participant. Profiles come from the remote configuration's "boggle_config" when it
// holds a table of the right shape, else from the package; a table of the wrong shape is logged
// and the package used.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battles/battle_player_info.h"

namespace qv {

class Random;

struct BoggleRobotProfile {
  int robotLevel = 1;
  std::vector<float> thinkTime;
  std::vector<int> wordLength;
  int kid = 0;
};

class BoggleRobotPlayer : public BattlePlayerInfo {
 public:
  BoggleRobotPlayer(int order, std::shared_ptr<qv::MatchPlayerInfo> player, int fullScore);

  float thinkDelay = 0;
  double stepStartTime = 0;
  std::shared_ptr<const BoggleRobotProfile> robotCapacity;  // none for the user
  int stepIndex = 0;
  int fullScore = 0;

  void SetAbility(std::shared_ptr<const BoggleRobotProfile> profile);
  void SetStartTime();
  // True when the wait is over and a word may be taken (the step then counts).
  bool Seek(double now);
  void AddScore(int points);
  void PreformOperation(int points) { AddScore(points); }
  void OperationCorrect(int points) { AddScore(points); }
};

class BoggleEventManager {
 public:
  static constexpr const char* kConfigPath = "Config/boggle_config";
  static constexpr const char* kRemoteKey = "boggle_config";
  static constexpr const char* kWinLevelsKey = "bg_win_levels";
  static constexpr const char* kTotalLevelsKey = "bg_total_levels";
  static constexpr const char* kLoseKey = "bg_continuous_lose";
  static constexpr const char* kMaxScoreKey = "bg_max_score";

  static BoggleEventManager& Instance();
  // Drops the instance; the next Instance() reads the table and the record again.
  static void ResetInstance();

  BoggleEventManager();

  std::vector<std::shared_ptr<const BoggleRobotProfile>> robotProfiles;
  float winLevels = 0;
  int TotalLevelCount = 0;
  int continuousLoseCount = 0;
  int maxScore = 0;

  // The profiles of a table text; none when the text is not a table of the right shape (why, in
  // `error`).
  static std::optional<std::vector<std::shared_ptr<const BoggleRobotProfile>>> ParseProfiles(
      std::string_view text, std::string* error);
  void LoadRobotProfiles();

  float Odds() const;
  bool IsOpenDynamicCal() const { return TotalLevelCount > 0; }
  int GetCapacityLevel(int level) const;
  std::shared_ptr<const BoggleRobotProfile> GetRobotCapacityByLevel(int level,
                                                                    const std::vector<int>* kids,
                                                                    Random& random) const;
  int GetRobotoLevelByMaxScore() const;
  // Three profiles for the robots of Order 1, 2, 3.
  std::vector<std::shared_ptr<const BoggleRobotProfile>> PlanRobotProfiles(Random& random) const;
  std::vector<std::shared_ptr<const BoggleRobotProfile>> PlanDefaultRobotProfiles(
      Random& random) const;
  void LevelFinish(bool win, int userScore);
};

}  // namespace qv
