#pragma once
// Content types of the picture files the game uploads, by file extension.
#include <string>
#include <string_view>

namespace qv {

class MimeTypeTable {
 public:
  // "" for an empty path, a path without extension or an extension not in the table.
  static std::string GetFileContentType(std::string_view path);
};

}  // namespace qv
