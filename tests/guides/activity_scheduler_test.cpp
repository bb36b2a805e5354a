// The activity scheduler over fixture configurations: level gates, triggers by exact level and by
// last digit, stored records, the time trigger's windows, popups, and the packaged configuration
// standing in for a damaged remote one.
#include "guides/activity_scheduler.h"

#include <gtest/gtest.h>

#include <string>

#include "core/storage/prefs_store.h"
#include "economy/economy_fixture.h"
#include "engine/data/json_node.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/resources.h"

namespace qv::test {
namespace {

using Kind = ActivityScheduler::ActivityKind;

// The fragment carries no outer braces, since Configure adds them and appends the control object.
// Tests refer to these entries by id, and id 42 must stay absent for the missing-id test to hold.
constexpr const char* kDetails =
    R"("details":[{"id":1,"name":"boggle one"},{"id":2,"name":"Wheel of Words"},)"
    R"({"id":3,"name":"drift bottle"},{"id":7,"name":"Constellation","picture":"http://x/7.png"},)"
    R"({"id":9,"name":"Starter Sale"}])";

class ActivitySchedulerTest : public EconomyFixture {
 protected:
  // The argument is the inside of the control object, so callers pass comma-separated members
  // without braces around them. The reset has to follow the assignment: the configuration is read
  // once per run, and without it the previous text would stay in force.
  void Configure(const std::string& control) {
    bridge->actConfig = std::string("{") + kDetails + ",\"control\":{" + control + "}}";
    ActivityScheduler::ResetConfig();
  }
  // Moves both counters together, so level 20 goes with a highest passed level of 19.
  static void AtLevel(int level) {
    LevelController::Instance().CurrentLevel = level;
    LevelController::Instance().MaxPassedLevel = level - 1;
  }
};

TEST_F(ActivitySchedulerTest, LevelGates) {
  // A list with one level is a threshold: 30 opens hint at 30 and keeps it open at 500. A list
  // with several levels matches exactly, so rank is open at 30 and 50 but closed at 40 and 51. An
  // empty list, or no node at all as for Growth, stays closed.
  Configure(R"("hint":{"trigger_levels":[30]},"rank":{"trigger_levels":[30,50]},)"
            R"("team":{"trigger_levels":[]})");
  struct Case {
    Kind kind;
    int level;
    bool enabled;
  } cases[] = {{Kind::Hint, 29, false}, {Kind::Hint, 30, true},  {Kind::Hint, 500, true},
               {Kind::Rank, 30, true},  {Kind::Rank, 40, false}, {Kind::Rank, 50, true},
               {Kind::Rank, 51, false}, {Kind::Team, 99, false}, {Kind::Growth, 99, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(ActivityScheduler::ShouldFuncEnable(c.kind, c.level), c.enabled)
        << ActivityScheduler::GetConfigName(c.kind) << " " << c.level;
  }
  EXPECT_EQ(ActivityScheduler::GetTriggerLevel(Kind::Hint), 30);
  // A single gate level exists only when the list holds one entry; rank has two, which gives -1.
  EXPECT_EQ(ActivityScheduler::GetTriggerLevel(Kind::Rank), -1);

  // Read once per run: a new platform text is not seen until the configuration is reset.
  bridge->actConfig = R"({"control":{"hint":{"trigger_levels":[1]}}})";
  // Level 5 lies below the old gate of 30 and above the new gate of 1, so the answer tells which
  // text is in force.
  EXPECT_FALSE(ActivityScheduler::ShouldFuncEnable(Kind::Hint, 5));
  ActivityScheduler::ResetConfig();
  EXPECT_TRUE(ActivityScheduler::ShouldFuncEnable(Kind::Hint, 5));
}

TEST_F(ActivitySchedulerTest, WithoutAnyConfigurationEveryGateIsClosed) {
  // This parses as JSON, but it is an array and so has no control member to look up.
  bridge->actConfig = "[1, 2]";
  ActivityScheduler::ResetConfig();
  // A build without the packaged table: the damaged remote text is all there is.
  const std::string assets = Resources::AssetsRoot();
  // The assets root outlives the test and must be put back below. The checks in between are EXPECT
  // rather than ASSERT, because an ASSERT that fails would return before the root is restored.
  Resources::SetAssetsRoot(DataFolder::Path());
  EXPECT_FALSE(ActivityScheduler::ShouldFuncEnable(Kind::Hint, 100));
  // With no configuration the trigger level is 1 although the gate is closed, so a positive level
  // alone does not prove that a function is enabled.
  EXPECT_EQ(ActivityScheduler::GetTriggerLevel(Kind::Hint), 1);
  EXPECT_EQ(ActivityScheduler::GetCurrentActivity(Kind::Battle), nullptr);
  Resources::SetAssetsRoot(assets);
}

TEST_F(ActivitySchedulerTest, AnExactTriggerLevelStartsItsActivityOnce) {
  Configure(R"("collection":{"trigger_levels":[10,20],"activities":[7],"during_time":3600})");
  // Level 15 is past the trigger at 10 and short of the one at 20; a trigger level already passed
  // is not made up for later.
  AtLevel(15);
  EXPECT_EQ(ActivityScheduler::GetCurrentActivity(Kind::Collection), nullptr);
  AtLevel(20);
  // No trigger call comes before this one: asking for the current activity at a trigger level is
  // enough to start it.
  auto current = ActivityScheduler::GetCurrentActivity(Kind::Collection);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->id, 7);
  EXPECT_EQ(current->startTime, kNow);
  EXPECT_EQ(current->endTime, kNow + 3600);
  EXPECT_TRUE(current->IsOnGoing());
  EXPECT_EQ(PrefsStore::GetInt("last_trigger_level_of_collection", 0), 20);

  // Over: asking again at the same level starts nothing new.
  AdvanceHours(2);
  // Two hours are longer than the 3600 second window, so the activity has ended. A restart would
  // move the end to kNow + 7200 + 3600 = kNow + 10800; the unchanged end shows that level 20 was
  // not used twice.
  ActivityScheduler::TryTriggerActivityByLevel(Kind::Collection, 20, false);
  EXPECT_EQ(ActivityScheduler::PeekCurrentActivity(Kind::Collection)->endTime, kNow + 3600);

  // The record file brings it back in the next run.
  ActivityScheduler::ResetConfig();
  // The record that comes back has already ended, an hour before the advanced clock. A non-null
  // result therefore does not mean that the activity is running; IsOnGoing has to be asked as
  // well.
  auto again = ActivityScheduler::GetCurrentActivity(Kind::Collection);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->id, 7);
  EXPECT_EQ(again->endTime, kNow + 3600);
}

TEST_F(ActivitySchedulerTest, TailsPickByPositionAndTheLevelBeforeATriggerPrefetches) {
  // The position of the level's last digit in trigger_level_tails picks the activity at the same
  // position. Level 25 ends in 5, position 0, giving id 1; level 30 ends in 0, position 1, giving
  // id 2. The third activity has no matching tail.
  Configure(R"("battle":{"trigger_levels":[],"trigger_level_tails":[5,0],)"
            R"("activities":[1,2,3],"during_time":600},)"
            R"("collection":{"trigger_levels":[20],"activities":[7],"during_time":600})");
  ActivityScheduler::TryTriggerActivityByLevel(Kind::Battle, 25, false);
  EXPECT_EQ(ActivityScheduler::PeekCurrentActivity(Kind::Battle)->id, 1);
  // An hour outlasts the 600 second window, so the first battle is over before the next trigger.
  AdvanceHours(1);
  ActivityScheduler::TryTriggerActivityByLevel(Kind::Battle, 30, false);
  EXPECT_EQ(ActivityScheduler::PeekCurrentActivity(Kind::Battle)->id, 2);

  // One level short of the trigger at 20, no activity record may appear yet.
  ActivityScheduler::TryTriggerActivityByLevel(Kind::Collection, 19, false);
  EXPECT_EQ(ActivityScheduler::PeekCurrentActivity(Kind::Collection), nullptr);
}

TEST_F(ActivitySchedulerTest, WithoutDuringTimeAnActivityIsNeverOngoing) {
  // Without during_time the length is zero. A record is still created, with its start equal to its
  // end.
  Configure(R"("battle":{"trigger_levels":[5],"activities":[1]})");
  ActivityScheduler::TryTriggerActivityByLevel(Kind::Battle, 5, false);
  auto current = ActivityScheduler::PeekCurrentActivity(Kind::Battle);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->startTime, current->endTime);
  EXPECT_FALSE(current->IsOnGoing());
}

TEST_F(ActivitySchedulerTest, MissingIdsAndEmptyListsTriggerNothing) {
  // Both nodes list level 5, so the level matches and the choice of activity is what fails: id 42
  // has no entry in the details, and the second list is empty.
  Configure(R"("battle":{"trigger_levels":[5],"activities":[42],"during_time":60},)"
            R"("collection":{"trigger_levels":[5],"activities":[],"during_time":60})");
  ActivityScheduler::TryTriggerActivityByLevel(Kind::Battle, 5, false);
  ActivityScheduler::TryTriggerActivityByLevel(Kind::Collection, 5, false);
  EXPECT_EQ(ActivityScheduler::PeekCurrentActivity(Kind::Battle), nullptr);
  EXPECT_EQ(ActivityScheduler::PeekCurrentActivity(Kind::Collection), nullptr);
  // A failed start must not store its level, since a stored level counts as already used.
  EXPECT_FALSE(PrefsStore::HasKey("last_trigger_level_of_battle"));
}

TEST_F(ActivitySchedulerTest, TimeTriggerWaitsForLevelInstallTimeAndTheGap) {
  // The only trigger level is 100, far above the levels in the steps, so any start seen below
  // comes from the time trigger.
  Configure(R"("battle":{"trigger_levels":[100],"activities":[1]},)"
            R"("collection":{"trigger_levels":[],"activities":[]})");
  PrefsStore::SetDateTime("install_datetime", PrefsStore::DateTime(std::chrono::seconds(kNow)));
  // The steps build on each other and their order matters. The clock stands at 0, 21, 21, 22, 25
  // and 31 hours. The start at 21 h lasts three hours, so 22 h is inside it, 25 h is one hour
  // after its end and 31 h is seven hours after.
  struct Step {
    double hoursLater;  // from the previous step
    int level;
    bool starts;
    const char* why;
  } steps[] = {
      {0, 45, false, "inside the install window"},
      {21, 39, false, "level 39"},
      {0, 40, true, "level 40, 21 h after install"},
      {1, 40, false, "a battle or collection is ongoing"},
      {3, 40, false, "inside the gap after the last end"},
      {6, 40, true, "the gap has passed"},
  };
  // The value -1 stands for no record, so a first start also shows up as a change.
  auto startOf = [](Kind kind) {
    const auto record = ActivityScheduler::PeekCurrentActivity(kind);
    return record ? record->startTime : -1;
  };
  int started = 0;
  for (const Step& s : steps) {
    AdvanceHours(s.hoursLater);
    AtLevel(s.level);
    const int64_t battleBefore = startOf(Kind::Battle);
    const int64_t collectionBefore = startOf(Kind::Collection);
    // A start is detected by comparing the start times before and after this call. Both kinds are
    // compared because the pick may land in either slot.
    ActivityScheduler::TryTriggerActivityByTime();
    std::shared_ptr<ActivityDetail> picked;
    if (startOf(Kind::Battle) != battleBefore)
      picked = ActivityScheduler::PeekCurrentActivity(Kind::Battle);
    if (startOf(Kind::Collection) != collectionBefore) {
      picked = ActivityScheduler::PeekCurrentActivity(Kind::Collection);
    }
    EXPECT_EQ(picked != nullptr, s.starts) << s.why;
    if (!picked) continue;
    ++started;
    // Neither control node sets during_time, so the three hours cannot come from them.
    EXPECT_EQ(picked->endTime - picked->startTime, 10800) << "the remote default duration";
    // The next level-triggered battle is the boggle one: never picked by time.
    EXPECT_NE(picked->GetSubType(), ActivitySubType::Boggle);
    // A wheel activity belongs in the battle slot and any other pick in the collection slot. The
    // comparison is between shared pointers, so it asks for the same record object, not an equal
    // one.
    const bool wheel = picked->GetSubType() == ActivitySubType::Wheel;
    EXPECT_EQ(ActivityScheduler::PeekCurrentActivity(wheel ? Kind::Battle : Kind::Collection),
              picked);
    // A start by time stores the current level as well, although 40 is in neither trigger list.
    EXPECT_EQ(PrefsStore::GetInt(
                  wheel ? "last_trigger_level_of_battle" : "last_trigger_level_of_collection", 0),
              40);
  }
  // The checks after the continue run only for steps that started something; this count shows that
  // they ran twice.
  EXPECT_EQ(started, 2);
}

TEST_F(ActivitySchedulerTest, PopupsAskOnceAndNeverForTheGuess) {
  Configure(R"("discount2":{"trigger_levels":[12],"activities":[9],"during_time":3600,)"
            R"("entry_pos":[2,3],"popup":1},)"
            R"("discount3":{"trigger_levels":[12],"activities":[9],"during_time":3600,"popup":0},)"
            R"("guess":{"trigger_levels":[12],"activities":[9],"during_time":3600,"popup":1})");
  // The level is passed in as an argument, so AtLevel is not needed here.
  EXPECT_TRUE(ActivityScheduler::ShouldPopupDialog(Kind::Discount2, 12));
  EXPECT_FALSE(ActivityScheduler::ShouldPopupDialog(Kind::Discount3, 12));
  // The guess has the same level, activity and popup value as discount2, so only its kind can
  // explain the refusal.
  EXPECT_FALSE(ActivityScheduler::ShouldPopupDialog(Kind::Guess, 12));
  EXPECT_TRUE(ActivityScheduler::ShouldShowEntry(Kind::Discount2, 12,
                                                 ActivityScheduler::EntryPage::GamePage, false));
  EXPECT_FALSE(ActivityScheduler::ShouldShowEntry(Kind::Discount2, 12,
                                                  ActivityScheduler::EntryPage::HomePage, false));
  ActivityScheduler::SetDonePopupDialog(Kind::Discount2);
  EXPECT_FALSE(ActivityScheduler::ShouldPopupDialog(Kind::Discount2, 12));
  // The clock has not moved, so the 3600 second window would still be open. Paying ends the
  // activity early but keeps its record, which the next line dereferences.
  ActivityScheduler::PaySucceedDiscountActivity();
  EXPECT_FALSE(ActivityScheduler::PeekCurrentActivity(Kind::Discount2)->IsOnGoing());
}

TEST_F(ActivitySchedulerTest, GuideStyleRotatesAwayFromTheLastOne) {
  Configure(R"("discount1":{"trigger_levels":[3,4,5,6],"activities":[9],"during_time":60})");
  ActivityScheduler::TryTriggerActivityByLevel(Kind::Discount1, 3, false);
  // The default of -1 tells a style that was never written from style 0.
  EXPECT_EQ(PrefsStore::GetInt(ActivityScheduler::kGuideStyleKey, -1), 0) << "the first is Normal";
  int last = 0;
  for (int level = 4; level <= 6; ++level) {
    // An hour outlasts the 60 second window, so every level in the loop can start a new activity.
    AdvanceHours(1);
    ActivityScheduler::TryTriggerActivityByLevel(Kind::Discount1, level, false);
    const int style = PrefsStore::GetInt(ActivityScheduler::kGuideStyleKey, -1);
    // Only the style just before is excluded: 0, 1, 0 would pass, while 0, 1, 1 would not.
    EXPECT_NE(style, last);
    EXPECT_GE(style, 0);
    EXPECT_LE(style, 2);
    last = style;
  }
}

TEST_F(ActivitySchedulerTest, ADamagedRemoteConfigurationFallsBackToThePackagedOne) {
  bridge->actConfig = "{\"control\": [";
  ActivityScheduler::ResetConfig();
  // These levels belong to the packaged configuration, so moving a gate there means changing them
  // here too.
  EXPECT_FALSE(ActivityScheduler::ShouldFuncEnable(Kind::BigHint, 29));
  EXPECT_TRUE(ActivityScheduler::ShouldFuncEnable(Kind::BigHint, 30));
  EXPECT_TRUE(ActivityScheduler::ShouldFuncEnable(Kind::OnlineReward, 10));
  EXPECT_FALSE(ActivityScheduler::ShouldFuncEnable(Kind::OnlineReward, 9));
  EXPECT_EQ(ActivityScheduler::GetTriggerLevel(Kind::DailyChallenge), 10);
}

TEST_F(ActivitySchedulerTest, ThePackagedConfigurationNamesEveryControlNode) {
  bridge->actConfig.clear();
  ActivityScheduler::ResetConfig();
  // This has to be an ASSERT. With no configuration loaded GetTriggerLevel answers 1, and the loop
  // below would pass without having checked anything.
  ASSERT_TRUE(ActivityScheduler::ShouldFuncEnable(Kind::Hint, 100));
  // The walk relies on the kinds being numbered without gaps from 0, with Unknown after the last
  // real one. A kind added before Unknown is then covered without a change here.
  for (int k = 0; k < static_cast<int>(Kind::Unknown); ++k) {
    const Kind kind = static_cast<Kind>(k);
    // The rating prompt asks at several milestone levels instead of opening once.
    const bool gate = ActivityScheduler::GetTriggerLevel(kind) > 0 ||
                      (kind == Kind::RateUs && ActivityScheduler::ShouldFuncEnable(kind, 8));
    // The comparison depends on the order of the enum: a kind inserted before Discount3 counts as
    // timed and is excused from having a gate level.
    const bool timed = kind <= Kind::Discount3 || kind == Kind::Guess;
    EXPECT_TRUE(gate || timed) << ActivityScheduler::GetConfigName(kind) << " has one gate level";
  }
}

}  // namespace
}  // namespace qv::test
