#pragma once
// Game time as seen by components; advanced by Engine::Step.
//
// realtimeSinceStartup follows the stepped (unscaled) frame times by default, so tests and scripted
// runs stay deterministic; the shell can switch it to the device's monotonic clock with
// Engine::UseDeviceRealtime(true).
namespace qv {

class Time {
 public:
  // Scaled seconds of this frame (inside FixedUpdate: fixedDeltaTime).
  static float deltaTime();
  static float unscaledDeltaTime();
  // Scaled seconds since the engine started (inside FixedUpdate: fixedTime).
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup();
  // Scaled time of the last fixed step.
  static double fixedTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  // Scaled time catch-up per frame is capped at this (surplus fixed steps are dropped).
  static float maximumDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are taken as 0
  static int frameCount();
  static bool inFixedTimeStep();
};

}  // namespace qv
