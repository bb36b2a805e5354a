/*
 * Sets a camera's orthographic size in Awake from the screen's aspect ratio; narrower screens get
 * a larger size.
 */
#include "core/scenes/resize_camera.h"

#include "engine/render/camera.h"
#include "engine/scene/screen.h"

namespace qv {

float ResizeCamera::SizeFor(float screen_width, float screen_height) {
  if (screen_width <= 0 || screen_height <= 0) return kReferenceSize;
  // A 1080 x 2160 screen has aspect 0.5, giving 0.5625 / 0.5 * 9.6 = 10.8.
  return kReferenceAspect / (screen_width / screen_height) * kReferenceSize;
}

void ResizeCamera::Awake() {
  Camera* target = camera ? camera.get() : GetComponent<Camera>();
  if (!target) return;
  target->SetOrthographicSize(
      SizeFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
}

}  // namespace qv
