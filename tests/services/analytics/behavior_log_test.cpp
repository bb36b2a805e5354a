// Behaviour events as the Java side receives them: the name and the compact JSON payload with its
// "@"-joined snapshot, and what the behaviour-log switch lets through.
#include "services/analytics/behavior_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/bank_config.h"
#include "economy/purchase_data.h"
#include "game/wiring/wiring.h"
#include "services/analytics_fixture.h"

namespace qv {
namespace {

using Event = std::vector<std::string>;

// Every expected payload here is built from the values this set-up stores: level 57, then 100
// credits, 30 stars, 4 hints, 2 big hints and 1 bomb give the common prefix "57@100@30@4@2@1".
class BehaviorLogTest : public test::AnalyticsFixture {
 protected:
  // The base set-up has to run first: it wipes the preferences, replaces the level controller and
  // creates the recording Java side, so anything stored or answered before it would be lost.
  void SetUp() override {
    AnalyticsFixture::SetUp();
    InstallServicesPorts();
    SetBehaviorLogEnabled(true);
    Answer(B::kMainActivity, "getTestGroup", std::string("B2"));
    LevelController::Instance().CurrentLevel = 57;
    SetItems(100, 30, 4, 2, 1);
    // The bank balance becomes the last snapshot field; the other coin amount, 100, is the
    // player's credits.
    PrefsStore::SetInt(BankConfig::kBankCoinsKey, 40);
  }
};

// After the six common fields come the test group "B2", the pay mode 0 and the bank coins 40. The
// "ext" and "adif" members are left out when their text is empty, and an "@" inside them is passed
// on unescaped.
TEST_F(BehaviorLogTest, RecordUserBehaviorCarriesNineFieldsAndOnlyGivenExtras) {
  struct Case {
    const char* ext;
    const char* adif;
    const char* payload;
  } cases[] = {
      {"", "", R"({"info":"57@100@30@4@2@1@B2@0@40"})"},
      {"cat@dgo", "", R"({"info":"57@100@30@4@2@1@B2@0@40","ext":"cat@dgo"})"},
      {"", "ad@1", R"({"info":"57@100@30@4@2@1@B2@0@40","adif":"ad@1"})"},
      {"x", "y", R"({"info":"57@100@30@4@2@1@B2@0@40","ext":"x","adif":"y"})"},
  };
  for (const Case& c : cases) {
    // The recorder accumulates calls and the check compares the whole list, so each case has to
    // start from an empty one.
    java_->ClearCalls();
    BehaviorLog::recordUserBehavior("Play_ok", c.ext, c.adif);
    EXPECT_EQ(FirebaseEvents(), (std::vector<Event>{{"Play_ok", c.payload}})) << c.ext << c.adif;
  }
}

TEST_F(BehaviorLogTest, EmptyTestGroupLeavesAnEmptyFieldAndPayersReportPayModeTwo) {
  // This replaces the "B2" answer of the set-up. The empty group keeps its separators, giving
  // "1@@2", so the later fields do not move to another position.
  Answer(B::kMainActivity, "getTestGroup", std::string());
  PrefsStore::SetBool(PurchaseData::kIsPurchasedKey, true);
  BehaviorLog::recordUserBehavior("Store_show", "");
  ASSERT_EQ(FirebaseEvents().size(), 1u);
  // A payer's bank holds up to the pay-mode maximum, so the stored 40 stays.
  EXPECT_EQ(FirebaseEvents()[0][1], R"({"info":"57@100@30@4@2@1@@2@40"})");
}

// The overload taking a number sends a shorter snapshot: neither test group nor pay mode, so 40
// follows the bomb count directly. A positive count is written as a bare JSON number, 25 and not
// "25"; 0 and -3 add no "ext" at all.
TEST_F(BehaviorLogTest, CountingVariantAddsExtAsNumberOnlyWhenPositive) {
  struct Case {
    int count;
    const char* payload;
  } cases[] = {
      {0, R"({"info":"57@100@30@4@2@1@40"})"},
      {-3, R"({"info":"57@100@30@4@2@1@40"})"},
      {25, R"({"info":"57@100@30@4@2@1@40","ext":25})"},
  };
  for (const Case& c : cases) {
    java_->ClearCalls();
    BehaviorLog::recordUserBehavior("online_reward_entry_claim", c.count);
    EXPECT_EQ(FirebaseEvents(), (std::vector<Event>{{"online_reward_entry_claim", c.payload}}))
        << c.count;
  }
}

TEST_F(BehaviorLogTest, SkipLevelSendsSixFieldsUnderTheGivenName) {
  BehaviorLog::LogSkipLevel("Skip_level", "57_58");
  BehaviorLog::LogSkipLevel("SkipLevel_guide_show", "");
  EXPECT_EQ(FirebaseEvents(),
            (std::vector<Event>{{"Skip_level", R"({"info":"57@100@30@4@2@1","ext":"57_58"})"},
                                {"SkipLevel_guide_show", R"({"info":"57@100@30@4@2@1"})"}}));
}

// The second field is the coin balance. For "purchase_ok" the granted coins are added, 100 + 500 =
// 600, while "purchase_click" with the same arguments reports 100. The granted amount also has a
// field of its own, after the 60 coins spent on the level.
TEST_F(BehaviorLogTest, PurchaseOkCountsTheGrantedCoinsOthersDoNot) {
  // Play statistics of the level being played, and of another level (which must read as 0).
  PrefsStore::SetInt("last_user_date_level", 57);
  PrefsStore::SetInt("level_cost_coin", 60);
  PrefsStore::SetInt("level_error_cnt", 3);
  PrefsStore::SetInt("level_hint_cnt", 2);
  PrefsStore::SetInt("total_error_cnt", 90);
  PrefsStore::SetInt("total_hint_cnt", 45);
  BehaviorLog::LogPurchase("purchase_ok", 500, "ShopDialog", "4.99@coin_20");
  BehaviorLog::LogPurchase("purchase_click", 500, "ShopDialog", "4.99@coin_20");
  // The stored counters now belong to level 56 while level 57 is current, so cost, errors and
  // hints of the level read 0. The totals 90 and 45 are not tied to a level and stay.
  PrefsStore::SetInt("last_user_date_level", 56);
  BehaviorLog::LogPurchase("purchase_ok", 0, "reward_coins_dlg", "");
  EXPECT_EQ(FirebaseEvents(),
            (std::vector<Event>{
                {"purchase_ok",
                 R"({"info":"57@600@60@500@3@2@90@45@ShopDialog@0","ext":"4.99@coin_20"})"},
                {"purchase_click",
                 R"({"info":"57@100@60@500@3@2@90@45@ShopDialog@0","ext":"4.99@coin_20"})"},
                {"purchase_ok", R"({"info":"57@100@0@0@0@0@90@45@reward_coins_dlg@0"})"}}));
}

// Both recordUserBehavior overloads, LogSkipLevel and LogPurchase obey the switch. SendEvent does
// not, so the one recorded event must be its own, with the payload unchanged.
TEST_F(BehaviorLogTest, SwitchedOffSilencesSnapshotsButNotSendEvent) {
  SetBehaviorLogEnabled(false);
  BehaviorLog::recordUserBehavior("Play_hint", "");
  BehaviorLog::recordUserBehavior("Play_hint", 3);
  BehaviorLog::LogSkipLevel("Skip_level", "1_2");
  BehaviorLog::LogPurchase("purchase_ok", 5, "ShopDialog", "");
  BehaviorLog::SendEvent("Ad_reward", R"({"info":"1@2"})");
  EXPECT_EQ(FirebaseEvents(), (std::vector<Event>{{"Ad_reward", R"({"info":"1@2"})"}}));
  // No snapshot is read either: the test group was never asked for.
  EXPECT_TRUE(CallsOf("getTestGroup").empty());
}

TEST_F(BehaviorLogTest, WithoutPlatformNothingIsSentAndNothingBreaks) {
  // Only the global bridge is dropped; the fixture still holds java_, which is how the test can
  // see that no call arrived.
  AppGlobals::PlatformAPI.reset();
  BehaviorLog::SendEvent("Home_start", "x");
  BehaviorLog::recordUserBehavior("Home_start", "");
  EXPECT_TRUE(java_->calls().empty());
}

// Ids 1 and 7 come back unchanged, and 7 is the last one that does: 8, 11 and the negative -1 all
// become 0. No fixture is needed because the mapping reads neither bridge nor preferences.
TEST(BehaviorLogIds, ActionIdsBeyondTicketAreZeroAndPageIdsPassThrough) {
  struct Case {
    int action;
    int id;
  } cases[] = {{0, 0}, {1, 1}, {7, 7}, {8, 0}, {11, 0}, {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(BehaviorLog::GetActionId(c.action), c.id) << c.action;
  EXPECT_EQ(BehaviorLog::GetActionId(LogAction::PigBank), 0);
  EXPECT_EQ(BehaviorLog::GetActionId(LogAction::Ticket), 7);
  EXPECT_EQ(BehaviorLog::GetPageId(EntryScene::Constellation), 8);
  EXPECT_EQ(BehaviorLog::GetPageId(EntryScene::HomeNew), 1);
}

}  // namespace
}  // namespace qv
