#pragma once
// Rasterised glyphs shared by every render device, white and tinted by vertex colour when drawn.
// Glyphs of one font, pixel size and weight share atlas pages, so a run of text is one texture and
// batches into one draw. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/render/font.h"
#include "engine/render/sprite.h"

namespace qv {

struct GlyphImage {
  std::shared_ptr<Texture> texture;  // the atlas page; null for blank glyphs (spaces)
  int x = 0, y = 0;                  // the glyph's texels in the page
  int width = 0, height = 0;
  int offsetX = 0, offsetY = 0;  // from pen and baseline to the glyph's top-left, pixels
};

class FontGlyphCache {
 public:
  // Above this many glyphs the cache starts over (pages in use stay alive with their holders).
  static constexpr size_t kMaxGlyphs = 8192;

  static GlyphImage Get(Font& font, char32_t codepoint, int pixel_size, bool bold);
  static size_t Size();
  static void Clear();
};

}  // namespace qv
