#pragma once
// One record per file under the data folder. A record is stored as the JSON of its fields (see
// engine/json_record.h for how a record declares them) and written atomically, so a failed save
// leaves the previous file. Loading tells "no file" (no value, no error) apart from "a file that
// cannot be read or is not such a record" (an error for the caller); such a file is moved aside
// (<name>.damaged-<n>) so the caller's next save cannot destroy it.
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/json_node.h"
#include "engine/data/json_record.h"

namespace qv {

template <class T>
struct CacheLoad {
  std::optional<T> value;  // the record, when a good file was there
  std::string error;       // set when a file was there but could not be used
  bool failed() const { return !error.empty(); }
};

class CacheUtil {
 public:
  // The data folder joined with the file name.
  static std::string GetPath(std::string_view file_name);

  // Queues the record for the background writer (SaveQueue), which creates the folder when
  // missing; loads see it at once. False when the file may not be written (a damaged one kept
  // in place); a failed write is logged by the writer.
  template <class T>
  static bool Save(const T& record, std::string_view file_name) {
    return SaveBinary(record, GetPath(file_name));
  }
  template <class T>
  static bool SaveBinary(const T& record, const std::string& full_path) {
    return WriteNode(JsonRecord::ToNode(record), full_path);
  }

  // No file: neither value nor error.
  template <class T>
  static CacheLoad<T> Load(std::string_view file_name) {
    std::string path = GetPath(file_name);
    if (!FileExists(path)) return {};
    return LoadFromBinary<T>(path);
  }
  // Reads one record from the file; a missing file is an error here.
  template <class T>
  static CacheLoad<T> LoadFromBinary(const std::string& full_path) {
    CacheLoad<T> result;
    JsonNode node = ReadNode(full_path, result.error);
    if (result.failed()) return result;
    T record{};
    std::string why;
    if (!JsonRecord::FromNode(node, record, &why)) {
      result.error = Damaged(full_path, "not the expected record: " + why);
      return result;
    }
    result.value = std::move(record);
    return result;
  }

 private:
  static bool FileExists(const std::string& path);
  static bool WriteNode(const JsonNode& node, const std::string& full_path);
  // The file's JSON object; error set (and the file kept aside when it was there) otherwise.
  static JsonNode ReadNode(const std::string& full_path, std::string& error);
  // Keeps the file aside, logs, and returns the error text for the caller.
  static std::string Damaged(const std::string& full_path, const std::string& why);
};

}  // namespace qv
