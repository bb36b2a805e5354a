/*
 * Sets the position from the recorded origin at each step instead of adding to it, so errors do
 * not build up.
 */
#include "ui/fx/floating.h"

#include "engine/scene/time.h"

namespace qv {

void Floating::Start() {
  originPosition = transform().position();
  time = startTime;
}

void Floating::Run() {
  // A Run while already running does not restart the curve.
  if (!isRunning) time = startTime;
  isRunning = true;
}

void Floating::FixedUpdate() {
  if (!isRunning) return;
  time += Time::fixedDeltaTime();
  transform().SetPosition(originPosition + Vector3(0, scale * animationCurve.Evaluate(time), 0));
}

}  // namespace qv
