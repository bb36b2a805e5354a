#pragma once
// The game's scenes and templates, registered by name: the splash scene "Splash" (the first one),
// the main scene "Main_New", the master object "Prefabs/GameMaster", the cover effects and the UI
// framework's templates; also the canvas sorting layers. Registrations belong to the engine, so
// call this again after Engine::Reset.
//
//   SceneManager::LoadSceneAsync(RegisterGameScenes());
#include <string>
#include <string_view>

namespace qv {

class GameScenes {
 public:
  static constexpr std::string_view kFirstScene = "Splash";
  static constexpr std::string_view kMasterTemplate = "Prefabs/GameMaster";
  // Bottom to top.
  static constexpr std::string_view kSortingLayers[] = {"Default", "UI",    "Letters",
                                                        "UIGuide", "Leave", "Transition"};

  static void BuildSplash();
};

// Registers everything above; returns the name of the scene the game starts with.
std::string RegisterGameScenes();

}  // namespace qv
