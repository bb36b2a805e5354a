#pragma once
// Shared by the tween tests: an empty manager per test and time driven in fixed steps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"

namespace qv {

class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override { TweenManager::Instance().Reset(); }
  void TearDown() override { TweenManager::Instance().Reset(); }

  // Advances game and real time together by `seconds` in frames of `dt`.
  void Run(double seconds, double dt) {
    const long frames = std::lround(seconds / dt);
    for (long i = 0; i < frames; ++i) Frame(static_cast<float>(dt));
  }
  void Frame(float dt) {
    now_ += dt;
    TweenManager::Instance().Update(dt, dt);
  }
  // A callback that appends `name` to the log.
  TweenCallback Note(std::string name) {
    return [this, name] { log_.push_back(name); };
  }

  double now_ = 0;
  std::vector<std::string> log_;
};

}  // namespace qv
