#pragma once
// Puts the global TweenManager on the frame loop: tweens advance in the tween phase with the
// frame's scaled and unscaled deltas, fixed-step tweens after each fixed step, and Engine::Reset
// drops every tween (without callbacks) and re-installs the hooks for the fresh engine.
//
// Idempotent. Every tween shortcut calls it, so game code never has to; the shell calls it at
// start-up so that tweens made only through To()/Sequence also run, and so can test fixtures.
namespace qv {

void InstallTweenHooks();

}  // namespace qv
