// The constellation event's rules: which constellations an event offers and how progress starts
// over, stars filling them, the level groups drawn from, the stored lists, damaged tables and
// stored progress beyond the table; the hearts and their refill clock across restarts and clock
// changes; the entry's visibility and time text; the refill, reward, unlocked and introduction
// dialogs as their buttons and the back key use them.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/time/count_down_center.h"
#include "core/util/app_globals.h"
#include "economy/shop_dialog.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "events/constellation/constellation_dialogs.h"
#include "events/constellation/constellation_energy.h"
#include "events/constellation/constellation_manager.h"
#include "events/constellation/constellation_scene.h"
#include "game/wiring/wiring.h"
#include "guides/activity_popup.h"
#include "guides/activity_scheduler.h"
#include "services/server/sync_data.h"
#include "support/temp_folder.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {
namespace {

// In seconds; DeviceClock wants milliseconds, hence the factor 1000 in SetUp. The value is below
// 2,147,483,647, so the casts to int for the stored preferences keep it whole.
constexpr int64_t kNow = 1'800'000'000;  // server and device clock at the start of each test

std::vector<std::string> gLines;
// Starts a fresh recording. Call it before the code whose log lines matter, and end it with
// Logged, which takes the sink away again. The sink writes to a global, so it holds no reference
// to a test's locals.
void Capture() {
  gLines.clear();
  Log::SetSink([](LogLevel, const std::string& line) { gLines.push_back(line); });
}
// Stops the recording first, then looks for the part in any recorded line, case included. The
// lines stay until the next Capture.
bool Logged(std::string_view part) {
  Log::SetSink(nullptr);
  for (const auto& l : gLines) {
    if (l.find(part) != std::string::npos) return true;
  }
  return false;
}

// A table of `count` constellations with ids 1..count and `nodes` nodes each.
std::string Table(int count, int nodes = 10) {
  // Constellation i is named "C" plus its id, which lets the dialog test expect "C3" as the third
  // title.
  std::string rows;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) rows += ",";
    rows += R"({"id":)" + std::to_string(i) + R"(,"name":"C)" + std::to_string(i) +
            R"(","nodeCount":)" + std::to_string(nodes) + R"(,"message":"m"})";
  }
  // The three default rewards double from stage to stage (10, 20, 40 coins), which the first
  // manager test relies on when it expects 10 << stage.
  return R"({"constellations":[)" + rows +
         R"(],"default":[{"id":-1,"rewardCoins":10,"rewardStars":1},)"
         R"({"id":-1,"rewardCoins":20,"rewardStars":2},{"id":-1,"rewardCoins":40,"rewardStars":4}]})";
}

// A level group whose levels have the given ids ("ART" across, "TEA" down).
std::string Group(const std::vector<int>& ids) {
  // "ART" fills the top row and "TEA" starts in its third column, so the two words share the T at
  // (2, 0). Both can be spelled from the letters TEAR.
  std::string levels;
  for (int id : ids) {
    if (!levels.empty()) levels += ",";
    levels += R"({"id":)" + std::to_string(id) +
              R"(,"letters":"TEAR","numX":3,"numY":3,"answers":[)"
              R"({"word":"ART","posX":0,"posY":0,"direction":"H"},)"
              R"({"word":"TEA","posX":2,"posY":0,"direction":"V"}]})";
  }
  return R"({"levels":[)" + levels + "]}";
}

// One level per group, with an id that tells the group (100 for group 0, 130 for group 3), so the
// id of a drawn level shows where it came from.
std::map<int, std::string> Groups() {
  return {{0, Group({100})}, {1, Group({110})}, {2, Group({120})}, {3, Group({130})}};
}

// The times are server seconds. No targets are set, so an event made from this takes the table's
// default rewards unless a test adds its own.
std::shared_ptr<ActivityDetail> Activity(int64_t start, int64_t length = 3600,
                                         const char* name = "Constellation") {
  auto a = std::make_shared<ActivityDetail>();
  a->name = name;
  a->startTime = start;
  a->endTime = start + length;
  return a;
}

// Base of the tests in this file. It offers two clocks that move separately: sync_->serverSeconds
// decides whether an event is running, and DeviceClock times the hearts. Tests write stored
// progress first, then call Manager and SetEventDetail, which read it.
class ConstellationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    InstallTweenHooks();
    // A temporary data folder and emptied preferences mean that nothing stored by another run or
    // test is picked up.
    DataFolder::Set(data_.path());
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    PlayerPrefs::DeleteAll();
    DeviceClock::SetFixed(kNow * 1000);
    sync_ = SceneObject::Create("Sync")->AddComponent<SyncData>();
    sync_->serverSeconds = kNow;
    center_ = SceneObject::Create("Center")->AddComponent<CountDownCenter>();
    ConstellationManager::ResetInstance();
    ConstellationEnergy::ResetInstance();
    // Index 0 for every draw makes a random choice the first of what is left, so tests can name
    // the expected ids.
    ConstellationManager::SetRandom([](int) { return 0; });
    ActivityScheduler::ResetConfig();
    InstallAllPorts();
    Screen::SetSize(1080, 1920);
  }
  void TearDown() override {
    // The scene goes first, then the static state it worked with. The packaged files, the random
    // source and the device clock are put back because they would otherwise carry over into the
    // next test.
    Engine::Reset();
    ConstellationManager::ResetInstance();
    ConstellationManager::UsePackagedFiles();
    ConstellationManager::SetRandom(nullptr);
    ConstellationEnergy::ResetInstance();
    ActivityScheduler::ResetConfig();
    DeviceClock::Set(nullptr);
    PlayerPrefs::DeleteAll();
    DataFolder::Set("");
  }

  // Stands for a new launch: the old instance is dropped and the texts are in place before
  // Instance() makes a new one that loads them. Stored preferences are kept, so progress survives.
  // Don't use a reference from an earlier call after this one.
  static ConstellationManager& Manager(int constellations = 5, int nodes = 10) {
    ConstellationManager::ResetInstance();
    ConstellationManager::UsePackagedTexts(Table(constellations, nodes), Groups());
    return ConstellationManager::Instance();
  }

  static std::vector<int> Ids(const ConstellationManager& m) {
    std::vector<int> ids;
    for (const auto& info : m.ConstellationInfos) ids.push_back(info->id);
    return ids;
  }

  // Moves the engine's time in steps of 0.1 s, for tweens, dialogs and countdown ticks. Tests that
  // need the device's time to pass call DeviceClock::Advance as well.
  static void Seconds(float s) {
    for (float t = 0; t < s; t += 0.1f) Engine::Get().Step(0.1f);
  }

  test::TempFolder data_;
  // Both are components owned by their scene objects, so they are not deleted here.
  SyncData* sync_ = nullptr;
  CountDownCenter* center_ = nullptr;
};

// --- the manager ---

TEST_F(ConstellationFixture, EventsOfferTheTableInOrderThenAtRandomAndStartProgressOver) {
  ConstellationManager& m = Manager(5);
  m.SetEventDetail(Activity(kNow - 10));
  ASSERT_TRUE(m.HasEvent());
  EXPECT_EQ(Ids(m), (std::vector<int>{1, 2, 3}));
  // The stored start time is how an event is recognised later: the same start keeps the progress,
  // another start begins anew.
  EXPECT_EQ(PrefsStore::GetInt(ConstellationManager::CONSTELLATION_EVENT_START_TIME, 0), kNow - 10);
  for (int stage = 0; stage < 3; ++stage) {
    EXPECT_EQ(m.ConstellationInfos[static_cast<size_t>(stage)]->stage, stage);
    EXPECT_EQ(m.ConstellationInfos[static_cast<size_t>(stage)]->reward.rewardCoins, 10 << stage);
  }
  EXPECT_EQ(m.CurrentInfo()->timeLimit(), 60);
  // Stores the three ids, so that the next manager can offer the same ones.
  m.SaveCurrentConstellation();
  m.AddStar(4);
  m.SaveFinishedFirst();

  // The same event again (a later launch): the stored ids and the progress stay.
  ConstellationManager& again = Manager(5);
  // Same start time as before, so the ids, the 4 stars and the first-win flag come from the
  // preferences.
  again.SetEventDetail(Activity(kNow - 10));
  EXPECT_EQ(Ids(again), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(again.UnlockStar, 4);
  EXPECT_TRUE(again.isFinishedFirst);

  // A new event: the two unused constellations, then one drawn from the rest of the table.
  sync_->serverSeconds = kNow + 7200;
  // The server clock is now past the first event's end (kNow + 3590) and 200 s into this one. Ids
  // 4 and 5 have not been offered yet; the third place is drawn from 1, 2 and 3, and index 0 gives
  // 1.
  again.SetEventDetail(Activity(kNow + 7000));
  EXPECT_EQ(Ids(again), (std::vector<int>{4, 5, 1}));
  EXPECT_EQ(again.UnlockStage, 0);
  EXPECT_EQ(again.UnlockStar, 0);
  EXPECT_FALSE(again.isFinishedFirst);
  // The whole previous set moves to the finished list, although just 4 stars of its first
  // constellation were lit.
  EXPECT_EQ(again.finishedConstellationList, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(PrefsStore::GetString(ConstellationManager::CONSTELLATION_FINISHED_CONSTELLATION, ""),
            "1,2,3");
}

TEST_F(ConstellationFixture, AnActivityOffTimeChangesNothingAndThreeTargetsGiveTheRewards) {
  ConstellationManager& m = Manager(5);
  m.SetEventDetail(Activity(kNow + 100));  // not begun yet
  EXPECT_FALSE(m.HasEvent());
  // An event that hasn't begun leaves no start time behind, so it can still be taken as new once
  // its time comes.
  EXPECT_FALSE(PrefsStore::HasKey(ConstellationManager::CONSTELLATION_EVENT_START_TIME));

  auto activity = Activity(kNow - 10);
  // Each target is an id, coins and stars. The rewards go by position, so the second place gets 22
  // coins although it holds constellation 2 and the target names 4.
  activity->targets = {{5, 11, 1}, {4, 22, 2}, {3, 33, 3}};
  m.SetEventDetail(activity);
  // A new event fills the three places from the table whatever the targets name.
  EXPECT_EQ(Ids(m), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(m.ConstellationInfos[1]->reward.rewardCoins, 22);
  EXPECT_EQ(m.ConstellationInfos[2]->reward.rewardStars, 3);
}

TEST_F(ConstellationFixture, StarsFillTheConstellationAndTheSurplusCountsForTheNext) {
  struct Case {
    const char* what;
    int stage, star, add;
    int wantStage, wantStar;
  };
  // Surplus is carried, not lost: 9 + 3 = 12 fills the ten nodes and leaves 2 on stage 1. Stage 3
  // means that all three are complete, and there the star count stays 0.
  const Case cases[] = {
      {"part of a constellation", 0, 2, 3, 0, 5},
      {"9 of 10 and 3 more complete it", 0, 9, 3, 1, 2},
      {"exactly full", 1, 7, 3, 2, 0},
      {"the last one completes the event", 2, 8, 2, 3, 0},
      {"a finished event takes no more", 3, 0, 3, 3, 0},
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    PrefsStore::SetInt(ConstellationManager::kStageKey, c.stage);
    PrefsStore::SetInt(ConstellationManager::kStarKey, c.star);
    // Must equal the activity's start. With another value the event would count as new and the
    // stage and star stored above would be reset.
    PrefsStore::SetInt(ConstellationManager::CONSTELLATION_EVENT_START_TIME, kNow - 10);
    ConstellationManager& m = Manager(5, 10);
    m.SetEventDetail(Activity(kNow - 10));
    m.AddStar(c.add);
    EXPECT_EQ(m.UnlockStage, c.wantStage) << c.what;
    EXPECT_EQ(m.UnlockStar, c.wantStar) << c.what;
    EXPECT_EQ(PrefsStore::GetInt(ConstellationManager::kStageKey, -1), c.wantStage) << c.what;
    EXPECT_EQ(m.IsFinished(), c.wantStage == 3) << c.what;
  }
  // Stage 1 with 2 lit and a first constellation of 10 nodes.
  PrefsStore::SetInt(ConstellationManager::kStageKey, 1);
  PrefsStore::SetInt(ConstellationManager::kStarKey, 2);
  // The preferences were not cleared after the last case, so the stored start time still matches
  // and the stage and star just written are kept.
  ConstellationManager& m = Manager(5, 10);
  m.SetEventDetail(Activity(kNow - 10));
  // Ten nodes of the completed first constellation plus the 2 lit in the second.
  EXPECT_EQ(m.GetCurrentCollectStar(), 12);
  EXPECT_EQ(m.CurrentInfo()->timeLimit(), 45);
  EXPECT_TRUE(m.ConstellationInfos[0]->IsCollected());
  // A collected constellation reports its full node count, the current one the stored stars.
  EXPECT_EQ(m.ConstellationInfos[0]->CurrentNode(), 10);
  EXPECT_EQ(m.ConstellationInfos[1]->CurrentNode(), 2);
  EXPECT_FALSE(m.ConstellationInfos[2]->IsUnlock());
}

TEST_F(ConstellationFixture, LevelsComeFromGroupZeroUntilTheFirstWinThenByStage) {
  struct Case {
    bool finishedFirst;
    int stage;
    int wantId;
  };
  // Before the first win the stage is ignored: stage 2 still gives 100, from group 0. After it the
  // group is the stage plus one, and stage 3, the finished event, stays with group 3.
  const Case cases[] = {
      {false, 2, 100}, {true, 0, 110}, {true, 1, 120}, {true, 2, 130}, {true, 3, 130}};
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    ConstellationManager& m = Manager();
    m.SetEventDetail(Activity(kNow - 10));
    // Set after SetEventDetail, because with cleared preferences the event is new and starting it
    // would put both fields back.
    m.UnlockStage = c.stage;
    m.isFinishedFirst = c.finishedFirst;
    std::shared_ptr<CrossLevelInfo> level = m.GetRandomLevel();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->id, c.wantId) << c.stage;
    EXPECT_EQ(level->name, "Constellation");
    // The id is recorded as soon as the level is drawn, not when it is won.
    EXPECT_EQ(PrefsStore::GetString(ConstellationManager::CONSTELLATION_FINISHED_IDS, ""),
              std::to_string(c.wantId));
  }
  // A drawn level already played comes back and nothing more is recorded.
  PlayerPrefs::DeleteAll();
  ConstellationManager& m = Manager();
  m.SetEventDetail(Activity(kNow - 10));
  m.isFinishedFirst = true;
  ASSERT_EQ(m.GetRandomLevel()->id, 110);
  // Group 1 holds a single level, so the second draw has nothing unplayed left and returns 110
  // again without a second entry in the list.
  EXPECT_EQ(m.GetRandomLevel()->id, 110);
  EXPECT_EQ(m.finishedIdList, (std::vector<int>{110}));
}

TEST_F(ConstellationFixture, StoredListsSkipWhatIsNotANumberAndMinusOne) {
  struct Case {
    const char* text;
    std::vector<int> want;
  };
  // Empty pieces are skipped, and a piece counts just when all of it is an integer: "1.5" is
  // dropped and not read as 1.
  const Case cases[] = {{"", {}}, {"3,x,-1,5", {3, 5}}, {"7", {7}}, {",,2,", {2}}, {"1.5,4", {4}}};
  for (const Case& c : cases) {
    EXPECT_EQ(ConstellationManager::ParseIntList(c.text), c.want) << c.text;
  }
}

TEST_F(ConstellationFixture, ADamagedTableOrGroupIsReportedAndKeepsTheEventHidden) {
  struct Case {
    const char* what;
    std::optional<std::string> table;
    std::map<int, std::string> groups;
    const char* logged;
  };
  const std::string two = Table(2);
  // Three rows, so the check for fewer than three passes and the repeated id is what gets
  // reported.
  const std::string dup = R"({"constellations":[{"id":1,"name":"A","nodeCount":3},)"
                          R"({"id":1,"name":"B","nodeCount":3},{"id":2,"name":"C","nodeCount":3}],)"
                          R"("default":[{},{},{}]})";
  const std::string zero =
      R"({"constellations":[{"id":1,"name":"A","nodeCount":0},)"
      R"({"id":2,"name":"B","nodeCount":3},{"id":3,"name":"C","nodeCount":3}],)"
      R"("default":[{},{},{}]})";
  std::string noDefault = Table(4);
  // Cuts the text off before the "default" key and closes the object again, which leaves valid
  // JSON that merely lacks the rewards.
  noDefault = noDefault.substr(0, noDefault.find(R"(,"default")")) + "}";
  std::map<int, std::string> badGroup = Groups();
  badGroup[2] = "{not json";
  std::map<int, std::string> missingGroup = Groups();
  missingGroup.erase(3);
  // No table (nullopt) and unreadable text are separate cases with separate log lines. The last
  // two have a good table and fail on the level groups alone.
  const Case cases[] = {
      {"no table", std::nullopt, Groups(), "no table"},
      {"not JSON", std::string("{oops"), Groups(), "damaged"},
      {"two constellations", two, Groups(), "fewer than three"},
      {"a duplicate id", dup, Groups(), "twice"},
      {"a constellation without nodes", zero, Groups(), "no name or nodes"},
      {"no default rewards", noDefault, Groups(), "three rewards"},
      {"a damaged level group", Table(4), badGroup, "level_2\" is damaged"},
      {"a missing level group", Table(4), missingGroup, "no level group"},
  };
  for (const Case& c : cases) {
    // Recording starts before the new manager exists, so that lines written while it loads are
    // caught too.
    Capture();
    ConstellationManager::ResetInstance();
    ConstellationManager::UsePackagedTexts(c.table, c.groups);
    ConstellationManager& m = ConstellationManager::Instance();
    // The activity is running at this moment, so a hidden event can be put down to the damaged
    // data.
    m.SetEventDetail(Activity(kNow - 10));
    EXPECT_FALSE(m.HasEvent()) << c.what;
    EXPECT_TRUE(Logged(c.logged)) << c.what;
  }
}

TEST_F(ConstellationFixture, StoredProgressBeyondTheTableIsBroughtBackWithALogLine) {
  struct Case {
    const char* what;
    int stage, star;
    const char* current;
    int wantStage, wantStar;
    std::vector<int> wantIds;
  };
  // Stage 9 becomes 3, the finished event, with no stars. Forty stars on ten nodes become 9, one
  // short, so the repair doesn't complete a constellation by itself. Ids 8 and 9 are not among the
  // five, so the set is filled again from the table while the 2 stars stay.
  const Case cases[] = {
      {"a stage past the last", 9, 4, "1,2,3", 3, 0, {1, 2, 3}},
      {"more stars than nodes", 1, 40, "1,2,3", 1, 9, {1, 2, 3}},
      {"a negative star count", 0, -3, "1,2,3", 0, 0, {1, 2, 3}},
      {"ids the table lacks", 0, 2, "1,8,9", 0, 2, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    // Matches the activity's start, so the stored values are repaired as a running event's
    // progress instead of being replaced by a new event's zeros.
    PrefsStore::SetInt(ConstellationManager::CONSTELLATION_EVENT_START_TIME, kNow - 10);
    PrefsStore::SetInt(ConstellationManager::kStageKey, c.stage);
    PrefsStore::SetInt(ConstellationManager::kStarKey, c.star);
    PrefsStore::SetString(ConstellationManager::CONSTELLATION_CURRENT_CONSTELLATION, c.current);
    Capture();
    ConstellationManager& m = Manager(5, 10);
    m.SetEventDetail(Activity(kNow - 10));
    EXPECT_TRUE(Logged("constellation")) << c.what;
    EXPECT_EQ(m.UnlockStage, c.wantStage) << c.what;
    EXPECT_EQ(m.UnlockStar, c.wantStar) << c.what;
    EXPECT_EQ(Ids(m), c.wantIds) << c.what;
  }
}

TEST_F(ConstellationFixture, ThePackagedTableAndGroupsMakeAnEvent) {
  ConstellationManager::ResetInstance();
  // Reads the real assets instead of the test texts, so an edit to the shipped table, levels or
  // pictures is checked here.
  ConstellationManager::UsePackagedFiles();
  ConstellationManager& m = ConstellationManager::Instance();
  ASSERT_TRUE(m.IsConfigValid());
  for (int key = 0; key < ConstellationManager::LevelGroupCount; ++key) {
    EXPECT_FALSE(m.levelDict[key].empty()) << key;
  }
  for (const auto& info : m.ConstellationDict) {
    // Each star lights one node, so the node list has to be exactly as long as the count the
    // progress is measured against.
    EXPECT_EQ(static_cast<int>(info->nodes.size()), info->nodeCount) << info->name;
    std::string stem = info->name;
    // The picture files are named after the constellation in lower case. The cast to unsigned char
    // matters because std::tolower is undefined for negative values.
    for (char& ch : stem) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const std::string& path :
         {"Textures/Event/" + stem, "Textures/Pattern/" + stem + "_0",
          "Textures/Pattern/" + stem + "_1", "Sprites/" + stem + "_0", "Sprites/" + stem + "_1"}) {
      EXPECT_TRUE(Resources::Bytes(path)) << path;
    }
  }
  m.SetEventDetail(Activity(kNow - 10));
  EXPECT_TRUE(m.HasEvent());
  EXPECT_TRUE(m.GetRandomLevel());
}

// --- the hearts ---

TEST_F(ConstellationFixture, HeartsDueWhileTheGameWasClosedAreCountedAtStart) {
  struct Case {
    const char* what;
    int hearts;
    int64_t start;  // stored refill start, 0: none
    int wantHearts;
    int64_t wantStart;
  };
  // One heart returns per 300 s. 1000 s hold three periods, and 3 + 3 is cut to 5, which clears
  // the start. 650 s hold two and leave 50, so the new start is kNow - 50. With 299 s nothing
  // changes, not even the start.
  const Case cases[] = {
      {"three hearts, 1000 s ago: capped at five", 3, kNow - 1000, 5, 0},
      {"two hearts, 650 s ago: two back, the rest carried", 2, kNow - 650, 4, kNow - 50},
      {"fewer than five without a start: all at once", 4, 0, 5, 0},
      {"a start in the future (clock set back): from now", 4, kNow + 900, 4, kNow},
      {"one heart, 299 s ago: none yet", 1, kNow - 299, 1, kNow - 299},
      {"a damaged count", 9, 0, 5, 0},
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(ConstellationEnergy::HeartsKey, c.hearts);
    PlayerPrefs::SetInt(ConstellationEnergy::CountDownStartKey, static_cast<int>(c.start));
    // The preferences are written first, because the next Instance() call reads them and settles
    // the hearts that are due.
    ConstellationEnergy::ResetInstance();
    ConstellationEnergy& e = ConstellationEnergy::Instance();
    EXPECT_EQ(e.Hearts(), c.wantHearts) << c.what;
    EXPECT_EQ(e.StartCountDownTime(), c.wantStart) << c.what;
    // The settled count is stored at once, so another launch doesn't grant the same hearts again.
    EXPECT_EQ(PlayerPrefs::GetInt(ConstellationEnergy::HeartsKey, -1), c.wantHearts) << c.what;
  }
  // Two hearts 650 s ago: the next heart in 250 s.
  PlayerPrefs::SetInt(ConstellationEnergy::HeartsKey, 2);
  PlayerPrefs::SetInt(ConstellationEnergy::CountDownStartKey, static_cast<int>(kNow - 650));
  ConstellationEnergy::ResetInstance();
  // Two periods are used up and 50 s of the third have passed: 300 - 50 = 250.
  EXPECT_EQ(ConstellationEnergy::Instance().GetHeartCountingTimeLeft(), 250);
}

TEST_F(ConstellationFixture, ASpentHeartComesBackAfterFiveMinutesAlsoAcrossARestart) {
  ConstellationEnergy& e = ConstellationEnergy::Instance();
  // With nothing stored the hearts start full.
  ASSERT_EQ(e.Hearts(), 5);
  EXPECT_EQ(e.ConsumeHeart(), 4);
  // The first heart spent from a full set starts the refill clock.
  EXPECT_EQ(e.StartCountDownTime(), kNow);
  EXPECT_EQ(e.GetHeartCountingTimeLeft(), 300);
  // The device clock jumps in milliseconds; the engine steps after it let the countdown tick and
  // notice the new time. At 299 s the heart is still missing.
  DeviceClock::Advance(299'000);
  Seconds(0.5f);
  EXPECT_EQ(e.Hearts(), 4);
  DeviceClock::Advance(1'000);
  Seconds(0.5f);
  EXPECT_EQ(e.Hearts(), 5) << "the countdown's last tick refills";
  EXPECT_EQ(e.StartCountDownTime(), 0);

  // Two spent 10 s apart, the game closed for six minutes: one back at the next start, and the
  // next one 300 s after the first period ended (the periods run from the first spend).
  e.ConsumeHeart();
  DeviceClock::Advance(10'000);
  // This second spend leaves the running period as it is.
  e.ConsumeHeart();
  EXPECT_EQ(e.Hearts(), 3);
  // The game is closed before the time passes, so the gap is settled from the stored start and not
  // by the countdown.
  ConstellationEnergy::ResetInstance();
  DeviceClock::Advance(360'000);
  ConstellationEnergy& later = ConstellationEnergy::Instance();
  EXPECT_EQ(later.Hearts(), 4);
  // 10 + 360 = 370 s since the first spend: one full period gives a heart (3 + 1), and 70 s of the
  // next are gone, so 230 remain.
  EXPECT_EQ(later.GetHeartCountingTimeLeft(), 230);

  // The device clock set back an hour: the period starts again from the new now.
  DeviceClock::Advance(-3'600'000);
  // The stored start now lies in the future. It moves to the new now, which keeps the four hearts
  // and gives a full 300 s wait.
  later.AutoFillHearts();
  EXPECT_EQ(later.Hearts(), 4);
  EXPECT_EQ(later.GetHeartCountingTimeLeft(), 300);
}

TEST_F(ConstellationFixture, HeartsNeverPassFiveNorGoBelowNone) {
  ConstellationEnergy& e = ConstellationEnergy::Instance();
  e.AddHearts(1);
  EXPECT_EQ(e.Hearts(), 5);
  // Seven spends against five hearts: the last two find none and leave the count at 0.
  for (int i = 0; i < 7; ++i) e.ConsumeHeart();
  EXPECT_EQ(e.Hearts(), 0);
  e.AddHearts(2);
  EXPECT_EQ(e.Hearts(), 2);
  e.RefillHearts();
  EXPECT_EQ(e.Hearts(), 5);
  // A full set has nothing to wait for, so the refill clock is cleared.
  EXPECT_EQ(e.StartCountDownTime(), 0);
}

TEST_F(ConstellationFixture, AConstellationActivityStartedByTheSchedulerRefillsTheHearts) {
  // One heart is spent first, since a full count would look the same with or without the refill.
  ConstellationEnergy::Instance().ConsumeHeart();
  ActivityScheduler::SetCurrentActivity(ActivityScheduler::ActivityKind::Collection, Activity(0, 0),
                                        3600);
  EXPECT_EQ(ConstellationEnergy::Instance().Hearts(), 5);
}

// --- the entry and the dialogs ---

TEST_F(ConstellationFixture, TheEntryCountsDownAndHidesForOtherOrFinishedEvents) {
  // Hours are padded to two digits but are not wrapped into days, so 100 hours stay 100. Time
  // already over shows as zero.
  EXPECT_EQ(ConstellationEventEntry::FormatLeft(3 * 3600 + 5 * 60 + 7), "03:05:07");
  EXPECT_EQ(ConstellationEventEntry::FormatLeft(100 * 3600), "100:00:00");
  EXPECT_EQ(ConstellationEventEntry::FormatLeft(-5), "00:00:00");

  struct Case {
    const char* what;
    const char* name;
    int stage;
    bool shown;
  };
  const Case cases[] = {
      {"a running constellation event", "Constellation", 0, true},
      {"its three constellations complete", "Constellation", 3, false},
      {"a drift-bottle collection", "Drift Bottle", 0, false},
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    PrefsStore::SetInt(ConstellationManager::kStageKey, c.stage);
    // Lets the stored stage count for this event; without it the finished case would begin again
    // at stage 0 and be shown.
    PrefsStore::SetInt(ConstellationManager::CONSTELLATION_EVENT_START_TIME, kNow - 10);
    Manager(5);
    // The test hands the event to the scheduler alone and never calls SetEventDetail itself. The
    // length is 3:05:17 and ten seconds are already gone, which gives the expected 03:05:07.
    ActivityScheduler::SetCurrentActivity(ActivityScheduler::ActivityKind::Collection,
                                          Activity(kNow - 10, 3 * 3600 + 5 * 60 + 17, c.name), -1);
    SceneObject* page = SceneObject::Create("Page");
    ConstellationEventEntry* entry = ConstellationEventEntry::Build(page);
    entry->Init();
    EXPECT_EQ(entry->gameObject()->activeSelf(), c.shown) << c.what;
    // Both hidden cases carry the same text, whether the event is finished or is another kind of
    // collection.
    EXPECT_EQ(entry->titleText->text(), c.shown ? "03:05:07" : "FINISHED") << c.what;
  }
}

// Adds the dialog templates to the fixture, after the base has reset the engine. The dialogs are
// opened by name and driven through their buttons' click events or the back key, then Seconds lets
// their animations play out.
class ConstellationDialogs : public ConstellationFixture {
 protected:
  void SetUp() override {
    ConstellationFixture::SetUp();
    ConstellationScene::Register();
    ShopDialog::RegisterTemplate();
  }
  static void SetCoins(int coins) {
    UserItems::SetAmount(UserItems::credit(), coins, false, false);
  }
  template <class D>
  static D* Top() {
    // Null both when no dialog is open and when the top one is of another type, so one check
    // covers closed and covered dialogs.
    return dynamic_cast<D*>(DialogManager::GetTopDialog());
  }
};

TEST_F(ConstellationDialogs, TheRefillTakesTwoHundredCoinsOrOpensTheShop) {
  struct Case {
    int coins;
    int wantCoins, wantHearts;
    bool shop;
  };
  // The price is exactly 200: with 200 coins the hearts go from 3 to 5 and the purse to 0. One
  // coin less changes neither coins nor hearts and puts the shop on top.
  const Case cases[] = {{200, 0, 5, false}, {199, 199, 3, true}};
  for (const Case& c : cases) {
    // Removes what the previous case left open, so that it can't be mistaken for this case's
    // result.
    DialogManager::Clear();
    SetCoins(c.coins);
    ConstellationEnergy::ResetInstance();
    PlayerPrefs::SetInt(ConstellationEnergy::HeartsKey, 3);
    // A start time is needed: three hearts without one would be filled to five on loading, before
    // the button is pressed.
    PlayerPrefs::SetInt(ConstellationEnergy::CountDownStartKey, static_cast<int>(kNow));
    DialogManager::ShowDialog(DialogNames::ConstellationRefillEnergyDialog, nullptr,
                              DialogShowMode::kStack);
    auto* dialog = Top<ConstellationRefillEnergyDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->energyText->text(), "3");
    dialog->refillButton->onClick().Invoke();
    Seconds(1);
    EXPECT_EQ(UserItems::GetCredits(), c.wantCoins) << c.coins;
    EXPECT_EQ(ConstellationEnergy::Instance().Hearts(), c.wantHearts) << c.coins;
    DialogBase* top = DialogManager::GetTopDialog();
    EXPECT_EQ(top && top->gameObject()->name() == DialogNames::Shop, c.shop) << c.coins;
  }
}

TEST_F(ConstellationDialogs,
       TheBackKeyPassesOverTheRewardAndUnlockedDialogsAndClosesTheIntroduction) {
  bool claimed = false, closed = false;
  ConstellationRewardDialog::ShowDialog(
      0, 40, [&] { claimed = true; }, [&] { closed = true; });
  auto* reward = Top<ConstellationRewardDialog>();
  ASSERT_TRUE(reward);
  EXPECT_FALSE(reward->coinRectTransform->activeSelf()) << "no coins: only the stars";
  // With the coins hidden the stars move to the centre.
  EXPECT_EQ(RectTransform::Of(*reward->starRectTransform)->anchoredPosition().x, 0);
  DialogManager::ProcessEscapeRequest();
  Seconds(1);
  // The same object is still on top, so the back key neither closed the dialog nor replaced it.
  EXPECT_EQ(Top<ConstellationRewardDialog>(), reward);
  // Claiming is the way out here, and it runs both callbacks.
  reward->claimButton->onClick().Invoke();
  Seconds(1);
  EXPECT_TRUE(claimed);
  EXPECT_TRUE(closed);

  // The next two dialogs show constellations of the running event, so one has to be set up before
  // they open.
  Manager(5);
  ConstellationManager::Instance().SetEventDetail(Activity(kNow - 10));
  bool done = false;
  ConstellationUnlockedDialog::ShowDialog(ConstellationManager::Instance().ConstellationInfos[0],
                                          [&] { done = true; });
  ASSERT_TRUE(Top<ConstellationUnlockedDialog>());
  DialogManager::ProcessEscapeRequest();
  Seconds(1);
  EXPECT_TRUE(Top<ConstellationUnlockedDialog>()) << "the back key does nothing";
  // With the second already waited this makes 4.5 s, past the 4.2 s after which it closes.
  Seconds(3.5f);
  EXPECT_FALSE(Top<ConstellationUnlockedDialog>()) << "it closes itself after 4.2 s";
  EXPECT_TRUE(done);

  bool cancelled = false;
  auto context = std::make_shared<ConstellationIntroduceDialogContext>();
  context->onCancelAction = [&] { cancelled = true; };
  ConstellationIntroduceDialog::ShowDialog(context);
  auto* intro = Top<ConstellationIntroduceDialog>();
  ASSERT_TRUE(intro);
  // Names come from the table through the event's infos, in order, so the third title is the third
  // constellation.
  EXPECT_EQ(intro->titleList[2]->text(), "C3");
  DialogManager::ProcessEscapeRequest();
  Seconds(1);
  EXPECT_FALSE(Top<ConstellationIntroduceDialog>());
  // Leaving by the back key counts as cancelling and runs the context's action.
  EXPECT_TRUE(cancelled);
}

TEST_F(ConstellationDialogs, HomePopsTheIntroductionOncePerIntervalPreferringTheCollection) {
  Manager(5);
  using Kind = ActivityScheduler::ActivityKind;
  // Both kinds of activity are running, so the pop-up has to choose, and the steps below expect
  // the collection's introduction.
  ActivityScheduler::SetCurrentActivity(Kind::Battle, Activity(kNow - 10, 3600, "Wheel"), -1);
  ActivityScheduler::SetCurrentActivity(Kind::Collection, Activity(kNow - 10), -1);
  struct Step {
    const char* what;
    int64_t at;
    bool pops;
  };
  // The interval is 43,200 s. Exactly that long after the first pop-up is still too early. The
  // third home lies 43,201 s after the second, so it is past the interval even when counted from
  // there.
  const Step steps[] = {
      {"the first home with nothing stored", kNow, true},
      {"a later home within twelve hours", kNow + 43200, false},
      {"past the interval", kNow + 43201 + 43200, true},
  };
  for (const Step& step : steps) {
    // An introduction left open by the step before would be found by Top and pass for a new one.
    DialogManager::Clear();
    sync_->serverSeconds = step.at;
    // The activity lasts an hour while the steps are twelve hours and more apart, so its end is
    // moved along to keep it running.
    ActivityScheduler::PeekCurrentActivity(Kind::Collection)->endTime = step.at + 60;
    EXPECT_EQ(ActivityPopup::ShouldPopupActivityDialog(true, false, nullptr), step.pops)
        << step.what;
    Seconds(1);
    auto* intro = Top<ConstellationIntroduceDialog>();
    EXPECT_EQ(intro != nullptr, step.pops) << step.what;
    if (intro) {
      // The automatic pop-up marks itself as a guide and names the page it came from.
      EXPECT_TRUE(intro->selfContext->IsGuide);
      EXPECT_EQ(intro->selfContext->Page, "home_page");
    }
  }
  // A launch link's pop-up does not wait for the interval.
  DialogManager::Clear();
  // The server clock still stands at the last step, where the introduction has just popped, so the
  // interval has hardly begun and it opens all the same.
  EXPECT_TRUE(ActivityPopup::PopupConstellation(false, false, nullptr));
  Seconds(0.5f);
  EXPECT_TRUE(Top<ConstellationIntroduceDialog>());
}

}  // namespace
}  // namespace qv
