// The hand-over between the player's turn and the robot seats' turns.
#include "events/wheel/robot_panel.h"
#include "events/wheel/wheel_ai.h"
#include "events/wheel/wheel_game.h"

namespace qv {

// Pass true to open the robots' round at seat 0 with each seat reset, and false to move on to the
// next seat. After the game is over neither has an effect.
void WheelGameController::AIStartWork(bool first) {
  if (isGameOver) return;
  if (first) {
    IsAiWork = true;
    ai_index = 0;
    for (const Ref<AIController>& a : AIList) {
      if (AIController* ai = a.get()) ai->ResetWork();
    }
    if (RobotPanel* r = robotPanel.get()) r->Show();
  } else {
    ++ai_index;
  }
  AICheckWork();
}

// An index past the last seat ends the round: with two seats, index 2 leads to NextRoundInit.
// Otherwise the seat lights go out before the current robot starts Thinking.
void WheelGameController::AICheckWork() {
  if (ai_index >= static_cast<int>(AIList.size())) {
    NextRoundInit();
    return;
  }
  if (PlayerController* p = Player.get()) {
    if (SceneObject* l = p->frameLight.get()) l->SetActive(false);
  }
  for (const Ref<AIController>& a : AIList) {
    if (AIController* ai = a.get()) {
      if (SceneObject* l = ai->frameLight.get()) l->SetActive(false);
    }
  }
  if (AIController* ai = GetCurrentAI()) ai->Thinking();
}

AIController* WheelGameController::GetCurrentAI() const {
  if (ai_index < 0 || ai_index >= static_cast<int>(AIList.size())) return nullptr;
  return AIList[static_cast<size_t>(ai_index)].get();
}

}  // namespace qv
