// The wheel game's phrase lists from outside the package: the input's first byte picks the
// server's reply (0) or the stored level file (1), the rest is its text. Whatever it holds, every
// level the game keeps fits the puzzle's four lines of 13 letters, the topic table is never empty
// (the packaged lists stand in), and a level file the game writes is a list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/storage/file_store.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/data/json_node.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "events/wheel/wheel_data_manager.h"
#include "fuzz_support.h"
#include "platform/platform_bridge.h"

namespace {

class IdentityBridge : public qv::PlatformBridge {
 public:
  std::optional<std::string> eud(std::string_view payload) override { return std::string(payload); }
};

const std::string& DataDir() {
  static const std::string dir = qv::fuzz::ScratchPath("data");
  return dir;
}

constexpr const char* kLists =
    R"({"lists":[{"topic":"Fruit","levels":[{"id":1,"text":"ripe pear"}]}]})";

void CheckLevels(qv::WheelManager& m) {
  QV_FUZZ_CHECK(m.themeLevelInfo && !m.themeLevelInfo->empty(), "some topic list is kept");
  for (const auto& [topic, levels] : *m.themeLevelInfo) {
    QV_FUZZ_CHECK(!levels.empty(), "no topic list is empty");
    for (const auto& level : levels) {
      QV_FUZZ_CHECK(level && level->Text.size() <= 52, "a kept phrase fits 52 characters");
      for (const auto& [row, line] : level->LineTextDic) {
        QV_FUZZ_CHECK(!line || line->size() <= 13, "every line fits 13 characters");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qv::fuzz::ResetFolder(DataDir());
  qv::DataFolder::Set(DataDir());
  qv::AppGlobals::PlatformAPI = std::make_shared<IdentityBridge>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  if (size < 1) return 0;
  const std::string text(fuzz::AsText(data + 1, size - 1));
  PlayerPrefs::DeleteAll();
  WheelManager::ResetInstance();
  WheelManager& m = WheelManager::Instance();
  m.OverrideAssets(R"({"levels":[]})", std::string(kLists), R"({"hint_price":5})");
  if (data[0] % 2 == 0) {
    m.Init();
    PrefsStore::SetInt(WheelManager::kVidKey, 7);
    m.HandleServerReply(text);
    const std::string stored = m.LoadServerDataFile();
    if (!stored.empty()) {
      QV_FUZZ_CHECK(JsonNode::Parse(stored).IsArray(), "a written level file is a list");
    }
  } else {
    PrefsStore::SetInt(WheelManager::kVidKey, 9);
    FileStore::SaveString(WheelManager::LevelFilePath(), text);
    m.Init();
  }
  CheckLevels(m);
  for (int i = 0; i < 3; ++i) {
    QV_FUZZ_CHECK(m.GetWheelLevelInfo() != nullptr, "a level is always handed out");
  }
  WheelManager::ResetInstance();
  return 0;
}
