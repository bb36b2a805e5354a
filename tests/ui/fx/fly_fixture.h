#pragma once
// Shared by the coin and star stream tests: the audio fixture's recording back end with a live
// audio controller, tween hooks, a host object to parent the animations, a seeded random source
// and frames at a fixed dt with a clock of game time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/random.h"
#include "ui/audio/audio_controller.h"
#include "ui/audio/audio_fixture.h"

namespace qv::test {

class FlyFixture : public AudioFixture {
 public:
  static constexpr float kFlyDt = 0.01f;

 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    AudioController::Create();
    Random::SetGlobalSeed(7);
    host = SceneObject::CreateWith<RectTransform>("Host");
    Step(1);  // the controller wakes up and starts
    backend_->ClearRecords();
  }
  static void Step(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Step(kFlyDt);
  }
  // Steps until `seconds` of game time have passed since `from`.
  static void RunUntil(double from, double seconds) {
    for (int i = 0; i < 100000 && Time::time() - from < seconds - 1e-6; ++i) Step(1);
  }
  int PlayedCount(const std::string& clip) const {
    int n = 0;
    for (const auto& name : Played()) n += name.find(clip) != std::string::npos;
    return n;
  }

  SceneObject* host = nullptr;
};

}  // namespace qv::test
