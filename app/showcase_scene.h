#pragma once
// The scene the app opens with until the game's own start-up exists: one screen that exercises
// the engine end to end — a title with a gradient, sprites from the style table, buttons with a
// tap counter and a click sound, a looping tween, a particle burst.
//
// Objects (paths the automation and its tests use):
//   Canvas/Title                   "Quorvel", white to gold
//   Canvas/Panel/Icon              a coin bobbing up and down
//   Canvas/Panel/Counter           "Taps: N"
//   Canvas/Buttons/TapButton       adds one to the counter, plays "Button", bursts particles
//   Canvas/Buttons/ResetButton     puts the counter back to 0
//   Canvas/Burst                   the particle emitter
//
// The builder is a list of sections (BuildHeader, BuildCounter, ...) on a shared context; a new
// showcase piece is one more section.
#include <string>
#include <string_view>

namespace qv {

class SceneObject;

class ShowcaseScene {
 public:
  static constexpr std::string_view kName = "Showcase";
  static constexpr std::string_view kClickSound = "Sounds/Effect/Button";

  // Registers the scene's builder under kName.
  static void Register();
  // Builds the scene into the active scene (what the registered builder runs).
  static void Build();
  // "Taps: N"
  static std::string CounterText(int taps);
};

}  // namespace qv
