#pragma once
// Shared by the effect and animation component tests: the UI fixture's canvas and camera plus an
// event system, frames at a fixed dt, and pointer gestures in canvas units.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_fixture.h"
#include "engine/util/math_types.h"

namespace qv::test {

class EffectsFixture : public UiFixture {
 public:
  static constexpr float kDt = 0.02f;

 protected:
  void SetUp() override {
    UiFixture::SetUp();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
  }

  static void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) Engine::Get().Step(dt);
  }
  static void Seconds(double s, float dt = kDt) {
    Frames(static_cast<int>(std::lround(s / dt)), dt);
  }

  // Steps frames until the tween (or sequence) is `t` seconds in, counting its loops.
  static void UntilElapsed(const Tween& tween, double t) {
    for (int i = 0; i < 10000 && tween.IsActive() && tween.Elapsed() < t - 1e-4; ++i) Frames(1);
  }

  // Each gesture is fed and then one frame runs, so its events are dispatched.
  static void Down(Vector2 canvas_pos) {
    Input::FeedPointerDown(0, ScreenAt(canvas_pos));
    Frames(1);
  }
  static void Move(Vector2 canvas_pos) {
    Input::FeedPointerMove(0, ScreenAt(canvas_pos));
    Frames(1);
  }
  static void Up(Vector2 canvas_pos) {
    Input::FeedPointerUp(0, ScreenAt(canvas_pos));
    Frames(1);
  }

  static void ExpectScale(const Transform& t, Vector3 want, float eps = 1e-3f) {
    Vector3 s = t.localScale();
    EXPECT_NEAR(s.x, want.x, eps);
    EXPECT_NEAR(s.y, want.y, eps);
    EXPECT_NEAR(s.z, want.z, eps);
  }
};

}  // namespace qv::test
