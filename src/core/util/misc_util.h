#pragma once
// Odds and ends: MD5 text, network reachability, textures from image bytes or packaged resources,
// the kind of the active scene and the editor flag.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace qv {

class MiscUtil {
 public:
  // MD5 of the UTF-8 bytes, 32 lower-case hex digits (same text as StringUtil::GetMd5Hash).
  static std::string Md5Sum(std::string_view text);
  // Reachable through the carrier's data network or the local network.
  static bool CheckNetwork();
  // Decoded PNG or JPEG. Undecodable bytes leave a 1x1 transparent texture (logged).
  static std::shared_ptr<Texture> BytesFormatToTexture(const std::vector<uint8_t>& bytes);
  // The packaged raw-bytes image at the resource path; without alpha every pixel is made opaque.
  // A missing or undecodable resource gives nothing (logged).
  static std::shared_ptr<Texture> LoadTexture2DToTexture(std::string_view resource_path,
                                                         bool alpha);
  // As above as a whole-texture sprite, pivot at the centre, 100 pixels per unit; an invalid sprite
  // when the texture cannot be loaded.
  static Sprite LoadTexture2DToSprite(std::string_view resource_path, bool alpha);
  // "home" when the home page of "Main_New" is showing (the home screen lives in that scene);
  // otherwise "game" when the active scene's name contains "Main", else "home" when it contains
  // "Home", else "".
  static std::string GetCurrentSceneName();
  static std::string SceneKindOf(std::string_view scene_name, bool home_page_shown);
  static bool IsEditor() { return false; }
};

}  // namespace qv
