#pragma once
// The wallpaper themes the server hands out besides the ones in its database: a folder with a
// "themes.json" manifest and the pictures it names, read once at start and served from memory,
// so a request names a picture only by its manifest entry, never by a path.
//
//   [{"id": 101, "tatterCount": 10, "image": "meadow.png", "thumbnail": "meadow_thumb.png"}]
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "json_text.h"

namespace qvs {

class ThemeStore {
 public:
  // Where the pictures are served, below the server's address.
  static constexpr const char* kPicturePath = "/themes/";

  // Reads the folder; nullopt with *error when the manifest or a picture it names is unusable.
  static std::optional<ThemeStore> Load(const std::string& folder, std::string* error);

  // The list elements of "event/wallpaperList", their addresses below `base` ("http://host:port").
  std::vector<Json> Elements(const std::string& base) const;
  // The bytes of a picture the manifest names; null for any other name.
  const std::string* Picture(const std::string& name) const;
  bool empty() const { return themes_.empty(); }

 private:
  struct Theme {
    int64_t id = 0;
    int64_t pieces = 0;
    std::string image, thumbnail;
  };
  std::vector<Theme> themes_;
  std::map<std::string, std::string> pictures_;
};

}  // namespace qvs
