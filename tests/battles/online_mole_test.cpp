// The online whac-a-mole battle in its real scene: the robots' pace, one correct operation per
// round, the player's wrong hit locking only the player's board, the end checks and what leaving
// costs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battles/battle_performer.h"
#include "battles/battle_player_info.h"
#include "battles/battle_result_dialog.h"
#include "battles/boggle_dialogs.h"
#include "battles/mole_online_odds.h"
#include "battles/online_batter_server.h"
#include "battles/online_whac_a_mole.h"
#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/scene_fixture.h"
#include "core/scenes/scene_navigator.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/text.h"
#include "minigames/club_install.h"
#include "minigames/whac_a_mole.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_minigames.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {
namespace {

// Tests the mole battle at three depths: single robots and the ranking sort as plain objects, the
// odds that choose robot classes from the win record, and whole battles in the loaded scene. In
// the scene tests Enter leads through the countdown to an open server, HoldRobots keeps the robots
// still, and Hit clicks a right or a wrong mole. A correct hit by the player or a robot locks the
// server until the next round, so the tests follow its state. The odds live in a process-wide
// instance backed by the preferences, which the fixtures for odds and battles drop before and
// after each test. Players made by hand here have 3 chances and a target of 10.
std::shared_ptr<BattlePlayerInfo> Player(int order, int matched, bool user = false) {
  auto match = std::make_shared<MatchPlayerInfo>();
  match->isUser = user;
  match->playerName = "p" + std::to_string(order);
  auto p = std::make_shared<BattlePlayerInfo>(order, 3, 10, match);
  p->MatchedCount = matched;
  return p;
}

// Gives a fixed text when the object or its Text is not there, so a wrong path shows up as a
// failed comparison and not as a crash.
std::string TextAt(const std::string& path) {
  SceneObject* o = SceneObject::Find(path);
  Text* t = o ? o->GetComponent<Text>() : nullptr;
  return t ? t->text() : "(none)";
}

TEST(OnlineBattleOrder, TheExchangeSortKeepsTiesWhereItsSwapsLeaveThem) {
  // Counts 5 (the player), 5, 7, 3 end as 7, 5 (the first robot), 5 (the player), 3.
  std::vector<std::shared_ptr<BattlePlayerInfo>> players = {Player(0, 5, true), Player(1, 5),
                                                            Player(2, 7), Player(3, 3)};
  // Swapping the 7 with the first entry sends the player to third place, behind the robot with the
  // same count. A stable sort would give 2, 0, 1, 3 instead.
  OnlineBatterServer::ExchangeSortByMatched(players);
  std::vector<int> orders;
  for (const auto& p : players) orders.push_back(p->Order);
  EXPECT_EQ(orders, (std::vector<int>{2, 1, 0, 3}));
}

TEST(MoleRobots, ARobotFollowsItsListFromTheSecondEntryAndIsRightOnceItIsUsedUp) {
  RobotCapacity c;
  c.thinkTime_beta = {1.0f, 2.0f, 3.0f};
  c.operationResult_beta = {0, 0, 1};
  RobotBattleInfo robot(1, 3, 10, std::make_shared<MatchPlayerInfo>());
  // Setup begins with entry 1 of both lists, so the robot first thinks for 2 s and is then wrong;
  // entry 0 is passed over.
  robot.Setup(c, 0);
  EXPECT_EQ(robot.operationCount, 1);
  EXPECT_FLOAT_EQ(robot.pendingThinkTime, 2.0f);
  EXPECT_FALSE(robot.operationResult);
  // A new round at 3 s drops the pending operation for the next one.
  robot.RefreshOperation(3.0f);
  // The wait counts from the refresh, so the 3 s of entry 2 fall due at 3 + 3 = 6 s: 5.9 is too
  // early and 6.0 acts.
  EXPECT_FLOAT_EQ(robot.pendingThinkTime, 3.0f);
  EXPECT_TRUE(robot.operationResult);
  bool correct = false;
  EXPECT_FALSE(robot.Seek(5.9f, correct));
  // Seek returns whether the robot acted and puts the outcome in correct. Acting also sets up the
  // next operation, which the checks below read.
  EXPECT_TRUE(robot.Seek(6.0f, correct));
  EXPECT_TRUE(correct);
  EXPECT_EQ(robot.MatchedCount, 1);
  // Operation 3: the first think time again, and right, as the results are used up.
  EXPECT_FLOAT_EQ(robot.pendingThinkTime, 1.0f);
  EXPECT_TRUE(robot.operationResult);
  // Out of chances or at the target it never acts again.
  robot.chance = 0;
  EXPECT_FALSE(robot.Seek(100.0f, correct));
  robot.chance = 3;
  robot.MatchedCount = 10;
  EXPECT_FALSE(robot.Seek(100.0f, correct));
  robot.PreformOperation(true);
  EXPECT_EQ(robot.MatchedCount, 10) << "never past the target";
}

// Drops the odds instance around each test, so no test sees the counts or the table another one
// left in it.
class MoleOddsTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    MoleOnlineOdds::ResetInstance();
  }
  void TearDown() override {
    MoleOnlineOdds::ResetInstance();
    SceneFixture::TearDown();
  }
};

TEST_F(MoleOddsTest, TheRecordPicksTheRobotsOnceThereAreEnoughBattles) {
  MoleOnlineOdds& odds = MoleOnlineOdds::Instance();
  const int classes = static_cast<int>(odds.capacityOptions.size());
  ASSERT_GE(classes, 5) << "the packaged table";
  EXPECT_FALSE(odds.IsOpenDynamicCal()) << "no battle yet: 0/0 is never used";
  // The plan is random, so it is drawn 20 times; without a record each robot must be of class 1 or
  // 2.
  for (int i = 0; i < 20; ++i) {
    for (const RobotCapacity& c : OnlineBatterServer::PlanRobotCapacities()) {
      EXPECT_TRUE(c.robotClass == 1 || c.robotClass == 2) << c.robotClass;
    }
  }
  struct Case {
    int wins, total;
    int level;  // the first robot's class before the table's clamp; the others one below at most
  };
  // Single precision: 7 of 10 is level 5 and 9 of 10 level 7.
  const Case cases[] = {{5, 10, 4}, {7, 10, 5}, {9, 10, 7}, {0, 10, 1}, {10, 10, 9}};
  // For 5 of 10 the first robot is of class 4 and the other two of class 3 or 4. The clamp keeps
  // these bounds inside the table: level 9 in a table of five classes would make all three robots
  // class 5, and at level 1 the lower bound of 0 becomes 1.
  for (const Case& k : cases) {
    odds.winLevelCount = k.wins;
    odds.TotalLevelCount = k.total;
    ASSERT_TRUE(odds.IsOpenDynamicCal());
    for (int i = 0; i < 20; ++i) {
      const std::vector<RobotCapacity> plan = OnlineBatterServer::PlanRobotCapacities();
      ASSERT_EQ(plan.size(), 3u);
      const int first = std::clamp(k.level, 1, classes);
      EXPECT_EQ(plan[0].robotClass, first) << k.wins;
      for (size_t r = 1; r < 3; ++r) {
        EXPECT_GE(plan[r].robotClass, std::clamp(k.level - 1, 1, classes)) << k.wins;
        EXPECT_LE(plan[r].robotClass, first) << k.wins;
      }
    }
  }
}

TEST_F(MoleOddsTest, AFinishedBattleIsStoredAndALossOnlyCountsTheBattle) {
  MoleOnlineOdds::Instance().LevelFinish(true);
  MoleOnlineOdds::Instance().LevelFinish(false);
  EXPECT_EQ(PrefsStore::GetInt(MoleOnlineOdds::kWinKey, -1), 1);
  EXPECT_EQ(PrefsStore::GetInt(MoleOnlineOdds::kTotalKey, -1), 2);
  MoleOnlineOdds::ResetInstance();
  EXPECT_FLOAT_EQ(MoleOnlineOdds::Instance().Odds(), 0.5f) << "read back from the preferences";
}

TEST_F(MoleOddsTest, ADamagedTableStillGivesRobotsThatPlay) {
  MoleOnlineOdds& odds = MoleOnlineOdds::Instance();
  // The rows are an empty text, robots as an object, a list at the top level, and a class without
  // options. ParseTable refuses each of them, and a robot must still be given think times to play
  // with.
  for (const char* text : {"", "{\"robots\":{}}", "[1,2]", "{\"robots\":[{\"class\":1}]}"}) {
    EXPECT_FALSE(odds.ParseTable(text)) << text;
    const RobotCapacity c = odds.GetRandomCapacity(3);
    EXPECT_FALSE(c.thinkTime_beta.empty()) << text;
  }
  // Classes are appended in file order, two entries of one class into one list.
  ASSERT_TRUE(
      odds.ParseTable(R"({"robots":[{"class":1,"options":[{"class":1,"thinkTime_beta":[2]}]},)"
                      R"({"class":1,"options":[{"class":1,"thinkTime_beta":[3]}]}]})"));
  // Both entries name class 1, so the second must add to the options of the first and not replace
  // them.
  EXPECT_EQ(odds.capacityOptions.at(1).size(), 2u);
}

// The static helpers look the objects up by path at each call and keep no pointers. They give null
// while the scene is still loading, so Enter can poll them.
class OnlineMoleTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    MoleOnlineOdds::ResetInstance();
    MakeScenesController();
    ClubInstall::RegisterAll();
    OnlineWhacAMoleController::RegisterScene();
    PrefsStore::SetBool(Mole::kGuideKey, true);
  }

  void TearDown() override {
    MoleOnlineOdds::ResetInstance();
    SceneFixture::TearDown();
  }

  // Enters the battle with the player and three opponents and runs past the first countdown.
  void Enter() {
    // Enter returns void because gtest's ASSERT macros need that; Hit returns bool and leaves the
    // assertion to its caller. Only entry 0 is the user, and the other three become the robots.
    auto players = std::make_shared<MatchPlayerList>();
    for (int i = 0; i < 4; ++i) {
      auto p = std::make_shared<MatchPlayerInfo>();
      p->isUser = i == 0;
      p->playerName = i == 0 ? "You" : "Robot " + std::to_string(i);
      players->push_back(p);
    }
    SceneNavigator::GotoMoleGame(std::make_shared<MoleOnlineSceneContext>(players));
    ASSERT_TRUE(RunUntil([] { return Controller() != nullptr; }, 10));
    ASSERT_TRUE(
        RunUntil([] { return Server() && Server()->serverState == BattleServerState::Open; }, 10));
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
      // The odd word is the one whose IsAnswer is false, so right = true picks it by false !=
      // true. Moles that cannot be hit are passed over, so a null result also tells a test that
      // the board is locked.
      if (m && m->IsInteractable && m->AnswerInfo.IsAnswer != right) return m.get();
    }
    return nullptr;
  }
  bool Hit(bool right) {
    // Waits up to 10 s for a mole of the wanted kind. The frame after the click lets the battle
    // take it in before the caller checks anything.
    if (!RunUntil([right] { return MoleFor(right) != nullptr; }, 10)) return false;
    PointerEventData data;
    MoleFor(right)->OnPointerClick(data);
    Frames(1);
    return true;
  }
  // Keeps the robots from acting for a while.
  static void HoldRobots() {
    // The wait outlasts any test here, but a new round sets a new think time, so the hold covers
    // the current round only.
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
  // Passes a robot's miss to the controller directly, as the held robots will not act by
  // themselves.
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
    // A think time of 0 makes each robot due at once. The first correct one locks the server, and
    // the others must find it locked in the same frame, so the counts add up to 1.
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
  // The cost is 5 x (10 - matched) + 20: 50 + 20 = 70 without a hit, and 5 + 20 = 25 with nine.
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
  // One below the target of 10, so the next correct hit ends the battle.
  Server()->userBattleInfo->MatchedCount = 9;
  ASSERT_TRUE(Hit(true));
  Seconds(1);
  EXPECT_EQ(Server()->serverState, BattleServerState::Close);
  EXPECT_EQ(MoleOnlineOdds::Instance().TotalLevelCount, before + 1);
  // Four seconds are longer than the 3.95 s from a hit to the next round, so a battle that went on
  // would have had time to show it.
  Seconds(4);
  EXPECT_EQ(MoleOnlineOdds::Instance().TotalLevelCount, before + 1) << "recorded once";
  EXPECT_EQ((*Server()->playerInfos)[0], Server()->userBattleInfo) << "the winner first";
}

TEST_F(OnlineMoleTest, ThePlayerOutAndARobotFinishingInOnePassCountOneBattle) {
  Enter();
  HoldRobots();
  const int before = MoleOnlineOdds::Instance().TotalLevelCount;
  // Both endings meet in one pass: the wrong hit takes the player's last chance while a robot
  // already stands at the target of 10. The record must still go up by one, not two.
  Server()->userBattleInfo->chance = 1;
  Server()->robots[0]->MatchedCount = 10;
  ASSERT_TRUE(Hit(false));
  Seconds(1);
  EXPECT_EQ(MoleOnlineOdds::Instance().TotalLevelCount, before + 1);
  EXPECT_TRUE(Server()->isGameOver);
}

// The result dialog of the mole battle: coins settled between the rows, and the shorter form for a
// player who was put out while the others played on.
class MoleResultTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    MakeScenesController();
    BoggleInstall::RegisterAll();
  }
  static std::vector<std::shared_ptr<BattlePlayerInfo>> Ranked(int userAt) {
    std::vector<std::shared_ptr<BattlePlayerInfo>> rows;
    // The counts fall by two per place, 10, 8, 6 and 4, so the rows are already ranked and userAt
    // is the player's place, counted from 0.
    for (int i = 0; i < 4; ++i) rows.push_back(Player(i, 10 - 2 * i, i == userAt));
    return rows;
  }
  // With gameOver false the dialog opens in its short form, for a player who is out while the
  // robots play on; true gives the full ranking.
  void Open(int userAt, bool gameOver) {
    MoleOnlineResultDialog::ShowDialog(
        std::make_shared<MoleOnlineResultDialogContext>(Ranked(userAt), gameOver, PlayMode::Mole));
    Frames(2);
  }
};

TEST_F(MoleResultTest, LosersPayTheWinnerFiftyEachAndThePlayerNoMoreThanThePlayerHas) {
  struct Case {
    const char* name;
    int userAt, credits, after;
  };
  const Case cases[] = {
      {"a winning player gets 50 from each of three", 0, 100, 250},
      {"a losing player pays 50", 2, 100, 50},
      {"a player with 30 pays 30", 3, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Adds the difference, which may be negative, so each row starts from its own balance: the
    // first row leaves 250, and the second adds -150 to reach 100.
    UserItems::AddCredits(c.credits - UserItems::GetCredits(), false, false);
    Open(c.userAt, true);
    // The coins are settled while the rows are shown, so the balance is read only after that has
    // had time to end.
    Seconds(12);
    EXPECT_EQ(UserItems::GetCredits(), c.after);
    DialogManager::Clear();
    Frames(2);
  }
}

TEST_F(MoleResultTest, APlayerPutOutPaysAtOnceAndLaterSeesTheWinner) {
  const std::pair<int, int> cases[] = {{100, 50}, {30, 0}};
  for (const auto& [credits, after] : cases) {
    UserItems::AddCredits(credits - UserItems::GetCredits(), false, false);
    // The player pays within the two frames that Open runs: 50 out of 100, or all 30 when there
    // are only 30.
    Open(1, false);
    EXPECT_EQ(UserItems::GetCredits(), after) << "before any animation";
    Seconds(3);
    EXPECT_EQ(TextAt("MoleOnlineResultDialog/View/Title"), "YOU LOSE");
    // The player is second in the ranking but stands in the first row of the short form, and Find
    // gives null for the row that is hidden.
    EXPECT_EQ(TextAt("MoleOnlineResultDialog/View/Rows/Row0/Name"), "p1");
    EXPECT_EQ(SceneObject::Find("MoleOnlineResultDialog/View/Rows/Row1"), nullptr) << "hidden";
    auto ordered = std::make_shared<std::vector<std::shared_ptr<BattlePlayerInfo>>>(Ranked(1));
    // The event brings the final order. The row changes from the player to the winner p0, whose
    // reward is 3 x 50 = 150. The player's share was paid on opening, so the balance must stay as
    // it is.
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::MOLE_ONLINE_ROBOT_FINISH, ordered);
    Seconds(1);
    EXPECT_EQ(TextAt("MoleOnlineResultDialog/View/Rows/Row0/Name"), "p0") << "the winner now";
    EXPECT_EQ(TextAt("MoleOnlineResultDialog/View/Rows/Row0/Reward/Text"), "+150");
    EXPECT_EQ(UserItems::GetCredits(), after) << "no coins move then";
    DialogManager::Clear();
    Frames(2);
  }
}

}  // namespace
}  // namespace qv
