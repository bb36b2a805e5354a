// The wheel game's data: the phrase layout on the puzzle's four rows, the level choice (first
// levels, then the topic's shuffled list, then random levels), the server's newer lists and the
// level file, the AI level that follows the last ten results, the robot's decisions, the mission
// and its stages over a restart, the small account, and the committed phrase tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/player/user_items.h"
#include "core/storage/file_store.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/engine.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "events/wheel/wheel_ai.h"
#include "events/wheel/wheel_data_manager.h"
#include "events/wheel/wheel_missions.h"
#include "events/wheel/wheel_records.h"
#include "platform/platform_bridge.h"
#include "services/server/activity_detail.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

// The platform side: identity payload codec, real-time events recorded.
class WheelBridge : public PlatformBridge {
 public:
  // Each report becomes one string of its three parts joined by slashes. An empty last part leaves
  // a trailing slash, which is why the tests expect entries such as "wheel_level/parse_error/".
  std::vector<std::string> events;
  std::optional<std::string> eud(std::string_view payload) override { return std::string(payload); }
  void ReportRealTimeEvent(std::string_view c, std::string_view a, std::string_view e) override {
    events.push_back(std::string(c) + "/" + std::string(a) + "/" + std::string(e));
  }
};

// At namespace scope so that the lambda handed to Log::SetSink can append here without capturing
// anything. It outlives a single test, so a test that reads it clears it first.
std::vector<std::string> gLines;

// Builds the node WheelLevelInfo::Parse reads. The default guide is for cases where only the
// phrase matters.
JsonNode Level(int id, const std::string& text, const std::string& guide = "Guide") {
  JsonNode n = JsonNode::Object();
  n.Set("id", id);
  n.Set("text", text);
  n.Set("guide", guide);
  return n;
}

// Turns a row without text into "-", so a whole layout compares as plain strings. The lookup uses
// at(), which throws on a missing key, so a parsed level must hold an entry for each row asked
// for, even when that row has no line.
std::string Row(const WheelLevelInfo& level, int row) {
  const auto& line = level.LineTextDic.at(row);
  return line ? *line : "-";
}

// Gives each test an empty data folder, cleared prefs and new singletons. State lives in two
// places: the managers in memory, which Restart drops, and the prefs and files, which it keeps. A
// test proves that something was stored by calling Restart and reading it back through Instance().
class WheelDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    DataFolder::Set(data_.path());
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    PlayerPrefs::DeleteAll();
    // A fixed seed makes draws from the global generator repeat from run to run, so a failure in a
    // shuffled or random choice can be reproduced.
    Random::SetGlobalSeed(7);
    bridge_ = std::make_shared<WheelBridge>();
    AppGlobals::PlatformAPI = bridge_;
    Restart();
  }
  // The bridge and the singletons are global, so they are released here; otherwise the next test
  // would start with this one's state.
  void TearDown() override {
    AppGlobals::PlatformAPI.reset();
    WheelManager::ResetInstance();
    WheelMissionManager::ResetInstance();
    AccountRecord::ResetInstance();
  }
  // A new run on the same data folder.
  void Restart() {
    // The three singletons go together, so none keeps values in memory that the others have to
    // reload. Take references from Instance() anew after this call, as the tests do. Table
    // overrides belong to the old manager and must be set again.
    WheelManager::ResetInstance();
    WheelMissionManager::ResetInstance();
    AccountRecord::ResetInstance();
  }
  // Small tables: three first levels, two topics.
  void UseSmallTables() {
    // Level 13 is there to be rejected: its first word has 15 letters and a row holds 13. Fruit
    // therefore offers only 11, 12 and 14.
    WheelManager::Instance().OverrideAssets(
        R"({"levels":[{"id":1,"text":"ice cream","guide":"Food"},{"id":2,"text":"sea bird","guide":"Animals"},{"id":3,"text":"tree trunk","guide":"Plants"}]})",
        R"({"lists":[{"topic":"Fruit","levels":[{"id":11,"text":"green apple"},{"id":12,"text":"ripe pear"},{"id":13,"text":"extraordinarily sweet"},{"id":14,"text":"sweet plum"}]},{"topic":"Birds","levels":[{"id":21,"text":"sea gull"}]}]})",
        std::nullopt);
  }
  // The lists argument is pasted in as raw JSON, so the caller must pass valid JSON text for the
  // reply to be well formed.
  std::string ServerText(int vid, const std::string& lists) {
    return R"({"code":0,"msg":"","data":{"vid":)" + std::to_string(vid) + R"(,"lists":)" + lists +
           "}}";
  }

  test::TempFolder data_;
  std::shared_ptr<WheelBridge> bridge_;
};

// A row takes words while they fit in 13 characters. One line goes on row 1, two on rows 1 and 2,
// three start at row 0 and four fill the board. "roof of the mouth and more words" breaks after
// "AND" because "MOUTH AND MORE" would be 14 characters.
TEST_F(WheelDataTest, APhraseIsLaidOutOnTheRowsItsLengthAsksFor) {
  struct Case {
    std::string text;
    bool accepted;
    std::vector<std::string> rows;  // rows 0..3, "-" for none
    int letters;
  };
  // The letter count leaves out spaces but includes words that are not shown: the five-word case
  // gives 7+6+7+6+7 = 33 though only four words appear. The longest accepted phrase is 49 letters
  // and 3 spaces, 52 characters or four full rows; one more is refused. A word longer than a row,
  // or a phrase of blanks only, is refused too.
  const std::vector<Case> cases = {
      {"hello world", true, {"-", "HELLO WORLD", "-", "-"}, 10},
      {"  Ice Cream  ", true, {"-", "ICE CREAM", "-", "-"}, 8},
      {"central nervous", true, {"-", "CENTRAL", "NERVOUS", "-"}, 14},
      {"peanut butter jam", true, {"-", "PEANUT BUTTER", "JAM", "-"}, 15},
      {"aaaaa bbbbb ccccc dd", true, {"-", "AAAAA BBBBB", "CCCCC DD", "-"}, 17},
      {"aaaaaaaa bbbbbbbb cccccccc", true, {"AAAAAAAA", "BBBBBBBB", "CCCCCCCC", "-"}, 24},
      // Five lines' worth: four are shown, the word after them is not.
      {"aaaaaaa bbbbbb ccccccc dddddd eeeeeee",
       true,
       {"AAAAAAA", "BBBBBB", "CCCCCCC", "DDDDDD"},
       33},
      {"roof of the mouth and more words",
       true,
       {"ROOF OF THE", "MOUTH AND", "MORE WORDS", "-"},
       26},
      {"aaaaaaaaaaaa bbbbbbbbbbbb cccccccccccc d",
       true,
       {"AAAAAAAAAAAA", "BBBBBBBBBBBB", "CCCCCCCCCCCC", "D"},
       37},
      {std::string(13, 'a') + " " + std::string(12, 'b') + " " + std::string(12, 'c') + " " +
           std::string(12, 'd'),
       true,
       {std::string(13, 'A'), std::string(12, 'B'), std::string(12, 'C'), std::string(12, 'D')},
       49},
      // 53 characters.
      {std::string(13, 'a') + " " + std::string(13, 'b') + " " + std::string(12, 'c') + " " +
           std::string(12, 'd'),
       false,
       {},
       0},
      {"a wordthatistoolong here", false, {}, 0},
      {"   ", false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::shared_ptr<WheelLevelInfo> level = WheelLevelInfo::Parse(Level(4, c.text));
    // An assertion that ends the test, because the lines below dereference the level. A case that
    // is rightly refused has no layout to compare, so the loop moves on.
    ASSERT_EQ(level != nullptr, c.accepted);
    if (!level) continue;
    EXPECT_EQ(level->EffectiveLetterCount, c.letters);
    for (int row = 0; row < 4; ++row) EXPECT_EQ(Row(*level, row), c.rows[row]) << row;
  }
  // A node that is not an object gives null rather than an empty level.
  EXPECT_EQ(WheelLevelInfo::Parse(JsonNode(3)), nullptr);
  // The guide is put in capitals but keeps its leading blanks, unlike the phrase, which is
  // trimmed.
  std::shared_ptr<WheelLevelInfo> guided = WheelLevelInfo::Parse(Level(1, "ab", "  food"));
  EXPECT_EQ(guided->Guide, "  FOOD");
}

TEST_F(WheelDataTest, SmallRecordsReadAndShowAsTheGameExpects) {
  EXPECT_EQ(SpinItem(SpinItemType::Pass, 0).DisplayTxt(), "Pass");
  EXPECT_EQ(SpinItem(SpinItemType::Star, 7).DisplayTxt(), "7");
  EXPECT_EQ(SpinItem(SpinItemType::Bankrupt, 0).ToString(), "Bankrupt_0");
  // A rate of 0 must never succeed, whatever is drawn.
  EXPECT_FALSE(WheelAiConfig::RandomResult(0));
  // The result is the base plus a multiple of 5 below 200000, so a base of 100 gives 100 to
  // 200095. The draw is random, hence the repeats.
  for (int i = 0; i < 200; ++i) {
    const int credits = WheelPlayerInfo::GetRandomCredits(100);
    EXPECT_EQ((credits - 100) % 5, 0);
    EXPECT_GE(credits, 100);
    EXPECT_LT(credits, 100 + 5 * 40000);
  }
  const NameUrlPair pair = NameUrlPair::Parse(JsonNode::Parse(R"(["Ann","https://x/a.png"])"));
  EXPECT_EQ(pair.Name, "Ann");
  EXPECT_EQ(pair.Url, "https://x/a.png");
  // Fields absent from the node read as 0.
  const WheelLetterPrice price = WheelLetterPrice::Parse(JsonNode::Parse(R"({"letter":"E"})"));
  EXPECT_EQ(price.Weight, 0);
  EXPECT_EQ(price.Price, 0);
}

TEST_F(WheelDataTest, LevelsComeFirstInFileOrderThenTheTopicsListThenAtRandom) {
  // Stored in lower case while the table says "Fruit": the match must not depend on case.
  PrefsStore::SetString(WheelManager::kTopicKey, "fruit");
  UseSmallTables();
  WheelManager& m = WheelManager::Instance();
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(m.GetWheelLevelInfo()->Id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
  std::set<int> fruit;
  // Three draws have to fill a set of three, so this also shows that the shuffled list repeats
  // nothing before it is used up.
  for (int i = 0; i < 3; ++i) fruit.insert(m.GetWheelLevelInfo()->Id);
  // The rejected level is left out of its list.
  EXPECT_EQ(fruit, (std::set<int>{11, 12, 14}));
  // With the list used up, the random levels still come from the same topic.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(fruit.count(m.GetWheelLevelInfo()->Id));
  // The stored counter covers all three phases: 3 first levels, 3 from the list and 5 at random
  // make 11.
  EXPECT_EQ(PrefsStore::GetInt(WheelManager::kTotalLevelKey, 0), 11);

  // A restart goes on counting; the first levels are done.
  Restart();
  UseSmallTables();
  EXPECT_TRUE(fruit.count(WheelManager::Instance().GetWheelLevelInfo()->Id));
  EXPECT_EQ(PrefsStore::GetInt(WheelManager::kTotalLevelKey, 0), 12);
}

TEST_F(WheelDataTest, AStoredTopicWithoutAListIsReplacedByAStoredRandomTopic) {
  UseSmallTables();
  WheelManager& m = WheelManager::Instance();
  // The prefs are empty here, so there is no topic to match and either list may be drawn. The
  // checks accept both names but insist that the drawn one is also stored, so that a later run
  // keeps it.
  const auto& list = m.curLevelInfos();
  ASSERT_FALSE(list.empty());
  EXPECT_TRUE(m.topic == "FRUIT" || m.topic == "BIRDS") << m.topic;
  EXPECT_EQ(PrefsStore::GetString(WheelManager::kTopicKey, ""), m.topic);
  // Names come back in capitals and in alphabetical order, not in the order of the table.
  EXPECT_EQ(m.TopicNames(), (std::vector<std::string>{"BIRDS", "FRUIT"}));
}

TEST_F(WheelDataTest, TheServersListsAreKeptByVersionAndABadReplyKeepsThem) {
  UseSmallTables();
  WheelManager& m = WheelManager::Instance();
  m.Init();
  const std::string lists = R"([{"topic":"Space","levels":[{"id":31,"text":"outer space"}]}])";
  // An accepted reply replaces the topics at once instead of adding to them: the packaged Fruit
  // and Birds are gone.
  m.HandleServerReply(ServerText(6, lists));
  EXPECT_EQ(PrefsStore::GetInt(WheelManager::kVidKey, 0), 6);
  EXPECT_EQ(m.TopicNames(), (std::vector<std::string>{"SPACE"}));
  // The file holds just the lists array, without the code, msg and vid around it; the version is
  // kept apart in the prefs.
  EXPECT_EQ(m.LoadServerDataFile(), lists);

  struct Bad {
    std::string reply;
    std::string event;
  };
  // A reply is refused whole when it is not JSON, when data is not an object, when vid is not a
  // number or when lists is not an array. A well-formed reply with a version but no lists is
  // reported differently, with that version as the last part.
  const std::vector<Bad> bad = {
      {"not json at all", "wheel_level/parse_error/"},
      {R"({"code":0,"data":[1,2]})", "wheel_level/parse_error/"},
      {R"({"code":0,"data":{"vid":"x","lists":[]}})", "wheel_level/parse_error/"},
      {R"({"code":0,"data":{"vid":7,"lists":{"topic":"A"}}})", "wheel_level/parse_error/"},
      {ServerText(8, "[]"), "wheel_level/server_null/8"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.reply);
    // Cleared for each reply, so the comparison proves that it caused exactly one event.
    bridge_->events.clear();
    m.HandleServerReply(b.reply);
    EXPECT_EQ(bridge_->events, std::vector<std::string>{b.event});
    EXPECT_EQ(PrefsStore::GetInt(WheelManager::kVidKey, 0), 6);
    EXPECT_EQ(m.LoadServerDataFile(), lists);
  }

  // After a restart the stored lists are used.
  Restart();
  // The packaged tables are set again, yet the topic is still Space: stored server lists win over
  // packaged ones.
  UseSmallTables();
  EXPECT_EQ(WheelManager::Instance().TopicNames(), (std::vector<std::string>{"SPACE"}));

  // Version 0 drops the file.
  bridge_->events.clear();
  // An empty list is no error when the version is 0. It is the order to delete, reported by two
  // events in this sequence.
  WheelManager::Instance().HandleServerReply(ServerText(0, "[]"));
  EXPECT_EQ(bridge_->events,
            (std::vector<std::string>{"wheel_level/delete_file/", "wheel_level/vid_0/"}));
  EXPECT_FALSE(std::filesystem::exists(WheelManager::LevelFilePath()));
}

TEST_F(WheelDataTest, OldOrDamagedLevelFilesFallBackToThePackagedLists) {
  UseSmallTables();
  // Version 3 is written and stored, but a later load never uses it.
  WheelManager::Instance().HandleServerReply(
      ServerText(3, R"([{"topic":"Old","levels":[{"id":1,"text":"old list"}]}])"));
  EXPECT_EQ(PrefsStore::GetInt(WheelManager::kVidKey, 0), 3);
  Restart();
  UseSmallTables();
  EXPECT_EQ(WheelManager::Instance().TopicNames(), (std::vector<std::string>{"BIRDS", "FRUIT"}));
  // The load that turns the old version down also removes its file.
  EXPECT_FALSE(std::filesystem::exists(WheelManager::LevelFilePath()));

  // A newer version than the one refused above, so that the load gets as far as reading the text.
  PrefsStore::SetInt(WheelManager::kVidKey, 9);
  // JSON cut off in the middle. The save is asserted because a missing file would also lead to the
  // packaged lists and the test would prove nothing.
  ASSERT_TRUE(FileStore::SaveString(WheelManager::LevelFilePath(), "[{\"topic\":\"Broken\","));
  gLines.clear();
  // Installed before the restart, since the line to catch is logged while the new manager loads
  // the file.
  Log::SetSink([](LogLevel, const std::string& line) { gLines.push_back(line); });
  Restart();
  UseSmallTables();
  EXPECT_EQ(WheelManager::Instance().TopicNames(), (std::vector<std::string>{"BIRDS", "FRUIT"}));
  Log::SetSink(nullptr);
  EXPECT_TRUE(std::any_of(gLines.begin(), gLines.end(), [](const std::string& l) {
    return l.find("online_wheel_levels.json\" is damaged") != std::string::npos;
  }));
}

// The new result is added first, then the share of wins is taken. A win with a share of at least
// 0.4 moves one level up, and a loss with a low share, such as 2/6, one level down. Other mixes
// change nothing, nor do fewer than three results. The level stays within 1 and the table's last
// id.
TEST_F(WheelDataTest, TheAiLevelFollowsTheLastTenResults) {
  struct Case {
    std::vector<int> before;
    int startLevel;
    int result;
    int expected;
  };
  // The packaged table has five AI levels; the share counts the new result.
  const std::vector<Case> cases = {
      {{1, 0, 0}, 1, 0, 1},        // 1/4 and a loss: down, but not below 1
      {{1, 0, 0}, 3, 0, 2},        // down by one
      {{0, 1, 1}, 2, 1, 3},        // 3/4 and a win: up
      {{0, 1, 1}, 5, 1, 5},        // not above the table
      {{0, 1}, 2, 1, 3},           // the new result makes three: 2/3 and a win
      {{1}, 2, 0, 2},              // two results: never changes
      {{}, 2, 1, 2},               // one result
      {{1, 0, 0, 0}, 3, 1, 4},     // 2/5 is exactly 0.4: up
      {{0, 0, 0, 1}, 3, 0, 2},     // 1/5 and a loss
      {{1, 1, 0, 0, 0}, 3, 0, 2},  // 2/6 and a loss
      {{1, 1, 0}, 3, 0, 3},        // 2/4 but a loss: unchanged
      {{0, 0, 0, 0}, 3, 1, 3},     // a win, but 1/5: unchanged
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    // Each case needs cleared prefs and new singletons, or the results of the case before would
    // count in its share.
    PlayerPrefs::DeleteAll();
    Restart();
    std::vector<int> before = c.before;
    // With no earlier results the key is left absent, as for a new player, instead of holding an
    // empty list.
    if (!before.empty()) PrefsStore::SetIntList(WheelManager::kWinRecordKey, before);
    // Written before Init so that the manager starts from this level.
    PrefsStore::SetInt(WheelManager::kAiLevelKey, c.startLevel);
    WheelManager& m = WheelManager::Instance();
    m.Init();
    m.SaveRecordWin(c.result);
    EXPECT_EQ(m.currentAiLevel, c.expected);
    EXPECT_EQ(m.GetLevelAiConfig().Id, c.expected);
    EXPECT_EQ(PrefsStore::GetInt(WheelManager::kAiLevelKey, 0),
              c.before.size() + 1 >= 3 ? c.expected : c.startLevel);
  }
}

TEST_F(WheelDataTest, OnlyTheLastTenResultsAreKept) {
  WheelManager& m = WheelManager::Instance();
  m.Init();
  // Wins fall on games 0, 3, 6 and 9. Ten results remain, oldest first, so the first two (1,0)
  // drop off and the record starts with 0,1. The separate counter still says 12.
  for (int i = 0; i < 12; ++i) m.SaveRecordWin(i % 3 == 0 ? 1 : 0);
  EXPECT_EQ(PrefsStore::GetString(WheelManager::kWinRecordKey, ""), "0,1,0,0,1,0,0,1,0,0");
  EXPECT_EQ(PrefsStore::GetInt(WheelManager::kCountKey, 0), 12);
  EXPECT_EQ(m.winRecords.size(), 10u);
}

TEST_F(WheelDataTest, MissionStagesCountAndClaimsSurviveARestart) {
  // A new event keeps the count of levels handed out so far, even before the tables load.
  PrefsStore::SetInt(WheelManager::kTotalLevelKey, 7);
  Restart();
  ActivityDetail event;
  event.topic = "Food and Drink";
  event.targetType = "win";
  // The first number of each target is the wins needed and the second the coins paid, as the lists
  // read back after the restart show.
  event.targets = {TargetInfo(3, 100, 5), TargetInfo(6, 200, 10), TargetInfo(10, 500, 20)};
  WheelManager::Instance().SetDetail(event);
  EXPECT_EQ(PrefsStore::GetString(WheelManager::kTopicKey, ""), "FOOD AND DRINK");
  EXPECT_EQ(PrefsStore::GetInt(WheelManager::kTotalLevelKey, 0), 7);
  WheelMission& mission = *WheelMissionManager::Instance().Mission;
  EXPECT_TRUE(mission.IsReady());
  // The mission text names the last target, while the text for a stage counts from 1: stage 2 asks
  // for 6.
  EXPECT_EQ(mission.ToString(), "Mission: Win 10 matches");
  EXPECT_EQ(mission.ToUnReachString(2), "Win 6 matches to get it");

  struct Step {
    int won;
    int progress;
    int lastAppend;
    int stage;
  };
  // A loss adds nothing but still sets lastAppend back to 0. The third win reaches the first
  // target of 3, which makes stage 1.
  const std::vector<Step> steps = {{1, 1, 1, 0}, {0, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 1, 1}};
  for (const Step& s : steps) {
    WheelManager::Instance().LevelFinish(s.won);
    const WheelMission& m = *WheelMissionManager::Instance().Mission;
    EXPECT_EQ(m.progress, s.progress);
    EXPECT_EQ(m.lastAppend, s.lastAppend);
    EXPECT_EQ(m.stage(), s.stage);
  }
  const int coins = UserItems::GetCredits();
  // A stage pays once, so the second claim fails. Stage 2 needs 6 wins and there are 3, so it is
  // refused as well, and the credits rise by the 100 of stage 1 alone.
  EXPECT_TRUE(WheelMissionManager::Instance().ClaimStage(1));
  EXPECT_FALSE(WheelMissionManager::Instance().ClaimStage(1));
  EXPECT_FALSE(WheelMissionManager::Instance().ClaimStage(2));
  EXPECT_EQ(UserItems::GetCredits(), coins + 100);

  Restart();
  // No event is set after the restart: targets, rewards, progress and claims all come from
  // storage. Only lastAppend starts again at 0, as it describes the latest match.
  const WheelMission& again = *WheelMissionManager::Instance().Mission;
  EXPECT_EQ(again.progress, 3);
  EXPECT_EQ(again.lastAppend, 0);
  EXPECT_EQ(again.missionStage, (std::vector<int>{3, 6, 10}));
  EXPECT_EQ(again.rewardCoins, (std::vector<int>{100, 200, 500}));
  EXPECT_TRUE(again.IsClaimStageReward(1));
  EXPECT_FALSE(again.IsClaimStageReward(2));
  EXPECT_FALSE(WheelMissionManager::Instance().ClaimStage(1));
}

TEST_F(WheelDataTest, MissionCountingStopsAtTheTarget) {
  struct Case {
    int progress;
    int add;
    int progressAfter;
    int lastAppend;
  };
  // At 8 of 10, adding 5 stops progress at 10 but lastAppend keeps the full 5, not the 2 that
  // fitted. Once the target is reached, a further win appends 0.
  const std::vector<Case> cases = {{9, 1, 10, 1}, {10, 1, 10, 0}, {8, 5, 10, 5}, {2, 0, 2, 0}};
  for (const Case& c : cases) {
    WheelMission m;
    m.missionStage = {3, 6, 10};
    m.progress = c.progress;
    m.AddProgress(c.add);
    EXPECT_EQ(m.progress, c.progressAfter);
    EXPECT_EQ(m.lastAppend, c.lastAppend);
  }
  // Cleared so that Load finds nothing: the mission is then not ready and its target count falls
  // back to 10. The check below that no stage key exists relies on this too.
  PlayerPrefs::DeleteAll();
  WheelMission none;
  none.Load();
  EXPECT_FALSE(none.IsReady());
  EXPECT_EQ(none.targetCount(), 10);
  WheelMissionManager::Instance().SetMission(std::make_shared<WheelMission>());
  WheelMissionManager::Instance().Mission->missionType = WheelMissionType::win;
  // The type differs from the mission's, so the push is ignored: no progress, and nothing written
  // to the prefs.
  WheelMissionManager::Instance().PushMission(WheelMissionType::play, 1);
  EXPECT_EQ(WheelMissionManager::Instance().Mission->progress, 0);
  EXPECT_FALSE(PrefsStore::HasKey(WheelMission::kStageKey));
}

TEST_F(WheelDataTest, TheRobotSolvesPassesOrCallsALetterByItsConfiguration) {
  WheelAiConfig config;
  for (const std::string& l : WheelManager::Alphabet) config.LetterInfoDic[l] = {l, 1, 0};
  WheelAiBoard board;
  board.level = WheelLevelInfo::Parse(Level(1, "HELLO WORLD"));
  for (const std::string& l : WheelManager::Alphabet) board.letterStatus.push_back({l, true});
  // HELLO WORLD has 10 letters, so 3 still empty give the ratio.
  board.emptyCount = 3;  // ratio 0.3
  // A rate above 1 takes chance out of the decision, so the checks below depend only on the start
  // rate.
  config.SelectSolveRate = 1.1f;
  config.StartSolveRate = 0.3f;
  // The ratio must be below the start rate: 0.3 against 0.3 does not solve, 0.31 does. When it
  // does not solve, the last argument decides between Spin and Pass.
  EXPECT_EQ(DecideWheelAiAction(config, board, false).action, WheelAiAction::Spin);
  EXPECT_EQ(DecideWheelAiAction(config, board, true).action, WheelAiAction::Pass);
  config.StartSolveRate = 0.31f;
  EXPECT_EQ(DecideWheelAiAction(config, board, true).action, WheelAiAction::Solve);

  // No ratio is below 0, so solving is ruled out and the letter choice can be tested alone, here
  // forced to a letter of the phrase.
  config.StartSolveRate = 0;
  config.ForceLetterRight = 1.1f;
  for (int i = 0; i < 50; ++i) {
    const std::string l = DecideWheelAiAction(config, board, false).letter;
    EXPECT_NE(std::string("HELOWRD").find(l), std::string::npos) << l;
  }
  // Every letter of the phrase called: the weights pick among the rest.
  for (auto& [letter, open] : board.letterStatus)
    open = std::string("HELOWRD").find(letter) == std::string::npos;
  for (int i = 0; i < 50; ++i) {
    const std::string l = PickWheelAiLetter(config, board);
    EXPECT_EQ(std::string("HELOWRD").find(l), std::string::npos) << l;
  }
  // Turns the forced choice off and opens the whole alphabet again. Q is not in the phrase and
  // alone has a weight, so getting it each time shows that only the weights count and that weight
  // 0 is never drawn.
  config.ForceLetterRight = 0;
  for (auto& [letter, open] : board.letterStatus) open = true;
  for (auto& [letter, info] : config.LetterInfoDic) info.Weight = letter == "Q" ? 5 : 0;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(PickWheelAiLetter(config, board), "Q");
}

TEST_F(WheelDataTest, TheAccountStartsWithCoinsAndPaysHintsAndVowels) {
  AccountRecord& a = AccountRecord::Instance();
  EXPECT_EQ(a.Coins, 10000);
  EXPECT_EQ(a.Hints, 0);
  // There are no hints in stock, so this one is paid with 50 coins.
  EXPECT_TRUE(a.TryUserHint());
  EXPECT_EQ(a.Coins, 9950);
  // Adding a negative amount leaves exactly 24 coins, too few for a vowel.
  a.AddCoins(24 - a.Coins);
  EXPECT_FALSE(a.TryUserVowel());
  a.AddHint(1);
  // A hint in stock is used before coins, so this succeeds and the balance stays at 24, which the
  // restart then confirms from storage.
  EXPECT_TRUE(a.TryUserHint());
  Restart();
  EXPECT_EQ(AccountRecord::Instance().Coins, 24);
  EXPECT_EQ(AccountRecord::Instance().Hints, 0);
}

// Reads the tables from the assets folder set in SetUp; UseSmallTables must not be called here.
TEST_F(WheelDataTest, ThePackagedTablesHoldEnoughPlayablePhrases) {
  WheelManager& m = WheelManager::Instance();
  m.Init();
  EXPECT_GE(m.FirstWheelLevelInfos.size(), 3u);
  ASSERT_TRUE(m.themeLevelInfo.has_value());
  EXPECT_GE(m.themeLevelInfo->size(), 12u);
  size_t phrases = 0;
  for (const auto& [topic, levels] : *m.themeLevelInfo) {
    phrases += levels.size();
    for (const auto& level : levels) {
      for (const auto& [row, line] : level->LineTextDic) {
        // Rows without text are normal for short phrases; only filled ones have a width to check.
        if (line) {
          EXPECT_LE(line->size(), 13u) << level->Text;
        }
      }
      EXPECT_TRUE(std::all_of(level->Text.begin(), level->Text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || c == ' ';
      })) << level->Text;
    }
  }
  EXPECT_GE(phrases, 600u);
  EXPECT_GT(m.HintPrice(), 0);
  for (const std::string& v : WheelManager::Vowel) EXPECT_GT(m.GetVowelPrice(v), 0) << v;
  EXPECT_EQ(m.VowelOrder, WheelManager::Vowel);
  EXPECT_GE(m.AiConfigList.size(), 2u);
  // The ids must run from 1 without gaps, because the AI level moves by one and looks its
  // configuration up by id.
  for (int id = 1; id <= static_cast<int>(m.AiConfigList.size()); ++id) {
    EXPECT_EQ(m.AiConfigList.count(id), 1u) << id;
  }
  // The level a player without stored results starts at.
  EXPECT_EQ(m.currentAiLevel, 2);
  // The generator's own check of the committed tables and the server's lists.
  const std::string check = "python3 " + std::string(QUORVEL_SOURCE_DIR) +
                            "/tools/content/gen_wheel_levels.py --check > /dev/null";
  // Needs python3 on the path. Only standard output is discarded, so the script's error messages
  // still appear when the check fails.
  EXPECT_EQ(std::system(check.c_str()), 0);
}

}  // namespace
}  // namespace qv
