#pragma once
// The end of a wheel game ("SolvedTransitionDialog"): the solved phrase on the board with a light
// (a win) or red lamps (a loss), then the result between the player (left) and the robot (right):
// the winner's badge, a win's 30 coins flying into the piggy bank, the wheel mission's progress,
// and a continue button that starts the next match or, once the mission is complete, leaves.
//
// Objects: SolvedTransitionDialog/View/Title (Text), .../View/GameBoard (the puzzle panel, Light,
// Lamps), .../View/Answer/Text, .../View/Battle/Left and .../Battle/Right (Header, Name, Star/Text,
// Winner, Coin/Text), .../View/PigBank, .../View/MissionProgress, .../View/Continue/Button (label
// "CONTINUE", or "BACK" once the mission is complete), .../View/Back.
#include <memory>
#include <string>

#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_events.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class Button;
class GamePanel;
class Image;
class PigBank;
class RectTransform;
class SceneObject;
class Text;
class WheelMission;
class WheelMissionProgress;
class WheelPlayerInfo;

class SolvedTransitionDialog : public IpadAdaptedDialogBaseT<SolvedTransitionDialogContext> {
 public:
  static constexpr const char* kName = "SolvedTransitionDialog";
  static constexpr float LoserScale = 0.875f;
  static constexpr int kWinCoins = 30;

  struct Side {
    TransformRef<RectTransform> rect;
    Ref<SceneObject> light;
    Ref<Image> header;
    Ref<Text> initial;
    Ref<Text> name;
    Ref<SceneObject> starRect;
    Ref<Text> starTxt;
    Ref<SceneObject> winner;
    Ref<SceneObject> coinRect;
    Ref<Text> coinTxt;
  };

  Ref<Image> bg;
  Ref<Text> title;
  TransformRef<RectTransform> gameBoard;
  Ref<Image> lightRect;
  Ref<SceneObject> redLamps;
  TransformRef<RectTransform> titleRect;
  Ref<Text> answerTxt;
  TransformRef<RectTransform> battleRect;
  Side left;
  Side right;
  TransformRef<RectTransform> continueRect;
  Ref<Button> continueBtn;
  Ref<Text> playButtonTxt;
  TransformRef<RectTransform> backRect;
  Ref<Button> backBtn;
  Ref<PigBank> pigBank;
  Ref<WheelMissionProgress> missionProgress;
  GamePanel* gamePanel = nullptr;
  bool canEscape = false;
  bool isContinue = false;
  int moneyCount = kWinCoins;
  int robotCoins = 0;
  std::shared_ptr<WheelMission> wheelMission;

  static void ShowDialog(bool isWin, const std::string& answer, int starCount,
                         std::shared_ptr<WheelPlayerInfo> userInfo,
                         std::shared_ptr<WheelPlayerInfo> robotInfo,
                         std::function<GamePanel*(Transform*)> onInit, DialogAction onClose,
                         DialogAction onExitGame);

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override;
  void Dispose() override;
  Sequence GetShowAnimation() override;
  void OnClickContinue();
  void OnBackClick();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  static void RegisterTemplate();

 private:
  void ShowBattleView();
  void WinnerAnimation(SceneObject* badge, std::function<void()> onComplete);
  void OnMissionShown(bool stageReached);
  void ExitGame();
  Sequence sequence_;
};

}  // namespace qv
