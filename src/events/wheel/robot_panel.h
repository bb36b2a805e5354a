#pragma once
// The play panel shown while the robot has its turn. It shows a card for each of the robot's
// announcements (thinking, the called letter, the solve attempt) and carries the outcome out on
// the puzzle: reveals the cells, flies the won stars to the robot's seat, marks the letter
// called, ends the game on a right solve and hands the turn on.
//
// Objects: Canvas/WheelGame/RobotPanel/Operation/Name, .../Thinking, .../Middle/Stake (stars at
// stake), .../Right/Letter, .../Right/Message ("X<n>" or "There is no <letter>"),
// .../Solved/Result ("Solving...", "Solved!", "Wrong!"), .../Solved/Stars.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "events/wheel/wheel_ai.h"
#include "events/wheel/wheel_records.h"

namespace qv {

class CanvasGroup;
class Image;
class LetterItem;
class Text;

class RobotPanel : public PlayPanel {
 public:
  Ref<SceneObject> operationRect;
  Ref<CanvasGroup> operationRectCanvas;
  Ref<SceneObject> leftRect;
  Ref<Text> nameTxt;
  Ref<SceneObject> middleRect;
  Ref<CanvasGroup> middleRectCanvas;
  Ref<SceneObject> starRect;
  Ref<Text> starCountTxt;
  Ref<SceneObject> vowelRect;
  Ref<Text> moneyCountTxt;
  Ref<SceneObject> hintRect;
  Ref<CanvasGroup> thinkingTxt;
  Ref<SceneObject> rightRect;
  Ref<SceneObject> letterBg;
  Ref<Text> letterTxt;
  Ref<Text> letterMsg;
  Ref<Image> letterCardBg;
  Ref<SceneObject> particle;
  Ref<SceneObject> solvedRect;
  Ref<SceneObject> solveRect;
  Ref<Text> solveImg;
  Ref<Image> starImg;
  Ref<Text> starTxt;
  Ref<SceneObject> passRect;
  Ref<SceneObject> bankruptRect;
  Sequence seq;

  // The hidden cells holding the letter, in grid order, and the stars they stake.
  static std::vector<LetterItem*> AnswerCells(const std::string& letter);
  static std::string MessageFor(const std::string& letter, int n);

  void Awake() override;
  void OnDestroy() override;
  using PlayPanel::Show;
  void Show() override;
  void Thinking();
  void ShowSpinResult(const std::optional<SpinItem>& outcome, const std::string& letter);
  void ShowVowelResult(const std::string& letter);
  void AIPassAction();
  void AISolveAction(const WheelAiConfig& config);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  AIController* CurrentAI() const;
  void CardLayout(bool letterCard, bool solveCard);
  void UpdateSpinBoard(const std::string& letter);
  void FinishSpin(const std::string& letter);
  void HideSpinResult(std::function<void()> then);
  void FinishSolve(const WheelAiConfig& config);
  uint64_t ids_[5] = {0, 0, 0, 0, 0};
};

}  // namespace qv
