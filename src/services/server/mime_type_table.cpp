/*
 * Finds a picture's content type by looking up the lower-cased text after the last dot of its file
 * name in a fixed table.
 */
#include "services/server/mime_type_table.h"

#include <cctype>
#include <map>

namespace qv {

std::string MimeTypeTable::GetFileContentType(std::string_view path) {
  static const std::map<std::string, std::string, std::less<>> kTable = {
      {"jpe", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"jpg", "image/jpeg"}, {"png", "image/png"}};
  size_t slash = path.find_last_of("/\\");
  // Dots in folder names must not count: "a.png/b" leaves "b", which gives "".
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return "";
  std::string ext(name.substr(dot + 1));
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto it = kTable.find(ext);
  return it == kTable.end() ? "" : it->second;
}

}  // namespace qv
