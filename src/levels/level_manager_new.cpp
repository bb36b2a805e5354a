#include "levels/level_manager_new.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "core/prefs_store.h"
#include "economy/purchase_data.h"
#include "engine/data/json_node.h"
#include "engine/util/log.h"
#include "engine/storage/resources.h"
#include "levels/level_controller.h"
#include "services/remote_switches.h"

namespace qv {

namespace {

std::unique_ptr<LevelManagerNew>& Slot() {
  static std::unique_ptr<LevelManagerNew> instance;
  return instance;
}

// Reads one code point; invalid bytes give U+FFFD and advance by one.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  auto cont = [&](size_t k) {
    return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
  };
  auto at = [&](size_t k) {
    return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F);
  };
  if (b0 < 0x80) {
    i += 1;
    return b0;
  }
  if ((b0 & 0xE0) == 0xC0 && b0 >= 0xC2 && cont(1)) {
    uint32_t cp = ((b0 & 0x1Fu) << 6) | at(1);
    i += 2;
    return cp;
  }
  if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
    uint32_t cp = ((b0 & 0x0Fu) << 12) | (at(1) << 6) | at(2);
    if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
      i += 3;
      return cp;
    }
  }
  if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
    uint32_t cp = ((b0 & 0x07u) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      i += 4;
      return cp;
    }
  }
  i += 1;
  return 0xFFFD;
}

// White space for trimming: the ASCII controls and every Unicode space separator, so a name
// padded with no-break or ideographic spaces trims the same way it does on the phone.
bool IsSpace(uint32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool ParseIntKey(std::string_view text, int& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

}  // namespace

LevelManagerNew& LevelManagerNew::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<LevelManagerNew>();
  return *slot;
}

void LevelManagerNew::ResetInstance() { Slot().reset(); }

bool LevelManagerNew::ShouldHDLEnable() {
  return (LevelController::Instance().MaxAvailableLevel() >= 5 &&
          RemoteSwitches::IsHDLLevelEnable()) ||
         PurchaseData::GetIsPurchased();
}

std::string LevelManagerNew::GetReContent(std::string_view text) {
  // One pass: UTF-16LE bytes of the code points, leading white space skipped and trailing white
  // space cut off at the end.
  std::string bytes;
  bytes.reserve(text.size());
  size_t keep = 0;
  bool started = false;
  auto put_unit = [&bytes](uint32_t u) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>((u >> 8) & 0xFF));
  };
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = NextCodePoint(text, i);
    const bool space = IsSpace(cp);
    if (!started && space) continue;
    started = true;
    if (cp >= 0x10000) {
      const uint32_t v = cp - 0x10000;
      put_unit(0xD800 + (v >> 10));
      put_unit(0xDC00 + (v & 0x3FF));
    } else {
      put_unit(cp);
    }
    if (!space) keep = bytes.size();
  }
  bytes.resize(keep);
  const size_t skip = (!bytes.empty() && bytes[0] == 1) ? 1 : 2;
  if (bytes.size() <= skip) return std::string();
  return bytes.substr(skip);
}

std::optional<std::string> LevelManagerNew::LoadPackagedJson(const std::string& path) {
  std::optional<std::string> text = Resources::Text(path);
  if (!text) return std::nullopt;
  return GetReContent(*text);
}

void LevelManagerNew::OnInit() {
  ReadIndexWindow(kIndexPath, standard_, -1);
  ReadIndexWindow(kAlternativeIndexPath, alternative_, -1);
}

void LevelManagerNew::ReadIndexWindow(const char* path, std::map<int, MiscLevelRef>& map,
                                      int start) {
  if (start == -1) start = LevelController::Instance().MaxAvailableLevel();
  std::optional<std::string> text = LoadPackagedJson(path);
  if (!text) {
    Log::Error(std::string("LevelManagerNew: level index ") + path + " is missing");
    return;
  }
  JsonNode index = JsonNode::Parse(*text);
  if (!index.IsArray()) {
    Log::Error(std::string("LevelManagerNew: level index ") + path + " is not a JSON array");
    return;
  }
  const int last = std::min(start + kWindow, LevelController::Instance().GetTotalLevels());
  const auto& items = index.Items();
  for (int p = std::max(start, 1); p <= last && p <= static_cast<int>(items.size()); ++p) {
    const JsonNode& element = items[static_cast<size_t>(p - 1)];
    map.try_emplace(p, MiscLevelRef{element[0].AsInt(), element[1].AsInt()});
  }
}

std::shared_ptr<WordLevelInfo> LevelManagerNew::GetLevelInfoByOrder(int order) {
  const bool alternative = ShouldHDLEnable();
  std::map<int, MiscLevelRef>& map = alternative ? alternative_ : standard_;
  const char* path = alternative ? kAlternativeIndexPath : kIndexPath;
  if (map.find(order) == map.end()) ReadIndexWindow(path, map, order);
  auto it = map.find(order);
  if (it == map.end()) {
    Log::Error("LevelManagerNew: no level at order " + std::to_string(order) + " in " + path);
    return nullptr;
  }
  const MiscLevelRef ref = it->second;
  const std::string pack_path = kPackPrefix + std::to_string(ref.FileIndex);
  std::optional<std::string> text = LoadPackagedJson(pack_path);
  if (!text) {
    Log::Error("LevelManagerNew: level pack " + pack_path + " is missing");
    return nullptr;
  }
  std::string error;
  JsonNode pack = JsonNode::Parse(*text, &error);
  if (!pack.IsObject()) {
    Log::Error("LevelManagerNew: level pack " + pack_path + " is not a JSON object " + error);
    return nullptr;
  }
  for (const auto& [key, value] : pack.Members()) {
    int id = 0;
    if (!ParseIntKey(key, id)) {
      Log::Error("LevelManagerNew: level pack " + pack_path +
                 " has a key that is not an id: " + key);
      continue;
    }
    if (id != ref.Id) continue;
    std::shared_ptr<WordLevelInfo> level = WordLevelInfo::CreateWithJsonNew(value, ref.Id, &error);
    if (!level) {
      Log::Error("LevelManagerNew: level " + key + " of " + pack_path +
                 " cannot be read: " + error);
    }
    return level;
  }
  Log::Error("LevelManagerNew: level " + std::to_string(ref.Id) + " is not in " + pack_path);
  return nullptr;
}

void LevelManagerNew::UpdateLocalCachedLevelInfos(std::string_view text) {
  if (text.empty()) return;
  JsonNode list = JsonNode::Parse(text);
  if (!list.IsArray()) return;
  std::vector<std::shared_ptr<WordLevelInfo>> levels;
  for (const JsonNode& item : list.Items()) {
    auto level = WordLevelInfo::CreateWithJsonNew(item, item["id"].AsInt());
    if (!level || level->id < 1 || level->letters().empty()) {
      Log::Warning("LevelManagerNew: cloud level list rejected");
      return;
    }
    levels.push_back(std::move(level));
  }
  cachedLevels_ = std::move(levels);
  PrefsStore::SetString(kCachedLevelsKey, text);
  PrefsStore::Save();
}

std::string LevelManagerNew::GetCachedRequestedLevelInfoConfig() const {
  return PrefsStore::GetString(kCachedLevelsKey, "");
}

}  // namespace qv
