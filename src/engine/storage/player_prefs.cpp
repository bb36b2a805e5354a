#include "engine/storage/player_prefs.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <variant>

#include "engine/data/json_node.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/save_queue.h"
#include "engine/util/log.h"

namespace qv {
namespace {

// File layout: {"int":{...},"float":{...},"string":{...}}. One section per kind keeps the kind
// of every key exact (a float 2.0 is not read back as an int) and the file easy to read.
constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kStringSection = "string";

using Value = std::variant<int, float, std::string>;

struct Range {
  int min, max;
};

struct Store {
  std::mutex mu;
  std::map<std::string, Value, std::less<>> values;
  std::map<std::string, Range, std::less<>> ranges;
  bool from_file = false;  // values came from a file that is still where it was
  bool loaded = false;
  uint64_t generation = 0;
  // Set when an unreadable file could not be moved aside: saving would destroy it, so the
  // store only lives in memory until the next load.
  std::string no_save_reason;
  // Every change counts up; a save is queued only when the count moved since the last one
  // (kUnsaved: the file may not hold the store, so the next save writes).
  uint64_t version = 0;
  uint64_t queued_version = kUnsaved;
  bool save_requested = false;
  bool write_failed = false;
  static constexpr uint64_t kUnsaved = ~uint64_t{0};
};

Store& S() {
  static Store store;
  return store;
}

std::string PathNow() { return DataFolder::Join(PlayerPrefs::kFileName); }

// JSON has no NaN or infinities; they are kept as texts so a float key never loses its value.
JsonNode FloatNode(float f) {
  if (std::isnan(f)) return JsonNode("nan");
  if (std::isinf(f)) return JsonNode(f > 0 ? "inf" : "-inf");
  return JsonNode(f);
}

bool ReadFloat(const JsonNode& n, float& out) {
  if (n.IsNumber()) {
    out = n.AsFloat();
    return true;
  }
  if (n.IsString()) {
    const std::string& s = n.Value();
    if (s == "nan")
      out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "inf")
      out = std::numeric_limits<float>::infinity();
    else if (s == "-inf")
      out = -std::numeric_limits<float>::infinity();
    else
      return false;
    return true;
  }
  return false;
}

bool ReadInt(const JsonNode& n, int& out) {
  if (!n.IsInteger()) return false;
  int64_t v = n.AsLong();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

// Fills values from the file's tree; false when anything in it was not understood. Each key left
// out is named (never its value: some hold account data).
bool ReadTree(const JsonNode& root, std::map<std::string, Value, std::less<>>& values) {
  bool clean = true;
  for (const auto& [section, entries] : root.Members()) {
    bool is_int = section == kIntSection;
    bool is_float = section == kFloatSection;
    bool is_string = section == kStringSection;
    if ((!is_int && !is_float && !is_string) || !entries.IsObject()) {
      Log::Warning("Preferences: section '" + section + "' is not understood; left out");
      clean = false;
      continue;
    }
    for (const auto& [key, node] : entries.Members()) {
      bool read = true;
      if (is_int) {
        int v;
        if ((read = ReadInt(node, v))) values[key] = v;
      } else if (is_float) {
        float v;
        if ((read = ReadFloat(node, v))) values[key] = v;
      } else if ((read = node.IsString())) {
        values[key] = node.Value();
      }
      if (!read) {
        Log::Warning("Preferences: '" + key + "' in '" + section + "' cannot be read; left out");
        clean = false;
      }
    }
  }
  return clean;
}

// The text with every number too large for a double (1e999) written as null instead, so the
// parse keeps the rest of the file and only those values are lost.
std::string NullOverflowingNumbers(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool in_string = false;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (in_string) {
      out += c;
      if (c == '\\' && i + 1 < text.size()) {
        out += text[i + 1];
        i += 2;
        continue;
      }
      if (c == '"') in_string = false;
      ++i;
      continue;
    }
    if (c == '"') {
      in_string = true;
      out += c;
      ++i;
      continue;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      size_t end = i + 1;
      while (end < text.size() &&
             std::string_view("0123456789.eE+-").find(text[end]) != std::string_view::npos) {
        ++end;
      }
      const std::string token(text.substr(i, end - i));
      errno = 0;
      const double v = std::strtod(token.c_str(), nullptr);
      out += (errno == ERANGE && std::isinf(v)) ? std::string("null") : token;
      i = end;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

// Clamps the ranged int keys; true when any value was changed.
bool ApplyRangesLocked(Store& s) {
  bool changed = false;
  for (const auto& [key, range] : s.ranges) {
    auto it = s.values.find(key);
    if (it == s.values.end()) continue;
    int* v = std::get_if<int>(&it->second);
    if (!v || (*v >= range.min && *v <= range.max)) continue;
    const int clamped = *v < range.min ? range.min : range.max;
    Log::Warning("Preferences: '" + key + "' = " + std::to_string(*v) + " is out of " +
                 std::to_string(range.min) + ".." + std::to_string(range.max) + "; read as " +
                 std::to_string(clamped));
    *v = clamped;
    ++s.version;
    changed = true;
  }
  return changed;
}

void SetAsideLocked(Store& s, const std::string& path) {
  if (!DataFolder::KeepAside(path).empty()) return;
  s.no_save_reason = "the unreadable '" + path + "' could not be moved aside";
  Log::Error("Preferences will not be saved this run: " + s.no_save_reason +
             ", so it is left as it is and the game plays on from memory");
}

void LoadLocked(Store& s) {
  s.values.clear();
  s.no_save_reason.clear();
  ++s.version;
  s.queued_version = Store::kUnsaved;
  s.save_requested = false;
  s.loaded = true;
  s.from_file = false;
  s.generation = DataFolder::Generation();
  std::string path = PathNow();
  std::string text, error;
  std::error_code size_error;
  const uintmax_t size = std::filesystem::file_size(path, size_error);
  if (!size_error && size > PlayerPrefs::kMaxFileBytes) {
    Log::Error("Preferences file '" + path + "' is " + std::to_string(size) +
               " bytes, more than a preferences file can be (" +
               std::to_string(PlayerPrefs::kMaxFileBytes) + "); kept aside unread, starting empty");
    SetAsideLocked(s, path);
    return;
  }
  switch (AtomicFile::ReadText(path, text, &error)) {
    case AtomicFile::ReadStatus::kMissing:
      return;
    case AtomicFile::ReadStatus::kFailed:
      Log::Error("Preferences unreadable (" + error + "); starting empty");
      SetAsideLocked(s, path);
      return;
    case AtomicFile::ReadStatus::kOk:
      break;
  }
  JsonNode root = JsonNode::Parse(text, &error);
  if (root.IsMissing()) {
    std::string retry_error;
    JsonNode retry = JsonNode::Parse(NullOverflowingNumbers(text), &retry_error);
    if (retry.IsObject()) root = std::move(retry);
  }
  if (!root.IsObject()) {
    Log::Error("Preferences file '" + path + "' is damaged (" +
               (root.IsMissing() ? error : std::string("not an object")) + "); starting empty");
    SetAsideLocked(s, path);
    return;
  }
  s.from_file = true;
  const bool clean = ReadTree(root, s.values);
  const bool clamped = ApplyRangesLocked(s);
  if (!clean || clamped) {
    Log::Error("Preferences file '" + path + "' holds entries that " +
               (clean ? "are out of range" : "cannot be read") +
               "; keeping the rest, and the file as it was aside");
    SetAsideLocked(s, path);
    s.from_file = false;
  }
}

// Loads on first use and after the data folder has moved.
Store& Loaded() {
  Store& s = S();
  if (!s.loaded || s.generation != DataFolder::Generation()) LoadLocked(s);
  return s;
}

using Values = std::map<std::string, Value, std::less<>>;

std::string Serialize(const Values& values) {
  JsonNode ints = JsonNode::Object(), floats = JsonNode::Object(), strings = JsonNode::Object();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value))
      ints.Set(key, *i);
    else if (const float* f = std::get_if<float>(&value))
      floats.Set(key, FloatNode(*f));
    else
      strings.Set(key, std::get<std::string>(value));
  }
  JsonNode root = JsonNode::Object();
  root.Set(kIntSection, std::move(ints));
  root.Set(kFloatSection, std::move(floats));
  root.Set(kStringSection, std::move(strings));
  return root.ToString();
}

std::string SerializeLocked(const Store& s) { return Serialize(s.values); }

template <typename T>
const T* Find(const Store& s, std::string_view key) {
  auto it = s.values.find(key);
  return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

void Put(Store& s, std::string_view key, Value v) {
  auto it = s.values.find(key);
  if (it == s.values.end()) {
    s.values.emplace(std::string(key), std::move(v));
  } else {
    if (it->second == v) return;
    it->second = std::move(v);
  }
  ++s.version;
}

// Queues the store's content for the writer when a save was asked for and something changed.
// Runs on the main thread before every hand-over: only the copy of the values is made here, the
// text is made on the writer thread.
void CommitRequested() {
  Store& s = S();
  std::unique_lock lock(s.mu);
  if (!s.save_requested) return;
  s.save_requested = false;
  if (!s.no_save_reason.empty() || s.version == s.queued_version) return;
  s.queued_version = s.version;
  auto values = std::make_shared<const Values>(s.values);
  const uint64_t version = s.version;
  const std::string path = PathNow();
  lock.unlock();
  SaveQueue::WriteMade(
      path, [values] { return Serialize(*values); },
      [version](bool ok, const std::string& error) {
        if (ok) return;
        Log::Error("Saving preferences failed: " + error);
        std::lock_guard failed_lock(S().mu);
        S().write_failed = true;
        if (S().queued_version == version) S().queued_version = Store::kUnsaved;
      });
}

// Asks for a save at the next hand-over; false when the store may not be saved.
bool RequestSave(bool even_unchanged) {
  static std::once_flag hooked;
  std::call_once(hooked, [] { SaveQueue::AddCommitHook(CommitRequested); });
  std::lock_guard lock(S().mu);
  Store& s = Loaded();
  if (!s.no_save_reason.empty()) {
    Log::Error("Preferences not saved: " + s.no_save_reason);
    return false;
  }
  if (even_unchanged) s.queued_version = Store::kUnsaved;
  s.save_requested = true;
  return true;
}

}  // namespace

bool PlayerPrefs::HasKey(std::string_view key) {
  std::lock_guard lock(S().mu);
  Store& s = Loaded();
  return s.values.find(key) != s.values.end();
}

PlayerPrefs::Kind PlayerPrefs::KindOf(std::string_view key) {
  std::lock_guard lock(S().mu);
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return Kind::kNone;
  switch (it->second.index()) {
    case 0:
      return Kind::kInt;
    case 1:
      return Kind::kFloat;
    default:
      return Kind::kString;
  }
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  std::lock_guard lock(S().mu);
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  ++s.version;
}

void PlayerPrefs::DeleteAll() {
  std::lock_guard lock(S().mu);
  Store& s = Loaded();
  s.values.clear();
  ++s.version;
}

int PlayerPrefs::GetInt(std::string_view key, int default_value) {
  std::lock_guard lock(S().mu);
  const int* v = Find<int>(Loaded(), key);
  return v ? *v : default_value;
}

float PlayerPrefs::GetFloat(std::string_view key, float default_value) {
  std::lock_guard lock(S().mu);
  const float* v = Find<float>(Loaded(), key);
  return v ? *v : default_value;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view default_value) {
  std::lock_guard lock(S().mu);
  const std::string* v = Find<std::string>(Loaded(), key);
  return v ? *v : std::string(default_value);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  std::lock_guard lock(S().mu);
  Put(Loaded(), key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(S().mu);
  Put(Loaded(), key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(S().mu);
  Put(Loaded(), key, std::string(value));
}

bool PlayerPrefs::Save() {
  if (!RequestSave(true)) return false;
  {
    std::lock_guard lock(S().mu);
    S().write_failed = false;
  }
  SaveQueue::Flush();
  std::lock_guard lock(S().mu);
  return !S().write_failed;
}

bool PlayerPrefs::SaveLater() { return RequestSave(true); }
bool PlayerPrefs::SaveLaterIfChanged() { return RequestSave(false); }

void PlayerPrefs::Load() {
  CommitRequested();  // what was saved is what the load reads back
  std::lock_guard lock(S().mu);
  LoadLocked(S());
}

std::string PlayerPrefs::ToJsonText() {
  std::lock_guard lock(S().mu);
  return SerializeLocked(Loaded());
}

std::vector<std::string> PlayerPrefs::Keys() {
  std::lock_guard lock(S().mu);
  std::vector<std::string> keys;
  for (const auto& [key, value] : Loaded().values) keys.push_back(key);
  return keys;
}

std::string PlayerPrefs::FilePath() { return PathNow(); }

void PlayerPrefs::SetIntRange(std::string_view key, int min, int max) {
  std::lock_guard lock(S().mu);
  Store& s = S();
  s.ranges[std::string(key)] = Range{min, max};
  if (!s.loaded || s.generation != DataFolder::Generation()) return;  // applied on load
  if (ApplyRangesLocked(s) && s.from_file) {
    const std::string path = PathNow();
    Log::Error("Preferences file '" + path + "' holds entries that are out of range; kept aside");
    SetAsideLocked(s, path);
    s.from_file = false;
  }
}

}  // namespace qv
