#pragma once
// Fades an image to fadeAlpha and back to 1 over fadeTime each way, forever (or only the first
// fade without isLoop). Starts when created.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace qv {

class FadeAnim : public Component {
 public:
  Ref<Image> myImage;  // its own image when not set up
  float fadeTime = 1;
  float fadeAlpha = 0;
  bool isLoop = true;
  Tween tweener;

  void Awake() override;
  void OnDestroy() override { tweener.Kill(); }
};

}  // namespace qv
