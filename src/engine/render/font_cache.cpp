/*
 * Keeps loaded fonts in one static map by path; a miss finds the regular and bold files through
 * RenderAssets and opens them with Font::LoadFiles. Lookups and clearing both go through Fonts(),
 * which compares the assets root first, so entries from an earlier root are not returned.
 */
#include "engine/render/font_cache.h"

#include <map>
#include <string>

#include "engine/render/render_assets.h"
#include "engine/util/log.h"

namespace qv {
namespace {

std::map<std::string, std::shared_ptr<Font>, std::less<>>& Fonts() {
  static std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;
  static std::string root;
  // A new assets root (--assets, tests) means new files: start over.
  if (root != RenderAssets::Root()) {
    fonts.clear();
    root = RenderAssets::Root();
  }
  return fonts;
}

}  // namespace

std::shared_ptr<Font> FontCache::Get(std::string_view path) {
  auto& fonts = Fonts();
  if (auto it = fonts.find(path); it != fonts.end()) return it->second;
  std::shared_ptr<Font> font;
  if (auto regular = RenderAssets::Find(path, {".ttf", ".otf"})) {
    std::string base(path);
    // "Fonts/A.ttf" becomes "Fonts/A", so the bold face is looked up as "Fonts/A-Bold".
    for (std::string_view ext : {".ttf", ".otf"}) {
      if (base.ends_with(ext)) base.erase(base.size() - ext.size());
    }
    auto bold = RenderAssets::Find(base + "-Bold", {".ttf", ".otf"});
    font = Font::LoadFiles(*regular, bold.value_or(""));
  }
  if (!font) Log::Once("font:" + std::string(path), "missing font \"" + std::string(path) + "\"");
  // A null result is stored too, so a missing font is not searched for again until the map is
  // cleared.
  fonts.emplace(std::string(path), font);
  return font;
}

void FontCache::Clear() { Fonts().clear(); }

}  // namespace qv
