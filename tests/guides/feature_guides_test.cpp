// The tutorials that point at a feature: the hint button's (its level-3 gift and the stuck
// player's hints), the entry family's start conditions and stored flags (each starts once, and a
// missing entry ends its step without leaving a bubble; home's daily challenge guide waits for
// its button to show), and the how-to-play page turner and line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "economy/economy_fixture.h"
#include "engine/scene/scene_object.h"
#include "engine/util/port.h"
#include "events/cross_data_manager.h"
#include "events/ports.h"
#include "guides/activity_scheduler.h"
#include "guides/entry_guides.h"
#include "guides/guide_manager.h"
#include "guides/how_play_dialog.h"
#include "guides/job_list_dialog.h"
#include "guides/level_feature_guides.h"
#include "guides/title_manager.h"
#include "levels/level_controller.h"
#include "support/frame_pump.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv::test {
namespace {

// Drives the feature tutorials through their real entry points (TryTriggerSelf, MoveNext, a
// dispatched event) and reads the outcome from step ids, stored flags and the hint balance. Each
// fixture test starts from a small guide table and an activity config that sets the trigger
// levels, then places the player with At before asking a guide anything. Guides wait for their
// target over several frames, so tests that expect a step to end pump frames first. The page
// turner, the how-to-play line and the job row's progress are checked mostly through static
// functions that need no table.
constexpr const char* kTable = R"({"groups":[
  {"key":"hintGuide","type":"normal","steps":[{"id":0},{"id":1,"reset_id":1},{"id":2,"is_end":true}]},
  {"key":"elephantGuide","type":"entry","steps":[{"id":0},{"id":1,"reset_id":0},{"id":2,"is_end":true}]},
  {"key":"bigHintGuide","type":"entry","steps":[{"id":0},{"id":1,"reset_id":0},{"id":2,"is_end":true}]},
  {"key":"onlineRewardGuide","type":"entry","steps":[{"id":0},{"id":1,"reset_id":0},{"id":2,"is_end":true}]},
  {"key":"dailyChallengEntryGuide","type":"entry","steps":[{"id":0},{"id":1,"reset_id":0},{"id":2,"reset_id":3},{"id":3,"is_end":true}]}
]})";

class FeatureGuidesTest : public EconomyFixture {
 protected:
  // The config text has to be in the bridge before ResetConfig, so that the scheduler works from
  // these trigger levels. InitWith then builds the guide records from the table, which the guides'
  // step moves rely on.
  void SetUp() override {
    EconomyFixture::SetUp();
    bridge->actConfig =
        R"({"details":[],"control":{"elephant":{"trigger_levels":[15]},"bighint":{"trigger_levels":[30]},)"
        R"("online_reward":{"trigger_levels":[10]}}})";
    ActivityScheduler::ResetConfig();
    GuideManager::InitWith(kTable);
  }
  // The guide and daily-challenge state is global, so it is cleared here, before the base fixture
  // goes, and one test's records cannot reach the next.
  void TearDown() override {
    GuideManager::Clear();
    CrossDataManager::ResetInstance();
    EconomyFixture::TearDown();
  }
  // Places the player: `current` is the level being played, `maxPassed` the highest one finished.
  // On a first visit current is maxPassed + 1; a larger maxPassed means a replay.
  static void At(int current, int maxPassed) {
    LevelController::Instance().CurrentLevel = current;
    LevelController::Instance().MaxPassedLevel = maxPassed;
  }
  template <class G>
  G* Make() {
    return SceneObject::Create("Guide")->AddComponent<G>();
  }
  // Replaces the whole config, so the elephant, big hint and online reward triggers from SetUp are
  // gone afterwards. It can be called several times within one test.
  void DailyTriggerAt(int level) {
    bridge->actConfig =
        R"({"details":[],"control":{"dychl":{"trigger_levels":[)" + std::to_string(level) + "]}}}";
    ActivityScheduler::ResetConfig();
  }
  // The challenge's gate as start-up wires it: the activity's trigger level.
  ScopedPort<bool(int)> dailyGate_{events::ports().isDailyChallengeEnabled, [](int level) {
                                     // The level is looked up in the scheduler at the time of the
                                     // call, so a later DailyTriggerAt moves the gate without
                                     // wiring the port again.
                                     return ActivityScheduler::ShouldFuncEnable(
                                         ActivityScheduler::ActivityKind::DailyChallenge, level);
                                   }};
};

TEST_F(FeatureGuidesTest, HintGuideGivesTwoHintsOnEveryEntryOfLevelThreeAsTheHighestLevel) {
  HintGuide* guide = Make<HintGuide>();
  // `hints` is the gain from a single offer. The first row appears twice on purpose: the gift
  // comes again on re-entry, as long as level 3 itself has not been passed.
  struct Case {
    int current, maxPassed, hints;
  } cases[] = {{3, 2, 2}, {3, 2, 2}, {3, 3, 0}, {2, 2, 0}, {4, 3, 0}};
  for (const Case& c : cases) {
    At(c.current, c.maxPassed);
    // The balance carries over from row to row, so the gain is measured against the value just
    // before the offer.
    const int before = UserItems::GetHints();
    EXPECT_FALSE(guide->TryTriggerSelf()) << "it never stops the manager's offer";
    EXPECT_EQ(UserItems::GetHints() - before, c.hints) << c.current << "/" << c.maxPassed;
    EXPECT_EQ(guide->StepId(), 0) << "the offer runs no step";
  }
}

TEST_F(FeatureGuidesTest, AStuckPlayerGetsThreeHintsOncePerInstallation) {
  // The returned pointer is not needed: the component reacts to the event by itself once it is in
  // the scene.
  Make<HintGuide>();
  At(5, 4);
  const int before = UserItems::GetHints();
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::SHOW_HINT_GUIDE);
  EXPECT_EQ(UserItems::GetHints(), before + 3);
  EXPECT_TRUE(PrefsStore::GetBool(HintGuide::kGroupKey, false));
  // Without a hint button nothing is shown, and the tip is not offered again.
  PumpFrames(60);
  // The same event a second time adds nothing, because the group's flag was stored by the first
  // one. The balance stays at before + 3 instead of reaching before + 6.
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::SHOW_HINT_GUIDE);
  EXPECT_EQ(UserItems::GetHints(), before + 3);
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::GuideTutorialDialog));
}

TEST_F(FeatureGuidesTest, HandedOverWithoutAHintButtonTheStepEndsWithoutABubble) {
  HintGuide* guide = Make<HintGuide>();
  // Moves from step 0 to step 1, the step that looks for the button. In the table the next step,
  // 2, is the end mark, which is what IsCompleted reports below.
  guide->MoveNext();
  EXPECT_EQ(guide->StepId(), 1);
  PumpFrames(60);
  EXPECT_TRUE(guide->IsCompleted()) << "no hint button: the step ends rather than wait forever";
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::GuideTutorialDialog));
}

// The replay rows show two different rules. Online reward needs its level to be the newest one, so
// 10 with 20 passed is refused, while the elephant goes by the current level alone and accepts 15
// with 30 passed.
TEST_F(FeatureGuidesTest, EntryGuidesStartOnceOnTheirOwnLevels) {
  struct Case {
    const char* name;
    int current, maxPassed;
    bool elephant, bigHint, online;
  } cases[] = {
      {"level 9", 9, 8, false, false, false},
      {"online reward's level", 10, 9, false, false, true},
      {"an old level replayed", 10, 20, false, false, false},
      {"elephant's level", 15, 14, true, false, false},
      {"elephant's level replayed", 15, 30, true, false, false},
      {"big hint's level", 30, 29, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    At(c.current, c.maxPassed);
    // The guides are plain temporaries outside the scene, and asking ShouldStart does not use up
    // the one start: the elephant answers true in two rows running.
    EXPECT_EQ(ElephantGuide().ShouldStart(), c.elephant);
    EXPECT_EQ(BigHintGuide().ShouldStart(), c.bigHint);
    EXPECT_EQ(OnLineRewardGuide().ShouldStart(), c.online);
  }
}

TEST_F(FeatureGuidesTest, AnEntryGuideStartsOnceAndAMissingEntryEndsItsStep) {
  At(30, 29);
  BigHintGuide* guide = Make<BigHintGuide>();
  EXPECT_TRUE(guide->TryTriggerSelf());
  EXPECT_TRUE(PrefsStore::GetBool(BigHintGuide::kGroupKey, false)) << "the flag is set at start";
  EXPECT_EQ(guide->StepId(), 1);
  PumpFrames(60);
  EXPECT_TRUE(guide->IsCompleted()) << "no big hint button on the page: the step ends";
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::GuideTutorialDialog));
  // The player still stands at 30/29, where the first offer was accepted, so the refusal comes
  // from what that start left behind and not from the level.
  EXPECT_FALSE(guide->TryTriggerSelf()) << "never again";
}

TEST_F(FeatureGuidesTest, TheDailyChallengeGuideStartsOnlyOnTheUnlockLevelFromTen) {
  struct Case {
    const char* name;
    int trigger, maxPassed;
    bool starts;
  } cases[] = {
      {"the unlock level", 10, 9, true},
      {"a later unlock level", 14, 13, true},
      {"one above the unlock level", 10, 10, false},
      {"below the unlock level", 10, 8, false},
      {"an unlock below ten", 8, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DailyTriggerAt(c.trigger);
    // The current level follows from maxPassed, so a row starts when maxPassed + 1 equals the
    // trigger and is at least 10. With trigger 14 and 13 passed the level is 14 and the guide
    // starts; with trigger 8 and 7 passed the levels match, but 8 is too low.
    At(c.maxPassed + 1, c.maxPassed);
    EXPECT_EQ(DailyChallengeGuide().ShouldStart(), c.starts);
  }
  // Goes back to the first row's situation, which starts the guide, so that the stored time below
  // is the one difference.
  At(10, 9);
  DailyTriggerAt(10);
  // A time far in the future makes the puzzle count as done whatever the clock says when the test
  // runs.
  PrefsStore::SetString(CrossDataManager::kLastTimeKey, "2999-01-01T00:00:00");
  EXPECT_FALSE(DailyChallengeGuide().ShouldStart()) << "today's puzzle already done";
}

TEST_F(FeatureGuidesTest, TheDailyChallengeGuideWaitsForItsButtonAndEndsWhenItIsGone) {
  DailyTriggerAt(10);
  At(10, 9);
  SceneObject* home = SceneObject::Create("Home");
  SceneObject* button = SceneObject::Create("Button", home);
  DailyChallengeGuide* guide = Make<DailyChallengeGuide>();
  // Page and path are set by hand here; the path is the button's name below the page.
  guide->page = Ref<SceneObject>(home);
  guide->targetPath = "Button";
  // An offer made while the page is hidden must be refused without writing the flag, otherwise the
  // guide would be used up before the player ever saw it.
  home->SetActive(false);
  EXPECT_FALSE(guide->TryTriggerSelf()) << "the game page's offer, home hidden";
  EXPECT_FALSE(PrefsStore::GetBool(DailyChallengeGuide::kGroupKey, false));
  home->SetActive(true);
  EXPECT_TRUE(guide->TryTriggerSelf());
  EXPECT_TRUE(PrefsStore::GetBool(DailyChallengeGuide::kGroupKey, false));
  EXPECT_EQ(guide->StepId(), 1);
  // The button goes after the guide has started but before a frame has run, so the wait begins
  // with a target that no longer exists.
  SceneObject::Destroy(button);
  PumpFrames(180);
  EXPECT_TRUE(guide->IsCompleted()) << "the button went before the pointer: the step ends";
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::GuideTutorialDialog));
  EXPECT_FALSE(guide->TryTriggerSelf()) << "never again";
}

// Page 0 stands at -430 and each further page lies one cell to the left. A cell size of 0 falls
// back to 860: page 1 is at -430 - 860 = -1290, against -430 - 500 = -930 with a cell of 500.
TEST(HowPlayPageTurner, PagesStandAtTheirOffsets) {
  struct Case {
    int page, cellSize;
    float x;
  } cases[] = {{0, 0, -430}, {1, 0, -1290}, {0, 500, -430}, {1, 500, -930}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(HowPlay_PageTurningAnim::PageX(c.page, c.cellSize), c.x);
  }
}

TEST_F(FeatureGuidesTest, TheTurnerMovesOnePageAtATimeAndNotBeforeTheFirst) {
  auto* turner = SceneObject::Create("Turner")->AddComponent<HowPlay_PageTurningAnim>();
  int turned = 0;
  EXPECT_FALSE(turner->OnLeftButtonClicked([&] { ++turned; }));
  EXPECT_TRUE(turner->OnRightButtonClicked([&] { ++turned; }));
  EXPECT_FALSE(turner->OnRightButtonClicked([&] { ++turned; })) << "a second tap: still page 1";
  EXPECT_EQ(turner->CurIndex, 1);
  EXPECT_TRUE(turner->OnLeftButtonClicked([&] { ++turned; }));
  EXPECT_EQ(turner->CurIndex, 0);
  // The callback ran for the two accepted taps and not for the two refused ones, and no frame had
  // to be pumped for it.
  EXPECT_EQ(turned, 2);
}

TEST(HowPlayLine, NearPointsAreDroppedAndStraightRunsKeepOnePoint) {
  std::vector<Vector3> line;
  HowPlayDialog::AddLinePoint(line, {0, 0, 0});
  HowPlayDialog::AddLinePoint(line, {1, 0, 0});
  EXPECT_EQ(line.size(), 2u);
  // Only 0.1 from the last point (1, 0), so it is dropped and the line keeps its two points.
  HowPlayDialog::AddLinePoint(line, {1.1f, 0, 0});
  EXPECT_EQ(line.size(), 2u) << "closer than 0.2 to the last point";
  // From (0, 0) through (1, 0) this move is almost straight, so (2, 0.05) takes the place of (1,
  // 0). The next point does the same, which leaves (0, 0) and (3, 0.1).
  HowPlayDialog::AddLinePoint(line, {2, 0.05f, 0});
  HowPlayDialog::AddLinePoint(line, {3, 0.1f, 0});
  ASSERT_EQ(line.size(), 2u) << "a straight move replaces the last point";
  EXPECT_FLOAT_EQ(line.back().x, 3);
  HowPlayDialog::AddLinePoint(line, {3, 1, 0});
  EXPECT_EQ(line.size(), 3u) << "a turn keeps the corner";
}

TEST(JobListRows, StarsAndBarByTheRowsPlaceOnTheLadder) {
  TitleInfo row;
  row.id = 3;
  // TotalStar2Next is the figure printed on the row, while the bar is CurrentStar over Star2Next,
  // here 6 / 24 = 0.25. A row ahead of the player hides its figure behind "?" with an empty bar,
  // and a passed row has a full one.
  row.TotalStar2Next = 144;
  row.Star2Next = 24;
  row.CurrentStar = 6;
  struct Case {
    int currentId;
    std::string stars;
    float bar;
  } cases[] = {{2, "?", 0}, {3, "144", 0.25f}, {4, "144", 1}};
  for (const Case& c : cases) {
    const auto [stars, bar] = JobListRowView::Progress(row, c.currentId);
    EXPECT_EQ(stars, c.stars);
    EXPECT_FLOAT_EQ(bar, c.bar);
  }
}

}  // namespace
}  // namespace qv::test
