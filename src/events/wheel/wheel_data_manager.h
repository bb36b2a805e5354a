#pragma once
// What the wheel game reads from data: the alphabet and vowels, the vowel and hint prices, the
// phrase levels (first levels for new players, then lists by topic, newer lists from the server
// kept in a file), the event's topic, the robot's AI configurations and the AI level that follows
// the player's last ten results.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "events/wheel/wheel_records.h"

namespace qv {

class ActivityDetail;
class HttpClient;
class SceneObject;

class WheelManager {
 public:
  static constexpr const char* kFirstLevelsAsset = "wheel_levels_first";
  static constexpr const char* kLevelsAsset = "wheel_levels";
  static constexpr const char* kConfigAsset = "wheel_config";
  static constexpr const char* kLevelFile = "online_wheel_levels.json";
  static constexpr const char* kTotalLevelKey = "wheel_total_level";
  static constexpr const char* kTopicKey = "wheel_event_topic";
  static constexpr const char* kFinishFirstKey = "FinishFirstWheelLevelIds";
  static constexpr const char* kVidKey = "wheel_level_vid";
  static constexpr const char* kAiLevelKey = "current_ai_level";
  static constexpr const char* kWinRecordKey = "record_win_wheel";
  static constexpr const char* kCountKey = "record_wheel_count";
  static constexpr const char* kDefaultTopic = "Significant Name";
  static constexpr int kMaxRecords = 10;
  // Lists of an older version than this are never used.
  static constexpr int kFirstUsableVid = 5;

  static const std::vector<std::string> Alphabet;
  static const std::vector<std::string> Vowel;

  static WheelManager& Instance();
  // Forgets the live manager (a new data folder, a test).
  static void ResetInstance();

  // The persistent object the server request runs on; without one no request is sent.
  void SetRequestHost(SceneObject* host);
  // Reads the packaged texts from these instead of the assets (tests).
  void OverrideAssets(std::optional<std::string> first, std::optional<std::string> levels,
                      std::optional<std::string> config);

  std::map<std::string, WheelLetterPrice> VowelPriceList;
  // The configuration's vowel order, which the vowel panel follows.
  std::vector<std::string> VowelOrder;
  std::vector<std::shared_ptr<WheelLevelInfo>> FirstWheelLevelInfos;
  std::vector<int> FinishFirstWheelLevelIds;
  std::optional<std::map<std::string, std::vector<std::shared_ptr<WheelLevelInfo>>>> themeLevelInfo;
  int totalLevel = 0;
  int themeLevelIndex = 0;
  std::string topic;
  std::map<int, WheelAiConfig> AiConfigList;
  std::vector<int> winRecords;
  int currentAiLevel = 1;

  void Init();
  const std::vector<std::shared_ptr<WheelLevelInfo>>& curLevelInfos();
  std::shared_ptr<WheelLevelInfo> GetWheelLevelInfo();
  int HintPrice();
  int GetVowelPrice(const std::string& letter);
  void SetDetail(const ActivityDetail& activity);
  void SetDetail(const std::string& topicText);
  void LevelFinish(int won);
  void SaveRecordWin(int won);
  const WheelAiConfig& GetLevelAiConfig();
  const WheelAiConfig& GetRandomAiConfig();
  std::string LoadServerDataFile() const;
  // The topics of the level table, in table order (loads it first).
  std::vector<std::string> TopicNames();

  void RequestServerLevels();
  void HandleServerReply(const std::string& text);
  void ApplyServerLevels(const JsonNode& data);
  static void OnServerOtherCode(const HttpClient* client, int code);
  void LoadThemeLevels();
  static std::string LevelFilePath();

 private:
  WheelManager();
  void StoreProgress();
  void ParseThemeLists(const JsonNode& lists);
  void LoadConfig();
  void CalculateAiLevel(int won);
  static void Report(const std::string& value, const std::string& extra = "");
  std::optional<std::string> Asset(const std::optional<std::string>& override,
                                   const char* name) const;

  int hintPrice_ = 0;
  bool configLoaded_ = false;
  Ref<SceneObject> host_;
  std::optional<std::string> firstOverride_, levelsOverride_, configOverride_;
};

}  // namespace qv
