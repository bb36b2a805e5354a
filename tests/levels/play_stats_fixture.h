/*
 * Gives play statistics tests a recorder whose surroundings they can set and read. SetUp clears
 * the stored state, replaces the singletons, puts a recording bridge behind the platform calls and
 * links the recorder to statistics owned by the fixture. Tests then choose a level and coins,
 * build a level from a letter total and read the results from the recorder, the tracker or the
 * bridge. TearDown drops the recorder first, as it was given a plain pointer to those statistics.
 */
#pragma once
// Fresh data folder, preferences, level controller (with its tolerance tracker), item amounts and
// play statistics per test; the behaviour statistics of the test are the ones the recorder reports
// to.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/player/user_behavior_stats.h"
#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/data/json_node.h"
#include "engine/scene/engine.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "levels/level_controller.h"
#include "levels/play_stats_recorder.h"
#include "levels/user_tolerance_tracker.h"
#include "levels/word_level_info.h"
#include "platform/platform_bridge.h"
#include "support/temp_folder.h"

namespace qv::test {

class StatusBridge : public PlatformBridge {
 public:
  struct Status {
    int level;
    int64_t seconds;
    std::string text;
  };
  std::vector<Status> statuses;
  // Empty unless a test fills it; GetTestConfig() hands it out as it is.
  std::string testConfig;
  std::string GetTestConfig() override { return testConfig; }
  void RecordCurrentStatus(int level, int64_t seconds, std::string_view text) override {
    statuses.push_back({level, seconds, std::string(text)});
  }
};

class PlayStatsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    DataFolder::Set(folder_.path());
    PlayerPrefs::DeleteAll();
    // The item amounts are read again after the preferences are wiped, so none from an earlier
    // test stay in memory.
    UserItems::ReloadFromStore();
    LevelController::ResetInstance();
    PlayStatsRecorder::ResetInstance();
    bridge_ = std::make_shared<StatusBridge>();
    AppGlobals::PlatformAPI = bridge_;
    stats_ = std::make_unique<UserBehaviorStats>();
    // Ownership stays with the fixture. A test that resets the recorder has to pass the statistics
    // again if it needs them.
    recorder().UseBehaviorStats(stats_.get());
    SetCredits(500);
  }
  void TearDown() override {
    PlayStatsRecorder::ResetInstance();
    LevelController::ResetInstance();
    AppGlobals::PlatformAPI.reset();
    PlayerPrefs::DeleteAll();
    UserItems::ReloadFromStore();
    DataFolder::Set("");
  }

  static UserToleranceTracker& tracker() { return LevelController::Instance().userTolerance; }
  static PlayStatsRecorder& recorder() { return PlayStatsRecorder::Instance(); }
  static void AtLevel(int level) { LevelController::Instance().CurrentLevel = level; }
  static void SetCredits(int credits) {
    UserItems::SetAmount(UserItems::credit(), credits, false, false);
  }
  // A main level whose answers have the given letter total, at that difficulty.
  static std::shared_ptr<WordLevelInfo> Level(int letters, float difficulty = 10) {
    std::string words;
    char letter = 'A';
    // Cuts the total into words of three letters, each from a letter of its own, with the rest in
    // the last one. A total of 7 gives "AAA", "BBB" and "C".
    for (int left = letters; left > 0; left -= 3, ++letter) {
      if (!words.empty()) words += ",";
      words += "\"" + std::string(static_cast<size_t>(std::min(left, 3)), letter) + "\"";
    }
    JsonNode node = JsonNode::Parse(R"({"letters":"ABC","answers":[)" + words + R"(],"score":)" +
                                    std::to_string(difficulty) + "}");
    return WordLevelInfo::CreateWithJsonNew(node, 1);
  }

  TempFolder folder_;
  std::shared_ptr<StatusBridge> bridge_;
  std::unique_ptr<UserBehaviorStats> stats_;
};

}  // namespace qv::test
