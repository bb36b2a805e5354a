#pragma once
// The online whac-a-mole battle's "server": it lives on the device and plays the robots. It keeps
// the participants, lets the robots act on real time while a round is open, takes the player's
// hits from the controller, hands every operation to the performer for display, and ends the
// battle when the player is out or anyone reaches the target.
#include <memory>
#include <vector>

#include "core/scenes/scene_context.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class BattlePerformer;
class BattlePlayerInfo;
class RobotBattleInfo;
struct RobotCapacity;

enum class BattleServerState { Close = 0, Open = 1, Lock = 2 };

class OnlineBatterServer : public Component {
 public:
  Ref<BattlePerformer> battlePerformer;
  std::shared_ptr<BattlePlayerInfo> userBattleInfo;
  // Shared with the performer and, once ordered, with the result dialog.
  std::shared_ptr<std::vector<std::shared_ptr<BattlePlayerInfo>>> playerInfos;
  std::vector<std::shared_ptr<RobotBattleInfo>> robots;
  BattleServerState serverState = BattleServerState::Close;
  bool isGameOver = false;

  void Initiate(const MatchPlayerList& players, int chances, int targetCount);
  void OpenServer();
  void CloseServer() { serverState = BattleServerState::Close; }
  void LockServer() { serverState = BattleServerState::Lock; }
  void UnlockServer();
  void RefreshRobot();
  void UserOperation(bool correct);
  void Update() override;

  // One capacity per robot, from the win record (random classes 1-2 until it is long enough).
  static std::vector<RobotCapacity> PlanRobotCapacities();
  // The participants by matched count, largest first; equal counts keep the order the
  // exchange sort leaves them in.
  static void ExchangeSortByMatched(std::vector<std::shared_ptr<BattlePlayerInfo>>& players);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void ReceiveRobotMessage();
  void OnOperationShown(bool correct, bool byRobot);
  void CheckGameEnd();
  void GameFinal(bool withAnimation);
  void EndBattle();
};

}  // namespace qv
