#pragma once
// The "WheelGame" scene: one phrase puzzle played by the player against the robot seats, in
// rounds of one player turn and then the robots' turns. The player spins the reel (its star count
// per found consonant), guesses a consonant without a spin, buys a vowel, buys a hint, solves or
// passes; a round clock runs out into the robots' turn. The game ends when the phrase is solved,
// by either side, and the solved transition takes over.
//
// Objects (page = Canvas/WheelGame): Buttons/SpinButton, Buttons/GuessButton, Buttons/VowelButton,
// Buttons/SolveButton, Buttons/PassButton, HintButton, CoinsButton, PauseButton, the seats
// Seats/Player and Seats/Robot0 (each with Name and Stars), and the panels of puzzle_panel.h,
// wheel_reel.h, wheel_keyboard.h, wheel_operators.h, robot_panel.h and round_countdown.h.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/scenes/base_controller.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "events/wheel/wheel_records.h"

namespace qv {

class AIController;
class Button;
class CanvasGroup;
class GameCountDownController;
class GamePanel;
class HintPanel;
class KeyboardPanel;
class LetterItem;
class PlayPanel;
class PlayerController;
class RobotPanel;
class SpinPanel;
class VowelPanel;
class WheelGameContext;
class WheelPanelContext;

enum class WheelOperationMode { Normal = 0, Hint = 1, Guess = 2, Solve = 3, Pass = 4 };

class WheelGameController : public IpadAdaptedControllerBaseT<WheelGameContext> {
 public:
  static constexpr int kThinkTime = 30;
  static constexpr int kGuessTime = 30;
  static constexpr int kSolveTime = 60;
  static constexpr float kButtonTween = 0.3f;
  static constexpr float kNetworkCheck = 2;

  static WheelGameController* Instance() { return instance_.get(); }

  Ref<SceneObject> canvasRect;
  Ref<GamePanel> gamePanel;
  Ref<SpinPanel> spinPanel;
  Ref<VowelPanel> vowelPanel;
  Ref<KeyboardPanel> keyboardPanel;
  Ref<HintPanel> hintPanel;
  Ref<GameCountDownController> countDown;
  Ref<RobotPanel> robotPanel;
  Ref<Button> spinBtn;
  Ref<Button> guessBtn;
  Ref<Button> vowelBtn;
  Ref<Button> solveBtn;
  Ref<Button> passBtn;
  std::vector<Ref<CanvasGroup>> gameButtons;
  Ref<Button> hintBtn;
  Ref<CanvasGroup> hintBtnCanvasGroup;
  Ref<SceneObject> hintStartPos;
  Ref<PlayerController> Player;
  std::vector<Ref<AIController>> AIList;
  Ref<Button> coinsButton;
  Ref<Button> pauseButton;
  Ref<SceneObject> guessBtnObj;
  Ref<SceneObject> solveBtnObj;

  int ai_index = 0;
  bool IsAiWork = false;
  bool IsNoVowels = false;
  WheelOperationMode operationMode = WheelOperationMode::Normal;
  WheelOperationMode tempOperationMode = WheelOperationMode::Normal;
  std::map<std::string, bool> LetterStatusDic;
  int roundIndex = 0;
  std::shared_ptr<WheelLevelInfo> wheelLevelInfo;
  Ref<PlayPanel> displayPanel;
  std::vector<Ref<PlayPanel>> playPanels;
  std::shared_ptr<WheelGameContext> context;
  int hintCount = 0;
  int pauseTime = 0;
  bool isGameOver = false;
  bool isFirstLevel = false;
  bool hasNetwork = false;
  float timeNetwork = 0;

  void SetContext(const std::shared_ptr<SceneContext>& ctx) override;
  void OnEscape() override;
  void WillLoad() override;
  void DidLoad() override;
  void Update() override;
  void OnDestroy() override;

  void NextRound(bool toRobot, bool hideButtons);
  void NextRoundInit();
  void StartThinkCountDown() { StartCountDown(kThinkTime); }
  void StartGuessCountDown() { StartCountDown(kGuessTime); }
  void StartSolveCountDown() { StartCountDown(kSolveTime); }
  void StopGameCountDown();
  void TimeOut();
  void ShowOperationButtons();
  void HideOperationButtons(bool withHint);
  // Every play panel disabled, then the operation buttons shown.
  void DisablePlayPanel();
  // Every play panel disabled, nothing else.
  void DisablePlayPanels();
  void ShowPlayPanel(PlayPanel* panel, std::shared_ptr<WheelPanelContext> ctx);
  void CheckAnswer();
  void SolveComplete(bool done);
  void ChangeToSpin() {}
  void ChangeToPass() {}

  // Robots' turn.
  void AIStartWork(bool first);
  void AICheckWork();
  AIController* GetCurrentAI() const;
  int AI_Index() const { return ai_index; }

  // Player operations.
  void OnSpinButton();
  void OnSpinClick();
  void OnSpinResult(const SpinItem& outcome);
  void OpenKeyBoard(const SpinItem& outcome);
  void OnClickVowel();
  void OnClickVowelCancel();
  void OnClickSolve();
  void OnClickPass();
  void HintEnter();
  void HintExit(const std::string& letter);
  void OnPauseClick();
  void GameFinish(bool playerWon);
  void ExitGame();

  // Letters nobody has used yet / used, in the alphabet's order.
  bool IsLetterUnused(const std::string& letter) const;
  std::vector<std::string> UsedLetters() const;
  // Where a seat's star count stands (its "StarRect" child; the seat itself without one).
  static Vector3 SeatStarPosition(const Component* seat);
  // Flies `count` stars from the cell to the player's seat, each adding one; then done.
  void FlyStarsToPlayer(LetterItem& cell, int count, std::function<void()> done);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  static void Register();
  static void BuildScene();

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  void StartCountDown(int seconds);
  bool ShouleShowGuessGuide();
  bool ShouleShowSolveGuide();
  void OpenGuide(SceneObject* target, const std::string& tip, const char* key, bool guess);
  void SetCoinsAndPause(bool shown);
  void SetLights(bool player);
  void ResumeCountDown();

  inline static Ref<WheelGameController> instance_;
  Sequence startSeq_;
  std::vector<uint64_t> listeners_;
  bool subscribed_ = false;
  int shownCoins_ = -1;
  bool robotWon_ = false;
};

}  // namespace qv
