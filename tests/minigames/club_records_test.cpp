// The club's records: tickets over restarts and clock jumps, the continue price, the streak's
// stars, the mode entries and their order, the entered flags, the one-time mode guide, and the
// label of the time to the next ticket.
#include "minigames/club_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/scene_fixture.h"
#include "core/scenes/scene_navigator.h"
#include "core/storage/prefs_store.h"
#include "core/time/count_down_center.h"
#include "core/util/app_globals.h"
#include "engine/scene/clock.h"
#include "engine/ui/text.h"
#include "levels/level_controller.h"
#include "minigames/mode_dialogs.h"
#include "minigames/ports.h"
#include "services/ads/bridge_checker.h"

namespace qv {
namespace {

// Seconds, while DeviceClock takes milliseconds, hence the factor of 1000 in SetUp. The tests
// write their offsets against this value, so their expected times are exact and don't depend on
// the real date.
constexpr int64_t kNow = 1'800'000'000;

// Gives each test a fixed clock, a CountDownCenter in the scene, a newly made ticket store, mode
// registry and level controller, and a record of the ticket events. Time moves only when a test
// advances the clock.
class ClubRecordsTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    DeviceClock::SetFixed(kNow * 1000);
    SceneObject* host = SceneObject::Create("Center");
    host->AddComponent<CountDownCenter>();
    TicketStore::ResetInstance();
    ClubModeRegistry::ResetCaches();
    LevelController::ResetInstance();
    AppGlobals::EventDispatcher().AddEventListener(
        EventNames::TICKET_COUNT_CHANGE,
        MakeTokenHandler<AppEvent<int>>(this,
                                        [this](AppEvent<int>& e) { counts.push_back(e.data()); }));
  }
  // The store and the registry caches are shared by the whole process, so they are dropped here
  // too, and the fixed clock is removed, or the next suite would inherit them.
  void TearDown() override {
    TicketStore::ResetInstance();
    ClubModeRegistry::ResetCaches();
    DeviceClock::Set(nullptr);
    SceneFixture::TearDown();
  }
  // Payloads of TICKET_COUNT_CHANGE in the order they came, one entry for each event.
  std::vector<int> counts;
};

// One stored state and what a new store must make of it. Offsets are relative to kNow, so a
// negative one lies in the past.
struct StoredTickets {
  const char* name;
  int tickets;          // -1: nothing stored
  int64_t startOffset;  // from now; 0: none stored
  int expectTickets;
  int64_t expectStart;  // from now; 0: no countdown
  int expectLeft;       // seconds to the next ticket, when counting
  bool logged;
};

TEST_F(ClubRecordsTest, TicketsComeBackWhileTheGameIsClosedAndAFutureStartCountsFromNow) {
  // A ticket takes 1800 s and five are the limit. After 2700 s with three tickets, one has come
  // back, the start moves on by 1800 to -900, and 900 s are left. After 7200 s, four periods would
  // give 2 + 4 = 6, which is cut to 5 and ends the countdown.
  const StoredTickets cases[] = {
      {"first start", -1, 0, 5, 0, 0, false},
      {"two hours later with two tickets", 2, -7200, 5, 0, 0, false},
      {"45 minutes later with three", 3, -2700, 4, -900, 900, false},
      {"a start in the future (the clock went back)", 3, +5000, 3, 1, 1800, true},
      {"full with a stale start: nothing to do", 5, -9999, 5, -9999, 0, false},
      {"empty, one second before the next", 0, -1799, 0, -1799, 1, false},
      {"empty with no start fills up at once", 0, 0, 5, 0, 0, false},
  };
  for (const StoredTickets& c : cases) {
    SCOPED_TRACE(c.name);
    // All the rows run in one test, so storage and log are emptied first; otherwise a row would
    // see the keys and the warning of the row before.
    PlayerPrefs::DeleteAll();
    log_lines().clear();
    // With -1 the key stays missing, which makes a first start different from a stored count of 0.
    if (c.tickets >= 0) PrefsStore::SetInt(TicketStore::kTicketsKey, c.tickets);
    if (c.startOffset != 0) {
      // The start is stored as a 32-bit int. The largest value here, 1,800,005,000, still fits.
      PrefsStore::SetInt(TicketStore::kStartKey, static_cast<int>(kNow + c.startOffset));
    }
    // Reset after the keys are written, so that the instance taken next has to start from them.
    TicketStore::ResetInstance();
    TicketStore& store = TicketStore::Instance();
    EXPECT_EQ(store.Tickets(), c.expectTickets);
    // A future start is taken as now: offset 1 in the table stands for "now".
    const int64_t expectStart =
        c.expectStart == 0 ? 0 : kNow + (c.expectStart == 1 ? 0 : c.expectStart);
    EXPECT_EQ(store.StartTicketCountDownTime(), expectStart);
    // A row with 0 here leaves the remaining time unchecked, as the full store with its stale
    // start does.
    if (c.expectLeft > 0) {
      EXPECT_EQ(store.GetTicketCountingTimeLeft(), c.expectLeft);
    }
    EXPECT_EQ(LogHas("in the future"), c.logged);
  }
}

TEST_F(ClubRecordsTest, ASpentTicketComesBackAfterHalfAnHourOfWallClock) {
  TicketStore& store = TicketStore::Instance();
  EXPECT_TRUE(store.IsTicketsFull());
  EXPECT_FALSE(PrefsStore::HasKey(TicketStore::kTicketsKey)) << "nothing stored on a first start";
  EXPECT_EQ(store.ConsumeTicket(), 4);
  EXPECT_EQ(store.StartTicketCountDownTime(), kNow);
  EXPECT_EQ(PrefsStore::GetInt(TicketStore::kTicketsKey, -1), 4);
  Frames(2);
  // One second short of the 1800 a ticket needs, so the count must hold at 4; the single second
  // added below brings it to 5.
  DeviceClock::Advance(1799 * 1000);
  Frames(2);
  EXPECT_EQ(store.Tickets(), 4);
  DeviceClock::Advance(1000);
  Frames(2);
  EXPECT_EQ(store.Tickets(), 5);
  EXPECT_EQ(store.StartTicketCountDownTime(), 0);
  // Exactly one event for the spend and one for the return. The frames in between must not send
  // the unchanged count again.
  EXPECT_EQ(counts, (std::vector<int>{4, 5}));

  // Spending all of them: the last spend at 0 changes nothing.
  for (int i = 0; i < 5; ++i) store.ConsumeTicket();
  // ConsumeTicket returns the count that is left, as the 4 above shows, and at 0 it stays there
  // instead of going negative.
  EXPECT_EQ(store.ConsumeTicket(), 0);
  EXPECT_EQ(store.Tickets(), 0);
  store.RefillTickets();
  EXPECT_EQ(store.Tickets(), 5);
  // The default of -1 tells a stored 0 from a missing key: a refill has to write the cleared
  // start.
  EXPECT_EQ(PrefsStore::GetInt(TicketStore::kStartKey, -1), 0);
}

TEST_F(ClubRecordsTest, TheNextTicketLabelCountsDownAndEmptiesWhenFull) {
  TicketStore& store = TicketStore::Instance();
  SceneObject* label = SceneObject::Create("NextTicket");
  Text* text = label->AddComponent<Text>();
  // Text that the countdown component must replace; it is added after the Text it writes to.
  text->SetText("stale");
  label->AddComponent<TicketCountDown>();
  Frames(1);
  struct Step {
    const char* name;
    int spend;          // tickets spent first
    int64_t advanceMs;  // device clock moved on, then two frames
    const char* shown;
  };
  // The steps share one store and clock. At 1 s 1799 s are left, at 61 s 1739, and at 62 s 1738,
  // as the second spend keeps the first start. At 1801 s one ticket is back and the next is a
  // second under way, so 1799 again. At 3601 s both are back.
  const Step steps[] = {
      {"a spend starts the count", 1, 1000, "29:59"},
      {"a minute on", 0, 60'000, "28:59"},
      {"a second spend keeps counting the first ticket", 1, 1000, "28:58"},
      {"one ticket back, the next counted", 0, 1739'000, "29:59"},
      {"the last one back: full, empty", 0, 1800'000, ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    for (int i = 0; i < s.spend; ++i) store.ConsumeTicket();
    Frames(1);
    DeviceClock::Advance(s.advanceMs);
    Frames(2);
    EXPECT_EQ(text->text(), s.shown);
  }
  EXPECT_TRUE(store.IsTicketsFull());
  // Its own event formats: whole minutes and seconds, nothing below one second.
  const std::pair<int, const char*> formats[] = {{1799, "29:59"}, {61, "01:01"}, {0, ""}};
  for (const auto& [seconds, shown] : formats) {
    // Sent straight to the label, past the store, which is full by now and has no countdown of its
    // own to show.
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::TICKET_COUNTDOWN_CHANGE, seconds);
    EXPECT_EQ(text->text(), shown) << seconds;
  }
}

TEST_F(ClubRecordsTest, ContinuePriceClimbsByFiftyUpToAThousand) {
  // The price is 50 * (retries + 1), cut at 1000: 18 retries give 950, 19 give 1000, and 40 would
  // give 2050 without the limit.
  const std::pair<int, int> ladder[] = {{0, 50}, {1, 100}, {18, 950}, {19, 1000}, {40, 1000}};
  for (const auto& [retries, price] : ladder) {
    AppGlobals::MiniGameRetryTimes = retries;
    EXPECT_EQ(ClubModeRecords::GetContinueCostCoins(), price) << retries << " retries";
  }
}

TEST_F(ClubRecordsTest, StreakStarsAreOneEachForFiveThenTwoEach) {
  // Six give 5 + 2 = 7 and twenty give 5 + 2 * 15 = 35. The streak counts up to 10000, so 5 + 2 *
  // 9995 = 19995 is the most, and a negative streak earns nothing.
  const std::pair<int, int> table[] = {{-3, 0},  {0, 0},   {1, 1},         {5, 5},        {6, 7},
                                       {10, 15}, {20, 35}, {10000, 19995}, {10001, 19995}};
  for (const auto& [streak, stars] : table) {
    EXPECT_EQ(ClubModeRecords::StarsFor(streak), stars) << streak;
  }
  // The streak grows with each game over of a session and keeps its sum.
  ClubModeRecords::RecordCorrectLevels(5);
  ClubModeRecords::RecordCorrectLevels(8);
  EXPECT_EQ(ClubModeRecords::GetCorrectLevels(), 13);
  // The stars are worked out from the sum: 13 gives 5 + 2 * 8 = 21, whereas 5 and 8 taken apart
  // would give only 5 + 11 = 16.
  EXPECT_EQ(ClubModeRecords::GetFinishRewardStar(), 21);
  ClubModeRecords::ResetCorrectLevels();
  EXPECT_EQ(ClubModeRecords::GetFinishRewardStar(), 0);
}

TEST_F(ClubRecordsTest, AReferrerKeywordLeadsTheModeList) {
  // The matching entry moves to the front and the others keep their order. Case is ignored, an
  // unknown word changes nothing, and EMOJI leads with the line entry although that is not its
  // KeyWord.
  const std::pair<const char*, const char*> cases[] = {
      {"", "mole,nail,tooth,line,vantor,find"},
      {"EMOJI", "line,mole,nail,tooth,vantor,find"},
      {"Nail", "nail,mole,tooth,line,vantor,find"},
      {"chess", "mole,nail,tooth,line,vantor,find"},
  };
  for (const auto& [keyword, order] : cases) {
    SCOPED_TRACE(keyword);
    PrefsStore::SetString(BridgeChecker::kKeywordKey, keyword);
    ClubModeRegistry::ResetCaches();
    std::string got;
    for (const PlayModeInfo& e : ClubModeRegistry::GetEntries()) {
      got += (got.empty() ? "" : ",") + e.KeyWord;
    }
    EXPECT_EQ(got, order);
  }
}

TEST_F(ClubRecordsTest, AnEntryOpensAtItsLevelAndExpiresForGoodTenLevelsOn) {
  const PlayModeInfo entry = PlayModeInfo::Create("mole", "Mole", "", PlayMode::Mole, 350, 300);
  const auto now = std::chrono::sys_seconds(std::chrono::seconds(kNow));
  // The order of the questions matters: asking for 361 stores the expired flag, so 350, open a
  // moment before, is closed when asked again.
  const std::pair<int, bool> asked[] = {
      {349, false}, {350, true}, {360, true}, {361, false}, {350, false}};
  for (const auto& [level, open] : asked) EXPECT_EQ(entry.IsAvailable(level, now), open) << level;
  // The key is built with the second argument of Create, "Mole", and not with the lower-case
  // keyword.
  EXPECT_EQ(PrefsStore::GetInt("play_mode_expired_Mole", 0), 1);

  // Created for a player already past the window: expired at once.
  LevelController::Instance().MaxPassedLevel = 360;
  EXPECT_TRUE(PlayModeInfo::Create("nail", "Nail", "", PlayMode::Nail, 350, 300).IsExpired());
  LevelController::Instance().MaxPassedLevel = 359;
  EXPECT_FALSE(PlayModeInfo::Create("tooth", "Tooth", "", PlayMode::Tooth, 350, 300).IsExpired());
}

TEST_F(ClubRecordsTest, EnteringAGameMarksItOnceAndTellsHome) {
  int updates = 0;
  AppGlobals::EventDispatcher().AddEventListener(
      EventNames::UPDATE_CLUB_BTN,
      MakeTokenHandler<AppEventBase>(&updates, [&](AppEventBase&) { ++updates; }));
  ClubModeRegistry::OnEnterGame(ClubGame::tooth);
  ClubModeRegistry::OnEnterGame(ClubGame::tooth);
  // One flag for each of seven places, with the tooth game in the third. The second entry finds it
  // set, so it sends no further update.
  EXPECT_EQ(PrefsStore::GetString(ClubModeRegistry::kProgressKey, ""), "0,0,1,0,0,0,0");
  EXPECT_EQ(updates, 1);
  // A damaged progress text without that place marks nothing.
  PrefsStore::SetString(ClubModeRegistry::kProgressKey, "1");
  EXPECT_FALSE(ClubModeRegistry::MarkEntered(ClubGame::find));
  EXPECT_EQ(updates, 1);
}

TEST_F(ClubRecordsTest, TheModeGuideAfterALevelIsOfferedOncePerBuiltGame) {
  std::vector<std::string> shown;
  // Both ports work on the local list, so what the registry records in one step is what it reads
  // back in the next.
  ScopedPort<bool(std::string_view)> seen(
      minigames::ports().isModeGuideShown,
      [&](std::string_view n) { return std::find(shown.begin(), shown.end(), n) != shown.end(); });
  ScopedPort<void(std::string_view)> record(minigames::ports().recordModeGuideShown,
                                            [&](std::string_view n) { shown.emplace_back(n); });
  RegisterProbeScene("WhacAMole");
  RegisterProbeScene("NailIt");
  struct Step {
    int level;
    const char* buildScene;  // registered before this step ("": none)
    bool offered;
    std::vector<std::string> shownAfter;
  };
  // The steps build on each other. The guides open at levels 350, 450 and 550, and level 600 with
  // the scene registered shows that a missed one is still offered later, not just at its exact
  // level.
  const Step steps[] = {
      {349, "", false, {}},
      {350, "", true, {"mole"}},
      {449, "", false, {"mole"}},
      {450, "", true, {"mole", "nail"}},
      {549, "", false, {"mole", "nail"}},
      // The tooth game is not built: no guide, and its flag is kept for later.
      {550, "", false, {"mole", "nail"}},
      {600, "", false, {"mole", "nail"}},
      {600, "Tooth", true, {"mole", "nail", "tooth"}},
      {601, "", false, {"mole", "nail", "tooth"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.level << " " << s.buildScene);
    if (*s.buildScene) RegisterProbeScene(s.buildScene);
    // The level in the table is the one about to be played, so the highest passed level is one
    // less.
    LevelController::Instance().MaxPassedLevel = s.level - 1;
    EXPECT_EQ(ClubModeRegistry::ShowModeGameGuide(nullptr, nullptr), s.offered);
    EXPECT_EQ(shown, s.shownAfter);
  }
}

}  // namespace
}  // namespace qv
