// The weekly rank list: reading the server's reply, the countdown, the reward and promotion
// tables, paging, the day's snapshot, and last week's reward paid once, also across a restart.
// The rank screen runs against a stand-in game server.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "battles/portraits.h"
#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/data/codec.h"
#include "engine/render/sprite.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "services/images/picture_manager.h"
#include "social/rank_ui.h"
#include "social/social_fixture.h"
#include "social/weekly_records.h"
#include "support/frame_pump.h"
#include "support/temp_folder.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/tip_controller.h"

namespace qv {
namespace {

// The reply mixes types on purpose: expireTime and some lastInfo values come as bare numbers,
// others as quoted strings. The parsed record must hold them as text either way, so code that
// compares or stores them sees one form.
TEST(WeeklyRecords, ReadsTheReply) {
  auto data = WeeklyRankingData::Parse(R"({"data":{
      "user":{"userId":"7","name":"Ann","stars":0,"ranking":7,"leagueLevel":3},
      "expireTime":1750636800,
      "lastInfo":{"stars":0,"ranking":"4","rewardCoins":150,"isReceive":true,"winner":"9",
                  "leagueLevel":2},
      "lists":[{"levelId":9,"levelInfos":[]},{"levelId":"x"},
               {"levelId":1,"levelInfos":[{"userId":"7","stars":12,"ranking":1},
                                          {"userId":"8","stars":0,"ranking":2}]}]}})");
  ASSERT_TRUE(data);
  ASSERT_TRUE(data->myItem);
  // The user is sent with ranking 7 but zero stars, and the parsed place is 0. Place 0 stands for
  // "not ranked" in the later checks, so a place from the server counts only together with stars.
  EXPECT_EQ(data->myItem->Ranking, 0) << "no star this week: not ranked whatever was sent";
  EXPECT_EQ(data->myItem->LeagueLevel, 3);
  EXPECT_EQ(data->expireTime, "1750636800");
  ASSERT_TRUE(data->myLastInfo);
  EXPECT_EQ(data->myLastInfo->Starts, "0") << "a number becomes its text";
  EXPECT_EQ(data->myLastInfo->Ranking, "4");
  EXPECT_EQ(data->myLastInfo->RewardCoins, "150");
  EXPECT_TRUE(data->myLastInfo->IsReceive);
  EXPECT_EQ(data->myLastInfo->LeagueLevel, 2);
  ASSERT_EQ(data->rankListInfos.size(), 3u);
  // The second group has a levelId that is no number and no levelInfos at all. It still takes its
  // slot as an empty group; dropping it would move the third group to index 1 and show its players
  // under the wrong league.
  EXPECT_TRUE(data->rankListInfos[1].FriendItems.empty());
  // The third group is league 3 whatever its id says.
  const auto& silver = data->rankListInfos[2].FriendItems;
  ASSERT_EQ(silver.size(), 2u);
  EXPECT_EQ(silver[0].Ranking, 1);
  // The zero-star rule holds for list rows as well as for the own item: player 8 was sent as
  // second with 0 stars and comes out with place 0.
  EXPECT_EQ(silver[1].Ranking, 0);
}

// Text that is not JSON gives no record at all, while valid JSON without "data" gives an empty
// one. Callers therefore have to test both the record and its optional parts before reading them.
TEST(WeeklyRecords, MissingPartsKeepTheirEmptyValues) {
  struct Case {
    const char* what;
    const char* text;
    bool record, own, last;
  } cases[] = {
      {"not JSON", "{oops", false, false, false},
      {"no data", R"({"code":0})", true, false, false},
      {"no last week, no lists", R"({"data":{"user":{"userId":"1"}}})", true, true, false},
  };
  for (const Case& c : cases) {
    auto data = WeeklyRankingData::Parse(c.text);
    EXPECT_EQ(data.has_value(), c.record) << c.what;
    if (!data) continue;
    EXPECT_EQ(data->myItem.has_value(), c.own) << c.what;
    EXPECT_EQ(data->myLastInfo.has_value(), c.last) << c.what;
    EXPECT_TRUE(data->rankListInfos.empty()) << c.what;
    EXPECT_TRUE(data->friendItems.empty()) << c.what;
  }
}

// Days appear only from one full day up, with the singular for exactly one. Below a day the text
// starts with three spaces instead, and a time already past is held at zero: -30 seconds gives
// 00:00, not a negative clock.
TEST(WeeklyRules, CountdownText) {
  struct Case {
    long long seconds;
    const char* text;
  } cases[] = {{2 * 86400 + 5 * 3600 + 7 * 60, "2 days 05:07"},
               {86400 + 9 * 60, "1 day 00:09"},
               {3 * 3600 + 45 * 60, "   03:45"},
               {-30, "   00:00"}};
  for (const Case& c : cases) EXPECT_EQ(WeekCountdownText(c.seconds), c.text) << c.seconds;
}

// The rows sit on both sides of each limit. In league 2, 49 stars go down, 50 stay and 400 go up;
// in league 5, 199 go down and 200 stay. League 1 has nothing below it, so 0 stars there still
// give 0 rather than -1.
TEST(WeeklyRules, RewardsPromotionAndMedals) {
  EXPECT_EQ(LeagueRewardNumber(3, 3), 500);
  EXPECT_EQ(LeagueRewardNumber(1, 10), 50);
  EXPECT_EQ(LeagueRewardNumber(1, 11), 0);
  EXPECT_EQ(LeagueRewardNumber(7, 1), 250) << "an unknown league counts as Iron";
  struct Promotion {
    int stars, league, state;
  } promotions[] = {{49, 2, -1}, {50, 2, 0}, {400, 2, 1}, {0, 1, 0}, {199, 5, -1}, {200, 5, 0}};
  for (const Promotion& p : promotions) {
    EXPECT_EQ(GetPromotionState(p.stars, p.league), p.state) << p.stars << " in " << p.league;
  }
  // The order of the arguments matters: the result is Up when the second league is the higher
  // number and Down when it is the lower one.
  EXPECT_EQ(LeagueChangeOf(3, 4), LeagueChange::Up);
  EXPECT_EQ(LeagueChangeOf(3, 2), LeagueChange::Down);
  EXPECT_EQ(LeagueChangeOf(3, 3), LeagueChange::Invariant);
  // The medal is an index counted from 0, so place 2 gives 1. Place 100 still gets index 3, and
  // place 150 gets -1 for no medal.
  EXPECT_EQ(LeagueRankMedal(2), 1);
  EXPECT_EQ(LeagueRankMedal(100), 3);
  EXPECT_EQ(LeagueRankMedal(150), -1);
  EXPECT_EQ(LeagueName(4), "Golden");
  EXPECT_FLOAT_EQ(ChooseLeagueDialog::ProgressOf(4), 0.732f);
}

// itemIndex is the number of pages already built. The cases fit a limit of (itemIndex - 1) * page
// height: with one page built the next is due at y = 0, with two at y = 1000. The range is half
// open and cut at the row count, so page 2 of 25 rows is 20 to 25, and page 3 would start at 30
// and is not due.
TEST(WeeklyRules, PagesOfTenAsTheListScrolls) {
  constexpr float kPage = 1000;
  struct Case {
    int itemIndex;
    float y;
    bool due;
    int from, to;
  } cases[] = {{0, -50, true, 0, 10}, {1, -1, false, 0, 0},    {1, 0, true, 10, 20},
               {2, 999, false, 0, 0}, {2, 1000, true, 20, 25}, {3, 5000, false, 0, 0}};
  for (const Case& c : cases) {
    auto page = rank_rules::NextPage(c.itemIndex, c.y, kPage, 25);
    ASSERT_EQ(page.has_value(), c.due) << c.itemIndex << " at " << c.y;
    if (page) {
      EXPECT_EQ(page->first, c.from);
      EXPECT_EQ(page->second, c.to);
    }
  }
  // Ten pages built means rows 0 to 99 are there, so neither the far scroll position nor the 500
  // rows on offer brings another page.
  EXPECT_FALSE(rank_rules::NextPage(10, 1e6f, kPage, 500)) << "never past 100 rows";
}

// Gives the rank tests a fixed time, a known player and a server reply to build on. A test sets
// the weekHot reply first, then calls Open() and steps frames until request_over, since the list
// comes in over HTTP and is not there when Open() returns.
class WeeklyRankTest : public test::SocialDialogFixture {
 protected:
  // The clock is given in milliseconds, while kNow and the server's expireTime are in seconds.
  // Player "7" is the one Reply() puts in second place, and the 100 credits are the base for the
  // later sums such as 100 + 400 = 500.
  WeeklyRankTest() : SocialDialogFixture(kNow * 1000, "7", 100) {}
  static constexpr int64_t kNow = 1'750'500'000;
  void SetUp() override {
    SocialDialogFixture::SetUp();
    RegisterRankDialogs();
    server_.Reply("POST", "/level/rewardReceive", {200, R"({"code":0,"data":{}})"});
  }
  // Builds a reply in which only the second group, league 2, has rows. Row i has place i + 1 and
  // 100 - i stars, and row 1 is the player, so its 99 stars and place 2 agree with the "user"
  // part; keep both in step when changing one. `last` is raw JSON, and when empty the lastInfo key
  // is left out altogether.
  static std::string Reply(int64_t expire, const std::string& last, int rows = 3) {
    std::string infos;
    for (int i = 0; i < rows; ++i) {
      if (i) infos += ",";
      const std::string id = i == 1 ? "7" : "p" + std::to_string(i);
      infos += R"({"userId":")" + id + R"(","name":"N)" + std::to_string(i) + R"(","stars":)" +
               std::to_string(100 - i) + R"(,"ranking":)" + std::to_string(i + 1) +
               R"(,"leagueLevel":2})";
    }
    return R"({"code":0,"data":{"user":{"userId":"7","name":"Me","stars":99,"ranking":2,)"
           R"("leagueLevel":2},"expireTime":)" +
           std::to_string(expire) + (last.empty() ? "" : R"(,"lastInfo":)" + last) +
           R"(,"lists":[{"levelInfos":[]},{"levelInfos":[)" + infos +
           R"(]},{"levelInfos":[]},{"levelInfos":[]},{"levelInfos":[]}]}})";
  }
  // Returns null when no dialog opened or it is of another type, which is why tests assert the
  // result first. The pointer belongs to the dialog, so after a close it must be fetched again
  // with a new Open().
  RankListController* Open() {
    DialogBase* dialog = DialogManager::ShowDialog(DialogNames::UserRankDialog, nullptr);
    auto* rank = dynamic_cast<UserRankDialog*>(dialog);
    return rank ? rank->controller.get() : nullptr;
  }
  // A restart: what was saved is read back.
  static void Restart() {
    // Saving has to come before loading, or values set since the last save would be lost. The
    // process itself goes on, so globals such as AppGlobals::IsAddFbLoginFreeCoins are not reset
    // by this.
    PrefsStore::Save();
    PlayerPrefs::Save();
    PlayerPrefs::Load();
  }
};

// Here the numbers come as strings, and isReceive is false, so by the server's word the 400 coins
// are still due.
constexpr const char* kWon =
    R"({"stars":"40","ranking":"2","rewardCoins":"400","isReceive":false,"winner":"p0",)"
    R"("leagueLevel":2})";

TEST_F(WeeklyRankTest, TheRankListShowsTheOwnLeagueInPagesWithTheCountdown) {
  // The 30 extra seconds do not show in the expected "05:07": the countdown drops seconds instead
  // of rounding up.
  server_.Reply("GET", "/level/weekHot",
                {200, Reply(kNow + 2 * 86400 + 5 * 3600 + 7 * 60 + 30, "", 25)});
  RankListController* c = Open();
  ASSERT_TRUE(c);
  ASSERT_TRUE(test::PumpFramesUntil([&] { return c->request_over; }, 300))
      << server_.RequestCount();
  test::PumpFrames(3);
  EXPECT_EQ(c->currentShowLeagueLevel, 2);
  EXPECT_EQ(c->titleText->text(), "Bronze League");
  EXPECT_EQ(c->ActiveRows(), 10) << "the first page";
  EXPECT_EQ(c->expireTimeText->text(), "2 days 05:07");
  EXPECT_EQ(c->selfRank->text(), "#2");
  // Rows are counted from 0, so index 1 is the second place, where Reply() puts the player.
  SceneObject* mine = c->rankItems[1]->FindPath("Mine");
  ASSERT_TRUE(mine);
  EXPECT_TRUE(mine->activeSelf()) << "the player's own row is marked";
}

TEST_F(WeeklyRankTest, TheCountdownRunsOutIntoTheNextWeek) {
  server_.Reply("GET", "/level/weekHot", {200, Reply(kNow + 120, "")});
  RankListController* c = Open();
  ASSERT_TRUE(c);
  ASSERT_TRUE(test::PumpFramesUntil([&] { return c->request_over; }));
  test::PumpFrames(2);
  EXPECT_EQ(c->expireTimeText->text(), "   00:02");
  // The count is taken before anything changes, and the new reply and the new time are both in
  // place before the next frame. The clock then stands one second past the old end, and the new
  // end lies exactly seven days after it, which gives "7 days 00:00".
  const int asked = server_.RequestCount();
  server_.Reply("GET", "/level/weekHot", {200, Reply(kNow + 121 + 7 * 86400, "")});
  DeviceClock::SetFixed((kNow + 121) * 1000);
  ASSERT_TRUE(test::PumpFramesUntil([&] { return server_.RequestCount() > asked; }));
  // A request seen by the server does not mean its answer has been shown yet, so the text needs a
  // wait of its own.
  ASSERT_TRUE(test::PumpFramesUntil([&] { return c->expireTimeText->text() == "7 days 00:00"; }))
      << c->expireTimeText->text();
}

TEST_F(WeeklyRankTest, LastWeeksRewardIsPaidOnceAlsoAfterARestart) {
  server_.Reply("GET", "/level/weekHot", {200, Reply(kNow + 86400, kWon)});
  RankListController* c = Open();
  ASSERT_TRUE(c);
  ASSERT_TRUE(test::PumpFramesUntil(
      [] { return DialogManager::IsDialogShowing(DialogNames::RankRewardDialog); }, 600));
  auto* reward = dynamic_cast<RankRewardDialog*>(DialogManager::GetTopDialog());
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->titleText->text(), "Congratulation!");
  EXPECT_EQ(reward->placeText->text(), "#2");
  EXPECT_EQ(reward->coinsText->text(), "400");
  EXPECT_EQ(UserItems::GetCredits(), 100) << "nothing until collected";
  // The server is told while the dialog is still open and the credits are still 100. From then on
  // the coins are owed by the client alone, so they have to be stored as pending until Collect
  // hands them out.
  EXPECT_TRUE(test::PumpFramesUntil([&] {
    for (const auto& r : server_.Requests()) {
      if (r.path == "/level/rewardReceive") return true;
    }
    return false;
  })) << "the server is told";
  Restart();
  EXPECT_EQ(rank_rules::PendingRewardCoins(), 400) << "kept across a restart until handed out";

  reward->OnCollectClicked();
  test::PumpFrames(60);
  EXPECT_EQ(UserItems::GetCredits(), 500);
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::RankRewardDialog));

  // The same week after a restart: the reward is neither offered nor paid again.
  DialogManager::ForceClose(DialogNames::UserRankDialog);
  test::PumpFrames(5);
  Restart();
  // The server still sends the same week with isReceive false, so only what the client has stored
  // can hold the reward back here.
  RankListController* again = Open();
  ASSERT_TRUE(again);
  ASSERT_TRUE(test::PumpFramesUntil([&] { return again->request_over; }));
  // 200 frames are a little over three seconds of game time, enough room for a dialog that opens
  // some time after the list has come.
  test::PumpFrames(200);
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::RankRewardDialog));
  EXPECT_EQ(UserItems::GetCredits(), 500);
}

// Sets the pending coins directly, as a run leaves them when it ends between telling the server
// and Collect. The first grant returns 400 and clears the amount; the restart after it shows that
// the cleared state is what gets saved, so the second grant returns 0.
TEST_F(WeeklyRankTest, CoinsOfARunThatEndedBeforeCollectingArePaidOnceAtTheNextStart) {
  rank_rules::SetPendingRewardCoins(400);
  Restart();
  EXPECT_EQ(rank_rules::GrantPendingReward(), 400);
  Restart();
  EXPECT_EQ(rank_rules::GrantPendingReward(), 0);
  EXPECT_EQ(UserItems::GetCredits(), 500);
}

TEST_F(WeeklyRankTest, AResultWithoutStarsOpensNoRewardDialog) {
  server_.Reply(
      "GET", "/level/weekHot",
      {200, Reply(kNow + 86400, R"({"stars":0,"ranking":0,"rewardCoins":0,"isReceive":false,)"
                                R"("winner":"p0","leagueLevel":2})")});
  RankListController* c = Open();
  ASSERT_TRUE(c);
  ASSERT_TRUE(test::PumpFramesUntil([&] { return c->request_over; }));
  test::PumpFrames(200);
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::RankRewardDialog));
}

// The snapshot maps a player's id to a place counted from 0 and is kept per league. kNow is 10:00
// UTC, so an hour later is still the same day, while 86400 seconds later is the next. League 2 is
// stored under the suffix 1, with a slash after each id.
TEST_F(WeeklyRankTest, TheDaysSnapshotIsTakenOnce) {
  std::vector<RankUserInfo> first(2), second(2);
  first[0].Id = "a";
  first[1].Id = "b";
  second[0].Id = "b";
  second[1].Id = "a";
  auto places = rank_rules::UpdateRankSnapshot(2, first, kNow);
  EXPECT_EQ(places["a"], 0);
  places = rank_rules::UpdateRankSnapshot(2, second, kNow + 3600);
  EXPECT_EQ(places["a"], 0) << "the same day keeps the first snapshot";
  places = rank_rules::UpdateRankSnapshot(2, second, kNow + 86400);
  EXPECT_EQ(places["a"], 1) << "a day later the order is taken again";
  EXPECT_EQ(PrefsStore::GetString("last_ranking_list_1", ""), "b/a/");
}

// expireTime is what tells one week from another. While it stays "100" the stored flag decides;
// once it becomes "200" the old flag, still true, must not count, or the new week's reward would
// be taken as already received.
TEST_F(WeeklyRankTest, TheSameWeekAnswersFromTheStoredFlag) {
  WeeklyRankingData data;
  data.expireTime = "100";
  data.myLastInfo = WeeklyLastResult{};
  data.myLastInfo->IsReceive = false;
  EXPECT_FALSE(rank_rules::CheckUserIsGetRankReward(data));
  PrefsStore::SetBool("is_get_rank_reward", true);
  EXPECT_TRUE(rank_rules::CheckUserIsGetRankReward(data)) << "the stored flag, not IsReceive";
  data.expireTime = "200";
  EXPECT_FALSE(rank_rules::CheckUserIsGetRankReward(data)) << "a new week";
}

// Places count from 1, a smaller one is better and 0 means not ranked. A better place inside the
// top 100 builds the full list: a climb if the old place was inside too, a pop-in if it was
// outside. A better place that is still beyond 100 has no row to move, so it gets the count-down.
TEST(RankAnimations, TheRankSeenLastTimeChoosesTheListAndTheCelebration) {
  using C = rank_rules::RankCelebration;
  struct Case {
    int current, last;
    bool fullList;
    C celebration;
  } cases[] = {
      {12, 40, true, C::kClimb},    // a climb inside the top 100: the whole list at once
      {99, 100, true, C::kClimb},   //
      {40, 12, false, C::kNone},    // a fall shows pages
      {5, 5, false, C::kNone},      // no change
      {0, 8, false, C::kNone},      // no star this week: no row to celebrate with
      {50, 150, true, C::kPopIn},   // into the top 100
      {100, 101, true, C::kPopIn},  //
      {150, 300, false, C::kCountDown}, {101, 102, false, C::kCountDown},
      {300, 150, false, C::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " after " + std::to_string(c.last));
    EXPECT_EQ(rank_rules::BuildsFullList(c.current, c.last), c.fullList);
    EXPECT_EQ(rank_rules::ChooseCelebration(c.current, c.last), c.celebration);
  }
}

// `own` is an index from 0, but `last` is a place from 1. The own row starts at slot min(last,
// rows) - 1, and the slots from `own` up to there show the next player down. With own 2 and last
// 8, slot 2 shows model 3, slot 6 shows model 7 and slot 7 shows the own model 2. The place shown
// is slot + 1 throughout.
TEST(RankAnimations, TheFullListShowsThePlacesBeforeTheClimb) {
  struct Case {
    int slot, own, last, rows;
    int model, place;
    bool mine;
  } cases[] = {
      // Now 3rd (model 2), 8th last time: rows 3 to 7 show who stood there before the climb.
      {0, 2, 8, 30, 0, 1, false},
      {1, 2, 8, 30, 1, 2, false},
      {2, 2, 8, 30, 3, 3, false},
      {6, 2, 8, 30, 7, 7, false},
      {7, 2, 8, 30, 2, 8, true},
      {8, 2, 8, 30, 8, 9, false},
      // Last seen past the end of this week's list: the old place is its last row.
      {4, 0, 20, 5, 0, 5, true},
      {3, 0, 20, 5, 4, 4, false},
      // No stretch to climb over: every row as it is now.
      {4, 4, 5, 30, 4, 5, true},
      {3, 4, 5, 30, 3, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("view " + std::to_string(c.slot) + ", own " + std::to_string(c.own) + ", last " +
                 std::to_string(c.last));
    const rank_rules::RowFill fill = rank_rules::FullListRow(c.slot, c.own, c.last, c.rows);
    EXPECT_EQ(fill.model, c.model);
    EXPECT_EQ(fill.place, c.place);
    EXPECT_EQ(fill.own, c.mine);
  }
  struct Climb {
    int own, last, rows, from, steps;
  } climbs[] = {
      {2, 8, 30, 7, 5},  // passes the five players now 4th to 8th
      {0, 100, 100, 99, 99},
      {0, 20, 5, 4, 4},
      {4, 5, 30, 4, 0},  // already in place
  };
  for (const Climb& c : climbs) {
    SCOPED_TRACE("own " + std::to_string(c.own) + ", last " + std::to_string(c.last));
    const int from = rank_rules::ClimbStartSlot(c.own, c.last, c.rows);
    EXPECT_EQ(from, c.from);
    // ClimbSteps takes the start as a slot from 0 and the target as a place from 1, hence the + 1.
    // Start slot 7 and place 3 (slot 2) give 7 - 2 = 5 steps.
    EXPECT_EQ(rank_rules::ClimbSteps(from, c.own + 1), c.steps);
  }
}

// There is one wait per place gained. The first five add up to one second; after that each is 1 /
// count, so the other 145 of 150 take just under another second and a long raise does not drag on.
// For 7 places 1/7 would be about 0.14, which is cut to 0.1.
TEST(RankAnimations, TheCountDownSpeedsUpThenKeepsItsPace) {
  const std::vector<float> waits = rank_rules::CountDownWaits(150);
  ASSERT_EQ(waits.size(), 150u);
  const float first[] = {0.3f, 0.25f, 0.2f, 0.15f, 0.1f};
  for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(waits[i], first[i]) << i;
  EXPECT_FLOAT_EQ(waits[5], 1.0f / 150);
  EXPECT_FLOAT_EQ(waits[149], 1.0f / 150);
  const std::vector<float> short_raise = rank_rules::CountDownWaits(7);
  EXPECT_FLOAT_EQ(short_raise[6], 0.1f) << "never slower than a tenth of a second";
}

// The steps build on each other, so their order matters. A guide that is offered is marked as
// taken by the same call, and refusals for a missing account or a place outside 1 to 100 leave the
// league open. The Facebook step marks all five leagues, which is why league 4 is refused
// afterwards though it was never offered.
TEST_F(WeeklyRankTest, TheLogInGuideIsOfferedOncePerLeagueAlsoAfterARestart) {
  struct Step {
    int league;
    bool loggedIn, facebook;
    int ranking;
    bool offered;
    bool restartFirst;
  } steps[] = {
      {2, false, false, 5, false, false},   // no account yet
      {2, true, false, 0, false, false},    // not ranked
      {2, true, false, 101, false, false},  // outside the list
      {2, true, false, 5, true, false},
      {2, true, false, 5, false, false},  // the same league again
      {2, true, false, 5, false, true},   // and after a restart
      {3, true, false, 5, true, true},    // another league is offered once too
      {1, true, true, 5, false, false},   // a Facebook log-in marks every league
      {4, true, false, 5, false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("league " + std::to_string(s.league));
    if (s.restartFirst) Restart();
    EXPECT_EQ(rank_rules::TakeLoginGuide(s.league, s.loggedIn, s.facebook, s.ranking), s.offered);
  }
  EXPECT_EQ(PrefsStore::GetString("log_in_guide", ""), "true/true/true/true/true");
}

namespace {
// A missing part gives "(none)" instead of a crash, so a failed comparison shows that the text was
// not found. The view index itself is not checked and must be below the size of rankItems.
std::string TextAt(RankListController* c, int view, const char* part) {
  SceneObject* o = c->rankItems[static_cast<size_t>(view)]->FindPath(part);
  Text* t = o ? o->GetComponent<Text>() : nullptr;
  return t ? t->text() : std::string("(none)");
}
bool MineAt(RankListController* c, int view) {
  SceneObject* o = c->rankItems[static_cast<size_t>(view)]->FindPath("Mine");
  return o && o->activeSelf();
}
}  // namespace

// The last place seen was 8 and Reply() puts the player second, so the own row starts at view 7
// and climbs to view 1. Until it has passed them, N2 to N7 stand one view higher than their real
// place.
TEST_F(WeeklyRankTest, TheOwnRowClimbsFromItsOldPlaceToTheNewOne) {
  PrefsStore::SetInt("user_last_rank", 8);
  server_.Reply("GET", "/level/weekHot", {200, Reply(kNow + 86400, "", 25)});
  RankListController* c = Open();
  ASSERT_TRUE(c);
  ASSERT_TRUE(test::PumpFramesUntil([&] { return c->request_over; }, 300));
  // A single frame builds the rows but does not yet start the climb; the starting picture can only
  // be checked in between.
  test::PumpFrames(1);
  EXPECT_EQ(c->ActiveRows(), 25) << "the whole list at once";
  EXPECT_TRUE(MineAt(c, 7)) << "the own row starts at its old place";
  EXPECT_EQ(TextAt(c, 7, "Place"), "8");
  EXPECT_EQ(TextAt(c, 1, "Name"), "N2") << "the rows passed stand one place higher first";
  // Waiting for the start first is needed: climbing() is also false before the climb, so the
  // second wait alone would end at once and the checks below would see the old order.
  ASSERT_TRUE(test::PumpFramesUntil([&] { return c->climbing(); }, 120));
  ASSERT_TRUE(test::PumpFramesUntil([&] { return !c->climbing(); }, 400));
  EXPECT_TRUE(MineAt(c, 1)) << "second now";
  EXPECT_FALSE(MineAt(c, 7));
  for (int view = 1; view < 8; ++view) {
    EXPECT_EQ(TextAt(c, view, "Name"), "N" + std::to_string(view)) << view;
  }
  EXPECT_EQ(TextAt(c, 7, "Place"), "8");
  for (int view = 0; view < 25; ++view) {
    EXPECT_EQ(c->rankItems[static_cast<size_t>(view)]->GetComponent<CanvasGroup>()->alpha(), 1)
        << "every row is seen again, view " << view;
  }
  EXPECT_TRUE(DialogManager::IsDialogShowing(RankingUpDialog::kName));
}

TEST_F(WeeklyRankTest, EnteringTheTopHundredPopsTheOwnRowIn) {
  // Place 150 has no row in the list, so there is nothing to climb from: the own row is built at
  // its new place but kept invisible. climbing() is true during this pop-in too, so the same pair
  // of waits works.
  PrefsStore::SetInt("user_last_rank", 150);
  server_.Reply("GET", "/level/weekHot", {200, Reply(kNow + 86400, "", 25)});
  RankListController* c = Open();
  ASSERT_TRUE(c);
  ASSERT_TRUE(test::PumpFramesUntil([&] { return c->request_over; }, 300));
  test::PumpFrames(1);
  EXPECT_EQ(c->ActiveRows(), 25) << "the whole list, the own row in place";
  auto* own = c->rankItems[1]->GetComponent<CanvasGroup>();
  ASSERT_TRUE(own);
  EXPECT_EQ(own->alpha(), 0) << "hidden until it pops in";
  ASSERT_TRUE(test::PumpFramesUntil([&] { return c->climbing(); }, 120));
  ASSERT_TRUE(test::PumpFramesUntil([&] { return !c->climbing(); }, 200));
  EXPECT_EQ(own->alpha(), 1);
  EXPECT_TRUE(DialogManager::IsDialogShowing(RankingUpDialog::kName));
}

TEST_F(WeeklyRankTest, TheFirstRowsDropInOncePerRun) {
  server_.Reply("GET", "/level/weekHot", {200, Reply(kNow + 86400, "", 25)});
  RankListController* c = Open();
  ASSERT_TRUE(c);
  ASSERT_TRUE(test::PumpFramesUntil([&] { return c->request_over; }, 300));
  test::PumpFrames(1);
  // After one frame the sixth row is still below full size; 150 frames at 1/60 second are 2.5
  // seconds, by which time it has to be back at exactly 1.
  EXPECT_LT(c->rankItems[5]->transform().localScale().x, 1) << "still dropping in";
  test::PumpFrames(150);
  EXPECT_FLOAT_EQ(c->rankItems[5]->transform().localScale().x, 1);
  EXPECT_TRUE(PrefsStore::GetBool("is_entered_tab_ranking", false));
}

TEST_F(WeeklyRankTest, RowsShowPortraitsAndTheDefaultWhenThereIsNone) {
  test::TempFolder pictures;
  // The width of 3 serves as a mark: finding it on the row later shows that the picture came from
  // the server's file.
  auto texture = Texture::Create(3, 2);
  const std::string file = pictures.Join("head.png");
  ASSERT_TRUE(texture->SavePng(file));
  std::string png;
  ASSERT_EQ(AtomicFile::ReadText(file, png), AtomicFile::ReadStatus::kOk);
  server_.Reply("GET", "/head.png", test::StandInReply{200, png, "image/png"});
  server_.Reply("GET", "/gone.png", test::StandInReply{404, "", "text/plain"});
  // Pictures kept in memory by an earlier test could otherwise answer in place of the server.
  PictureManager::ClearMemory();
  std::string reply = Reply(kNow + 86400, "", 4);
  // Puts a profileUrl right behind the given name in the finished reply. The name has to be there:
  // a failed find would make replace throw. The key includes the closing quote, so "N1" would not
  // match "N10".
  auto picture = [&](const std::string& name, const std::string& path) {
    const std::string key = R"("name":")" + name + R"(")";
    reply.replace(reply.find(key), key.size(),
                  key + R"(,"profileUrl":")" + server_.base_url() + path + R"(")");
  };
  picture("N0", "/head.png");
  picture("N2", "/gone.png");
  server_.Reply("GET", "/level/weekHot", {200, reply});
  RankListController* c = Open();
  ASSERT_TRUE(c);
  auto head = [&](int view) {
    SceneObject* o = c->rankItems[static_cast<size_t>(view)]->FindPath("Head");
    return o ? o->GetComponent<RawImage>()->texture() : nullptr;
  };
  ASSERT_TRUE(test::PumpFramesUntil([&] { return c->request_over; }, 300));
  // A row shows the default portrait until its own has loaded, so the wait is for a texture other
  // than the default and not just for any texture.
  ASSERT_TRUE(
      test::PumpFramesUntil([&] { return head(0) && head(0) != portraits::Default(); }, 300));
  EXPECT_EQ(head(0)->width(), 3);
  test::PumpFrames(30);
  EXPECT_EQ(head(1), portraits::Default()) << "no picture";
  EXPECT_EQ(head(2), portraits::Default()) << "a picture that cannot be had";
}

TEST_F(WeeklyRankTest, AListTheServerCannotGiveSaysSoUnderTheLastLeaguesName) {
  // With no reply there is no league to read, so the title has to come from this stored level: 3
  // gives "Silver League".
  PrefsStore::SetInt("current_league_level", 3);
  server_.Reply("GET", "/level/weekHot", {500, "down"});
  RankListController* c = Open();
  ASSERT_TRUE(c);
  ASSERT_TRUE(test::PumpFramesUntil([&] { return c->offline->activeSelf(); }, 300));
  EXPECT_EQ(c->titleText->text(), "Silver League");
  EXPECT_FALSE(c->loading->activeSelf());

  server_.Reply("GET", "/level/weekHot", {200, Reply(kNow + 86400, "")});
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::REFRESH_RANK_LIST);
  ASSERT_TRUE(test::PumpFramesUntil([&] { return c->request_over; }, 300));
  EXPECT_FALSE(c->offline->activeSelf()) << "a list that came hides the message";
}

TEST_F(WeeklyRankTest, AFreshListIsAskedForWhenTold) {
  server_.Reply("GET", "/level/weekHot", {200, Reply(kNow + 86400, "")});
  RankListController* c = Open();
  ASSERT_TRUE(c);
  ASSERT_TRUE(test::PumpFramesUntil([&] { return c->request_over; }, 300));
  const std::function<void()> tells[] = {
      [] { AppGlobals::EventDispatcher().DispatchEvent(EventNames::REFRESH_RANK_LIST); },
      [] {
        AppGlobals::EventDispatcher().DispatchEventWith(EventNames::LOGIN_SUCCESS,
                                                        UserSession::GetLoginUserInfo());
      },
  };
  for (const auto& tell : tells) {
    // The count is read anew for each signal, so a request caused by the first cannot pass for one
    // caused by the second.
    const int asked = server_.RequestCount();
    tell();
    EXPECT_TRUE(test::PumpFramesUntil([&] { return server_.RequestCount() > asked; }, 300));
  }
}

// The cases run in order and share the flag for coins already given. The second case pays 200 and
// uses up the run's payment, so the third, with the same input, gets the tip instead. A guest gets
// neither coins nor tip.
TEST_F(WeeklyRankTest, AFacebookLogInFromTheListPaysItsCoinsOncePerRun) {
  TipController::Create();
  server_.Reply("GET", "/level/weekHot", {200, Reply(kNow + 86400, "")});
  RankListController* c = Open();
  ASSERT_TRUE(c);
  ASSERT_TRUE(test::PumpFramesUntil([&] { return c->request_over; }, 300));
  struct Case {
    const char* name;
    LoginType type;
    bool firstLogIn;
    int coins;  // gained
    bool tip;   // "Ever claimed login rewards!"
  };
  const Case cases[] = {
      {"a guest's log-in pays nothing", LoginType::Guest, true, 0, false},
      {"the account's first Facebook log-in pays", LoginType::Facebook, true, 200, false},
      {"a second first log-in in the same run is told", LoginType::Facebook, true, 0, true},
      {"an account seen before is told", LoginType::Facebook, false, 0, true},
  };
  // The flag is global and outlives a test, so it is cleared here to let the payment happen and
  // again at the end for the tests that follow.
  AppGlobals::IsAddFbLoginFreeCoins = false;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto user = std::make_shared<LoginUserInfo>();
    user->Id = "7";
    user->AuthType = k.type;
    user->IsFirstLogin = k.firstLogIn;
    // The session is updated before the event goes out, so listeners that ask UserSession find the
    // same user as the one in the event.
    UserSession::SaveUserInfo(user);
    const int before = UserItems::GetCredits();
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::LOGIN_SUCCESS, user);
    // The tip has to be read while it is still up, but the coins are counted only after their
    // flight. That is why the two checks sit on either side of a longer wait.
    Seconds(0.3f);
    TipController* tips = TipController::Instance();
    SceneObject* tip = tips ? tips->currentTip() : nullptr;
    Text* text = tip ? tip->GetComponentInChildren<Text>() : nullptr;
    EXPECT_EQ(text && text->text() == RankListController::kLoginRewardClaimedTip, k.tip);
    Seconds(3);  // the coins' flight and the tip are over
    EXPECT_EQ(UserItems::GetCredits() - before, k.coins);
  }
  AppGlobals::IsAddFbLoginFreeCoins = false;
}

}  // namespace
}  // namespace qv
