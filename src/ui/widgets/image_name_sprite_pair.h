#pragma once
// A name paired with a sprite, for sprite lists wired by the scene builders.
#include <memory>
#include <string>

#include "engine/render/sprite.h"

namespace qv {

struct ImageNameSpritePair {
  std::string Name;
  std::shared_ptr<const qv::Sprite> Sprite;
};

}  // namespace qv
