#include "engine/tween/tween_frame_hook.h"

#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_manager.h"

namespace qv {
namespace {

// Hooks vanish with the kernel on Engine::Reset; the reset listener clears this and installs
// them again on the new one.
bool g_hooks_installed = false;
bool g_reset_listener_added = false;

void AddHooks() {
  Engine& engine = Engine::Get();
  engine.AddPhaseHook(FramePhase::kTweens, [] {
    TweenManager::Instance().Update(Time::deltaTime(), Time::unscaledDeltaTime());
  });
  engine.AddPhaseHook(FramePhase::kFixedUpdate,
                      [] { TweenManager::Instance().FixedUpdate(Time::fixedDeltaTime()); });
  g_hooks_installed = true;
}

}  // namespace

void InstallTweenHooks() {
  Engine::Get();  // a first start installs these itself; then the flag below is already set
  if (!g_reset_listener_added) {
    g_reset_listener_added = true;
    Engine::AddResetListener([] {
      TweenManager::Instance().Reset();
      g_hooks_installed = false;
      AddHooks();
    });
  }
  if (!g_hooks_installed) AddHooks();
}

}  // namespace qv
