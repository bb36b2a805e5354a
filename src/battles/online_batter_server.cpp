/*
 * Runs the rounds of a battle against robots on the device. Initiate builds the participants, and
 * from then on the state decides who may act: robots are polled only while it is Open, a correct
 * hit from either side sets Lock, and UnlockServer opens the next round. An operation changes the
 * participant's data at once, but the end of the battle is checked in OnOperationShown, after the
 * performer reports back. Ending sets Close, which also makes later reports do nothing.
 */
#include "battles/online_batter_server.h"

#include <cmath>
#include <string>
#include <utility>

#include "battles/battle_performer.h"
#include "battles/battle_player_info.h"
#include "battles/mole_online_odds.h"
#include "engine/scene/time.h"
#include "engine/util/random.h"
#include "services/analytics/behavior_log.h"

namespace qv {

namespace {

// Real time runs on when the time scale is zero, so only the server state can hold the robots
// back.
float Now() { return static_cast<float>(Time::realtimeSinceStartup()); }

}  // namespace

void OnlineBatterServer::Initiate(const MatchPlayerList& players, int chances, int targetCount) {
  robots.clear();
  isGameOver = false;
  serverState = BattleServerState::Close;
  playerInfos = std::make_shared<std::vector<std::shared_ptr<BattlePlayerInfo>>>();
  if (players.empty()) return;
  // Also kept outside the list, because GameFinal reorders the list and index 0 may then be
  // someone else.
  userBattleInfo = std::make_shared<BattlePlayerInfo>(0, chances, targetCount, players[0]);
  playerInfos->push_back(userBattleInfo);
  const float now = Now();
  const std::vector<RobotCapacity> capacities = PlanRobotCapacities();
  for (size_t i = 1; i < players.size(); ++i) {
    auto robot =
        std::make_shared<RobotBattleInfo>(static_cast<int>(i), chances, targetCount, players[i]);
    // The plan has three options; a fourth opponent borrows the last.
    if (!capacities.empty()) robot->Setup(capacities[std::min(i - 1, capacities.size() - 1)], now);
    robots.push_back(robot);
  }
  for (const auto& r : robots) playerInfos->push_back(r);
  if (BattlePerformer* p = battlePerformer.get()) p->Setup(playerInfos);
}

std::vector<RobotCapacity> OnlineBatterServer::PlanRobotCapacities() {
  MoleOnlineOdds& odds = MoleOnlineOdds::Instance();
  Random& rng = Random::Global();
  std::vector<RobotCapacity> out;
  if (odds.IsOpenDynamicCal()) {
    // Single precision, as the record keeps it: 0.7 gives level 5, 0.9 level 7.
    const float ratio = odds.Odds();
    // A ratio of 0.75 gives level 6, and the other two robots then ask for 6 or 5. A ratio of 0
    // gives -1, which GetRandomCapacity raises to class 1.
    const int level = static_cast<int>(std::floor((ratio - 0.1f) / 0.1f));
    out.push_back(odds.GetRandomCapacity(level));
    for (int i = 0; i < 2; ++i) out.push_back(odds.GetRandomCapacity(level - rng.Range(0, 2)));
  } else {
    for (int i = 0; i < 3; ++i) out.push_back(odds.GetRandomCapacity(rng.Range(1, 3)));
  }
  return out;
}

void OnlineBatterServer::OpenServer() {
  serverState = BattleServerState::Open;
  RefreshRobot();
}

void OnlineBatterServer::UnlockServer() {
  RefreshRobot();
  // Only a locked round reopens; a battle that was closed while the next round was being prepared
  // stays closed.
  if (serverState == BattleServerState::Lock) serverState = BattleServerState::Open;
}

void OnlineBatterServer::RefreshRobot() {
  const float now = Now();
  bool anyCorrect = false;
  for (const auto& r : robots) {
    r->RefreshOperation(now);
    anyCorrect = anyCorrect || r->operationResult;
  }
  // Some robot ends every round, so a player who hit wrong is never left waiting for nobody.
  if (!anyCorrect && !robots.empty()) {
    // Done after the loop, because RefreshOperation writes operationResult from the robot's own
    // list. It changes only the operation just scheduled, not the ones after it.
    robots[static_cast<size_t>(Random::Global().Range(0, static_cast<int>(robots.size())))]
        ->operationResult = true;
  }
}

void OnlineBatterServer::Update() {
  if (serverState == BattleServerState::Open) ReceiveRobotMessage();
}

void OnlineBatterServer::ReceiveRobotMessage() {
  const float now = Now();
  for (const auto& r : robots) {
    bool correct = false;
    // Seek applies the operation and schedules the robot's next one, so a true result must be
    // shown here or it is lost to the display.
    if (!r->Seek(now, correct)) continue;
    if (BattlePerformer* p = battlePerformer.get()) {
      // The callback holds a Ref and tests it, since the server may be gone by the time the
      // operation has been shown.
      p->RobotAction(r, correct, [self = Ref<OnlineBatterServer>(this), correct] {
        if (self) self->OnOperationShown(correct, true);
      });
    }
    if (correct) {
      // One correct hit ends the round, so robots later in the list don't act even if their time
      // has come. After a wrong hit the loop goes on to the next robot.
      serverState = BattleServerState::Lock;
      break;
    }
  }
}

void OnlineBatterServer::UserOperation(bool correct) {
  if (!userBattleInfo) return;
  // Locked before the hit is shown, so no robot can score in the same round meanwhile. A wrong hit
  // leaves the state alone and the robots play on.
  if (correct) serverState = BattleServerState::Lock;
  userBattleInfo->PreformOperation(correct);
  if (BattlePerformer* p = battlePerformer.get()) {
    p->RobotAction(userBattleInfo, correct, [self = Ref<OnlineBatterServer>(this), correct] {
      if (self) self->OnOperationShown(correct, false);
    });
  }
}

void OnlineBatterServer::OnOperationShown(bool correct, bool byRobot) {
  if (serverState != BattleServerState::Open && serverState != BattleServerState::Lock) return;
  if (correct) {
    if (BattlePerformer* p = battlePerformer.get()) {
      p->RefreshGame(
          [self = Ref<OnlineBatterServer>(this)] {
            if (self) self->UnlockServer();
          },
          byRobot);
    }
  }
  CheckGameEnd();
}

void OnlineBatterServer::CheckGameEnd() {
  if (!playerInfos || !userBattleInfo) return;
  if (!isGameOver && userBattleInfo->IsFail()) {
    GameFinal(false);
    isGameOver = true;
    EndBattle();
    BehaviorLog::recordUserBehavior("molol_out", std::string_view{});
  }
  // If the player went out just above, the state is Close and isGameOver is set. A participant at
  // the target then still brings the final order, but EndBattle doesn't count the battle a second
  // time.
  bool anyComplete = false;
  for (const auto& p : *playerInfos) anyComplete = anyComplete || p->IsComplete();
  if (anyComplete) {
    // The user-out form may already be up; it then takes the final order by event.
    if (serverState != BattleServerState::Close || !isGameOver) EndBattle();
    GameFinal(true);
  }
}

void OnlineBatterServer::ExchangeSortByMatched(
    std::vector<std::shared_ptr<BattlePlayerInfo>>& players) {
  for (size_t i = 0; i < players.size(); ++i) {
    for (size_t j = i + 1; j < players.size(); ++j) {
      // Equal counts can change places: A 3, B 3, C 5 swaps A with C and ends as C, B, A.
      if (players[j]->MatchedCount > players[i]->MatchedCount) std::swap(players[i], players[j]);
    }
  }
}

void OnlineBatterServer::GameFinal(bool withAnimation) {
  ExchangeSortByMatched(*playerInfos);
  if (BattlePerformer* p = battlePerformer.get()) p->GameFinish(playerInfos, withAnimation);
}

void OnlineBatterServer::EndBattle() {
  const bool won = userBattleInfo && userBattleInfo->IsComplete();
  MoleOnlineOdds& odds = MoleOnlineOdds::Instance();
  // Counted first, so the logged ratio includes this battle and never divides by zero. Only the
  // player's own count decides won, so a robot reaching the target before the player is a loss.
  odds.LevelFinish(won);
  BehaviorLog::recordUserBehavior(won ? "molol_finish_True" : "molol_finish_False",
                                  std::to_string(odds.Odds()));
  serverState = BattleServerState::Close;
  if (BattlePerformer* p = battlePerformer.get()) p->GameEnd();
}

}  // namespace qv
