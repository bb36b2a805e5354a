#pragma once
// Puts the global TweenManager on the frame loop: tweens advance in the tween phase with the
// frame's scaled and unscaled deltas, fixed-step tweens after each fixed step, and Engine::Reset
// drops every tween (without callbacks) and re-installs the hooks for the fresh engine.
//
// The engine calls it when it first starts (Engine::Get), so every program has the hooks without
// asking; calling it again is harmless.
namespace qv {

void InstallTweenHooks();

}  // namespace qv
