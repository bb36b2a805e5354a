#pragma once
// Shared set-up of the level tests: a fresh data folder and assets folder per test, a scripted
// platform bridge, and every level singleton dropped before and after.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/message_queue.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"
#include "levels/dictionary_manager.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "levels/user_stat_tracker.h"
#include "levels/word_dictionary.h"
#include "levels/word_explain_manager.h"
#include "platform/platform_bridge.h"
#include "wordplay/extra_word_store.h"

namespace qv::testing_levels {

class FakeBridge : public PlatformBridge {
 public:
  std::optional<std::string> config;
  std::string level_config;
  int ad_chest_type = 0;
  std::vector<int> max_passed_reports;
  std::vector<std::vector<std::string>> realtime_events;

  std::optional<std::string> GetConfigString(bool) override { return config; }
  std::string GetLevelConfig() override { return level_config; }
  int GetAdChestTestType() override { return ad_chest_type; }
  void RecordMaxPassedLevel(int level) override { max_passed_reports.push_back(level); }
  void ReportRealTimeEvent(std::string_view name, std::string_view value,
                           std::string_view detail) override {
    realtime_events.push_back({std::string(name), std::string(value), std::string(detail)});
  }
};

// The packaged-table encoding the content tools write, so tests can build their own packs.
inline std::string EncodeReContent(const std::string& json) {
  std::string data = json;
  if (data.size() % 2 == 0) data.push_back(' ');
  std::vector<uint32_t> units;
  units.push_back(0x01u | (static_cast<uint32_t>(static_cast<unsigned char>(data[0])) << 8));
  for (size_t i = 1; i + 1 < data.size(); i += 2) {
    units.push_back(static_cast<unsigned char>(data[i]) |
                    (static_cast<uint32_t>(static_cast<unsigned char>(data[i + 1])) << 8));
  }
  std::string out;
  for (uint32_t u : units) {  // every unit is in 0x0800..0xFFFF here: three UTF-8 bytes
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
  return out;
}

inline void ResetLevelSingletons() {
  LevelController::ResetInstance();
  LevelManagerNew::ResetInstance();
  WordDictionary::ResetInstance();
  WordExplainManager::ResetInstance();
  DictionaryManager::ResetInstance();
  ExtraWordStore::ResetInstance();
  UserStatTracker::ResetInstance();
}

inline void RunQueuedActions() {
  for (int round = 0; round < 4; ++round) {
    for (auto& action : MessageQueue::DrainActions()) action();
  }
}

class LevelsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quorvel-levels-XXXXXX";
    root_ = mkdtemp(pattern);
    std::filesystem::create_directories(root_ / "data");
    std::filesystem::create_directories(root_ / "assets");
    DataFolder::Set((root_ / "data").string());
    Resources::SetAssetsRoot((root_ / "assets").string());
    PlayerPrefs::DeleteAll();
    ResetLevelSingletons();
    bridge_ = std::make_shared<FakeBridge>();
    AppGlobals::PlatformAPI = bridge_;
  }

  void TearDown() override {
    ResetLevelSingletons();
    MessageQueue::Clear();
    AppGlobals::PlatformAPI.reset();
    PlayerPrefs::DeleteAll();
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    DataFolder::Set("");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

 public:
  // Public so that case tables in the tests can use them from lambdas.
  void WriteAsset(const std::string& rel, const std::string& text) {
    std::filesystem::path p = root_ / "assets" / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  void WriteEncodedAsset(const std::string& rel, const std::string& json) {
    WriteAsset(rel, EncodeReContent(json));
  }
  std::filesystem::path DataPath(const std::string& name) const { return root_ / "data" / name; }
  // Behind the game's back: whatever it has saved lands first.
  void WriteData(const std::string& name, const std::string& bytes) {
    PrefsStore::Flush();
    std::filesystem::path p = DataPath(name);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // What is on the disk once the game's saves have landed.
  std::vector<std::string> DataFiles() const {
    PrefsStore::Flush();
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root_ / "data")) {
      if (e.is_regular_file()) {
        names.push_back(std::filesystem::relative(e.path(), root_ / "data").string());
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Drops the in-memory state as a new run would; files and saved preferences stay.
  void Restart() {
    PrefsStore::Save();
    ResetLevelSingletons();
    PlayerPrefs::Load();
  }

  std::filesystem::path root_;
  std::shared_ptr<FakeBridge> bridge_;
};

}  // namespace qv::testing_levels
