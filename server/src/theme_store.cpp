/*
 * Loads a folder's manifest and its pictures into memory, all or nothing: the first bad entry,
 * refused name or unreadable picture ends the load with a reason and no store. A good load leaves
 * a theme list in manifest order and a table of picture bytes keyed by file name. The listing
 * builds its addresses from the same names that key the table, so a listed picture can be looked
 * up by the last part of its address.
 */
#include "theme_store.h"

#include <fstream>
#include <sstream>

namespace qvs {
namespace {

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A plain file name: no folder parts, nothing hidden.
bool PlainName(const std::string& name) {
  // Refusing a leading dot rules out "." and ".."; with no slash in the allowed set, a name such
  // as "a..png" passes but still cannot leave the folder.
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::optional<ThemeStore> ThemeStore::Load(const std::string& folder, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<ThemeStore> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::optional<std::string> text = ReadFile(folder + "/themes.json");
  if (!text) return fail("no " + folder + "/themes.json");
  std::string why;
  std::optional<Json> doc = ParseJson(*text, &why);
  if (!doc || !doc->is_array()) return fail("themes.json is not a list " + why);
  ThemeStore store;
  for (const Json& entry : *doc) {
    if (!entry.is_object()) return fail("themes.json: an entry is not an object");
    Theme theme;
    // at() throws on a missing key and get() on a wrong type; both end up as the reason for the
    // failed load.
    try {
      theme.id = entry.at("id").get<int64_t>();
      theme.pieces = entry.at("tatterCount").get<int64_t>();
      theme.image = entry.at("image").get<std::string>();
      theme.thumbnail = entry.at("thumbnail").get<std::string>();
    } catch (const Json::exception& e) {
      return fail(std::string("themes.json: ") + e.what());
    }
    if (theme.id <= 0 || theme.pieces < 0) return fail("themes.json: bad id or tatterCount");
    for (const std::string& name : {theme.image, theme.thumbnail}) {
      if (!PlainName(name)) return fail("themes.json: not a plain file name: " + name);
      // Themes may share a file, and one theme may use the same file for both pictures; it is read
      // once.
      if (store.pictures_.count(name)) continue;
      std::optional<std::string> bytes = ReadFile(folder + "/" + name);
      if (!bytes || bytes->empty()) return fail("missing picture " + name);
      store.pictures_[name] = std::move(*bytes);
    }
    store.themes_.push_back(std::move(theme));
  }
  return store;
}

std::vector<Json> ThemeStore::Elements(const std::string& base) const {
  std::vector<Json> elements;
  for (const Theme& t : themes_) {
    elements.push_back(Json{{"id", t.id},
                            {"tatterCount", t.pieces},
                            {"thumbnailUrl", base + kPicturePath + t.thumbnail},
                            {"imageUrl", base + kPicturePath + t.image}});
  }
  return elements;
}

const std::string* ThemeStore::Picture(const std::string& name) const {
  auto it = pictures_.find(name);
  // Points into the store's own map, so the pointer must not outlive the store.
  return it == pictures_.end() ? nullptr : &it->second;
}

}  // namespace qvs
