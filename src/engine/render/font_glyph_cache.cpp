#include "engine/render/font_glyph_cache.h"

#include <algorithm>
#include <unordered_map>

namespace qv {
namespace {

struct Key {
  uint64_t font;
  int size;
  bool bold;
  char32_t codepoint;
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  size_t operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>()(k.font);
    h = h * 1000003u ^ std::hash<int>()(k.size * 2 + (k.bold ? 1 : 0));
    return h * 1000003u ^ std::hash<char32_t>()(k.codepoint);
  }
};

std::unordered_map<Key, GlyphImage, KeyHash>& Glyphs() {
  static std::unordered_map<Key, GlyphImage, KeyHash> glyphs;
  return glyphs;
}

}  // namespace

GlyphImage FontGlyphCache::Get(Font& font, char32_t codepoint, int pixel_size, bool bold) {
  auto& glyphs = Glyphs();
  Key key{font.id(), std::clamp(pixel_size, Font::kMinSize, Font::kMaxSize), bold, codepoint};
  if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
  if (glyphs.size() >= kMaxGlyphs) glyphs.clear();
  GlyphBitmap bitmap = font.RenderGlyph(codepoint, key.size, bold);
  GlyphImage image;
  image.offsetX = bitmap.offsetX;
  image.offsetY = bitmap.offsetY;
  if (bitmap.width > 0 && bitmap.height > 0) {
    std::vector<uint8_t> rgba(bitmap.alpha.size() * 4, 255);
    for (size_t i = 0; i < bitmap.alpha.size(); ++i) rgba[i * 4 + 3] = bitmap.alpha[i];
    image.texture = Texture::FromPixels(bitmap.width, bitmap.height, std::move(rgba));
  }
  return glyphs.emplace(key, std::move(image)).first->second;
}

size_t FontGlyphCache::Size() { return Glyphs().size(); }

void FontGlyphCache::Clear() { Glyphs().clear(); }

}  // namespace qv
