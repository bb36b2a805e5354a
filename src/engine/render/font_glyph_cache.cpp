#include "engine/render/font_glyph_cache.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace qv {
namespace {

// A page holds about a hundred glyphs of its size: small sizes get small pages, as text that
// scales in an animation asks for many sizes.
int PageSizeFor(int pixel_size) {
  int size = 128;
  while (size < pixel_size * 8 && size < 1024) size *= 2;
  return size;
}
// Transparent texels around each glyph keep filtered sampling from picking up a neighbour.
constexpr int kGap = 2;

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

// Glyphs are placed on shelves, left to right, a new shelf below when a row is full.
struct Page {
  std::shared_ptr<Texture> texture;
  int shelf_x = kGap, shelf_y = kGap, shelf_height = 0;
};

struct Cache {
  std::unordered_map<Key, GlyphImage, KeyHash> glyphs;
  std::unordered_map<Key, Page, KeyHash> pages;  // keyed with codepoint 0: one per font/size/bold
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// Room for a w x h glyph on the page, or false when the page is full.
bool Place(Page& page, int w, int h, int& x, int& y) {
  const int size = page.texture->width();
  if (page.shelf_x + w + kGap > size) {
    page.shelf_x = kGap;
    page.shelf_y += page.shelf_height + kGap;
    page.shelf_height = 0;
  }
  if (page.shelf_y + h + kGap > size || page.shelf_x + w + kGap > size) return false;
  x = page.shelf_x;
  y = page.shelf_y;
  page.shelf_x += w + kGap;
  page.shelf_height = std::max(page.shelf_height, h);
  return true;
}

}  // namespace

GlyphImage FontGlyphCache::Get(Font& font, char32_t codepoint, int pixel_size, bool bold) {
  Cache& cache = TheCache();
  Key key{font.id(), std::clamp(pixel_size, Font::kMinSize, Font::kMaxSize), bold, codepoint};
  if (auto it = cache.glyphs.find(key); it != cache.glyphs.end()) return it->second;
  if (cache.glyphs.size() >= kMaxGlyphs) Clear();
  GlyphBitmap bitmap = font.RenderGlyph(codepoint, key.size, bold);
  GlyphImage image;
  image.offsetX = bitmap.offsetX;
  image.offsetY = bitmap.offsetY;
  const int w = bitmap.width, h = bitmap.height;
  if (w > 0 && h > 0) {
    Key page_key = key;
    page_key.codepoint = 0;
    Page& page = cache.pages[page_key];
    int x = 0, y = 0;
    if (!page.texture || !Place(page, w, h, x, y)) {
      // A fresh page; one glyph larger than a page gets a page of its own size.
      const int size = std::max(PageSizeFor(key.size), std::max(w, h) + 2 * kGap);
      page = Page{};
      std::vector<uint8_t> blank(static_cast<size_t>(size) * size * 4, 0);
      for (size_t i = 0; i < blank.size(); i += 4) blank[i] = blank[i + 1] = blank[i + 2] = 255;
      page.texture = Texture::FromPixels(size, size, std::move(blank));
      page.texture->name = "glyph atlas";
      Place(page, w, h, x, y);
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
    for (size_t i = 0; i < bitmap.alpha.size(); ++i) rgba[i * 4 + 3] = bitmap.alpha[i];
    page.texture->SetRegion(x, y, w, h, rgba.data());
    image.texture = page.texture;
    image.x = x;
    image.y = y;
    image.width = w;
    image.height = h;
  }
  return cache.glyphs.emplace(key, std::move(image)).first->second;
}

size_t FontGlyphCache::Size() { return TheCache().glyphs.size(); }

void FontGlyphCache::Clear() {
  TheCache().glyphs.clear();
  TheCache().pages.clear();
}

}  // namespace qv
