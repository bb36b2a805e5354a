// Level JSON from outside the package: an object is a level in the full form (and in the pack
// form, as the cloud list carries it); an array is the cloud copy's level list, handed to
// LevelManagerNew as the sync does, with the preferences in a scratch data folder.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/storage/prefs_store.h"
#include "engine/data/json_node.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "fuzz_support.h"
#include "level_checks.h"
#include "levels/level_manager_new.h"
#include "levels/word_level_info.h"

namespace {

const std::string& DataDir() {
  static const std::string dir = qv::fuzz::ScratchPath("data");
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qv::fuzz::ResetFolder(DataDir());
  qv::DataFolder::Set(DataDir());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  const std::string_view text = fuzz::AsText(data, size);
  std::string error;
  const JsonNode node = JsonNode::Parse(text, &error);
  if (node.IsObject()) {
    if (auto level = WordLevelInfo::CreateWithJson(node, &error)) {
      fuzz::CheckLevel(level);
    } else {
      QV_FUZZ_CHECK(!error.empty(), "an unreadable level must say why");
    }
    if (auto level = WordLevelInfo::CreateWithJsonNew(node, node["id"].AsInt(), &error)) {
      fuzz::CheckLevel(level);
    }
    // Also as a pack: level id -> pack-form level.
    for (const auto& [key, value] : node.Members()) {
      int id = 0;
      auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
      if (ec != std::errc() || ptr != key.data() + key.size() || key.empty()) continue;
      if (auto level = WordLevelInfo::CreateWithJsonNew(value, id, &error)) {
        QV_FUZZ_CHECK(level->id == id, "a pack level takes the id of its key");
        fuzz::CheckLevel(level);
      }
    }
    return 0;
  }
  if (!node.IsArray()) return 0;

  PlayerPrefs::DeleteAll();
  LevelManagerNew::ResetInstance();
  LevelManagerNew& manager = LevelManagerNew::Instance();
  manager.UpdateLocalCachedLevelInfos(text);
  const auto& levels = manager.CachedRequestedLevels();
  if (levels.empty()) {
    QV_FUZZ_CHECK(manager.GetCachedRequestedLevelInfoConfig().empty() || node.Count() == 0,
                  "a rejected list must not be stored");
  } else {
    QV_FUZZ_CHECK(levels.size() == node.Count(), "an accepted list keeps every level");
    QV_FUZZ_CHECK(manager.GetCachedRequestedLevelInfoConfig() == text, "the list is stored as is");
    for (const auto& level : levels) {
      QV_FUZZ_CHECK(level->id >= 1 && !level->letters().empty(), "only playable levels pass");
      fuzz::CheckLevel(level);
    }
  }
  LevelManagerNew::ResetInstance();
  return 0;
}
