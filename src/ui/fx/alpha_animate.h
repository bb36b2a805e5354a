#pragma once
// Alpha that ping-pongs between minAlpha and maxAlpha at `speed` per second while running; Stop
// keeps the current value and direction. ImageAlphaAnimate drives an image's alpha.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"

namespace qv {

class AlphaAnimate : public Component {
 public:
  float minAlpha = 0;
  float maxAlpha = 1;
  float speed = 1;  // per second; its sign is the direction
  bool isRunning = false;

  void Run() { isRunning = true; }
  void Stop() { isRunning = false; }

  void Update() override;

 protected:
  AlphaAnimate() = default;
  virtual float GetAlphaValue() = 0;
  virtual void SetAlphaValue(float alpha) = 0;
};

class ImageAlphaAnimate : public AlphaAnimate {
 public:
  Ref<Image> targetImage;  // its own image when not set up

  void Awake() override;

 protected:
  float GetAlphaValue() override;
  void SetAlphaValue(float alpha) override;
};

}  // namespace qv
