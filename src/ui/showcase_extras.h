#pragma once
// The UI effects' corner of the desktop showcase: a coin counter that counts up in short form, a
// button with the click punch, press scaling, sound and pressed-down label that adds coins, a
// round button on real-time press scaling that pops "+15", a gradient title that pulses, and the
// number of taps drawn in digit images.
//
// Objects under the given canvas (paths for automation):
//   Effects/Title                 "Well done!" with a gradient
//   Effects/Coins/Amount          the counter ("95000", "120K+" ...)
//   Effects/AddCoins              adds 25,000 coins per tap
//   Effects/PopButton             pops "+15" above itself
//   Effects/Taps                  the taps so far as "+N" in digit images
namespace qv {

class SceneObject;

// Builds the corner at the bottom of `canvas` (the showcase's root canvas).
void AddUiEffectsToShowcase(SceneObject* canvas);

}  // namespace qv
