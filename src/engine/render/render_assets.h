#pragma once
// Finds packaged files for the render, text and audio back ends: a resource path without extension
// ("Sprites/btn_primary", "Sounds/Effect/Button") is looked up under the assets root by trying the
// known extensions in order. The root defaults to the build's assets folder and can be changed
// (--assets, tests with their own fixture folders).
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class RenderAssets {
 public:
  static void SetRoot(std::string root);
  static const std::string& Root();
  // The full file path of an existing file, or nothing. A path that climbs out of the root ("..")
  // or is absolute finds nothing. When the path already ends with one of the extensions it is tried
  // as it is first.
  static std::optional<std::string> Find(std::string_view resource_path,
                                         std::initializer_list<std::string_view> extensions);
  // True when the path is a relative path that stays inside the root.
  static bool IsSafeRelative(std::string_view resource_path);
};

}  // namespace qv
