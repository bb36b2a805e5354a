/*
 * Moves JSON records between memory and files for the templates in the header. Writes go to
 * SaveQueue and reads come through AtomicFile; unusable files end in Damaged, which also decides
 * whether later writes to that path are refused.
 */
#include "core/storage/cache_util.h"

#include <mutex>
#include <set>

#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/save_queue.h"
#include "engine/util/log.h"

namespace qv {
namespace {

// Damaged files that could not be moved aside: writing over them would destroy what they hold.
std::mutex g_blocked_mu;
// Full paths, shared by WriteNode and Damaged under g_blocked_mu.
std::set<std::string, std::less<>> g_blocked;

bool Blocked(const std::string& path) {
  std::lock_guard lock(g_blocked_mu);
  return g_blocked.count(path) > 0;
}

}  // namespace

std::string CacheUtil::GetPath(std::string_view file_name) { return DataFolder::Join(file_name); }

bool CacheUtil::FileExists(const std::string& path) { return AtomicFile::Exists(path); }

// True means the write was queued, not that it succeeded; a later failure shows up just in the
// log.
bool CacheUtil::WriteNode(const JsonNode& node, const std::string& full_path) {
  if (Blocked(full_path)) {
    Log::Error("Not saving '" + full_path + "': it is damaged and could not be moved aside");
    return false;
  }
  SaveQueue::Write(full_path, node.ToString(), [full_path](bool ok, const std::string& error) {
    if (!ok) Log::Error("Saving '" + full_path + "' failed: " + error);
  });
  return true;
}

// On success error is left untouched, so the caller should pass it in empty.
JsonNode CacheUtil::ReadNode(const std::string& full_path, std::string& error) {
  std::string text, why;
  switch (AtomicFile::ReadText(full_path, text, &why)) {
    case AtomicFile::ReadStatus::kMissing:
      error = "no file '" + full_path + "'";
      return JsonNode();
    case AtomicFile::ReadStatus::kFailed:
      error = Damaged(full_path, why);
      return JsonNode();
    case AtomicFile::ReadStatus::kOk:
      break;
  }
  JsonNode node = JsonNode::Parse(text, &why);
  if (node.IsMissing()) {
    error = Damaged(full_path, "unreadable content: " + why);
    return JsonNode();
  }
  return node;
}

std::string CacheUtil::Damaged(const std::string& full_path, const std::string& why) {
  std::string error = "'" + full_path + "' cannot be loaded: " + why;
  Log::Error(error);
  // An empty result means the file could not be moved, so its path is blocked.
  if (DataFolder::KeepAside(full_path).empty()) {
    std::lock_guard lock(g_blocked_mu);
    g_blocked.insert(full_path);
    error += " (left in place; it will not be overwritten this run)";
  } else {
    // The damaged file is out of the way, so a path blocked earlier may be written again.
    std::lock_guard lock(g_blocked_mu);
    g_blocked.erase(full_path);
  }
  return error;
}

}  // namespace qv
