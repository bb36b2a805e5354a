#pragma once
// A disk cache of server replies: each text is stored with the time it stops being valid, and a
// request asks here first so a fresh copy saves a round trip. Files live in "<data
// folder>/HttpCache/", one per key (named by the key's Base64 form), with the index "HttpCache/dic"
// in the binary tree form of JsonNode:
// {"caches": {key: expiry, ...}}. Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class ResponseCache {
 public:
  static constexpr int DEFAULT_CACHE_TIME = 2592000;  // 30 days
  static constexpr std::string_view DIR = "HttpCache";
  static constexpr std::string_view CACHE_FILE_DIC = "dic";
  static constexpr size_t MAX_CACHE_FILE = 1000;

  // Created on first use, and loaded again when the data folder changes (DataFolder::Set).
  static ResponseCache& Instance();

  static std::string GetCacheFileName(std::string_view key);
  static std::string GetCacheFile(std::string_view key);

  // Stores the text with expiry now + lifetime. An empty text only renews the expiry and leaves
  // an existing file alone. False when a file could not be written (logged).
  bool SaveCache(std::string_view key, std::string_view text,
                 int lifetime_seconds = DEFAULT_CACHE_TIME);
  // The stored text (with its trailing line break) while fresh, or always with ignore_expiry.
  std::optional<std::string> ReadCache(std::string_view key, bool ignore_expiry = false);
  // True unless a still-valid copy is stored.
  bool isCacheExpiredOrNotExit(std::string_view key) const;
  // Forgets the entry and deletes its file; the index file drops it at the next save.
  bool ClearCache(std::string_view key);
  // The key's file without touching its index entry (the index file is still rewritten).
  bool SavePermanent(std::string_view key, std::string_view text);
  std::optional<std::string> ReadPermanent(std::string_view key);

  size_t EntryCount() const { return index_.size(); }
  // Expiry (Unix seconds) of a key, absent without an entry.
  std::optional<int32_t> ExpiryOf(std::string_view key) const;

 private:
  ResponseCache() = default;
  void Load();
  void LruClear();
  bool WriteIndex();
  bool WriteEntryFile(std::string_view key, std::string_view text);

  std::map<std::string, int32_t, std::less<>> index_;
  bool index_blocked_ = false;  // the damaged index could not be moved aside
  uint64_t folder_generation_ = 0;
};

}  // namespace qv
