#pragma once
// The main scene "Main_New": the home page and the game page side by side, each an object of its
// own under a canvas group of its own, over one background (the plain gradient, and the wallpaper
// picture over it once there is one). The home page shows the game's title, the highest available
// level, the play button and the feature entries; the game page is laid out with the level play.
//
// Objects (paths the automation uses):
//   Canvas/HomePage                 HomeControllerNew, shown
//   Canvas/HomePage/Title           "Quorvel"
//   Canvas/HomeBackground           the wallpaper picture (HomeBackground)
//   Canvas/HomePage/PlayButton      "Play"
//   Canvas/HomePage/LevelText       "Level <n>", the highest available level
//   Canvas/HomePage/SettingButton   opens "SettingDialog"
//   Canvas/HomePage/CrossChallengeButton  the daily challenge, shown when it is open
//   Canvas/HomePage/MainEntry/{ClubButton,RankButton,JobButton,TeamButton}  (each with New)
//   Canvas/GamePage                 MainController; shown by Play (MainPageController on Canvas)
//   Canvas/GamePage/BoardArea/...   the answer board (see wordplay/main_board_builder.h)
//   Canvas/GamePage/Wheel/...       the letter wheel (see wordplay/wheel_templates.h)
//   Canvas/GamePage/Mask            on while a level loads and while it completes
#include <string_view>

namespace qv {

class SceneObject;
class Text;

class MainNewScene {
 public:
  static constexpr std::string_view kName = "Main_New";
  static constexpr std::string_view kTitle = "Quorvel";

  static void Register();
  static void Build();
  // The game's title in large bold letters (the splash shows it too).
  static Text* AddTitle(SceneObject* parent);
  // The main camera and the scene's own canvas with the full-screen background, under the dialogs;
  // returns the canvas. The splash shares it so that the hand-over shows no seam.
  static SceneObject* BuildBackdrop();
};

}  // namespace qv
