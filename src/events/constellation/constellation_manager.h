#pragma once
// The constellation event's data: the packaged constellation table and level groups, the three
// constellations of the running event with their rewards, and the player's progress through them
// (the constellation being filled and its lit nodes), kept in the preferences. A new event (a
// different start time) starts the progress over and offers constellations no earlier event
// offered. The event itself runs on the server's clock; its time left is the countdown
// "constellation_duration" of the default CountDownCenter.
//
// A damaged table (not JSON, fewer than three constellations, a duplicate id, a node count below
// 1, "default" without three rewards) is reported once at load and the event stays hidden
// (HasEvent false). Stored progress beyond the table is brought back into it with a log line.
//
//   ConstellationManager& m = ConstellationManager::Instance();
//   m.SetEventDetail(activity);                      // entry, pop-ups, clear dialog
//   if (m.HasEvent() && !m.IsFinished()) {
//     std::shared_ptr<CrossLevelInfo> level = m.GetRandomLevel();   // the level to play
//     int limit = m.CurrentInfo()->timeLimit();      // seconds for it
//     ...  m.AddStar(stars); m.SaveFinishedFirst();  // a won level
//   }
//   ConstellationEnergy::Instance().ConsumeHeart();  // a lost level (constellation_energy.h)
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json_node.h"
#include "engine/util/math_types.h"
#include "events/cross_level_info.h"
#include "services/server/activity_detail.h"

namespace qv {

class ConstellationReward {
 public:
  int id = -1;
  int rewardCoins = 0;
  int rewardStars = 0;

  static ConstellationReward Parse(const JsonNode& node);
};

class ConstellationInfo {
 public:
  int id = 0;
  int stage = 0;  // 0, 1, 2 among the event's three
  int nodeCount = 0;
  std::string name;
  std::string message;
  ConstellationReward reward;
  // Where each node stands on the constellation's picture, in lighting order: fractions of the
  // picture's width and height from its top-left corner ("nodes" of the table, [[x, y], ...]).
  std::vector<Vector2> nodes;

  // Seconds per level while this constellation is filled.
  int timeLimit() const;
  bool IsUnlock() const;
  bool IsCollected() const;
  // Lit nodes.
  int CurrentNode() const;

  static std::shared_ptr<ConstellationInfo> Parse(const JsonNode& node);
};

class ConstellationManager {
 public:
  static constexpr int LevelGroupCount = 4;
  static constexpr int singleEventCount = 3;
  static constexpr const char* countDownKey = "constellation_duration";
  static constexpr const char* kConfigAsset = "Config/constellation_config";
  static constexpr const char* kLevelGroupPrefix = "Config/level_";

  static constexpr const char* CONSTELLATION_EVENT_START_TIME = "constellation_event_start_time";
  static constexpr const char* CONSTELLATION_CURRENT_CONSTELLATION =
      "constellation_current_constellation";
  static constexpr const char* CONSTELLATION_FINISHED_CONSTELLATION =
      "constellation_finished_constellation";
  static constexpr const char* CONSTELLATION_FINISHED_FIRST = "constellation_finished_first";
  static constexpr const char* CONSTELLATION_FINISHED_IDS = "constellation_finished_ids";
  static constexpr const char* kStageKey = "constellation_stage";
  static constexpr const char* kStarKey = "constellation_star";

  // Created on first use: reads the stored progress, the table and the four level groups.
  static ConstellationManager& Instance();
  // Drops the instance (tests, a new data folder); the next Instance() loads afresh.
  static void ResetInstance();
  // Texts read in place of the packaged table and groups by the next instance (tests); an
  // absent group text reads as a missing group.
  static void UsePackagedTexts(std::optional<std::string> config,
                               std::map<int, std::string> groups);
  // Back to the packaged files.
  static void UsePackagedFiles();
  // Draws in [0, n) for the level shuffle and the random constellations; empty: the game's
  // generator (Random::Global).
  static void SetRandom(std::function<int(int n)> random);

  std::shared_ptr<ActivityDetail> eventDetail;
  // In table order.
  std::vector<std::shared_ptr<ConstellationInfo>> ConstellationDict;
  std::vector<ConstellationReward> ConstellationRewards;
  std::vector<std::shared_ptr<ConstellationInfo>> ConstellationInfos;
  std::map<int, std::vector<std::shared_ptr<CrossLevelInfo>>> levelDict;
  std::vector<int> currentConstellationList;
  std::vector<int> finishedConstellationList;
  std::vector<int> finishedIdList;
  int UnlockStage = 0;
  int UnlockStar = 0;
  bool isFinishedFirst = false;
  // What the tester picked in ConstellationTestDialog; the event does not read it.
  std::vector<ConstellationReward> testRewards;

  // The table was read and is sound.
  bool IsConfigValid() const { return configValid_; }
  // A sound table and the event's three constellations are known: the entry, the map and the
  // dialogs may show.
  bool HasEvent() const;

  void SetEventDetail(std::shared_ptr<ActivityDetail> activity);
  void Reset();
  void CreateConstellationList();
  // The next level to play; null when its group is missing or empty.
  std::shared_ptr<CrossLevelInfo> GetRandomLevel();
  void AddStar(int stars);
  void SaveFinishedFirst();
  void SaveCurrentConstellation();
  void DeleteFinishedIds();
  int GetCurrentCollectStar() const;
  bool IsFinished() const { return UnlockStage > 2; }
  // The constellation being filled; null once the event is finished or without an event.
  std::shared_ptr<ConstellationInfo> CurrentInfo() const;
  std::shared_ptr<ConstellationInfo> FindInfo(int id) const;

  // Seconds of the running event left on the server's clock (0 without one).
  int64_t LeftTime() const;

  // Replaces the table (and clears the infos) from a JSON text; false when it is damaged, which
  // is logged. Level groups likewise (a damaged group reads as empty).
  bool LoadConstellationConfig(const std::string& text);
  void LoadLevelGroup(int key, const std::string& text);

  // A stored comma-joined int list; pieces that are not numbers and -1 are skipped.
  static std::vector<int> ParseIntList(std::string_view text);

 private:
  ConstellationManager() = default;
  void Load();
  void LoadProgress();
  void BuildConstellationInfos();
  bool IsNewEvent() const;
  void ArchiveCurrentConstellations();
  void SaveProgress();
  void SaveEventStartTime();
  void SaveFinishedIds();
  int PickRandomConstellation(const std::vector<int>& all) const;
  void ClampProgress();
  void OnDurationTick(int seconds);
  static void DurationTick(int seconds);

  bool configValid_ = false;
};

}  // namespace qv
