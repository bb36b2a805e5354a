#pragma once
// Whole-file text and byte load/save by full path, answering with a success flag instead of
// errors. Text is UTF-8 and written behind a byte-order mark; reading accepts it with or
// without one. Saves create missing folders and replace the file atomically.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class FileStore {
 public:
  // False with an empty text when the file does not exist (not logged) or cannot be read
  // (logs "Load file '<path>' failed!").
  static bool LoadString(const std::string& path, std::string& text);
  // False (logs "Save file '<path>' failed!") when the file could not be written; the previous
  // file is then unchanged.
  static bool SaveString(const std::string& path, std::string_view text);
  static bool LoadBin(const std::string& path, std::vector<uint8_t>& bytes);
  static bool SaveBin(const std::string& path, std::span<const uint8_t> bytes);
};

}  // namespace qv
