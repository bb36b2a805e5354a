/*
 * Saves and loads JSON nodes by full path, reporting storage and parse failures through the return
 * value, the error text and the log.
 */
#include "core/cache_util.h"

#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/util/log.h"

namespace qv {

std::string CacheUtil::GetPath(std::string_view file_name) { return DataFolder::Join(file_name); }

bool CacheUtil::FileExists(const std::string& path) { return AtomicFile::Exists(path); }

bool CacheUtil::WriteNode(const JsonNode& node, const std::string& full_path) {
  std::string error;
  if (AtomicFile::Write(full_path, node.ToString(), &error)) return true;
  Log::Error("Saving '" + full_path + "' failed: " + error);
  return false;
}

// A missing file sets error but is neither logged nor kept aside, unlike a failed read or parse,
// which goes through Damaged. On success error is left as it was, so stale text in it does not
// mean this read failed.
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
  DataFolder::KeepAside(full_path);
  return error;
}

}  // namespace qv
