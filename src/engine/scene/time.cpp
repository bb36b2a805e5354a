/*
 * Reads and adjusts the clock state that Kernel owns; nothing is cached here, so a changed scale
 * or step shows in the next call. deltaTime and time switch to the fixed-step values while
 * in_fixed is set, so component code can call the same methods in either kind of update.
 */
#include "engine/scene/time.h"

#include <algorithm>

#include "engine/scene/kernel.h"

namespace qv {

float Time::deltaTime() {
  const TimeState& t = Kernel::Get().time();
  return t.in_fixed ? t.fixed_delta : t.delta;
}
float Time::unscaledDeltaTime() { return Kernel::Get().time().unscaled_delta; }
double Time::time() {
  const TimeState& t = Kernel::Get().time();
  return t.in_fixed ? t.fixed_time : t.time;
}
double Time::unscaledTime() { return Kernel::Get().time().unscaled_time; }
double Time::realtimeSinceStartup() { return Kernel::Get().RealtimeSinceStartup(); }
double Time::fixedTime() { return Kernel::Get().time().fixed_time; }
float Time::fixedDeltaTime() { return Kernel::Get().time().fixed_delta; }
void Time::SetFixedDeltaTime(float seconds) {
  // The floor keeps the fixed step above zero: 0 and -1 both become 0.0001.
  Kernel::Get().time().fixed_delta = std::max(seconds, 0.0001f);
}
float Time::maximumDeltaTime() { return Kernel::Get().time().maximum_delta; }
float Time::timeScale() { return Kernel::Get().time().time_scale; }
void Time::SetTimeScale(float scale) { Kernel::Get().time().time_scale = std::max(scale, 0.f); }
int Time::frameCount() { return Kernel::Get().time().frame; }
bool Time::inFixedTimeStep() { return Kernel::Get().time().in_fixed; }

}  // namespace qv
