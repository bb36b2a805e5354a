#pragma once
// A heart that breaks: its halves tip apart and fade out over 0.3 s, then the object is destroyed.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"

namespace qv {

class LoseHeart : public Component {
 public:
  static constexpr float kDuration = 0.3f;

  Ref<Image> leftHeartImage;
  Ref<Image> rightHeartImage;

  void Start() override;
};

}  // namespace qv
