/*
 * Steps an alpha value each frame through two virtual accessors, so the stepping does not depend
 * on what is being faded. The image subclass supplies the accessors.
 */
#include "ui/fx/alpha_animate.h"

#include <cmath>

#include "engine/scene/time.h"
#include "ui/widgets/color_alpha_util.h"

namespace qv {

void AlphaAnimate::Update() {
  if (!isRunning) return;
  float a = GetAlphaValue() + Time::deltaTime() * speed;
  if (a >= maxAlpha) {
    a = maxAlpha;
    // Sets the sign instead of flipping it, so a value still at the limit next frame cannot turn
    // round twice.
    speed = -std::fabs(speed);
  } else if (a <= minAlpha) {
    a = minAlpha;
    speed = std::fabs(speed);
  }
  SetAlphaValue(a);
}

void ImageAlphaAnimate::Awake() {
  if (!targetImage) targetImage = GetComponent<Image>();
}

float ImageAlphaAnimate::GetAlphaValue() {
  Image* image = targetImage.get();
  return image ? image->color().a : 0;
}

void ImageAlphaAnimate::SetAlphaValue(float alpha) {
  ColorAlphaUtil::SetAlpha(targetImage.get(), alpha);
}

}  // namespace qv
