/*
 * Advances a clock by each frame's delta time and samples the curve there for the object's scale.
 */
#include "ui/fx/scale_animate_2d.h"

#include "engine/scene/time.h"

namespace qv {

void ScaleAnimate2D::Run() {
  // Calling Run while already running leaves the clock alone, so the curve does not jump.
  if (!isRunning) time = startTime;
  isRunning = true;
}

void ScaleAnimate2D::Update() {
  if (!isRunning) return;
  time += Time::deltaTime();
  const float s = scale * animationCurve.Evaluate(time);
  transform().SetLocalScale({s, s, 1});
}

}  // namespace qv
