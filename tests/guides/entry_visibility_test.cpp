// When home and the game page show the daily challenge: the scheduler's gate, today's puzzle still
// to play, the unlock level, the few levels after the login or the trigger, and a tap already made.
#include "guides/entry_visibility.h"

#include <gtest/gtest.h>

#include <string>

#include "economy/economy_fixture.h"
#include "events/cross_data_manager.h"
#include "game/wiring/wiring.h"
#include "services/server/sync_data.h"

namespace qv::test {
namespace {

class EntryVisibilityTest : public EconomyFixture {
 protected:
  // The base fixture comes up first and, in TearDown, goes down last. The manager is reset on both
  // sides so that no state passes between tests.
  void SetUp() override {
    EconomyFixture::SetUp();
    CrossDataManager::ResetInstance();
    InstallAllPorts();
  }
  void TearDown() override {
    CrossDataManager::ResetInstance();
    // These globals outlive the test, so the values set by the last row are put back.
    AppGlobals::LoginGameLevel = 1;
    AppGlobals::MainPageClgClicked = false;
    EconomyFixture::TearDown();
  }
};

TEST_F(EntryVisibilityTest, TheDailyChallengeShowsWhileTodaysPuzzleIsOpenAndTheEntryOnlySoonAfter) {
  struct Case {
    const char* what;
    const char* triggers;  // the "dychl" trigger levels
    int level, login;
    bool doneToday, clicked;
    bool daily, entry;
  };
  // The entry counts from the later of trigger and login. With trigger 10 and login 1, level 15
  // still shows it and 16 does not; with login 14 the last level is 19. The unlock level holds
  // back only the entry, as the row at level 2 shows. In the last row two triggers make the match
  // exact, so level 15 is closed.
  const Case cases[] = {
      {"below the trigger", "[10]", 9, 1, false, false, false, false},
      {"on the trigger", "[10]", 10, 1, false, false, true, true},
      {"five past the trigger", "[10]", 15, 1, false, false, true, true},
      {"past both the login and the trigger", "[10]", 16, 1, false, false, true, false},
      {"five past a late login", "[10]", 19, 14, false, false, true, true},
      {"six past a late login", "[10]", 20, 14, false, false, true, false},
      {"today's puzzle done", "[10]", 12, 1, true, false, false, false},
      {"the entry tapped this run", "[10]", 12, 1, false, true, true, false},
      {"open below the unlock level", "[1]", 2, 1, false, false, true, false},
      {"a listed level only", "[10,20]", 15, 12, false, false, false, false},
  };
  for (const Case& c : cases) {
    // Each row sets every input again, because the globals and preferences keep what the row
    // before left.
    bridge->actConfig =
        std::string(R"({"control":{"dychl":{"trigger_levels":)") + c.triggers + "}}}";
    ActivityScheduler::ResetConfig();
    LevelController::Instance().CurrentLevel = c.level;
    LevelController::Instance().MaxPassedLevel = c.level - 1;
    AppGlobals::LoginGameLevel = c.login;
    AppGlobals::MainPageClgClicked = c.clicked;
    // Deleting first keeps the finished mark of one row from hiding the challenge in the next.
    PrefsStore::DeleteKey(CrossDataManager::kLastTimeKey);
    if (c.doneToday)
      PrefsStore::SetDateTime(CrossDataManager::kLastTimeKey, SyncData::ServerTime());
    EXPECT_EQ(EntryVisibility::ShouldShowDailyChallenge(), c.daily) << c.what;
    EXPECT_EQ(EntryVisibility::ShouldShowChallengeEntry(), c.entry) << c.what;
  }
}

}  // namespace
}  // namespace qv::test
