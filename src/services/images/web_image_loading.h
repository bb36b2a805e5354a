#pragma once
// Listeners of a shared web picture download: told once with the picture or with a failure.
#include <memory>

#include "engine/render/sprite.h"

namespace qv {

template <class T>
class IWebImageLoading {
 public:
  virtual ~IWebImageLoading() = default;
  // The picture may be none (a reply that was not a picture still counts as a finished load).
  virtual void OnLoadComplete(T picture) = 0;
  virtual void OnLoadFail() = 0;
};

using IWebTextureLoading = IWebImageLoading<std::shared_ptr<Texture>>;
using IWebSpriteLoading = IWebImageLoading<std::shared_ptr<const Sprite>>;

}  // namespace qv
