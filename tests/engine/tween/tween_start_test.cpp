// The engine installs its tween and UI phases once, when it first starts, whichever installer a
// program calls first; a second set would run every tween at twice its speed.
#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/ui/ui_frame.h"

namespace qv {
namespace {

TEST(TweenStart, AFirstInstallBeforeTheEngineStartsGivesOneSetOfHooks) {
  // Nothing in this program has touched the engine yet: these calls start it.
  InstallTweenHooks();
  UiFrame::EnsureInstalled();
  float x = 0;
  To([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f).SetEase(Ease::kLinear);
  for (int i = 0; i < 30; ++i) Engine::Get().Step(1.f / 60);
  EXPECT_NEAR(x, 0.5f, 0.02f);

  // After a reset the listeners put back exactly one set again.
  Engine::Reset();
  InstallTweenHooks();
  x = 0;
  To([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f).SetEase(Ease::kLinear);
  for (int i = 0; i < 30; ++i) Engine::Get().Step(1.f / 60);
  EXPECT_NEAR(x, 0.5f, 0.02f);
}

}  // namespace
}  // namespace qv
