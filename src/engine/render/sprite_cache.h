#pragma once
// Sprites by resource path ("Sprites/btn_primary"). A picture file under the assets root
// (Sprites/btn_primary.png or .jpg) wins; otherwise the vector style of that name in
// Sprites/styles.json is rasterised once. Settings for picture files (nine-slice border, pivot,
// pixels per unit) live in the "images" object of the same file. Main thread only.
#include <memory>
#include <string_view>

#include "engine/render/sprite.h"
#include "engine/render/sprite_style_table.h"

namespace qv {

class SpriteCache {
 public:
  // The sprite, or nullptr when nothing of that path exists (logged once per path).
  static std::shared_ptr<const Sprite> Get(std::string_view path);
  // Like Get, but a missing path gives an empty sprite that draws nothing.
  static std::shared_ptr<const Sprite> GetOrEmpty(std::string_view path);
  // The table behind the vector sprites (loaded on first use).
  static const SpriteStyleTable& Styles();
  // Forgets every cached sprite and the table (also done by itself when the assets root changes).
  static void Clear();
};

}  // namespace qv
