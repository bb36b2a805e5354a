/*
 * Loads the packaged portraits on first use and keeps them in function-local statics, so later
 * calls hand out the same textures. Spin fills its gaps through Default, and Default falls back to
 * a single-pixel texture when its own file cannot be loaded.
 */
#include "battles/portraits.h"

#include <string>

#include "engine/render/sprite.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "engine/util/math_types.h"

namespace qv::portraits {
namespace {

// An unresolved path and a failed load end the same way, with a warning and null, and the caller
// picks the replacement.
std::shared_ptr<Texture> LoadPortrait(const std::string& asset) {
  std::shared_ptr<Texture> texture;
  if (auto path = Resources::ResolvePath(asset, {".png"})) texture = Texture::LoadFile(*path);
  if (!texture) {
    Log::Warning("portrait \"" + asset + "\" is missing");
    return nullptr;
  }
  texture->name = asset;
  return texture;
}

}  // namespace

std::shared_ptr<Texture> Default() {
  static std::shared_ptr<Texture> picture = [] {
    std::shared_ptr<Texture> t = LoadPortrait("Portraits/default");
    if (t) return t;
    // Without the file a plain grey face keeps the place from looking empty.
    t = Texture::FromPixels(1, 1, {0xB9, 0xB4, 0xCC, 0xFF});
    t->name = "Portraits/default";
    return t;
  }();
  return picture;
}

const std::vector<std::shared_ptr<Texture>>& Spin() {
  static std::vector<std::shared_ptr<Texture>> faces = [] {
    std::vector<std::shared_ptr<Texture>> all;
    for (int i = 1; i <= kSpinCount; ++i) {
      std::shared_ptr<Texture> t = LoadPortrait("Portraits/" + std::to_string(i));
      // Pushing a replacement rather than skipping keeps the list at kSpinCount entries.
      all.push_back(t ? t : Default());
    }
    return all;
  }();
  return faces;
}

}  // namespace qv::portraits
