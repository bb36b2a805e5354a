/*
 * Resolves a path to a shared sprite and remembers the answer. Get first calls EnsureLoaded, which
 * reads styles.json when nothing is loaded or the assets root has changed, then looks in the map
 * and turns to Load only for a path not seen before. The one JSON text feeds both the vector
 * styles and the settings for picture files. All of it sits in a single static state without a
 * lock.
 */
#include "engine/render/sprite_cache.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/render/render_assets.h"
#include "engine/util/log.h"

namespace qv {
namespace {

using nlohmann::json;

constexpr std::string_view kPrefix = "Sprites/";

struct ImageSettings {
  SpriteEdges border;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
};

struct CacheState {
  bool loaded = false;
  std::string root;  // the assets root the cache was filled from
  SpriteStyleTable styles;
  std::map<std::string, ImageSettings, std::less<>> images;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
};

CacheState& State() {
  static CacheState state;
  return state;
}

// Parses without exceptions: malformed text comes back as a discarded value, and the images then
// keep their defaults.
void ReadImageSettings(const std::string& text, CacheState& state) {
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return;
  auto it = root.find("images");
  if (it == root.end() || !it->is_object()) return;
  for (const auto& [name, entry] : it->items()) {
    if (!entry.is_object()) continue;
    ImageSettings settings;
    const auto& e = entry;  // structured bindings can't be captured by older compilers
    // Overwrites only what is valid. A missing key or an array of the wrong length leaves out
    // untouched, and an element that is not a number keeps its default: a pivot of [0.2, "x"]
    // becomes (0.2, 0.5).
    auto numbers = [&](const char* key, size_t count, float* out) {
      auto v = e.find(key);
      if (v == e.end() || !v->is_array() || v->size() != count) return;
      for (size_t i = 0; i < count; ++i) {
        if ((*v)[i].is_number()) out[i] = (*v)[i].get<float>();
      }
    };
    float border[4] = {0, 0, 0, 0};
    numbers("border", 4, border);
    settings.border = {border[0], border[1], border[2], border[3]};
    float pivot[2] = {0.5f, 0.5f};
    numbers("pivot", 2, pivot);
    settings.pivot = {pivot[0], pivot[1]};
    // Zero or negative values are ignored, so the default of 100 stands.
    if (auto ppu = entry.find("pixelsPerUnit");
        ppu != entry.end() && ppu->is_number() && ppu->get<float>() > 0) {
      settings.pixelsPerUnit = ppu->get<float>();
    }
    state.images.emplace(name, settings);
  }
}

void EnsureLoaded() {
  CacheState& state = State();
  // A new assets root (--assets, tests) means new files: start over.
  if (state.loaded && state.root == RenderAssets::Root()) return;
  state = CacheState();
  // Set before the file is looked for, so a missing styles.json is not searched for again until
  // the root changes or Clear is called.
  state.loaded = true;
  state.root = RenderAssets::Root();
  auto path = RenderAssets::Find("Sprites/styles.json", {".json"});
  if (!path) {
    Log::Once("sprite-styles-missing", "Sprites/styles.json not found; vector sprites disabled");
    return;
  }
  std::ifstream in(*path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  state.styles.Parse(text.str());
  for (const auto& error : state.styles.errors()) Log::Warning(error);
  ReadImageSettings(text.str(), state);
}

std::shared_ptr<const Sprite> Load(std::string_view path) {
  CacheState& state = State();
  // Settings and styles are keyed without the prefix, files with it: "Sprites/btn" looks for a
  // file under the full path but for settings under "btn".
  std::string_view name = path.starts_with(kPrefix) ? path.substr(kPrefix.size()) : path;
  if (auto file = RenderAssets::Find(path, {".png", ".jpg", ".jpeg"})) {
    if (auto texture = Texture::LoadFile(*file)) {
      // Named before FromTexture, which copies the texture's name into the sprite.
      texture->name = std::string(path);
      auto sprite = std::make_shared<Sprite>(Sprite::FromTexture(texture));
      if (auto it = state.images.find(name); it != state.images.end()) {
        sprite->border = it->second.border;
        sprite->pivot = it->second.pivot;
        sprite->pixelsPerUnit = it->second.pixelsPerUnit;
      }
      return sprite;
    }
    // A picture that cannot be decoded does not end the search; a vector style of the same name
    // can still stand in.
    Log::Warning("sprite: cannot decode " + *file);
  }
  // Paths outside the prefix can only come from picture files.
  if (path.starts_with(kPrefix)) {
    if (const SpriteStyle* style = state.styles.Find(name)) {
      return std::make_shared<Sprite>(SpriteRasterizer::Rasterize(*style));
    }
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<const Sprite> SpriteCache::Get(std::string_view path) {
  // Has to come before the lookup, since it may replace the whole state, cached sprites included.
  EnsureLoaded();
  CacheState& state = State();
  // The stored pointer may be null, which is the remembered answer for a missing path.
  if (auto it = state.sprites.find(path); it != state.sprites.end()) return it->second;
  auto sprite = Load(path);
  if (!sprite) {
    Log::Once("sprite:" + std::string(path), "missing sprite \"" + std::string(path) + "\"");
  }
  // Missing paths are remembered too, so a screen asking every frame does not hit the disk.
  state.sprites.emplace(std::string(path), sprite);
  return sprite;
}

std::shared_ptr<const Sprite> SpriteCache::GetOrEmpty(std::string_view path) {
  if (auto sprite = Get(path)) return sprite;
  static const auto empty = std::make_shared<const Sprite>();
  return empty;
}

const SpriteStyleTable& SpriteCache::Styles() {
  EnsureLoaded();
  return State().styles;
}

// Sprites that callers still hold stay alive through their shared pointers; the next Get or Styles
// call reads the files again.
void SpriteCache::Clear() { State() = CacheState(); }

}  // namespace qv
