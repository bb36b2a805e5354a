// The online whac-a-mole battle in its real scene: the robots' pace, one correct operation per
// round, the player's wrong hit locking only the player's board, the end checks and what leaving
// costs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battles/battle_performer.h"
#include "battles/battle_players.h"
#include "battles/online_batter_server.h"
#include "battles/online_whac_a_mole.h"
#include "core/player/user_items.h"
#include "core/scene_fixture.h"
#include "core/scenes/scene_navigator.h"
#include "core/storage/prefs_store.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"
#include "minigames/club_install.h"
#include "minigames/whac_a_mole.h"
#include "engine/ui/pointer_event_data.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_minigames.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {
namespace {

std::shared_ptr<BattlePlayerInfo> Player(int order, int matched, bool user = false) {
  auto match = std::make_shared<MatchPlayerInfo>();
  match->isUser = user;
  match->playerName = "p" + std::to_string(order);
  auto p = std::make_shared<BattlePlayerInfo>(order, 3, 10, match);
  p->MatchedCount = matched;
  return p;
}

std::string TextAt(const std::string& path) {
  SceneObject* o = SceneObject::Find(path);
  Text* t = o ? o->GetComponent<Text>() : nullptr;
  return t ? t->text() : "(none)";
}

TEST(OnlineBattleOrder, TheExchangeSortKeepsTiesWhereItsSwapsLeaveThem) {
  // Counts 5 (the player), 5, 7, 3 end as 7, 5 (the first robot), 5 (the player), 3.
  std::vector<std::shared_ptr<BattlePlayerInfo>> players = {Player(0, 5, true), Player(1, 5),
                                                            Player(2, 7), Player(3, 3)};
  OnlineBatterServer::ExchangeSortByMatched(players);
  std::vector<int> orders;
  for (const auto& p : players) orders.push_back(p->Order);
  EXPECT_EQ(orders, (std::vector<int>{2, 1, 0, 3}));
}

class OnlineMoleTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    MakeScenesController();
    ClubInstall::RegisterAll();
    OnlineWhacAMoleController::RegisterScene();
    PrefsStore::SetBool(Mole::kGuideKey, true);
  }

  // Enters the battle with the player and three opponents and runs past the first countdown.
  void Enter() {
    auto players = std::make_shared<MatchPlayerList>();
    for (int i = 0; i < 4; ++i) {
      auto p = std::make_shared<MatchPlayerInfo>();
      p->isUser = i == 0;
      p->playerName = i == 0 ? "You" : "Robot " + std::to_string(i);
      players->push_back(p);
    }
    SceneNavigator::GotoMoleGame(std::make_shared<MoleOnlineSceneContext>(players));
    ASSERT_TRUE(RunUntil([] { return Controller() != nullptr; }, 10));
    ASSERT_TRUE(RunUntil([] { return Server() && Server()->serverState == BattleServerState::Open; },
                         10));
  }
  static OnlineWhacAMoleController* Controller() {
    SceneObject* o = SceneObject::Find("OnlineWhacAMoleController");
    return o ? o->GetComponent<OnlineWhacAMoleController>() : nullptr;
  }
  static OnlineBatterServer* Server() {
    SceneObject* o = SceneObject::Find("OnlineWhacAMoleController");
    return o ? o->GetComponent<OnlineBatterServer>() : nullptr;
  }
  static MoleOperatingZone* Zone() {
    SceneObject* o = SceneObject::Find("Canvas/WhacAMoleOnline/Board");
    return o ? o->GetComponent<MoleOperatingZone>() : nullptr;
  }
  // The mole holding the odd word (right) or a word that belongs (wrong), once hittable.
  static Mole* MoleFor(bool right) {
    MoleOperatingZone* zone = Zone();
    if (!zone) return nullptr;
    for (const Ref<Mole>& m : zone->allMoles) {
      if (m && m->IsInteractable && m->AnswerInfo.IsAnswer != right) return m.get();
    }
    return nullptr;
  }
  bool Hit(bool right) {
    if (!RunUntil([right] { return MoleFor(right) != nullptr; }, 10)) return false;
    PointerEventData data;
    MoleFor(right)->OnPointerClick(data);
    Frames(1);
    return true;
  }
  // Keeps the robots from acting for a while.
  static void HoldRobots() {
    for (const auto& r : Server()->robots) r->pendingThinkTime = 1e6f;
  }
};

TEST_F(OnlineMoleTest, ACorrectHitLocksTheRoundAndTheNextOneComesAfterItsCountdown) {
  Enter();
  HoldRobots();
  ASSERT_TRUE(Hit(true));
  EXPECT_EQ(Server()->serverState, BattleServerState::Lock);
  EXPECT_EQ(Server()->userBattleInfo->MatchedCount, 1);
  // 0.2 s of progress, 0.75 s, then the 3 s countdown before the server opens again.
  Seconds(3.5);
  EXPECT_EQ(Server()->serverState, BattleServerState::Lock);
  ASSERT_TRUE(RunUntil([] { return Server()->serverState == BattleServerState::Open; }, 2));
  EXPECT_EQ(Controller()->roundLevel, 2);
  EXPECT_EQ(TextAt("Canvas/WhacAMoleOnline/Battle/Player0/Progress"), "1");
}

TEST_F(OnlineMoleTest, ARobotsWrongHitLeavesThePlayerPlayingButThePlayersOwnLocksTheBoard) {
  Enter();
  HoldRobots();
  ASSERT_TRUE(RunUntil([] { return MoleFor(true) != nullptr; }, 5));
  Controller()->RobotOperation(false);
  Frames(2);
  EXPECT_NE(MoleFor(true), nullptr) << "a robot's miss does not block the player";
  ASSERT_TRUE(Hit(false));
  EXPECT_EQ(MoleFor(true), nullptr) << "the player's own miss locks the round";
  EXPECT_EQ(Server()->userBattleInfo->chance, 2);
  EXPECT_EQ(Server()->serverState, BattleServerState::Open) << "the robots play on";
}

TEST_F(OnlineMoleTest, OnlyTheFirstCorrectOperationOfARoundCounts) {
  Enter();
  // Two robots due in the same frame, both right: only the first acts.
  for (const auto& r : Server()->robots) {
    r->pendingThinkTime = 0;
    r->operationResult = true;
  }
  Frames(1);
  int matched = 0;
  for (const auto& r : Server()->robots) matched += r->MatchedCount;
  EXPECT_EQ(matched, 1);
  EXPECT_EQ(Server()->serverState, BattleServerState::Lock);
  EXPECT_EQ(MoleFor(true), nullptr) << "the robot's hit ended the round on the player's board";
}

TEST_F(OnlineMoleTest, LeavingCostsFiveCoinsAMissingHitPlusTwenty) {
  Enter();
  HoldRobots();
  const std::pair<int, int> cases[] = {{0, 70}, {9, 25}};
  for (const auto& [matched, cost] : cases) {
    Server()->userBattleInfo->MatchedCount = matched;
    EXPECT_EQ(Controller()->LeaveCost(), cost) << matched;
  }
  Server()->userBattleInfo->MatchedCount = 0;
  Controller()->OnPauseClicked();
  Frames(2);
  auto* pause = DialogManager::GetTopDialog();
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->DialogName(), DialogNames::ModePause);
  EXPECT_EQ(Server()->serverState, BattleServerState::Open) << "the battle goes on behind it";
  // A second press while it is open opens nothing more.
  Controller()->OnPauseClicked();
  Frames(2);
  EXPECT_EQ(DialogManager::GetTopDialog(), pause);
}

TEST_F(OnlineMoleTest, TheBattleEndsOnceWhenThePlayerReachesTheTarget) {
  Enter();
  HoldRobots();
  const int before = MoleOnlineOdds::Instance().TotalLevelCount;
  Server()->userBattleInfo->MatchedCount = 9;
  ASSERT_TRUE(Hit(true));
  Seconds(1);
  EXPECT_EQ(Server()->serverState, BattleServerState::Close);
  EXPECT_EQ(MoleOnlineOdds::Instance().TotalLevelCount, before + 1);
  Seconds(4);
  EXPECT_EQ(MoleOnlineOdds::Instance().TotalLevelCount, before + 1) << "recorded once";
  EXPECT_EQ((*Server()->playerInfos)[0], Server()->userBattleInfo) << "the winner first";
}

TEST_F(OnlineMoleTest, ThePlayerOutAndARobotFinishingInOnePassCountOneBattle) {
  Enter();
  HoldRobots();
  const int before = MoleOnlineOdds::Instance().TotalLevelCount;
  Server()->userBattleInfo->chance = 1;
  Server()->robots[0]->MatchedCount = 10;
  ASSERT_TRUE(Hit(false));
  Seconds(1);
  EXPECT_EQ(MoleOnlineOdds::Instance().TotalLevelCount, before + 1);
  EXPECT_TRUE(Server()->isGameOver);
}

}  // namespace
}  // namespace qv
