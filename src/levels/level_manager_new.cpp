/*
 * Finds a level by its position in a packaged index and builds it from the pack that the index
 * entry names. There are two level sets, each with its own index and its own map of entries
 * already read; the set is chosen anew at every lookup. Index entries are read in windows, at
 * start-up around the player's level and later wherever a lookup misses. The scanners find only
 * the bounds of JSON values, so that just the wanted pieces are parsed. A level list received as
 * text is kept separately, in memory and in the preferences store.
 */
#include "levels/level_manager_new.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "core/storage/packaged_text.h"
#include "core/storage/prefs_store.h"
#include "economy/purchase_data.h"
#include "engine/data/json_node.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "levels/level_controller.h"
#include "services/account/remote_switches.h"

namespace qv {

namespace {

std::unique_ptr<LevelManagerNew>& Slot() {
  static std::unique_ptr<LevelManagerNew> instance;
  return instance;
}

// Accepts only a key that is a number throughout. `out` may be changed even on failure, as "12a"
// leaves 12 in it, so check the result first.
bool ParseIntKey(std::string_view text, int& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

// The index and the packs are large and a caller wants one entry of them, so they are scanned
// for the wanted values and only those are parsed into nodes.
constexpr size_t kBad = std::string_view::npos;

size_t SkipSpace(std::string_view s, size_t i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
  // May return the size of the text, so callers test the bound before reading a character.
  return i;
}

// Where the text starts, past a byte-order mark and white space.
size_t DocumentStart(std::string_view s) {
  // The mark is three bytes long and would otherwise hide the opening bracket.
  return SkipSpace(s, s.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0);
}

// One past the end of the string or value starting at i, or kBad when it does not end. Only the
// bounds are found; the value itself is checked when it is parsed.
size_t SkipString(std::string_view s, size_t i) {
  for (++i; i < s.size(); ++i) {
    // Skips the character after a backslash, so an escaped quote does not end the string.
    if (s[i] == '\\') {
      ++i;
    } else if (s[i] == '"') {
      return i + 1;
    }
  }
  return kBad;
}

size_t SkipValue(std::string_view s, size_t i) {
  if (i >= s.size()) return kBad;
  if (s[i] == '"') return SkipString(s, i);
  if (s[i] == '[' || s[i] == '{') {
    int depth = 0;
    while (i < s.size()) {
      const char c = s[i];
      // Strings are stepped over whole, since a bracket inside one must not change the depth.
      if (c == '"') {
        i = SkipString(s, i);
        if (i == kBad) return kBad;
        continue;
      }
      if (c == '[' || c == '{') ++depth;
      // For {"a":[1,2]} the depth runs 1, 2, 1, 0 and the result is one past the last brace. The
      // two bracket kinds are not told apart here; a mismatch is left to the parser.
      if ((c == ']' || c == '}') && --depth == 0) return i + 1;
      ++i;
    }
    return kBad;
  }
  size_t j = i;
  while (j < s.size() && s[j] != ',' && s[j] != ']' && s[j] != '}' && s[j] != ' ' && s[j] != '\t' &&
         s[j] != '\n' && s[j] != '\r') {
    ++j;
  }
  // No characters at all means a missing value, as in "[,".
  return j > i ? j : kBad;
}

// Hands elements first..last (from 1) of the array in `s` to fn, as text. False when the text
// is not an array, as far as it was read.
template <class Fn>
bool ScanArray(std::string_view s, int first, int last, Fn fn) {
  size_t i = DocumentStart(s);
  if (i >= s.size() || s[i] != '[') return false;
  i = SkipSpace(s, i + 1);
  if (i < s.size() && s[i] == ']') return true;
  // Elements before `first` still have to be walked to find where they end; nothing after `last`
  // is looked at. An array that ends early is no error, `fn` is just called fewer times. False may
  // come after `fn` has already received elements.
  for (int p = 1; p <= last; ++p) {
    const size_t end = SkipValue(s, i);
    if (end == kBad) return false;
    if (p >= first) fn(p, s.substr(i, end - i));
    i = SkipSpace(s, end);
    if (i < s.size() && s[i] == ']') return true;
    if (i >= s.size() || s[i] != ',') return false;
    i = SkipSpace(s, i + 1);
  }
  return true;
}

// Hands each member of the object in `s` to fn (key, value text) until fn returns true. False
// when the text is not an object, as far as it was read.
template <class Fn>
bool ScanObject(std::string_view s, Fn fn) {
  size_t i = DocumentStart(s);
  if (i >= s.size() || s[i] != '{') return false;
  i = SkipSpace(s, i + 1);
  if (i < s.size() && s[i] == '}') return true;
  while (true) {
    if (i >= s.size() || s[i] != '"') return false;
    const size_t key_end = SkipString(s, i);
    if (key_end == kBad) return false;
    // Drops both quotes: for "12" at position 0, key_end is 4 and the key is the 2 characters from
    // position 1. Only a key with a backslash needs the parser.
    std::string_view raw_key = s.substr(i + 1, key_end - i - 2);
    std::string key = raw_key.find('\\') == std::string_view::npos
                          ? std::string(raw_key)
                          : JsonNode::Parse(s.substr(i, key_end - i)).Value();
    i = SkipSpace(s, key_end);
    if (i >= s.size() || s[i] != ':') return false;
    i = SkipSpace(s, i + 1);
    const size_t end = SkipValue(s, i);
    if (end == kBad) return false;
    // Stopping here leaves the rest unread, so damage behind the wanted member goes unnoticed.
    if (fn(key, s.substr(i, end - i))) return true;
    i = SkipSpace(s, end);
    if (i < s.size() && s[i] == '}') return true;
    if (i >= s.size() || s[i] != ',') return false;
    i = SkipSpace(s, i + 1);
  }
}

}  // namespace

LevelManagerNew& LevelManagerNew::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<LevelManagerNew>();
  return *slot;
}

void LevelManagerNew::ResetInstance() { Slot().reset(); }

// The purchase is enough by itself; the remote switch counts only after four passed levels. As the
// answer can change during play, the same index position can lead to another level afterwards.
bool LevelManagerNew::ShouldHDLEnable() {
  return (LevelController::Instance().MaxAvailableLevel() >= 5 &&
          RemoteSwitches::IsHDLLevelEnable()) ||
         PurchaseData::GetIsPurchased();
}

std::string LevelManagerNew::GetReContent(std::string_view text) {
  return packaged_text::Decode(text);
}

std::optional<std::string> LevelManagerNew::LoadPackagedJson(const std::string& path) {
  return packaged_text::Load(path);
}

void LevelManagerNew::OnInit() {
  // Both windows start at the player's level, so LevelController should have loaded its progress
  // by now. If not, lookups still work but have to read the index again.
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
  // Both ends are included, so a window holds up to kWindow + 1 entries. A start beyond the last
  // level yields none, and the lookup then reports the position as absent.
  const int last = std::min(start + kWindow, LevelController::Instance().GetTotalLevels());
  // Collected apart from the map, because the scan can fail halfway and must not leave part of a
  // broken index behind.
  std::vector<std::pair<int, MiscLevelRef>> window;
  const bool ok = ScanArray(*text, std::max(start, 1), last, [&](int p, std::string_view item) {
    JsonNode element = JsonNode::Parse(item);
    window.emplace_back(p, MiscLevelRef{element[0].AsInt(), element[1].AsInt()});
  });
  if (!ok) {
    Log::Error(std::string("LevelManagerNew: level index ") + path + " is not a JSON array");
    return;
  }
  // Windows may overlap; an entry already in the map stays as it is.
  for (const auto& [p, ref] : window) map.try_emplace(p, ref);
}

std::shared_ptr<WordLevelInfo> LevelManagerNew::GetLevelInfoByOrder(int order) {
  const bool alternative = ShouldHDLEnable();
  std::map<int, MiscLevelRef>& map = alternative ? alternative_ : standard_;
  const char* path = alternative ? kAlternativeIndexPath : kIndexPath;
  // One attempt to read the missing window. The second find decides, as the read reports its
  // failures only in the log.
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
  bool found = false;
  std::shared_ptr<WordLevelInfo> level;
  // Returning false goes on to the next member, true ends the scan. A key that is not a number is
  // logged and passed over, so it does not block the levels after it.
  const bool ok = ScanObject(*text, [&](const std::string& key, std::string_view value_text) {
    int id = 0;
    if (!ParseIntKey(key, id)) {
      Log::Error("LevelManagerNew: level pack " + pack_path +
                 " has a key that is not an id: " + key);
      return false;
    }
    if (id != ref.Id) return false;
    // Set before parsing, so that a level that is present but unreadable is not reported as absent
    // as well.
    found = true;
    JsonNode value = JsonNode::Parse(value_text, &error);
    // Null together with an error means the text did not parse, and that error is kept for the
    // log. A null without an error is handed on for CreateWithJsonNew to judge.
    if (!value.IsNull() || error.empty()) {
      level = WordLevelInfo::CreateWithJsonNew(value, ref.Id, &error);
    }
    if (!level) {
      Log::Error("LevelManagerNew: level " + key + " of " + pack_path +
                 " cannot be read: " + error);
    }
    return true;
  });
  // A pack that breaks off before the wanted level ends here; one that breaks after it was never
  // read that far.
  if (!ok && !found) {
    Log::Error("LevelManagerNew: level pack " + pack_path + " is not a JSON object");
    return nullptr;
  }
  if (!found) {
    Log::Error("LevelManagerNew: level " + std::to_string(ref.Id) + " is not in " + pack_path);
  }
  return level;
}

void LevelManagerNew::UpdateLocalCachedLevelInfos(std::string_view text) {
  if (text.empty()) return;
  JsonNode list = JsonNode::Parse(text);
  if (!list.IsArray()) return;
  // All or nothing: one level that is missing, has an id below 1 or has no letters rejects the
  // list, and both the earlier list and its stored text remain. An empty array passes and clears
  // the list.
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
  // The text is stored as received, not rebuilt from the levels, and only after the whole list has
  // been accepted.
  PrefsStore::SetString(kCachedLevelsKey, text);
  PrefsStore::Save();
}

std::string LevelManagerNew::GetCachedRequestedLevelInfoConfig() const {
  return PrefsStore::GetString(kCachedLevelsKey, "");
}

}  // namespace qv
