#pragma once
// Rasterised glyphs shared by every render device: one small white texture per (font, pixel size,
// bold, code point), tinted by vertex colour when drawn. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/render/font.h"
#include "engine/render/sprite.h"

namespace qv {

struct GlyphImage {
  std::shared_ptr<Texture> texture;  // null for blank glyphs (spaces)
  int offsetX = 0, offsetY = 0;      // from pen and baseline to the texture's top-left, pixels
};

class FontGlyphCache {
 public:
  // Above this many glyphs the cache starts over (textures in use stay alive with their holders).
  static constexpr size_t kMaxGlyphs = 8192;

  static GlyphImage Get(Font& font, char32_t codepoint, int pixel_size, bool bold);
  static size_t Size();
  static void Clear();
};

}  // namespace qv
