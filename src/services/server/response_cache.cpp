/*
 * Keeps replies on disk, one file per key, beside an in-memory index from key to expiry second.
 * Instance loads that index, SaveCache updates it, writes the reply and then rewrites the whole
 * index file, and ReadCache checks the expiry before it opens the reply's file. SavePermanent and
 * ReadPermanent use the same files but ignore expiry. Once a damaged index cannot be moved aside,
 * index_blocked_ stops index writes, while reply files are still written.
 */
#include "services/server/response_cache.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/time/time_util.h"
#include "engine/data/codec.h"
#include "engine/data/json_node.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/util/log.h"

namespace qv {
namespace {

std::string IndexPath() {
  return DataFolder::Join(std::string(ResponseCache::DIR) + "/" +
                          std::string(ResponseCache::CACHE_FILE_DIC));
}

// Clamps before the cast because converting a double outside the int32 range is undefined. For
// example, 3000000000 becomes 2147483647; NaN and negative infinity become 0.
int32_t ClampExpiry(double v) {
  if (!std::isfinite(v)) return v > 0 ? std::numeric_limits<int32_t>::max() : 0;
  v = std::clamp(v, static_cast<double>(std::numeric_limits<int32_t>::min()),
                 static_cast<double>(std::numeric_limits<int32_t>::max()));
  return static_cast<int32_t>(v);
}

int64_t Now() { return TimeUtil::GetCurrentUnixTimeStamp(); }

// The index file could not be used: keep it beside for inspection so the next save cannot
// destroy what it held.
bool SetAside(const std::string& path, const std::string& why) {
  std::string moved = DataFolder::KeepAside(path);
  Log::Error("Response cache index unreadable (" + why + "); " +
             (moved.empty() ? std::string("could not move it aside, so it is not rewritten")
                            : "kept as " + moved) +
             "; starting empty");
  // Load stores the opposite of this result in index_blocked_, so a file that stayed in place is
  // not overwritten.
  return !moved.empty();
}

}  // namespace

ResponseCache& ResponseCache::Instance() {
  static ResponseCache* cache = new ResponseCache();  // lives for the whole run
  // A new generation means the data folder changed, so the index in memory describes the old
  // folder and has to be replaced.
  if (cache->folder_generation_ != DataFolder::Generation()) {
    cache->folder_generation_ = DataFolder::Generation();
    cache->Load();
  }
  return *cache;
}

std::string ResponseCache::GetCacheFileName(std::string_view key) { return Base64Encode(key); }

std::string ResponseCache::GetCacheFile(std::string_view key) {
  return DataFolder::Join(std::string(DIR) + "/" + GetCacheFileName(key));
}

void ResponseCache::Load() {
  index_.clear();
  // A block belongs to the folder it arose in, so each load starts without one.
  index_blocked_ = false;
  std::string path = IndexPath();
  std::vector<uint8_t> bytes;
  std::string error;
  switch (AtomicFile::ReadBytes(path, bytes, &error)) {
    case AtomicFile::ReadStatus::kMissing:
      return;
    case AtomicFile::ReadStatus::kFailed:
      index_blocked_ = !SetAside(path, error);
      return;
    case AtomicFile::ReadStatus::kOk:
      break;
  }
  JsonNode root = JsonNode::FromBinary(std::span<const uint8_t>(bytes), &error);
  if (root.IsMissing()) {
    index_blocked_ = !SetAside(path, error.empty() ? "malformed" : error);
    return;
  }
  const JsonNode& caches = root["caches"];
  if (caches.IsMissing()) return;
  if (!caches.IsObject()) {
    index_blocked_ = !SetAside(path, "\"caches\" is not an object");
    return;
  }
  for (const auto& [key, value] : caches.Members()) {
    // A bad entry is skipped by itself; the rest of the index stays usable.
    if (!value.IsNumber() || key.empty()) continue;
    index_[key] = ClampExpiry(value.AsDouble());
  }
}

// Drops at most one entry, the one that expires first, however recently it was read. It runs
// before the insertion, so 1000 entries pass untouched and can grow to 1001; the next save then
// removes one first.
void ResponseCache::LruClear() {
  if (index_.size() <= MAX_CACHE_FILE) return;
  auto oldest = std::min_element(index_.begin(), index_.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
  AtomicFile::Remove(GetCacheFile(oldest->first));
  index_.erase(oldest);
}

bool ResponseCache::WriteIndex() {
  if (index_blocked_) return false;
  JsonNode caches = JsonNode::Object();
  for (const auto& [key, expiry] : index_) caches.Set(key, JsonNode(static_cast<double>(expiry)));
  JsonNode root = JsonNode::Object();
  root.Set("caches", std::move(caches));
  std::vector<uint8_t> bytes = root.ToBinary();
  std::string error;
  if (!AtomicFile::Write(IndexPath(), std::span<const uint8_t>(bytes), &error)) {
    Log::Error("Response cache index not written: " + error);
    return false;
  }
  return true;
}

bool ResponseCache::WriteEntryFile(std::string_view key, std::string_view text) {
  std::string content(text);
  // ReadCache and ReadPermanent return this line break as part of the text.
  content += '\n';
  std::string error;
  if (!AtomicFile::Write(GetCacheFile(key), content, &error)) {
    Log::Error("Response cache file not written: " + error);
    return false;
  }
  return true;
}

bool ResponseCache::SaveCache(std::string_view key, std::string_view text, int lifetime_seconds) {
  if (key.empty()) {
    Log::Warning("Response cache: empty key ignored");
    return false;
  }
  LruClear();
  // The lookup has to follow LruClear, which may erase this very key and would leave an earlier
  // iterator dangling.
  auto it = index_.find(key);
  if (it != index_.end()) index_.erase(it);
  // The sum is made in double so that a huge lifetime reaches the clamp instead of overflowing. At
  // 1700000000 a lifetime of 600 gives 1700000600.
  index_.emplace(std::string(key), ClampExpiry(static_cast<double>(Now()) + lifetime_seconds));
  bool ok = true;
  if (!text.empty()) ok = WriteEntryFile(key, text);
  // WriteIndex stands first so that the index is saved even when the reply's file failed; either
  // failure makes the result false.
  return WriteIndex() && ok;
}

std::optional<std::string> ResponseCache::ReadCache(std::string_view key, bool ignore_expiry) {
  if (key.empty()) return std::nullopt;
  // With ignore_expiry the index is not consulted, so a file without an index entry can be read
  // too.
  if (ignore_expiry || !isCacheExpiredOrNotExit(key)) {
    std::string content;
    if (AtomicFile::ReadText(GetCacheFile(key), content) != AtomicFile::ReadStatus::kOk) {
      return std::nullopt;
    }
    return content;
  }
  Log::Info("Cache is expired or not exit!");
  return std::nullopt;
}

bool ResponseCache::isCacheExpiredOrNotExit(std::string_view key) const {
  auto it = index_.find(key);
  // The expiry second itself still counts as fresh: an entry with expiry 1600 is valid at 1600 and
  // expired at 1601.
  return it == index_.end() || it->second < Now();
}

bool ResponseCache::ClearCache(std::string_view key) {
  auto it = index_.find(key);
  if (it != index_.end()) index_.erase(it);
  if (!key.empty()) AtomicFile::Remove(GetCacheFile(key));
  return true;
}

// A key saved only here has no index entry, so LruClear cannot pick it and a plain ReadCache
// reports it as expired. Unlike SaveCache, an empty text does overwrite the file, leaving just the
// line break.
bool ResponseCache::SavePermanent(std::string_view key, std::string_view text) {
  if (key.empty()) return false;
  bool ok = WriteEntryFile(key, text);
  return WriteIndex() && ok;
}

std::optional<std::string> ResponseCache::ReadPermanent(std::string_view key) {
  if (key.empty()) return std::nullopt;
  std::string content;
  if (AtomicFile::ReadText(GetCacheFile(key), content) != AtomicFile::ReadStatus::kOk) {
    return std::nullopt;
  }
  return content;
}

std::optional<int32_t> ResponseCache::ExpiryOf(std::string_view key) const {
  auto it = index_.find(key);
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

}  // namespace qv
