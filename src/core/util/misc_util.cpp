/*
 * Offers unrelated helpers for hashing, connectivity, images and scene names. Image failures are
 * logged rather than thrown, but the fallback differs: BytesFormatToTexture hands back a 1x1
 * texture, LoadTexture2DToTexture gives null, and LoadTexture2DToSprite turns that null into a
 * default Sprite.
 */
#include "core/util/misc_util.h"

#include "core/ports.h"
#include "engine/data/codec.h"
#include "engine/net/network_state.h"
#include "engine/render/render_assets.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/atomic_file.h"
#include "engine/util/log.h"

namespace qv {

std::string MiscUtil::Md5Sum(std::string_view text) { return Md5Hex(text); }

bool MiscUtil::CheckNetwork() {
  auto r = NetworkState::Reachability();
  return r == NetworkReachability::kReachableViaCarrierDataNetwork ||
         r == NetworkReachability::kReachableViaLocalAreaNetwork;
}

std::shared_ptr<Texture> MiscUtil::BytesFormatToTexture(const std::vector<uint8_t>& bytes) {
  // Empty input skips the decoder and takes the same fallback as undecodable bytes.
  auto tex = bytes.empty() ? nullptr : Texture::Decode(bytes.data(), bytes.size());
  if (!tex) {
    Log::Warning("MiscUtil: image bytes could not be decoded");
    return Texture::Create(1, 1);
  }
  return tex;
}

std::shared_ptr<Texture> MiscUtil::LoadTexture2DToTexture(std::string_view resource_path,
                                                          bool alpha) {
  auto file = RenderAssets::Find(resource_path, {".bytes", ".png", ".jpg", ".jpeg"});
  if (!file) {
    Log::Warning("MiscUtil: no image resource at " + std::string(resource_path));
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  if (AtomicFile::ReadBytes(*file, bytes) != AtomicFile::ReadStatus::kOk || bytes.empty()) {
    Log::Warning("MiscUtil: cannot read " + *file);
    return nullptr;
  }
  auto tex = Texture::Decode(bytes.data(), bytes.size());
  if (!tex) {
    Log::Warning("MiscUtil: cannot decode " + *file);
    return nullptr;
  }
  if (!alpha) {
    // Works on a copy of the pixels and hands it back through SetPixels. With four bytes per
    // pixel, alpha sits at index 3, 7, 11 and so on; 255 makes each pixel opaque.
    std::vector<uint8_t> rgba = tex->pixels();
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    tex->SetPixels(tex->width(), tex->height(), std::move(rgba));
  }
  tex->name = std::string(resource_path);
  return tex;
}

Sprite MiscUtil::LoadTexture2DToSprite(std::string_view resource_path, bool alpha) {
  auto tex = LoadTexture2DToTexture(resource_path, alpha);
  if (!tex) return Sprite{};
  Sprite sprite = Sprite::FromTexture(tex, 100);
  sprite.pivot = {0.5f, 0.5f};
  sprite.name = std::string(resource_path);
  return sprite;
}

std::string MiscUtil::SceneKindOf(std::string_view scene_name, bool home_page_shown) {
  // Must come before the "Main" search, which also matches "Main_New" and would answer "game"
  // while the home page is shown. With the page hidden, that answer is the intended result.
  if (scene_name == "Main_New" && home_page_shown) return "home";
  // Tested before "Home", so a name containing both words counts as "game"; one with neither gives
  // an empty string.
  if (scene_name.find("Main") != std::string_view::npos) return "game";
  if (scene_name.find("Home") != std::string_view::npos) return "home";
  return "";
}

std::string MiscUtil::GetCurrentSceneName() {
  return SceneKindOf(SceneManager::ActiveSceneName(), core::ports().isHomePageShown());
}

}  // namespace qv
